#pragma once
// The id-to-handlers map shared by CommonEvent and SocketEvent. A handler list exists only while
// it holds a handler. A list emptied while it is being walked stays in the map until its
// outermost walk ends (so a handler appended meanwhile is still called in that walk), and the
// walk holds its own reference, so Dispose or removal from inside a handler is safe.
//
// The map is a flat table over the 16-bit ids (pages of 256 ids, made on first use), and a list
// is counted by a plain integer: like the buses that use it, it belongs to the main thread.

#include "engine/core/WalkList.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

namespace Quarn {

template <class Handler>
class HandlerLists {
public:
    HandlerLists() = default;
    HandlerLists(const HandlerLists&) = delete;
    HandlerLists& operator=(const HandlerLists&) = delete;

    void Add(uint16_t id, Handler handler) {
        EntryRef& slot = SlotOf(id);
        if (!slot) {
            slot = EntryRef::Make();
            ++m_IdCount;
        }
        slot->list.Add(std::move(handler));
    }

    void Remove(uint16_t id, const Handler& handler) {
        EntryRef* slot = Find(id);
        if (!slot) return;
        (*slot)->list.Remove(handler);
        if ((*slot)->list.Empty() && (*slot)->walking == 0) Drop(*slot);
    }

    // Calls f(handler) for each handler of id in registration order (see WalkList).
    template <class F>
    void Walk(uint16_t id, F&& f) {
        EntryRef* slot = Find(id);
        if (!slot) return;
        WalkGuard guard{*this, id, *slot};
        guard.entry->list.Walk([&](Handler& h) {
            if (h) f(h);
        });
    }

    void Clear() {
        std::array<std::unique_ptr<Page>, kPages> dropped;
        dropped.swap(m_Pages);
        m_IdCount = 0;
    }  // the lists go here; a list being walked lives on until its walk ends

    bool Has(uint16_t id) const { return Find(id) != nullptr; }
    size_t Count(uint16_t id) const {
        const EntryRef* slot = Find(id);
        return slot ? (*slot)->list.Count() : 0;
    }
    size_t IdCount() const { return m_IdCount; }

private:
    struct Entry {
        Engine::WalkList<Handler> list;
        int walking = 0;
        int refs = 0;  // the table's slot and each walk under way
    };
    // A counted reference to an entry.
    class EntryRef {
    public:
        EntryRef() = default;
        explicit EntryRef(Entry* e) : m_Entry(e) {
            if (m_Entry) ++m_Entry->refs;
        }
        EntryRef(const EntryRef& o) : EntryRef(o.m_Entry) {}
        EntryRef(EntryRef&& o) noexcept : m_Entry(std::exchange(o.m_Entry, nullptr)) {}
        EntryRef& operator=(EntryRef o) noexcept {
            std::swap(m_Entry, o.m_Entry);
            return *this;
        }
        ~EntryRef() { reset(); }
        static EntryRef Make() { return EntryRef(std::make_unique<Entry>().release()); }
        void reset() {
            Entry* e = std::exchange(m_Entry, nullptr);
            if (e && --e->refs == 0) std::unique_ptr<Entry> last(e);
        }
        Entry* get() const { return m_Entry; }
        Entry* operator->() const { return m_Entry; }
        explicit operator bool() const { return m_Entry != nullptr; }

    private:
        Entry* m_Entry = nullptr;
    };
    struct WalkGuard {
        WalkGuard(HandlerLists& o, uint16_t i, const EntryRef& e) : owner(o), id(i), entry(e) { ++entry->walking; }
        ~WalkGuard() {
            if (--entry->walking != 0 || !entry->list.Empty()) return;
            EntryRef* slot = owner.Find(id);
            if (slot && slot->get() == entry.get()) owner.Drop(*slot);
        }
        HandlerLists& owner;
        uint16_t id;
        EntryRef entry;
    };

    static constexpr size_t kPageBits = 8;
    static constexpr size_t kPageSize = size_t{1} << kPageBits;
    static constexpr size_t kPages = (size_t{1} << 16) / kPageSize;
    struct Page {
        std::array<EntryRef, kPageSize> slots;
    };

    EntryRef& SlotOf(uint16_t id) {
        auto& page = m_Pages[id >> kPageBits];
        if (!page) page = std::make_unique<Page>();
        return page->slots[id & (kPageSize - 1)];
    }
    EntryRef* Find(uint16_t id) const {
        const auto& page = m_Pages[id >> kPageBits];
        if (!page) return nullptr;
        EntryRef& slot = page->slots[id & (kPageSize - 1)];
        return slot ? &slot : nullptr;
    }
    void Drop(EntryRef& slot) {
        EntryRef gone = std::move(slot);  // the slot reads empty before the list dies
        --m_IdCount;
    }

    std::array<std::unique_ptr<Page>, kPages> m_Pages;
    size_t m_IdCount = 0;
};

}  // namespace Quarn
