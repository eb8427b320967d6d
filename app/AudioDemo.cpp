/*
 * Loads an audio scene on top of the scenes already open and plays a short timed script in it,
 * logging what is audible along the way. StartAudioDemo waits for the load and, only when it
 * succeeds, attaches the driver component to a new object. From then on the driver's Update moves
 * a step counter through four actions, at most one per frame, and reports the playing sources of
 * the audio manager. Its times count from the driver's own Start, not from the engine clock's
 * zero.
 */
#include "app/AudioDemo.h"

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Catalog.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "src/audio/AudioManager.h"
#include "src/audio/ButtonSound.h"
#include "src/audio/MusicComponent.h"
#include "src/audio/SoundComponent.h"

namespace {

constexpr const char* kScene = "Assets/Download/Scenes/Scene_Audio.scene";
constexpr const char* kTheme = "Assets/Download/Audio/Music/DemoTheme.ogg";
constexpr const char* kEvening = "Assets/Download/Audio/Music/DemoEvening.ogg";

class AudioDemoDriver final : public Engine::Component {
protected:
    void Update() override {
        auto* audio = Quarn::AudioManager::audioManager.Get();
        if (!audio) return;
        const float t = Engine::Time::time() - m_Start;
        if (m_Step == 0 && t >= 0.2f) {
            Engine::Console::Log("audio demo: PlayMusic {}", kTheme);
            audio->PlayMusic(kTheme, 1);
            ++m_Step;
        } else if ((m_Step == 1 && t >= 1.0f) || (m_Step == 2 && t >= 2.0f)) {
            // A missing object or button skips the press, yet the step still advances below, so
            // the script cannot get stuck here.
            if (auto* go = Engine::GameObject::Find("Buttons/Start"))
                if (auto* button = go->GetComponent<Engine::UI::Button>()) {
                    const auto* sound = go->GetComponent<Quarn::ButtonSound>();
                    Engine::Console::Log("audio demo: button \"Start\" pressed, plays {}",
                                         sound ? sound->soundPath : std::string("nothing"));
                    button->Press();
                }
            ++m_Step;
        } else if (m_Step == 3 && t >= 3.0f) {
            Engine::Console::Log("audio demo: PlayMusic {} (cross-fade)", kEvening);
            audio->PlayMusic(kEvening, 1);
            ++m_Step;
        }
        // Every half second, and in the frame after an action, whose clip arrives by then.
        if (m_Step != m_Reported) {
            m_Reported = m_Step;
            m_ReportNextFrame = true;
        } else if (m_ReportNextFrame || t >= m_NextReport) {
            // The mark moves by one half second per report, so after a long frame the overdue
            // reports follow in successive frames. A report caused by an action leaves a later
            // mark alone: at t = 1.02 with the mark at 1.5, it stays 1.5.
            if (t >= m_NextReport) m_NextReport += 0.5f;
            m_ReportNextFrame = false;
            Report(*audio);
        }
    }
    void Start() override { m_Start = Engine::Time::time(); }

private:
    static void Report(const Quarn::AudioManager& audio) {
        std::vector<Engine::AudioSource*> sources;
        for (const auto* music : {audio.musicComponent1.Get(), audio.musicComponent2.Get()})
            if (music) sources.push_back(music->audioSource.Get());
        for (const auto& sound : audio.soundComponents)
            if (const auto* s = sound.Get()) sources.push_back(s->audioSource.Get());
        std::string heard;
        for (const auto* source : sources) {
            // The list may hold null sources, since a component is added without looking at its
            // source; they drop out here.
            if (!source || !source->isPlaying()) continue;
            heard += fmt::format("{}{} plays {} (volume {:.2f}, {:.2f} s)", heard.empty() ? "" : "; ", source->name(),
                                 source->clip()->name(), source->volume(), source->time());
        }
        Engine::Console::Log("audio: {}", heard.empty() ? "silence" : heard);
    }

    float m_Start = 0;
    float m_NextReport = 0;
    int m_Step = 0;
    int m_Reported = 0;
    bool m_ReportNextFrame = false;
};

}  // namespace

void StartAudioDemo() {
    auto scene = Engine::Catalog::LoadSceneAsync(kScene, Engine::LoadSceneMode::Additive);
    // The status is read right below, so the load has to be finished first.
    scene.WaitForCompletion();
    if (scene.Status() != Engine::AsyncOperationStatus::Succeeded) {
        Engine::Console::Warning("audio demo: {} is not in the content: {}", kScene, scene.ErrorText());
        return;
    }
    Engine::GameObject::Create("AudioDemo")->AddComponent<AudioDemoDriver>();
}
