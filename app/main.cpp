// The host executable: runs the launch scene of a content set under the frame clock.
#include "engine/core/Console.h"

#include <cstdio>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help") {
            std::puts("usage: quarn_host [--content DIR] [--frames N]");
            return 0;
        }
    }
    Engine::Console::Log("quarn_host: nothing to run yet");
    return 0;
}
