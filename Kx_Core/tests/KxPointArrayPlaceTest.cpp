// Point store: finding a point by its real index after single insertions and deletions, while the table of
// places is stale and the blocks' first indices answer, across empty blocks, and after the table is built again.

#include "app/ui/KxCoreApp.h"
#include "platform/KxWnd.h"
#include "points/KxPointArray.h"

#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace
{
class KxPointArrayPlaceTest : public ::testing::Test
{
protected:
    KxPointArrayPlaceTest()
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        for (int i = 0; i < 2000; ++i)
            Insert(-1, i);
    }

    /// Inserts a point whose x is its number at a real index (behind all others when negative).
    void Insert(std::int64_t position, int number)
    {
        const QString name = QStringLiteral("P%1").arg(number);
        store.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), 7, number, 0.0, 0.0, nullptr, nullptr,
                       position, nullptr, 1);
        expected.insert(position < 0 ? expected.end() : expected.begin() + position, number);
    }

    void Delete(std::int64_t index)
    {
        ASSERT_EQ(store.DeletePoint(index), 1);
        expected.erase(expected.begin() + index);
    }

    double XAt(std::int64_t index) const
    {
        tagPTITEM item;
        store.GetPoint(index, &item);
        return item.x;
    }

    /// A few lookups, fewer than rebuilding the table of places would take.
    void ExpectSome(const std::vector<std::int64_t>& indices, const char* step) const
    {
        for (const std::int64_t index : indices)
            EXPECT_EQ(XAt(index), expected[static_cast<std::size_t>(index)]) << step << ", index " << index;
    }

    void ExpectAll(const char* step) const
    {
        ASSERT_EQ(store.GetCount(), static_cast<std::int64_t>(expected.size())) << step;
        for (std::size_t k = 0; k < expected.size(); ++k)
            EXPECT_EQ(XAt(static_cast<std::int64_t>(k)), expected[k]) << step << ", index " << k;
    }

    KxCoreApp app;
    kxw::Wnd mainWindow;
    KxPointArray store{4, 0};
    std::vector<int> expected;
};
} // namespace

TEST_F(KxPointArrayPlaceTest, SingleEditsFindEveryPointBeforeAndAfterThePlaceTableIsBuiltAgain)
{
    ExpectAll("filled");
    // The four points of the second block go one by one: an empty block stays between full ones.
    for (int k = 0; k < 4; ++k) {
        Delete(4);
        ExpectSome({3, 4, 5}, "deleting the second block");
    }
    // The first block gives its last point away when it is full.
    Insert(2, 1000);
    ExpectSome({0, 2, 3, 4}, "inserting into a full block");
    Delete(0);
    ExpectSome({0, 3, 1900}, "deleting the first point");
    Insert(-1, 1001);
    ExpectSome({0, static_cast<std::int64_t>(expected.size()) - 1}, "appending");
    ExpectAll("after the single edits");
    // Once the table stands again, the next edit goes back to the blocks.
    Delete(1000);
    Insert(50, 1002);
    ExpectSome({49, 50, 51, 1000, 1001}, "editing after the table");
    ExpectAll("at the end");
}

// Insertions at the ends of blocks: behind a full block the point goes into the next one (or a new block when
// that is full too), behind a block with room it joins that block, and an emptied block takes a point inserted
// where it stands. Every point stays at its real index whatever block takes the new one.
TEST_F(KxPointArrayPlaceTest, InsertionsAtTheEndsOfBlocksKeepEveryRealIndex)
{
    for (int k = 0; k < 4; ++k)
        Delete(8); // the third block empty between full ones
    Delete(1);     // room in the first block
    int number = 5000;
    const auto last = [this] { return static_cast<std::int64_t>(expected.size()) - 1; };
    for (const std::int64_t position : {std::int64_t{3}, std::int64_t{7}, std::int64_t{8}, std::int64_t{0},
                                        std::int64_t{12}, std::int64_t{13}, std::int64_t{1000}, last(), last()}) {
        Insert(position, number++);
        ExpectSome({0, position > 0 ? position - 1 : 0, position, position + 1, last()}, "inserting");
    }
    ExpectAll("after the insertions");
}
