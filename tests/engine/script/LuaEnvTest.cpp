/*
 * Checks how a Lua environment embedded in C++ treats scripts: what they can reach, how errors
 * come back to the host, and what stops them when they use too many instructions or too much
 * memory. Each test builds its own LuaEnv, runs small scripts in it and compares the results,
 * mostly as text returned through the helper. Within a test the scripts share one environment, so
 * globals set by an earlier line are used by later ones, and a check that follows a failure also
 * shows that the environment still works. The last tests cover function handles that outlive their
 * environment, collection, and errors raised in the socket library.
 */
#include "engine/core/Console.h"
#include "engine/script/LuaEnv.h"
#include "engine/script/ScriptConvert.h"
#include "engine/script/ScriptRegistry.h"

#include <gtest/gtest.h>

#include "tests/support/LuaRun.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

using Engine::LuaEnv;
using Engine::ScriptError;

namespace {

std::string Text(LuaEnv& env, const std::string& code) {
    return LuaRun(env, code);
}

// The package.loaded.io entry matters as much as io itself: require looks in package.loaded first,
// so a table left there would hand the library back through require('io').
TEST(LuaEnv, SandboxRemovesEscapeHatchesAndKeepsTheRest) {
    LuaEnv env;
    for (const char* name : {"io", "os.execute", "os.exit", "os.remove", "os.rename", "os.tmpname", "dofile",
                             "loadfile", "package.loadlib", "package.searchpath", "package.loaded.io"}) {
        EXPECT_EQ(Text(env, std::string("return ") + name), "nil") << name;
    }
    for (const char* name : {"os.time", "os.clock", "string.format", "table.concat", "math.floor", "coroutine.wrap",
                             "utf8.char", "debug.traceback", "require", "pcall"}) {
        EXPECT_NE(Text(env, std::string("return ") + name), "nil") << name;
    }
    EXPECT_EQ(Text(env, "return #package.searchers"), "2");
    // Concatenating nil raises an error, so this also checks that both fields are still strings
    // and were not just removed.
    EXPECT_EQ(Text(env, "return package.path .. package.cpath"), "");
}

TEST(LuaEnv, DebugReachesNoUpvaluesOfHostFunctionsNorLocalsOfTheirFrames) {
    LuaEnv env;
    // In the sort case level 1 is the comparator and level 2 is table.sort, a C function, so
    // setlocal has to answer nil. The level 50 case is different: no such frame exists, and an
    // argument error is expected instead of nil.
    struct Case {
        const char* code;
        const char* expected;
    } cases[] = {
        {"return debug.getupvalue(require('pb').encode, 1)", "nil"},
        {"return debug.setupvalue(require('pb').encode, 1, {})", "nil"},
        {"local r table.sort({3, 1, 2}, function(a, b) r = debug.setlocal(2, 1, 'x') return a < b end) return r",
         "nil"},
        // Lua functions and frames as before.
        {"local y = 4 local function f() return y end return select(2, debug.getupvalue(f, 1))", "4"},
        {"local x = 1 local function f() return x end debug.setupvalue(f, 1, 5) return f()", "5"},
        {"local v = 1 debug.setlocal(1, 1, 9) return v", "9"},
        {"local co = coroutine.create(function(a) coroutine.yield() return a end) coroutine.resume(co, 1) "
         "debug.setlocal(co, 1, 1, 7) return select(2, coroutine.resume(co))",
         "7"},
        {"return select(2, pcall(debug.setlocal, 50, 1, 1))",
         "bad argument #1 to 'debug.setlocal' (level out of range)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Text(env, c.code), c.expected);
    }
}

TEST(LuaEnv, PrecompiledChunksAreRefusedEverywhere) {
    LuaEnv env;
    // Through the global load, even when a binary mode is asked for.
    EXPECT_EQ(Text(env, "local f = load(string.dump(function() return 1 end), 'b', 'b') return f"), "nil");
    // No mode is asked for here, yet the message names mode 't'. Stock Lua would default to 'bt'
    // and accept the chunk, so this shows that the text mode is applied to calls that leave the
    // argument out.
    EXPECT_EQ(Text(env, "local f, e = load(string.dump(function() return 1 end)) return e"),
              "attempt to load a binary chunk (mode is 't')");
    // load keeps its other arguments: an explicit env, and text mode.
    EXPECT_EQ(Text(env, "return load('return x', 'c', 'bt', {x = 7})()"), "7");
    // load treats an explicit nil as its fourth argument as the environment, and the chunk would
    // then fail on its first global. A wrapper therefore has to pass an environment on only when
    // the caller gave one, which looking up tostring shows.
    EXPECT_EQ(Text(env, "return load('return tostring')() ~= nil"), "true");
    // Through DoString and the host searcher.
    lua_State* L = env.State();
    luaL_loadstring(L, "return 1");
    lua_getglobal(L, "string");
    lua_getfield(L, -1, "dump");
    // The stack holds the compiled function, the string table and dump, so -3 is the function. The
    // call then takes dump and this copy and leaves one result on top.
    lua_pushvalue(L, -3);
    lua_call(L, 1, 1);
    std::string bytes = lua_tostring(L, -1);
    lua_settop(L, 0);
    EXPECT_THROW(env.DoString(bytes), ScriptError);
    env.SetModuleSearcher([&](const std::string&) { return Engine::ModuleSource{bytes, "bin"}; });
    EXPECT_EQ(Text(env, "local ok, e = pcall(require, 'm') return ok"), "false");
}

// The arguments are joined by tabs, nil and true are written as words, and the captured text has
// no line break at its end.
TEST(LuaEnv, PrintWritesOneConsoleLine) {
    Engine::ConsoleCapture capture;
    LuaEnv env;
    env.DoString("print('a', 1, nil, true)");
    EXPECT_EQ(capture.Texts(Engine::LogLevel::Log), (std::vector<std::string>{"a\t1\tnil\ttrue"}));
}

TEST(LuaEnv, ModulesComeFromTheHostSearcherUnderItsChunkName) {
    LuaEnv env;
    std::map<std::string, std::string> modules{
        {"ui.Login", "return { source = debug.getinfo(1, 'S').source, name = ... }"},
        {"broken", "local x = \n error('bad line')"},
        {"syntax", "return {"},
    };
    std::vector<std::string> asked;
    // The lambda holds modules and asked by reference, so no require may run once they are gone.
    // It has three outcomes: a module, nullopt for an unknown name, and a C++ exception, which has
    // to become a Lua error that pcall can catch.
    env.SetModuleSearcher([&](const std::string& name) -> std::optional<Engine::ModuleSource> {
        asked.push_back(name);
        if (name == "throws") throw std::runtime_error("catalog: no such address");
        auto it = modules.find(name);
        if (it == modules.end()) return std::nullopt;
        return Engine::ModuleSource{it->second, "Assets/" + name + ".bytes"};
    });
    EXPECT_EQ(Text(env, "return require('ui.Login').source"), "Assets/ui.Login.bytes");
    EXPECT_EQ(Text(env, "return require('ui.Login').name"), "ui.Login");
    EXPECT_EQ(asked, (std::vector<std::string>{"ui.Login"}));  // cached by require after the first
    // A missing module, a searcher that throws, and a module that raises are all catchable.
    EXPECT_EQ(Text(env, "local ok, e = pcall(require, 'nope') return ok"), "false");
    EXPECT_NE(Text(env, "local ok, e = pcall(require, 'nope') return e").find("no host module 'nope'"),
              std::string::npos);
    EXPECT_NE(Text(env, "local ok, e = pcall(require, 'throws') return e").find("catalog: no such address"),
              std::string::npos);
    // The chunk name has no leading '@' or '=', so Lua shows it as [string "..."] in messages,
    // while debug.getinfo gave it unchanged above. The whole text is compared, so nothing may be
    // added to an error raised while a module runs.
    EXPECT_EQ(Text(env, "local ok, e = pcall(require, 'broken') return e"),
              "[string \"Assets/broken.bytes\"]:2: bad line");
    EXPECT_NE(Text(env, "local ok, e = pcall(require, 'syntax') return e").find("Assets/syntax.bytes"),
              std::string::npos);
    // "socket" is preloaded, so no searcher is asked for it.
    asked.clear();
    EXPECT_EQ(Text(env, "return type(require('socket').gettime)"), "function");
    EXPECT_TRUE(asked.empty());
}

TEST(LuaEnv, ErrorsReachTheHostWithMessageAndTraceback) {
    LuaEnv env;
    try {
        env.DoString("local function inner() error('boom') end\ninner()", "Main");
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.Message(), "[string \"Main\"]:1: boom");
        EXPECT_NE(e.Traceback().find("stack traceback:"), std::string::npos);
        EXPECT_NE(e.Traceback().find("inner"), std::string::npos);
    }
    try {
        env.DoString("error({code = 1})");
        FAIL();
    } catch (const ScriptError& e) {
        // A table without __tostring has no text of its own, so the message names its type and the
        // table's contents do not reach the host here.
        EXPECT_EQ(e.Message(), "(error object is a table value)");
    }
    EXPECT_THROW(env.DoString("this is not lua"), ScriptError);
    // The environment is fine afterwards.
    EXPECT_EQ(Text(env, "return 1 + 1"), "2");
    // Three calls have failed by now. Anything they left on the Lua stack would show here, and
    // would pile up in a long-lived environment.
    EXPECT_EQ(lua_gettop(env.State()), 0);
}

// A stack overflow raised through a host call: the traceback shows the first levels and says the
// rest are cut, so the handler never walks the whole call list once per level.
TEST(LuaEnv, StackOverflowThroughAHostCallHasAShortTraceback) {
    LuaEnv env;
    // The '+ 1' keeps this from being a tail call. A plain 'return deep(n + 1)' would reuse its
    // frame and loop forever without overflowing the stack.
    env.DoString("function deep(n) return deep(n + 1) + 1 end");
    try {
        env.GetGlobalFunction("deep").Call<void>(1);
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_NE(e.Message().find("stack overflow"), std::string::npos) << e.Message();
        const std::string& tb = e.Traceback();
        EXPECT_NE(tb.find(":1: in global 'deep'"), std::string::npos) << tb;
        EXPECT_NE(tb.find("(more than 1000 levels, the rest not shown)"), std::string::npos) << tb;
        EXPECT_LE(std::count(tb.begin(), tb.end(), '\n'), 14) << tb;
    }
    // A stack a little deeper than the library's 21 shown levels keeps its full form.
    env.DoString("function nest(n) if n == 0 then error('deep enough') end return nest(n - 1) + 1 end");
    try {
        // nest(40) counts down to nest(0), which makes 41 nested frames before the error is
        // raised, enough for the library to leave out the middle ones.
        env.GetGlobalFunction("nest").Call<void>(40);
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_NE(e.Traceback().find("(skipping "), std::string::npos) << e.Traceback();
    }
    EXPECT_EQ(Text(env, "return 1 + 1"), "2");
}

// A host class whose static calls a script function back: a script loop through the host.
struct CallsBack {
    static int Call(const Engine::LuaFunction& fn) { return fn.Call<int>(); }
};

TEST(LuaEnv, AScriptThatRunsPastTheInstructionLimitFailsAndTheNextCallStartsAfresh) {
    // Declared before the environment that is given its address, so it is destroyed after it.
    Engine::ScriptRegistry reg;
    reg.Class<CallsBack>("Test.CallsBack").Static("Call", &CallsBack::Call);
    LuaEnv env(&reg, {.instructions = 2'000'000});
    env.DoString("function spin(n) local x = 0 for i = 1, n do x = x + 1 end return x end");
    const char* limit = "script ran past its limit of 2000000 instructions";
    struct Case {
        const char* code;
        bool fails;
    };
    const Case cases[] = {
        {"while true do end", true},
        // A pcall that catches the stop gets it again at the next instruction.
        {"while true do pcall(function() while true do end end) end", true},
        {"coroutine.wrap(function() while true do end end)()", true},
        // Calls back into Lua through the host share the budget of the call they run in.
        {"local n = 0 while true do n = n + CallsBack(function() return spin(1000) end) end", true},
        {"debug.sethook()", true},
        // About half the budget in each of three calls: each host call starts afresh.
        {"return spin(300000)", false},
        {"return spin(300000)", false},
        {"return spin(300000)", false},
    };
    env.DoString("CallsBack = CS.Test.CallsBack.Call");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        if (!c.fails) {
            // spin adds 1 on each pass, so getting n back shows that the loop ran to its end.
            EXPECT_EQ(Text(env, c.code), "300000");
            continue;
        }
        try {
            env.DoString(c.code);
            // ADD_FAILURE records the problem and goes on, where FAIL would leave the test and
            // skip the remaining cases.
            ADD_FAILURE() << "ran to its end";
        } catch (const ScriptError& e) {
            // This case fails because the call itself is refused, not because of the limit, so it
            // expects another message. The string_view makes the comparison one of text; two const
            // char pointers would be compared by address.
            const bool hook = std::string_view(c.code) == "debug.sethook()";
            EXPECT_NE(e.Message().find(hook ? "debug.sethook is not available" : limit), std::string::npos)
                << e.Message();
        }
    }
    // A host call of a script function counts too.
    env.DoString("function forever() while true do end end");
    EXPECT_THROW(env.GetGlobalFunction("forever").Call<void>(), ScriptError);
    EXPECT_EQ(Text(env, "return spin(10)"), "10");
}

TEST(LuaEnv, TheHeapCapRefusesWhatWouldPassItAndTheEnvironmentGoesOn) {
    // The cap is 32 MiB, or 33554432 bytes. A string of 8 << 20 bytes fits, one of 40 << 20
    // (41943040) passes the cap by itself, and the table case gets there through many small
    // allocations.
    LuaEnv env(nullptr, {.memory = 32u << 20});
    struct Case {
        const char* code;
        const char* expected;
    };
    const Case cases[] = {
        {"return #string.rep('x', 8 << 20)", "8388608"},
        {"local ok, e = pcall(string.rep, 'x', 40 << 20) return e", "not enough memory"},
        {"local t = {} local ok, e = pcall(function() for i = 1, 1e9 do t[i] = tostring(i) .. 'padding' end end) "
         "return e",
         "not enough memory"},
        {"return #string.rep('x', 8 << 20)", "8388608"},  // what the failures held is collected
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Text(env, c.code), c.expected);
    }
    EXPECT_LE(env.MemoryInUse(), 32u << 20);
    // Uncaught, it reaches the host as a script error.
    EXPECT_THROW(env.DoString("return string.rep('x', 40 << 20)"), ScriptError);
}

TEST(LuaEnv, TheDefaultLimitsRefuseAOneGigabyteString) {
    LuaEnv env;
    // Together with the next line this places the default cap without fixing its value: 1000000000
    // bytes must be refused and 1048576 must fit.
    EXPECT_EQ(Text(env, "local ok, e = pcall(string.rep, 'x', 1000000000) return e"), "not enough memory");
    EXPECT_EQ(Text(env, "return #string.rep('x', 1 << 20)"), "1048576");
}

TEST(LuaEnv, ChunksRunInAnEnvironmentTable) {
    LuaEnv env;
    env.DoString("shared = 'global'");
    Engine::LuaValue table = env.NewTable();
    Engine::LuaValue meta = env.NewTable();
    // A name missing from the table is looked up in the globals. There is no __newindex, so
    // assignments stay in the table.
    meta.RawSet("__index", env.Globals());
    table.SetMetatable(meta);
    table.RawSet("self", std::string("form"));
    // self is found in the table as 'form' and shared through __index as 'global', giving
    // 'form/global'. The result is stored in the table, and the check on the global mine shows
    // that nothing leaked out.
    env.DoString("mine = self .. '/' .. shared", "LuaBehaviour", table);
    EXPECT_EQ(table.RawGet<std::string>("mine"), "form/global");
    EXPECT_TRUE(env.GetGlobal("mine").IsNil());
}

TEST(LuaEnv, FunctionsHaveOneKeyAndAreHarmlessAfterTheEnvironment) {
    Engine::LuaFunction kept;
    {
        LuaEnv env;
        env.DoString("function f(a, b) return a + b end g = f function h() end");
        Engine::LuaFunction f1 = env.GetGlobalFunction("f");
        Engine::LuaFunction f2 = env.GetGlobalFunction("g");
        Engine::LuaFunction other = env.GetGlobalFunction("h");
        // f and g name the same Lua function, so two handles fetched separately must agree on the
        // key, while h is another function and must differ.
        EXPECT_EQ(f1.Key(), f2.Key());
        EXPECT_NE(f1.Key(), other.Key());
        EXPECT_EQ(f1.Call<int>(2, 3), 5);
        EXPECT_FALSE(env.GetGlobalFunction("nothing"));
        env.DoString("bad = function() error('in hook') end");
        EXPECT_THROW(env.GetGlobalFunction("bad").Call(), ScriptError);
        // 'x' cannot be converted to a number, so the addition fails inside Lua. The wrong case
        // below fails later: the function returns normally, but its table cannot be read as an
        // int.
        EXPECT_THROW(f1.Call<int>(std::string("x"), 1), ScriptError);
        env.DoString("wrong = function() return {} end");
        EXPECT_THROW(env.GetGlobalFunction("wrong").Call<int>(), ScriptError);
        kept = f1;
    }
    // The environment was closed at the end of the block. The call then gives the zero value of
    // its return type instead of throwing, so callers who must tell this from a real 0 need
    // IsAlive.
    EXPECT_EQ(kept.Call<int>(2, 3), 0);
    EXPECT_FALSE(kept.IsAlive());
}

TEST(LuaEnv, AFunctionOfAClosedEnvironmentNeverRunsInTheOneMadeAfterIt) {
    // The next environment is likely made where the closed one was.
    Engine::LuaFunction kept;
    {
        LuaEnv first;
        first.DoString("function f() return 1 end");
        kept = first.GetGlobalFunction("f");
    }
    LuaEnv second;
    second.DoString("calls = 0 function f() calls = calls + 1 return 2 end");
    // Both environments define a global f. A handle matched only by address could reach the second
    // one, which would return 2 and raise calls to 1.
    EXPECT_EQ(kept.Call<int>(), 0);
    EXPECT_EQ(Text(second, "return calls"), "0");
    EXPECT_EQ(second.GetGlobalFunction("f").Call<int>(), 2);
}

TEST(LuaEnv, FullCollectionFreesDroppedValues) {
    LuaEnv env;
    // probe holds its values weakly and t goes out of scope with the do block, so nothing strong
    // refers to the table when the collection runs.
    env.DoString("probe = setmetatable({}, {__mode = 'v'}) do local t = {} probe[1] = t end");
    env.FullGC();
    EXPECT_EQ(Text(env, "return probe[1]"), "nil");
}

TEST(LuaEnv, SocketErrorsUnwindCleanly) {
    LuaEnv env;
    // An argument error raised inside lua-socket's C code, caught by the script.
    EXPECT_EQ(Text(env, "local s = require('socket') local ok = pcall(s.tcp().settimeout) return ok"), "false");
    EXPECT_EQ(Text(env, "local s = require('socket.core') local ok = pcall(s.sleep, 'x') return ok"), "false");
    // ... and one that reaches the host.
    EXPECT_THROW(env.DoString("require('socket').tcp():settimeout('bad')"), ScriptError);
    // After the errors above, the same environment can still create and close a socket.
    EXPECT_EQ(Text(env, "local t = require('socket').tcp() t:close() return 'ok'"), "ok");
}

}  // namespace
