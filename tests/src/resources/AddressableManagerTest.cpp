/*
 * Covers AddressableManager from its classification table to loads and downloads. The table maps a
 * name to its own keys and its child names, and the key lists and downloads by key are built by
 * walking it. Loads and downloads run against a temporary catalog and finish as the test steps
 * frames, so a test starts an operation, steps the world and then compares the recorded callbacks.
 * The table is static, and the fixture clears it after each test.
 */
#include "src/resources/AddressableManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Catalog.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/TestWorld.h"

using Quarn::AddressableManager;
using Quarn::BaseAction;
using Strings = std::vector<std::string>;

namespace {

class AddressableTest : public ::testing::Test {
protected:
    TestWorld world;
    CatalogTestRoot content;
    void TearDown() override { AddressableManager::AllFilesJson.reset(); }

    static void SetTable(const char* json) {
        AddressableManager::AllFilesJson = Quarn::Classification::ParseTable(json, "mem");
    }
};

}  // namespace

// A node's own keys come before those of its children. The second argument adds one more root
// after the first, and names missing from the table, such as Gone, are skipped without an error.
TEST_F(AddressableTest, KeyListsWalkTheTreeParentsFirstKeepingDuplicates) {
    SetTable(R"({"Common":{"ClassificationObjects":["a","b"],"ClassificationKey":["UI","Gone"]},
                 "UI":{"ClassificationObjects":["c","a"],"ClassificationKey":[]},
                 "Japanese":{"ClassificationObjects":["d"]},
                 "Twice":{"ClassificationObjects":[],"ClassificationKey":["UI","UI"]},
                 "X":{"ClassificationObjects":["x"],"ClassificationKey":["Y"]},
                 "Y":{"ClassificationObjects":["y"],"ClassificationKey":["X"]}})");
    EXPECT_EQ(AddressableManager::GetAllKeys("Common", "Japanese"), (Strings{"a", "b", "c", "a", "d"}));
    EXPECT_EQ(AddressableManager::GetAllKeysCount("Common"), 4);
    // UI is walked twice because it is listed twice. Only a name that is its own ancestor counts
    // as a cycle, as X and Y show below.
    EXPECT_EQ(AddressableManager::GetAllKeys("Twice"), (Strings{"c", "a", "c", "a"}));
    EXPECT_TRUE(AddressableManager::GetAllKeys("Nope").empty());
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 0u);

    // A cycle ends with one console error.
    EXPECT_EQ(AddressableManager::GetAllKeys("X"), (Strings{"x", "y"}));
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 1u);
    Strings list{"first"};
    AddressableManager::AddListKeys("UI", list);
    // Keys are appended, and what the list already held stays in front.
    EXPECT_EQ(list, (Strings{"first", "c", "a"}));

    // Nesting deeper than the cap is cut there.
    std::string deep = "{";
    // Each node holds one key and one child, so the key count equals the number of levels walked.
    for (int i = 0; i < 100; ++i)
        deep += "\"n" + std::to_string(i) + "\":{\"ClassificationObjects\":[\"k\"],\"ClassificationKey\":[\"n" +
                std::to_string(i + 1) + "\"]},";
    deep += "\"end\":{}}";
    SetTable(deep.c_str());
    EXPECT_EQ(AddressableManager::GetAllKeysCount("n0"), AddressableManager::kMaxDepth);

    AddressableManager::AllFilesJson.reset();
    EXPECT_EQ(AddressableManager::GetAllKeysCount("Common"), 0);
}

TEST_F(AddressableTest, TheClassificationListIsReadForgivingly) {
    // The number inside the list and the value 7 for B cost one warning each: the first is skipped
    // and B becomes an empty entry. The unknown field Other raises no warning. A root that is not
    // an object gives null and an error instead.
    auto table =
        Quarn::Classification::ParseTable(R"({"A":{"ClassificationObjects":["a",1,"b"],"Other":true},"B":7})", "mem");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->at("A").ClassificationObjects, (Strings{"a", "b"}));
    EXPECT_TRUE(table->at("B").ClassificationKey.empty());
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Warning), 2u);
    EXPECT_EQ(Quarn::Classification::ParseTable("[1]", "mem"), nullptr);
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 1u);
}

TEST_F(AddressableTest, PathHelpers) {
    EXPECT_EQ(AddressableManager::GetLastPathName("x/y/z.bytes"), "z.bytes");
    EXPECT_EQ(AddressableManager::GetLastPathName("plain"), "plain");
    EXPECT_EQ(AddressableManager::GetSceneAssetBundlePath("Scene_Launch"), "download/scenes/scene_launch.assetbundle");
}

TEST_F(AddressableTest, TemplatesComeThroughACacheThatKeepsEvenAFailure) {
    content.Write("P/A.prefab", R"({"name":"A"})");
    AddressableManager resources;
    std::vector<std::string> trace;
    auto record = BaseAction<std::string, Engine::GameObject*>::From(
        [&](std::string address, Engine::GameObject* t) { trace.push_back(address + "=" + (t ? t->name() : "none")); });
    resources.LoadAssetAsync("P/A.prefab", record);
    // The second request comes while the first is still loading, so it starts a load of its own,
    // which explains the reference count of 2 below.
    resources.LoadAssetAsync("P/A.prefab", record);
    EXPECT_TRUE(trace.empty());
    world.Step();
    EXPECT_EQ(trace, (Strings{"P/A.prefab=A", "P/A.prefab=A"}));
    EXPECT_EQ(Engine::Catalog::RefCount("P/A.prefab"), 2);  // two loads, never released
    resources.LoadAssetAsync("P/A.prefab", record);
    EXPECT_EQ(trace.size(), 3u);  // inside the call

    resources.LoadAssetAsync("P/Missing.prefab", record);
    world.Step();
    EXPECT_EQ(trace.back(), "P/Missing.prefab=none");
    // The failure is cached as a null template, so this request is answered inside the call and
    // does not try the catalog again.
    resources.LoadAssetAsync("P/Missing.prefab", record);
    EXPECT_EQ(trace.size(), 5u);
    EXPECT_EQ(resources.LoadEffectDic().size(), 2u);
}

TEST_F(AddressableTest, DependencyDownloadsReportPercentsThenOneOutcomeAndReleaseTheirHandle) {
    content.Write("A/a.txt", "a");
    std::vector<std::string> trace;
    auto progress = BaseAction<float>::From([&](float p) { trace.push_back(std::to_string(int(p * 100))); });
    auto complete = BaseAction<>::From([&] { trace.push_back("complete"); });
    auto fail = BaseAction<>::From([&] { trace.push_back("fail"); });

    // The script sets the progress seen on successive frames. A report of 0 comes first, and
    // completion follows with no report of 100.
    Engine::Catalog::SetProgressScript("A/a.txt", {0.2f, 0.7f});
    auto task = AddressableManager::DownloadDependenciesAsync({"A/a.txt"}, progress, complete, fail);
    world.StepFrames(4);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(trace, (Strings{"0", "20", "70", "complete"}));
    // No open operation is left, so the download released its handle; the failure path below must
    // do the same.
    EXPECT_EQ(Engine::Catalog::OpenOperationCount(), 0);

    trace.clear();
    Engine::Catalog::InjectFailure("A/a.txt");
    // A null progress action is accepted.
    AddressableManager::DownloadDependenciesAsync({"A/a.txt"}, nullptr, complete, fail);
    world.StepFrames(3);
    EXPECT_EQ(trace, (Strings{"fail"}));
    EXPECT_TRUE(world.Capture().Contains("download failed! error:download of 'A/a.txt' failed (injected)"));
    EXPECT_EQ(Engine::Catalog::OpenOperationCount(), 0);

    trace.clear();
    AddressableManager::DownloadDependenciesAsyncByKey("Common", progress, complete, fail);
    // No table is loaded, so the key cannot be found and fail runs inside the call, before any
    // frame.
    EXPECT_EQ(trace, (Strings{"fail"}));
    EXPECT_TRUE(world.Capture().Contains("没有找到key:Common"));

    SetTable(R"({"Common":{"ClassificationObjects":["A/a.txt"]}})");
    // An injected failure stays in force until it is switched off, and the earlier one would fail
    // this download too.
    Engine::Catalog::InjectFailure("A/a.txt", false);
    trace.clear();
    AddressableManager::DownloadDependenciesAsyncByKey("Common", nullptr, complete, fail);
    world.StepFrames(3);
    EXPECT_EQ(trace, (Strings{"complete"}));
}

TEST_F(AddressableTest, DownloadSizeCallsBackWithTheByteCountOrLogsAFailure) {
    content.Write("A/a.txt", "a");
    std::vector<int64_t> sizes;
    auto record = BaseAction<int64_t>::From([&](int64_t n) { sizes.push_back(n); });
    AddressableManager::GetDownloadSizeAsync({"A/a.txt"}, record);
    // A failed query is only logged. The callback gets no value for it, so a caller waiting for a
    // size hears nothing, and sizes holds just the first answer.
    AddressableManager::GetDownloadSizeAsync({"A/none.txt"}, record);
    world.StepFrames(2);
    EXPECT_EQ(sizes, (std::vector<int64_t>{0}));
    EXPECT_TRUE(world.Capture().Contains("download size query failed: invalid key 'A/none.txt'"));
    EXPECT_EQ(Engine::Catalog::OpenOperationCount(), 0);
}
