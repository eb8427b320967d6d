#pragma once
// What the content server does wrong on purpose, for one path. Tests set rules in-process; the
// program takes them on its command line in the text form of Parse.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tools {

struct FaultRule {
    int status = 0;               // answer this status with a short body instead of the content (0: no)
    int delayMs = 0;              // wait before the headers
    int chunkPauseMs = 0;         // wait after each body chunk
    int64_t dropAfterBytes = -1;  // close the connection after this many body bytes (Content-Length stays whole)
    bool wrongBytes = false;      // a body of the right length with every byte changed
    bool ignoreRange = false;     // answer a range request with 200 and the whole file
    bool wrongRange = false;      // answer a range request with 206 from byte 0 (Content-Range says so)
    int times = -1;               // the rule lapses after this many requests (-1: never)

    // "status=500,delay=200,pause=10,drop=100,wrong,ignore-range,wrong-range,times=2" (any subset, any order).
    // Empty on a malformed text.
    static std::optional<FaultRule> Parse(std::string_view text);
};

}  // namespace Tools
