// "pb": protocol buffers for scripts over libprotobuf. Schemas arrive as .proto text at run time
// and live in one descriptor pool per environment; messages are encoded and decoded by full name
// between Lua tables and bytes. The contract is written in docs/script-modules.md.

#include "engine/script/LuaEnvCore.h"
#include "engine/script/ScriptModules.h"

#include <google/protobuf/compiler/parser.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/descriptor_database.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine::ScriptModules {
namespace {

namespace gp = google::protobuf;

constexpr int kMaxDepth = 100;  // the same nesting limit libprotobuf's parser keeps

struct TextErrors : gp::io::ErrorCollector {
    std::string text;
    void AddError(int line, int column, const std::string& message) override {
        if (text.empty()) text = std::to_string(line + 1) + ":" + std::to_string(column + 1) + ": " + message;
    }
};

// Filled while the pool builds a file, which happens inside a Find call and not when the pool is
// created. Only the first error is kept, so text has to be cleared before a new attempt.
struct PoolErrors : gp::DescriptorPool::ErrorCollector {
    std::string text;
    void AddError(const std::string& file, const std::string& element, const gp::Message*, ErrorLocation,
                  const std::string& message) override {
        if (text.empty()) text = file + ": " + element + ": " + message;
    }
};

// The descriptor pool built over every schema, with what it needs; a call holds the one it
// started with, so a finalizer that loads a schema in the middle of the call replaces it only
// for the calls after.
struct Built {
    std::unique_ptr<gp::SimpleDescriptorDatabase> db;
    PoolErrors errors;
    std::unique_ptr<gp::DescriptorPool> pool;
    std::unique_ptr<gp::DynamicMessageFactory> factory;
};

// The schemas of one environment. The pool is rebuilt over every schema whenever one is added,
// so an import may arrive after the schema that needs it.
struct PbState {
    std::map<std::string, gp::FileDescriptorProto> files;
    std::shared_ptr<Built> built;
    int unnamed = 0;

    // False when a schema could not join the database (a name another one defines): it is
    // missing from the pool then.
    bool Rebuild() {
        auto b = std::make_shared<Built>();
        b->db = std::make_unique<gp::SimpleDescriptorDatabase>();
        bool all = true;
        for (const auto& kv : files) all = b->db->Add(kv.second) && all;
        b->pool = std::make_unique<gp::DescriptorPool>(b->db.get(), &b->errors);
        b->factory = std::make_unique<gp::DynamicMessageFactory>(b->pool.get());
        built = std::move(b);
        return all;
    }
    // Whether every schema f imports, directly or not, is loaded (an import cycle included).
    bool HasAllImports(const gp::FileDescriptorProto& f) const { return WalkImports(f, {}); }
    // Whether f imports the schema called name, directly or not.
    bool Imports(const gp::FileDescriptorProto& f, const std::string& name) const { return !WalkImports(f, name); }
    // The schemas that build now, by name.
    std::set<std::string> Building() const {
        std::set<std::string> out;
        for (const auto& [name, f] : files)
            if (HasAllImports(f) && built->pool->FindFileByName(name)) out.insert(name);
        return out;
    }

private:
    // Walks the imports of f: false at the first one that is missing or is called stopAt.
    bool WalkImports(const gp::FileDescriptorProto& f, const std::string& stopAt) const {
        std::set<std::string> seen;
        std::vector<const gp::FileDescriptorProto*> todo{&f};
        while (!todo.empty()) {
            const gp::FileDescriptorProto* next = todo.back();
            todo.pop_back();
            for (const auto& dep : next->dependency()) {
                if (dep == stopAt) return false;
                if (!seen.insert(dep).second) continue;
                auto it = files.find(dep);
                if (it == files.end()) return false;
                todo.push_back(&it->second);
            }
        }
        return true;
    }
};

// The module's userdata; its finalizer frees the state, which other finalizers may still reach
// while the environment closes.
struct PbBox {
    PbState* state;
};

PbState& State(lua_State* L) {
    auto* box = static_cast<PbBox*>(lua_touserdata(L, lua_upvalueindex(1)));
    if (!box->state) luaL_error(L, "pb: the module is closed");
    return *box->state;
}

int StateGc(lua_State* L) {
    auto* box = static_cast<PbBox*>(lua_touserdata(L, 1));
    delete box->state;
    box->state = nullptr;
    return 0;
}

const gp::Descriptor* FindType(lua_State* L, const Built& b, int index) {
    const char* name = luaL_checkstring(L, index);
    const gp::Descriptor* d = b.pool->FindMessageTypeByName(name);
    if (!d) luaL_error(L, "pb: unknown message type '%s'", name);
    return d;
}

// ---- Lua table -> message ----

void FillMessage(lua_State* L, int index, gp::Message* msg, int depth);

// The offending value must be on top of the stack, because its type name goes into the message.
[[noreturn]] void FieldError(lua_State* L, const gp::FieldDescriptor* f, const char* expected) {
    luaL_error(L, "pb: field '%s' expects %s, got %s", f->full_name().c_str(), expected, luaL_typename(L, -1));
    // luaL_error does not return but is declared to return int, so the throw is what satisfies
    // [[noreturn]].
    throw std::logic_error("unreachable");
}

lua_Integer CheckInteger(lua_State* L, const gp::FieldDescriptor* f) {
    int ok = 0;
    lua_Integer v = lua_tointegerx(L, -1, &ok);
    if (!ok || lua_type(L, -1) != LUA_TNUMBER) FieldError(L, f, "an integer");
    return v;
}

// The value on top goes into field f (appended when repeated).
void SetValue(lua_State* L, gp::Message* msg, const gp::FieldDescriptor* f, int depth) {
    const gp::Reflection* r = msg->GetReflection();
    bool rep = f->is_repeated();
    switch (f->cpp_type()) {
        case gp::FieldDescriptor::CPPTYPE_INT32: {
            auto v = static_cast<int32_t>(CheckInteger(L, f));
            rep ? r->AddInt32(msg, f, v) : r->SetInt32(msg, f, v);
            break;
        }
        case gp::FieldDescriptor::CPPTYPE_INT64: {
            auto v = static_cast<int64_t>(CheckInteger(L, f));
            rep ? r->AddInt64(msg, f, v) : r->SetInt64(msg, f, v);
            break;
        }
        case gp::FieldDescriptor::CPPTYPE_UINT32: {
            auto v = static_cast<uint32_t>(CheckInteger(L, f));
            rep ? r->AddUInt32(msg, f, v) : r->SetUInt32(msg, f, v);
            break;
        }
        case gp::FieldDescriptor::CPPTYPE_UINT64: {
            // Lua has no unsigned integers, so the bits are kept as they are: -1 stands for
            // 18446744073709551615. PushValue does the reverse when decoding.
            auto v = static_cast<uint64_t>(CheckInteger(L, f));
            rep ? r->AddUInt64(msg, f, v) : r->SetUInt64(msg, f, v);
            break;
        }
        case gp::FieldDescriptor::CPPTYPE_DOUBLE:
        case gp::FieldDescriptor::CPPTYPE_FLOAT: {
            if (lua_type(L, -1) != LUA_TNUMBER) FieldError(L, f, "a number");
            double v = lua_tonumber(L, -1);
            if (f->cpp_type() == gp::FieldDescriptor::CPPTYPE_DOUBLE)
                rep ? r->AddDouble(msg, f, v) : r->SetDouble(msg, f, v);
            else
                rep ? r->AddFloat(msg, f, static_cast<float>(v)) : r->SetFloat(msg, f, static_cast<float>(v));
            break;
        }
        case gp::FieldDescriptor::CPPTYPE_BOOL: {
            if (!lua_isboolean(L, -1)) FieldError(L, f, "a boolean");
            bool v = lua_toboolean(L, -1);
            rep ? r->AddBool(msg, f, v) : r->SetBool(msg, f, v);
            break;
        }
        case gp::FieldDescriptor::CPPTYPE_ENUM: {
            // Enums are given by number; a value's name is a string and is refused.
            auto v = static_cast<int>(CheckInteger(L, f));
            rep ? r->AddEnumValue(msg, f, v) : r->SetEnumValue(msg, f, v);
            break;
        }
        case gp::FieldDescriptor::CPPTYPE_STRING: {
            // Bytes fields have this C++ type too. The explicit length keeps embedded zero bytes,
            // and a number is refused instead of being turned into text.
            if (lua_type(L, -1) != LUA_TSTRING) FieldError(L, f, "a string");
            size_t n = 0;
            const char* s = lua_tolstring(L, -1, &n);
            rep ? r->AddString(msg, f, std::string(s, n)) : r->SetString(msg, f, std::string(s, n));
            break;
        }
        case gp::FieldDescriptor::CPPTYPE_MESSAGE: {
            if (!lua_istable(L, -1)) FieldError(L, f, "a table");
            // The parent message owns sub, so nothing is freed here. FillMessage then reads the
            // table on top through its absolute index, since it pushes more values above it.
            gp::Message* sub = rep ? r->AddMessage(msg, f, nullptr) : r->MutableMessage(msg, f, nullptr);
            FillMessage(L, lua_gettop(L), sub, depth + 1);
            break;
        }
    }
}

// Walks the descriptor's fields and not the table's keys, so a key that names no field is ignored.
// If the table sets several members of one oneof, the last in field order remains, because setting
// one clears the others. index must be absolute.
void FillMessage(lua_State* L, int index, gp::Message* msg, int depth) {
    if (depth > kMaxDepth) luaL_error(L, "pb: messages nested deeper than %d", kMaxDepth);
    luaL_checkstack(L, 6, "pb: nesting");
    const gp::Descriptor* d = msg->GetDescriptor();
    for (int i = 0; i < d->field_count(); ++i) {
        const gp::FieldDescriptor* f = d->field(i);
        lua_pushstring(L, f->name().c_str());
        // The raw read bypasses metamethods, so defaults supplied through __index are not encoded.
        // A false value is not nil and does get set.
        if (lua_rawget(L, index) == LUA_TNIL) {
            lua_pop(L, 1);
            continue;
        }
        if (f->is_map()) {
            if (!lua_istable(L, -1)) FieldError(L, f, "a table");
            const gp::FieldDescriptor* kf = f->message_type()->map_key();
            const gp::FieldDescriptor* vf = f->message_type()->map_value();
            int t = lua_gettop(L);
            lua_pushnil(L);
            while (lua_next(L, t)) {
                // Reflection presents a map as a repeated field of entry messages with a key and a
                // value field, so each Lua pair becomes one added entry.
                gp::Message* entry = msg->GetReflection()->AddMessage(msg, f, nullptr);
                // SetValue reads the top of the stack, so the key is copied there: key, value,
                // key. After the first pop the value is on top, and after the second the original
                // key is left for lua_next.
                lua_pushvalue(L, -2);
                SetValue(L, entry, kf, depth);
                lua_pop(L, 1);
                SetValue(L, entry, vf, depth);
                lua_pop(L, 1);
            }
        } else if (f->is_repeated()) {
            if (!lua_istable(L, -1)) FieldError(L, f, "a table");
            int t = lua_gettop(L);
            // A nil at an index up to n is not skipped: SetValue raises a field error for it.
            lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, t));
            for (lua_Integer k = 1; k <= n; ++k) {
                lua_rawgeti(L, t, k);
                SetValue(L, msg, f, depth);
                lua_pop(L, 1);
            }
        } else {
            SetValue(L, msg, f, depth);
        }
        lua_pop(L, 1);
    }
}

// ---- message -> Lua table ----

void PushMessage(lua_State* L, const gp::Message& msg, int depth);

// A negative i reads a singular field; otherwise i is the zero-based element of a repeated one.
// Exactly one value is pushed, which the callers' table stores rely on.
void PushValue(lua_State* L, const gp::Message& msg, const gp::FieldDescriptor* f, int i, int depth) {
    const gp::Reflection* r = msg.GetReflection();
    bool rep = i >= 0;
    switch (f->cpp_type()) {
        case gp::FieldDescriptor::CPPTYPE_INT32:
            lua_pushinteger(L, rep ? r->GetRepeatedInt32(msg, f, i) : r->GetInt32(msg, f));
            break;
        case gp::FieldDescriptor::CPPTYPE_INT64:
            lua_pushinteger(L, rep ? r->GetRepeatedInt64(msg, f, i) : r->GetInt64(msg, f));
            break;
        case gp::FieldDescriptor::CPPTYPE_UINT32:
            lua_pushinteger(L, rep ? r->GetRepeatedUInt32(msg, f, i) : r->GetUInt32(msg, f));
            break;
        case gp::FieldDescriptor::CPPTYPE_UINT64:
            // Values from 2^63 up come out negative with the same bits, and encode accepts them
            // back unchanged.
            lua_pushinteger(L, static_cast<lua_Integer>(rep ? r->GetRepeatedUInt64(msg, f, i) : r->GetUInt64(msg, f)));
            break;
        case gp::FieldDescriptor::CPPTYPE_DOUBLE:
            lua_pushnumber(L, rep ? r->GetRepeatedDouble(msg, f, i) : r->GetDouble(msg, f));
            break;
        case gp::FieldDescriptor::CPPTYPE_FLOAT:
            lua_pushnumber(L, rep ? r->GetRepeatedFloat(msg, f, i) : r->GetFloat(msg, f));
            break;
        case gp::FieldDescriptor::CPPTYPE_BOOL:
            lua_pushboolean(L, rep ? r->GetRepeatedBool(msg, f, i) : r->GetBool(msg, f));
            break;
        case gp::FieldDescriptor::CPPTYPE_ENUM:
            lua_pushinteger(L, rep ? r->GetRepeatedEnumValue(msg, f, i) : r->GetEnumValue(msg, f));
            break;
        case gp::FieldDescriptor::CPPTYPE_STRING: {
            // The reflection may return a reference to scratch instead of to the field, so scratch
            // has to live until Lua has copied the bytes.
            std::string scratch;
            const std::string& s =
                rep ? r->GetRepeatedStringReference(msg, f, i, &scratch) : r->GetStringReference(msg, f, &scratch);
            lua_pushlstring(L, s.data(), s.size());
            break;
        }
        case gp::FieldDescriptor::CPPTYPE_MESSAGE:
            PushMessage(L, rep ? r->GetRepeatedMessage(msg, f, i) : r->GetMessage(msg, f), depth + 1);
            break;
    }
}

// Leaves one new table on the stack. Repeated and map fields always get a table, even when empty,
// so scripts can iterate over them without a nil check.
void PushMessage(lua_State* L, const gp::Message& msg, int depth) {
    if (depth > kMaxDepth) luaL_error(L, "pb: messages nested deeper than %d", kMaxDepth);
    luaL_checkstack(L, 6, "pb: nesting");
    const gp::Descriptor* d = msg.GetDescriptor();
    const gp::Reflection* r = msg.GetReflection();
    lua_createtable(L, 0, d->field_count());
    for (int i = 0; i < d->field_count(); ++i) {
        const gp::FieldDescriptor* f = d->field(i);
        if (f->is_map()) {
            lua_createtable(L, 0, r->FieldSize(msg, f));
            for (int k = 0; k < r->FieldSize(msg, f); ++k) {
                const gp::Message& entry = r->GetRepeatedMessage(msg, f, k);
                // A map entry's own key and value fields are singular, hence -1. They are pushed
                // in the order lua_rawset expects, key below value.
                PushValue(L, entry, f->message_type()->map_key(), -1, depth);
                PushValue(L, entry, f->message_type()->map_value(), -1, depth);
                lua_rawset(L, -3);
            }
        } else if (f->is_repeated()) {
            int n = r->FieldSize(msg, f);
            lua_createtable(L, n, 0);
            for (int k = 0; k < n; ++k) {
                PushValue(L, msg, f, k, depth);
                // Protobuf counts elements from 0 and Lua from 1.
                lua_rawseti(L, -2, k + 1);
            }
        } else if ((f->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE || f->containing_oneof()) &&
                   !r->HasField(msg, f)) {
            continue;  // an absent sub-message or an unset member of a oneof reads nil
        } else {
            PushValue(L, msg, f, -1, depth);  // unset scalars read their default
        }
        lua_setfield(L, -2, f->name().c_str());
    }
}

// ---- the module's functions ----

// The first top-level name of f (message, enum, service, extension) that another loaded schema
// defines, with that schema, or empty. A schema loaded again under its own name may keep its names.
std::string TakenName(const PbState& st, const gp::FileDescriptorProto& f) {
    const std::string prefix = f.package().empty() ? "" : f.package() + ".";
    std::vector<std::string> names;
    for (const auto& m : f.message_type()) names.push_back(prefix + m.name());
    for (const auto& e : f.enum_type()) names.push_back(prefix + e.name());
    for (const auto& sv : f.service()) names.push_back(prefix + sv.name());
    for (const auto& x : f.extension()) names.push_back(prefix + x.name());
    for (const std::string& n : names) {
        gp::FileDescriptorProto owner;
        if (st.built->db->FindFileContainingSymbol(n, &owner) && owner.name() != f.name())
            return "'" + n + "' is already defined in " + owner.name();
    }
    return {};
}

// pb.load(text [, name]) -> true | false, error
int Load(lua_State* L) {
    PbState& st = State(L);
    size_t n = 0;
    const char* text = luaL_checklstring(L, 1, &n);
    std::string name = luaL_optstring(L, 2, "");
    if (name.empty()) name = "schema" + std::to_string(++st.unnamed) + ".proto";
    gp::io::ArrayInputStream input(text, static_cast<int>(n));
    TextErrors errors;
    gp::io::Tokenizer tokenizer(&input, &errors);
    gp::compiler::Parser parser;
    parser.RecordErrorsTo(&errors);
    gp::FileDescriptorProto proto;
    if (!parser.Parse(&tokenizer, &proto) || !errors.text.empty()) {
        lua_pushboolean(L, 0);
        lua_pushfstring(L, "pb: %s:%s", name.c_str(), errors.text.c_str());
        return 2;
    }
    proto.set_name(name);
    if (std::string taken = TakenName(st, proto); !taken.empty()) {
        lua_pushboolean(L, 0);
        lua_pushfstring(L, "pb: %s: %s", name.c_str(), taken.c_str());
        return 2;
    }
    // The schemas that build now must still build with it, except those that import the one it
    // replaces; and it must build itself once its imports are all here (one still waiting for an
    // import is checked when a message of it is first used). The others are asked first, so a
    // clash the pool finds is charged to the new schema.
    const std::set<std::string> building = st.Building();
    auto previous = st.files.find(name);
    std::optional<gp::FileDescriptorProto> old;
    if (previous != st.files.end()) old = previous->second;
    st.files[name] = proto;
    std::string why;
    if (!st.Rebuild()) why = "a name in it is defined by another schema";
    for (const std::string& other : building) {
        if (!why.empty()) break;
        if (other == name || st.Imports(st.files.at(other), name)) continue;
        if (!st.built->pool->FindFileByName(other)) why = st.built->errors.text;
    }
    if (why.empty() && st.HasAllImports(proto) && !st.built->pool->FindFileByName(name)) why = st.built->errors.text;
    if (!why.empty()) {
        if (old)
            st.files[name] = *old;
        else
            st.files.erase(name);
        st.Rebuild();
        lua_pushboolean(L, 0);
        lua_pushfstring(L, "pb: %s", why.c_str());
        return 2;
    }
    lua_pushboolean(L, 1);
    return 1;
}

// pb.encode(type, table) -> bytes
int Encode(lua_State* L) {
    std::shared_ptr<Built> b = State(L).built;
    const gp::Descriptor* d = FindType(L, *b, 1);
    luaL_checktype(L, 2, LUA_TTABLE);
    std::unique_ptr<gp::Message> msg(b->factory->GetPrototype(d)->New());
    FillMessage(L, 2, msg.get(), 0);
    std::string out;
    msg->SerializePartialToString(&out);
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

// pb.decode(type, bytes) -> table | nil, error
int Decode(lua_State* L) {
    std::shared_ptr<Built> b = State(L).built;
    const gp::Descriptor* d = FindType(L, *b, 1);
    size_t n = 0;
    const char* bytes = luaL_checklstring(L, 2, &n);
    std::unique_ptr<gp::Message> msg(b->factory->GetPrototype(d)->New());
    if (n > static_cast<size_t>(INT32_MAX) || !msg->ParsePartialFromArray(bytes, static_cast<int>(n))) {
        lua_pushnil(L);
        lua_pushfstring(L, "pb: the bytes are not a valid %s", d->full_name().c_str());
        return 2;
    }
    PushMessage(L, *msg, 0);
    return 1;
}

// pb.type(name) -> true when the message type is known
int HasType(lua_State* L) {
    PbState& st = State(L);
    const char* name = luaL_checkstring(L, 1);
    lua_pushboolean(L, st.built->pool->FindMessageTypeByName(name) != nullptr);
    return 1;
}

}  // namespace

int OpenPb(lua_State* L) {
    // A userdata made while the environment closes is never finalized: its state would leak.
    if (LuaEnvCore::Of(L)->closing) return luaL_error(L, "pb: not opened while the environment closes");
    lua_newtable(L);
    auto* box = static_cast<PbBox*>(lua_newuserdatauv(L, sizeof(PbBox), 0));
    box->state = nullptr;
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, StateGc);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    box->state = new PbState();
    box->state->Rebuild();
    static const luaL_Reg functions[] = {
        {"load", Load}, {"encode", Encode}, {"decode", Decode}, {"type", HasType}, {nullptr, nullptr}};
    luaL_setfuncs(L, functions, 1);
    return 1;
}

}  // namespace Engine::ScriptModules
