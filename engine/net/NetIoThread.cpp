#include "engine/net/NetIoThread.h"

#include "engine/core/Console.h"

#include <mutex>

namespace Engine {
namespace {
std::mutex g_Lock;
}  // namespace

std::shared_ptr<NetIoThread> NetIoThread::Get() {
    // Started at first use. Sessions share it, so the last owner can be a handler's capture
    // running on the I/O thread itself (at exit, when the static went first): the context must
    // not be destroyed under its own run(), so that last release stops the thread and leaves the
    // join and the destruction to a thread of their own.
    std::lock_guard lock(g_Lock);
    static std::shared_ptr<NetIoThread> io(new NetIoThread, [](NetIoThread* thread) {
        if (!thread->IsIoThread()) {
            delete thread;
            return;
        }
        thread->m_Work.reset();
        thread->m_Context.stop();
        std::thread([thread] { delete thread; }).detach();
    });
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
    // Never runs on the I/O thread (see Get).
    m_Work.reset();
    m_Context.stop();
    if (m_Thread.joinable()) m_Thread.join();
}

}  // namespace Engine
