#pragma once
// The boot screen's size and progress texts, and the two "action" cues of the download.
//   size prompt   Tip1 text + megabytes as "0.0" + "MB"        (1,572,864 bytes: "1.5MB")
//   percent       floor(p * 100) as a float's default text + "%" (0.999: "99%")
//   progress      (p * total) as "0.0" + "MB/" + total as "0.0" + "MB"
// "0.0" rounds half away from zero on the exact decimal value (0.25 MB shows "0.3").

#include <cstdint>
#include <string>
#include <string_view>

namespace Quarn {

class BootProgressText {
public:
    // bytes times 2^-20, as a float
    static float TotalMegabytes(int64_t bytes);
    static std::string SizePrompt(std::string_view tip1, float totalSize);
    static std::string PercentText(float percent);
    static std::string ProgressText(float percent, float totalSize);
};

// The download's cues: the first when the percent reaches one half (below 1), the second when it
// reaches 1, each only while no cue plays, and the second only after the first.
struct DownloadCues {
    int playCount = 0;
    bool isPlayAnim = false;

    // True when a cue starts now (the caller plays "action" once and restarts the effect).
    bool Step(float percent);
    // The "action" animation completed.
    void CueFinished() { isPlayAnim = false; }
};

}  // namespace Quarn
