/*
 * Scene JSON goes into SceneFile::Load, either as text or as an address looked up under a
 * ContentRoot, and the tests check the objects, field values and references that come out. Objects
 * are named in the JSON by slash-separated paths, which become live references before Awake runs.
 * Bad input is judged by two things together: whether a scene comes back, and what the TestWorld's
 * log capture holds. The last test needs no scene and checks which addresses a ContentRoot
 * accepts.
 */
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/content/ContentFixtures.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;
using namespace ContentTest;

namespace {
// The values are picked to expose shortcuts in the reader. GameEntry's references point at
// children and at a second root that come later in the text, so they cannot be bound while its
// fields are being read. The curve keys are out of time order and written in three forms: a pair,
// an object and four numbers. "Other:Everything" asks for a component on Other, where the match is
// a Special.
const char* kScene = R"({
  "name": "Launch",
  "roots": [
    { "name": "GameEntry", "layer": 3,
      "components": [
        { "type": "Transform", "fields": { "localPosition": [1, 2, 3], "localRotation": [0, 0, 90], "localScale": {"x": 2} } },
        { "type": "Everything", "fields": {
            "flag": true, "number": -5, "big": 9007199254740993, "small": 200, "ratio": 0.5, "precise": 0.1,
            "text": "你好", "mood": 2, "v2": [1, 2], "v3": {"x": 1, "z": 3}, "v4": [1, 2, 3, 4],
            "tint": [0.5, 0.25, 1, 0.75], "area": {"x": 1, "y": 2, "width": 3, "height": 4},
            "curve": [[1, 2], {"time": 0, "value": 1, "outTangent": 3}, [2, 0, 1, 1]],
            "ids": [1, 2, 3], "names": ["a", "b"], "switches": [true, false, true],
            "slot": { "count": 2, "label": "s", "weights": [0.5, 1.5] },
            "slots": [ { "count": 1 }, { "label": "second" } ],
            "icon": "Assets/Download/UI/Icon.png", "sounds": ["a.ogg", "b.ogg"],
            "target": "GameEntry/UI/UIRoot", "pivot": "GameEntry/UI", "peer": "Other:Everything",
            "group": ["GameEntry/UI", null, "Other"] } } ],
      "children": [
        { "name": "UI", "children": [
            { "name": "UIRoot", "active": false,
              "components": [ { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } } ] } ] } ] },
    { "name": "Other", "components": [ { "type": "Special", "enabled": false, "fields": { "extra": 4, "number": 11 } },
                                       { "type": "ConcretePart", "fields": { "title": "part" } } ] }
  ]
})";
}  // namespace

TEST(SceneFile, LoadsEveryFieldKindAndResolvesReferencesBeforeAwake) {
    TestWorld world;
    Scene* scene = SceneFile::Load(kScene, "fallback", LoadSceneMode::Single);
    ASSERT_NE(scene, nullptr);
    // The name in the JSON wins over the "fallback" argument.
    EXPECT_EQ(scene->name(), "Launch");
    EXPECT_EQ(&SceneManager::GetActiveScene(), scene);
    ASSERT_EQ(scene->rootCount(), 2);
    GameObject* entry = scene->roots()[0].get();
    EXPECT_EQ(entry->layer(), 3);
    EXPECT_EQ(entry->transform()->localPosition(), Vector3(1, 2, 3));
    // The three numbers of localRotation are Euler angles in degrees; the tolerance leaves room
    // for float rounding.
    EXPECT_NEAR(entry->transform()->localEulerAngles().z, 90, 1e-3);
    // The file gives x alone, so y and z keep the transform's scale of 1 instead of dropping to 0.
    EXPECT_EQ(entry->transform()->localScale(), Vector3(2, 1, 1));

    auto* e = entry->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->number, -5);
    // This is 2^53 + 1, which a double cannot hold: a reader going through double would give
    // 9007199254740992.
    EXPECT_EQ(e->big, 9007199254740993LL);
    // 200 fits an unsigned byte but is above 127, so a signed byte on the way would spoil it.
    EXPECT_EQ(e->small, 200);
    EXPECT_FLOAT_EQ(e->ratio, 0.5f);
    EXPECT_DOUBLE_EQ(e->precise, 0.1);
    EXPECT_EQ(e->text, "你好");
    EXPECT_EQ(e->mood, Mood::Angry);
    EXPECT_EQ(e->v2, Vector2(1, 2));
    // The missing y stays at the field's own default of 0.
    EXPECT_EQ(e->v3, Vector3(1, 0, 3));
    EXPECT_EQ(e->v4, Vector4(1, 2, 3, 4));
    EXPECT_EQ(e->tint, Color(0.5f, 0.25f, 1, 0.75f));
    EXPECT_EQ(e->area, Rect(1, 2, 3, 4));
    ASSERT_EQ(e->curve.keys().size(), 3u);  // sorted by time
    // The file lists times 1, 0, 2; after sorting, the object key at time 0 comes first and brings
    // its outTangent of 3.
    EXPECT_EQ(e->curve.keys()[0].outTangent, 3);
    EXPECT_EQ(e->curve.Evaluate(1), 2);
    EXPECT_EQ(e->curve.keys()[2].inTangent, 1);
    EXPECT_EQ(e->ids, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(e->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(e->switches, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(e->slot.count, 2);
    EXPECT_EQ(e->slot.weights, (std::vector<float>{0.5f, 1.5f}));
    ASSERT_EQ(e->slots.size(), 2u);
    EXPECT_EQ(e->slots[1].label, "second");
    EXPECT_EQ(e->icon.address, "Assets/Download/UI/Icon.png");
    EXPECT_EQ(e->sounds.size(), 2u);

    GameObject* ui = entry->transform()->Find("UI")->gameObject();
    GameObject* uiRoot = entry->transform()->Find("UI/UIRoot")->gameObject();
    GameObject* other = scene->roots()[1].get();
    EXPECT_EQ(e->target.Get(), uiRoot);
    // Awake stores whether target was set at that moment, so the flag would stay false if
    // references were bound after Awake.
    EXPECT_TRUE(e->sawTargetInAwake) << "references are resolved before any Awake";
    EXPECT_EQ(e->pivot.Get(), ui->transform());
    EXPECT_EQ(e->peer.Get(), other->GetComponent<Special>()) << "a type name matches derived types";
    ASSERT_EQ(e->group.size(), 3u);
    EXPECT_EQ(e->group[0].Get(), ui);
    // A null entry keeps its place in the list; skipping it would move Other to index 1.
    EXPECT_TRUE(e->group[1].IsNull());
    EXPECT_EQ(e->group[2].Get(), other);

    // UIRoot was found by path above although it is inactive.
    EXPECT_FALSE(uiRoot->activeSelf());
    // Listing a RectTransform makes it the object's transform, so transform() has to return that
    // type.
    EXPECT_NE(dynamic_cast<RectTransform*>(uiRoot->transform()), nullptr);
    auto* sp = other->GetComponent<Special>();
    EXPECT_EQ(sp->extra, 4);
    EXPECT_EQ(sp->number, 11) << "base fields are read through the derived type";
    EXPECT_FALSE(sp->enabled());
    EXPECT_EQ(other->GetComponent<AbstractPart>()->title, "part");
    // The scene uses every registered field kind, so a reader that rejected one and logged an
    // error would show up here.
    EXPECT_EQ(world.Capture().Count(LogLevel::Error), 0u);
}

TEST(SceneFile, LoadsByAddressUnderAContentRootAndReplacesTheScene) {
    TestWorld world;
    auto folder = world.DataPath() / "Assets/Download/Scenes";
    std::filesystem::create_directories(folder);
    // The file has no "name", so the scene takes Battle from the file name.
    std::ofstream(folder / "Battle.scene") << R"({"roots": [{"name": "Arena"}]})";
    auto* old = GameObject::Create("Old");
    // A Ref reads as null once its object is destroyed, so it can be tested after the load, when
    // the raw pointer old may no longer be used.
    Ref<GameObject> rold = old;
    ContentRoot root(world.DataPath());
    Scene* s = SceneFile::Load(root, "Assets/Download/Scenes/Battle.scene", LoadSceneMode::Single);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), "Battle");
    EXPECT_TRUE(rold.IsNull());
    EXPECT_NE(GameObject::Find("Arena"), nullptr);
    // Both failing loads ask for Single mode, so a loader that cleared the old scene before
    // checking the address or reading the file would lose Arena.
    EXPECT_EQ(SceneFile::Load(root, "Assets/../../etc/passwd", LoadSceneMode::Single), nullptr);
    EXPECT_EQ(SceneFile::Load(root, "Assets/Missing.scene", LoadSceneMode::Single), nullptr);
    EXPECT_NE(GameObject::Find("Arena"), nullptr) << "a refused load leaves the scene";
}

TEST(SceneFile, BadFilesLogAndLoadWhatTheyCan) {
    TestWorld world;
    // Here loads tells whether a scene is expected and logged is a piece of the message. Broken
    // JSON or a missing "roots" array gives no scene, while a bad component, field or root entry
    // costs just that part. In the range case 1e300 fits a double, whose limit is about 1.8e308,
    // but not a float, whose limit is about 3.4e38.
    struct Case {
        const char* name;
        const char* json;
        bool loads;
        const char* logged;
    } cases[] = {
        {"truncated", R"({"roots": [ {"name": "A")", false, "malformed JSON"},
        {"not an object", R"([1, 2])", false, "not a JSON object"},
        {"no roots", R"({"name": "X"})", false, "\"roots\" array"},
        {"empty input", "", false, "malformed JSON"},
        {"unknown type", R"({"roots": [{"name": "A", "components": [{"type": "Nope"}, {"type": "Everything"}]}]})",
         true, "unknown component type \"Nope\""},
        {"wrong kinds", R"({"roots": [{"name": "A", "components": [{"type": "Everything", "fields":
            {"number": "x", "small": 300, "v3": [1, 2], "text": 5, "ids": {}, "target": 3, "ratio": 2.5,
             "curve": [[0, 1], [1, 2, 3]]}}]}]})",
         true, "Everything.number: expected an integer"},
        {"float out of range", R"({"roots": [{"name": "A", "components": [{"type": "Everything", "fields":
            {"ratio": 1e300, "v2": [1e300, 0], "precise": 1e300}}]}]})",
         true, "Everything.ratio: number out of range"},
        {"dangling reference", R"({"roots": [{"name": "A", "components": [{"type": "Everything", "fields":
            {"target": "A/Nowhere", "peer": "A:Special"}}]}]})",
         true, "names no object"},
        {"root entry not an object", R"({"roots": [3, {"name": "B"}]})", true, "not a JSON object; skipped"},
        {"bad name and layer", R"({"roots": [{"name": 5, "layer": 99, "active": "yes"}]})", true, "\"layer\""},
    };
    for (auto& c : cases) {
        // Without the clear, a message from an earlier case could satisfy a later one: "malformed
        // JSON" is expected twice.
        world.Capture().Clear();
        Scene* s = SceneFile::Load(c.json, c.name, LoadSceneMode::Single);
        EXPECT_EQ(s != nullptr, c.loads) << c.name;
        EXPECT_TRUE(world.Capture().Contains(c.logged)) << c.name;
    }
    // The wrong-kind fields keep their defaults while the good one loads.
    SceneFile::Load(R"({"roots": [{"name": "A", "components": [{"type": "Everything", "fields":
        {"number": "x", "small": 300, "v3": [1, 2], "ratio": 2.5, "curve": [[0, 1], [1, 2, 3]]}}]}]})",
                    "kinds", LoadSceneMode::Single);
    auto* e = GameObject::Find("A")->GetComponent<Everything>();
    EXPECT_EQ(e->number, 7);
    // 300 is over the byte limit of 255 and is refused, not wrapped to 44.
    EXPECT_EQ(e->small, 0);
    // Two numbers do not make a Vector3, and the field is not half filled as (1, 2, 0).
    EXPECT_EQ(e->v3, Vector3());
    // The first key [0, 1] is good, but [1, 2, 3] has neither two nor four numbers.
    EXPECT_TRUE(e->curve.keys().empty()) << "a bad key leaves the whole curve at its default";
    EXPECT_FLOAT_EQ(e->ratio, 2.5f);
}

TEST(SceneFile, AFieldGivenTwiceKeepsTheFirstAndLeavesNoDanglingReference) {
    TestWorld world;
    // The second "group" would regrow the list whose elements the first one's references wait for.
    Scene* s = SceneFile::Load(R"({"roots": [{"name": "A", "components": [{"type": "Everything", "fields":
        {"group": ["A"], "number": 1, "group": ["A", "A", "A", "A", "A", "A", "A", "A"], "number": 2}}]}]})",
                               "twice", LoadSceneMode::Single);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(world.Capture().Contains("Everything.group is given twice"));
    auto* a = GameObject::Find("A");
    auto* e = a->GetComponent<Everything>();
    // The first "group" has one entry and the second eight, so a size of 1 shows that the second
    // was neither used nor appended.
    ASSERT_EQ(e->group.size(), 1u);
    EXPECT_EQ(e->group[0].Get(), a);
    EXPECT_EQ(e->number, 1);
}

TEST(SceneFile, DeeplyNestedObjectsAreCutOffWithoutExhaustingTheStack) {
    TestWorld world;
    std::string json = R"({"roots": [)";
    const int depth = 5000;
    // Each pass opens an object and its "children" array, and the next loop closes them in
    // reverse, so the text is well formed and depth is the one thing wrong with it.
    for (int i = 0; i < depth; ++i) json += R"({"name": "n", "children": [)";
    for (int i = 0; i < depth; ++i) json += "]}";
    json += "]}";
    Scene* s = SceneFile::Load(json, "deep", LoadSceneMode::Single);
    // Going too deep is not a failed load: a scene still comes back, and the cut is logged.
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(world.Capture().Contains("nested deeper than"));
}

// Two dots are refused as a whole path segment, not inside a name such as "a..b". Backslashes
// count as separators, so "Assets\..\x" is caught even where the platform would take it for one
// file name. The last address is built with its length of 10, because a plain C string would end
// at the zero byte and become the acceptable "Assets/x".
TEST(ContentRoot, RefusesAddressesThatLeaveTheRoot) {
    struct Case {
        std::string address;
        bool ok;
    } cases[] = {
        {"Assets/Download/UI/X.prefab", true},
        {"Assets\\Download\\X.prefab", true},
        {"a..b/c", true},
        {"", false},
        {"../x", false},
        {"Assets/../../x", false},
        {"Assets\\..\\x", false},
        {"/etc/passwd", false},
        {"\\server\\share", false},
        {"C:/Windows", false},
        {std::string("Assets/x\0y", 10), false},
    };
    for (auto& c : cases) EXPECT_EQ(ContentRoot::IsSafeAddress(c.address), c.ok) << c.address;
    // No TestWorld exists here, so the test captures the log itself, before the call that should
    // write to it.
    ConsoleCapture capture;
    ContentRoot root("/tmp/content");
    EXPECT_FALSE(root.Resolve("../secret").has_value());
    EXPECT_TRUE(capture.Contains("refused"));
    // An accepted address has its backslashes turned into slashes before it is joined to the root.
    EXPECT_EQ(root.Resolve("Assets\\A.txt").value(), std::filesystem::path("/tmp/content/Assets/A.txt"));
}
