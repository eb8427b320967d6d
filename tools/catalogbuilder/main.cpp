// catalogbuilder: writes the catalog file of a content folder (see README.md).
//
//   catalogbuilder --root <content folder> [--config <config.json>] [--out <catalog file>]
//                  [--remote-out <server folder> [--remote-units id,id,...]]
//
// --remote-out writes the content server's side instead of the packaged catalog; --remote-units
// marks more units remote for it than the config does (the packaged catalog of the same config
// then ships them, so the server's catalog is an update of the packaged one).

#include "tools/catalogbuilder/CatalogBuilder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    std::filesystem::path root, config, out, remoteOut;
    std::vector<std::string> remoteUnits;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "catalogbuilder: %s needs a value\n", argv[i]);
            return 2;
        }
        if (a == "--root")
            root = argv[++i];
        else if (a == "--config")
            config = argv[++i];
        else if (a == "--out")
            out = argv[++i];
        else if (a == "--remote-out")
            remoteOut = argv[++i];
        else if (a == "--remote-units") {
            std::string_view list = argv[++i];
            for (size_t start = 0; start <= list.size();) {
                const size_t end = std::min(list.find(',', start), list.size());
                if (end > start) remoteUnits.emplace_back(list.substr(start, end - start));
                start = end + 1;
            }
        }
        else {
            std::fprintf(stderr, "usage: catalogbuilder --root DIR [--config FILE] [--out FILE] [--remote-out DIR [--remote-units LIST]]\n");
            return 2;
        }
    }
    if (root.empty()) {
        std::fprintf(stderr, "usage: catalogbuilder --root DIR [--config FILE] [--out FILE] [--remote-out DIR [--remote-units LIST]]\n");
        return 2;
    }
    if (out.empty()) out = root / Engine::CatalogFile::kFileName;

    CatalogBuilder::Config cfg;
    std::string error;
    if (!config.empty()) {
        std::ifstream in(config, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in || !CatalogBuilder::ParseConfig(text.str(), cfg, error)) {
            std::fprintf(stderr, "catalogbuilder: %s: %s\n", config.c_str(), in ? error.c_str() : "cannot read");
            return 1;
        }
    }
    for (const auto& id : remoteUnits) {
        auto unit = std::find_if(cfg.units.begin(), cfg.units.end(), [&](const auto& u) { return u.id == id; });
        if (unit == cfg.units.end()) {
            std::fprintf(stderr, "catalogbuilder: --remote-units names unknown unit \"%s\"\n", id.c_str());
            return 1;
        }
        unit->remote = true;
    }
    Engine::CatalogData data;
    if (!CatalogBuilder::Build(root, cfg, data, error)) {
        std::fprintf(stderr, "catalogbuilder: %s\n", error.c_str());
        return 1;
    }
    if (!remoteOut.empty()) {
        // The server's side only: the packaged catalog stays as it is.
        if (!CatalogBuilder::WriteRemote(root, data, remoteOut, error)) {
            std::fprintf(stderr, "catalogbuilder: %s\n", error.c_str());
            return 1;
        }
        int64_t remoteBytes = 0;
        for (const auto& u : data.units)
            if (u.remote) remoteBytes += u.size;
        std::printf("catalogbuilder: %zu entries, %lld bytes in remote units -> %s\n", data.entries.size(),
                    static_cast<long long>(remoteBytes), remoteOut.c_str());
        return 0;
    }
    const std::filesystem::path temp = out.string() + ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file << Engine::CatalogFile::Write(data);
        if (!file) {
            std::fprintf(stderr, "catalogbuilder: cannot write %s\n", temp.c_str());
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, out, ec);
    if (ec) {
        std::fprintf(stderr, "catalogbuilder: cannot write %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    std::printf("catalogbuilder: %zu entries in %zu units -> %s\n", data.entries.size(), data.units.size(),
                out.c_str());
    return 0;
}
