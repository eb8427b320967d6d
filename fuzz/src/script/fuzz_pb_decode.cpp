// Server bytes decoded by the scripts' "pb" module against a schema with every kind of field.
#include "engine/core/Console.h"
#include "engine/script/LuaEnv.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {
const char* kSchema = R"(
syntax = "proto3";
package fz;
enum Kind { K0 = 0; K1 = 1; }
message Leaf { sint32 s = 1; fixed64 f = 2; float x = 3; bytes b = 4; }
message Tree {
  int32 i = 1; int64 l = 2; uint32 u = 3; uint64 ul = 4; double d = 5; bool ok = 6;
  string text = 7; Kind kind = 8; repeated Leaf leaves = 9; map<string, Leaf> named = 10;
  map<int32, string> ids = 11; Tree child = 12; repeated int32 packed = 13;
  oneof pick { string a = 14; Leaf b = 15; }
}
)";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The environment and its schema are built on the first input and kept for the process, so
    // later inputs pay only for probe.
    static std::unique_ptr<Engine::LuaEnv> env = [] {
        Engine::Console::SetEcho(false);
        auto e = std::make_unique<Engine::LuaEnv>();
        e->Globals().RawSet("schema", std::string(kSchema));
        e->DoString("pb = require('pb') assert(pb.load(schema, 'fz.proto'))");
        // Bytes that do not decode to a message end there; a decoded message is encoded again, so
        // one input can exercise both directions.
        e->DoString("function probe(b) local m = pb.decode('fz.Tree', b) if m then pb.encode('fz.Tree', m) end end");
        return e;
    }();
    lua_State* L = env->State();
    lua_getglobal(L, "probe");
    // The length is passed explicitly, so zero bytes inside the input reach the decoder.
    lua_pushlstring(L, reinterpret_cast<const char*>(data), size);
    if (lua_pcall(L, 1, 0, 0) != LUA_OK) __builtin_trap();  // decoding must never raise
    // Clears whatever the call left, so the shared state's stack does not grow from input to
    // input.
    lua_settop(L, 0);
    return 0;
}
