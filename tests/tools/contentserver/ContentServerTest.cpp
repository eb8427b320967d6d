/*
 * Starts a real ContentServer on a temporary folder and talks to it through an HTTP client,
 * checking status, body, headers and the server's own request log. The fixture fills the folder
 * with content, per-bucket overrides and version replies before the server starts. Tests then set
 * fault rules, keyed by content path or by URL path, and watch how the same address answers
 * differently. The last test needs no server and covers the text form of those rules.
 */
#include "tools/contentserver/ContentServer.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using Tools::ContentServer;
using Tools::FaultRule;

namespace {

// Members are built in declaration order and depend on it: root is a path inside world's folder,
// and server is given root. Destruction runs backwards, so the client and the server are gone
// before world removes the files.
class ContentServerTest : public ::testing::Test {
protected:
    ContentServerTest() : server(root) {
        Write("Res/catalog.hash", "0123456789");
        Write("Res/bundles/ui.bundle", std::string(100000, 'u'));
        Write("ResVersion.txt", R"({"Version":"1.0.0"})");
        Write("buckets/jp-lang/ResVersion.txt", R"({"Version":"2.0.0"})");
        Write("version/default.json", R"({"version":"0.7.1","type":"0"})");
        Write("version/JP.json", R"({"version":"0.8.0","type":"1","url":"https://example.invalid/get"})");
        // Lies beside the content root, not in it. The symlink made next gives it a name inside
        // the root, so the tests can tell whether links are followed out of it.
        std::ofstream(world.PersistentDataPath() / "secret.txt") << "secret";
        fs::create_symlink(world.PersistentDataPath() / "secret.txt", root / "link.txt");
        EXPECT_TRUE(server.Start());
        client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
        client->set_read_timeout(10);
    }

    // Makes the parent folders first, since an ofstream doesn't create them.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << text;
    }

    // An empty range sends no Range header at all. The result is false when no response came, so
    // callers that may see a broken connection must test it before using it.
    httplib::Result Get(const std::string& target, const std::string& range = "") {
        httplib::Headers headers;
        if (!range.empty()) headers.emplace("Range", range);
        return client->Get(target.c_str(), headers);
    }

    TestWorld world;
    fs::path root = world.PersistentDataPath() / "content";
    ContentServer server;
    std::unique_ptr<httplib::Client> client;
};

// With a path parameter the prefix of the URL hardly matters, except for a bucket that has a
// folder under buckets/: jp-lang gets its own ResVersion.txt with 2.0.0, while b and other fall
// back to the root. Parent steps, absolute paths, backslashes (%5C), links out of the root and
// folders all give 404.
TEST_F(ContentServerTest, ServesFilesByPathAndByPathParameterOnly) {
    struct Case {
        std::string target;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"/Res/catalog.hash", 200, "0123456789"},
        {"/client_api/v1/buckets/b/release_by_badge/latest/entry_by_path/content/?path=ResVersion.txt", 200,
         R"({"Version":"1.0.0"})"},
        {"/x/?path=Res/catalog.hash", 200, "0123456789"},
        {"/client_api/v1/buckets/jp-lang/release_by_badge/latest/entry_by_path/content/?path=ResVersion.txt", 200,
         R"({"Version":"2.0.0"})"},
        {"/client_api/v1/buckets/other/release_by_badge/latest/entry_by_path/content/?path=Res/catalog.hash", 200,
         "0123456789"},
        {"/client_api/v1/buckets/jp-lang/x/?path=../ResVersion.txt", 404, ""},
        {"/Res/missing", 404, ""},
        {"/x/?path=../secret.txt", 404, ""},
        {"/x/?path=/etc/passwd", 404, ""},
        {"/x/?path=Res%5C..%5Csecret.txt", 404, ""},
        {"/link.txt", 404, ""},
        {"/Res", 404, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        auto res = Get(c.target);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        // Error bodies are left unchecked; for a 404 the table's empty body is only a filler.
        if (c.status == 200) {
            EXPECT_EQ(res->body, c.body);
        }
    }
    // Counted by content path and not by URL: the plain request, the /x/ one and the one through
    // bucket other make three.
    EXPECT_EQ(server.RequestCount("Res/catalog.hash"), 3);
    EXPECT_EQ(server.Requests().front().contentPath, "Res/catalog.hash");
}

// The reply file is chosen by channel: JP has its own, and Belmo, which has none, gets
// default.json. A channel that would leave the folder, or a missing version parameter, is a bad
// request.
TEST_F(ContentServerTest, VersionServiceAtAnyPrefix) {
    auto ok = Get("/api/a/version?channel=Belmo&version=0.7.1&os=android");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, R"({"version":"0.7.1","type":"0"})");
    EXPECT_EQ(Get("/api/b/version?channel=JP&version=0.7.1&os=android")->body,
              R"({"version":"0.8.0","type":"1","url":"https://example.invalid/get"})");
    EXPECT_EQ(Get("/api/b/version?channel=..%2Fx&version=1&os=android")->status, 400);
    EXPECT_EQ(Get("/api/b/version?channel=JP&os=android")->status, 400);

    // One base fails, the other answers: faults go by URL path.
    server.SetFault("/api/a/version", {.status = 500});
    // Overrides the reply files for the service, so JP now gets this text where it got version
    // 0.8.0 before.
    server.SetVersionReply(R"({"version":"9"})");
    EXPECT_EQ(Get("/api/a/version?channel=JP&version=1&os=android")->status, 500);
    EXPECT_EQ(Get("/api/b/version?channel=JP&version=1&os=android")->body, R"({"version":"9"})");
    // One normal reply and one faulted one: a request answered by a fault rule is still counted.
    EXPECT_EQ(server.RequestCount("/api/a/version"), 2);
    auto last = server.Requests().back();
    EXPECT_EQ(last.params.find("channel")->second, "JP");
    EXPECT_EQ(last.status, 200);
}

TEST_F(ContentServerTest, RangesAreAnsweredInTheHandler) {
    struct Case {
        const char* range;
        int status;
        std::string body;
        std::string contentRange;
    };
    // The file has 10 bytes, at positions 0 to 9. An end beyond that is cut, so 8-100 gives "89"
    // as 8-9/10, and a start at 10 gives 416 with the size alone. Suffix and multi-part ranges
    // aren't honoured: the whole file comes with 200 and no Content-Range.
    const Case cases[] = {
        {"bytes=3-", 206, "3456789", "bytes 3-9/10"}, {"bytes=0-", 206, "0123456789", "bytes 0-9/10"},
        {"bytes=2-4", 206, "234", "bytes 2-4/10"},    {"bytes=8-100", 206, "89", "bytes 8-9/10"},
        {"bytes=10-", 416, "", "bytes */10"},         {"bytes=-3", 200, "0123456789", ""},
        {"bytes=1-2,4-5", 200, "0123456789", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        auto res = Get("/Res/catalog.hash", c.range);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        EXPECT_EQ(res->body, c.body);
        EXPECT_EQ(res->get_header_value("Content-Range"), c.contentRange);
    }
    server.SetFault("Res/catalog.hash", {.ignoreRange = true});
    auto whole = Get("/Res/catalog.hash", "bytes=3-");
    EXPECT_EQ(whole->status, 200);
    EXPECT_EQ(whole->body, "0123456789");
    // The log keeps the range the client sent, even though the rule made the server ignore it.
    EXPECT_EQ(server.Requests().back().range, "bytes=3-");
    // Replaces the earlier rule for this path. The reply claims to be partial but starts at 0
    // whatever was asked, which lets a client's check of Content-Range be tried. A start past the
    // end still gets 416.
    server.SetFault("Res/catalog.hash", {.wrongRange = true});
    auto wrong = Get("/Res/catalog.hash", "bytes=3-5");
    EXPECT_EQ(wrong->status, 206);
    EXPECT_EQ(wrong->body, "0123456789");
    EXPECT_EQ(wrong->get_header_value("Content-Range"), "bytes 0-9/10");
    EXPECT_EQ(Get("/Res/catalog.hash", "bytes=10-")->status, 416);
}

TEST_F(ContentServerTest, FaultSwitches) {
    // With 1000-byte chunks the 100000-byte bundle goes out in 100 pieces, so the pauses apply
    // many times and the drop at 4500 falls inside the fifth piece.
    server.SetChunkSize(1000);
    // A status for the first two requests, then the file again.
    server.SetFault("Res/catalog.hash", {.status = 503, .times = 2});
    EXPECT_EQ(Get("/Res/catalog.hash")->status, 503);
    EXPECT_EQ(Get("/Res/catalog.hash")->status, 503);
    EXPECT_EQ(Get("/Res/catalog.hash")->status, 200);

    // Wrong bytes of the right length.
    server.SetFault("Res/bundles/ui.bundle", {.wrongBytes = true});
    auto wrong = Get("/Res/bundles/ui.bundle");
    ASSERT_TRUE(wrong);
    ASSERT_EQ(wrong->body.size(), 100000u);
    // Not one byte of the original is left, while the length is right: only a digest check would
    // notice.
    EXPECT_EQ(wrong->body.find('u'), std::string::npos);

    // Paused chunks still deliver the whole body.
    server.SetFault("Res/bundles/ui.bundle", {.delayMs = 5, .chunkPauseMs = 1});
    auto slow = Get("/Res/bundles/ui.bundle");
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->body, std::string(100000, 'u'));

    // A dropped connection leaves the client short of the announced length.
    server.SetFault("Res/bundles/ui.bundle", {.dropAfterBytes = 4500});
    auto dropped = Get("/Res/bundles/ui.bundle");
    // Depending on when the break is noticed, the client gives no result or a short body; both are
    // accepted.
    EXPECT_TRUE(!dropped || dropped->body.size() < 100000u);

    server.ClearFaults();
    EXPECT_EQ(Get("/Res/bundles/ui.bundle")->body.size(), 100000u);
}

// The delay is 600 seconds and the caller's read timeout is as long, so the test can end quickly
// only if Stop wakes the waiting handler. The caller has a client of its own because its Get
// blocks in another thread.
TEST_F(ContentServerTest, StopEndsAWaitInProgress) {
    server.SetFault("Res/catalog.hash", {.delayMs = 600000});
    std::thread caller([port = server.Port()] {
        httplib::Client c("127.0.0.1", port);
        c.set_read_timeout(600);
        c.Get("/Res/catalog.hash");
    });
    // Bounded wait for the request to reach its handler.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.MaxConcurrent() == 0 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    // Noted before Stop but asserted only after the join: a failed ASSERT returns at once, and
    // destroying a joinable std::thread ends the whole program.
    const bool arrived = server.MaxConcurrent() == 1;
    server.Stop();  // returns without waiting out the delay
    caller.join();
    ASSERT_TRUE(arrived);
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The interrupted request is logged with 503, not with the status of the file it never sent.
    EXPECT_EQ(requests.back().status, 503);
}

// Settings are separated by commas, either key=value or a bare flag. An empty text is a valid
// rule. Refused are a status of 42, a negative or non-numeric value, a flag given a value, an
// unknown key and a key with nothing after the equals sign.
TEST(FaultRule, ParsesTheCommandLineForm) {
    auto rule = FaultRule::Parse("status=500,delay=200,pause=10,drop=100,wrong,ignore-range,wrong-range,times=2");
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->status, 500);
    EXPECT_EQ(rule->delayMs, 200);
    EXPECT_EQ(rule->chunkPauseMs, 10);
    EXPECT_EQ(rule->dropAfterBytes, 100);
    EXPECT_TRUE(rule->wrongBytes);
    EXPECT_TRUE(rule->ignoreRange);
    EXPECT_TRUE(rule->wrongRange);
    EXPECT_EQ(rule->times, 2);
    EXPECT_TRUE(FaultRule::Parse(""));
    for (const char* bad : {"status=42", "delay=-1", "drop=x", "wrong=1", "speed=3", "status="}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(FaultRule::Parse(bad));
    }
}

}  // namespace
