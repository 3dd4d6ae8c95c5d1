// The point list control: the composed text of a row (the prefix and the attribute names of the object
// type in the code column, the default type for an unknown code), the tooltip of the cell under the
// mouse titled from it, and that the list's own work (sorting) keeps it row by row.

#include "points/ui/KxPtListCtrl.h"
#include "app/ui/KxCoreApp.h"
#include "objects/KxObjectTypes.h"
#include "tests/KxListTestHelpers.h"
#include "testsupport/KxRecordingCursor.h"

#include <gtest/gtest.h>

namespace
{
/// The control with its composed texts open to the tests.
class PtList : public KxPtListCtrl
{
public:
    using KxPtListCtrl::GetQuestText;
    /// The tooltip with the mouse over the cell, or `below` pixels under it.
    QString TipAt(kxw::RecordingCursor& cursor, int row, int column, int below = 0)
    {
        QRect cell;
        GetSubItemRect(row, column, kxw::LVIR_LABEL, &cell);
        cursor.SetPos(ClientToScreen(cell.center() + QPoint(0, below)));
        return GetTipText(nullptr);
    }
};

class KxPtListCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        KxObjectTypes* types = app.GetObjectTypes();
        // The fixture's type is made without the object-type dialog.
        types->EditNewObjectTypes(0);
        KxObjectType* stone = types->GetObjectType(QStringLiteral("GS"), 1, 0);
        stone->AddAttribute(QStringLiteral("Nummer"), 0);
        stone->AddAttribute(QStringLiteral("Material"), 0);
        KxObjectType* standard = types->GetDefObjectType(1);
        standard->ClearAttributes();
        standard->AddAttribute(QStringLiteral("Bemerkung"), 0);
        ASSERT_TRUE(owner.Create());
        ASSERT_EQ(list.Create(unsigned(kxtest::kListPlaceholder), &owner, nullptr), 1);
        list.MoveWindow(0, 0, 400, 200);
        list.SetTitle(QStringLiteral("Punkt|Code|Attribut 1|Attribut 2|"), 1);
        list.InsertItem(0, QStringLiteral("7|GS|12|Granit|"), 1);
        list.InsertItem(1, QStringLiteral("3|XY|Mauerecke||"), 2);
        list.InsertItem(2, QStringLiteral("5|gs|||"), 3);
        list.ShowPtTooltips(QStringLiteral("Punktname|Objektart"), 1);
    }
    void TearDown() override { owner.DestroyWindow(); }

    /// The attribute part expected after the prefix: the names, then empty parts up to MAXATT.
    static QString Attributes(const QStringList& names)
    {
        QStringList parts = names;
        while (parts.size() < KxObjectTypes::GetMaxAtt())
            parts << QString();
        return u'|' + parts.join(u'|');
    }

    KxCoreApp app;
    kxw::FakeScreenInfo screen;
    kxtest::ListOwner owner;
    PtList list;
};
} // namespace

TEST_F(KxPtListCtrlTest, TheComposedTextNamesTheAttributesOfTheRowsObjectType)
{
    ASSERT_GE(KxObjectTypes::GetMaxAtt(), 2);
    const QString prefix = QStringLiteral("Punktname|Objektart");
    EXPECT_EQ(list.GetQuestText(0), prefix + Attributes({"Nummer", "Material"}));
    EXPECT_EQ(list.GetQuestText(1), prefix + Attributes({"Bemerkung"})) << "an unknown code: the default type";
    EXPECT_EQ(list.GetQuestText(2), prefix + Attributes({"Nummer", "Material"})) << "codes ignore case";
}

TEST_F(KxPtListCtrlTest, TheTooltipOfACellIsTitledByTheAttributeName)
{
    kxw::RecordingCursor cursor;
    EXPECT_EQ(list.TipAt(cursor, 0, 2), QStringLiteral("Nummer"));
    EXPECT_EQ(list.TipAt(cursor, 1, 2), QStringLiteral("Bemerkung"));
    EXPECT_EQ(list.TipAt(cursor, 1, 0), QStringLiteral("Punktname"));
    EXPECT_EQ(list.TipAt(cursor, 2, 2, 100), QString()) << "below the rows";
}

TEST_F(KxPtListCtrlTest, SortedRowsKeepTheirOwnTypes)
{
    list.Sort(1, 0);
    QStringList codes;
    for (int row = 0; row < list.GetItemCount(); ++row)
        codes << list.GetItemText(row, 1);
    ASSERT_EQ(codes.size(), 3);
    const int unknown = static_cast<int>(codes.indexOf(QStringLiteral("XY")));
    ASSERT_GE(unknown, 0);
    EXPECT_TRUE(list.GetQuestText(unknown).endsWith(Attributes({"Bemerkung"})));
}
