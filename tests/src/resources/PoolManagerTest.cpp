#include "src/resources/PoolManager.h"

#include <gtest/gtest.h>

namespace {

struct Plain {
    int tag = 0;
};

TEST(PoolManager, ClassObjectsAndValueBoxesShareTheOnePool) {
    Quarn::PoolManager pm;
    auto a = pm.DequeueVarObject<Plain>();
    pm.EnqueueVarObject(a);
    EXPECT_EQ(pm.DequeueClassObject<Plain>(), a);
    pm.EnqueueClassObject(a);
    EXPECT_EQ(pm.ClassObjectPool.IdleCount<Plain>(), 1u);
    pm.SetClassObjectResideCount<Plain>(0);
    pm.ReleaseClassObjectPool();
    EXPECT_EQ(pm.ClassObjectPool.IdleCount<Plain>(), 0u);
    pm.Dispose();
    EXPECT_FALSE(pm.ClassObjectPool.HasQueue<Plain>());
}

}  // namespace
