// KxDrawSheet hit-testing and snapping: the snap kinds 2 to 7, crossings at segment ends, perpendicular feet off and
// on the segment, vertices of later elements, hidden and locked layers, the nearest point symbol, identification
// with the profile-plan preference, hot elements, jumping to a named point and the box cache after edits.

#include "sheet/KxDrawSheet.h"

#include "KxDrawSheetSelectionTestSupport.h"
#include "KxDrawSheetTestSupport.h"
#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxLayer.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

using kxseltest::LayerTable;
using kxseltest::Put;

namespace
{
/// A polyline through (x, y, z) vertices; bulges (one per vertex, may be empty) make arcs, stored as the
/// element store stores them: approximated, with their arc records.
tagDRAWDESC* SnapTestLine(const std::vector<tagPOLYVERTEX>& vertices)
{
    std::vector<tagPOLYVERTEX> stored;
    KxDrawBase::ApproxPolyline(vertices, stored, 0.001);
    return KxDrawBase::CreateItemFromVertices(stored, kDrawPolyline, 0);
}

tagPOLYVERTEX SnapTestVertex(double x, double y, double z = 0.0, double bulge = 0.0)
{
    tagPOLYVERTEX v;
    v.x = x;
    v.y = y;
    v.z = z;
    v.bulge = bulge;
    return v;
}

/// A symbol at (x, y, z) whose text is the point name and object information.
tagDRAWDESC* SnapTestSymbol(double x, double y, double z, const QString& text)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, text.size() + 1);
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = y;
    d[2] = z;
    d[3] = 1.0;
    char16_t* t = KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots);
    for (qsizetype i = 0; i < text.size(); ++i)
        t[i] = text.at(i).unicode();
    return e;
}

/// A profile plan that takes the symbols right of x = 100 for its points.
class SnapTestProfileSet : public kxsheettest::KxFakeProfileSet
{
public:
    KxProfile* IdentifyPoint(KxDrawSheet*, tagDRAWDESC* symbol, int*, int*, int*) override
    {
        return KxDrawDesc::Slots(symbol)[0] >= 100.0 ? reinterpret_cast<KxProfile*>(&profile) : nullptr;
    }
    int profile = 0;
};

/// A slope between the edges (0,0)-(10,0) and (0,5)-(10,5) with the hatch strokes (2,0,1)-(2,5,3) and
/// (8,0,1)-(8,5,3); `borders` shows the edges.
tagDRAWDESC* SnapTestSlope(int borders)
{
    using namespace KxDrawDesc;
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSlope, 2, 0, 2, 0, 2);
    double* d = Slots(e);
    d[3] = borders;
    const double edge1[6] = {0, 0, 0, 10, 0, 0};
    const double edge2[6] = {0, 5, 0, 10, 5, 0};
    const double strokes[12] = {2, 0, 1, 2, 5, 3, 8, 0, 1, 8, 5, 3};
    std::copy(edge1, edge1 + 6, d + kSlopeLine1);
    std::copy(edge2, edge2 + 6, d + static_cast<std::int64_t>(d[kSlopeI2Slot]) + 1);
    std::copy(strokes, strokes + 12, d + static_cast<std::int64_t>(d[kSlopeIHSlot]) + 1);
    return e;
}

class KxDrawSheetSnapTest : public ::testing::Test
{
protected:
    KxDrawSheetSnapTest() { sheet.SetLayers(layers.Get()); }

    tagDRAWDESC* Add(tagDRAWDESC* e, KxLayer* layer = nullptr) { return Put(sheet, e, layer); }

    KxSnapPoint Snap(double x, double y, double radius, unsigned flags, const KxPoint* reference = nullptr)
    {
        return sheet.GetSnapPoint(x, y, radius, flags, reference);
    }

    LayerTable layers;
    KxDrawData data{KxCoreServices::Get()};
    KxDrawSheet sheet{60.0, 40.0, &data, kSheetDrawing, QStringLiteral("Blatt")};
};

void ExpectSnap(const KxSnapPoint& p, KxSnapType kind, double x, double y, double z, const char* what)
{
    EXPECT_EQ(p.kind, kind) << what;
    if (p.kind != kind || kind == kSnapNone) return;
    EXPECT_NEAR(p.x, x, 1e-6) << what;
    EXPECT_NEAR(p.y, y, 1e-6) << what;
    EXPECT_NEAR(p.z, z, 1e-6) << what;
}
} // namespace

// One line of two straight segments and a half circle, a crossing line and a named symbol: each flag catches its
// kind at its place, with the height the kind gives.
TEST_F(KxDrawSheetSnapTest, SnapKindsOfTheFlags)
{
    // (0,0,0) - (10,0,10) - (10,10,20), then a counter-clockwise half circle back to (0,10) bulging up: centre
    // (5,10), radius 5, top at (5,15).
    Add(SnapTestLine({SnapTestVertex(0, 0, 0), SnapTestVertex(10, 0, 10), SnapTestVertex(10, 10, 20, 1.0),
                      SnapTestVertex(0, 10, 30)}));
    // Crosses the first segment at (4, 0): heights 4 there on the line and 2 on this one.
    Add(SnapTestLine({SnapTestVertex(4, -2, 0), SnapTestVertex(4, 2, 4)}));
    Add(SnapTestSymbol(30.0, 30.0, 7.5, QStringLiteral("P17|Grenzstein")));
    const KxPoint reference(7.0, -5.0);

    KxSnapPoint symbol = Snap(30.3, 29.8, 1.0, kSnapFlagSymbol | kSnapFlagVertex);
    ExpectSnap(symbol, kSnapSymbol, 30.0, 30.0, 7.5, "symbol");
    EXPECT_EQ(symbol.text, QStringLiteral("P17"));
    ExpectSnap(Snap(9.7, 0.2, 1.0, kSnapFlagVertex), kSnapVertex, 10.0, 0.0, 10.0, "vertex");
    ExpectSnap(Snap(10.3, 5.2, 1.0, kSnapFlagMiddle), kSnapMiddle, 10.0, 5.0, 15.0, "straight middle");
    ExpectSnap(Snap(5.2, 14.6, 1.0, kSnapFlagMiddle), kSnapMiddle, 5.0, 15.0, 25.0, "arc middle");
    ExpectSnap(Snap(8.6, 13.6, 0.5, kSnapFlagCentre), kSnapCentre, 5.0, 10.0, 25.0, "arc centre");
    ExpectSnap(Snap(5.0, 5.1, 0.5, kSnapFlagCentre), kSnapNone, 0, 0, 0, "centre below the arc's sweep");
    ExpectSnap(Snap(7.4, 0.3, 1.0, kSnapFlagFoot, &reference), kSnapFoot, 7.0, 0.0, 7.0, "foot");
    ExpectSnap(Snap(4.3, 0.4, 1.0, kSnapFlagCrossing), kSnapCrossing, 4.0, 0.0, 3.0, "crossing");
    EXPECT_EQ(Snap(50.0, 50.0, 1.0, 0xFFu).kind, kSnapNone);
}

// Segments that meet at an end are no crossing: a common end vertex, and a line that ends on another's middle.
TEST_F(KxDrawSheetSnapTest, CrossingsAtSegmentEndsAreNoCrossings)
{
    struct Case
    {
        const char* what;
        std::vector<tagPOLYVERTEX> first;
        std::vector<tagPOLYVERTEX> second;
        KxSnapType kind;
    };
    const std::vector<Case> cases = {
        {"common end",
         {SnapTestVertex(0, 0), SnapTestVertex(5, 5)},
         {SnapTestVertex(5, 5), SnapTestVertex(10, 0)},
         kSnapNone},
        {"end on a middle",
         {SnapTestVertex(0, 5), SnapTestVertex(10, 5)},
         {SnapTestVertex(5, 5), SnapTestVertex(5, 9)},
         kSnapNone},
        {"one line bent", {SnapTestVertex(0, 0), SnapTestVertex(5, 5), SnapTestVertex(10, 0)}, {}, kSnapNone},
        {"true crossing",
         {SnapTestVertex(0, 0), SnapTestVertex(10, 10)},
         {SnapTestVertex(0, 10), SnapTestVertex(10, 0)},
         kSnapCrossing},
    };
    for (const Case& c : cases) {
        KxDrawSheet local(60.0, 40.0, &data, kSheetDrawing, QStringLiteral("Blatt"));
        local.AddElement(SnapTestLine(c.first), 0);
        if (!c.second.empty()) local.AddElement(SnapTestLine(c.second), 0);
        const KxSnapPoint p = local.GetSnapPoint(4.95, 4.9, 0.5, kSnapFlagCrossing, nullptr);
        EXPECT_EQ(p.kind, c.kind) << c.what;
    }
}

// A vertex within the radius on a later element replaces a nearer vertex found on an earlier one.
TEST_F(KxDrawSheetSnapTest, VertexOfLaterElementWins)
{
    Add(SnapTestLine({SnapTestVertex(0, 0, 1), SnapTestVertex(5, 0, 1)}));
    Add(SnapTestLine({SnapTestVertex(5.6, 0, 2), SnapTestVertex(9, 3, 2)}));
    ExpectSnap(Snap(5.1, 0.0, 1.0, kSnapFlagVertex), kSnapVertex, 5.6, 0.0, 2.0, "later vertex");
}

// The foot of a perpendicular needs a reference off the segment and within its station range; it does not replace
// a vertex found before.
TEST_F(KxDrawSheetSnapTest, PerpendicularFeet)
{
    Add(SnapTestLine({SnapTestVertex(0, 0, 0), SnapTestVertex(10, 0, 10)}));
    const KxPoint onLine(3.0, 0.0);
    const KxPoint offLine(3.0, 4.0);
    const KxPoint beyond(12.0, 4.0);
    ExpectSnap(Snap(2.8, 0.2, 1.0, kSnapFlagFoot, &onLine), kSnapNone, 0, 0, 0, "reference on the segment");
    ExpectSnap(Snap(2.8, 0.2, 1.0, kSnapFlagFoot, &beyond), kSnapNone, 0, 0, 0, "reference beyond the end");
    ExpectSnap(Snap(2.8, 0.2, 1.0, kSnapFlagFoot, nullptr), kSnapNone, 0, 0, 0, "no reference");
    ExpectSnap(Snap(2.8, 0.2, 1.0, kSnapFlagFoot, &offLine), kSnapFoot, 3.0, 0.0, 3.0, "foot");
    const KxPoint nearEnd(9.5, 4.0);
    ExpectSnap(Snap(9.5, 0.2, 1.0, kSnapFlagFoot | kSnapFlagVertex, &nearEnd), kSnapVertex, 10.0, 0.0, 10.0,
               "a foot does not replace a vertex");
}

// Elements on hidden layers are neither snapped nor identified; locked layers are.
TEST_F(KxDrawSheetSnapTest, HiddenLayersAreSkippedLockedOnesNot)
{
    KxLayer* hidden = layers.Add(QStringLiteral("AUS"), 0, 0);
    KxLayer* locked = layers.Add(QStringLiteral("GESPERRT"), 1, 1);
    Add(SnapTestLine({SnapTestVertex(0, 0), SnapTestVertex(10, 0)}), hidden);
    Add(SnapTestSymbol(5.0, 0.2, 0.0, QStringLiteral("A")), hidden);
    tagDRAWDESC* far = Add(SnapTestSymbol(5.0, 3.0, 0.0, QStringLiteral("B")), locked);
    tagDRAWDESC* line = Add(SnapTestLine({SnapTestVertex(0, 5), SnapTestVertex(10, 5)}), locked);

    EXPECT_EQ(Snap(9.9, 0.1, 1.0, kSnapFlagLines).kind, kSnapNone);
    EXPECT_EQ(sheet.GetNearestPoint(5.0, 0.0, 0.0, nullptr), far);
    EXPECT_EQ(sheet.GetNearestPoint(5.0, 0.0, 1.0, nullptr), nullptr);
    ExpectSnap(Snap(9.9, 5.1, 1.0, kSnapFlagVertex), kSnapVertex, 10.0, 5.0, 0.0, "locked layer");
    EXPECT_EQ(sheet.IdentifyElement(5.0, 0.1, 0.5, nullptr, 0, 0.0, nullptr, 0, 0), nullptr);
    EXPECT_EQ(sheet.IdentifyElement(5.0, 4.9, 0.5, nullptr, 0, 0.0, nullptr, 0, 0), line);
}

// The nearest symbol on the x-sorted index: 3D with a height, any distance for radius 0.
TEST_F(KxDrawSheetSnapTest, NearestPointOnTheSortedIndex)
{
    tagDRAWDESC* low = Add(SnapTestSymbol(2.0, 0.0, 0.0, QStringLiteral("1")));
    tagDRAWDESC* high = Add(SnapTestSymbol(-1.0, 0.0, 50.0, QStringLiteral("2")));
    Add(SnapTestSymbol(40.0, 0.0, 0.0, QStringLiteral("3")));
    for (int i = 0; i < 50; ++i)
        Add(SnapTestSymbol(100.0 + i, 10.0, 0.0, QStringLiteral("F")));
    const double z = 49.0;
    EXPECT_EQ(sheet.GetNearestPoint(0.0, 0.0, 0.0, nullptr), high);
    EXPECT_EQ(sheet.GetNearestPoint(0.0, 0.0, 0.0, &z), high);
    EXPECT_EQ(sheet.GetNearestPoint(1.4, 0.0, 0.0, nullptr), low);
    EXPECT_EQ(sheet.GetNearestPoint(20.0, 0.0, 0.0, nullptr), low);
    EXPECT_EQ(sheet.GetNearestPoint(20.0, 0.0, 5.0, nullptr), nullptr);
    EXPECT_EQ(sheet.GetNearestPoint(125.2, 9.0, 0.0, nullptr), sheet.GetNearestPoint(125.0, 10.0, 0.5, nullptr));
}

// Identification: the nearest hit, the first hit, the search after an element with its index, texts only from
// inside their box, and on a profile sheet a profile point before a nearer line.
TEST_F(KxDrawSheetSnapTest, IdentifyElementRules)
{
    tagDRAWDESC* a = Add(SnapTestLine({SnapTestVertex(0, 0), SnapTestVertex(10, 0)}));
    tagDRAWDESC* b = Add(SnapTestLine({SnapTestVertex(0, 0.4), SnapTestVertex(10, 0.4)}));
    tagDRAWDESC* text = Add(kxseltest::Text(20.0, 0.0, 4));
    std::int64_t index = -5;
    EXPECT_EQ(sheet.IdentifyElement(5.0, 0.3, 1.0, &index, 0, 0.0, nullptr, 0, 0), b);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(sheet.IdentifyElement(5.0, 0.3, 1.0, &index, 0, 0.0, nullptr, 1, 0), a);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(sheet.IdentifyElement(5.0, 0.1, 1.0, &index, 0, 0.0, a, 0, 0), b);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(sheet.IdentifyElement(5.0, 0.1, 1.0, &index, kDrawText, 0.0, nullptr, 0, 0), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(sheet.IdentifyElement(19.9, 0.5, 5.0, nullptr, 0, 0.0, nullptr, 0, 0), nullptr);
    EXPECT_EQ(sheet.IdentifyElement(20.5, 0.5, 0.01, nullptr, 0, 0.0, nullptr, 0, 0), text);

    SnapTestProfileSet plan;
    KxDrawSheet profile(&plan, &data);
    tagDRAWDESC* terrain = KxDrawBase::AllocElement(kDrawPolyline, 2);
    Put(profile, terrain);
    KxDrawBase::SetVertexCount(terrain, 2);
    double* d = KxDrawDesc::Slots(terrain);
    d[0] = 100.0;
    d[4] = 110.0;
    tagDRAWDESC* point = Put(profile, SnapTestSymbol(105.0, 0.8, 0.0, QStringLiteral("PP")));
    EXPECT_EQ(profile.IdentifyElement(105.0, 0.1, 1.0, nullptr, 0, 0.0, nullptr, 0, 0), point);
}

// Hot elements: strictly nearer than the radius, while identification takes the border.
TEST_F(KxDrawSheetSnapTest, HotElementAtExactlyTheRadius)
{
    tagDRAWDESC* line = Add(SnapTestLine({SnapTestVertex(0, 0), SnapTestVertex(10, 0)}));
    sheet.SelectElement(line);
    EXPECT_EQ(sheet.IsHotElement(5.0, 0.5, 0.5, 0.0), 0);
    EXPECT_EQ(sheet.IdentifyElement(5.0, 0.5, 0.5, nullptr, 0, 0.0, nullptr, 0, 0), line);
    EXPECT_EQ(sheet.IsHotElement(5.0, 0.4, 0.5, 0.0), 1);
    sheet.SelectElement(line);
    EXPECT_EQ(sheet.IsHotElement(5.0, 0.4, 0.5, 0.0), 0);
}

// With the snap mode on, a click selects a point symbol before a nearer line.
TEST_F(KxDrawSheetSnapTest, ActivateItemPrefersSymbolsInSnapMode)
{
    tagDRAWDESC* line = Add(SnapTestLine({SnapTestVertex(0, 0), SnapTestVertex(10, 0)}));
    tagDRAWDESC* symbol = Add(SnapTestSymbol(5.0, 0.8, 0.0, QStringLiteral("S")));
    EXPECT_EQ(sheet.ActivateItem(5.0, 0.1, 1.0, 0, 0.0, 0), line);
    EXPECT_EQ(sheet.IsSelectedElement(line), 1);
    data.SetSnapMode(1);
    EXPECT_EQ(sheet.ActivateItem(5.0, 0.1, 1.0, 0, 0.0, 0), symbol);
    EXPECT_EQ(sheet.IsSelectedElement(symbol), 1);
    EXPECT_EQ(sheet.ActivateItem(5.0, 0.1, 1.0, kDrawPolyline, 0.0, 0), line);
    EXPECT_EQ(sheet.IsSelectedElement(line), 0);
}

TEST_F(KxDrawSheetSnapTest, GotoPointOffersTheNamedSymbols)
{
    int asked = 0;
    const auto none = [&asked](const QStringList&) {
        ++asked;
        return 0;
    };
    double x = 0.0;
    double y = 0.0;
    Add(SnapTestSymbol(1.0, 1.0, 0.0, QStringLiteral("|nur Code")));
    EXPECT_EQ(sheet.GotoPoint(&x, &y, none), nullptr);
    EXPECT_EQ(asked, 0);

    Add(SnapTestSymbol(2.0, 3.0, 0.0, QStringLiteral("  P1")));
    tagDRAWDESC* second = Add(SnapTestSymbol(4.0, 5.0, 0.0, QStringLiteral("12345678901234567890|x")));
    QStringList offered;
    const auto pickSecond = [&offered](const QStringList& names) {
        offered = names;
        return 1;
    };
    EXPECT_EQ(sheet.GotoPoint(&x, &y, pickSecond), second);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("P1"), QStringLiteral("1234567890123456")}));
    EXPECT_EQ(x, 4.0);
    EXPECT_EQ(y, 5.0);
    EXPECT_EQ(sheet.IsSelectedElement(second), 1);
    EXPECT_EQ(sheet.GotoPoint(&x, &y, [](const QStringList&) { return -1; }), nullptr);
}

// The cached boxes follow the edits: a line exchanged for a moved copy snaps at its new place, and undo brings
// the old place back.
TEST_F(KxDrawSheetSnapTest, SnapsFollowEditsAndUndo)
{
    tagDRAWDESC* line = Add(SnapTestLine({SnapTestVertex(0, 0), SnapTestVertex(10, 0)}));
    ExpectSnap(Snap(9.9, 0.1, 0.5, kSnapFlagVertex), kSnapVertex, 10.0, 0.0, 0.0, "before");
    tagDRAWDESC* moved = KxDrawBase::CopyElement(line, 0);
    KxDrawBase::ShiftElement(moved, 0.0, 20.0, 0.0, 0, 0);
    sheet.EditReplace(line->pPrev, line, moved, 1);
    EXPECT_EQ(Snap(9.9, 0.1, 0.5, kSnapFlagVertex).kind, kSnapNone);
    ExpectSnap(Snap(9.9, 20.1, 0.5, kSnapFlagVertex), kSnapVertex, 10.0, 20.0, 0.0, "moved");
    double x = 0.0;
    double y = 0.0;
    ASSERT_EQ(sheet.EditUndo(&x, &y), 1);
    ExpectSnap(Snap(9.9, 0.1, 0.5, kSnapFlagVertex), kSnapVertex, 10.0, 0.0, 0.0, "undone");
}

// The sheet-wide snaps look only at the elements near the cursor; they find what the per-element snap finds on
// every element in list order, also after elements are added and for lines that span the whole sheet.
TEST_F(KxDrawSheetSnapTest, SheetWideSnapEqualsTheWalkOverEveryElement)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(0.0, 100.0);
    std::uniform_real_distribution<double> step(-3.0, 3.0);
    const auto addLines = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const double x = place(random);
            const double y = place(random);
            const double bulge = i % 5 == 0 ? 0.4 : 0.0;
            Add(SnapTestLine({SnapTestVertex(x, y, 1.0, bulge), SnapTestVertex(x + step(random), y + step(random), 2.0),
                              SnapTestVertex(x + step(random), y + step(random), 3.0)}));
        }
    };
    const auto compare = [&](int cursors) {
        for (int i = 0; i < cursors; ++i) {
            const double x = place(random);
            const double y = place(random);
            KxPoint3D ours(0.0, 0.0, 0.0);
            const KxSnapType kind = sheet.GetNearestLineCoord(x, y, 1.5, kSnapFlagLines, ours, nullptr);
            KxPoint3D plain(0.0, 0.0, 0.0);
            KxSnapType plainKind = kSnapNone;
            for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
                KxRect box;
                KxDrawBase::GetMinMaxOfElement(e, &box, 0.0);
                box.InflateRect(1.5, 1.5);
                if (box.PtInRect(x, y))
                    sheet.GetNearestLineCoord(x, y, 1.5, kSnapFlagLines, plain, plainKind, e, nullptr);
            }
            ASSERT_EQ(kind, plainKind) << x << " " << y;
            if (kind == kSnapNone) continue;
            EXPECT_EQ(ours.x, plain.x);
            EXPECT_EQ(ours.y, plain.y);
            EXPECT_EQ(ours.z, plain.z);
        }
    };
    addLines(500);
    Add(SnapTestLine({SnapTestVertex(0, 0), SnapTestVertex(100, 100)}));
    Add(SnapTestLine({SnapTestVertex(0, 100), SnapTestVertex(100, 0)}));
    compare(300);
    addLines(100);
    compare(100);
}

// Slopes: the first edge, the second edge while nothing is found, the hatch strokes while still nothing is found;
// the edges only while the slope shows them.
TEST_F(KxDrawSheetSnapTest, SlopeEdgesAndHatchStrokes)
{
    struct Case
    {
        const char* what;
        int borders;
        double x;
        double y;
        double radius;
        unsigned flags;
        KxSnapType kind;
        double px;
        double py;
        double pz;
    };
    const Case cases[] = {
        {"second edge", 1, 9.9, 4.9, 1.0, kSnapFlagVertex, kSnapVertex, 10.0, 5.0, 0.0},
        {"first edge before a nearer stroke end", 1, 1.3, 0.1, 1.5, kSnapFlagVertex, kSnapVertex, 0.0, 0.0, 0.0},
        {"stroke middle", 1, 2.1, 2.4, 1.0, kSnapFlagMiddle, kSnapMiddle, 2.0, 2.5, 2.0},
        {"edges hidden", 0, 9.9, 4.9, 1.0, kSnapFlagVertex, kSnapNone, 0, 0, 0},
        {"stroke end", 0, 8.1, 4.8, 1.0, kSnapFlagVertex, kSnapVertex, 8.0, 5.0, 3.0},
    };
    for (const Case& c : cases) {
        KxDrawSheet local(60.0, 40.0, &data, kSheetDrawing, QStringLiteral("Blatt"));
        local.AddElement(SnapTestSlope(c.borders), 0);
        ExpectSnap(local.GetSnapPoint(c.x, c.y, c.radius, c.flags, nullptr), c.kind, c.px, c.py, c.pz, c.what);
    }
    KxLayer* hidden = layers.Add(QStringLiteral("AUS"), 0, 0);
    Add(SnapTestSlope(1), hidden);
    EXPECT_EQ(Snap(8.1, 4.8, 1.0, kSnapFlagVertex).kind, kSnapNone);
}

TEST_F(KxDrawSheetSnapTest, EmptySheetFindsNothing)
{
    std::int64_t index = 3;
    EXPECT_EQ(sheet.IdentifyElement(0.0, 0.0, 1.0, &index, 0, 0.0, nullptr, 0, 0), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(sheet.GetNearestPoint(0.0, 0.0, 0.0, nullptr), nullptr);
    EXPECT_EQ(Snap(0.0, 0.0, 1.0, 0xFFu).kind, kSnapNone);
    EXPECT_EQ(sheet.IsHotElement(0.0, 0.0, 1.0, 0.0), 0);
    EXPECT_EQ(sheet.ActivateItem(0.0, 0.0, 1.0, 0, 0.0, 0), nullptr);
}
