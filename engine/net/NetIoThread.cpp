/*
 * Runs one shared Asio context on a background thread, which a work guard keeps running while no
 * operation is pending.
 */
#include "engine/net/NetIoThread.h"

#include "engine/core/Console.h"

#include <mutex>

namespace Engine {
namespace {
std::mutex g_Lock;
}  // namespace

std::shared_ptr<NetIoThread> NetIoThread::Get() {
    // Started at first use and stopped at exit, always from outside its own thread.
    std::lock_guard lock(g_Lock);
    static std::shared_ptr<NetIoThread> io = std::make_shared<NetIoThread>();
    return io;
}

NetIoThread::NetIoThread() : m_Work(asio::make_work_guard(m_Context)) {
    m_Thread = std::thread([this] {
        for (;;) {
            try {
                // run() lets a handler's exception out; the loop logs it and enters run() again,
                // so one throwing handler does not end the I/O of the others.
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
    if (IsIoThread())
        m_Thread.detach();
    else if (m_Thread.joinable())
        m_Thread.join();
}

}  // namespace Engine
