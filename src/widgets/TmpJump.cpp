/*
 * Drives a wave of hops with tweens: PlayAnim starts one Hop per character, which chains a wait, a
 * rise and a fall, and the rise and fall call Lift at their steps. Lift adds to whatever height
 * the mesh holds, so it relies on OnUpdate rebuilding the mesh while isPlay is set. The callbacks
 * hold a Ref and test it, since the component may be gone when they run.
 */
#include "src/widgets/TmpJump.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "src/widgets/NumberText.h"
#include "src/widgets/WidgetTweens.h"

namespace Quarn {

ENGINE_COMPONENT(TmpJump, ENGINE_FIELD(tmp), ENGINE_FIELD(jumpHeight), ENGINE_FIELD(jumpTime),
                 ENGINE_FIELD(jumpInterval), ENGINE_FIELD(easeType));

namespace W = WidgetTweens;

void TmpJump::Lift(int character, float height) {
    if (!tmp) return;
    const Engine::UI::MeshCharacterInfo info = tmp->characterInfo(character);
    if (!info.isVisible) return;
    std::vector<Engine::UI::UIVertex>& vertices = tmp->meshVertices(info.meshIndex);
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<size_t>(info.vertexIndex + k);
        if (i < vertices.size()) vertices[i].position.y += height;
    }
    tmp->UpdateVertexData();
}

void TmpJump::Hop(int character, float wait) {
    Engine::Ref<TmpJump> self(this);
    auto delay = W::FloatFromTo(self, 0, 1, wait, [](float) {});
    delay->OnComplete([self, character] {
        TmpJump* j = self.Get();
        if (!j) return;
        // jumpTime and jumpHeight are read when the wait ends, so a change made during the wait
        // still affects this hop.
        const float half = j->jumpTime * 0.5f;
        // Shared between the two tweens so that the fall starts from the last height the rise
        // reached.
        auto height = std::make_shared<float>(0.0f);
        auto up = W::FloatFromTo(self, 0, j->jumpHeight, half, [self, character, height](float h) {
            *height = h;
            if (TmpJump* t = self.Get()) t->Lift(character, h);
        });
        up->OnComplete([self, character, height, half] {
            TmpJump* t = self.Get();
            if (!t) return;
            t->tweenList.push_back(W::FloatFromTo(self, *height, 0, half, [self, character](float h) {
                if (TmpJump* tt = self.Get()) tt->Lift(character, h);
            }));
        });
        j->tweenList.push_back(up);
    });
    tweenList.push_back(delay);
}

void TmpJump::PlayAnim() {
    // The old tweens go first, or the earlier wave's closing tween would clear isPlay in the
    // middle of this one.
    for (auto& tween : tweenList) W::Stop(tween);
    tweenList.clear();
    if (!tmp) {
        Engine::Console::Error("TmpJump \"{}\": no tmp", gameObject()->name());
        return;
    }
    const int n = tmp->characterCount();
    for (int i = 0; i < n; ++i) Hop(i, jumpInterval * static_cast<float>(i));
    isPlay = true;
    Engine::Ref<TmpJump> self(this);
    // With 4 characters and the default times the last hop ends at 0.8 s and isPlay holds until
    // 0.9 s.
    auto whole = W::FloatFromTo(self, 0, 1, jumpTime + jumpInterval * static_cast<float>(n), [](float) {});
    whole->OnComplete([self] {
        if (TmpJump* j = self.Get()) j->isPlay = false;
    });
    tweenList.push_back(whole);
}

void TmpJump::JumpNumber(float oldScore, float newScore) {
    if (!tmp) {
        Engine::Console::Error("TmpJump \"{}\": no tmp", gameObject()->name());
        return;
    }
    Engine::Ref<TmpJump> self(this);
    // The length comes from the text shown now, not from the new number: 3 characters at the
    // default times give 0.8 s.
    const float duration = jumpTime + jumpInterval * static_cast<float>(tmp->characterCount());
    auto count = W::FloatFromTo(self, oldScore, newScore, duration, [self](float v) {
        TmpJump* j = self.Get();
        if (j && j->tmp) j->tmp->SetText(NumberText::FloatText(v));
    });
    count->SetEase(easeType);
}

void TmpJump::OnUpdate() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Space)) PlayAnim();
    if (isPlay && tmp) tmp->ForceMeshUpdate();
}

}  // namespace Quarn
