/*
 * Sends requests through HttpClient to a server on the loopback interface and checks what comes
 * back: status, headers, bodies, error texts, the order of completions and what an abort leaves
 * behind. A test first gives the server a rule for a path, then sends, then steps a TestWorld
 * until the request is done, because completions are handed out inside a frame step and not by the
 * sending call. The server logs what it was asked, which lets a test check the sent side as well.
 * Handlers capture locals by reference, so the frames have to be stepped while those locals are
 * still in scope.
 */
#include "engine/core/Player.h"
#include "engine/net/HttpClient.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>

using Engine::HttpClient;
using Engine::HttpRequest;
using Engine::HttpRequestOptions;

namespace {

// Frames of no game time until the request is done (bounded by wall-clock time).
bool PumpUntilDone(TestWorld& world, const std::shared_ptr<HttpRequest>& req, int ms = 5000) {
    // The steady clock does not jump when the system time is set, so the limit is a real length of
    // time.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!req->IsDone()) {
        // The limit is looked at between rounds, so a wait can run over it by one step and one
        // wait. On false the request is still unfinished, which is why callers assert the result
        // before they read from it.
        if (std::chrono::steady_clock::now() > end) return false;
        // The step is what lets a completion run; waiting for activity alone would not bring the
        // request to its end.
        world.Step(0);
        HttpClient::WaitForActivity(10);
    }
    return true;
}

// Leaves each option but the address at its default. Without a completion the caller learns of the
// end from IsDone, as PumpUntilDone does.
std::shared_ptr<HttpRequest> Get(const std::string& url, HttpClient::Completion done = nullptr) {
    HttpRequestOptions o;
    o.url = url;
    return HttpClient::Send(std::move(o), std::move(done));
}

}  // namespace

TEST(HttpClient, GetCompletesInFrameStepTwoWithStatusHeadersAndBody) {
    TestWorld world;
    LoopbackHttpServer server;
    server.SetRule("/hello", HttpRule().Body("hi there").ContentType("text/x-test"));
    Engine::FrameStep seenIn = Engine::FrameStep::Idle;
    int calls = 0;
    auto req = Get(server.Url("/hello"), [&](HttpRequest&) {
        ++calls;
        seenIn = Engine::Player::CurrentStep();
    });
    // Sending does not complete a request, however near the server is: no frame has been stepped
    // yet.
    EXPECT_FALSE(req->IsDone());
    ASSERT_TRUE(PumpUntilDone(world, req));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenIn, Engine::FrameStep::Completions);
    EXPECT_TRUE(req->Succeeded());
    EXPECT_EQ(req->StatusCode(), 200);
    EXPECT_EQ(req->Text(), "hi there");
    // Text and Bytes are two views of one body: "hi there" is 2 + 1 + 5 = 8 bytes.
    EXPECT_EQ(req->Bytes().size(), 8u);
    EXPECT_EQ(req->Head().Field("content-type").value_or(""), "text/x-test");
    EXPECT_FLOAT_EQ(req->Progress(), 1.0f);
}

// The failures differ in cause but must end alike: the completion still runs, Succeeded is false
// and no body is kept. Where partial is set, the wording is left open and some error text is
// enough.
TEST(HttpClient, FailuresCarryTheirErrorText) {
    TestWorld world;
    LoopbackHttpServer server;
    server.SetRule("/500", HttpRule().Status(500).Body("boom"));
    // The first address is an ordinary one and only the answer names a file, so a check made just
    // on the address passed to Send would let this through.
    server.SetRule("/toFile", HttpRule().RedirectTo("file:///etc/hostname"));
    server.SetRule("/big", HttpRule().Body(std::string(5000, 'x')));
    server.SetRule("/drop", HttpRule().Body(std::string(4000, 'y')).DropAfter(100));
    struct Case {
        std::string url;
        std::string error;  // expected text, or a fragment when partial
        bool partial;
    };
    const std::vector<Case> cases = {
        {server.Url("/missing"), "HTTP/1.1 404 Not Found", false},
        {server.Url("/500"), "HTTP/1.1 500 Internal Server Error", false},
        {"file:///etc/hostname", "", true},
        {server.Url("/toFile"), "", true},
        {server.Url("/big"), "response larger than 1000 bytes", false},
        {server.Url("/drop"), "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HttpRequestOptions o;
        o.url = c.url;
        // The cap holds for each case, and the error text names the cap and not the size of the
        // body: 5000 bytes give "larger than 1000 bytes".
        o.maxResponseBytes = 1000;
        bool called = false;
        auto req = HttpClient::Send(std::move(o), [&](HttpRequest&) { called = true; });
        ASSERT_TRUE(PumpUntilDone(world, req));
        EXPECT_TRUE(called);
        EXPECT_FALSE(req->Succeeded());
        // This holds for the 500 answer too, although the server did send "boom" with it.
        EXPECT_TRUE(req->Bytes().empty());
        if (c.partial)
            EXPECT_FALSE(req->Error().empty());
        else
            EXPECT_EQ(req->Error(), c.error);
    }
}

TEST(HttpClient, PostSendsTheBodyAsAForm) {
    TestWorld world;
    LoopbackHttpServer server;
    server.SetRule("/post", HttpRule());
    HttpRequestOptions o;
    o.method = HttpRequestOptions::Method::Post;
    o.url = server.Url("/post");
    // The body is already percent-encoded and stands for {"a":1}. It must go out as it is:
    // encoding it once more would turn each % into %25, and the field read below would still hold
    // escapes.
    o.body = "json=%7B%22a%22%3A1%7D";
    auto req = HttpClient::Send(std::move(o), nullptr);
    ASSERT_TRUE(PumpUntilDone(world, req));
    ASSERT_EQ(server.Requests().size(), 1u);
    auto logged = server.Requests()[0];
    EXPECT_EQ(logged.method, "POST");
    // The options name no content type, so this header comes from the client itself.
    EXPECT_EQ(logged.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(logged.Field("json"), "{\"a\":1}");
}

TEST(HttpClient, StreamingReceiveFromAnOffsetAsksForTheRange) {
    TestWorld world;
    LoopbackHttpServer server;
    std::string body;
    // The letters repeat every 26 bytes, so a wrong offset shows in the content. Byte 1000 is 'm'
    // (1000 % 26 = 12), whereas a body sent from its start would begin with 'a'.
    for (int i = 0; i < 3000; ++i) body += static_cast<char>('a' + i % 26);
    server.SetRule("/file", HttpRule().Body(body).ContentType("application/octet-stream"));
    std::string streamed;
    int chunks = 0;
    HttpRequestOptions o;
    o.url = server.Url("/file");
    o.rangeFrom = 1000;
    o.onChunk = [&](std::span<const uint8_t> bytes) {
        ++chunks;
        // The span is only a view of the received bytes, so they are copied before the handler
        // returns.
        streamed.append(bytes.begin(), bytes.end());
        return true;
    };
    auto req = HttpClient::Send(std::move(o), nullptr);
    ASSERT_TRUE(PumpUntilDone(world, req));
    EXPECT_TRUE(req->Succeeded()) << req->Error();
    EXPECT_EQ(server.Requests().at(0).Header("Range"), "bytes=1000-");
    EXPECT_EQ(streamed, body.substr(1000));
    // How the 2000 bytes are cut into chunks depends on how they arrive, so no exact number is
    // expected.
    EXPECT_GE(chunks, 1);
    EXPECT_TRUE(req->Bytes().empty());  // streamed, not kept
}

// Transfers one after another, so each takes over the handle of the one before: none of them
// carries over a method, a body, a header, a range or a size cap that was not its own (two plain
// GETs in a row keep the handle's options; any other change resets it).
TEST(HttpClient, ATransferHasOnlyItsOwnOptionsWhenItTakesOverAHandle) {
    TestWorld world;
    LoopbackHttpServer server;
    const std::string body(3000, 'b');
    server.SetRule("/r", HttpRule().Body(body));
    struct Case {
        const char* name;
        HttpRequestOptions::Method method;
        const char* sent;
        const char* header;
        int64_t rangeFrom;
        int64_t maxBytes;
        bool succeeds;
        size_t received;
    };
    // The order of the rows matters, as each one follows a transfer with other options: the plain
    // GET comes after a POST with a header, the cap after a range, and the next plain GET after
    // the cap. In the two number columns -1 means no range and no cap. The range row expects 3000
    // - 1000 = 2000 bytes, and the capped row 0, since a failed request keeps nothing.
    const Case cases[] = {
        {"a POST with a header", HttpRequestOptions::Method::Post, "json=1", "X-Extra: 1", -1, -1, true, 3000},
        {"a plain GET", HttpRequestOptions::Method::Get, "", "", -1, -1, true, 3000},
        {"a range", HttpRequestOptions::Method::Get, "", "", 1000, -1, true, 2000},
        {"a cap it exceeds", HttpRequestOptions::Method::Get, "", "", -1, 100, false, 0},
        {"a plain GET again", HttpRequestOptions::Method::Get, "", "", -1, -1, true, 3000},
        {"the same again", HttpRequestOptions::Method::Get, "", "", -1, -1, true, 3000},
    };
    size_t asked = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequestOptions o;
        o.url = server.Url("/r");
        o.method = c.method;
        o.body = c.sent;
        if (*c.header) o.headers.push_back(c.header);
        o.rangeFrom = c.rangeFrom;
        o.maxResponseBytes = c.maxBytes;
        auto req = HttpClient::Send(std::move(o), nullptr);
        ASSERT_TRUE(PumpUntilDone(world, req));
        EXPECT_EQ(req->Succeeded(), c.succeeds) << req->Error();
        EXPECT_EQ(req->Bytes().size(), c.received);
        // Kept in a local because logged refers into it.
        const auto requests = server.Requests();
        // Each transfer adds exactly one request to the log; a silent second try would make it
        // longer than asked.
        ASSERT_EQ(requests.size(), ++asked);
        const auto& logged = requests.back();
        EXPECT_EQ(logged.method, c.method == HttpRequestOptions::Method::Post ? "POST" : "GET");
        EXPECT_EQ(logged.body, c.sent);
        EXPECT_EQ(logged.Header("X-Extra"), *c.header ? "1" : "");
        EXPECT_EQ(logged.Header("Range"), c.rangeFrom >= 0 ? "bytes=" + std::to_string(c.rangeFrom) + "-" : "");
    }
}

TEST(HttpClient, CompletionsComeInTheOrderTransfersFinishedAndAbortedOnesNever) {
    TestWorld world;
    LoopbackHttpServer server;
    server.SetRule("/slow", HttpRule().Body("slow").HoldAfter(0));
    server.SetRule("/fast", HttpRule().Body("fast"));
    std::vector<std::string> order;
    auto slow = Get(server.Url("/slow"), [&](HttpRequest& r) { order.push_back(r.Text()); });
    auto fast = Get(server.Url("/fast"), [&](HttpRequest& r) { order.push_back(r.Text()); });
    auto aborted = Get(server.Url("/fast"), [&](HttpRequest&) { order.push_back("aborted"); });
    // Aborted before the first step, so its completion has had no chance to run; if it ran later,
    // "aborted" would show up in order.
    aborted->Abort();
    ASSERT_TRUE(PumpUntilDone(world, fast));
    // Released only after the fast one is done. That fixes the order of finishing, which is the
    // reverse of the order of sending.
    server.Release("/slow");
    ASSERT_TRUE(PumpUntilDone(world, slow));
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
    EXPECT_TRUE(aborted->IsAborted());
    EXPECT_EQ(HttpClient::ActiveCount(), 0);
}

TEST(HttpClient, TotalTimeOutEndsASlowTransfer) {
    TestWorld world;
    LoopbackHttpServer server;
    // The first chunk, then nothing until the server's end.
    server.SetRule("/slow", HttpRule().Body(std::string(64, 's')).Chunks(8, 0).HoldAfter(8));
    HttpRequestOptions o;
    o.url = server.Url("/slow");
    o.totalTimeoutMs = 500;
    auto req = HttpClient::Send(std::move(o), nullptr);
    ASSERT_TRUE(PumpUntilDone(world, req));
    EXPECT_FALSE(req->Succeeded());
    // Without its first letter the word matches both "Timeout" and "timeout".
    EXPECT_NE(req->Error().find("imeout"), std::string::npos) << req->Error();
    // Bytes had arrived when the limit struck, so it covers the whole transfer and not just the
    // wait for an answer.
    EXPECT_GT(req->ReceivedBytes(), 0);

    // The next transfer takes over the handle without a limit of its own: it waits past the limit
    // of the one before for as long as the server holds it.
    server.SetRule("/held", HttpRule().Body(std::string(64, 'h')).Chunks(8, 0).HoldAfter(8));
    auto next = Get(server.Url("/held"));
    // 800 ms lies well past the 500 ms of the transfer before: a limit carried over would have
    // ended this one by then.
    const auto past = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
    while (!next->IsDone() && std::chrono::steady_clock::now() < past) {
        world.Step(0);
        HttpClient::WaitForActivity(10);
    }
    EXPECT_FALSE(next->IsDone()) << next->Error();
    server.Release("/held");
    ASSERT_TRUE(PumpUntilDone(world, next));
    EXPECT_TRUE(next->Succeeded()) << next->Error();
    EXPECT_EQ(next->Text(), std::string(64, 'h'));
}

TEST(HttpClient, AChunkHandlerThatStopsItsOwnTransfer) {
    // The owner gives the download up from inside its chunk handler (a progress report that
    // cancels): it aborts or releases the request and drops the last reference to it, and a
    // waiting request of the same owner with it.
    TestWorld world;
    LoopbackHttpServer server;
    // The body goes out as 4096 / 512 = 8 pieces, so plenty is still to come when the handler
    // stops the transfer at the first.
    server.SetRule("/big", HttpRule().Body(std::string(4096, 'b')).Chunks(512, 5));
    server.SetRule("/slow", HttpRule().HoldAfter(0));  // never answers
    for (bool release : {false, true}) {
        SCOPED_TRACE(release);
        std::shared_ptr<HttpRequest> req;
        int chunks = 0, completions = 0;
        auto other = Get(server.Url("/slow"), [&](HttpRequest&) { ++completions; });
        HttpRequestOptions o;
        o.url = server.Url("/big");
        o.onChunk = [&](std::span<const uint8_t>) {
            ++chunks;
            if (release) {
                req->Release();
                other->Release();
            } else {
                req->Abort();
                other->Abort();
            }
            // This drops the test's last reference while the handler of that very request is
            // running, so the client has to keep the request alive until the handler has returned.
            req.reset();
            return true;
        };
        req = HttpClient::Send(std::move(o), [&](HttpRequest&) { ++completions; });
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The handler clears req, and that is the sign to stop. PumpUntilDone would not do here,
        // as it goes on reading through the pointer after the reset.
        while (req && std::chrono::steady_clock::now() < end) {
            world.Step(0);
            HttpClient::WaitForActivity(10);
        }
        // Some more rounds give a late chunk or completion the chance to turn up before the counts
        // are checked.
        for (int i = 0; i < 20; ++i) {
            world.Step(0);
            HttpClient::WaitForActivity(5);
        }
        EXPECT_EQ(chunks, 1);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(HttpClient::ActiveCount(), 0);
        // Holds for both rounds: a released request reports itself as aborted too.
        EXPECT_TRUE(other->IsAborted());
    }
}

TEST(HttpClient, ARequestSentFromAChunkHandlerRuns) {
    TestWorld world;
    LoopbackHttpServer server;
    server.SetRule("/big", HttpRule().Body(std::string(2048, 'b')).Chunks(512, 5));
    server.SetRule("/next", HttpRule().Body("next"));
    std::shared_ptr<HttpRequest> next;
    HttpRequestOptions o;
    o.url = server.Url("/big");
    o.onChunk = [&](std::span<const uint8_t>) {
        // Sends while the client is in the middle of handing out a chunk. The check keeps it to
        // one new request, though the handler runs again for later chunks.
        if (!next) next = Get(server.Url("/next"));
        return true;
    };
    auto first = HttpClient::Send(std::move(o), nullptr);
    ASSERT_TRUE(PumpUntilDone(world, first));
    // Waiting reads through the pointer, so a handler that did not run has to end the test here.
    ASSERT_TRUE(next);
    ASSERT_TRUE(PumpUntilDone(world, next));
    EXPECT_TRUE(first->Succeeded());
    EXPECT_TRUE(next->Succeeded()) << next->Error();
    EXPECT_EQ(next->Text(), "next");
}
