#pragma once
// The version service's reply: {"version": "0.7.1", "type": "0", "url": "https://..."}. Values are
// compared as their text form, so the number 0 and the text "0" are the same. A reply that is not
// a JSON object does not parse: the caller treats it as a failed request (next API base, ask again).

#include <optional>
#include <string>
#include <string_view>

namespace Quarn {

struct VersionReply {
    std::string version;  // empty when missing
    std::string type;
    std::string url;

    static std::optional<VersionReply> Parse(std::string_view text);

    // The client may run: "version" is the client's, or "type" is "0". Otherwise it must update.
    bool AllowsRun(std::string_view gameVersion) const { return version == gameVersion || type == "0"; }
};

// The pause before the next pass of the version request after `failedPasses` failed passes:
// 2, 4, 8, 16 seconds, then 30 for every later pass.
inline float VersionRetryPause(int failedPasses) {
    if (failedPasses <= 1) return 2;
    if (failedPasses >= 5) return 30;
    return static_cast<float>(1 << failedPasses);
}

}  // namespace Quarn
