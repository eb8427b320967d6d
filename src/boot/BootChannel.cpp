/*
 * Maps a one-digit channel text to boot settings and builds the parameter string for a version
 * request.
 */
#include "src/boot/BootChannel.h"

namespace Quarn {

BootChannel BootChannel::ForData(std::string_view data) {
    // The size is tested first, so data[0] is not read from an empty text, and the digit range
    // keeps the index within the eight prefixes; "12" gives the defaults.
    if (data.size() != 1 || data[0] < '0' || data[0] > '7') return BootChannel{};
    static const char* const kPrefixes[] = {"CN_Development_",  "CN_Development_", "CN_Development_",
                                            "CN_Development_",  "GAT_Release_",    "JP_Release_",
                                            "GAT_Development_", "JP_Development_"};
    int channel = data[0] - '0';
    return BootChannel{channel, channel != 0, std::string(kPrefixes[channel])};
}

std::string BootChannel::VersionParams(std::string_view gameChannel, std::string_view gameVersion) {
    std::string params = "channel=";
    params.append(gameChannel)
        .append("&")
        .append("version=")
        .append(gameVersion)
        .append("&")
        .append("os=")
        .append("android");
    return params;
}

}  // namespace Quarn
