// content_server: serves a content folder on 127.0.0.1 for the demo and for manual tests.
//
//   content_server --root build/content/server [--port 0] [--port-file FILE] [--quiet]
//                  [--fault KEY:RULE]...        e.g. --fault Res/catalog.hash:status=500,times=2
//
// Prints "content server: port <P>" once it listens (and writes P to the port file), then one
// line per request unless --quiet. Stops on SIGINT or SIGTERM.
#include "tools/cli/CommandLine.h"
#include "tools/contentserver/ContentServer.h"

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    std::string root, portFile;
    int port = 0;
    bool quiet = false;
    std::vector<std::string> faultTexts;
    CLI::App app("Serves a content folder on 127.0.0.1 for the demo and for manual tests.", "content_server");
    app.add_option("--root", root, "the folder to serve")->required();
    app.add_option("--port", port, "the port to listen on (0: a free one)")->transform(Cli::Integer(0, 65535));
    app.add_option("--port-file", portFile, "write the port to this file once listening");
    app.add_flag("--quiet", quiet, "no line per request");
    app.add_option("--fault", faultTexts, "KEY:RULE, e.g. Res/catalog.hash:status=500,times=2 (repeatable)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                const size_t colon = text.find(':');
                if (colon == std::string::npos || !Tools::FaultRule::Parse(text.substr(colon + 1)))
                    return "wants KEY:RULE, e.g. Res/catalog.hash:status=500, got \"" + text + "\"";
                return {};
            },
            "KEY:RULE"));
    if (int rc = Cli::Parse(app, argc, argv)) return rc < 0 ? 0 : rc;
    std::vector<std::pair<std::string, Tools::FaultRule>> faults;
    for (const auto& text : faultTexts) {
        const size_t colon = text.find(':');
        faults.emplace_back(text.substr(0, colon), *Tools::FaultRule::Parse(text.substr(colon + 1)));
    }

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
