// catalogbuilder: writes the catalog file of a content folder (see README.md).
//
//   catalogbuilder --root <content folder> [--config <config.json>] [--out <catalog file>]
//                  [--remote-out <server folder> [--remote-units id,id,...]]
//
// --remote-out writes the content server's side instead of the packaged catalog; --remote-units
// marks more units remote for it than the config does (the packaged catalog of the same config
// then ships them, so the server's catalog is an update of the packaged one).

#include "tools/catalogbuilder/CatalogBuilder.h"
#include "tools/cli/CommandLine.h"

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
    CLI::App app("Writes the catalog file of a content folder (see tools/catalogbuilder/README.md).", "catalogbuilder");
    app.add_option("--root", root, "the content folder")->required();
    app.add_option("--config", config, "the units and labels (JSON)");
    app.add_option("--out", out,
                   "the catalog file (default: ROOT/" + std::string(Engine::CatalogFile::kFileName) + ")");
    auto* remote =
        app.add_option("--remote-out", remoteOut, "write the content server's side into this folder instead");
    app.add_option("--remote-units", remoteUnits, "more units served remotely than the config says (id,id,...)")
        ->delimiter(',')
        ->needs(remote);
    if (int rc = Cli::Parse(app, argc, argv)) return rc < 0 ? 0 : rc;
    std::erase(remoteUnits, std::string());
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
