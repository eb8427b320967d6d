/*
 * Drives a video player and passes its start and finish events on to optional callbacks. Each
 * playback call first goes through a binding step that finds the player and makes sure this
 * component listens to it, so calls also work before Start or after mp has changed.
 */
#include "src/boot/ChangePlayBack.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"

ENGINE_COMPONENT(ChangePlayBack, ENGINE_FIELD(mp));

Engine::VideoPlayer* ChangePlayBack::BindPlayer() {
    if (!mp) mp = GetComponent<Engine::VideoPlayer>();
    Engine::VideoPlayer* player = mp.Get();
    if (!player) {
        Engine::Console::Error("ChangePlayBack on {}: no video player", name());
        return nullptr;
    }
    // Registration happens once per player; when mp refers to another one, the old listener is
    // removed first, so its events no longer arrive here.
    if (!(m_Listened == mp) || !m_Listened) {
        if (auto* old = m_Listened.Get()) old->RemoveListener(m_ListenerId);
        // The listener captures a Ref, not the raw this, and drops the event when the Ref gives
        // null.
        Engine::Ref<ChangePlayBack> self(this);
        m_ListenerId = player->AddListener([self](Engine::VideoPlayer& p, Engine::VideoEvent e, int code) {
            if (auto* me = self.Get()) me->OnMediaPlayerEvent(p, e, code);
        });
        m_Listened = mp;
    }
    return player;
}

void ChangePlayBack::Start() {
    BindPlayer();
}

void ChangePlayBack::OnDestroy() {
    if (auto* old = m_Listened.Get()) old->RemoveListener(m_ListenerId);
}

void ChangePlayBack::Play() {
    if (auto* player = BindPlayer()) {
        player->Rewind(true);
        player->Play();
    }
}

void ChangePlayBack::PlayLocalAnim(const std::string& videoName) {
    if (auto* player = BindPlayer()) player->OpenFromPersistent(videoName, /*autoPlay*/ true);
}

void ChangePlayBack::SetPlayBack(float v) {
    if (auto* player = BindPlayer()) player->SetPlaybackRate(v);
}

void ChangePlayBack::OnMediaPlayerEvent(Engine::VideoPlayer&, Engine::VideoEvent eventType, int) {
    if (eventType == Engine::VideoEvent::FinishedPlaying) {
        Engine::Console::Log("finishedEvent结束事件触发");
        if (endEvent) endEvent();
    } else if (eventType == Engine::VideoEvent::Started) {
        Engine::Console::Log("startedEvent开始事件触发");
        if (startEvent) startEvent();
    }
}
