// The object type catalogue: fifty types give 31 rows on the first sheet (25.3 down to 1.3 cm) and 19 on a second
// one from 27.7 cm, closed by the line at 1.6 cm; a table whose local scope defines nothing gives only the standard
// type and the closing line; grouped by files, the groups of scopes 1 and 3 get their headings and scope 2 none; the
// sort by description keeps the table order of equal descriptions; a type without pattern draws its line sample to
// 9.7 cm and no box.

#include "KxProjectTestSupport.h"

#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "objtypes/KxObjectCatalogue.h"
#include "sheet/KxDrawSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace kxobjectcataloguetest
{
/// A text element of a sheet: its text and insertion point (cm on the sheet).
struct SheetText
{
    QString text;
    double x = 0.0;
    double y = 0.0;
};

std::vector<SheetText> Texts(KxDrawSheet& sheet)
{
    std::vector<SheetText> texts;
    // The elements form a linked list through pNext, so the texts come out in list order. Each
    // string is copied into a QString and does not depend on the sheet afterwards.
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawText) continue;
        const char16_t* text = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
        // The first two slots hold the insertion point in the coordinates of the drawing;
        // UtmToPlan turns them into centimetres on the sheet, the unit of the expected values.
        const KxPoint at = sheet.UtmToPlan(KxDrawDesc::Slots(e)[0], KxDrawDesc::Slots(e)[1]);
        texts.push_back({QString::fromUtf16(text, KxDrawDesc::TextLength(text)), at.x, at.y});
    }
    return texts;
}

/// The two-vertex polylines of a sheet as (x1, y1, x2, y2).
std::vector<std::array<double, 4>> Lines(KxDrawSheet& sheet)
{
    std::vector<std::array<double, 4>> lines;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawPolyline || KxDrawDesc::VertexCount(e) != 2) continue;
        const KxPoint from = sheet.UtmToPlan(KxDrawDesc::Slots(e)[0], KxDrawDesc::Slots(e)[1]);
        // A vertex takes four slots with its x and y in front, so the second vertex starts at slot
        // 4.
        const KxPoint to = sheet.UtmToPlan(KxDrawDesc::Slots(e)[4], KxDrawDesc::Slots(e)[5]);
        lines.push_back({from.x, from.y, to.x, to.y});
    }
    return lines;
}

/// The descriptions "Typ ..." of the rows of a sheet (x = 10.5 cm), with their heights.
std::vector<double> RowHeights(KxDrawSheet& sheet)
{
    std::vector<double> heights;
    // The prefix and the column x = 10.5 keep headings and the standard type out. A test that
    // counts rows this way must give its types descriptions starting with "Typ ". The heights
    // follow the element order, so front() is the first row drawn.
    for (const SheetText& t : Texts(sheet))
        if (t.text.startsWith(QStringLiteral("Typ ")) && std::abs(t.x - 10.5) < 1e-9) heights.push_back(t.y);
    return heights;
}

// Looks for a horizontal line across the full width, from x = 2.0 to x = 20.0. The ends are
// compared in that order, so a line drawn from right to left would not be found.
bool HasLine(KxDrawSheet& sheet, double y)
{
    for (const auto& l : Lines(sheet))
        if (std::abs(l[0] - 2.0) < 1e-9 && std::abs(l[2] - 20.0) < 1e-9 && std::abs(l[1] - y) < 1e-9 &&
            std::abs(l[3] - y) < 1e-9)
            return true;
    return false;
}

class KxObjectCatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These names are label text for scopes 1 to 3: the headings show the full path of a file
        // or, for the project, its folder /projekt. The types themselves are added in memory by
        // Add.
        types.SetFileNames(QString(), QStringLiteral("/global/OBJTYPE.DAT"), QStringLiteral("/regional/OBJTYPE.DAT"),
                           QStringLiteral("/projekt/OBJTYPE.DAT"), 0);
    }
    void Add(const QString& code, const QString& description, int scope)
    {
        // The description is set while the type is still owned here; the move then passes it to
        // the table. A failed ASSERT leaves Add and not the calling test.
        std::unique_ptr<KxObjectType> type = types.CreateNewObjectType(code);
        type->SetDescription(description);
        ASSERT_TRUE(types.AddObjectType(std::move(type), scope));
    }
    KxObjectTypes types;
    KxDrawDoc doc{KxCoreServices::Get()};
};

TEST_F(KxObjectCatalogueTest, FiftyTypesGive31RowsOnTheFirstSheetAnd19OnASecond)
{
    for (int k = 1; k <= 50; ++k) {
        // Two digits with a leading zero make the order of the texts equal to the order of the
        // numbers: T02 sorts before T10, while T2 would sort after it.
        const QString number = QStringLiteral("%1").arg(k, 2, 10, QChar(u'0'));
        Add(QStringLiteral("T") + number, QStringLiteral("Typ ") + number, 3);
    }
    KxObjectCatalogue::Options options;
    options.show = KxObjectCatalogue::kFromProject;
    options.sort = KxObjectCatalogue::kByCode;
    const KxObjectCatalogue::Result result = KxObjectCatalogue::Draw(doc, types, options);
    // Stops the test unless there are two sheets, since the second one is dereferenced below.
    ASSERT_EQ(result.sheets, 2);
    EXPECT_EQ(result.rows, 50);
    ASSERT_EQ(doc.GetSheetCount(-1), 2);
    const std::vector<double> first = RowHeights(*doc.GetSheet(0));
    const std::vector<double> second = RowHeights(*doc.GetSheet(1));
    // Rows are 0.8 cm apart. From 25.3 cm, thirty steps lead down to 1.3 cm, which makes 31 rows;
    // the other 19 start at 27.7 cm on the next sheet and end at 13.3 cm. The first sheet begins
    // lower because its heading stands at 26.1 cm.
    ASSERT_EQ(first.size(), 31u);
    ASSERT_EQ(second.size(), 19u);
    EXPECT_NEAR(first.front(), 25.3, 1e-9);
    EXPECT_NEAR(first.back(), 25.3 - 30 * 0.8, 1e-9) << "the last row at 1.3 cm";
    EXPECT_NEAR(second.front(), 27.7, 1e-9);
    EXPECT_NEAR(second.back(), 27.7 - 18 * 0.8, 1e-9);
    // The closing line belongs to the last sheet. On the first one the rows run on past that
    // height, down to 1.3 cm.
    EXPECT_FALSE(HasLine(*doc.GetSheet(0), 1.6));
    EXPECT_TRUE(HasLine(*doc.GetSheet(1), 1.6)) << "the closing line";
    const std::vector<SheetText> texts = Texts(*doc.GetSheet(0));
    const auto heading = std::find_if(texts.begin(), texts.end(), [](const SheetText& t) {
        return t.text == QStringLiteral("Alle Objektarten aus Sicht des Projektverzeichnisses /projekt");
    });
    ASSERT_NE(heading, texts.end());
    EXPECT_NEAR(heading->y, 26.1, 1e-9);
    EXPECT_EQ(doc.GetSheetIndex(), 0) << "the first catalogue sheet is current";
}

TEST_F(KxObjectCatalogueTest, WithoutLocalTypesOnlyTheStandardTypeAndTheClosingLine)
{
    // A type in scope 1 alone is there to be left out: its description starts with "Typ ", so
    // RowHeights would find it if it were drawn.
    Add(QStringLiteral("G1"), QStringLiteral("Typ global"), 1);
    const KxObjectCatalogue::Result result = KxObjectCatalogue::Draw(doc, types, {});
    ASSERT_EQ(result.sheets, 1);
    // The standard type is drawn but not counted as a row.
    EXPECT_EQ(result.rows, 0);
    KxDrawSheet& sheet = *doc.GetSheet(0);
    EXPECT_TRUE(RowHeights(sheet).empty());
    EXPECT_TRUE(HasLine(sheet, 1.6));
    EXPECT_TRUE(HasLine(sheet, 27.5));
    QStringList texts;
    for (const SheetText& t : Texts(sheet))
        texts << t.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("Standardtyp")));
    // Joining the texts lets one search cover them all, and the heading for the view from the
    // project folder must be in none of them.
    EXPECT_FALSE(texts.join(u'\n').contains(QStringLiteral("Projektverzeichnisses")));
}

TEST_F(KxObjectCatalogueTest, GroupedByFilesOnlyTheScopesThatHoldTypesGetHeadings)
{
    Add(QStringLiteral("G1"), QStringLiteral("Typ global"), 1);
    Add(QStringLiteral("L1"), QStringLiteral("Typ lokal"), 3);
    KxObjectCatalogue::Options options;
    options.show = KxObjectCatalogue::kByScope;
    const KxObjectCatalogue::Result result = KxObjectCatalogue::Draw(doc, types, options);
    ASSERT_EQ(result.sheets, 1);
    EXPECT_EQ(result.rows, 2);
    // Keyed by text, so a text drawn twice would keep its last height; the texts looked up here
    // differ from each other.
    std::map<QString, double> at;
    for (const SheetText& t : Texts(*doc.GetSheet(0)))
        at[t.text] = t.y;
    // Presence is asserted before the heights are read, because operator[] on a missing key would
    // insert 0.0 and report a wrong height instead of a missing heading.
    ASSERT_TRUE(at.count(QStringLiteral("Objektarten von Datei /global/OBJTYPE.DAT")));
    ASSERT_TRUE(at.count(QStringLiteral("Objektarten von Datei /projekt/OBJTYPE.DAT")));
    EXPECT_FALSE(at.count(QStringLiteral("Objektarten von Datei /regional/OBJTYPE.DAT")));
    // Headings and rows share the 0.8 cm step: 26.1, 25.3, 24.5 and 23.7. The empty scope 2 takes
    // up no space between the two groups.
    EXPECT_NEAR(at[QStringLiteral("Objektarten von Datei /global/OBJTYPE.DAT")], 26.1, 1e-9);
    EXPECT_NEAR(at[QStringLiteral("Typ global")], 25.3, 1e-9);
    EXPECT_NEAR(at[QStringLiteral("Objektarten von Datei /projekt/OBJTYPE.DAT")], 24.5, 1e-9);
    EXPECT_NEAR(at[QStringLiteral("Typ lokal")], 23.7, 1e-9);
}

TEST_F(KxObjectCatalogueTest, SortByDescriptionIsStableAndByCodeKeepsTheTableOrder)
{
    // Two pairs of equal descriptions are interleaved. Sorted by description, Baum gives B, D and
    // Zaun gives A, C; a sort that is not stable could swap the codes within a pair.
    Add(QStringLiteral("A"), QStringLiteral("Zaun"), 3);
    Add(QStringLiteral("B"), QStringLiteral("Baum"), 3);
    Add(QStringLiteral("C"), QStringLiteral("Zaun"), 3);
    Add(QStringLiteral("D"), QStringLiteral("Baum"), 3);
    // Asks GroupTypes directly for scope 3, so the order is tested without drawing a sheet.
    const auto codes = [&](int sort) {
        QStringList list;
        for (KxObjectType* type : KxObjectCatalogue::GroupTypes(types, 3, sort))
            list << type->GetCode();
        return list;
    };
    EXPECT_EQ(codes(KxObjectCatalogue::kByCode), (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(codes(KxObjectCatalogue::kByDescription), (QStringList{"B", "D", "A", "C"}));
}

TEST_F(KxObjectCatalogueTest, ATypeWithoutPatternDrawsItsLineSampleTo9Point7)
{
    Add(QStringLiteral("L1"), QStringLiteral("Typ lokal"), 3);
    KxObjectCatalogue::Draw(doc, types, {});
    // The flag guards against an empty pass: without it the test would succeed if no line lay at
    // the height of the row.
    bool sample = false;
    // The single local type stands in the first row at 25.3 cm, so a two-vertex line at that
    // height is its sample, and l[2] is the right end.
    for (const auto& l : Lines(*doc.GetSheet(0)))
        if (std::abs(l[1] - 25.3) < 1e-9 && std::abs(l[3] - 25.3) < 1e-9) {
            EXPECT_NEAR(l[2], 9.7, 1e-9);
            sample = true;
        }
    EXPECT_TRUE(sample);
    int areas = 0;
    for (const tagDRAWDESC* e = doc.GetSheet(0)->GetElements(); e; e = e->pNext)
        areas += e->nType == kDrawArea;
    EXPECT_EQ(areas, 0) << "no pattern box";
}
} // namespace kxobjectcataloguetest
