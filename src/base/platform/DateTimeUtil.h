#pragma once
// Time stamps and countdowns for the scripts. Two scales are in use, as the scripts were tuned
// against both:
//  - Unix time: seconds (or milliseconds) from 1970-01-01 00:00:00 UTC (GetTimeStamp, and the
//    comparison inside GetTimesDan);
//  - zone-epoch seconds: seconds of the local wall clock counted from local midnight of
//    1 January 1970 (ConvertToTimeStamp, GetNextDayZeroTimeStamp, GetTimesDot, GetTimesDan,
//    GetTimesDan_T). In a zone east of UTC these run ahead of Unix time by the zone's offset.
//
// The time zone is the one named by SetTimeZoneName, else the TZ environment variable in any form
// the C library takes (an IANA name, ":name", a path under the zoneinfo folder, a POSIX rule such
// as "CST-8"), else the system's local zone (/etc/localtime). When none gives a zone, the error is
// logged and UTC is used (the wall clock is then UTC and both scales agree). Tests fix the zone
// and the clock with the setters.

#include <date/tz.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "src/base/platform/DateTime.h"

namespace Quarn {

class DateTimeUtil {
public:
    // The zone of the time zone database (never null when tzdata holds "UTC"); null for a zone
    // given as a POSIX rule, and for UTC without tzdata.
    static const date::time_zone* GetTimeZoneInfo();

    // Unix time now, rounded to the nearest second or millisecond, ties to even.
    static int64_t GetTimeStamp(bool returnMilliseconds);
    // Zone-epoch seconds of a wall-clock reading, rounded to the nearest second, ties to even.
    static int64_t ConvertToTimeStamp(DateTime targetDateTime);
    // ConvertToTimeStamp of the coming local midnight.
    static int64_t GetNextDayZeroTimeStamp();
    // The zone epoch plus Time seconds as "yyyy-MM-dd HH:mm:ss".
    static std::string GetTimesDot(int32_t Time);
    // With T the zone epoch plus Time seconds: T - now while Unix time is below Time, else now - T.
    static TimeSpan GetTimesDan(int32_t Time);
    // Whole seconds between now and the zone epoch plus EndTime seconds, never negative.
    static int64_t GetTimesDan_T(int64_t EndTime);
    // Whole days ("Day"), hours ("Hours"), minutes ("Minutes") or seconds (any other text) of
    // the absolute span; saturates at the 32-bit maximum.
    static int32_t GetSubSeconds(DateTime startTimer, DateTime endTimer, std::string_view Type);
    // Midnight of the first day of the month after datetime's month.
    static std::optional<DateTime> GetTimeEndByType(std::optional<DateTime> datetime);
    // One error line: errorType, ": ", the error's message.
    static void LogError(std::string_view errorType, const std::exception& ex);

    // The wall clock of the zone now.
    static DateTime Now();
    static DateTime MakeDateTime(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0);

    // "" = TZ or the system's local zone.
    static void SetTimeZoneName(std::string name);
    // A fixed or stepped clock for tests; an empty function restores the system clock.
    static void SetClock(std::function<std::chrono::system_clock::time_point()> now);

private:
    static std::chrono::system_clock::time_point SystemNow();
    static DateTime ZoneEpoch();
    static DateTime AddSeconds(DateTime at, int64_t seconds);
};

}  // namespace Quarn
