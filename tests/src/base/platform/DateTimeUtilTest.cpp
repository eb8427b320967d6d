/*
 * Checks the time helpers against a clock that stands still and a zone chosen by each test. Two
 * scales are in play: GetTimeStamp gives Unix time, while ConvertToTimeStamp counts seconds from
 * 1970-01-01 00:00 on the local clock. In Shanghai the second runs 28800 s ahead of the first, and
 * in UTC they agree. Clock, zone name and the TZ variable are shared by the whole process, so
 * tests that change them must put them back.
 */
#include "src/base/platform/DateTimeUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/Console.h"

using Quarn::DateTime;
using Quarn::DateTimeUtil;

namespace {

constexpr int64_t kUnixNow = 1700000000;  // 2023-11-14 22:13:20 UTC, 2023-11-15 06:13:20 in Shanghai
constexpr int64_t kShanghaiOffset = 8 * 3600;

std::chrono::system_clock::time_point At(int64_t seconds, int64_t millis = 0) {
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds) + std::chrono::milliseconds(millis));
}

// Fixes the zone and the clock for one test and restores both after it.
class TimeFixture : public ::testing::Test {
protected:
    void SetUp() override { UseClock(At(kUnixNow)); }
    void TearDown() override {
        // These settings belong to DateTimeUtil, not to the fixture, and would otherwise carry
        // over into the next test.
        DateTimeUtil::SetTimeZoneName("");
        DateTimeUtil::SetClock(nullptr);
    }
    void UseClock(std::chrono::system_clock::time_point t) {
        // The lambda keeps its own copy of t, so each reading returns the same moment until the
        // clock is set again.
        DateTimeUtil::SetClock([t] { return t; });
    }
    void UseShanghai() { DateTimeUtil::SetTimeZoneName("Asia/Shanghai"); }
    void UseFallback() { DateTimeUtil::SetTimeZoneName("Nowhere/NoSuchZone"); }
};

DateTime Dt(int y, unsigned m, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return DateTimeUtil::MakeDateTime(y, m, d, h, mi, s);
}

}  // namespace

TEST_F(TimeFixture, UnixTimeRoundsHalfToEven) {
    UseShanghai();
    EXPECT_EQ(DateTimeUtil::GetTimeStamp(false), kUnixNow);
    EXPECT_EQ(DateTimeUtil::GetTimeStamp(true), kUnixNow * 1000);
    // kUnixNow is even, so a reading half a second later falls back to it. From the odd second
    // after it, the half goes up to kUnixNow + 2, and 501 ms is past the tie and simply rounds up.
    UseClock(At(kUnixNow, 500));
    EXPECT_EQ(DateTimeUtil::GetTimeStamp(false), kUnixNow) << "tie to the even second";
    UseClock(At(kUnixNow + 1, 500));
    EXPECT_EQ(DateTimeUtil::GetTimeStamp(false), kUnixNow + 2);
    UseClock(At(kUnixNow, 501));
    EXPECT_EQ(DateTimeUtil::GetTimeStamp(false), kUnixNow + 1);
    // The same rule holds for milliseconds: 1.5 ms lies between 1 and 2 and goes to the even 2.
    UseClock(std::chrono::system_clock::time_point(std::chrono::microseconds(kUnixNow * 1000000 + 1500)));
    EXPECT_EQ(DateTimeUtil::GetTimeStamp(true), kUnixNow * 1000 + 2);
}

TEST_F(TimeFixture, ZoneEpochSecondsInShanghaiRunAheadOfUnixTime) {
    UseShanghai();
    // Local midnight gives exactly one day, with no zone offset taken off.
    EXPECT_EQ(DateTimeUtil::ConvertToTimeStamp(Dt(1970, 1, 2)), 86400);
    EXPECT_EQ(DateTimeUtil::ConvertToTimeStamp(DateTimeUtil::Now()), kUnixNow + kShanghaiOffset);
    EXPECT_EQ(DateTimeUtil::GetNextDayZeroTimeStamp(), 1700092800) << "2023-11-16 00:00 local";
    EXPECT_EQ(DateTimeUtil::GetTimesDot(86400), "1970-01-02 00:00:00");
    EXPECT_EQ(DateTimeUtil::GetTimesDot(static_cast<int32_t>(kUnixNow + kShanghaiOffset)), "2023-11-15 06:13:20");
    EXPECT_EQ(DateTimeUtil::GetTimesDot(-1), "1969-12-31 23:59:59");
    // Countdowns compare zone-epoch readings with the local clock, so the offset shows.
    EXPECT_EQ(DateTimeUtil::GetTimesDan(static_cast<int32_t>(kUnixNow + 100)),
              std::chrono::seconds(100 - kShanghaiOffset));
    // The span for the stamp 100 s ahead is 100 - 28800 = -28700 s, while a stamp 50 s back gives
    // 50 + 28800 = 28850 s. The negative value above is therefore intended.
    EXPECT_EQ(DateTimeUtil::GetTimesDan(static_cast<int32_t>(kUnixNow - 50)),
              std::chrono::seconds(50 + kShanghaiOffset));
    // This variant gives the distance from the local reading without a sign: the stamp lies 28800
    // - 30 = 28770 s behind it, and the next one 30 s ahead.
    EXPECT_EQ(DateTimeUtil::GetTimesDan_T(kUnixNow + 30), kShanghaiOffset - 30);
    EXPECT_EQ(DateTimeUtil::GetTimesDan_T(kUnixNow + kShanghaiOffset + 30), 30);
}

TEST_F(TimeFixture, UtcFallbackIsLoggedAndBothScalesAgree) {
    UseFallback();
    // Must exist before the zone is looked up, because it is the lookup that writes the error.
    Engine::ConsoleCapture capture;
    const date::time_zone* zone = DateTimeUtil::GetTimeZoneInfo();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->name(), "UTC");
    ASSERT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(capture.Texts(Engine::LogLevel::Error)[0].rfind("TimeZoneNotFoundException: ", 0), 0u)
        << capture.Texts(Engine::LogLevel::Error)[0];

    EXPECT_EQ(DateTimeUtil::ConvertToTimeStamp(DateTimeUtil::Now()), kUnixNow);
    EXPECT_EQ(DateTimeUtil::ConvertToTimeStamp(Dt(1970, 1, 2)), 86400);
    // The clock stands at 22:13:20 UTC, so midnight is 6400 s away: 1700000000 + 6400.
    EXPECT_EQ(DateTimeUtil::GetNextDayZeroTimeStamp(), 1700006400) << "2023-11-15 00:00 UTC";
    EXPECT_EQ(DateTimeUtil::GetTimesDot(86400), "1970-01-02 00:00:00");
    EXPECT_EQ(DateTimeUtil::GetTimesDan(static_cast<int32_t>(kUnixNow + 100)), std::chrono::seconds(100));
    EXPECT_EQ(DateTimeUtil::GetTimesDan(static_cast<int32_t>(kUnixNow - 50)), std::chrono::seconds(50));
    EXPECT_EQ(DateTimeUtil::GetTimesDan_T(kUnixNow - 30), 30);
}

TEST_F(TimeFixture, StampsPast2038AreNotCut) {
    UseShanghai();
    EXPECT_EQ(DateTimeUtil::ConvertToTimeStamp(Dt(2040, 1, 1)), 2208988800);
    // The clock takes Unix time, so the offset is taken off the local stamp first. 2208988800 is
    // already above the 32-bit limit of 2147483647.
    UseClock(At(2208988800 - kShanghaiOffset + 10));  // 2040-01-01 00:00:10 local
    EXPECT_EQ(DateTimeUtil::GetNextDayZeroTimeStamp(), 2208988800 + 86400);
    EXPECT_EQ(DateTimeUtil::GetTimesDan_T(2208988800 + 100), 90);
    // A stamp this far out has no calendar date, so it is refused rather than wrapped.
    EXPECT_THROW(DateTimeUtil::GetTimesDan_T(INT64_MAX), std::out_of_range);
}

TEST_F(TimeFixture, ConvertRoundsSubSecondReadingsHalfToEven) {
    using namespace std::chrono_literals;
    EXPECT_EQ(DateTimeUtil::ConvertToTimeStamp(Dt(1970, 1, 1, 0, 0, 2) + 500ms), 2);
    EXPECT_EQ(DateTimeUtil::ConvertToTimeStamp(Dt(1970, 1, 1, 0, 0, 3) + 500ms), 4);
    // Half a second before the epoch is -0.5 and goes to the even 0. The next reading is -0.6 and
    // goes to -1.
    EXPECT_EQ(DateTimeUtil::ConvertToTimeStamp(Dt(1969, 12, 31, 23, 59, 59) + 500ms), 0);
    EXPECT_EQ(DateTimeUtil::ConvertToTimeStamp(Dt(1969, 12, 31, 23, 59, 59) + 400ms), -1);
}

TEST(DateTimeUtil, SubSecondsByUnitSaturating) {
    // Ninety seconds are one whole minute, because the rest is dropped. A unit that is not
    // recognised, such as lower-case "minutes", counts as seconds. The order of the two dates does
    // not matter: from 1 January to 1 March 2024 is 31 + 29 = 60 days either way. A span too long
    // for 32 bits stops at INT32_MAX.
    struct Case {
        DateTime a, b;
        const char* type;
        int32_t expected;
    } cases[] = {
        {Dt(2024, 1, 1, 10, 0, 0), Dt(2024, 1, 1, 9, 58, 30), "Minutes", 1},
        {Dt(2024, 1, 1, 10, 0, 0), Dt(2024, 1, 1, 9, 58, 30), "Seconds", 90},
        {Dt(2024, 1, 1, 10, 0, 0), Dt(2024, 1, 1, 9, 58, 30), "", 90},
        {Dt(2024, 1, 1, 10, 0, 0), Dt(2024, 1, 1, 9, 58, 30), "minutes", 90},
        {Dt(2024, 1, 1), Dt(2024, 3, 1, 23), "Day", 60},
        {Dt(2024, 3, 1, 23), Dt(2024, 1, 1), "Hours", 60 * 24 + 23},
        {Dt(1, 1, 1), Dt(9999, 12, 31), "Seconds", INT32_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTimeUtil::GetSubSeconds(c.a, c.b, c.type), c.expected) << c.type;
}

TEST(DateTimeUtil, EndOfMonthIsMidnightOfTheNextFirst) {
    // The result is the first moment after the month. Adding one month to 31 January would name a
    // day that does not exist, and December has to move into the next year.
    EXPECT_EQ(DateTimeUtil::GetTimeEndByType(Dt(2024, 1, 15, 10, 30)), Dt(2024, 2, 1));
    EXPECT_EQ(DateTimeUtil::GetTimeEndByType(Dt(2024, 1, 31)), Dt(2024, 2, 1));
    EXPECT_EQ(DateTimeUtil::GetTimeEndByType(Dt(2024, 12, 31, 23, 59, 59)), Dt(2025, 1, 1));
    EXPECT_EQ(DateTimeUtil::GetTimeEndByType(std::nullopt), std::nullopt);
}

TEST(DateTimeUtil, LogErrorWritesKindAndMessage) {
    Engine::ConsoleCapture capture;
    DateTimeUtil::LogError("Exception", std::runtime_error("boom"));
    EXPECT_EQ(capture.Texts(Engine::LogLevel::Error), (std::vector<std::string>{"Exception: boom"}));
}

TEST_F(TimeFixture, ZoneComesFromTheEnvironmentWhenNoNameIsSet) {
    const char* old = std::getenv("TZ");
    // Copied at once, because setenv may change or free the text that getenv points to.
    const std::string saved = old ? old : "";
    setenv("TZ", ":Asia/Shanghai", 1);
    EXPECT_EQ(DateTimeUtil::GetTimeZoneInfo()->name(), "Asia/Shanghai");
    EXPECT_EQ(DateTimeUtil::ConvertToTimeStamp(DateTimeUtil::Now()), kUnixNow + kShanghaiOffset);
    // TZ still names Shanghai at this point, so the UTC reading proves which source comes first.
    DateTimeUtil::SetTimeZoneName("UTC");
    EXPECT_EQ(DateTimeUtil::ConvertToTimeStamp(DateTimeUtil::Now()), kUnixNow) << "a set name wins";
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
}

namespace {

// Sets TZ for one scope and puts the old value back.
class TzVariable {
public:
    // A null value removes the variable for the scope. The old text is copied before that change,
    // since the pointer may not survive it.
    explicit TzVariable(const char* value) {
        const char* old = std::getenv("TZ");
        m_Had = old != nullptr;
        if (old) m_Old = old;
        if (value)
            setenv("TZ", value, 1);
        else
            unsetenv("TZ");
    }
    ~TzVariable() {
        if (m_Had)
            setenv("TZ", m_Old.c_str(), 1);
        else
            unsetenv("TZ");
        // The C library keeps the zone it last read, so it has to read the restored value again.
        tzset();
    }

private:
    // Tells a variable that was not set from one that was set to empty text, since the two are
    // restored differently.
    bool m_Had = false;
    std::string m_Old;
};

TEST_F(TimeFixture, EveryFormOfTZTheCLibraryTakesGivesTheZone) {
    // The C library's own rules count hours west of Greenwich, so the signs look reversed: CST-8
    // is 28800 s ahead of UTC and EST5 is 18000 s behind. Such a rule has no entry in the zone
    // database, so the zone is null.
    const struct {
        const char* tz;
        int64_t offset;
        const char* databaseName;  // null: a rule of the C library's own
    } cases[] = {
        {"Asia/Shanghai", kShanghaiOffset, "Asia/Shanghai"},
        {":Asia/Shanghai", kShanghaiOffset, "Asia/Shanghai"},
        {"/usr/share/zoneinfo/Asia/Shanghai", kShanghaiOffset, "Asia/Shanghai"},
        {":/usr/share/zoneinfo/Asia/Shanghai", kShanghaiOffset, "Asia/Shanghai"},
        {"/usr/share/zoneinfo/posix/Asia/Shanghai", kShanghaiOffset, "Asia/Shanghai"},
        {"CST-8", kShanghaiOffset, nullptr},
        {"<+0530>-5:30", 5 * 3600 + 1800, nullptr},
        {"EST5EDT,M3.2.0,M11.1.0", -5 * 3600, nullptr},  // 14 November: standard time
    };
    for (const auto& c : cases) {
        // Lives for one round only, so each case starts from the original environment.
        TzVariable tz(c.tz);
        Engine::ConsoleCapture capture;
        const date::time_zone* zone = DateTimeUtil::GetTimeZoneInfo();
        if (c.databaseName) {
            ASSERT_NE(zone, nullptr) << c.tz;
            EXPECT_EQ(zone->name(), c.databaseName) << c.tz;
        } else {
            EXPECT_EQ(zone, nullptr) << c.tz;
        }
        // The reading must be right even when the zone pointer is null, so the offset cannot
        // depend on it alone.
        EXPECT_EQ(DateTimeUtil::ConvertToTimeStamp(DateTimeUtil::Now()), kUnixNow + c.offset) << c.tz;
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u) << c.tz;
    }
}

TEST_F(TimeFixture, WithoutTZTheSystemZoneIsUsedAndABadTZFallsBackToUtc) {
    {
        TzVariable tz(nullptr);
        Engine::ConsoleCapture capture;
        EXPECT_NE(DateTimeUtil::GetTimeZoneInfo(), nullptr);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
    }
    // "8" is no rule either, because a rule has to begin with a zone name.
    for (const char* bad : {"Nowhere/NoSuchZone", "/tmp/not-a-zone", "8"}) {
        TzVariable tz(bad);
        Engine::ConsoleCapture capture;
        ASSERT_NE(DateTimeUtil::GetTimeZoneInfo(), nullptr) << bad;
        EXPECT_EQ(DateTimeUtil::GetTimeZoneInfo()->name(), "UTC") << bad;
        EXPECT_EQ(DateTimeUtil::ConvertToTimeStamp(DateTimeUtil::Now()), kUnixNow) << bad;
        // The zone is needed several times in one round, so only a lower bound is checked.
        EXPECT_GE(capture.Count(Engine::LogLevel::Error), 1u) << bad;
    }
}

}  // namespace
