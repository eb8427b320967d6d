#pragma once
// Character voices live in the current language's folder. An address below one of the voice
// folders ("Assets/Download/Audio/CharacterVoice/", "Assets/Download/Audio/plot/RoleVoice",
// "Assets/Download/Audio/GuideVoice/") is a voice, and is loaded from the address in which every
// "Assets/Download/" becomes "Assets/Download/Language/<audio folder>/".
//
//   VoiceAddress("Assets/Download/Audio/GuideVoice/a", "Japanese-Audio")
//     == "Assets/Download/Language/Japanese-Audio/Audio/GuideVoice/a"

#include <string>
#include <string_view>

namespace Quarn {

bool IsVoicePath(std::string_view path);
std::string VoiceAddress(std::string_view path, std::string_view audioFolder);

}  // namespace Quarn
