// The networking classes from scripts: protocol messages built, encoded and parsed back, bad bytes
// refused, bodies sent through the socket manager with their id, the connect callback as a script
// function, the form fields of a post, and the build's keys kept off the script surface.
#include "tests/src/net/NetFixture.h"

#include "engine/core/GameObject.h"
#include "engine/script/LuaEnv.h"
#include "src/base/platform/RemoteAddress.h"
#include "src/net/FlyerSDK.h"
#include "src/net/FrameCutter.h"
#include "src/net/GoogleLogin.h"
#include "src/script/ScriptBindings.h"
#include "tests/support/LuaRun.h"

#include <gtest/gtest.h>

#include "login.pb.h"

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// env is declared after fx and so is destroyed first, while the network objects that scripts
// reached through it still exist.
struct NetBindings : ::testing::Test {
    NetFixture fx;
    Engine::LuaEnv env{&Quarn::HostScriptRegistry()};
    // RemoteAddress is static state that a script here changes, so it is put back after each test
    // and the next one starts from the build's values.
    ~NetBindings() override { GameInfo::RemoteAddress::ResetToBuildDefaults(); }

    // All calls in a test share one Lua state, so a global set by one script, such as requestBytes
    // or connected, can be read by a later one.
    std::string Run(const std::string& code) { return LuaRun(env, code); }
};

TEST_F(NetBindings, MessagesRoundTripThroughTheirBytes) {
    // Built in Lua, encoded by the script, parsed by C++: the bytes are the schema's own.
    Run(R"(
        local r = CS.Protobuf.LoginRequest()
        r.PfUid = "G-42"
        r.Sign = "s\0ig"
        r.ServerId = 4000000000
        r.Time = 7
        r.Os = CS.Protobuf.OS.IOs
        requestBytes = r:ToByteArray()
    )");
    protobuf::LoginRequest parsed;
    const auto bytes = env.Globals().RawGet<std::string>("requestBytes");
    ASSERT_TRUE(parsed.ParseFromString(bytes));
    EXPECT_EQ(parsed.pf_uid(), "G-42");
    // The length is given because the text holds a zero byte. Built from the bare literal, the
    // string would stop after "s".
    EXPECT_EQ(parsed.sign(), std::string("s\0ig", 4));
    // Above the signed 32-bit maximum of 2147483647. Read as a signed 32-bit value it would come
    // back as -294967296.
    EXPECT_EQ(parsed.server_id(), 4000000000u);
    EXPECT_EQ(parsed.time(), 7u);
    EXPECT_EQ(parsed.os(), protobuf::iOS);

    struct Case {
        const char* code;
        const char* expected;
    };
    // The first case reads requestBytes left by the script above, and its 4 is the length of Sign
    // with the zero byte counted. An untouched message encodes to no bytes, == compares messages
    // by value, and the map key '\0x' is a zero byte followed by x.
    const std::vector<Case> cases = {
        {"local b = CS.Protobuf.LoginRequest.ParseFrom(requestBytes) "
         "return b.PfUid .. '|' .. #b.Sign .. '|' .. b.ServerId .. '|' .. b.Os .. '|' .. tostring(b:Equals(b:Clone()))",
         "G-42|4|4000000000|1|true"},
        {"return #CS.Protobuf.LoginRequest():ToByteArray()", "0"},
        {"local w = CS.Protobuf.Welcome() w.Pid = -5 "
         "local b = CS.Protobuf.Welcome.ParseFrom(w:ToByteArray()) return b.Pid .. ' ' .. tostring(b == w)",
         "-5 true"},
        {"local r = CS.Protobuf.LoginResponse() "
         "local a = CS.Protobuf.Item() a.Id = 1 a.Count = 3 "
         "local b = CS.Protobuf.Item() b.Id = 2 b.Count = 0 "
         "r.Items = {a, b} r.MapField = {k = 'v', ['\\0x'] = 'y'} "
         "local back = CS.Protobuf.LoginResponse.ParseFrom(r:ToByteArray()) "
         "local items, map = back.Items, back.MapField "
         "return #items .. ':' .. items[1].Id .. ',' .. items[1].Count .. ',' .. items[2].Id .. ':' .. map.k .. "
         "map['\\0x']",
         "2:1,3,2:vy"},
        {"local i = CS.Protobuf.Item() return i.ProtoId .. ' ' .. i.ProtoEnName .. ' ' .. i.Category .. ' ' .. "
         "CS.ProtoIdDefine.Proto_LoginResponse .. ' ' .. CS.Protobuf.LoginResponse().ProtoId",
         "1 Item -1 4 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Run(c.code), c.expected);
    }
}

TEST_F(NetBindings, BytesThatAreNoMessageRaiseAScriptError) {
    struct Case {
        const char* message;
        const char* bytes;  // a Lua string literal
    };
    // In the fourth case the length is the varint 200, 1, which is 72 + 1 * 128 = 200, yet only
    // two bytes follow it. In the last, 15 is field 1 with wire type 15 & 7 = 7, which does not
    // exist.
    const std::vector<Case> cases = {
        {"Item", R"("\255\255\255\255\255")"},    // a tag whose varint never ends
        {"LoginRequest", R"("\10\5ab")"},         // a text field cut short
        {"LoginRequest", R"("\10\2\195\40")"},    // a text field that is not UTF-8
        {"LoginResponse", R"("\10\200\1\8\1")"},  // an item longer than the bytes
        {"Welcome", R"("\15")"},                  // wire type 7
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        // pcall turns the raised error into a false result plus the message, so the script goes on
        // and both can be checked as one string.
        const std::string result = Run(std::string("local ok, e = pcall(CS.Protobuf.") + c.message + ".ParseFrom, " +
                                       c.bytes + ") return tostring(ok) .. ' ' .. tostring(e)");
        EXPECT_EQ(result.rfind("false ", 0), 0u) << result;
        EXPECT_NE(result.find("not a valid"), std::string::npos) << result;
    }
    // No bytes at all is a valid message whose fields have their defaults, so this must not raise.
    EXPECT_EQ(Run("return CS.Protobuf.Item.ParseFrom('').Id"), "0");
}

TEST_F(NetBindings, ScriptsConnectAndSendBodiesWithTheirId) {
    struct Case {
        bool accept;
        const char* expected;
    };
    for (const Case c : {Case{true, "true"}, Case{false, "false"}}) {
        SCOPED_TRACE(c.accept);
        // The flag decides both whether the connect completes on start and what waiting for it
        // returns, which gives one accepted and one refused connection.
        fx.UseFakeSessions([&](FakeTcpSession& s) {
            s.completeOnStart = c.accept;
            s.waitResult = c.accept;
        });
        // connected is cleared first, so an answer left from the previous pass cannot be taken for
        // this one. The callback's result is read after a frame has run.
        Run(R"(
            connected = nil
            CS.Quarn.GameEntry.Socket:ConnectToMainSocket("127.0.0.1", 7000, function(ok) connected = ok end, nil)
        )");
        fx.Frame();
        EXPECT_EQ(Run("return connected"), c.expected);
    }

    // Drops the connection of the loop above, so the sends below go through a fresh session.
    fx.Socket().DisConnect();
    fx.UseFakeSessions();
    Run(R"(CS.Quarn.GameEntry.Socket:ConnectToMainSocket("127.0.0.1", 7000, function(ok) end, nil))");
    fx.Frame();
    ASSERT_FALSE(fx.Sessions().empty());
    auto& session = *fx.Sessions().back();
    // Forgets whatever was sent while connecting, leaving just the two bodies to compare.
    session.ClearSent();
    Run(R"(
        local s = CS.Quarn.GameEntry.Socket
        s:SendAsync(CS.ProtoIdDefine.Proto_LoginRequest, "\0\1\0\255")
        s:SendAsync(CS.ProtoIdDefine.Proto_Welcome, "a\0b")
    )");
    fx.Frame();
    // The batches are joined before comparing, since the test fixes the order of the bytes and not
    // how they are split into sends.
    Bytes sent;
    for (const auto& batch : session.Sent()) sent.insert(sent.end(), batch.begin(), batch.end());
    // LoginRequest has id 3 and Welcome id 2. Both bodies contain zero bytes, which have to pass
    // from the Lua string into the frame without cutting it short.
    Bytes expected = Quarn::FrameCutter::MakeFrame(3, Bytes{0, 1, 0, 255});
    const Bytes second = Quarn::FrameCutter::MakeFrame(2, Bytes{'a', 0, 'b'});
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(sent, expected);
}

TEST_F(NetBindings, FormFieldsKeepTheirTypesAndOrder) {
    // Six calls leave five fields: setting "i" again replaces 3 with 4 but keeps its first place.
    // A nil value is kept as a field too, written as null and included in the count.
    EXPECT_EQ(Run(R"(
        local f = CS.HttpFields()
        f:Set("i", 3) f:Set("d", 1.5) f:Set("b", true) f:Set("s", "x") f:Set("n", nil) f:Set("i", 4)
        return f:ToJson() .. " " .. f:Get("i") .. " " .. tostring(f:Get("n")) .. " " .. f:Count()
    )"),
              R"({"i":4,"d":1.5,"b":true,"s":"x","n":null} 4 nil 5)");
    EXPECT_EQ(Run(R"(
        local RA = CS.GameInfo.RemoteAddress
        RA.CurrentDomain = "https://api.test/"
        return RA.GetBindAccountPath()
    )"),
              "https://api.test/bind_account");
}

TEST_F(NetBindings, TheBuildKeysAreNotOnTheScriptSurface) {
    // Looks for each word anywhere in a bound name, so a longer or qualified name that contains
    // one fails as well.
    for (const auto& name : Quarn::HostScriptRegistry().Manifest()) {
        for (const char* secret : {"devKey", "DevKey", "SigningKey", "webClientId", "bindAccountToken", "tempPassword"})
            EXPECT_EQ(name.find(secret), std::string::npos) << name;
    }

    auto* sdkObject = Engine::GameObject::Create(std::string(FlyerSDK::kObjectName));
    auto* sdk = sdkObject->AddComponent<FlyerSDK>();
    // The hidden fields get recognisable values, so a read that did get through would show up in
    // the result.
    sdk->devKey = "dev-key-of-the-build";
    auto* login = Engine::GameObject::Create("Login")->AddComponent<GoogleLogin>();
    login->bindAccountToken = "token-of-the-last-binding";
    login->tempPassword = "PW-1";
    env.Globals().RawSet("sdk", Engine::Ref<FlyerSDK>(sdk));
    env.Globals().RawSet("login", Engine::Ref<GoogleLogin>(login));
    // A refused read either raises, giving "false", or yields nil, giving "nil". webClientId is
    // given no value here, so that last check is the one that covers it.
    for (const char* read : {"sdk.devKey", "login.bindAccountToken", "login.tempPassword", "login.webClientId"}) {
        SCOPED_TRACE(read);
        const std::string result =
            Run(std::string("local ok, v = pcall(function() return ") + read + " end) return tostring(ok and v)");
        EXPECT_EQ(result.find("dev-key"), std::string::npos);
        EXPECT_EQ(result.find("token-of"), std::string::npos);
        EXPECT_EQ(result.find("PW-"), std::string::npos);
        EXPECT_TRUE(result == "nil" || result == "false") << result;
    }
    // Shows that the sdk object is reachable from scripts, so the empty answers above do not come
    // from a missing binding.
    EXPECT_EQ(Run("return sdk.appID ~= nil"), "true");
}

}  // namespace

TEST_F(NetBindings, RaisingSocketHandlersAreLoggedWithTheIdAndTheDispatchGoesOn) {
    fx.UseFakeSessions();
    fx.Socket().ConnectToMainSocket("127.0.0.1", 7000, {}, {});
    fx.Frame();
    ASSERT_FALSE(fx.Sessions().empty());
    auto& session = *fx.Sessions().back();
    int hostCalls = 0;
    // Registered ahead of the script handlers and raises after counting, so every later handler
    // shows that the dispatch went on past it.
    fx.Bus().AddEventListener(5, Quarn::SocketEvent::OnActionHandler::From([&](std::span<const uint8_t>) {
                                  ++hostCalls;
                                  throw std::runtime_error("host handler failed");
                              }));
    Run(R"(
        bodies = {}
        local bus = CS.Quarn.GameEntry.Event.SocketEvent
        bus:AddEventListener(5, function(body) error("script handler failed on " .. #body) end)
        bus:AddEventListener(5, function(body) bodies[#bodies + 1] = body end)
        bus:AddEventListener(6, function(body) bodies[#bodies + 1] = "6:" .. body end)
    )");
    // Two frames arrive in one chunk. The receiver has to cut them apart, and the errors raised
    // for message 5 must not stop message 6.
    Bytes chunk = Quarn::FrameCutter::MakeFrame(5, Bytes{'a', 0, 'b'});
    const Bytes next = Quarn::FrameCutter::MakeFrame(6, Bytes{'x'});
    chunk.insert(chunk.end(), next.begin(), next.end());
    session.Deliver(chunk);
    fx.Frame();
    // The script keeps its own copy of each body: the next frame reuses the receive buffer.
    session.Deliver(Quarn::FrameCutter::MakeFrame(5, Bytes{'z', 'z'}));
    fx.Frame();
    // Message 5 came twice, and a handler that raised stays registered for the next one.
    EXPECT_EQ(hostCalls, 2);
    // The length 10 is needed for the zero byte: "a\0b" is 3, "6:x" is 3, "zz" is 2, plus two
    // separators.
    EXPECT_EQ(Run("return table.concat(bodies, '|')"), std::string("a\0b|6:x|zz", 10));
    auto& capture = fx.World().Capture();
    // Two raising handlers, one host and one script, for each of the two messages with id 5: 2 * 2
    // = 4.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 4u);
    EXPECT_TRUE(capture.Contains("SocketEvent: a handler of message 5 raised: host handler failed"));
    EXPECT_TRUE(capture.Contains("SocketEvent: a handler of message 5 raised: [string"));
    // The script handler reports the body's length: 3 for "a\0b" with its zero byte, then 2 for
    // "zz".
    EXPECT_TRUE(capture.Contains("script handler failed on 3"));
    EXPECT_TRUE(capture.Contains("script handler failed on 2"));
}
