#include "src/core/ClassObjectPool.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/VarBoxes.h"

#include <gtest/gtest.h>

using namespace Quarn;

namespace {
// The pool manager slot filled for the test and cleared after.
struct PoolSlot {
    PoolSlot() { Framework.ClassObjects = std::make_shared<ClassObjectPool>(); }
    ~PoolSlot() { Framework.ClassObjects.reset(); }
    size_t Idle() const { return Framework.ClassObjects->IdleCount<VarInt>(); }
};
}  // namespace

TEST(ValueBoxes, LastReleaseReturnsTheBoxExactlyOnce) {
    PoolSlot slot;
    auto box = VarInt::Alloc(7);
    EXPECT_EQ(box->RefernceCount, 1);
    EXPECT_EQ(static_cast<int32_t>(*box), 7);
    box->Retain();
    box->Release();
    EXPECT_EQ(slot.Idle(), 0u);
    box->Release();
    EXPECT_EQ(slot.Idle(), 1u);
    // The next Alloc takes the same box back, counted and reset.
    auto again = VarInt::Alloc();
    EXPECT_EQ(again.get(), box.get());
    EXPECT_EQ(again->Value, 0);
    EXPECT_EQ(again->RefernceCount, 1);
}

TEST(ValueBoxes, ReleaseAtZeroWrapsAndDoesNotPool) {
    PoolSlot slot;
    auto box = VarInt::Alloc();
    box->Release();
    ASSERT_EQ(slot.Idle(), 1u);
    Framework.ClassObjects->Dequeue<VarInt>();  // the pool hands it out again
    box->Release();                             // unbalanced: count 0 -> 255
    EXPECT_EQ(box->RefernceCount, 255);
    EXPECT_EQ(slot.Idle(), 0u);
}

TEST(ValueBoxes, StartValuesAndTypes) {
    PoolSlot slot;
    EXPECT_EQ(VarString::Alloc()->Value, "");
    EXPECT_EQ(VarBytes::Alloc()->Value, nullptr);
    EXPECT_EQ(VarGameObject::Alloc()->Value.Get(), nullptr);
    EXPECT_FALSE(VarBool::Alloc()->Value);
    EXPECT_EQ(VarLong::Alloc(1ll << 40)->Value, 1ll << 40);
    EXPECT_EQ(VarFloat::Alloc()->Type(), std::type_index(typeid(float)));
    // A pooled string box keeps its old value until Alloc resets it.
    auto s = VarString::Alloc("old");
    s->Release();
    EXPECT_EQ(VarString::Alloc()->Value, "");
}

TEST(ValueBoxes, WithoutAPoolManagerBoxesAreStillMade) {
    Framework.ClassObjects.reset();
    auto box = VarByte::Alloc(3);
    EXPECT_EQ(box->Value, 3);
    box->Release();
    EXPECT_EQ(box->RefernceCount, 0);
}
