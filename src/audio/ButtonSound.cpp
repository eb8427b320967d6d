/*
 * A click runs PlaySound, which passes the audio manager a bound CallBack; the handle delivered
 * there is what the next PlaySound or OnDestroy releases.
 */
#include "src/audio/ButtonSound.h"

#include "engine/content/Catalog.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"

namespace Quarn {

ENGINE_COMPONENT(ButtonSound, ENGINE_FIELD(soundPath), ENGINE_FIELD(selfValue));

void ButtonSound::PlaySound() {
    if (_handle.IsValid()) Engine::Catalog::Release(_handle);
    auto* manager = AudioManager::audioManager.Get();
    if (!manager) {
        Engine::Console::Error("ButtonSound on \"{}\": there is no audio manager; {} is not played", name(), soundPath);
        return;
    }
    // Bound through a Ref, so CallBack is skipped if this component is destroyed before the
    // manager calls back.
    manager->PlaySound(
        soundPath, selfValue, nullptr,
        BaseAction<AudioManager::ClipHandle>::Bind<&ButtonSound::CallBack>(Engine::Ref<ButtonSound>(this)));
}

void ButtonSound::CallBack(AudioManager::ClipHandle handle) {
    _handle = std::move(handle);
}

void ButtonSound::ListenToButton() {
    // Awake and Start both come here; with a live button already held, the second call adds no
    // duplicate listener.
    if (m_Button.Get()) return;
    auto* button = GetComponent<Engine::UI::Button>();
    if (!button) return;
    m_Button = Engine::Ref<Engine::UI::Button>(button);
    Engine::Ref<ButtonSound> self(this);
    m_ListenerId = button->onClick.AddListener([self] {
        if (auto* s = self.Get()) s->PlaySound();
    });
}

void ButtonSound::OnDestroy() {
    // Get gives null when the button was destroyed first, and the removal is skipped.
    if (auto* button = m_Button.Get()) button->onClick.RemoveListener(m_ListenerId);
    m_Button = nullptr;
    if (_handle.IsValid()) Engine::Catalog::Release(_handle);
}

}  // namespace Quarn
