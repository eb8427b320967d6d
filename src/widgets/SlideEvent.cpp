/*
 * Turns a one-finger horizontal swipe into card movement and, at its end, into an event, and keeps
 * the ring's roles in each card's state: -1 left, 0 middle, 1 right, 2 waiting. Start numbers the
 * cards, sets the roles and begins listening for a failed slide. Update moves the cards with the
 * finger but leaves the roles alone; these change through SetPosAtStart or SetCurrentAnim. Both
 * check the index, let AssignRoles rewrite the states and only then place the cards, so the order
 * of those steps matters.
 */
#include "src/widgets/SlideEvent.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "src/core/EventManager.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/SysEventId.h"
#include "src/widgets/UIDrawCardAnim.h"

namespace Quarn {

ENGINE_COMPONENT(SlideEvent, ENGINE_FIELD(offsetTime), ENGINE_FIELD(invalidTime), ENGINE_FIELD(isSetPos),
                 ENGINE_FIELD(checkTime));

// Skips references that no longer resolve, so a position in the result may differ from the ring
// index. Use animGroup itself where the index counts.
std::vector<UIDrawCardAnim*> SlideEvent::Cards() const {
    std::vector<UIDrawCardAnim*> out;
    for (const auto& r : animGroup)
        if (UIDrawCardAnim* c = r.Get()) out.push_back(c);
    return out;
}

void SlideEvent::Park() {
    for (size_t i = 0; i < animGroup.size(); ++i) {
        UIDrawCardAnim* card = animGroup[i].Get();
        if (!card) continue;
        // The index is the place in animGroup, gaps included: with entry 1 gone, the cards around
        // it keep 0 and 2.
        card->index = static_cast<int32_t>(i);
        card->slideEvent = Engine::Ref<SlideEvent>(this);
        card->state = 2;
    }
}

void SlideEvent::Start() {
    Park();
    if (auto* p = prevAnim.Get()) p->state = -1;
    if (auto* c = currentAnim.Get()) c->state = 0;
    if (auto* n = nextAnim.Get()) n->state = 1;
    // Init comes last so that each card already has its index, its owner and its role's state.
    for (UIDrawCardAnim* card : Cards()) card->Init();
    if (auto events = Framework.Event) {
        // The handler is kept in a member because OnDestroy has to hand the same one back to
        // remove it.
        m_FailHandler = CommonEvent::OnActionHandler::Bind<&SlideEvent::OnFingerFail>(Engine::Ref<SlideEvent>(this));
        events->CommonEvent.AddEventListener(SysEventId::FingerFail, m_FailHandler);
    }
}

void SlideEvent::OnDestroy() {
    if (m_FailHandler)
        if (auto events = Framework.Event)
            events->CommonEvent.RemoveEventListener(SysEventId::FingerFail, m_FailHandler);
    m_FailHandler = nullptr;
}

// Rebuilds the ring from the children and leaves every card at state 2. The three role references
// stay as they were, so SetPosAtStart or SetCurrentAnim has to follow to give out roles again.
void SlideEvent::ReInit() {
    animGroup.clear();
    if (gameObject())
        for (auto* card : gameObject()->GetComponentsInChildren<UIDrawCardAnim>(true)) animGroup.emplace_back(card);
    Park();
}

void SlideEvent::SpringBack() {
    for (UIDrawCardAnim* role : {prevAnim.Get(), currentAnim.Get(), nextAnim.Get()})
        if (role) role->ResetAnim();
    for (UIDrawCardAnim* card : Cards())
        if (card->state == 2) card->SetPos();
}

void SlideEvent::OnFingerFail(const std::any&) {
    SpringBack();
}

void SlideEvent::CheckCovered(float dt) {
    Engine::Transform* target = uiOBJ.Get();
    if (!target) return;
    m_CheckT += dt;
    if (!(m_CheckT > checkTime)) return;
    Engine::Vector2 screen = Engine::RectTransformUtility::WorldToScreenPoint(
        Engine::Camera::main(), target->position(), dynamic_cast<Engine::RectTransform*>(target));
    std::vector<Engine::RaycastResult> hits;
    Engine::GraphicRaycaster::RaycastAll(screen, hits);
    Engine::GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
    // Compared by name, not identity, so another object of the same name on top also counts as
    // uncovered. No hit at all counts as covered.
    const bool covered = !top || top->name() != target->gameObject()->name();
    // Acts on the change to covered only; later covered frames do nothing. Ending the follow here
    // means a finger still down when the cover goes is ignored until a new touch begins.
    if (covered && !m_IsDisable) {
        m_IsDisable = true;
        m_CurrentVector = slideVector::nullVector;
        m_Following = false;
        for (UIDrawCardAnim* card : Cards()) card->SetPos();
    } else if (!covered) {
        m_IsDisable = false;
    }
}

void SlideEvent::Update() {
    const float dt = Engine::Time::deltaTime();
    // Runs ahead of the early return, as this check is also what clears m_IsDisable again.
    CheckCovered(dt);
    if (m_IsDisable) return;
    if (Engine::Input::touchCount() != 1) {
        if (m_Following) {  // a second finger, or the finger gone without an end
            m_Following = false;
            m_CurrentVector = slideVector::nullVector;
            SpringBack();
        }
        return;
    }
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    switch (touch.phase) {
        case Engine::TouchPhase::Began:
            // m_LastPos stays at the start of the gesture and is not moved from frame to frame, so
            // the offsets below measure the whole swipe.
            m_LastPos = m_CurrentPos = touch.position;
            m_Timer = 0;
            m_Following = true;
            break;
        case Engine::TouchPhase::Moved:
        case Engine::TouchPhase::Stationary: {
            if (!m_Following) break;
            m_CurrentPos = touch.position;
            m_Timer += dt;
            // With the default 0.1 and 0.3 seconds, a finger lifted after 0.05 has no direction
            // yet, one lifted after 0.2 to the left of its start gives left, and one held for 0.4
            // has lost its direction. A finger exactly at its start x keeps the direction found
            // before.
            if (m_Timer >= offsetTime && m_Timer <= invalidTime) {
                if (m_CurrentPos.x < m_LastPos.x)
                    m_CurrentVector = slideVector::left;
                else if (m_CurrentPos.x > m_LastPos.x)
                    m_CurrentVector = slideVector::right;
            } else if (m_Timer > invalidTime) {
                m_CurrentVector = slideVector::nullVector;
            }
            // The cards go on following after invalidTime; only the direction is dropped by then.
            const float offsetX = m_CurrentPos.x - m_LastPos.x;
            for (UIDrawCardAnim* role : {prevAnim.Get(), currentAnim.Get(), nextAnim.Get()})
                if (role) role->OnFingerSlideHandler(offsetX);
            for (UIDrawCardAnim* card : Cards())
                if (card->state == 2) card->OnFingerSlideHandler(offsetX);
            break;
        }
        case Engine::TouchPhase::Ended:
        case Engine::TouchPhase::Canceled: {
            if (!m_Following) break;
            m_Following = false;
            const bool canceled = touch.phase == Engine::TouchPhase::Canceled;
            auto events = Framework.Event;
            // With a direction the cards are not sprung back here: they stay where the finger left
            // them for the handler of FingerSlide to deal with. The first value sent has the same
            // sign as the type SetCurrentAnim tests.
            if (!canceled && m_CurrentVector == slideVector::right) {
                Engine::Console::Log("Click over && Drag right");
                if (events) events->CommonEvent.Dispatch(SysEventId::FingerSlide, std::vector<std::any>{1, 0});
            } else if (!canceled && m_CurrentVector == slideVector::left) {
                Engine::Console::Log("Click over && Drag left");
                if (events) events->CommonEvent.Dispatch(SysEventId::FingerSlide, std::vector<std::any>{-1, 0});
            } else {
                SpringBack();
            }
            m_CurrentVector = slideVector::nullVector;
            break;
        }
    }
}

// Callers must pass this before AssignRoles, which indexes animGroup unchecked. An empty ring
// refuses every index.
bool SlideEvent::ValidIndex(int32_t index, const char* what) const {
    if (index >= 0 && static_cast<size_t>(index) < animGroup.size()) return true;
    Engine::Console::Error("SlideEvent \"{}\": {}({}) is outside the ring of {} cards; nothing changes", name(), what,
                           index, animGroup.size());
    return false;
}

void SlideEvent::AssignRoles(int32_t index) {
    const int32_t n = static_cast<int32_t>(animGroup.size());
    // The ring wraps: with five cards, index 0 gets 4 as previous and 1 as next, and index 4 gets
    // 3 and 0.
    const int32_t prev = index == 0 ? n - 1 : index - 1;
    const int32_t next = index == n - 1 ? 0 : index + 1;
    // Resets all cards first, so that one losing its role does not keep the old state.
    for (UIDrawCardAnim* card : Cards()) card->state = 2;
    prevAnim = animGroup[static_cast<size_t>(prev)];
    currentAnim = animGroup[static_cast<size_t>(index)];
    nextAnim = animGroup[static_cast<size_t>(next)];
    if (auto* p = prevAnim.Get()) p->state = -1;
    if (auto* c = currentAnim.Get()) c->state = 0;
    if (auto* x = nextAnim.Get()) x->state = 1;
    // In a ring of one the same card fills all three roles and was last given 1, so the middle
    // state is restored.
    if (n == 1)
        if (auto* c = currentAnim.Get()) c->state = 0;
}

void SlideEvent::SetPosAtStart(int32_t index) {
    Engine::Console::Log("SetPosAtStart：{}", index);
    if (!ValidIndex(index, "SetPosAtStart")) return;
    AssignRoles(index);
    for (UIDrawCardAnim* card : Cards()) card->SetPos();
}

void SlideEvent::SetCurrentAnim(int32_t index, int32_t type) {
    if (!ValidIndex(index, "SetCurrentAnim")) return;
    // Done under the old roles, so it reaches the waiting cards, one of which may be about to
    // enter. In a ring of five going right from 0 to 4, card 3 is still waiting here and becomes
    // prevAnim below.
    for (UIDrawCardAnim* card : Cards())
        if (card->state == 2) card->OnFingerSlideHandler(static_cast<float>(type));
    AssignRoles(index);
    const size_t n = animGroup.size();
    UIDrawCardAnim* prev = prevAnim.Get();
    UIDrawCardAnim* cur = currentAnim.Get();
    UIDrawCardAnim* next = nextAnim.Get();
    if (n == 1) {
        if (cur) {
            cur->state = 0;
            cur->SetPos();
        }
    } else if (type == 1) {
        if (next) next->ExitAnim(1);
        if (prev) {
            // In a ring of three the new left card is the one that was at the right: going right
            // from 0 to 2 makes card 1 previous. It is put in place directly instead of being
            // animated. The left swipe below mirrors this for the next card.
            if (n <= 3) {
                prev->SetPos();
                Engine::Console::Log("往右滑{} 只需要设置位置", prev->name());
            } else {
                prev->ExitAnim(-1);
            }
        }
    } else if (type == -1) {
        if (prev) prev->ExitAnim(-1);
        if (next) {
            if (n <= 3) {
                next->SetPos();
                Engine::Console::Log("往左滑{} 只需要设置位置", next->name());
            } else {
                next->ExitAnim(1);
            }
        }
    }
    // Also catches the card that has just lost its role, since AssignRoles set it to 2.
    for (UIDrawCardAnim* card : Cards())
        if (card->state == 2) card->SetPos();
}

}  // namespace Quarn
