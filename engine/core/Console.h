#pragma once
// The engine console: UTF-8 lines with a level. Behind every log call of the engine and the host.
//
//   Engine::Console::Log("OnEnter ProcedureLaunch");
//   Engine::Console::Error("table {}: {} rows past the end", name, count);   // fmt syntax
//
// Lines go to stdout (Log) or stderr (Warning, Error) while the console is enabled, and into
// every live ConsoleCapture. A disabled console drops lines entirely, as the engine's own
// logger does when logging is switched off. Safe to call from any thread.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Log, Warning, Error };

class Console {
public:
    static void Write(LogLevel level, std::string_view line);

    static void Log(std::string_view line) { Write(LogLevel::Log, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }

    template <class A0, class... A>
    static void Log(fmt::format_string<A0, A...> f, A0&& a0, A&&... a) {
        Write(LogLevel::Log, fmt::format(f, std::forward<A0>(a0), std::forward<A>(a)...));
    }
    template <class A0, class... A>
    static void Warning(fmt::format_string<A0, A...> f, A0&& a0, A&&... a) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A0>(a0), std::forward<A>(a)...));
    }
    template <class A0, class... A>
    static void Error(fmt::format_string<A0, A...> f, A0&& a0, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A0>(a0), std::forward<A>(a)...));
    }

    // The enable switch (on at start). Off: lines are neither printed nor captured.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Printing to the process's stdout/stderr (on at start); tests and tools may silence it
    // while still capturing.
    static void SetEcho(bool echo);
    // The lowest level printed (Log at start); lower lines are still captured.
    static void SetEchoLevel(LogLevel lowest);
};

struct ConsoleLine {
    LogLevel level;
    std::string text;
};

// Records every console line written while it lives (from any thread). Captures nest.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::vector<ConsoleLine> Lines() const;
    std::vector<std::string> Texts() const;                // every level
    std::vector<std::string> Texts(LogLevel level) const;  // one level
    bool Contains(std::string_view fragment) const;        // any line containing it
    size_t Count(LogLevel level) const;
    void Clear();

    void Append(LogLevel level, std::string_view line);  // used by the console

private:
    mutable std::vector<ConsoleLine> m_Lines;
};

}  // namespace Engine
