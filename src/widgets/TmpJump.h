#pragma once
// TmpJump: makes the characters of a per-character text hop in a wave, and counts its number.
//
// PlayAnim kills the tweens of the last wave (without completing them), then character i (of the
// text's character data at that moment) waits jumpInterval * i and rises to jumpHeight over
// jumpTime / 2 and falls back over jumpTime / 2; characters without a quad (spaces) keep their
// place in the wave but do not move. isPlay holds for jumpTime + jumpInterval * (characters),
// and while it holds the text's mesh is rebuilt every frame before the tweens move, so each hop
// lifts fresh vertices (offsets never pile up). A press of the Space key also starts a wave.
//
// JumpNumber(old, new) counts the text from old to new over jumpTime + jumpInterval *
// (characters) with easeType (an ease code), showing NumberText's float text; it is not part of
// the wave, so a new wave does not stop it.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/MeshText.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quarn {

class TmpJump : public Engine::Component {
public:
    Engine::Ref<Engine::UI::MeshText> tmp;
    float jumpHeight = 50;
    float jumpTime = 0.5f;
    float jumpInterval = 0.1f;
    int32_t easeType = 0;
    bool isPlay = false;
    std::vector<std::shared_ptr<Engine::Tweening::Tween>> tweenList;

    void PlayAnim();
    void JumpNumber(float oldScore, float newScore);
    // The per-frame step (scripts may call it as Update).
    void OnUpdate();

protected:
    void Update() override { OnUpdate(); }

private:
    void Lift(int character, float height);
    void Hop(int character, float wait);
};
ENGINE_DECLARE_COMPONENT(TmpJump);

}  // namespace Quarn
