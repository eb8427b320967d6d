// bundlebuilder: writes versioned bundles, their version list and asset catalogue (see README.md).
//
//   bundlebuilder --root <content folder> --config <bundles.json> --out <folder>

#include "tools/bundlebuilder/BundleBuilder.h"
#include "tools/cli/CommandLine.h"

#include <cstdio>
#include <fstream>
#include <sstream>

// Exits with 1 when the config cannot be read or parsed or the build fails, with the reason on
// stderr. The summary on stdout appears only after everything has been written.
int main(int argc, char** argv) {
    std::filesystem::path root, config, out;
    CLI::App app(
        "Writes versioned bundles with VersionFile.bytes and AssetInfo.bytes (see "
        "tools/bundlebuilder/README.md).",
        "bundlebuilder");
    app.add_option("--root", root, "the content folder the config's files are below")->required();
    app.add_option("--config", config, "the bundles and their assets (JSON)")->required();
    app.add_option("--out", out, "the folder the bundles, VersionFile.bytes and AssetInfo.bytes go to")->required();
    // Zero means carry on. A negative result ends the program successfully with 0, and a positive
    // one becomes the exit code.
    if (int rc = Cli::Parse(app, argc, argv)) return rc < 0 ? 0 : rc;

    std::ifstream in(config, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    BundleBuilder::Config cfg;
    std::string error;
    // Testing in first skips parsing when the file did not open; error is still empty then, so the
    // message below depends on in as well.
    if (!in || !BundleBuilder::ParseConfig(text.str(), cfg, error)) {
        std::fprintf(stderr, "bundlebuilder: %s: %s\n", config.c_str(), in ? error.c_str() : "cannot read");
        return 1;
    }
    std::vector<BundleBuilder::Built> built;
    if (!BundleBuilder::Build(root, cfg, out, built, error)) {
        std::fprintf(stderr, "bundlebuilder: %s\n", error.c_str());
        return 1;
    }
    uint64_t bytes = 0;
    // Adds up bundle sizes as stored; the two list files are not included.
    for (const auto& b : built) bytes += b.size;
    std::printf("bundlebuilder: %zu bundles, %llu bytes, version %s -> %s\n", built.size(),
                static_cast<unsigned long long>(bytes), cfg.version.c_str(), out.c_str());
    return 0;
}
