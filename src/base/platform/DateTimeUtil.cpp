#include "src/base/platform/DateTimeUtil.h"

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "engine/core/Console.h"

namespace Quarn {

namespace {
std::string& ZoneNameSlot() {
    static std::string name;
    return name;
}
std::function<std::chrono::system_clock::time_point()>& ClockSlot() {
    static std::function<std::chrono::system_clock::time_point()> clock;
    return clock;
}

constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kTicksPerMillisecond = 10000;
// Seconds a DateTime (years 1 to 9999) can be moved by at most.
constexpr int64_t kMaxSeconds = 315537897600;

// num / den rounded to the nearest integer, ties to even (den > 0).
int64_t RoundHalfEven(int64_t num, int64_t den) {
    int64_t q = num / den;
    int64_t r = num % den;
    if (r < 0) {
        r += den;
        --q;
    }
    const int64_t twice = 2 * r;
    if (twice > den || (twice == den && (q & 1))) ++q;
    return q;
}

const char* ZoneErrorKind(const std::exception& e) {
    const std::string what = e.what();
    if (what.find("not found") != std::string::npos || what.find("Unable to find") != std::string::npos ||
        what.find("not exist") != std::string::npos)
        return "TimeZoneNotFoundException";
    if (dynamic_cast<const std::runtime_error*>(&e)) return "InvalidTimeZoneException";
    return "Exception";
}
}  // namespace

void DateTimeUtil::SetTimeZoneName(std::string name) {
    ZoneNameSlot() = std::move(name);
}

void DateTimeUtil::SetClock(std::function<std::chrono::system_clock::time_point()> now) {
    ClockSlot() = std::move(now);
}

std::chrono::system_clock::time_point DateTimeUtil::SystemNow() {
    const auto& clock = ClockSlot();
    return clock ? clock() : std::chrono::system_clock::now();
}

namespace {

// The zone name inside a path under a zoneinfo folder ("/usr/share/zoneinfo/Asia/Shanghai" gives
// "Asia/Shanghai"; the posix/ and right/ subfolders name the same zones), or "".
std::string NameInZoneInfo(const std::string& path) {
    static constexpr std::string_view kFolder = "/zoneinfo/";
    const size_t at = path.rfind(kFolder);
    if (at == std::string::npos) return {};
    std::string name = path.substr(at + kFolder.size());
    for (std::string_view sub : {"posix/", "right/"})
        if (name.starts_with(sub)) name.erase(0, sub.size());
    return name;
}

// The tz database zone a path under the zoneinfo folder names, trying the path as written and
// then with its links resolved (/etc/localtime is a link into the folder). Throws when none.
const date::time_zone* ZoneOfPath(const std::string& path) {
    std::string name = NameInZoneInfo(path);
    if (!name.empty()) {
        try {
            return date::locate_zone(name);
        } catch (const std::exception&) {
        }
    }
    std::error_code ec;
    const std::string resolved = std::filesystem::weakly_canonical(path, ec).generic_string();
    name = ec ? std::string() : NameInZoneInfo(resolved);
    if (name.empty()) throw std::runtime_error(path + " not found in the time zone database");
    return date::locate_zone(name);
}

// A POSIX zone rule as TZ holds it: a name of three or more letters (or "<...>") and an offset
// ("CST-8", "EST5EDT,M3.2.0,M11.1.0", "<+0330>-3:30").
bool IsPosixRule(std::string_view tz) {
    size_t at = 0;
    if (!tz.empty() && tz[0] == '<') {
        at = tz.find('>');
        if (at == std::string_view::npos || at < 4) return false;
        ++at;
    } else {
        while (at < tz.size() && std::isalpha(static_cast<unsigned char>(tz[at]))) ++at;
        if (at < 3) return false;
    }
    if (at < tz.size() && (tz[at] == '+' || tz[at] == '-')) ++at;
    return at < tz.size() && std::isdigit(static_cast<unsigned char>(tz[at]));
}

// The device's zone: the set name, else TZ in any form the C library takes (an IANA name,
// ":name", a path under the zoneinfo folder, a POSIX rule such as "CST-8"), else the system's
// local zone (/etc/localtime). Throws when none of them gives a zone. A POSIX rule in TZ is the
// C library's own zone: its local clock is read through localtime_r.
struct LocalZone {
    const date::time_zone* database = nullptr;
    bool posixRuleInTZ = false;
};

LocalZone FindLocalZone(std::string name) {
    bool fromTZ = false;
    if (name.empty()) {
        const char* tz = std::getenv("TZ");
        if (tz && *tz) name = tz;
        fromTZ = !name.empty();
    }
    if (!name.empty() && name.front() == ':') name.erase(0, 1);
    if (name.empty()) {
        try {
            return {date::current_zone(), {}};
        } catch (const std::exception&) {
            return {ZoneOfPath("/etc/localtime"), {}};
        }
    }
    if (name.front() == '/') return {ZoneOfPath(name), {}};
    try {
        return {date::locate_zone(name), {}};
    } catch (const std::exception&) {
        // Not a database name: a POSIX rule in TZ is a zone too; anything else reports the lookup.
        if (fromTZ && IsPosixRule(name)) return {nullptr, true};
        throw;
    }
}

// The local zone, or UTC (logged) when it cannot be found. utc is null without tzdata.
LocalZone LocalZoneOrUtc() {
    try {
        return FindLocalZone(ZoneNameSlot());
    } catch (const std::exception& e) {
        DateTimeUtil::LogError(ZoneErrorKind(e), e);
    } catch (...) {
        DateTimeUtil::LogError("Exception", std::runtime_error("unknown failure"));
    }
    try {
        return {date::locate_zone("UTC"), {}};
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

const date::time_zone* DateTimeUtil::GetTimeZoneInfo() {
    return LocalZoneOrUtc().database;
}

DateTime DateTimeUtil::Now() {
    const auto now = std::chrono::floor<Ticks>(SystemNow());
    const LocalZone zone = LocalZoneOrUtc();
    // A zone file is read when first used; unreadable data falls back to the UTC clock.
    try {
        if (zone.posixRuleInTZ) {
            tzset();
            const std::time_t t = std::chrono::floor<std::chrono::seconds>(now).time_since_epoch().count();
            std::tm local{};
            if (localtime_r(&t, &local))
                return DateTime((now + std::chrono::seconds(local.tm_gmtoff)).time_since_epoch());
        }
        if (zone.database) return zone.database->to_local(now);
    } catch (const std::exception& e) {
        LogError("InvalidTimeZoneException", e);
    }
    return DateTime(now.time_since_epoch());
}

// Local midnight of 1 January 1970, read in the zone: with the UTC fallback the wall clock is
// UTC, so the reading does not change either way.
DateTime DateTimeUtil::ZoneEpoch() {
    (void)GetTimeZoneInfo();
    return DateTime(date::local_days(date::year(1970) / 1 / 1));
}

DateTime DateTimeUtil::AddSeconds(DateTime at, int64_t seconds) {
    if (seconds > kMaxSeconds || seconds < -kMaxSeconds)
        throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
    return at + std::chrono::duration_cast<Ticks>(std::chrono::seconds(seconds));
}

DateTime DateTimeUtil::MakeDateTime(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    return DateTime(date::local_days(date::year(year) / month / day)) + std::chrono::hours(hour) +
           std::chrono::minutes(minute) + std::chrono::seconds(second);
}

int64_t DateTimeUtil::GetTimeStamp(bool returnMilliseconds) {
    const int64_t ticks = std::chrono::floor<Ticks>(SystemNow()).time_since_epoch().count();
    return RoundHalfEven(ticks, returnMilliseconds ? kTicksPerMillisecond : kTicksPerSecond);
}

int64_t DateTimeUtil::ConvertToTimeStamp(DateTime targetDateTime) {
    return RoundHalfEven((targetDateTime - ZoneEpoch()).count(), kTicksPerSecond);
}

int64_t DateTimeUtil::GetNextDayZeroTimeStamp() {
    const auto today = std::chrono::floor<date::days>(Now());
    return ConvertToTimeStamp(DateTime(today + date::days(1)));
}

std::string DateTimeUtil::GetTimesDot(int32_t Time) {
    const DateTime at = AddSeconds(ZoneEpoch(), Time);
    return date::format("%Y-%m-%d %H:%M:%S", std::chrono::floor<std::chrono::seconds>(at));
}

TimeSpan DateTimeUtil::GetTimesDan(int32_t Time) {
    const DateTime target = std::chrono::floor<std::chrono::seconds>(AddSeconds(ZoneEpoch(), Time));
    const DateTime now = Now();
    if (GetTimeStamp(false) < Time) return target - now;
    return now - target;
}

int64_t DateTimeUtil::GetTimesDan_T(int64_t EndTime) {
    const DateTime end = AddSeconds(ZoneEpoch(), EndTime);
    const int64_t ticks = (end - Now()).count();
    const int64_t seconds = ticks / kTicksPerSecond;  // the fraction dropped
    return seconds < 0 ? -seconds : seconds;
}

int32_t DateTimeUtil::GetSubSeconds(DateTime startTimer, DateTime endTimer, std::string_view Type) {
    const int64_t a = startTimer.time_since_epoch().count();
    const int64_t b = endTimer.time_since_epoch().count();
    // The span's length in unsigned ticks: no overflow whatever the two readings.
    const uint64_t span = a > b ? static_cast<uint64_t>(a) - static_cast<uint64_t>(b)
                                : static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
    uint64_t unit = kTicksPerSecond;
    if (Type == "Day")
        unit = 86400ull * kTicksPerSecond;
    else if (Type == "Hours")
        unit = 3600ull * kTicksPerSecond;
    else if (Type == "Minutes")
        unit = 60ull * kTicksPerSecond;
    const uint64_t whole = span / unit;
    return whole > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                              : static_cast<int32_t>(whole);
}

std::optional<DateTime> DateTimeUtil::GetTimeEndByType(std::optional<DateTime> datetime) {
    if (!datetime) return std::nullopt;
    const date::year_month_day ymd(std::chrono::floor<date::days>(*datetime));
    const date::year_month next = date::year_month(ymd.year(), ymd.month()) + date::months(1);
    return DateTime(date::local_days(next / 1));
}

void DateTimeUtil::LogError(std::string_view errorType, const std::exception& ex) {
    Engine::Console::Error("{}: {}", errorType, ex.what());
}

}  // namespace Quarn
