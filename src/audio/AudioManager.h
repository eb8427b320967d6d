#pragma once
// AudioManager: the scene's audio. Background music cross-fades between two music players;
// short sounds and character voices play on a fixed list of sound players set in the scene.
// Clips load by content address through the catalog; voices load from the current language's
// folder (VoicePath.h, the preference "AudioFolderName"). Levels and mute switches come from the
// saved settings: "MusicValue", "SoundValue", "CharacterVoiceValue" (default 0.5) and "Music",
// "Sound", "CharacterVoice" (1 on, 0 muted; default 1), each read whatever type it was saved
// with, as text parsed as a number. A value that is not a number is a console error and reads
// its default.
//
//   AudioManager::audioManager->PlayMusic("Assets/Download/Audio/Music/Main.ogg", 1);
//   AudioManager::audioManager->PlaySound("Assets/Download/Audio/Sound/Click.wav", 1, {}, {});
//
// Music:
// - The music asked for last is curMusic; asking for it again is logged and ignored.
// - A loaded clip plays on player 1 unless it is busy, else on player 2 unless that is busy too;
//   it fades in, and the other player fades out when it is busy. A player is busy from the end
//   of its fade-in to the end of its fade-out, so music asked for during a fade-in replaces it
//   on the same player.
// - A clip that arrives while both players are busy is dropped: its load is released and
//   curMusic forgets it, so the same music can be asked for again.
// - StopMusic fades out the busy player with that address and clears curMusic.
// Sounds and voices:
// - '\' becomes '/'. A clip goes to the first free sound player, else to the first player busy
//   with a sound (which is cut off without its end callback); when every player is busy with a
//   voice the clip's load is released, the refusal is logged and neither callback runs.
// - `action` runs once when the sound ends by itself, never after StopSound or a cut-off;
//   `callback` receives the load handle of a sound (not of a voice) once a player has it.
// - A player keeps its clip's load until it plays another clip (or is destroyed).
//
// Created after the entry component in a scene file (CreationOrder), since its creation reads
// the saved settings. Main thread only.

#include "engine/audio/AudioClip.h"
#include "engine/content/AsyncOperationHandle.h"
#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/base/BaseAction.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quarn {

class MusicComponent;
class SoundComponent;

class AudioManager : public Engine::Component {
public:
    using ClipHandle = Engine::AsyncOperationHandle<Engine::AudioClip>;

    struct Sound {
        std::shared_ptr<Engine::AudioClip> clip;
        std::string soundPath;  // the address as asked for (after '\' -> '/')
        float selfValue = 0;    // the caller's own factor
    };

    static inline Engine::Ref<AudioManager> audioManager;

    float musicValue = 0;
    float soundValue = 0;
    float characterVoiceValue = 0;
    bool isCloseMusic = false;
    bool isCloseSound = false;
    bool isCloseCharacterVoice = false;
    std::vector<Engine::Ref<SoundComponent>> soundComponents;  // set in the scene
    Engine::Ref<MusicComponent> musicComponent1;               // set in the scene
    Engine::Ref<MusicComponent> musicComponent2;
    std::string curMusic;

    void PlayMusic(const std::string& soundPath, float selfValue);
    void StopMusic(const std::string& soundPath);
    void PlaySound(const std::string& soundPath, float selfValue, BaseAction<> action, BaseAction<ClipHandle> callback);
    void StopSound(const std::string& soundPath);

    // Re-apply the current level and switch to the busy players of one kind.
    void SetMusicValue();
    void SetSoundValue();
    void SetCharacterVoiceValue();

    // Calls callback after `time` seconds of game time (a routine of this component).
    void WaitTime(float time, BaseAction<> callback);
    static std::string RepleasePath(std::string_view path);
    // Reads the levels and switches from the saved settings.
    void Init();

protected:
    void Awake() override;

private:
    void OnMusicLoaded(ClipHandle handle, const std::string& soundPath, float selfValue);
    bool HandToPlayer(ClipHandle handle, const std::string& soundPath, float selfValue, int32_t type,
                      const BaseAction<>& action);
};
ENGINE_DECLARE_COMPONENT(AudioManager);

}  // namespace Quarn
