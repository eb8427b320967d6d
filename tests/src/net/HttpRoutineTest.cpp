/*
 * Drives HTTP requests against a loopback server and checks what is sent, when it is retried and
 * what the callback receives. The fixture fixes the device model and server time, sends through
 * the shared manager or a routine of its own, and steps frames until the expected number of
 * results has come in. Game time stands still while a transfer runs, which makes retry times
 * comparable to exact values. Results pile up over a test, so a test with several requests either
 * clears them or waits for a higher count.
 */
#include "NetFixture.h"

#include "engine/core/Time.h"
#include "src/base/codec/EncryptUtil.h"
#include "src/base/platform/DeviceUtil.h"
#include "src/net/HttpRoutine.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace {

struct HttpTest : ::testing::Test {
    NetFixture fx;
    LoopbackHttpServer server;
    std::vector<HttpCallBackArgs> results;
    std::vector<float> resultTimes;

    // Both values go into the signed POST body, so fixing them makes that body predictable to the
    // last character. The device model is static and is put back in TearDown.
    void SetUp() override {
        DeviceUtil::SetPlatformDeviceModel("Pixel 7 Pro");
        Quarn::Framework.Data->SysDataManager->CurrChannelConfig->ServerTime = 1700000000;
    }
    void TearDown() override { DeviceUtil::SetPlatformDeviceModel(std::nullopt); }

    HttpManager& Http() { return *Quarn::Net.Http; }
    HttpSendDataCallBack Record() {
        // Stores a copy, because the routine empties the arguments' data once the callback
        // returns. The time goes into a second list at the same index.
        return HttpSendDataCallBack::From([this](std::shared_ptr<HttpCallBackArgs> a) {
            results.push_back(*a);
            resultTimes.push_back(Engine::Time::time());
        });
    }

    // Frames until n results: no game time passes while a transfer runs, 0.1 s frames otherwise.
    // Returns the game time of every request the server saw.
    std::vector<float> Run(size_t n, const std::string& path) {
        // Covers all requests the server has counted for the path, including those from before
        // this call, which get the current time too. A caller that reuses a path has to drop them
        // from the front.
        std::vector<float> requestTimes;
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (results.size() < n && std::chrono::steady_clock::now() < end) {
            bool busy = Engine::HttpClient::ActiveCount() > 0;
            // With a step of zero the real duration of a transfer does not eat into the retry
            // interval; only the waits between transfers move the clock.
            fx.World().Step(busy ? 0.0f : 0.1f);
            if (busy) Engine::HttpClient::WaitForActivity(10);
            while (requestTimes.size() < server.RequestCount(path)) requestTimes.push_back(Engine::Time::time());
        }
        return requestTimes;
    }
};

// The tolerance of 0.15 s allows for one frame of 0.1 s, since a wait can only end on a frame.
void ExpectTimes(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size()) << ::testing::PrintToString(got);
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.15f) << i;
}

}  // namespace

// With 2 retries and an interval of 3, the first retry follows at once and the second after 3 s.
// The error is reported another interval after the last failure, at 6 s. With no retries it is
// reported immediately, and a success ends the schedule at once.
TEST_F(HttpTest, RetryScheduleOnTheFrameClock) {
    struct Case {
        const char* path;
        int retry, interval;
        std::vector<float> attempts;
        float reported;
        bool hasError;
    };
    const std::vector<Case> cases = {
        {"/down", 2, 3, {0, 0, 3}, 6, true},
        {"/down", 0, 3, {0}, 0, true},
        {"/flaky", 2, 3, {0, 0}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " retry " + std::to_string(c.retry));
        server.SetRule(c.path,
                       c.path == std::string("/down") ? HttpRule().Status(500) : HttpRule().FailFirst(1).Body("fine"));
        results.clear();
        resultTimes.clear();
        Http().Retry = c.retry;
        Http().RetryInterval = c.interval;
        const float t0 = Engine::Time::time();
        const size_t before = server.RequestCount(c.path);
        Http().SendData(server.Url(c.path), Record(), false);
        auto times = Run(1, c.path);
        // The second "/down" case starts with three requests already counted, so the list holds
        // four times and the first three are dropped. The minimum keeps the range valid if the run
        // timed out with fewer.
        times.erase(times.begin(), times.begin() + long(std::min(before, times.size())));
        ASSERT_EQ(results.size(), 1u);
        for (auto& t : times) t -= t0;
        ExpectTimes(times, c.attempts);
        EXPECT_NEAR(resultTimes[0] - t0, c.reported, 0.15f);
        EXPECT_EQ(results[0].HasError, c.hasError);
        EXPECT_EQ(results[0].Value, c.hasError ? "HTTP/1.1 500 Internal Server Error" : "fine");
        // Longer than the interval of 3 s, so a retry or a second report still pending would come
        // out here.
        fx.World().StepSeconds(5, 0.1f);
        EXPECT_EQ(results.size(), 1u);  // once per request
    }
}

// The caller's "t" is overwritten with the server time but keeps its place between "a" and "b";
// the device fields and the signature are appended. The signature is the MD5 of the server time
// and device id joined by a colon, and the model loses its spaces.
TEST_F(HttpTest, SignedPostBody) {
    server.SetRule("/api", HttpRule().Body("{}"));
    auto fields = std::make_shared<HttpFields>();
    fields->Set("a", int64_t{1});
    fields->Set("t", std::string("caller's"));
    fields->Set("b", std::string("two"));
    Http().SendData(server.Url("/api"), Record(), true, false, fields);
    Run(1, "/api");
    ASSERT_EQ(results.size(), 1u);
    const std::string id = DeviceUtil::DeviceIdentifier();
    const std::string sign = EncryptUtil::Md5("1700000000:" + id).value();
    EXPECT_EQ(server.Requests().back().Field("json"),
              "{\"a\":1,\"t\":1700000000,\"b\":\"two\",\"deviceIdentifier\":\"" + id +
                  "\",\"deviceModel\":\"Pixel7Pro\",\"sign\":\"" + sign + "\"}");
    EXPECT_EQ(fields->Count(), 0u);  // cleared and handed back when the request ended
    EXPECT_TRUE(fx.World().Capture().Contains("PostUrl"));
}

// A POST without fields still sends the form key with an empty value, while a GET ignores the
// fields it is given and has no body.
TEST_F(HttpTest, PostWithoutFieldsAndGetWithFields) {
    server.SetRule("/p", HttpRule());
    Http().SendData(server.Url("/p"), Record(), true, false, nullptr);
    Run(1, "/p");
    auto post = server.Requests().back();
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.body, "json=");
    auto fields = std::make_shared<HttpFields>();
    fields->Set("x", int64_t{1});
    Http().SendData(server.Url("/p"), Record(), false, false, fields);
    // Waits for two results because the first one is still in the list.
    Run(2, "/p");
    auto get = server.Requests().back();
    EXPECT_EQ(get.method, "GET");
    EXPECT_TRUE(get.body.empty());
}

// One retry with no interval means two requests for each HTTP error. The file address fails
// without reaching the server, and its report must hold an error text but nothing of the file's
// content.
TEST_F(HttpTest, ErrorStatusesAndOtherSchemesAreRetriedAndReported) {
    server.SetRule("/500", HttpRule().Status(500));
    Http().Retry = 1;
    Http().RetryInterval = 0;
    struct Case {
        std::string url;
        std::string value;
        size_t requests;
    };
    const std::vector<Case> cases = {
        {server.Url("/nothing-here"), "HTTP/1.1 404 Not Found", 2},
        {server.Url("/500"), "HTTP/1.1 500 Internal Server Error", 2},
        {"file:///etc/passwd", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        results.clear();
        const size_t before = server.RequestCount();
        Http().SendData(c.url, Record(), false);
        Run(1, "");
        ASSERT_EQ(results.size(), 1u);
        EXPECT_TRUE(results[0].HasError);
        // An empty expected value means that the wording of the error is left open; the check
        // below still demands some text.
        if (!c.value.empty()) {
            EXPECT_EQ(results[0].Value, c.value);
        }
        EXPECT_FALSE(results[0].Value.empty());
        EXPECT_EQ(results[0].Value.find("root:"), std::string::npos);
        EXPECT_TRUE(results[0].Data.empty());
        EXPECT_EQ(server.RequestCount() - before, c.requests);
        EXPECT_TRUE(results[0].ErrorMsg.empty());
    }
}

// The routine and the fields come from the pool, and both must return to it even though the
// callback throws. Getting the same objects back from the pool proves that.
TEST_F(HttpTest, EndStepRunsAfterARaisingCallbackAndDataLastsOnlyDuringIt) {
    server.SetRule("/data", HttpRule().Body("payload"));
    auto& pool = *Quarn::Resources.Pool;
    auto routine = pool.DequeueClassObject<HttpRoutine>();
    auto fields = pool.DequeueClassObject<HttpFields>();
    fields->Set("k", std::string("v"));
    std::shared_ptr<HttpCallBackArgs> seen;
    size_t sizeDuring = 0;
    routine->SendData(server.Url("/data"), HttpSendDataCallBack::From([&](std::shared_ptr<HttpCallBackArgs> a) {
                          seen = a;
                          sizeDuring = a->Data.size();
                          // Recorded before the throw, as Run waits for this result.
                          results.push_back(*a);
                          throw std::runtime_error("script error");
                      }),
                      true, false, fields);
    Run(1, "/data");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(sizeDuring, 7u);
    // This is the same object the callback saw, not a copy: it held the 7 bytes of "payload" then
    // and is empty now.
    EXPECT_TRUE(seen->Data.empty());
    EXPECT_FALSE(routine->IsBusy);
    EXPECT_TRUE(routine->m_Url.empty());
    EXPECT_EQ(pool.DequeueClassObject<HttpRoutine>(), routine);
    EXPECT_EQ(pool.DequeueClassObject<HttpFields>(), fields);
    EXPECT_EQ(fields->Count(), 0u);
}

TEST_F(HttpTest, ABusyRoutineDropsANewRequest) {
    server.SetRule("/slow", HttpRule().DelayMs(50));
    auto routine = std::make_shared<HttpRoutine>();
    routine->SendData(server.Url("/slow"), Record(), false, false, nullptr);
    // No frame runs between the two calls and the server delays its answer, so the first request
    // is still under way. The second is dropped with a console line, not queued, and its callback
    // is not called.
    routine->SendData(server.Url("/slow"), Record(), false, false, nullptr);
    EXPECT_TRUE(fx.World().Capture().Contains("http正在繁忙：True"));
    Run(1, "/slow");
    fx.World().StepFrames(3);
    EXPECT_EQ(results.size(), 1u);
}
