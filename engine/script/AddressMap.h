#pragma once
// A map from one or two addresses to pointers, for lookups on hot paths: open addressing with
// linear probing in one array, at most half full. The first address null is no key (Find finds
// nothing for it); a null value is none. Filled once, read often; no removal. The pair found last
// is kept in front of the table, so a loop reading one member finds it without hashing; an Insert
// forgets it. Not for use by several threads at once (a Find writes that pair).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class AddressMap {
public:
    // Adds the key (key, second), or replaces its value; a null key or value is ignored.
    void Insert(const void* key, const void* second, const void* value) {
        if (!key || !value) return;
        m_Last = {};
        if ((m_Count + 1) * 2 > m_Slots.size()) Grow();
        if (Place(m_Slots, m_Shift, {key, second, value})) ++m_Count;
    }
    // The value of (key, second), or null.
    const void* Find(const void* key, const void* second = nullptr) const {
        if (!key) return nullptr;
        if (key == m_Last.key && second == m_Last.second) return m_Last.value;
        if (!m_Count) return nullptr;
        for (size_t i = Home(key, second, m_Shift);; i = (i + 1) & m_Mask) {
            const Slot& s = m_Slots[i];
            if (s.key == key && s.second == second) {
                m_Last = s;
                return s.value;
            }
            if (!s.key) return nullptr;
        }
    }
    size_t Size() const { return m_Count; }

private:
    struct Slot {
        const void* key = nullptr;
        const void* second = nullptr;
        const void* value = nullptr;
    };
    // Fibonacci hashing: the top bits of the product pick the home slot.
    static size_t Home(const void* key, const void* second, int shift) {
        uint64_t k = reinterpret_cast<uintptr_t>(key) ^ (reinterpret_cast<uintptr_t>(second) * 0xC2B2AE3D27D4EB4Full);
        return static_cast<size_t>((k * 0x9E3779B97F4A7C15ull) >> shift);
    }
    // True when the key was new.
    static bool Place(std::vector<Slot>& slots, int shift, const Slot& in) {
        const size_t mask = slots.size() - 1;
        for (size_t i = Home(in.key, in.second, shift);; i = (i + 1) & mask) {
            Slot& s = slots[i];
            if (s.key == in.key && s.second == in.second) {
                s.value = in.value;
                return false;
            }
            if (!s.key) {
                s = in;
                return true;
            }
        }
    }
    void Grow() {
        const size_t size = m_Slots.empty() ? 8 : m_Slots.size() * 2;
        const int shift = 64 - std::countr_zero(size);
        std::vector<Slot> slots(size);
        for (const Slot& s : m_Slots)
            if (s.key) Place(slots, shift, s);
        m_Slots.swap(slots);
        m_Shift = shift;
        m_Mask = size - 1;
    }

    std::vector<Slot> m_Slots;
    mutable Slot m_Last;  // the pair found last (its key null when none)
    size_t m_Mask = 0;
    int m_Shift = 64;
    size_t m_Count = 0;
};

}  // namespace Engine
