/*
 * Copies object trees with Instantiate, both from a template read out of JSON and from live
 * objects, and checks what the copy shares with its source. The central rule is that references
 * into the copied tree move to the matching object in the copy, while references out of it stay as
 * they are. Templates belong to no scene and run no hooks, whereas their copies join a scene and
 * wake. The last test checks that unreadable templates give null and leave no objects behind.
 */
#include "engine/content/Instantiate.h"
#include "engine/content/TemplateFile.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/content/ContentFixtures.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace ContentTest;

namespace {
// Reference paths are relative to the template's root: an empty path is the root itself, "Icon"
// its child, and "Icon:Everything" a component on that child.
const char* kPanel = R"({
  "name": "Panel", "layer": 5,
  "components": [
    { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20], "pivot": [0, 1] } },
    { "type": "Everything", "fields": { "number": 3, "target": "", "pivot": "Icon", "peer": "Icon:Everything",
                                        "group": ["Icon", ""], "slots": [{ "count": 9 }] } } ],
  "children": [
    { "name": "Icon", "active": false, "components": [ { "type": "Everything", "enabled": false, "fields": { "text": "icon" } } ] }
  ]
})";
}  // namespace

TEST(Instantiate, TemplateCopiesRemapInnerReferencesAndKeepOuterOnes) {
    TestWorld world;
    auto proto = TemplateFile::Read(kPanel, "Panel.prefab");
    ASSERT_NE(proto, nullptr);
    EXPECT_EQ(proto->scene(), nullptr);
    EXPECT_FALSE(proto->activeInHierarchy()) << "a template is detached";
    auto* pe = proto->GetComponent<Everything>();
    EXPECT_FALSE(pe->awoken()) << "no hooks run on a template";
    EXPECT_EQ(pe->target.Get(), proto.get());
    EXPECT_EQ(pe->pivot.Get(), proto->transform()->Find("Icon"));

    auto* outside = GameObject::Create("Outside");
    // The list now holds the child, the root and an outside object, one of each case the copy has
    // to tell apart.
    pe->group.push_back(outside);

    auto* parent = GameObject::Create("Parent");
    GameObject* copy = Instantiate(*proto, parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Panel(Clone)");
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_NE(copy->GetInstanceID(), proto->GetInstanceID());
    // The template was not active in any hierarchy; attaching the copy under a live parent makes
    // it active, so its Awake can run.
    EXPECT_TRUE(copy->activeInHierarchy());

    auto* ce = copy->GetComponent<Everything>();
    ASSERT_NE(ce, nullptr);
    EXPECT_TRUE(ce->awoken());
    // This flag is not a registered field, so it was set by the copy's own Awake, which found the
    // target already in place.
    EXPECT_TRUE(ce->sawTargetInAwake);
    Transform* copyIcon = copy->transform()->Find("Icon");
    ASSERT_NE(copyIcon, nullptr);
    EXPECT_EQ(ce->target.Get(), copy);
    EXPECT_EQ(ce->pivot.Get(), copyIcon);
    EXPECT_EQ(ce->peer.Get(), copyIcon->gameObject()->GetComponent<Everything>());
    ASSERT_EQ(ce->group.size(), 3u);
    EXPECT_EQ(ce->group[0].Get(), copyIcon->gameObject());
    EXPECT_EQ(ce->group[1].Get(), copy);
    EXPECT_EQ(ce->group[2].Get(), outside) << "a reference outside the copied tree is kept";
    EXPECT_EQ(ce->number, 3);
    EXPECT_EQ(ce->slots[0].count, 9);

    auto* iconComp = copyIcon->gameObject()->GetComponent<Everything>();
    // The active and enabled flags are not among the registered fields, yet they must be carried
    // over as well.
    EXPECT_FALSE(copyIcon->gameObject()->activeSelf());
    EXPECT_FALSE(iconComp->enabled());
    EXPECT_EQ(iconComp->text, "icon");
    // The copy must keep the transform's derived type, or the anchors and sizes would have nowhere
    // to go.
    auto* rt = dynamic_cast<RectTransform*>(copy->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->sizeDelta(), Vector2(-20, -20));
    EXPECT_EQ(rt->pivot(), Vector2(0, 1));

    // The template itself is untouched and copies again.
    EXPECT_EQ(pe->target.Get(), proto.get());
    GameObject* second = Instantiate(*proto);
    // Without a parent the copy becomes part of the active scene.
    EXPECT_EQ(second->scene(), &SceneManager::GetActiveScene());
    // Each copy needs its own mapping; one kept from the first call would point this target at the
    // first copy.
    EXPECT_NE(second->GetComponent<Everything>()->target.Get(), copy);
}

TEST(Instantiate, LiveObjectsCopyWithNewIdsAndSkipUnregisteredComponents) {
    TestWorld world;
    // Has no registration, so its fields are unknown to the copier, which leaves it out and logs
    // the object's name.
    struct Unregistered : Component {};
    auto* original = GameObject::Create("Hero");
    original->transform()->SetLocalPosition({1, 2, 3});
    original->AddComponent<Unregistered>();
    auto* e = original->AddComponent<Everything>();
    e->target = original;
    auto* child = GameObject::Create("Weapon", original->transform());
    e->pivot = child->transform();

    auto* parent = GameObject::Create("Spawn");
    parent->transform()->SetLocalPosition({10, 0, 0});
    // The position given is in world space. With the parent at x = 10, world x = 0 becomes local x
    // = -10, and the original's own (1, 2, 3) is not used.
    GameObject* copy = Instantiate(*original, Vector3(0, 5, 0), Quaternion::identity(), parent->transform());
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    EXPECT_TRUE(world.Capture().Contains("Unregistered on \"Hero\" is not a registered component type"));
    auto* ce = copy->GetComponent<Everything>();
    EXPECT_EQ(ce->target.Get(), copy);
    EXPECT_EQ(ce->pivot.Get(), copy->transform()->Find("Weapon"));
    EXPECT_EQ(copy->transform()->position(), Vector3(0, 5, 0));
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(-10, 5, 0));

    // The component form returns the copy's matching component.
    Everything* fromComponent = Instantiate(*e);
    ASSERT_NE(fromComponent, nullptr);
    EXPECT_NE(fromComponent, e);
    EXPECT_EQ(fromComponent->target.Get(), fromComponent->gameObject());

    Object::DestroyImmediate(original);
    // A source that has been destroyed gives null instead of a copy.
    EXPECT_EQ(Instantiate(*original), nullptr);
}

TEST(TemplateFile, MalformedTemplatesBuildNothing) {
    TestWorld world;
    EXPECT_EQ(TemplateFile::Read("{\"name\": ", "bad.prefab"), nullptr);
    EXPECT_TRUE(world.Capture().Contains("bad.prefab: malformed JSON"));
    // This text is valid JSON but a string and not an object, so parsing alone does not reject it.
    EXPECT_EQ(TemplateFile::Read("\"text\"", "text.prefab"), nullptr);
    // Neither failed read left a half-built object in the active scene.
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}
