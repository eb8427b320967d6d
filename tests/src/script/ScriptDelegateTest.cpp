#include "engine/script/LuaEnv.h"
#include "engine/script/ScriptRegistry.h"
#include "src/base/BaseAction.h"
#include "src/core/CommonEvent.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>

namespace {

using Quarn::CommonEvent;

// Dispatch is overloaded, so each cast picks one signature. Both are registered under one name, so
// a script can call it with or without a payload.
std::unique_ptr<Engine::ScriptRegistry> BusRegistry() {
    auto reg = std::make_unique<Engine::ScriptRegistry>();
    reg->Class<CommonEvent>("Quarn.CommonEvent")
        .Method("AddEventListener", &CommonEvent::AddEventListener)
        .Method("RemoveEventListener", &CommonEvent::RemoveEventListener)
        .Method("Dispatch", static_cast<void (CommonEvent::*)(uint16_t, const std::any&)>(&CommonEvent::Dispatch))
        .Method("Dispatch", static_cast<void (CommonEvent::*)(uint16_t)>(&CommonEvent::Dispatch))
        .Method("ListenerCount", &CommonEvent::ListenerCount);
    return reg;
}

struct ScriptDelegates : ::testing::Test {
    std::unique_ptr<Engine::ScriptRegistry> reg = BusRegistry();
    std::shared_ptr<CommonEvent> bus = std::make_shared<CommonEvent>();
    // Declared after reg because it is built from its raw pointer; members are destroyed in
    // reverse order, so the environment goes first.
    std::unique_ptr<Engine::LuaEnv> env = std::make_unique<Engine::LuaEnv>(reg.get());

    void SetUp() override {
        Engine::ScriptConvert<std::shared_ptr<CommonEvent>>::Push(env->State(), bus);
        lua_setglobal(env->State(), "bus");
        // The count lives in n because storing a nil payload leaves no entry in calls.
        env->DoString("calls, n = {}, 0 function onEvent(data) n = n + 1 calls[n] = data end");
    }
    int64_t Calls() { return env->Globals().RawGet<int64_t>("n"); }
};

TEST_F(ScriptDelegates, TheSameFunctionAddsTwiceAndRemovesByIdentity) {
    env->DoString("bus:AddEventListener(5, onEvent) bus:AddEventListener(5, onEvent)");
    EXPECT_EQ(bus->ListenerCount(5), 2u);
    bus->Dispatch(5);
    EXPECT_EQ(Calls(), 2);
    // Another function of the same code is another handler.
    env->DoString("bus:RemoveEventListener(5, function(d) end)");
    EXPECT_EQ(bus->ListenerCount(5), 2u);
    env->DoString("bus:RemoveEventListener(5, onEvent) bus:RemoveEventListener(5, onEvent)");
    EXPECT_FALSE(bus->HasListener(5));
}

TEST_F(ScriptDelegates, PayloadsRoundTripAndHostValuesArrive) {
    env->DoString("bus:AddEventListener(7, onEvent) payload = {} bus:Dispatch(7, payload) bus:Dispatch(7, 'text')");
    // Lua compares tables by identity, so this holds only if the very same table came back, not a
    // copy.
    env->DoString("same = calls[1] == payload and calls[2] == 'text'");
    EXPECT_TRUE(env->Globals().RawGet<bool>("same"));
    bus->Dispatch(7, std::any(int32_t{42}));
    env->DoString("last = calls[3]");
    EXPECT_EQ(env->Globals().RawGet<int64_t>("last"), 42);
}

TEST_F(ScriptDelegates, ScriptHandlersCountAsLiveAndOutliveTheirEnvironmentHarmlessly) {
    env->DoString("bus:AddEventListener(9, onEvent)");
    env->DoString("bus:AddEventListener(9, function() error('handler failed') end)");
    bus->Dispatch(9);  // the raising handler is logged; the dispatcher goes on
    EXPECT_EQ(Calls(), 1);
    lua_State* L = env->State();
    lua_getglobal(L, "onEvent");
    auto action = Engine::ScriptConvert<Quarn::BaseAction<int>>::Get(L, -1);
    lua_pop(L, 1);
    EXPECT_TRUE(action.TargetAlive());
    EXPECT_EQ(action.TargetKind(), Quarn::DelegateTarget::Plain);
    env.reset();
    action(3);         // nothing happens
    bus->Dispatch(9);  // the handlers of the closed environment do nothing
    SUCCEED();
}

}  // namespace
