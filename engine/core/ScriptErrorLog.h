#pragma once
// ScriptErrorLog: the one reporter of errors raised by callbacks the host calls (script hooks,
// timers, task routines, tween callbacks, event handlers, button listeners, the managers' steps).
// Every guard that contains such an error hands it here, so the console lines read alike and the
// host can tell at its end whether any script error was logged (quarn_host --strict).
//
//   GuardScript([&] { return fmt::format("TimeManager: the OnUpdateAction of timer \"{}\"", name); },
//               [&] { callback(left); });
//
// A report is one console error "<source> raised: <detail>". The detail of a script error is its
// traceback (the message with chunk and line, then "stack traceback:" and the Lua frames); of a
// host exception, its what().
//
// Repeats: the same error (same source, same message) is printed at most once a second, on the
// frame clock's unscaled real time (Time::realtimeSinceStartup). Repeats inside that second are
// counted, not printed; the next print of it after the second says how many there were:
//   "<source> raised (repeated 59 times in the last second): <detail>"
// An error that stops repeating has its count printed by the next report of any error made a
// second or more after its last print, or by Flush:
//   "<source> raised the same error 12 more times: <message>"
//
// Count() counts every script error (Engine::ScriptError) reported, printed or not; host
// exceptions are logged the same way but not counted. Safe to call from any thread.

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

class ScriptErrorLog {
public:
    // Inside a catch handler: reports the exception in flight as raised by `source`.
    static void ReportCurrent(std::string_view source);
    // Reports one error. isScriptError: a Lua error (counted by Count).
    static void Report(std::string_view source, std::string_view message, std::string_view detail, bool isScriptError);

    // Prints the repeat counts not printed yet.
    static void Flush();
    // Script errors reported since the start (or the last Reset).
    static std::size_t Count();
    // Forgets the counts and the repeats (host restart, tests).
    static void Reset();
};

// Runs f; an exception escaping it is reported as raised by `source` (a text, or a function
// building it, called only when f throws). Returns whether f returned normally.
template <class Source, class F>
bool GuardScript(const Source& source, F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        if constexpr (std::is_invocable_v<const Source&>)
            ScriptErrorLog::ReportCurrent(source());
        else
            ScriptErrorLog::ReportCurrent(std::string_view(source));
    }
    return false;
}

}  // namespace Engine
