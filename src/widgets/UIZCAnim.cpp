/*
 * Plays a full-screen introduction of a character: lines sweep across the screen while a picture
 * and a name slide in, and backgrounds switch on and off as certain lines finish. Awake computes
 * the path of each record from the size of the UI root, and ShowAnim fills in the content and
 * starts all records at once. Their order on screen comes from the delays and durations in the
 * records, not from the order of the calls. The records belong to the component, and the timers
 * point straight into them.
 */
#include "src/widgets/UIZCAnim.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UISlots.h"
#include "src/widgets/WidgetTweens.h"

namespace Quarn {

ENGINE_RECORD(UIZCAnim::AnimInfo, ENGINE_FIELD(rect), ENGINE_FIELD(delayTime), ENGINE_FIELD(duration),
              ENGINE_FIELD(startPos), ENGINE_FIELD(endPos), ENGINE_FIELD(easeType));
ENGINE_COMPONENT(UIZCAnim, ENGINE_BASE(UIAnimBase), ENGINE_FIELD(HLineAnim), ENGINE_FIELD(HLineAnim2),
                 ENGINE_FIELD(HLineAnim3), ENGINE_FIELD(HLineAnim4), ENGINE_FIELD(VLineAnim), ENGINE_FIELD(VLineAnim2),
                 ENGINE_FIELD(VLineAnim3), ENGINE_FIELD(VLineAnim4), ENGINE_FIELD(roleAnim), ENGINE_FIELD(nameAnim),
                 ENGINE_FIELD(roleImage), ENGINE_FIELD(roleNameText), ENGINE_FIELD(logoBG), ENGINE_FIELD(roleBG),
                 ENGINE_FIELD(whiteBG));

namespace W = WidgetTweens;
using Engine::Vector2;
using AnimInfo = UIZCAnim::AnimInfo;

namespace {
void Fill(AnimInfo& info, Vector2 start, Vector2 end) {
    if (!info.rect) return;
    info.startPos = start;
    info.endPos = end;
}
// The authored position becomes the end and the start lies to its left: x 50 with a distance of
// 200 slides from -150 to 50.
void SlideIn(AnimInfo& info, float by) {
    if (!info.rect) return;
    const Vector2 now = info.rect->anchoredPosition();
    Fill(info, now + Vector2{-by, 0}, now);
}
void Show(const Engine::Ref<Engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

void UIZCAnim::Awake() {
    auto* root = Engine::GameObject::Find("UI/UIRoot");
    auto* rootRect = root ? dynamic_cast<Engine::RectTransform*>(root->transform()) : nullptr;
    if (rootRect) {
        height = rootRect->rect().height;
        width = rootRect->rect().width;
    } else {
        // The fallback size keeps the paths usable, so the show still runs without the root.
        Engine::Console::Error("UIZCAnim \"{}\": no UI root \"UI/UIRoot\"; the lines sweep a 1080 x 1920 screen",
                               name());
        height = 1920;
        width = 1080;
    }
    // Vertical paths run 275 past half the height: for 1920 from 1235 down to -1235. Horizontal
    // ones start or end a full width from the centre.
    const Vector2 top{0, height / 2 + 275}, bottom{0, -275 - height / 2};
    const Vector2 left{-width, 0}, centre{0, 0}, right{width, 0};
    Fill(HLineAnim, left, centre);
    Fill(VLineAnim, top, bottom);
    Fill(HLineAnim2, centre, right);
    Fill(VLineAnim2, top, bottom);
    SlideIn(roleAnim, 200);
    SlideIn(nameAnim, 120);
    Fill(HLineAnim3, left, centre);
    Fill(VLineAnim3, top, bottom);
    Fill(HLineAnim4, left, right);
    Fill(VLineAnim4, top, bottom);
}

bool UIZCAnim::Owns(const AnimInfo& info) const {
    // Compares addresses, not contents, so a copy of a record does not count as owned.
    for (const AnimInfo* own : {&HLineAnim, &HLineAnim2, &HLineAnim3, &HLineAnim4, &VLineAnim, &VLineAnim2, &VLineAnim3,
                                &VLineAnim4, &roleAnim, &nameAnim})
        if (own == &info) return true;
    return false;
}

// Stops the record's earlier run, waits, jumps to the start and tweens to the end, then calls the
// follow-up. A restarted record drops the follow-up of its stopped run.
void UIZCAnim::Play(AnimInfo& info, std::function<void()> then) {
    W::Stop(info.t);
    W::Stop(info.t2);
    Engine::Ref<UIZCAnim> self(this);
    AnimInfo* record = &info;  // a field of this component: alive while self is
    info.t = Delay(info.delayTime, Engine::Ref<Engine::Object>(self), [self, record, then = std::move(then)] {
        // A record without a rectangle still takes its delay plus duration before the follow-up,
        // so the backgrounds and the final hiding keep their timing.
        if (!record->rect) {
            record->t2 = Delay(record->duration, Engine::Ref<Engine::Object>(self), [then] {
                if (then) then();
            });
            return;
        }
        record->rect->SetAnchoredPosition(record->startPos);
        record->t2 = W::AnchorPosTo(*record->rect.Get(), record->endPos, record->duration);
        record->t2->SetEase(record->easeType).OnComplete([self, then] {
            if (self && then) then();
        });
    });
}

void UIZCAnim::PlayAnim(AnimInfo& animInfo, BaseAction<> callback) {
    // Play keeps a plain pointer to the record while guarding just this component's lifetime, so a
    // record owned elsewhere could be gone when the timer ends.
    if (!Owns(animInfo)) {
        Engine::Console::Error("UIZCAnim \"{}\": PlayAnim was given a record of another component; nothing plays",
                               name());
        return;
    }
    Engine::Ref<UIZCAnim> self(this);
    Play(animInfo, [self, callback = std::move(callback)] {
        W::RunGuarded(self.Get(), "UIZCAnim", "PlayAnim callback", callback);
    });
}

void UIZCAnim::ShowAnim(const std::string& imgPath, const std::string& roleName) {
    // The previous show ended by deactivating this object, so it has to be switched on again
    // first.
    gameObject()->SetActive(true);
    if (roleImage && UserInterface.UI) UserInterface.UI->SetImage(roleImage.Get(), imgPath, false);
    if (roleNameText) roleNameText->SetText(roleName);
    // Play moves a rectangle to its start when the delay ends; without this step picture and name
    // would be seen at their old places until then.
    if (roleAnim.rect) roleAnim.rect->SetAnchoredPosition(roleAnim.startPos);
    if (nameAnim.rect) nameAnim.rect->SetAnchoredPosition(nameAnim.startPos);
    Show(logoBG, false);
    Show(roleBG, false);
    Show(whiteBG, true);

    Engine::Ref<UIZCAnim> self(this);
    Play(HLineAnim, {});
    // The two backgrounds appear when this line has finished its sweep and stay until HLineAnim3
    // ends.
    Play(VLineAnim, [self] {
        Show(self->logoBG, true);
        Show(self->roleBG, true);
    });
    Play(HLineAnim2, {});
    Play(VLineAnim2, {});
    Play(roleAnim, {});
    Play(nameAnim, {});
    Play(HLineAnim3, [self] {
        Show(self->logoBG, false);
        Show(self->roleBG, false);
        Show(self->whiteBG, false);
    });
    Play(VLineAnim3, {});
    Play(HLineAnim4, {});
    // This record ends the show by hiding the whole object, whatever the others have left, so its
    // delay plus duration must be the longest for them to be seen in full.
    Play(VLineAnim4, [self] { self->gameObject()->SetActive(false); });
}

}  // namespace Quarn
