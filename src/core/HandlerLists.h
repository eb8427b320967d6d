#pragma once
// The id-to-handlers map shared by CommonEvent and SocketEvent. Each id's handlers are walked in
// registration order, with the rules of Engine::WalkList:
//  - a handler removed during a walk is not called after its removal;
//  - removing the handler being called does not stop the walk;
//  - handlers appended during a walk are called in the same walk;
//  - walks nest (a handler may dispatch again), and Dispose or removal from inside a handler is
//    safe: the walk goes on over the list it started with.
// A handler list exists only while it holds a handler. A list emptied while it is being walked
// stays in the map until its outermost walk ends (so a handler appended meanwhile is still
// called in that walk).
//
// Layout, for the dispatch: the map is a flat table over the 16-bit ids (pages of 256 ids, made
// on first use). A list keeps its handlers in one vector that never moves during a walk: a
// removal during a walk marks the handler (a tombstone) and disarms it in place (Handler is a
// BaseDelegate), so the walk's test of a handler's call is also its test of the tombstone;
// handlers appended during a walk wait in their own nodes, called after the vector's; both are
// folded into the vector when the outermost walk ends. One plain counter per list counts the
// walks under way: like the buses that use it, the map belongs to the main thread. Walk is
// inline: a walk of a list no one changes costs the lookup, the counter's two stores and the
// handlers' calls.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Quarn {

template <class Handler>
class HandlerLists {
public:
    HandlerLists() = default;
    HandlerLists(const HandlerLists&) = delete;
    HandlerLists& operator=(const HandlerLists&) = delete;

    void Add(uint16_t id, Handler handler) {
        std::unique_ptr<Entry>& slot = SlotOf(id);
        if (!slot) {
            slot = std::make_unique<Entry>();
            ++m_IdCount;
        }
        slot->Add(std::move(handler));
    }

    // Removes the first live handler equal to handler.
    void Remove(uint16_t id, const Handler& handler) {
        Entry* e = Find(id);
        if (!e) return;
        Handler gone = e->Remove(handler);  // dropped after the bookkeeping: its destructor may call back
        if (e->live == 0 && e->walks == 0) std::unique_ptr<Entry> dropped = Drop(id);
    }

    // Calls f(handler) for each handler of id in registration order (see the rules above). The
    // handlers appended during the walk are called through a copy of f.
    template <class F>
    void Walk(uint16_t id, F&& f) {
        Entry* e = Find(id);
        if (!e) return;
        WalkGuard guard{*this, id, *e};
        Handler* h = e->handlers.data();  // the vector does not change during a walk
        for (Handler* const end = h + e->handlers.size(); h != end; ++h)
            if (*h) f(*h);  // a tombstone reads empty
        // A list with handlers appended during a walk (this one or an outer one) is dirty.
        if (e->dirty) [[unlikely]]
            WalkAppended(*e, F(f));  // a copy, so the walk's own f need not live in memory
    }

    void Clear() {
        std::array<std::unique_ptr<Page>, kPages> dropped;
        dropped.swap(m_Pages);
        m_IdCount = 0;
        // A list being walked lives on until its walk ends; the others go with `dropped`.
        for (auto& page : dropped) {
            if (!page) continue;
            for (auto& slot : page->slots) {
                if (!slot || slot->walks == 0) continue;
                slot->orphaned = true;
                slot->dirty = true;
                m_Orphans.push_back(std::move(slot));
            }
        }
    }

    bool Has(uint16_t id) const { return Find(id) != nullptr; }
    size_t Count(uint16_t id) const {
        const Entry* e = Find(id);
        return e ? e->live : 0;
    }
    size_t IdCount() const { return m_IdCount; }

private:
    struct Appended {
        Handler handler;
        bool removed = false;
    };

    struct Entry {
        // What a walk reads comes first.
        std::vector<Handler> handlers;
        uint32_t walks = 0;     // walks under way
        bool dirty = false;     // changed during a walk (removal, append, or cleared from the map)
        bool orphaned = false;  // cleared from the map during a walk; m_Orphans holds it
        size_t live = 0;
        std::vector<uint8_t> removed;                     // beside handlers: 1 for a tombstone
        std::vector<std::unique_ptr<Appended>> appended;  // added during a walk, in order

        void Add(Handler h) {
            if (walks > 0) {
                appended.push_back(std::make_unique<Appended>(Appended{std::move(h)}));
                dirty = true;
            } else {
                handlers.push_back(std::move(h));
                removed.push_back(0);
            }
            ++live;
        }

        // Returns the removed handler when it can go now (outside a walk), else an empty one.
        Handler Remove(const Handler& h) {
            for (size_t i = 0; i < handlers.size(); ++i) {
                if (removed[i] || !(handlers[i] == h)) continue;
                --live;
                if (walks > 0) {
                    removed[i] = 1;
                    handlers[i].Disarm();
                    dirty = true;
                    return Handler();
                }
                Handler gone = std::move(handlers[i]);
                handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(i));
                removed.erase(removed.begin() + static_cast<std::ptrdiff_t>(i));
                return gone;
            }
            for (auto& a : appended) {  // only during a walk
                if (a->removed || !(a->handler == h)) continue;
                --live;
                a->removed = true;
                dirty = true;
                return Handler();
            }
            return Handler();
        }

        // After the outermost walk: drops the tombstones and folds the appended handlers in.
        // The dropped handlers go to dead, to be destroyed once the list is sound again.
        void Compact(std::vector<Handler>& dead) {
            size_t kept = 0;
            for (size_t i = 0; i < handlers.size(); ++i) {
                if (removed[i]) {
                    dead.push_back(std::move(handlers[i]));
                    continue;
                }
                if (kept != i) handlers[kept] = std::move(handlers[i]);
                ++kept;
            }
            handlers.resize(kept);
            for (auto& a : appended) {
                if (a->removed)
                    dead.push_back(std::move(a->handler));
                else
                    handlers.push_back(std::move(a->handler));
            }
            removed.assign(handlers.size(), 0);
            appended.clear();
            dirty = false;
        }
    };

    template <class F>
    [[gnu::noinline]] static void WalkAppended(Entry& e, F f) {
        for (size_t i = 0; i < e.appended.size(); ++i) {
            Appended& a = *e.appended[i];
            if (!a.removed && a.handler) f(a.handler);
        }
    }

    // Walks nest, so the count a walk ends with is the one it started with: the guard puts that
    // back rather than counting down (no read of the count at the end of a dispatch).
    struct WalkGuard {
        WalkGuard(HandlerLists& o, uint16_t i, Entry& e) : owner(o), entry(e), outer(e.walks), id(i) {
            entry.walks = outer + 1;
        }
        ~WalkGuard() {
            entry.walks = outer;
            if (outer == 0 && entry.dirty) owner.AfterWalk(id, entry);
        }
        HandlerLists& owner;
        Entry& entry;
        const uint32_t outer;
        const uint16_t id;
    };

    // The outermost walk of a list changed during its walks has ended.
    [[gnu::noinline]] void AfterWalk(uint16_t id, Entry& e) {
        std::vector<Handler> dead;  // destroyed last: their destructors may call into this map
        e.Compact(dead);
        std::unique_ptr<Entry> gone;
        if (e.orphaned) {
            for (auto& o : m_Orphans) {
                if (o.get() != &e) continue;
                gone = std::move(o);
                o = std::move(m_Orphans.back());
                m_Orphans.pop_back();
                break;
            }
        } else if (e.live == 0) {
            gone = Drop(id);
        }
    }

    static constexpr size_t kPageBits = 8;
    static constexpr size_t kPageSize = size_t{1} << kPageBits;
    static constexpr size_t kPages = (size_t{1} << 16) / kPageSize;
    struct Page {
        std::array<std::unique_ptr<Entry>, kPageSize> slots;
    };

    std::unique_ptr<Entry>& SlotOf(uint16_t id) {
        auto& page = m_Pages[id >> kPageBits];
        if (!page) page = std::make_unique<Page>();
        return page->slots[id & (kPageSize - 1)];
    }
    Entry* Find(uint16_t id) const {
        const auto& page = m_Pages[id >> kPageBits];
        if (!page) return nullptr;
        return page->slots[id & (kPageSize - 1)].get();
    }
    // Takes the list of id out of the map; the caller drops it once the slot reads empty.
    std::unique_ptr<Entry> Drop(uint16_t id) {
        --m_IdCount;
        return std::move(SlotOf(id));
    }

    std::array<std::unique_ptr<Page>, kPages> m_Pages;
    std::vector<std::unique_ptr<Entry>> m_Orphans;  // lists cleared while being walked
    size_t m_IdCount = 0;
};

}  // namespace Quarn
