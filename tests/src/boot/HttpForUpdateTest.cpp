// The boot scene's HTTP helper against the local content server's version service, on the frame
// clock: the retry table, the time-out, dropping while busy, a request sent from its
// predecessor's callback, and the POST body before the data manager exists.
#include "src/boot/HttpForUpdate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "src/base/codec/EncryptUtil.h"
#include "src/base/platform/DeviceUtil.h"
#include "src/core/FrameworkSlots.h"
#include "tools/contentserver/ContentServer.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>

namespace fs = std::filesystem;

namespace {

// Lets a test pass a plain lambda where SendData wants its callback type.
template <class F>
HttpSendDataCallBack Cb(F f) {
    return HttpSendDataCallBack::From(std::move(f));
}

class HttpForUpdateTest : public ::testing::Test {
protected:
    // A fresh component per test keeps Retry, RetryInterval and Timeout from leaking between
    // tests. The server has to be running before Url() asks it for its address.
    void SetUp() override {
        folder = world.PersistentDataPath().parent_path() / "http-for-update";
        fs::create_directories(folder);
        server = std::make_unique<Tools::ContentServer>(folder);
        ASSERT_TRUE(server->Start());
        server->SetVersionReply(R"({"version":"0.7.1","type":"0"})");
        http = Engine::GameObject::Create("Http")->AddComponent<HttpForUpdate>();
    }
    // Requests are aborted while the server still exists, and the folder it was given goes last.
    void TearDown() override {
        Engine::HttpClient::AbortAll();
        server.reset();
        fs::remove_all(folder);
    }
    // The base becomes the first path segment, so each base has its own fault rule and request
    // count: "api0" is asked for as /api0/version.
    std::string Url(const std::string& base) const {
        return server->BaseUrl() + base + "/version?channel=JP&version=0.7.1&os=android";
    }
    // Steps frames of dt until pred holds (bounded by wall-clock time for the real sockets).
    template <class P>
    bool PumpUntil(P pred, float dt = 0.05f, int ms = 20000) {
        // Two clocks run here: dt moves game time, which the pauses are measured in, while ms
        // limits real time. The predicate is tested before each step, so a condition that already
        // holds costs no frame.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            world.Step(dt);
            Engine::HttpClient::WaitForActivity(5);
        }
        return true;
    }

    TestWorld world;
    fs::path folder;
    std::unique_ptr<Tools::ContentServer> server;
    HttpForUpdate* http = nullptr;
};

TEST_F(HttpForUpdateTest, RetryTable) {
    struct Case {
        // failures becomes the fault's times: 100 outlasts the requests of a case, while 2 lets
        // the third request through.
        int retry, interval, failures;
        int requests;
        bool hasError;
        float pauseSeconds;  // game time from the send to the callback, besides the transfers
    };
    // The first retry follows its failure without a pause. Six requests have five gaps, four of
    // them paused, and one more pause precedes the report: 5 x 2 s = 10 s. Three requests have two
    // gaps, one of them paused: 3 s.
    const Case cases[] = {
        {0, 2, 100, 1, true, 0.0f},   // reported at once, no pause
        {5, 2, 100, 6, true, 10.0f},  // 4 pauses between tries and one before the report
        {2, 3, 2, 3, false, 3.0f},    // fails, fails (pause 3 s), then succeeds
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        // A new path per case starts its request count at zero and keeps an earlier case's fault
        // from applying.
        const std::string base = "api" + std::to_string(n++);
        server->SetFault("/" + base + "/version", {.status = 500, .times = c.failures});
        http->Retry = c.retry;
        http->RetryInterval = c.interval;
        bool called = false;
        HttpCallBackArgs seen;
        const float start = Engine::Time::time();
        float end = 0;
        http->SendData(Url(base), Cb([&](std::shared_ptr<HttpCallBackArgs> a) {
                           called = true;
                           seen = *a;
                           end = Engine::Time::time();
                       }),
                       false, false, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return called; }, 0.01f));
        EXPECT_EQ(server->RequestCount("/" + base + "/version"), c.requests);
        EXPECT_EQ(seen.HasError, c.hasError);
        // On failure Value carries the error text with the status code, on success the reply body.
        if (c.hasError)
            EXPECT_NE(seen.Value.find("500"), std::string::npos);
        else
            EXPECT_NE(seen.Value.find("0.7.1"), std::string::npos);
        EXPECT_GE(end - start, c.pauseSeconds);
        // The slack is 0.2 s per request, which is 20 frames of 0.01 s; the 10 s case must
        // therefore end before 11.2 s.
        EXPECT_LT(end - start, c.pauseSeconds + 0.2f * static_cast<float>(c.requests));  // frames of the transfers
        EXPECT_FALSE(http->IsBusy());
    }
}

// The server holds its reply for 3000 ms, well past a Timeout of 1, and Retry 0 makes that first
// failure the final result.
TEST_F(HttpForUpdateTest, TimeoutFailsTheAttempt) {
    server->SetFault("/slow/version", {.delayMs = 3000});
    http->Retry = 0;
    http->Timeout = 1;
    std::optional<HttpCallBackArgs> seen;
    http->SendData(Url("slow"), Cb([&](std::shared_ptr<HttpCallBackArgs> a) { seen = *a; }), false, false, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return seen.has_value(); }, 0.05f, 10000));
    EXPECT_TRUE(seen->HasError);
    EXPECT_FALSE(seen->Value.empty());
}

// Request a fails on both of its tries, then its callback sends b, which needs a second try to
// succeed. That works only if the helper is no longer busy when it calls back and b does not
// inherit a's spent retry.
TEST_F(HttpForUpdateTest, BusyDropsAndCallbackMaySendWithItsOwnBudget) {
    server->SetFault("/a/version", {.status = 500});
    server->SetFault("/b/version", {.status = 500, .times = 1});
    http->Retry = 1;
    http->RetryInterval = 1;
    int dropped = 0;
    std::optional<HttpCallBackArgs> second;
    http->SendData(Url("a"), Cb([&](std::shared_ptr<HttpCallBackArgs> a) {
                       EXPECT_TRUE(a->HasError);
                       // Sent from the callback: its own address and a full retry budget (b fails once).
                       http->SendData(Url("b"), Cb([&](std::shared_ptr<HttpCallBackArgs> b) { second = *b; }), false,
                                      false, nullptr);
                   }),
                   false, false, nullptr);
    // No frame has been stepped since a was sent, so the helper is still busy: c is dropped with a
    // log line, reaching neither the server nor its callback.
    http->SendData(Url("c"), Cb([&](std::shared_ptr<HttpCallBackArgs>) { ++dropped; }), false, false, nullptr);
    EXPECT_TRUE(world.Capture().Contains("http正在繁忙：True"));
    ASSERT_TRUE(PumpUntil([&] { return second.has_value(); }));
    EXPECT_FALSE(second->HasError) << second->Value;
    EXPECT_EQ(server->RequestCount("/a/version"), 2);
    EXPECT_EQ(server->RequestCount("/b/version"), 2);
    EXPECT_EQ(server->RequestCount("/c/version"), 0);
    EXPECT_EQ(dropped, 0);
}

TEST_F(HttpForUpdateTest, PostWithoutDataManagerIsSignedWithZeroTime) {
    ASSERT_EQ(Quarn::Framework.Data, nullptr);
    HttpFields fields;
    fields.Set("t", int64_t{99});  // an existing "t" keeps its place
    fields.Set("user", std::string("u1"));
    // The call changes the caller's fields in place, so the checks below read them afterwards: t
    // goes from 99 to 0 and stays first, and sign is the MD5 of "0:" followed by the device
    // identifier.
    const std::string body = HttpForUpdate::BuildPostBody("http://x/", &fields);
    EXPECT_TRUE(world.Capture().Contains("no data manager"));
    const std::string id = DeviceUtil::DeviceIdentifier();
    ASSERT_EQ(fields.Items().front().first, "t");
    EXPECT_EQ(std::get<int64_t>(fields.Items().front().second), 0);
    EXPECT_EQ(std::get<std::string>(fields.Find("sign") ? *fields.Find("sign") : HttpFields::Value{}),
              *EncryptUtil::Md5("0:" + id));
    // rfind from position 0 can match only at the very start, which makes it a prefix test. Null
    // fields give the bare prefix.
    EXPECT_EQ(body.rfind("json=", 0), 0u);
    EXPECT_EQ(HttpForUpdate::BuildPostBody("http://x/", nullptr), "json=");
}

}  // namespace
