#pragma once
// SocketManager (GameEntry::Socket): owner of the main game-server connection and of the list of
// connection routines it ticks every frame (newest first). The scripts connect, send bodies under
// a message id and receive them on the socket bus by id; the host never looks inside a body.
//
// Once the main connection has reported success, the link is checked every checkTime seconds:
// on the first failed check the main routine is torn down (reconnectTag 0 -> 1) and its
// reconnect-try callback is called with true (1 -> 2); later failures change nothing until a check
// succeeds again. Reconnecting is the scripts' decision.
//
// The limits are fields that scripts may change: 5 send batches of at most 1024 bytes and 5 (+1)
// received frames per frame, a 1-second link check, and the largest frame body (the build's
// setting, 4 MiB unless configured). The bounds of each connection's receive queue (the build's
// settings, 16 MiB and 65536 frames unless configured) are fields for the host, read at connect.

#include "src/base/BaseAction.h"
#include "src/base/stream/MMO_MemoryStream.h"
#include "src/core/ManagerBase.h"
#include "src/net/SocketTcpRoutine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quarn {

class SocketManager : public ManagerBase, public std::enable_shared_from_this<SocketManager> {
public:
    SocketManager();

    int32_t MaxSendCount = 5;
    int32_t MaxSendByteCount = 1024;
    int32_t MaxReceiveCount = 5;
    int32_t HeartbeatInterval = 10;
    float checkTime = 1;
    float checkT = 0;
    int32_t PingValue = 0;
    int64_t GameServerTime = 0;
    float CheckServerTime = 0;
    uint32_t MaxFrameBody;
    uint64_t MaxReceiveQueueBytes;
    uint64_t MaxReceiveQueueFrames;

    bool m_IsConnectToMainSocket = false;
    bool isDispose = false;

    std::shared_ptr<MMO_MemoryStream> SocketSendMS = std::make_shared<MMO_MemoryStream>();
    std::shared_ptr<MMO_MemoryStream> SocketReceiveMS = std::make_shared<MMO_MemoryStream>();

    void Init() override;
    void ConnectToMainSocket(const std::string& ip, int32_t port, BaseAction<bool> onConnectComplete,
                             BaseAction<bool> onReconnectTry);
    void SendAsync(int32_t protoId, std::span<const uint8_t> buffer);
    void DisConnect();
    void OnUpdate();
    void Dispose();

    std::shared_ptr<SocketTcpRoutine> CreateSocketTcpRoutine();
    void RegisterSocketTcpRoutine(const std::shared_ptr<SocketTcpRoutine>& routine);
    void RemoveSocketTcpRoutine(const SocketTcpRoutine* routine);
    void ShowTcpCount() {}
    size_t RoutineCount() const { return m_SocketTcpRoutineList.size(); }

    // "<application data folder>/BelmoScript/Data/ProtoData/Proto/<fileName>" (and "<fileName>.bytes").
    // Only a plain file name is accepted; a missing file raises.
    static std::string LoadProtoBufFile(const std::string& fileName);
    static std::vector<uint8_t> LoadProtoBufFileBinary(const std::string& fileName);

    const std::shared_ptr<SocketTcpRoutine>& MainSocket() const { return m_MainSocket; }

private:
    std::vector<std::shared_ptr<SocketTcpRoutine>> m_SocketTcpRoutineList;
    std::vector<std::shared_ptr<SocketTcpRoutine>> m_TickSnapshot;
    std::shared_ptr<SocketTcpRoutine> m_MainSocket;
    uint64_t m_MainConnectSerial = 0;  // one per ConnectToMainSocket and DisConnect
};

}  // namespace Quarn
