/*
 * Turns exceptions into console errors while holding back repeats of the same one. ReportCurrent
 * sorts the exception in flight by type and passes its texts to Report, which decides under a
 * mutex what to print, using a map of recent errors and the frame clock. The finished lines are
 * gathered first and printed once the mutex is released, here and in Flush.
 */
#include "engine/core/ScriptErrorLog.h"

#include "engine/core/Console.h"
#include "engine/core/Time.h"
// Header only: the error type the script bridge throws, recognised here for its traceback.
#include "engine/script/ScriptError.h"

#include <exception>
#include <map>
#include <mutex>
#include <vector>

namespace Engine {

namespace {

constexpr double kRepeatWindow = 1.0;  // seconds of real frame time between prints of one error

struct Repeat {
    double printedAt = 0;  // when it was last printed
    std::size_t suppressed = 0;
};

struct State {
    std::mutex mutex;
    // The detail is not part of the key: errors with one message but different tracebacks count as
    // repeats.
    std::map<std::pair<std::string, std::string>, Repeat, std::less<>> repeats;  // (source, message)
    std::size_t scriptErrors = 0;
};

State& Log() {
    static State state;
    return state;
}

std::string SameErrorLine(const std::pair<std::string, std::string>& key, std::size_t count) {
    return fmt::format("{} raised the same error {} more time{}: {}", key.first, count, count == 1 ? "" : "s",
                       key.second);
}

}  // namespace

void ScriptErrorLog::ReportCurrent(std::string_view source) {
    try {
        // Rethrows the exception being handled; with none in flight this ends the program through
        // std::terminate.
        throw;
    } catch (const ScriptError& e) {
        Report(source, e.Message(), e.Traceback(), true);
    } catch (const std::exception& e) {
        Report(source, e.what(), e.what(), false);
    } catch (...) {
        Report(source, "an unknown exception", "an unknown exception", false);
    }
}

void ScriptErrorLog::Report(std::string_view source, std::string_view message, std::string_view detail,
                            bool isScriptError) {
    const double now = Time::realtimeSinceStartupAsDouble();
    std::vector<std::string> lines;
    {
        State& s = Log();
        std::lock_guard lock(s.mutex);
        if (isScriptError) ++s.scriptErrors;
        auto key = std::make_pair(std::string(source), std::string(message));
        auto [it, added] = s.repeats.try_emplace(key);
        Repeat& r = it->second;
        // A new entry has printedAt 0, so `added` tells it from one printed at time 0. The last
        // test covers a clock that was moved back, which prints at once. After a print at 10.0,
        // repeats at 10.2 and 10.9 are counted; one at 11.0 prints "repeated 2 times" and starts a
        // new second.
        if (!added && now - r.printedAt < kRepeatWindow && now >= r.printedAt) {
            ++r.suppressed;
        } else {
            if (r.suppressed > 0)
                lines.push_back(fmt::format("{} raised (repeated {} time{} in the last second): {}", source,
                                            r.suppressed, r.suppressed == 1 ? "" : "s", detail));
            else
                lines.push_back(fmt::format("{} raised: {}", source, detail));
            r = Repeat{now, 0};
        }
        // Errors whose second is over are forgotten, their uncounted repeats said first.
        for (auto other = s.repeats.begin(); other != s.repeats.end();) {
            // This report's own entry stays, and erasing others leaves `it` valid in a std::map.
            if (other != it && !(now - other->second.printedAt < kRepeatWindow && now >= other->second.printedAt)) {
                if (other->second.suppressed > 0)
                    lines.push_back(SameErrorLine(other->first, other->second.suppressed));
                other = s.repeats.erase(other);
            } else {
                ++other;
            }
        }
    }
    for (const std::string& line : lines) Console::Error(line);
}

void ScriptErrorLog::Flush() {
    std::vector<std::string> lines;
    {
        State& s = Log();
        std::lock_guard lock(s.mutex);
        for (auto& [key, r] : s.repeats)
            if (r.suppressed > 0) {
                lines.push_back(SameErrorLine(key, r.suppressed));
                // The entry and its print time stay, so further repeats in that second are still
                // held back, counted from 0.
                r.suppressed = 0;
            }
    }
    for (const std::string& line : lines) Console::Error(line);
}

std::size_t ScriptErrorLog::Count() {
    State& s = Log();
    std::lock_guard lock(s.mutex);
    return s.scriptErrors;
}

void ScriptErrorLog::Reset() {
    State& s = Log();
    std::lock_guard lock(s.mutex);
    s.repeats.clear();
    s.scriptErrors = 0;
}

}  // namespace Engine
