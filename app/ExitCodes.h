#pragma once
// The exit codes of quarn_host, as its --help and the README list them.

namespace Host {

inline constexpr int kExitOk = 0;
// The content could not be run: the content root or data folder, the boot or launch scene, no
// entry component in the launch scene, or the boot never reached the launch scene in the run.
inline constexpr int kExitNotRun = 1;
inline constexpr int kExitUsage = 2;  // the command line was refused
// The entry component's start failed: a manager, the procedures, the scripts' Main or a module it
// requires (missing, unparsable, precompiled, raising, too deep), a write of the save-game store.
inline constexpr int kExitStartFailed = 3;
// Boot mode, the demo driver standing for the player: the boot ended at a prompt it cannot go
// past (forced update, time-out, a failed step or download).
inline constexpr int kExitBootStopped = 4;
// --strict: a run that would end with 0 logged a script error.
inline constexpr int kExitScriptErrors = 5;

inline constexpr const char* kExitCodesHelp =
    "Exit codes:\n"
    "  0  the run ended as asked\n"
    "  1  the content could not be run: content root, data folder, boot or launch scene, no entry\n"
    "     component, or the boot did not reach the launch scene in the run\n"
    "  2  the command line was refused\n"
    "  3  the entry component's start failed: a manager, Main or a module it requires (missing,\n"
    "     unparsable, precompiled, raising, too deep), the save-game store\n"
    "  4  boot mode: the boot ended at a prompt it cannot go past (forced update, time-out,\n"
    "     failed download)\n"
    "  5  --strict: the run would have ended with 0, and a script error was logged";

}  // namespace Host
