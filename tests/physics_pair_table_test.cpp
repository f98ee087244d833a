#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

#include "platform/physics/PairTable.h"

namespace {

// The contact bookkeeping's table against a std::unordered_map, through growth and many erases
// (backward-shift deletion must keep every probe chain intact, across the array's end too).
TEST(PhysicsPairTable, AgreesWithAMapThroughInsertsAndErases) {
    PairTable<int> table;
    std::unordered_map<uint64_t, int> reference;
    std::mt19937_64 random(7);
    for (int round = 0; round < 20000; ++round) {
        // Few distinct keys, so that chains form and erases hit present keys often.
        const uint64_t key = 1 + random() % 300;
        switch (random() % 3) {
            case 0:
            case 1:
                table.Insert(key, round);
                reference[key] = round;
                break;
            case 2:
                table.Erase(key);
                reference.erase(key);
                break;
        }
        if (round % 97 == 0) {
            for (uint64_t k = 1; k <= 300; ++k) {
                const int* got = table.Find(k);
                auto it = reference.find(k);
                ASSERT_EQ(got != nullptr, it != reference.end()) << "key " << k << " round " << round;
                if (got) {
                    ASSERT_EQ(*got, it->second);
                }
            }
        }
    }
    table.Clear();
    EXPECT_EQ(table.Find(5), nullptr);
}

}  // namespace
