#pragma once
// JumpNumber: a number shown one character per slot, counted from an old value to a new one
// while the digits hop one after another. The object's children are the slots; each slot's first
// child holds a one-character label resting at anchored (0, 0).
//
// PlayAnim(old, new): fixed width. The first call collects every slot's label (and its anchored
// position into posList). Each play first kills every delay, hop and count of the previous one
// without completing them. The label at n - 1 - i waits jumpInterval * i, then hops to (0, 0),
// jumpPower high over jumpTime, and with hasSecondJump once more, jumpPower2 high over jumpTime2.
// The count runs over numberChangeTime with easeType (an ease code): NumberText's float text of
// the value, left-padded with spaces to the slot count, one character a label.
// PlayAnim2(old, new): the width of the new value's text. Exactly that many slots are active and
// collected, the rest deactivated, and an ImageTextSelfAdaption on the parent object rebuilds
// its icon's layout (RefreshRect); label i waits jumpInterval * i and the text is right-padded.
// A text longer than the labels shows its first characters, one a label; the rest is dropped and
// logged once per play.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quarn {

class JumpNumber : public Engine::Component {
public:
    bool isInit = false;
    std::vector<Engine::Ref<Engine::UI::Text>> textList;
    std::vector<Engine::Vector2> posList;
    float jumpPower = 50;
    float jumpTime = 0.5f;
    float jumpInterval = 0.1f;
    bool hasSecondJump = false;
    float jumpPower2 = 20;
    float jumpTime2 = 0.4f;
    float numberChangeTime = 0.5f;
    int32_t easeType = 0;
    std::vector<std::shared_ptr<Engine::Tweening::Tween>> tweenList;

    void PlayAnim(float oldScore, float newScore);
    void PlayAnim2(float oldScore, float newScore);

private:
    void Collect(int slots, bool setActive);
    void StopAll();
    void Hop(int label, float wait);
    void Count(float oldScore, float newScore, bool padLeft);
    void Show(bool padLeft, bool& warned);

    std::string m_Text;  // the count's text, kept so counting does not allocate
};
ENGINE_DECLARE_COMPONENT(JumpNumber);

}  // namespace Quarn
