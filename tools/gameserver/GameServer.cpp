// quarn_gameserver: a demo game server for the host's connection. It listens on 127.0.0.1, and
// for every client: sends Welcome, answers a LoginRequest with a LoginResponse, ignores the link
// probe (id 0, empty body) and echoes every other frame. Frames are (u32 LE id, u32 LE body
// length, body); a declared body above --max-body closes that client.
//
//   quarn_gameserver [--port N] [--port-file PATH] [--max-body BYTES]
//
// --port 0 (the default) takes a free port; --port-file writes the port once listening, so a
// script can start the server and hand the port to the host. Runs until SIGINT or SIGTERM.

#include "src/net/FrameCutter.h"
#include "tools/cli/CommandLine.h"

#include "common.pb.h"
#include "login.pb.h"

#include <asio.hpp>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

namespace {

constexpr uint32_t kWelcome = 2, kLoginRequest = 3, kLoginResponse = 4;

// No list holds the clients: each pending read or write handler owns a shared pointer, and the
// object with its socket goes away once none is left. All handlers run on the one thread inside
// io.run, so the queue needs no lock.
class Client : public std::enable_shared_from_this<Client> {
public:
    Client(asio::ip::tcp::socket socket, uint32_t maxBody, int number)
        : m_Socket(std::move(socket)), m_Cutter(maxBody), m_Number(number) {}

    // Not part of the constructor, because Send and Read call shared_from_this, which needs a
    // shared_ptr that already owns the object. Queuing Welcome before the first read makes it the
    // first frame the client gets.
    void Start() {
        protobuf::Welcome welcome;
        welcome.set_pid(1000 + m_Number);
        Send(kWelcome, welcome.SerializeAsString());
        std::printf("gameserver: client %d connected, sent Welcome (id %u)\n", m_Number, kWelcome);
        std::fflush(stdout);
        Read();
    }

private:
    // Each completed read starts the next, so only one uses m_Buffer at a time. A read may end in
    // the middle of a frame; m_Cutter calls OnFrame for the frames it completes.
    void Read() {
        m_Socket.async_read_some(asio::buffer(m_Buffer), [self = shared_from_this()](std::error_code ec, size_t n) {
            if (ec) {
                std::printf("gameserver: client %d disconnected\n", self->m_Number);
                std::fflush(stdout);
                return;
            }
            auto status = self->m_Cutter.Append(std::span<const uint8_t>(self->m_Buffer.data(), n),
                                                [&](std::span<const uint8_t> frame) { self->OnFrame(frame); });
            if (status == Quarn::FrameCutter::Status::TooLarge) {
                std::printf("gameserver: client %d sent a frame of %u body bytes; closing\n", self->m_Number,
                            self->m_Cutter.RejectedLength());
                std::error_code e;
                self->m_Socket.close(e);
                // Returning without another Read ends the chain that keeps this client alive.
                return;
            }
            self->Read();
        });
    }

    // frame starts with the 8-byte header, id in the first four bytes, so the body begins at 8.
    void OnFrame(std::span<const uint8_t> frame) {
        const uint32_t id = Quarn::FrameCutter::ReadLE32(frame.data());
        std::string body(frame.begin() + 8, frame.end());
        // Both conditions count: a frame with id 0 and a body is echoed like other frames.
        if (id == 0 && body.empty()) return;  // the client's link probe
        if (id == kLoginRequest) {
            protobuf::LoginRequest req;
            if (!req.ParseFromString(body)) {
                std::printf("gameserver: client %d sent a LoginRequest that does not parse\n", m_Number);
                return;
            }
            protobuf::LoginResponse res;
            auto* item = res.add_items();
            item->set_id(1);
            item->set_count(100);
            (*res.mutable_map_field())["pf_uid"] = req.pf_uid();
            (*res.mutable_map_field())["server"] = std::to_string(req.server_id());
            Send(kLoginResponse, res.SerializeAsString());
            std::printf("gameserver: client %d LoginRequest (id %u) from \"%s\", sent LoginResponse (id %u)\n",
                        m_Number, kLoginRequest, req.pf_uid().c_str(), kLoginResponse);
        } else {
            Send(id, body);
            std::printf("gameserver: client %d frame id %u (%zu bytes) echoed\n", m_Number, id, body.size());
        }
        std::fflush(stdout);
    }

    // Only one write may run per socket, since overlapping async_write calls could mix their
    // bytes. A size of 1 after the push means nothing was in flight; a second frame makes it 2 and
    // waits for the handler in WriteFront to start it.
    void Send(uint32_t id, const std::string& body) {
        auto frame = std::make_shared<std::vector<uint8_t>>(Quarn::FrameCutter::MakeFrame(
            static_cast<int32_t>(id),
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.data()), body.size())));
        m_Queue.push_back(frame);
        if (m_Queue.size() == 1) WriteFront();
    }

    void WriteFront() {
        asio::async_write(m_Socket, asio::buffer(*m_Queue.front()),
                          [self = shared_from_this()](std::error_code ec, size_t) {
                              // Removed only now, because asio does not copy the buffer and the
                              // bytes must live until the write ends.
                              self->m_Queue.pop_front();
                              if (!ec && !self->m_Queue.empty()) self->WriteFront();
                          });
    }

    asio::ip::tcp::socket m_Socket;
    Quarn::FrameCutter m_Cutter;
    int m_Number;
    std::array<uint8_t, 4096> m_Buffer{};
    std::deque<std::shared_ptr<std::vector<uint8_t>>> m_Queue;
};

// Takes one connection and then calls itself for the next. The handler refers to the acceptor and
// the counter, so both must outlive io.run.
void Accept(asio::ip::tcp::acceptor& acceptor, uint32_t maxBody, int& clients) {
    acceptor.async_accept([&acceptor, maxBody, &clients](std::error_code ec, asio::ip::tcp::socket socket) {
        if (ec) return;
        // Replies leave at once instead of waiting for the client's delayed acknowledgement.
        std::error_code noDelay;
        socket.set_option(asio::ip::tcp::no_delay(true), noDelay);
        // Numbers start at 1, so the first client's Welcome carries pid 1001.
        std::make_shared<Client>(std::move(socket), maxBody, ++clients)->Start();
        Accept(acceptor, maxBody, clients);
    });
}

}  // namespace

int main(int argc, char** argv) {
    unsigned port = 0;
    std::string portFile;
    uint32_t maxBody = 4u << 20;
    CLI::App app("The demo game server: the host's frame format and messages on a loopback port.", "quarn_gameserver");
    app.add_option("--port", port, "the port to listen on (0: a free one)")->transform(Cli::Integer(0, 65535));
    app.add_option("--port-file", portFile, "write the port to this file once listening");
    app.add_option("--max-body", maxBody, "the largest frame body accepted, in bytes")
        ->transform(Cli::Integer(0, std::numeric_limits<uint32_t>::max()))
        ->capture_default_str();
    if (int rc = Cli::Parse(app, argc, argv)) return rc < 0 ? 0 : rc;
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(
        io, asio::ip::tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), static_cast<uint16_t>(port)));
    // With port 0 the system picks the port, so the real number is read back from the socket.
    const unsigned bound = acceptor.local_endpoint().port();
    int clients = 0;
    Accept(acceptor, maxBody, clients);
    asio::signal_set signals(io, SIGINT, SIGTERM);
    // Runs as an ordinary handler inside io.run, not in signal context; stop makes run return even
    // though an accept is still pending.
    signals.async_wait([&](std::error_code, int) { io.stop(); });
    std::printf("gameserver: listening on 127.0.0.1:%u\n", bound);
    std::fflush(stdout);
    if (!portFile.empty()) {
        // Written under another name and then renamed, so a script waiting for the file does not
        // find it empty; closing first flushes the text before the rename.
        std::ofstream out(portFile + ".tmp");
        out << bound << "\n";
        out.close();
        std::rename((portFile + ".tmp").c_str(), portFile.c_str());
    }
    io.run();
    std::printf("gameserver: stopped\n");
    return 0;
}
