// Numbering selected symbols: counting names on (widths, carries, names without digits, counting down), the name
// mask with <N>, the 16-character limit, and the renaming of a sheet's selection in its selection order with code
// and attributes kept, locked symbols skipped, in one undo step.

#include "elements/KxSymbolNumbering.h"

#include "KxDrawSheetTestSupport.h"
#include "engine/KxSymbolRename.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>

namespace kxsymbolnumberingtest
{

// Provides a sheet with an open and a locked layer. Add() fills it with selected symbols, and
// Texts() reads the result back for comparison.
class KxSymbolNumberingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sheet.SetLayers(&layers);
        const double params[8] = {0.0, 0.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
        sheet.Start(params, 0, 1, 1);
        open = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("OFFEN"), 1), 0);
        locked = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("FEST"), 1), 0);
        locked->SetLock(1);
    }

    /// A selected symbol at x with the text.
    tagDRAWDESC* Add(double x, const QString& text, KxLayer* layer = nullptr)
    {
        // Renamed() returns a new element and leaves the plain one to the caller, which has to
        // free it.
        tagDRAWDESC* plain = kxsheettest::Symbol(x);
        tagDRAWDESC* e = KxSymbolRename::Renamed(plain, text);
        KxDrawBase::FreeElement(plain);
        // The layer is set before the symbol goes into the sheet; it decides whether numbering
        // passes the symbol over as locked.
        e->pLayer = layer ? layer : open;
        sheet.AddElement(e, 0);
        sheet.SelectElement(e);
        return e;
    }

    /// The texts of the sheet's symbols from head to tail.
    QStringList Texts() const
    {
        // Name and rest together give the full text again, "A" and "|GP|Stein|alt" for example.
        // Unselected symbols are included, and one without text gives an empty string.
        QStringList texts;
        for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext)
            texts << KxSymbolRename::NameOf(e) + KxSymbolRename::RestOf(e);
        return texts;
    }

    // Declared before the sheet and so destroyed after it, since the sheet is given its address.
    KxLayers layers{1};
    KxLayer* open = nullptr;
    KxLayer* locked = nullptr;
    KxDrawSheet sheet{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
};

TEST_F(KxSymbolNumberingTest, NamesCountOnKeepingTheirWidth)
{
    // Leading zeros keep the width until a carry needs more digits. "P00" gets a 1 appended like a
    // name without digits, surrounding blanks go, and at 16 characters the front gives way:
    // "ABCDEFGHIJKLMNO10" would have 17, so the "A" is dropped.
    const struct
    {
        const char* name;
        int step;
        const char* next;
    } cases[] = {
        {"P1", 1, "P2"},
        {"P007", 1, "P008"},
        {"P099", 1, "P100"},
        {"P9", 1, "P10"},
        {"K0099", 5, "K0104"},
        {"K0104", 5, "K0109"},
        {"PA", 1, "PA1"},
        {"P10", -1, "P9"},
        {"P00", 1, "P001"},
        {"12", 3, "15"},
        {" P5 ", 1, "P6"},
        {"P1", -2, "P-1"},
        {"ABCDEFGHIJKLMNO9", 1, "BCDEFGHIJKLMNO10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxSymbolNumbering::IncrementNumber(QString::fromLatin1(c.name), c.step), QString::fromLatin1(c.next))
            << c.name << " + " << c.step;
}

TEST_F(KxSymbolNumberingTest, TheEndNameIsTheStartCountedOverTheSelection)
{
    // The count includes the start: P1, P2, P3. With step 5 the names run K0099, K0104, K0109.
    EXPECT_EQ(KxSymbolNumbering::LastName(QStringLiteral("P1"), 1, 3), QStringLiteral("P3"));
    EXPECT_EQ(KxSymbolNumbering::LastName(QStringLiteral("K0099"), 5, 3), QStringLiteral("K0109"));
    EXPECT_EQ(KxSymbolNumbering::LastName(QStringLiteral("P1"), 1, 1), QStringLiteral("P1"));
    EXPECT_EQ(KxSymbolNumbering::LastName(QString(), 1, 5), QString());
}

TEST_F(KxSymbolNumberingTest, TheMaskPutsTheNameInPlaceOfN)
{
    EXPECT_EQ(KxSymbolNumbering::MaskedName(QStringLiteral("PP_<N>"), QStringLiteral("12")), QStringLiteral("PP_12"));
    // Blanks around the name are removed before it goes into the mask.
    EXPECT_EQ(KxSymbolNumbering::MaskedName(QStringLiteral("PP_<N>"), QStringLiteral(" 7 ")), QStringLiteral("PP_7"));
    // "Grenzpunktnr_12345" has 18 characters.
    EXPECT_EQ(KxSymbolNumbering::MaskedName(QStringLiteral("Grenzpunktnr_<N>"), QStringLiteral("12345")),
              QStringLiteral("enzpunktnr_12345"));
    // The placeholder lacks its closing bracket, so the mask is invalid and yields an empty name.
    EXPECT_FALSE(KxSymbolNumbering::IsValidMask(QStringLiteral("PP_<N")));
    EXPECT_EQ(KxSymbolNumbering::MaskedName(QStringLiteral("PP_<N"), QStringLiteral("12")), QString());
}

TEST_F(KxSymbolNumberingTest, TheSelectionIsNumberedInItsOrderInOneUndoStep)
{
    Add(1.0, QStringLiteral("A|GP|Stein|alt"));
    Add(2.0, QStringLiteral("B"));
    Add(3.0, QStringLiteral("C||nur Attribut"));
    Add(4.0, QStringLiteral("D|GP"), locked);
    // Added without being selected, so it must come through unchanged; it is the empty text at the
    // end of the list.
    tagDRAWDESC* unselected = kxsheettest::Symbol(5.0);
    sheet.AddElement(unselected, 0);
    const QStringList before = Texts();
    // The numbers follow the order in which the sheet hands out its selection; the locked symbol keeps its name.
    std::map<double, QString> number;
    // The expected names are worked out from the sheet's own selection order, keyed by the
    // symbol's x, so the test does not assume that this is the order of adding.
    int next = 1;
    for (std::int64_t i = 0; i < sheet.GetSelectedCount(nullptr, 0, 0); ++i) {
        tagDRAWDESC* e = sheet.GetSelectedElement(i);
        if (!sheet.IsLockedItem(e)) number[KxDrawDesc::Slots(e)[0]] = QStringLiteral("P%1").arg(next++);
    }

    // The result counts the renamed symbols: four are selected, one of them is locked.
    EXPECT_EQ(KxSymbolNumbering::NumberFrom(sheet, QStringLiteral("P1"), 1), 3);
    EXPECT_EQ(Texts(),
              (QStringList{number[1.0] + QStringLiteral("|GP|Stein|alt"), number[2.0],
                           number[3.0] + QStringLiteral("||nur Attribut"), QStringLiteral("D|GP"), QString()}));
    // Looking up a missing x would give an empty name, so this makes sure that the three numbers
    // were really handed out, once each.
    QStringList names = {number[1.0], number[2.0], number[3.0]};
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")}));
    ASSERT_TRUE(kxsheettest::UndoStep(sheet));
    EXPECT_EQ(Texts(), before);
    // Nothing is left to undo, so the three renamings formed a single step and adding the symbols
    // left none.
    EXPECT_FALSE(sheet.CanUndo());
}

TEST_F(KxSymbolNumberingTest, TheMaskRenamesEachByItsOwnName)
{
    Add(1.0, QStringLiteral("12|GP"));
    Add(2.0, QStringLiteral("7"));
    // Only the name goes into the mask; the code after "|" stays as it was.
    EXPECT_EQ(KxSymbolNumbering::NumberByMask(sheet, QStringLiteral("PP_<N>")), 2);
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("PP_12|GP"), QStringLiteral("PP_7")}));
    // An invalid mask renames nothing and returns 0, so the names from the first run remain.
    EXPECT_EQ(KxSymbolNumbering::NumberByMask(sheet, QStringLiteral("PP_<N")), 0);
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("PP_12|GP"), QStringLiteral("PP_7")}));
}
} // namespace kxsymbolnumberingtest
