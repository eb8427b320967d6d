/*
 * A small state machine driven by Update. Opening, playing and rewinding only set flags and the
 * clock; Update then turns the pending flags into events, in the order error, ready, started,
 * finished. Pause is the exception and raises its event inside the call. Events go out through
 * Raise, which allows listeners to change the list or call the player again while it runs.
 */
#include "engine/platform/VideoPlayer.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentRoot.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"

#include <cmath>
#include <filesystem>

namespace Engine {

ENGINE_COMPONENT(VideoPlayer, ENGINE_FIELD(duration), ENGINE_FIELD(loop));

int VideoPlayer::AddListener(Listener listener) {
    m_Listeners.push_back(Entry{m_NextListenerId, std::move(listener)});
    return m_NextListenerId++;
}

void VideoPlayer::RemoveListener(int id) {
    for (auto& e : m_Listeners)
        if (e.id == id) e.listener = nullptr;  // emptied, not erased: a listener may remove itself
}

// The previous video is dropped before the path is checked, so a failed open leaves the player
// stopped at time 0 with an empty path.
bool VideoPlayer::OpenFromPersistent(std::string_view relativePath, bool autoPlay) {
    m_Playing = false;
    m_StartPending = false;
    m_Time = 0.0f;
    m_Path.clear();
    if (!ContentRoot::IsSafeAddress(relativePath)) {
        Console::Error("video: '{}' is not a path inside the persistent-data folder", relativePath);
        m_PendingError = kErrorUnsafePath;
        return false;
    }
    std::filesystem::path file = std::filesystem::path(Application::persistentDataPath()) / relativePath;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Console::Error("video: no file {}", file.string());
        m_PendingError = kErrorFileNotFound;
        return false;
    }
    m_Path = file.string();
    m_ReadyPending = true;
    if (autoPlay) Play();
    return true;
}

// Keeps m_Time, so playing after Pause resumes where it stopped. A call while already playing does
// nothing, so Started is not raised again.
void VideoPlayer::Play() {
    if (m_Playing) return;
    m_Playing = true;
    m_StartPending = true;
}

void VideoPlayer::Pause() {
    if (!m_Playing) return;
    m_Playing = false;
    m_StartPending = false;
    Raise(VideoEvent::Paused);
}

void VideoPlayer::Stop() {
    Rewind(true);
}

void VideoPlayer::Rewind(bool pause) {
    m_Time = 0.0f;
    if (pause) {
        m_Playing = false;
        m_StartPending = false;
    }
}

void VideoPlayer::SetPlaybackRate(float rate) {
    // Written as a negated comparison so that NaN is refused too. Zero is accepted and holds the
    // clock still.
    if (!(rate >= 0.0f) || !std::isfinite(rate)) {
        Console::Error("video: playback rate {} refused", rate);
        return;
    }
    m_Rate = rate;
}

void VideoPlayer::Update() {
    if (m_PendingError != kErrorNone) {
        int code = m_PendingError;
        // Cleared before raising: a listener may open another file, and an error from that must
        // stay pending for the next frame.
        m_PendingError = kErrorNone;
        Raise(VideoEvent::Error, code);
    }
    if (m_ReadyPending) {
        m_ReadyPending = false;
        Raise(VideoEvent::ReadyToPlay);
    }
    if (!m_Playing) return;
    if (m_StartPending) {
        m_StartPending = false;
        Raise(VideoEvent::Started);
        return;  // time runs from the frame after the start
    }
    m_Time += Time::unscaledDeltaTime() * m_Rate;
    float length = duration > 0.0f ? duration : 0.0f;
    if (m_Time < length) return;
    if (loop && length > 0.0f) {
        // Keeps the overshoot: with a duration of 2, a time of 2.2 goes on from 0.2. The length
        // test above keeps fmod from dividing by zero, so a zero or negative duration finishes
        // even when looping.
        m_Time = std::fmod(m_Time, length);
    } else {
        m_Time = length;
        m_Playing = false;
    }
    Raise(VideoEvent::FinishedPlaying);
}

void VideoPlayer::Raise(VideoEvent event, int errorCode) {
    // Listeners added while raising wait for the next event; removed ones are skipped.
    size_t count = m_Listeners.size();
    ++m_RaiseDepth;
    for (size_t i = 0; i < count && i < m_Listeners.size(); ++i) {
        // Copied, because the listener may add others and so move the vector's storage, or remove
        // itself and empty its own entry while running.
        Listener l = m_Listeners[i].listener;
        if (l) l(*this, event, errorCode);
    }
    // Only the outermost raise erases emptied entries; erasing in a nested one would shift the
    // list under the outer loop's index.
    if (--m_RaiseDepth == 0) std::erase_if(m_Listeners, [](const Entry& e) { return !e.listener; });
}

}  // namespace Engine
