/*
 * Runs a short scripted exchange with the game server, driven by the replies: each incoming
 * message has a listener on the socket event bus, and that listener sends the next message. Start
 * registers the listeners and then connects; Stop drops the link.
 */
#include "NetDemo.h"

#include "engine/core/Console.h"
#include "src/core/EventManager.h"
#include "src/entry/GameEntry.h"
#include "src/net/ProtoInfo.h"
#include "src/net/SocketManager.h"

#include <span>
#include <string>

namespace NetDemo {
namespace {

constexpr uint16_t kEchoId = 100;

void SendMessage(uint16_t id, const std::string& body) {
    Quarn::GameEntry::Socket->SendAsync(
        id, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
    Engine::Console::Log("net demo: sent id {} ({} bytes)", id, body.size());
}

// The callback is captured by value because it runs long after this call has returned. Each
// message is logged before the callback sees it, so the log keeps the order of receipt followed by
// reply.
void Listen(uint16_t id, std::function<void(std::span<const uint8_t>)> f) {
    Quarn::GameEntry::Event->SocketEvent.AddEventListener(
        id, Quarn::SocketEvent::OnActionHandler::From([id, f](std::span<const uint8_t> body) {
            Engine::Console::Log("net demo: received id {} ({} bytes)", id, body.size());
            f(body);
        }));
}

std::string Text(std::span<const uint8_t> b) {
    return std::string(b.begin(), b.end());
}

}  // namespace

void Start(uint16_t port) {
    if (!Quarn::GameEntry::Socket || !Quarn::GameEntry::Event) {
        Engine::Console::Error("net demo: the launch scene has no socket manager");
        return;
    }
    // The listeners are in place before the connection is asked for, so a Welcome that arrives
    // right after the connect finds its handler.
    Listen(Protobuf::ProtoInfo<protobuf::Welcome>::ProtoId, [](std::span<const uint8_t> body) {
        protobuf::Welcome welcome;
        welcome.ParseFromString(Text(body));
        Engine::Console::Log("net demo: Welcome, Pid {}", welcome.pid());
        protobuf::LoginRequest req;
        req.set_pf_uid("demo-player");
        req.set_server_id(1);
        req.set_os(protobuf::Linux);
        SendMessage(Protobuf::ProtoInfo<protobuf::LoginRequest>::ProtoId, req.SerializeAsString());
    });
    Listen(Protobuf::ProtoInfo<protobuf::LoginResponse>::ProtoId, [](std::span<const uint8_t> body) {
        protobuf::LoginResponse res;
        res.ParseFromString(Text(body));
        // The key is looked up with count first because at() requires it to be present; a response
        // without it prints an empty string.
        Engine::Console::Log("net demo: LoginResponse, {} item(s), pf_uid \"{}\"", res.items_size(),
                             res.map_field().count("pf_uid") ? res.map_field().at("pf_uid") : "");
        // The echo is sent only from the login response, which keeps it last in the exchange.
        SendMessage(kEchoId, "echo me");
    });
    Listen(kEchoId, [](std::span<const uint8_t> body) { Engine::Console::Log("net demo: echo \"{}\"", Text(body)); });
    Quarn::GameEntry::Socket->ConnectToMainSocket(
        "127.0.0.1", port, Quarn::BaseAction<bool>::From([port](bool ok) {
            Engine::Console::Log("net demo: {} 127.0.0.1:{}", ok ? "connected to" : "could not connect to", port);
        }),
        Quarn::BaseAction<bool>::From([](bool) { Engine::Console::Log("net demo: link lost"); }));
}

void Stop() {
    // Without a main socket there is nothing to drop, so a Stop after a Start that gave up early,
    // or a second one, prints nothing.
    if (!Quarn::GameEntry::Socket || !Quarn::GameEntry::Socket->MainSocket()) return;
    Quarn::GameEntry::Socket->DisConnect();
    Engine::Console::Log("net demo: disconnected");
}

}  // namespace NetDemo
