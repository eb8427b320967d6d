#pragma once
// Table texts reach scripts as strings, read and written like std::string fields: a read pushes
// the text, a write stores the script's string as the row's own text. Include where row fields
// are bound.

#include <string>

#include "engine/script/ScriptConvert.h"
#include "engine/script/ScriptTypeName.h"
#include "src/data/tables/TableText.h"

namespace Engine {

template <>
struct ScriptConvert<Quarn::TableText> {
    static int Match(lua_State* L, int i) { return ScriptConvert<std::string_view>::Match(L, i); }
    static Quarn::TableText Get(lua_State* L, int i) {
        return Quarn::TableText(ScriptConvert<std::string_view>::Get(L, i));
    }
    static void Push(lua_State* L, const Quarn::TableText& v) { lua_pushlstring(L, v.data(), v.size()); }
};

template <>
struct ScriptTypeOf<Quarn::TableText> {
    static std::string Name(const ScriptTypeNamer&) { return "string"; }
};

}  // namespace Engine
