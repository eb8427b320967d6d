#pragma once
// SlideEvent: the swipe detector and owner of the card-draw ring (animGroup, in ring order).
// Three cards are in play: prevAnim parked at the left, currentAnim in the middle and nextAnim
// at the right; the others wait off screen.
//
// Each frame (touch 0, frame time):
//  - with uiOBJ set, once checkT (accumulated, never reset) is past checkTime: a UI ray at
//    uiOBJ's screen point must hit uiOBJ's name topmost, else the carousel is covered: every card
//    snaps in place once and touches are ignored until it is uncovered;
//  - exactly one touch is followed: while offsetTime <= timer <= invalidTime the direction is
//    taken from the finger's side of its start, later it is cleared; every card follows the
//    finger. At the end a direction raises FingerSlide (1111) on the common bus with {+1, 0}
//    (right) or {-1, 0} (left); no direction springs the cards back.
//  - a gesture ends in a defined state whatever happens: a cancelled touch, or a second finger
//    (any touch count other than one) while a finger is followed, springs the cards back and
//    raises nothing; moves of a touch whose start was not seen are ignored.
// FingerFail (1112) on the bus springs the three cards back and snaps the parked ones; the
// listener is removed when the carousel is destroyed.
//
// Ring indices are zero-based. SetPosAtStart and SetCurrentAnim refuse an index outside the
// ring, and any index on an empty ring, with a console error.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "src/core/CommonEvent.h"

#include <any>
#include <vector>

namespace Quarn {

class UIDrawCardAnim;

class SlideEvent : public Engine::Component {
public:
    enum class slideVector { nullVector = 0, left = 1, right = 2 };

    float offsetTime = 0.1f;
    float invalidTime = 0.3f;
    std::vector<Engine::Ref<UIDrawCardAnim>> animGroup;
    Engine::Ref<UIDrawCardAnim> prevAnim;
    Engine::Ref<UIDrawCardAnim> currentAnim;
    Engine::Ref<UIDrawCardAnim> nextAnim;
    bool isSetPos = true;
    Engine::Ref<Engine::Transform> uiOBJ;
    float checkTime = 0.3f;

    void ReInit();
    void SetPosAtStart(int32_t index);
    void SetCurrentAnim(int32_t index, int32_t type);

    // Probes for tests and scripts.
    slideVector currentVector() const { return m_CurrentVector; }
    bool isDisable() const { return m_IsDisable; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnFingerFail(const std::any& data);
    void Park();        // index, owner and state 2 for every card of the ring
    void SpringBack();  // the three roles reset, the parked cards snap
    void CheckCovered(float dt);
    std::vector<UIDrawCardAnim*> Cards() const;
    bool ValidIndex(int32_t index, const char* what) const;
    void AssignRoles(int32_t index);

    Engine::Vector2 m_LastPos;
    Engine::Vector2 m_CurrentPos;
    slideVector m_CurrentVector = slideVector::nullVector;
    float m_Timer = 0;
    float m_CheckT = 0;
    bool m_IsDisable = false;
    bool m_Following = false;  // a single touch is followed since its start
    CommonEvent::OnActionHandler m_FailHandler;
};

ENGINE_DECLARE_COMPONENT(SlideEvent);

}  // namespace Quarn
