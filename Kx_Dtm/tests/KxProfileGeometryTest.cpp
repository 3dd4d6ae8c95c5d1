// KxProfile geometry: the tie of a profile to its alignment, the transformations between profile and plan, extents
// and value ranges, the trace, nearest points and distances, gradients at the ends and of segments, elevations of a
// horizon and points along a profile line. The expected transformations, elevations and points along a line come
// from tests/data/profile/geometry_reference.txt, written by geometry_reference.py there (numpy: the alignment
// point and tangent in closed form, numpy.interp and the straight continuation of the end segments, the walk along
// the polyline by its cumulated segment lengths); the other values follow by hand from the cases.

#include "api/KxProfile.h"

#include "KxDtmRegisterComputationResources.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectTypes.h"

#include "KxTestEnv.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace kxprofilegeometrytest
{
// Compared exactly with EXPECT_EQ in this file, since a transformation without geometry hands back
// this very value and not something computed near it.
constexpr double kUnset = 1e100;

/// The lines of the reference file whose first field is the tag, split into fields.
std::vector<QStringList> ReferenceLines(const QString& tag)
{
    // A file that cannot be opened gives an empty list. Callers therefore assert the number of
    // lines before looping, otherwise a missing file would pass without a single case being run.
    std::vector<QStringList> lines;
    QFile file(kxtest::DataPath(QStringLiteral("profile/geometry_reference.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return lines;
    while (!file.atEnd()) {
        // simplified() drops the line end and collapses runs of blanks, so columns may be padded
        // freely. A blank line still splits into one empty field, which keeps first() valid.
        const QStringList fields = QString::fromUtf8(file.readLine()).simplified().split(u' ');
        if (fields.first() == tag) lines.push_back(fields);
    }
    return lines;
}

// Each test gets its own services and three alignments: a straight one in bearing 50 gon from
// station 0 to 100, an arc of radius 100 and an arc of radius 10. Profiles made in a test refer to
// these alignments, which live until the fixture object is destroyed, after the locals of the test
// body.
class KxProfileGeometryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterComputationResources();
        // Install hands back the services that were active before. They are kept so that TearDown
        // can put them back before m_services is destroyed with the fixture.
        m_previous = KxCoreServices::Install(&m_services);
        m_services.GetObjectTypes()->EditNewObjectTypes(0);
        // The arguments begin with start point, bearing, start station and end station; the two
        // values after them are the curvature at either end, so 0.01 below means a radius of 100.
        Straight().AddHzElement(1000.0, 2000.0, 50.0, 0.0, 100.0, 0.0, 0.0, 1);
        m_axes["arc100"] = std::make_unique<KxAxis>(QStringLiteral("B"));
        m_axes["arc100"]->AddHzElement(0.0, 0.0, 0.0, 0.0, 100.0, 0.01, 0.01, 1);
        m_axes["arc10"] = std::make_unique<KxAxis>(QStringLiteral("C"));
        m_axes["arc10"]->AddHzElement(0.0, 0.0, 0.0, 0.0, 30.0, 0.1, 0.1, 1);
    }
    void TearDown() override { KxCoreServices::Install(m_previous); }

    // Creates the straight alignment on first use and returns the same object from then on, so
    // SetUp and Section share one axis.
    KxAxis& Straight()
    {
        auto& axis = m_axes["straight"];
        if (!axis) axis = std::make_unique<KxAxis>(QStringLiteral("A"));
        return *axis;
    }
    // The name comes from the reference file. at() throws on a name that SetUp did not enter,
    // where operator[] would insert a null pointer and dereference it.
    KxAxis& Axis(const QString& name) { return *m_axes.at(name.toStdString()); }

    /// A cross section at the station with complete points of horizon 0 at the (offset, elevation) pairs.
    std::unique_ptr<KxProfile> Section(double station, const std::vector<KxPoint>& points, KxAxis* axis = nullptr)
    {
        // Without an explicit axis the section hangs on the straight alignment. The profile is
        // tied on construction, so a replaced tie maker has to be in place before this call.
        auto profile = std::make_unique<KxProfile>(nullptr, QStringLiteral("A"), KxProfile::kCrossSection, station,
                                                   axis ? axis : &Straight());
        // Points are named "1", "2" and so on in the order given; the gradient tests rely on these
        // names to tell which vertex was returned.
        int number = 1;
        for (const KxPoint& p : points)
            profile->AddPoint(QString::number(number++), p.x, station, p.y, nullptr, 7);
        return profile;
    }

    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
    std::map<std::string, std::unique_ptr<KxAxis>> m_axes;
};

TEST_F(KxProfileGeometryTest, TransformationsMatchTheAlignmentAndGoBackWithinAMicrometre)
{
    // Fields after the tag: alignment, station, offset, distance along, expected plan x and y,
    // then the expected offset and tangent distance on the way back.
    const std::vector<QStringList> cases = ReferenceLines(QStringLiteral("T"));
    ASSERT_EQ(cases.size(), 9u);
    for (const QStringList& c : cases) {
        SCOPED_TRACE(c.join(u' ').toStdString());
        const double station = c[2].toDouble(), offset = c[3].toDouble(), along = c[4].toDouble();
        KxProfile profile(nullptr, QStringLiteral("A"), KxProfile::kCrossSection, station, &Axis(c[1]));
        // The forward call takes an absolute station and then the offset. The way back returns the
        // offset in x and, in y, the distance from the profile's own station, not a station.
        const KxPoint plan = profile.TransformToUtm(station + along, offset);
        EXPECT_NEAR(plan.x, c[5].toDouble(), 1e-6);
        EXPECT_NEAR(plan.y, c[6].toDouble(), 1e-6);
        const KxPoint back = profile.TransformToProf(plan.x, plan.y);
        EXPECT_NEAR(back.x, c[7].toDouble(), 1e-6);
        EXPECT_NEAR(back.y, c[8].toDouble(), 1e-6);
        // Back to the plan with the along distance on the tangent turned into one along the alignment (on the
        // radius of 10 the factor is not applied): the same point.
        const double factor = c[1] == QStringLiteral("arc100") ? 1.0 - 0.01 * back.x : 1.0;
        const KxPoint again = profile.TransformToUtm(station + back.y / factor, back.x);
        EXPECT_NEAR(again.x, plan.x, 1e-6);
        EXPECT_NEAR(again.y, plan.y, 1e-6);
        // The other two overloads must agree with the one taking two numbers. Mind the order:
        // KxPoint carries the offset first and the station second, the reverse of the two-number
        // call.
        PTPROF record;
        record.offset = offset;
        record.station = station + along;
        EXPECT_NEAR(profile.TransformToUtm(record).x, plan.x, 1e-9);
        EXPECT_NEAR(profile.TransformToUtm(KxPoint(offset, station + along)).y, plan.y, 1e-9);
    }
}

TEST_F(KxProfileGeometryTest, WithoutAlignmentTheTransformationsGiveTheUnsetPoint)
{
    // Made from a name alone, so there is no axis to tie to. Each query has its own failure value:
    // the unset point, 0, -1 or 1e20.
    KxProfile profile(QStringLiteral("fehlt"));
    EXPECT_EQ(profile.TransformToUtm(0.0, 5.0).x, kUnset);
    EXPECT_EQ(profile.TransformToProf(1.0, 2.0).y, kUnset);
    // Starting at 7 shows that a failing GetPosition writes zeros and does not leave the caller's
    // values standing.
    double x = 7.0, y = 7.0;
    EXPECT_EQ(profile.GetPosition(x, y, 0.5), 0);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(profile.GetNearestPos(1.0, 2.0, x, y), -1.0);
    EXPECT_EQ(profile.GetMinDist(1.0, 2.0, 1.0), 1e20);
    KxRect box;
    EXPECT_EQ(profile.GetMinMaxBox(box), 0);
}

TEST_F(KxProfileGeometryTest, AStationOffTheAlignmentLeavesTheCrossSectionUninitialised)
{
    // The elements cover stations 0 to 10 and 20 to 30, so 15 falls between them and 35 past the
    // end. The axis is declared before the sections and so outlives them.
    KxAxis gapped(QStringLiteral("G"));
    gapped.AddHzElement(0.0, 0.0, 0.0, 0.0, 10.0, 0.0, 0.0, 1);
    gapped.AddHzElement(0.0, 20.0, 0.0, 20.0, 30.0, 0.0, 0.0, 1);
    const auto inGap = Section(15.0, {{-1.0, 5.0}}, &gapped);
    EXPECT_EQ(inGap->GetMinDist(0.0, 15.0, 1.0), 1e20);
    EXPECT_EQ(inGap->TransformToUtm(15.0, 0.0).x, kUnset);
    // Beyond the end the tangent is extended.
    const auto beyond = Section(35.0, {{-1.0, 5.0}}, &gapped);
    // Bearing 0 points along +y and positive offsets lie to the right, so station 35 with offset 2
    // is the plan point (2, 35).
    EXPECT_NEAR(beyond->TransformToUtm(35.0, 2.0).x, 2.0, 1e-9);
    EXPECT_NEAR(beyond->TransformToUtm(35.0, 2.0).y, 35.0, 1e-9);
}

namespace kxprofilegeometrytest
{
/// What the stand-in tie makers were asked: the type and station of each call.
std::vector<std::pair<unsigned, double>> tieCalls;

// Returning 0 refuses the tie and leaves the AxisTie argument untouched. The maker is a plain
// function pointer without state of its own, hence the record in a namespace variable.
int RefusingTie(const KxAxis&, unsigned type, double station, KxProfile::AxisTie&)
{
    tieCalls.emplace_back(type, station);
    return 0;
}
} // namespace kxprofilegeometrytest

TEST_F(KxProfileGeometryTest, WithoutATieFromTheMakerAProfileHasNoPlanGeometryButKeepsItsValues)
{
    using namespace kxprofilegeometrytest;
    // The list outlives a single test, so calls recorded by an earlier run in the same process
    // must go before front() is examined.
    tieCalls.clear();
    const KxProfile::AxisTieMaker installed = KxProfile::SetAxisTieMaker(&RefusingTie);
    // The maker is set through a static function and would stay replaced for the tests that
    // follow. The deleter puts it back on every exit, including the early return of a failing
    // ASSERT. Being declared before the section, it runs after the section is gone.
    const std::unique_ptr<void, void (*)(void*)> restore(reinterpret_cast<void*>(installed), [](void* maker) {
        KxProfile::SetAxisTieMaker(reinterpret_cast<KxProfile::AxisTieMaker>(maker));
    });
    ASSERT_NE(installed, nullptr) << "the alignment library installs its maker";
    const auto section = Section(20.0, {{-3.0, 101.0}, {4.0, 99.5}});
    KxProfile details(nullptr, QStringLiteral("A"), KxProfile::kDetailPoints, 12.0, &Straight());
    EXPECT_EQ(section->CanDraw(), 0);
    EXPECT_EQ(section->TransformToUtm(20.0, 1.0).x, kUnset);
    EXPECT_EQ(section->GetMinDist(1000.0, 2020.0, 1.0), 1e20);
    KxRect box;
    EXPECT_EQ(section->GetMinMaxBox(box), 0);
    EXPECT_EQ(section->GetStation(), 20.0);
    // Offsets and elevations come from the points alone, so this answers 1 where the plan box
    // above answers 0.
    ASSERT_EQ(section->GetMinMaxValues(box), 1) << "the values need no alignment";
    EXPECT_EQ(box.left, -3.0);
    EXPECT_EQ(box.right, 4.0);
    EXPECT_EQ(details.GetAxisDist(), 0.0) << "detail points drop their station even when untied";
    // A lower bound, because the queries above may ask for a tie again. What counts is that the
    // first request came from the cross section and that one for detail points carried station 0,
    // not the 12 handed in.
    ASSERT_GE(tieCalls.size(), 2u);
    EXPECT_EQ(tieCalls.front(), std::make_pair(unsigned(KxProfile::kCrossSection), 20.0))
        << "the cross section asks for its tie when it is made";
    EXPECT_NE(std::find(tieCalls.begin(), tieCalls.end(), std::make_pair(unsigned(KxProfile::kDetailPoints), 0.0)),
              tieCalls.end());

    KxProfile::SetAxisTieMaker(installed);
    // The station stays at 20; the call serves to have the section tied anew with the maker now in
    // place. The second argument 0 leaves the points as they are.
    section->SetStation(20.0, 0);
    EXPECT_EQ(section->CanDraw(), 1) << "the installed maker ties it again";
    EXPECT_NE(section->TransformToUtm(20.0, 1.0).x, kUnset);
}

TEST_F(KxProfileGeometryTest, TheBoxAndOffsetRangeOfACrossSection)
{
    // Without points the section shrinks to its place on the alignment. The box still gets a
    // margin of 1 mm on each side, so it never has zero width or height.
    const auto empty = Section(30.0, {});
    KxRect box;
    ASSERT_EQ(empty->GetMinMaxBox(box), 1);
    const KxPoint origin = empty->TransformToUtm(30.0, 0.0);
    EXPECT_NEAR(box.left, origin.x - 0.001, 1e-9);
    EXPECT_NEAR(box.right, origin.x + 0.001, 1e-9);
    EXPECT_NEAR(box.bottom, origin.y - 0.001, 1e-9);
    EXPECT_NEAR(box.top, origin.y + 0.001, 1e-9);
    double x = 0.0, y = 0.0;
    ASSERT_EQ(empty->GetPosition(x, y, 1.0), 1);
    EXPECT_NEAR(x, origin.x, 1e-9); // offset range 0 to 0

    const auto section = Section(30.0, {{-4.0, 10.0}, {6.0, 11.0}});
    ASSERT_EQ(section->GetMinMaxBox(box), 1);
    // In bearing 50 gon the left end has both the smaller x and the larger y: offset -4 gives
    // about (1018.385, 2024.042), so left is about 1018.384 and top about 2024.043 with the
    // margin.
    const KxPoint left = section->TransformToUtm(30.0, -4.0), right = section->TransformToUtm(30.0, 6.0);
    EXPECT_NEAR(box.left, std::min(left.x, right.x) - 0.001, 1e-9);
    EXPECT_NEAR(box.top, std::max(left.y, right.y) + 0.001, 1e-9);
    // The fraction runs over the offset range of the points: 0.25 of -4 to 6 is offset -1.5.
    ASSERT_EQ(section->GetPosition(x, y, 0.25), 1);
    EXPECT_NEAR(x, left.x + 0.25 * (right.x - left.x), 1e-9);
    EXPECT_NEAR(y, left.y + 0.25 * (right.y - left.y), 1e-9);
}

TEST_F(KxProfileGeometryTest, NearestPositionAndDistanceOfACrossSection)
{
    const auto section = Section(30.0, {{-4.0, 10.0}, {6.0, 11.0}});
    struct Case
    {
        // The foot is limited to the offsets of the points, -4 to 6. For offset 9 and 4 m before
        // the section it is the end at 6, so the distance is hypot(3, 4) = 5; for -10 and 8 it is
        // hypot(6, 8) = 10.
        double offset, along, distance, footOffset;
    } const cases[] = {{2.0, 3.0, 3.0, 2.0}, {9.0, -4.0, 5.0, 6.0}, {-4.0, 0.0, 0.0, -4.0}, {-10.0, 8.0, 10.0, -4.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        const KxPoint plan = section->TransformToUtm(30.0 + c.along, c.offset);
        double x = 0.0, y = 0.0;
        EXPECT_NEAR(section->GetNearestPos(plan.x, plan.y, x, y), c.distance, 1e-9);
        const KxPoint foot = section->TransformToUtm(30.0, c.footOffset);
        EXPECT_NEAR(x, foot.x, 1e-9);
        EXPECT_NEAR(y, foot.y, 1e-9);
        // The tolerance of 0.5 does not cut off a cross section's distance: 10 m still comes back
        // as 10 and not as 1e20, unlike the longitudinal profile below.
        EXPECT_NEAR(section->GetMinDist(plan.x, plan.y, 0.5), c.distance, 1e-9);
    }
    // Forgotten geometry is not set up again by the distance, even with the alignment at hand.
    section->Invalidate(nullptr);
    // The transformation sets the geometry up again by itself, so a second Invalidate is needed
    // before the distance can be seen to fail. GetNearestPos sets it up too, after which the same
    // GetMinDist call answers 0.
    const KxPoint onIt = section->TransformToUtm(30.0, 2.0);
    section->Invalidate(nullptr);
    EXPECT_EQ(section->GetMinDist(onIt.x, onIt.y, 0.5), 1e20);
    double x = 0.0, y = 0.0;
    EXPECT_NEAR(section->GetNearestPos(onIt.x, onIt.y, x, y), 0.0, 1e-9);
    EXPECT_NEAR(section->GetMinDist(onIt.x, onIt.y, 0.5), 0.0, 1e-9);
}

TEST_F(KxProfileGeometryTest, LongitudinalProfileDistanceNearestPointAndTrace)
{
    // Axis distance 3: the profile runs 3 m right of the straight alignment (bearing 50 gon).
    KxProfile profile(nullptr, QStringLiteral("A"), KxProfile::kLongSection, 3.0, &Straight());
    profile.AddPoint(QStringLiteral("1"), 3.0, 10.0, 100.0, nullptr, 7);
    profile.AddPoint(QStringLiteral("2"), 3.0, 60.0, 101.0, nullptr, 7);
    // The bearing of 50 gon, turned into radians with the factor 63.66197723, gives sin and cos of 0.5^0.5 within
    // 1e-10; the plan points below agree within 0.1 um.
    const double s = std::sqrt(0.5);
    // Station and offset to plan in closed form, independent of the class: the tangent is (s, s)
    // and the direction to the right is (s, -s).
    const auto plan = [s](double station, double offset) {
        return KxPoint(1000.0 + station * s + offset * s, 2000.0 + station * s - offset * s);
    };
    const KxPoint near = plan(30.0, 2.5);
    EXPECT_NEAR(profile.GetMinDist(near.x, near.y, 1.0), 0.5, 1e-6);
    const KxPoint outside = plan(80.0, 3.0); // beyond the last point station plus the tolerance
    EXPECT_EQ(profile.GetMinDist(outside.x, outside.y, 1.0), 1e20);
    // 5 m from the profile at offset 3, well over the tolerance of 1. Here the answer is 1e20 and
    // not the true distance.
    const KxPoint otherSide = plan(30.0, -2.0);
    EXPECT_EQ(profile.GetMinDist(otherSide.x, otherSide.y, 1.0), 1e20);

    double x = 0.0, y = 0.0;
    const KxPoint pick = plan(50.0, 1.0);
    // The nearest place is a profile point, not the foot on the line: station 50 lies between the
    // points at 10 and 60, yet the result is the point at 60, 10 m along and 2 m across, about
    // 10.198 m away.
    EXPECT_NEAR(profile.GetNearestPos(pick.x, pick.y, x, y), std::hypot(10.0, 2.0), 1e-7);
    EXPECT_NEAR(x, plan(60.0, 3.0).x, 1e-7);
    EXPECT_NEAR(y, plan(60.0, 3.0).y, 1e-7);
    // The fraction runs over the whole alignment, 0 to 100, and not over the points: half way is
    // station 50, whereas the points' range of 10 to 60 would give 35.
    ASSERT_EQ(profile.GetPosition(x, y, 0.5), 1);
    EXPECT_NEAR(x, plan(50.0, 3.0).x, 1e-7);
    EXPECT_NEAR(y, plan(50.0, 3.0).y, 1e-7);

    // The box is the alignment's extent widened by the axis distance.
    KxRect box, alignment;
    ASSERT_EQ(profile.GetMinMaxBox(box), 1);
    // The expected box is built from the axis' own extent. Each side moves by the full 3 m,
    // although the offset shifts the line by just 2.12 m in x and y, so the box is larger than the
    // trace needs.
    Straight().GetMinMaxBox(alignment, 0.001, 0.0, -1e100, 1e100);
    EXPECT_NEAR(box.left, alignment.left - 3.0, 1e-7);
    EXPECT_NEAR(box.top, alignment.top + 3.0, 1e-7);
    EXPECT_NEAR(alignment.left, 1000.0, 0.01);
    EXPECT_NEAR(alignment.top, 2000.0 + 100.0 * s, 0.01);
    double from = 0.0, to = 0.0;
    ASSERT_EQ(profile.GetMinMaxStation(from, to), 1);
    EXPECT_EQ(from, 10.0);
    EXPECT_EQ(to, 60.0);
}

TEST_F(KxProfileGeometryTest, DetailPointsHaveNoDistanceAndStationZero)
{
    // The 12 handed in is dropped, because detail points carry their own station and offset and
    // have no common one.
    KxProfile profile(nullptr, QStringLiteral("A"), KxProfile::kDetailPoints, 12.0, &Straight());
    profile.AddPoint(QStringLiteral("1"), 1.0, 10.0, 100.0, nullptr, 7);
    EXPECT_EQ(profile.GetAxisDist(), 0.0);
    EXPECT_EQ(profile.GetStation(), 0.0);
    EXPECT_EQ(profile.GetMinDist(1000.0, 2000.0, 1.0), 1e20);
    // Moving is requested with the 1, yet the point keeps its station and offset, as there is no
    // profile station for it to follow.
    profile.SetStation(5.0, 1);
    EXPECT_EQ(profile.GetPoint(0).station, 10.0);
    EXPECT_EQ(profile.GetPoint(0).offset, 1.0);
    KxProfile empty(nullptr, QStringLiteral("A"), KxProfile::kDetailPoints, 0.0, &Straight());
    double from = 1.0, to = 1.0;
    EXPECT_EQ(empty.GetMinMaxStation(from, to), 0);
}

TEST_F(KxProfileGeometryTest, SetStationMovesThePointsWithTheProfile)
{
    const auto section = Section(30.0, {{-4.0, 10.0}});
    section->SetStation(32.5, 1);
    EXPECT_EQ(section->GetStation(), 32.5);
    EXPECT_NEAR(section->GetPoint(0).station, 32.5, 1e-12);
    const KxPoint plan = section->TransformToUtm(32.5, 0.0);
    EXPECT_NEAR(plan.x, 1000.0 + 32.5 * std::sqrt(0.5), 1e-7);
    KxProfile longSection(nullptr, QStringLiteral("A"), KxProfile::kLongSection, 3.0, &Straight());
    longSection.AddPoint(QStringLiteral("1"), 3.0, 10.0, 100.0, nullptr, 7);
    // On a longitudinal profile the same call sets the axis distance, so the points change their
    // offset and keep their station.
    longSection.SetStation(-2.0, 1);
    EXPECT_EQ(longSection.GetPoint(0).offset, -2.0);
    EXPECT_EQ(longSection.GetPoint(0).station, 10.0);
    // With 0 the profile changes and the points stay behind at offset -2.
    longSection.SetStation(4.0, 0);
    EXPECT_EQ(longSection.GetPoint(0).offset, -2.0);
}

TEST_F(KxProfileGeometryTest, ValueRangesAndLength)
{
    const auto section = Section(30.0, {{0.0, 10.0}, {10.0, 20.0}});
    const double from = 2.0, to = 8.0;
    KxRect box;
    // The limits cut the line at offsets without points, and the elevations there are
    // interpolated: z = 10 + offset gives 12 at 2 and 18 at 8.
    ASSERT_EQ(section->GetMinMaxValues(box, &from, &to), 1);
    EXPECT_DOUBLE_EQ(box.left, 2.0);
    EXPECT_DOUBLE_EQ(box.right, 8.0);
    EXPECT_NEAR(box.bottom, 12.0, 1e-12);
    EXPECT_NEAR(box.top, 18.0, 1e-12);

    const auto wide = Section(30.0, {{-7.5, 10.0}, {3.0, 9.0}, {12.0, 11.0}});
    // This point is entered with 3 in place of 7 and must not count. Otherwise the length would be
    // 27.5 and the lowest elevation 0.
    wide->AddPoint(QStringLiteral("ohne Hoehe"), 20.0, 30.0, 0.0, nullptr, 3);
    EXPECT_DOUBLE_EQ(wide->GetLength(), 19.5);
    ASSERT_EQ(wide->GetMinMaxValues(box), 1);
    EXPECT_DOUBLE_EQ(box.bottom, 9.0);
    EXPECT_DOUBLE_EQ(box.top, 11.0);
    EXPECT_EQ(Section(30.0, {})->GetMinMaxValues(box), 0);
}

TEST_F(KxProfileGeometryTest, GradientsAtTheEndsOfALine)
{
    const auto one = Section(30.0, {{-5.0, 100.5}});
    KxPoint point;
    QString name;
    double direction = 0.0;
    std::int64_t count = -1;
    // A single point has no slope, so the gradient is 0, but the point, its name and the count are
    // still filled in.
    EXPECT_EQ(one->GetFirstGradient(0, 0, point, name, &direction, &count, nullptr), 0.0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(point.x, -5.0);
    EXPECT_EQ(point.y, 100.5);
    EXPECT_EQ(name, QStringLiteral("1"));

    const auto line = Section(30.0, {{-5.0, 100.5}, {-2.0, 100.2}, {4.0, 100.8}});
    // End gradients are taken looking outwards from the line. At the left end that is (100.5 -
    // 100.2) / 3 = 0.1 with direction -1, at the right end (100.8 - 100.2) / 6 = 0.1 with
    // direction 1.
    EXPECT_NEAR(line->GetFirstGradient(0, 0, point, name, &direction, &count, nullptr), 0.1, 1e-12);
    EXPECT_EQ(direction, -1.0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(point.x, -5.0);
    EXPECT_NEAR(line->GetLastGradient(0, 0, point, name, &direction, &count, nullptr), 0.1, 1e-12);
    EXPECT_EQ(direction, 1.0);
    EXPECT_EQ(point.x, 4.0);
    EXPECT_EQ(name, QStringLiteral("3"));
    // From a given start point on.
    const KxPoint start(-2.0, 100.2);
    // With the start at the second point the segment to its right counts, still seen towards the
    // left: (100.2 - 100.8) / 6 = -0.1.
    EXPECT_NEAR(line->GetFirstGradient(0, 0, point, name, &direction, &count, &start), -0.1, 1e-12);
    EXPECT_EQ(name, QStringLiteral("2"));
    EXPECT_EQ(Section(30.0, {})->GetFirstGradient(0, 0, point, name, nullptr, &count, nullptr), 0.0);
    EXPECT_EQ(count, 0);
}

TEST_F(KxProfileGeometryTest, GradientsEqualNumpyOnTheLinesOfTheReference)
{
    // The reference file names these lines by index, so their order and values must match the ones
    // used there. The last segment of the second line is just 0.01 mm long in offset.
    const std::vector<std::vector<KxPoint>> lines = {{{-5.0, 100.5}, {-2.0, 100.2}},
                                                     {{-5.0, 100.0}, {-1.0, 101.0}, {3.0, 100.0}, {3.00001, 99.0}}};
    const std::vector<QStringList> ends = ReferenceLines(QStringLiteral("F"));
    const std::vector<QStringList> segments = ReferenceLines(QStringLiteral("G"));
    ASSERT_EQ(ends.size(), 2u);
    ASSERT_EQ(segments.size(), 8u);
    for (const QStringList& c : ends) {
        SCOPED_TRACE(c.join(u' ').toStdString());
        const auto line = Section(30.0, lines.at(static_cast<std::size_t>(c[1].toInt())));
        KxPoint point;
        QString name;
        double direction = 0.0;
        // In the F lines, fields 2 and 3 hold gradient and direction at the first end, 4 and 5
        // those at the last.
        EXPECT_NEAR(line->GetFirstGradient(0, 0, point, name, &direction, nullptr, nullptr), c[2].toDouble(), 1e-6);
        EXPECT_EQ(direction, c[3].toDouble());
        EXPECT_NEAR(line->GetLastGradient(0, 0, point, name, &direction, nullptr, nullptr), c[4].toDouble(), 1e-6);
        EXPECT_EQ(direction, c[5].toDouble());
    }
    for (const QStringList& c : segments) {
        SCOPED_TRACE(c.join(u' ').toStdString());
        const auto line = Section(30.0, lines.at(static_cast<std::size_t>(c[1].toInt())));
        double gradient = 0.0, direction = 0.0;
        // Segments are numbered from 1, as in the G lines, where the segment number is followed by
        // gradient and direction.
        ASSERT_EQ(line->GetGradient(0, 0, c[2].toLongLong(), gradient, &direction, 0, 0.0, nullptr), 1);
        EXPECT_NEAR(gradient, c[3].toDouble(), 1e-6);
        EXPECT_EQ(direction, c[4].toDouble());
    }
}

TEST_F(KxProfileGeometryTest, GradientOfASegmentPlainAndShifted)
{
    const auto line = Section(30.0, {{-5.0, 100.0}, {-1.0, 101.0}, {3.0, 100.0}, {3.00001, 99.0}});
    struct Case
    {
        // The returned point is the first vertex of the segment after the shift. With vertical
        // set, the shift goes straight up: (-5, 100) becomes (-5, 100.5).
        std::int64_t segment;
        int vertical;
        double shift, gradient, direction, pointX, pointY;
    } const cases[] = {
        {1, 0, 0.0, 0.25, 1.0, -5.0, 100.0},       {2, 0, 0.0, -0.25, 1.0, -1.0, 101.0},
        {3, 0, 0.0, -1.0 / 1e-4, 1.0, 3.0, 100.0}, // a run below 0.1 mm counts as 0.1 mm
        {9, 0, 0.0, -1.0 / 1e-4, 1.0, 3.0, 100.0}, // beyond the last: the last
        {1, 1, 0.5, 0.25, 1.0, -5.0, 100.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment);
        // Starts at 7 so that a gradient that was never written cannot pass for a result.
        double gradient = 7.0, direction = 0.0;
        KxPoint point;
        ASSERT_EQ(line->GetGradient(0, 0, c.segment, gradient, &direction, c.vertical, c.shift, &point), 1);
        EXPECT_NEAR(gradient, c.gradient, 1e-6);
        EXPECT_EQ(direction, c.direction);
        EXPECT_NEAR(point.x, c.pointX, 1e-9);
        EXPECT_NEAR(point.y, c.pointY, 1e-9);
    }
    // A parallel 1 m above a straight line of grade 0.75 keeps the grade; its first vertex lies 1 m off the line
    // on the upper side.
    const auto straight = Section(30.0, {{0.0, 10.0}, {4.0, 13.0}});
    double gradient = 0.0;
    KxPoint point;
    ASSERT_EQ(straight->GetGradient(0, 0, 1, gradient, nullptr, 0, 1.0, &point), 1);
    EXPECT_NEAR(gradient, 0.75, 1e-12);
    EXPECT_NEAR(point.x, -0.6, 1e-12);
    EXPECT_NEAR(point.y, 10.8, 1e-12);
    // One point makes no segment: the call returns 0 and clears the gradient, which still held
    // 0.75 from the call before.
    EXPECT_EQ(Section(30.0, {{0.0, 10.0}})->GetGradient(0, 0, 1, gradient, nullptr, 0, 0.0, nullptr), 0);
    EXPECT_EQ(gradient, 0.0);
    EXPECT_EQ(Section(30.0, {})->GetGradient(0, 0, 1, gradient, nullptr, 0, 0.0, nullptr), 0);
}

TEST_F(KxProfileGeometryTest, APointAnswersTheExactLookupWithinTheToleranceHandedIn)
{
    const auto horizon = Section(30.0, {{-6.0, 101.2}, {-2.5, 100.4}, {4.0, 99.8}});
    const struct
    {
        // u misses the point at 4.0 by 0.04 mm or 0.3 mm, and the tolerance decides whether it
        // answers. A tolerance of 0 still finds an exact hit.
        double u, tolerance;
        int found;
        double z;
    } cases[] = {{4.00004, KxProfile::kTolerance, 1, 99.8},
                 {4.0003, KxProfile::kTolerance, 0, 0.0},
                 {4.0003, 5e-4, 1, 99.8},
                 {3.9997, 5e-4, 1, 99.8},
                 {4.00004, 5e-7, 0, 0.0},
                 {-2.5, 0.0, 1, 100.4}};
    for (const auto& c : cases) {
        double z = 5.0;
        EXPECT_EQ(horizon->GetElevation(0, c.u, z, 0, 0, c.tolerance), c.found) << c.u << " " << c.tolerance;
        // Compared exactly because a hit returns the stored elevation of the point, not an
        // interpolated one, and a miss resets z from 5 to 0.
        EXPECT_EQ(z, c.z) << c.u << " " << c.tolerance;
    }
    double z = 5.0;
    EXPECT_EQ(horizon->GetElevation(0, 4.00004, z, 0, 0), 1) << "the standard tolerance without one";
}

TEST_F(KxProfileGeometryTest, ElevationOfAHorizonEqualsNumpyInterpolation)
{
    const auto horizon = Section(30.0, {{-6.0, 101.2}, {-2.5, 100.4}, {0.0, 100.55}, {4.0, 99.8}, {9.0, 100.9}});
    const std::vector<QStringList> cases = ReferenceLines(QStringLiteral("E"));
    ASSERT_EQ(cases.size(), 18u);
    for (const QStringList& c : cases) {
        SCOPED_TRACE(c.join(u' ').toStdString());
        double z = 5.0;
        // Fields 2 and 3 are the two switches of GetElevation, field 4 is the expected return
        // value and field 5 the elevation.
        EXPECT_EQ(horizon->GetElevation(0, c[1].toDouble(), z, c[2].toInt(), c[3].toInt()), c[4].toInt());
        EXPECT_NEAR(z, c[5].toDouble(), 1e-9);
    }
    // Without interpolation only the points themselves answer.
    const struct
    {
        double u;
        int found;
        double z;
    } exact[] = {{4.0, 1, 99.8}, {9.0, 1, 100.9}, {-6.0, 1, 101.2}, {1.3, 0, 0.0}};
    for (const auto& c : exact) {
        double z = 5.0;
        EXPECT_EQ(horizon->GetElevation(0, c.u, z, 0, 0), c.found) << c.u;
        EXPECT_EQ(z, c.z) << c.u;
    }
    double z = 5.0;
    // The section holds horizon 0 alone. Even with both switches set a horizon without points
    // returns 0 and clears z.
    EXPECT_EQ(horizon->GetElevation(3, 1.0, z, 1, 1), 0); // no such horizon
    EXPECT_EQ(z, 0.0);
}

TEST_F(KxProfileGeometryTest, PointsAlongALineEqualTheWalkAlongThePolyline)
{
    // The segments are 5, 3 and 5 long, measured along the line and not by offset, so 13 can be
    // walked from the first point.
    const auto line = Section(30.0, {{-5.0, 10.0}, {-1.0, 13.0}, {2.0, 13.0}, {6.0, 10.0}});
    const std::vector<QStringList> cases = ReferenceLines(QStringLiteral("P"));
    ASSERT_EQ(cases.size(), 5u);
    // The reference gives just the start offset; its elevation is looked up here. The keys are
    // matched as exact doubles, and at() throws if a start is added to the file but not to this
    // map.
    const std::map<double, double> elevationAt = {{-5.0, 10.0}, {-1.0, 13.0}, {2.0, 13.0}};
    for (const QStringList& c : cases) {
        SCOPED_TRACE(c.join(u' ').toStdString());
        const double u = c[1].toDouble();
        std::int64_t element = -7;
        const KxPoint p =
            line->GetPointOnProfLine(0, 0, KxPoint(u, elevationAt.at(u)), c[2].toDouble(), &element, 0, 0.0, 0);
        // Field 3 is 0 where the walk leaves the line; the unset point is then expected and the
        // remaining fields are not read.
        if (c[3].toInt() == 0) {
            EXPECT_EQ(p.x, kUnset);
            continue;
        }
        EXPECT_NEAR(p.x, c[4].toDouble(), 1e-6);
        EXPECT_NEAR(p.y, c[5].toDouble(), 1e-6);
        EXPECT_EQ(element, c[6].toInt());
    }
    // always: beyond the end the last segment is extended.
    const KxPoint beyond = line->GetPointOnProfLine(0, 0, KxPoint(2.0, 13.0), 10.0, nullptr, 0, 0.0, 1);
    EXPECT_NEAR(beyond.x, 2.0 + 0.8 * 10.0, 1e-6);
    EXPECT_NEAR(beyond.y, 13.0 - 0.6 * 10.0, 1e-6);
    // A point away from the line gives the unset point.
    EXPECT_EQ(line->GetPointOnProfLine(0, 0, KxPoint(0.0, 20.0), 1.0, nullptr, 0, 0.0, 1).x, kUnset);
    // Shifted up by 1 m the line carries the point 1 m above its vertex.
    const KxPoint up = line->GetPointOnProfLine(0, 0, KxPoint(-1.0, 14.0), 1.5, nullptr, 1, 1.0, 0);
    EXPECT_NEAR(up.x, 0.5, 1e-6);
    EXPECT_NEAR(up.y, 14.0, 1e-6);
}
} // namespace kxprofilegeometrytest
