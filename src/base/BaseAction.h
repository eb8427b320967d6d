#pragma once
// The framework's callback types. A delegate has an identity, so that a listener added with one
// delegate can be removed with another made the same way:
//  - made from the same object and member function (Bind) -> equal;
//  - made from the same script function (FromKey with the bridge's key for it) -> equal;
//  - a lambda (From) has the identity of the From call; its copies are equal to it.
// It also knows the kind of its target, so that owners can drop callbacks whose engine-object
// target was destroyed (timers do).
//
//   auto a = BaseAction<int>::Bind(self, &Form::OnProgress);   // plain object target
//   auto b = BaseAction<>::Bind(Engine::Ref<Comp>(comp), &Comp::OnTick);  // engine object
//   auto c = BaseAction<std::string>::From([](std::string s) { ... });

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

namespace Quarn {

enum class DelegateTarget { None, Plain, EngineObject };

namespace detail {
struct DelegateIdentity {
    const void* object = nullptr;
    std::array<unsigned char, 16> member{};
    uint64_t serial = 0;
    // The target's ownership: a delegate of a dead object never equals one of a new object that
    // happens to live at the same address.
    std::weak_ptr<const void> owner;
    bool operator==(const DelegateIdentity& o) const {
        return object == o.object && member == o.member && serial == o.serial && !owner.owner_before(o.owner) &&
               !o.owner.owner_before(owner);
    }
};
uint64_t NextDelegateSerial();

template <class M>
std::array<unsigned char, 16> MemberBytes(M m) {
    static_assert(sizeof(M) <= 16, "member pointer too large");
    std::array<unsigned char, 16> bytes{};
    std::memcpy(bytes.data(), &m, sizeof(M));
    return bytes;
}
}  // namespace detail

template <class R, class... Args>
class BaseDelegate {
public:
    using Function = std::function<R(Args...)>;

    BaseDelegate() = default;
    BaseDelegate(std::nullptr_t) {}

    // A host lambda or free function; no target to outlive.
    template <class F>
    static BaseDelegate From(F f) {
        BaseDelegate d;
        d.m_Fn = Function(std::move(f));
        d.m_Id.serial = detail::NextDelegateSerial();
        d.m_Kind = DelegateTarget::None;
        return d;
    }

    // A member of a plain host object, held weakly: calling after the object died does nothing.
    template <class C, class M>
    static BaseDelegate Bind(const std::shared_ptr<C>& obj, M member) {
        BaseDelegate d;
        std::weak_ptr<C> weak = obj;
        d.m_Fn = [weak, member](Args... a) -> R {
            if (auto p = weak.lock()) return std::invoke(member, *p, std::forward<Args>(a)...);
            return R();
        };
        d.m_Id.object = obj.get();
        d.m_Id.member = detail::MemberBytes(member);
        d.m_Id.owner = std::weak_ptr<const C>(obj);
        d.m_Kind = DelegateTarget::Plain;
        return d;
    }

    // A member of an engine object: the delegate's target dies with the object. The call checks
    // the object with plain reads (its owner still holds it, and it is not destroyed); the
    // engine keeps a destroyed object's memory to the end of the frame, so a target destroyed
    // during its own call stays usable until the call returns.
    template <class C, class M>
    static BaseDelegate Bind(const Engine::Ref<C>& obj, M member) {
        BaseDelegate d;
        C* raw = obj.Weak().lock().get();
        d.m_Fn = [weak = obj.Weak(), raw, member](Args... a) -> R {
            if (!weak.expired() && !static_cast<const Engine::Object*>(raw)->IsDestroyed())
                return std::invoke(member, *raw, std::forward<Args>(a)...);
            return R();
        };
        d.m_Id.object = obj.Get();
        d.m_Id.member = detail::MemberBytes(member);
        d.m_Id.owner = std::weak_ptr<const C>(obj.Weak());
        d.m_Kind = DelegateTarget::EngineObject;
        d.m_Target = Engine::Ref<Engine::Object>(obj);
        d.m_TargetObject = raw;
        return d;
    }

    // A callable whose identity is given by the caller (the script bridge passes the key of the
    // script function, so two delegates of one function are equal). Its target is plain.
    static BaseDelegate FromKey(const void* key, Function fn) {
        BaseDelegate d;
        d.m_Fn = std::move(fn);
        d.m_Id.object = key;
        d.m_Kind = DelegateTarget::Plain;
        return d;
    }

    R operator()(Args... args) const {
        if (!m_Fn) return R();
        return m_Fn(std::forward<Args>(args)...);
    }

    explicit operator bool() const { return static_cast<bool>(m_Fn); }
    bool operator==(const BaseDelegate& o) const {
        return static_cast<bool>(m_Fn) == static_cast<bool>(o.m_Fn) && m_Id == o.m_Id;
    }
    bool operator==(std::nullptr_t) const { return !m_Fn; }

    DelegateTarget TargetKind() const { return m_Kind; }
    // False only for an engine-object target that has been destroyed. Plain reads: main thread.
    bool TargetAlive() const {
        return m_Kind != DelegateTarget::EngineObject || (!m_Target.Weak().expired() && !m_TargetObject->IsDestroyed());
    }

private:
    // What the liveness check reads comes first, in one cache line with the callable.
    DelegateTarget m_Kind = DelegateTarget::None;
    const Engine::Object* m_TargetObject = nullptr;  // valid while m_Target has not expired
    Function m_Fn;
    detail::DelegateIdentity m_Id;
    Engine::Ref<Engine::Object> m_Target;
};

// BaseAction<T1..T16>: callbacks without result.
template <class... Args>
using BaseAction = BaseDelegate<void, Args...>;

// BaseFunc<T1.., TResult>: callbacks with a result, the last type parameter.
namespace detail {
template <class Tuple, class Index>
struct FuncOf;
template <class... Ts, size_t... I>
struct FuncOf<std::tuple<Ts...>, std::index_sequence<I...>> {
    using type = BaseDelegate<std::tuple_element_t<sizeof...(Ts) - 1, std::tuple<Ts...>>,
                              std::tuple_element_t<I, std::tuple<Ts...>>...>;
};
}  // namespace detail

template <class... Ts>
using BaseFunc = typename detail::FuncOf<std::tuple<Ts...>, std::make_index_sequence<sizeof...(Ts) - 1>>::type;

// Calls the callback held in slot, a field the callback itself may clear or replace (a timer's
// tick that sets its own OnUpdateAction to nil). The running callback stays alive for the call;
// while it runs the slot holds a stand-in that does nothing. Afterwards a slot the call cleared or
// replaced keeps what the call left there; a slot it left alone gets the callback back when
// keep() is true, also when the call throws, and is left empty otherwise.
template <class Keep, class... Args, class... A>
void CallInSlot(BaseDelegate<void, Args...>& slot, Keep&& keep, A&&... args) {
    struct Held {
        BaseDelegate<void, Args...>& slot;
        BaseDelegate<void, Args...> running;
        BaseDelegate<void, Args...> standIn;
        Keep& keep;
        ~Held() {
            if (slot == standIn) slot = keep() ? std::move(running) : nullptr;
        }
    } held{slot, std::move(slot), {}, keep};
    held.standIn = BaseDelegate<void, Args...>::FromKey(&held, [](Args...) {});
    slot = held.standIn;
    held.running(std::forward<A>(args)...);
}

}  // namespace Quarn
