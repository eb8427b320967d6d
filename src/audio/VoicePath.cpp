/*
 * Recognises voice addresses by their folder and rewrites them into the folder of one audio
 * language, using string work only.
 */
#include "src/audio/VoicePath.h"

namespace Quarn {

bool IsVoicePath(std::string_view path) {
    for (std::string_view folder : {"Assets/Download/Audio/CharacterVoice/", "Assets/Download/Audio/plot/RoleVoice",
                                    "Assets/Download/Audio/GuideVoice/"})
        if (path.find(folder) != std::string_view::npos) return true;
    return false;
}

std::string VoiceAddress(std::string_view path, std::string_view audioFolder) {
    constexpr std::string_view from = "Assets/Download/";
    std::string to = "Assets/Download/Language/";
    to.append(audioFolder).append("/");
    std::string out;
    out.reserve(path.size() + to.size());
    for (size_t pos = 0;;) {
        const size_t hit = path.find(from, pos);
        if (hit == std::string_view::npos) {
            out.append(path.substr(pos));
            return out;
        }
        out.append(path.substr(pos, hit - pos)).append(to);
        // Continues behind the match in the input, so the inserted text, which itself contains
        // "Assets/Download/", is not replaced again.
        pos = hit + from.size();
    }
}

}  // namespace Quarn
