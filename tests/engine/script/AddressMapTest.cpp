/*
 * Checks AddressMap, which finds a stored pointer by a key address alone or by a key and an owner
 * address. The tests fill it far enough to grow, replace values and then ask for pairs present and
 * absent.
 */
#include "engine/script/AddressMap.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Engine::AddressMap;

TEST(AddressMap, FindsEveryKeyAndPairThroughGrowthAndNothingElse) {
    // Neighbouring addresses (the worst case for a hash of pointers), each alone and paired.
    static std::array<int, 1000> keys{};
    static int owner = 0;
    AddressMap map;
    for (const int& k : keys) {
        map.Insert(&k, nullptr, &k);
        map.Insert(&k, &owner, &keys[0]);
    }
    map.Insert(&keys[3], nullptr, &keys[4]);  // replaces
    map.Insert(nullptr, nullptr, &keys[0]);   // ignored
    map.Insert(&keys[5], &keys[6], nullptr);  // ignored
    // Two entries for each of the 1000 keys make 2000: replacing a value adds none, nor do the
    // calls with a null key or a null value.
    EXPECT_EQ(map.Size(), 2 * keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(map.Find(&keys[i]), i == 3 ? &keys[4] : &keys[i]);
        EXPECT_EQ(map.Find(&keys[i], &owner), &keys[0]);
        // The key is present, but not with this owner.
        EXPECT_EQ(map.Find(&keys[i], &keys[i]), nullptr);
    }
    int other = 0;
    EXPECT_EQ(map.Find(&other), nullptr);
    EXPECT_EQ(map.Find(nullptr), nullptr);
    EXPECT_EQ(AddressMap().Find(&other), nullptr);
}

TEST(AddressMap, APairFoundAgainAfterItsValueWasReplacedGivesTheNewValue) {
    static std::array<int, 3> values{};
    static int key = 0;
    static int owner = 0;
    AddressMap map;
    map.Insert(&key, &owner, &values[0]);
    EXPECT_EQ(map.Find(&key, &owner), &values[0]);
    EXPECT_EQ(map.Find(&key, &owner), &values[0]);  // the same pair twice running
    EXPECT_EQ(map.Find(&key), nullptr);             // the key alone is another pair
    map.Insert(&key, &owner, &values[1]);
    EXPECT_EQ(map.Find(&key, &owner), &values[1]);
    static std::array<int, 100> more{};
    for (const int& k : more) map.Insert(&k, &owner, &values[2]);  // grows the table
    // Growth has to carry over the replaced value, not the first one.
    EXPECT_EQ(map.Find(&key, &owner), &values[1]);
}

}  // namespace
