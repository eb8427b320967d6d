#pragma once
// FsmState<T>: base of the states of a machine owned by a T. All four hooks are empty here.
// A state may outlive its machine (the current state is kept after a shut-down), so it holds
// the machine weakly.

#include <memory>

namespace Quarn {

template <class T>
class Fsm;

template <class T>
class FsmState : public std::enable_shared_from_this<FsmState<T>> {
public:
    virtual ~FsmState() = default;

    std::weak_ptr<Fsm<T>> CurrFsm;

    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    virtual void OnLeave() {}
    virtual void OnDestroy() {}
};

}  // namespace Quarn
