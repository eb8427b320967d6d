// 32-bit colours, the whole-number channel maths of mesh effects, and gradients.
#include "engine/core/Color32.h"
#include "engine/core/Gradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Engine;

TEST(Color32, ConvertsWithOneRoundingRuleAndClamps) {
    struct Row {
        float in;
        uint8_t out;
    } rows[] = {
        {0.5f, 128},      // 127.5: ties go to the even neighbour
        {1.5f / 255, 2},  // 1.5 -> 2
        {2.5f / 255, 2},  // 2.5 -> 2
        {0.2f, 51},      {-0.3f, 0}, {1.7f, 255}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    // Just the red channel carries the input. Values outside 0..1 clamp to 0 or 255, and NaN
    // becomes 0.
    for (const Row& r : rows) EXPECT_EQ(Color32::FromColor({r.in, 0, 0, 1}).r, r.out) << r.in;
    EXPECT_EQ(Color32(255, 0, 51, 255).ToColor(), Color(1, 0, 0.2f, 1));
}

TEST(Color32, LerpAndChannelProductsCutToWholeNumbers) {
    // Lerp cuts 127.5 to 127, whereas FromColor above rounds the same value to 128.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 255}, {255, 255, 255, 255}, 0.5f), Color32(127, 127, 127, 255));
    EXPECT_EQ(Color32::Lerp({10, 0, 0, 0}, {20, 0, 0, 0}, 2), Color32(20, 0, 0, 0)) << "t is clamped";
    // A falling channel: 200 - 100 * 0.25 = 175.
    EXPECT_EQ(Color32::Lerp({200, 0, 0, 0}, {100, 0, 0, 0}, 0.25f).r, 175);
    // 65025 / 256 is just over 254, so full times full loses one step. MulDiv255 below keeps the
    // other factor unchanged when one is 255.
    EXPECT_EQ(ColorMath::MulDiv256(255, 255), 254);
    EXPECT_EQ(ColorMath::MulDiv256(128, 255), 127);
    EXPECT_EQ(ColorMath::MulDiv256(0, 200), 0);
    EXPECT_EQ(ColorMath::MulDiv255(255, 77), 77);
    EXPECT_EQ(ColorMath::MulDiv255(128, 128), 64);  // 64.25 rounded down
}

TEST(Gradient, EvaluatesItsKeysWithBlendOrFixedAndClampsTime) {
    Gradient g;
    EXPECT_EQ(g.Evaluate(0.3f), Color::white()) << "a new gradient is white and opaque";

    // Given out of order: kept sorted.
    g.SetKeys({{Color(1, 0, 0), 1}, {Color(0, 0, 1), 0}, {Color(0, 1, 0), 0.5f}}, {{1, 0}, {0, 1}});
    ASSERT_EQ(g.colorKeys().size(), 3u);
    // Blue was given second but has time 0, so sorting puts it first.
    EXPECT_EQ(g.colorKeys()[0].time, 0);
    EXPECT_EQ(g.colorKeys()[2].color, Color(1, 0, 0));

    // Blend at 0.25 is half way from blue at 0 to green at 0.5, while alpha, with keys at 0 and 1,
    // has fallen to 0.75. Fixed takes the first key at or after the time: green up to and
    // including 0.5, red from just past it. Its alpha is 0 in these rows because the next alpha
    // key is the one at 1.
    struct Row {
        GradientMode mode;
        float t;
        Color expect;
    } rows[] = {
        {GradientMode::Blend, 0, {0, 0, 1, 1}},
        {GradientMode::Blend, 0.25f, {0, 0.5f, 0.5f, 0.75f}},
        {GradientMode::Blend, 0.75f, {0.5f, 0.5f, 0, 0.25f}},
        {GradientMode::Blend, -2, {0, 0, 1, 1}},
        {GradientMode::Blend, 9, {1, 0, 0, 0}},
        {GradientMode::Fixed, 0.25f, {0, 1, 0, 0}},
        {GradientMode::Fixed, 0.5f, {0, 1, 0, 0}},
        {GradientMode::Fixed, 0.51f, {1, 0, 0, 0}},
    };
    for (const Row& r : rows) {
        // Switching the mode leaves the keys in place, so one gradient serves all rows.
        g.SetMode(r.mode);
        const Color c = g.Evaluate(r.t);
        EXPECT_NEAR(c.r, r.expect.r, 1e-5) << r.t;
        EXPECT_NEAR(c.g, r.expect.g, 1e-5) << r.t;
        EXPECT_NEAR(c.b, r.expect.b, 1e-5) << r.t;
        EXPECT_NEAR(c.a, r.expect.a, 1e-5) << r.t;
    }

    g.SetColorKeys({});
    EXPECT_EQ(g.colorKeys().size(), 3u) << "an empty list keeps the keys";
}
