/*
 * Loads one JSON template and checks that the fields of its four components arrive: lists, nested
 * lists, flags, an asset address and a node reference. The object tree is read first, then each
 * component is fetched by type and compared with the JSON.
 */
#include "engine/content/TemplateFile.h"
#include "src/core/AboutUs.h"
#include "src/core/CustomParameters.h"
#include "src/core/LevelSetting.h"
#include "src/core/MacroSettings.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

TEST(EditorRecords, LoadFromATemplateWithReferencesInsideIt) {
    TestWorld world;
    auto root = Engine::TemplateFile::Read(R"({"name":"Card","components":[
        {"type":"CustomParameters","fields":{"IntParameters":[3,1,4],"NodeList":["Icon"],"CurIndex":2,"OnlyScaleX":true}},
        {"type":"LevelSetting","fields":{"obj":"Icon","TextLevel":[{"Name":"t","TextData":[{"FontSize":24,"Vect3":[1,2,3]}]}],
            "LevelData":[{"Name":"l1","LevleID":7,"RectTran":[10,20],"sprite":"Assets/Download/UI/UIRes/a.png"}]}},
        {"type":"MacroSettings","fields":{"Settings":[{"Enabled":true,"Name":"debug","Macro":"QUARN_DEBUG"}]}},
        {"type":"AboutUs"}],
        "children":[{"name":"Icon"}]})",
                                           "card.prefab");
    // ASSERT ends the test here, since the lines below dereference root.
    ASSERT_NE(root, nullptr);
    auto* params = root->GetComponent<Quarn::CustomParameters>();
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->IntParameters, (std::vector<int32_t>{3, 1, 4}));
    ASSERT_EQ(params->NodeList.size(), 1u);
    // The JSON gives only the name Icon, and that child is declared after the components that
    // refer to it, so the reference must resolve to the node in the same tree despite the order.
    EXPECT_EQ(params->NodeList[0].Get(), root->transform()->Find("Icon"));
    EXPECT_TRUE(params->OnlyScaleX);
    EXPECT_EQ(params->CurIndex, 2);
    auto* level = root->GetComponent<Quarn::LevelSetting>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->TextLevel.at(0).TextData.at(0).FontSize, 24);
    EXPECT_EQ(level->LevelData.at(0).LevleID, 7);
    EXPECT_EQ(level->LevelData.at(0).sprite.address, "Assets/Download/UI/UIRes/a.png");
    EXPECT_TRUE(root->GetComponent<Quarn::MacroSettings>()->Settings.at(0).Enabled);
    // The template gives this component no fields, so the name is its own default.
    EXPECT_EQ(root->GetComponent<Quarn::AboutUs>()->Name, "QuarnFramework");
    // Fields such as obj, Vect3 and RectTran are not compared above; for them the test only asks
    // that loading logged no error.
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 0u);
}
