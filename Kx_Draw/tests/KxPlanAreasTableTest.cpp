// The sheet-cut table's computations: a cut's row and back, the names of appended rows ("Blatt 9" counts up to
// "Blatt10") and of duplicates, the place of a duplicate in each direction (40 cm at 1 : 500 with an overlap of 2 cm
// moves 190 m), the corners of a trapezoid, the indentation checks, the width adapted to whole folds (50 cm with
// R1 1, R2 2.5, R8 18.5, R11 2.5 become 54.5 cm) and the net size on a paper format (84.1 x 59.4 cm less the
// margins 1, 2.5, 0.5, 0.5 cm is 80.6 x 58.4 cm). Expected numbers are hand calculations, and for the corners of a
// table of rotations, scales and indentations numpy's (tests/data/sheet/sheet_cut_corners_oracle.py).

#include "sheet/KxPlanAreasTable.h"

#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <numbers>
#include <gtest/gtest.h>

namespace kxplanareastabletest
{
using T = KxPlanAreasTable;

// Apart from the two fields left at their defaults, the values differ from each other, so two
// columns swapped in a row or two indentations mixed up in the corners change the result.
T::Cut SampleCut()
{
    T::Cut cut;
    cut.name = QStringLiteral("Blatt 1");
    cut.scaleNumber = 500.0;
    cut.x = 1000.0;
    cut.y = 2000.0;
    cut.rotation = 90.0;
    cut.width = 40.0;
    cut.height = 30.0;
    cut.lo = 1.0;
    cut.lu = 2.0;
    cut.ro = 3.0;
    cut.ru = 4.0;
    return cut;
}

// The way back is checked by writing the row again, which compares every column at once. A row
// that can't be read returns false and must leave the caller's cut as it was; the name stands for
// that here.
TEST(KxPlanAreasTable, ACutGoesIntoItsRowAndBack)
{
    const T::Cut cut = SampleCut();
    const QString row = T::RowOf(cut);
    // The scale number has no decimals, the rotation has four, and lengths and coordinates have
    // three. The two zeros at the end come from the fields SampleCut leaves alone.
    EXPECT_EQ(row, QStringLiteral("Blatt 1|500|1000.000|2000.000|90.0000|40.000|30.000|1.000|2.000|3.000|4.000|0|0"));
    T::Cut back;
    ASSERT_TRUE(T::CutOf(row, back));
    EXPECT_EQ(T::RowOf(back), row);
    EXPECT_EQ(T::EmptyRow(), QStringLiteral("||||||||||||"));
    T::Cut untouched = SampleCut();
    EXPECT_FALSE(T::CutOf(T::EmptyRow(), untouched));
    EXPECT_EQ(untouched.name, QStringLiteral("Blatt 1"));
    // Fields count from 0, so the text after the last bar is field 11. An otherwise complete row
    // is refused because of it.
    EXPECT_FALSE(T::CutOf(QStringLiteral("A|500|1|2|0|10|10|0|0|0|0|"), untouched)) << "field 11 empty";
}

TEST(KxPlanAreasTable, NamesOfAppendedAndDuplicatedRows)
{
    struct Case
    {
        const char16_t* name;
        const char16_t* next;
    };
    // Counting keeps the name's length: the carry from 9 takes the blank in "Blatt 9", and in
    // "A99" it runs through both digits into the letter. Trailing blanks are dropped before
    // counting.
    const Case cases[] = {
        {u"Blatt 1", u"Blatt 2"},
        {u"Blatt 9", u"Blatt10"},
        {u"Blatt 1  ", u"Blatt 2"},
        {u"A99", u"B00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(T::NextName(QString::fromUtf16(c.name)), QString::fromUtf16(c.next)) << QString::fromUtf16(c.name).toStdString();
    EXPECT_EQ(T::CopyName(QStringLiteral("Blatt 1")), QStringLiteral("Blatt 1 (Kopie)"));
    // The name has 22 characters, so "01" falls away before the suffix is added. The result is
    // therefore 28 characters long.
    EXPECT_EQ(T::CopyName(QStringLiteral("0123456789ABCDEFGHIJKL")), QStringLiteral("23456789ABCDEFGHIJKL (Kopie)"))
        << "only the last 20 characters count";
}

TEST(KxPlanAreasTable, ADuplicateContinuesTheCutWithTheOverlap)
{
    // The cut keeps its default origin and has no indentations, so the point returned is the
    // displacement itself.
    T::Cut cut;
    cut.scaleNumber = 500.0;
    cut.width = 40.0;
    cut.height = 30.0;
    struct Case
    {
        double rotation;
        T::Direction direction;
        double x;
        double y;
    };
    // (40 - 2) cm x 5 = 190 m across, (30 - 2) cm x 5 = 140 m up.
    const Case cases[] = {
        {0.0, T::kRight, 190.0, 0.0},  {0.0, T::kLeft, -190.0, 0.0}, {0.0, T::kUp, 0.0, 140.0},
        {0.0, T::kDown, 0.0, -140.0},  {90.0, T::kRight, 0.0, 190.0}, {90.0, T::kUp, -140.0, 0.0},
        {30.0, T::kRight, 190.0 * std::cos(std::numbers::pi / 6), 190.0 * 0.5},
    };
    for (const Case& c : cases) {
        cut.rotation = c.rotation;
        // Directions are those of the turned cut, counted counterclockwise: at 90 degrees "right"
        // leads along +y and "up" along -x. At 30 degrees, 190 m to the right become about 164.5 m
        // in x and 95 m in y.
        const KxPoint p = T::DuplicatePoint(cut, c.direction, 2.0);
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.rotation << " " << c.direction;
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.rotation << " " << c.direction;
    }
}

TEST(KxPlanAreasTable, TheCornersRunCounterClockwiseWithTheIndentations)
{
    T::Cut cut = SampleCut();
    cut.rotation = 0.0;
    // At 1 : 500 a paper centimetre is 5 m.
    const auto corners = T::WorldCorners(cut);
    // From the lower left corner on: lu moves it in by 2 x 5 = 10 m, ru leaves (40 - 4) x 5 = 180
    // m, ro leaves (40 - 3) x 5 = 185 m, and lo moves the last one in by 5 m. The upper edge lies
    // 30 x 5 = 150 m higher.
    const KxPoint expected[] = {{1010.0, 2000.0}, {1180.0, 2000.0}, {1185.0, 2150.0}, {1005.0, 2150.0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-9) << i;
    }
    // A quarter turn makes (dx, dy) into (-dy, dx) about the cut's origin. The second corner's
    // offset (180, 0) becomes (0, 180), and the third's (185, 150) becomes (-150, 185), hence x =
    // 850.
    cut.rotation = 90.0;
    const auto turned = T::WorldCorners(cut);
    EXPECT_NEAR(turned[1].x, 1000.0, 1e-9);
    EXPECT_NEAR(turned[1].y, 2180.0, 1e-9);
    EXPECT_NEAR(turned[2].x, 850.0, 1e-9);
}

TEST(KxPlanAreasTable, TheCornersOfATableOfCutsAreNumpysEvaluationOfTheFormula)
{
    struct Case
    {
        double x, y, rotation, scale, width, height, lo, lu, ro, ru;
    };
    // Besides quarter and half turns the table has odd angles, one just below 360 degrees, a scale
    // of 1 : 1 and coordinates in the millions, where rounding shows most.
    const Case cases[] = {
        {0, 0, 0, 100, 10, 5, 1, 0, 2, 0},
        {1000, 2000, 90, 500, 40, 30, 1, 2, 3, 4},
        {5432.1, -876.5, 33.75, 1000, 84.1, 59.4, 0, 0, 0, 0},
        {-20, 300, 180, 250, 20, 10, 5, 5, 5, 5},
        {123456.789, 5432109.876, 299.9999, 2500, 60.5, 42, 0.5, 10, 20.25, 3},
        {7, 8, 359.5, 1, 3, 2, 0, 1.5, 0, 1.5},
    };
    QStringList arguments{QStringLiteral("corners")};
    for (const Case& c : cases) {
        QStringList numbers;
        // Seventeen significant digits bring a double through text unchanged, so both sides
        // calculate with the same input.
        for (double v : {c.x, c.y, c.rotation, c.scale, c.width, c.height, c.lo, c.lu, c.ro, c.ru})
            numbers << QString::number(v, 'g', 17);
        arguments << numbers.join(u' ');
    }
    QString missing;
    QString error;
    const QStringList rows = kxtest::RunPythonOracle(
        kxtest::DataPath(QStringLiteral("sheet/sheet_cut_corners_oracle.py")), arguments, missing, error);
    // Something missing for the script skips the test, while an error reported by the script fails
    // it. The skip therefore has to come before the check of the error text.
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), qsizetype(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        T::Cut cut;
        cut.x = c.x;
        cut.y = c.y;
        cut.rotation = c.rotation;
        cut.scaleNumber = c.scale;
        cut.width = c.width;
        cut.height = c.height;
        cut.lo = c.lo;
        cut.lu = c.lu;
        cut.ro = c.ro;
        cut.ru = c.ru;
        const auto corners = T::WorldCorners(cut);
        // The script answers one line per cut, in the order of the arguments, with the four
        // corners as x y pairs. Corner k is therefore found at 2k and 2k + 1.
        const QStringList expected = rows[qsizetype(i)].split(u' ');
        ASSERT_EQ(expected.size(), 8);
        for (std::size_t k = 0; k < 4; ++k) {
            // A micrometre, relative to coordinates of up to 10^7 m.
            const double near = 1e-9 * (1.0 + std::abs(c.x) + std::abs(c.y));
            EXPECT_NEAR(corners[k].x, expected[qsizetype(2 * k)].toDouble(), near) << "cut " << i << " corner " << k;
            EXPECT_NEAR(corners[k].y, expected[qsizetype(2 * k + 1)].toDouble(), near) << "cut " << i << " corner " << k;
        }
    }
}

TEST(KxPlanAreasTable, ThePapersCornerMarksRunIntoThePaper)
{
    T::Cut cut;
    cut.width = 10.0;
    cut.height = 5.0;
    const T::Margins margins{1.0, 2.5, 0.5, 0.5, 1.0};
    const auto marks = T::PaperMarks(cut, margins, KxPoint(100.0, 200.0), 0.0, 2.0);
    // The paper runs from -2.5 to 11 cm and from -0.5 to 5.5 cm; at 2 plan units per cm.
    const KxPoint expected[4][3] = {{{97.0, 199.0}, {95.0, 199.0}, {95.0, 201.0}},
                                    {{120.0, 199.0}, {122.0, 199.0}, {122.0, 201.0}},
                                    {{120.0, 211.0}, {122.0, 211.0}, {122.0, 209.0}},
                                    {{97.0, 211.0}, {95.0, 211.0}, {95.0, 209.0}}};
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 3; ++j) {
            EXPECT_NEAR(marks[i][j].x, expected[i][j].x, 1e-9) << i << " " << j;
            EXPECT_NEAR(marks[i][j].y, expected[i][j].y, 1e-9) << i << " " << j;
        }
}

// The check corrects the cut it is given. Negative indentations are counted and become zero, not
// the former value: lo ends at 0 although it was 4 before. If the indentations of one edge meet,
// the previous values come back instead.
TEST(KxPlanAreasTable, NegativeAndOverlappingIndentations)
{
    T::Cut before;
    before.width = 10.0;
    before.lo = 4.0;
    T::Cut negative = before;
    negative.lo = -1.0;
    negative.ru = -0.5;
    const T::IndentCheck first = T::CheckIndentations(negative, before);
    EXPECT_EQ(first.negatives, 2);
    EXPECT_FALSE(first.overlap);
    EXPECT_EQ(negative.lo, 0.0);
    EXPECT_EQ(negative.ru, 0.0);
    T::Cut overlapping = before;
    overlapping.width = 12.0;
    // On the upper edge 4 + 9 = 13 cm exceed the width of 12 cm. The width returns to 10 as well,
    // since the new width and the new indentation were entered together.
    overlapping.ro = 9.0;
    const T::IndentCheck second = T::CheckIndentations(overlapping, before);
    EXPECT_TRUE(second.overlap);
    EXPECT_EQ(overlapping.width, 10.0);
    EXPECT_EQ(overlapping.ro, 0.0);
    EXPECT_EQ(overlapping.lo, 4.0);
}

TEST(KxPlanAreasTable, TheWidthBecomesWholeFolds)
{
    struct Case
    {
        double width;
        double r8;
        bool folds;
        double expected;
    };
    const Case cases[] = {
        {50.0, 18.5, true, 54.5},  // paper 53.5 -> 2.5 + 3 x 18.5 = 58
        {52.5, 18.5, true, 54.5},  // already within the centimetre below 58: stays 58
        {10.0, 18.5, true, 17.5},  // paper 13.5 -> 21
        {50.0, 0.01, false, 50.0}, // no folds of 0.01 cm or less
        {50.0, 0.0, false, 50.0},
    };
    // The width goes in and comes out through the same variable. R1 and R2 add 3.5 cm to get the
    // paper, the paper grows to 2.5 cm plus whole folds, and the 3.5 cm come off again: 10 + 3.5 =
    // 13.5 grows to 21 and leaves 17.5. When the result is false, the width must be unchanged.
    for (const Case& c : cases) {
        double width = c.width;
        EXPECT_EQ(T::FoldWidth(1.0, 2.5, c.r8, 2.5, width), c.folds) << c.width;
        EXPECT_NEAR(width, c.expected, 1e-9) << c.width;
    }
}

TEST(KxPlanAreasTable, TheCursorFollowsTheModeAndTheEdgesDirection)
{
    struct Case
    {
        int mode;
        double degrees;
        int cursor;
    };
    // For modes 110 and 210 the direction falls into sectors of 45 degrees that repeat after half
    // a turn, so -10 and 180 degrees give the same cursor. The limit 22.5 still belongs to the
    // lower sector, 22.6 to the next. Mode 210 stands a quarter turn from 110: at 315 degrees it
    // gives the cursor that 110 has near 45. Modes 20 and 21 show the same cursor at both
    // directions tried.
    const Case cases[] = {
        {0, 0.0, 0},       {3, 0.0, 0},         {50, 0.0, 0},        {20, 0.0, 11900},    {21, 90.0, 11900},
        {711, 10.0, 11902}, {110, 22.5, 11903},  {110, 22.6, 11905},  {210, 0.0, 11904},   {110, 180.0, 11903},
        {111, 90.0, 11904}, {211, 270.0, 11903}, {110, 135.0, 11906}, {210, 315.0, 11905}, {110, -10.0, 11903},
        {310, 0.0, 11908},  {410, 45.0, 11907},  {510, 45.1, 11908},  {611, 180.0, 11908}, {311, 300.0, 11909},
        {610, 400.0, 11910},
    };
    for (const Case& c : cases)
        EXPECT_EQ(T::CursorFor(c.mode, c.degrees), c.cursor) << c.mode << " at " << c.degrees;
}

TEST(KxPlanAreasTable, PaperFormatsAndTheirNetSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PLANFORM.DAT"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two formats remain of five lines: the line with "!", the empty one and the one without a
    // name are passed over, and the blanks around "A1" are trimmed.
    file.write("! Formate\r\n A1 |84.1|59.4\r\n\r\n|1|2\r\nA4|21.0|29.7\r\n");
    // Closing flushes the buffered text, so ReadFormats, which opens the path itself, sees the
    // whole table.
    file.close();
    const auto formats = T::ReadFormats(path);
    ASSERT_EQ(formats.size(), 2u);
    EXPECT_EQ(formats[0].name, QStringLiteral("A1"));
    EXPECT_EQ(formats[1].name, QStringLiteral("A4"));
    double width = 0.0;
    double height = 0.0;
    ASSERT_TRUE(T::NetSize(formats[0], 1.0, 2.5, 0.5, 0.5, width, height));
    EXPECT_NEAR(width, 80.6, 1e-9);
    EXPECT_NEAR(height, 58.4, 1e-9);
    // 3.0 - 3.5 leaves less than nothing across. The width and height of the successful call
    // before are passed in again, to show that a refusal doesn't touch them.
    EXPECT_FALSE(T::NetSize(T::PaperFormat{QStringLiteral("klein"), 3.0, 10.0}, 1.0, 2.5, 0.5, 0.5, width, height));
    EXPECT_NEAR(width, 80.6, 1e-9) << "a refused format leaves the size";
    // A table that doesn't exist counts as one without formats.
    EXPECT_TRUE(T::ReadFormats(dir.filePath(QStringLiteral("FEHLT.DAT"))).empty());
}
} // namespace kxplanareastabletest
