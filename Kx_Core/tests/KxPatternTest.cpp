// KxPattern and its families: the family text (parsing, refusals, the written form), edits that are refused,
// comparison and copies, drawing on a recording device context (line positions worked by hand from the
// frames: view {x0, y0, sx, sy, rotation} maps plan (x, y) to device (sx (x - x0), sy (y0 - y)) without
// rotation), the time budget, highlighting, the hit test, drawing through an area's clip region onto an
// image, and a HATCH written through dxflib and read back by ezdxf (tests/data/patterns/hatch_oracle.py).

#include "objects/KxPattern.h"

#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "dxf/KxDXFWriter.h"
#include "geometry/KxRect.h"
#include "objects/KxLineTypeDC.h"
#include "objects/KxLineTypes.h"
#include "objects/KxPatternLine.h"
#include "testsupport/KxRecordingDC.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxTime.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

namespace
{
using PatternTestOps = QList<kxw::RecordingDC::Op>;

/// A pattern of the family texts.
std::unique_ptr<KxPattern> PatternTestMake(const QString& name, const QStringList& families)
{
    auto pattern = std::make_unique<KxPattern>(name);
    for (const QString& family : families)
        pattern->AddLine(family);
    return pattern;
}

/// The lines drawn by the pattern over the rectangle (factor, angle as given, no time limit).
PatternTestOps PatternTestDraw(KxPattern& pattern, const KxRect& rect, const double view[5], double factor = 1.0,
                               double angle = 0.0)
{
    kxw::RecordingDC dc;
    pattern.Draw(&dc, rect, view, nullptr, 0x0000FF, factor, angle, KxPattern::kNoColour, 0);
    return dc.OpsOf(kxw::RecordingDC::Op::Line);
}

struct PatternTestFree
{
    void operator()(tagDRAWDESC* e) const { KxDrawBase::FreeElement(e); }
};
using PatternTestRecord = std::unique_ptr<tagDRAWDESC, PatternTestFree>;

/// An area of the vertices with the pattern, its factor and angle.
PatternTestRecord PatternTestArea(const std::vector<KxPoint>& vertices, KxPattern* pattern, double factor, double angle)
{
    const auto count = static_cast<std::int64_t>(vertices.size());
    PatternTestRecord e(KxDrawBase::AllocElement(kDrawArea, count));
    KxDrawBase::SetVertexCount(e.get(), static_cast<int>(count));
    double* d = KxDrawDesc::Slots(e.get());
    for (std::int64_t i = 0; i < count; ++i) {
        d[4 * i] = vertices[static_cast<std::size_t>(i)].x;
        d[4 * i + 1] = vertices[static_cast<std::size_t>(i)].y;
    }
    d[KxDrawDesc::LineFactorSlot(count)] = 1.0;
    KxDrawBase::SetAreaPattern(e.get(), pattern, 0);
    KxDrawBase::SetPatternFactor(e.get(), factor);
    d[KxDrawDesc::LineFactorSlot(count) + 4] = angle;
    return e;
}
} // namespace

// ---- Family text ------------------------------------------------------------------------------------------

TEST(KxPatternLine, ParsesRefusesAndWritesFamilies)
{
    struct Case
    {
        const char* text;
        int valid;
        int dashes;
        const char* written; ///< GetParamString of a valid family
    };
    const Case cases[] = {
        {"0, 0,0, 0,1", 1, 0, "0., 0., 0., 0., 1., "},
        {"0,0,0,0,1", 1, 0, "0., 0., 0., 0., 1., "},
        {"45, 0,0, 0,1, 0.5,-0.25, 0", 1, 3, "45., 0., 0., 0., 1., 0.5, -0.25, 0."},
        {"30, 1.25,-2, 0.125,0.75, 2", 1, 1, "30., 1.25, -2., 0.125, 0.75, 2."},
        // The ", " after the fifth number reads back as no dash (not as a dot).
        {"0., 0., 0., 0., 1., ", 1, 0, "0., 0., 0., 0., 1., "},
        // Only the first six dashes of twelve or more numbers count.
        {"90, 0,0, 0,1, 1,-1,1,-1,1,-1,1,-1", 1, 6, "90., 0., 0., 0., 1., 1., -1., 1., -1., 1., -1."},
        {"0, 0,0, 0,0", 0, 0, nullptr},       // no spacing
        {"0,0,0,0,1, 0,0", 0, 2, nullptr},    // dashes of length 0
        {"0,0,0,0,0.0000005", 0, 0, nullptr}, // spacing below 1e-6
        {"0, 0,0, 1", 0, 0, nullptr},         // four numbers: the offset y stays unset
        {"0,,0,0,1", 0, 0, nullptr},          // reading stops at the empty item
        {"", 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        KxPatternLine line;
        EXPECT_EQ(line.SetParams(QString::fromLatin1(c.text)), c.valid) << c.text;
        EXPECT_EQ(line.GetDashCount(), c.dashes) << c.text;
        if (c.written) {
            EXPECT_EQ(line.GetParamString(), QString::fromLatin1(c.written)) << c.text;
        }
    }
}

TEST(KxPatternLine, HoldsTheNumbersOfItsText)
{
    KxPatternLine line;
    ASSERT_EQ(line.SetParams(QStringLiteral("30, 1.5,-2, 0.25,-0.75, 0.5,-0.25,0")), 1);
    EXPECT_DOUBLE_EQ(line.GetAngle(), 30.0);
    EXPECT_DOUBLE_EQ(line.GetOrigin().x, 1.5);
    EXPECT_DOUBLE_EQ(line.GetOrigin().y, -2.0);
    EXPECT_DOUBLE_EQ(line.GetOffset().x, 0.25);
    EXPECT_DOUBLE_EQ(line.GetOffset().y, -0.75);
    EXPECT_DOUBLE_EQ(line.GetDash(1), -0.25);
    EXPECT_DOUBLE_EQ(line.GetPatternLength(), 0.75);
}

TEST(KxPattern, AddLineSetsTheCommentAndDropsInvalidFamilies)
{
    KxPattern pattern(QStringLiteral("Test"));
    for (const char* text : {"!   erster", "   \t", "0, 0,0, 0,0", "0, 0,0, 1", "0, 0,0, 0,1", "!zweiter  "})
        EXPECT_EQ(pattern.AddLine(QString::fromLatin1(text)), 1) << text;
    EXPECT_EQ(pattern.GetComment(), QStringLiteral("zweiter"));
    ASSERT_EQ(pattern.GetLineCount(), 1);
    EXPECT_EQ(pattern.GetLineString(0), QStringLiteral("0., 0., 0., 0., 1., "));
    EXPECT_DOUBLE_EQ(pattern.GetMaxDist(), 1.0);
    EXPECT_EQ(pattern.HasSolidStyle(), 0);
}

TEST(KxPattern, SetLineParamsKeepsTheFamilyWhenTheTextIsRefused)
{
    auto pattern = PatternTestMake(QStringLiteral("Test"), {QStringLiteral("45, 0,0, 0,1, 0.5,-0.25")});
    EXPECT_EQ(pattern->SetLineParams(0, QStringLiteral("0, 0,0, 0,0")), 0);
    EXPECT_EQ(pattern->SetLineParams(0, QStringLiteral("10, 1,1")), 0);
    EXPECT_EQ(pattern->GetLineString(0), QStringLiteral("45., 0., 0., 0., 1., 0.5, -0.25"));
    EXPECT_EQ(pattern->SetLineParams(0, QStringLiteral("90, 0,0, 0,2")), 1);
    EXPECT_EQ(pattern->GetLineString(0), QStringLiteral("90., 0., 0., 0., 2., "));
}

TEST(KxPattern, FamilyIndexOutsideTheRangeThrows)
{
    auto pattern = PatternTestMake(QStringLiteral("Test"), {QStringLiteral("0, 0,0, 0,1")});
    EXPECT_THROW(pattern->GetLine(1), kx::InvalidArgument);
    EXPECT_THROW(pattern->GetLine(-1), kx::InvalidArgument);
    EXPECT_THROW(pattern->SetLineParams(1, QStringLiteral("0, 0,0, 0,1")), kx::InvalidArgument);
    pattern->DeleteLines();
    EXPECT_THROW(pattern->GetLineString(0), kx::InvalidArgument);
    EXPECT_EQ(pattern->HasSolidStyle(), 1);
}

TEST(KxPattern, StandardNamesAndDxfNames)
{
    for (const char* name : {"SOLID", "solid", "Standard"})
        EXPECT_EQ(KxPattern(QString::fromLatin1(name)).IsStandard(), 1) << name;
    for (const char* name : {"SOLID2", "STANDARD ", ""})
        EXPECT_EQ(KxPattern(QString::fromLatin1(name)).IsStandard(), 0) << name;
    EXPECT_EQ(KxPattern::MakeDxfName(QStringLiteral("  ")), QStringLiteral("HATCH"));
    EXPECT_EQ(KxPattern::MakeDxfName(QStringLiteral(" Zaun <a|b> ")), QStringLiteral("Zaun ab"));
    EXPECT_EQ(KxPattern::MakeDxfName(QStringLiteral("*?")), QString());
}

TEST(KxPattern, CompareToAndCopy)
{
    auto pattern = PatternTestMake(QStringLiteral("Kreuz"),
                                   {QStringLiteral("0, 0,0, 0,1, 0.5,-0.5"), QStringLiteral("90, 0,0, 0,1")});
    pattern->SetComment(QStringLiteral("Gitter"));
    std::unique_ptr<KxPattern> copy(KxPattern::CopyPattern(pattern.get()));
    EXPECT_EQ(copy->CompareTo(*pattern), 0);
    EXPECT_EQ(copy->GetComment(), QStringLiteral("Gitter"));
    copy->SetName(QStringLiteral("KREUZ"));
    EXPECT_EQ(copy->CompareTo(*pattern), 0); // names without regard to case

    struct Case
    {
        const char* family0;
        bool equal;
    };
    const Case cases[] = {
        {"0, 0,0, 0,1, 0.50005,-0.5", true}, // within 1e-4
        {"0, 0,0, 0,1, 0.5002,-0.5", false},
        {"0, 0,0.0002, 0,1, 0.5,-0.5", false},
        {"0, 0,0, 0,1, 0.5,-0.5,0", false}, // another dash count
    };
    for (const Case& c : cases) {
        std::unique_ptr<KxPattern> other(KxPattern::CopyPattern(pattern.get()));
        ASSERT_EQ(other->SetLineParams(0, QString::fromLatin1(c.family0)), 1) << c.family0;
        EXPECT_EQ(other->CompareTo(*pattern) == 0, c.equal) << c.family0;
    }
    copy->SetComment(QStringLiteral("gitter"));
    EXPECT_NE(copy->CompareTo(*pattern), 0); // comments with regard to case
}

// ---- Drawing ----------------------------------------------------------------------------------------------

TEST(KxPatternDraw, StandardDrawsLinesOneUnitApartThroughTheHatchOrigin)
{
    auto standard = PatternTestMake(QStringLiteral("STANDARD"), {QStringLiteral("0, 0,0, 0,1")});
    const double view[5] = {0, 100, 10, 10, 0};
    const KxRect rect(0, 0, 10, 5);

    // Angle 0: the box v -0.25..5.25 (enlarged by 10 %) gives nint(5.5 + 1) = 7 lines from v = 0, each
    // from u = -0.5 to 10.5 (device x truncated after adding 0.5).
    const PatternTestOps horizontal = PatternTestDraw(*standard, rect, view);
    ASSERT_EQ(horizontal.size(), 7);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(horizontal[k].from, QPoint(-4, 1000 - 10 * k)) << k; // -4.5 + 0.5 truncated
        EXPECT_EQ(horizontal[k].to, QPoint(105, 1000 - 10 * k)) << k;
    }

    // Angle 90: lines x = -v for v = k; the box v -10.5..0.5 gives 12 lines from k = nint(-10.5) = -11.
    const PatternTestOps vertical = PatternTestDraw(*standard, rect, view, 1.0, 90.0);
    ASSERT_EQ(vertical.size(), 12);
    std::set<int> columns;
    for (const auto& op : vertical) {
        EXPECT_EQ(op.from.x(), op.to.x());
        columns.insert(op.from.x());
    }
    EXPECT_EQ(columns, (std::set<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110}));
}

TEST(KxPatternDraw, DashedFamilyRepeatsSegmentGapAndDotWithoutShift)
{
    // 0.5 drawn, 0.25 gap, a dot: every 0.75 units, 100 pixels per unit. The box u -0.075..1.575 starts
    // the sequence at nint(-0.1) = 0; the box v -0.025..0.525 gives nint(1.55) = 2 lines (v = 0 and 1).
    auto dashed = PatternTestMake(QStringLiteral("Strich"), {QStringLiteral("0, 0,0, 0,1, 0.5,-0.25,0")});
    const double view[5] = {0, 10, 100, 100, 0};
    const PatternTestOps ops = PatternTestDraw(*dashed, KxRect(0, 0, 1.5, 0.5), view);
    ASSERT_EQ(ops.size(), 12);
    const int xs[6][2] = {{0, 50}, {75, 76}, {75, 125}, {150, 151}, {150, 200}, {225, 226}};
    for (int line = 0; line < 2; ++line) {
        for (int i = 0; i < 6; ++i) {
            const auto& op = ops[line * 6 + i];
            const int y = 1000 - 100 * line;
            EXPECT_EQ(op.from, QPoint(xs[i][0], y)) << line << " " << i;
            EXPECT_EQ(op.to, QPoint(xs[i][1], y)) << line << " " << i;
        }
    }
}

TEST(KxPatternDraw, FactorScalesAndOffsetShiftsAlongTheLines)
{
    // Factor 2: lines 2 units apart; offset x 0.25 moves the dash start by 0.5 units (50 px) per line.
    auto shifted = PatternTestMake(QStringLiteral("Versatz"), {QStringLiteral("0, 0,0, 0.25,1, 0.5,-0.5")});
    const double view[5] = {0, 10, 100, 100, 0};
    const PatternTestOps ops = PatternTestDraw(*shifted, KxRect(0, 0, 2, 1), view, 2.0);
    // Box (pattern units) u -0.05..1.05, v -0.025..0.525: nint(1.55) = 2 lines, k = 0 and 1.
    ASSERT_FALSE(ops.isEmpty());
    EXPECT_EQ(ops[0].from, QPoint(0, 1000));
    EXPECT_EQ(ops[0].to, QPoint(100, 1000));
    const auto second = std::find_if(ops.begin(), ops.end(), [](const auto& op) { return op.from.y() == 800; });
    ASSERT_NE(second, ops.end());
    EXPECT_EQ(second->from.x(), 50);
    EXPECT_EQ(second->to.x(), 150);
}

TEST(KxPatternDraw, TimeBudgetZeroStopsAfterTheFirstHundredLines)
{
    auto pattern =
        PatternTestMake(QStringLiteral("Kreuz"), {QStringLiteral("0, 0,0, 0,1"), QStringLiteral("90, 0,0, 0,1")});
    const double view[5] = {0, 1000, 1, 1, 0};
    const KxRect rect(0, 0, 1000, 1000);
    kxw::RecordingDC dc;
    const std::int64_t limit[2] = {KxTime::GetProcessTime(), 0};
    EXPECT_EQ(pattern->Draw(&dc, rect, view, limit, 0, 1.0, 0.0, KxPattern::kNoColour, 0), 0);
    const PatternTestOps lines = dc.OpsOf(kxw::RecordingDC::Op::Line);
    ASSERT_EQ(lines.size(), 100);
    for (const auto& op : lines)
        EXPECT_EQ(op.from.y(), op.to.y()) << "only the first family";

    kxw::RecordingDC unlimited;
    EXPECT_EQ(pattern->Draw(&unlimited, rect, view, nullptr, 0, 1.0, 0.0, KxPattern::kNoColour, 0), 1);
    EXPECT_EQ(unlimited.OpsOf(kxw::RecordingDC::Op::Line).size(), 2 * 1101); // nint(1100 + 1) each
}

TEST(KxPatternDraw, RefusedEditLeavesAFamilyThatIsDrawn)
{
    // Spacing 0 would never end (infinitely many lines): the refused text leaves the family as it was.
    auto pattern = PatternTestMake(QStringLiteral("Test"), {QStringLiteral("0, 0,0, 0,1")});
    ASSERT_EQ(pattern->SetLineParams(0, QStringLiteral("0, 0,0, 0,0")), 0);
    const double view[5] = {0, 100, 10, 10, 0};
    EXPECT_EQ(PatternTestDraw(*pattern, KxRect(0, 0, 10, 5), view).size(), 7);
}

TEST(KxPatternDraw, SolidFillsTheBoxAndBackgroundGoesUnderTheLines)
{
    const double view[5] = {0, 100, 10, 10, 0};
    const KxRect rect(1, 2, 11, 7);
    KxPattern solid(QStringLiteral("SOLID"));
    kxw::RecordingDC dc;
    solid.Draw(&dc, rect, view, nullptr, 0x00FF00, 1.0, 0.0, 0x0000FF, 0);
    ASSERT_EQ(dc.Ops().size(), 1);
    EXPECT_EQ(dc.Ops()[0].kind, kxw::RecordingDC::Op::Fill);
    EXPECT_EQ(dc.Ops()[0].rect, QRect(10, 930, 100, 50));
    EXPECT_EQ(dc.Ops()[0].color, QColor(0, 255, 0));

    auto standard = PatternTestMake(QStringLiteral("STANDARD"), {QStringLiteral("0, 0,0, 0,1")});
    kxw::RecordingDC lined;
    standard->Draw(&lined, rect, view, nullptr, 0x00FF00, 1.0, 0.0, 0x0000FF, 0);
    ASSERT_GT(lined.Ops().size(), 1);
    EXPECT_EQ(lined.Ops()[0].kind, kxw::RecordingDC::Op::Fill);
    EXPECT_EQ(lined.Ops()[0].color, QColor(255, 0, 0)); // the background, not the fill colour
    EXPECT_EQ(lined.OpsOf(kxw::RecordingDC::Op::Line).size(), lined.Ops().size() - 1);
}

TEST(KxPatternDraw, HighlightDrawsOneFamilyInTheSelectionColourAndRestoresThePen)
{
    auto pattern =
        PatternTestMake(QStringLiteral("Kreuz"), {QStringLiteral("0, 0,0, 0,1"), QStringLiteral("90, 0,0, 0,1")});
    const double view[5] = {0, 100, 10, 10, 0};
    kxw::RecordingDC dc;
    dc.SelectPen(QPen(Qt::blue, 3));
    pattern->Draw(&dc, KxRect(0, 0, 10, 5), view, nullptr, 0, 1.0, 0.0, KxPattern::kNoColour, 2);
    int grey = 0;
    int selected = 0;
    for (const auto& op : dc.OpsOf(kxw::RecordingDC::Op::Line)) {
        const bool horizontal = op.from.y() == op.to.y();
        EXPECT_EQ(op.color, horizontal ? QColor(0xC0, 0xC0, 0xC0) : QColor(255, 0, 0));
        (horizontal ? grey : selected) += 1;
    }
    EXPECT_EQ(grey, 7);
    EXPECT_EQ(selected, 12);
    EXPECT_EQ(dc.GetPen(), QPen(Qt::blue, 3));
}

TEST(KxPatternDraw, ClickedLineIsTheNearestFamilyAsLastDrawn)
{
    auto pattern =
        PatternTestMake(QStringLiteral("Kreuz"), {QStringLiteral("0, 0,0, 0,1"), QStringLiteral("90, 0,0, 0,1")});
    const double view[5] = {0, 100, 10, 10, 0};
    PatternTestDraw(*pattern, KxRect(0, 0, 10, 5), view);
    // Device (x, y) is plan (x / 10, 100 - y / 10).
    EXPECT_EQ(pattern->GetClickedLine(QPoint(35, 989)), 0); // plan (3.5, 1.1): 0.1 from a horizontal line
    EXPECT_EQ(pattern->GetClickedLine(QPoint(31, 985)), 1); // plan (3.1, 1.5): 0.1 from a vertical line
    EXPECT_EQ(KxPattern(QStringLiteral("SOLID")).GetClickedLine(QPoint(35, 989)), -1);

    // Lines y = k and y = k + 0.5: plan y 1.25 is 0.25 from both, and the first family wins.
    auto twin =
        PatternTestMake(QStringLiteral("Doppelt"), {QStringLiteral("0, 0,0, 0,1"), QStringLiteral("0, 0,0.5, 0,1")});
    const double fine[5] = {0, 100, 100, 100, 0};
    PatternTestDraw(*twin, KxRect(0, 0, 10, 5), fine);
    EXPECT_EQ(twin->GetClickedLine(QPoint(350, 9875)), 0);
    EXPECT_EQ(twin->GetClickedLine(QPoint(350, 9860)), 1); // plan y 1.4: 0.1 from y = 1.5
}

TEST(KxPatternDraw, AreaClipsThePatternToItsOutline)
{
    // A triangle (0,0) (100,0) (0,100) with horizontal lines 10 units apart on an image of 1 pixel per unit.
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    kxw::DC dc(&painter);
    dc.SelectPen(QPen(Qt::black, 1));
    KxLineTypes table(0);
    table.SetDC(&dc);
    auto lines = PatternTestMake(QStringLiteral("Linien"), {QStringLiteral("0, 0,0, 0,10")});
    auto area = PatternTestArea({{0, 0}, {100, 0}, {0, 100}, {0, 0}}, lines.get(), 1.0, 0.0);
    const double view[5] = {0, 110, 1, 1, 0};
    KxDrawBase::DrawArea(area.get(), &table, view, QPoint(), 1, 0x000000, nullptr, nullptr, 0, 0, 0);
    painter.end();
    // The line y = 50 lies at device row 60: drawn inside the triangle (x < 50), not beyond it.
    EXPECT_LT(qGray(image.pixel(20, 60)), 128);
    EXPECT_EQ(image.pixel(80, 60), QColor(Qt::white).rgb());
    // No line between two hatch lines.
    EXPECT_EQ(image.pixel(20, 65), QColor(Qt::white).rgb());
    // The line y = 100 only touches the triangle's tip: nothing right of it.
    EXPECT_EQ(image.pixel(40, 10), QColor(Qt::white).rgb());
}

// ---- DXF --------------------------------------------------------------------------------------------------

TEST(KxPatternDxf, HatchReadsBackWithThePatternLines)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString path = temp.filePath(QStringLiteral("muster.dxf"));
    auto pattern = PatternTestMake(QStringLiteral("Strich*45"),
                                   {QStringLiteral("45, 0,0, 0,1, 0.5,-0.25,0"), QStringLiteral("0, 1,0, 0.5,2")});
    KxPattern solid(QStringLiteral("SOLID"));
    {
        KxDXFWriter writer(path, KxDXFWriter::kR2000);
        ASSERT_EQ(writer.IsOpen(), 1);
        ASSERT_EQ(writer.WriteStart(), 1);
        auto area = PatternTestArea({{10, 20}, {30, 20}, {30, 40}, {10, 40}, {10, 20}}, pattern.get(), 2.0, 30.0);
        EXPECT_EQ(writer.WriteHatch(area.get()), 1);
        auto filled = PatternTestArea({{0, 0}, {5, 0}, {5, 5}, {0, 0}}, &solid, 1.0, 0.0);
        EXPECT_EQ(writer.WriteHatch(filled.get()), 1);
        auto tooSmall = PatternTestArea({{0, 0}, {5, 0}, {0, 0}}, pattern.get(), 1.0, 0.0);
        EXPECT_EQ(writer.WriteHatch(tooSmall.get()), 0);
        EXPECT_EQ(solid.WriteToDxf(&writer, KxPoint(0, 0), 0.0, 1.0), 0);
        ASSERT_EQ(writer.WriteEnd(), 1);
    }
    QString missing;
    QString error;
    const QStringList rows =
        kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("patterns/hatch_oracle.py")), {path}, missing, error);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // Family 1 at pattern angle 30 and factor 2: angle 75, base point the origin (10, 20), offset
    // 2 R(75) (0, 1) = (-1.931852, 0.517638), dashes doubled. Family 2: angle 30, base point
    // (10, 20) + 2 R(30) (1, 0) = (11.732051, 21), offset 2 R(30) (0.5, 2) = (-1.133975, 3.964102).
    const QStringList expected = {
        QStringLiteral("errors 0"),
        QStringLiteral("hatchfixes 0"),
        QStringLiteral("hatch Strich45 0 2"),
        QStringLiteral("line 75.000000 10.000000 20.000000 -1.931852 0.517638 1.000000 -0.500000 0.000000"),
        QStringLiteral("line 30.000000 11.732051 21.000000 -1.133975 3.964102"),
        QStringLiteral("hatch SOLID 1 0"),
    };
    EXPECT_EQ(rows, expected) << rows.join(u'\n').toStdString();
}

TEST(KxPatternDxf, NoHatchInR12Files)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString path = temp.filePath(QStringLiteral("r12.dxf"));
    auto pattern = PatternTestMake(QStringLiteral("Strich"), {QStringLiteral("45, 0,0, 0,1")});
    {
        KxDXFWriter writer(path, KxDXFWriter::kR12);
        ASSERT_EQ(writer.IsOpen(), 1);
        ASSERT_EQ(writer.WriteStart(), 1);
        auto area = PatternTestArea({{10, 20}, {30, 20}, {30, 40}, {10, 40}, {10, 20}}, pattern.get(), 1.0, 0.0);
        EXPECT_EQ(writer.WriteHatch(area.get()), 0);
        ASSERT_EQ(writer.WriteEnd(), 1);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("AC1009"));
    EXPECT_FALSE(text.contains("HATCH"));
}
