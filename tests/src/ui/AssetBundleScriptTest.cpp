// Asset bundles as scripts reach them: a bundle loaded from a file and from a byte string, an
// asset of it loaded on a later frame, Unload.
#include "engine/content/AssetBundle.h"
#include "engine/script/LuaEnv.h"
#include "src/script/ScriptBindings.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LuaRun.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(AssetBundleScript, AScriptLoadsABundleAndItsAssets) {
    TestWorld world;
    const auto file = world.PersistentDataPath() / "texts.bundle";
    std::string error;
    ASSERT_TRUE(Engine::BundleFile::Write(file, {{"Assets/Hello.txt", "text", "0", ""}}, {{"0", {'h', 'i'}}}, error))
        << error;
    Engine::LuaEnv env{&Quarn::HostScriptRegistry()};
    env.Globals().RawSet("path", file.string());
    env.Globals().RawSet("raw", FileBytes::Read(file));
    LuaRun(env,
           "local AB = CS.Engine.AssetBundle "
           "fromFile = AB.LoadFromFileAsync(path) fromBytes = AB.LoadFromMemoryAsync(raw) "
           "bad = AB.LoadFromMemoryAsync('not a bundle')");
    EXPECT_EQ(LuaRun(env, "return tostring(fromFile.isDone) .. ' ' .. fromFile.progress"), "false 0.0");
    world.Step();
    EXPECT_EQ(LuaRun(env,
                     "local b = fromBytes.assetBundle "
                     "load = fromFile.assetBundle:LoadAssetAsync('Assets/Hello.txt') "
                     "return tostring(fromFile.isDone) .. ' ' .. tostring(b:Contains('Assets/Hello.txt')) .. ' ' .. "
                     "b:GetAllAssetNames()[1] .. ' ' .. tostring(bad.assetBundle)"),
              "true true Assets/Hello.txt nil");
    world.Step();
    EXPECT_EQ(LuaRun(env, "return load.asset.text .. ' ' .. load.asset.name"), "hi Hello");
    EXPECT_EQ(LuaRun(env,
                     "fromFile.assetBundle:Unload(true) "
                     "return tostring(load.asset == nil) .. ' ' .. tostring(fromFile.assetBundle == nil)"),
              "true true");
}

}  // namespace
