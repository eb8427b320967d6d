// The boot screen's localisation component: the table read from the packaged content, the texts
// written to the elements that match their rows, the tips of the boot driver's prompts by
// language, and the fallback once the component is gone.
#include "src/boot/HotFixLanguageSwitch.h"

#include "src/base/platform/RemoteAddress.h"
#include "src/boot/CheckUpdate.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using Engine::GameObject;

namespace {

constexpr const char* kAddress = "Assets/Boot/HotFixUIInfo.json";

const char* kTable = R"({
  "UIList": [
    {"UIName": "Panel/Title", "Chinese": "标题", "TraditionalChinese": "標題", "Japanese": "タイトル",
     "English": "Title", "Korean": "제목"},
    {"UIName": "Panel/Hint", "Chinese": "提示", "Japanese": "ヒント"}
  ],
  "TipList": [
    {"UIName": "Tip4", "Chinese": "超时", "TraditionalChinese": "超時", "Japanese": "タイムアウト",
     "English": "Timed out", "Korean": "시간 초과"}
  ]
})";

TEST(HotFixLanguageSwitch, LocalisesMatchingElementsAndServesTipsByLanguage) {
    TestWorld world;
    const fs::path file = world.DataPath() / kAddress;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << kTable;
    GameInfo::RemoteAddress::DebugLog = true;  // the driver's opening follows it with the console

    struct Case {
        int languageType;
        const char* title;
        const char* tip4;
    };
    const Case cases[] = {
        {1, "标题", "超时"},       {2, "標題", "超時"},      {3, "タイトル", "タイムアウト"},
        {4, "Title", "Timed out"}, {5, "제목", "시간 초과"}, {6, "unset", CheckUpdate::kTip4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.languageType);
        world.Capture().Clear();
        auto* panel = GameObject::Create("Panel");
        auto* title = GameObject::Create("Title", panel->transform())->AddComponent<Engine::UI::Text>();
        // "Hint" sits under another parent: its row does not apply to it.
        auto* elsewhere = GameObject::Create("Elsewhere");
        auto* hint = GameObject::Create("Hint", elsewhere->transform())->AddComponent<Engine::UI::Text>();
        title->SetText("unset");
        hint->SetText("unset");

        // The boot driver's time-out prompt takes its text from the component.
        auto* boot = GameObject::Create("Boot");
        auto* tip = GameObject::Create("Tip", boot->transform());
        auto* tipText = GameObject::Create("TipText", tip->transform())->AddComponent<Engine::UI::Text>();
        GameObject::Create("SureBtn", tip->transform())->AddComponent<Engine::UI::Button>();
        boot->AddComponent<CheckUpdate>();

        auto* holder = GameObject::Create("Texts");
        holder->SetActive(false);  // created with its fields set, as a scene file does
        auto* sw = holder->AddComponent<HotFixLanguageSwitch>();
        sw->HotFixUIInfo.address = kAddress;
        sw->uiList = {title, hint};
        sw->languageType = c.languageType;
        holder->SetActive(true);

        EXPECT_EQ(HotFixLanguageSwitch::Instance.Get(), sw);
        EXPECT_EQ(title->text(), c.title);
        EXPECT_EQ(hint->text(), "unset");
        EXPECT_TRUE(world.Capture().Contains("没有找到Hint"));
        world.Step();
        boot->GetComponent<CheckUpdate>()->ShowTip();
        EXPECT_EQ(tipText->text(), c.tip4);
        EXPECT_EQ(world.Capture().Contains("没有找到Tip4"), c.languageType == 6);

        Engine::Object::DestroyImmediate(holder);
        EXPECT_TRUE(HotFixLanguageSwitch::Instance.IsNull());
        EXPECT_EQ(HotFixLanguageSwitch::TipOrDefault("Tip4", "default"), "default");
        for (auto* go : {panel, elsewhere, boot}) Engine::Object::DestroyImmediate(go);
    }
    GameInfo::RemoteAddress::ResetToBuildDefaults();
    Engine::Screen::Reset();
}

TEST(HotFixLanguageSwitch, MissingTableLeavesTextsAndTipDefaults) {
    TestWorld world;
    auto* title = GameObject::Create("Title")->AddComponent<Engine::UI::Text>();
    title->SetText("unset");
    auto* holder = GameObject::Create("Texts");
    holder->SetActive(false);
    auto* sw = holder->AddComponent<HotFixLanguageSwitch>();
    sw->HotFixUIInfo.address = "Assets/Boot/Missing.json";
    sw->uiList = {title};
    holder->SetActive(true);
    EXPECT_EQ(title->text(), "unset");
    EXPECT_EQ(sw->GetTipString("Tip1", "default"), "default");
    EXPECT_TRUE(world.Capture().Contains("cannot be read"));
}

}  // namespace
