#pragma once
// The id-to-handlers map shared by CommonEvent and SocketEvent. A handler list exists only while
// it holds a handler. A list emptied while it is being walked stays in the map until its
// outermost walk ends (so a handler appended meanwhile is still called in that walk), and the
// walk holds its own reference, so Dispose or removal from inside a handler is safe.

#include "engine/core/WalkList.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Quarn {

template <class Handler>
class HandlerLists {
public:
    void Add(uint16_t id, Handler handler) {
        auto& slot = m_Dic[id];
        if (!slot) slot = std::make_shared<Entry>();
        slot->list.Add(std::move(handler));
    }

    void Remove(uint16_t id, const Handler& handler) {
        auto it = m_Dic.find(id);
        if (it == m_Dic.end()) return;
        it->second->list.Remove(handler);
        if (it->second->list.Empty() && it->second->walking == 0) m_Dic.erase(it);
    }

    // Calls f(handler) for each handler of id in registration order (see WalkList).
    template <class F>
    void Walk(uint16_t id, F&& f) {
        auto it = m_Dic.find(id);
        if (it == m_Dic.end()) return;
        std::shared_ptr<Entry> entry = it->second;
        WalkGuard guard{*this, id, entry};
        entry->list.Walk([&](Handler& h) {
            if (h) f(h);
        });
    }

    void Clear() {
        std::unordered_map<uint16_t, std::shared_ptr<Entry>> dropped;
        dropped.swap(m_Dic);
    }

    bool Has(uint16_t id) const { return m_Dic.count(id) != 0; }
    size_t Count(uint16_t id) const {
        auto it = m_Dic.find(id);
        return it == m_Dic.end() ? 0 : it->second->list.Count();
    }
    size_t IdCount() const { return m_Dic.size(); }

private:
    struct Entry {
        Engine::WalkList<Handler> list;
        int walking = 0;
    };
    struct WalkGuard {
        WalkGuard(HandlerLists& o, uint16_t i, const std::shared_ptr<Entry>& e) : owner(o), id(i), entry(e) {
            ++entry->walking;
        }
        ~WalkGuard() {
            if (--entry->walking != 0 || !entry->list.Empty()) return;
            auto it = owner.m_Dic.find(id);
            if (it != owner.m_Dic.end() && it->second == entry) owner.m_Dic.erase(it);
        }
        HandlerLists& owner;
        uint16_t id;
        std::shared_ptr<Entry> entry;
    };

    std::unordered_map<uint16_t, std::shared_ptr<Entry>> m_Dic;
};

}  // namespace Quarn
