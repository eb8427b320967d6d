/*
 * Keeps the main server connection, ticks the registered connection routines and then watches
 * whether the main link is still up. The result of a connect is not reported when
 * ConnectToMainSocket returns: the routine delivers it from its own OnUpdate, which this manager's
 * OnUpdate drives, and only a success turns the link check on. The manager has to be held by a
 * shared_ptr, because the connect callback finds it again through weak_from_this. The file loaders
 * at the end stand apart from the connection state.
 */
#include "src/net/SocketManager.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "src/base/ArgumentException.h"
#include "src/base/platform/NetSettings.h"
#include "src/core/ClassObjectPool.h"
#include "src/core/FrameworkSlots.h"
#include "src/net/NetSlots.h"
#include "src/net/SocketProtoListener.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Quarn {
namespace {

std::filesystem::path ProtoFile(const std::string& fileName) {
    // The explicit length 3 makes the NUL character part of the refused set along with both
    // slashes, so "a/b" and ".." raise while "a.proto" passes.
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
        throw ArgumentException("not a plain file name: " + fileName);
    return std::filesystem::path(Engine::Application::dataPath()) / "BelmoScript" / "Data" / "ProtoData" / "Proto" /
           fileName;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Could not find file \"" + path.string() + "\"");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

SocketManager::SocketManager()
    : MaxFrameBody(NetSettings::kMaxFrameBody),
      MaxReceiveQueueBytes(NetSettings::kMaxReceiveQueueBytes),
      MaxReceiveQueueFrames(NetSettings::kMaxReceiveQueueFrames) {}

void SocketManager::Init() {
    m_MainSocket = CreateSocketTcpRoutine();
    SocketProtoListener::AddProtoListener();
}

std::shared_ptr<SocketTcpRoutine> SocketManager::CreateSocketTcpRoutine() {
    auto& pool = Framework.ClassObjects;
    auto routine = pool ? pool->Dequeue<SocketTcpRoutine>() : std::make_shared<SocketTcpRoutine>();
    routine->Manager = weak_from_this();
    return routine;
}

void SocketManager::RegisterSocketTcpRoutine(const std::shared_ptr<SocketTcpRoutine>& routine) {
    if (!routine) return;
    // A routine that connects again moves to the front instead of being ticked twice a frame.
    RemoveSocketTcpRoutine(routine.get());
    m_SocketTcpRoutineList.insert(m_SocketTcpRoutineList.begin(), routine);
}

void SocketManager::RemoveSocketTcpRoutine(const SocketTcpRoutine* routine) {
    auto it = std::find_if(m_SocketTcpRoutineList.begin(), m_SocketTcpRoutineList.end(),
                           [routine](const auto& r) { return r.get() == routine; });
    if (it != m_SocketTcpRoutineList.end()) m_SocketTcpRoutineList.erase(it);
}

void SocketManager::ConnectToMainSocket(const std::string& ip, int32_t port, BaseAction<bool> onConnectComplete,
                                        BaseAction<bool> onReconnectTry) {
    m_IsConnectToMainSocket = false;
    if (!m_MainSocket) m_MainSocket = CreateSocketTcpRoutine();
    std::weak_ptr<SocketManager> weak = weak_from_this();
    // The callback keeps this number. If it captured 1 and the caller's handler disconnects, the
    // counter becomes 2 and the late success no longer turns the link check on.
    const uint64_t serial = ++m_MainConnectSerial;
    // The routine stores this callback and the manager owns the routine, so a strong capture of
    // the manager would form a reference cycle.
    auto onResult = BaseAction<bool>::From([weak, onConnectComplete, serial](bool result) {
        if (onConnectComplete) onConnectComplete(result);
        // Unless the callback disconnected, connected again or disposed the manager meanwhile.
        if (!result) return;
        auto self = weak.lock();
        if (self && !self->isDispose && self->m_MainSocket && self->m_MainConnectSerial == serial)
            self->m_IsConnectToMainSocket = true;
    });
    BaseAction<bool> onTry;
    if (onReconnectTry) onTry = BaseAction<bool>::From([onReconnectTry](bool b) { onReconnectTry(b); });
    auto routine = m_MainSocket;
    routine->Connect(ip, port, std::move(onResult), std::move(onTry));
}

void SocketManager::SendAsync(int32_t protoId, std::span<const uint8_t> buffer) {
    if (isDispose || !m_MainSocket) return;
    m_MainSocket->SendAsync(protoId, buffer);
}

void SocketManager::DisConnect() {
    if (isDispose || !m_MainSocket) return;
    m_IsConnectToMainSocket = false;
    ++m_MainConnectSerial;
    m_MainSocket->DisConnect();
    m_MainSocket.reset();
}

void SocketManager::OnUpdate() {
    // A snapshot: routines may join or leave the list while they are ticked. Its storage is kept
    // from one update to the next (a tick from inside a tick makes its own).
    auto routines = std::move(m_TickSnapshot);
    routines.assign(m_SocketTcpRoutineList.begin(), m_SocketTcpRoutineList.end());
    for (auto& r : routines) {
        // A routine removed by an earlier one in this pass is skipped; one that joins during the
        // pass waits for the next update.
        if (std::find(m_SocketTcpRoutineList.begin(), m_SocketTcpRoutineList.end(), r) != m_SocketTcpRoutineList.end())
            r->OnUpdate();
    }
    // Emptied before it is stored, so the kept buffer does not hold removed routines alive between
    // updates.
    routines.clear();
    m_TickSnapshot = std::move(routines);
    if (isDispose || !m_IsConnectToMainSocket) return;
    checkT += Engine::Time::deltaTime();
    if (checkT < checkTime) return;
    // The remainder is dropped: with checkTime 1 and steps of 0.4 s, the check runs at 1.2 s and
    // counting restarts from 0.
    checkT = 0;
    // The local reference keeps the routine alive if the reconnect try disconnects and so resets
    // m_MainSocket.
    auto main = m_MainSocket;
    if (!main) return;
    if (main->CheckSocketConnected()) {
        if (main->reconnectTag > 0) main->reconnectTag = 0;
        return;
    }
    if (main->reconnectTag == 0) {
        main->reconnectTag = 1;
        // This closes the routine only. m_MainSocket and the connected flag stay set, so the later
        // checks still run, and a reconnect reuses this routine.
        main->DisConnect();
    }
    if (main->reconnectTag == 1) {
        main->reconnectTag = 2;
        // A copy runs: the scripts reconnect from the try, which replaces OnReconnectTry.
        if (auto onTry = main->OnReconnectTry) onTry(true);
    }
}

void SocketManager::Dispose() {
    if (isDispose) return;
    // Set first, so that sends, disconnects or a second Dispose made during the teardown return at
    // once.
    isDispose = true;
    m_SocketTcpRoutineList.clear();
    m_IsConnectToMainSocket = false;
    if (m_MainSocket) {
        // The link is closed before the routine enters the pool, where another user could dequeue
        // it.
        m_MainSocket->DisConnect();
        if (auto& pool = Framework.ClassObjects) pool->Enqueue(m_MainSocket);
        m_MainSocket.reset();
    }
    SocketProtoListener::RemoveProtoListener();
    SocketSendMS->Dispose();
    SocketReceiveMS->Dispose();
}

std::string SocketManager::LoadProtoBufFile(const std::string& fileName) {
    return ReadAll(ProtoFile(fileName));
}

std::vector<uint8_t> SocketManager::LoadProtoBufFileBinary(const std::string& fileName) {
    std::string bytes = ReadAll(ProtoFile(fileName + ".bytes"));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace Quarn
