/*
 * Checks the UI text elements, the localised image and their Lua bindings against real table rows
 * and image files. The fixture puts one localization manager into the global tables, and rows
 * loaded through it are what elements find by id once the world steps. Most checks drive the C++
 * classes directly, and the last test reaches the same calls from scripts. Textures arrive over
 * frames, so image checks step the world before they look. Font presets are shared by all
 * FontManager objects, so a test that replaces them has to run Init again before it ends.
 */
#include "engine/content/Catalog.h"
#include "engine/content/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/script/LuaEnv.h"
#include "engine/ui/RectTransform.h"
#include "src/data/LocalizationManager.h"
#include "src/data/tables/LocalizationDBModel.h"
#include "src/script/ScriptBindings.h"
#include "src/ui/FontManager.h"
#include "src/ui/QuarnImage.h"
#include "src/ui/QuarnText.h"
#include "src/ui/TextHelper.h"
#include "tests/src/data/DataTablesFixture.h"
#include "tests/support/LuaRun.h"
#include "tests/support/PngBytes.h"

#include <gtest/gtest.h>

using namespace Engine;
using Quarn::Extension::TextHelper;

namespace {
// Creating the object with a RectTransform is what makes the static_cast valid. The pointers are
// plain, so a test must not use them after destroying the object.
template <class T>
T* Element(const char* name, Vector2 size = {200, 40}) {
    auto* go = GameObject::CreateWith<RectTransform>(name);
    static_cast<RectTransform*>(go->transform())->SetSizeDelta(size);
    return go->AddComponent<T>();
}

class TextElementsTest : public DataTablesFixture {
protected:
    // The member initialiser runs before this body, so the global table receives a live manager
    // that the fixture shares.
    TextElementsTest() { Quarn::Tables.Localization = localization; }
    // Encodes the id and text pairs as table bytes and loads them into the main localization
    // table. Call it before the first step, when elements look up their ids.
    void LoadMain(const std::vector<std::pair<int32_t, std::string>>& rows) {
        tables->localizationDBModel()->LoadBytes(TableBytes::TextBody(rows));
    }
    std::shared_ptr<Quarn::LocalizationManager> localization = std::make_shared<Quarn::LocalizationManager>();
};
}  // namespace

TEST_F(TextElementsTest, FontPresetsOrSizesRaiseTheRectangleAndSetTheSize) {
    FontManager manager;
    manager.Init();
    manager.Init();  // assigns again, never adds
    EXPECT_EQ(FontManager::fontData().size(), 5u);
    // fontData gives a reference, so this adds a sixth entry to the shared presets. The next Init
    // must bring the count back to 5, which writing the five keys one by one would not do.
    FontManager::fontData()["extra"] = 1;
    manager.Init();
    EXPECT_EQ(FontManager::fontData().size(), 5u);

    // A preset key wins over a plain number: "3" gives size 50 and lifts the height from 40 to 50,
    // while "28" is no key and is used as the size itself. A height that is already enough stays.
    // " -2 " parses despite the spaces and ends at 0. Text that is not a whole number returns
    // false and leaves the size at 14.
    struct Case {
        const char* arg;
        float height;
        bool ok;
        int size;
        float heightAfter;
    } cases[] = {{"3", 40, true, 50, 50},   {"28", 40, true, 28, 40},   {"1", 20, true, 32, 32},
                 {" -2 ", 40, true, 0, 40}, {"abc", 40, false, 14, 40}, {"3.5", 40, false, 14, 40}};
    for (const auto& c : cases) {
        auto* text = Element<UI::Text>("T", {120, c.height});
        EXPECT_EQ(FontManager::SetFont(text, c.arg), c.ok) << c.arg;
        EXPECT_EQ(text->fontSize(), c.size) << c.arg;
        EXPECT_FLOAT_EQ(text->rectTransform()->rect().height, c.heightAfter) << c.arg;
        EXPECT_FLOAT_EQ(text->rectTransform()->rect().width, 120) << c.arg;
    }
    EXPECT_FALSE(FontManager::SetFont(nullptr, "3"));
}

TEST_F(TextElementsTest, PreferredTextCutsOnWholeCharactersWithRoomForTheSuffix) {
    // The simple measurer at size 20: 10 per narrow character, 20 per wide one.
    auto* text = Element<UI::Text>("T");
    text->SetFontSize(20);
    TextHelper helper(text);
    // "abcdefghij" is exactly 100 wide and is still cut, so a text must be narrower than the limit
    // to stay whole. At limit 20 the room is 20 - 26, below zero, and even the suffix is dropped.
    // The last case keeps a prefix of 80, more than the 74 left beside "..", so the room reserved
    // depends on the suffix.
    struct Case {
        const char* content;
        const char* suffix;
        float maxWidth;
        const char* expected;
    } cases[] = {
        {"abcdefghij", "..", 100, "abcdefg.."},  // the prefix must stay under 100 - 1.3 * 20 = 74
        {"abc", "..", 100, "abc"},
        {"abcdefghij", "..", 20, ""},
        {"一二三四五六", "..", 100, "一二三.."},  // 60 < 74, never half a character
        {"ab一二三四五", "…", 100, "ab一二三…"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(helper.GetPreferredText(c.content, c.suffix, c.maxWidth), c.expected) << c.content;
    EXPECT_FLOAT_EQ(helper.GetPreferredWidth("一二a"), 50);
}

TEST_F(TextElementsTest, HelperSetsItsTextAndDoesNothingWithoutOne) {
    auto* text = Element<UI::Text>("T");
    TextHelper helper(text);
    // The helper receives backslash and n as two characters and turns each such pair into a
    // newline. A doubled backslash is no escape: its first backslash stays and the second still
    // pairs with the n.
    helper.SetText("a\\nb\\\\n");
    EXPECT_EQ(helper.GetText(), "a\nb\\\n");
    helper.SetText(std::nullopt);
    EXPECT_EQ(text->text(), "");
    // The fraction is dropped, not rounded.
    helper.SetFontSize(17.9f);
    EXPECT_EQ(text->fontSize(), 17);
    helper.SetAlignment(UI::TextAnchor::LowerRight);
    EXPECT_EQ(text->alignment(), UI::TextAnchor::LowerRight);
    helper.SetRectPosition(3, 4, 5);
    EXPECT_FLOAT_EQ(text->rectTransform()->anchoredPosition3D().z, 5);

    // The capture has to exist before the helper, because the message is logged while the helper
    // is constructed.
    ConsoleCapture console;
    TextHelper none(nullptr);
    EXPECT_TRUE(console.Contains("can't find Text component:"));
    none.SetText("x");
    none.SetFontSize(3);
    EXPECT_EQ(none.GetText(), "");
    EXPECT_EQ(none.GetPreferredWidth("abc"), 0);
    EXPECT_EQ(none.GetPreferredHeight(), 0);
    EXPECT_EQ(none.GetPreferredText("abc", "..", 1), "");
    // An element destroyed since reads as none.
    GameObject::DestroyImmediate(text->gameObject());
    EXPECT_EQ(helper.GetText(), "");
    // Nothing is left to read back, so the check is that this call returns without touching the
    // destroyed element.
    helper.SetText("after");
}

TEST_F(TextElementsTest, LocalisedTextReplacesTheTemplateOnlyWithAUsableText) {
    TestWorld world;
    LoadMain({{1, "Start Game"}, {2, ""}, {3, "Lv.{0}"}, {4, "a b  c"}});
    // Ids 0 and 99 have no row and id 2 has an empty one, so all three keep the template. With
    // noWrap each space becomes the bytes C2 A0, and both of the double spaces are kept. The
    // literal is split because b and c are hex digits and would be read into the escape before
    // them.
    struct Case {
        int32_t id;
        bool noWrap;
        const char* shown;
    } cases[] = {{0, false, "template"},
                 {1, false, "Start Game"},
                 {2, false, "template"},
                 {3, false, "template"},  // placeholders: logged
                 {99, false, "template"},
                 {4, true,
                  "a\xC2\xA0"
                  "b\xC2\xA0\xC2\xA0"
                  "c"}};
    std::vector<Quarn::QuarnText*> texts;
    for (const auto& c : cases) {
        auto* t = Element<Quarn::QuarnText>("Label");
        t->SetText("template");
        // Set before the first step, since the text is looked up then and not on assignment.
        t->m_Localization = c.id;
        t->useNoWrapSpace = c.noWrap;
        texts.push_back(t);
    }
    world.Step();
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(texts[i]->text(), cases[i].shown) << cases[i].id;
    EXPECT_TRUE(world.Capture().Contains("text 3 has placeholders"));
}

TEST_F(TextElementsTest, LocalisedImageShowsTheTextureAndGivesThePreviousOneBack) {
    TestWorld world;
    content.Write("Assets/Download/UI/UIRes/Icon/a.png", PngBytes::Solid(64, 32));
    content.Write("Assets/Download/UI/UIRes/Icon/b.png", PngBytes::Solid(16, 8));
    // Rows name images without the root folder or the extension: "UIRes/Icon/a" loads the a.png
    // written above. Row 8 names a file that was never written and accounts for the single error
    // counted below.
    LoadMain({{7, "UIRes/Icon/a"}, {8, "Icon/Missing"}});
    auto* image = Element<Quarn::QuarnImage>("Icon", {10, 10});
    image->m_Localization = 7;
    auto* untouched = Element<Quarn::QuarnImage>("Untouched", {10, 10});
    untouched->m_Localization = 8;
    world.StepFrames(3);
    ASSERT_TRUE(image->sprite());
    auto first = image->sprite()->texture();
    EXPECT_EQ(first->width(), 64);
    EXPECT_EQ(image->sprite()->pivot().x, 0.5f);
    EXPECT_FLOAT_EQ(image->rectTransform()->rect().width, 64);
    EXPECT_FLOAT_EQ(image->rectTransform()->rect().height, 32);
    EXPECT_FALSE(untouched->sprite());
    EXPECT_EQ(world.Capture().Count(LogLevel::Error), 1u);

    image->LoadImage("Assets/Download/UI/UIRes/Icon/b.png", false);
    world.StepFrames(3);
    EXPECT_EQ(image->sprite()->texture()->width(), 16);
    EXPECT_FLOAT_EQ(image->rectTransform()->rect().width, 64);  // not resized
    // The first texture went back to the catalog: a new load reads a new object.
    auto again = Catalog::LoadAsset<Texture2D>("Assets/Download/UI/UIRes/Icon/a.png");
    EXPECT_NE(again.Result(), first);
    Catalog::Release(again);

    auto shown = image->sprite();
    // A path that yields no texture must leave the shown sprite in place, not blank the image.
    image->LoadImage("../outside.png", true);
    world.StepFrames(3);
    EXPECT_EQ(image->sprite(), shown);

    // Two loads in a row: only the latest shows.
    image->LoadImage("Assets/Download/UI/UIRes/Icon/a.png", false);
    image->LoadImage("Assets/Download/UI/UIRes/Icon/b.png", false);
    world.StepFrames(3);
    EXPECT_EQ(image->sprite()->texture()->width(), 16);
    auto current = image->sprite()->texture();
    // Destroying the element must also return its texture, so the load after it gets a different
    // object.
    GameObject::DestroyImmediate(image->gameObject());
    auto afterDestroy = Catalog::LoadAsset<Texture2D>("Assets/Download/UI/UIRes/Icon/b.png");
    EXPECT_NE(afterDestroy.Result(), current);
    Catalog::Release(afterDestroy);
}

TEST_F(TextElementsTest, ScriptsReachThePresetsTheElementsAndTheHelper) {
    TestWorld world;
    content.Write("Assets/Download/UI/UIRes/Icon/a.png", PngBytes::Solid(64, 32));
    auto* label = Element<Quarn::QuarnText>("Label", {100, 20});
    label->SetFontSize(20);
    auto* icon = Element<Quarn::QuarnImage>("Icon", {10, 10});
    Engine::LuaEnv env(&Quarn::HostScriptRegistry());
    env.Globals().RawSet("label", Engine::Ref<Quarn::QuarnText>(label));
    env.Globals().RawSet("icon", Engine::Ref<Quarn::QuarnImage>(icon));
    env.Globals().RawSet("fonts", std::make_shared<FontManager>());
    // Preset "4" is size 72, so a narrow character is 36 wide and "abc" gives 108. The room beside
    // the suffix is 400 - 1.3 * 72 = 306.4, which holds eight characters (288) but not nine (324).
    // gsub returns two values, but only the first is kept because it is not last in the list.
    EXPECT_EQ(LuaRun(env, R"(
        fonts:Init()
        fonts:SetFont(label, "4")
        label.m_Localization = 12
        label.useNoWrapSpace = true
        local h = CS.Quarn.Extension.TextHelper(label)
        h:SetText("ab\\ncd")
        return table.concat({label.fontSize, label.m_Localization, tostring(label.useNoWrapSpace),
                             h:GetText():gsub("\n", "|"), h:GetPreferredWidth("abc"),
                             h:GetPreferredText("abcdefghijklmnopq", "..", 400)}, " ")
    )"),
              "72 12 true ab|cd 108.0 abcdefgh..");
    // The script only starts the load; the sprite is there after the frames stepped below.
    EXPECT_EQ(LuaRun(env, R"(
        icon:LoadImage("Assets/Download/UI/UIRes/Icon/a.png", true)
        local info = CS.TextData()
        info.TextId = 5
        info:OnChange()
        return info.TextId
    )"),
              "5");
    world.StepFrames(3);
    ASSERT_TRUE(icon->sprite());
    EXPECT_FLOAT_EQ(icon->rectTransform()->rect().width, 64);
    EXPECT_EQ(LuaRun(env, "return CS.Quarn.Extension.TextHelper(nil):GetText() == ''"), "true");

    // The presets as a table: a copy to read; assigning one replaces them, and SetFont uses them.
    EXPECT_EQ(LuaRun(env, R"(
        local data = CS.FontManager.fontData
        data["1"] = 999
        local n = 0
        for _ in pairs(CS.FontManager.fontData) do n = n + 1 end
        return n .. " " .. CS.FontManager.fontData["1"] .. " " .. CS.FontManager.fontData["5"]
    )"),
              "5 32 90");
    EXPECT_EQ(LuaRun(env, R"(
        CS.FontManager.fontData = { title = 64 }
        fonts:SetFont(label, "title")
        return label.fontSize .. " " .. tostring(CS.FontManager.fontData["1"])
    )"),
              "64 nil");
    // Without this the presets would stay { title = 64 } for later tests in the same process.
    FontManager().Init();
}
