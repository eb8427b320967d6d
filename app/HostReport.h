#pragma once
// The host's own report: what a run did (frames run, the texts asked for, the open forms) and why
// it stopped early. Printed whatever the channel's console switch and --log-level say, since a
// release channel silences the game's log lines, not the answer of the program that was run.

#include <fmt/format.h>

#include <cstdio>
#include <string>

namespace Host {

template <class... A>
void Report(fmt::format_string<A...> f, A&&... a) {
    const std::string line = fmt::format(f, std::forward<A>(a)...);
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
}

template <class... A>
void ReportError(fmt::format_string<A...> f, A&&... a) {
    const std::string line = fmt::format(f, std::forward<A>(a)...);
    std::fprintf(stderr, "quarn_host: %s\n", line.c_str());
}

}  // namespace Host
