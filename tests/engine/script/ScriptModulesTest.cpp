/*
 * Drives the protobuf and JSON modules from the Lua side: a snippet runs in a LuaEnv and its
 * result comes back as text to compare. Globals carry state between the snippets of one test, so a
 * value made by DoString can be read by later Run calls. The protobuf tests share a fixture that
 * loads four schemas first; the JSON tests start from the bare environment and require their
 * module themselves.
 */
#include "engine/script/LuaEnv.h"
#include "engine/script/ScriptConvert.h"

#include <gtest/gtest.h>

#include "tests/support/LuaRun.h"

#include <memory>
#include <string>

namespace {

using Engine::LuaEnv;

// gtest builds a new fixture object for each test, so no test sees globals or schemas left by
// another. Run hands back text, which is why the expectations compare "true", "nil" or "0.0"
// instead of typed values.
struct Modules : ::testing::Test {
    LuaEnv env;
    std::string Run(const std::string& code) { return LuaRun(env, code); }
};

// Item and OS are what kLogin needs from its import. Node refers to itself, so a Lua table that
// contains itself fits its shape.
const char* kCommon = R"(
syntax = "proto3";
package protobuf;
message Item { int32 id = 1; string name = 2; }
message Node { Node next = 1; }
enum OS { Unknown = 0; Android = 2; }
)";
// One message mixes scalars, an enum, a repeated message, a map, bytes, a submessage and a oneof.
// OS and Item need no prefix because both files declare package protobuf.
const char* kLogin = R"(
syntax = "proto3";
package protobuf;
import "common.proto";
message LoginRequest {
  string account = 1;
  OS os = 2;
  repeated Item items = 3;
  map<string, int64> scores = 4;
  bytes blob = 5;
  Item main = 6;
  double ratio = 7;
  bool ok = 8;
  uint64 big = 9;
  oneof pick { int32 a = 10; string b = 11; }
}
)";
// Shares its short message name with kLogin but sits in another package, so both can be loaded.
// Field 1 is the same string in both, while 20 and 21 are numbers kLogin does not use.
const char* kNewer = R"(
syntax = "proto3";
package v2;
message LoginRequest { string account = 1; int32 extra = 20; repeated string more = 21; }
)";
// proto2, because proto3 does not let a field declare its own default.
const char* kLegacy = R"(
syntax = "proto2";
package old;
message Level { optional int32 level = 1 [default = 5]; optional string title = 2 [default = "none"]; }
)";

class Pb : public Modules {
protected:
    // The sources travel as Lua globals, so their quotes and line breaks need no escaping inside
    // the snippet. The module is left in the global pb for the tests' own snippets, and assert
    // turns a refused schema into an error here.
    void SetUp() override {
        // The importing schema first: its import arrives later.
        env.Globals().RawSet("login", std::string(kLogin));
        env.Globals().RawSet("common", std::string(kCommon));
        env.Globals().RawSet("newer", std::string(kNewer));
        env.Globals().RawSet("legacy", std::string(kLegacy));
        env.DoString(R"(
            pb = require('pb')
            assert(pb.load(login, 'login.proto'))
            assert(pb.load(common, 'common.proto'))
            assert(pb.load(newer, 'newer.proto'))
            assert(pb.load(legacy, 'legacy.proto'))
        )");
    }
};

TEST_F(Pb, RoundTripsEveryKindOfField) {
    // The second item has no name and only b of the oneof is set, so name must come back as an
    // empty string but a as nil. A key that is no field of the schema is dropped without an error.
    env.DoString(R"(
        local bytes = pb.encode('protobuf.LoginRequest', {
            account = 'ann', os = 2, items = {{id = 1, name = 'a'}, {id = 2}}, scores = {x = 7, y = -1},
            blob = 'a\0b', main = {id = 9}, ratio = 0.5, ok = true, big = 5, b = 'chosen', ignored = 'x'})
        m = pb.decode('protobuf.LoginRequest', bytes)
    )");
    // Each expression reads the global m left by the snippet above. The blob holds a zero byte, so
    // comparing it whole shows that the data is not cut off as a C string would be.
    struct Case {
        const char* expr;
        const char* expected;
    } cases[] = {
        {"m.account", "ann"},    {"m.os", "2"},       {"#m.items", "2"},    {"m.items[2].id", "2"},
        {"m.items[2].name", ""}, {"m.scores.x", "7"}, {"m.scores.y", "-1"}, {"m.blob == 'a\\0b'", "true"},
        {"m.main.id", "9"},      {"m.ratio", "0.5"},  {"m.ok", "true"},     {"m.big", "5"},
        {"m.b", "chosen"},       {"m.a", "nil"},      {"m.ignored", "nil"},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(std::string("return ") + c.expr), c.expected) << c.expr;
}

TEST_F(Pb, DecodingFillsDefaultsAndSkipsUnknownFields) {
    env.DoString("e = pb.decode('protobuf.LoginRequest', pb.encode('protobuf.LoginRequest', {}))");
    // The enum comes back as the number 0, not as a name, and the double prints as 0.0 because it
    // is a Lua float.
    EXPECT_EQ(Run("return e.account .. '|' .. e.os .. '|' .. #e.items .. '|' .. tostring(e.ok) .. '|' .. e.ratio"),
              "|0|0|false|0.0");
    // An absent submessage stays nil. Filling it with defaults would never end for a type such as
    // Node, which contains itself.
    EXPECT_EQ(Run("return e.main"), "nil");
    EXPECT_EQ(Run("return next(e.scores)"), "nil");
    // An empty string is a valid message with no fields, so both declared defaults show: 5 and
    // "none" join to "5none".
    EXPECT_EQ(Run("local l = pb.decode('old.Level', '') return l.level .. l.title"), "5none");
    // Bytes of a newer schema: the fields this one knows are read, the rest skipped.
    EXPECT_EQ(Run("local b = pb.encode('v2.LoginRequest', {account = 'z', extra = 3, more = {'q'}}) "
                  "local m = pb.decode('protobuf.LoginRequest', b) return m.account .. tostring(m.extra)"),
              "znil");
}

TEST_F(Pb, BadInputIsRefusedCleanly) {
    // Each input ends in the middle of a field. decode reports that as nil plus a message and does
    // not raise, so no pcall is needed.
    for (const char* bytes : {"'\\xff\\xff\\xff'", "'\\x0a\\x05ab'", "'\\x08'", "string.rep('\\x1a\\x7f', 3)"}) {
        EXPECT_EQ(Run(std::string("local m, e = pb.decode('protobuf.LoginRequest', ") + bytes + ") return e"),
                  "pb: the bytes are not a valid protobuf.LoginRequest")
            << bytes;
    }
    // encode raises its errors, unlike decode, hence the pcall. Matching only part of the text
    // leaves room for whatever stands in front of it.
    EXPECT_NE(Run("local ok, e = pcall(pb.encode, 'protobuf.Nope', {}) return e").find("unknown message type"),
              std::string::npos);
    EXPECT_NE(Run("local ok, e = pcall(pb.encode, 'protobuf.Item', {id = 'x'}) return e")
                  .find("field 'protobuf.Item.id' expects an integer, got string"),
              std::string::npos);
    // The table is its own next, so an encoder that simply followed it would never finish.
    EXPECT_EQ(Run("local t = {} t.next = t local ok = pcall(pb.encode, 'protobuf.Node', t) return ok"), "false");
    // load returns false and a message for a schema it cannot take, without raising.
    EXPECT_EQ(Run("local ok, e = pb.load('message {', 'bad.proto') return ok"), "false");
    // This schema has no import that could still bring Missing, so it is refused at once, while
    // login.proto was accepted before its import arrived.
    EXPECT_NE(Run("local ok, e = pb.load('syntax = \"proto3\"; message A { Missing m = 1; }', 'a.proto') return e")
                  .find("Missing"),
              std::string::npos);
    // The refused a.proto must leave nothing behind, so its message A is unknown.
    EXPECT_EQ(Run("return pb.type('protobuf.Item') and not pb.type('A')"), "true");
}

// A schema that defines a full name another loaded schema defines is refused, whatever its file
// name sorts as, and the earlier schema keeps its types. Loading a file name again replaces it.
TEST_F(Pb, ASchemaRedefiningALoadedNameIsRefusedAndTheEarlierOneStays) {
    struct Case {
        const char* schema;
        // Pasted into the Lua source as it stands: a file name carries its own quotes and nil
        // stays a bare nil.
        const char* name;  // nil: a made-up name
        const char* duplicate;
    };
    // The first two cases differ only in the file name, one sorting before common.proto and one
    // after it.
    const Case cases[] = {
        {"syntax = \"proto3\"; package protobuf; message Item { int64 other = 1; }", "'a_first.proto'",
         "protobuf.Item"},
        {"syntax = \"proto3\"; package protobuf; message Item { int64 other = 1; }", "'z_last.proto'", "protobuf.Item"},
        {"syntax = \"proto3\"; package protobuf; message Item {}", "nil", "protobuf.Item"},
        {"syntax = \"proto3\"; package protobuf; enum OS { None = 0; }", "'a_enum.proto'", "protobuf.OS"},
        // An enum value lives beside its enum: "protobuf.Android" is taken by OS.
        {"syntax = \"proto3\"; package protobuf; enum Phone { Zero = 0; Android = 1; }", "'a_value.proto'", "Android"},
        // Waiting for an import does not let a duplicate in.
        {"syntax = \"proto3\"; package v2; import \"later.proto\"; message LoginRequest {}", "'a_wait.proto'",
         "v2.LoginRequest"},
    };
    // The cases share one environment, so each also runs on top of the refusals before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        env.Globals().RawSet("schema", std::string(c.schema));
        EXPECT_EQ(
            Run(std::string("local ok, e = pb.load(schema, ") + c.name + ") return tostring(ok) .. ' ' .. tostring(e)")
                .find(std::string("false pb: ")),
            0u);
        // The load is repeated for its message, so a second attempt at a refused schema must fail
        // as well.
        EXPECT_NE(Run(std::string("local ok, e = pb.load(schema, ") + c.name + ") return e").find(c.duplicate),
                  std::string::npos);
        // Had the other Item won, id and name would be unknown fields and "7bag" could not come
        // back.
        EXPECT_EQ(Run("local item = pb.decode('protobuf.Item', pb.encode('protobuf.Item', {id = 7, name = 'bag'})) "
                      "return item.id .. item.name"),
                  "7bag");
        // LoginRequest depends on Item and OS, so decoding it shows that those references still
        // resolve. Lua's "and" yields its last operand, hence "0" once the type checks hold.
        EXPECT_EQ(Run("return pb.type('protobuf.LoginRequest') and pb.type('v2.LoginRequest') and "
                      "pb.type('old.Level') and pb.decode('protobuf.LoginRequest', '').os"),
                  "0");
    }
    // The same file name again replaces its schema.
    EXPECT_EQ(Run("return pb.load('syntax = \"proto3\"; package v2; message LoginRequest { int32 only = 1; }', "
                  "'newer.proto')"),
              "true");
    // The old v2.LoginRequest has no field "only" and would have dropped it, so 3 shows the new
    // definition in force.
    EXPECT_EQ(Run("return pb.decode('v2.LoginRequest', pb.encode('v2.LoginRequest', {only = 3})).only"), "3");
}

TEST_F(Pb, SchemasInAnImportCycleAreRefused) {
    // Each imports itself and the other; the second one closes the cycle.
    env.DoString(R"(
        cycleB = pb.load('syntax = "proto3"; import "cycle_a.proto"; import "cycle_b.proto"; message B {}', 'cycle_b.proto')
        cycleA, cycleError = pb.load('syntax = "proto3"; import "cycle_b.proto"; import "cycle_a.proto"; message A {}',
                                     'cycle_a.proto')
    )");
    EXPECT_EQ(Run("return cycleB"), "true");  // its import is not there yet
    EXPECT_EQ(Run("return cycleA"), "false");
    // B was accepted while it waited, yet it cannot be built inside a cycle, so its name stays
    // unknown too.
    EXPECT_EQ(Run("return pb.type('A') or pb.type('B')"), "false");
    // A file importing itself is a cycle of one, with no other import left to wait for.
    EXPECT_EQ(Run("return pb.load('syntax = \"proto3\"; import \"self.proto\"; message S {}', 'self.proto')"), "false");
}

// Each round drops 50 tables whose finalizers reload common.proto, and the many allocations for
// 200 items give the collector chances to run them midway. The assert checks that the result is
// whole all the same.
TEST_F(Pb, FinalizersThatUseTheModuleMeetACleanStateOrError) {
    // Finalizers running in the middle of an encode or a decode replace the schemas under it.
    env.DoString(R"(
        local reload = {__gc = function() pb.load(common, 'common.proto') end}
        local req = {account = 'a', items = {}}
        for i = 1, 200 do req.items[i] = {id = i, name = string.rep('n', i)} end
        for round = 1, 20 do
            for i = 1, 50 do setmetatable({}, reload) end
            local m = pb.decode('protobuf.LoginRequest', pb.encode('protobuf.LoginRequest', req))
            assert(#m.items == 200 and m.items[200].id == 200)
        end
    )");
    // The module's own state is finalized at close before an older object's finalizer uses it.
    auto late = std::make_unique<LuaEnv>();
    late->Globals().RawSet("common", std::string(kCommon));
    // Lua calls finalizers at close in the reverse order of marking. kept is marked before require
    // sets up the module, so its finalizer runs after the module's. A pcall around each call lets
    // the next one run even if it fails.
    late->DoString(R"(
        kept = setmetatable({}, {__gc = function()
            pcall(pb.load, 'syntax = "proto3"; message Z {}', 'z.proto')
            pcall(pb.encode, 'protobuf.Item', {})
            pcall(pb.type, 'Z')
        end})
        pb = require('pb')
        assert(pb.load(common, 'common.proto'))
    )");
    // No expectation follows: the check is that closing the environment returns.
    late.reset();
    // Nor is a state that a finalizer would make while the environment closes.
    auto first = std::make_unique<LuaEnv>();
    // pb is not required before the close, so the finalizer's call is its first use.
    first->DoString("kept = setmetatable({}, {__gc = function() pcall(require, 'pb') end})");
    first.reset();
}

TEST_F(Modules, JsonDecodesWithTheNullSentinelAndArrayMarks) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so reading it back unchanged shows
    // that integers do not pass through one.
    env.DoString(R"(
        json = require('rapidJosn')
        v = json.decode([[{"a":null,"b":[1,2.5,"x"],"c":{},"d":[],"n":9007199254740993,"s":"\u00e9"}]])
    )");
    // An empty Lua table could be {} or [], so array_mt marks the array and an unmarked empty
    // table is written as {}. Other tables become arrays when their keys run from 1 without a gap;
    // keys 1 and 3 leave one, so they turn into the names "1" and "3".
    struct Case {
        const char* expr;
        const char* expected;
    } cases[] = {
        {"v.a == json.null", "true"},
        {"#v.b .. math.type(v.b[1]) .. math.type(v.b[2])", "3integerfloat"},
        {"next(v.c) == nil and getmetatable(v.c) == nil", "true"},
        {"getmetatable(v.d) == json.array_mt", "true"},
        {"v.n", "9007199254740993"},
        {"v.s", "é"},
        {"json.encode(v.c) .. json.encode(v.d)", "{}[]"},
        {"json.encode({})", "{}"},
        {"json.encode(setmetatable({}, json.array_mt))", "[]"},
        {"json.encode({1, 2, 'x'})", "[1,2,\"x\"]"},
        {"json.encode({[1] = 1, [3] = 3})", "{\"1\":1,\"3\":3}"},
        {"json.encode({json.null, true})", "[null,true]"},
        {"json.encode(json.decode('[1.5,-2,\"a\\\\\"b\"]'))", "[1.5,-2,\"a\\\"b\"]"},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(std::string("return ") + c.expr), c.expected) << c.expr;
}

TEST_F(Modules, JsonRefusesBadAndDeepInputWithoutOverflowing) {
    env.DoString("json = require('rapidJosn')");
    // Besides broken syntax and empty input, the list has a string that is not UTF-8, numbers too
    // large for a double, and half of a surrogate pair.
    for (const char* text :
         {"'{'", "'[1,]'", "'\\xff'", "'\"\\xc3\"'", "''", "'nul'", "'6600220e304'", "'[-1e400]'", "'[\"\\\\udddd\"]'"})
        EXPECT_EQ(Run(std::string("local v, e = json.decode(") + text + ") return v == nil and e ~= nil"), "true")
            << text;
    // A parser that called itself for each bracket could run out of stack at 200000 levels. The
    // next line shows that 999 closed levels are still accepted.
    EXPECT_EQ(Run("local v, e = json.decode(string.rep('[', 200000)) return e"), "rapidJosn: nested deeper than 1000");
    EXPECT_EQ(Run("local v = json.decode(string.rep('[', 999) .. string.rep(']', 999)) return type(v)"), "table");
    // encode raises on what it cannot write: a table inside itself, a function, and 0/0, which is
    // NaN and has no JSON form.
    EXPECT_EQ(Run("local t = {} t[1] = t return pcall(json.encode, t)"), "false");
    EXPECT_EQ(Run("return pcall(json.encode, {f = print})"), "false");
    EXPECT_EQ(Run("return pcall(json.encode, 0/0)"), "false");
}

}  // namespace
