/*
 * Start creates one driver object, which listens for the preload event to open the main panel and
 * compares poses in LateUpdate. Control runs from LateUpdate through Watch and PoseOf into
 * m_Watched, which keeps the last pose and motion state per component id. A line is logged only
 * when that state flips. Start creates nothing unless the event and UI managers already exist, so
 * it has to be called after them.
 */
#include "app/AnimDemo.h"

#include <any>
#include <string>
#include <unordered_map>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/core/CommonEvent.h"
#include "src/core/EventManager.h"
#include "src/core/SysEventId.h"
#include "src/entry/GameEntry.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UIFormBase.h"
#include "src/widgets/ButtonScaleEffect.h"
#include "src/widgets/UIAnimBase.h"

namespace {

constexpr int32_t kMainPanel = 104;

// What an animation can change on its object.
struct Pose {
    Engine::Vector3 position, scale;
    Engine::Quaternion rotation;
    float alpha = 1;
    bool operator==(const Pose&) const = default;
};

// Without a CanvasGroup, alpha stays 1 on every call, so it can't count as a change for such
// objects.
Pose PoseOf(const Engine::Component& c) {
    Engine::Transform* t = c.transform();
    Pose p{t->localPosition(), t->localScale(), t->localRotation(), 1};
    if (auto* group = c.GetComponent<Engine::CanvasGroup>()) p.alpha = group->alpha();
    return p;
}

class AnimDemoDriver final : public Engine::Component {
protected:
    void Start() override {
        Quarn::GameEntry::Event->CommonEvent.AddEventListener(Quarn::SysEventId::PreloadComplete, m_OnPreloaded);
    }
    void OnDestroy() override {
        // The manager pointer may already be null when the driver is destroyed; there is then no
        // list to leave.
        if (Quarn::GameEntry::Event)
            Quarn::GameEntry::Event->CommonEvent.RemoveEventListener(Quarn::SysEventId::PreloadComplete, m_OnPreloaded);
    }
    void LateUpdate() override {
        if (!Quarn::GameEntry::UI) return;
        for (Quarn::UIFormBase* form : Quarn::GameEntry::UI->m_UIManager->OpenForms()) {
            if (!form->IsActive) continue;
            for (auto* anim : form->gameObject()->GetComponentsInChildren<Quarn::UIAnimBase>()) Watch(*form, *anim);
            for (auto* press : form->gameObject()->GetComponentsInChildren<Quarn::ButtonScaleEffect>())
                Watch(*form, *press);
        }
    }

private:
    // An animation that holds still this many frames has ended (a looping one pauses a frame
    // between its steps).
    static constexpr int kStillFrames = 3;
    struct Watched {
        Pose pose;
        bool moving = false;
        int still = 0;
    };

    void Watch(const Quarn::UIFormBase& form, const Engine::Component& anim) {
        const Pose now = PoseOf(anim);
        auto [it, fresh] = m_Watched.try_emplace(anim.GetInstanceID(), Watched{now, false, 0});
        // The first sight of a component only stores its baseline pose, so an object that is
        // already in place logs nothing.
        if (fresh) return;
        Watched& w = it->second;
        const bool changed = !(now == w.pose);
        w.pose = now;
        w.still = changed ? 0 : w.still + 1;
        // A change starts motion at once, but rest needs kStillFrames equal poses in a row. If the
        // last change is seen in frame 10, still is 1 in frame 11 and 2 in frame 12, and "ended"
        // is logged in frame 13.
        const bool moving = changed || (w.moving && w.still < kStillFrames);
        if (moving == w.moving) return;
        w.moving = moving;
        Engine::Console::Log("anim demo: frame {}: form {} {} {} {}", Engine::Time::frameCount(), form.UIFormId,
                             anim.name(), anim.TypeName(), moving ? "started" : "ended");
    }

    static void OnPreloaded(const std::any&) {
        Engine::Console::Log("anim demo: opening the main panel ({})", kMainPanel);
        Quarn::GameEntry::UI->OpenUIForm(kMainPanel, std::any(), "0", nullptr);
    }

    // Entries stay when a form closes, so a component seen again under the same id is compared
    // with its last known pose.
    std::unordered_map<int, Watched> m_Watched;
    Quarn::CommonEvent::OnActionHandler m_OnPreloaded = Quarn::CommonEvent::OnActionHandler::From(&OnPreloaded);
};

}  // namespace

void AnimDemo::Start() {
    if (!Quarn::GameEntry::Event || !Quarn::GameEntry::UI) return;
    Engine::GameObject::Create("AnimDemo")->AddComponent<AnimDemoDriver>();
}
