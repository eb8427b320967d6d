#pragma once
// UIEvent<Args...>: the listener list of a control (Button::onClick). Listeners run in the
// order they were added; removing during Invoke follows the WalkList rules, and a listener
// added during Invoke first runs in the next one. A throwing listener is logged and the others
// still run.
//
//   int id = button->onClick.AddListener([] { ... });
//   button->onClick.RemoveListener(id);
//
// A listener may carry a key (a script function's identity): RemoveListenersOf(key) removes
// every listener added with that key, so the function that was added removes itself.

#include "engine/core/Console.h"
#include "engine/core/WalkList.h"

#include <exception>
#include <functional>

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

    void Invoke(Args... args) {
        m_Listeners.WalkPresent([&](Entry& e) {
            try {
                if (e.fn) e.fn(args...);
            } catch (const std::exception& ex) {
                Console::Error("UI event listener: {}", ex.what());
            } catch (...) {
                Console::Error("UI event listener: unknown exception");
            }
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
