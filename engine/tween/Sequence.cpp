/*
 * Lays tweens and callbacks on one timeline and drives them from the sequence's own progress. The
 * building calls check that the sequence may still change, adopt the tween, and place an item in
 * start order, which also stretches m_Duration. While it plays, Apply turns the eased share into a
 * local time and MoveTo brings each item there, with m_PrevLocal telling which callbacks were
 * crossed and in which direction.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Console.h"

#include <algorithm>
#include <cmath>

namespace Engine::Tweening {
namespace {
// Negative, infinite and NaN times all become 0.
float NonNegative(float s) {
    return s > 0 && std::isfinite(s) ? s : 0;
}
}  // namespace

Sequence::Sequence() {
    SetEase(Ease::Linear);
}

// Delay 0.5, duration 2 and 3 loops give 6.5; the delay counts once, and a loop count below 1
// counts as one round.
double Sequence::FullLength(const Tween& t) {
    return static_cast<double>(t.m_Delay) + static_cast<double>(t.m_Duration) * (t.m_Loops > 0 ? t.m_Loops : 1);
}

bool Sequence::CanChange(const char* what) const {
    if (!IsActive() || m_Started) {
        Console::Error("Sequence: {} after the sequence started or ended is ignored", what);
        return false;
    }
    return true;
}

bool Sequence::Adopt(const std::shared_ptr<Tween>& tween) {
    if (!tween) {
        Console::Error("Sequence: no tween to add");
        return false;
    }
    // Neither the sequence itself nor one that holds it: the loop would never run nor end.
    for (const Sequence* s = this; s; s = s->m_Sequence) {
        if (s == tween.get()) {
            Console::Error("Sequence: a sequence cannot be added inside itself");
            return false;
        }
    }
    if (!tween->IsActive() || tween->m_Started || tween->m_Sequence) {
        Console::Error("Sequence: only a tween that has not started, is alive and is in no sequence can be added");
        return false;
    }
    if (tween->m_Loops < 0) {
        Console::Error("Sequence: an endless tween cannot be nested; it runs one round");
        tween->m_Loops = 1;
    }
    // Set only after every check has passed; it also makes a second add of the same tween fail.
    tween->m_Sequence = this;
    return true;
}

void Sequence::Place(Item item) {
    auto pos = std::upper_bound(m_Items.begin(), m_Items.end(), item.start,
                                [](float s, const Item& i) { return s < i.start; });
    // Taken before the insert, which moves the tween pointer out of `item`.
    double end = item.start + (item.tween ? FullLength(*item.tween) : 0.0);
    m_Items.insert(pos, std::move(item));
    if (end > m_Duration) m_Duration = static_cast<float>(end);
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) {
    if (!CanChange("Append") || !Adopt(tween)) return *this;
    // Must be read before Place moves the end. Appending 2 s and 1 s and then joining 3 s gives
    // starts 0, 2 and 2 and a duration of 5.
    m_LastStart = m_Duration;
    Place({m_Duration, tween, nullptr});
    return *this;
}

Sequence& Sequence::Join(const std::shared_ptr<Tween>& tween) {
    if (!CanChange("Join") || !Adopt(tween)) return *this;
    Place({m_LastStart, tween, nullptr});
    return *this;
}

Sequence& Sequence::Insert(float at, const std::shared_ptr<Tween>& tween) {
    if (!CanChange("Insert") || !Adopt(tween)) return *this;
    m_LastStart = NonNegative(at);
    Place({m_LastStart, tween, nullptr});
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // m_LastStart stays, so a later Join still starts with the last tween and not after the gap.
    if (CanChange("AppendInterval")) m_Duration += NonNegative(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (!CanChange("PrependInterval")) return *this;
    float s = NonNegative(seconds);
    // Every start moves by the same amount, so the order holds without sorting.
    for (auto& i : m_Items) i.start += s;
    m_LastStart += s;
    m_Duration += s;
    return *this;
}

Sequence& Sequence::AppendCallback(Callback cb) {
    if (CanChange("AppendCallback")) Place({m_Duration, nullptr, std::move(cb)});
    return *this;
}

Sequence& Sequence::InsertCallback(float at, Callback cb) {
    if (CanChange("InsertCallback")) Place({NonNegative(at), nullptr, std::move(cb)});
    return *this;
}

// Going back, items run in reverse order, so where two tweens set the same value the earlier one
// has the last word. The loop tests IsActive each time because a callback may end the sequence.
void Sequence::MoveTo(double local) {
    const bool forward = local >= m_PrevLocal;
    const size_t n = m_Items.size();
    for (size_t k = 0; k < n && IsActive(); ++k) {
        Item& item = m_Items[forward ? k : n - 1 - k];
        if (!item.tween) {
            // The time left is excluded and the time reached included: a callback at 3 runs on
            // arriving at 3, but not again when turning back from there. The initial -1 lets one
            // at 0 run.
            bool crossed = forward ? (m_PrevLocal < item.start && item.start <= local)
                                   : (local <= item.start && item.start < m_PrevLocal);
            if (crossed) Call(item.callback, "sequence callback");
            continue;
        }
        Tween& t = *item.tween;
        if (!t.IsActive()) continue;
        if (t.TargetDead()) {
            t.KillSilently();  // its object is gone: it sets nothing more
            continue;
        }
        const double full = FullLength(t);
        double pos = local - item.start;
        if (pos < 0) {
            // An unreached tween must stay unstarted, or it would take its start values too early;
            // a started one goes back to its beginning.
            if (!t.m_Started) continue;  // not reached yet
            pos = 0;
        }
        if (pos > full) pos = full;
        if (pos == t.m_Position && t.m_Started) continue;  // nothing changes for it
        t.GotoPosition(pos, true);
    }
    m_PrevLocal = local;
}

void Sequence::Apply(int loop, float eased, float) {
    const double local = static_cast<double>(eased) * m_Duration;
    // With duration 2, a step from 1.9 to 0.1 of the next round first runs to 2, so late callbacks
    // are not lost, then rewinds and plays up to 0.1. A yoyo simply moves backwards.
    if (m_PrevLoop >= 0 && loop != m_PrevLoop && loopType() != LoopType::Yoyo) {
        MoveTo(m_Duration);  // finish the round that ended
        Rewind();
    }
    MoveTo(local);
    m_PrevLoop = loop;
}

void Sequence::Rewind() {
    // Last item first, so that the earliest start values are the ones left standing.
    for (auto it = m_Items.rbegin(); it != m_Items.rend(); ++it)
        if (it->tween && it->tween->IsActive() && it->tween->m_Started) it->tween->GotoPosition(0, false);
    m_PrevLocal = -1;
    m_PrevLoop = -1;
}

void Sequence::OnKilled() {
    for (auto& i : m_Items)
        if (i.tween) i.tween->KillSilently();
}

}  // namespace Engine::Tweening
