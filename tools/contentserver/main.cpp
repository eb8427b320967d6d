// content_server: serves a content folder on 127.0.0.1 for the demo and for manual tests.
//
//   content_server --root build/content/server [--port 0] [--port-file FILE] [--quiet]
//                  [--fault KEY:RULE]...        e.g. --fault Res/catalog.hash:status=500,times=2
//
// Prints "content server: port <P>" once it listens (and writes P to the port file), then one
// line per request unless --quiet. Stops on SIGINT or SIGTERM.
#include "tools/contentserver/ContentServer.h"

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {
int Usage(const char* why) {
    std::fprintf(stderr,
                 "content_server: %s\nusage: content_server --root DIR [--port N] [--port-file FILE] [--quiet] "
                 "[--fault KEY:RULE]...\n",
                 why);
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::string root, portFile;
    int port = 0;
    bool quiet = false;
    std::vector<std::pair<std::string, Tools::FaultRule>> faults;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--root") {
            const char* v = value();
            if (!v) return Usage("--root needs a folder");
            root = v;
        } else if (a == "--port") {
            const char* v = value();
            char* end = nullptr;
            long p = v ? std::strtol(v, &end, 10) : -1;
            if (!v || *end || p < 0 || p > 65535) return Usage("--port needs a number from 0 to 65535");
            port = static_cast<int>(p);
        } else if (a == "--port-file") {
            const char* v = value();
            if (!v) return Usage("--port-file needs a file name");
            portFile = v;
        } else if (a == "--quiet") {
            quiet = true;
        } else if (a == "--fault") {
            const char* v = value();
            std::string spec = v ? v : "";
            size_t colon = spec.find(':');
            auto rule = colon == std::string::npos ? std::nullopt : Tools::FaultRule::Parse(spec.substr(colon + 1));
            if (!rule) return Usage("--fault needs KEY:RULE, e.g. Res/catalog.hash:status=500");
            faults.emplace_back(spec.substr(0, colon), *rule);
        } else {
            return Usage(("unknown option " + a).c_str());
        }
    }
    if (root.empty()) return Usage("--root is required");

    // The signals are taken by sigwait below; the server's threads inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    Tools::ContentServer server(root);
    for (auto& [key, rule] : faults) server.SetFault(key, rule);
    if (!quiet)
        server.SetLogger([](const Tools::RequestRecord& r) {
            std::printf("%s %s -> %d\n", r.method.c_str(), r.target.c_str(), r.status);
            std::fflush(stdout);
        });
    if (!server.Start(port)) {
        std::fprintf(stderr, "content_server: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    if (!portFile.empty()) std::ofstream(portFile) << server.Port() << "\n";
    std::printf("content server: port %d (serving %s at %s)\n", server.Port(), root.c_str(), server.BaseUrl().c_str());
    std::fflush(stdout);

    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.Stop();
    std::printf("content server: stopped\n");
    return 0;
}
