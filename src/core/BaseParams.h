#pragma once
// BaseParams: the pooled parameter bag that progress events carry. The producer takes one from
// the class-object pool, calls Reset, fills the slots it uses and dispatches it; listeners read
// it during the dispatch only. Each event documents what its slots mean.

#include "src/base/BaseAction.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace Quarn {

class BaseParams {
public:
    int32_t IntParam1 = 0, IntParam2 = 0, IntParam3 = 0, IntParam4 = 0, IntParam5 = 0;
    uint64_t ULongParam1 = 0, ULongParam2 = 0, ULongParam3 = 0, ULongParam4 = 0, ULongParam5 = 0;
    float FloatParam1 = 0, FloatParam2 = 0, FloatParam3 = 0, FloatParam4 = 0, FloatParam5 = 0;
    std::string StringParam1, StringParam2, StringParam3, StringParam4, StringParam5;
    BaseAction<> ActionParam1, ActionParam2, ActionParam3, ActionParam4, ActionParam5;

    // Every slot back to zero or nothing (strings keep their capacity for the next use).
    void Reset() {
        IntParam1 = IntParam2 = IntParam3 = IntParam4 = IntParam5 = 0;
        ULongParam1 = ULongParam2 = ULongParam3 = ULongParam4 = ULongParam5 = 0;
        FloatParam1 = FloatParam2 = FloatParam3 = FloatParam4 = FloatParam5 = 0;
        for (auto* s : {&StringParam1, &StringParam2, &StringParam3, &StringParam4, &StringParam5}) s->clear();
        for (auto* a : {&ActionParam1, &ActionParam2, &ActionParam3, &ActionParam4, &ActionParam5}) *a = nullptr;
    }
};

}  // namespace Quarn
