#pragma once
// Records timer callbacks as "label@time" (with "f" when a fixed step made the call), for the
// timer tests of the core and of the entry component.

#include "engine/core/Time.h"
#include "src/base/BaseAction.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace TimerTrace {

inline std::string At(const std::string& label) {
    return fmt::format("{}@{}{}", label, Engine::Time::time(), Engine::Time::inFixedTimeStep() ? "f" : "");
}

struct Recorder {
    std::vector<std::string> trace;
    Quarn::BaseAction<> Start() {
        return Quarn::BaseAction<>::From([this] { trace.push_back(At("start")); });
    }
    Quarn::BaseAction<int> Tick() {
        return Quarn::BaseAction<int>::From([this](int left) { trace.push_back(At(std::to_string(left))); });
    }
    Quarn::BaseAction<> Done() {
        return Quarn::BaseAction<>::From([this] { trace.push_back(At("done")); });
    }
};

using Trace = std::vector<std::string>;

}  // namespace TimerTrace
