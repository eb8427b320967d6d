#include "engine/tween/Tweens.h"

#include "engine/core/Player.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <vector>

namespace Engine::Tweening {
namespace {
struct State {
    std::vector<std::shared_ptr<Tween>> list;
    int hookId = 0;
    bool dirty = false;
};
State& S() {
    static State s;
    return s;
}

// The list as of now: when the Player was reset (tests) its hook is gone, and the tweens of
// before go with it without a callback.
State& Synced() {
    State& s = S();
    if (s.hookId != 0 && !Player::HasHook(s.hookId)) {
        s.hookId = 0;
        s.dirty = false;
        std::vector<std::shared_ptr<Tween>> old;
        old.swap(s.list);
    }
    return s;
}

bool Listed(const Tween& t) {
    return t.IsActive() && !t.IsInSequence();
}
}  // namespace

void Tweens::MarkDirty() {
    S().dirty = true;
}

void Tweens::Add(std::shared_ptr<Tween> tween) {
    State& s = Synced();
    if (s.hookId == 0) s.hookId = Player::AddHook(FrameHook::Tweens, &Tweens::Step);
    s.list.push_back(std::move(tween));
}

std::shared_ptr<Sequence> Tweens::NewSequence() {
    auto seq = std::make_shared<Sequence>();
    Add(seq);
    return seq;
}

void Tweens::Step() {
    State& s = S();
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Tweens made during the step are appended past n and first advance in the next step.
    const size_t n = s.list.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = s.list[i].get();  // kept alive by the list until the compaction below
        if (!Listed(*t)) {
            s.dirty = true;
            continue;
        }
        if (t->TargetDead()) {
            t->KillSilently();
            s.dirty = true;
            continue;
        }
        if (!t->m_Playing || t->m_Complete) continue;
        t->GotoPosition(t->m_Position + (t->m_IgnoreTimeScale ? unscaled : scaled), true);
    }
    if (s.dirty) {
        s.dirty = false;
        // Move the dead out before dropping them: their callbacks' captures may make tweens.
        std::vector<std::shared_ptr<Tween>> dead;
        auto keep = std::stable_partition(s.list.begin(), s.list.end(),
                                          [](const std::shared_ptr<Tween>& t) { return Listed(*t); });
        dead.assign(std::make_move_iterator(keep), std::make_move_iterator(s.list.end()));
        s.list.erase(keep, s.list.end());
    }
}

int Tweens::Kill(const Object* target, bool complete) {
    State& s = Synced();
    int n = 0;
    const size_t count = s.list.size();  // not the tweens their callbacks make
    for (size_t i = 0; i < count; ++i) {
        auto t = s.list[i];
        if (Listed(*t) && t->TargetIs(target)) {
            t->Kill(complete);
            ++n;
        }
    }
    return n;
}

int Tweens::KillAll(bool complete) {
    State& s = Synced();
    int n = 0;
    const size_t count = s.list.size();  // not the tweens their callbacks make
    for (size_t i = 0; i < count; ++i) {
        auto t = s.list[i];
        if (Listed(*t)) {
            t->Kill(complete);
            ++n;
        }
    }
    return n;
}

int Tweens::PauseAll() {
    int n = 0;
    for (auto& t : Synced().list)
        if (Listed(*t) && t->IsPlaying()) t->Pause(), ++n;
    return n;
}

int Tweens::PlayAll() {
    int n = 0;
    for (auto& t : Synced().list)
        if (Listed(*t) && !t->IsPlaying() && !t->IsComplete()) t->Play(), ++n;
    return n;
}

int Tweens::TotalActive() {
    State& s = Synced();
    int n = 0;
    for (auto& t : s.list) n += Listed(*t) ? 1 : 0;
    return n;
}

int Tweens::TotalPlaying() {
    State& s = Synced();
    int n = 0;
    for (auto& t : s.list) n += Listed(*t) && t->IsPlaying() ? 1 : 0;
    return n;
}

}  // namespace Engine::Tweening
