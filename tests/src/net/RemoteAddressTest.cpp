/*
 * Checks the static channel table: the addresses taken from the build settings, what each channel
 * type sets, and how a host is picked by weight and replaced after a failure. The fixture swaps
 * the random source for a fixed draw, so each weighted choice has one known answer.
 * ChangeGameChannel and SetNextDomain alter shared static lists, which is why tests and table rows
 * start from ResetToBuildDefaults.
 */
#include "src/base/platform/NetSettings.h"
#include "src/base/platform/RemoteAddress.h"

#include <gtest/gtest.h>

#include <climits>

using GameInfo::DomainWeight;
using GameInfo::RemoteAddress;

namespace {

// The random source returns nextDraw whatever the bound is and stores the bound in lastBound, so a
// test sets the draw first and can then check the total weight that was asked for.
struct ChannelTableTest : ::testing::Test {
    int64_t nextDraw = 0;
    int64_t lastBound = 0;
    void SetUp() override {
        RemoteAddress::ResetToBuildDefaults();
        RemoteAddress::SetRandomSource([this](int64_t bound) {
            lastBound = bound;
            return nextDraw;
        });
    }
    void TearDown() override {
        // The installed lambda captures this fixture, so it must be gone before the fixture is
        // destroyed.
        RemoteAddress::SetRandomSource(nullptr);
        RemoteAddress::ResetToBuildDefaults();
    }
    // Returns a copy, so the text stays valid when a later channel change replaces the list; at()
    // throws on an index outside it.
    static std::string Main(int i) { return RemoteAddress::domainWeights.at(static_cast<size_t>(i)).domain; }
};

std::string Api(std::string_view host, bool https = true) {
    return (https ? "https://" : "http://") + std::string(host) + "/api/v2/";
}

}  // namespace

TEST_F(ChannelTableTest, ContentAddressesAndListsComeFromTheBuildSettings) {
    EXPECT_EQ(RemoteAddress::BelmoRemoteAddressStr, "https://" + std::string(NetSettings::kContentHost) +
                                                        "/client_api/v1/buckets/" +
                                                        std::string(NetSettings::kContentBuckets[0]) +
                                                        "/release_by_badge/latest/entry_by_path/content/?path=Res");
    EXPECT_EQ(RemoteAddress::RemoteAddressStr, RemoteAddress::BelmoRemoteAddressStr2);
    const auto& h = NetSettings::kApiHosts;
    // The ids count from 1 and the weights are equal; the fourth host is the one reached over
    // plain http.
    EXPECT_EQ(RemoteAddress::domainWeights,
              (std::vector<DomainWeight>{
                  {1, Api(h[0]), 100}, {2, Api(h[1]), 100}, {3, Api(h[2]), 100}, {4, Api(h[3], false), 100}}));
    EXPECT_EQ(RemoteAddress::domainWeightsJAP.size(), 2u);
    // An unconfigured build reaches nothing outside the machine.
    EXPECT_TRUE(NetSettings::kContentHost.ends_with(".invalid"));
    // The .invalid top-level domain is reserved and never resolves.
    EXPECT_TRUE(NetSettings::kDevelopmentHost.ends_with(".invalid"));
}

TEST_F(ChannelTableTest, ChangeGameChannelAppliesEachRow) {
    const std::string dev(NetSettings::kDevelopmentHost);
    // Both hosts are copied before the first channel change, because type 0 cuts the main list
    // down to one entry.
    const std::string main0 = Main(0);
    const std::string jap0 = RemoteAddress::domainWeightsJAP[0].domain;
    struct Row {
        int type;
        std::string content, channel, language;
        size_t listSize;
        std::string current, versionPath;
    };
    // Types 2, 3, -1 and 8 are expected to leave this path as the reset set it, so an unlisted
    // number such as -1 or 8 is neither an error nor a change here.
    const std::string defaultVersionPath = RemoteAddress::versionPath;
    const std::vector<Row> rows = {
        {0, RemoteAddress::BelmoRemoteAddressStr2, "Belmo", "Japanese", 1, "http://" + dev + ":8081/api/v1/",
         "http://" + dev + ":8081/api/v1/version?"},
        {1, RemoteAddress::BelmoRemoteAddressStr, "Belmo", "Chinese", 4, "",
         "http://" + dev + ":8082/version?channel="},
        {4, RemoteAddress::GATAndroidAddressStr, "ZOD", "TraditionalChinese", 4, main0, main0 + "version?"},
        {5, RemoteAddress::JapaneseAndroidAddressStr, "JP", "Japanese", 2, jap0, jap0 + "version?"},
        {6, RemoteAddress::GATAddressStrAndroidTest, "ZOD", "TraditionalChinese", 4, main0, main0 + "version?"},
        {7, RemoteAddress::JAPAndroidTestRemoteAddressStr, "JP", "Japanese", 2, jap0, jap0 + "version?"},
        {2, RemoteAddress::BelmoRemoteAddressStr2, "Belmo", "Chinese", 4, "", defaultVersionPath},
        {3, RemoteAddress::BelmoRemoteAddressStr2, "Belmo", "Chinese", 4, "", defaultVersionPath},
        {-1, RemoteAddress::BelmoRemoteAddressStr2, "Belmo", "Chinese", 4, "", defaultVersionPath},
        {8, RemoteAddress::BelmoRemoteAddressStr2, "Belmo", "Chinese", 4, "", defaultVersionPath},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.type);
        // Without a reset for each row, a value that one type leaves alone could still hold what
        // the previous type wrote.
        RemoteAddress::ResetToBuildDefaults();
        RemoteAddress::ChangeGameChannel(r.type);
        EXPECT_EQ(RemoteAddress::RemoteAddressStr, r.content);
        EXPECT_EQ(RemoteAddress::GameChannel, r.channel);
        EXPECT_EQ(RemoteAddress::Language, r.language);
        EXPECT_EQ(RemoteAddress::domainWeights.size(), r.listSize);
        EXPECT_EQ(RemoteAddress::CurrentDomain, r.current);
        EXPECT_EQ(RemoteAddress::versionPath, r.versionPath);
    }
    RemoteAddress::ResetToBuildDefaults();
    RemoteAddress::ChangeGameChannel(1);
    // The getter gives the bare suffix here, although the versionPath field of channel 1 holds a
    // full address.
    EXPECT_EQ(RemoteAddress::GetVersionPath(), "version?");
    EXPECT_EQ(RemoteAddress::GetBindAccountPath(), "bind_account");
}

TEST_F(ChannelTableTest, WeightedDrawAtItsBoundaries) {
    struct Case {
        std::vector<int32_t> weights;
        int64_t draw;
        int expectedIndex;  // -1: CurrentDomain
        int64_t expectedBound;
    };
    // Each entry owns a half-open range of the draw: with four weights of 100, a draw of 99 still
    // picks index 0 and 100 picks index 1. Negative weights count as zero, so {100, -50, 100} has
    // a bound of 200 and a draw of 100 lands on index 2. If no weight is positive the first entry
    // wins, and an empty list falls back to CurrentDomain. The INT_MAX pair needs a 64-bit sum.
    const std::vector<Case> cases = {
        {{100, 100, 100, 100}, 0, 0, 400},
        {{100, 100, 100, 100}, 99, 0, 400},
        {{100, 100, 100, 100}, 100, 1, 400},
        {{100, 100, 100, 100}, 399, 3, 400},
        {{0, 100}, 0, 1, 100},
        {{0, 100}, 99, 1, 100},
        {{-50, 100}, 0, 1, 100},
        {{100, -50, 100}, 100, 2, 200},
        {{0, 0}, 0, 0, 0},
        {{INT_MAX, INT_MAX}, INT_MAX, 1, 2ll * INT_MAX},
        {{}, 0, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.weights) + " draw " + std::to_string(c.draw));
        std::vector<DomainWeight> list;
        for (size_t i = 0; i < c.weights.size(); ++i)
            list.push_back({int32_t(i + 1), "https://h" + std::to_string(i) + "/", c.weights[i]});
        RemoteAddress::SetDomainWeights(list);
        RemoteAddress::CurrentDomain = "current/";
        nextDraw = c.draw;
        // Cleared for each case, so an expected bound of 0 also fits a choice made without asking
        // for a draw.
        lastBound = 0;
        std::string expected = c.expectedIndex < 0 ? "current/" : list[size_t(c.expectedIndex)].domain;
        EXPECT_EQ(RemoteAddress::GetRandomDomain(), expected);
        EXPECT_EQ(lastBound, c.expectedBound);
    }
}

TEST_F(ChannelTableTest, FailOverSequences) {
    // Every host of the main list fails in turn; then the first entry is chosen for good.
    RemoteAddress::ChangeGameChannel(4);
    // A draw of 0 takes the first entry that still has weight. The visits move on one host at a
    // time because a failed host stops counting, and once all have failed the all-zero rule gives
    // the first entry.
    nextDraw = 0;
    std::vector<std::string> visited{RemoteAddress::CurrentDomain};
    for (int i = 0; i < 5; ++i) {
        RemoteAddress::SetNextDomain();
        visited.push_back(RemoteAddress::CurrentDomain);
    }
    EXPECT_EQ(visited, (std::vector<std::string>{Main(0), Main(1), Main(2), Main(3), Main(0), Main(0)}));

    // Channel 1 starts without a current host: the first step appends it with weight 0.
    RemoteAddress::ResetToBuildDefaults();
    RemoteAddress::ChangeGameChannel(1);
    // The weights are now 100, 100, 100, 100 and 0, so 250 falls in the third range, 200 to 299,
    // which is index 2.
    nextDraw = 250;
    RemoteAddress::SetNextDomain();
    ASSERT_EQ(RemoteAddress::domainWeights.size(), 5u);
    EXPECT_EQ(RemoteAddress::domainWeights.back(), (DomainWeight{0, "", 0}));
    EXPECT_EQ(RemoteAddress::CurrentDomain, Main(2));

    // A single host (channel 0) is kept.
    RemoteAddress::ResetToBuildDefaults();
    RemoteAddress::ChangeGameChannel(0);
    const std::string only = RemoteAddress::CurrentDomain;
    RemoteAddress::SetNextDomain();
    EXPECT_EQ(RemoteAddress::CurrentDomain, only);
    // The weight is kept too, so the only host is not marked as failed.
    EXPECT_EQ(RemoteAddress::domainWeights[0].weight, 100);
}
