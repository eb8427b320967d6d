// The image gradient's bands on one 100 x 100 image quad.
#include "engine/ui/Image.h"
#include "src/widgets/UIImageGradient.h"
#include "tests/src/widgets/EffectsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quarn;
using Engine::Color;
using Engine::Color32;

namespace {

// The picture spans 0 to 100 on both axes, so a cut position in these tests reads directly as a
// percentage of the quad.
struct GradientWorld : EffectsWorld {
    Engine::UI::Image* image = nullptr;
    UIImageGradient* effect = nullptr;
    GradientWorld() {
        Engine::GameObject* go = Box("Picture", 0, 0, 100, 100);
        image = go->GetComponent<Engine::UI::Image>();
        effect = go->AddComponent<UIImageGradient>();
    }
    // Rebuilds at once instead of waiting for a frame. The result refers to the image's own mesh,
    // so read what you need before the next rebuild replaces it.
    const std::vector<Engine::UI::UIVertex>& Build() {
        image->Rebuild();
        return image->mesh().vertices;
    }
};

// Gradient keys take float colours while vertices hold byte colours, hence each colour in both
// forms.
constexpr Color kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1}, kRed{1, 0, 0, 1};
constexpr Color32 kWhite32{255, 255, 255, 255}, kBlack32{0, 0, 0, 255}, kRed32{255, 0, 0, 255};

}  // namespace

// Each pair of neighbouring keys gives one band of two unindexed triangles, so n keys give 6 * (n
// - 1) vertices: 12 for three keys, and none for a single key.
TEST(UIImageGradient, CutsEachQuadAtTheKeysAndColoursEdgesAndCuts) {
    struct Row {
        const char* name;
        std::vector<Engine::GradientColorKey> keys;
        bool vertical;
        size_t vertices;
        std::vector<float> cuts;  // along the gradient's axis, where the bands meet
        Color32 start, end;
    } rows[] = {
        {"two keys, vertical bands", {{kWhite, 0}, {kRed, 1}}, true, 6, {}, kWhite32, kRed32},
        {"two keys, horizontal bands", {{kWhite, 0}, {kRed, 1}}, false, 6, {}, kWhite32, kRed32},
        {"three keys", {{kWhite, 0}, {kBlack, 0.3f}, {kRed, 1}}, true, 12, {30}, kWhite32, kRed32},
        {"four keys cut along what is left",
         {{kWhite, 0}, {kBlack, 0.3f}, {kWhite, 0.6f}, {kRed, 1}},
         true,
         18,
         {30, 72},
         kWhite32,
         kRed32},
        {"one key", {{kRed, 0.5f}}, true, 0, {}, {}, {}},
    };
    for (const Row& r : rows) {
        GradientWorld w;
        w.effect->gradientColor.SetColorKeys(r.keys);
        w.effect->isVertical = r.vertical;
        const auto& v = w.Build();
        // An assertion rather than an expectation, because the indexing below would run past a
        // shorter mesh.
        ASSERT_EQ(v.size(), r.vertices) << r.name;
        if (v.empty()) continue;
        // Vertical bands follow one another along x, horizontal ones along y.
        auto along = [&](const Engine::UI::UIVertex& x) { return r.vertical ? x.position.x : x.position.y; };
        // Band k's triangles are (A, B, E) and (E, F, A): A and B on its start edge, E on its far one.
        for (size_t k = 0; k < r.cuts.size(); ++k) {
            // Each key time is a fraction of the length still uncut. With keys at 0.3 and 0.6 the
            // first cut is at 30 and the second at 30 + 0.6 * 70 = 72.
            EXPECT_NEAR(along(v[6 * k + 2]), r.cuts[k], 1e-3) << r.name << " cut " << k;
            // The colour comes from the key's own time, not from where the cut lands: the cut at
            // 72 has the colour at 0.6, which is white.
            EXPECT_EQ(v[6 * k + 2].color, Color32::FromColor(w.effect->gradientColor.Evaluate(r.keys[k + 1].time)))
                << r.name;
            EXPECT_EQ(v[6 * k + 2].uv2, Engine::Vector4()) << "cuts carry no uv2";
        }
        EXPECT_EQ(v[0].color, r.start) << r.name << ": the start edge";
        EXPECT_EQ(along(v[0]), 0) << r.name;
        const auto& far = v[v.size() - 4];  // (A, B, D, D, C, A): D
        EXPECT_EQ(far.color, r.end) << r.name << ": the far edge";
        EXPECT_EQ(along(far), 100) << r.name;
    }
}

TEST(UIImageGradient, MultipliesWithTheVertexColoursOneStepDarker) {
    // The expected values fit a product divided by 256 and rounded down: 255 * 255 / 256 gives 254
    // and 255 * 128 / 256 gives 127, so even white times white loses a step.
    EXPECT_EQ(UIImageGradient::Multiply({255, 255, 255, 255}, {255, 128, 0, 255}), Color32(254, 127, 0, 254));
    GradientWorld w;
    w.effect->gradientColor.SetColorKeys({{kWhite, 0}, {kBlack, 0.5f}, {kRed, 1}});
    w.effect->isMultiplyTextColor = true;
    const auto& v = w.Build();
    EXPECT_EQ(v[0].color, Color32(254, 254, 254, 254));
    // The cut blends B, already multiplied by the first key (254), with D (255): 254, times 255 / 256.
    EXPECT_EQ(v[2].color, Color32(0, 0, 0, 253));
    // The far edge is multiplied just once, so its alpha is 254 where the cut's is 253.
    EXPECT_EQ(v[v.size() - 4].color, Color32(254, 0, 0, 254));

    // The checks on v end here, since the next build lays the mesh anew.
    w.effect->SetEnabled(false);
    EXPECT_EQ(w.Build().size(), 4u) << "inactive: the image's own quad";
    EXPECT_EQ(w.image->mesh().vertices[0].color, Color32(255, 255, 255, 255));
}

TEST(UIImageGradient, SetColorsFadesTheImageInAgainAndRebuilds) {
    GradientWorld w;
    w.world.Step();
    w.effect->gameObject()->SetActive(false);
    w.effect->SetColors();
    EXPECT_TRUE(w.world.Capture().Contains("设置渐变色"));
    EXPECT_TRUE(w.effect->gameObject()->activeSelf());
    // A tiny step catches the fade near its start, with alpha still within 0.01 of zero.
    w.world.Step(0.01f);
    EXPECT_NEAR(w.image->color().a, 0.0f, 0.01f);
    w.world.StepSeconds(2.1f, 0.1f);
    EXPECT_FLOAT_EQ(w.image->color().a, 1.0f);
    // Read without calling Build, so the six vertices show that SetColors or the frames after it
    // rebuilt the mesh.
    EXPECT_EQ(w.image->mesh().vertices.size(), 6u) << "the gradient laid again";
}

TEST(UIImageGradientFromScripts, ScriptsSetKeysAndReadTheResult) {
    GradientWorld w;
    w.Give("effect", w.effect);
    w.Give("image", w.image);
    w.Lua(
        "local K = CS.Engine.GradientColorKey "
        "effect.gradientColor.colorKeys = { K(CS.Engine.Color(1, 1, 1, 1), 0), K(CS.Engine.Color(0, 0, 0, 1), 0.5), "
        "K(CS.Engine.Color(1, 0, 0, 1), 1) } effect.isVertical = false effect.isMultiplyTextColor = false "
        "effect.FadoTime = 1");
    EXPECT_EQ(w.Build().size(), 12u);
    // 0.25 lies midway between white at 0 and black at 0.5, so red is 0.5. Lua prints the whole
    // float as 1.0.
    EXPECT_EQ(w.Lua("return #effect.gradientColor.colorKeys .. ' ' .. effect.gradientColor:Evaluate(0.25).r .. ' ' .. "
                    "tostring(effect.isVertical) .. effect.FadoTime"),
              "3 0.5 false1.0");
    EXPECT_EQ(w.Lua("local c = CS.Quarn.UIImageGradient.Multiply(CS.Engine.Color32(255, 255, 255, 255), "
                    "CS.Engine.Color32(128, 255, 0, 10)) return c.r .. ',' .. c.g .. ',' .. c.b .. ',' .. c.a"),
              "127,254,0,9");
    // An empty helper has no quads to cut and stays at 0 vertices.
    EXPECT_EQ(w.Lua("effect:SetColors() local vh = CS.Engine.UI.VertexHelper() effect:ModifyMesh(vh) "
                    "return vh.currentVertCount .. tostring(effect:IsActive()) .. effect.graphic.name"),
              "0truePicture");
}
