/*
 * Moves the layers of one card between their resting places, by tween or directly under a finger.
 * Init measures the width and fills in the resting places the other methods read, so it has to run
 * before them. SetPos places layers at once; ResetAnim, EnterAnim and ExitAnim go through
 * MoveLater; OnFingerSlideHandler computes positions from a slide offset. The slideEvent owner
 * supplies the current card and is told when this one enters.
 */
#include "src/widgets/UIDrawCardAnim.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "src/widgets/SlideEvent.h"

#include <cstdlib>

namespace Quarn {

ENGINE_COMPONENT(UIDrawCardAnim, ENGINE_BASE(UIAnimBase), ENGINE_FIELD(width), ENGINE_FIELD(widthSize),
                 ENGINE_FIELD(state), ENGINE_FIELD(index));

namespace {
constexpr Engine::Vector2 kParked{-4000, 0};

// A factor of 0 would hold the layer still during a slide, so an unset one follows the finger one
// to one.
float Factor(float f) {
    return f == 0 ? 1.0f : f;
}
}  // namespace

// Both handles have to go: the delay's callback creates the move, so killing only t2 would let a
// pending delay start another one.
void UIDrawCardAnim::Stop(AnimInfo& info) {
    if (info.t) info.t->Kill(false);
    if (info.t2) info.t2->Kill(false);
    info.t = nullptr;
    info.t2 = nullptr;
}

void UIDrawCardAnim::MoveLater(const std::shared_ptr<AnimInfo>& info, float delay, float duration, Engine::Vector2 to) {
    Engine::RectTransform* rect = info->rect.Get();
    if (!rect) return;
    // Held weakly because the layer itself keeps the delay in t; a strong capture could keep the
    // record alive through its own tween.
    std::weak_ptr<AnimInfo> weak = info;
    Engine::Ref<Engine::RectTransform> target = info->rect;
    info->t = Delay(delay, Engine::Ref<Engine::Object>(rect), [weak, target, duration, to] {
        auto layer = weak.lock();
        Engine::RectTransform* r = target.Get();
        if (!layer || !r) return;
        // Built when the delay ends, not when the move is requested, so the getter reads the
        // position the layer has by then.
        auto move = Engine::Tweening::Tweens::To<Engine::Vector2>(
            [target] { return target.Get() ? target->anchoredPosition() : Engine::Vector2{}; },
            [target](Engine::Vector2 p) {
                if (auto* rt = target.Get()) rt->SetAnchoredPosition(p);
            },
            to, duration);
        move->SetEase(layer->easeType).SetTarget(Engine::Ref<Engine::Object>(r));
        layer->t2 = move;
    });
}

void UIDrawCardAnim::Init() {
    Engine::GameObject* root = Engine::GameObject::Find("UI/UIRoot");
    auto* rootRect = root ? dynamic_cast<Engine::RectTransform*>(root->transform()) : nullptr;
    // A root 1080 wide with widthSize 1.5 gives 1620, so a layer at x 100 gets -1520 on the left
    // and 1720 on the right. Without a root the width is 0 and the three places coincide.
    width = (rootRect ? rootRect->rect().width : 0) * widthSize;
    for (auto& info : AnimInfos) {
        if (!info || !info->rect) continue;
        // Whatever position the layer has now becomes its place as current card, so call Init
        // while the layers stand there, not while they are parked or moving.
        info->startPos = info->rect->anchoredPosition();
        info->leftEndPos = info->startPos - Engine::Vector2{width, 0};
        info->rightEndPos = info->startPos + Engine::Vector2{width, 0};
    }
    // Applies state straight after measuring; with the default state 2 the layers jump to kParked.
    SetPos();
}

void UIDrawCardAnim::SetPos() {
    for (auto& info : AnimInfos) {
        if (!info) continue;
        Stop(*info);
        Engine::RectTransform* rect = info->rect.Get();
        if (!rect) continue;
        switch (state) {
            case 0:
                rect->SetAnchoredPosition(info->startPos);
                break;
            case 1:
                rect->SetAnchoredPosition(info->rightEndPos);
                break;
            case -1:
                rect->SetAnchoredPosition(info->leftEndPos);
                break;
            default:
                rect->SetAnchoredPosition(kParked);
                break;
        }
    }
}

void UIDrawCardAnim::ResetAnim() {
    for (auto& info : AnimInfos) {
        if (!info) continue;
        Stop(*info);
        // States other than -1 and 1 lead to startPos, so a parked card moves there too, whereas
        // SetPos would park it.
        Engine::Vector2 to = state == -1 ? info->leftEndPos : state == 1 ? info->rightEndPos : info->startPos;
        MoveLater(info, info->delayTime, info->duration, to);
    }
}

void UIDrawCardAnim::EnterAnim(int32_t type) {
    // Comes before the loop, so a tween this call may leave on the layers is stopped there instead
    // of competing with the new move.
    if (SlideEvent* owner = slideEvent.Get()) owner->SetCurrentAnim(index, type);
    for (auto& info : AnimInfos) {
        if (!info) continue;
        Stop(*info);
        MoveLater(info, info->delayTime, info->duration, info->startPos);
    }
}

void UIDrawCardAnim::ExitAnim(int32_t type) {
    for (auto& info : AnimInfos) {
        if (!info) continue;
        Stop(*info);
        // Only -1 leaves to the left; other values, 0 included, leave to the right.
        MoveLater(info, info->delayTime2, info->duration2, type == -1 ? info->leftEndPos : info->rightEndPos);
    }
}

void UIDrawCardAnim::OnFingerSlideHandler(float offsetX) {
    const SlideEvent* owner = slideEvent.Get();
    const UIDrawCardAnim* current = owner ? owner->currentAnim.Get() : nullptr;
    for (auto& info : AnimInfos) {
        if (!info) continue;
        Engine::RectTransform* rect = info->rect.Get();
        if (!rect) continue;
        // Positions below are worked out from the resting places, not from where the layer stands,
        // so repeating the same offsetX gives the same place and nothing accumulates.
        const float k1 = Factor(info->offsetxSize), k2 = Factor(info->offsetxSize2);
        Engine::Vector2 p;
        switch (state) {
            case 0:
                p = {info->startPos.x + k1 * offsetX, info->startPos.y};
                break;
            case 1:
                p = {info->rightEndPos.x + k2 * offsetX, info->rightEndPos.y};
                break;
            case -1:
                p = {info->leftEndPos.x + k2 * offsetX, info->leftEndPos.y};
                break;
            default: {
                // A parked card is set off by its index distance from the current card, to the
                // right while offsetX is negative and to the left otherwise; without a current
                // card index 0 is used. With width 1000, indexes 0 and 2, startPos.x 0, factor 1
                // and offsetX -50, x is 2000 - 50 = 1950.
                const int d = std::abs((current ? current->index : 0) - index);
                const float f = width * static_cast<float>(d);
                p = {info->startPos.x + (offsetX < 0 ? f : -f) + k2 * offsetX, info->startPos.y};
                break;
            }
        }
        rect->SetAnchoredPosition(p);
    }
}

void UIDrawCardAnim::SetPosAtStart() {
    if (SlideEvent* owner = slideEvent.Get()) owner->SetPosAtStart(index);
}

}  // namespace Quarn
