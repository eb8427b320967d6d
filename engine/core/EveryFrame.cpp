/*
 * Keeps a list of actions tied to owners and runs them once per call of Run. Subscribe refuses a
 * missing owner or action; an owner that dies later is noticed by the next Run, which drops the
 * subscription instead of calling it.
 */
#include "engine/core/EveryFrame.h"

#include "engine/core/ComponentLife.h"
#include "engine/core/MainThread.h"
#include "engine/core/WalkList.h"

namespace Engine {
namespace {
struct Subscription {
    int id;
    Ref<Object> owner;
    std::function<void()> action;
};
WalkList<Subscription> g_Subscriptions;
int g_NextId = 1;
}  // namespace

void EveryFrame::Subscribe(Ref<Object> owner, std::function<void()> action) {
    AssertMainThread();
    if (!owner || !action) {
        Console::Error("EveryFrame.Subscribe: {}; ignored", !action ? "no action" : "the owner is null or destroyed");
        return;
    }
    g_Subscriptions.Add(Subscription{g_NextId++, std::move(owner), std::move(action)});
}

int EveryFrame::Count() {
    int n = 0;
    // Skips entries whose owner has died but which Run has not removed yet.
    g_Subscriptions.ForEach([&](const Subscription& s) { n += s.owner ? 1 : 0; });
    return n;
}

void EveryFrame::Run() {
    g_Subscriptions.Walk([](Subscription& s) {
        if (!s.owner) {
            // Removal goes by id because one owner may hold several subscriptions. The id is
            // copied so the predicate does not read s while the list changes.
            int id = s.id;
            g_Subscriptions.RemoveFirstIf([id](const Subscription& x) { return x.id == id; });
            return;
        }
        GuardedCall("EveryFrame action", s.action);
    });
}

void EveryFrame::Clear() {
    g_Subscriptions.Clear();
}

}  // namespace Engine
