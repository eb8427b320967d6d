#pragma once
// The framework's callback types. A delegate has an identity, so that a listener added with one
// delegate can be removed with another made the same way:
//  - made from the same object and member function (Bind) -> equal;
//  - made from the same script function (FromKey with the bridge's key for it) -> equal;
//  - a lambda (From) has the identity of the From call; its copies are equal to it.
// It also knows the kind of its target, so that owners can drop callbacks whose engine-object
// target was destroyed (timers do).
//
//   auto a = BaseAction<int>::Bind<&Form::OnProgress>(self);   // plain object target
//   auto b = BaseAction<>::Bind<&Comp::OnTick>(Engine::Ref<Comp>(comp));  // engine object
//   auto c = BaseAction<std::string>::From([](std::string s) { ... });
//   auto d = BaseAction<int>::Bind(self, member);  // a member chosen at run time
// The two forms of Bind make equal delegates for the same object and member. The first, with
// the member as a template argument, calls it directly; the second calls through the member
// pointer it keeps (one indirect call more), for callers that pick the member at run time.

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
    // object and owner are also what a bus's call of a bound member reads (CallUnheld), and
    // come first.
    const void* object = nullptr;
    // The target's ownership: a delegate of a dead object never equals one of a new object that
    // happens to live at the same address.
    std::weak_ptr<const void> owner;
    std::array<unsigned char, 16> member{};
    bool operator==(const DelegateIdentity& o) const {
        return object == o.object && member == o.member && !owner.owner_before(o.owner) && !o.owner.owner_before(owner);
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
    BaseDelegate(const BaseDelegate&) = default;
    BaseDelegate& operator=(const BaseDelegate&) = default;
    // A moved-from delegate is empty, whatever the callable's own move leaves.
    BaseDelegate(BaseDelegate&& o) noexcept
        : m_Call(std::exchange(o.m_Call, nullptr)),
          m_Id(std::move(o.m_Id)),
          m_Kind(o.m_Kind),
          m_TargetObject(o.m_TargetObject),
          m_HeldCall(std::exchange(o.m_HeldCall, nullptr)),
          m_Fn(std::move(o.m_Fn)) {
        o.m_Fn = nullptr;
    }
    BaseDelegate& operator=(BaseDelegate&& o) noexcept {
        if (this == &o) return *this;
        m_Call = std::exchange(o.m_Call, nullptr);
        m_Kind = o.m_Kind;
        m_TargetObject = o.m_TargetObject;
        m_Id = std::move(o.m_Id);
        m_HeldCall = std::exchange(o.m_HeldCall, nullptr);
        m_Fn = std::move(o.m_Fn);
        o.m_Fn = nullptr;
        return *this;
    }

    // A host lambda or free function; no target to outlive.
    template <class F>
    static BaseDelegate From(F f) {
        BaseDelegate d;
        d.SetFunction(Function(std::move(f)));
        // The identity of a From call: its serial, in the member bytes (its object is null).
        const uint64_t serial = detail::NextDelegateSerial();
        std::memcpy(d.m_Id.member.data(), &serial, sizeof(serial));
        d.m_Kind = DelegateTarget::None;
        return d;
    }

    // A member of a plain host object, held weakly: calling after the object died does nothing.
    //
    // A target released during a call. The delegate's own call (operator()) holds its target to
    // the end of the call. A bus's call (CallUnheld, made by CommonEvent and SocketEvent for
    // every handler of a dispatch) does not: it checks the target by a plain read of its use
    // count and calls the member on the raw pointer. So, within a dispatch:
    //  - a target whose last owner let go before its handler's turn (in an earlier handler of
    //    the same dispatch) is skipped;
    //  - a handler that releases the last reference to its own target must touch nothing of it
    //    afterwards (as after `delete this`): the object is gone when the release returns;
    //  - targets are released on the main thread, which the buses belong to (a release on
    //    another thread could free the target between the check and the call).
    template <auto Member, class C>
    static BaseDelegate Bind(const std::shared_ptr<C>& obj) {
        return BindPlain<KnownMember<C, Member>>(obj, Member);
    }
    template <class C, class M>
    static BaseDelegate Bind(const std::shared_ptr<C>& obj, M member) {
        return BindPlain<StoredMember<C, M>>(obj, member);
    }

    // A member of an engine object: the delegate's target dies with the object. The call checks
    // the object with plain reads (its owner still holds it, and it is not destroyed); the
    // engine keeps a destroyed object's memory to the end of the frame, so a target destroyed
    // during its own call stays usable until the call returns.
    template <auto Member, class C>
    static BaseDelegate Bind(const Engine::Ref<C>& obj) {
        return BindEngine<KnownMember<C, Member>>(obj, Member);
    }
    template <class C, class M>
    static BaseDelegate Bind(const Engine::Ref<C>& obj, M member) {
        return BindEngine<StoredMember<C, M>>(obj, member);
    }

    // A callable whose identity is given by the caller (the script bridge passes the key of the
    // script function, so two delegates of one function are equal). Its target is plain.
    static BaseDelegate FromKey(const void* key, Function fn) {
        BaseDelegate d;
        d.SetFunction(std::move(fn));
        d.m_Id.object = key;
        d.m_Kind = DelegateTarget::Plain;
        return d;
    }

    R operator()(Args... args) const {
        if (!m_HeldCall) return R();
        return m_HeldCall(*this, std::forward<Args>(args)...);
    }

    // The buses' call: as operator(), but a plain target (Bind) is checked by a plain read and
    // not held for the call; see Bind for the rule. Main thread only.
    R CallUnheld(Args... args) const {
        if (!m_Call) return R();
        return m_Call(*this, std::forward<Args>(args)...);
    }

    // A delegate is empty exactly when m_Call is null: the test reads the delegate's first line.
    explicit operator bool() const { return m_Call != nullptr; }
    bool operator==(const BaseDelegate& o) const {
        // The kind keeps a From's serial apart from a bound member's bytes.
        return (m_Call != nullptr) == (o.m_Call != nullptr) && m_Kind == o.m_Kind && m_Id == o.m_Id;
    }
    bool operator==(std::nullptr_t) const { return m_Call == nullptr; }

    // Empties the delegate in place and leaves its target and callable as they are, for a
    // handler removed while its list is walked (it may be the handler running): the walk reads
    // it as empty, and it is destroyed once the walk is over.
    void Disarm() { m_Call = m_HeldCall = nullptr; }

    DelegateTarget TargetKind() const { return m_Kind; }
    // False only for an engine-object target that has been destroyed. Plain reads: main thread.
    bool TargetAlive() const {
        return m_Kind != DelegateTarget::EngineObject || (!m_Id.owner.expired() && !m_TargetObject->IsDestroyed());
    }

private:
    using Call = R (*)(const BaseDelegate&, Args...);

    void SetFunction(Function fn) {
        m_Fn = std::move(fn);
        m_Call = m_HeldCall = m_Fn ? &CallFunction : nullptr;
    }

    static R CallFunction(const BaseDelegate& d, Args... args) { return d.m_Fn(std::forward<Args>(args)...); }

    // How a bound delegate reaches its member: named by the template argument (a direct call)...
    template <class C, auto Member>
    struct KnownMember {
        static R Invoke(const BaseDelegate& d, Args... args) {
            return std::invoke(Member, *static_cast<C*>(const_cast<void*>(d.m_Id.object)), std::forward<Args>(args)...);
        }
    };
    // ... or through the member pointer kept in the identity's bytes.
    template <class C, class M>
    struct StoredMember {
        static R Invoke(const BaseDelegate& d, Args... args) {
            M member;
            std::memcpy(&member, d.m_Id.member.data(), sizeof(M));
            return std::invoke(member, *static_cast<C*>(const_cast<void*>(d.m_Id.object)), std::forward<Args>(args)...);
        }
    };

    template <class Member, class C, class M>
    static BaseDelegate BindPlain(const std::shared_ptr<C>& obj, M member) {
        BaseDelegate d;
        d.m_Call = &CallPlainMember<Member>;
        d.m_HeldCall = &CallHeldPlainMember<Member>;
        d.m_Id.object = obj.get();
        d.m_Id.member = detail::MemberBytes(member);
        d.m_Id.owner = std::weak_ptr<const C>(obj);
        d.m_Kind = DelegateTarget::Plain;
        return d;
    }
    template <class Member, class C, class M>
    static BaseDelegate BindEngine(const Engine::Ref<C>& obj, M member) {
        BaseDelegate d;
        C* raw = obj.Weak().lock().get();
        d.m_Call = &CallEngineMember<Member>;
        d.m_HeldCall = &CallEngineMember<Member>;
        d.m_Id.object = obj.Get();  // null when destroyed already: then never called
        d.m_Id.member = detail::MemberBytes(member);
        d.m_Id.owner = std::weak_ptr<const C>(obj.Weak());
        d.m_Kind = DelegateTarget::EngineObject;
        d.m_TargetObject = raw;
        return d;
    }

    template <class Member>
    // The live target's call falls through: no taken branch on the way to the member.
    static R CallPlainMember(const BaseDelegate& d, Args... args) {
        if (!d.m_Id.owner.expired()) [[likely]]
            return Member::Invoke(d, std::forward<Args>(args)...);
        return R();
    }
    template <class Member>
    static R CallHeldPlainMember(const BaseDelegate& d, Args... args) {
        const std::shared_ptr<const void> hold = d.m_Id.owner.lock();
        if (!hold) return R();
        return Member::Invoke(d, std::forward<Args>(args)...);
    }
    template <class Member>
    static R CallEngineMember(const BaseDelegate& d, Args... args) {
        if (!d.m_Id.owner.expired() && !d.m_TargetObject->IsDestroyed()) [[likely]]
            return Member::Invoke(d, std::forward<Args>(args)...);
        return R();
    }

    // What a bus's call and the liveness check read comes first: for a bound plain member, the
    // first 32 bytes (the call, the object, the owner); for an engine object, the first 64. A
    // bound member needs no callable object (nothing is allocated for it).
    Call m_Call = nullptr;  // the buses' call
    detail::DelegateIdentity m_Id;
    DelegateTarget m_Kind = DelegateTarget::None;
    const Engine::Object* m_TargetObject = nullptr;  // an engine object: valid while m_Id.owner has not expired
    Call m_HeldCall = nullptr;                       // operator()
    Function m_Fn;                                   // From and FromKey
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
