#include "engine/core/GameObject.h"
#include "src/base/BaseAction.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

using Quarn::BaseAction;
using Quarn::BaseFunc;
using Quarn::DelegateTarget;

namespace {
struct Host {
    int hits = 0;
    void Hit(int n) { hits += n; }
    void Other(int n) { hits -= n; }
};

class Ticker : public Engine::Component {
public:
    int ticks = 0;
    void Tick() { ++ticks; }
};
}  // namespace

TEST(BaseAction, IdentityDecidesEquality) {
    auto host = std::make_shared<Host>();
    auto other = std::make_shared<Host>();
    auto a = BaseAction<int>::Bind(host, &Host::Hit);
    EXPECT_EQ(a, BaseAction<int>::Bind(host, &Host::Hit));  // same object and member
    EXPECT_FALSE(a == BaseAction<int>::Bind(host, &Host::Other));
    EXPECT_FALSE(a == BaseAction<int>::Bind(other, &Host::Hit));

    auto lambda = BaseAction<int>::From([](int) {});
    auto copy = lambda;
    EXPECT_EQ(lambda, copy);
    EXPECT_FALSE(lambda == BaseAction<int>::From([](int) {}));  // each From is its own identity

    int key = 0;  // the bridge's key of one script function
    EXPECT_EQ(BaseAction<int>::FromKey(&key, [](int) {}), BaseAction<int>::FromKey(&key, [](int) {}));

    BaseAction<int> empty;
    EXPECT_TRUE(empty == nullptr);
    EXPECT_FALSE(empty == a);
    empty(3);  // calling nothing does nothing
}

TEST(BaseAction, NewObjectAtADeadObjectsAddressIsAnotherTarget) {
    alignas(Host) unsigned char storage[sizeof(Host)];
    auto place = [&] { return std::shared_ptr<Host>(new (storage) Host(), [](Host* h) { h->~Host(); }); };
    auto first = place();
    auto stale = BaseAction<int>::Bind(first, &Host::Hit);  // never removed by its dead owner
    first.reset();
    auto second = place();  // same address, new object
    auto live = BaseAction<int>::Bind(second, &Host::Hit);
    EXPECT_FALSE(stale == live);
    EXPECT_EQ(live, BaseAction<int>::Bind(second, &Host::Hit));
}

TEST(BaseAction, PlainTargetIsHeldWeakly) {
    auto host = std::make_shared<Host>();
    auto a = BaseAction<int>::Bind(host, &Host::Hit);
    EXPECT_EQ(a.TargetKind(), DelegateTarget::Plain);
    a(2);
    EXPECT_EQ(host->hits, 2);
    std::weak_ptr<Host> watch = host;
    host.reset();
    EXPECT_TRUE(watch.expired());  // the delegate does not keep its target alive
    a(5);                          // and calling it afterwards does nothing
}

TEST(BaseAction, EngineObjectTargetDiesWithTheObject) {
    TestWorld world;
    auto* go = Engine::GameObject::Create("Ticker");
    auto* ticker = go->AddComponent<Ticker>();
    auto a = BaseAction<>::Bind(Engine::Ref<Ticker>(ticker), &Ticker::Tick);
    EXPECT_EQ(a.TargetKind(), DelegateTarget::EngineObject);
    a();
    EXPECT_EQ(ticker->ticks, 1);
    EXPECT_TRUE(a.TargetAlive());
    Engine::Object::DestroyImmediate(go);
    EXPECT_FALSE(a.TargetAlive());
    a();  // no call on a destroyed target
    EXPECT_TRUE(BaseAction<>::From([] {}).TargetAlive());
}

TEST(BaseAction, EngineObjectTargetDestroyedDuringItsOwnCallFinishesTheCall) {
    struct SelfDestroying : Engine::Component {
        int before = 0;
        int after = 0;
        void Tick() {
            ++before;
            Engine::Object::DestroyImmediate(gameObject());
            ++after;  // still this object's memory until the end of the frame
        }
    };
    TestWorld world;
    auto* target = Engine::GameObject::Create("Self")->AddComponent<SelfDestroying>();
    auto a = BaseAction<>::Bind(Engine::Ref<SelfDestroying>(target), &SelfDestroying::Tick);
    a();
    EXPECT_EQ(target->before, 1);
    EXPECT_EQ(target->after, 1);
    EXPECT_FALSE(a.TargetAlive());
    a();  // destroyed: no second call
    EXPECT_EQ(target->before, 1);
    world.Step();
}

TEST(BaseAction, PlainTargetDroppedDuringItsOwnCallLivesUntilTheCallReturns) {
    struct Owned {
        std::shared_ptr<Owned>* owner = nullptr;
        int after = 0;
        void Drop() {
            owner->reset();  // the last owner lets go
            ++after;
        }
    };
    auto obj = std::make_shared<Owned>();
    obj->owner = &obj;
    std::weak_ptr<Owned> watch = obj;
    auto a = BaseAction<>::Bind(obj, &Owned::Drop);
    a();  // ASan reports a use after free if the call did not hold its target
    EXPECT_TRUE(watch.expired());
    a();  // and nothing afterwards
}

// The member named at compile time makes the same delegate as the member pointer given at run
// time: equal either way round, and called under the same liveness rules.
TEST(BaseAction, MemberNamedAtCompileTimeIsTheSameDelegate) {
    struct Derived : Host {};
    auto host = std::make_shared<Host>();
    auto known = BaseAction<int>::Bind<&Host::Hit>(host);
    EXPECT_EQ(known, BaseAction<int>::Bind(host, &Host::Hit));
    EXPECT_EQ(BaseAction<int>::Bind(host, &Host::Hit), known);
    EXPECT_FALSE(known == BaseAction<int>::Bind<&Host::Other>(host));
    EXPECT_FALSE(known == BaseAction<int>::Bind<&Host::Hit>(std::make_shared<Host>()));
    EXPECT_EQ(known.TargetKind(), DelegateTarget::Plain);
    known(2);
    known.CallUnheld(3);
    EXPECT_EQ(host->hits, 5);

    auto derived = std::make_shared<Derived>();  // a base's member on a derived target
    BaseAction<int>::Bind<&Host::Other>(derived).CallUnheld(4);
    EXPECT_EQ(derived->hits, -4);
    EXPECT_EQ(BaseAction<int>::Bind<&Host::Other>(derived), BaseAction<int>::Bind(derived, &Host::Other));

    std::weak_ptr<Host> watch = host;
    host.reset();
    EXPECT_TRUE(watch.expired());  // held weakly
    known(1);                      // nothing is called on a dead target, by either call
    known.CallUnheld(1);

    TestWorld world;
    auto* go = Engine::GameObject::Create("Ticker");
    auto* ticker = go->AddComponent<Ticker>();
    auto tick = BaseAction<>::Bind<&Ticker::Tick>(Engine::Ref<Ticker>(ticker));
    EXPECT_EQ(tick, BaseAction<>::Bind(Engine::Ref<Ticker>(ticker), &Ticker::Tick));
    EXPECT_EQ(tick.TargetKind(), DelegateTarget::EngineObject);
    tick();
    tick.CallUnheld();
    EXPECT_EQ(ticker->ticks, 2);
    Engine::Object::DestroyImmediate(go);
    EXPECT_FALSE(tick.TargetAlive());
    tick();
    tick.CallUnheld();
}

TEST(BaseAction, DisarmedDelegateIsEmptyAndCallsNothing) {
    auto host = std::make_shared<Host>();
    auto a = BaseAction<int>::Bind<&Host::Hit>(host);
    a.Disarm();
    EXPECT_TRUE(a == nullptr);
    a(1);
    a.CallUnheld(1);
    EXPECT_EQ(host->hits, 0);
}

// Emptiness is what the buses test before a call: a delegate moved from, or made from a null
// function, is empty, and calling it either way does nothing.
TEST(BaseAction, MovedFromAndNullCallablesAreEmpty) {
    auto host = std::make_shared<Host>();
    void (*none)(int) = nullptr;
    std::vector<BaseAction<int>> made = {BaseAction<int>::From(none), BaseAction<int>::FromKey(&host, nullptr)};
    for (auto& d : made) {
        EXPECT_TRUE(d == nullptr);
        EXPECT_FALSE(static_cast<bool>(d));
        d(1);
        d.CallUnheld(1);
    }
    auto a = BaseAction<int>::Bind(host, &Host::Hit);
    auto b = std::move(a);
    EXPECT_TRUE(a == nullptr);  // NOLINT(bugprone-use-after-move): moved-from is empty by contract
    a.CallUnheld(1);
    BaseAction<int> c;
    c = std::move(b);
    EXPECT_TRUE(b == nullptr);  // NOLINT(bugprone-use-after-move)
    c.CallUnheld(2);
    EXPECT_EQ(host->hits, 2);
    EXPECT_EQ(c, BaseAction<int>::Bind(host, &Host::Hit));  // the identity moved along
    host.reset();
    c.CallUnheld(2);  // a dead plain target is skipped
}

TEST(BaseFunc, LastTypeIsTheResult) {
    auto f = BaseFunc<int, std::string, std::string>::From([](int n, std::string s) { return s + std::to_string(n); });
    EXPECT_EQ(f(3, "x"), "x3");
    BaseFunc<int> none;
    EXPECT_EQ(none(), 0);
}
