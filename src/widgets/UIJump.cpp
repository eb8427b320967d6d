/*
 * Plays a hop and a vertical stretch side by side on one rectangle, from a script call or the
 * space key. PlayAnim records the rest pose once, clears the tweens in flight and starts both
 * motions; the stretch's completion starts the way back. All of them go through tweenList, so a
 * repeated call interrupts whichever phase is running.
 */
#include "src/widgets/UIJump.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "src/widgets/WidgetTweens.h"

namespace Quarn {

ENGINE_COMPONENT(UIJump, ENGINE_FIELD(rect), ENGINE_FIELD(jumpPower), ENGINE_FIELD(jumpTime),
                 ENGINE_FIELD(changeSizeValue), ENGINE_FIELD(changeSizeTime), ENGINE_FIELD(changeSizeTime2),
                 ENGINE_FIELD(easeType1), ENGINE_FIELD(easeType2), ENGINE_FIELD(easeType3));

namespace W = WidgetTweens;

void UIJump::PlayAnim() {
    if (!rect) {
        Engine::Console::Log("不存在Rect");
        return;
    }
    // Taken once, because a pose read in mid-hop would become the new rest and repeated calls
    // would drift.
    if (!isInit) {
        isInit = true;
        endPoint = rect->anchoredPosition();
        size = rect->localScale();
    }
    for (auto& tween : tweenList) W::Stop(tween);
    tweenList.clear();
    auto hop = W::JumpTo(*rect.Get(), endPoint, jumpPower, jumpTime);
    hop->SetEase(easeType1);
    tweenList.push_back(hop);
    auto stretch = W::ScaleTo(*rect.Get(), {size.x, size.y * changeSizeValue, size.z}, changeSizeTime);
    Engine::Ref<UIJump> self(this);
    // With the defaults the hop lands at 0.5 s, when y scale peaks at 1.5 times the rest, and the
    // scale is back at 1 s.
    stretch->SetEase(easeType2).OnComplete([self] {
        UIJump* j = self.Get();
        if (!j || !j->rect) return;
        auto back = W::ScaleTo(*j->rect.Get(), j->size, j->changeSizeTime2);
        back->SetEase(j->easeType3);
        j->tweenList.push_back(back);
    });
    tweenList.push_back(stretch);
}

void UIJump::OnUpdate() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Space)) return;
    Engine::Console::Log("UI跳动");
    PlayAnim();
}

}  // namespace Quarn
