// The list of a data-set editor over a small store: it holds the visible entries that the editor takes, each item
// with its entry; after a step that refills the list (as storing the entry being left may) the item selected before
// is selected again by its name, at its new place and with its new entry, or the item at its place when its name is
// gone; a deleted entry's place gives the name of the item now there, or of the last one. (Beside the tests of the
// editors that use it.)

#include "objects/ui/KxDataSetList.h"

#include "files/KxData.h"
#include "framework/ui/KxDialog.h"
#include "platform/KxDialogTemplate.h"

#include <gtest/gtest.h>

namespace kxdatasetlisttest
{
constexpr int kList = 4971;

class KxDataSetListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        data.SetScopes(2 | 8);
        for (const char* name : {"Bahn", "Graben", "Zaun"}) data.AddDataSet(QString::fromUtf8(name), 1, nullptr, 1);
        // Only the visible one of a name is listed.
        data.AddDataSet(QStringLiteral("Graben"), 3, nullptr, 0);
        ASSERT_TRUE(dialog.Create());
        ASSERT_TRUE(dialog.SubclassDlgItem(kList, &list));
        Fill();
    }
    void TearDown() override { dialog.DestroyWindow(); }
    /// Every entry but "Zaun".
    void Fill()
    {
        list.Fill(data, [](const KxDataSet& set) { return set.GetName() != QStringLiteral("Zaun"); });
    }
    QStringList Items() const
    {
        QStringList items;
        for (int index = 0; index < list.GetCount(); ++index) items << list.GetLBText(index);
        return items;
    }

    KxData data;
    KxDialog dialog{kxw::Dlg(4970, u"Liste").size(120, 80).dropList(kList).at(6, 6, 100, 60)};
    KxDataSetList list;
};
} // namespace kxdatasetlisttest

using kxdatasetlisttest::KxDataSetListTest;

TEST_F(KxDataSetListTest, HoldsTheVisibleEntriesTheEditorTakes)
{
    ASSERT_EQ(Items(), QStringList({QStringLiteral("Bahn"), QStringLiteral("Graben")}));
    for (int index = 0; index < list.GetCount(); ++index)
        EXPECT_EQ(list.EntryAt(index), data.GetDataSet(list.GetLBText(index), -1)) << index;
    EXPECT_EQ(list.EntryAt(2), nullptr);
    EXPECT_EQ(list.EntryAt(-1), nullptr);
    ASSERT_TRUE(list.SelectNameOrFirst(QStringLiteral("Graben")));
    EXPECT_EQ(list.GetCurSel(), 1);
    ASSERT_TRUE(list.SelectNameOrFirst(QStringLiteral("Mauer")));
    EXPECT_EQ(list.GetCurSel(), 0);
    list.Fill(data, [](const KxDataSet&) { return false; });
    EXPECT_FALSE(list.SelectNameOrFirst(QStringLiteral("Graben")));
}

TEST_F(KxDataSetListTest, TheSelectionFollowsItsNameThroughARefill)
{
    ASSERT_TRUE(list.SelectNameOrFirst(QStringLiteral("Graben")));
    int left = 0;
    // Leaving adds an entry before the selected one.
    EXPECT_EQ(list.Reselect([&] {
        ++left;
        data.AddDataSet(QStringLiteral("Acker"), 1, nullptr, 1);
        Fill();
    }),
              2);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(list.GetLBText(list.GetCurSel()), QStringLiteral("Graben"));
    // Leaving moves the selected name to another scope: the item of that name is selected, with its new entry.
    EXPECT_EQ(list.Reselect([&] {
        data.DeleteDataSet(QStringLiteral("Graben"), 1, 0);
        Fill();
    }),
              2);
    EXPECT_EQ(list.EntryAt(list.GetCurSel()), data.GetDataSet(QStringLiteral("Graben"), 3));
    // Leaving takes the selected name away: the item now at its place is selected.
    EXPECT_EQ(list.Reselect([&] {
        data.DeleteDataSetsOfKey(QStringLiteral("Graben"), 0);
        data.AddDataSet(QStringLiteral("Hecke"), 1, nullptr, 1);
        Fill();
    }),
              2);
    EXPECT_EQ(list.GetLBText(list.GetCurSel()), QStringLiteral("Hecke"));
    list.SetCurSel(-1);
    EXPECT_EQ(list.Reselect([&] { ++left; }), -1);
    EXPECT_EQ(left, 1) << "nothing selected, nothing left";
}

TEST_F(KxDataSetListTest, ThePlaceOfADeletedEntryGivesTheNameNowThereOrTheLast)
{
    EXPECT_EQ(list.NameNear(0), QStringLiteral("Bahn"));
    EXPECT_EQ(list.NameNear(1), QStringLiteral("Graben"));
    EXPECT_EQ(list.NameNear(5), QStringLiteral("Graben"));
    list.Fill(data, [](const KxDataSet&) { return false; });
    EXPECT_EQ(list.NameNear(0), QString());
}
