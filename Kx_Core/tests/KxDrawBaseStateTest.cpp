// KxDrawBase as pen plotter: move/draw runs becoming polylines, attribute changes flushing the buffer,
// areas from a pending pattern, codes and names of lines, the clip window, symbols, texts, lines, circles,
// areas and solids (also on a layer, line type and pattern found once), and Close. Each drawing works on a
// layer table of its own. Line types, symbols and patterns have no tables yet: where an element must point to
// one, the test passes an address that is stored and compared, never followed.

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawResources.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbol.h"
#include "testsupport/KxRecordingTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
using KxDrawDesc::Slots;

// Drives KxDrawBase like a plotter and compares the records it leaves in its element list with
// expected ones. AddToLine collects points in a buffer; a move, a change of a line attribute or
// Close turns them into an element, so a test must cause one of these before it looks for its
// line. The fixture connects draw to a layer table and offers helpers that read the slots of a
// record. Cases that need a fresh state build their own KxStateDraw on the same layers. The
// derived class opens the protected DeleteContents to the tests.
class KxStateDraw : public KxDrawBase
{
public:
    using KxDrawBase::DeleteContents;
};

class KxDrawBaseStateTest : public ::testing::Test
{
protected:
    void SetUp() override { draw.SetLayers(&layers); }

    // Follows pNext from the head of the list. A line still in the buffer is not among the
    // results, and the pointers are borrowed from draw.
    std::vector<tagDRAWDESC*> Elements() const
    {
        std::vector<tagDRAWDESC*> list;
        for (tagDRAWDESC* e = draw.GetElements(); e; e = e->pNext)
            list.push_back(e);
        return list;
    }

    /// The vertices (x, y) of a polyline or area.
    static std::vector<std::pair<double, double>> Vertices(const tagDRAWDESC* e)
    {
        // A vertex takes four slots: x, y, height and gap. Height and gap are left out here, and
        // tests that need them read the slots directly, vertex i at 4 i + 2 and 4 i + 3.
        std::vector<std::pair<double, double>> list;
        const double* d = Slots(e);
        for (std::int64_t i = 0; i < KxDrawDesc::VertexCount(e); ++i)
            list.emplace_back(d[4 * i], d[4 * i + 1]);
        return list;
    }

    static QString Text(tagDRAWDESC* e)
    {
        // A null pointer becomes an empty string, so a record without text compares equal to
        // QString().
        const char16_t* text = KxDrawBase::GetPointersOfElement(e, nullptr);
        return text ? QString::fromUtf16(text) : QString();
    }

    /// Slot of an area's pattern, factor and angle (after line factor and outline flag).
    static KxPattern* PatternOf(const tagDRAWDESC* e)
    {
        KxPattern* pattern = nullptr;
        // The slot is typed as double but holds the bytes of a pointer, so they are copied out
        // rather than read through a cast pointer. With 4 vertices this is slot 18.
        std::memcpy(&pattern, Slots(e) + 4 * KxDrawDesc::VertexCount(e) + 2, sizeof(pattern));
        return pattern;
    }

    // Feeds one run: the first point is a move (0) and the others are draws (1). The move also
    // completes a line that is still in the buffer, and the last run stays buffered until
    // something flushes it.
    void Polyline(std::initializer_list<std::pair<double, double>> xy)
    {
        bool first = true;
        for (const auto& [x, y] : xy) {
            draw.AddToLine(x, y, first ? 0 : 1);
            first = false;
        }
    }

    // Declared ahead of draw, so the table is built before the object that is given its address
    // and destroyed after it.
    KxLayers layers{1};
    KxStateDraw draw;
    KxSymbol symbolObject;
    // Lends its address as a pattern pointer that is distinct and not null.
    int tagOfPattern = 0;
    KxSymbol* symbol = &symbolObject;
    KxPattern* pattern = reinterpret_cast<KxPattern*>(&tagOfPattern);
    KxLineTypes lineTypeTable{1};
    KxLineTypes* lineTypes = &lineTypeTable;
};

using XY = std::vector<std::pair<double, double>>;
} // namespace

TEST_F(KxDrawBaseStateTest, StateAfterConstruction)
{
    EXPECT_EQ(draw.GetPen(), kPenInfo) << "colour and weight from the layer";
    EXPECT_EQ(draw.IsPenOff(), 0);
    EXPECT_EQ(draw.GetLineType(), nullptr);
    EXPECT_EQ(draw.GetLineFactor(), 1.0);
    EXPECT_EQ(draw.GetTextAlign(), 11);
    EXPECT_EQ(draw.GetFontCode(), 0);
    EXPECT_EQ(draw.GetWidthFactor(), 1.0);
    EXPECT_EQ(draw.GetSlant(), 90.0);
    EXPECT_TRUE(draw.GetClipWindow().IsRectEmpty());
    EXPECT_EQ(draw.GetPolyCount(), 0);
}

TEST_F(KxDrawBaseStateTest, MoveAndDrawRunBecomesOnePolylineOnClose)
{
    // The recorder has to be there before the first point. Four points make three segments: the
    // first is traced with Add=0, the two that continue the line with Add=1.
    KxRecordingTrace trace;
    Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_EQ(trace.Lines()
                  .filter(QStringLiteral("DrawBase.AddToLine: x1=0.0000 y1=0.0000 x2=10.0000 y2=0.0000 Add=0 "
                                         "ss=0.0000 bulge=0.00000000"))
                  .size(),
              1);
    EXPECT_EQ(trace.Lines().filter(QStringLiteral("Add=1")).size(), 2) << "the later segments continue the line";
    EXPECT_EQ(draw.GetElements(), nullptr) << "still buffered";
    EXPECT_EQ(draw.GetPolyCount(), 4);
    // Turns the four buffered points into the element. The second Close further down finds the
    // buffer empty and must not store the line twice.
    draw.Close();
    const auto list = Elements();
    ASSERT_EQ(list.size(), 1u);
    tagDRAWDESC* e = list[0];
    EXPECT_EQ(e->nType, kDrawPolyline);
    EXPECT_EQ(Vertices(e), (XY{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_EQ(e->dwPen, kPenInfo);
    // The line factor follows the vertices, here in slot 4 * 4 = 16.
    EXPECT_EQ(Slots(e)[KxDrawDesc::LineFactorSlot(4)], 1.0);
    EXPECT_EQ(KxDrawBase::GetBulgeCount(e), 0);
    EXPECT_EQ(Text(e), QString());
    ASSERT_NE(e->pLayer, nullptr);
    EXPECT_EQ(e->pLayer->GetName(), QStringLiteral("LAYER0"));
    EXPECT_EQ(draw.GetPolyBufferSize(), 0) << "Close frees the buffer";
    EXPECT_EQ(
        trace.Lines().filter(QStringLiteral("DrawBase.AddNewPolyline: Type = 1 PolyCount=4  BulgeCount=0")).size(), 1);
    draw.Close();
    EXPECT_EQ(Elements().size(), 1u) << "a second Close adds nothing";
}

TEST_F(KxDrawBaseStateTest, MoveStartsANewPolylineAndSinglePointsAreDropped)
{
    Polyline({{0, 0}, {1, 0}});
    Polyline({{5, 5}, {6, 5}, {6, 6}});
    // A move with no draw after it leaves one point in the buffer. One point has no segment, so
    // Close stores nothing for it.
    draw.AddToLine(9, 9, 0);
    draw.Close();
    const auto list = Elements();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(Vertices(list[0]), (XY{{0, 0}, {1, 0}}));
    EXPECT_EQ(Vertices(list[1]), (XY{{5, 5}, {6, 5}, {6, 6}}));
}

TEST_F(KxDrawBaseStateTest, AttributeChangesFlushAndTheLineGoesOnFromTheLastPoint)
{
    struct Case
    {
        const char* what;
        std::function<void(KxDrawBase&)> change;
        // Elements expected right after the change. Pen, line style and spline mode are properties
        // of the buffered line, which has to be stored with the old values first; font, text
        // alignment and clip window leave the buffer alone.
        int flushes;
    };
    int tagOfLineType = 0;
    auto* lineType = reinterpret_cast<KxLineType*>(&tagOfLineType);
    const std::vector<Case> cases = {
        {"SetPen", [](KxDrawBase& d) { d.SetPen(0x400000FFu); }, 1},
        {"SetOldPen", [](KxDrawBase& d) { d.SetOldPen(25); }, 1},
        {"SetLineStyle", [lineType](KxDrawBase& d) { d.SetLineStyle(lineType, 2.0); }, 1},
        {"SetCreateSpline", [](KxDrawBase& d) { d.SetCreateSpline(1); }, 1},
        {"SetFont", [](KxDrawBase& d) { d.SetFont(3, 1.5, 80.0); }, 0},
        {"SetTextAlign", [](KxDrawBase& d) { d.SetTextAlign(22); }, 0},
        {"SetClipWindow", [](KxDrawBase& d) { d.SetClipWindow(-100, -100, 100, 100); }, 0},
    };
    // A drawing for each case keeps one change from affecting the next. The elements are counted
    // before Close, since Close would flush the line as well and hide the difference.
    for (const Case& c : cases) {
        KxStateDraw d;
        d.SetLayers(&layers);
        d.AddToLine(0, 0, 0);
        d.AddToLine(10, 0, 1);
        d.AddToLine(10, 10, 1);
        c.change(d);
        std::size_t count = 0;
        for (tagDRAWDESC* e = d.GetElements(); e; e = e->pNext)
            ++count;
        EXPECT_EQ(count, static_cast<std::size_t>(c.flushes)) << c.what;
        // Drawn without a move. After a flush the buffer has to keep (10, 10) as its start,
        // otherwise this point would stand alone and be dropped.
        d.AddToLine(0, 10, 1);
        d.Close();
        if (c.flushes == 0) {
            ASSERT_NE(d.GetElements(), nullptr) << c.what;
            EXPECT_EQ(Vertices(d.GetElements()), (XY{{0, 0}, {10, 0}, {10, 10}, {0, 10}})) << c.what;
            continue;
        }
        tagDRAWDESC* second = d.GetLastElement();
        ASSERT_NE(second, d.GetElements()) << c.what;
        EXPECT_EQ(Vertices(second), (XY{{10, 10}, {0, 10}})) << c.what << ": the line goes on from the last point";
    }
}

TEST_F(KxDrawBaseStateTest, PensAndLineStylesReachTheElements)
{
    int tagOfLineType = 0;
    auto* lineType = reinterpret_cast<KxLineType*>(&tagOfLineType);
    draw.SetPen(0x40FF0000u);
    draw.SetLineStyle(lineType, 2.5);
    Polyline({{0, 0}, {1, 0}});
    // Completes the first line before the pen changes, so that line keeps 0x40FF0000 and only the
    // second takes the converted old pen.
    draw.SetOldPen(43);
    Polyline({{0, 1}, {1, 1}});
    draw.Close();
    const auto list = Elements();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->dwPen, 0x40FF0000u);
    EXPECT_EQ(list[0]->pResource, lineType);
    EXPECT_EQ(Slots(list[0])[KxDrawDesc::LineFactorSlot(2)], 2.5);
    EXPECT_EQ(list[1]->dwPen, KxLayer::ConvertOldPen(43));

    // The literal 0 is an exact match for the overload taking a number, so it is not read as a
    // null line type pointer. The factor is set even though no line type results.
    draw.SetLineStyle(0, 3.0);
    EXPECT_EQ(draw.GetLineType(), nullptr) << "number 0 is no line type";
    EXPECT_EQ(draw.GetLineFactor(), 3.0);
}

TEST_F(KxDrawBaseStateTest, LinesDrawnWhileThePenIsOffAreDiscarded)
{
    // Three ways to switch the pen off: -1 stands for the pen value 0xFFFFFFFF, while 0 and 9 are
    // passed as old pen numbers.
    for (int off : {-1, 0, 9}) {
        KxStateDraw d;
        d.SetLayers(&layers);
        if (off == -1)
            d.SetPen(0xFFFFFFFFu);
        else
            d.SetOldPen(off);
        EXPECT_EQ(d.IsPenOff(), 1) << off;
        d.AddToLine(0, 0, 0);
        d.AddToLine(5, 0, 1);
        // The result 1 means no error, not that an element was made: symbol and text are ignored
        // while the pen is off.
        EXPECT_EQ(d.AddSymbol(symbol, 1, 1, 1.0, 0.0), 1);
        EXPECT_EQ(d.AddText(1, 1, 1.0, QStringLiteral("A")), 1);
        // The pen change flushes the buffer. The line in it was drawn with the pen off and has to
        // vanish here rather than appear in the new pen.
        d.SetPen(0x40000000u);
        EXPECT_EQ(d.GetElements(), nullptr) << off << ": nothing drawn with the pen off";
        d.AddToLine(0, 0, 0);
        d.AddToLine(5, 0, 1);
        d.Close();
        ASSERT_NE(d.GetElements(), nullptr) << off;
        EXPECT_EQ(d.GetElements()->dwPen, 0x40000000u);
    }
}

TEST_F(KxDrawBaseStateTest, PendingPatternMakesOneClosedAreaThenPlainPolylines)
{
    // The pattern waits for the next completed run. That run becomes an area and uses the pattern
    // up, so the run after it is a polyline again.
    draw.SetPattern(pattern, 0.0005, 30.0, 1);
    Polyline({{0, 0}, {10, 0}, {10, 10}});
    Polyline({{20, 0}, {30, 0}});
    draw.Close();
    const auto list = Elements();
    ASSERT_EQ(list.size(), 2u);
    tagDRAWDESC* area = list[0];
    ASSERT_EQ(area->nType, kDrawArea);
    // The three points get a copy of the first one as a fourth. The area data therefore start at
    // slot 16: line factor, outline flag in 17, pattern in 18, its factor in 19 and its angle in
    // 20.
    EXPECT_EQ(Vertices(area), (XY{{0, 0}, {10, 0}, {10, 10}, {0, 0}})) << "closed";
    const double* d = Slots(area);
    EXPECT_EQ(*KxDrawDesc::IntSlot(area, 4 * 4 + 1), 1) << "outline";
    EXPECT_EQ(PatternOf(area), pattern);
    EXPECT_EQ(d[4 * 4 + 3], 1.0) << "a factor below 0.001 is taken as 1.0";
    EXPECT_EQ(d[4 * 4 + 4], 30.0);
    EXPECT_EQ(list[1]->nType, kDrawPolyline) << "the pattern is consumed";

    draw.SetPattern(pattern, 0.002, 0.0, 0);
    // The buffer is empty, so this Close has no run to fill and has to forget the pattern.
    // Otherwise the next three points would become an area.
    draw.Close();
    Polyline({{0, 0}, {1, 0}, {1, 1}});
    draw.Close();
    EXPECT_EQ(draw.GetLastElement()->nType, kDrawPolyline) << "Close drops a pending pattern";
}

TEST_F(KxDrawBaseStateTest, SecondDrawToTheSamePointReplacesTheBulge)
{
    draw.AddToLine(0, 0, 0);
    draw.AddToLine(10, 0, 1, 0.0, 0.0, 0.3);
    // Drawing to the point already reached adds no vertex and replaces its bulge, 0.3 by 0.5. A
    // bulge belongs to the segment leaving its point, here from (10, 0) to (20, 0).
    draw.AddToLine(10, 0, 1, 0.0, 0.0, 0.5);
    draw.AddToLine(20, 0, 1, 0.0, 0.0, 0.7);
    draw.Close();
    const auto list = Elements();
    ASSERT_EQ(list.size(), 1u);
    tagDRAWDESC* e = list[0];
    ASSERT_EQ(KxDrawBase::GetBulgeCount(e), 1) << "one arc: the bulge of the end point has no segment";
    // An arc is a triple of first vertex, last vertex and bulge. Its first index is 1, because the
    // segment before it is straight.
    const double* triple = Slots(e) + KxDrawBase::GetBulgeIndex(e);
    EXPECT_EQ(triple[0], 1.0) << "the arc starts at the second vertex";
    EXPECT_EQ(triple[2], 0.5);
    EXPECT_GT(KxDrawDesc::VertexCount(e), 3) << "the arc is approximated by chord points";
    const auto v = Vertices(e);
    EXPECT_EQ(v.front(), (std::pair<double, double>{0, 0}));
    EXPECT_EQ(v.back(), (std::pair<double, double>{20, 0}));
    // Without the chord points inside the arc, the three points that were drawn remain.
    EXPECT_EQ(KxDrawBase::GetVertexCount(e, true), 3);
}

TEST_F(KxDrawBaseStateTest, BulgeReplacedByZeroLeavesAStraightLine)
{
    draw.AddToLine(0, 0, 0);
    draw.AddToLine(10, 0, 1, 0.0, 0.0, 0.3);
    // 1e-17 is not exactly zero but counts as no bulge. It must still replace the 0.3, so that
    // neither an arc nor chord points are stored.
    draw.AddToLine(10, 0, 1, 0.0, 0.0, 1e-17);
    draw.AddToLine(20, 0, 1);
    draw.Close();
    ASSERT_NE(draw.GetElements(), nullptr);
    EXPECT_EQ(KxDrawBase::GetBulgeCount(draw.GetElements()), 0);
    EXPECT_EQ(Vertices(draw.GetElements()), (XY{{0, 0}, {10, 0}, {20, 0}}));
}

TEST_F(KxDrawBaseStateTest, HeightChangeAloneMakesASegment)
{
    draw.AddToLine(0, 0, 0, 1.0);
    // Same x and y but another height, so this is not a repeated point and must add a vertex.
    // Slots 2 and 6 are the heights of vertices 0 and 1.
    draw.AddToLine(0, 0, 1, 4.0);
    draw.Close();
    ASSERT_NE(draw.GetElements(), nullptr);
    const double* d = Slots(draw.GetElements());
    EXPECT_EQ(d[2], 1.0);
    EXPECT_EQ(d[6], 4.0);
}

TEST_F(KxDrawBaseStateTest, NamesAndCodesOfLines)
{
    const QString name = QStringLiteral("Kante");
    const QString info = QStringLiteral("3100|H=2");
    draw.AddToLine(0, 0, 0, 0.0, 0.0, 0.0, &name, &info);
    draw.AddToLine(1, 0, 1);
    const QString other = QStringLiteral("Zaun");
    // An empty info that is passed replaces the earlier one, so the second line is just Zaun. The
    // later moves leave name and info out and thereby keep them.
    const QString none;
    // This move completes the first line, which has to happen before the new name is taken over;
    // the first line would otherwise be called Zaun.
    draw.AddToLine(5, 0, 0, 0.0, 0.0, 0.0, &other, &none);
    draw.AddToLine(6, 0, 1);
    // The line from 5 to 6 is still buffered and therefore takes the code. Storing it uses the
    // code up, so the line from 7 to 8 has none.
    draw.SetHZCode(3);
    draw.AddToLine(7, 0, 0);
    draw.AddToLine(8, 0, 1);
    draw.AddToLine(9, 0, 0);
    draw.AddToLine(10, 0, 1);
    draw.Close();
    const auto list = Elements();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(Text(list[0]), QStringLiteral("Kante|3100|H=2")) << "the line keeps the name it was drawn with";
    EXPECT_EQ(Text(list[1]), QStringLiteral("Zaun"));
    EXPECT_EQ(KxDrawBase::GetHZCode(list[0]), -1);
    EXPECT_EQ(KxDrawBase::GetHZCode(list[1]), 3) << "the buffered line is the next one completed";
    EXPECT_EQ(KxDrawBase::GetHZCode(list[2]), -1) << "only the next line takes the code";
    EXPECT_EQ(Text(list[3]), QStringLiteral("Zaun")) << "the name is kept for the lines that follow";
    EXPECT_EQ(KxDrawBase::GetTextLenOfLine(list[1]), 5);
}

TEST_F(KxDrawBaseStateTest, ClipWindowCutsDrawnLines)
{
    struct Case
    {
        const char* what;
        XY points;
        std::vector<XY> lines;
    };
    // The window is widened by this amount on all sides, so cut points lie at -m and 10 + m rather
    // than at 0 and 10.
    constexpr double m = 1e-5;
    // For the return from (15, 5) to (5, 8), y rises by 0.3 per unit of x going left: at x = 10 +
    // m it is 5 + 0.3 * (5 - m) = 6.5 - 0.3 m. In the corner case the line has y = 10.5 at x = 0,
    // above the window, so nothing is left of it.
    const std::vector<Case> cases = {
        {"inside", {{1, 1}, {9, 1}, {9, 9}}, {{{1, 1}, {9, 1}, {9, 9}}}},
        {"all outside", {{-5, 5}, {-1, 5}, {-1, -5}, {20, -5}}, {}},
        {"crossing twice", {{-5, 5}, {15, 5}}, {{{-m, 5}, {10 + m, 5}}}},
        {"leaving", {{5, 5}, {15, 5}}, {{{5, 5}, {10 + m, 5}}}},
        {"entering", {{5, -5}, {5, 5}, {8, 5}}, {{{5, -m}, {5, 5}, {8, 5}}}},
        {"leaving and coming back",
         {{5, 5}, {15, 5}, {5, 8}},
         {{{5, 5}, {10 + m, 5}}, {{10 + m, 6.5 - 0.3 * m}, {5, 8}}}},
        {"passing a corner outside", {{-5, 5}, {5, 16}}, {}},
    };
    for (const Case& c : cases) {
        KxStateDraw d;
        d.SetLayers(&layers);
        // The corners come in reverse order and have to be sorted, as the expected cuts are those
        // of a window from 0 to 10.
        d.SetClipWindow(10, 10, 0, 0);
        bool first = true;
        for (const auto& [x, y] : c.points) {
            // A segment that is clipped away is no error, so the result is 1 for points outside as
            // well.
            EXPECT_EQ(d.AddToLine(x, y, first ? 0 : 1), 1) << c.what;
            first = false;
        }
        d.Close();
        std::vector<XY> lines;
        for (tagDRAWDESC* e = d.GetElements(); e; e = e->pNext)
            lines.push_back(Vertices(e));
        // Leaving the window ends a polyline and coming back starts another, so a single run may
        // give none, one or two elements.
        ASSERT_EQ(lines.size(), c.lines.size()) << c.what;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i].size(), c.lines[i].size()) << c.what;
            for (std::size_t k = 0; k < lines[i].size(); ++k) {
                EXPECT_NEAR(lines[i][k].first, c.lines[i][k].first, 1e-9) << c.what << " " << k;
                EXPECT_NEAR(lines[i][k].second, c.lines[i][k].second, 1e-9) << c.what << " " << k;
            }
        }
    }
}

TEST_F(KxDrawBaseStateTest, ClippedEndLosesItsGapAndSplinesAreNotClipped)
{
    draw.SetClipWindow(0, 0, 10, 10);
    draw.AddToLine(5, 5, 0);
    draw.AddToLine(8, 5, 1, 0.0, 2.0);
    // This end is cut to the window edge. Its gap belonged to the vertex at x = 15, which no
    // longer exists, so slot 4 * 2 + 3 = 11 holds 0.
    draw.AddToLine(15, 5, 1, 0.0, 2.0);
    // Flushes the clipped line first. The run drawn in spline mode keeps both its points, although
    // they lie outside the window.
    draw.SetCreateSpline(1);
    draw.AddToLine(-5, 5, 0);
    draw.AddToLine(15, 5, 1);
    draw.Close();
    const auto list = Elements();
    ASSERT_EQ(list.size(), 2u);
    const double* d = Slots(list[0]);
    EXPECT_EQ(d[7], 2.0) << "gap of an end inside";
    EXPECT_EQ(d[11], 0.0) << "a clipped end has no gap";
    EXPECT_EQ(Vertices(list[1]), (XY{{-5, 5}, {15, 5}}));
}

TEST_F(KxDrawBaseStateTest, ClipWindowIsEmptiedWithTheContents)
{
    draw.SetClipWindow(0, 0, 10, 10);
    const KxRect& clip = draw.GetClipWindow();
    EXPECT_NEAR(clip.left, -1e-5, 1e-12);
    // The top is the larger y. Both edges show the widening by 1e-5.
    EXPECT_NEAR(clip.top, 10 + 1e-5, 1e-12);
    Polyline({{1, 1}, {2, 2}});
    // Has to empty the point buffer as well as the list. If the points stayed, the Close below
    // would bring the deleted line back.
    draw.DeleteContents(1);
    EXPECT_TRUE(draw.GetClipWindow().IsRectEmpty());
    EXPECT_EQ(draw.GetPolyBufferSize(), 0);
    draw.Close();
    EXPECT_EQ(draw.GetElements(), nullptr) << "the buffered line went with the contents";
}

TEST_F(KxDrawBaseStateTest, BufferGrowsAndKeepsItsPoints)
{
    KxRecordingTrace trace;
    // A request for 0 still creates the smallest buffer, 100 points. The request for 50 is already
    // met and changes nothing.
    EXPECT_EQ(draw.EnlargePolyBuffer(0), 1);
    EXPECT_EQ(draw.GetPolyBufferSize(), 100);
    EXPECT_EQ(draw.EnlargePolyBuffer(50), 1);
    EXPECT_EQ(draw.GetPolyBufferSize(), 100) << "a size the capacity meets";
    draw.AddToLine(0, 0, 0);
    // 250 points outgrow the buffer more than once. The final size 400 is 100 doubled twice, and
    // all earlier points have to survive the moves to larger memory.
    for (int i = 1; i < 250; ++i)
        draw.AddToLine(i, i % 2, 1);
    EXPECT_EQ(draw.GetPolyBufferSize(), 400);
    draw.Close();
    ASSERT_NE(draw.GetElements(), nullptr);
    const auto v = Vertices(draw.GetElements());
    ASSERT_EQ(v.size(), 250u);
    for (int i = 0; i < 250; ++i)
        ASSERT_EQ(v[static_cast<std::size_t>(i)], (std::pair<double, double>(i, i % 2))) << i;
    EXPECT_EQ(trace.Lines().filter(QStringLiteral("DrawBase.EnlargePolyBuffer: this=")).size(), 3);
}

TEST_F(KxDrawBaseStateTest, SymbolsBySize)
{
    struct Case
    {
        double size;
        bool created;
    };
    // A size counts from 1e-5 upwards; 0 and 5e-6 give no element. Of the negative sizes -1 is
    // accepted, with a small tolerance that lets -1.0000005 pass, while -2 is dropped. The result
    // is 1 in all cases.
    for (const Case& c : {Case{-1.0, true}, Case{-1.0000005, true}, Case{0.0, false}, Case{5e-6, false},
                          Case{-2.0, false}, Case{1e-5, true}, Case{2.0, true}}) {
        KxStateDraw d;
        d.SetLayers(&layers);
        EXPECT_EQ(d.AddSymbol(symbol, 3, 4, c.size, 45.0, 7.0), 1) << c.size;
        EXPECT_EQ(d.GetElements() != nullptr, c.created) << c.size;
    }
}

TEST_F(KxDrawBaseStateTest, SymbolElement)
{
    // The name is cut before it is trimmed: its first 16 characters are two blanks, Punkt- and
    // 12345678, and trimming leaves 14. Trimming first would keep two more digits.
    const QString name = QStringLiteral("  Punkt-123456789012345");
    const QString info = QStringLiteral("1001|A=2");
    Polyline({{0, 0}, {1, 0}});
    draw.SetPen(0x400000FFu);
    ASSERT_EQ(draw.AddSymbol(symbol, 3, 4, 2.0, 45.0, 7.0, &name, &info), 1);
    const auto list = Elements();
    ASSERT_EQ(list.size(), 2u) << "the buffered line is flushed first";
    tagDRAWDESC* e = list[1];
    EXPECT_EQ(e->nType, kDrawSymbol);
    EXPECT_EQ(e->pResource, symbol);
    EXPECT_EQ(e->dwPen, 0x400000FFu);
    // The slots of a symbol are x, y, height, size and angle.
    EXPECT_EQ(std::vector<double>(Slots(e), Slots(e) + 5), (std::vector<double>{3, 4, 7, 2, 45}));
    EXPECT_EQ(Text(e), QStringLiteral("Punkt-12345678|1001|A=2")) << "16 characters of the name, trimmed";
    // For a symbol nInfo holds the text length plus one for the closing zero; without a text it is
    // 0, not 1.
    EXPECT_EQ(e->nInfo, static_cast<std::uint32_t>(Text(e).size() + 1));

    ASSERT_EQ(draw.AddSymbol(symbol, 3, 4, 2.0, 0.0), 1);
    EXPECT_EQ(draw.GetLastElement()->nInfo, 0u) << "no text";
    // The cast selects the overload that takes a symbol pointer. A null symbol is no error, but
    // adds nothing.
    EXPECT_EQ(draw.AddSymbol(static_cast<KxSymbol*>(nullptr), 3, 4, 2.0, 0.0), 1);
    EXPECT_EQ(Elements().size(), 3u) << "no symbol, no element";
}

TEST_F(KxDrawBaseStateTest, SymbolsByNumberAndNameNeedTheirTable)
{
    draw.SetSymbols(nullptr);
    // The result stays 1 when no symbol is found, so callers can't tell from it whether an element
    // was made. The same holds for the calls by name below.
    for (int number : {0, -100, 1000, 5, -5}) {
        EXPECT_EQ(draw.AddSymbol(number, 1, 1, 1.0, 0.0), 1) << number;
    }
    EXPECT_EQ(draw.AddSymbol(QStringLiteral(" 5 "), 1, 1, 1.0, 0.0), 1);
    const QString point = QStringLiteral("P1");
    EXPECT_EQ(draw.AddShowSymbol(QStringLiteral("5"), 1, 1, -1, 1.0, 0.0, 0.0, &point), 1);
    EXPECT_EQ(draw.AddShowSymbol(QStringLiteral("5"), 1, 1, 2, 1.0, 0.0, 0.0, &point), 1);
    EXPECT_EQ(draw.GetElements(), nullptr) << "without a symbol table no symbol is found";
}

TEST_F(KxDrawBaseStateTest, SymbolsOutsideTheClipWindowAreDropped)
{
    draw.SetClipWindow(0, 0, 10, 10);
    EXPECT_EQ(draw.AddSymbol(symbol, 20, 20, 2.0, 0.0), 1);
    EXPECT_EQ(draw.GetElements(), nullptr);
    // With size 2 the square reaches 1 to each side, so it starts at x = 9.9, inside the window,
    // although the centre lies outside. The symbol at (20, 20) starts at 19 and is dropped.
    EXPECT_EQ(draw.AddSymbol(symbol, 10.9, 5, 2.0, 0.0), 1);
    EXPECT_NE(draw.GetElements(), nullptr) << "a corner of the symbol's square lies inside";
}

TEST_F(KxDrawBaseStateTest, TextElement)
{
    draw.SetFont(13, 0.8, 70.0);
    draw.SetTextAlign(22);
    KxRecordingTrace trace;
    // In the stored text ~ becomes a carriage return and character 127 a line feed. The trace line
    // further down shows the text as it was passed, still with the ~.
    const QString text = QStringLiteral("A~") + QChar(127) + QStringLiteral("B");
    ASSERT_EQ(draw.AddText(3, 4, 2.5, text, 30.0, 0, 1.5), 1);
    tagDRAWDESC* e = draw.GetLastElement();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->nType, kDrawText);
    EXPECT_EQ(Text(e), QStringLiteral("A\r\nB"));
    EXPECT_EQ(KxDrawDesc::FontCode(e), 13u);
    EXPECT_EQ(e->nInfo, 22u);
    EXPECT_EQ(e->dwPen & kPenInfo, 0u) << "texts are stored without bit 29";
    const double* d = Slots(e);
    // The slots are x, y, height above the plan, text height, angle, width factor and slant. The
    // last two come from SetFont, not from the call.
    EXPECT_EQ(std::vector<double>(d, d + 7), (std::vector<double>{3, 4, 1.5, 2.5, 30, 0.8, 70}));
    EXPECT_EQ(d[KxDrawDesc::kTextBackMode], 2.0) << "no mode and no colour given";
    EXPECT_EQ(d[KxDrawDesc::kTextRefFlag], 0.0);
    // Without a reference point the text's own position is stored in its place, with a gap of 0.
    EXPECT_EQ(std::vector<double>(d + 9, d + 13), (std::vector<double>{3, 4, 1.5, 0}));
    EXPECT_EQ(d[KxDrawDesc::kTextBackColor], static_cast<double>(layers.GetBkColor()));
    EXPECT_EQ(d[KxDrawDesc::kTextOutline], KxDrawDesc::kNotComputed);
    EXPECT_EQ(trace.Lines().filter(QStringLiteral("DrawBase.AddNewText: x=3.0000 y=4.0000 A~")).size(), 1);

    const double refX = 10, refY = 11, refZ = 12, gap = 0.4;
    const std::uint32_t colour = 0x00FF00;
    // The length 3 cuts Hallo to Hal, whereas the 0 in the first call took the whole text. The
    // optional values are passed by address, so leaving one out differs from passing zero.
    ASSERT_EQ(draw.AddText(0, 0, 1.0, QStringLiteral("Hallo"), 0.0, 3, 0.0, 0, 1, &refX, &refY, &refZ, &gap, &colour),
              1);
    // Both pointers must be fetched again, as they still refer to the first text.
    e = draw.GetLastElement();
    d = Slots(e);
    EXPECT_EQ(Text(e), QStringLiteral("Hal"));
    EXPECT_EQ(d[KxDrawDesc::kTextBackMode], 0.0) << "mode 0 with a colour";
    EXPECT_EQ(std::vector<double>(d + 8, d + 14), (std::vector<double>{1, 10, 11, 12, 0.4, 0x00FF00}));

    // Changes the last element in place, so d stays valid and shows the new values.
    draw.SetTextAttributes(20, 21, 22, 0.5, 1, 1, 0x0000FF);
    EXPECT_EQ(std::vector<double>(d + 7, d + 14), (std::vector<double>{1, 1, 20, 21, 22, 0.5, 0x0000FF}));
}

TEST_F(KxDrawBaseStateTest, TextsThatAddNothing)
{
    // Too low a text, an empty one and one made of blanks are all dropped with the result 1.
    EXPECT_EQ(draw.AddText(0, 0, 5e-6, QStringLiteral("A")), 1);
    EXPECT_EQ(draw.AddText(0, 0, 1.0, QString()), 1);
    EXPECT_EQ(draw.AddText(0, 0, 1.0, QStringLiteral("   ")), 1);
    draw.SetClipWindow(0, 0, 10, 10);
    EXPECT_EQ(draw.AddText(20, 20, 1.0, QStringLiteral("A")), 1);
    // Six characters of height 1 are taken as 3.9 units, 0.65 each, so the text runs from -3 to
    // 0.9 and reaches the window. Two characters end at -3 + 1.3 = -1.7 and are dropped.
    EXPECT_EQ(draw.AddText(-3, 5, 1.0, QStringLiteral("ABCDEF"), 0.0, 0), 1) << "3.9 units long: reaches in";
    ASSERT_NE(draw.GetElements(), nullptr);
    EXPECT_EQ(draw.GetElements(), draw.GetLastElement()) << "only the text reaching into the window";
    EXPECT_EQ(Text(draw.GetElements()), QStringLiteral("ABCDEF"));
    EXPECT_EQ(draw.AddText(-3, 5, 1.0, QStringLiteral("AB"), 0.0, 0), 1);
    EXPECT_EQ(draw.GetElements(), draw.GetLastElement()) << "1.3 units long, ends before the window";
}

TEST_F(KxDrawBaseStateTest, FontSettings)
{
    struct Case
    {
        int code;
        double width;
        double slant;
        int wantCode;
        double wantWidth;
        double wantSlant;
    };
    // The code 145 keeps its last two digits, 57 only its 7, and a negative code becomes 0. A
    // width factor of 0.1 is accepted and 0.05 replaced by 1.0. Slants from 45 to 135 are kept
    // with both ends included; 30 and 136 become 90.
    for (const Case& c :
         {Case{23, 1.2, 60, 23, 1.2, 60}, Case{57, 0.1, 135, 7, 0.1, 135}, Case{145, 0.05, 30, 45, 1.0, 90},
          Case{-3, 2.0, 136, 0, 2.0, 90}, Case{4, 1.0, 45, 4, 1.0, 45}}) {
        draw.SetFont(c.code, c.width, c.slant);
        EXPECT_EQ(draw.GetFontCode(), c.wantCode) << c.code;
        EXPECT_EQ(draw.GetWidthFactor(), c.wantWidth) << c.width;
        EXPECT_EQ(draw.GetSlant(), c.wantSlant) << c.slant;
    }
}

TEST_F(KxDrawBaseStateTest, EmptyLineTypeNameIsLineTypeOne)
{
    EXPECT_EQ(KxDrawResources::LineTypeKey(QString()), QStringLiteral("1"));
    EXPECT_EQ(KxDrawResources::LineTypeKey(QStringLiteral("  ")), QStringLiteral("1"));
    EXPECT_EQ(KxDrawResources::LineTypeKey(QStringLiteral(" Zaun ")), QStringLiteral("Zaun"));
    Polyline({{0, 0}, {1, 0}});
    // An empty name is looked up as line type 1. The change flushes the buffer and sets the factor
    // in any case.
    draw.SetLineStyle(QString(), 0.5);
    EXPECT_NE(draw.GetElements(), nullptr) << "flushed";
    EXPECT_EQ(draw.GetLineFactor(), 0.5);
}

TEST_F(KxDrawBaseStateTest, AreasNeedALineTypeTable)
{
    const double xs[] = {0, 10, 10};
    const double ys[] = {0, 0, 10};
    draw.SetLineTypes(nullptr);
    // Here the result is 0: unlike a missing symbol, a missing line type table is reported as a
    // failure.
    EXPECT_EQ(draw.AddArea(xs, ys, 3, 1.0, 0.0, QStringLiteral("Flaeche"), 1), 0);
    EXPECT_EQ(draw.GetElements(), nullptr);
}

TEST_F(KxDrawBaseStateTest, AreaOnItsOwnLayer)
{
    draw.SetLineTypes(lineTypes);
    draw.SetPen(0x400000FFu);
    Polyline({{50, 50}, {60, 50}});
    const double xs[] = {0, 10, 10};
    const double ys[] = {0, 0, 10};
    // This call flushes the line before the area, and the pen of the area comes from its layer,
    // not from the current pen set above.
    ASSERT_EQ(draw.AddArea(xs, ys, 3, 2.0, 45.0, QStringLiteral("Flaeche"), 1), 1);
    const auto list = Elements();
    ASSERT_EQ(list.size(), 2u) << "the buffered line is flushed first";
    tagDRAWDESC* area = list[1];
    EXPECT_EQ(area->nType, kDrawArea);
    EXPECT_EQ(Vertices(area), (XY{{0, 0}, {10, 0}, {10, 10}, {0, 0}}));
    ASSERT_NE(area->pLayer, nullptr);
    EXPECT_EQ(area->pLayer->GetName(), QStringLiteral("Flaeche"));
    EXPECT_GE(layers.GetLayerIndex(QStringLiteral("Flaeche"), 0), 0) << "entered into the table";
    EXPECT_EQ(area->dwPen, KxLayer::GetPenOfLayer()) << "the layer's pen";
    const double* d = Slots(area);
    EXPECT_EQ(d[16], 1.0);
    EXPECT_EQ(*KxDrawDesc::IntSlot(area, 17), 1);
    EXPECT_EQ(d[19], 2.0);
    EXPECT_EQ(d[20], 45.0);

    // The bulge belongs to the second point, so the side from (10, 0) to (10, 10) becomes an arc.
    // Without its chord points the ring counts 4 vertices, the closing one included.
    const double bulges[] = {0.0, 0.4, 0.0};
    ASSERT_EQ(draw.AddArea(xs, ys, 3, QStringLiteral("Flaeche"), QStringLiteral("ANSI31"), 1.0, 0.0, 0, 1, 0, bulges),
              1);
    area = draw.GetLastElement();
    EXPECT_EQ(area->dwPen, 0x400000FFu) << "the current pen";
    EXPECT_EQ(KxDrawBase::GetBulgeCount(area), 1);
    EXPECT_EQ(KxDrawBase::GetVertexCount(area, true), 4);
    EXPECT_GT(KxDrawBase::GetVertexCount(area), 4) << "the arc is approximated";
}

TEST_F(KxDrawBaseStateTest, SolidsAndLinesOnTheirLayers)
{
    Polyline({{50, 50}, {60, 50}});
    const double xs[] = {0, 10, 10};
    const double ys[] = {0, 0, 10};
    const double zs[] = {1, 2, 3};
    ASSERT_EQ(draw.AddSolid(xs, ys, zs, 3, QStringLiteral("Beton"), 0x0000FFu, 1), 1);
    ASSERT_EQ(draw.AddLine(0, 0, 5, 1, 1, 6, QStringLiteral("Kante"), 0xFFFFFFFFu, 0), 1);
    ASSERT_EQ(draw.AddLine(100, 100, 200, 200, QStringLiteral("Kante"), 0x00FF00u, 1), 1);
    // The list is read without a Close, so the buffered line is not in it: three elements, while
    // its two points still wait.
    EXPECT_EQ(draw.GetPolyCount(), 2) << "neither flushes";
    const auto list = Elements();
    ASSERT_EQ(list.size(), 3u);
    tagDRAWDESC* solid = list[0];
    EXPECT_EQ(solid->nType, kDrawArea);
    EXPECT_EQ(Vertices(solid), (XY{{0, 0}, {10, 0}, {10, 10}, {0, 0}})) << "closed by a copy of the first point";
    // Slot 14 is 4 * 3 + 2, the height of the fourth vertex. It repeats the 1 of the first point,
    // not the 3 of the last.
    EXPECT_EQ(Slots(solid)[14], 1.0) << "the closing vertex takes its height";
    EXPECT_EQ(solid->pLayer->GetName(), QStringLiteral("Beton"));
    EXPECT_EQ(solid->dwPen, KxLayer::ComposeWeightColor(0x0000FF, 0, 0, 1, 1)) << "own colour, the layer's weight";
    EXPECT_EQ(*KxDrawDesc::IntSlot(solid, 17), 1);
    EXPECT_EQ(Slots(solid)[19], 1.0);

    tagDRAWDESC* line = list[1];
    EXPECT_EQ(line->nType, kDrawPolyline);
    // Two vertices of x, y, height and gap fill slots 0 to 7; slot 8 is the line factor.
    EXPECT_EQ(std::vector<double>(Slots(line), Slots(line) + 9), (std::vector<double>{0, 0, 5, 0, 1, 1, 6, 0, 1}));
    // The colour 0xFFFFFFFF leaves the choice to the layer, so the line gets the layer's pen and
    // no colour of its own.
    EXPECT_EQ(line->dwPen, KxLayer::GetPenOfLayer());
    EXPECT_EQ(line->pLayer->GetName(), QStringLiteral("Kante"));
    // The second use of the name has to find the same layer object, not create another one.
    EXPECT_EQ(list[2]->pLayer, line->pLayer);
}

TEST_F(KxDrawBaseStateTest, CircleArcsAndFullCircles)
{
    ASSERT_EQ(draw.AddCircle(10, 20, 5, 5, 0, 0, 90), 1);
    draw.Close();
    ASSERT_NE(draw.GetElements(), nullptr);
    const auto v = Vertices(draw.GetElements());
    // A quarter circle is 1.571 radians, and 1.571 / 17 = 0.092 per step. 17 steps need 18 points.
    ASSERT_EQ(v.size(), 18u) << "17 steps of about 0.1 radian";
    EXPECT_NEAR(v.front().first, 15, 1e-9);
    EXPECT_NEAR(v.back().second, 25, 1e-9);
    for (const auto& [x, y] : v)
        EXPECT_NEAR(std::hypot(x - 10, y - 20), 5, 1e-9);

    KxStateDraw ellipse;
    ellipse.SetLayers(&layers);
    ASSERT_EQ(ellipse.AddCircle(0, 0, 4, 2, 90, 0, 180), 1);
    ellipse.Close();
    ASSERT_NE(ellipse.GetElements(), nullptr);
    const auto w = Vertices(ellipse.GetElements());
    // The radius 4 lies along x before the rotation, so the start (4, 0) turns to (0, 4) and the
    // end (-4, 0) to (0, -4).
    EXPECT_NEAR(w.front().second, 4, 1e-6) << "rotated by 90 degrees";
    EXPECT_NEAR(w.back().second, -4, 1e-6);

    KxStateDraw full;
    full.SetLayers(&layers);
    EXPECT_EQ(full.AddCircle(0, 0, 3, 3, 0, 0, 360), 1);
    full.Close();
    tagDRAWDESC* circle = full.GetElements();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->nType, kDrawSymbol) << "a full circle is a symbol, never a polyline";
    // The size of the symbol is the diameter, 2 * 3.
    EXPECT_DOUBLE_EQ(Slots(circle)[3], 6.0);
    // Neither this tiny arc nor the one outside the window may add an element, so the circle stays
    // the last one. Both calls still return 1.
    EXPECT_EQ(full.AddCircle(0, 0, 5e-6, 5e-6, 0, 0, 90), 1);
    full.SetClipWindow(100, 100, 200, 200);
    EXPECT_EQ(full.AddCircle(0, 0, 3, 3, 0, 0, 90), 1);
    full.Close();
    EXPECT_EQ(full.GetLastElement(), circle);
}

TEST_F(KxDrawBaseStateTest, ImageAttributesOnlyForImages)
{
    tagDRAWDESC* image = KxDrawBase::AllocElement(kDrawImage, 0);
    Slots(image)[8] = 1.0;
    // The record goes into the list of draw, and the test does not free it.
    draw.AddElement(image, 0);
    draw.SetImageAttributes(0.4);
    EXPECT_EQ(Slots(image)[8], 0.4);
    tagDRAWDESC* wms = KxDrawBase::AllocElement(kDrawWMS, 0);
    draw.AddElement(wms, 0);
    // Applies to the last element. The value lies in slot 6 of a WMS record but in slot 8 of an
    // image, so the type has to be checked before writing.
    draw.SetImageAttributes(0.3);
    EXPECT_EQ(Slots(wms)[6], 0.3);
    // The last element is not a text, so nothing may be written; slot 0 keeps its 0.
    draw.SetTextAttributes(1, 2, 3, 4, 1, 1, 5);
    EXPECT_EQ(Slots(wms)[0], 0.0) << "not a text";
}

TEST_F(KxDrawBaseStateTest, SolidsOnAFoundTargetEqualSolidsByLayerNameRecordForRecord)
{
    // Gaps between the last and the first point around the 1e-5 beyond which a copy of the first point closes the
    // ring; the oracle is std::hypot.
    const XY gaps = {{0, 0},
                     {2e-5, 0},
                     {0, -2e-5},
                     {0.4e-5, -0.4e-5},
                     {0.5e-5, 0.5e-5},
                     {0.6e-5, 0.6e-5},
                     {-0.75e-5, 0.75e-5},
                     {1e-5, 0},
                     {0, 1.0000001e-5},
                     {-0.8e-5, 0.7e-5},
                     {-0.999999e-5, 0},
                     {0, 0.99999e-5}};
    const QString names[] = {QStringLiteral("Stufe 1"), QStringLiteral("Stufe 2"), QStringLiteral("stufe drei")};
    // A table of its own shows whether the way through a target creates the same layers. The layer
    // pointers therefore differ, and layers are compared by name.
    KxLayers otherLayers{1};
    KxStateDraw other;
    other.SetLayers(&otherLayers);
    std::map<QString, KxDrawBase::SolidTarget> targets;
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        SCOPED_TRACE(i);
        // The gap is added to 100, which rounds it slightly. The expected vertex count is
        // therefore computed from these coordinates and not from the gap itself.
        const double xs[] = {100.0, 110.0, 110.0, 100.0 + gaps[i].first};
        const double ys[] = {50.0, 50.0, 60.0, 50.0 + gaps[i].second};
        const double zs[] = {1.0, 2.0, 3.0, 4.0};
        const QString& layer = names[i % 3];
        const std::uint32_t colour = i % 2 ? 0x00FF00u : 0xFFFFFFFFu;
        ASSERT_EQ(draw.AddSolid(xs, ys, zs, 4, layer, colour, int(i % 2)), 1);
        // Found once per layer and then used again while further layers are added. Fetching it at
        // first use also keeps the layers of both tables in the same order, which the last loop
        // compares.
        if (!targets.count(layer)) targets[layer] = other.GetSolidTarget(layer);
        ASSERT_EQ(other.AddSolid(xs, ys, zs, 4, targets[layer], colour, int(i % 2)), 1);
        const tagDRAWDESC* byName = draw.GetLastElement();
        const tagDRAWDESC* byTarget = other.GetLastElement();
        // The distance decides, not the single offsets: (0.6e-5, 0.6e-5) is 0.85e-5 away and
        // leaves 4 vertices, (-0.75e-5, 0.75e-5) is 1.06e-5 away and gets a fifth.
        EXPECT_EQ(KxDrawDesc::VertexCount(byName), std::hypot(xs[0] - xs[3], ys[0] - ys[3]) > 1e-5 ? 5 : 4);
        const std::uint64_t size = KxDrawBase::GetElementSize(byName);
        ASSERT_EQ(KxDrawBase::GetElementSize(byTarget), size);
        // Compares the slots byte for byte and leaves out the header, whose list and layer
        // pointers differ between the two drawings. The header fields that must agree are checked
        // one by one below.
        EXPECT_EQ(std::memcmp(Slots(byName), Slots(byTarget), size - KxDrawDesc::kHeaderSize), 0);
        EXPECT_EQ(byTarget->nType, byName->nType);
        EXPECT_EQ(byTarget->dwPen, byName->dwPen);
        EXPECT_EQ(byTarget->nInfo, byName->nInfo);
        EXPECT_EQ(byTarget->pResource, byName->pResource);
        ASSERT_TRUE(byName->pLayer && byTarget->pLayer);
        EXPECT_EQ(byTarget->pLayer->GetName(), byName->pLayer->GetName());
    }
    ASSERT_EQ(otherLayers.GetLayerCount(0), layers.GetLayerCount(0));
    for (int k = 0; k < layers.GetLayerCount(0); ++k)
        EXPECT_EQ(otherLayers.GetLayer(k, 0)->GetName(), layers.GetLayer(k, 0)->GetName());
}
