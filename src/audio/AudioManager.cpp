/*
 * Turns play requests into asynchronous clip loads and hands each loaded clip to a player
 * component. Awake publishes the manager in the static reference through which the players read
 * levels and mute switches, then reads those from the saved settings. Every load completes in a
 * callback that first checks whether the manager still exists; a clip nobody can take is released
 * there. For music, curMusic is set when the request is made, while the choice of player waits
 * until the clip has arrived.
 */
#include "src/audio/AudioManager.h"

#include <variant>

#include "engine/content/Catalog.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/CreationOrder.h"
#include "engine/core/Console.h"
#include "engine/core/Routine.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveGameError.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"
#include "src/audio/MusicComponent.h"
#include "src/audio/SoundComponent.h"
#include "src/audio/VoicePath.h"
#include "src/core/EasySaveManager.h"

namespace Quarn {

ENGINE_COMPONENT(AudioManager, ENGINE_FIELD(soundComponents), ENGINE_FIELD(musicComponent1),
                 ENGINE_FIELD(musicComponent2));

namespace {

// After the entry component, whose creation sets up the saved settings.
const bool g_CreatedLate = Engine::CreationOrder::Set<AudioManager>(100);

// A type other than number, bool or string yields its type name, which gives ReadSetting something
// to show when the text does not parse.
std::string TextOf(const Engine::SaveValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, int32_t> || std::is_same_v<V, float> || std::is_same_v<V, bool>)
                return Engine::Text::ToText(v);
            else if constexpr (std::is_same_v<V, std::string>)
                return v;
            else
                return std::string(Engine::SaveTypeName(Engine::SaveValue(v).Type()));
        },
        value.Raw());
}

// A saved setting read whatever type it was saved with, as text parsed as a number.
float ReadSetting(const std::string& key, const Engine::SaveValue& fallback, float fallbackNumber) {
    Engine::SaveValue value = fallback;
    // A failed read is caught per setting, so one unreadable entry costs only its own default and
    // Init goes on to the rest.
    try {
        value = EasySaveManager::GetValueData(key, fallback);
    } catch (const Engine::SaveGameError& e) {
        Engine::Console::Error("audio settings: \"{}\" cannot be read ({}); {} is used", key, e.what(), fallbackNumber);
        return fallbackNumber;
    }
    const std::string text = TextOf(value);
    float number = 0;
    // The number must come out of the text, so a level saved as the string "0.8" reads the same as
    // one saved as a float.
    if (Engine::Text::TryParseSingle(text, number)) return number;
    Engine::Console::Error("audio settings: \"{}\" holds \"{}\", not a number; {} is used", key, text, fallbackNumber);
    return fallbackNumber;
}

void ReleaseIfValid(AudioManager::ClipHandle& handle) {
    if (handle.IsValid()) Engine::Catalog::Release(handle);
}

// Both parameters are taken by value and so live in the routine itself; references could dangle by
// the time the wait ends. An empty callback does nothing when called.
Engine::Routine CallAfter(float time, BaseAction<> callback) {
    co_await Engine::WaitForSeconds{time};
    callback();
}

}  // namespace

void AudioManager::Awake() {
    (void)g_CreatedLate;
    // Until this is set, the players' SetVolume methods find no manager and leave the volume as it
    // is. A manager that wakes later replaces this one.
    audioManager = Engine::Ref<AudioManager>(this);
    Init();
}

void AudioManager::Init() {
    musicValue = ReadSetting("MusicValue", Engine::SaveValue(0.5f), 0.5f);
    soundValue = ReadSetting("SoundValue", Engine::SaveValue(0.5f), 0.5f);
    characterVoiceValue = ReadSetting("CharacterVoiceValue", Engine::SaveValue(0.5f), 0.5f);
    // The three switches are saved as "on" flags but kept as "closed" flags, hence the comparison.
    // Only exactly 0 mutes: a saved 0 gives true, while 1 or a missing entry gives false.
    isCloseMusic = ReadSetting("Music", Engine::SaveValue(int32_t{1}), 1) == 0;
    isCloseSound = ReadSetting("Sound", Engine::SaveValue(int32_t{1}), 1) == 0;
    isCloseCharacterVoice = ReadSetting("CharacterVoice", Engine::SaveValue(int32_t{1}), 1) == 0;
}

// Works character by character on a copy, so the length stays the same: "Audio\Click.wav" becomes
// "Audio/Click.wav".
std::string AudioManager::RepleasePath(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

// ---- music ----

void AudioManager::PlayMusic(const std::string& soundPath, float selfValue) {
    // This compares with the last request, not with what is audible, so a repeat is also ignored
    // while the first load is still running. The address is compared as given, without
    // RepleasePath.
    if (soundPath == curMusic) {
        Engine::Console::Log("当前背景BGM正是要播放得音乐，路径：{}", soundPath);
        return;
    }
    curMusic = soundPath;
    auto handle = Engine::Catalog::LoadAssetAsync<Engine::AudioClip>(soundPath);
    Engine::Ref<AudioManager> self(this);
    // The path and factor are captured by value because the caller's string may be gone when the
    // load completes.
    handle.Completed([self, soundPath, selfValue](const ClipHandle& done) {
        ClipHandle h = done;
        if (auto* manager = self.Get())
            manager->OnMusicLoaded(std::move(h), soundPath, selfValue);
        else
            ReleaseIfValid(h);
    });
}

void AudioManager::OnMusicLoaded(ClipHandle handle, const std::string& soundPath, float selfValue) {
    MusicComponent* one = musicComponent1.Get();
    MusicComponent* two = musicComponent2.Get();
    if (!one || !two) {
        Engine::Console::Error("AudioManager: the two music players are not set; {} is not played", soundPath);
        ReleaseIfValid(handle);
        return;
    }
    MusicComponent* chosen = one;
    MusicComponent* other = two;
    // With player 1 busy and player 2 idle, the clip starts on 2 and 1 fades out. With both idle,
    // player 1 is taken and there is nothing to fade out.
    if (one->isUse) {
        if (two->isUse) {
            Engine::Console::Warning("AudioManager: both music players are busy; {} is dropped", soundPath);
            ReleaseIfValid(handle);
            // curMusic is cleared only if it still names this clip; a newer request may have
            // replaced it during the load, and that one must stay recorded.
            if (curMusic == soundPath) curMusic.clear();
            return;
        }
        chosen = two;
        other = one;
    }
    // The player gets the clip but not the handle, so from here on the load is the player's to
    // release, which it does through the clip pointer. Play also computes the target volume that
    // the fade started next scales up to.
    chosen->Play(Sound{handle.Result(), soundPath, selfValue});
    chosen->FadeIn();
    if (other->isUse) other->FadeOut();
}

void AudioManager::StopMusic(const std::string& soundPath) {
    for (MusicComponent* player : {musicComponent1.Get(), musicComponent2.Get()}) {
        // The path alone is not enough, since a player keeps its last sound after it has stopped;
        // isUse rules out such leftovers. When nothing matches, curMusic is left unchanged.
        if (!player || !player->isUse || player->sound.soundPath != soundPath) continue;
        player->FadeOut();
        curMusic.clear();
        return;
    }
}

// Idle players are skipped because Play computes the volume afresh from the current level.
void AudioManager::SetMusicValue() {
    for (MusicComponent* player : {musicComponent1.Get(), musicComponent2.Get()})
        if (player && player->isUse) player->SetVolume();
}

// ---- sounds and voices ----

void AudioManager::PlaySound(const std::string& soundPath, float selfValue, BaseAction<> action,
                             BaseAction<ClipHandle> callback) {
    std::string path = RepleasePath(soundPath);
    const bool voice = IsVoicePath(path);
    // The language folder is looked up per request, so a changed preference applies to the next
    // voice played.
    const std::string address =
        voice ? VoiceAddress(path, Engine::Preferences::GetString("AudioFolderName", "")) : path;
    auto handle = Engine::Catalog::LoadAssetAsync<Engine::AudioClip>(address);
    Engine::Ref<AudioManager> self(this);
    // The player receives path rather than address, so StopSound finds a voice by the address its
    // caller used, whatever language folder it was loaded from.
    handle.Completed([self, path = std::move(path), selfValue, voice, action = std::move(action),
                      callback = std::move(callback)](const ClipHandle& done) {
        ClipHandle h = done;
        auto* manager = self.Get();
        if (!manager) {
            ReleaseIfValid(h);
            return;
        }
        // On false HandToPlayer has already released the handle, so it must not be passed on to
        // callback.
        if (!manager->HandToPlayer(h, path, selfValue, voice ? 2 : 1, action)) return;
        if (!voice && callback) callback(h);
    });
}

// Chooses in two passes: first any idle player, then the first one playing a sound, so a voice is
// never cut off. With three busy players holding voice, sound, sound, the second is taken. The
// return value tells the caller whether the handle found an owner.
bool AudioManager::HandToPlayer(ClipHandle handle, const std::string& soundPath, float selfValue, int32_t type,
                                const BaseAction<>& action) {
    SoundComponent* chosen = nullptr;
    for (const auto& ref : soundComponents) {
        if (auto* player = ref.Get(); player && !player->isUse) {
            chosen = player;
            break;
        }
    }
    if (!chosen) {
        for (const auto& ref : soundComponents) {
            if (auto* player = ref.Get(); player && player->type == 1) {
                chosen = player;
                break;
            }
        }
    }
    if (!chosen) {
        ReleaseIfValid(handle);
        Engine::Console::Log("音效组件全都再用，暂时不播放音效");
        return false;
    }
    // Marked busy here rather than waiting for the player's next Update; otherwise a second clip
    // completing in the same frame would find the player free and replace this one.
    chosen->isUse = true;
    chosen->Play(Sound{handle.Result(), soundPath, selfValue}, type, action, handle);
    return true;
}

void AudioManager::StopSound(const std::string& soundPath) {
    // Players keep the address with '/' only, so the caller's is compared the same way.
    const std::string path = RepleasePath(soundPath);
    for (const auto& ref : soundComponents) {
        auto* player = ref.Get();
        // Only the first busy match is stopped, so a sound running on two players needs two calls.
        if (!player || !player->isUse || player->sound.soundPath != path) continue;
        player->Stop();
        return;
    }
}

// The type check keeps the sound level off voices, which share the same list of players and have
// their own level.
void AudioManager::SetSoundValue() {
    for (const auto& ref : soundComponents)
        if (auto* player = ref.Get(); player && player->isUse && player->type == 1) player->SetVolume();
}

void AudioManager::SetCharacterVoiceValue() {
    for (const auto& ref : soundComponents)
        if (auto* player = ref.Get(); player && player->isUse && player->type == 2) player->SetVolume2();
}

// Returns at once; the callback runs later from the routine.
void AudioManager::WaitTime(float time, BaseAction<> callback) {
    StartRoutine(CallAfter(time, std::move(callback)));
}

}  // namespace Quarn
