#pragma once
// Tweens: makes tweens and advances them. Every tween made here is in one list, advanced in
// frame step 6 (the Player's tween hook) in the order it was made, and leaves the list once
// killed. The list is the engine's; nothing needs creating first.
//
//   auto fade = Tweens::To<float>([&] { return group->alpha(); }, [&](float a) { group->SetAlpha(a); }, 0, 0.3f);
//   fade->SetTarget(group).OnComplete([] { ... });
//   auto seq = Tweens::NewSequence();
//   seq->Append(Tweens::To<Vector3>(...)).AppendInterval(0.2f).AppendCallback([] { ... });

#include "engine/core/MathTypes.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"

#include <memory>

namespace Engine::Tweening {

class Tweens {
public:
    template <class T>
    static std::shared_ptr<Tweener<T>> To(typename Tweener<T>::Getter getter, typename Tweener<T>::Setter setter, T end,
                                          float duration) {
        auto t = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end, duration);
        Add(t);
        return t;
    }
    static std::shared_ptr<Sequence> NewSequence();

    // Kills the tweens whose target is obj (completing them first when complete); returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int PauseAll();
    static int PlayAll();
    // Tweens in the list (not killed, not nested) and those of them playing.
    static int TotalActive();
    static int TotalPlaying();

    // Internal: a killed tween leaves the list at the end of the next step.
    static void MarkDirty();

private:
    friend class Shortcuts;
    static void Add(std::shared_ptr<Tween> tween);
    static void Step();
};

}  // namespace Engine::Tweening
