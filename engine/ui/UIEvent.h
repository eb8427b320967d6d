#pragma once
// UIEvent<Args...>: the listener list of a control (Button::onClick). Listeners run in the
// order they were added; removing during Invoke follows the WalkList rules, and a listener
// added during Invoke first runs in the next one. A listener that raises is logged (ScriptErrorLog) and
// the others still run.
//
//   int id = button->onClick.AddListener([] { ... });
//   button->onClick.RemoveListener(id);
//
// A listener may carry a key (a script function's identity): RemoveListenersOf(key) removes
// every listener added with that key, so the function that was added removes itself.

#include "engine/core/ScriptErrorLog.h"
#include "engine/core/WalkList.h"

#include <fmt/format.h>

#include <functional>
#include <string>

namespace Engine::UI {

template <class... Args>
class UIEvent {
public:
    int AddListener(std::function<void(Args...)> fn) { return AddListener(nullptr, std::move(fn)); }
    int AddListener(const void* key, std::function<void(Args...)> fn) {
        int id = m_NextId++;
        m_Listeners.Add(Entry{id, key, std::move(fn)});
        return id;
    }
    bool RemoveListener(int id) {
        return m_Listeners.RemoveFirstIf([id](const Entry& e) { return e.id == id; });
    }
    // Removes every listener added with key (a null key removes nothing); returns how many.
    int RemoveListenersOf(const void* key) {
        if (!key) return 0;
        return static_cast<int>(m_Listeners.RemoveAllIf([key](const Entry& e) { return e.key == key; }));
    }
    void RemoveAllListeners() { m_Listeners.Clear(); }
    int listenerCount() const { return static_cast<int>(m_Listeners.Count()); }

    void Invoke(Args... args) { InvokeAs(std::function<std::string()>(), args...); }
    // The same; a listener that raises is logged as `owner()`'s ("Button \"Start\": an onClick
    // listener raised: ...") instead of as a listener of no named control.
    void InvokeAs(const std::function<std::string()>& owner, Args... args) {
        m_Listeners.WalkPresent([&](Entry& e) {
            if (!e.fn) return;
            GuardScript([&] { return owner ? owner() : fmt::format("UI event listener {}", e.id); },
                        [&] { e.fn(args...); });
        });
    }

private:
    struct Entry {
        int id;
        const void* key;
        std::function<void(Args...)> fn;
    };
    WalkList<Entry> m_Listeners;
    int m_NextId = 1;
};

}  // namespace Engine::UI
