#pragma once
// FsmBase: what the state-machine registry knows of every machine.

#include <cstdint>

namespace Quarn {

class FsmBase {
public:
    explicit FsmBase(int32_t fsmId) : FsmId(fsmId) {}
    virtual ~FsmBase() = default;
    FsmBase(const FsmBase&) = delete;
    FsmBase& operator=(const FsmBase&) = delete;

    int32_t FsmId;
    int8_t CurrStateType = -1;  // index of the current state; -1: none

    virtual void ShutDown() = 0;
};

}  // namespace Quarn
