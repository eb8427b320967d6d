#pragma once
// Fsm<T>: a finite-state machine owned by a T, with up to 128 states by index (their positions
// in the array given at creation), enter and leave hooks, a per-frame tick of the current state
// and named parameters in value boxes.
//
// ChangeState(i): nothing when i is the current index (even after a shut-down); otherwise the
// current state's OnLeave, then the current index and state become i's, then its OnEnter. Because the switch is made
// before OnEnter, an OnEnter may change state again (Launch -> CheckVersion -> Login).
// An index outside 0..127 or without a state is refused before anything is left: an
// FsmException (not logged here: whoever catches it logs), the state unchanged. The index is
// taken whole (64 bits), so a script's 4294967302 is refused rather than read as 6.
// A change to an index whose own change is still under way (its leave or enter hooks have not
// returned: Launch -> CheckVersion -> Login -> a script that asks for Launch again) is refused
// with a console error and no exception; the hooks already running go on. A chain of OnEnter
// changes therefore ends instead of recursing without bound.
//
// ShutDown: the current state's OnLeave, every state's OnDestroy in index order, then the
// states and parameters are dropped. The current state itself is kept (a second ShutDown
// leaves it again and destroys nothing; OnUpate still reaches it). IsShutDown tells whether
// ShutDown has run.

#include "engine/core/Console.h"
#include "src/core/FsmBase.h"
#include "src/core/FsmException.h"
#include "src/core/FsmState.h"
#include "src/core/Variable.h"

#include <fmt/format.h>

#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Quarn {

template <class T>
class Fsm final : public FsmBase, public std::enable_shared_from_this<Fsm<T>> {
public:
    using StateList = std::vector<std::shared_ptr<FsmState<T>>>;
    static constexpr int MaxStates = 128;

    // Builds the machine and hands each non-empty state a handle to it; no state is entered.
    static std::shared_ptr<Fsm> Create(int32_t fsmId, std::weak_ptr<T> owner, const StateList& states) {
        auto fsm = std::shared_ptr<Fsm>(new Fsm(fsmId, std::move(owner)));
        size_t count = states.size() < MaxStates ? states.size() : MaxStates;
        if (states.size() > MaxStates)
            Engine::Console::Error("Fsm {}: {} states given, only the first {} are kept", fsmId, states.size(), count);
        for (size_t i = 0; i < count; ++i) {
            fsm->m_StateDic[static_cast<int8_t>(i)] = states[i];
            if (states[i]) states[i]->CurrFsm = fsm;
        }
        return fsm;
    }

    std::weak_ptr<T> Owner;

    std::shared_ptr<FsmState<T>> GetState(int64_t index) const {
        if (index < 0 || index >= MaxStates) return nullptr;
        auto it = m_StateDic.find(static_cast<int8_t>(index));
        return it == m_StateDic.end() ? nullptr : it->second;
    }
    const std::shared_ptr<FsmState<T>>& CurrState() const { return m_CurrState; }

    void OnUpate() {
        if (auto s = m_CurrState) s->OnUpdate();
    }

    void ChangeState(int64_t newIndex) {
        // The current index first: after a shut-down its state is gone, and this is still nothing.
        if (newIndex >= 0 && newIndex == CurrStateType) return;
        auto next = GetState(newIndex);
        if (!next)
            throw FsmException(fmt::format("Fsm {}: no state at index {}; the state stays {}", FsmId, newIndex,
                                           static_cast<int>(CurrStateType)));
        const auto index = static_cast<size_t>(newIndex);
        if (m_Changing[index]) {
            Engine::Console::Error("Fsm {}: a change to state {} is already under way; this one is refused", FsmId,
                                   newIndex);
            return;
        }
        // Held for the call: a hook may shut the machine down.
        auto self = this->shared_from_this();
        ChangingMark mark(m_Changing, index);
        if (auto leaving = m_CurrState) leaving->OnLeave();
        CurrStateType = static_cast<int8_t>(newIndex);
        m_CurrState = next;
        next->OnEnter();
    }

    bool IsShutDown() const { return m_ShutDown; }

    void ShutDown() override {
        m_ShutDown = true;
        if (auto s = m_CurrState) s->OnLeave();
        for (auto& [index, state] : m_StateDic)
            if (state) state->OnDestroy();
        m_StateDic.clear();
        m_ParamDic.clear();
    }

    // The value stored under name, or TData's default when there is none.
    template <class TData>
    TData GetData(const std::string& name) const {
        auto it = m_ParamDic.find(name);
        if (it == m_ParamDic.end()) return TData{};
        auto box = std::dynamic_pointer_cast<Variable<TData>>(it->second);
        if (!box) throw FsmException("Fsm parameter \"" + name + "\" holds another type");
        return box->Value;
    }

    template <class TData>
    void SetData(const std::string& name, TData value) {
        auto it = m_ParamDic.find(name);
        if (it != m_ParamDic.end()) {
            Engine::Console::Log("修改已有值");
            auto box = std::dynamic_pointer_cast<Variable<TData>>(it->second);
            if (!box) throw FsmException("Fsm parameter \"" + name + "\" holds another type");
            box->Value = std::move(value);
            return;
        }
        Engine::Console::Log("参数原来不存在，实例化新对象");
        auto box = std::make_shared<Variable<TData>>();
        box->Value = std::move(value);
        m_ParamDic.emplace(name, std::move(box));
    }

private:
    Fsm(int32_t fsmId, std::weak_ptr<T> owner) : FsmBase(fsmId), Owner(std::move(owner)) {}

    // Marks a change as under way for its lifetime (also when a hook throws).
    struct ChangingMark {
        std::bitset<MaxStates>& changing;
        size_t index;
        ChangingMark(std::bitset<MaxStates>& c, size_t i) : changing(c), index(i) { changing.set(index); }
        ~ChangingMark() { changing.reset(index); }
        ChangingMark(const ChangingMark&) = delete;
        ChangingMark& operator=(const ChangingMark&) = delete;
    };

    std::bitset<MaxStates> m_Changing;
    bool m_ShutDown = false;

    std::shared_ptr<FsmState<T>> m_CurrState;
    std::map<int8_t, std::shared_ptr<FsmState<T>>> m_StateDic;
    std::unordered_map<std::string, std::shared_ptr<VariableBase>> m_ParamDic;
};

}  // namespace Quarn
