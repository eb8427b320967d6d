// A battle character's sorted layers, its health bar and damage numbers, from C++ and from
// scripts.
#include "engine/content/Catalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Material.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ParticleSystemRenderer.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/SortingLayer.h"
#include "src/widgets/HPFollow.h"
#include "src/widgets/ShowNumber.h"
#include "src/widgets/UpdateSortingOrder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/src/widgets/EffectsWorld.h"

using namespace Engine;
using Quarn::ShowNumber;
using Quarn::UpdateSortingOrder;

namespace {

// Checks the sorter, the health bar and the damage numbers against fixed results. A table pairs
// the sorter's object fields with the orders they should get, and a world builds one small
// renderer tree per row, so the tests can loop over the table instead of naming fields. A sorter
// test usually calls SetOwner, changes something, steps frames and reads the renderers back, while
// refusals are looked up in the captured log. The number tests share a template of particle slots,
// and the closing tests repeat the calls from Lua with a material file on disk.
struct Layer {
    Ref<GameObject> UpdateSortingOrder::*field;
    const char* name;
    int order;  // with the avatar at 10 and no extra order
};
// Row positions matter, because tests pick rows by index: 0 is bg, 1 is fx and 2 is fg. The fx and
// fg orders are distances from the avatar: 10 - 5 = 5 and 10 + 995 = 1005, so an avatar at 20
// gives 15 and 1015.
const Layer kLayers[] = {
    {&UpdateSortingOrder::bg, "bg", 0},
    {&UpdateSortingOrder::fx, "fx", 5},
    {&UpdateSortingOrder::fg, "fg", 1005},
    {&UpdateSortingOrder::font, "font", 1105},
    {&UpdateSortingOrder::skillAnimBg, "skillAnimBg", 1205},
    {&UpdateSortingOrder::skillAnimSpine, "skillAnimSpine", 1305},
    {&UpdateSortingOrder::skillAnimSpine2, "skillAnimSpine2", 1306},
    {&UpdateSortingOrder::skillAnimSpine3, "skillAnimSpine3", 1307},
    {&UpdateSortingOrder::skillAnimFg, "skillAnimFg", 1405},
};

// A character with an "avatar" at order 10 and the nine layers, each a renderer with one child
// renderer of its own order 1.
struct BattleWorld : EffectsWorld {
    // The base class has built the world before these initialisers run, and they run in
    // declaration order, so character must stay above avatar and holder above sorter.
    GameObject* character = GameObject::Create("Hero");
    MeshRenderer* avatar = GameObject::Create("avatar", character->transform())->AddComponent<MeshRenderer>();
    GameObject* holder = GameObject::Create("Sorter");
    UpdateSortingOrder* sorter = holder->AddComponent<UpdateSortingOrder>();

    // Fills the sorter's fields but does not call SetOwner, so each test starts with unsorted
    // layers and chooses when sorting happens.
    BattleWorld() {
        SortingLayer::Define("Character");
        avatar->SetSortingOrder(10);
        for (const Layer& l : kLayers) {
            GameObject* go = GameObject::Create(l.name, character->transform());
            go->AddComponent<MeshRenderer>();
            // The child's own order of 1 shows whether sorting adds to a child's order or replaces
            // it: under fg it must end at 1005 + 1 = 1006.
            GameObject::Create("part", go->transform())->AddComponent<MeshRenderer>()->SetSortingOrder(1);
            sorter->*l.field = Ref<GameObject>(go);
        }
    }
    static Renderer* Root(const Ref<GameObject>& go) { return go->GetComponent<MeshRenderer>(); }
    // Relies on "part" being the first child of its layer object; another child created before it
    // would be read instead.
    static Renderer* Child(const Ref<GameObject>& go) {
        return go->transform()->GetChild(0)->gameObject()->GetComponent<MeshRenderer>();
    }
    int Order(const Layer& l) const { return Root(sorter->*l.field)->sortingOrder(); }
};

TEST(UpdateSortingOrder, SetOwnerSortsEveryLayerAroundTheAvatarOnTheCharacterLayer) {
    BattleWorld w;
    w.sorter->SetOwner(w.character);
    ASSERT_TRUE(w.sorter->hasOwner);
    // The stored owner is the "avatar" child that was found, not the character passed in.
    EXPECT_EQ(w.sorter->owner.Get(), w.avatar->gameObject());
    for (const Layer& l : kLayers) {
        EXPECT_EQ(w.Order(l), l.order) << l.name;
        EXPECT_EQ(BattleWorld::Child(w.sorter->*l.field)->sortingOrder(), l.order + 1) << l.name;
        EXPECT_EQ(BattleWorld::Root(w.sorter->*l.field)->sortingLayerName(), "Character") << l.name;
        EXPECT_EQ(BattleWorld::Child(w.sorter->*l.field)->sortingLayerName(), "Character") << l.name;
    }
}

// The avatar goes up to 30 and back to 20, so offsets added on top of earlier results would show.
// At 30, fx is 25 and its child 26; back at 20 they must be 15 and 16 again.
TEST(UpdateSortingOrder, AnAvatarOrderChangeMovesFxOnlyAndNeverStacksItsChildren) {
    BattleWorld w;
    w.sorter->SetOwner(w.character);
    for (int order : {20, 30, 20}) {
        w.avatar->SetSortingOrder(order);
        // The new avatar order is picked up by a frame, without another SetOwner.
        w.world.StepFrames(1);
        EXPECT_EQ(w.Order(kLayers[1]), order - 5);
        EXPECT_EQ(BattleWorld::Child(w.sorter->fx)->sortingOrder(), order - 4);
        EXPECT_EQ(w.Order(kLayers[2]), 1005);  // fg keeps the last full application
    }
    EXPECT_EQ(w.sorter->_baseOrder, 20);
    w.sorter->SetOwner(w.character);  // again: the children still sit one above their roots
    // Base order 20 puts fg at 20 + 995 = 1015 and its child, still one above, at 1016.
    EXPECT_EQ(BattleWorld::Child(w.sorter->fg)->sortingOrder(), 1016);
}

// SetExtraOrder just stores the value: a frame later bg is still 0. The second SetOwner adds 100
// to the layers, so bg goes from 0 to 100 and fg from 1005 to 1105.
TEST(UpdateSortingOrder, TheExtraOrderWaitsForTheNextSetOwner) {
    BattleWorld w;
    w.sorter->SetOwner(w.character);
    w.sorter->SetExtraOrder(100);
    w.world.StepFrames(1);
    EXPECT_EQ(w.Order(kLayers[0]), 0);
    w.sorter->SetOwner(w.character);
    EXPECT_EQ(w.Order(kLayers[0]), 100);
    EXPECT_EQ(w.Order(kLayers[2]), 1105);
}

// The type numbers do not follow the table's rows: types 1 to 6 are fx, fg, font, skillAnimBg,
// skillAnimSpine and skillAnimFg, so bg and the second and third spine layers have none. Types 0
// and 7 lie just outside the range and return 0 with a log line.
TEST(UpdateSortingOrder, OrdersByTypeAreOneToSixWithoutTheExtraOrder) {
    BattleWorld w;
    w.sorter->SetOwner(w.character);
    w.sorter->SetExtraOrder(100);
    const int expected[] = {0, 5, 1005, 1105, 1205, 1305, 1405, 0};
    for (int type = 0; type <= 7; ++type) EXPECT_EQ(w.sorter->GetSortingOrderByType(type), expected[type]) << type;
    EXPECT_TRUE(w.world.Capture().Contains("GetSortingOrderByType(0) has no layer"));
    EXPECT_TRUE(w.world.Capture().Contains("GetSortingOrderByType(7) has no layer"));
}

TEST(UpdateSortingOrder, ItsObjectGoesWithTheAvatarAndAtItsDestroyTime) {
    BattleWorld w;
    w.sorter->SetOwner(w.character);
    // A Ref turns null once its object is destroyed, so it can still be asked afterwards, when the
    // raw pointer in the world must no longer be used.
    Ref<GameObject> holder(w.holder);
    Object::Destroy(w.avatar->gameObject());
    w.world.StepFrames(2);
    EXPECT_TRUE(holder.IsNull());

    GameObject* other = GameObject::Create("Timed");
    other->AddComponent<UpdateSortingOrder>()->SetDestroyTime(0.5f);
    Ref<GameObject> timed(other);
    // Five frames of 0.05 make 0.25 seconds, short of the 0.5 set above. Seven more make 0.6, past
    // it.
    w.world.StepFrames(5, 0.05f);
    EXPECT_FALSE(timed.IsNull());
    w.world.StepFrames(7, 0.05f);
    EXPECT_TRUE(timed.IsNull());
}

TEST(UpdateSortingOrder, AnOwnerWithoutAnAvatarIsRefused) {
    BattleWorld w;
    w.sorter->SetOwner(GameObject::Create("Nobody"));
    EXPECT_FALSE(w.sorter->hasOwner);
    EXPECT_TRUE(w.world.Capture().Contains("has no \"avatar\" child"));
    // The check uses fg because its sorted order would be 1005; bg would read 0 whether or not
    // sorting had run.
    EXPECT_EQ(w.Order(kLayers[2]), 0);
}

// The expected position is 100 units per world unit of hero plus camera, plus the offsets: x is (2
// + 0.5) * 100 + 10 = 260 and y is (3 - 1) * 100 + 20 = 220. The hero's z of 7 does not reach the
// bar. With the hero at (-1, 0) the same sum gives -40 and -80.
TEST(HPFollow, TheBarFollowsTheCharacterAndHidesWhenItIsGone) {
    EffectsWorld w;
    GameObject* camera = GameObject::Create("BattleCamera");
    camera->transform()->SetLocalPosition({0.5f, -1, 0});
    GameObject* hero = GameObject::Create("Hero");
    hero->transform()->SetPosition({2, 3, 7});
    auto* bar = GameObject::Create("Bar")->AddComponent<Quarn::HPFollow>();
    w.world.StepFrames(1);
    EXPECT_EQ(bar->transform()->localPosition(), (Vector3{0, 0, 0}));  // not initialised yet
    bar->OnInit(camera->transform(), hero->transform(), 10, 20);
    w.world.StepFrames(1);
    EXPECT_EQ(bar->transform()->localPosition(), (Vector3{260, 220, 0}));
    hero->transform()->SetPosition({-1, 0, 0});
    w.world.StepFrames(1);
    EXPECT_EQ(bar->transform()->localPosition(), (Vector3{-40, -80, 0}));
    Object::Destroy(hero);
    w.world.StepFrames(2);
    // The bar's object outlives the character and is merely switched off, so it can still be
    // queried here.
    EXPECT_FALSE(bar->gameObject()->activeSelf());
}

// A number template: children with a particle system and its renderer each.
GameObject* NumberTemplate(int children, bool animator = false) {
    GameObject* t = GameObject::Create("Number");
    // The animator starts disabled so that a later enabled() can only come from the call being
    // tested.
    if (animator) t->AddComponent<Animator>()->SetEnabled(false);
    for (int i = 0; i < children; ++i) {
        GameObject* slot = GameObject::Create("Slot" + std::to_string(i), t->transform());
        // With playOnAwake off, a playing system proves that the number code started it.
        slot->AddComponent<ParticleSystem>()->playOnAwake = false;
        slot->AddComponent<ParticleSystemRenderer>();
        // 99 is a marker position: a slot still there was never placed by the number code.
        slot->transform()->SetLocalPosition({99, 99, 99});
    }
    return t;
}
GameObject* Slot(GameObject* t, int i) {
    return t->transform()->GetChild(i)->gameObject();
}

TEST(ShowNumber, DigitsAreParticleRowsCentredAndCappedAtSixDigits) {
    EffectsWorld w;
    auto mat = std::make_shared<Material>(Shader::Register("Battle/Number"));
    // Each case gives the number, the digit row of each visible slot and its x at a spacing of 10.
    // Digits are centred by (i - (d - 1) / 2) * 10, so six digits start at -25 and three at -10.
    // 1234567 is too long and shows as 999999; -3 shows as a single 0 and is logged.
    struct Case {
        int num;
        std::vector<int> rows;
        std::vector<float> xs;
    } cases[] = {
        {7, {7}, {0}},
        {1234567, {9, 9, 9, 9, 9, 9}, {-25, -15, -5, 5, 15, 25}},
        {305, {3, 0, 5}, {-10, 0, 10}},
        {-3, {0}, {0}},
    };
    GameObject* t = NumberTemplate(7);
    for (const Case& c : cases) {
        // The same template serves every case, so going from six digits to three also proves that
        // slots left over from a longer number are switched off.
        ShowNumber::SetNumberEffect(t, mat, c.num, 2, 10);
        const size_t d = c.rows.size();
        for (int i = 0; i < 7; ++i) {
            GameObject* slot = Slot(t, i);
            ASSERT_EQ(slot->activeSelf(), static_cast<size_t>(i) < d) << c.num << " slot " << i;
            if (static_cast<size_t>(i) >= d) continue;
            auto* ps = slot->GetComponent<ParticleSystem>();
            EXPECT_EQ(ps->textureSheetRowIndex, c.rows[static_cast<size_t>(i)]) << c.num;
            EXPECT_TRUE(ps->isPlaying());
            EXPECT_EQ(slot->transform()->localPosition(), (Vector3{c.xs[static_cast<size_t>(i)], 0, 0})) << c.num;
            // Digits are stretched upwards: a scale of 2 gives a y of 2.5, with x and z staying at
            // 2.
            EXPECT_EQ(slot->transform()->localScale(), (Vector3{2, 2.5f, 2}));
            EXPECT_EQ(slot->GetComponent<ParticleSystemRenderer>()->material, mat);
        }
    }
    EXPECT_TRUE(w.world.Capture().Contains("is negative"));
}

// The mark lives in the seventh child, index 6, which a plain number leaves off. 42 uses slots 0
// and 1, and the mark is placed at y 1 with an even scale, without the digits' taller y.
TEST(ShowNumber, ACriticalHitKeepsItsMarkAndAnAnimatorPlacesTheDigits) {
    EffectsWorld w;
    auto mat = std::make_shared<Material>(Shader::Register("Battle/Number"));
    auto mark = std::make_shared<Material>(Shader::Register("Battle/Mark"));
    GameObject* t = NumberTemplate(7);
    ShowNumber::SetBaoJiNumberEffect(t, mat, mark, 42, 1.5f, 10);
    EXPECT_FALSE(Slot(t, 2)->activeSelf());
    EXPECT_FALSE(Slot(t, 5)->activeSelf());
    GameObject* m = Slot(t, 6);
    EXPECT_TRUE(m->activeSelf());
    EXPECT_EQ(m->transform()->localPosition(), (Vector3{0, 1, 0}));
    EXPECT_EQ(m->transform()->localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_TRUE(m->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_EQ(m->GetComponent<ParticleSystemRenderer>()->material, mark);

    GameObject* animated = NumberTemplate(7, true);
    ShowNumber::SetBaoJiNumberEffect(animated, mat, mark, 42, 1, 10);
    EXPECT_TRUE(animated->GetComponent<Animator>()->enabled());
    // With an animator on the template, digits and mark keep their marker positions, though rows
    // are still set: slot 1 shows the 2 of 42.
    EXPECT_EQ(Slot(animated, 0)->transform()->localPosition(), (Vector3{99, 99, 99}));
    EXPECT_EQ(Slot(animated, 6)->transform()->localPosition(), (Vector3{99, 99, 99}));
    EXPECT_EQ(Slot(animated, 1)->GetComponent<ParticleSystem>()->textureSheetRowIndex, 2);

    GameObject* small = NumberTemplate(2);
    ShowNumber::SetBaoJiNumberEffect(small, mat, mark, 123, 1, 10);
    EXPECT_TRUE(w.world.Capture().Contains("has 2 digit slots for the 3 digits of 123"));
    EXPECT_TRUE(w.world.Capture().Contains("no seventh child"));
    // With two slots for 123 the leading digits win: slot 1 holds the 2, and the 3 is dropped.
    EXPECT_EQ(Slot(small, 1)->GetComponent<ParticleSystem>()->textureSheetRowIndex, 2);
}

// A temporary content root holding one material file, whose text is the name of its shader. The
// folder name includes this object's address, so two live instances never share a folder, and the
// destructor deletes the tree.
struct ContentDir {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("battle-mat-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    ContentDir() {
        std::filesystem::create_directories(root / "Assets/Battle");
        // The stream is a temporary, closed and flushed at the end of this statement, before the
        // catalog is pointed at the folder.
        std::ofstream(root / "Assets/Battle/Num.mat") << "Battle/Number\n";
        Catalog::InitializeLocal(root);
    }
    ~ContentDir() { std::filesystem::remove_all(root); }
};

TEST(BattleScripts, ScriptsSortShowNumbersFollowAndLoadMaterials) {
    BattleWorld w;
    ContentDir content;
    GameObject* t = NumberTemplate(7);
    auto* bar = GameObject::Create("Bar")->AddComponent<Quarn::HPFollow>();
    GameObject* camera = GameObject::Create("BattleCamera");
    w.Give("Sorter", w.sorter);
    w.Give("Hero", w.character);
    w.Give("Tpl", t);
    w.Give("Bar", bar);
    w.Give("Cam", camera->transform());
    // The returned string shows both sides of the extra order 2: GetSortingOrderByType(2) leaves
    // it out and gives 1005, while the fx renderer includes it, 5 + 2 = 7.
    EXPECT_EQ(w.Lua(R"(
        Sorter:SetExtraOrder(2)
        Sorter:SetOwner(Hero)
        Bar:OnInit(Cam, Hero.transform, 1, 2)
        CS.Quarn.ShowNumber.LoadMat("Assets/Battle/Num.mat", "num", function(mat, res)
            note(res .. " " .. tostring(mat ~= nil))
            CS.Quarn.ShowNumber.SetNumberEffect(Tpl, mat, 58, 1, 10)
            CS.Quarn.ShowNumber.SetBaoJiNumberEffect(Tpl, mat, mat, 9, 1, 10)
        end)
        CS.Quarn.ShowNumber.LoadMat("Assets/Battle/None.mat", "none", function() note("never") end)
        return Sorter:GetSortingOrderByType(2) .. " " .. Sorter.fx:GetComponentAt(1).sortingOrder
            .. " " .. tostring(Sorter.hasOwner) .. " " .. Sorter._extraOrder .. " " .. tostring(Bar.isInit)
    )"),
              "1005 7 true 2 true");
    w.world.StepFrames(2);
    // A callback for the missing file would have added "never" to this log.
    EXPECT_EQ(w.Lua("return table.concat(log, ',')"), "num true");
    EXPECT_TRUE(w.world.Capture().Contains("the material \"Assets/Battle/None.mat\" did not load"));
    // The callback shows 58 and then the critical 9 on the same template, so slot 0 ends on row 9
    // and not 5. The seventh slot is on because of the second call.
    EXPECT_EQ(Slot(t, 0)->GetComponent<ParticleSystem>()->textureSheetRowIndex, 9);
    EXPECT_TRUE(Slot(t, 6)->activeSelf());
    EXPECT_EQ(Slot(t, 0)->GetComponent<ParticleSystemRenderer>()->material->shader()->name(), "Battle/Number");
}

// The error is raised inside the load callback, and the log line carries both the path and the
// name "num", which tells callers of the same material apart.
TEST(BattleScripts, AFailingMaterialCallbackIsLoggedWithItsName) {
    EffectsWorld w;
    ContentDir content;
    w.Lua(R"(CS.Quarn.ShowNumber.LoadMat("Assets/Battle/Num.mat", "num", function() error("hit failed") end))");
    w.world.StepFrames(2);
    EXPECT_TRUE(w.world.Capture().Contains("ShowNumber.LoadMat \"Assets/Battle/Num.mat\": the OnComplete of \"num\""));
    EXPECT_TRUE(w.world.Capture().Contains("hit failed"));
}

}  // namespace
