#include "src/audio/BindAudio.h"

#include "src/audio/AudioManager.h"
#include "src/base/ScriptNames.h"

namespace Quarn::Script {

void BindAudio(Engine::ScriptRegistry& reg) {
    using A = AudioManager;
    BindClass<A>(reg)
        .Base<Engine::Component>()
        .StaticField("audioManager", &A::audioManager)
        .Field("musicValue", &A::musicValue)
        .Field("soundValue", &A::soundValue)
        .Field("characterVoiceValue", &A::characterVoiceValue)
        .Field("isCloseMusic", &A::isCloseMusic)
        .Field("isCloseSound", &A::isCloseSound)
        .Field("isCloseCharacterVoice", &A::isCloseCharacterVoice)
        .ReadOnlyField("curMusic", &A::curMusic)
        .Method("PlayMusic", &A::PlayMusic)
        .Method("StopMusic", &A::StopMusic)
        .Method("PlaySound", &A::PlaySound)
        .Method(
            "PlaySound", +[](A& a, const std::string& path, float selfValue,
                             BaseAction<> action) { a.PlaySound(path, selfValue, std::move(action), {}); })
        .Method(
            "PlaySound", +[](A& a, const std::string& path, float selfValue) { a.PlaySound(path, selfValue, {}, {}); })
        .Method("StopSound", &A::StopSound)
        .Method("SetMusicValue", &A::SetMusicValue)
        .Method("SetSoundValue", &A::SetSoundValue)
        .Method("SetCharacterVoiceValue", &A::SetCharacterVoiceValue)
        .Method("WaitTime", &A::WaitTime)
        .Static(
            "RepleasePath", +[](const std::string& path) { return A::RepleasePath(path); });
    // What PlaySound's load callback hands to scripts: the clip's load handle and the clip.
    using Clip = Engine::AudioClip;
    reg.Class<Clip>("Engine.AudioClip")
        .Base<Engine::Object>()
        .Property("length", &Clip::length)
        .Property("channels", &Clip::channels)
        .Property("frequency", &Clip::frequency)
        .Property("samples", &Clip::samples);
    using H = A::ClipHandle;
    reg.Class<H>("Engine.AudioClipHandle")
        .ValueType()
        .Method("IsValid", &H::IsValid)
        .Property("IsDone", &H::IsDone)
        .Property("Status", &H::Status)
        .Property("Result", &H::Result)
        .Property("PercentComplete", &H::Percent)
        .Property("ErrorText", &H::ErrorText);
}

}  // namespace Quarn::Script
