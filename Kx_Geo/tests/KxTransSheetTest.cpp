// The transformation of a drawing sheet by parameters: per element kind the positions, the heights (only where the
// element or the first point of a list holds one), the turn of directed elements by the change of grid north and
// the sizes by the local scale; then the run over a whole sheet: replacements with and without undo, the elements
// that cannot be transformed, the progress and its stop.
//
// The transformation is worked by hand: scale 2, grid north turned to bearing 10 degrees (clockwise), shift
// (100, 200), heights +5. A point (x, y) goes to (100 + 2 cos10 x + 2 sin10 y, 200 - 2 sin10 x + 2 cos10 y);
// angles (counter-clockwise) lose 10 degrees.

#include "api/KxSheetFace.h"
#include "app/KxReports.h"
#include "drawing/KxDrawBase.h"
#include "sheettrans/KxTransSheet.h"
#include "testsupport/KxRecordingFeedback.h"
#include "transform/KxTransformation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace kxtranssheettest
{
using KxDrawDesc::Slots;

constexpr double kTol = 1e-9;
// The cosine and sine of the 10 degree bearing, converted to radians; all expected positions build
// on these two.
const double kCos = std::cos(10.0 * std::numbers::pi / 180.0);
const double kSin = std::sin(10.0 * std::numbers::pi / 180.0);

KxTransformation Transformation()
{
    // The order is shift in x, in y and in height, then the factors of x and y for the east, then
    // those for the north. Each pair has the length 2, which is the local scale the size checks
    // expect.
    const double params[8] = {100.0, 200.0, 5.0, 2 * kCos, 2 * kSin, -2 * kSin, 2 * kCos, 1.0};
    KxTransformation t;
    t.SetParams(params, 8);
    return t;
}

// Written out by hand instead of asking KxTransformation, so the expectation does not depend on
// the class that does the work. East(10, 20) is 100 + 19.696 + 6.946 = 126.642.
double East(double x, double y)
{
    return 100.0 + 2 * kCos * x + 2 * kSin * y;
}

// The counterpart for the north: North(10, 20) is 200 - 3.473 + 39.392 = 235.919.
double North(double x, double y)
{
    return 200.0 - 2 * kSin * x + 2 * kCos * y;
}

// Lets a unique_ptr own a single element that is in no sheet, and free it with the drawing's own
// function instead of delete.
struct RecordFree
{
    void operator()(tagDRAWDESC* e) const { KxDrawBase::DeleteDrawItems(e, 0); }
};
using Record = std::unique_ptr<tagDRAWDESC, RecordFree>;

// Slots of a symbol: position in 0 to 2, size in 3, angle in 4. A z of 0 means no height.
Record Symbol(double x, double y, double z, double size, double angle)
{
    Record e(KxDrawBase::AllocElement(kDrawSymbol, 0));
    double* d = Slots(e.get());
    d[0] = x, d[1] = y, d[2] = z, d[3] = size, d[4] = angle;
    return e;
}

/// A polyline or area of the vertices (x, y, z) with the hatch angle of an area.
Record Line(unsigned type, const std::vector<std::array<double, 3>>& vertices, double hatch = 0.0)
{
    // Each vertex takes four slots, of which the first three are filled here. The values of the
    // whole element follow at 4 * v, so their place depends on the number of vertices.
    const auto v = static_cast<std::int64_t>(vertices.size());
    Record e(KxDrawBase::AllocElement(type, v, 0, 0));
    // The count is set on its own after the allocation, which was only given the room.
    KxDrawBase::SetVertexCount(e.get(), static_cast<int>(v));
    double* d = Slots(e.get());
    for (std::int64_t i = 0; i < v; ++i)
        for (int k = 0; k < 3; ++k)
            d[4 * i + k] = vertices[std::size_t(i)][std::size_t(k)];
    d[4 * v] = 1.0;
    // Only an area has a hatch angle. With three vertices it lies in slot 16, with none in slot 4.
    if (type == kDrawArea) d[4 * v + 4] = hatch;
    return e;
}

// The reference point is set one unit beside the position in x and y, so a mix-up of the two would
// show in the results.
Record Text(double x, double y, double z, double height, double angle, double outlineX)
{
    Record e(KxDrawBase::AllocElement(kDrawText, 1));
    double* d = Slots(e.get());
    d[0] = x, d[1] = y, d[2] = z;
    d[KxDrawDesc::kTextHeight] = height;
    d[KxDrawDesc::kTextAngle] = angle;
    d[KxDrawDesc::kTextRefX] = x + 1, d[KxDrawDesc::kTextRefX + 1] = y + 1, d[KxDrawDesc::kTextRefX + 2] = z;
    // The outline holds six x values followed by their six y values. Point 2 with outlineX 3 is
    // therefore (5, 12). The first x is the caller's choice, since it decides whether the outline
    // is taken as computed.
    for (int i = 0; i < 6; ++i) {
        d[KxDrawDesc::kTextOutline + i] = outlineX + i;
        d[KxDrawDesc::kTextOutline + 6 + i] = 10.0 + i;
    }
    return e;
}

// An image has no height slot: size and angle follow directly in 2 and 3, one place earlier than
// in a symbol.
Record Image(double x, double y, double size, double angle)
{
    Record e(KxDrawBase::AllocElement(kDrawImage, 1));
    double* d = Slots(e.get());
    d[0] = x, d[1] = y, d[2] = size, d[3] = angle;
    KxDrawDesc::SetImageKey(e.get(), -1);
    return e;
}

// The element kind the run cannot transform; it serves to make the count of failures differ from
// 0.
Record MapService()
{
    Record e(KxDrawBase::AllocElement(kDrawWMS, 1));
    double* d = Slots(e.get());
    d[0] = 1.0, d[1] = 2.0, d[2] = 0.5;
    KxDrawDesc::SetImageKey(e.get(), -1);
    return e;
}

/// The error lines as "type sender: text".
class SheetReports : public KxReports
{
public:
    int WriteError(int type, const QString& sender, const QString& text) override
    {
        // Sender and text go into one arg call, so a percent sign with a digit inside the sender
        // is not taken for a place marker.
        log << QStringLiteral("%1 %2: %3").arg(type).arg(sender, text);
        return 1;
    }
    QStringList log;
};

/// A sheet of the elements; its replacements relink the list and keep what they took when recording.
class Sheet : public KxDrawBase, public KxSheetFace
{
public:
    ~Sheet() override
    {
        for (tagDRAWDESC* e : taken)
            DeleteDrawItems(e, 0);
    }
    // Ownership passes from the record to the list, hence the release.
    void Add(Record e) { AddElement(e.release(), 0); }
    KxDrawBase& SheetElements() override { return *this; }
    // Relinks the list around the new element; a null neighbour means that the first or last
    // pointer of the sheet moves instead. The flag of each call is logged in records, so a test
    // can read how often and with which undo setting the run replaced something.
    void ReplaceSheetElement(tagDRAWDESC* before, tagDRAWDESC* old, tagDRAWDESC* put, int record) override
    {
        tagDRAWDESC* next = old->pNext;
        put->pPrev = before;
        put->pNext = next;
        (before ? before->pNext : m_pFirst) = put;
        (next ? next->pPrev : m_pLast) = put;
        old->pNext = old->pPrev = nullptr;
        records.push_back(record);
        if (record) taken.push_back(old);
    }
    tagDRAWDESC* RebuildSheetSlope(const tagDRAWDESC*) override { return nullptr; }
    // A snapshot of the pointers in list order. Taken before and after a run, two of them show
    // which places were given a new record.
    std::vector<tagDRAWDESC*> Elements() const
    {
        std::vector<tagDRAWDESC*> list;
        for (tagDRAWDESC* e = GetNextOf(nullptr); e; e = e->pNext)
            list.push_back(e);
        return list;
    }
    std::vector<int> records;
    std::vector<tagDRAWDESC*> taken;
};

class KxTransSheetTest : public ::testing::Test
{
protected:
    // The returned object keeps pointers to the fixture's sheet and transformation and is meant
    // for use within one test. Both switches are off by default, while undo is left as the class
    // sets it, which is on.
    KxTransSheet Trans(int scale = 0, int rotate = 0)
    {
        KxTransSheet trans(&sheet);
        trans.SetTransformation(&transformation);
        trans.SetScale(scale);
        trans.SetRotate(rotate);
        return trans;
    }
    KxTransformation transformation = Transformation();
    Sheet sheet;
};

TEST_F(KxTransSheetTest, SymbolsMoveAndTurnAsTheirAngleScaleAndRotateSwitchesSay)
{
    // Angles count counter-clockwise and north turns clockwise by 10 degrees, so 0.001 becomes
    // -9.999 and 45 becomes 35. The last row shows that a set angle turns with the rotate switch
    // off; the switch matters only for angle 0.
    const struct
    {
        double z, angle;
        int scale, rotate;
        double z2, angle2, size2;
    } cases[] = {
        {0.0, 0.0, 0, 0, 0.0, 0.0, 1.5},      // angle 0 stays, no height to transform, size kept
        {3.0, 0.001, 0, 0, 8.0, -9.999, 1.5}, // a set angle turns; a height moves with the height shift
        {0.0, 0.0, 1, 1, 0.0, -10.0, 3.0},    // rotate turns angle 0 too; scale doubles the size
        {0.0, 45.0, 1, 0, 0.0, 35.0, 3.0},
    };
    for (const auto& c : cases) {
        Record e = Symbol(10.0, 20.0, c.z, 1.5, c.angle);
        ASSERT_EQ(Trans(c.scale, c.rotate).TransSymbol(e.get()), 1);
        const double* d = Slots(e.get());
        EXPECT_NEAR(d[0], East(10, 20), kTol);
        EXPECT_NEAR(d[1], North(10, 20), kTol);
        EXPECT_NEAR(d[2], c.z2, kTol) << c.z;
        EXPECT_NEAR(d[4], c.angle2, 1e-6) << c.angle << " rotate " << c.rotate;
        EXPECT_NEAR(d[3], c.size2, 1e-9) << "scale " << c.scale;
    }
}

// The first vertex decides for the whole list, then each vertex for itself: in raised 1 becomes 6
// and 7 becomes 12, while the last vertex keeps its 0.
TEST_F(KxTransSheetTest, AListTakesTransformedHeightsOnlyWhenItsFirstPointHasOne)
{
    Record flat = Line(kDrawPolyline, {{0, 0, 0}, {10, 0, 7}, {10, 10, 9}});
    Record raised = Line(kDrawPolyline, {{0, 0, 1}, {10, 0, 7}, {10, 10, 0}});
    Trans().TransPolyline(flat.get());
    Trans().TransPolyline(raised.get());
    // With four slots per vertex, f[4 + 2] is the height of the second vertex and f[8 + 1] the y
    // of the third.
    const double* f = Slots(flat.get());
    const double* r = Slots(raised.get());
    EXPECT_NEAR(f[4 + 0], East(10, 0), kTol);
    EXPECT_NEAR(f[8 + 1], North(10, 10), kTol);
    EXPECT_EQ(f[2], 0.0);
    EXPECT_EQ(f[4 + 2], 7.0) << "the first vertex has no height: every height stays";
    EXPECT_EQ(f[8 + 2], 9.0);
    EXPECT_NEAR(r[2], 6.0, kTol);
    EXPECT_NEAR(r[4 + 2], 12.0, kTol);
    EXPECT_EQ(r[8 + 2], 0.0) << "a vertex without a height gets none";
}

TEST_F(KxTransSheetTest, EachEdgeLineOfASlopeDecidesOnItsOwnHeights)
{
    Record upper = Line(kDrawPolyline, {{0, 10, 10}, {20, 10, 12}});
    Record lower = Line(kDrawPolyline, {{0, 0, 0}, {20, 0, 3}});
    // The slope is built from both edge lines, one starting at height 10, the other at 0, so the
    // two must be treated differently within one element. A null result would end the test at the
    // next line.
    Record slope(KxDrawBase::CreateSlope(upper.get(), lower.get(), 2.0, 0.5, 1, 0, nullptr, 1.0));
    ASSERT_NE(slope, nullptr);
    ASSERT_EQ(Trans().TransSlope(slope.get()), 1);
    // The pointers lead into the slope's own record. Here a point takes three values, not four, so
    // 3 to 5 are x, y and height of the second point.
    double* points[3] = {};
    KxDrawBase::GetPointersOfLine1(slope.get(), &points[0]);
    KxDrawBase::GetPointersOfLine2(slope.get(), &points[1]);
    EXPECT_NEAR(points[0][3], East(20, 10), kTol);
    EXPECT_NEAR(points[0][4], North(20, 10), kTol);
    EXPECT_NEAR(points[0][5], 17.0, kTol) << "the first edge line starts with a height: its heights move";
    EXPECT_NEAR(points[1][3], East(20, 0), kTol);
    EXPECT_EQ(points[1][5], 3.0) << "the second starts without one: its heights stay";
}

TEST_F(KxTransSheetTest, OnlyNegativeHatchAnglesTurnWithGridNorth)
{
    // A negative hatch angle follows the grid: -30 - 10 = -40. Positive angles and 0 stay as they
    // are.
    const struct
    {
        double hatch, expected;
    } cases[] = {{30.0, 30.0}, {0.0, 0.0}, {-30.0, -40.0}};
    for (const auto& c : cases) {
        Record area = Line(kDrawArea, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, c.hatch);
        ASSERT_EQ(Trans().TransArea(area.get()), 1);
        EXPECT_NEAR(Slots(area.get())[4 * 3 + 4], c.expected, 1e-6) << c.hatch;
        EXPECT_NEAR(Slots(area.get())[0], East(0, 0), kTol);
    }
    // Without vertices the hatch angle stays, although it is negative, and the element still
    // counts as transformed.
    Record empty = Line(kDrawArea, {}, -30.0);
    ASSERT_EQ(Trans().TransArea(empty.get()), 1);
    EXPECT_EQ(Slots(empty.get())[4], -30.0) << "an area without vertices keeps its hatch angle";
}

TEST_F(KxTransSheetTest, ImagesScaleAlwaysTextsOnlyWhenAsked)
{
    // Both switches are off, yet the size doubles from 0.25 to 0.5 and the angle goes from 30 to
    // 20.
    Record image = Image(5.0, 5.0, 0.25, 30.0);
    ASSERT_EQ(Trans().TransImage(image.get()), 1);
    const double* d = Slots(image.get());
    EXPECT_NEAR(d[0], East(5, 5), kTol);
    EXPECT_NEAR(d[2], 0.5, 1e-9);
    EXPECT_NEAR(d[3], 20.0, 1e-6);

    // The height changes only with the switch, 2.5 to 5, but the reference point and the outline
    // move in both passes. The reference point (2, 3) comes from the position (1, 2) plus one.
    for (const int scale : {0, 1}) {
        Record text = Text(1.0, 2.0, 0.0, 2.5, 0.0, 3.0);
        ASSERT_EQ(Trans(scale, 0).TransText(text.get()), 1);
        const double* t = Slots(text.get());
        EXPECT_NEAR(t[KxDrawDesc::kTextHeight], scale ? 5.0 : 2.5, 1e-9);
        EXPECT_EQ(t[KxDrawDesc::kTextAngle], 0.0);
        EXPECT_NEAR(t[KxDrawDesc::kTextRefX], East(2, 3), kTol);
        EXPECT_NEAR(t[KxDrawDesc::kTextRefX + 1], North(2, 3), kTol);
        EXPECT_NEAR(t[KxDrawDesc::kTextOutline + 2], East(5, 12), kTol) << "the outline moves with the text";
        EXPECT_NEAR(t[KxDrawDesc::kTextOutline + 6 + 2], North(5, 12), kTol);
    }
}

TEST_F(KxTransSheetTest, AnOutlineNotComputedIsLeftAlone)
{
    // Either value in the first x marks the outline as not to be touched. The text itself is still
    // transformed: its position moves and its angle goes from 15 to 5.
    for (const double first : {KxDrawDesc::kNotComputed, 1.000001}) {
        Record text = Text(1.0, 2.0, 0.0, 2.5, 15.0, first);
        Trans().TransText(text.get());
        const double* t = Slots(text.get());
        EXPECT_EQ(t[KxDrawDesc::kTextOutline], first);
        EXPECT_EQ(t[KxDrawDesc::kTextOutline + 6], 10.0);
        EXPECT_NEAR(t[KxDrawDesc::kTextAngle], 5.0, 1e-6);
        EXPECT_NEAR(t[0], East(1, 2), kTol);
    }
}

TEST_F(KxTransSheetTest, TheRunReplacesEveryElementAndCountsWhatItCannotTransform)
{
    // The map-service image stands in the middle, so the polyline after it also proves that a
    // failure does not end the run.
    sheet.Add(Symbol(10.0, 20.0, 0.0, 1.0, 0.0));
    sheet.Add(MapService());
    sheet.Add(Line(kDrawPolyline, {{0, 0, 0}, {5, 5, 0}}));
    sheet.SetName(QStringLiteral("Bestand"));
    // These pointers stay valid after the run, because with undo on the sheet keeps the replaced
    // elements in taken. The type comparison below reads through them.
    const std::vector<tagDRAWDESC*> before = sheet.Elements();
    KxTransSheet trans = Trans();
    KxRecordingFeedback progress;
    trans.SetFeedback(&progress);
    SheetReports reports;
    trans.SetReports(&reports);
    EXPECT_EQ(trans.Execute(), 1) << "the map-service image is not transformed";
    EXPECT_EQ(reports.log, QStringList{QStringLiteral(
                               "2 TransSheet: Im Plan 'Bestand' konnten 1 von 3 Elementen nicht transformiert werden.")});
    const std::vector<tagDRAWDESC*> after = sheet.Elements();
    ASSERT_EQ(after.size(), 3u);
    for (std::size_t i = 0; i < after.size(); ++i) {
        // This holds for the map-service image too: it is replaced by a copy even though it could
        // not be transformed.
        EXPECT_NE(after[i], before[i]) << "a copy took the element's place " << i;
        EXPECT_EQ(after[i]->nType, before[i]->nType);
    }
    // The comparison includes the order, so the run has to go from the first element to the last.
    EXPECT_EQ(sheet.taken, before) << "every element went into the undo memory";
    EXPECT_EQ(sheet.records, (std::vector<int>{1, 1, 1}));
    // Progress is reported once per element, including the one that failed, and ends at 100
    // percent.
    EXPECT_EQ(progress.Percents().size(), 3u);
    EXPECT_NEAR(progress.Percents().back(), 100.0, 1e-9);
}

TEST_F(KxTransSheetTest, WithoutUndoTheOldElementsAreFreed)
{
    sheet.Add(Symbol(10.0, 20.0, 0.0, 1.0, 0.0));
    KxTransSheet trans = Trans();
    // Reaches the sheet as the record flag 0 in each replacement, which is what records is checked
    // for.
    trans.SetUndo(false);
    SheetReports reports;
    trans.SetReports(&reports);
    EXPECT_EQ(trans.Execute(), 0);
    EXPECT_TRUE(reports.log.isEmpty()) << "everything was transformed";
    EXPECT_EQ(sheet.records, (std::vector<int>{0}));
    EXPECT_TRUE(sheet.taken.empty());
    EXPECT_EQ(sheet.Elements().size(), 1u);
}

TEST_F(KxTransSheetTest, AStopEndsTheRunAfterTheCurrentElement)
{
    for (int i = 0; i < 3; ++i)
        sheet.Add(Symbol(i, 0.0, 0.0, 1.0, 0.0));
    const std::vector<tagDRAWDESC*> before = sheet.Elements();
    KxRecordingFeedback progress;
    // The stop comes with the first report. That report follows the replacement of the first
    // symbol, so this one is new while the other two keep their records.
    progress.StopAtProgress(1);
    KxTransSheet trans = Trans();
    trans.SetFeedback(&progress);
    trans.Execute();
    const std::vector<tagDRAWDESC*> after = sheet.Elements();
    EXPECT_NE(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]) << "not reached";
    EXPECT_EQ(after[2], before[2]);
}

// With no elements the result is 0, and neither a progress report nor a replacement is made.
TEST_F(KxTransSheetTest, AnEmptySheetEndsAtOnce)
{
    KxRecordingFeedback progress;
    KxTransSheet trans = Trans();
    trans.SetFeedback(&progress);
    EXPECT_EQ(trans.Execute(), 0);
    EXPECT_TRUE(progress.Percents().isEmpty());
    EXPECT_TRUE(sheet.records.empty());
}
} // namespace kxtranssheettest
