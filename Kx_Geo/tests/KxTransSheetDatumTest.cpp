// The transformation of a drawing sheet between two coordinate reference systems: DHDN / Gauss-Krüger zone 3 into
// ETRS89 / UTM zone 32 (the seven parameters of the reference system, no special transformation), the projection
// change alone (DHDN / GK 3 into DHDN / UTM 32), the level modes, the turn of directed elements by the change of
// grid north, the sizes by the local scale, positions that cannot be transformed, and the special transformation
// of either system.
//
// Expected values (PROJ 9):
//   SRC="+proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=3500000 +y_0=0 +ellps=bessel
//        +towgs84=598.1,73.7,418.2,0.202,0.045,-2.455,6.7"
//   cs2cs -f %.9f $SRC +to +proj=utm +zone=32 +ellps=GRS80 +towgs84=0,0,0   (eastings here without the zone)
//     3560000 5510000 0   -> 559901.179184719 5508235.281040593
//     3560000 5510100 0   -> 559901.180046026 5508335.240919900   (grid north, 100 m)
//     3560001 5510000 0   -> 559902.178783534 5508235.281031980
//     3560000 5510001 0   -> 559901.179193332 5508236.280639387
//     3480000 5450000 0   -> 479932.769563517 5448260.031502916
//     3480000 5450100 0   -> 479932.770392806 5448359.991375474
//     3480001 5450000 0   -> 479933.769162265 5448260.031494624
//   cct -d 9 +proj=pipeline +step +inv +proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=3500000 +y_0=0 +ellps=bessel
//       +step +proj=cart +ellps=bessel +step +proj=helmert +x=598.1 +y=73.7 +z=418.2 +rx=0.202 +ry=0.045
//       +rz=-2.455 +s=6.7 +convention=position_vector +step +inv +proj=cart +ellps=GRS80
//       +step +proj=utm +zone=32 +ellps=GRS80
//     3480000 5450000 120 -> 479932.769906487 5448260.033702176 171.046028440   (ellipsoidal heights)
//   cs2cs -f %.9f +proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=3500000 +y_0=0 +ellps=bessel
//       +to +proj=utm +zone=32 +ellps=bessel
//     3560000 5510000 0 -> 559976.000000000 5507796.000000001
// The rotation is the bearing of the image of the 100 m grid-north segment (python3 math.atan2 of the differences):
// 0.000493691 degrees at 3560000 5510000, 0.000475338 degrees at 3480000 5450000; the scales are the lengths of the
// images of the 1 m segments: along x 0.999598815027 and along y 0.999598793723 at 3560000 5510000, along x
// 0.999598748027 at 3480000 5450000.

#include "api/KxDatum.h"
#include "api/KxRefSysLink.h"
#include "api/KxSheetFace.h"
#include "app/KxReports.h"
#include "drawing/KxDrawBase.h"
#include "sheettrans/KxTransSheet.h"
#include "testsupport/KxRecordingFeedback.h"
#include "transform/KxTransformation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace kxtranssheetdatumtest
{
using KxDrawDesc::Slots;

const QString kGk3 = QStringLiteral("DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|1.000000000|"
                                    "9.000000000|3.000000000|3500000.000|0.000||0.000|0.000|6371000|0.13|");
// The false easting 32500000 holds the zone number in front of the usual 500000, so eastings in
// this system are 32 million larger than those PROJ prints.
const QString kUtm32 = QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                      "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|");
// It joins the reference system fields of kGk3 with the projection fields of kUtm32. A change from
// kGk3 to this system therefore alters the projection only.
const QString kDhdnUtm32 = QStringLiteral("DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|1|"
                                          "0.999600000|9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|"
                                          "6371000|0.13|");
// It is added to the PROJ eastings, which come without the zone: 559901.179 becomes 32559901.179.
// Northings need no such offset.
constexpr double kZone = 32e6;
constexpr double kMm2 = 0.002;
constexpr double kMgon01 = 0.0001 * 0.9; // 0.1 mgon in degrees
constexpr double kRot1 = 0.000493691, kRot2 = 0.000475338;
constexpr double kScaleTol = 1e-8; // the scales come from 1 m differences of coordinates given to 1e-9 m
// At the first point the scales along x and y differ by about 2.1e-8, which is more than
// kScaleTol, so a text height scaled along the wrong axis is noticed.
constexpr double kSx1 = 0.999598815027, kSy1 = 0.999598793723, kSx2 = 0.999598748027;

// Records come from KxDrawBase::AllocElement and have to go back through DeleteDrawItems; the
// default deleter of unique_ptr would not match that allocation.
struct RecordFree
{
    void operator()(tagDRAWDESC* e) const { KxDrawBase::DeleteDrawItems(e, 0); }
};
using Record = std::unique_ptr<tagDRAWDESC, RecordFree>;

// The symbol's slots are x, y, z, size and angle in degrees, in this order. The tests read results
// from the same slots: 2 for the height, 3 for the size, 4 for the angle.
Record Symbol(double x, double y, double z, double size, double angle)
{
    Record e(KxDrawBase::AllocElement(kDrawSymbol, 0));
    double* d = Slots(e.get());
    d[0] = x, d[1] = y, d[2] = z, d[3] = size, d[4] = angle;
    return e;
}

// Each vertex takes four slots, of which the first three are x, y and z, and the element's own
// values follow the last vertex. With two vertices the points start at slots 0 and 4, slot 8 is
// set to 1.0, and the hatch angle of an area lies in slot 12. A hatch value passed for another
// type is ignored.
Record Line(unsigned type, const std::vector<std::array<double, 3>>& vertices, double hatch = 0.0)
{
    const auto v = static_cast<std::int64_t>(vertices.size());
    Record e(KxDrawBase::AllocElement(type, v, 0, 0));
    KxDrawBase::SetVertexCount(e.get(), static_cast<int>(v));
    double* d = Slots(e.get());
    for (std::int64_t i = 0; i < v; ++i)
        for (int k = 0; k < 3; ++k)
            d[4 * i + k] = vertices[std::size_t(i)][std::size_t(k)];
    d[4 * v] = 1.0;
    if (type == kDrawArea) d[4 * v + 4] = hatch;
    return e;
}

// The reference point starts out equal to the insertion point, and the outline is marked as not
// computed, so the record is consistent without any text having been measured.
Record Text(double x, double y, double z, double height, double angle)
{
    Record e(KxDrawBase::AllocElement(kDrawText, 1));
    double* d = Slots(e.get());
    d[0] = x, d[1] = y, d[2] = z;
    d[KxDrawDesc::kTextHeight] = height;
    d[KxDrawDesc::kTextAngle] = angle;
    d[KxDrawDesc::kTextRefX] = x, d[KxDrawDesc::kTextRefX + 1] = y, d[KxDrawDesc::kTextRefX + 2] = z;
    d[KxDrawDesc::kTextOutline] = KxDrawDesc::kNotComputed;
    return e;
}

// Unlike a symbol, an image has no height slot: the size is in slot 2 and the angle in slot 3.
Record Image(double x, double y, double size, double angle)
{
    Record e(KxDrawBase::AllocElement(kDrawImage, 1));
    double* d = Slots(e.get());
    d[0] = x, d[1] = y, d[2] = size, d[3] = angle;
    KxDrawDesc::SetImageKey(e.get(), -1);
    return e;
}

Record MapService()
{
    Record e(KxDrawBase::AllocElement(kDrawWMS, 1));
    double* d = Slots(e.get());
    d[0] = 3560000.0, d[1] = 5510000.0, d[2] = 0.5;
    KxDrawDesc::SetImageKey(e.get(), -1);
    return e;
}

// It keeps each error as one line of the form "type sender: text", so a test can compare the whole
// log, including the number of messages.
class SheetReports : public KxReports
{
public:
    int WriteError(int type, const QString& sender, const QString& text) override
    {
        // Sender and text are filled in by one arg call, so a percent sign followed by a digit
        // inside the sender is not taken for a place marker.
        log << QStringLiteral("%1 %2: %3").arg(type).arg(sender, text);
        return 1;
    }
    QStringList log;
};

/// A sheet of the elements; its replacements relink the list and keep what they took.
class Sheet : public KxDrawBase, public KxSheetFace
{
public:
    // Only the elements moved to taken are freed here. Those still linked in the sheet's list are
    // not in taken, so nothing is freed twice.
    ~Sheet() override
    {
        for (tagDRAWDESC* e : taken)
            DeleteDrawItems(e, 0);
    }
    // Ownership passes from the Record to the sheet's list; the caller must not use its Record
    // afterwards.
    void Add(Record e) { AddElement(e.release(), 0); }
    KxDrawBase& SheetElements() override { return *this; }
    // The new element takes the place of the old one in the doubly linked list. A null before
    // makes it the first element, and a missing successor makes it the last. With record set the
    // old element is kept in taken as if for undo, otherwise it is freed at once.
    void ReplaceSheetElement(tagDRAWDESC* before, tagDRAWDESC* old, tagDRAWDESC* put, int record) override
    {
        // The successor has to be read before the links of the old element are cleared further
        // down, or the rest of the list would be lost.
        tagDRAWDESC* next = old->pNext;
        put->pPrev = before;
        put->pNext = next;
        (before ? before->pNext : m_pFirst) = put;
        (next ? next->pPrev : m_pLast) = put;
        // The old element must not point into the live list any more, as it may outlive its
        // neighbours in taken.
        old->pNext = old->pPrev = nullptr;
        if (record)
            taken.push_back(old);
        else
            DeleteDrawItems(old, 0);
    }
    tagDRAWDESC* RebuildSheetSlope(const tagDRAWDESC*) override { return nullptr; }
    // The list is collected afresh on each call, because a run replaces elements and pointers
    // taken before it no longer belong to the list.
    std::vector<tagDRAWDESC*> Elements() const
    {
        std::vector<tagDRAWDESC*> list;
        for (tagDRAWDESC* e = GetNextOf(nullptr); e; e = e->pNext)
            list.push_back(e);
        return list;
    }
    // The replaced elements in the order of their replacement, owned by this sheet. Its size tells
    // how many elements a run replaced with the record flag set.
    std::vector<tagDRAWDESC*> taken;
};

class KxTransSheetDatumTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gk3.SetDefinition(kGk3, QString()));
        ASSERT_TRUE(utm32.SetDefinition(kUtm32, QString()));
        // The result 2 stands for two different reference systems, where the seven parameters
        // apply. The pair that differs in projection only gives 1 in a later test.
        ASSERT_EQ(gk3.Compare(utm32), 2);
    }
    // Builds a fresh transformation for each call, so no setting leaks from one check to the next.
    // The defaults keep heights and sizes, and leave an angle of zero at zero.
    KxTransSheet Trans(int levelMode = 0, double shift = 0.0, int scale = 0, int rotate = 0)
    {
        KxTransSheet trans(&sheet);
        trans.SetDatums(&gk3, &utm32);
        trans.SetLevelTrans(levelMode, shift);
        trans.SetScale(scale);
        trans.SetRotate(rotate);
        return trans;
    }
    KxDatum gk3, utm32;
    Sheet sheet;
};

TEST_F(KxTransSheetDatumTest, PositionsAgreeWithPROJOnTheSevenParameterRoute)
{
    Record symbol = Symbol(3560000.0, 5510000.0, 0.0, 1.0, 0.0);
    Record line = Line(kDrawPolyline, {{3480000.0, 5450000.0, 120.0}, {3560000.0, 5510000.0, 0.0}});
    // Called directly, the element methods take coordinates in metres of the system. Only the run
    // through Execute works on the plan's centimetres.
    ASSERT_EQ(Trans().TransSymbol(symbol.get()), 1);
    ASSERT_EQ(Trans().TransPolyline(line.get()), 1);
    const double* s = Slots(symbol.get());
    EXPECT_NEAR(s[0], kZone + 559901.179184719, kMm2);
    EXPECT_NEAR(s[1], 5508235.281040593, kMm2);
    const double* l = Slots(line.get());
    EXPECT_NEAR(l[0], kZone + 479932.769906487, kMm2) << "the position is carried at its height";
    // The northing shows that the height took part: at height 0 it would be 5448260.031503, about
    // 2.2 mm less and so outside the tolerance of 2 mm. The easting would change by only 0.3 mm.
    EXPECT_NEAR(l[1], 5448260.033702176, kMm2);
    EXPECT_EQ(l[2], 120.0) << "level mode 0 keeps the heights";
    EXPECT_NEAR(l[4], kZone + 559901.179184719, kMm2);
    EXPECT_NEAR(l[5], 5508235.281040593, kMm2);
}

TEST_F(KxTransSheetDatumTest, HeightsFollowTheLevelMode)
{
    const struct
    {
        int mode;
        // The tolerance 0.0 in mode 0 demands the unchanged value. The shift of 1.5 counts in mode
        // 2 alone: 120 becomes 121.5 there, while mode 1 gives 171.046 and not 172.546.
        double shift, expected, tolerance;
    } cases[] = {
        {0, 1.5, 120.0, 0.0},
        {2, 1.5, 121.5, 1e-9},
        {1, 1.5, 171.046028440, kMm2}, // the ellipsoidal height of the seven-parameter route
    };
    for (const auto& c : cases) {
        // The second vertex has height 0 on purpose. The first vertex decides for the whole list,
        // so in mode 2 this one becomes 1.5 too.
        Record line = Line(kDrawPolyline, {{3480000.0, 5450000.0, 120.0}, {3480010.0, 5450000.0, 0.0}});
        Record symbol = Symbol(3480000.0, 5450000.0, 120.0, 1.0, 0.0);
        ASSERT_EQ(Trans(c.mode, c.shift).TransPolyline(line.get()), 1);
        ASSERT_EQ(Trans(c.mode, c.shift).TransSymbol(symbol.get()), 1);
        EXPECT_NEAR(Slots(line.get())[2], c.expected, c.tolerance) << "mode " << c.mode;
        EXPECT_NEAR(Slots(symbol.get())[2], c.expected, c.tolerance) << "mode " << c.mode;
        if (c.mode == 2) EXPECT_NEAR(Slots(line.get())[6], 1.5, 1e-9) << "every height written back is shifted";
    }
    // The reverse case: the first height is 0, so even the 7.0 of the second vertex stays without
    // the shift.
    Record flat = Line(kDrawPolyline, {{3480000.0, 5450000.0, 0.0}, {3480010.0, 5450000.0, 7.0}});
    ASSERT_EQ(Trans(2, 1.5).TransPolyline(flat.get()), 1);
    EXPECT_EQ(Slots(flat.get())[2], 0.0) << "a list whose first point has no height keeps all heights";
    EXPECT_EQ(Slots(flat.get())[6], 7.0);
    Record ground = Symbol(3480000.0, 5450000.0, 0.0, 1.0, 0.0);
    ASSERT_EQ(Trans(2, 1.5).TransSymbol(ground.get()), 1);
    EXPECT_EQ(Slots(ground.get())[2], 0.0) << "a symbol without height gets none";
}

TEST_F(KxTransSheetDatumTest, DirectedElementsTurnByTheChangeOfGridNorth)
{
    // The turn is subtracted: 30 degrees becomes 29.999506 at the first point. An angle of exactly
    // 0 counts as undirected and stays 0, unless rotate is 1; then it becomes -0.000494.
    const struct
    {
        double x, y, angle;
        int rotate;
        double expected;
    } cases[] = {
        {3560000.0, 5510000.0, 30.0, 0, 30.0 - kRot1},
        {3480000.0, 5450000.0, 30.0, 0, 30.0 - kRot2},
        {3560000.0, 5510000.0, 0.0, 0, 0.0},
        {3560000.0, 5510000.0, 0.0, 1, -kRot1},
    };
    for (const auto& c : cases) {
        Record symbol = Symbol(c.x, c.y, 0.0, 1.0, c.angle);
        Record text = Text(c.x, c.y, 0.0, 2.0, c.angle);
        ASSERT_EQ(Trans(0, 0.0, 0, c.rotate).TransSymbol(symbol.get()), 1);
        ASSERT_EQ(Trans(0, 0.0, 0, c.rotate).TransText(text.get()), 1);
        EXPECT_NEAR(Slots(symbol.get())[4], c.expected, kMgon01) << c.x << " angle " << c.angle;
        EXPECT_NEAR(Slots(text.get())[KxDrawDesc::kTextAngle], c.expected, kMgon01) << c.x << " angle " << c.angle;
        EXPECT_EQ(Slots(symbol.get())[3], 1.0) << "no size change unless asked";
        EXPECT_EQ(Slots(text.get())[KxDrawDesc::kTextHeight], 2.0);
    }
    // The negative hatch angle shows that the turn is subtracted whatever the sign: -30 becomes
    // -30.000494.
    Record area = Line(kDrawArea, {{3480000.0, 5450000.0, 0.0}, {3560000.0, 5510000.0, 0.0}}, -30.0);
    ASSERT_EQ(Trans().TransArea(area.get()), 1);
    EXPECT_NEAR(Slots(area.get())[4 * 2 + 4], -30.0 - kRot1, kMgon01) << "turned at the last vertex";
}

TEST_F(KxTransSheetDatumTest, SizesFollowTheLocalScaleOnlyWhenAsked)
{
    for (const int scale : {0, 1}) {
        Record symbol = Symbol(3480000.0, 5450000.0, 0.0, 2.0, 0.0);
        Record text = Text(3560000.0, 5510000.0, 0.0, 2.5, 0.0);
        ASSERT_EQ(Trans(0, 0.0, scale).TransSymbol(symbol.get()), 1);
        ASSERT_EQ(Trans(0, 0.0, scale).TransText(text.get()), 1);
        // With the scale switched on, the size 2.0 becomes 1.999197496, using the scale along x at
        // the symbol's own position.
        EXPECT_NEAR(Slots(symbol.get())[3], scale ? 2.0 * kSx2 : 2.0, kScaleTol);
        EXPECT_NEAR(Slots(text.get())[KxDrawDesc::kTextHeight], scale ? 2.5 * kSx1 : 2.5, kScaleTol);
    }
    Record image = Image(3560000.0, 5510000.0, 10.0, 20.0);
    // Trans() leaves the scale switched off, and the image is resized all the same: 10 becomes
    // 9.995988044, from the mean of the scales along x and y.
    ASSERT_EQ(Trans().TransImage(image.get()), 1);
    const double* d = Slots(image.get());
    EXPECT_NEAR(d[0], kZone + 559901.179184719, kMm2);
    EXPECT_NEAR(d[2], 10.0 * 0.5 * (kSx1 + kSy1), 10.0 * kScaleTol) << "an image takes the mean scale always";
    EXPECT_NEAR(d[3], 20.0 - kRot1, kMgon01);
}

TEST_F(KxTransSheetDatumTest, AProjectionChangeAloneAgreesWithPROJ)
{
    KxDatum dhdnUtm;
    ASSERT_TRUE(dhdnUtm.SetDefinition(kDhdnUtm32, QString()));
    // Ensures that the pair takes the route without a change of reference system, which is what
    // this test is about.
    ASSERT_EQ(gk3.Compare(dhdnUtm), 1);
    Record symbol = Symbol(3560000.0, 5510000.0, 50.0, 1.0, 0.0);
    KxTransSheet trans(&sheet);
    trans.SetDatums(&gk3, &dhdnUtm);
    trans.SetLevelTrans(1, 0.0);
    ASSERT_EQ(trans.TransSymbol(symbol.get()), 1);
    // Both systems share ellipsoid and central meridian, so only the scale 0.9996 acts: 60000 *
    // 0.9996 + 500000 = 559976 and 5510000 * 0.9996 = 5507796. The seven-parameter route would
    // give an easting about 75 m smaller.
    EXPECT_NEAR(Slots(symbol.get())[0], kZone + 559976.0, kMm2);
    EXPECT_NEAR(Slots(symbol.get())[1], 5507796.0, kMm2);
    EXPECT_NEAR(Slots(symbol.get())[2], 50.0, 1e-6) << "the same reference system keeps the height";
}

TEST_F(KxTransSheetDatumTest, TheSystemsWinOverAParameterTransformation)
{
    const double shift[8] = {100.0, 200.0, 0.0, 1.0, 0.0, 0.0, 1.0, 1.0};
    KxTransformation t;
    t.SetParams(shift, 8);
    Record symbol = Symbol(3560000.0, 5510000.0, 0.0, 1.0, 0.0);
    KxTransSheet trans = Trans();
    // The parameters are set after the systems, so the result shows that the systems win by rank
    // and not by being set last.
    trans.SetTransformation(&t);
    ASSERT_EQ(trans.TransSymbol(symbol.get()), 1);
    EXPECT_NEAR(Slots(symbol.get())[0], kZone + 559901.179184719, kMm2);
}

TEST_F(KxTransSheetDatumTest, TheRunCountsMapServiceImagesAndPositionsOutsideTheSystem)
{
    // The sheet's plan coordinates are centimetres of the world system (its parameters until others are set).
    sheet.SetName(QStringLiteral("Lageplan"));
    // 356000000 cm are the 3560000 m of the other tests, so the same PROJ values apply, multiplied
    // by 100.
    sheet.Add(Symbol(356000000.0, 551000000.0, 0.0, 1.0, 0.0));
    sheet.Add(MapService());
    // The first vertex can be transformed and the second lies far outside any projection, so the
    // element fails halfway.
    sheet.Add(Line(kDrawPolyline, {{356000000.0, 551000000.0, 0.0}, {1e30, 1e30, 0.0}}));
    SheetReports reports;
    KxTransSheet trans = Trans();
    trans.SetReports(&reports);
    // The result is the number of elements that failed: the map service image and the polyline.
    EXPECT_EQ(trans.Execute(), 2);
    // Comparing the whole log also proves that the run writes one summary and no message per
    // element.
    EXPECT_EQ(reports.log,
              QStringList{QStringLiteral(
                  "2 TransSheet: Im Plan 'Lageplan' konnten 2 von 3 Elementen nicht transformiert werden.")});
    // The list is read after the run, as its elements are new ones by then. The order is kept, so
    // index 0 is the symbol and index 2 the polyline.
    const std::vector<tagDRAWDESC*> after = sheet.Elements();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_NEAR(Slots(after[0])[0], 100.0 * (kZone + 559901.179184719), 100.0 * kMm2);
    EXPECT_NEAR(Slots(after[0])[1], 100.0 * 5508235.281040593, 100.0 * kMm2);
    EXPECT_NEAR(Slots(after[2])[0], 100.0 * (kZone + 559901.179184719), 100.0 * kMm2) << "done up to the failure";
    EXPECT_EQ(sheet.taken.size(), 3u) << "every element was replaced under undo";
}

TEST_F(KxTransSheetDatumTest, WithoutATargetNothingChanges)
{
    sheet.Add(Symbol(3560000.0, 5510000.0, 0.0, 1.0, 0.0));
    KxTransSheet trans(&sheet);
    // The null target means that no system pair exists. Execute then returns 0 and replaces no
    // element, not even by an equal copy.
    trans.SetDatums(&gk3, nullptr);
    EXPECT_EQ(trans.Execute(), 0);
    EXPECT_TRUE(sheet.taken.empty());
    EXPECT_EQ(Slots(sheet.Elements()[0])[0], 3560000.0);
}

/// A reference-system link whose special transformations shift by (1000, 2000) forwards and back; it fails from
/// the call `failFrom` on (0: never) and records each call's direction.
class SpecialLink : public KxRefSysLink
{
public:
    // Lookups go on to the link installed before, so systems are still found while this one is in
    // place. Without an earlier link the answer is false.
    bool FindOrAdd(KxDatumSystem& system, bool* added) override
    {
        return previous && previous->FindOrAdd(system, added);
    }
    bool GetByNumber(int number, KxDatumSystem& system) override
    {
        return previous && previous->GetByNumber(number, system);
    }
    bool AskForSystem(KxDatumSystem&) override { return false; }
    int CheckEarthRadius(double, const KxDatumSystem&) override { return 1; }
    bool GetEpsgDefinition(int, int, KxDatumSystem&, int*, double*) override { return false; }
    int SpecialTransform(int number, const KxDatum&, const double in[3], const KxDatum&, double out[3],
                         bool sourceSide) override
    {
        // The call is recorded before the failure check, so failing calls count too: with failFrom
        // 2 the first call succeeds, and the second and all later ones return 0.
        calls.push_back({number, sourceSide});
        if (failFrom > 0 && int(calls.size()) >= failFrom) return 0;
        const double sign = sourceSide ? 1.0 : -1.0;
        out[0] = in[0] + sign * 1000.0, out[1] = in[1] + sign * 2000.0, out[2] = in[2];
        return 1;
    }
    QString SpecialTransName(int) override { return {}; }
    void ReportSpecialTrans(int, const KxDatum&, const KxDatum&, KxReports&) override {}
    void SetCommentIfNone(const QString&, const QString&) override {}

    // Read when the fixture is constructed, before SetUp installs this link. Read any later it
    // would be the link itself, and the lookups above would call themselves without end.
    KxRefSysLink* previous = KxRefSysLink::Get();
    std::vector<std::pair<int, bool>> calls;
    int failFrom = 0;
};

class KxTransSheetSpecialTest : public KxTransSheetDatumTest
{
protected:
    void SetUp() override
    {
        KxTransSheetDatumTest::SetUp();
        KxRefSysLink::Install(&link);
    }
    // The link is a member of the fixture and dies with it, so the earlier one must be back in
    // place before the next test.
    void TearDown() override { KxRefSysLink::Install(link.previous); }
    SpecialLink link;
};

TEST_F(KxTransSheetSpecialTest, TheSourcesSpecialTransformationRunsForwardsTheTargetsBackwards)
{
    const struct
    {
        int sourceSpecial, targetSpecial, number;
        bool forwards;
        double dx;
    } cases[] = {{3, -1, 3, true, 1000.0}, {-1, 5, 5, false, -1000.0}, {2, 7, 2, true, 1000.0}};
    // The number -1 means no special transformation. If both systems have one, the source's wins:
    // with 2 and 7, number 2 runs forwards and the easting grows by 1000.
    for (const auto& c : cases) {
        // One link serves all cases, so calls of the previous case must go before the first call
        // is looked at.
        link.calls.clear();
        gk3.SetSpecialTrans(c.sourceSpecial);
        utm32.SetSpecialTrans(c.targetSpecial);
        Record symbol = Symbol(3560000.0, 5510000.0, 0.0, 1.0, 0.0);
        ASSERT_EQ(Trans().TransSymbol(symbol.get()), 1);
        // The exact comparison holds because whole numbers of this size add without rounding. It
        // also shows that the special transformation replaces the projection route: the easting
        // stays near 3560000.
        EXPECT_EQ(Slots(symbol.get())[0], 3560000.0 + c.dx);
        ASSERT_FALSE(link.calls.empty());
        EXPECT_EQ(link.calls.front(), std::make_pair(c.number, c.forwards));
    }
}

TEST_F(KxTransSheetSpecialTest, AScaleThatCannotBeFoundStopsTheElementWithAMessage)
{
    // Number 0 is a valid special transformation, unlike -1, so the calls reach the link.
    gk3.SetSpecialTrans(0);
    link.failFrom = 2; // the position goes through, the scale's first position does not
    KxRecordingFeedback feedback;
    Record symbol = Symbol(3560000.0, 5510000.0, 0.0, 1.5, 10.0);
    // The scale has to be on, since otherwise the symbol could do without the local scale whose
    // failure is wanted here.
    KxTransSheet trans = Trans(0, 0.0, 1);
    trans.SetFeedback(&feedback);
    EXPECT_EQ(trans.TransSymbol(symbol.get()), 0);
    // This has to be an ASSERT, because front() on an empty list below would be undefined.
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& q = feedback.Questions().front().question;
    EXPECT_EQ(q.module, QStringLiteral("TransSheet"));
    EXPECT_EQ(q.helpId, 23500u);
    EXPECT_EQ(q.picture, 1105u);
    // The message names the position before the transformation, although the position itself went
    // through. Only the beginning is compared, so further text may follow.
    EXPECT_TRUE(q.Message().startsWith(
        QStringLiteral("Der DXF-Punkt mit der Position 3560000.000 5510000.000 kann nicht transformiert werden.")))
        << q.Message().toStdString();
    // The size is not touched when its scale cannot be found.
    EXPECT_EQ(Slots(symbol.get())[3], 1.5);
}
} // namespace kxtranssheetdatumtest
