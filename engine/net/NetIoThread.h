#pragma once
// NetIoThread: the socket layer's one I/O thread and its Asio context, started by the first
// session and stopped at exit.

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>

#include <memory>
#include <thread>

namespace Engine {

class NetIoThread {
public:
    static std::shared_ptr<NetIoThread> Get();

    NetIoThread(const NetIoThread&) = delete;
    NetIoThread& operator=(const NetIoThread&) = delete;

    asio::io_context& Context() { return m_Context; }
    bool IsIoThread() const { return std::this_thread::get_id() == m_Thread.get_id(); }

private:
    NetIoThread();
    ~NetIoThread();

    asio::io_context m_Context;
    asio::executor_work_guard<asio::io_context::executor_type> m_Work;
    std::thread m_Thread;
};

}  // namespace Engine
