#pragma once
// UGUISpriteAnimation: flips the image on its object through SpriteFrames at FPS frames a
// second, forward or backward, once or looping. Each frame while playing (and with frames), the
// scaled frame time adds up; once it passes 1 / FPS the frame moves one step and the count starts
// again from 0 (the remainder is dropped, so the real rate is a little under FPS). Past the end
// it wraps with Loop, or stops with the last frame left shown (the index stays past the end, so a
// Resume then stops again at the next step without showing a frame). Showing a frame sets the
// image's sprite and sizes the image to it. An FPS of 0 never advances; a negative one advances
// every frame.
//
// Stop and Rewind show frame 0 and leave the time count; SetSprite shows a frame without moving
// the current index, and an index outside the frames is logged and shows nothing.

#include "engine/content/ComponentDeclare.h"
#include "engine/content/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quarn {

class UGUISpriteAnimation : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> ImageSource;
    std::vector<std::shared_ptr<Engine::Sprite>> SpriteFrames;
    float FPS = 5;
    bool IsPlaying = false;
    bool Foward = true;
    bool AutoPlay = false;
    bool Loop = false;

    int32_t FrameCount() const { return static_cast<int32_t>(SpriteFrames.size()); }
    int32_t currentFrame() const { return mCurFrame; }

    void Play();
    void PlayReverse();
    void Pause();
    void Resume();
    void Stop();
    void Rewind();
    void SetSprite(int32_t idx);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    int32_t mCurFrame = 0;
    float mDelta = 0;
};

ENGINE_DECLARE_COMPONENT(UGUISpriteAnimation);

}  // namespace Quarn
