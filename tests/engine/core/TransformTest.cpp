/*
 * Checks rotation math and the transform hierarchy with small scenes whose results can be worked
 * out by hand. Local values are set on parents and children, then read back as world values, and
 * the reverse. Other cases cover sibling order, reparenting and the two lookups: Transform::Find
 * follows a path down from one transform, while GameObject::Find matches paths among the active
 * objects.
 */
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/SceneManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
// Compares each component on its own, so a failure names the axis that is off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, EulerAnglesRoundTripAndRotateInZXYOrder) {
    struct Case {
        Vector3 euler;
    } cases[] = {{{0, 0, 0}},    {{30, 0, 0}},      {{0, 45, 0}}, {{0, 0, 60}},
                 {{10, 20, 30}}, {{350, 100, 200}}, {{-30, 0, 0}}};
    for (auto& c : cases) {
        Quaternion q = Quaternion::Euler(c.euler);
        // Different angle triples can describe one rotation, as may happen with {350, 100, 200},
        // so the test compares a rotated vector and not the angles.
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        // Same rotation (q and -q are one rotation).
        Vector3 v(0.3f, -0.7f, 1.1f);
        ExpectNear(q * v, back * v);
    }
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3(1, 0, 0), {0, 1, 0});
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3(0, 0, 1), {1, 0, 0});
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3(0, 1, 0), {0, 0, 1});
    // Z applies before X: rotate (1,0,0) by z 90 -> (0,1,0), then x 90 -> (0,0,1).
    ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3(1, 0, 0), {0, 0, 1});
    // For this triple the angles themselves must come back unchanged, in degrees.
    ExpectNear(Quaternion::Euler(30, 40, 50).eulerAngles(), {30, 40, 50});
}

TEST(Transform, WorldValuesComposeUpTheParents) {
    TestWorld world;
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a->transform());
    a->transform()->SetLocalPosition({10, 0, 0});
    a->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    a->transform()->SetLocalScale({2, 2, 2});
    b->transform()->SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: (1,0,0) doubles to (2,0,0), turns by 90 degrees
    // about z to (0,2,0), and moves to (10,2,0).
    ExpectNear(b->transform()->position(), {10, 2, 0});
    ExpectNear(b->transform()->lossyScale(), {2, 2, 2});
    ExpectNear(a->transform()->InverseTransformPoint({10, 2, 0}), {1, 0, 0});
    b->transform()->SetPosition({10, 4, 0});
    // The way back: (10,4,0) less the parent's position is (0,4,0), unrotated (4,0,0), and halved
    // by the scale (2,0,0).
    ExpectNear(b->transform()->localPosition(), {2, 0, 0});

    // Keeping the world position moves the local one; not keeping it keeps the local one.
    auto* c = GameObject::Create("C");
    b->transform()->SetParent(c->transform(), true);
    ExpectNear(b->transform()->position(), {10, 4, 0});
    // The new parent has no scale of its own, so the inherited factor of 2 must move into the
    // local scale to keep the world size.
    ExpectNear(b->transform()->localScale(), {2, 2, 2});
    b->transform()->SetParent(a->transform(), false);
    ExpectNear(b->transform()->localPosition(), {10, 4, 0});
}

TEST(Transform, ChildrenOrderSiblingIndexAndFind) {
    TestWorld world;
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root->transform());
    auto* b = GameObject::Create("B", root->transform());
    auto* c = GameObject::Create("C", root->transform());
    auto* deep = GameObject::Create("Deep", b->transform());
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), c->transform());
    // Moving C to the front turns A, B, C into C, A, B.
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    b->transform()->SetSiblingIndex(99);  // clamped
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 2);
    // With three children the last valid index is 2. Index 3 gives null and logs the one error
    // counted below.
    EXPECT_EQ(root->transform()->GetChild(3), nullptr);
    EXPECT_EQ(world.Capture().Count(LogLevel::Error), 1u);

    deep->SetActive(false);
    EXPECT_EQ(root->transform()->Find("B/Deep"), deep->transform()) << "Find sees inactive children";
    // The path starts at the direct children, so a grandchild is not found by its bare name.
    EXPECT_EQ(root->transform()->Find("Deep"), nullptr);
    EXPECT_EQ(root->transform()->Find("B/Missing"), nullptr);
    EXPECT_EQ(deep->transform()->root(), root->transform());

    // A parent cannot go below its own child.
    root->transform()->SetParent(deep->transform());
    EXPECT_EQ(root->transform()->parent(), nullptr);
    // The refused reparenting adds the second error; the failed lookups above logged none.
    EXPECT_EQ(world.Capture().Count(LogLevel::Error), 2u);
}

TEST(Transform, GameObjectFindMatchesPathSuffixesOfActiveObjects) {
    TestWorld world;
    auto* entry = GameObject::Create("GameEntry");
    auto* ui = GameObject::Create("UI", entry->transform());
    auto* uiRoot = GameObject::Create("UIRoot", ui->transform());
    auto* loose = GameObject::Create("UIRoot");  // a root of that name, not under "UI"
    // A path without a leading slash may start at any level but must match whole names, so "Entry"
    // does not match "GameEntry". A leading slash ties the first name to a root object. Where two
    // objects match "UIRoot", the nested one is expected.
    struct Case {
        const char* path;
        GameObject* expected;
    } cases[] = {
        {"UI/UIRoot", uiRoot},
        {"GameEntry/UI/UIRoot", uiRoot},
        {"UIRoot", uiRoot},
        {"/UIRoot", loose},
        {"/UI/UIRoot", nullptr},
        {"Entry/UI/UIRoot", nullptr},
        {"/GameEntry/UI", ui},
        {"", nullptr},
        {"X/GameEntry/UI/UIRoot", nullptr},
    };
    for (auto& c : cases) EXPECT_EQ(GameObject::Find(c.path), c.expected) << c.path;
    ui->SetActive(false);
    EXPECT_EQ(GameObject::Find("UI/UIRoot"), nullptr) << "inactive objects are not found";
    // The nested UIRoot was not switched off itself; its inactive parent is enough to hide it, so
    // the loose one is now the match.
    EXPECT_EQ(GameObject::Find("UIRoot"), loose);
}
