#pragma once
// ChangePlayBack: sits beside a video player and turns its started and finished notifications
// into two callbacks; replays, opens a video of the persistent-data folder, sets the rate. The
// boot screen's loading video loops through its end callback.
//
// The player is `mp`, looked up on the same object on first use when not set. Whichever player
// `mp` names when the component is used is the one it listens to, once: a player set in the
// scene or by a script reports its events too.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/platform/VideoPlayer.h"
#include "src/base/BaseAction.h"

#include <string>

class ChangePlayBack final : public Engine::Component {
public:
    Engine::Ref<Engine::VideoPlayer> mp;
    Quarn::BaseAction<> startEvent;
    Quarn::BaseAction<> endEvent;

    void Play();                                       // rewind (paused at the start), then play
    void PlayLocalAnim(const std::string& videoName);  // persistent-data folder + "/" + videoName, playing
    void SetPlayBack(float v);
    void AddStartEvent(Quarn::BaseAction<> action) { startEvent = std::move(action); }
    void AddEndEvent(Quarn::BaseAction<> action) { endEvent = std::move(action); }
    void OnMediaPlayerEvent(Engine::VideoPlayer& player, Engine::VideoEvent eventType, int errorCode);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::VideoPlayer* BindPlayer();  // null (with a console error) when there is no player

    Engine::Ref<Engine::VideoPlayer> m_Listened;
    int m_ListenerId = 0;
};
ENGINE_DECLARE_COMPONENT(ChangePlayBack);
