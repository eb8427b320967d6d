/*
 * Checks account binding in three parts: how a server reply is read, how the token is built, and
 * how a request moves between API bases. FakeHosts replaces the network through
 * AccountBinding::Seams and answers inside Get, so a whole Send, retries included, is over when
 * the call returns. The tests then compare the URLs asked for, the number of base switches and the
 * outcomes delivered.
 */
#include "src/net/AccountBinding.h"
#include "src/net/BindAccountReply.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Quarn;

namespace {

TEST(BindAccountReply, ResultCodeAndAccount) {
    TestWorld world;
    struct Case {
        const char* reply;
        bool success;
    };
    // Success needs both a ResultCode of integer 1 or string "1" and a BindAccount that is a
    // non-empty string. The number 1.0 is refused, and so is an account given as a number. On
    // failure the account is left blank, even if the reply carried one.
    const Case cases[] = {
        {R"({"ResultCode":1,"BindAccount":"G-7"})", true},
        {R"({"ResultCode":"1","BindAccount":"G-7"})", true},
        {R"({"ResultCode":"0","BindAccount":"G-7"})", false},
        {R"({"ResultCode":1.0,"BindAccount":"G-7"})", false},
        {R"({"ResultCode":2,"BindAccount":"G-7"})", false},
        {R"({"BindAccount":"G-7"})", false},
        {R"({"ResultCode":1})", false},
        {R"({"ResultCode":1,"BindAccount":7})", false},
        {R"({"ResultCode":1,"BindAccount":""})", false},
        {"<html>502</html>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        auto r = BindAccountReply::Read(c.reply);
        EXPECT_EQ(r.Success, c.success);
        EXPECT_EQ(r.BindAccount, c.success ? "G-7" : "");
    }
}

// The token is compared as a whole, so a change in field order, encoding or padding fails here
// even if the values stay the same.
TEST(AccountBinding, TokenOfTheGuestAndPlatformAccounts) {
    // Computed once with Python's hmac, hashlib and base64 modules (key "k3y").
    EXPECT_EQ(
        AccountBinding::BuildToken("V-1", "PW-1", "Belmo", "7", "k3y"),
        "eyJ0eXAiOiJKV1QiLCJhbGciOiJIUzI1NiJ9."
        "eyJhY2NvdW50IjoiVi0xIiwicGFzc3dvcmQiOiI2ZGE1OTY4ZTU3OTlmY2I1YmMwZGIyMjlkN2MwNWQ3NTkxZDM5OTExMTVmZmUyNWExNDE1"
        "Mzc5MmJkMzhkM2MxIiwiY2hhbm5lbCI6IkJlbG1vIiwiYmluZF9hY2NvdW50IjoiRy03IiwiYmluZF9wYXNzd29yZCI6ImU4N2E0NzgzODg3"
        "ZDMwMWRlNjYyMDZiODI5Y2JjZGZjOWRhYzUxMTFhZGQ4M2YyZmVkZGIwODQzOGZhYTk2NmIifQ."
        "gymBeGvS-0Cnh5fZOUebrmrQe6SD4PlUw7x3-gNd-0E");
}

// A scripted API host list: each GET answers with the next scripted reply, to the current base.
struct FakeHosts {
    std::vector<std::string> bases = {"http://a.invalid/api/", "http://b.invalid/api/"};
    size_t current = 0;
    std::vector<std::pair<bool, std::string>> replies;  // hasError, value; the last one repeats
    std::vector<std::string> urls;
    int nextDomainCalls = 0;

    // ApiBaseCount is a copy taken now, while the lambdas read the live members through this. Set
    // bases before calling Seams, and keep the FakeHosts alive as long as the binding.
    AccountBinding::Seams Seams() {
        return {.Get =
                    [this](const std::string& url, AccountBinding::Reply reply) {
                        urls.push_back(url);
                        // The URL is already recorded, so the first request reads index 0. Later
                        // ones stop at the last reply: with one reply, the second request gets
                        // min(1, 0) = 0. replies must hold at least one entry.
                        auto r = replies[std::min(urls.size() - 1, replies.size() - 1)];
                        reply(r.first, r.second);
                    },
                .BindAccountPath = [this] { return bases[current] + "bind_account"; },
                .SetNextDomain =
                    [this] {
                        ++nextDomainCalls;
                        current = (current + 1) % bases.size();
                    },
                .ApiBaseCount = static_cast<int>(bases.size())};
    }
};

TEST(AccountBinding, FailsOverOncePerApiBaseThenRefuses) {
    TestWorld world;
    FakeHosts hosts;
    hosts.replies = {{true, "HTTP 500"}};
    AccountBinding binding(hosts.Seams());
    std::vector<BindAccountReply> outcomes;
    binding.Send("tok.en.sig", [&](const BindAccountReply& r) { outcomes.push_back(r); });
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].Success);
    EXPECT_EQ(hosts.urls, (std::vector<std::string>{"http://a.invalid/api/bind_account?token=tok.en.sig",
                                                    "http://b.invalid/api/bind_account?token=tok.en.sig"}));
    // Two bases give two passes but one switch: after the last failure the binding reports instead
    // of moving on.
    EXPECT_EQ(hosts.nextDomainCalls, 1);

    // One base: a single pass. Nothing of the address or the token reaches the console.
    FakeHosts single;
    single.bases = {"http://a.invalid/api/"};
    single.replies = {{true, "timeout"}};
    AccountBinding one(single.Seams());
    one.Send("tok.en.sig", [](const BindAccountReply&) {});
    EXPECT_EQ(single.urls.size(), 1u);
    EXPECT_EQ(single.nextDomainCalls, 0);
    for (const auto& line : world.Capture().Texts()) {
        EXPECT_EQ(line.find("tok.en.sig"), std::string::npos);
        EXPECT_EQ(line.find("a.invalid"), std::string::npos);
    }
}

TEST(AccountBinding, SecondBaseAnswersAndASendFromTheCallbackStartsAfresh) {
    TestWorld world;
    FakeHosts hosts;
    // The first Send uses replies 0 and 1: an error, then the success on the second base. The Send
    // made inside its callback gets reply 2 for both of its passes and fails.
    hosts.replies = {{true, "HTTP 500"}, {false, R"({"ResultCode":1,"BindAccount":"G-7"})"}, {true, "x"}};
    AccountBinding binding(hosts.Seams());
    std::vector<BindAccountReply> outcomes;
    binding.Send("first", [&](const BindAccountReply& r) {
        outcomes.push_back(r);
        // Sent while the first Send is still on the stack, so the binding must have closed its own
        // run before calling back, or this one would inherit a used-up pass count.
        binding.Send("second", [&](const BindAccountReply& again) { outcomes.push_back(again); });
    });
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[0].Success);
    EXPECT_EQ(outcomes[0].BindAccount, "G-7");
    EXPECT_FALSE(outcomes[1].Success);
    // The second Send had its own two passes.
    ASSERT_EQ(hosts.urls.size(), 4u);
    EXPECT_NE(hosts.urls[2].find("token=second"), std::string::npos);
    // The count runs on across sends: two passes for each of the two.
    EXPECT_EQ(binding.passesMade(), 4);
}

}  // namespace
