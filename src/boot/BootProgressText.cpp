/*
 * Formats download sizes and progress for display, and decides from the reported percent when a
 * cue starts.
 */
#include "src/boot/BootProgressText.h"

#include "engine/text/NumberFormat.h"

#include <cmath>

namespace Quarn {

float BootProgressText::TotalMegabytes(int64_t bytes) {
    return static_cast<float>(bytes) * 9.5367431640625e-07f;
}

std::string BootProgressText::SizePrompt(std::string_view tip1, float totalSize) {
    return std::string(tip1) + Engine::Text::FormatNumber(totalSize, "0.0") + "MB";
}

std::string BootProgressText::PercentText(float percent) {
    return Engine::Text::ToText(std::floor(percent * 100.0f)) + "%";
}

std::string BootProgressText::ProgressText(float percent, float totalSize) {
    return Engine::Text::FormatNumber(percent * totalSize, "0.0") + "MB/" +
           Engine::Text::FormatNumber(totalSize, "0.0") + "MB";
}

// playCount goes from 0 to 1 to 2, one step per cue. Reports of 0.6, then 1.0 after CueFinished(),
// start both cues; a jump from 0.4 to 1.0 starts none, because the second needs playCount 1.
bool DownloadCues::Step(float percent) {
    if (isPlayAnim) return false;
    if (percent >= 0.5f && percent < 1.0f && playCount == 0) {
        playCount = 1;
    } else if (percent >= 1.0f && playCount == 1) {
        playCount = 2;
    } else {
        return false;
    }
    isPlayAnim = true;
    return true;
}

}  // namespace Quarn
