// Point store: single insertions and deletions inside full and partly filled blocks shift the later points of
// the block by one. Every field of every record - name, coordinates, validity, attribute text, user slots - must
// come through the shifts whole, at the real index a plain list kept beside the store gives, and every point
// must be found by its name at that index while the edits are pending in the name order and after it is sorted.

#include "app/ui/KxCoreApp.h"
#include "platform/KxWnd.h"
#include "points/KxPointArray.h"

#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
struct BlockShiftRecord
{
    QString name;
    double x;
    std::uint32_t validity;
    QString attributes;
    std::uint64_t slot0;
    std::uint64_t slot4;
};

class KxPointArrayBlockShiftTest : public ::testing::Test
{
protected:
    KxPointArrayBlockShiftTest()
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }

    BlockShiftRecord MakeRecord(int number)
    {
        // Every third point has an attribute text long enough to live on the heap, every fifth a slot row.
        const QString attributes =
            number % 3 == 0 ? QStringLiteral("Attribut %1 mit langem Text auf dem Heap").arg(number) : QString();
        return {QStringLiteral("S%1").arg(number), 1000.0 + number, number % 2 ? 7u : 0x87u, attributes,
                static_cast<std::uint64_t>(number) * 11, number % 5 == 0 ? static_cast<std::uint64_t>(number) : 0};
    }

    void Insert(std::int64_t position, int number)
    {
        const BlockShiftRecord record = MakeRecord(number);
        tagPTITEM item;
        const std::u16string name = record.name.toStdU16String();
        std::copy(name.begin(), name.end(), item.name);
        item.x = record.x;
        item.y = -record.x;
        item.z = 2.0 * record.x;
        item.validity = record.validity;
        item.info.attributes = record.attributes;
        item.userSlots[0] = record.slot0;
        item.userSlots[4] = record.slot4;
        ASSERT_GE(store.AddPoint(&item, position, nullptr, 1), 0);
        expected.insert(position < 0 ? expected.end() : expected.begin() + position, record);
    }

    void ExpectRecords(const char* when)
    {
        ASSERT_EQ(store.GetCount(), static_cast<std::int64_t>(expected.size())) << when;
        tagPTITEM item;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const BlockShiftRecord& record = expected[i];
            const auto index = static_cast<std::int64_t>(i);
            ASSERT_EQ(store.GetPoint(index, &item), 1) << when;
            ASSERT_EQ(QString::fromUtf16(item.name).trimmed(), record.name) << when << ", index " << i;
            ASSERT_EQ(item.x, record.x) << when << ", index " << i;
            ASSERT_EQ(item.y, -record.x) << when << ", index " << i;
            ASSERT_EQ(item.z, 2.0 * record.x) << when << ", index " << i;
            ASSERT_EQ(item.validity, record.validity) << when << ", index " << i;
            ASSERT_EQ(item.info.attributes, record.attributes) << when << ", index " << i;
            ASSERT_EQ(item.userSlots[0], record.slot0) << when << ", index " << i;
            ASSERT_EQ(item.userSlots[4], record.slot4) << when << ", index " << i;
            ASSERT_EQ(store.GetIndex(reinterpret_cast<const char16_t*>(record.name.utf16())), index)
                << when << ", index " << i;
        }
    }

    KxCoreApp app;
    kxw::Wnd mainWindow;
    KxPointArray store{100, 0};
    std::vector<BlockShiftRecord> expected;
};

TEST_F(KxPointArrayBlockShiftTest, RandomInsertionsAndDeletionsInsideBlocksKeepEveryRecordWhole)
{
    for (int i = 0; i < 950; ++i)
        Insert(-1, i);
    ExpectRecords("loaded");
    std::mt19937 random(77);
    int number = 950;
    for (int step = 0; step < 600; ++step) {
        const auto count = static_cast<std::int64_t>(expected.size());
        const std::int64_t index = std::uniform_int_distribution<std::int64_t>(0, count - 1)(random);
        if (step % 3 == 2) {
            ASSERT_EQ(store.DeletePoint(index), 1);
            expected.erase(expected.begin() + index);
        } else {
            Insert(index, number++);
        }
        if (step % 50 == 0)
            ExpectRecords("edited");
    }
    ExpectRecords("after the edits");
    store.SortNames();
    ExpectRecords("sorted");
}
} // namespace
