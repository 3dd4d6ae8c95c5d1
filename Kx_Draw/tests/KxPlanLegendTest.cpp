// The legends on A4 page sheets of a drawing document, element by element: the point list's head, column titles,
// rows and box with the geometry worked out by hand below (text height h = 0.18 cm, free rectangle 2, 1, 20, 27.7),
// the page breaks at the pitch 1.7 h (by hand, and for other heights against numpy: tests/data/plangen/legend_pages.py),
// unsure positions in parentheses, the box width of the list without heights;
// the object types used by points and lines at their x positions with a cut symbol and a composed pen; no terrain
// model, no terrain legend.

#include "KxCoorTestSupport.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxObjectTypePro.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "objects/KxObjectType.h"
#include "plangen/KxDocPlanPages.h"
#include "plangen/KxPlanLegend.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kxplanlegendtest
{
struct Text
{
    QString text;
    double x = 0.0;
    double y = 0.0;
    int align = 0;
    double height = 0.0;
};

struct Line
{
    std::vector<double> xs;
    std::vector<double> ys;
    std::uint32_t pen = 0;
    QString layer;
};

/// The elements of one page below its head (the head line and the title at y > 27.7 are the document's).
struct Page
{
    std::vector<Text> texts;
    std::vector<Line> lines;
    std::vector<Line> areas;
    std::vector<const tagDRAWDESC*> symbols;
};

Page Read(KxDrawSheet& sheet)
{
    Page page;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        const double* s = KxDrawDesc::Slots(e);
        if (e->nType == kDrawText && s[1] <= 27.7) {
            page.texts.push_back({QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots)), s[0], s[1],
                                  int(e->nInfo), s[KxDrawDesc::kTextHeight]});
        } else if (e->nType == kDrawPolyline || e->nType == kDrawArea) {
            Line line;
            const double* v = s;
            for (std::int64_t k = 0; k < KxDrawDesc::VertexCount(e); ++k) {
                line.xs.push_back(v[4 * k]);
                line.ys.push_back(v[4 * k + 1]);
            }
            line.pen = e->dwPen;
            line.layer = e->pLayer ? e->pLayer->GetName() : QString();
            if (line.ys.empty() || line.ys[0] > 27.7) continue;
            (e->nType == kDrawArea ? page.areas : page.lines).push_back(line);
        } else if (e->nType == kDrawSymbol) {
            page.symbols.push_back(e);
        }
    }
    return page;
}

const Text* Find(const Page& page, const QString& text)
{
    for (const Text& t : page.texts)
        if (t.text == text) return &t;
    return nullptr;
}

// Hand calculation for h = 0.18: the box top yt = 27.7 - 2h = 27.34, the pitch p = 1.7h = 0.306, the column titles
// at yt - p = 27.034, the first row at yt - 2p = 26.728. With the widths wN = 9 ("Punktname"), wC = 10
// ("Rechtswert"), wH = 4 ("Höhe"): the name column ends at 2 + 2h + 11 * 0.7h = 3.746, east at + 12 * 0.7h = 5.258,
// north at 6.770, heights at + 6 * 0.7h = 7.526, and the box at 2 + 2h + (19 * 0.7 + 12 * 1.4)h = 7.778.
constexpr double kH = 0.18;
constexpr double kTop = 27.34;
constexpr double kPitch = 0.306;
constexpr double kBoxRight = 7.778;

/// A project with its drawing and legend of its own, for one case of a table.
struct LegendRun
{
    KxCoorBase project;
    KxDrawDoc doc{KxCoreServices::Get()};
    KxDocPlanPages pages{doc};
    KxPlanLegend legend{project, pages, QStringLiteral("LEGENDE")};
};

std::vector<kxcoortest::PointSpec> NumberedPoints(int count)
{
    std::vector<kxcoortest::PointSpec> points;
    for (int i = 0; i < count; ++i)
        points.push_back({QStringLiteral("P%1").arg(i + 1, 5, 10, QChar(u'0')), 1000.0 + i, 2000.0, 1.0, 7, {}, {}});
    return points;
}

class KxPlanLegendTest : public KxDataFoldersFixture
{
protected:
    static std::vector<Page> Pages(KxDrawDoc& doc)
    {
        std::vector<Page> pages;
        for (int i = 0; i < doc.GetSheetCount(); ++i)
            pages.push_back(Read(*doc.GetSheet(i)));
        return pages;
    }

    KxCoorBase project;
    KxDrawDoc doc{KxCoreServices::Get()};
    KxDocPlanPages pages{doc};
    KxPlanLegend legend{project, pages, QStringLiteral("LEGENDE")};
};

TEST_F(KxPlanLegendTest, AProjectWithoutListedPointsGetsOnePageWithHeadTitlesAndAnEmptyBox)
{
    // Without points, and with the only-selected flag on a project whose points are not selected.
    for (const bool selectedOnly : {false, true}) {
        SCOPED_TRACE(selectedOnly);
        if (selectedOnly) kxcoortest::AddPoints(project, NumberedPoints(3));
        const int sheetsBefore = doc.GetSheetCount();
        legend.SetSelectedOnly(selectedOnly);
        ASSERT_EQ(legend.DrawPointList(kH, 3, 3, false), 1);
        ASSERT_EQ(doc.GetSheetCount(), sheetsBefore + 1);
        EXPECT_EQ(doc.GetSheet(sheetsBefore)->GetName(), KxPlanLegend::PointTitle());
        const Page page = Read(*doc.GetSheet(sheetsBefore));
        ASSERT_EQ(page.texts.size(), 4u) << "the head and three column titles";
        EXPECT_EQ(page.texts[0].text, QStringLiteral("Punkte von Projekt: %1").arg(project.GetName(0)));
        EXPECT_NEAR(page.texts[0].x, 2.0, 1e-12);
        EXPECT_NEAR(page.texts[0].y, 27.7 - kH, 1e-12);
        EXPECT_EQ(page.texts[0].align, 21);
        const double columns[] = {3.746, 5.258, 6.770};
        const char16_t* titles[] = {u"Punktname", u"Rechtswert", u"Hochwert"};
        for (int i = 0; i < 3; ++i) {
            const Text* t = Find(page, QString::fromUtf16(titles[i]));
            ASSERT_NE(t, nullptr);
            EXPECT_NEAR(t->x, columns[i], 1e-9);
            EXPECT_NEAR(t->y, kTop - kPitch, 1e-9);
            EXPECT_EQ(t->align, 23);
            EXPECT_NEAR(t->height, kH, 1e-12);
        }
        ASSERT_EQ(page.lines.size(), 1u);
        const Line& box = page.lines[0];
        const std::vector<double> xs = {2.0, kBoxRight, kBoxRight, 2.0, 2.0};
        const std::vector<double> ys = {kTop, kTop, kTop - 2 * kPitch, kTop - 2 * kPitch, kTop};
        ASSERT_EQ(box.xs.size(), 5u);
        for (int k = 0; k < 5; ++k) {
            EXPECT_NEAR(box.xs[k], xs[k], 1e-9) << k;
            EXPECT_NEAR(box.ys[k], ys[k], 1e-9) << k;
        }
    }
}

TEST_F(KxPlanLegendTest, AnUnsurePositionIsShortenedByItsDecimalsAndBracketed)
{
    struct Case
    {
        double east;
        int decimals;
        const char16_t* shown;
    };
    const Case cases[] = {
        {1234.567, 3, u"(1234.5)"}, {1234.6, 1, u"(1234.)"}, {1234.4, 0, u"(1234)"}, {1234.567, 2, u"(1234.)"}};
    // Validity 5: east and height, no north - the position is not fully valid.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decimals);
        LegendRun run;
        kxcoortest::AddPoints(run.project, {{QStringLiteral("U"), c.east, 2000.0, 5.0, 5, {}, {}}});
        ASSERT_EQ(run.legend.DrawPointList(kH, c.decimals, 3, true), 1);
        const Page page = Read(*run.doc.GetSheet(0));
        EXPECT_NE(Find(page, QString::fromUtf16(c.shown)), nullptr)
            << "east shown as " << QString::fromUtf16(c.shown).toStdString();
        EXPECT_NE(Find(page, QStringLiteral("5.000")), nullptr) << "the height stays";
    }
    EXPECT_EQ(KxPlanLegend::CoordinateText(QStringLiteral("1234.567"), 3, true), QStringLiteral("1234.567"));
}

TEST_F(KxPlanLegendTest, RowsLieOnePitchApartAndThePageBreaksAfterTheLastRowWhoseSuccessorFitsAboveOneCm)
{
    // Row k (from 0) of a page lies at yt - (k + 2)p; the page ends after row k when yt - (k + 3)p < 1, i.e. when
    // k + 3 > 26.34 / 0.306 = 86.08: after row 84, so 85 rows a page, the last at 27.34 - 86 * 0.306 = 1.024.
    // N points need ceil(N / 85) pages, one for none.
    constexpr int kRows = 85;
    struct Case
    {
        int points;
        int pages;
    };
    for (const Case c : {Case{84, 1}, Case{85, 1}, Case{86, 2}, Case{170, 2}, Case{171, 3}}) {
        SCOPED_TRACE(c.points);
        LegendRun run;
        kxcoortest::AddPoints(run.project, NumberedPoints(c.points));
        ASSERT_EQ(run.legend.DrawPointList(kH, 3, 3, false), c.pages);
        const std::vector<Page> made = Pages(run.doc);
        ASSERT_EQ(int(made.size()), c.pages);
        for (int n = 0; n < c.pages; ++n) {
            const int rows = n + 1 < c.pages ? kRows : c.points - kRows * (c.pages - 1);
            std::vector<double> ys;
            for (const Text& t : made[size_t(n)].texts)
                if (t.text.startsWith(u'P') && !t.text.startsWith(QStringLiteral("Punkt"))) ys.push_back(t.y);
            ASSERT_EQ(int(ys.size()), rows) << "page " << n + 1;
            for (int k = 0; k < rows; ++k)
                EXPECT_NEAR(ys[size_t(k)], kTop - (k + 2) * kPitch, 1e-9);
            ASSERT_EQ(made[size_t(n)].lines.size(), 1u);
            EXPECT_NEAR(made[size_t(n)].lines[0].ys[2], kTop - (rows + 2) * kPitch, 1e-9) << "closed one row lower";
        }
        if (c.points >= kRows) {
            EXPECT_NEAR(kTop - (kRows + 1) * kPitch, 1.024, 1e-9);
        }
    }
}

// Text heights of 1, 1.8, 2.5 and 4 mm and point counts on either side of one, two and three full pages of each:
// the pages made and the count returned are numpy's count from the pitch 1.7 h and the break after the last row
// whose successor would lie below 1 cm.
TEST_F(KxPlanLegendTest, ThePageCountForNPointsEqualsNumpysFromThePitch)
{
    const double heights[] = {0.1, 0.18, 0.25, 0.4};
    const int counts[] = {0, 1, 37, 38, 60, 61, 85, 86, 154, 155, 170, 171, 309};
    QStringList arguments{QStringLiteral("27.7 1")};
    for (double h : heights)
        for (int n : counts)
            arguments << QStringLiteral("%1 %2").arg(h, 0, 'g', 17).arg(n);
    QString missing, error;
    const QStringList expected = kxtest::RunPythonOracle(
        kxtest::DataPath(QStringLiteral("plangen/legend_pages.py")), arguments, missing, error);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(expected.size(), arguments.size() - 1);
    qsizetype line = 0;
    for (double h : heights) {
        for (int n : counts) {
            LegendRun run;
            kxcoortest::AddPoints(run.project, NumberedPoints(n));
            const int pagesMade = expected[line++].toInt();
            EXPECT_EQ(run.legend.DrawPointList(h, 3, 3, false), pagesMade) << "h " << h << ", " << n << " points";
            EXPECT_EQ(run.doc.GetSheetCount(), pagesMade) << "h " << h << ", " << n << " points";
        }
    }
}

TEST_F(KxPlanLegendTest, TheListWithoutHeightsIsAsWideAsWithFourCharacterHeights)
{
    // Heights 1.00 to 9.99 with 2 decimals are four characters, as wide as "Höhe".
    kxcoortest::AddPoints(project, {{QStringLiteral("1"), 10.0, 20.0, 1.0, 7, {}, {}},
                                    {QStringLiteral("2"), 11.0, 21.0, 9.99, 7, {}, {}},
                                    {QStringLiteral("3"), 12.0, 22.0, 0.0, 3, {}, {}}});
    ASSERT_EQ(legend.DrawPointList(kH, 3, 2, false), 1);
    ASSERT_EQ(legend.DrawPointList(kH, 3, 2, true), 1);
    const std::vector<Page> made = Pages(doc);
    ASSERT_EQ(made.size(), 2u);
    ASSERT_EQ(made[0].lines.size(), 1u);
    ASSERT_EQ(made[1].lines.size(), 1u);
    EXPECT_NEAR(made[0].lines[0].xs[1], kBoxRight, 1e-9);
    EXPECT_NEAR(made[1].lines[0].xs[1], kBoxRight, 1e-9);
    EXPECT_EQ(Find(made[0], QStringLiteral("Höhe")), nullptr);
    const Text* title = Find(made[1], QStringLiteral("Höhe"));
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->x, 7.526, 1e-9);
    const Text* height = Find(made[1], QStringLiteral("9.99"));
    ASSERT_NE(height, nullptr);
    EXPECT_NEAR(height->x, 7.526, 1e-9);
    EXPECT_EQ(Find(made[1], QStringLiteral("0.00")), nullptr) << "a point without height shows none";
}

/// The small project's types with what the legend shows of them: "BAUM" (points) with a symbol of 1 cm and a pen
/// whose colour and weight come from its layer, "ZAUN" (a line), "GEB" (points and a closed line) with a pattern.
class KxPlanLegendTypesTest : public KxPlanLegendTest
{
protected:
    /// Fails the test on any message.
    kxw::test::ModalDriver modal;
    void SetUp() override
    {
        KxPlanLegendTest::SetUp();
        kxcoortest::BuildSmallProject(project);
        KxObjectType* tree = Type(QStringLiteral("BAUM"));
        tree->SetSymbol(QStringLiteral("5"), 1.0, 30.0);
        tree->SetPen(kPenInfo);
        tree->SetLayer(QStringLiteral("LEG-BAUM"));
        ASSERT_NE(tree->GetLayer(), nullptr);
        tree->GetLayer()->SetColor(0x0000FFu);
        tree->GetLayer()->SetWeight(4);
        Type(QStringLiteral("GEB"))->SetPattern(QStringLiteral("STANDARD"), 0.2, 45.0);
        // An entry that no point and no line uses.
        ASSERT_NE(Type(QStringLiteral("LEER")), nullptr);
    }
    KxObjectType* Type(const QString& code)
    {
        const kxcoortest::FixtureTypes fixture;
        const std::int64_t entry = project.GetObjTypeIndex(code);
        return entry >= 0 ? project.GetObjType(entry)->GetObjectType() : nullptr;
    }
    /// The row of the code: its y, from the code text at x0 = 2.
    static double RowOf(const Page& page, const QString& code)
    {
        const Text* t = Find(page, code);
        return t && std::abs(t->x - 2.0) < 1e-12 && t->align == 21 ? t->y : -1.0;
    }
};

// x positions for h = 0.18, g = 0.8: symbol at 2 + 10h = 3.8, line from 2 + 15h = 4.7 to 2 + 32.5h = 7.85, pattern
// box from 2 + 35h = 8.3 to 2 + 42.5h = 9.65 and y -+ 0.4g = 0.32, description at 2 + 45h = 10.1, layer at
// 2 + 65h = 13.7. The fixed 1 cm symbol is cut to 0.95g = 0.76.
TEST_F(KxPlanLegendTypesTest, EachUsedTypeGetsSymbolLinePatternAndTextsAtTheirPlaces)
{
    ASSERT_EQ(legend.DrawObjectTypes(kH, 0.8, true, 1.0, false), 1);
    ASSERT_EQ(doc.GetSheetCount(), 1);
    EXPECT_EQ(doc.GetSheet(0)->GetName(), KxPlanLegend::ObjectTypeTitle());
    const Page page = Read(*doc.GetSheet(0));
    EXPECT_EQ(Find(page, QStringLiteral("LEER")), nullptr) << "an unused type is left out";
    const double tree = RowOf(page, QStringLiteral("BAUM"));
    const double fence = RowOf(page, QStringLiteral("ZAUN"));
    const double house = RowOf(page, QStringLiteral("GEB"));
    ASSERT_GT(tree, 0.0);
    ASSERT_GT(fence, 0.0);
    ASSERT_GT(house, 0.0);
    // Rows 0.8 apart from y1 - h = 27.52 down, in the table's order, the first row at the top.
    // (The first entry is the one of the point without a code: its code text is empty.)
    double top = 0.0;
    for (const Text& t : page.texts) {
        top = std::max(top, t.y);
        const double rows = (27.52 - t.y) / 0.8;
        EXPECT_NEAR(rows, std::round(rows), 1e-9) << t.text.toStdString();
    }
    EXPECT_NEAR(top, 27.7 - kH, 1e-9);
    EXPECT_GT(tree, house) << "BAUM comes first in the table";
    const Text* description = Find(page, Type(QStringLiteral("BAUM"))->GetDescription());
    ASSERT_NE(description, nullptr);
    EXPECT_NEAR(description->x, 10.1, 1e-9);
    const Text* layer = Find(page, QStringLiteral("LEG-BAUM"));
    ASSERT_NE(layer, nullptr);
    EXPECT_NEAR(layer->x, 13.7, 1e-9);
    EXPECT_NEAR(layer->y, tree, 1e-12);

    // Symbols for the types used by points (BAUM, GEB), none for ZAUN.
    int symbols = 0;
    for (const tagDRAWDESC* e : page.symbols) {
        const double* v = KxDrawDesc::Slots(e);
        EXPECT_NEAR(v[0], 3.8, 1e-9);
        EXPECT_NE(v[1], fence);
        if (std::abs(v[1] - tree) > 1e-9) continue;
        ++symbols;
        EXPECT_NEAR(v[3], 0.76, 1e-12) << "cut to 0.95 of the row spacing";
        EXPECT_NEAR(v[4], 30.0, 1e-12);
        // The pen made explicit from the layer: colour 0x0000FF, weight 4 (bits 24-27), both given, with info.
        EXPECT_EQ(e->dwPen, 0x740000FFu);
        ASSERT_NE(e->pLayer, nullptr);
        EXPECT_EQ(e->pLayer->GetName(), QStringLiteral("LEGENDE"));
    }
    EXPECT_EQ(symbols, 1);

    // The line of ZAUN and GEB, the pattern box of GEB only.
    int lines = 0;
    for (const Line& line : page.lines) {
        if (line.xs.size() != 2) continue;
        ++lines;
        EXPECT_NEAR(line.xs[0], 4.7, 1e-9);
        EXPECT_NEAR(line.xs[1], 7.85, 1e-9);
        EXPECT_TRUE(std::abs(line.ys[0] - fence) < 1e-9 || std::abs(line.ys[0] - house) < 1e-9);
    }
    EXPECT_EQ(lines, 2);
    ASSERT_EQ(page.areas.size(), 1u);
    const Line& box = page.areas[0];
    const std::vector<double> xs = {8.3, 9.65, 9.65, 8.3, 8.3};
    const std::vector<double> ys = {house - 0.32, house - 0.32, house + 0.32, house + 0.32, house - 0.32};
    ASSERT_EQ(box.xs.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(box.xs[k], xs[k], 1e-9) << k;
        EXPECT_NEAR(box.ys[k], ys[k], 1e-9) << k;
    }
}

TEST_F(KxPlanLegendTypesTest, OnTheTypesLayerTheTypesPenStaysAndTheDefinedSymbolSizeIsKept)
{
    Type(QStringLiteral("BAUM"))->SetSymbol(QStringLiteral("5"), 0.3, 0.0);
    ASSERT_EQ(legend.DrawObjectTypes(kH, 0.8, false, 1.0, true), 1);
    const Page page = Read(*doc.GetSheet(0));
    const double tree = RowOf(page, QStringLiteral("BAUM"));
    int symbols = 0;
    for (const tagDRAWDESC* e : page.symbols) {
        const double* v = KxDrawDesc::Slots(e);
        if (std::abs(v[1] - tree) > 1e-9) continue;
        ++symbols;
        EXPECT_NEAR(v[3], 0.3, 1e-12) << "the type's size, below 0.76";
        EXPECT_EQ(e->dwPen, kPenInfo);
        ASSERT_NE(e->pLayer, nullptr);
        EXPECT_EQ(e->pLayer->GetName(), QStringLiteral("LEG-BAUM"));
    }
    EXPECT_EQ(symbols, 1);
}

TEST_F(KxPlanLegendTest, WithoutTerrainModelTheTerrainLegendsMakeNoPage)
{
    EXPECT_EQ(legend.DrawHeightSteps(kH, 0.8, 1, 3), 0);
    EXPECT_EQ(legend.DrawSlopeClasses(kH, 0.8, 5.0, 2), 0);
    EXPECT_EQ(doc.GetSheetCount(), 0);
}
} // namespace kxplanlegendtest
