/*
 * Flushes the error log before counting, reports a count above zero on stderr, and replaces the
 * exit code only when it is 0.
 */
#include "app/ScriptErrorExit.h"

#include "app/HostReport.h"
#include "engine/core/ScriptErrorLog.h"

namespace Host {

int ScriptErrorExit(const Options& options, int code) {
    Engine::ScriptErrorLog::Flush();
    const size_t errors = Engine::ScriptErrorLog::Count();
    if (errors == 0) return code;
    ReportError("{} script error{} logged during the run", errors, errors == 1 ? " was" : "s were");
    return options.strict && code == 0 ? kExitScriptErrors : code;
}

}  // namespace Host
