/*
 * Plays queued texts one after another on a single reused toast object. PlayAnim splits its
 * argument into the list and either starts a run or extends the current one. ShowToast builds one
 * entry's tween sequence, whose last callback calls Next, which shows the following entry or ends
 * the run.
 */
#include "src/widgets/AchievementAnim.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quarn {

ENGINE_COMPONENT(AchievementAnim, ENGINE_FIELD(achievementPrefab), ENGINE_FIELD(maxCount), ENGINE_FIELD(curCount),
                 ENGINE_FIELD(achievementList), ENGINE_FIELD(isPlaying));

namespace {
using Engine::Vector2;
using Engine::Vector3;
using Engine::Tweening::Ease;
using Engine::Tweening::Shortcuts;

constexpr Vector2 kParked{0, 132};
constexpr Vector2 kShown{0, -200};

template <class T>
T OutBack(T tween) {
    tween->SetEase(Ease::OutBack);
    return tween;
}
}  // namespace

// "a||b" adds "a", "" and "b"; an empty string adds one empty entry, so a call always queues at
// least one toast.
void AchievementAnim::PlayAnim(const std::string& strList) {
    size_t from = 0;
    for (;;) {
        const size_t bar = strList.find('|', from);
        achievementList.push_back(strList.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    // Next compares curCount with maxCount after each toast, so raising maxCount is enough here.
    // Calling ShowToast as well would put two sequences on the same toast object.
    if (isPlaying) {
        maxCount = static_cast<int32_t>(achievementList.size());
        return;
    }
    isPlaying = true;
    maxCount = static_cast<int32_t>(achievementList.size());
    curCount = 0;
    ShowToast();
}

void AchievementAnim::ShowToast() {
    Engine::GameObject* toast = achievementPrefab.Get();
    if (!toast) {
        Engine::Console::Error("AchievementAnim \"{}\": there is no achievementPrefab", name());
        EndRun();
        return;
    }
    // Next checks only maxCount, so a maxCount that a script raised beyond the list is caught
    // here, before the list is indexed.
    if (curCount < 0 || curCount >= static_cast<int32_t>(achievementList.size())) {
        Engine::Console::Error("AchievementAnim \"{}\": entry {} is not in the list of {}", name(), curCount,
                               achievementList.size());
        EndRun();
        return;
    }
    toast->SetActive(true);
    auto* rect = dynamic_cast<Engine::RectTransform*>(toast->transform());
    if (rect) rect->SetAnchoredPosition(kParked);
    Engine::Transform* logo = toast->transform()->Find("Logo");
    Engine::CanvasGroup* logoGroup = logo ? logo->GetComponent<Engine::CanvasGroup>() : nullptr;
    // The previous entry left the logo at scale 1 and alpha 1, so its starting state is set again
    // for each toast.
    if (logo) logo->SetLocalScale({2, 2, 2});
    if (logoGroup) logoGroup->SetAlpha(0);
    Engine::Transform* textObject = toast->transform()->Find("AchievementText");
    Engine::UI::Text* text = textObject ? textObject->GetComponent<Engine::UI::Text>() : nullptr;
    if (text) text->SetText(achievementList[static_cast<size_t>(curCount)]);
    if (!rect || !logoGroup || !text)
        Engine::Console::Error(
            "AchievementAnim \"{}\": the toast lacks a rect transform, a \"Logo\" with a canvas "
            "group or an \"AchievementText\" with a text; those parts stay still",
            name());

    auto seq = Engine::Tweening::Tweens::NewSequence();
    seq->SetTarget(Engine::Ref<Engine::Object>(this));
    if (rect) {
        seq->Insert(0, OutBack(Shortcuts::AnchorPosTo(rect, kShown, 0.8f)));
        seq->Insert(2, OutBack(Shortcuts::AnchorPosTo(rect, kParked, 0.8f)));
    }
    if (logo) seq->Insert(0.7f, OutBack(Shortcuts::ScaleTo(logo, Vector3{1, 1, 1}, 0.5f)));
    if (logoGroup) seq->Insert(0.7f, Shortcuts::FadeTo(logoGroup, 1, 0.3f));
    // The callback holds a Ref instead of this, so it does nothing if the component is gone by
    // then. Its time, 2.8 s, is the end of the slide back: 2 + 0.8.
    Engine::Ref<AchievementAnim> self(this);
    seq->InsertCallback(2.8f, [self] {
        if (AchievementAnim* a = self.Get()) a->Next();
    });
}

// With three entries curCount goes from 0 to 1 and 2, and the run ends when it reaches 3.
void AchievementAnim::Next() {
    ++curCount;
    if (curCount < maxCount)
        ShowToast();
    else
        EndRun();
}

// Leaves curCount and maxCount as they are, since PlayAnim sets both when it starts the next run.
void AchievementAnim::EndRun() {
    achievementList = {};
    isPlaying = false;
}

}  // namespace Quarn
