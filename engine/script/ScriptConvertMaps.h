#pragma once
// Maps as Lua tables: std::map<K, V> and std::unordered_map<K, V> read as a new table of their
// entries (a copy: changing the table leaves the map alone) and are filled from any table whose
// keys all fit K and values all fit V (score 2), so assigning a table to a map field replaces the
// map. A table with a key or value that does not fit is refused, naming the map.

#include "engine/script/ScriptConvert.h"

#include <map>
#include <unordered_map>

namespace Engine {

namespace ScriptDetail {

// Calls f(keyIndex, valueIndex) for each entry of the table at i, on copies of the key and the
// value (so converting them never disturbs lua_next); stops when f returns false.
template <class F>
bool EachEntry(lua_State* L, int i, F&& f) {
    i = lua_absindex(L, i);
    lua_pushnil(L);
    while (lua_next(L, i) != 0) {
        lua_pushvalue(L, -2);
        lua_pushvalue(L, -2);
        const bool go = f(-2, -1);
        lua_pop(L, 3);
        if (!go) {
            lua_pop(L, 1);
            return false;
        }
    }
    return true;
}

template <class Map>
struct MapConvert {
    using K = std::remove_cvref_t<typename Map::key_type>;
    using V = std::remove_cvref_t<typename Map::mapped_type>;

    static int Match(lua_State* L, int i) {
        if (!lua_istable(L, i)) return ScriptScore::None;
        const bool fits = EachEntry(L, i, [L](int k, int v) {
            return ScriptConvert<K>::Match(L, k) != ScriptScore::None &&
                   ScriptConvert<V>::Match(L, v) != ScriptScore::None;
        });
        return fits ? ScriptScore::Good : ScriptScore::None;
    }
    static Map Get(lua_State* L, int i) {
        if (Match(L, i) == ScriptScore::None) ArgError(L, i, "table of map entries");
        Map out;
        EachEntry(L, i, [L, &out](int k, int v) {
            out.insert_or_assign(ScriptConvert<K>::Get(L, k), ScriptConvert<V>::Get(L, v));
            return true;
        });
        return out;
    }
    static void Push(lua_State* L, const Map& m) {
        lua_createtable(L, 0, static_cast<int>(m.size()));
        for (const auto& [k, v] : m) {
            ScriptConvert<K>::Push(L, k);
            ScriptConvert<V>::Push(L, v);
            if (lua_isnil(L, -2)) {
                lua_pop(L, 2);  // a key with no script form (a destroyed object) is left out
                continue;
            }
            lua_rawset(L, -3);
        }
    }
};

}  // namespace ScriptDetail

template <class K, class V, class C, class A>
struct ScriptConvert<std::map<K, V, C, A>> : ScriptDetail::MapConvert<std::map<K, V, C, A>> {};

template <class K, class V, class H, class E, class A>
struct ScriptConvert<std::unordered_map<K, V, H, E, A>> : ScriptDetail::MapConvert<std::unordered_map<K, V, H, E, A>> {
};

}  // namespace Engine
