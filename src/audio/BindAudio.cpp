/*
 * Makes the audio manager, its music and sound players, the button sound and the engine's clip,
 * source and load-handle types usable from scripts. One call to BindAudio enters them all in the
 * registry it is given, pairing each C++ member with the name scripts use. Those names are plain
 * strings, so renaming a C++ member leaves scripts working while changing a string breaks the
 * scripts that use it. The code here keeps no state and plays nothing.
 */
#include "src/audio/BindAudio.h"

#include "engine/audio/AudioSource.h"
#include "src/audio/AudioManager.h"
#include "src/audio/ButtonSound.h"
#include "src/audio/MusicComponent.h"
#include "src/audio/SoundComponent.h"
#include "src/base/ScriptNames.h"

namespace Quarn::Script {

// The script names of the classes bound here: scripts reach each as CS.<name>.
// clang-format off
template <> inline constexpr std::string_view ScriptName<MusicComponent> = "Quarn.MusicComponent";
// The BindClass calls below pass no name of their own, unlike reg.Class. A specialization has to
// be declared before the first use that would instantiate it, so these stay above BindAudio.
template <> inline constexpr std::string_view ScriptName<SoundComponent> = "Quarn.SoundComponent";
template <> inline constexpr std::string_view ScriptName<ButtonSound> = "Quarn.ButtonSound";
template <> inline constexpr std::string_view ScriptName<AudioManager> = "Quarn.AudioManager";
// clang-format on

void BindAudio(Engine::ScriptRegistry& reg) {
    using A = AudioManager;
    // The levels and mute switches are writable, but busy players take a new value only when the
    // matching Set method re-applies it. curMusic is read-only because PlayMusic relies on it to
    // ignore a repeated request. PlaySound has no default arguments in C++, so two wrappers add
    // the shorter forms and pass empty actions for what is left out.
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
        .Field("soundComponents", &A::soundComponents)
        .Field("musicComponent1", &A::musicComponent1)
        .Field("musicComponent2", &A::musicComponent2)
        .Method<&A::PlayMusic>("PlayMusic")
        .Method<&A::StopMusic>("StopMusic")
        .Method<&A::PlaySound>("PlaySound")
        .Method(
            "PlaySound", +[](A& a, const std::string& path, float selfValue,
                             BaseAction<> action) { a.PlaySound(path, selfValue, std::move(action), {}); })
        .Method(
            "PlaySound", +[](A& a, const std::string& path, float selfValue) { a.PlaySound(path, selfValue, {}, {}); })
        .Method<&A::StopSound>("StopSound")
        .Method<&A::SetMusicValue>("SetMusicValue")
        .Method<&A::SetSoundValue>("SetSoundValue")
        .Method<&A::SetCharacterVoiceValue>("SetCharacterVoiceValue")
        .Method<&A::WaitTime>("WaitTime")
        .Static(
            "RepleasePath", +[](const std::string& path) { return A::RepleasePath(path); });
    // What PlaySound's load callback hands to scripts: the clip's load handle and the clip.
    using Clip = Engine::AudioClip;
    reg.Class<Clip>("Engine.AudioClip")
        .Base<Engine::Object>()
        .Property<&Clip::length>("length")
        .Property<&Clip::channels>("channels")
        .Property<&Clip::frequency>("frequency")
        .Property<&Clip::samples>("samples");
    using Src = Engine::AudioSource;
    // isPlaying is bound with a getter alone, so scripts change it through Play, Stop, Pause and
    // UnPause, while clip, volume, loop and time can be assigned.
    reg.Class<Src>("Engine.AudioSource")
        .Base<Engine::Component>()
        .Property("clip", &Src::clip, &Src::SetClip)
        .Property("volume", &Src::volume, &Src::SetVolume)
        .Property("loop", &Src::loop, &Src::SetLoop)
        .Property<&Src::isPlaying>("isPlaying")
        .Property("time", &Src::time, &Src::SetTime)
        .Method<&Src::Play>("Play")
        .Method<&Src::Stop>("Stop")
        .Method<&Src::Pause>("Pause")
        .Method<&Src::UnPause>("UnPause");
    // What a player plays: the clip, the address asked for and the caller's own factor.
    reg.Class<A::Sound>("Quarn.AudioManager.Sound")
        .ValueType()
        .Constructor<>()
        .Field("clip", &A::Sound::clip)
        .Field("soundPath", &A::Sound::soundPath)
        .Field("selfValue", &A::Sound::selfValue);
    using MC = MusicComponent;
    BindClass<MC>(reg)
        .Base<Engine::Component>()
        .Field("audioSource", &MC::audioSource)
        .Field("sound", &MC::sound)
        .Field("isUse", &MC::isUse)
        .Field("volume", &MC::volume)
        .Field("fadeSpeed", &MC::fadeSpeed)
        .Field("fadeIn", &MC::fadeIn)
        .Field("fadeOut", &MC::fadeOut)
        .Field("v", &MC::v)
        .Method<&MC::Play>("Play")
        .Method<&MC::FadeIn>("FadeIn")
        .Method<&MC::FadeOut>("FadeOut")
        .Method<&MC::SetVolume>("SetVolume");
    using SC = SoundComponent;
    // Short sounds and character voices share this class, so a script walking the manager's
    // soundComponents meets players of both kinds.
    BindClass<SC>(reg)
        .Base<Engine::Component>()
        .Field("audioSource", &SC::audioSource)
        .Field("sound", &SC::sound)
        .Field("isUse", &SC::isUse)
        .Field("volume", &SC::volume)
        .Field("play_End", &SC::play_End)
        .Field("_handle", &SC::_handle)
        .Field("type", &SC::type)
        .Method<&SC::Play>("Play")
        .Method<&SC::Stop>("Stop")
        .Method<&SC::SetVolume>("SetVolume")
        .Method<&SC::SetVolume2>("SetVolume2");
    using BS = ButtonSound;
    // PlaySound here is the component's own method and has none of the shorter forms added for the
    // manager's.
    BindClass<BS>(reg)
        .Base<Engine::Component>()
        .Field("soundPath", &BS::soundPath)
        .Field("selfValue", &BS::selfValue)
        .Field("_handle", &BS::_handle)
        .Method<&BS::PlaySound>("PlaySound")
        .Method<&BS::CallBack>("CallBack");
    using H = A::ClipHandle;
    // Scripts get this one instance of the handle template under a name of its own. IsValid is a
    // method and has to be called, while the others read as properties. Percent is the one member
    // whose script name differs, PercentComplete.
    reg.Class<H>("Engine.AudioClipHandle")
        .ValueType()
        .Method<&H::IsValid>("IsValid")
        .Property<&H::IsDone>("IsDone")
        .Property<&H::Status>("Status")
        .Property<&H::Result>("Result")
        .Property<&H::Percent>("PercentComplete")
        .Property<&H::ErrorText>("ErrorText");
}

}  // namespace Quarn::Script
