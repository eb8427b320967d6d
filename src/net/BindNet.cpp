// The networking classes as scripts see them. Protocol messages live under CS.Protobuf: built
// with their constructor, fields as properties (Items reads as a table of copies of the items,
// MapField as a table of text to text; assigning a table replaces the list or the map),
// ToByteArray() giving the encoded bytes as a string and ParseFrom(bytes) giving a new message;
// bytes that are not a valid message raise a script error. The build's keys (the attribution
// developer key, the binding key, the sign-in screen's token and password) are not bound.

#include "src/net/BindNet.h"

#include "src/base/HostException.h"
#include "src/base/ScriptNames.h"
#include "src/base/platform/RemoteAddress.h"
#include "src/net/AccountBinding.h"
#include "src/net/FlyerSDK.h"
#include "src/net/GoogleLogin.h"
#include "src/net/HttpCallBackArgs.h"
#include "src/net/HttpFields.h"
#include "src/net/HttpManager.h"
#include "src/net/ProtoCategory.h"
#include "src/net/ProtoIdDefine.h"
#include "src/net/ProtoInfo.h"
#include "src/net/SocketManager.h"
#include "src/net/SocketProtoListener.h"
#include "src/net/SocketTcpRoutine.h"
#include "src/net/TipFormData.h"

#include "engine/script/ScriptConvert.h"

#include <fmt/format.h>
#include <google/protobuf/util/message_differencer.h>

#include <any>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace Quarn::Script {

// The script names of the classes bound here: scripts reach each as CS.<name>.
// clang-format off
template <> inline constexpr std::string_view ScriptName<::HttpManager> = "HttpManager";
// C++ needs an explicit specialization declared before the first use that would instantiate the
// general template, so these lines stay above the binding functions.
template <> inline constexpr std::string_view ScriptName<::HttpCallBackArgs> = "HttpCallBackArgs";
template <> inline constexpr std::string_view ScriptName<::GoogleLogin> = "GoogleLogin";
template <> inline constexpr std::string_view ScriptName<::TipFormData> = "TipFormData";
// The dots are part of the path scripts write: this class is CS.Quarn.SocketManager, while
// HttpManager, which sits in no C++ namespace, is plain CS.HttpManager.
template <> inline constexpr std::string_view ScriptName<SocketManager> = "Quarn.SocketManager";
template <> inline constexpr std::string_view ScriptName<SocketTcpRoutine> = "Quarn.SocketTcpRoutine";
template <> inline constexpr std::string_view ScriptName<AccountBinding> = "Quarn.AccountBinding";
template <> inline constexpr std::string_view ScriptName<::ProtoIdDefine> = "ProtoIdDefine";
template <> inline constexpr std::string_view ScriptName<::SocketProtoListener> = "SocketProtoListener";
template <> inline constexpr std::string_view ScriptName<::HttpFields> = "HttpFields";
template <> inline constexpr std::string_view ScriptName<::FlyerSDK> = "FlyerSDK";
template <> inline constexpr std::string_view ScriptName<GameInfo::RemoteAddress> = "GameInfo.RemoteAddress";
template <> inline constexpr std::string_view ScriptName<GameInfo::DomainWeight> = "GameInfo.DomainWeight";
template <> inline constexpr std::string_view ScriptName<protobuf::Item> = "Protobuf.Item";
template <> inline constexpr std::string_view ScriptName<protobuf::Welcome> = "Protobuf.Welcome";
template <> inline constexpr std::string_view ScriptName<protobuf::LoginRequest> = "Protobuf.LoginRequest";
template <> inline constexpr std::string_view ScriptName<protobuf::LoginResponse> = "Protobuf.LoginResponse";
template <> inline constexpr std::string_view ScriptName<protobuf::OS> = "Protobuf.OS";
template <> inline constexpr std::string_view ScriptName<::ProtoCategory> = "ProtoCategory";
// clang-format on
namespace {

// A protobuf map of text to text as a Lua table.
struct TextMap {
    std::map<std::string, std::string> items;
};

}  // namespace
}  // namespace Quarn::Script

// Carries a TextMap across the script boundary in both directions; the MapField property depends
// on it. It stands at global scope because a specialization of an Engine template cannot be
// defined inside Quarn::Script, which is why that namespace is closed above and opened again
// below.
template <>
struct Engine::ScriptConvert<Quarn::Script::TextMap> {
    // Looks at the type and not at the contents: {1, 2} scores Good just like {a = "b"} and is
    // refused later, when Get walks the entries.
    static int Match(lua_State* L, int i) { return lua_istable(L, i) ? ScriptScore::Good : ScriptScore::None; }
    static Quarn::Script::TextMap Get(lua_State* L, int i) {
        if (!lua_istable(L, i)) ScriptDetail::ArgError(L, i, "table");
        // A negative index counts from the top and would shift with the pushes below: a table at
        // -1 is at -2 once the nil is pushed. The absolute index keeps naming the same slot.
        i = lua_absindex(L, i);
        Quarn::Script::TextMap out;
        lua_pushnil(L);
        // Each call takes the key off the stack and puts the next key and its value there,
        // starting from the nil. At the end it leaves nothing, so the stack is back at its entry
        // height; an empty table gives an empty map.
        while (lua_next(L, i) != 0) {
            // Checked before reading: lua_tolstring on a number key would break the walk.
            if (lua_type(L, -2) != LUA_TSTRING || lua_type(L, -1) != LUA_TSTRING) {
                // Key and value both go before the error is reported, so the stack again holds
                // just what it held on entry.
                lua_pop(L, 2);
                ScriptDetail::ArgError(L, i, "table of strings to strings");
            }
            // Lengths are taken along with the pointers, since a Lua string may contain zero
            // bytes: "a\0b" has 3 bytes and would be cut to 1 if read as a C string.
            size_t kn = 0, vn = 0;
            const char* k = lua_tolstring(L, -2, &kn);
            const char* v = lua_tolstring(L, -1, &vn);
            // Copied while both strings are still on the stack; Lua does not guarantee the
            // pointers once the values have been popped.
            out.items[std::string(k, kn)] = std::string(v, vn);
            // Pops the value and keeps the key, because lua_next needs that key to find the
            // following entry. Popping 2 here would break the walk.
            lua_pop(L, 1);
        }
        return out;
    }
    static void Push(lua_State* L, const Quarn::Script::TextMap& v) {
        lua_createtable(L, 0, static_cast<int>(v.items.size()));
        for (const auto& [k, value] : v.items) {
            lua_pushlstring(L, k.data(), k.size());
            lua_pushlstring(L, value.data(), value.size());
            // With the key at -2 and the value at -1, the table is at -3. The call pops both,
            // which leaves the table on top for the next round and, at the end, as the one pushed
            // result.
            lua_rawset(L, -3);
        }
    }
};

namespace Quarn::Script {
namespace {

// Compares field by field and not by encoded bytes: protobuf does not fix the order in which map
// entries are written, so two equal LoginResponse messages may encode differently. Serves both
// Equals and __eq.
template <class M>
bool Equal(const M& a, const M& b) {
    return google::protobuf::util::MessageDifferencer::Equals(a, b);
}

template <class M>
std::vector<uint8_t> Encode(const M& message) {
    std::vector<uint8_t> out(message.ByteSizeLong());
    // A message with no field set takes zero bytes. The vector's data pointer may then be null, so
    // serializing is skipped and the empty vector is the correct encoding, not an error.
    if (!out.empty() && !message.SerializeToArray(out.data(), static_cast<int>(out.size())))
        throw HostException(
            fmt::format("{}.ToByteArray: the message could not be encoded", Protobuf::ProtoInfo<M>::ProtoEnName));
    return out;
}

template <class M>
M Decode(std::span<const uint8_t> bytes) {
    // Parsed into a local message, so input that fails partway raises the error without a
    // half-filled message reaching the script.
    M message;
    // The size test must come first: ParseFromArray takes an int, and a larger count would not
    // survive the cast. Zero bytes go on to the parser, being the encoding of a message with no
    // field set. The error text gives the byte count, not the bytes.
    if (bytes.size() > static_cast<size_t>(INT32_MAX) ||
        !message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
        throw HostException(fmt::format("{}.ParseFrom: {} bytes that are not a valid {} message",
                                        Protobuf::ProtoInfo<M>::ProtoEnName, bytes.size(),
                                        Protobuf::ProtoInfo<M>::ProtoEnName));
    return message;
}

// What every message class has: construction, bytes both ways, size, copies, equality and its
// id, name and direction.
template <class M>
Engine::ClassBuilder<M> BindMessage(Engine::ScriptRegistry& reg) {
    using Info = Protobuf::ProtoInfo<M>;
    auto b = BindClass<M>(reg);
    // The template keyword is required because the type of b depends on M. Equals takes a pointer
    // and answers false for null. __eq can use references, since Lua calls that metamethod for two
    // tables or two full userdata, and a comparison with nil is false without reaching it.
    // MergeFrom follows protobuf's rules: single fields that are set overwrite, repeated fields
    // append, so merging 2 items into 3 gives 5.
    b.template Constructor<>()
        .Method("ToByteArray", &Encode<M>)
        .Static("ParseFrom", &Decode<M>)
        .Method(
            "MergeFrom", +[](M& m, const M& other) { m.MergeFrom(other); })
        .Method(
            "CalculateSize", +[](const M& m) { return static_cast<int32_t>(m.ByteSizeLong()); })
        .Method(
            "Clone", +[](const M& m) { return m; })
        .Method(
            "Equals", +[](const M& a, const M* other) { return other && Equal(a, *other); })
        .Operator(
            "__eq", +[](const M& a, const M& other) { return Equal(a, other); })
        .Property(
            "ProtoId", +[](const M&) { return Info::ProtoId; })
        .Property(
            "ProtoEnName", +[](const M&) { return std::string(Info::ProtoEnName); })
        .Property(
            "Category", +[](const M&) { return Info::Category; });
    // Handed back so that the caller can chain the properties of its own message.
    return b;
}

void BindProtoCategory(Engine::ScriptRegistry& reg) {
    auto e = BindEnum<::ProtoCategory>(reg);
    // The names are spelled out because the language offers no list of an enum's members. A
    // category added to the enum has no script name until it gets a row here.
    for (auto [name, v] : std::initializer_list<std::pair<const char*, ProtoCategory>>{
             {"None", ProtoCategory::None},
             {"Client2GatewayServer", ProtoCategory::Client2GatewayServer},
             {"GatewayServer2Client", ProtoCategory::GatewayServer2Client},
             {"Client2WorldServer", ProtoCategory::Client2WorldServer},
             {"WorldServer2Client", ProtoCategory::WorldServer2Client},
             {"Client2GameServer", ProtoCategory::Client2GameServer},
             {"GameServer2Client", ProtoCategory::GameServer2Client},
             {"GameServer2WorldServer", ProtoCategory::GameServer2WorldServer},
             {"WorldServer2GameServer", ProtoCategory::WorldServer2GameServer},
             {"GatewayServer2WorldServer", ProtoCategory::GatewayServer2WorldServer},
             {"WorldServer2GatewayServer", ProtoCategory::WorldServer2GatewayServer},
             {"GatewayServer2GameServer", ProtoCategory::GatewayServer2GameServer},
             {"GameServer2GatewayServer", ProtoCategory::GameServer2GatewayServer}})
        e.Value(name, v);
}

void BindMessages(Engine::ScriptRegistry& reg) {
    using protobuf::Item;
    using protobuf::LoginRequest;
    using protobuf::LoginResponse;
    using protobuf::Welcome;
    // Generated protobuf classes have accessor functions in place of public fields, so each
    // property pairs a getter with a setter. The plus sign turns a captureless lambda into a plain
    // function pointer.
    BindMessage<Item>(reg)
        .Property(
            "Id", +[](const Item& m) { return m.id(); }, +[](Item& m, int32_t v) { m.set_id(v); })
        .Property(
            "Count", +[](const Item& m) { return m.count(); }, +[](Item& m, int32_t v) { m.set_count(v); });
    BindMessage<Welcome>(reg).Property(
        "Pid", +[](const Welcome& m) { return m.pid(); }, +[](Welcome& m, int32_t v) { m.set_pid(v); });
    BindMessage<LoginRequest>(reg)
        .Property(
            "PfUid", +[](const LoginRequest& m) { return m.pf_uid(); },
            +[](LoginRequest& m, const std::string& v) { m.set_pf_uid(v); })
        .Property(
            "Sign", +[](const LoginRequest& m) { return m.sign(); },
            +[](LoginRequest& m, const std::string& v) { m.set_sign(v); })
        .Property(
            "ServerId", +[](const LoginRequest& m) { return m.server_id(); },
            +[](LoginRequest& m, uint32_t v) { m.set_server_id(v); })
        .Property(
            "Time", +[](const LoginRequest& m) { return m.time(); },
            +[](LoginRequest& m, uint32_t v) { m.set_time(v); })
        .Property(
            "Os", +[](const LoginRequest& m) { return m.os(); }, +[](LoginRequest& m, protobuf::OS v) { m.set_os(v); });
    // Because reading Items copies, changing an entry of the table leaves the message alone: after
    // "local t = r.Items" and "t[1].Id = 5" the message keeps its old id until "r.Items = t"
    // writes the list back. MapField behaves the same way.
    BindMessage<LoginResponse>(reg)
        .Property(
            "Items", +[](const LoginResponse& m) { return std::vector<Item>(m.items().begin(), m.items().end()); },
            +[](LoginResponse& m, const std::vector<Item>& items) {
                // Without this the assignment would append: 2 items held and 3 assigned would make
                // 5. The new items arrive in a vector of their own, so clearing the message does
                // not destroy them.
                m.clear_items();
                for (const Item& item : items) *m.add_items() = item;
            })
        .Property(
            "MapField",
            +[](const LoginResponse& m) {
                TextMap out;
                for (const auto& [k, v] : m.map_field()) out.items.emplace(k, v);
                return out;
            },
            +[](LoginResponse& m, const TextMap& map) {
                // Entries the new table lacks have to go: with a and b held and {b = "2"}
                // assigned, just b remains. An empty table empties the map.
                m.clear_map_field();
                for (const auto& [k, v] : map.items) (*m.mutable_map_field())[k] = v;
            });
    // Scripts write IOs for the value C++ calls iOS; the other three names match.
    BindEnum<protobuf::OS>(reg)
        .Value("Android", protobuf::Android)
        .Value("IOs", protobuf::iOS)
        .Value("Windows", protobuf::Windows)
        .Value("Linux", protobuf::Linux);
    // One id for each of the four messages bound above. No constructor is bound, as the class
    // serves scripts purely as a holder of constants.
    BindClass<::ProtoIdDefine>(reg)
        .Constant("Proto_Item", ProtoIdDefine::Proto_Item)
        .Constant("Proto_Welcome", ProtoIdDefine::Proto_Welcome)
        .Constant("Proto_LoginRequest", ProtoIdDefine::Proto_LoginRequest)
        .Constant("Proto_LoginResponse", ProtoIdDefine::Proto_LoginResponse);
    // Here the function itself is the template argument and its signature is deduced from it. That
    // needs a name without overloads; an overloaded one takes a lambda per signature, as Set and
    // SendData do below.
    BindClass<::SocketProtoListener>(reg)
        .Static<&SocketProtoListener::AddProtoListener>("AddProtoListener")
        .Static<&SocketProtoListener::RemoveProtoListener>("RemoveProtoListener");
}

void BindSocket(Engine::ScriptRegistry& reg) {
    using SM = SocketManager;
    // No constructor is bound, so scripts work with a manager that host code hands them. Fields
    // are bound by member pointer, so a script sees the object's current values, not a snapshot.
    // RoutineCount is narrowed to a 32-bit integer on its way out.
    BindClass<SM>(reg)
        .Base<ManagerBase>()
        .Field("MaxSendCount", &SM::MaxSendCount)
        .Field("MaxSendByteCount", &SM::MaxSendByteCount)
        .Field("MaxReceiveCount", &SM::MaxReceiveCount)
        .Field("HeartbeatInterval", &SM::HeartbeatInterval)
        .Field("checkTime", &SM::checkTime)
        .Field("checkT", &SM::checkT)
        .Field("PingValue", &SM::PingValue)
        .Field("GameServerTime", &SM::GameServerTime)
        .Field("CheckServerTime", &SM::CheckServerTime)
        .Field("MaxFrameBody", &SM::MaxFrameBody)
        .Field("m_IsConnectToMainSocket", &SM::m_IsConnectToMainSocket)
        .Field("isDispose", &SM::isDispose)
        .Field("SocketSendMS", &SM::SocketSendMS)
        .Field("SocketReceiveMS", &SM::SocketReceiveMS)
        .Method<&SM::ConnectToMainSocket>("ConnectToMainSocket")
        .Method<&SM::SendAsync>("SendAsync")
        .Method<&SM::DisConnect>("DisConnect")
        .Method<&SM::OnUpdate>("OnUpdate")
        .Method<&SM::Dispose>("Dispose")
        .Method<&SM::CreateSocketTcpRoutine>("CreateSocketTcpRoutine")
        .Method<&SM::RegisterSocketTcpRoutine>("RegisterSocketTcpRoutine")
        .Method(
            "RemoveSocketTcpRoutine", +[](SM& m, const SocketTcpRoutine* r) { m.RemoveSocketTcpRoutine(r); })
        .Method<&SM::ShowTcpCount>("ShowTcpCount")
        .Method(
            "RoutineCount", +[](const SM& m) { return static_cast<int32_t>(m.RoutineCount()); })
        .Property<&SM::MainSocket>("MainSocket")
        .Static<&SM::LoadProtoBufFile>("LoadProtoBufFile")
        .Static<&SM::LoadProtoBufFileBinary>("LoadProtoBufFileBinary");

    using R = SocketTcpRoutine;
    // SendAsync and SenAsync are separate C++ members, each reachable under its own spelling, so
    // neither line duplicates the other. IsIPAddress and IsDomainName are static and need no
    // routine to be called on.
    BindClass<R>(reg)
        .Field("m_IsDoConnected", &R::m_IsDoConnected)
        .Field("m_IsConnectedSuccess", &R::m_IsConnectedSuccess)
        .Field("m_isClosed", &R::m_isClosed)
        .Field("m_ReceiveCount", &R::m_ReceiveCount)
        .Field("m_SendCount", &R::m_SendCount)
        .Field("m_IsHasUnDealBytes", &R::m_IsHasUnDealBytes)
        .Field("m_UnDealBytes", &R::m_UnDealBytes)
        .Field("m_OnConnectComplete", &R::m_OnConnectComplete)
        .Field("OnReconnectTry", &R::OnReconnectTry)
        .Field("reconnectTag", &R::reconnectTag)
        .Field("m_checkTimeOut", &R::m_checkTimeOut)
        .Field("newServerIp", &R::newServerIp)
        .Field("newServerPort", &R::newServerPort)
        .Method<&R::Connect>("Connect")
        .Method<&R::SendAsync>("SendAsync")
        .Method<&R::SenAsync>("SenAsync")
        .Method<&R::OnUpdate>("OnUpdate")
        .Method<&R::CheckSendQueue>("CheckSendQueue")
        .Method<&R::Send>("Send")
        .Method<&R::CheckSocketConnected>("CheckSocketConnected")
        .Method<&R::ReConnectCheck>("ReConnectCheck")
        .Method<&R::GetReconnectTag>("GetReconnectTag")
        .Method<&R::SetReconnectTag>("SetReconnectTag")
        .Method<&R::DisConnect>("DisConnect")
        .Method<&R::Reconnect>("Reconnect")
        .Method<&R::Dispose>("Dispose")
        .Method<&R::Close>("Close")
        .Method<&R::connectCallBackIsSuccess>("connectCallBackIsSuccess")
        .Method(
            "QueuedFrames", +[](const R& r) { return static_cast<int32_t>(r.QueuedFrames()); })
        .Method(
            "QueuedPackets", +[](const R& r) { return static_cast<int32_t>(r.QueuedPackets()); })
        .Static<&R::IsIPAddress>("IsIPAddress")
        .Static<&R::IsDomainName>("IsDomainName");
}

void BindChannels(Engine::ScriptRegistry& reg) {
    using GameInfo::DomainWeight;
    using RA = GameInfo::RemoteAddress;
    BindClass<DomainWeight>(reg)
        .ValueType()
        .Constructor<>()
        .Field("id", &DomainWeight::id)
        .Field("domain", &DomainWeight::domain)
        .Field("weight", &DomainWeight::weight);
    // Everything bound here is static: one set of values for the whole process, shared between
    // scripts and host code. Treat a write to a field such as CurrentDomain as a global change.
    BindClass<RA>(reg)
        .StaticField("RemoteAddressStr", &RA::RemoteAddressStr)
        .StaticField("GameChannel", &RA::GameChannel)
        .StaticField("Data", &RA::Data)
        .StaticField("DebugLog", &RA::DebugLog)
        .StaticField("versionPath", &RA::versionPath)
        .StaticField("Language", &RA::Language)
        .StaticField("BelmoRemoteAddressStr", &RA::BelmoRemoteAddressStr)
        .StaticField("BelmoRemoteAddressStr2", &RA::BelmoRemoteAddressStr2)
        .StaticField("GATAddressStrAndroidTest", &RA::GATAddressStrAndroidTest)
        .StaticField("GATAddressStrIOSTest", &RA::GATAddressStrIOSTest)
        .StaticField("GATIOSAddressStr", &RA::GATIOSAddressStr)
        .StaticField("GATAndroidAddressStr", &RA::GATAndroidAddressStr)
        .StaticField("JapaneseAndroidAddressStr", &RA::JapaneseAndroidAddressStr)
        .StaticField("JapaneseIOSAddressStr", &RA::JapaneseIOSAddressStr)
        .StaticField("JAPIOSTestRemoteAddressStr", &RA::JAPIOSTestRemoteAddressStr)
        .StaticField("JAPAndroidTestRemoteAddressStr", &RA::JAPAndroidTestRemoteAddressStr)
        .StaticField("CurrentDomain", &RA::CurrentDomain)
        .StaticField("domainWeights", &RA::domainWeights)
        .StaticField("domainWeightsJAP", &RA::domainWeightsJAP)
        .Static<&RA::ChangeGameChannel>("ChangeGameChannel")
        .Static<&RA::GetRandomDomain>("GetRandomDomain")
        .Static<&RA::SetDomainWeight>("SetDomainWeight")
        .Static<&RA::SetDomainWeights>("SetDomainWeights")
        .Static<&RA::SetNextDomain>("SetNextDomain")
        .Static<&RA::GetVersionPath>("GetVersionPath")
        .Static<&RA::GetBindAccountPath>("GetBindAccountPath")
        .Static<&RA::ContentAddress>("ContentAddress");
}

void BindHttpFields(Engine::ScriptRegistry& reg) {
    // Set is one script name over four C++ signatures, so the kind of value is kept: integer,
    // floating point, boolean or text. The optional in the last one covers a missing text, which
    // stores an explicit null under the key.
    BindClass<::HttpFields>(reg)
        .Constructor<>()
        .Method(
            "Set", +[](HttpFields& f, const std::string& key, int64_t v) { f.Set(key, v); })
        .Method(
            "Set", +[](HttpFields& f, const std::string& key, double v) { f.Set(key, v); })
        .Method(
            "Set", +[](HttpFields& f, const std::string& key, bool v) { f.Set(key, v); })
        .Method(
            "Set", +[](HttpFields& f, const std::string& key,
                       const std::optional<std::string>& v) { v ? f.Set(key, *v) : f.Set(key, nullptr); })
        .Method(
            "Get",
            +[](const HttpFields& f, const std::string& key) {
                // A null pointer means the key is absent, and the result is then an empty any.
                const HttpFields::Value* v = f.Find(key);
                return v ? std::visit(
                               [](const auto& x) -> std::any {
                                   // A stored null becomes an empty any too, where wrapping it
                                   // like the other kinds would give an any that holds a
                                   // nullptr_t. Get therefore answers the same for a key set to
                                   // null and for a key that is not there.
                                   if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::nullptr_t>)
                                       return {};
                                   else
                                       return x;
                               },
                               *v)
                         : std::any{};
            })
        .Method<&HttpFields::Remove>("Remove")
        .Method<&HttpFields::Clear>("Clear")
        .Method(
            "Count", +[](const HttpFields& f) { return static_cast<int32_t>(f.Count()); })
        .Method<&HttpFields::ToJson>("ToJson");
}

void BindAccounts(Engine::ScriptRegistry& reg) {
    // The property names a single accessor, so scripts can read the token but not replace it.
    BindClass<::GoogleLogin>(reg)
        .Base<Engine::Component>()
        .Method<&::GoogleLogin::OnSignIn>("OnSignIn")
        .Method<&::GoogleLogin::OnSignIn2>("OnSignIn2")
        .Method<&::GoogleLogin::OnSignOut>("OnSignOut")
        .Property<&::GoogleLogin::LastIdToken>("LastIdToken");
    BindClass<::TipFormData>(reg)
        .ValueType()
        .Constructor<>()
        .Field("id", &::TipFormData::id)
        .Field("desc", &::TipFormData::desc);
    // The signing key is an argument, never a member: the caller holds it.
    BindClass<AccountBinding>(reg).Static<&AccountBinding::BuildToken>("BuildToken");

    using F = ::FlyerSDK;
    // getConversionData is read in Start, so changing it afterwards neither adds nor drops the
    // listener. isDebug is read again in each conversion and attribution callback, so a later
    // change does count there.
    BindClass<F>(reg)
        .Base<Engine::Component>()
        .Field("appID", &F::appID)
        .Field("isDebug", &F::isDebug)
        .Field("getConversionData", &F::getConversionData)
        .Method<&F::SendEvent>("SendEvent")
        .Method<&F::TestBtn>("TestBtn")
        .Method<&F::SendEvent1>("SendEvent1")
        .Method<&F::SendEvent2>("SendEvent2")
        .Method<&F::SendEvent3>("SendEvent3")
        .Method<&F::onConversionDataSuccess>("onConversionDataSuccess")
        .Method<&F::onConversionDataFail>("onConversionDataFail")
        .Method<&F::onAppOpenAttribution>("onAppOpenAttribution")
        .Method<&F::onAppOpenAttributionFailure>("onAppOpenAttributionFailure")
        .Static(
            "SendEventToScene", +[](const std::string& eventName) { return F::SendEventToScene(eventName); })
        .Static(
            "SendEventToScene", +[](const std::string& eventName, const std::string& key, const std::string& value) {
                // Default arguments belong to the C++ declaration and are lost through a function
                // pointer. The one-argument form therefore has its own lambda, in which C++ fills
                // in key and value, while this one passes all three.
                return F::SendEventToScene(eventName, key, value);
            });
}

}  // namespace

// The single way in: the other binders sit in the unnamed namespace and cannot be called from
// another source file, so a new group exists for scripts once it is called from here.
void BindNet(Engine::ScriptRegistry& reg) {
    BindClass<::HttpCallBackArgs>(reg)
        .Constructor<>()
        .Field("HasError", &HttpCallBackArgs::HasError)
        .Field("ErrorMsg", &HttpCallBackArgs::ErrorMsg)
        .Field("Value", &HttpCallBackArgs::Value)
        .Field("Data", &HttpCallBackArgs::Data);
    // Scripts may pass SendData two, three or five arguments. There is no form with four:
    // isGetData comes together with fields. What a shorter form omits is left to the C++ defaults.
    // The callback is taken by value and moved on, and the fields object is shared, not copied.
    BindClass<::HttpManager>(reg)
        .Field("Retry", &HttpManager::Retry)
        .Field("RetryInterval", &HttpManager::RetryInterval)
        .Method(
            "SendData", +[](HttpManager& http, const std::string& url, HttpSendDataCallBack callBack,
                            bool isPost) { http.SendData(url, std::move(callBack), isPost); })
        .Method(
            "SendData", +[](HttpManager& http, const std::string& url,
                            HttpSendDataCallBack callBack) { http.SendData(url, std::move(callBack)); })
        .Method(
            "SendData",
            +[](HttpManager& http, const std::string& url, HttpSendDataCallBack callBack, bool isPost, bool isGetData,
                std::shared_ptr<HttpFields> fields) {
                http.SendData(url, std::move(callBack), isPost, isGetData, std::move(fields));
            })
        .Property<&HttpManager::RealWebAccountUrl>("RealWebAccountUrl");
    BindHttpFields(reg);
    BindProtoCategory(reg);
    BindMessages(reg);
    BindSocket(reg);
    BindChannels(reg);
    BindAccounts(reg);
}

}  // namespace Quarn::Script
