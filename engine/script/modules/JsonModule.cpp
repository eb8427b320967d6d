// "rapidJosn": JSON for scripts over RapidJSON. Parsing is iterative and builds the Lua values
// with no recursion, so deep nesting from the network cannot overflow the C stack; documents
// nested deeper than kMaxDepth are refused. The contract is written in docs/script-modules.md.

#include "engine/script/ScriptConvert.h"
#include "engine/script/ScriptModules.h"
#include "engine/text/Utf.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Engine::ScriptModules {
namespace {

// Converts between JSON text and Lua values through the Lua stack. Decoding drives RapidJSON's SAX
// reader into a Builder, which attaches finished values to the container below them until the root
// is left on top; encoding walks the Lua value recursively and writes into a string buffer. Both
// directions share two conventions: a metatable marks arrays, so an empty one survives a round
// trip, and a unique light userdata stands for null. The metatable is an upvalue, so the helpers
// that need it must run inside a function registered with it.
constexpr int kMaxDepth = 1000;
int g_NullTag = 0;  // rapidJosn.null is a light userdata of this address: one value for everyone

// Upvalue 1 of every function: the array metatable.
void PushArrayMeta(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
}

bool IsNull(lua_State* L, int i) {
    return lua_islightuserdata(L, i) && lua_touserdata(L, i) == &g_NullTag;
}

// SAX handler: containers are Lua tables on the Lua stack; an object's pending key sits above
// its table.
struct Builder {
    lua_State* L;
    int arrayMeta;  // stack index of the array metatable
    struct Frame {
        bool array;
        lua_Integer count;
    };
    std::vector<Frame> frames;
    bool tooDeep = false;
    bool outOfRange = false;
    bool badText = false;

    // Attaches the value on top to the innermost open container and pops it. For an array the
    // stack reads table, value; for an object it reads table, key, value, so rawset consumes both
    // and a duplicate key keeps the last value.
    bool Put() {
        if (frames.empty()) return true;  // the root value stays on the stack
        Frame& f = frames.back();
        if (f.array)
            lua_rawseti(L, -2, ++f.count);
        else
            lua_rawset(L, -3);
        return true;
    }
    bool Null() {
        // A nil here would drop the member from its object or leave a hole in its array.
        lua_pushlightuserdata(L, &g_NullTag);
        return Put();
    }
    bool Bool(bool b) {
        lua_pushboolean(L, b);
        return Put();
    }
    bool Int(int i) {
        lua_pushinteger(L, i);
        return Put();
    }
    bool Uint(unsigned u) {
        lua_pushinteger(L, u);
        return Put();
    }
    bool Int64(int64_t i) {
        lua_pushinteger(L, i);
        return Put();
    }
    bool Uint64(uint64_t u) {
        // Lua integers are signed 64-bit: 5000000000 stays an integer, while 9223372036854775808,
        // one past the maximum, becomes a float instead of wrapping negative.
        if (u > static_cast<uint64_t>(INT64_MAX))
            lua_pushnumber(L, static_cast<double>(u));
        else
            lua_pushinteger(L, static_cast<lua_Integer>(u));
        return Put();
    }
    bool Double(double d) {
        if (!std::isfinite(d)) {  // a literal too large for a double
            outOfRange = true;
            return false;
        }
        lua_pushnumber(L, d);
        return Put();
    }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }
    // The parser lets a lone low surrogate escape ("\\udc00") through as ill-formed UTF-8;
    // such text is refused like any other invalid encoding.
    bool Text(const char* s, rapidjson::SizeType n) {
        if (Engine::Text::IsWellFormedUtf8({s, n})) return lua_pushlstring(L, s, n), true;
        badText = true;
        return false;
    }
    bool String(const char* s, rapidjson::SizeType n, bool) { return Text(s, n) && Put(); }
    // The key is left unattached: the value that follows lands above it and Put consumes the pair.
    bool Key(const char* s, rapidjson::SizeType n, bool) { return Text(s, n); }
    bool Open(bool array) {
        // A thousand containers may be open at once; the next one stops the parse. The four slots
        // cover this table, a pending key, a value and the metatable EndArray pushes.
        if (frames.size() >= static_cast<size_t>(kMaxDepth) || !lua_checkstack(L, 4)) {
            tooDeep = true;
            return false;
        }
        lua_newtable(L);
        frames.push_back({array, 0});
        return true;
    }
    bool StartObject() { return Open(false); }
    bool EndObject(rapidjson::SizeType) {
        // Popped first so that Put sees the parent's frame and treats the finished table like any
        // other value.
        frames.pop_back();
        return Put();
    }
    bool StartArray() { return Open(true); }
    bool EndArray(rapidjson::SizeType) {
        frames.pop_back();
        lua_pushvalue(L, arrayMeta);
        lua_setmetatable(L, -2);
        return Put();
    }
};

// rapidJosn.decode(text) -> value | nil, error
int Decode(lua_State* L) {
    size_t n = 0;
    const char* text = luaL_checklstring(L, 1, &n);
    // Drops extra arguments so the metatable lands at index 2, and keeps the text at index 1,
    // where it cannot be collected while the reader points into it.
    lua_settop(L, 1);
    PushArrayMeta(L);
    int base = lua_gettop(L);
    Builder b{L, base, {}, false, false, false};
    rapidjson::Reader reader;
    rapidjson::MemoryStream ms(text, n);
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> in(ms);
    rapidjson::ParseResult r =
        reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(in, b);
    // A handler that returns false ends the parse with a generic termination error, so the
    // builder's flags are consulted before the parser's own message.
    if (!r) {
        lua_settop(L, base);
        lua_pushnil(L);
        if (b.tooDeep)
            lua_pushfstring(L, "rapidJosn: nested deeper than %d", kMaxDepth);
        else if (b.badText)
            lua_pushfstring(L, "rapidJosn: a string is not valid UTF-8 near offset %d", static_cast<int>(r.Offset()));
        else if (b.outOfRange)
            lua_pushfstring(L, "rapidJosn: number out of range at offset %d", static_cast<int>(r.Offset()));
        else
            lua_pushfstring(L, "rapidJosn: %s at offset %d", rapidjson::GetParseError_En(r.Code()),
                            static_cast<int>(r.Offset()));
        return 2;
    }
    return 1;
}

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void EncodeValue(lua_State* L, int i, Writer& w, int depth);

// An array: the array metatable, or keys exactly 1..n (n > 0). Returns n, or -1 for an object.
lua_Integer ArrayLength(lua_State* L, int t) {
    // t must be an absolute index, since the pushes here would shift a relative one. A marked
    // table counts as an array without a look at its keys, which lets an empty one give 0.
    if (lua_getmetatable(L, t)) {
        PushArrayMeta(L);
        bool marked = lua_rawequal(L, -1, -2);
        lua_pop(L, 2);
        if (marked) return static_cast<lua_Integer>(lua_rawlen(L, t));
    }
    lua_Integer count = 0, max = 0;
    lua_pushnil(L);
    while (lua_next(L, t)) {
        lua_pop(L, 1);
        if (!lua_isinteger(L, -1) || lua_tointeger(L, -1) < 1) {
            lua_pop(L, 1);
            return -1;
        }
        max = std::max(max, lua_tointeger(L, -1));
        ++count;
    }
    // The keys are distinct integers of at least 1, so count equals max exactly when none is
    // missing: keys 1, 2, 4 give count 3 and max 4, hence an object. An unmarked empty table is an
    // object too.
    return count > 0 && count == max ? count : -1;
}

void EncodeTable(lua_State* L, int t, Writer& w, int depth) {
    if (depth > kMaxDepth) luaL_error(L, "rapidJosn: tables nested deeper than %d (a cycle?)", kMaxDepth);
    luaL_checkstack(L, 4, "rapidJosn: nesting");
    lua_Integer n = ArrayLength(L, t);
    if (n >= 0) {
        w.StartArray();
        for (lua_Integer k = 1; k <= n; ++k) {
            // A hole in a marked array reads as nil and is written as null, so later elements keep
            // their positions.
            lua_rawgeti(L, t, k);
            EncodeValue(L, lua_gettop(L), w, depth + 1);
            lua_pop(L, 1);
        }
        w.EndArray();
        return;
    }
    w.StartObject();
    lua_pushnil(L);
    while (lua_next(L, t)) {
        int kt = lua_type(L, -2);
        if (kt == LUA_TSTRING) {
            size_t len = 0;
            const char* k = lua_tolstring(L, -2, &len);
            w.Key(k, static_cast<rapidjson::SizeType>(len));
        } else if (kt == LUA_TNUMBER) {
            lua_pushvalue(L, -2);
            size_t len = 0;
            const char* k = lua_tolstring(L, -1, &len);  // on the copy: lua_next needs the key intact
            // The number becomes text, so key 10 is written as "10" and decodes as a string key.
            w.Key(k, static_cast<rapidjson::SizeType>(len));
            lua_pop(L, 1);
        } else {
            luaL_error(L, "rapidJosn: cannot encode a %s key", luaL_typename(L, -2));
        }
        EncodeValue(L, lua_gettop(L), w, depth + 1);
        // Pops the value only; lua_next needs the key to find the next entry.
        lua_pop(L, 1);
    }
    w.EndObject();
}

void EncodeValue(lua_State* L, int i, Writer& w, int depth) {
    switch (lua_type(L, i)) {
        case LUA_TNIL:
            w.Null();
            return;
        case LUA_TBOOLEAN:
            w.Bool(lua_toboolean(L, i));
            return;
        case LUA_TNUMBER:
            // Going through a double would lose digits of integers beyond 2^53.
            if (lua_isinteger(L, i)) {
                w.Int64(lua_tointeger(L, i));
            } else {
                double d = lua_tonumber(L, i);
                // JSON has no notation for infinity or NaN.
                if (!std::isfinite(d)) luaL_error(L, "rapidJosn: cannot encode %f", d);
                w.Double(d);
            }
            return;
        case LUA_TSTRING: {
            size_t len = 0;
            const char* s = lua_tolstring(L, i, &len);
            w.String(s, static_cast<rapidjson::SizeType>(len));
            return;
        }
        case LUA_TTABLE:
            EncodeTable(L, i, w, depth);
            return;
        case LUA_TLIGHTUSERDATA:
            if (IsNull(L, i)) {
                w.Null();
                return;
            }
            [[fallthrough]];
        default:
            luaL_error(L, "rapidJosn: cannot encode a %s", luaL_typename(L, i));
    }
}

// rapidJosn.encode(value) -> text
int Encode(lua_State* L) {
    luaL_checkany(L, 1);
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    EncodeValue(L, 1, w, 0);
    lua_pushlstring(L, buffer.GetString(), buffer.GetSize());
    return 1;
}

}  // namespace

int OpenRapidJson(lua_State* L) {
    lua_newtable(L);
    lua_newtable(L);  // the array metatable
    lua_pushliteral(L, "array");
    lua_setfield(L, -2, "__name");
    lua_pushvalue(L, -1);
    // Lets a script mark its own table, so that it is written as an array even when empty.
    lua_setfield(L, -3, "array_mt");
    static const luaL_Reg functions[] = {{"decode", Decode}, {"encode", Encode}, {nullptr, nullptr}};
    // Consumes the remaining copy of the metatable as upvalue 1 of both functions, leaving the
    // module table on top.
    luaL_setfuncs(L, functions, 1);
    lua_pushlightuserdata(L, &g_NullTag);
    lua_setfield(L, -2, "null");
    return 1;
}

}  // namespace Engine::ScriptModules
