/*
 * Checks the decisions behind the boot screen without building any screen. A channel text selects
 * a table row, a version reply decides between running and updating, and a pass number gives the
 * pause before a retry. Byte counts and fractions become the download texts, and DownloadCues
 * turns a series of percentages into at most two animation starts.
 */
#include "src/boot/BootChannel.h"
#include "src/boot/BootProgressText.h"
#include "src/boot/VersionReply.h"

#include <gtest/gtest.h>

using namespace Quarn;

namespace {

TEST(BootChannel, ChannelTable) {
    struct Case {
        const char* data;
        int channel;
        bool viewerOff;
        const char* prefix;  // null: the version text stays
    };
    // The text must match a key whole, so "01" is not "1". Unknown texts fall back to channel 1,
    // but unlike "1" they leave the log viewer on and give no prefix.
    const Case cases[] = {
        {"0", 0, false, "CN_Development_"}, {"1", 1, true, "CN_Development_"},
        {"2", 2, true, "CN_Development_"},  {"3", 3, true, "CN_Development_"},
        {"4", 4, true, "GAT_Release_"},     {"5", 5, true, "JP_Release_"},
        {"6", 6, true, "GAT_Development_"}, {"7", 7, true, "JP_Development_"},
        {"8", 1, false, nullptr},           {"", 1, false, nullptr},
        {"abc", 1, false, nullptr},         {"01", 1, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        auto row = BootChannel::ForData(c.data);
        EXPECT_EQ(row.Channel, c.channel);
        EXPECT_EQ(row.DisableLogViewer, c.viewerOff);
        EXPECT_EQ(row.VersionPrefix.has_value(), c.prefix != nullptr);
        if (c.prefix) {
            EXPECT_EQ(*row.VersionPrefix, c.prefix);
        }
    }
    EXPECT_EQ(BootChannel::VersionParams("JP", "0.7.1"), "channel=JP&version=0.7.1&os=android");
}

TEST(VersionReply, RunOrUpdate) {
    struct Case {
        const char* reply;
        bool parses;
        bool runs;
        const char* url;
    };
    // A reply allows the run when its version equals the running one or its type reads as "0". The
    // first row runs on the version despite type 1, the second on the type despite version 0.8.0.
    // A missing version matches nothing, and 0.7 is not 0.7.1.
    const Case cases[] = {
        {R"({"version":"0.7.1","type":"1","url":"https://example.invalid/get"})", true, true,
         "https://example.invalid/get"},
        {R"({"version":"0.8.0","type":"0"})", true, true, ""},
        {R"({"version":"0.8.0","type":0})", true, true, ""},
        {R"({"version":"0.8.0","type":1,"url":"https://example.invalid/get"})", true, false,
         "https://example.invalid/get"},
        {R"({"version":"0.8.0","type":0.0})", true, false, ""},  // "0.0" is not the text "0"
        {R"({"type":"1","url":"file:///etc/passwd"})", true, false, "file:///etc/passwd"},
        {R"({"version":0.7,"type":"1"})", true, false, ""},
        {"<html>maintenance</html>", false, false, ""},
        {"[]", false, false, ""},
        {"", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        auto reply = VersionReply::Parse(c.reply);
        // A mismatch ends the test here, so the lines below only read a reply that was parsed.
        ASSERT_EQ(reply.has_value(), c.parses);
        if (!reply) continue;
        EXPECT_EQ(reply->AllowsRun("0.7.1"), c.runs);
        EXPECT_EQ(reply->url, c.url);
    }
    // Converted to a number and back, 1.10 would become "1.1" and no longer match.
    EXPECT_TRUE(VersionReply::Parse(R"({"version":1.10})")->AllowsRun("1.10"));  // numbers keep their text
}

TEST(VersionReply, PausesGrowToThirtySeconds) {
    // The values fit 2 to the power of the pass, held between 2 and 30: pass 0 gives 1, raised to
    // 2, and pass 5 gives 32, cut to 30.
    const float expected[] = {2, 2, 4, 8, 16, 30, 30, 30};
    for (int pass = 0; pass < 8; ++pass) EXPECT_EQ(VersionRetryPause(pass), expected[pass]) << pass;
}

TEST(BootProgressText, SizePercentAndProgress) {
    struct Case {
        int64_t bytes;
        const char* prompt;
    };
    // A megabyte is 1048576 bytes, so 1572864 gives 1.5. The integer division 1048576 * 3 / 20
    // gives 157286, just under 0.15 MB, which rounds down to 0.1. Five gigabytes need the 64-bit
    // type.
    const Case cases[] = {
        {1572864, "Tip1:1.5MB"},          {262144, "Tip1:0.3MB"},  // 0.25 rounds half away from zero
        {1048576 * 3 / 20, "Tip1:0.1MB"}, {1, "Tip1:0.0MB"},      {int64_t{5} << 30, "Tip1:5120.0MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(BootProgressText::SizePrompt("Tip1:", BootProgressText::TotalMegabytes(c.bytes)), c.prompt);
    }
    // The percentage is cut, not rounded, so 99.9 does not yet show as 100%.
    EXPECT_EQ(BootProgressText::PercentText(0.999f), "99%");
    EXPECT_EQ(BootProgressText::PercentText(1.0f), "100%");
    EXPECT_EQ(BootProgressText::PercentText(0.0f), "0%");
    EXPECT_EQ(BootProgressText::ProgressText(0.5f, 1.0f), "0.5MB/1.0MB");
    EXPECT_EQ(BootProgressText::ProgressText(0.25f, 1.0f), "0.3MB/1.0MB");
}

TEST(DownloadCues, TwoCuesEachAfterTheLastCompleted) {
    struct Case {
        const char* label;
        std::vector<float> percents;
        std::vector<int> finishAfter;  // indices after which the cue animation completes
        int cues;
    };
    // The first cue starts from one half on, 0.5 included, and the second at 1.0 once the first
    // has finished. A jump from 0.3 to 1.0 skips the first cue and so gets none, and repeating 1.0
    // starts no third.
    const Case cases[] = {
        {"half then whole, first cue completed", {0.2f, 0.6f, 0.9f, 1.0f}, {1}, 2},
        {"half then whole, first cue still playing", {0.2f, 0.6f, 0.9f, 1.0f}, {}, 1},
        {"straight from below half to whole", {0.3f, 1.0f, 1.0f}, {0, 1, 2}, 0},
        {"whole repeated after both cues", {0.5f, 1.0f, 1.0f, 1.0f}, {0, 1, 2, 3}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        DownloadCues cues;
        int started = 0;
        for (size_t i = 0; i < c.percents.size(); ++i) {
            started += cues.Step(c.percents[i]) ? 1 : 0;
            // The finish is reported after the step of the same index, so a cue started by that
            // step is over before the next percentage arrives.
            if (std::find(c.finishAfter.begin(), c.finishAfter.end(), static_cast<int>(i)) != c.finishAfter.end())
                cues.CueFinished();
        }
        EXPECT_EQ(started, c.cues);
    }
}

}  // namespace
