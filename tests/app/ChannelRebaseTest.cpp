// The host's --content-server: which values it takes, and the channel table it leaves behind.
#include "app/ChannelRebase.h"
#include "app/HostOptions.h"
#include "src/base/platform/RemoteAddress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GameInfo::RemoteAddress;

// An accepted value comes back as its origin, without a closing slash; a refused one comes back as
// an empty string. The port cases sit on both edges of the range: 0 and 65536 are refused, 65535
// is taken.
TEST(ContentServerOption, OnlyAPlainHttpOriginIsTaken) {
    const struct {
        const char* in;
        const char* origin;
    } cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
        {"https://content.example", "https://content.example"},
        {"http://[::1]:9000", "http://[::1]:9000"},
        {"ftp://127.0.0.1", ""},
        {"127.0.0.1:8080", ""},
        {"http://", ""},
        {"http://:8080", ""},
        {"http://host/path", ""},
        {"http://host?x=1", ""},
        {"http://user@host", ""},
        {"http://host name", ""},
        {"http://127.0.0.1:0", ""},
        {"http://127.0.0.1:65535", "http://127.0.0.1:65535"},
        {"http://127.0.0.1:65536", ""},
        {"http://127.0.0.1:99999", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Host::ContentServerOrigin(c.in), c.origin) << c.in;

    std::vector<std::string> args = {"quarn_host", "--content-server", "http://127.0.0.1:1/", "--debug-log"};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay unchanged while argv is in use.
    for (auto& a : args) argv.push_back(a.data());
    Host::Options o;
    EXPECT_EQ(Host::Parse(static_cast<int>(argv.size()), argv.data(), o), 0);
    // No mode flag was given, so Boot is the mode expected by default.
    EXPECT_EQ(o.mode, Host::Options::Mode::Boot);
    EXPECT_EQ(o.contentServer, "http://127.0.0.1:1");
    EXPECT_TRUE(o.debugLog);
    args = {"quarn_host", "--launch", "--content-server", "file:///etc"};
    // Assigning args anew made the old pointers stale; they are dropped before the list is
    // refilled.
    argv.clear();
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    EXPECT_EQ(Host::Parse(static_cast<int>(argv.size()), argv.data(), o), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--content-server"), std::string::npos);
    // The options object is reused from the first parse, so Launch shows that --launch was taken
    // in even though the later value was refused.
    EXPECT_EQ(o.mode, Host::Options::Mode::Launch);
}

// Scheme, host and port are swapped, and everything from the first slash or question mark after
// the host is kept. Text without a scheme, such as "version?", passes through unchanged.
TEST(ChannelRebase, EveryAddressOfTheAppliedChannelGoesToTheServer) {
    const struct {
        const char* url;
        const char* out;
    } cases[] = {
        {"https://api-1.invalid/api/v2/", "http://127.0.0.1:5000/api/v2/"},
        {"https://content.invalid/client_api/v1/buckets/b/x/?path=Res",
         "http://127.0.0.1:5000/client_api/v1/buckets/b/x/?path=Res"},
        {"https://content.invalid?path=Res", "http://127.0.0.1:5000?path=Res"},
        {"http://version.invalid:8081", "http://127.0.0.1:5000"},
        {"version?", "version?"},
    };
    for (const auto& c : cases) EXPECT_EQ(Host::RebaseOrigin(c.url, "http://127.0.0.1:5000"), c.out) << c.url;

    const std::string origin = "http://127.0.0.1:5000";
    for (int channel : {4, 5, 6, 7}) {
        // Each round starts from the build's table, so a channel is not tested on addresses
        // already rebased by the round before.
        RemoteAddress::ResetToBuildDefaults();
        // Rebased before the channel is chosen, so the addresses checked below are those the
        // change of channel takes from the table.
        Host::RebaseChannelTable(origin);
        RemoteAddress::ChangeGameChannel(channel);
        EXPECT_EQ(RemoteAddress::GetVersionPath(), origin + "/api/v2/version?") << channel;
        // Finding the prefix at position 0 means the address starts with it; the rest differs by
        // channel and is left open.
        EXPECT_EQ(RemoteAddress::RemoteAddressStr.rfind(origin + "/client_api/v1/buckets/", 0), 0u)
            << channel << ": " << RemoteAddress::RemoteAddressStr;
        // Moving on to the next domain must not lead away from the server either.
        RemoteAddress::SetNextDomain();
        EXPECT_EQ(RemoteAddress::CurrentDomain, origin + "/api/v2/") << channel;
    }
    // The address table is static, so it is put back for the tests that run later in this process.
    RemoteAddress::ResetToBuildDefaults();
}

}  // namespace
