#pragma once
// NetFixture: the managers the network classes reach through their slots (events, pools, data,
// socket, HTTP), without the entry component, plus a frame stepper. With UseFakeSessions
// every connect attempt gets a FakeTcpSession, kept in Sessions().

#include "engine/net/HttpClient.h"
#include "src/core/DataManager.h"
#include "src/core/EasySaveManager.h"
#include "src/core/EventManager.h"
#include "src/core/FrameworkSlots.h"
#include "src/data/TableSlots.h"
#include "src/net/HttpManager.h"
#include "src/net/NetSlots.h"
#include "src/net/SocketManager.h"
#include "src/resources/PoolManager.h"
#include "src/resources/ResourceSlots.h"
#include "src/ui/UISlots.h"
#include "tests/support/FakeTcpSession.h"
#include "tests/support/TestWorld.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class NetFixture {
public:
    NetFixture() {
        ClearSlots();
        Quarn::Framework.Event = std::make_shared<Quarn::EventManager>();
        Quarn::Resources.Pool = std::make_shared<Quarn::PoolManager>();
        Quarn::Framework.ClassObjects =
            std::shared_ptr<Quarn::ClassObjectPool>(Quarn::Resources.Pool, &Quarn::Resources.Pool->ClassObjectPool);
        Quarn::Framework.Data = std::make_shared<Quarn::DataManager>();
        Quarn::Net.Http = std::make_shared<HttpManager>();
        Quarn::Net.Socket = std::make_shared<Quarn::SocketManager>();
        Quarn::Net.Socket->Init();
    }
    ~NetFixture() {
        Quarn::SocketTcpRoutine::SetSessionFactory(nullptr);
        Quarn::Net.Socket->Dispose();
        Engine::HttpClient::AbortAll();
        ClearSlots();
    }
    static void ClearSlots() {
        Quarn::Net = {};
        Quarn::UserInterface = {};
        Quarn::Resources = {};
        Quarn::Tables = {};
        Quarn::Framework = {};
        EasySaveManager::ResetStaticState();
    }

    // configure runs on each new fake before the routine starts it.
    void UseFakeSessions(std::function<void(FakeTcpSession&)> configure = nullptr) {
        Quarn::SocketTcpRoutine::SetSessionFactory([this, configure] {
            auto s = std::make_shared<FakeTcpSession>();
            if (configure) configure(*s);
            m_Sessions.push_back(s);
            return s;
        });
    }
    const std::vector<std::shared_ptr<FakeTcpSession>>& Sessions() const { return m_Sessions; }

    Quarn::SocketManager& Socket() { return *Quarn::Net.Socket; }
    Quarn::SocketEvent& Bus() { return Quarn::Framework.Event->SocketEvent; }
    TestWorld& World() { return m_World; }

    // One frame of dt, then the socket manager's tick (the entry component's place for it).
    void Frame(float dt = 1.0f / 60) {
        m_World.Step(dt);
        Socket().OnUpdate();
    }

    // Frames until pred holds, bounded by wall-clock time (real sockets answer on their own thread).
    template <class P>
    bool FramesUntil(P pred, float dt = 0, int ms = 5000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frame(dt);
            std::this_thread::yield();
        }
        return true;
    }

    // Waits, with no frames, until pred holds, bounded by wall-clock time.
    template <class P>
    static bool WaitFor(P pred, int ms = 5000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::yield();
        }
        return true;
    }

private:
    TestWorld m_World;
    std::vector<std::shared_ptr<FakeTcpSession>> m_Sessions;
};
