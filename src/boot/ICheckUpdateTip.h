#pragma once
// What the boot watchdog needs of the boot driver: the time-out prompt.

class ICheckUpdateTip {
public:
    virtual ~ICheckUpdateTip() = default;
    virtual void ShowTip() = 0;
};
