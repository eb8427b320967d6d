// The bundle build list from scripts: the entities and their paths, and a faulty file as a
// script error that pcall catches.
#include "engine/script/LuaEnv.h"
#include "src/script/ScriptBindings.h"

#include "tests/support/FileBytes.h"
#include "tests/support/LuaRun.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// Writes two bundle lists as XML to the persistent data folder, hands their paths to Lua as the
// globals good and bad, and checks what the script class makes of each: the values of both items,
// and the error for an item that lacks an attribute.
TEST(BuildListScript, ReadsTheListAndRaisesOnAFaultyFile) {
    TestWorld world;
    Engine::LuaEnv env{&Quarn::HostScriptRegistry()};
    const auto good = world.PersistentDataPath() / "list.xml";
    const auto bad = world.PersistentDataPath() / "bad.xml";
    FileBytes::Write(good, R"(<R><AssetBundle>
        <Item Name="download/ui" Tag="ui" IsFolder="true" IsFirstData="False" IsEncrypt="True">
          <Path Value="Assets/UI"/><Path Value="Assets/Fonts"/></Item>
        <Item Name="download/data" Tag="data" IsFolder="False" IsFirstData="True" IsEncrypt="False"/>
      </AssetBundle></R>)");
    FileBytes::Write(bad, "<R><AssetBundle><Item Name='x'/></AssetBundle></R>");
    env.Globals().RawSet("good", good.string());
    env.Globals().RawSet("bad", bad.string());
    // The version and the keys key1 and key2 stand nowhere in the file; the keys follow the order
    // of the items. Flags are read in either case, "true" as well as "True". The second item has
    // no Path, so its PathList is an empty table and the expected text ends in a space.
    EXPECT_EQ(LuaRun(env, R"(
        local dal = CS.AssetBundleDAL(good)
        local out = {dal.ResourceVersion}
        for _, e in ipairs(dal:GetList()) do
            table.insert(out, e.Key .. ' ' .. e.Name .. ' ' .. e.Tag .. ' ' .. tostring(e.IsFolder) .. ' ' ..
                         tostring(e.IsFirstData) .. ' ' .. tostring(e.IsEncrypt) .. ' ' .. tostring(e.IsChecked) ..
                         ' ' .. table.concat(e.PathList, ','))
        end
        return table.concat(out, '|')
    )"),
              "1.0.1|key1 download/ui ui true false true false Assets/UI,Assets/Fonts|"
              "key2 download/data data false true false false ");
    // The constructor and GetList share one protected function, so the error is caught whichever
    // of them raises it. The last argument of string.find turns patterns off, so the message is
    // compared literally.
    EXPECT_EQ(LuaRun(env, R"(
        local ok, err = pcall(function() return CS.AssetBundleDAL(bad):GetList() end)
        return tostring(ok) .. ' ' .. tostring(string.find(tostring(err), 'item 1 has no "Tag" attribute', 1, true) ~= nil)
    )"),
              "false true");
}

}  // namespace
