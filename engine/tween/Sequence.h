#pragma once
// Sequence: a tween made of other tweens and callbacks laid on one timeline. Append puts a tween
// after everything so far; Join starts it with the tween appended or inserted last; Insert puts
// it at a time; callbacks sit at a point of the timeline and run when the sequence passes it (in
// either direction, so a yoyo passes them again on the way back). A nested tween takes its start
// values the first time the sequence reaches it, and is driven only by the sequence: its own
// callbacks run, it is not killed when it completes, and it ends when the sequence ends.
//
// Only tweens that have not started, are not killed and are in no other sequence can be added,
// and only before the sequence starts; an endless nested tween runs one round. Sequences ease
// linearly unless given an ease; Incremental loops of a sequence restart.

#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace Engine::Tweening {

class Sequence final : public Tween {
public:
    Sequence();

    Sequence& Append(const std::shared_ptr<Tween>& tween);
    Sequence& Join(const std::shared_ptr<Tween>& tween);
    Sequence& Insert(float at, const std::shared_ptr<Tween>& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback cb);
    Sequence& InsertCallback(float at, Callback cb);

    int itemCount() const { return static_cast<int>(m_Items.size()); }

protected:
    void Apply(int loop, float eased, float rawProgress) override;
    void Rewind() override;
    void OnKilled() override;

private:
    struct Item {
        float start;
        std::shared_ptr<Tween> tween;  // or
        Callback callback;
    };
    bool CanChange(const char* what) const;
    bool Adopt(const std::shared_ptr<Tween>& tween);
    void Place(Item item);
    void MoveTo(double local);
    static double FullLength(const Tween& t);

    std::vector<Item> m_Items;  // by start time; equal starts keep the order they were added
    float m_LastStart = 0;
    double m_PrevLocal = -1;
    int m_PrevLoop = -1;
};

}  // namespace Engine::Tweening
