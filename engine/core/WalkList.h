#pragma once
// WalkList<T>: the list walked every frame or on dispatch (update objects, timers, task groups,
// event handlers). Insertion order, and safe to change while it is being walked:
//  - an entry removed during a walk is not visited after its removal;
//  - removing the entry being called does not stop the walk (it goes on with the next one);
//  - entries appended during a walk are visited in the same walk;
//  - walks nest (a handler may dispatch again), and a throwing callback leaves the list sound.
// Removal during a walk only marks the node; nodes are unlinked when the outermost walk ends.
// Walking allocates nothing.

#include <cstddef>
#include <list>
#include <utility>

namespace Engine {

template <class T>
class WalkList {
public:
    WalkList() = default;
    WalkList(const WalkList&) = delete;
    WalkList& operator=(const WalkList&) = delete;

    void Add(T value) {
        m_Nodes.push_back(Node{std::move(value), false});
        ++m_Live;
    }

    // Removes the first live entry equal to value. Returns whether one was found.
    bool Remove(const T& value) {
        return RemoveFirstIf([&](const T& v) { return v == value; });
    }

    template <class Pred>
    bool RemoveFirstIf(Pred&& pred) {
        for (auto it = m_Nodes.begin(); it != m_Nodes.end(); ++it) {
            if (!it->removed && pred(it->value)) {
                Erase(it);
                return true;
            }
        }
        return false;
    }

    // Removes every live entry matching pred; returns how many.
    template <class Pred>
    size_t RemoveAllIf(Pred&& pred) {
        size_t n = 0;
        for (auto it = m_Nodes.begin(); it != m_Nodes.end();) {
            auto next = std::next(it);
            if (!it->removed && pred(it->value)) {
                Erase(it);
                ++n;
            }
            it = next;
        }
        return n;
    }

    void Clear() {
        RemoveAllIf([](const T&) { return true; });
    }

    bool Contains(const T& value) const {
        for (auto& n : m_Nodes)
            if (!n.removed && n.value == value) return true;
        return false;
    }

    size_t Count() const { return m_Live; }
    bool Empty() const { return m_Live == 0; }

    // Calls f(T&) on each live entry in order; see the class comment for the rules.
    template <class F>
    void Walk(F&& f) {
        WalkGuard guard(*this);
        for (auto it = m_Nodes.begin(); it != m_Nodes.end(); ++it) {
            if (it->removed) continue;
            f(it->value);
        }
    }

    // As Walk, but entries appended during the walk wait for the next one: for handler lists
    // whose handlers may add handlers (one that removes and adds itself again would otherwise be
    // called over and over in the same walk).
    template <class F>
    void WalkPresent(F&& f) {
        if (m_Nodes.empty()) return;
        WalkGuard guard(*this);
        const auto last = std::prev(m_Nodes.end());  // nodes stay linked until the walk ends
        for (auto it = m_Nodes.begin();; ++it) {
            if (!it->removed) f(it->value);
            if (it == last) break;
        }
    }

    // Read-only visit of the live entries (no callbacks that change the list).
    template <class F>
    void ForEach(F&& f) const {
        for (auto& n : m_Nodes)
            if (!n.removed) f(n.value);
    }

    // The first live entry matching pred, or null.
    template <class Pred>
    T* Find(Pred&& pred) {
        for (auto& n : m_Nodes)
            if (!n.removed && pred(n.value)) return &n.value;
        return nullptr;
    }

private:
    struct Node {
        T value;
        bool removed;
    };
    using Iter = typename std::list<Node>::iterator;

    struct WalkGuard {
        explicit WalkGuard(WalkList& l) : list(l) { ++list.m_Depth; }
        ~WalkGuard() {
            if (--list.m_Depth == 0 && list.m_Dirty) list.Compact();
        }
        WalkList& list;
    };

    void Erase(Iter it) {
        --m_Live;
        if (m_Depth > 0) {
            it->removed = true;
            m_Dirty = true;
        } else {
            m_Nodes.erase(it);
        }
    }

    void Compact() {
        m_Dirty = false;
        // Move the dead values out before dropping them: their destructors may touch this list.
        std::list<Node> dead;
        for (auto it = m_Nodes.begin(); it != m_Nodes.end();) {
            auto next = std::next(it);
            if (it->removed) dead.splice(dead.end(), m_Nodes, it);
            it = next;
        }
    }

    std::list<Node> m_Nodes;
    size_t m_Live = 0;
    int m_Depth = 0;
    bool m_Dirty = false;
};

}  // namespace Engine
