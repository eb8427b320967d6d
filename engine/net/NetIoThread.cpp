#include "engine/net/NetIoThread.h"

#include "engine/core/Console.h"

#include <mutex>

namespace Engine {
namespace {
std::mutex g_Lock;
std::weak_ptr<NetIoThread> g_Current;
}  // namespace

std::shared_ptr<NetIoThread> NetIoThread::Get() {
    std::lock_guard lock(g_Lock);
    auto io = g_Current.lock();
    if (!io) {
        io = std::make_shared<NetIoThread>();
        g_Current = io;
    }
    return io;
}

NetIoThread::NetIoThread() : m_Work(asio::make_work_guard(m_Context)) {
    m_Thread = std::thread([this] {
        for (;;) {
            try {
                m_Context.run();
                return;
            } catch (const std::exception& e) {
                Console::Error("socket I/O thread: {}", e.what());
            }
        }
    });
}

NetIoThread::~NetIoThread() {
    m_Work.reset();
    m_Context.stop();
    // The last session may die inside one of its own handlers, on this very thread.
    if (IsIoThread())
        m_Thread.detach();
    else if (m_Thread.joinable())
        m_Thread.join();
}

}  // namespace Engine
