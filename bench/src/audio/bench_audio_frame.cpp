// One frame of the audio manager with every player busy: both music players fading, every sound
// player playing a looping clip. Against it, a bare loop that advances the same sources and
// reads whether they play (the work the players add on top of the sources themselves is the
// difference), and an empty frame of the engine (what any frame costs). Arg: sound players.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "src/audio/AudioManager.h"
#include "src/audio/MusicComponent.h"
#include "src/audio/SoundComponent.h"
#include "src/core/EasySaveManager.h"

namespace {

constexpr float kDt = 1.0f / 60;

struct BusyAudio {
    std::vector<Engine::AudioSource*> sources;

    explicit BusyAudio(int soundPlayers) {
        Engine::Player::ResetForTests();
        Engine::Console::SetEcho(false);
        const auto data = std::filesystem::temp_directory_path() / "quarn-bench-audio";
        std::filesystem::create_directories(data);
        Engine::Application::SetPersistentDataPath(data.string());
        EasySaveManager::ResetStaticState();

        auto* root = Engine::GameObject::Create("Audio");
        auto* audio = root->AddComponent<Quarn::AudioManager>();
        auto clip = std::make_shared<Engine::AudioClip>("Loop", int64_t{44100} * 3600, 2, 44100);
        auto player = [&](const char* name) {
            auto* go = Engine::GameObject::Create(name);
            go->transform()->SetParent(root->transform(), false);
            auto* source = go->AddComponent<Engine::AudioSource>();
            source->SetLoop(true);
            sources.push_back(source);
            return go;
        };
        Quarn::MusicComponent* music[2];
        for (int n = 0; n < 2; ++n) {
            auto* go = player(n ? "Music2" : "Music1");
            music[n] = go->AddComponent<Quarn::MusicComponent>();
            music[n]->audioSource = go->GetComponent<Engine::AudioSource>();
            music[n]->fadeSpeed = 1e-9f;  // fading for the whole run
            music[n]->Play(Quarn::AudioManager::Sound{clip, "m", 1});
        }
        audio->musicComponent1 = music[0];
        audio->musicComponent2 = music[1];
        music[0]->FadeIn();
        music[1]->isUse = true;
        music[1]->FadeOut();
        for (int i = 0; i < soundPlayers; ++i) {
            auto* go = player("Sound");
            auto* sound = go->AddComponent<Quarn::SoundComponent>();
            sound->audioSource = go->GetComponent<Engine::AudioSource>();
            audio->soundComponents.emplace_back(sound);
            sound->isUse = true;
            sound->Play(Quarn::AudioManager::Sound{clip, "s", 1}, 1, nullptr, {});
        }
        Engine::Player::Step(kDt);  // Start hooks
    }
    ~BusyAudio() {
        Engine::Player::ResetForTests();
        EasySaveManager::ResetStaticState();
    }
};

void AudioManagerFrame(benchmark::State& state) {
    BusyAudio audio(static_cast<int>(state.range(0)));
    for (auto _ : state) Engine::Player::Step(kDt);
    state.counters["players"] = static_cast<double>(audio.sources.size());
}

void BareSourceLoop(benchmark::State& state) {
    BusyAudio audio(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (auto* source : audio.sources) {
            source->Advance(kDt);
            benchmark::DoNotOptimize(source->isPlaying());
        }
    }
    state.counters["players"] = static_cast<double>(audio.sources.size());
}

void EmptyFrame(benchmark::State& state) {
    Engine::Player::ResetForTests();
    for (auto _ : state) Engine::Player::Step(kDt);
}

}  // namespace

BENCHMARK(AudioManagerFrame)->Arg(5)->Arg(32);
BENCHMARK(BareSourceLoop)->Arg(5)->Arg(32);
BENCHMARK(EmptyFrame);
