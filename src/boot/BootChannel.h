#pragma once
// What the boot scene does with the build's channel text: which channel to apply, whether the
// on-screen log viewer is switched off, and the prefix of the version text.
//   "0"            channel 0, viewer left on, "CN_Development_"
//   "1" "2" "3"    that channel, viewer off, "CN_Development_"
//   "4"            4, off, "GAT_Release_"        "5"  5, off, "JP_Release_"
//   "6"            6, off, "GAT_Development_"    "7"  7, off, "JP_Development_"
//   anything else  channel 1, viewer and version text left as they are

#include <optional>
#include <string>
#include <string_view>

namespace Quarn {

struct BootChannel {
    int Channel = 1;
    bool DisableLogViewer = false;
    std::optional<std::string> VersionPrefix;  // empty: leave the version text

    static BootChannel ForData(std::string_view data);

    // "channel=" + gameChannel + "&version=" + gameVersion + "&os=android"
    static std::string VersionParams(std::string_view gameChannel, std::string_view gameVersion);
};

}  // namespace Quarn
