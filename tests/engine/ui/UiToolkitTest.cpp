/*
 * Checks the UI building blocks one by one: layers, canvas sorting, cameras, images, text metrics,
 * buttons, groups, templates and the screen. A test first creates a TestWorld, then a small tree
 * from UiFixture or a template, sets values and reads the results straight back; only the resize
 * test needs a step to lay out the tree again. Refusals and listener errors are looked up in the
 * log that world.Capture() holds. Layer and sorting layer names are static state, so the tests
 * that change them reset them at both ends.
 */
#include "engine/content/Instantiate.h"
#include "engine/content/TemplateFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/SortingLayer.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Engine;
using namespace Engine::UI;

TEST(UiToolkit, ObjectLayersByNumberAndName) {
    TestWorld world;
    // Starts from the built-in names whatever ran before. The reset at the end must also drop the
    // name Character, which the last check confirms.
    LayerMask::Reset();
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(5), "UI");
    // A layer without a name and a number beyond the 32 bits of a mask both read as an empty name.
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_TRUE(LayerMask::SetLayerName(9, "Character"));
    // The unknown name adds no bit, so the mask is 32 + 512 = 544.
    EXPECT_EQ(LayerMask::GetMask({"UI", "Character", "Nope"}), (1u << 5) | (1u << 9));
    EXPECT_FALSE(LayerMask::SetLayerName(5, "Mine")) << "built-in layers keep their names";
    EXPECT_FALSE(LayerMask::SetLayerName(10, "Character")) << "a name names one layer";
    // The refusal has to say which layer already holds the name.
    EXPECT_TRUE(world.Capture().Contains("already layer 9"));
    LayerMask::Reset();
    EXPECT_EQ(LayerMask::NameToLayer("Character"), -1);
}

TEST(UiToolkit, CanvasSortingLayersAndNestedSorting) {
    TestWorld world;
    SortingLayer::Reset();
    int character = SortingLayer::Define("Character");
    // Defining a name again returns the same id and adds no second entry, as the list below shows.
    EXPECT_EQ(SortingLayer::Define("Character"), character);
    EXPECT_EQ(SortingLayer::layers(), (std::vector<std::string>{"Default", "Character"}));

    auto* root = UiFixture::RootCanvas();
    auto* rootCanvas = root->GetComponent<Canvas>();
    rootCanvas->SetSortingOrder(3);
    auto* nested = GameObject::CreateWith<RectTransform>("Nested", root->transform())->AddComponent<Canvas>();
    // Larger than a signed 16-bit number can hold; stored in one, this order would turn into -1
    // and sort the canvas underneath.
    nested->SetSortingOrder(65535);
    EXPECT_EQ(nested->renderOrder(), 3) << "without override it sorts with the canvas above";
    nested->SetOverrideSorting(true);
    EXPECT_EQ(nested->renderOrder(), 65535);
    nested->SetSortingLayerName("Character");
    EXPECT_EQ(nested->sortingLayerID(), character);
    // The value follows the place in layers(): Default is 0 and Character 1.
    EXPECT_EQ(nested->renderLayerValue(), 1);
    // An unknown name does not keep the layer set before: the canvas drops back to Default and a
    // message is logged.
    nested->SetSortingLayerName("Missing");
    EXPECT_EQ(nested->sortingLayerName(), "Default");
    EXPECT_TRUE(world.Capture().Contains("no sorting layer is named \"Missing\""));

    // The nested canvas is still enabled and still overrides its sorting; neither keeps it visible
    // once the canvas above is off.
    rootCanvas->SetEnabled(false);
    EXPECT_FALSE(nested->isVisible()) << "a disabled canvas hides the canvases below it";
    SortingLayer::Reset();
}

TEST(UiToolkit, CameraMapsWorldAndScreenPoints) {
    TestWorld world;
    // At 100 px a unit the screen is 10 units wide, so the view reaches 5 units to either side of
    // the camera.
    Screen::SetResolution(1000, 2000);
    auto* go = GameObject::Create("Camera");
    go->transform()->SetPosition({10, 20, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = 10;  // 20 units high over 2000 px: 100 px a unit
    EXPECT_EQ(Camera::main(), cam);
    struct Case {
        Vector3 world, screen;
    };
    // The camera's own x and y map to the screen centre (500, 1000). For (7, 25, 0) that gives 500
    // - 3 * 100 and 1000 + 5 * 100. The screen z is the distance from the camera at z -10, so
    // world z 0 gives 10 and 5 gives 15.
    const Case cases[] = {
        {{10, 20, 0}, {500, 1000, 10}},
        {{15, 20, 0}, {1000, 1000, 10}},
        {{10, 10, 5}, {500, 0, 15}},
        {{7, 25, 0}, {200, 1500, 10}},
    };
    for (const auto& c : cases) {
        Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-3f);
        // The screen point goes back in with its depth, and x and y must survive the round trip.
        // The returned z is not compared.
        Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-3f);
        EXPECT_NEAR(back.y, c.world.y, 1e-3f);
    }
    // Perspective: a point on the edge of a 90-degree view at distance 10 is on the screen's edge.
    cam->orthographic = false;
    cam->fieldOfView = 90;
    // Half of 90 degrees has a tangent of 1, so at distance 10 the view reaches 10 units above the
    // camera's y of 20, which is this point's y of 30.
    Vector3 top = cam->WorldToScreenPoint({10, 30, 0});
    EXPECT_NEAR(top.y, 2000, 1e-2f);
    EXPECT_NEAR(top.x, 500, 1e-2f);

    auto* second = GameObject::Create("Second")->AddComponent<Camera>();
    second->depth = -1;
    EXPECT_EQ(Camera::main(), second) << "the lowest depth is the main camera";
    // main() passes over disabled cameras, so cam takes over again without being touched.
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), cam);
}

TEST(UiToolkit, RectTransformAnchoredPosition3DAndSafeArea) {
    TestWorld world;
    auto* root = UiFixture::RootCanvas();
    auto* rt = static_cast<RectTransform*>(UiFixture::Box("B", root->transform(), 10, 20, 5, 5)->transform());
    // Anchoring covers x and y; the third value goes straight to the local z.
    rt->SetAnchoredPosition3D({1, 2, 3});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(1, 2));
    EXPECT_EQ(rt->localPosition().z, 3);
    EXPECT_EQ(rt->anchoredPosition3D(), Vector3(1, 2, 3));

    // A new world is expected to start on a 1080x1920 screen with all of it as safe area, whatever
    // size an earlier test set.
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920));
    Screen::SetSafeArea({0, 80, 1080, 1760});
    EXPECT_EQ(Screen::safeArea(), Rect(0, 80, 1080, 1760));
}

TEST(UiToolkit, ImageFillAndNativeSize) {
    TestWorld world;
    auto* root = UiFixture::RootCanvas();
    root->AddComponent<CanvasScaler>()->SetReferencePixelsPerUnit(100);
    auto* go = UiFixture::Box("Img", root->transform(), 0, 0, 10, 10);
    auto* img = go->GetComponent<Image>();
    img->SetSprite(std::make_shared<Sprite>("icon", Rect(0, 0, 64, 32), Vector2(0.5f, 0.5f), 50));
    img->SetNativeSize();  // 50 sprite px a unit over 100 reference px: each pixel is 2 canvas units
    EXPECT_EQ(img->rectTransform()->sizeDelta(), Vector2(128, 64));
    // The multiplier doubles the sprite's density to 100 px a unit, equal to the reference, so
    // 64x32 sprite pixels become 64x32 canvas units.
    img->SetPixelsPerUnitMultiplier(2);
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->sizeDelta(), Vector2(64, 32));
    EXPECT_FALSE(img->hasBorder());

    img->SetType(Image::Type::Filled);
    img->SetFillMethod(Image::FillMethod::Horizontal);
    struct Case {
        float set, read;
    };
    // Amounts are held to 0..1, and NaN reads as 0. NaN is a case of its own because comparisons
    // with it are false, so a plain clamp would let it through.
    for (auto c : {Case{0.25f, 0.25f}, Case{-1, 0}, Case{2, 1}, Case{NAN, 0}}) {
        img->SetFillAmount(c.set);
        EXPECT_EQ(img->fillAmount(), c.read) << c.set;
    }
    img->SetFillAmount(0.25f);
    img->SetFillOrigin(1);  // from the right
    // A quarter of the 64 units set by SetNativeSize is 16. With the origin on the right, the
    // strip has to end at the right edge of the rect.
    Rect r = img->filledRect();
    EXPECT_FLOAT_EQ(r.width, 16);
    EXPECT_FLOAT_EQ(r.xMax(), img->rectTransform()->rect().xMax());
}

TEST(UiToolkit, TextPreferredSizesFollowTheDocumentedMetric) {
    TestWorld world;
    auto* root = UiFixture::RootCanvas();
    auto* go = UiFixture::Box("T", root->transform(), 0, 0, 100, 50, false);
    auto* text = go->AddComponent<Text>();
    text->SetFontSize(20);  // narrow 10, wide 20, line 23
    // width is the widest line before wrapping, which is why it may exceed the box's 100, while
    // lines is counted after wrapping.
    struct Case {
        const char* text;
        float width;
        int lines;  // wrapped at 100
    };
    // The no-break space strings are split into pieces because b and c are hex digits: written in
    // one literal, the escape \xA0 would swallow the letters after it.
    const Case cases[] = {
        {"", 0, 1},
        {"abcd", 40, 1},
        {"\xE4\xBD\xA0\xE5\xA5\xBD", 40, 1},  // two ideographs
        {"ab\ncdef", 40, 2},                  // widest line
        {"aaaa bbbb cccc", 140, 2},           // breaks at a space: "aaaa bbbb" is 90
        {"aaaa\xC2\xA0"
         "bbbb\xC2\xA0"
         "cccc",
         140, 2},                     // no-break spaces: the word breaks at 100 only
        {"aaaaaaaaaaaaaaa", 150, 2},  // a long word breaks inside
        {"\xE4\xBD\xA0\xE4\xBD\xA0\xE4\xBD\xA0\xE4\xBD\xA0\xE4\xBD\xA0\xE4\xBD\xA0", 120, 2},  // between ideographs
        {"<b>ab</b><color=#ff0000>c</color>", 32, 1},  // tags unmeasured, bold 5% wider
        {"a<x>", 40, 1},                               // unknown tags are text
    };
    for (const auto& c : cases) {
        text->SetText(c.text);
        // In the tagged case the two bold letters take 11 each and the plain c 10, which makes 32.
        // The extra 1 matches 5% of the font size 20; 5% of the 10 px letter would give 31.
        EXPECT_NEAR(text->preferredWidth(), c.width, 1e-3f) << c.text;
        EXPECT_EQ(text->lineCount(), c.lines) << c.text;
        // Empty text still has the height of one line, 23.
        EXPECT_NEAR(text->preferredHeight(), 23.0f * static_cast<float>(c.lines), 1e-3f) << c.text;
    }
    // The no-break space keeps the words together: the first line is the 10 characters that fit.
    text->SetText(
        "aaaa\xC2\xA0"
        "bbbb\xC2\xA0"
        "cccc");
    auto lines = TextMetrics::LineWidths(text->text(), {20, false, true, 1, 100});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0], 100);

    text->SetLineSpacing(2);
    text->SetText("a\nb\nc");
    // Spacing scales the lines after the first and not the first itself: 23 + 2 * 46 is 115, where
    // scaling all three would give 138.
    EXPECT_NEAR(text->preferredHeight(), 23 + 2 * 46, 1e-3f);
    // Overflow turns wrapping off, so the 140 px text below stays on one line in a 100 px box.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    text->SetLineSpacing(1);
    text->SetText("aaaa bbbb cccc");
    EXPECT_EQ(text->lineCount(), 1);
    text->SetSupportRichText(false);
    // With rich text off the tags are measured like other text: 8 characters of 10.
    EXPECT_NEAR(text->PreferredWidthOf("<b>a</b>"), 80, 1e-3f);
}

TEST(UiToolkit, ButtonPressRunsListenersOnlyWhenItCanBePressed) {
    TestWorld world;
    auto* root = UiFixture::RootCanvas();
    auto* go = UiFixture::Box("B", root->transform(), 0, 0, 10, 10);
    auto* button = go->AddComponent<Button>();
    std::vector<int> calls;
    // AddListener returns an id, kept here because RemoveListener needs it later.
    int first = button->onClick.AddListener([&] { calls.push_back(1); });
    button->onClick.AddListener([&] {
        calls.push_back(2);
        throw std::runtime_error("listener failed");
    });
    button->onClick.AddListener([&] { calls.push_back(3); });
    button->Press();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3})) << "a throwing listener does not stop the others";
    EXPECT_TRUE(world.Capture().Contains("listener failed"));

    button->onClick.RemoveListener(first);
    struct Case {
        const char* what;
        // set blocks the button and reset undoes exactly that, so the next case starts from a
        // button that can be pressed.
        std::function<void()> set, reset;
    };
    // Filled by the group case's set and used by its reset. Both lambdas capture it by reference,
    // so it has to be declared before the table and outlive it.
    CanvasGroup* group = nullptr;
    const Case blocked[] = {
        {"not interactable", [&] { button->SetInteractable(false); }, [&] { button->SetInteractable(true); }},
        {"disabled", [&] { button->SetEnabled(false); }, [&] { button->SetEnabled(true); }},
        {"inactive", [&] { go->SetActive(false); }, [&] { go->SetActive(true); }},
        {"group", [&] { (group = root->AddComponent<CanvasGroup>())->interactable = false; },
         [&] { Object::DestroyImmediate(group); }},
    };
    for (const auto& c : blocked) {
        calls.clear();
        c.set();
        button->Press();
        EXPECT_TRUE(calls.empty()) << c.what;
        // Refusing a press is not the same as being in the Disabled state: losing interactability,
        // on the button or through a group, changes the state, while a disabled component or an
        // inactive object stays Normal. The std::string makes this compare text and not pointers.
        EXPECT_EQ(button->currentState(), c.what == std::string("not interactable") || c.what == std::string("group")
                                              ? Selectable::State::Disabled
                                              : Selectable::State::Normal)
            << c.what;
        c.reset();
    }
    calls.clear();
    // The button works again after the resets. No step has run, so the group must already be gone,
    // which is why it is removed with DestroyImmediate. Listener 1 was removed by its id; 2 throws
    // once more and 3 still runs.
    button->Press();
    EXPECT_EQ(calls, (std::vector<int>{2, 3}));
}

TEST(UiToolkit, GroupsMultiplyAlphaUpToAnIgnoringGroup) {
    TestWorld world;
    auto* root = UiFixture::RootCanvas();
    root->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* mid = UiFixture::Box("Mid", root->transform(), 0, 0, 10, 10, false);
    auto* midGroup = mid->AddComponent<CanvasGroup>();
    midGroup->SetAlpha(0.5f);
    auto* leaf = UiFixture::Box("Leaf", mid->transform(), 0, 0, 10, 10);
    auto* img = leaf->GetComponent<Image>();
    img->SetColor({1, 1, 1, 0.8f});
    // The image's own alpha times both groups: 0.8 * 0.5 * 0.5.
    EXPECT_FLOAT_EQ(img->drawnColor().a, 0.2f);
    midGroup->ignoreParentGroups = true;
    // The root group no longer counts, which leaves 0.8 * 0.5 from the middle group.
    EXPECT_FLOAT_EQ(img->drawnColor().a, 0.4f);
    midGroup->SetEnabled(false);
    // The same 0.4 by another path: a disabled group loses both its alpha and its ignore flag, so
    // now the root group supplies the 0.5.
    EXPECT_FLOAT_EQ(img->drawnColor().a, 0.4f);
}

TEST(UiToolkit, ComponentsInChildrenComeInHierarchyOrder) {
    TestWorld world;
    auto* root = UiFixture::RootCanvas();
    auto* a = UiFixture::Box("A", root->transform(), 0, 0, 1, 1);
    auto* a1 = UiFixture::Box("A1", a->transform(), 0, 0, 1, 1);
    auto* b = UiFixture::Box("B", root->transform(), 0, 0, 1, 1);
    a1->AddComponent<Text>();
    // Hides A1 from the first query below; the second passes true to include inactive objects.
    a1->SetActive(false);
    auto names = [](const std::vector<Graphic*>& gs) {
        std::vector<std::string> out;
        for (auto* g : gs) out.push_back(g->name() + ":" + g->TypeName());
        return out;
    };
    EXPECT_EQ(names(root->GetComponentsInChildren<Graphic>(false)), (std::vector<std::string>{"A:Image", "B:Image"}));
    // The walk goes depth first: A1 comes before A's sibling B, with its two components in the
    // order they were added.
    EXPECT_EQ(names(root->GetComponentsInChildren<Graphic>(true)),
              (std::vector<std::string>{"A:Image", "A1:Image", "A1:Text", "B:Image"}));
    (void)b;
}

TEST(UiToolkit, TemplatesCarryTheToolkitComponents) {
    TestWorld world;
    // Enum fields are stored as numbers and checked by name below: alignment 4 is MiddleCenter,
    // fontStyle 1 is Bold and image type 3 is Filled. Renumbering these enums would change the
    // meaning of stored templates. References are written as object name, colon, component type.
    const char* json = R"({"name": "Form", "layer": 5, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Canvas", "fields": {"overrideSorting": true, "sortingOrder": 40000}},
        {"type": "GraphicRaycaster"}, {"type": "CanvasGroup", "fields": {"alpha": 0.5, "blocksRaycasts": false}}],
      "children": [
        {"name": "Title", "components": [{"type": "RectTransform"},
            {"type": "Text", "fields": {"text": "Hi", "fontSize": 30, "color": [1, 0, 0, 1], "alignment": 4,
                                        "lineSpacing": 1.5, "fontStyle": 1}}]},
        {"name": "Ok", "components": [{"type": "RectTransform"},
            {"type": "Image", "fields": {"type": 3, "fillAmount": 0.5, "raycastTarget": false, "sprite": "Assets/a.png"}},
            {"type": "Button", "fields": {"interactable": false, "targetGraphic": "Ok:Image"}}]},
        {"name": "Account", "components": [{"type": "RectTransform"}, {"type": "Text"},
            {"type": "InputField", "fields": {"text": "V-1", "textComponent": "Account:Text"}}]},
        {"name": "View", "components": [{"type": "Camera", "fields": {"orthographicSize": 7}},
                                        {"type": "EventSystem", "fields": {"pixelDragThreshold": 4}}]}]})";
    auto tmpl = TemplateFile::Read(json, "form.prefab");
    ASSERT_NE(tmpl, nullptr);
    GameObject* form = Instantiate(*tmpl);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->layer(), 5);
    EXPECT_EQ(form->GetComponent<Canvas>()->sortingOrder(), 40000);
    EXPECT_FALSE(form->GetComponent<CanvasGroup>()->blocksRaycasts);
    auto* title = form->transform()->Find("Title")->GetComponent<Text>();
    EXPECT_EQ(title->text(), "Hi");
    EXPECT_EQ(title->alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(title->fontStyle(), FontStyle::Bold);
    EXPECT_EQ(title->color(), Color(1, 0, 0, 1));
    auto* ok = form->transform()->Find("Ok")->gameObject();
    auto* image = ok->GetComponent<Image>();
    EXPECT_EQ(image->type(), Image::Type::Filled);
    EXPECT_EQ(image->spriteAddress.address, "Assets/a.png");
    EXPECT_FALSE(image->raycastTarget());
    auto* button = ok->GetComponent<Button>();
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(button->targetGraphic.Get(), image) << "the reference points into the copy";
    auto* account = form->transform()->Find("Account")->gameObject();
    auto* input = account->GetComponent<InputField>();
    EXPECT_EQ(input->text(), "V-1");
    EXPECT_EQ(input->textComponent.Get(), account->GetComponent<Text>());
    // Setting the field's text has to reach the Text on the same object through the reference read
    // from the template.
    input->SetText("V-2");
    EXPECT_EQ(account->GetComponent<Text>()->text(), "V-2");
    auto* view = form->transform()->Find("View")->gameObject();
    EXPECT_EQ(view->GetComponent<Camera>()->orthographicSize, 7);
    EXPECT_EQ(view->GetComponent<EventSystem>()->pixelDragThreshold, 4);
    // Covers reading, instantiating and the edit above: none of them may log an error.
    EXPECT_TRUE(world.Capture().Texts(LogLevel::Error).empty());
}

// A safe area outside the screen, empty or not finite is refused and the last good one stays;
// the main display's size follows the screen until set apart and is never 0.
TEST(UiToolkit, ScreenRefusesBadSafeAreasAndKeepsADisplaySize) {
    TestWorld world;
    ASSERT_TRUE(Screen::SetSafeArea({0, 0, 1080, 1788}));
    // In order: past the left edge, no width, one pixel too wide, one pixel too high (1900 + 21 is
    // 1921 on a 1920 screen), and a height that is not a number.
    const Rect refused[] = {{-1, 0, 100, 100},
                            {0, 0, 0, 100},
                            {0, 0, 1081, 100},
                            {0, 1900, 100, 21},
                            {0, 0, std::numeric_limits<float>::quiet_NaN(), 100}};
    for (Rect r : refused) {
        EXPECT_FALSE(Screen::SetSafeArea(r)) << r.x << "," << r.y << "," << r.width << "," << r.height;
        // Read after each refusal, so a bad rect that replaced the good one is caught at the case
        // that caused it.
        EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1788));
    }
    EXPECT_TRUE(world.Capture().Contains("kept the previous one"));
    // The safe area of 1788 fits in a height of 1800 but not in the 1700 that follows.
    Screen::SetResolution(1080, 1800);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1788)) << "still inside";
    Screen::SetResolution(1080, 1700);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1700)) << "cut off: the whole screen";
    EXPECT_TRUE(world.Capture().Contains("outside the new 1080x1700 screen"));
    ASSERT_TRUE(Screen::SetSafeArea({0, 0, 1080, 1600}));
    // Clearing returns to the whole current screen, 1700 high, and not to the area set at the
    // start.
    Screen::ClearSafeArea();
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1700));

    EXPECT_EQ(Screen::mainDisplayWidth(), 1080);
    Screen::SetResolution(1440, 3120);
    EXPECT_EQ(Screen::mainDisplayHeight(), 3120);
    // From here on the display keeps its own size. The width of 0 is raised to 1, so dividing by
    // it stays possible.
    Screen::SetMainDisplaySize(0, 2400);
    EXPECT_EQ(Screen::mainDisplayWidth(), 1);
    Screen::SetResolution(720, 1280);
    EXPECT_EQ(Screen::mainDisplayHeight(), 2400) << "set apart from the screen";
    Screen::SetOrientation(Screen::Orientation::LandscapeLeft);
    EXPECT_EQ(Screen::orientation(), Screen::Orientation::LandscapeLeft);
}

// A resize between frames shows in the next layout: a root canvas scaled to match the width and
// a child stretched over it read the new screen.
TEST(UiToolkit, ARootCanvasAndItsChildrenFollowAResize) {
    TestWorld world;
    auto* root = UiFixture::RootCanvas();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    auto* form = static_cast<RectTransform*>(UiFixture::Form("F", root->transform(), 1)->transform());
    // The first layout runs at the reference resolution, so the scale is 1 and the form is as high
    // as the screen.
    world.Step();
    EXPECT_EQ(form->rect().height, 1920);
    Screen::SetResolution(1440, 3120);
    // The new scale is 1440 / 1080, about 1.333. The width comes out at the reference 1080 again,
    // and 3120 px of height make 2340 units.
    world.Step();
    EXPECT_FLOAT_EQ(form->rect().width, 1080);
    EXPECT_FLOAT_EQ(form->rect().height, 3120 / (1440.f / 1080));
}
