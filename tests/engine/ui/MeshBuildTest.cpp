// Graphic meshes: the once-a-frame rebuild with its mesh effects, the builder's triangle stream,
// the text's character quads, and materials recording their parameters.
#include "engine/core/GameObject.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::UI;

namespace {

// Shared by all NoteEffect instances, so it must be cleared before each phase whose calls are
// counted.
std::vector<std::string> g_calls;

// Notes each call with the vertex count it was handed, then adds a marker vertex.
class NoteEffect : public BaseMeshEffect {
public:
    std::string tag;
    void ModifyMesh(VertexHelper& vh) override {
        // Recorded before the marker is added, so the number shows what earlier steps left: the
        // quad's 4 for a, then 5 for b.
        g_calls.push_back(tag + (IsActive() ? "" : "(off)") + ":" + std::to_string(vh.currentVertCount()));
        if (IsActive()) vh.AddVert(UIVertex{});
    }
};

std::vector<Vector2> Positions(const std::vector<UIVertex>& vs) {
    std::vector<Vector2> out;
    for (const auto& v : vs) out.push_back({v.position.x, v.position.y});
    return out;
}

}  // namespace

TEST(GraphicRebuild, OncePerFrameWhenDirtyOrResizedWithEveryEffectInComponentOrder) {
    TestWorld world;
    g_calls.clear();
    GameObject* root = UiFixture::RootCanvas();
    GameObject* box = UiFixture::Box("Box", root->transform(), 10, 20, 100, 50);
    auto* a = box->AddComponent<NoteEffect>();
    a->tag = "a";
    auto* b = box->AddComponent<NoteEffect>();
    b->tag = "b";
    auto* image = box->GetComponent<Graphic>();

    world.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:4", "b:5"})) << "the image's quad, then a, then b";
    // Four quad corners plus one marker from each effect. The markers join no triangle, so the
    // indices stay those of the quad.
    EXPECT_EQ(image->mesh().vertices.size(), 6u);
    EXPECT_EQ(image->mesh().indices, (std::vector<int>{0, 1, 2, 2, 3, 0}));

    g_calls.clear();
    world.StepFrames(2);
    EXPECT_TRUE(g_calls.empty()) << "nothing changed: no rebuild";

    image->SetColor({1, 0, 0, 1});
    image->SetColor({0, 1, 0, 1});
    world.Step();
    // One rebuild makes two entries, one per effect; rebuilding for each colour change would make
    // four.
    EXPECT_EQ(g_calls.size(), 2u) << "two changes in one frame rebuild once";
    EXPECT_EQ(image->mesh().vertices[0].color, Color32(0, 255, 0, 255));

    g_calls.clear();
    b->SetEnabled(false);
    world.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:4", "b(off):5"})) << "a disabled effect is asked and stays out";

    g_calls.clear();
    static_cast<RectTransform*>(box->transform())->SetSizeDelta({40, 50});
    world.Step();
    EXPECT_EQ(g_calls.size(), 2u) << "a new size rebuilds";
    // Vertex positions are in the box's own space: the right edge is at the width, 40, not at 50
    // as its x offset of 10 would give.
    EXPECT_EQ(image->mesh().vertices[2].position.x, 40);

    g_calls.clear();
    box->SetActive(false);
    // Marked dirty while inactive, the graphic must still wait for activation before its effects
    // are called.
    image->SetVerticesDirty();
    world.Step();
    EXPECT_TRUE(g_calls.empty()) << "an inactive graphic does not rebuild";
    box->SetActive(true);
    world.Step();
    EXPECT_EQ(g_calls.size(), 2u) << "it does once active again";
}

TEST(VertexHelper, AQuadsTriangleStreamReadsCorners123341AndStreamsComeBackWhole) {
    TestWorld world;
    VertexHelper vh;
    UIVertex q[4];
    const Vector2 corners[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};  // bottom-left, top-left, top-right, bottom-right
    for (int i = 0; i < 4; ++i) q[i].position = corners[i];
    vh.AddUIVertexQuad(q);
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    EXPECT_EQ(Positions(stream), (std::vector<Vector2>{{0, 0}, {0, 10}, {10, 10}, {10, 10}, {10, 0}, {0, 0}}));

    stream.push_back(UIVertex{});  // a stray vertex that makes no triangle
    vh.Clear();
    // Seven vertices hold two whole triangles, so the last one is dropped. Repeated corners are
    // not merged: the quad that had 4 vertices comes back with 6.
    vh.AddUIVertexTriangleStream(stream);
    EXPECT_EQ(vh.currentVertCount(), 6);
    EXPECT_EQ(vh.currentIndexCount(), 6);

    UIVertex v;
    v.position = {5, 5};
    // Valid indices are 0 to 5, so 6 is just past the end. This call and the triangle naming
    // vertex 9 are both reported, and the index count stays at 6.
    vh.SetUIVertex(v, 6);
    vh.AddTriangle(0, 1, 9);
    EXPECT_EQ(vh.currentIndexCount(), 6);
    EXPECT_TRUE(world.Capture().Contains("vertex 6 of 6 does not exist"));
    EXPECT_TRUE(world.Capture().Contains("names a vertex outside"));
}

TEST(TextMesh, OneQuadPerDrawnCharacterTopLeftFirstWithoutTagsOrSpaces) {
    TestWorld world;
    GameObject* root = UiFixture::RootCanvas();
    GameObject* box = UiFixture::Box("Label", root->transform(), 0, 0, 200, 30, false);
    auto* text = box->AddComponent<Text>();
    text->SetFontSize(10);  // the simple rule: 5 wide a narrow character, 10 a wide one
    text->SetColor({1, 0, 0, 1});

    // One top-left per drawn character, in text order. In "a <b>b</b>" the a takes 0 to 5 and the
    // space 5 to 10, so b starts at 10. Three lines need 34.5 of height, more than the box's 30.
    struct Row {
        std::string text;
        std::vector<Vector2> topLefts;
    } rows[] = {
        {"ab", {{0, 30}, {5, 30}}},
        {"a <b>b</b>", {{0, 30}, {10, 30}}},  // the space advances, makes no quad; tags neither
        {"<color=#FF0000>中</color>x", {{0, 30}, {10, 30}}},
        {"a\nb", {{0, 30}, {0, 18.5f}}},     // line height 11.5
        {"a\nb\nc", {{0, 30}, {0, 18.5f}}},  // the third line does not fit 30 and is cut
        {" \t", {}},
    };
    for (const Row& r : rows) {
        text->SetText(r.text);
        text->Rebuild();
        const auto& vs = text->mesh().vertices;
        // Must stop the test on a mismatch, as the loop below indexes four vertices per expected
        // character.
        ASSERT_EQ(vs.size(), r.topLefts.size() * 4) << r.text;
        for (size_t i = 0; i < r.topLefts.size(); ++i) {
            EXPECT_EQ(Vector2(vs[4 * i].position.x, vs[4 * i].position.y), r.topLefts[i]) << r.text << " " << i;
        }
    }

    text->SetText("a");
    text->Rebuild();
    const auto& q = text->mesh().vertices;
    // Corners run clockwise from the top left, unlike the bottom-left start of the quad in the
    // VertexHelper test. The quad is as high as the font size, 10, not the line height of 11.5.
    EXPECT_EQ(Positions(q), (std::vector<Vector2>{{0, 30}, {5, 30}, {5, 20}, {0, 20}}));
    EXPECT_EQ(q[0].uv0, Vector4(0, 1, 0, 0));
    EXPECT_EQ(q[2].uv0, Vector4(1, 0, 0, 0));
    EXPECT_EQ(q[3].color, Color32(255, 0, 0, 255));

    // Six drawn characters, so character n starts at vertex 4n. Closing a tag returns to the
    // colour around it: d goes back to the outer tag's, e to the text's own. The last tag is never
    // closed and still colours f, and its eight digits carry the alpha 0x80.
    text->SetText("a<color=#5282FE>b<color=red>c</color>d</color>e<color=#00FF0080>f");
    text->Rebuild();
    const auto& tinted = text->mesh().vertices;
    ASSERT_EQ(tinted.size(), 24u);
    EXPECT_EQ(tinted[0].color, Color32(255, 0, 0, 255)) << "the text's own colour";
    EXPECT_EQ(tinted[4].color, Color32(0x52, 0x82, 0xFE, 255));
    EXPECT_EQ(tinted[8].color, Color32(0x52, 0x82, 0xFE, 255)) << "a named colour keeps the one around it";
    EXPECT_EQ(tinted[12].color, Color32(0x52, 0x82, 0xFE, 255));
    EXPECT_EQ(tinted[16].color, Color32(255, 0, 0, 255));
    EXPECT_EQ(tinted[20].color, Color32(0, 255, 0, 0x80));

    text->SetAlignment(TextAnchor::LowerRight);
    text->SetText("ab");
    text->Rebuild();
    // "ab" is 10 wide, so it starts at 200 - 10 = 190; its one line sits on the bottom edge,
    // putting the top at 11.5.
    EXPECT_EQ(text->mesh().vertices[0].position, Vector3(190, 11.5f, 0)) << "placed by the alignment";
}

TEST(Material, RecordsItsParametersByNameAndKindAndShadersAreFoundByName) {
    TestWorld world;
    EXPECT_EQ(Shader::Find("Test/NotThere"), nullptr);
    auto shader = Shader::Register("Test/Outline");
    EXPECT_EQ(Shader::Find("Test/Outline"), shader);
    EXPECT_EQ(Shader::Register("Test/Outline"), shader) << "one shader a name";

    Material m(shader);
    Material other(shader);
    // The hash tells materials apart even when they share a shader and have no parameters set.
    EXPECT_NE(m.GetHashCode(), other.GetHashCode());
    EXPECT_EQ(m.shader(), shader);
    EXPECT_FALSE(m.HasProperty("_W"));
    m.SetFloat("_W", 2);
    m.SetFloat("_W", 3);
    m.SetColor("_C", {1, 0, 0, 1});
    m.SetVector("_V", {1, 2, 0, 0});
    EXPECT_EQ(m.GetFloat("_W"), 3);
    EXPECT_EQ(m.GetColor("_C"), Color(1, 0, 0, 1));
    EXPECT_EQ(m.GetVector("_V"), Vector4(1, 2, 0, 0));
    EXPECT_EQ(m.GetColor("_W"), Color::clear()) << "each kind has its own table";
    EXPECT_TRUE(m.HasProperty("_V"));
}

TEST(GUI, EachPassRecordsTheLabelsOfEnabledOwners) {
    TestWorld world;
    GameObject* go = GameObject::Create("Overlay");
    auto* owner = go->AddComponent<NoteEffect>();
    int passes = 0;
    // The callback holds a reference to the local counter, so it must not run after this test's
    // scope ends.
    GUI::Subscribe(Ref<Component>(owner), [&] {
        ++passes;
        GUI::Label({1, 2, 3, 4}, "hi", GUIStyle{30, 2, {1, 0, 0, 1}, false});
    });
    world.Step();
    ASSERT_EQ(GUI::LastPass().size(), 1u);
    EXPECT_EQ(GUI::LastPass()[0].text, "hi");
    EXPECT_EQ(GUI::LastPass()[0].style.fontSize, 30);
    owner->SetEnabled(false);
    world.Step();
    EXPECT_TRUE(GUI::LastPass().empty());
    Object::DestroyImmediate(go);
    world.Step();
    // Three steps ran, but only the first found the owner alive and enabled. Disabling or
    // destroying the owner is enough to silence the callback; nothing unsubscribes it here.
    EXPECT_EQ(passes, 1);
}
