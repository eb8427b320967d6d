/*
 * Checks how skeleton data is read from JSON and how it reaches its users through the catalog, a
 * scene and an asset bundle. The parsing tests call ReadJson directly; the loading tests feed the
 * same hero text, and broken files beside it, through each route. A TestWorld is opened first and
 * its capture shows what was logged. In the catalog and bundle tests the skeleton loader is
 * registered before anything is requested.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/content/AssetBundle.h"
#include "engine/content/Catalog.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonDataLoader.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// idle lists its keys out of time order, its "hit" key overrides the int but not the string, and
// "hand" gives only one of its scales. The member "skins" is not known to the reader and must not
// make the file fail.
const char* kHero = R"({
  "defaultMix": 0.25,
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "rotation": 90, "length": 30},
            {"name": "hand", "parent": "arm", "scaleX": 2}],
  "events": [{"name": "hit", "int": 3, "string": "fist"}, {"name": "step"}],
  "animations": [
    {"name": "idle", "duration": 1.5, "events": [{"time": 1.0, "name": "step"}, {"time": 0.5, "name": "hit", "int": 9}]},
    {"name": "action", "duration": 0.8}
  ],
  "skins": {"ignored": true}
})";

TEST(SkeletonData, ReadsBonesEventsAndAnimations) {
    TestWorld world;
    auto data = SkeletonData::ReadJson(kHero, "hero.asset");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name(), "hero.asset");
    EXPECT_FLOAT_EQ(data->defaultMix, 0.25f);
    ASSERT_EQ(data->bones().size(), 3u);
    // A bone names its parent by index, and -1 stands for no parent.
    EXPECT_EQ(data->FindBone("hand")->parent, data->FindBone("arm")->index);
    EXPECT_EQ(data->FindBone("root")->parent, -1);
    EXPECT_FLOAT_EQ(data->FindBone("arm")->rotation, 90);
    EXPECT_FLOAT_EQ(data->FindBone("hand")->scaleX, 2);
    // A scale that is left out is 1; it neither becomes 0 nor copies scaleX.
    EXPECT_FLOAT_EQ(data->FindBone("hand")->scaleY, 1);

    const Animation* idle = data->FindAnimation("idle");
    ASSERT_TRUE(idle);
    EXPECT_FLOAT_EQ(idle->duration, 1.5f);
    ASSERT_EQ(idle->events.size(), 2u);
    // Sorted by time; a key's values start from its event's defaults.
    EXPECT_FLOAT_EQ(idle->events[0].time, 0.5f);
    // The key's own 9 replaces the event's 3. It gives no string, so "fist" comes from the event.
    EXPECT_EQ(idle->events[0].intValue, 9);
    EXPECT_EQ(idle->events[0].stringValue, "fist");
    // A key holds the index of its event in events(), not a name. After sorting, the second key is
    // the one at 1.0, which is "step".
    EXPECT_EQ(data->events()[static_cast<size_t>(idle->events[1].event)].name, "step");
    EXPECT_FLOAT_EQ(data->FindAnimation("action")->duration, 0.8f);
    EXPECT_EQ(data->FindAnimation("walk"), nullptr);
}

TEST(SkeletonData, ReadsBoneKeysAndMixes) {
    TestWorld world;
    auto data = SkeletonData::ReadJson(R"({"defaultMix": 0.1, "bones": [{"name": "root"}, {"name": "arm"}],
        "animations": [{"name": "idle", "duration": 1,
                        "bones": [{"name": "arm", "keys": [{"time": 1, "rotation": 90}, {"time": 0, "x": 2}]}]},
                       {"name": "walk", "duration": 1}],
        "mixes": [{"from": "idle", "to": "walk", "duration": 0.3}]})",
                                       "mixes.asset");
    ASSERT_TRUE(data);
    const auto& timeline = data->FindAnimation("idle")->bones.at(0);
    // Bone keys are stored by bone index as well: "arm" is second in the list, so 1.
    EXPECT_EQ(timeline.bone, 1);
    ASSERT_EQ(timeline.keys.size(), 2u);
    EXPECT_FLOAT_EQ(timeline.keys[0].x, 2);  // sorted by time
    EXPECT_FLOAT_EQ(timeline.keys[1].rotation, 90);
    // A pair's own mix, else the default, in one direction only.
    EXPECT_FLOAT_EQ(data->GetMix("idle", "walk"), 0.3f);
    EXPECT_FLOAT_EQ(data->GetMix("walk", "idle"), 0.1f);
    data->SetMix("walk", "idle", 0.5f);
    // A negative duration is stored as 0, and setting a pair that already has a mix replaces it.
    // The pair idle to walk goes from 0.3 to 0, so with walk to idle added there are two mixes,
    // not three.
    data->SetMix("idle", "walk", -2);
    EXPECT_FLOAT_EQ(data->GetMix("walk", "idle"), 0.5f);
    EXPECT_FLOAT_EQ(data->GetMix("idle", "walk"), 0);
    EXPECT_EQ(data->mixes().size(), 2u);
}

TEST(SkeletonData, RefusesBadFilesWithOneError) {
    // Among the rules broken here: names are present and unique, a parent comes before its child,
    // numbers are JSON numbers that fit a float (1e39 does not), durations are given and not
    // negative, keys lie within the duration, and whatever a key or a mix names must exist. A bone
    // may have only one timeline per animation, and that needs keys.
    const char* cases[] = {
        "",
        "[1, 2]",
        "{\"bones\": {}}",
        R"({"bones": [{"name": "a"}, {"name": "a"}]})",
        R"({"bones": [{"name": "b", "parent": "a"}, {"name": "a"}]})",
        R"({"bones": [{"x": 1}]})",
        R"({"bones": [{"name": "a", "x": "1"}]})",
        R"({"bones": [{"name": "a", "x": 1e39}]})",
        R"({"animations": [{"name": "idle"}]})",
        R"({"animations": [{"name": "idle", "duration": -1}]})",
        R"({"animations": [{"name": "idle", "duration": 1}, {"name": "idle", "duration": 2}]})",
        R"({"animations": [{"name": "idle", "duration": 1, "events": [{"time": 0.5, "name": "nope"}]}]})",
        R"({"events": [{"name": "e"}], "animations": [{"name": "i", "duration": 1, "events": [{"time": 2, "name": "e"}]}]})",
        R"({"events": [{"name": "e", "int": 1.5}]})",
        R"({"defaultMix": -1})",
        R"({"animations": [{"name": "i", "duration": 1, "bones": [{"name": "nope", "keys": [{"time": 0}]}]}]})",
        R"({"bones": [{"name": "a"}], "animations": [{"name": "i", "duration": 1, "bones": [{"name": "a"}]}]})",
        R"({"bones": [{"name": "a"}], "animations": [{"name": "i", "duration": 1,
            "bones": [{"name": "a", "keys": [{"time": 0}]}, {"name": "a", "keys": [{"time": 1}]}]}]})",
        R"({"bones": [{"name": "a"}], "animations": [{"name": "i", "duration": 1,
            "bones": [{"name": "a", "keys": [{"time": 1.5}]}]}]})",
        R"({"animations": [{"name": "i", "duration": 1}], "mixes": [{"from": "i", "to": "walk", "duration": 1}]})",
        R"({"animations": [{"name": "i", "duration": 1}], "mixes": [{"from": "i", "to": "i", "duration": -1}]})",
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        // A world for each case gives a capture of its own, so the count of 1 belongs to this text
        // alone. A reader that carried on after its first complaint would log more.
        TestWorld world;
        EXPECT_EQ(SkeletonData::ReadJson(json, "bad.asset"), nullptr);
        EXPECT_EQ(world.Capture().Count(LogLevel::Error), 1u);
        EXPECT_TRUE(world.Capture().Contains("skeleton data bad.asset: "));
    }
    // Deep nesting is parsed without recursion and refused like any other non-object.
    TestWorld world;
    // One call per bracket would need 200000 stack frames here.
    std::string deep(200000, '[');
    EXPECT_EQ(SkeletonData::ReadJson(deep, "deep.asset"), nullptr);
}

TEST(SkeletonData, LoadsThroughTheCatalog) {
    TestWorld world;
    CatalogTestRoot content;
    content.Write("Assets/Download/Skeleton/Hero.asset", kHero);
    content.Write("Assets/Download/Skeleton/Broken.asset", "{\"bones\": 3}");
    RegisterSkeletonDataLoader();

    auto good = Catalog::LoadAsset<SkeletonData>("Assets/Download/Skeleton/Hero.asset");
    // No frame is stepped between the request and this check, so the load has to be finished when
    // LoadAsset returns. The assert guards the use of the result on the next line.
    ASSERT_EQ(good.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_NE(good.Result()->FindAnimation("idle"), nullptr);

    auto bad = Catalog::LoadAsset<SkeletonData>("Assets/Download/Skeleton/Broken.asset");
    // The file is valid JSON of the wrong shape. The failure is carried by the handle, as a status
    // and a text.
    EXPECT_EQ(bad.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(bad.ErrorText().find("not valid skeleton data"), std::string::npos);
    // The handle keeps the asset in use until it is released.
    Catalog::Release(good);
}

// A scene names its skeleton's data by address: the data is bound and the starting animation on
// track 0 as soon as the scene is open, before any frame; the load goes with the skeleton, and a
// missing file leaves a skeleton without data.
TEST(SkeletonData, SceneSkeletonsLoadTheirDataByAddress) {
    TestWorld world;
    CatalogTestRoot content;
    content.Write("Assets/Boot/Loading.skel.json", kHero);
    content.Write("Assets/Boot/Boot.scene", R"({"name": "Boot", "roots": [
        {"name": "BG", "components": [{"type": "SkeletonAnimation", "fields": {
            "skeletonDataAsset": "Assets/Boot/Loading.skel.json", "startingAnimation": "idle", "startingLoop": true}}]},
        {"name": "Lost", "components": [{"type": "SkeletonAnimation", "fields": {
            "skeletonDataAsset": "Assets/Boot/Missing.skel.json", "startingAnimation": "idle"}}]}]})");
    auto scene = Catalog::LoadSceneAsync("Assets/Boot/Boot.scene", LoadSceneMode::Single);
    // Completes the load without stepping a frame, so the checks below see the scene before its
    // first update.
    scene.WaitForCompletion();
    ASSERT_EQ(scene.Status(), AsyncOperationStatus::Succeeded) << scene.ErrorText();
    auto* bg = GameObject::Find("BG");
    auto* lost = GameObject::Find("Lost");
    ASSERT_TRUE(bg && lost);
    auto* skeleton = bg->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(skeleton && skeleton->skeletonData());
    EXPECT_EQ(skeleton->AnimationName(), "idle");
    // The test itself has not asked for this address, so the single reference is the skeleton's.
    EXPECT_EQ(Catalog::RefCount("Assets/Boot/Loading.skel.json"), 1);
    // The missing file does not fail the scene, whose status was checked above; only this
    // component goes without data.
    EXPECT_EQ(lost->GetComponent<SkeletonAnimation>()->skeletonData(), nullptr);
    // A frame also has to pass with a skeleton that has nothing to play.
    world.Step(0.1f);

    Object::DestroyImmediate(bg);
    // DestroyImmediate acts within the call, so the reference is gone without another frame.
    EXPECT_EQ(Catalog::RefCount("Assets/Boot/Loading.skel.json"), 0);
}

}  // namespace

TEST(SkeletonData, LoadsFromAnAssetBundle) {
    TestWorld world;
    RegisterSkeletonDataLoader();
    const std::string hero = kHero;
    BundleContents contents;
    // The third value ties an asset to its bytes: "0" and "1" are the keys of the entries below.
    contents.assets = {{"Assets/Download/Skeleton/Hero.asset", "skeleton", "0", ""},
                       {"Assets/Download/Skeleton/Broken.asset", "skeleton", "1", ""}};
    // Entries are raw bytes. The second one closes with a stray bracket, so it is not even valid
    // JSON.
    contents.entries = {{"0", std::vector<uint8_t>(hero.begin(), hero.end())}, {"1", {'{', '}', ']'}}};
    auto bundle = std::make_shared<AssetBundle>("skeletons", std::move(contents));
    auto good = bundle->LoadAssetAsync("Assets/Download/Skeleton/Hero.asset");
    auto bad = bundle->LoadAssetAsync("Assets/Download/Skeleton/Broken.asset");
    // Both requests are made first and one step completes them; their assets are read only after
    // it.
    world.Step();
    // The bundle hands back a general asset pointer, so the cast also checks that the loader made
    // the right type.
    auto data = std::dynamic_pointer_cast<SkeletonData>(good.asset());
    ASSERT_TRUE(data);
    EXPECT_NE(data->FindAnimation("idle"), nullptr);
    // A failed load is done as well, with no asset, so code waiting on IsDone does not wait
    // forever.
    EXPECT_TRUE(bad.IsDone());
    EXPECT_FALSE(bad.asset());
    EXPECT_TRUE(world.Capture().Contains("not valid skeleton data"));
}
