#pragma once
// A second thread, parked until the benchmark ends, as the host's I/O thread is: rows measured
// "with a second thread" construct one (start = true) for their run; with start = false nothing
// is started.

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Bench {

class SecondThread {
public:
    explicit SecondThread(bool start = true) {
        if (!start) return;
        m_Thread = std::thread([this] {
            std::unique_lock lock(m_Lock);
            m_Wake.wait(lock, [this] { return m_Stop; });
        });
    }
    SecondThread(const SecondThread&) = delete;
    SecondThread& operator=(const SecondThread&) = delete;
    ~SecondThread() {
        if (!m_Thread.joinable()) return;
        {
            std::lock_guard lock(m_Lock);
            m_Stop = true;
        }
        m_Wake.notify_one();
        m_Thread.join();
    }

private:
    std::mutex m_Lock;
    std::condition_variable m_Wake;
    bool m_Stop = false;
    std::thread m_Thread;
};

}  // namespace Bench
