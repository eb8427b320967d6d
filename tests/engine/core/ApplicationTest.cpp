/*
 * Checks which strings OpenURL accepts, with a lambda in place of a real opener. The accepted
 * cases are gathered into one list and compared with what the opener received and with what
 * OpenedUrls recorded, so order counts as well as content.
 */
#include "engine/core/Application.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using Engine::Application;

namespace {

TEST(Application, OpensOnlyWebAddressesThroughTheOpener) {
    TestWorld world;
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    struct Case {
        const char* url;
        bool opens;
    };
    // The cases fix these rules: the scheme matches in any letter case, the host must not be
    // empty, and a space or newline refuses the whole address.
    const Case cases[] = {
        {"https://example.invalid/get", true},
        {"HTTP://example.invalid/a?b=c", true},
        {"http://127.0.0.1:8080/", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://x", false},
        {"https://", false},
        {"http:///path", false},
        {"https://example.invalid/a b", false},
        {"https://example.invalid/\n", false},
        {"example.invalid", false},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Application::OpenURL(c.url), c.opens);
        if (c.opens) expected.push_back(c.url);
    }
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(Application::OpenedUrls(), expected);
    EXPECT_TRUE(world.Capture().Contains("is not an http or https address"));

    // Reset empties the record and drops the opener, so opened stays at its three entries.
    Application::Reset();
    EXPECT_TRUE(Application::OpenedUrls().empty());
    EXPECT_TRUE(Application::OpenURL("https://example.invalid/"));  // recorded and logged, no opener
    EXPECT_EQ(opened.size(), expected.size());
}

}  // namespace
