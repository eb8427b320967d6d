/*
 * Plays a burst in stages linked by tween callbacks. PlayParticleAni builds the copies and gives
 * each a sequence of spreading out and waiting, whose last step calls Arrive. Arrive sends the
 * copy to the target, and the first call also starts Pulse. Landings are gathered in
 * hasMoveEndList2 until the last one runs the end callback. Callbacks carry the play number they
 * were made in and do nothing once m_Play has moved on.
 */
#include "src/widgets/ParMove.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "src/widgets/WidgetTweens.h"

#include <cmath>
#include <numbers>
#include <string>

namespace Quarn {

ENGINE_COMPONENT(ParMove, ENGINE_FIELD(particlePrefab), ENGINE_FIELD(createNum), ENGINE_FIELD(diffuseTime),
                 ENGINE_FIELD(diffuseWaitTime), ENGINE_FIELD(moveSpeed), ENGINE_FIELD(scaleWaitTime),
                 ENGINE_FIELD(endScale1), ENGINE_FIELD(endScaleTime1), ENGINE_FIELD(needReScale),
                 ENGINE_FIELD(endScale2), ENGINE_FIELD(endScaleTime2), ENGINE_FIELD(endScaleTime3));

namespace {
using Engine::Vector3;
using Engine::Tweening::Shortcuts;
using Engine::Tweening::Tweens;

constexpr float kRadius = 120;

Vector3 Uniform(float s) {
    return {s, s, s};
}
}  // namespace

// Four points with r = 120 around (0, 0) come out at about (120, 0), (0, 120), (-120, 0) and (0,
// -120). The early return also keeps a negative n from turning into a huge size in reserve.
std::vector<Vector3> ParMove::GetPointOnCircle(float r, int32_t n, float px, float py) const {
    std::vector<Vector3> points;
    if (n <= 0) return points;
    points.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const double angle = 2 * std::numbers::pi * i / n;
        points.push_back(
            {static_cast<float>(r * std::cos(angle) + px), static_cast<float>(r * std::sin(angle) + py), 0});
    }
    return points;
}

void ParMove::PlayParticleAni(Engine::GameObject* targetT, BaseAction<> endShow) {
    if (!targetT || !particlePrefab) {
        Engine::Console::Error("ParMove \"{}\": PlayParticleAni needs a target and a particlePrefab; nothing plays",
                               name());
        return;
    }
    // Raised only after the checks, so a refused play leaves a running one undisturbed. From here
    // on, callbacks of the earlier play see a different number and return.
    ++m_Play;
    m_Target = Engine::Ref<Engine::GameObject>(targetT);
    m_EndShow = std::move(endShow);
    hasMoveEndList2.clear();
    hasStartScale = false;
    for (auto& old : prefabList)
        if (old) Engine::Object::Destroy(old.Get());
    prefabList.clear();

    for (int32_t a = 0; a < createNum; ++a) {
        Engine::GameObject* p = Engine::Instantiate(*particlePrefab.Get(), transform());
        // Copies stay inactive while they are placed and named; the second loop activates them
        // once the whole list exists.
        p->SetActive(false);
        p->transform()->SetLocalPosition({0, 0, 0});
        p->SetName("Particle" + std::to_string(a));
        prefabList.emplace_back(p);
    }
    const std::vector<Vector3> points = GetPointOnCircle(kRadius, createNum, 0, 0);
    Engine::Ref<ParMove> self(this);
    for (size_t i = 0; i < prefabList.size(); ++i) {
        Engine::GameObject* p = prefabList[i].Get();
        p->SetActive(true);
        auto seq = Tweens::NewSequence();
        // Ties the sequence to its copy, so that destroying the copy ends it.
        seq->SetTarget(Engine::Ref<Engine::Object>(p));
        seq->Append(Shortcuts::LocalMoveTo(p->transform(), points[i], diffuseTime, false));
        seq->AppendInterval(diffuseWaitTime);
        seq->AppendCallback([self, index = static_cast<int32_t>(i), play = m_Play] {
            ParMove* m = self.Get();
            if (m && m->m_Play == play) m->Arrive(index);
        });
    }
}

void ParMove::Arrive(int32_t index) {
    // A script may have emptied the list meanwhile: such a particle is left where it is.
    if (index >= static_cast<int32_t>(prefabList.size())) return;
    Engine::GameObject* particle = prefabList[static_cast<size_t>(index)].Get();
    if (!particle) return;
    Engine::GameObject* target = m_Target.Get();
    // The first arrival of a play sets the flag even when the target is gone, so the pulse is
    // tried once per play.
    if (!hasStartScale) {
        hasStartScale = true;
        if (target) Pulse(target->transform());
    }
    Engine::Ref<ParMove> self(this);
    auto landed = [self, index, play = m_Play, p = Engine::Ref<Engine::GameObject>(particle)] {
        ParMove* m = self.Get();
        if (!m || m->m_Play != play || !p) return;
        m->hasMoveEndList2.push_back(index);
        Engine::Object::Destroy(p.Get());
        // With createNum 3, the first two landings return here and the third goes on. createNum is
        // read again at each landing, so it has to keep its value during a play. prefabList is
        // emptied only after the last landing, because Arrive looks copies up by index.
        if (static_cast<int32_t>(m->hasMoveEndList2.size()) != m->createNum) return;
        m->prefabList.clear();
        WidgetTweens::RunGuarded(m, "ParMove", "endShow", m->m_EndShow);
    };
    // A target gone by now: the particle lands where it is.
    const Vector3 from = particle->transform()->position();
    // The target's position is read once, at take-off; a target that moves during the flight is
    // not followed.
    const Vector3 to = target ? target->transform()->position() : from;
    const float distance = (to - from).magnitude();
    // A distance of 12 at speed 6 takes 2 seconds. The test avoids dividing by zero and a negative
    // duration.
    const float seconds = moveSpeed > 0 ? distance / moveSpeed : 0;
    auto fly = Shortcuts::MoveTo(particle->transform(), to, seconds, false);
    fly->OnComplete(std::move(landed));
}

// The steps run one after another, starting from whatever scale the target has. With the default
// times the pulse lasts 0.5 + 0.2 = 0.7 seconds, or 0.9 with needReScale.
void ParMove::Pulse(Engine::Transform* target) {
    auto seq = Tweens::NewSequence();
    seq->SetTarget(Engine::Ref<Engine::Object>(target));
    seq->AppendInterval(scaleWaitTime);
    seq->Append(Shortcuts::ScaleTo(target, Uniform(endScale1), endScaleTime1));
    if (needReScale) seq->Append(Shortcuts::ScaleTo(target, Uniform(endScale2), endScaleTime2));
    seq->Append(Shortcuts::ScaleTo(target, Uniform(1), endScaleTime3));
}

}  // namespace Quarn
