/*
 * Checks the tween engine by stepping a test world by chosen times and comparing the driven values
 * and the order of callbacks with worked-out numbers. Most tests drive a Probe, whose tweens read
 * and write its float through captured functions and add labels to its trace. Tweens move only
 * when the world steps, apart from calls such as a completing Kill or Restart that write the value
 * at once. The active tweens are counted in one place shared by the whole process, so the counts
 * checked here rely on a new TestWorld starting from none.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Tweening;

namespace {
// A float the tweens drive, with a trace of the callbacks.
struct Probe {
    float value = 0;
    // Counts the setter's calls, which shows that a tween is at rest even where the value would
    // not change.
    int sets = 0;
    std::vector<std::string> trace;

    // Both functions capture this, so a Probe must stay at its address for as long as one of its
    // tweens can step. Linear easing is set here to make the expected values plain fractions of
    // the way.
    std::shared_ptr<Tweener<float>> To(float end, float duration) {
        auto t = Tweens::To<float>([this] { return value; },
                                   [this](float v) {
                                       value = v;
                                       ++sets;
                                   },
                                   end, duration);
        t->SetEase(Ease::Linear);
        return t;
    }
    // The label is copied into the callback, which may run long after this call.
    Tween::Callback Note(std::string what) {
        return [this, what] { trace.push_back(what); };
    }
};
}  // namespace

TEST(Tween, AdvancesInTheTweenStepWithItsCallbacksInOrder) {
    TestWorld world;
    Probe p;
    p.value = 10;
    auto t = p.To(20, 1);
    t->SetDelay(0.5f)
        .OnStart(p.Note("start"))
        .OnUpdate(p.Note("update"))
        .OnComplete(p.Note("complete"))
        .OnKill(p.Note("kill"));
    EXPECT_EQ(p.sets, 0) << "nothing happens inside the call";
    p.value = 12;  // the start value is read when the delay ends
    world.Step(0.25f);
    EXPECT_EQ(p.sets, 0) << "still in its delay";
    // One step crosses the end of the delay and the time left over is used: 1.0 - 0.5 leaves 0.5 s
    // of the run, so the value is half way from 12 to 20, which is 16.
    world.Step(0.75f);  // 1.0 s: half way
    EXPECT_FLOAT_EQ(p.value, 16);
    world.StepFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 20);
    // The long step and the two quarter steps give one update each; in the last of them the update
    // comes before the completion and the kill.
    EXPECT_EQ(p.trace, (std::vector<std::string>{"start", "update", "update", "update", "complete", "kill"}));
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST(Tween, ZeroDurationCompletesAtTheNextStepAndStepsMadeTweensWaitAFrame) {
    TestWorld world;
    Probe p;
    auto t = p.To(5, 0);
    t->OnComplete(p.Note("complete"));
    EXPECT_EQ(p.value, 0);
    EXPECT_TRUE(p.trace.empty()) << "not inside the call";
    world.Step(0);  // even a frame of no time runs the step
    EXPECT_EQ(p.value, 5);
    EXPECT_EQ(p.trace, std::vector<std::string>{"complete"});

    // A tween made in a completion first moves in the next step.
    Probe q;
    std::shared_ptr<Tweener<float>> second;
    auto first = q.To(1, 0.1f);
    // The second tween is made while the step is still going through the tweens. It must not move
    // in that same step, so the value is still 1 afterwards; the next 0.1 s is half of its 0.2 s
    // and brings 0.5.
    first->OnComplete([&] { second = q.To(0, 0.2f); });
    world.Step(0.1f);
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(q.value, 1);
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(q.value, 0.5f);
}

TEST(Tween, LoopsRestartYoyoAndAddUp) {
    TestWorld world;
    struct Case {
        LoopType type;
        float at1_5, at2_25, end;  // after 1.5 s, 2.25 s and the end of 3 rounds of 1 s from 0 to 10
    };
    // At 1.5 s the second round is half done: Restart runs 0 to 10 again and reads 5, Yoyo is on
    // its way back and also reads 5, and Incremental starts from 10 and reads 15. At 2.25 s the
    // third round is a quarter done, giving 2.5, 2.5 and 20 + 2.5.
    const Case cases[] = {
        {LoopType::Restart, 5, 2.5f, 10},
        {LoopType::Yoyo, 5, 2.5f, 10},
        {LoopType::Incremental, 15, 22.5f, 30},
    };
    for (const auto& c : cases) {
        Probe p;
        auto t = p.To(10, 1);
        int rounds = 0;
        t->SetLoops(3, c.type).OnStepComplete([&] { ++rounds; });
        world.StepFrames(6, 0.25f);
        EXPECT_FLOAT_EQ(p.value, c.type == LoopType::Yoyo ? 5 : c.at1_5) << static_cast<int>(c.type);
        world.StepFrames(3, 0.25f);
        EXPECT_FLOAT_EQ(p.value, c.type == LoopType::Yoyo ? 2.5f : c.at2_25) << static_cast<int>(c.type);
        // Thirteen steps make 3.25 s, past the three rounds, so this also shows that the value
        // stops at the end and no fourth round is counted.
        world.StepFrames(4, 0.25f);
        EXPECT_FLOAT_EQ(p.value, c.end) << static_cast<int>(c.type);
        EXPECT_EQ(rounds, 3);
        EXPECT_EQ(t->CompletedLoops(), 3);
        EXPECT_FALSE(t->IsActive());
    }
    // Yoyo: the way back mirrors the ease, and an even count ends at the start.
    Probe y;
    auto t = y.To(10, 1);
    t->SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(y.value, 2.5f);
    world.Step(1.0f);  // 0.5 s into the way back
    // Half way back the value is 0.5 squared times 10 again. An ease started afresh for the way
    // back would give 10 - 2.5 = 7.5.
    EXPECT_FLOAT_EQ(y.value, 2.5f);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(y.value, 0);
}

TEST(Tween, KillWithAndWithoutCompletionPauseAndRestart) {
    TestWorld world;
    Probe a, b;
    auto ta = a.To(10, 1);
    auto tb = b.To(10, 1);
    ta->OnComplete(a.Note("complete")).OnKill(a.Note("kill"));
    tb->OnComplete(b.Note("complete")).OnKill(b.Note("kill"));
    world.Step(0.5f);
    ta->Kill();
    tb->Kill(true);
    EXPECT_FLOAT_EQ(a.value, 5) << "a plain kill leaves the value where it is";
    EXPECT_FLOAT_EQ(b.value, 10) << "a completing kill jumps to the end";
    EXPECT_EQ(a.trace, std::vector<std::string>{"kill"});
    EXPECT_EQ(b.trace, (std::vector<std::string>{"complete", "kill"}));
    // The first kill has ended this tween, so asking for completion now must neither jump to 10
    // nor call anything; the value and the trace are checked after another step.
    ta->Kill(true);  // a second kill does nothing
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(a.value, 5);
    EXPECT_EQ(a.trace.size(), 1u);

    // Endless tweens complete the round they are in.
    Probe e;
    auto te = e.To(10, 1);
    te->SetLoops(-1, LoopType::Incremental);
    world.StepFrames(5, 0.5f);  // 2.5 rounds
    // At 2.5 s the value is 25, in the third round. An endless tween has no last round to jump to,
    // so it finishes this one and stops at 30.
    te->Kill(true);
    EXPECT_FLOAT_EQ(e.value, 30);

    // Pause holds it; Restart goes back to the start values; a kept tween can restart after its end.
    Probe r;
    auto tr = r.To(10, 1);
    // Without this the tween would be killed on completing, and the later Restart would have
    // nothing to work on.
    tr->SetAutoKill(false);
    world.Step(0.5f);
    tr->Pause();
    // The time that passes during a pause is lost to the tween: it stays at 5 and goes on from
    // there after Play.
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(r.value, 5);
    EXPECT_FALSE(tr->IsPlaying());
    tr->Play();
    world.Step(1);
    EXPECT_TRUE(tr->IsComplete());
    EXPECT_TRUE(tr->IsActive());
    tr->Restart();
    // Restart writes the start value within the call, before any step.
    EXPECT_FLOAT_EQ(r.value, 0);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(r.value, 2.5f);

    // Killing from its own update stops it there.
    Probe k;
    auto tk = k.To(10, 1);
    // The callback kills the tween that is calling it, in the middle of the step. The third update
    // reaches 3, and without the kill the ten steps would run on to 10.
    tk->OnUpdate([&] {
        if (k.value >= 3) tk->Kill();
    });
    world.StepFrames(10, 0.1f);
    EXPECT_NEAR(k.value, 3, 1e-4f);
}

TEST(Tween, ADestroyedTargetEndsItsTweenSilently) {
    TestWorld world;
    auto* go = GameObject::Create("Target");
    Probe p;
    auto t = p.To(10, 1);
    t->SetTarget(go).OnUpdate(p.Note("update")).OnComplete(p.Note("complete")).OnKill(p.Note("kill"));
    Probe q;
    auto other = q.To(10, 1);
    other->SetTarget(go);
    world.Step(0.5f);
    EXPECT_EQ(Tweens::TotalActive(), 2);
    Object::Destroy(go);
    // The object still exists while this step runs its tweens, so the probe gets a second update;
    // the tweens end only after that.
    world.Step(0.1f);  // destroyed at the end of that frame
    const int setsBefore = p.sets;
    world.Step(0.1f);
    EXPECT_EQ(p.sets, setsBefore);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(Tweens::TotalActive(), 0);
    // Neither "complete" nor "kill" is called when the target goes, unlike after a call to Kill.
    EXPECT_EQ(p.trace, (std::vector<std::string>{"update", "update"}));

    // Killing by target reaches every tween of that object and no other.
    auto* a = GameObject::Create("A");
    Probe pa, pb;
    pa.To(1, 1)->SetTarget(a);
    pa.To(2, 1)->SetTarget(a);
    // This tween has no target, so it is the one left after the kill by target.
    pb.To(1, 1);
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_EQ(Tweens::TotalActive(), 1);
}

TEST(Tween, ScaledOrUnscaledTime) {
    TestWorld world;
    Time::SetTimeScale(0.5f);
    Probe scaled, unscaled;
    scaled.To(10, 1);
    // SetUpdate(true) puts the tween on unscaled time. The 0.5 s step counts in full here and
    // reaches 5, while the other tween gets 0.25 s and reaches 2.5.
    unscaled.To(10, 1)->SetUpdate(true);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(scaled.value, 2.5f);
    EXPECT_FLOAT_EQ(unscaled.value, 5);
}

TEST(Tween, ACurveEasesByItsValueAtTheRoundsProgress) {
    // An overshooting curve: 0 -> 1.5 at the half -> 1; a curve without keys eases linearly, and a
    // later ease code replaces the curve.
    const AnimationCurve overshoot({{0, 0}, {0.5f, 1.5f}, {1, 1}});
    struct Case {
        AnimationCurve curve;
        bool thenLinear;
        float quarter, half, end;
    } cases[] = {
        {overshoot, false, overshoot.Evaluate(0.25f) * 10, 15, 10},
        {AnimationCurve(), false, 2.5f, 5, 10},
        {overshoot, true, 2.5f, 5, 10},
    };
    for (const Case& c : cases) {
        TestWorld world;
        Probe p;
        auto t = p.To(10, 1);
        // Replaces the linear ease that the probe set. The curve's 1.5 at half time must pass
        // through unclamped, giving 15 on a way from 0 to 10.
        t->SetEase(c.curve);
        if (c.thenLinear) t->SetEase(Ease::Linear);
        world.Step(0.25f);
        EXPECT_NEAR(p.value, c.quarter, 1e-4f);
        world.Step(0.25f);
        EXPECT_NEAR(p.value, c.half, 1e-4f);
        world.Step(0.5f);
        EXPECT_NEAR(p.value, c.end, 1e-4f);
    }
}

TEST(Tween, VectorsAndColours) {
    TestWorld world;
    Vector3 pos{1, 2, 3};
    Color color{1, 1, 1, 1};
    Vector2 size{0, 0};
    // The returned pointer is dropped at once, yet the tween runs: the engine keeps its own hold
    // on active tweens. The captured locals must therefore outlive the steps.
    Tweens::To<Vector3>([&] { return pos; }, [&](Vector3 v) { pos = v; }, {3, 2, 1}, 1)->SetEase(Ease::Linear);
    Tweens::To<Color>([&] { return color; }, [&](Color c) { color = c; }, {0, 0, 0, 0}, 1)->SetEase(Ease::Linear);
    auto ts = Tweens::To<Vector2>([&] { return size; }, [&](Vector2 v) { size = v; }, {100, 50}, 1);
    // From replaces the start that the getter would give, (0, 0). Now x stays at 100 and y goes
    // from 0 to 50, so half way is (100, 25).
    ts->From({100, 0});
    ts->SetEase(Ease::Linear);
    world.Step(0.5f);
    EXPECT_EQ(pos, Vector3(2, 2, 2));
    EXPECT_EQ(color, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(size, Vector2(100, 25));
}

TEST(Tween, SequencesLayTweensAndCallbacksOnOneTimeline) {
    TestWorld world;
    Probe x, y, z;
    std::vector<std::string> trace;
    auto seq = Tweens::NewSequence();
    auto tx = x.To(10, 1);
    tx->OnComplete([&] { trace.push_back("x done"); });
    seq->AppendCallback([&] { trace.push_back("begin"); })
        .Append(tx)                                               // 0..1
        .Join(y.To(10, 2))                                        // 0..2
        .AppendInterval(0.5f)                                     // to 2.5
        .AppendCallback([&] { trace.push_back("after pause"); })  // at 2.5
        .Append(z.To(10, 1))                                      // 2.5..3.5
        .InsertCallback(1.5f, [&] { trace.push_back("at 1.5"); });
    seq->OnComplete([&] { trace.push_back("sequence done"); });
    // The join begins with x at 0 and lasts 2 s, longer than x itself, so the interval starts at 2
    // and z at 2.5. The inserted callback lies inside the timeline and does not lengthen it.
    EXPECT_FLOAT_EQ(seq->Duration(), 3.5f);
    EXPECT_EQ(Tweens::TotalActive(), 1) << "nested tweens are driven by the sequence only";

    world.Step(0.5f);
    EXPECT_FLOAT_EQ(x.value, 5);
    EXPECT_FLOAT_EQ(y.value, 2.5f);
    z.value = 4;  // z reads its start when the sequence reaches it
    // This step runs from 0.5 to 1.5 s and passes both the end of x and the inserted callback,
    // which must fire in the order of their times.
    world.Step(1.0f);
    EXPECT_FLOAT_EQ(x.value, 10);
    EXPECT_FLOAT_EQ(y.value, 7.5f);
    world.Step(1.5f);  // 3.0
    // z started at 2.5 s from the 4 set above, so half a second later it is at 7; a start read
    // when it was appended would give 5.
    EXPECT_FLOAT_EQ(z.value, 7);
    world.Step(1.0f);
    EXPECT_FLOAT_EQ(z.value, 10);
    EXPECT_EQ(trace, (std::vector<std::string>{"begin", "x done", "at 1.5", "after pause", "sequence done"}));
    EXPECT_FALSE(seq->IsActive());
    EXPECT_FALSE(tx->IsActive()) << "nested tweens end with their sequence";

    // Nothing can be added once it started; a started tween cannot be nested.
    TestWorld again;
    Probe a;
    auto s2 = Tweens::NewSequence();
    s2->Append(a.To(1, 1));
    again.Step(0.1f);
    // The sequence is already running, so the append is refused: the item count stays at 1 and a
    // message is logged.
    s2->Append(a.To(2, 1));
    EXPECT_EQ(s2->itemCount(), 1);
    EXPECT_TRUE(again.Capture().Contains("after the sequence started"));
}

TEST(Tween, AYoyoSequencePassesItsCallbacksBothWaysAndRestartLoopsRewind) {
    TestWorld world;
    Probe x;
    std::vector<std::string> trace;
    auto seq = Tweens::NewSequence();
    seq->Append(x.To(10, 1)).InsertCallback(0.5f, [&] { trace.push_back("mid"); });
    seq->SetLoops(2, LoopType::Yoyo);
    world.StepFrames(8, 0.25f);
    // The callback at 0.5 s is passed on the way out and again at 1.5 s on the way back.
    EXPECT_EQ(trace, (std::vector<std::string>{"mid", "mid"}));
    EXPECT_FLOAT_EQ(x.value, 0);

    Probe r;
    std::vector<std::string> rtrace;
    auto rs = Tweens::NewSequence();
    rs->AppendCallback([&] { rtrace.push_back("start"); }).Append(r.To(10, 1));
    rs->SetLoops(3, LoopType::Restart);
    world.StepFrames(5, 0.25f);  // 1.25: second round
    EXPECT_FLOAT_EQ(r.value, 2.5f);
    world.StepFrames(8, 0.25f);
    EXPECT_FLOAT_EQ(r.value, 10);
    // The callback sits at time 0 of the sequence, so it must fire once for each of the three
    // rounds, also where a round begins inside the run.
    EXPECT_EQ(rtrace, (std::vector<std::string>{"start", "start", "start"}));
}

TEST(Tween, APlayerResetDropsTheTweensOfBefore) {
    // Declared outside the block because the first tween still refers to it after its world is
    // gone.
    Probe p;
    {
        TestWorld world;
        p.To(10, 1);
        world.Step(0.5f);
    }
    TestWorld world;
    EXPECT_EQ(Tweens::TotalActive(), 0);
    Probe q;
    q.To(1, 1);
    // Half a second is enough to finish the old tween had it survived, and q's move to 0.5 shows
    // that the new world really steps its tweens.
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(p.value, 5) << "the old tween never moves again";
    EXPECT_FLOAT_EQ(q.value, 0.5f);
}
