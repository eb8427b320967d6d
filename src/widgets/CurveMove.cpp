/*
 * Replays a delayed move along a path on every enable. OnEnable copies the points into m_Points
 * and schedules Play, so moving the path transforms afterwards does not change a run already set
 * up.
 */
#include "src/widgets/CurveMove.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/tween/Shortcuts.h"
#include "src/widgets/WidgetTweens.h"

namespace Quarn {

ENGINE_COMPONENT(CurveMove, ENGINE_FIELD(pathList), ENGINE_FIELD(delayTime), ENGINE_FIELD(duration),
                 ENGINE_FIELD(curve));

void CurveMove::OnEnable() {
    // Without this, each enable would append the path to the previous one.
    m_Points.clear();
    for (size_t i = 0; i < pathList.size(); ++i) {
        if (Engine::Transform* point = pathList[i].Get())
            m_Points.push_back(point->localPosition());
        else
            Engine::Console::Error("CurveMove \"{}\": pathList entry {} is empty; skipped", name(), i);
    }
    // Local positions are taken over unconverted, so they are read in the space of this object's
    // own parent.
    if (!m_Points.empty()) transform()->SetLocalPosition(m_Points.front());
    WidgetTweens::Stop(t);
    WidgetTweens::Stop(t2);
    if (m_Points.empty()) return;
    Engine::Ref<CurveMove> self(this);
    t = WidgetTweens::Delay(delayTime, self, [self] {
        if (CurveMove* m = self.Get()) m->Play();
    });
}

void CurveMove::Play() {
    t2 = Engine::Tweening::Shortcuts::LocalPathTo(transform(), m_Points, duration);
    if (t2) t2->SetEase(curve);
}

}  // namespace Quarn
