#pragma once
// Abstract base of every manager. Managers are plain objects built by the entry component,
// initialised in its second pass, ticked by explicit calls (a plain OnUpdate where it ticks
// them) and disposed at its destruction (Dispose). No manager runs a loop of its own, and a
// manager's destructor never reaches other managers: Dispose does the work.

namespace Quarn {

class ManagerBase {
public:
    virtual ~ManagerBase() = default;
    virtual void Init() = 0;
};

}  // namespace Quarn
