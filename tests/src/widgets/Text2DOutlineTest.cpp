// The outline effect on one glyph quad: triangles enlarged with their uv, the shadow copy, the
// vertical gradients, and the material parameters it hands the shader.
#include "engine/ui/Canvas.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "src/widgets/Text2DOutline.h"
#include "tests/src/widgets/EffectsWorld.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quarn;
using Engine::Color;
using Engine::Color32;
using Engine::Vector4;

namespace {

// One wide character at font size 10: the quad (0, 10) (10, 10) (10, 0) (0, 0), uv over the unit
// square, under a canvas of its own.
struct OutlineWorld : EffectsWorld {
    Engine::UI::Text* text = nullptr;
    Text2DOutline* outline = nullptr;
    Engine::Canvas* canvas = nullptr;

    // Shader registration is static and outlasts the world, so both branches set it explicitly. It
    // has to happen before the outline is added below, because the text has its material, or lacks
    // it, as soon as this constructor returns.
    explicit OutlineWorld(bool withShader = true) {
        if (withShader)
            Engine::Shader::Register(Text2DOutline::sOutlineShader);
        else
            Engine::Shader::Unregister(Text2DOutline::sOutlineShader);
        Engine::GameObject* form = UiFixture::Form("Form", root->transform(), 1);
        canvas = form->GetComponent<Engine::Canvas>();
        Engine::GameObject* go = UiFixture::Box("Title", form->transform(), 0, 0, 100, 10, false);
        text = go->AddComponent<Engine::UI::Text>();
        text->SetFontSize(10);
        text->SetVerticalOverflow(Engine::UI::VerticalWrapMode::Overflow);  // the line is 11.5 tall
        text->SetText("中");
        outline = go->AddComponent<Text2DOutline>();
    }
    // Rebuilds at once instead of waiting for a frame. The result refers to the text's own mesh,
    // so the next Build changes what an earlier result shows; read what you need before calling it
    // again.
    const std::vector<Engine::UI::UIVertex>& Build() {
        text->Rebuild();
        return text->mesh().vertices;
    }
};

Engine::Vector2 Xy(const Engine::Vector3& v) {
    return {v.x, v.y};
}
Engine::Vector2 Xy(const Vector4& v) {
    return {v.x, v.y};
}

// Values such as -0.1 and 1.1 have no exact float form, so the scaled coordinates are compared
// with a small tolerance.
void ExpectNear(Engine::Vector2 got, Engine::Vector2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-5) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5) << what;
}

}  // namespace

TEST(Text2DOutline, EachTriangleGrowsAboutItsOwnBoxWithItsUvAndCarriesTheGlyphRectangle) {
    OutlineWorld w;
    w.outline->SetOutlineWidth(1);
    const auto& v = w.Build();
    // The quad's four corners become six separate vertices, three for each triangle, because each
    // triangle is moved on its own and can't share corners with the other.
    ASSERT_EQ(v.size(), 6u);
    // Triangle 1: top-left, top-right, bottom-right; triangle 2: bottom-right, bottom-left, top-left.
    const Engine::Vector2 pos[6] = {{-1, 11}, {11, 11}, {11, -1}, {11, -1}, {-1, -1}, {-1, 11}};
    // The box 0 to 10 has its centre at 5 and grows by 1 on each side, to 5 ± 6, a factor of 1.2.
    // The uv takes the same factor about its centre: 0.5 ± 0.6 gives -0.1 and 1.1, so the glyph
    // keeps its size within the larger triangle.
    const Engine::Vector2 uv[6] = {{-0.1f, 1.1f}, {1.1f, 1.1f},   {1.1f, -0.1f},
                                   {1.1f, -0.1f}, {-0.1f, -0.1f}, {-0.1f, 1.1f}};
    for (int i = 0; i < 6; ++i) {
        ExpectNear(Xy(v[i].position), pos[i], "position");
        ExpectNear(Xy(v[i].uv0), uv[i], "uv0");
        // uv1 and uv2 hold the lower and upper corner of the glyph's uv before it was enlarged,
        // the same on all six vertices. uv3.x is 0 for the text itself and -1 for the shadow copy.
        EXPECT_EQ(v[i].uv1, Vector4(0, 0, 0, 0));
        EXPECT_EQ(v[i].uv2, Vector4(1, 1, 0, 0));
        EXPECT_EQ(v[i].uv3, Vector4(0, 0, 0, 0));
    }

    w.outline->SetOutlineWidth(0);
    const auto& same = w.Build();
    EXPECT_EQ(Xy(same[1].position), Engine::Vector2(10, 10));
    EXPECT_EQ(Xy(same[1].uv0), Engine::Vector2(1, 1));
    EXPECT_EQ(same[1].uv2, Vector4(1, 1, 0, 0)) << "the glyph rectangle is written at width 0 too";
}

TEST(Text2DOutline, TheShadowCopyIsDrawnFirstOffsetAndColouredByItsFirstKey) {
    // Alphas are whole bytes. A key of 0.5 becomes 128; under an opaque text it stays 128, under a
    // text alpha of 128 it gives 128 * 128 / 255 = 64. With alphaStand the text's alpha is left
    // out, so 0.2 gives 0.2 * 255 = 51.
    struct Row {
        bool shadow, alphaStand;
        float textAlpha, keyAlpha;
        uint8_t shadowAlpha;
    } rows[] = {
        {false, false, 1, 1, 0},
        {true, false, 1, 0.5f, 128},
        {true, false, 0.5f, 0.5f, 64},  // 128 * 128 / 255 rounded down
        {true, true, 0.5f, 0.2f, 51},
    };
    for (const Row& r : rows) {
        OutlineWorld w;
        w.text->SetColor({1, 1, 1, r.textAlpha});
        Engine::Gradient g;
        g.SetColorKeys({{Color(0, 0, 1), 0}, {Color(1, 0, 0), 1}});
        g.SetAlphaKeys({{r.keyAlpha, 0}});
        // The key alpha goes into the first colour key as well as the alpha key, so both places in
        // the gradient hold the same value.
        Color key = g.colorKeys()[0].color;
        key.a = r.keyAlpha;
        g.SetColorKeys({{key, 0}, {Color(1, 0, 0), 1}});
        w.outline->SetShadowGradient(g);
        w.outline->SetShadowOutlineOffset({3, -2});
        w.outline->SetBShadowAlphaStand(r.alphaStand);
        w.outline->SetBUseShadow(r.shadow);
        const auto& v = w.Build();
        // With a shadow there are six vertices for the copy and six for the text. The copy comes
        // first because triangles are drawn in order and the text must cover it.
        ASSERT_EQ(v.size(), r.shadow ? 12u : 6u);
        if (!r.shadow) {
            EXPECT_EQ(v[0].uv3.x, 0);
            continue;
        }
        // The glyph's top-left (0, 10) moved by the offset (3, -2). No width was set, so neither
        // copy is enlarged.
        EXPECT_EQ(Xy(v[0].position), Engine::Vector2(3, 8)) << "the shadow's top-left, first";
        // Blue is the first key. The red key at time 1 plays no part, as BUseShadowGradient is not
        // switched on here.
        EXPECT_EQ(v[0].color, Color32(0, 0, 255, r.shadowAlpha));
        EXPECT_EQ(v[0].uv3.x, -1);
        EXPECT_EQ(Xy(v[6].position), Engine::Vector2(0, 10)) << "then the text";
        EXPECT_EQ(v[6].uv3.x, 0);
    }
}

TEST(Text2DOutline, GradientsRunFromTheTopVertexDownAndFlatTextsOnlyWarn) {
    OutlineWorld w;
    Engine::Gradient g;
    g.SetColorKeys({{Color(1, 0, 0), 0}, {Color(0, 0, 1), 1}});
    g.SetAlphaKeys({{1, 0}, {0.5f, 1}});
    w.outline->SetTextGradient(g);
    w.outline->SetBUseTextGradient(true);
    w.text->SetColor({1, 1, 1, 0.5f});
    const auto& v = w.Build();
    EXPECT_EQ(v[0].color, Color32(255, 0, 0, 128)) << "top: time 0, the vertex's alpha kept";
    // Vertex 2 is the bottom-right corner. The gradient's alpha is multiplied with the vertex's
    // own rather than replacing it, which is why the text's 0.5 shows at both ends.
    EXPECT_EQ(v[2].color, Color32(0, 0, 255, 64)) << "bottom: time 1, 128 * 128 / 255";

    // At size 0 the top and the bottom coincide, so no time along the gradient can be worked out.
    // The effect logs that and leaves the text's own colour and alpha.
    w.text->SetFontSize(0);  // every vertex at one height
    w.Build();
    EXPECT_TRUE(w.world.Capture().Contains("导致高度为0"));
    EXPECT_EQ(w.text->mesh().vertices[0].color, Color32(255, 255, 255, 128));

    // A second world, because the log of the first already holds the warning.
    OutlineWorld empty;
    empty.outline->SetBUseTextGradient(true);
    empty.text->SetText("");
    EXPECT_TRUE(empty.Build().empty());
    EXPECT_FALSE(empty.world.Capture().Contains("导致高度为0")) << "an empty text has nothing to compare";
}

TEST(Text2DOutline, ItsMaterialCarriesTheParametersAndGoesWithIt) {
    OutlineWorld w;
    auto material = w.text->material();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->shader()->name(), "TextEffect/Text2DOutline");
    // The outline writes uv1, uv2 and uv3 besides uv0, and the canvas has to pass these three
    // extra channels on to the shader.
    EXPECT_EQ(static_cast<int>(w.canvas->additionalShaderChannels()), 1 | 2 | 4);
    EXPECT_EQ(material->GetColor("_OutlineColor"), Color(1, 1, 1, 1));

    // A full step first uses up the pending rebuild, so that the dirty flag below can come only
    // from the setters.
    w.world.Step();
    w.outline->SetOutlineColor({0, 1, 0, 1});
    w.outline->SetOutlineWidth(2);
    w.outline->SetShadowOutlineOffset({4, 5});
    w.outline->SetShadowOutlineColor({0, 0, 0, 1});
    w.outline->SetShadowOutlineWidth(3);
    EXPECT_TRUE(w.text->verticesDirty()) << "a setter asks for a rebuild";
    // Read through the material fetched at the start: the setters write into that same object at
    // once, with no step in between.
    EXPECT_EQ(material->GetColor("_OutlineColor"), Color(0, 1, 0, 1));
    EXPECT_EQ(material->GetFloat("_OutlineWidth"), 2);
    EXPECT_EQ(material->GetVector("_OutlineOffset"), Vector4(4, 5, 0, 0));
    EXPECT_EQ(material->GetColor("_ShadowOutlineColor"), Color(0, 0, 0, 1));
    EXPECT_EQ(material->GetFloat("_ShadowOutlineWidth"), 3);

    Engine::Gradient g;
    g.SetColorKeys({{Color(1, 1, 1), 0}, {Color(1, 1, 1), 0.4f}, {Color(1, 1, 1), 1}});
    w.outline->SetTextGradient(g);
    // Two colours for three keys are used in turn, so the third key takes the first colour again.
    // The times stay as they were.
    w.outline->ModifyColorKeys({Color(1, 0, 0), Color(0, 0, 1)});
    const auto& keys = w.outline->TextGradient().colorKeys();
    EXPECT_EQ(keys[0].color, Color(1, 0, 0));
    EXPECT_EQ(keys[1].color, Color(0, 0, 1));
    EXPECT_EQ(keys[2].color, Color(1, 0, 0));
    EXPECT_EQ(keys[1].time, 0.4f);
    // An empty list gives no colour to repeat, so it is logged as a call without effect.
    w.outline->ModifyColorKeys({});
    EXPECT_TRUE(w.world.Capture().Contains("ModifyColorKeys without colours changes nothing"));

    Engine::Object::DestroyImmediate(w.outline);
    EXPECT_EQ(w.text->material(), nullptr);
}

TEST(Text2DOutline, WithoutTheShaderItLogsOnceAndStillShapesTheText) {
    OutlineWorld w(false);
    EXPECT_EQ(w.text->material(), nullptr);
    EXPECT_TRUE(w.world.Capture().Contains("the content has no shader \"TextEffect/Text2DOutline\""));
    EXPECT_TRUE(w.world.Capture().Contains("No Material !"));
    w.outline->SetOutlineWidth(1);
    // Several frames with an outline width set give the missing shader a chance to be reported
    // again; the count below must still be 1.
    w.world.StepFrames(3);
    size_t logged = 0;
    for (const auto& line : w.world.Capture().Lines())
        if (line.text.find("has no shader") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 1u);
    EXPECT_EQ(Xy(w.text->mesh().vertices[0].position), Engine::Vector2(-1, 11));
    // Puts the static registration back for whatever runs later in the same program. The checks
    // above are EXPECTs, so a failed one does not skip this line.
    Engine::Shader::Register(Text2DOutline::sOutlineShader);
}

TEST(Text2DOutlineFromScripts, ScriptsSetEveryPropertyAndTheColourKeys) {
    OutlineWorld w;
    w.Give("outline", w.outline);
    w.Lua(
        "outline.OutlineWidth = 1.5 outline.OutlineColor = CS.Engine.Color(1, 0, 0, 1) outline.BUseShadow = true "
        "outline.BShadowAlphaStand = true outline.BUseShadowGradient = true outline.BUseTextGradient = true "
        "outline.ShadowOutlineColor = CS.Engine.Color(0, 1, 0, 1) outline.ShadowOutlineOffset = CS.Engine.Vector2(1, "
        "2) "
        "outline.ShadowOutlineWidth = 0.5 "
        "local g = CS.Engine.Gradient() g:SetKeys({ CS.Engine.GradientColorKey(CS.Engine.Color(0, 0, 0, 1), 0), "
        "CS.Engine.GradientColorKey(CS.Engine.Color(1, 1, 1, 1), 1) }, { CS.Engine.GradientAlphaKey(1, 0) }) "
        "outline.TextGradient = g outline.ShadowGradient = g "
        "outline:ModifyColorKeys({ CS.Engine.Color(0, 0, 1, 1) })");
    EXPECT_EQ(w.text->material()->GetFloat("_OutlineWidth"), 1.5f);
    EXPECT_EQ(w.text->material()->GetVector("_OutlineOffset"), Vector4(1, 2, 0, 0));
    EXPECT_EQ(
        w.Lua("return outline.OutlineWidth .. tostring(outline.BUseShadow) .. tostring(outline.BShadowAlphaStand) "
              ".. tostring(outline.BUseShadowGradient) .. tostring(outline.BUseTextGradient) .. ' ' .. "
              "outline.OutlineColor.r .. outline.ShadowOutlineColor.g .. outline.ShadowOutlineOffset.y .. ' ' .. "
              "outline.ShadowOutlineWidth .. ' ' .. outline.TextGradient.colorKeys[2].color.b .. "
              "outline.ShadowGradient.mode .. ' ' .. CS.Quarn.Text2DOutline.sOutlineShader"),
        "1.5truetruetruetrue 1.01.02.0 0.5 1.00 TextEffect/Text2DOutline");
    w.world.Step();
    EXPECT_EQ(w.text->mesh().vertices.size(), 12u);
    // With shadow and gradient both switched on, an empty helper still comes back without any
    // indices.
    EXPECT_EQ(w.Lua("local vh = CS.Engine.UI.VertexHelper() outline:ModifyMesh(vh) return vh.currentIndexCount"), "0");
}
