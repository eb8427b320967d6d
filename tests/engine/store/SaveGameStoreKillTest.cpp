// A writer process killed in the middle of its saves: the file opens cleanly afterwards and every
// save the writer saw return is there.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>

#include "engine/core/Console.h"
#include "engine/store/SaveGameStore.h"
#include "tests/engine/store/StoreTestDir.h"

using Engine::SaveGameStore;
using StoreTest::TestDir;

namespace {

// The child: saves "w<i>" = i and then "last" = i, for i = 0, 1, ..., and reports each i on `ack`
// once both saves have returned. Never returns.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int ack) {
    try {
        SaveGameStore store(file);
        for (int32_t i = 0;; ++i) {
            store.Save("w" + std::to_string(i), i);
            store.Save("last", i);
            if (::write(ack, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(3);
        }
    } catch (...) {
        ::_exit(2);
    }
}

// Reads one acknowledgement, waiting at most `timeoutMs`; false at end of stream or time-out.
bool ReadAck(int fd, int32_t& value, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    return ::read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

}  // namespace

TEST(SaveGameStoreKill, EveryAcknowledgedWriteSurvivesAKilledWriter) {
    TestDir dir;
    std::mt19937 rng(20261227);  // fixed: the kill points are the same on every run
    std::uniform_int_distribution<int> killAfter(1, 400);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto file = dir / ("kill-" + std::to_string(round) + ".db");
        const int acksBeforeKill = killAfter(rng);

        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            WriteUntilKilled(file, fds[1]);
        }
        ::close(fds[1]);

        int32_t lastAck = -1;
        int32_t value = 0;
        bool alive = true;
        for (int n = 0; n < acksBeforeKill && alive; ++n) {
            alive = ReadAck(fds[0], value, 30000);
            if (alive) lastAck = value;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own";
        while (ReadAck(fds[0], value, 1000)) lastAck = value;  // sent before the kill
        ::close(fds[0]);
        ASSERT_GE(lastAck, 0);

        Engine::ConsoleCapture capture;
        SaveGameStore store(file);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u) << "the file did not open cleanly";
        for (int32_t i = 0; i <= lastAck; ++i) {
            auto v = store.Load<int32_t>("w" + std::to_string(i), -1);
            ASSERT_EQ(v, i) << "acknowledged write " << i << " of " << lastAck << " lost";
        }
        int32_t last = store.Load<int32_t>("last");
        EXPECT_TRUE(last == lastAck || last == lastAck + 1) << last << " after ack " << lastAck;
        store.Save("after", 1);  // and it takes writes again
        EXPECT_EQ(SaveGameStore(file).Load<int32_t>("after"), 1);
    }
}
