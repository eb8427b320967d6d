#pragma once
// SocketTcpRoutine: one connection to the game server, ticked by the socket manager every frame.
// Frames out are (id, body length, body), queued by SendAsync and sent in batches of at most
// MaxSendByteCount bytes, at most MaxSendCount batches per frame with the count carried between
// frames; frames in are cut on the I/O thread and handed to the socket bus on the main thread, at
// most MaxReceiveCount + 1 per frame with that count carried too (an idle queue uses up one unit
// per frame, so every seventh idle frame takes nothing). Queued packets wait one after another in
// one buffer, and the batches of one update reach the connection together, in order, so a burst
// leaves in one write.
//
// Connect blocks the caller for the name look-up and up to 5 s for the connection; its result is
// reported once, on the next frame, through the connect callback. Each attempt is its own session
// with its own partial-frame buffer: bytes of a half frame never reach the next connection, and
// completions of an attempt that was given up (time-out, DisConnect) are dropped. A time-out closes
// the attempt's socket.
//
// Received frames wait for dispatch in a queue bounded by frames and by bytes (the manager's
// MaxReceiveQueueFrames and MaxReceiveQueueBytes, the build's settings, taken at each connect).
// When it is full the I/O thread stops reading, so a server that sends faster than the frames are
// dispatched is held back by TCP itself; reading resumes once dispatch has drained the queue to
// half of both bounds. Nothing is dropped on the way. The frames of one read join the queue under
// one lock, the main thread takes them all with one more, and each body reaches the socket bus
// as a view into the queue's buffer, valid for the handler's call only. Closing the link (DisConnect, Close, the
// link check's teardown) frees the frames still waiting: they belong to that link only.
//
// A frame whose declared body is longer than the manager's MaxFrameBody closes the connection the
// way a peer close does, with its own console line. IPv6 text, dotted text with a part above 255
// and a failed look-up are reported like a failed connect, each with a console line.
//
// DisConnect keeps the routine usable: packets queued afterwards wait for the next connection.
// Close stops it for good.

#include "src/base/BaseAction.h"

#include "engine/net/TcpSession.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quarn {

class SocketManager;

class SocketTcpRoutine : public std::enable_shared_from_this<SocketTcpRoutine> {
public:
    static constexpr int kConnectWaitMs = 5000;

    bool m_IsDoConnected = false;
    bool m_IsConnectedSuccess = false;
    bool m_isClosed = false;
    int32_t m_ReceiveCount = 0;
    int32_t m_SendCount = 0;
    bool m_IsHasUnDealBytes = false;
    std::vector<uint8_t> m_UnDealBytes;
    BaseAction<bool> m_OnConnectComplete;
    BaseAction<bool> OnReconnectTry;
    int32_t reconnectTag = 0;
    float m_checkTimeOut = 0;
    std::string newServerIp;
    int32_t newServerPort = 0;

    // The manager whose limits apply and whose list it joins (GameEntry::Socket when none is set).
    std::weak_ptr<SocketManager> Manager;

    void Connect(const std::string& ip, int32_t port, BaseAction<bool> onConnectComplete,
                 BaseAction<bool> onReconnectTry);
    void SendAsync(int32_t pCode, std::span<const uint8_t> body);
    void SenAsync(std::vector<uint8_t> bytes);
    void OnUpdate();
    void CheckSendQueue();
    void Send(std::vector<uint8_t> buffer);

    bool IsSocketConnected(const std::shared_ptr<Engine::TcpSession>& socket);
    bool ReCheckSocketConnected(const std::shared_ptr<Engine::TcpSession>& socket);
    bool CheckSocketConnected() { return IsSocketConnected(m_Client); }
    void ReConnectCheck();
    int32_t GetReconnectTag() const { return reconnectTag; }
    void SetReconnectTag(int32_t tag) { reconnectTag = tag; }

    void DisConnect();
    void Reconnect() { DisConnect(); }
    void Dispose() { DisConnect(); }
    void Close();

    bool connectCallBackIsSuccess() const;

    static bool IsIPAddress(std::string_view text);
    static bool IsDomainName(std::string_view text);

    // The connection of the current attempt, or null.
    const std::shared_ptr<Engine::TcpSession>& Client() const { return m_Client; }
    size_t QueuedFrames() const;
    // The received frames waiting for dispatch on this connection, and the most they reached.
    struct ReceiveQueueLoad {
        uint64_t frames = 0;
        uint64_t bytes = 0;
        uint64_t peakFrames = 0;
        uint64_t peakBytes = 0;
        bool paused = false;  // reading waits for dispatch to make room
    };
    ReceiveQueueLoad ReceiveLoad() const;
    size_t QueuedPackets() const;

    // Test seam: makes the session of each connect attempt (a real socket when empty).
    using SessionFactory = std::function<std::shared_ptr<Engine::TcpSession>()>;
    static void SetSessionFactory(SessionFactory factory);

    struct Attempt;
    struct ReceiveQueue;

private:
    std::shared_ptr<SocketManager> OwnerManager() const;
    void FailAttempt();
    void ResumeReading();
    void ReleaseReceiveQueue();
    void Dispatch(std::span<const uint8_t> frame);

    std::shared_ptr<Engine::TcpSession> m_Client;
    std::shared_ptr<Attempt> m_Attempt;
    std::shared_ptr<ReceiveQueue> m_ReceiveQueue;
    void PopPacketLocked();

    // The packets waiting to be sent, one after another, with their sizes; the queue's head is
    // m_SendHead (its bytes from m_SendOffset). Under m_SendLock.
    mutable std::mutex m_SendLock;
    std::vector<uint8_t> m_SendBytes;
    std::vector<size_t> m_SendSizes;
    size_t m_SendHead = 0;
    size_t m_SendOffset = 0;
    // The batches of one send step, one after another, and where each ends (main thread).
    std::vector<uint8_t> m_Outgoing;
    std::vector<size_t> m_BatchEnds;
};

}  // namespace Quarn
