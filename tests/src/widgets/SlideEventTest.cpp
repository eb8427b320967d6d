// The card carousel driven by touches on the frame clock.
#include "engine/ui/RectTransform.h"
#include "src/core/SysEventId.h"
#include "src/widgets/SlideEvent.h"
#include "src/widgets/UIDrawCardAnim.h"
#include "tests/src/widgets/TouchWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Quarn;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

namespace {

// A ring of n cards of one layer each (its rectangle at anchored (0, 0)) under a carousel on
// the root canvas; card 0 current, its neighbours previous and next. Frames of 1/16 s.
struct Carousel : TouchWorld {
    SlideEvent* slide = nullptr;
    std::vector<UIDrawCardAnim*> cards;

    // An empty ring leaves the three roles unset. With one card every role is that card; with two,
    // previous and next are both card 1.
    explicit Carousel(int n) {
        // 1/16 has an exact binary form, so two frames add up to exactly 0.125 and six to exactly
        // 0.375, and the cases on the edge of the time window don't depend on rounding.
        dt = 1.0f / 16;
        Spy(SysEventId::FingerSlide);
        GameObject* go = GameObject::CreateWith<RectTransform>("Carousel", root->transform());
        for (int i = 0; i < n; ++i) {
            GameObject* cardGo = GameObject::CreateWith<RectTransform>("Card" + std::to_string(i), go->transform());
            auto* card = cardGo->AddComponent<UIDrawCardAnim>();
            auto layer = std::make_shared<UIDrawCardAnim::AnimInfo>();
            layer->rect = Engine::Ref<RectTransform>(static_cast<RectTransform*>(
                GameObject::CreateWith<RectTransform>("Layer", cardGo->transform())->transform()));
            // Four frames for an animation, so the Step(8) used in the tests leaves room to spare.
            layer->duration = 0.25f;
            layer->duration2 = 0.25f;
            card->AnimInfos.push_back(layer);
            cards.push_back(card);
        }
        slide = go->AddComponent<SlideEvent>();
        slide->offsetTime = 0.125f;  // whole frames of 1/16 s
        slide->invalidTime = 0.375f;
        for (auto* c : cards) slide->animGroup.emplace_back(c);
        if (n > 0) {
            slide->currentAnim = Engine::Ref<UIDrawCardAnim>(cards[0]);
            slide->prevAnim = Engine::Ref<UIDrawCardAnim>(cards[static_cast<size_t>(n - 1)]);
            slide->nextAnim = Engine::Ref<UIDrawCardAnim>(cards[static_cast<size_t>(n > 1 ? 1 : 0)]);
        }
        // The roles and the ring are set before this frame, so the carousel starts with them in
        // place.
        Step();  // the carousel starts
        env->Globals().RawSet("slide", Engine::Ref<SlideEvent>(slide));
    }
    // The position is read from the card's only layer: it is the layer that the carousel moves,
    // not the card's own rectangle.
    float X(int card) const { return cards[static_cast<size_t>(card)]->AnimInfos[0]->rect->anchoredPosition().x; }
    // The directions raised, as "+1" / "-1".
    std::vector<std::string> Raised() const {
        std::vector<std::string> out;
        for (const auto& [id, data] : raised) {
            // The event carries a list of two ints wrapped in std::any. A cast to any other type
            // throws, so a change of the payload's types fails the test.
            const auto& pair = std::any_cast<const std::vector<std::any>&>(data);
            out.push_back(std::any_cast<int>(pair[0]) > 0 ? "+1" : "-1");
            EXPECT_EQ(std::any_cast<int>(pair[1]), 0);
        }
        return out;
    }
};

// The window includes both its ends, 0.125 s and 0.375 s: two and six moves are raised, while one
// (0.0625 s) and seven (0.4375 s) are not. In the last case the finger ends at x = 600 - 700 =
// -100, outside the screen, and the swipe still counts.
TEST(SlideEvent, ASwipeIsRaisedOnlyInsideItsTimeWindowElseTheCardsSpringBack) {
    struct Case {
        const char* what;
        int moves;  // frames of 1/16 s between the start and the end
        float dx;
        std::vector<std::string> raised;
    } cases[] = {
        {"too short", 1, -300, {}},     {"exactly offsetTime", 2, -300, {"-1"}},
        {"fast right", 4, 300, {"+1"}}, {"exactly invalidTime", 6, 300, {"+1"}},
        {"too slow", 7, -300, {}},      {"fast, lifted off the screen", 3, -700, {"-1"}},
    };
    for (const Case& c : cases) {
        Carousel w(3);
        w.Swipe({600, 900}, {600 + c.dx, 900}, c.moves);
        EXPECT_EQ(w.Raised(), c.raised) << c.what;
        // The direction is cleared on release whether or not the swipe was raised, so the next
        // touch starts without one.
        EXPECT_EQ(w.slide->currentVector(), SlideEvent::slideVector::nullVector) << c.what;
        w.Step(8);  // half a second: any spring-back is over
        if (c.raised.empty()) {
            EXPECT_FLOAT_EQ(w.X(0), 0) << c.what;
            EXPECT_FLOAT_EQ(w.X(1), 1080) << c.what;
            EXPECT_FLOAT_EQ(w.X(2), -1080) << c.what;
        } else {
            // After raising the event the carousel leaves the cards alone; bringing one in is up
            // to a listener, and this test only records.
            EXPECT_FLOAT_EQ(w.X(0), c.dx) << c.what << ": left where the finger left it";
        }
    }
}

// Cards stand 1080 apart, the width of the canvas. A parked card is placed at its own number of
// slots from the current one and then shifted by the finger's travel times its follow factor: card
// 3 at 3 * 1080 - 100 * 0.5.
TEST(SlideEvent, EveryCardFollowsTheFingerParkedOnesFromBeyondTheirNeighbours) {
    Carousel w(5);
    w.cards[3]->AnimInfos[0]->offsetxSize2 = 0.5f;
    w.Begin({600, 900});
    w.Move({500, 900});
    EXPECT_FLOAT_EQ(w.X(0), -100);         // current
    EXPECT_FLOAT_EQ(w.X(1), 1080 - 100);   // next
    EXPECT_FLOAT_EQ(w.X(4), -1080 - 100);  // previous
    EXPECT_FLOAT_EQ(w.X(2), 2 * 1080 - 100);
    EXPECT_FLOAT_EQ(w.X(3), 3 * 1080 - 50) << "a follow factor of its own";
    // Travel counts from where the touch began: 700 - 600 = 100, not the 200 since the last move.
    // Card 2 keeps its distance of two slots and only changes sides.
    w.Move({700, 900});  // now to the right: parked cards come from the other side
    EXPECT_FLOAT_EQ(w.X(2), -2 * 1080 + 100);
}

TEST(SlideEvent, ASecondFingerACancelAndACoveredCarouselEndTheGestureWithoutAnEvent) {
    {
        Carousel w(3);
        w.Begin({600, 900});
        w.Move({500, 900});
        w.Begin({100, 100}, 1);  // a second finger: the cards spring back
        w.Move({300, 900});
        w.Move({200, 900}, 1);
        EXPECT_TRUE(w.Raised().empty());
        w.End({300, 900});
        w.End({200, 900}, 1);
        w.Step(8);
        EXPECT_TRUE(w.Raised().empty());
        EXPECT_FLOAT_EQ(w.X(0), 0);
        // The finger left on the glass starts nothing: a new touch does.
        w.Swipe({600, 900}, {300, 900}, 3);
        EXPECT_EQ(w.Raised(), std::vector<std::string>{"-1"});
    }
    {
        Carousel w(3);
        w.Begin({600, 900});
        w.Move({500, 900});
        w.Move({400, 900});
        // By now the touch has lasted long enough for a swipe, so it is the cancel, not the time,
        // that keeps the event from being raised.
        Engine::Input::CancelTouch(0);
        // One frame for the cancel to be read, then the usual eight for the spring-back.
        w.Step(9);
        EXPECT_TRUE(w.Raised().empty());
        EXPECT_FLOAT_EQ(w.X(0), 0);
    }
    {
        // Covered: uiOBJ ("Marker", under the carousel) is not the topmost hit at its point.
        Carousel w(3);
        GameObject* marker = UiFixture::Box("Marker", w.root->transform(), 500, 800, 100, 100);
        w.slide->uiOBJ = Engine::Ref<Engine::Transform>(marker->transform());
        w.slide->checkTime = 0.15f;
        // Created after the marker under the same parent, so it is drawn above it and takes the
        // hit at the marker's point.
        GameObject* cover = UiFixture::Box("Cover", w.root->transform(), 0, 0, 1080, 1920);
        // The press and the first move are two frames, 0.125 s, and still below checkTime; the
        // frame after them is the first to pass it.
        w.Begin({600, 900});
        w.Move({500, 900});
        EXPECT_FALSE(w.slide->isDisable()) << "the test waits for checkTime";
        EXPECT_FLOAT_EQ(w.X(0), -100);
        w.Move({400, 900});  // checkT 0.1875 > 0.15: covered, the cards snap
        EXPECT_TRUE(w.slide->isDisable());
        EXPECT_FLOAT_EQ(w.X(0), 0);
        // While the carousel is disabled the rest of the gesture is ignored: the cards stay at 0
        // and the release raises nothing.
        w.Move({200, 900});
        w.End({200, 900});
        EXPECT_FLOAT_EQ(w.X(0), 0);
        EXPECT_TRUE(w.Raised().empty());
        // With the cover gone the marker is the topmost hit again, and a single frame is enough to
        // enable the carousel.
        cover->SetActive(false);
        w.Step();
        EXPECT_FALSE(w.slide->isDisable());
        w.Swipe({600, 900}, {900, 900}, 3);
        EXPECT_EQ(w.Raised(), std::vector<std::string>{"+1"});
    }
}

TEST(SlideEvent, ScriptsTurnTheRingBothWaysAndItWrapsForAnyCount) {
    for (int n : {1, 2, 3, 5}) {
        // A swipe to the left arrives as -1, so subtracting it moves on by one card, and the card
        // enters with the opposite sign. Lua's % gives a result from 0 to n - 1 even for -1, so
        // card 0 steps back to n - 1 without a correction; the + 1 is for Lua's indices, which
        // start at 1.
        Carousel w(n);
        // The script chooses the next card from the swipe and makes it enter.
        w.Run(R"(
            current = 0
            events.CommonEvent:AddEventListener(1111, function(d)
                local n = #slide.animGroup
                current = (current - d[1]) % n
                slide.animGroup[current + 1]:EnterAnim(-d[1])
                note(current)
            end))");
        std::string expected;
        int current = 0;
        // Seven steps on and nine back leave the ring two cards behind its start: card 3 of five,
        // card 1 of three, card 0 for rings of one or two. Both runs are longer than the largest
        // ring, so each wraps.
        for (int i = 0; i < 7; ++i) {  // 7 to the left, then 9 to the right
            w.Swipe({600, 900}, {300, 900}, 3);
            current = (current + 1) % n;
            expected += (expected.empty() ? "" : " ") + std::to_string(current);
            // Lets the entering animation finish, so the next swipe starts from cards at rest.
            w.Step(8);
        }
        for (int i = 0; i < 9; ++i) {
            w.Swipe({300, 900}, {600, 900}, 3);
            // In C++ the remainder of a negative number is negative, so n is added before the step
            // back.
            current = (current + n - 1) % n;
            expected += " " + std::to_string(current);
            w.Step(8);
        }
        EXPECT_EQ(w.Log(), expected) << n;
        ASSERT_EQ(w.slide->currentAnim.Get(), w.cards[static_cast<size_t>(current)]) << n;
        EXPECT_FLOAT_EQ(w.X(current), 0) << n;
        EXPECT_EQ(w.cards[static_cast<size_t>(current)]->state, 0) << n;
        // Below three cards the neighbours share a card with each other or with the current one,
        // so they have no positions of their own to check.
        if (n >= 3) {
            EXPECT_EQ(w.slide->prevAnim.Get(), w.cards[static_cast<size_t>((current + n - 1) % n)]) << n;
            EXPECT_EQ(w.slide->nextAnim.Get(), w.cards[static_cast<size_t>((current + 1) % n)]) << n;
            EXPECT_FLOAT_EQ(w.X((current + 1) % n), 1080) << n;
            EXPECT_FLOAT_EQ(w.X((current + n - 1) % n), -1080) << n;
        }
        if (n == 5) {
            EXPECT_FLOAT_EQ(w.X((current + 2) % n), -4000) << "parked";
        }
    }
}

// In a ring of three the card that leaves one side is needed at once on the other, so it is placed
// there without an animation and the position can be read before any frame runs. In a ring of five
// there are spare cards: the outgoing one slides and the old neighbour is parked at -4000.
TEST(SlideEvent, SetCurrentAnimRotatesWithJumpsForShortRingsAndSlidesForLongOnes) {
    {
        Carousel w(3);
        w.slide->SetCurrentAnim(1, 1);  // Card1 current; Card2 next, Card0 previous jumps there
        EXPECT_TRUE(w.world.Capture().Contains("往右滑Card0 只需要设置位置"));
        EXPECT_FLOAT_EQ(w.X(0), -1080);
        w.Step(8);
        EXPECT_FLOAT_EQ(w.X(2), 1080);  // the next card slid out to the right
    }
    {
        Carousel w(5);
        w.slide->SetCurrentAnim(1, 1);  // previous Card0 slides out to the left
        EXPECT_FALSE(w.world.Capture().Contains("只需要设置位置"));
        w.Step(8);
        EXPECT_FLOAT_EQ(w.X(0), -1080);
        EXPECT_FLOAT_EQ(w.X(4), -4000);  // parked again
    }
    {
        Carousel w(2);  // previous and next are one card: it ends as the next
        w.slide->SetCurrentAnim(1, -1);
        EXPECT_EQ(w.cards[0]->state, 1);
        EXPECT_TRUE(w.world.Capture().Contains("往左滑Card0 只需要设置位置"));
        // Read without a step in between, since the card is put in place directly.
        EXPECT_FLOAT_EQ(w.X(0), 1080);
    }
    {
        Carousel w(1);
        // The only card is both the one leaving and the one entering; it must end as the current
        // card at 0, not pushed to a side.
        w.slide->SetCurrentAnim(0, 1);
        EXPECT_EQ(w.cards[0]->state, 0);
        EXPECT_FLOAT_EQ(w.X(0), 0);
    }
}

TEST(SlideEvent, IndicesOutsideTheRingAndAnEmptyRingAreRefused) {
    {
        Carousel w(3);
        // Card 0 follows card 2 around the ring, (2 + 1) % 3 = 0, so it becomes the next card and
        // stands at 1080 at once.
        w.slide->SetPosAtStart(2);
        EXPECT_TRUE(w.world.Capture().Contains("SetPosAtStart：2"));
        EXPECT_EQ(w.slide->currentAnim.Get(), w.cards[2]);
        EXPECT_FLOAT_EQ(w.X(0), 1080);
        // The first index past the end and the first below zero. Neither call may change the
        // current card set above.
        for (int bad : {3, -1}) {
            w.slide->SetPosAtStart(bad);
            w.slide->SetCurrentAnim(bad, 1);
        }
        EXPECT_EQ(w.slide->currentAnim.Get(), w.cards[2]);
        EXPECT_TRUE(w.world.Capture().Contains("SetCurrentAnim(3) is outside the ring of 3 cards"));
    }
    Carousel empty(0);
    empty.slide->SetPosAtStart(0);
    EXPECT_TRUE(empty.world.Capture().Contains("SetPosAtStart(0) is outside the ring of 0 cards"));
    empty.Swipe({600, 900}, {300, 900}, 3);  // swipes still raise: the scripts decide
    EXPECT_EQ(empty.Raised(), std::vector<std::string>{"-1"});
}

TEST(SlideEvent, FingerFailSpringsTheRolesBackAndTheListenerGoesWithTheCarousel) {
    Carousel w(5);
    w.Begin({600, 900});
    w.Move({400, 900});
    w.events->CommonEvent.Dispatch(SysEventId::FingerFail);
    // Checked before another frame runs: parked cards are off the screen and go straight back,
    // without an animation.
    EXPECT_FLOAT_EQ(w.X(2), -4000) << "parked cards snap";
    w.Step(8);
    EXPECT_FLOAT_EQ(w.X(0), -200) << "the finger is still down and moves the cards on the next move";
    w.End({400, 900});
    EXPECT_EQ(w.events->CommonEvent.ListenerCount(SysEventId::FingerFail), 1u);
    // Destroys the object at once, not at the end of the frame, so the count can be read on the
    // next line. `slide` and the card pointers must not be used from here on.
    Engine::Object::DestroyImmediate(w.slide->gameObject());
    EXPECT_EQ(w.events->CommonEvent.ListenerCount(SysEventId::FingerFail), 0u);
    // With no listener left, this dispatch must not reach the destroyed carousel.
    w.events->CommonEvent.Dispatch(SysEventId::FingerFail);
}

}  // namespace
