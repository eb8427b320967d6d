/*
 * Steps an index through a list of sprites on a timer and shows the chosen one on the image found
 * in Awake. Play, PlayReverse, Pause and Resume only set flags, which Update reads before it moves
 * mCurFrame and calls SetSprite.
 */
#include "src/widgets/UGUISpriteAnimation.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Quarn {

ENGINE_COMPONENT(UGUISpriteAnimation, ENGINE_FIELD(FPS), ENGINE_FIELD(IsPlaying), ENGINE_FIELD(Foward),
                 ENGINE_FIELD(AutoPlay), ENGINE_FIELD(Loop));

void UGUISpriteAnimation::Awake() {
    ImageSource = Engine::Ref<Engine::UI::Image>(GetComponent<Engine::UI::Image>());
}

void UGUISpriteAnimation::Start() {
    // AutoPlay decides from here on: a value IsPlaying held earlier is replaced.
    IsPlaying = AutoPlay;
    if (AutoPlay) Foward = true;
}

void UGUISpriteAnimation::SetSprite(int32_t idx) {
    if (idx < 0 || idx >= FrameCount()) {
        Engine::Console::Error("UGUISpriteAnimation \"{}\": frame {} is not one of its {}", name(), idx, FrameCount());
        return;
    }
    auto* image = ImageSource.Get();
    if (!image) return;
    image->SetSprite(SpriteFrames[static_cast<size_t>(idx)]);
    image->SetNativeSize();
}

void UGUISpriteAnimation::Play() {
    IsPlaying = true;
    Foward = true;
}

void UGUISpriteAnimation::PlayReverse() {
    IsPlaying = true;
    Foward = false;
}

void UGUISpriteAnimation::Pause() {
    IsPlaying = false;
}

void UGUISpriteAnimation::Resume() {
    if (!IsPlaying) IsPlaying = true;
}

void UGUISpriteAnimation::Stop() {
    mCurFrame = 0;
    // The count is tested so that an empty list does not log an error.
    if (FrameCount() > 0) SetSprite(0);
    IsPlaying = false;
}

void UGUISpriteAnimation::Rewind() {
    mCurFrame = 0;
    if (FrameCount() > 0) SetSprite(0);
    Play();
}

void UGUISpriteAnimation::Update() {
    if (!IsPlaying || FrameCount() == 0) return;
    mDelta += Engine::Time::deltaTime();
    // At FPS 5 the limit is 0.2 s, so with 0.06 s frames the step comes on the fourth, at 0.24 s.
    // A long frame still moves one step.
    if (!(mDelta > 1 / FPS)) return;
    mCurFrame += Foward ? 1 : -1;
    mDelta = 0;
    if (mCurFrame >= FrameCount()) {
        if (!Loop) {
            IsPlaying = false;
            return;
        }
        mCurFrame = 0;
    } else if (mCurFrame < 0) {
        // Without Loop the index stays at -1 and the sprite last shown remains; with Loop and 8
        // frames it becomes 7.
        if (!Loop) {
            IsPlaying = false;
            return;
        }
        mCurFrame = FrameCount() - 1;
    }
    SetSprite(mCurFrame);
}

}  // namespace Quarn
