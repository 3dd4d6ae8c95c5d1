// Point store: the memory of its blocks. A store that grows past a few megabytes takes its blocks from
// large-page slabs; blocks are freed and taken again when points are deleted, inserted in the middle,
// compressed and when the store is emptied and loaded anew. After each step the points in storage order
// must equal a plain list kept beside the store.

#include "app/ui/KxCoreApp.h"
#include "platform/KxWnd.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
struct PoolPoint
{
    std::u16string name;
    double x;
};

class KxPointArrayPoolTest : public ::testing::Test
{
protected:
    void SetUp() override { app.SetMainWnd(&mainWindow); }

    static std::u16string PoolName(int number) { return QString::number(number).toStdU16String(); }

    void Load(KxPointArray& store, int count, int first)
    {
        store.InitFastLoad();
        for (int i = 0; i < count; ++i) {
            const std::u16string name = PoolName(first + i);
            store.AddPoint(name.c_str(), first + i + 0.5, 7.0, 1.0, 7, nullptr, nullptr);
            model.push_back({name, first + i + 0.5});
        }
        store.FinishFastLoad(KxFeedback::Default());
    }

    /// Every point of the store in storage order against the list: name and x.
    void ExpectStoreEqualsModel(KxPointArray& store, const char* step) const
    {
        ASSERT_EQ(store.GetCount(), static_cast<std::int64_t>(model.size())) << step;
        for (std::size_t i = 0; i < model.size(); ++i) {
            double x = 0, y = 0, z = 0;
            store.GetPoint(static_cast<std::int64_t>(i), &x, &y, &z);
            ASSERT_EQ(store.GetName(static_cast<std::int64_t>(i)).trimmed().toStdU16String(), model[i].name)
                << step << ", point " << i;
            ASSERT_EQ(x, model[i].x) << step << ", point " << i;
        }
    }

    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    std::vector<PoolPoint> model;
};
} // namespace

TEST_F(KxPointArrayPoolTest, BlocksFromSlabsKeepEveryPointThroughDeletesInsertsAndReloads)
{
    // 60000 points in blocks of 1000 (104 kB each): the first 4 MB of blocks are plain heap memory, the
    // others come from a slab, so deletes and inserts move points across both kinds of block.
    KxPointArray store(1000, 0);
    Load(store, 60000, 1);
    ExpectStoreEqualsModel(store, "load");

    // Every third point of a range over the border between plain and slab blocks goes; blocks thin out
    // and are compressed.
    std::vector<std::int64_t> gone;
    for (std::int64_t i = 30000; i < 50000; i += 3)
        gone.push_back(i);
    store.DeletePoints(gone.data(), static_cast<std::int64_t>(gone.size()));
    for (auto it = gone.rbegin(); it != gone.rend(); ++it)
        model.erase(model.begin() + *it);
    ExpectStoreEqualsModel(store, "delete");

    // Inserts in the middle of full blocks push points into the next block, and new blocks are taken.
    std::mt19937 random(1812);
    for (int k = 0; k < 800; ++k) {
        const auto at = std::uniform_int_distribution<std::int64_t>(0, store.GetCount())(random);
        const std::u16string name = PoolName(100000 + k);
        store.AddPoint(name.c_str(), 3, 100000.0 + k, 7.0, 0.0, nullptr, nullptr, at, nullptr, 1);
        model.insert(model.begin() + at, {name, 100000.0 + k});
    }
    ExpectStoreEqualsModel(store, "insert");

    // Emptied, the slabs go; a second load takes them anew.
    store.Empty();
    model.clear();
    EXPECT_EQ(store.GetCount(), 0);
    Load(store, 45000, 200000);
    ExpectStoreEqualsModel(store, "reload");
}

TEST_F(KxPointArrayPoolTest, BlocksLargerThanASlabEachTakeTheirOwn)
{
    // Blocks of 330000 points (34.3 MB) are larger than the least slab (32 MB): each block gets a slab of its
    // own, the second block a second slab.
    KxPointArray store(330000, 0);
    Load(store, 340000, 1);
    ExpectStoreEqualsModel(store, "load");
}
