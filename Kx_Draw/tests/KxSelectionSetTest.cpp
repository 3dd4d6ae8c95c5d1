// KxSelectionSet against a std::set ordered by address, the store it replaces: after every step of long random
// runs of adding, removing, toggling, filtering and walking, both hold the same members and walk them in the same
// order; and the walks a plan task makes over a large selection (replacing each member by a new one) keep that order.

#include "sheet/KxSelectionSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace
{
/// Addresses that stand for records (the set never reads through them): aligned like records, in blocks as a pool
/// hands them out, with gaps between the blocks and the blocks not in address order.
std::vector<tagDRAWDESC*> Addresses(std::size_t count, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::vector<tagDRAWDESC*> addresses;
    std::set<std::uintptr_t> taken;
    std::uintptr_t next = 0x10000000;
    while (addresses.size() < count) {
        const std::uintptr_t block = 0x10000000 + (random() % 4096) * 0x40000;
        next = random() % 3 == 0 ? block : next;
        for (int k = 0; k < 64 && addresses.size() < count; ++k) {
            next += 16 * (1 + random() % 20);
            if (taken.insert(next).second) addresses.push_back(reinterpret_cast<tagDRAWDESC*>(next));
        }
    }
    return addresses;
}

void ExpectSame(const KxSelectionSet& set, const std::set<tagDRAWDESC*>& oracle)
{
    ASSERT_EQ(set.size(), oracle.size());
    ASSERT_EQ(set.empty(), oracle.empty());
    ASSERT_TRUE(std::equal(set.begin(), set.end(), oracle.begin(), oracle.end()));
}
} // namespace

TEST(KxSelectionSetTest, RandomRunsKeepTheMembersAndTheAddressOrderOfAnOrderedSet)
{
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        const std::vector<tagDRAWDESC*> addresses = Addresses(3000, seed);
        std::mt19937_64 random(seed * 7919);
        // Few addresses make removals hit members often; many make long runs of additions out of order.
        const std::size_t pool = seed % 2 ? 200 : addresses.size();
        KxSelectionSet set;
        std::set<tagDRAWDESC*> oracle;
        for (int step = 0; step < 20000; ++step) {
            tagDRAWDESC* e = addresses[random() % pool];
            switch (random() % 16) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4:
                ASSERT_EQ(set.Insert(e), oracle.insert(e).second);
                break;
            case 5:
            case 6:
            case 7:
            case 8:
                ASSERT_EQ(set.Erase(e), oracle.erase(e) != 0);
                break;
            case 9:
            case 10:
                if (!set.Erase(e)) set.Insert(e);
                if (oracle.erase(e) == 0) oracle.insert(e);
                break;
            case 11:
                ASSERT_EQ(set.Contains(e), oracle.count(e) != 0);
                break;
            case 12: {
                const std::uintptr_t bit = 16u << (random() % 4);
                const auto odd = [bit](const tagDRAWDESC* m) {
                    return (reinterpret_cast<std::uintptr_t>(m) & bit) != 0;
                };
                ASSERT_EQ(set.EraseIf(odd), std::erase_if(oracle, odd));
                break;
            }
            case 13:
                if (random() % 50 == 0) {
                    set.Clear();
                    oracle.clear();
                }
                break;
            default:
                // Rare walks over the many addresses leave long runs added out of order to sort.
                if (pool < addresses.size() || random() % 256 == 0) ExpectSame(set, oracle);
                break;
            }
            ASSERT_EQ(set.size(), oracle.size());
        }
        ExpectSame(set, oracle);
        for (tagDRAWDESC* e : addresses)
            ASSERT_EQ(set.Contains(e), oracle.count(e) != 0);
    }
}

TEST(KxSelectionSetTest, ReplacingEachMemberOfALargeSelectionWalksTheNewMembersInAddressOrder)
{
    // As the selection property editor does: walk a copy of the members, put a new record in place of each.
    const std::vector<tagDRAWDESC*> addresses = Addresses(40000, 9);
    KxSelectionSet set;
    std::set<tagDRAWDESC*> oracle;
    for (std::size_t i = 0; i < addresses.size() / 2; ++i) {
        set.Insert(addresses[i]);
        oracle.insert(addresses[i]);
    }
    const std::vector<tagDRAWDESC*> walked(set.begin(), set.end());
    for (std::size_t i = 0; i < walked.size(); ++i) {
        tagDRAWDESC* copy = addresses[addresses.size() / 2 + i];
        ASSERT_TRUE(set.Erase(walked[i]));
        ASSERT_TRUE(set.Insert(copy));
        oracle.erase(walked[i]);
        oracle.insert(copy);
    }
    ExpectSame(set, oracle);
}

TEST(KxSelectionSetTest, SwapExchangesTheMembersAndAnEmptySetHasNone)
{
    const std::vector<tagDRAWDESC*> addresses = Addresses(10, 5);
    KxSelectionSet a;
    KxSelectionSet b;
    EXPECT_FALSE(a.Insert(nullptr));
    EXPECT_FALSE(a.Erase(addresses[0]));
    EXPECT_FALSE(a.Contains(addresses[0]));
    EXPECT_EQ(a.begin(), a.end());
    a.Insert(addresses[3]);
    a.Insert(addresses[1]);
    b.Insert(addresses[2]);
    a.Swap(b);
    EXPECT_EQ(std::vector<tagDRAWDESC*>(a.begin(), a.end()), std::vector<tagDRAWDESC*>{addresses[2]});
    EXPECT_EQ(std::vector<tagDRAWDESC*>(b.begin(), b.end()), (std::vector<tagDRAWDESC*>{addresses[1], addresses[3]}));
    EXPECT_TRUE(b.Contains(addresses[1]));
    EXPECT_FALSE(b.Contains(addresses[2]));
}

TEST(KxSelectionSetTest, MembersRemovedFromALongUnwalkedRunAndAddedAgainWalkOnceOrNotAtAll)
{
    // No walk between the additions: every removal meets a long run added out of order.
    const std::vector<tagDRAWDESC*> addresses = Addresses(500, 11);
    KxSelectionSet set;
    std::set<tagDRAWDESC*> oracle;
    for (tagDRAWDESC* e : addresses) {
        set.Insert(e);
        oracle.insert(e);
    }
    for (std::size_t i = 0; i < addresses.size(); i += 3) {
        ASSERT_TRUE(set.Erase(addresses[i]));
        oracle.erase(addresses[i]);
    }
    // Added again (some twice removed and added again), removed twice, and a removed one toggled back.
    for (std::size_t i = 0; i < addresses.size(); i += 6) {
        ASSERT_TRUE(set.Insert(addresses[i]));
        oracle.insert(addresses[i]);
    }
    for (std::size_t i = 0; i < addresses.size(); i += 12) {
        ASSERT_TRUE(set.Erase(addresses[i]));
        ASSERT_FALSE(set.Erase(addresses[i]));
        ASSERT_TRUE(set.Insert(addresses[i]));
        ASSERT_FALSE(set.Insert(addresses[i]));
    }
    for (std::size_t i = 3; i < addresses.size(); i += 6) {
        ASSERT_FALSE(set.Contains(addresses[i]));
        ASSERT_FALSE(set.Erase(addresses[i]));
    }
    ExpectSame(set, oracle);
    // After the walk the removals find their entries in the sorted part.
    for (std::size_t i = 1; i < addresses.size(); i += 3) {
        ASSERT_TRUE(set.Erase(addresses[i]));
        oracle.erase(addresses[i]);
    }
    ExpectSame(set, oracle);
}

TEST(KxSelectionSetTest, TogglingOneMemberOfALongUnwalkedRunManyTimesWalksItOnce)
{
    const std::vector<tagDRAWDESC*> addresses = Addresses(100, 12);
    KxSelectionSet set;
    for (tagDRAWDESC* e : addresses)
        set.Insert(e);
    for (int round = 0; round < 100000; ++round) {
        ASSERT_TRUE(set.Erase(addresses[7]));
        ASSERT_TRUE(set.Insert(addresses[7]));
    }
    EXPECT_EQ(set.size(), addresses.size());
    std::vector<tagDRAWDESC*> sorted = addresses;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::vector<tagDRAWDESC*>(set.begin(), set.end()), sorted);
}
