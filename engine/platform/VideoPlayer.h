#pragma once
// VideoPlayer: the stand-in of the platform's video player component. It decodes nothing: a video
// lasts `duration` seconds of unscaled frame time, scaled by the playback rate. Its notifications
// reach the listeners from the player's Update (frame step 4), so they follow the frame clock.
//
//   auto* player = go->AddComponent<Engine::VideoPlayer>();
//   player->AddListener([](Engine::VideoPlayer&, Engine::VideoEvent e, int) { ... });
//   player->OpenFromPersistent("Japanese-Video/TipAnim.mp4", /*autoPlay*/ true);
//
// Events: Started when playback begins or resumes (the frame after Play), FinishedPlaying when the
// end is reached (each time round when looping), Error when a file cannot be opened. A player
// that has opened nothing plays its own clip (the scene's built-in video).

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class VideoEvent { ReadyToPlay, Started, Paused, FinishedPlaying, Error };

class VideoPlayer final : public Component {
public:
    static constexpr int kErrorNone = 0;
    static constexpr int kErrorFileNotFound = 1;
    static constexpr int kErrorUnsafePath = 2;

    using Listener = std::function<void(VideoPlayer& player, VideoEvent event, int errorCode)>;

    float duration = 1.0f;  // seconds of every video this stand-in plays
    bool loop = false;

    int AddListener(Listener listener);  // returns an id for RemoveListener
    void RemoveListener(int id);

    // Opens persistentDataPath + "/" + relativePath. A path that is absolute or leaves the folder
    // is refused; a missing file too. Both raise Error on the next frame and return false.
    bool OpenFromPersistent(std::string_view relativePath, bool autoPlay = true);
    const std::string& openedPath() const { return m_Path; }  // empty: the built-in clip

    void Play();
    void Pause();
    void Stop();                       // back to the start, paused
    void Rewind(bool pause);           // back to the start; pause or keep playing
    void SetPlaybackRate(float rate);  // >= 0; others refused with a console error
    float playbackRate() const { return m_Rate; }

    bool isPlaying() const { return m_Playing; }
    float currentTime() const { return m_Time; }

protected:
    void Update() override;

private:
    void Raise(VideoEvent event, int errorCode = kErrorNone);

    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> m_Listeners;
    int m_NextListenerId = 1;
    int m_RaiseDepth = 0;
    std::string m_Path;
    float m_Rate = 1.0f;
    float m_Time = 0.0f;
    bool m_Playing = false;
    bool m_StartPending = false;
    bool m_ReadyPending = false;
    int m_PendingError = kErrorNone;
};
ENGINE_DECLARE_COMPONENT(VideoPlayer);

}  // namespace Engine
