/*
 * Binds small C++ classes into a ScriptRegistry, runs Lua code on them in a LuaEnv and compares
 * the text that comes back. MakeRegistry declares the classes under dotted names, which scripts
 * reach through the global CS. The Binder fixture builds a fresh registry and an environment on
 * top of it for each test; code expected to fail runs inside pcall, so its error arrives as text
 * like a result. The later suites make registries of their own, for a class with two bases, for
 * getters that share a name across classes and for mistakes made while registering.
 */
#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/script/LuaEnv.h"
#include "engine/script/ScriptRegistry.h"

#include <gtest/gtest.h>

#include "tests/support/LuaRun.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace {

using Engine::LuaEnv;
using Engine::ScriptError;
using Engine::ScriptRegistry;

// The values differ from the positions, so passing an index in place of the value would be
// noticed: Angry must read 7 and not 1.
enum class Mood { Calm = 1, Angry = 7 };

// Polymorphic, so the real class of an object can be found through a Shape pointer. Kind is
// overridden below while Sides is not, which lets a script show both dispatch and plain
// inheritance.
struct Shape {
    virtual ~Shape() = default;
    std::string name = "shape";
    virtual std::string Kind() const { return "shape"; }
    int Sides() const { return 0; }
};

struct Square : Shape {
    int size = 2;
    std::string Kind() const override { return "square"; }
    int Area() const { return size * size; }
};

// Offers one member for each kind of binding. The constructors can be told apart by what they
// leave: none gives value 0, a number gives itself, and a text gives its length and sets the
// label.
struct Counter {
    Counter() = default;
    explicit Counter(int start) : value(start) {}
    Counter(const std::string& text) : value(static_cast<int>(text.size())), label(text) {}
    int value = 0;
    std::string label;
    float step = 1.5f;
    Mood mood = Mood::Calm;

    int Value() const { return value; }
    void SetValue(int v) { value = v; }

    // Overloads by count and by type.
    std::string Pick() { return "none"; }
    std::string Pick(int) { return "int"; }
    std::string Pick(double) { return "double"; }
    std::string Pick(const std::string&) { return "text"; }
    std::string Pick(int, int) { return "int,int"; }
    // In C++ a bool would convert to int or double without complaint, so the choice has to rest on
    // the Lua type of the argument.
    std::string Pick(bool) { return "bool"; }
    std::string Take(const std::vector<uint8_t>& bytes) { return "bytes:" + std::to_string(bytes.size()); }
    std::string Take(const std::string& text) { return "text:" + text; }

    static int Sum(int a, int b) { return a + b; }
    // Counts from 1 as Lua does; zero or a negative n gives an empty list.
    static std::vector<int> Range(int n) {
        std::vector<int> v;
        for (int i = 1; i <= n; ++i) v.push_back(i);
        return v;
    }
    static int Total(const std::vector<int>& v) {
        int t = 0;
        for (int x : v) t += x;
        return t;
    }
    static std::vector<uint8_t> Echo(const std::vector<uint8_t>& b) { return b; }
    // Counts the extra arguments and joins those that are strings.
    static std::string Join(const std::string& head, Engine::ScriptVarArgs rest) {
        std::string out = head + std::to_string(rest.count);
        // The type is asked first because lua_tostring converts numbers too. With 'a', 5, nil, 'b'
        // after the head 'n' the result is "n4ab": the nil and the 5 are counted but not joined.
        for (int i = 0; i < rest.count; ++i)
            if (lua_type(rest.L, rest.first + i) == LUA_TSTRING) out += lua_tostring(rest.L, rest.first + i);
        return out;
    }
    static int Fail(int code) { throw std::runtime_error("failed with " + std::to_string(code)); }
    static std::string Describe(const std::shared_ptr<Shape>& s) { return s ? s->Kind() : "null"; }
    // Declared as a Shape though the object is a Square, which the binder has to discover by
    // itself.
    static std::shared_ptr<Shape> MakeSquare() { return std::make_shared<Square>(); }
    // One variable for the whole process: a new environment or registry does not reset it, so a
    // test must write it before it relies on its value.
    static int Count;
    static int GetCount() { return Count; }
    static void SetCount(int c) { Count = c; }
};
int Counter::Count = 3;

// Holds any script value and calls a script function, as host services do.
struct Holder {
    std::any kept;
    Engine::LuaFunction callback;
    void Keep(std::any v) { kept = std::move(v); }
    std::any Kept() const { return kept; }
    void OnDone(Engine::LuaFunction f) { callback = std::move(f); }
    // An error raised in the script function leaves Call as a C++ exception and passes through
    // here to whoever called Fire.
    int Fire(int x) { return callback.Call<int>(x); }
    // Calls the function twice, reading its member again after the first call.
    int FireTwice(int x) { return callback.Call<int>(x) + callback.Call<int>(x); }
};

// A host object holding another by value, as managers hold their buses.
struct Owner {
    // Has to stay the first member: the identity test needs a field that shares the address of its
    // owner.
    Counter inner{3};
    Engine::Vector3 where{1, 2, 3};
};

// A component belongs to its game object, so a script can still hold one after the engine has
// destroyed it.
struct Probe : Engine::Component {
    int hits = 0;
    int Hit() { return ++hits; }
};

// Gives each caller a registry of its own. It is handed to environments as a raw pointer, so the
// caller must keep it for as long as they live.
std::unique_ptr<ScriptRegistry> MakeRegistry() {
    auto reg = std::make_unique<ScriptRegistry>();
    reg->Enum<Mood>("Test.Mood").Value("Calm", Mood::Calm).Value("Angry", Mood::Angry);
    // Square names Shape as its base, so Shape needs a binding too: Finalize refuses a registry in
    // which a base is left unbound.
    reg->Class<Shape>("Test.Shape")
        .Constructor<>()
        .Field("name", &Shape::name)
        .Method("Kind", &Shape::Kind)
        .Method("Sides", &Shape::Sides);
    reg->Class<Square>("Test.Geo.Square")
        .Base<Shape>()
        .Constructor<>()
        .Field("size", &Square::size)
        .Method("Area", &Square::Area);
    using C = Counter;
    // The casts pick one function out of an overloaded name, whose address would otherwise be
    // ambiguous. Repeating a method name adds an overload to it. The plus sign turns a lambda
    // without captures into a plain function pointer. Count and RawCount lead to the same
    // variable, once through the accessor functions and once directly.
    reg->Class<Counter>("Test.Counter")
        .Constructor<>()
        .Constructor<int>()
        .Constructor<const std::string&>()
        .Property("Value", &C::Value, &C::SetValue)
        .ReadOnlyField("label", &C::label)
        .Field("step", &C::step)
        .Field("mood", &C::mood)
        .Method("Pick", static_cast<std::string (C::*)()>(&C::Pick))
        .Method("Pick", static_cast<std::string (C::*)(int)>(&C::Pick))
        .Method("Pick", static_cast<std::string (C::*)(double)>(&C::Pick))
        .Method("Pick", static_cast<std::string (C::*)(const std::string&)>(&C::Pick))
        .Method("Pick", static_cast<std::string (C::*)(int, int)>(&C::Pick))
        .Method("Pick", static_cast<std::string (C::*)(bool)>(&C::Pick))
        .Method("Take", static_cast<std::string (C::*)(const std::vector<uint8_t>&)>(&C::Take))
        .Method("Take", static_cast<std::string (C::*)(const std::string&)>(&C::Take))
        .Method(
            "Twice", +[](C& c) { return c.value * 2; })
        .Static("Sum", &C::Sum)
        .Static("Range", &C::Range)
        .Static("Total", &C::Total)
        .Static("Echo", &C::Echo)
        .Static("Fail", &C::Fail)
        .Static("Join", &C::Join)
        .Static("Describe", &C::Describe)
        .Static("MakeSquare", &C::MakeSquare)
        .StaticProperty("Count", &C::GetCount, &C::SetCount)
        .StaticField("RawCount", &C::Count)
        .Constant("Max", 100);
    reg->Class<Holder>("Test.Holder")
        .Constructor<>()
        .Method("Keep", &Holder::Keep)
        .Method("Kept", &Holder::Kept)
        .Method("OnDone", &Holder::OnDone)
        .Method("Fire", &Holder::Fire)
        .Method("FireTwice", &Holder::FireTwice);
    using V = Engine::Vector3;
    // Marked as a value type, so scripts work on copies. Lua calls the same __mul for v * 2 and 2
    // * v and passes the operands as they stand, so both orders need an overload. For a unary
    // minus Lua passes the operand twice, hence the second parameter that is left unused.
    reg->Class<V>("Engine.Vector3")
        .ValueType()
        .Constructor<float, float, float>()
        .Field("x", &V::x)
        .Field("y", &V::y)
        .Field("z", &V::z)
        .Property("magnitude", &V::magnitude)
        .Static("Dot", &V::Dot)
        .Operator(
            "__add", +[](const V& a, const V& b) { return a + b; })
        .Operator(
            "__sub", +[](const V& a, const V& b) { return a - b; })
        .Operator(
            "__mul", +[](const V& a, float s) { return a * s; })
        .Operator(
            "__mul", +[](float s, const V& a) { return a * s; })
        .Operator(
            "__unm", +[](const V& a, const V&) { return -a; })
        .Operator(
            "__eq", +[](const V& a, const V& b) { return a == b; });
    // Self returns a plain pointer to an object the script already holds; it has to come back as
    // the same userdata and not as a second owner.
    reg->Class<Owner>("Test.Owner")
        .Constructor<>()
        .Field("inner", &Owner::inner)
        .Field("where", &Owner::where)
        .Method(
            "Self", +[](Owner& o) { return &o; });
    // The chain from Probe over Component to Object is what makes name readable on a probe, since
    // Probe itself binds just Hit and hits.
    reg->Class<Engine::Object>("Engine.Object").Property("name", &Engine::Object::name, &Engine::Object::SetName);
    reg->Class<Engine::Component>("Engine.Component").Base<Engine::Object>();
    reg->Class<Probe>("Test.Probe").Base<Engine::Component>().Method("Hit", &Probe::Hit).Field("hits", &Probe::hits);
    return reg;
}

class Binder : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the environment, which was given the raw pointer,
    // goes before the registry. Swapping these two lines would also hand it a pointer that is not
    // set yet.
    std::unique_ptr<ScriptRegistry> reg = MakeRegistry();
    LuaEnv env{reg.get()};

    std::string Run(const std::string& code) { return LuaRun(env, code); }
    // The error text of code that must fail.
    std::string Error(const std::string& code) {
        // The code becomes the body of a function, so it may end with a return. Success gives 'no
        // error', which makes a search for the expected message fail visibly.
        return Run("local ok, e = pcall(function() " + code + " end) return ok and 'no error' or e");
    }
};

// Scripts hand back text, so a float shows its fraction and an integer does not. The cases share
// one environment and run in order; the static count is written through the property and read from
// the raw field, then the other way round. Enums cross as plain integers. The strings with \\0
// reach Lua as escapes, so 'a\\0b\\0' has four bytes and none may be lost at a zero.
TEST_F(Binder, ConstructorsPropertiesFieldsAndStatics) {
    struct Case {
        const char* code;
        const char* expected;
    } cases[] = {
        {"return CS.Test.Counter().Value", "0"},
        {"return CS.Test.Counter(5).Value", "5"},
        {"return CS.Test.Counter('abcd').label", "abcd"},
        {"local c = CS.Test.Counter(1) c.Value = 9 return c.Value", "9"},
        {"local c = CS.Test.Counter() c.step = 2.5 return c.step", "2.5"},
        {"return CS.Test.Counter(4):Twice()", "8"},
        {"return CS.Test.Counter.Sum(2, 40)", "42"},
        {"return CS.Test.Counter.Max", "100"},
        {"CS.Test.Counter.Count = 11 return CS.Test.Counter.RawCount", "11"},
        {"CS.Test.Counter.RawCount = 12 return CS.Test.Counter.Count", "12"},
        {"return CS.Test.Mood.Angry", "7"},
        {"local c = CS.Test.Counter() c.mood = CS.Test.Mood.Angry return c.mood", "7"},
        {"return math.type(CS.Test.Counter().mood)", "integer"},
        {"return table.concat(CS.Test.Counter.Range(3), ',')", "1,2,3"},
        {"return CS.Test.Counter.Total({4, 5, 6})", "15"},
        {"return #CS.Test.Counter.Echo('a\\0b\\0')", "4"},
        {"return CS.Test.Counter.Echo('a\\0b') == 'a\\0b'", "true"},
        {"return CS.Test.Counter.Join('n')", "n0"},
        {"return CS.Test.Counter.Join('n', 'a', 5, nil, 'b')", "n4ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
}

// The subtype of a Lua number decides: 1 is an integer and 1.0 a float, although they are equal. A
// numeric string such as '1' stays text, and nil goes to the text overload.
TEST_F(Binder, OverloadsResolveByCountThenType) {
    struct Case {
        const char* args;
        const char* picked;
    } cases[] = {
        {"", "none"},    {"1", "int"},        {"1.0", "double"}, {"1.5", "double"},
        {"'1'", "text"}, {"1, 2", "int,int"}, {"true", "bool"},  {"nil", "text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(std::string("return CS.Test.Counter():Pick(") + c.args + ")"), c.picked) << c.args;
    // A Lua string goes to the text overload when it is valid UTF-8, to the byte array when not.
    EXPECT_EQ(Run("return CS.Test.Counter():Take('héllo')"), "text:héllo");
    // The byte 0xff cannot occur in valid UTF-8, so this string of three bytes has to take the
    // other overload.
    EXPECT_EQ(Run("return CS.Test.Counter():Take('\\xff\\0\\1')"), "bytes:3");
    // The object counts as the first argument in the message because a call with a colon passes it
    // that way.
    EXPECT_NE(Error("CS.Test.Counter():Pick(1, 2, 3)")
                  .find("no overload of Test.Counter.Pick takes (Test.Counter, "
                        "integer, integer, integer)"),
              std::string::npos);
    // Here the count fits several overloads and the type fits none; the kind of error is the same.
    EXPECT_NE(Error("CS.Test.Counter():Pick({})").find("no overload"), std::string::npos);
    // With a single overload there is nothing to choose from, so the error names the argument that
    // does not fit.
    EXPECT_NE(Error("CS.Test.Counter.Sum(1, 'x')").find("integer expected, got string"), std::string::npos);
}

TEST_F(Binder, MissingMembersAndReadOnlyOnesAreScriptErrors) {
    EXPECT_NE(Error("return CS.Test.Counter().nothing").find("Test.Counter has no member 'nothing'"),
              std::string::npos);
    EXPECT_NE(Error("CS.Test.Counter().label = 'x'").find("Test.Counter.label is read-only"), std::string::npos);
    EXPECT_NE(Error("return CS.Test.Counter.Nothing").find("no static member 'Nothing'"), std::string::npos);
    // Twice exists, but as a method of objects. The class table answers for static members only,
    // so the name is reported as missing there.
    EXPECT_NE(Error("CS.Test.Counter.Twice()").find("no static member 'Twice'"), std::string::npos);
}

TEST_F(Binder, HostExceptionsBecomeCatchableScriptErrorsAndBack) {
    EXPECT_NE(Error("CS.Test.Counter.Fail(7)").find("failed with 7"), std::string::npos);
    // Through the host again: a script error inside a host call inside a script.
    Run("h = CS.Test.Holder() h:OnDone(function(x) if x < 0 then error('negative') end return x * 10 end)");
    // The holder is a global, so it and the function it keeps last from one chunk to the next.
    EXPECT_EQ(Run("return h:Fire(4)"), "40");
    // The error crosses twice: out of the script function as a C++ exception through Fire, then
    // back into the calling script, where pcall catches it.
    EXPECT_NE(Error("h:Fire(-1)").find("negative"), std::string::npos);
    try {
        env.DoString("CS.Test.Counter.Fail(1)");
        // Reached only if nothing was thrown, and then the test must not pass.
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_NE(e.Message().find("failed with 1"), std::string::npos);
    }
    // The calls above, failed ones included, must leave the Lua stack as they found it; a value
    // left behind by each error would pile up.
    EXPECT_EQ(lua_gettop(env.State()), 0);
}

TEST_F(Binder, InheritanceAndTheDynamicTypeOfObjects) {
    // The parts are the overridden Kind, the area 2 * 2, the inherited field and the inherited
    // method.
    EXPECT_EQ(Run("local s = CS.Test.Geo.Square() return s:Kind() .. s:Area() .. s.name .. s:Sides()"),
              "square4shape0");
    // A Shape pointer to a Square is shown as a Square.
    EXPECT_EQ(Run("return CS.Test.Counter.MakeSquare():Area()"), "4");
    // A Square is accepted where a Shape is wanted, and nil becomes an empty pointer, while an
    // unrelated class is refused with both names in the message.
    EXPECT_EQ(Run("return CS.Test.Counter.Describe(CS.Test.Geo.Square())"), "square");
    EXPECT_EQ(Run("return CS.Test.Counter.Describe(nil)"), "null");
    EXPECT_NE(Error("CS.Test.Counter.Describe(CS.Test.Counter())").find("Test.Shape expected, got Test.Counter"),
              std::string::npos);
}

TEST_F(Binder, ValueTypesCopyAndTheirOperatorsWork) {
    struct Case {
        const char* code;
        const char* expected;
    } cases[] = {
        {"local v = CS.Engine.Vector3(1, 2, 3) + CS.Engine.Vector3(1, 1, 1) return v.x .. v.y .. v.z", "2.03.04.0"},
        {"local v = CS.Engine.Vector3(1, 2, 3) * 2 return v.z", "6.0"},
        {"local v = 2 * CS.Engine.Vector3(1, 2, 3) return v.y", "4.0"},
        {"local v = -CS.Engine.Vector3(1, 2, 3) return v.x", "-1.0"},
        {"return CS.Engine.Vector3(1, 2, 3) == CS.Engine.Vector3(1, 2, 3)", "true"},
        // Lua asks a class's own equality whatever the other operand is.
        {"return CS.Engine.Vector3(1, 2, 3) == CS.Test.Counter()", "false"},
        {"return CS.Test.Counter() ~= CS.Engine.Vector3(1, 2, 3)", "true"},
        {"return CS.Engine.Vector3(3, 4, 0).magnitude", "5.0"},
        {"return CS.Engine.Vector3.Dot(CS.Engine.Vector3(1, 2, 3), CS.Engine.Vector3(1, 1, 1))", "6.0"},
        // Values are copies: changing one leaves the other.
        {"local a = CS.Engine.Vector3(1, 2, 3) local h = CS.Test.Holder() h:Keep(a) a.x = 9 return h:Kept().x", "9.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
}

TEST_F(Binder, FieldsOfReferenceClassesAreTheObjectAndLiveWithTheirOwner) {
    // The second access to inner has to reach the object that the first one changed; a copy would
    // still read 3.
    EXPECT_EQ(Run("local o = CS.Test.Owner() o.inner.Value = 8 return o.inner.Value"), "8");
    // The first field shares its owner's address: both keep their identity.
    EXPECT_EQ(Run("local o = CS.Test.Owner() local i = o.inner return rawequal(o.inner, i) and rawequal(o:Self(), o)"),
              "true");
    // A value-type field is a copy.
    EXPECT_EQ(Run("local o = CS.Test.Owner() o.where.x = 9 return o.where.x"), "1.0");
    // The field keeps its owner alive after the script dropped the owner.
    Run("kept = CS.Test.Owner().inner");
    // By now the owner can be reached only through its field. Were it collected here, the read
    // below would look into freed memory.
    env.FullGC();
    EXPECT_EQ(Run("return kept.Value"), "3");
}

TEST_F(Binder, ObjectValuesRoundTripWithIdentity) {
    // Equality of tables in Lua is identity, so a copied table would give false.
    EXPECT_EQ(Run("local h = CS.Test.Holder() local t = {} h:Keep(t) return h:Kept() == t"), "true");
    EXPECT_EQ(Run("local h = CS.Test.Holder() local f = print h:Keep(f) return h:Kept() == f"), "true");
    EXPECT_EQ(Run("local h = CS.Test.Holder() h:Keep(nil) return h:Kept() == nil"), "true");
    // The trailing zero byte has to survive the trip through std::any and back.
    EXPECT_EQ(Run("local h = CS.Test.Holder() h:Keep('s\\0') return h:Kept() == 's\\0'"), "true");
    // One host object is one userdata while the script holds it.
    EXPECT_EQ(Run("local h = CS.Test.Holder() local c = CS.Test.Counter() h:Keep(c) return rawequal(h:Kept(), c)"),
              "true");
}

TEST_F(Binder, HostValuesInAnyArePushedByTheirType) {
    Holder h;
    h.kept = std::make_shared<Counter>(6);
    lua_State* L = env.State();
    // The C++ side sees just a std::any, so the push has to go by the type held inside: a shared
    // pointer to a bound class becomes an object and an int32_t a Lua integer. Setting the global
    // takes the value off the stack again.
    Engine::ScriptConvert<std::any>::Push(L, h.kept);
    lua_setglobal(L, "fromHost");
    EXPECT_EQ(Run("return fromHost.Value"), "6");
    Engine::ScriptConvert<std::any>::Push(L, std::any(int32_t{5}));
    lua_setglobal(L, "five");
    EXPECT_EQ(Run("return math.type(five)"), "integer");
}

TEST_F(Binder, DestroyedEngineObjectsGiveCleanErrors) {
    TestWorld world;
    auto* go = Engine::GameObject::Create("Probe");
    auto* probe = go->AddComponent<Probe>();
    lua_State* L = env.State();
    Engine::ScriptConvert<Probe*>::Push(L, probe);
    lua_setglobal(L, "probe");
    // The first call returns 1. The name is that of the game object, which its component reports
    // as its own.
    EXPECT_EQ(Run("return probe:Hit() .. probe.name"), "1Probe");
    Engine::Object::DestroyImmediate(go);
    world.Step();  // the C++ objects are freed at the end of the frame
    // A call, a read and a write take different ways to the object, so each is checked. Only
    // tostring still answers, which keeps the object printable in messages.
    EXPECT_NE(Error("probe:Hit()").find("the Test.Probe has been destroyed"), std::string::npos);
    EXPECT_NE(Error("return probe.hits").find("destroyed"), std::string::npos);
    EXPECT_NE(Error("probe.name = 'x'").find("destroyed"), std::string::npos);
    EXPECT_EQ(Run("return tostring(probe)"), "Test.Probe (destroyed)");
    // Pushing a reference to a destroyed object gives nil.
    Engine::ScriptConvert<Engine::Ref<Probe>>::Push(L, Engine::Ref<Probe>());
    EXPECT_TRUE(lua_isnil(L, -1));
    // Takes off the nil pushed above, so the stack is empty again.
    lua_pop(L, 1);
    env.FullGC();
}

// Scripts can get at metamethods through getmetatable and call them with whatever they like, so
// these must check their arguments instead of relying on how Lua itself calls them.
TEST_F(Binder, MetamethodsCalledByHandStayHarmless) {
    // A finalizer handed anything but a live bound object does nothing.
    for (const char* arg : {"", "1", "{}", "'text'", "print", "require('rapidJosn').null", "coroutine.create(print)"})
        EXPECT_EQ(Run(std::string("getmetatable(CS.Test.Counter()).__gc(") + arg + ") return 'ok'"), "ok") << arg;
    // The class table's constructor called without the class: an error raised from its own frame
    // (the stack below the call is left as it was).
    EXPECT_NE(
        Error("getmetatable(CS.Test.Counter).__call()").find("the constructor of Test.Counter is called on its class"),
        std::string::npos);
    EXPECT_NE(Run("return select(2, xpcall(getmetatable(CS.Test.Counter).__call, debug.traceback))")
                  .find("traceback:\n\t[C]: in ?\n\t[C]: in function 'xpcall'"),
              std::string::npos);
    // Given its class as the first argument, as Lua does for CS.Test.Counter(4), the same function
    // constructs normally.
    EXPECT_EQ(Run("return getmetatable(CS.Test.Counter).__call(CS.Test.Counter, 4).Value"), "4");
    // Only the collector finalizes: called by a script, even from a callback of a member that runs
    // on the object, __gc leaves it as it is.
    EXPECT_EQ(Run("local h = CS.Test.Holder() "
                  "h:OnDone(function(x) getmetatable(h).__gc(h) return x end) return h:FireTwice(2) + h:Fire(1)"),
              "5");
    // Whether the call itself raises an error does not matter here, hence the pcall; the object
    // must still hold its 6 afterwards.
    EXPECT_EQ(Run("local c = CS.Test.Counter(6) pcall(getmetatable(c).__gc, c) return c.Value"), "6");
    // The collector's own calls still free the objects, also when it runs its finalizers from
    // inside a debug hook (a collector kept busy, a hook on every call): nothing leaks. Scripts set
    // hooks only in an environment without an instruction limit (whose count hook it would be).
    LuaEnv hooked(reg.get(), {.instructions = 0});
    EXPECT_EQ(LuaRun(hooked,
                     "collectgarbage('incremental', 1, 1000, 0) debug.sethook(function() end, 'cr', 1) "
                     "for i = 1, 2000 do local c = CS.Test.Counter(i) end collectgarbage() debug.sethook() "
                     "collectgarbage('incremental', 200, 100, 13) return 'ok'"),
              "ok");
    // The debug library does not reach the member tables behind the metamethods.
    EXPECT_NE(Error("local members = select(2, debug.getupvalue(getmetatable(CS.Test.Counter()).__index, 1)) "
                    "members.Value = require('rapidJosn').null"),
              "no error");
    // The getter of Value still works for a new object, so the attempt above has changed nothing
    // in the shared member table.
    EXPECT_EQ(Run("return CS.Test.Counter(2).Value"), "2");
}

TEST_F(Binder, AHostObjectKeepsItsMetatableSoItIsReleased) {
    // Without its own metatable the collector would never run the object's finalizer: the host
    // object would stay alive for good.
    auto counter = std::make_shared<Counter>(3);
    // A weak pointer watches the object without keeping it alive.
    std::weak_ptr<Counter> watch = counter;
    lua_State* L = env.State();
    Engine::ScriptConvert<std::shared_ptr<Counter>>::Push(L, counter);
    lua_setglobal(L, "kept");
    // From here on the userdata is the only owner, so the watch expires exactly when the finalizer
    // has released it.
    counter.reset();
    for (const char* code : {"debug.setmetatable(kept, nil)", "debug.setmetatable(kept, {})",
                             "debug.setmetatable(kept, getmetatable(CS.Test.Counter()))"})
        EXPECT_NE(Error(code).find("the metatable of a host object cannot be changed"), std::string::npos) << code;
    // The value 3 is followed by 5, which debug.setmetatable returns as it is: the refusal
    // concerns host objects, and other values can still be passed.
    EXPECT_EQ(Run("return kept.Value .. tostring(debug.setmetatable(5, nil))"), "35");
    Run("kept = nil collectgarbage() collectgarbage()");
    EXPECT_TRUE(watch.expired());
}

TEST(BinderClose, FinalizersRunAtCloseGetNoObjectsThatWouldNeverBeFreed) {
    // Userdata made by a finalizer while the environment closes are never finalized themselves.
    Engine::ConsoleCapture capture;
    auto reg = MakeRegistry();
    auto env = std::make_unique<LuaEnv>(reg.get());
    env->DoString(R"(
        kept = setmetatable({}, {__gc = function()
            local ok, c = pcall(CS.Test.Counter, 3)
            print(tostring(c), tostring(CS.Engine.Vector3(1, 2, 3)), CS.Test.Counter.Sum(1, 2))
        end})
    )");
    // Closing runs the finalizer of the table, which the global has kept alive until now. The
    // registry is still there, since the finalizer calls into bound classes.
    env.reset();
    // The constructor returned nil without an error, as pcall would otherwise have put a message
    // in c. The static call makes no userdata and works as usual.
    EXPECT_EQ(capture.Texts(Engine::LogLevel::Log), (std::vector<std::string>{"nil\tnil\t3"}));
}

// A class whose second base starts past the first: its members read through the base's getters
// only with the object moved to that base.
struct Tag {
    virtual ~Tag() = default;
    std::string tag = "crate";
};
struct Sized {
    int size = 3;
    int Size() const { return size; }
    // A getter that throws: the exception has to arrive in the script as an error although no call
    // is written there.
    int Broken() const { throw std::runtime_error("the size is unknown"); }
    int Scale(int by) const { return size * by; }
};
struct Crate : Tag, Sized {};

// The same members bound with their functions as values and as template arguments.
class BinderMembers : public ::testing::TestWithParam<bool> {
protected:
    // Built in an initializer, so the registry is complete before env, declared after it, is given
    // its pointer. Both branches bind the same names with the same functions, so one table of
    // cases serves for either way of binding.
    std::unique_ptr<ScriptRegistry> reg = [] {
        auto r = std::make_unique<ScriptRegistry>();
        r->Class<Tag>("Test.Tag").Constructor<>().Field("tag", &Tag::tag);
        auto sized = r->Class<Sized>("Test.Sized");
        sized.Constructor<>().Field("size", &Sized::size);
        if (GetParam())
            sized.Property<&Sized::Size>("Size").Property<&Sized::Broken>("Broken").Method<&Sized::Scale>("Scale");
        else
            sized.Property("Size", &Sized::Size).Property("Broken", &Sized::Broken).Method("Scale", &Sized::Scale);
        r->Class<Crate>("Test.Crate").Base<Tag>().Base<Sized>().Constructor<>();
        return r;
    }();
    LuaEnv env{reg.get()};

    std::string Run(const std::string& code) { return LuaRun(env, code); }
};
INSTANTIATE_TEST_SUITE_P(BoundAs, BinderMembers, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "TemplateArguments" : "Values"; });

// In the first case the size is set to 5 on a crate, so the getter and the field both give 5 and
// Scale(2) gives 10. The Tag part comes first in a crate; without moving the pointer these reads
// would land in the wrong base. A wrong object must be named in an error and not read.
TEST_P(BinderMembers, GettersAndSingleOverloadMethodsKeepTheirChecks) {
    struct Case {
        const char* code;
        const char* expected;
    } cases[] = {
        {"local c = CS.Test.Crate() c.size = 5 return c.Size .. c.size .. c.tag .. c:Scale(2)", "55crate10"},
        {"return CS.Test.Sized().Broken", "the size is unknown"},
        // Metamethods called by hand with another value than an object of the class.
        {"return getmetatable(CS.Test.Sized()).__index(CS.Test.Crate(), 'Size')", "3"},
        {"return getmetatable(CS.Test.Sized()).__index(CS.Test.Tag(), 'Size')", "Test.Sized expected, got Test.Tag"},
        {"return getmetatable(CS.Test.Sized()).__index({}, 'size')", "Test.Sized expected, got table"},
        {"return getmetatable(CS.Test.Sized()).__index(CS.Test.Sized())", "Test.Sized has no member 'nil'"},
        {"return getmetatable(CS.Test.Sized()).__index(CS.Test.Sized(), 'Size', 'more')", "3"},
        // A method with one overload: the count, then each argument.
        {"return CS.Test.Sized():Scale()", "no overload of Test.Sized.Scale takes (Test.Sized)"},
        {"return CS.Test.Sized():Scale(1, 2)", "no overload of Test.Sized.Scale takes (Test.Sized, integer, integer)"},
        {"return CS.Test.Sized():Scale('2')", "integer expected, got string"},
        {"return CS.Test.Sized().Scale(CS.Test.Tag(), 2)", "Test.Sized expected, got Test.Tag"},
    };
    for (const auto& c : cases) {
        // Results and errors are turned into text alike. The comparison looks for a part only, as
        // Lua may put a position in front of an error message.
        std::string got = Run(std::string("local ok, r = pcall(function() ") + c.code + " end) return tostring(r)");
        EXPECT_NE(got.find(c.expected), std::string::npos) << c.code << " gave " << got;
    }
}

// Getters read straight from __index by their name: each class its own, whatever the names of
// other classes' members, in every environment of a registry.
struct Plate {
    // Each class gives another answer for Weight (1, 5 and "label"), so the result tells whose
    // getter ran.
    int Weight() const { return 1; }
    // By default Lua keeps one shared copy of strings up to 40 characters. This name has 55, so
    // equal names can be different string objects and a lookup by address alone would miss it.
    int AVeryLongPropertyNameThatLuaDoesNotKeepAsOneStringAtAll() const { return 2; }
    static std::string Join(const std::string& sep, Engine::ScriptVarArgs rest) {
        std::string out;
        // The separator goes in front of each item but the first, so '-' with a, b and c gives
        // "a-b-c". Arguments have to be strings or numbers, because lua_tostring gives null for
        // others.
        for (int i = 0; i < rest.count; ++i) out += (i ? sep : "") + std::string(lua_tostring(rest.L, rest.first + i));
        return out;
    }
    static int Fail(int) { throw std::runtime_error("the plate broke"); }
};
struct HeavyPlate : Plate {
    // Hides the function of Plate and does not override it, so nothing in C++ picks it for a
    // HeavyPlate held as a Plate; the binder has to go by the bound class.
    int Weight() const { return 5; }
};
struct Label {
    std::string Weight() const { return "label"; }
};

TEST(BinderGetterIndex, GettersReadTheirOwnClassInEveryEnvironment) {
    ScriptRegistry reg;
    reg.Class<Plate>("Test.Plate")
        .Constructor<>()
        .Property("Weight", &Plate::Weight)
        .Property("AVeryLongPropertyNameThatLuaDoesNotKeepAsOneStringAtAll",
                  &Plate::AVeryLongPropertyNameThatLuaDoesNotKeepAsOneStringAtAll)
        .Static("Join", &Plate::Join)
        .Static("Fail", &Plate::Fail)
        .Static<&Plate::Join>("JoinFixed")
        .Static<&Plate::Fail>("FailFixed");
    // Weight is bound again for the derived class and must win over the inherited one, while the
    // long name is found through the base.
    reg.Class<HeavyPlate>("Test.HeavyPlate").Base<Plate>().Constructor<>().Property("Weight", &HeavyPlate::Weight);
    reg.Class<Label>("Test.Label").Constructor<>().Property("Weight", &Label::Weight);
    struct Case {
        const char* code;
        const char* expected;
    } cases[] = {
        {"return CS.Test.Plate().Weight", "1"},
        {"return CS.Test.HeavyPlate().Weight", "5"},
        {"return CS.Test.Label().Weight", "label"},
        {"return CS.Test.HeavyPlate().AVeryLongPropertyNameThatLuaDoesNotKeepAsOneStringAtAll", "2"},
        {"local p = CS.Test.Plate() return p[string.rep('W', 1) .. 'eight']", "1"},
        // Called by hand with an object of another class, that class's getter reads it.
        {"return getmetatable(CS.Test.Plate()).__index(CS.Test.HeavyPlate(), 'Weight')", "5"},
        {"return getmetatable(CS.Test.Label()).__index(CS.Test.Plate(), 'Weight')", "1"},
        {"return CS.Test.Plate()[1]", "Test.Plate has no member 'number'"},
        {"return CS.Test.Plate()[CS.Test.Plate]", "Test.Plate has no member 'table'"},
        {"return CS.Test.Plate()[require('rapidJosn').null]", "Test.Plate has no member 'userdata'"},
        // One-overload statics: the count (at least the fixed ones before a variadic rest), the
        // host's exceptions.
        {"return CS.Test.Plate.Join()", "no overload of Test.Plate.Join takes ()"},
        {"return '[' .. CS.Test.Plate.Join('-') .. ']'", "[]"},
        {"return CS.Test.Plate.Join('-', 'a', 'b', 'c')", "a-b-c"},
        {"return CS.Test.Plate.Fail(1)", "the plate broke"},
        {"return CS.Test.Plate.Fail(1, 2)", "no overload of Test.Plate.Fail takes (integer, integer)"},
        // The same bound with the functions as template arguments.
        {"return CS.Test.Plate.JoinFixed()", "no overload of Test.Plate.JoinFixed takes ()"},
        {"return CS.Test.Plate.JoinFixed('-', 'a', 'b', 'c')", "a-b-c"},
        {"return CS.Test.Plate.FailFixed(1)", "the plate broke"},
        {"return CS.Test.Plate.FailFixed('1')", "integer expected, got string"},
        {"return CS.Test.Plate.FailFixed(1, 2)", "no overload of Test.Plate.FailFixed takes (integer, integer)"},
    };
    LuaEnv first(&reg);
    // Both environments live at the same time on one registry. What is remembered for looking up
    // getters in the first must not be taken for valid in the second, so all cases run in each.
    LuaEnv second(&reg);
    for (LuaEnv* env : {&first, &second})
        for (const auto& c : cases) {
            std::string got =
                LuaRun(*env, std::string("local ok, r = pcall(function() ") + c.code + " end) return tostring(r)");
            EXPECT_NE(got.find(c.expected), std::string::npos) << c.code << " gave " << got;
        }
}

TEST_F(Binder, ManifestListsClassesAndMembers) {
    // Members are listed under the full name of their class, enum values included.
    auto names = reg->Manifest();
    for (const char* n : {"Test.Counter", "Test.Counter.Value", "Test.Counter.Sum", "Test.Counter.Max",
                          "Test.Geo.Square.Area", "Test.Mood.Angry"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
}

TEST(BinderRegistry, MistakesAreCaughtAtRegistration) {
    ScriptRegistry reg;
    reg.Class<Counter>("A.Counter").Method("X", &Counter::Sum);
    // Opening a class again under its own name is allowed, as the name X is what clashes: it is
    // already taken by a method.
    EXPECT_THROW(reg.Class<Counter>("A.Counter").Property("X", &Counter::Value), std::logic_error);
    // One name cannot stand for two classes, and the next line shows that one class cannot have
    // two names either.
    EXPECT_THROW(reg.Class<Shape>("A.Counter"), std::logic_error);
    EXPECT_THROW(reg.Class<Counter>("B.Counter"), std::logic_error);
    // Naming an unbound base is accepted at this point, since the base may still be registered
    // later; that is why the check waits for Finalize.
    reg.Class<Square>("A.Square").Base<Shape>();
    EXPECT_THROW(reg.Finalize(), std::logic_error);  // Shape is not bound
}

}  // namespace
