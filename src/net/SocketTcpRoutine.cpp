#include "src/net/SocketTcpRoutine.h"

#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "engine/net/Ipv4.h"
#include "src/base/platform/NetSettings.h"
#include "src/core/EventManager.h"
#include "src/core/FrameworkSlots.h"
#include "src/net/FrameCutter.h"
#include "src/net/NetSlots.h"
#include "src/net/SocketManager.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace Quarn {

// The complete frames of one connection waiting for dispatch, bounded by frames and by bytes.
// The I/O thread cuts the frames of one read into a buffer of its own and adds them to the shared
// one under one short lock per read; the main thread takes the shared buffer whole (a swap, once
// its own is used up) and dispatches its frames as views into it, outside the lock. The buffers
// keep their capacity, so a steady stream allocates nothing. A frame counts against the bounds
// from its read until the update that dispatched it settles. A read that finds no room marks the
// queue paused and the connection stops reading; the settle that drains it to half of both bounds
// clears the mark and has reading resume. A frame is always taken into an empty queue, so one
// larger than the byte bound (the frame-body limit may be raised past it) goes through alone.
struct SocketTcpRoutine::ReceiveQueue {
    ReceiveQueue(uint64_t maxFrames, uint64_t maxBytes)
        : maxFrames(std::max<uint64_t>(maxFrames, 1)), maxBytes(maxBytes) {}

    // I/O thread, one read: BeginRead takes the load as it stands (dispatch only lowers it), Accept
    // counts each frame cut against the bounds (false when there is no room), Stage copies the
    // accepted frames into a buffer of the I/O thread's own without the lock, CommitRead adds them
    // under it. After Close every frame is dropped. CommitRead is false when reading is to pause; when it pauses for
    // room that dispatch has made meanwhile, retry is set and the read is to be resumed at once.
    void BeginRead() {
        std::lock_guard guard(lock);
        baseFrames = load.frames;
        baseBytes = load.bytes;
        dropping = closed;
    }
    bool Accept(size_t frameSize) {
        if (dropping) return true;
        const uint64_t frames = baseFrames + stagedFrames;
        if (frames > 0 && (frames >= maxFrames || baseBytes + stagedBytes + frameSize > maxBytes)) {
            full = true;
            return false;
        }
        ++stagedFrames;
        stagedBytes += frameSize;
        return true;
    }
    // The frames Accept took, one run per read.
    void Stage(std::span<const uint8_t> run) {
        if (!dropping) staging.insert(staging.end(), run.begin(), run.end());
    }
    bool CommitRead(bool& retry) {
        const bool wasFull = std::exchange(full, false);
        if (stagedFrames == 0 && !wasFull) return true;
        {
            std::lock_guard guard(lock);
            if (!closed && stagedFrames > 0) {
                if (incoming.empty())
                    incoming.swap(staging);
                else
                    incoming.insert(incoming.end(), staging.begin(), staging.end());
                load.frames += stagedFrames;
                load.bytes += stagedBytes;
                load.peakFrames = std::max(load.peakFrames, load.frames);
                load.peakBytes = std::max(load.peakBytes, load.bytes);
                waiting.store(true, std::memory_order_release);
            }
            if (wasFull && !closed) {
                load.paused = true;
                // Dispatch may already have settled below the mark and not look again.
                if (load.frames <= maxFrames / 2 && load.bytes <= maxBytes / 2) {
                    load.paused = false;
                    retry = true;
                }
            }
        }
        staging.clear();
        stagedFrames = 0;
        stagedBytes = 0;
        return !wasFull;
    }

    // Main thread. The oldest frame not yet taken, as a view valid until the next Next, Settle or
    // Close outside a dispatch.
    bool Next(std::span<const uint8_t>& frame) {
        if (released) return false;
        if (pos == taken.size()) {
            taken.clear();
            pos = 0;
            // An idle link costs no lock: the flag says whether a read has pushed since the swap.
            if (!waiting.load(std::memory_order_acquire)) return false;
            std::lock_guard guard(lock);
            taken.swap(incoming);
            waiting.store(false, std::memory_order_relaxed);
        }
        if (taken.size() - pos < FrameCutter::kHeaderSize) return false;
        const size_t total = FrameCutter::kHeaderSize + FrameCutter::ReadLE32(&taken[pos + 4]);
        frame = std::span<const uint8_t>(taken.data() + pos, total);
        pos += total;
        ++takenFrames;
        takenBytes += total;
        return true;
    }

    // Main thread, after an update's dispatch: the frames it took leave the bounds. True when
    // reading is to go on again.
    bool Settle() {
        if (takenFrames == 0) return false;
        std::lock_guard guard(lock);
        if (closed) return false;
        load.frames -= takenFrames;
        load.bytes -= takenBytes;
        takenFrames = 0;
        takenBytes = 0;
        if (load.paused && load.frames <= maxFrames / 2 && load.bytes <= maxBytes / 2) {
            load.paused = false;
            return true;
        }
        return false;
    }

    // Main thread: the link is closed; the waiting frames are freed, not kept for a later link.
    // The frame a handler is looking at now stays until its dispatch ends (ReleaseTaken).
    void Close() {
        std::vector<uint8_t> dropped;
        {
            std::lock_guard guard(lock);
            closed = true;
            dropped.swap(incoming);
            load.frames = 0;
            load.bytes = 0;
            load.paused = false;
        }
        released = true;
        if (!dispatching) ReleaseTaken();
    }
    void ReleaseTaken() {
        std::vector<uint8_t>().swap(taken);
        pos = 0;
        takenFrames = 0;
        takenBytes = 0;
    }

    // The shared part, the I/O thread's and the main thread's each on cache lines of their own: the
    // main thread looks at waiting on every update, the I/O thread counts every frame it cuts.
    static constexpr size_t kLine = 64;
    const uint64_t maxFrames;
    const uint64_t maxBytes;
    alignas(kLine) mutable std::mutex lock;
    std::vector<uint8_t> incoming;     // whole frames, header included; under lock
    ReceiveQueueLoad load;             // under lock
    bool closed = false;               // under lock
    std::atomic<bool> waiting{false};  // incoming holds frames; set under lock, cleared by the swap
    // The I/O thread's only.
    alignas(kLine) std::vector<uint8_t> staging;
    uint64_t baseFrames = 0;
    uint64_t baseBytes = 0;
    uint64_t stagedFrames = 0;
    uint64_t stagedBytes = 0;
    bool dropping = false;
    bool full = false;
    // Main thread only.
    alignas(kLine) std::vector<uint8_t> taken;
    size_t pos = 0;
    uint64_t takenFrames = 0;
    uint64_t takenBytes = 0;
    bool dispatching = false;
    bool released = false;
};

struct SocketTcpRoutine::Attempt {
    std::atomic<bool> stale{false};
    std::atomic<bool> completionArrived{false};
    std::atomic<bool> succeeded{false};
    bool reported = false;  // main thread
    std::weak_ptr<Engine::TcpSession> session;
};

namespace {

// The receive side of one attempt, owned by its session's handlers (so the partial-frame buffer
// goes when the session does) and touched on the I/O thread only.
struct Receiver {
    Receiver(uint32_t maxBody, std::shared_ptr<SocketTcpRoutine::ReceiveQueue> queue)
        : cutter(maxBody), queue(std::move(queue)) {}
    FrameCutter cutter;
    std::shared_ptr<SocketTcpRoutine::ReceiveQueue> queue;
};

// An empty factory, the state until SetSessionFactory is called, makes Connect use
// TcpSession::Create.
SocketTcpRoutine::SessionFactory& Factory() {
    static SocketTcpRoutine::SessionFactory factory;
    return factory;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHex(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// groups of 1..maxLen characters accepted by pred, separated by sep, exactly count groups.
template <class Pred>
bool Groups(std::string_view text, char sep, int count, size_t maxLen, Pred pred) {
    int groups = 0;
    size_t i = 0;
    while (true) {
        size_t len = 0;
        while (i < text.size() && pred(text[i])) {
            ++i;
            ++len;
        }
        // Also catches a leading, trailing or doubled separator: "10.0.0." fails on its empty
        // fourth group.
        if (len == 0 || len > maxLen) return false;
        ++groups;
        if (i == text.size()) return groups == count;
        if (text[i] != sep || groups == count) return false;
        ++i;
    }
}

// Only the full form of eight groups passes; "::1" has empty groups and fails, and since a colon
// is no domain character either, Connect refuses it.
bool IsIPv6Text(std::string_view text) {
    return Groups(text, ':', 8, 4, IsHex);
}

}  // namespace

void SocketTcpRoutine::SetSessionFactory(SessionFactory factory) {
    Factory() = std::move(factory);
}

bool SocketTcpRoutine::IsIPAddress(std::string_view text) {
    return Groups(text, '.', 4, 3, IsDigit) || IsIPv6Text(text);
}

// At least two dot-separated labels of 1 to 63 ASCII letters, digits or hyphens, with no hyphen at
// either end. "localhost" and "a.b." fail; "1.2.3" passes, so Connect sends it to name resolution.
bool SocketTcpRoutine::IsDomainName(std::string_view text) {
    int parts = 0;
    size_t start = 0;
    while (true) {
        size_t dot = text.find('.', start);
        std::string_view part =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (part.empty() || part.size() > 63 || part.front() == '-' || part.back() == '-') return false;
        for (char c : part)
            if (!(IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-')) return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts >= 2;
}

std::shared_ptr<SocketManager> SocketTcpRoutine::OwnerManager() const {
    if (auto m = Manager.lock()) return m;
    return Net.Socket;
}

// True once the connect handler has recorded a result, for a failure as well as a success.
bool SocketTcpRoutine::connectCallBackIsSuccess() const {
    return m_Attempt && m_Attempt->completionArrived.load(std::memory_order_acquire);
}

void SocketTcpRoutine::Connect(const std::string& ip, int32_t port, BaseAction<bool> onConnectComplete,
                               BaseAction<bool> onReconnectTry) {
    DisConnect();
    m_OnConnectComplete = std::move(onConnectComplete);
    OnReconnectTry = std::move(onReconnectTry);
    m_IsConnectedSuccess = false;
    newServerIp = ip;
    newServerPort = port;
    m_checkTimeOut = static_cast<float>(kConnectWaitMs);

    auto manager = OwnerManager();
    // A new attempt: a new partial-frame buffer and receive queue, so nothing of an old connection
    // survives.
    m_Attempt = std::make_shared<Attempt>();
    m_ReceiveQueue =
        manager
            ? std::make_shared<ReceiveQueue>(manager->MaxReceiveQueueFrames, manager->MaxReceiveQueueBytes)
            : std::make_shared<ReceiveQueue>(NetSettings::kMaxReceiveQueueFrames, NetSettings::kMaxReceiveQueueBytes);
    auto receiver =
        std::make_shared<Receiver>(manager ? manager->MaxFrameBody : NetSettings::kMaxFrameBody, m_ReceiveQueue);
    if (manager) manager->RegisterSocketTcpRoutine(shared_from_this());
    Engine::Console::Log("Start Connect............{}:{}", ip, port);

    if (!IsIPAddress(ip) && !IsDomainName(ip)) {
        Engine::Console::Error("IP地址或者域名不合法");
        FailAttempt();
        return;
    }
    std::optional<std::string> address;
    if (IsIPAddress(ip)) {
        if (IsIPv6Text(ip)) {
            Engine::Console::Error("{} is an IPv6 address; the game-server connection speaks IPv4 only", ip);
            FailAttempt();
            return;
        }
        address = Engine::Ipv4::Parse(ip);
        if (!address) {
            Engine::Console::Error("{} is not a valid IPv4 address", ip);
            FailAttempt();
            return;
        }
    } else {
        std::string error;
        address = Engine::Ipv4::ResolveFirst(ip, &error);
        if (!address) {
            Engine::Console::Error("域名解析 : {} failed: {}", ip, error);
            FailAttempt();
            return;
        }
        Engine::Console::Log("域名解析 : {}", *address);
    }
    Engine::Console::Log("ipAddress : {}", *address);
    if (port < 0 || port > 65535) {
        Engine::Console::Error("port {} is out of range", port);
        FailAttempt();
        return;
    }

    auto& factory = Factory();
    m_Client = factory ? factory() : Engine::TcpSession::Create();
    auto attempt = m_Attempt;
    attempt->session = m_Client;
    Engine::TcpSession::Handlers h;
    h.onConnect = [attempt](bool ok, const std::string& error) {
        if (attempt->stale.load(std::memory_order_acquire)) return;
        if (!ok) Engine::Console::Error("{}", error);
        attempt->succeeded.store(ok, std::memory_order_relaxed);
        attempt->completionArrived.store(true, std::memory_order_release);
    };
    // Reading pauses while the queue is full: the frames that did not fit wait in the cutter, and
    // the resume (with no bytes) cuts them first.
    h.onData = [attempt, receiver](std::span<const uint8_t> bytes) {
        if (attempt->stale.load(std::memory_order_acquire)) return false;
        auto& queue = *receiver->queue;
        queue.BeginRead();
        auto status = receiver->cutter.AppendRun(
            bytes, [&](size_t frameSize) { return queue.Accept(frameSize); },
            [&](std::span<const uint8_t> run) { queue.Stage(run); });
        bool retry = false;
        queue.CommitRead(retry);
        if (retry)
            if (auto session = attempt->session.lock()) session->ResumeReading();
        if (status == FrameCutter::Status::TooLarge) {
            auto session = attempt->session.lock();
            Engine::Console::Error("Server{}Disconnect: a frame declares {} body bytes, above the limit of {}",
                                   session ? session->RemoteEndPoint() : std::string(),
                                   receiver->cutter.RejectedLength(), receiver->cutter.MaxBody());
            if (session) session->Close();
        }
        return status == FrameCutter::Status::Ok;
    };
    h.onClosed = [attempt](bool endOfStream, const std::string& error) {
        if (attempt->stale.load(std::memory_order_acquire)) return;
        auto session = attempt->session.lock();
        std::string remote = session ? session->RemoteEndPoint() : std::string();
        if (endOfStream)
            Engine::Console::Log("Server{}Disconnect2", remote);
        else
            Engine::Console::Log("Server{}Disconnect1 {}", remote, error);
    };
    m_Client->Start(*address, static_cast<uint16_t>(port), std::move(h));

    if (!m_Client->WaitConnect(kConnectWaitMs)) {
        Engine::Console::Error("Connected time out");
        FailAttempt();
        return;
    }
    if (attempt->succeeded.load(std::memory_order_acquire) && m_Client->IsConnected()) {
        m_IsDoConnected = true;
        m_IsConnectedSuccess = true;
        return;
    }
    FailAttempt();
}

// Stale goes up before Close, so the closing session's handlers stay silent. The failure is not
// reported here: m_IsDoConnected makes the next OnUpdate remove the routine and call back with
// false.
void SocketTcpRoutine::FailAttempt() {
    if (m_Attempt) m_Attempt->stale.store(true, std::memory_order_release);
    if (m_Client) m_Client->Close();
    m_IsDoConnected = true;
    m_IsConnectedSuccess = false;
}

void SocketTcpRoutine::SendAsync(int32_t pCode, std::span<const uint8_t> body) {
    if (m_isClosed) return;
    uint8_t header[FrameCutter::kHeaderSize];
    FrameCutter::WriteLE32(header, static_cast<uint32_t>(pCode));
    FrameCutter::WriteLE32(header + 4, static_cast<uint32_t>(body.size()));
    std::lock_guard lock(m_SendLock);
    m_SendBytes.insert(m_SendBytes.end(), header, header + FrameCutter::kHeaderSize);
    m_SendBytes.insert(m_SendBytes.end(), body.begin(), body.end());
    m_SendSizes.push_back(FrameCutter::kHeaderSize + body.size());
}

void SocketTcpRoutine::SenAsync(std::vector<uint8_t> bytes) {
    if (m_isClosed) return;
    std::lock_guard lock(m_SendLock);
    m_SendBytes.insert(m_SendBytes.end(), bytes.begin(), bytes.end());
    m_SendSizes.push_back(bytes.size());
}

void SocketTcpRoutine::PopPacketLocked() {
    m_SendOffset += m_SendSizes[m_SendHead++];
    if (m_SendHead == m_SendSizes.size()) {
        m_SendBytes.clear();
        m_SendSizes.clear();
        m_SendHead = 0;
        m_SendOffset = 0;
    } else if (m_SendOffset >= 64 * 1024 && m_SendOffset * 2 >= m_SendBytes.size()) {
        // A queue that never runs dry moves its rest to the front now and then.
        m_SendBytes.erase(m_SendBytes.begin(), m_SendBytes.begin() + static_cast<std::ptrdiff_t>(m_SendOffset));
        m_SendSizes.erase(m_SendSizes.begin(), m_SendSizes.begin() + static_cast<std::ptrdiff_t>(m_SendHead));
        m_SendHead = 0;
        m_SendOffset = 0;
    }
}

void SocketTcpRoutine::OnUpdate() {
    auto manager = OwnerManager();
    if (m_IsDoConnected) {
        m_IsDoConnected = false;
        if (m_Attempt) m_Attempt->reported = true;
        if (!m_IsConnectedSuccess && manager) manager->RemoveSocketTcpRoutine(this);
        // A copy runs: the callback may connect again, which replaces m_OnConnectComplete.
        if (auto onComplete = m_OnConnectComplete) onComplete(m_IsConnectedSuccess);
    }
    if (m_checkTimeOut > 0) {
        m_checkTimeOut -= Engine::Time::deltaTime() * 1000.0f;
        if (m_checkTimeOut <= 0) {
            m_checkTimeOut = 0;
            if (m_Client && m_Attempt && !m_Attempt->reported &&
                (!connectCallBackIsSuccess() || !m_IsConnectedSuccess)) {
                FailAttempt();
            }
        }
    }
    if (!m_IsConnectedSuccess) return;

    const int32_t maxReceive = manager ? manager->MaxReceiveCount : 5;
    // A handler may close this link or connect again: the queue it reads stays alive here, and the
    // loop stops once it is no longer the routine's.
    if (auto queue = m_ReceiveQueue) {
        for (;;) {
            if (m_ReceiveCount > maxReceive) {
                m_ReceiveCount = 0;
                break;
            }
            ++m_ReceiveCount;
            std::span<const uint8_t> frame;
            if (m_ReceiveQueue != queue || !queue->Next(frame)) break;
            queue->dispatching = true;
            Dispatch(frame);
            queue->dispatching = false;
        }
        if (queue->released)
            queue->ReleaseTaken();
        else if (queue->Settle() && m_ReceiveQueue == queue)
            ResumeReading();
    }
    CheckSendQueue();
}

void SocketTcpRoutine::ResumeReading() {
    if (!m_Attempt) return;
    if (auto session = m_Attempt->session.lock()) session->ResumeReading();
}

void SocketTcpRoutine::ReleaseReceiveQueue() {
    if (!m_ReceiveQueue) return;
    m_ReceiveQueue->Close();
    m_ReceiveQueue.reset();
}

void SocketTcpRoutine::Dispatch(std::span<const uint8_t> frame) {
    if (frame.size() < FrameCutter::kHeaderSize) return;
    const uint32_t id = FrameCutter::ReadLE32(frame.data());
    if (auto& events = Framework.Event)
        events->SocketEvent.Dispatch(static_cast<uint16_t>(id & 0xFFFF), frame.subspan(FrameCutter::kHeaderSize));
}

void SocketTcpRoutine::CheckSendQueue() {
    auto manager = OwnerManager();
    const int32_t maxSend = manager ? manager->MaxSendCount : 5;
    const size_t maxBytes = static_cast<size_t>(manager ? std::max(manager->MaxSendByteCount, 0) : 1024);
    // The batches of this step are laid one after another and leave together, in order, as Send
    // would send them one by one.
    m_Outgoing.clear();
    m_BatchEnds.clear();
    while (m_SendCount < maxSend) {
        {
            std::lock_guard lock(m_SendLock);
            if (m_SendHead == m_SendSizes.size() && !m_IsHasUnDealBytes) break;
            size_t batch = 0;
            if (m_IsHasUnDealBytes) {
                m_Outgoing.insert(m_Outgoing.end(), m_UnDealBytes.begin(), m_UnDealBytes.end());
                batch = m_UnDealBytes.size();
                m_UnDealBytes.clear();
                m_IsHasUnDealBytes = false;
            }
            while (m_SendHead < m_SendSizes.size()) {
                const size_t size = m_SendSizes[m_SendHead];
                const auto packet = m_SendBytes.begin() + static_cast<std::ptrdiff_t>(m_SendOffset);
                const auto packetEnd = packet + static_cast<std::ptrdiff_t>(size);
                if (batch + size <= maxBytes) {
                    m_Outgoing.insert(m_Outgoing.end(), packet, packetEnd);
                    batch += size;
                    PopPacketLocked();
                } else if (batch == 0) {
                    m_Outgoing.insert(m_Outgoing.end(), packet, packetEnd);  // larger than a batch: goes alone
                    PopPacketLocked();
                    break;
                } else {
                    m_UnDealBytes.assign(packet, packetEnd);
                    m_IsHasUnDealBytes = true;
                    PopPacketLocked();
                    break;
                }
            }
        }
        ++m_SendCount;
        m_BatchEnds.push_back(m_Outgoing.size());
    }
    if (m_SendCount >= maxSend) m_SendCount = 0;
    if (m_BatchEnds.empty()) return;
    if (m_Client && m_Client->IsConnected()) m_Client->SendBatches(std::move(m_Outgoing), m_BatchEnds);
    m_Outgoing.clear();
}

// Without a live session the batch is dropped, not put back.
void SocketTcpRoutine::Send(std::vector<uint8_t> buffer) {
    if (m_Client && m_Client->IsConnected()) m_Client->Send(std::move(buffer));
}

bool SocketTcpRoutine::IsSocketConnected(const std::shared_ptr<Engine::TcpSession>& socket) {
    if (!socket) return false;
    const bool connected = socket->IsConnected();
    if (!connected) Engine::Console::Error("s.Connected==false");
    // In TCP a readable socket without pending bytes usually means that the peer closed. It is
    // only logged here; the result depends on IsConnected and the probe.
    if (socket->Available() == 0 && socket->PollReadable(1)) Engine::Console::Error("s.Available==0");
    return connected ? true : ReCheckSocketConnected(socket);
}

bool SocketTcpRoutine::ReCheckSocketConnected(const std::shared_ptr<Engine::TcpSession>& socket) {
    auto r = socket->Probe();
    switch (r.status) {
        case Engine::TcpSession::ProbeStatus::Sent:
            Engine::Console::Log("ReCheck Connected! {}", r.bytes);
            return true;
        case Engine::TcpSession::ProbeStatus::WouldBlock:
            Engine::Console::Log("Still Connected, but the Send would block");
            return true;
        default:
            Engine::Console::Error("{}", r.errorCode);
            return false;
    }
}

void SocketTcpRoutine::ReConnectCheck() {
    if (reconnectTag == 1) {
        reconnectTag = 2;
        if (auto onTry = OnReconnectTry) onTry(true);  // a copy: the try may connect again
    }
}

void SocketTcpRoutine::DisConnect() {
    Engine::Console::Log("DisConnect ..........");
    m_IsDoConnected = false;
    m_IsConnectedSuccess = false;
    if (m_Attempt) m_Attempt->stale.store(true, std::memory_order_release);
    if (m_Client) {
        if (m_Client->IsConnected()) Engine::Console::Log("DisConnect available {}", m_Client->Available());
        if (auto manager = OwnerManager()) manager->RemoveSocketTcpRoutine(this);
        m_Client->Close();
        m_Client.reset();
    } else {
        Engine::Console::Log("Disconnect socket,but _socket==null");
    }
    ReleaseReceiveQueue();
}

void SocketTcpRoutine::Close() {
    if (m_isClosed) return;
    m_isClosed = true;
    if (m_Attempt) m_Attempt->stale.store(true, std::memory_order_release);
    if (m_Client) m_Client->Close();
    ReleaseReceiveQueue();
}

size_t SocketTcpRoutine::QueuedFrames() const {
    return static_cast<size_t>(ReceiveLoad().frames);
}

SocketTcpRoutine::ReceiveQueueLoad SocketTcpRoutine::ReceiveLoad() const {
    if (!m_ReceiveQueue) return {};
    std::lock_guard lock(m_ReceiveQueue->lock);
    return m_ReceiveQueue->load;
}

size_t SocketTcpRoutine::QueuedPackets() const {
    std::lock_guard lock(m_SendLock);
    return m_SendSizes.size() - m_SendHead + (m_IsHasUnDealBytes ? 1 : 0);
}

}  // namespace Quarn
