#pragma once
// The end of a run as far as script errors go: the repeat counts the script error log still holds
// are printed, the number of script errors logged is reported, and a --strict run that logged
// one exits with kExitScriptErrors instead of 0.

#include "app/HostOptions.h"

namespace Host {

// The exit code of a run that would exit with `code`: kExitScriptErrors for a --strict run that
// logged any script error and would exit 0, else `code` (a failure keeps its own code).
int ScriptErrorExit(const Options& options, int code);

}  // namespace Host
