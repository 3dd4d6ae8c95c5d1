// The crossings of a reference alignment with partner alignments and polylines: against the closed-form numpy
// crossings of tests/data/axistasks/intersect/intersect_oracle.py at parallels 0 and ±5 m, lengthened or not, and a
// clothoid partner against scipy's Fresnel integrals; each partner's parallel reduced for that partner alone on
// ETRS89 / UTM zone 32 (PROJ's scale factors); the names counted on from the counter; equal alignments; the heights by
// source; the stored points in one undo step; the list of the ticked points.

#include "axistasks/KxAxisIntersect.h"

#include "KxDtmListFileFixture.h"
#include "KxDtmRegisterResources.h"
#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>

namespace kxaxisintersecttest
{
// A quarter circle of radius 50: 50 · pi / 2 = 25 · pi, about 78.54 m, so the reference ends at
// station 178.54.
constexpr double kArcLength = 25.0 * std::numbers::pi;

/// East from (0, 0) over 100 m, then a left arc of radius 50 about (100, 50) to (150, 50); gradient 100 m rising 2 %.
std::unique_ptr<KxAxis> Reference(bool gradient = true)
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("R"));
    axis->SetDescription(QStringLiteral("Hauptstraße"));
    // Bearings are in gon clockwise from north, so 100 runs east. The checks here are EXPECT,
    // because gtest's ASSERT macros return without a value and do not compile in a function that
    // returns one.
    EXPECT_EQ(axis->AddHzElement(0.0, 0.0, 100.0, 0.0, 100.0, 0.0, 0.0, 1), 1);
    // The arc takes over at the point, bearing and station where the straight ends, so the joint
    // has no gap or kink. The curvature is 1/radius and negative to the left: -0.02 is a left turn
    // of radius 50.
    EXPECT_EQ(axis->AddHzElement(100.0, 0.0, 100.0, 100.0, 100.0 + kArcLength, -0.02, -0.02, 1), 1);
    // 3.6 m over 180 m is 2 %, so the height is 100 + 0.02 · station: 101.0 at Q's crossing at
    // station 50, and 99.6 at W's at station -20, before the gradient begins.
    if (gradient) EXPECT_EQ(axis->AddVtElement(100.0, 103.6, 0.0, 180.0, 0.0, 0.0), 1);
    return axis;
}

/// A straight north from (x, y) over the length, with a gradient from h0 rising by the grade when h0 is set.
std::unique_ptr<KxAxis> North(const char* name, double x, double y, double length, double h0 = 0.0, double grade = 0.0)
{
    auto axis = std::make_unique<KxAxis>(QLatin1String(name));
    // Stationing starts at 0 in (x, y), so on the unshifted line a partner station is the northing
    // minus y: Q starts at y = -30 and meets the reference at y = 0, station 30.
    EXPECT_EQ(axis->AddHzElement(x, y, 0.0, 0.0, length, 0.0, 0.0, 1), 1);
    // An h0 of 0 means no gradient, so an alignment that begins at height 0 cannot be built with
    // this helper.
    if (h0 != 0.0) EXPECT_EQ(axis->AddVtElement(h0, h0 + grade * length, 0.0, length, 0.0, 0.0), 1);
    return axis;
}

/// The project with the polyline L from (130, 60, 300) to (180, 10, 320) and the partner alignments.
class Scene
{
public:
    Scene()
    {
        KxDtmRegisterResources();
        // L is 70.711 m long and rises 20 m. Its stations count from L1: the crossing at east
        // 149.155 lies 19.155 · sqrt(2) = 27.089 m along, which gives the height 300 + 20 · 27.089
        // / 70.711 = 307.662.
        AddPoint("L1", 130.0, 60.0, 300.0);
        AddPoint("L2", 180.0, 10.0, 320.0);
        project.CountStorePoints();
        project->StartUndoGroup(1, 0);
        tag_OBJINFO info;
        // The polyline is made from point indices, so both points must be in the project before
        // this lookup. The names are given without the padding that AddPoint puts in front.
        const std::vector<std::int64_t> entries{project->GetPointIndex(QStringLiteral("L1"), nullptr),
                                                project->GetPointIndex(QStringLiteral("L2"), nullptr)};
        line = project->AddTaskPolylineEntries(QStringLiteral("L"), entries, {}, info);
        project->CloseUndoGroup();
        // A negative index means that no polyline was made. A constructor cannot use ASSERT, so
        // the scene is built to its end even when this fails.
        EXPECT_GE(line, 0);
        // The order of these four lines fixes the partner numbers 0 to 3, by which SortedByPartner
        // sorts; the rows of kExpected follow the same order. Q crosses the straight at (50, 0)
        // without lengthening.
        axes.push_back(North("Q", 50.0, -30.0, 60.0));
        // V runs along x = 120 and crosses the arc. It is the one alignment here with a gradient,
        // 200 m rising 10 %, so it has a partner height: 202.417 at its station 24.174.
        axes.push_back(North("V", 120.0, -20.0, 100.0, 200.0, 0.1));
        // E starts at y = 10, north of the reference, and meets it only when lengthened backwards,
        // which gives the negative partner station -10.
        axes.push_back(North("E", 70.0, 10.0, 30.0));
        // W lies 20 m west of the reference's start and is met only when the reference is
        // lengthened, at its station -20.
        axes.push_back(North("W", -20.0, -30.0, 60.0));
    }
    void AddPoint(const char* name, double x, double y, double z)
    {
        // Names are stored right-aligned in 16 characters, so "L1" becomes 14 blanks and "L1".
        const std::u16string stored = QString::fromLatin1(name).rightJustified(16, u' ').toStdU16String();
        project->GetPointArray()->AddPoint(stored.c_str(), 7, x, y, z, nullptr, nullptr, -1, nullptr, 1);
    }
    /// Q, V, E, W and L, in this order.
    std::vector<KxAxisIntersectPartner> Partners() const
    {
        // A partner is either an alignment, with line index -1 and a pointer, or a polyline, with
        // its index and a null pointer. The pointers are borrowed from the scene, which must
        // outlive their use.
        std::vector<KxAxisIntersectPartner> partners;
        for (const auto& axis : axes)
            partners.push_back({-1, axis.get()});
        // The polyline comes last and so has partner number 4, as L comes last among the rows of
        // each case in kExpected.
        partners.push_back({line, nullptr});
        return partners;
    }

    KxTestProject project;
    std::int64_t line = -1;
    // Owns the partner alignments. The partner lists hold raw pointers to them, which stay valid
    // when the vector grows because the alignments themselves do not move.
    std::vector<std::unique_ptr<KxAxis>> axes;
};

struct Expected
{
    // Together with the two flags below these are the key by which a row is matched to a Case, by
    // exact comparison. Both tables must therefore write the same literals.
    double p1, p2;
    int e1, e2;
    const char* partner;
    // Stations and coordinates are in metres. A partnerHeight of 1e100 marks a partner without
    // heights; the heights test recognises it by comparing with 1e99.
    double station, otherStation, east, north, referenceHeight, partnerHeight;
};
// intersect_oracle.py: parallel 1, parallel 2, extend 1, extend 2, partner, station on the reference,
// station on the partner, east, north, reference height, partner height (1e100: none).
const Expected kExpected[] = {
    {0.0, 0.0, 0, 0, "Q", 50.000000000, 30.000000000, 50.000000000, 0.000000000, 101.000000000, 1e100},
    {0.0, 0.0, 0, 0, "V", 120.575842303, 24.174243050, 120.000000000, 4.174243050, 102.411516846, 202.417424305},
    {0.0, 0.0, 0, 0, "L", 169.333119004, 27.088920632, 149.154759474, 40.845240526, 103.386662380, 307.661903790},
    {5.0, 5.0, 0, 0, "Q", 55.000000000, 25.000000000, 55.000000000, -5.000000000, 101.100000000, 1e100},
    {5.0, 5.0, 0, 0, "V", 123.593091864, 21.010205144, 125.000000000, 1.010205144, 102.471861837, 202.101020514},
    {5.0, 5.0, 0, 0, "L", 161.126921939, 35.685996114, 151.698275940, 31.230656248, 103.222538439, 310.093523938},
    {-5.0, -5.0, 0, 0, "Q", 45.000000000, 35.000000000, 45.000000000, 5.000000000, 100.900000000, 1e100},
    {-5.0, -5.0, 0, 0, "V", 116.991845473, 27.573593129, 115.000000000, 7.573593129, 102.339836909, 202.757359313},
    {5.0, -5.0, 0, 0, "Q", 45.000000000, 25.000000000, 45.000000000, -5.000000000, 100.900000000, 1e100},
    {5.0, -5.0, 0, 0, "V", 113.811331538, 17.084973779, 115.000000000, -2.915026221, 102.276226631, 201.708497378},
    {5.0, -5.0, 0, 0, "L", 171.768787845, 29.643219091, 154.496455142, 42.574612670, 103.435375757, 308.384368494},
    {0.0, 0.0, 1, 1, "Q", 50.000000000, 30.000000000, 50.000000000, 0.000000000, 101.000000000, 1e100},
    {0.0, 0.0, 1, 1, "V", 120.575842303, 24.174243050, 120.000000000, 4.174243050, 102.411516846, 202.417424305},
    {0.0, 0.0, 1, 1, "E", 70.000000000, -10.000000000, 70.000000000, 0.000000000, 101.400000000, 1e100},
    {0.0, 0.0, 1, 1, "W", -20.000000000, 30.000000000, -20.000000000, -0.000000000, 99.600000000, 1e100},
    {0.0, 0.0, 1, 1, "L", 169.333119004, 27.088920632, 149.154759474, 40.845240526, 103.386662380, 307.661903790},
    {5.0, -5.0, 1, 1, "Q", 45.000000000, 25.000000000, 45.000000000, -5.000000000, 100.900000000, 1e100},
    {5.0, -5.0, 1, 1, "V", 113.811331538, 17.084973779, 115.000000000, -2.915026221, 102.276226631, 201.708497378},
    {5.0, -5.0, 1, 1, "E", 65.000000000, -15.000000000, 65.000000000, -5.000000000, 101.300000000, 1e100},
    {5.0, -5.0, 1, 1, "W", -25.000000000, 25.000000000, -25.000000000, -5.000000000, 99.500000000, 1e100},
    {5.0, -5.0, 1, 1, "L", 171.768787845, 29.643219091, 154.496455142, 42.574612670, 103.435375757, 308.384368494},
    {-5.0, 5.0, 1, 0, "Q", 55.000000000, 35.000000000, 55.000000000, 5.000000000, 101.100000000, 1e100},
    {-5.0, 5.0, 1, 0, "V", 129.451548511, 32.583426132, 125.000000000, 12.583426132, 102.589030970, 203.258342613},
    {-5.0, 5.0, 1, 0, "W", -15.000000000, 35.000000000, -15.000000000, 5.000000000, 99.700000000, 1e100},
    {-5.0, 5.0, 1, 0, "L", 166.462051654, 24.365561172, 143.693519626, 39.235412562, 103.329241033, 306.891621413},
    {5.0, 5.0, 0, 1, "Q", 55.000000000, 25.000000000, 55.000000000, -5.000000000, 101.100000000, 1e100},
    {5.0, 5.0, 0, 1, "V", 123.593091864, 21.010205144, 125.000000000, 1.010205144, 102.471861837, 202.101020514},
    {5.0, 5.0, 0, 1, "E", 75.000000000, -15.000000000, 75.000000000, -5.000000000, 101.500000000, 1e100},
    {5.0, 5.0, 0, 1, "L", 161.126921939, 35.685996114, 151.698275940, 31.230656248, 103.222538439, 310.093523938},
};

struct Case
{
    double p1, p2;
    int e1, e2;
};
// The positions matter: the heights and storing tests take entry 0, the list test entry 1. The
// number of crossings varies by case. At -5/-5 L has no row: its left parallel meets the
// reference's circle of radius 45 at about (144.95, 52.12), just past the arc's end at y = 50.
const Case kCases[] = {{0.0, 0.0, 0, 0}, {5.0, 5.0, 0, 0},  {-5.0, -5.0, 0, 0}, {5.0, -5.0, 0, 0},
                       {0.0, 0.0, 1, 1}, {5.0, -5.0, 1, 1}, {-5.0, 5.0, 1, 0},  {5.0, 5.0, 0, 1}};

// Leaves the datum at its default, so runs with these options use the parallels unreduced.
KxAxisIntersectOptions Options(const Case& c)
{
    KxAxisIntersectOptions options;
    options.parallel1 = c.p1;
    options.parallel2 = c.p2;
    options.extend1 = c.e1;
    options.extend2 = c.e2;
    return options;
}

/// The crossings of the run as (partner name, reference station) -> index, in the order of the oracle's rows.
std::vector<std::int64_t> SortedByPartner(const KxAxisIntersect& run)
{
    // Holds indices into the run, not crossings: entry k is the run's index of the crossing that
    // belongs to the k-th expected row.
    std::vector<std::int64_t> order(std::size_t(run.Count()));
    for (std::int64_t i = 0; i < run.Count(); ++i)
        order[std::size_t(i)] = i;
    // The run numbers its crossings in the order found, which need not be the table's. Sorting by
    // partner and then by reference station makes the two comparable.
    std::stable_sort(order.begin(), order.end(), [&run](std::int64_t a, std::int64_t b) {
        if (run.PartnerOf(a) != run.PartnerOf(b)) return run.PartnerOf(a) < run.PartnerOf(b);
        return run.Station(a) < run.Station(b);
    });
    return order;
}

TEST(KxAxisIntersect, CrossingsEqualTheClosedFormNumpyCrossings)
{
    Scene f;
    const auto reference = Reference();
    KxRecordingFeedback feedback;
    // One run object serves all eight cases, so each Compute has to replace the crossings of the
    // one before; left-over crossings would make Count() exceed the rows expected.
    KxAxisIntersect run(*f.project, feedback);
    for (const Case& c : kCases) {
        std::vector<const Expected*> expected;
        // Picks the rows of this case in table order. Comparing doubles with == works because both
        // sides come from equal literals.
        for (const Expected& e : kExpected)
            if (e.p1 == c.p1 && e.p2 == c.p2 && e.e1 == c.e1 && e.e2 == c.e2) expected.push_back(&e);
        // Compute moves the counter on, so it is set afresh for each case.
        QString counter = QStringLiteral("SP 0");
        const auto label = ::testing::Message() << c.p1 << " " << c.p2 << " " << c.e1 << c.e2;
        // Must be an ASSERT: the loop below indexes expected by the crossings found and would read
        // past its end if there were more of them than rows.
        ASSERT_EQ(run.Compute(*reference, f.Partners(), Options(c), counter), std::int64_t(expected.size())) << label;
        const std::vector<std::int64_t> order = SortedByPartner(run);
        for (std::size_t k = 0; k < order.size(); ++k) {
            const Expected& e = *expected[k];
            const std::int64_t i = order[k];
            // A polyline partner is also reached as an alignment here, carrying the polyline's
            // name L.
            EXPECT_EQ(run.PartnerAxis(i).GetName(), QLatin1String(e.partner)) << label << " " << k;
            EXPECT_NEAR(run.Station(i), e.station, 1e-6) << label << " " << e.partner;
            EXPECT_NEAR(run.OtherStation(i), e.otherStation, 1e-6) << label << " " << e.partner;
            double east = 0.0, north = 0.0;
            ASSERT_TRUE(run.Position(i, &east, &north)) << label;
            EXPECT_NEAR(east, e.east, 1e-6) << label << " " << e.partner;
            EXPECT_NEAR(north, e.north, 1e-6) << label << " " << e.partner;
            EXPECT_EQ(run.CoordParallel2(i), c.p2) << "without reduction the parallel is taken as it is";
        }
    }
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "computing asks nothing";
}

TEST(KxAxisIntersect, AClothoidPartnerCrossesWhereTheScipyClothoidDoes)
{
    struct ClothoidCase
    {
        double p1, p2, station, otherStation, east, north;
    };
    // intersect_oracle.py: the clothoid C from (60, -40) north, curvature 0 to 1/50 over 60 m (fresnel, brentq).
    const ClothoidCase cases[] = {
        {0.0, 0.0, 63.615582537, 40.294056063, 63.615582537, -0.000000000},
        {5.0, 5.0, 67.520071379, 36.260694815, 67.520071379, -5.000000000},
        {-5.0, -5.0, 59.912208129, 43.872725246, 59.912208129, 5.000000000},
        {5.0, -5.0, 57.303341936, 34.162582835, 57.303341936, -5.000000000},
    };
    Scene f;
    const auto reference = Reference();
    KxAxis clothoid(QStringLiteral("C"));
    // The curvature grows evenly from 0 to +0.02 and positive turns right, so the curve leaves x =
    // 60 eastwards: it has reached 63.616 when it meets the reference at y = 0.
    ASSERT_EQ(clothoid.AddHzElement(60.0, -40.0, 0.0, 0.0, 60.0, 0.0, 0.02, 1), 1);
    KxRecordingFeedback feedback;
    KxAxisIntersect run(*f.project, feedback);
    for (const ClothoidCase& c : cases) {
        QString counter = QStringLiteral("SP 0");
        // The four crossings lie on the reference's straight, which starts at x = 0, so station
        // and easting agree in each row, and the northing is minus the reference's parallel.
        ASSERT_EQ(run.Compute(*reference, {{-1, &clothoid}}, Options({c.p1, c.p2, 0, 0}), counter), 1) << c.p1;
        EXPECT_NEAR(run.Station(0), c.station, 1e-6) << c.p1 << " " << c.p2;
        EXPECT_NEAR(run.OtherStation(0), c.otherStation, 1e-6) << c.p1 << " " << c.p2;
        double east = 0.0, north = 0.0;
        ASSERT_TRUE(run.Position(0, &east, &north));
        EXPECT_NEAR(east, c.east, 1e-6) << c.p1 << " " << c.p2;
        EXPECT_NEAR(north, c.north, 1e-6) << c.p1 << " " << c.p2;
    }
}

TEST(KxAxisIntersect, NamesCountOnFromTheCounterAndTheBlankTakesTheCarry)
{
    struct NameCase
    {
        const char* counter;
        const char* next;
    };
    // The count runs from the last character leftwards. 9 becomes 0 and carries: into a blank,
    // which becomes 1 (SP 9 to SP10), or into a letter, which moves on by one (SP99 to SQ00). A
    // longer name is first cut to 16 characters: the 17 letters A to Q lose the Q, then the final
    // P becomes Q.
    const NameCase cases[] = {{"SP 0", "SP 1"},
                              {"SP 9", "SP10"},
                              {"SP99", "SQ00"},
                              {"P-17", "P-18"},
                              {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOQ"}};
    for (const NameCase& c : cases) {
        // A copy is needed because NextName changes its argument as well as returning the new
        // name.
        QString counter = QLatin1String(c.counter);
        EXPECT_EQ(KxAxisIntersect::NextName(counter), QLatin1String(c.next)) << c.counter;
        EXPECT_EQ(counter, QLatin1String(c.next)) << "the counter becomes the name";
    }
    // A run names its crossings in the order found and leaves the counter at the last name.
    Scene f;
    const auto reference = Reference();
    KxRecordingFeedback feedback;
    KxAxisIntersect run(*f.project, feedback);
    // The counter holds the last name used, not the next one, so the first crossing becomes SP 9.
    // Starting at 8 takes the five names across the carry into the blank.
    QString counter = QStringLiteral("SP 8");
    ASSERT_EQ(run.Compute(*reference, f.Partners(), Options({0.0, 0.0, 1, 1}), counter), 5);
    QStringList names;
    for (std::int64_t i = 0; i < run.Count(); ++i)
        names << run.Name(i);
    EXPECT_EQ(names, (QStringList{QStringLiteral("SP 9"), QStringLiteral("SP10"), QStringLiteral("SP11"),
                                  QStringLiteral("SP12"), QStringLiteral("SP13")}));
    EXPECT_EQ(counter, QStringLiteral("SP13"));
}

TEST(KxAxisIntersect, EqualAlignmentsAndUnusablePartnersGiveNoCrossings)
{
    Scene f;
    const auto reference = Reference();
    // The same horizontal elements without the gradient: the alignments still count as equal
    // although their heights differ.
    const auto twin = Reference(false);
    KxRecordingFeedback feedback;
    KxAxisIntersect run(*f.project, feedback);
    QString counter = QStringLiteral("SP 0");
    // The second partner names a polyline index that does not exist in this scene, which holds a
    // single polyline. It is passed over without making the run fail.
    const std::vector<KxAxisIntersectPartner> partners{{-1, twin.get()}, {f.line + 5, nullptr}};
    // Both alignments are lengthened here, so the overlapping extensions must not yield crossings
    // either.
    EXPECT_EQ(run.Compute(*reference, partners, Options({0.0, 0.0, 1, 1}), counter), 0);
    EXPECT_EQ(counter, QStringLiteral("SP 0")) << "no name was used";
    // With no crossings even index 0 is out of range: Position answers false and Height kNoHeight.
    double east = 0.0, north = 0.0;
    EXPECT_FALSE(run.Position(0, &east, &north));
    EXPECT_EQ(run.Height(0, 1), KxAxisIntersect::kNoHeight);
    EXPECT_EQ(KxAxisIntersect::AxisOfLine(*f.project, -1), nullptr);
}

TEST(KxAxisIntersect, AvailableHeightsDecideTheSourcesOffered)
{
    Scene f;
    const auto withGradient = Reference();
    const auto plain = Reference(false);
    // One partner of each kind: q has no heights, v has them from its gradient and l from its
    // points.
    const KxAxisIntersectPartner q{-1, f.axes[0].get()}, v{-1, f.axes[1].get()}, l{f.line, nullptr};
    struct AvailabilityCase
    {
        const KxAxis* reference;
        std::vector<KxAxisIntersectPartner> partners;
        int availability;
        std::vector<int> sources;
    };
    // The availability is a sum: 1 when the reference has a gradient, 2 when at least one partner
    // has heights, so q beside v still gives 2. The sources are 1 for the reference, 2 for the
    // partner and 3 for their mean, which is offered only when both bits are set.
    const AvailabilityCase cases[] = {{withGradient.get(), {q}, 1, {1}}, {plain.get(), {q, v}, 2, {2}},
                                      {plain.get(), {l}, 2, {2}},        {withGradient.get(), {q, l}, 3, {1, 2, 3}},
                                      {plain.get(), {q}, 0, {}},         {plain.get(), {}, 0, {}}};
    for (const AvailabilityCase& c : cases) {
        const int availability = KxAxisIntersect::HeightAvailability(*f.project, *c.reference, c.partners);
        EXPECT_EQ(availability, c.availability) << c.partners.size();
        EXPECT_EQ(KxAxisIntersect::HeightSources(availability), c.sources) << availability;
    }
}

TEST(KxAxisIntersect, HeightsFollowTheChosenSource)
{
    Scene f;
    const auto reference = Reference();
    KxRecordingFeedback feedback;
    KxAxisIntersect run(*f.project, feedback);
    QString counter = QStringLiteral("SP 0");
    ASSERT_EQ(run.Compute(*reference, f.Partners(), Options(kCases[0]), counter), 3);
    const std::vector<std::int64_t> order = SortedByPartner(run);
    for (std::size_t k = 0; k < order.size(); ++k) {
        // Indexes the table directly, without matching keys. This holds because the three rows of
        // kCases[0] stand first in kExpected.
        const Expected& e = kExpected[k];
        const std::int64_t i = order[k];
        EXPECT_NEAR(run.Height(i, 1), e.referenceHeight, 1e-6) << e.partner;
        if (e.partnerHeight < 1e99) {
            EXPECT_NEAR(run.Height(i, 2), e.partnerHeight, 1e-6) << e.partner;
            // For V the mean is (102.411517 + 202.417424) / 2 = 152.414471.
            EXPECT_NEAR(run.Height(i, 3), 0.5 * (e.referenceHeight + e.partnerHeight), 1e-6) << e.partner;
        } else {
            EXPECT_EQ(run.Height(i, 2), KxAxisIntersect::kNoHeight) << e.partner;
            EXPECT_EQ(run.Height(i, 3), KxAxisIntersect::kNoHeight) << "the mean needs both";
        }
        // 0 is not a source and gives no height, even where both heights exist.
        EXPECT_EQ(run.Height(i, 0), KxAxisIntersect::kNoHeight);
    }
    // With the argument 4 the text has three decimals and is rounded, not cut. A missing height
    // gives an empty text, not the number that marks it.
    EXPECT_EQ(KxAxisIntersect::HeightText(102.41151, 4), QStringLiteral("102.412"));
    EXPECT_EQ(KxAxisIntersect::HeightText(KxAxisIntersect::kNoHeight, 4), QString());
}

TEST(KxAxisIntersect, TheTickedPointsAreStoredInOneUndoStep)
{
    Scene f;
    const auto reference = Reference();
    KxRecordingFeedback feedback;
    KxAxisIntersect run(*f.project, feedback);
    QString counter = QStringLiteral("SP 0");
    ASSERT_EQ(run.Compute(*reference, f.Partners(), Options(kCases[0]), counter), 3);
    // The points start out ticked: the test unticks one of three and expects two to be stored.
    std::vector<KxAxisIntersectPoint> points(3);
    for (std::int64_t i = 0; i < 3; ++i) {
        points[std::size_t(i)].index = i;
        points[std::size_t(i)].name = run.Name(i);
        // Store takes the height from this list, not from the run: 55.5 is none of the computed
        // heights and must arrive in the project unchanged.
        points[std::size_t(i)].height = i == 0 ? 55.5 : KxAxisIntersect::kNoHeight;
    }
    points[1].ticked = false;
    const std::int64_t before = f.project->GetPointCount();
    QString last;
    EXPECT_EQ(run.Store(*f.project, points, &last), 2u);
    // The last name reported is that of the last point stored, index 2, although index 1 was left
    // out.
    EXPECT_EQ(last, run.Name(2));
    ASSERT_EQ(f.project->GetPointCount(), before + 2);
    for (const std::int64_t k : {std::int64_t(0), std::int64_t(2)}) {
        const std::int64_t index = f.project->GetPointIndex(run.Name(k), nullptr);
        ASSERT_GE(index, 0) << run.Name(k).toStdString();
        double east = 0.0, north = 0.0;
        ASSERT_TRUE(run.Position(k, &east, &north));
        const KxPoint3D p = f.project->GetPoint3D(index);
        EXPECT_NEAR(p.x, east, 1e-9);
        EXPECT_NEAR(p.y, north, 1e-9);
        // The low three bits tell which coordinates are valid: 7 with a height, 3 for the position
        // alone. The z value is therefore compared for the first point only.
        EXPECT_EQ(f.project->GetPointValidity(index) & 7u, k == 0 ? 7u : 3u) << "a height only where one is set";
        if (k == 0) EXPECT_DOUBLE_EQ(p.z, 55.5);
    }
    EXPECT_LT(f.project->GetPointIndex(run.Name(1), nullptr), 0) << "an unticked point is not added";
    // Both points must go in this single call, so Store has to put its additions into one undo
    // group.
    f.project.Undo();
    EXPECT_EQ(f.project->GetPointCount(), before) << "one undo takes both back";
    for (auto& p : points)
        p.ticked = false;
    EXPECT_EQ(run.Store(*f.project, points, &last), 0u) << "nothing ticked, nothing added";
    EXPECT_EQ(f.project->GetPointCount(), before);
}

TEST(KxAxisIntersect, OnUtmZone32EachPartnersParallelIsReducedForThatPartnerAlone)
{
    // PROJ 9: invproj then proj -V +proj=utm +zone=32 +ellps=GRS80, "Parallel scale (k)" at the alignments' centres.
    constexpr double kReference = 0.99967861, kWest = 0.99960000, kEast = 0.99991406;
    constexpr double kE0 = 500000.0, kN0 = 5500000.0;
    KxTestProject project;
    KxDatum* datum = project->GetOrMakeDatum();
    ASSERT_NE(datum, nullptr);
    datum->SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
    datum->SetUtmZone(32, 0);
    // At level 0 no height reduction comes on top, so the expected factors are the projection's
    // scale alone.
    datum->SetSiteLevel(0.0);
    // Checked first because without a usable datum the parallels would stay unreduced and the
    // failures below would be hard to read.
    ASSERT_EQ(project->CanReduceObs(), 1);
    KxAxis reference(QStringLiteral("R"));
    // 160 km eastwards from the central meridian, so that the scale changes measurably along the
    // reference; its own factor is the one at its centre.
    ASSERT_EQ(reference.AddHzElement(kE0, kN0, 100.0, 0.0, 160000.0, 0.0, 0.0, 1), 1);
    // The partners cross 100 m from either end of the reference, where the scale differs most, and
    // reach 100 m to both sides of it.
    const auto west = North("A", kE0 + 100.0, kN0 - 100.0, 200.0);
    const auto east = North("B", kE0 + 159900.0, kN0 - 100.0, 200.0);
    KxRecordingFeedback feedback;
    KxAxisIntersect run(*project, feedback);
    KxAxisIntersectOptions options;
    // The two parallels differ, so a mix-up of reference and partner would show in the results.
    options.parallel1 = 2.0;
    options.parallel2 = 5.0;
    // Setting the datum is what turns the reduction on.
    options.datum = datum;
    QString counter = QStringLiteral("SP 0");
    ASSERT_EQ(run.Compute(reference, {{-1, west.get()}, {-1, east.get()}}, options, counter), 2);
    EXPECT_NEAR(run.CoordParallel1(), 2.0 * kReference, 1e-6);
    const double scales[2] = {kWest, kEast};
    const double eastings[2] = {kE0 + 100.0, kE0 + 159900.0};
    for (std::int64_t i = 0; i < 2; ++i) {
        const std::size_t p = run.PartnerOf(i);
        ASSERT_LT(p, 2u);
        // 5 m becomes 4.99800 m for the west partner and 4.99957 m for the east one. The 1.6 mm
        // between them is far above the tolerance, so one factor shared by both would fail.
        EXPECT_NEAR(run.CoordParallel2(i), 5.0 * scales[p], 1e-6) << p;
        double x = 0.0, y = 0.0;
        ASSERT_TRUE(run.Position(i, &x, &y));
        EXPECT_NEAR(x, eastings[p] + 5.0 * scales[p], 1e-6) << p;
        // 160 km east the alignment's bearing (100 gon taken through the model's gon constant) leaves some 3e-5 m.
        EXPECT_NEAR(y, kN0 - 2.0 * kReference, 1e-4) << p;
        // The reference starts at kE0 with station 0 and runs east, so its unreduced station is
        // simply the easting minus kE0.
        EXPECT_NEAR(run.Station(i), x - kE0, 1e-6) << "the coordinate station";
        // The scale is below 1 along the whole reference, so a ground length is longer than its
        // length in the projection.
        EXPECT_GT(run.ShownStation(i), run.Station(i)) << "the shown station is reduced (longer on the ground)";
    }
}

using KxAxisIntersectList = dtmlistfile::Fixture;

TEST_F(KxAxisIntersectList, TheListHoldsTheTickedCrossingsWithTheirOwnHeights)
{
    KxDtmRegisterResources();
    Scene f;
    const auto reference = Reference();
    KxRecordingFeedback feedback;
    KxAxisIntersect run(*f.project, feedback);
    QString counter = QStringLiteral("SP 0");
    // At parallels 5/5 the crossings are with Q, V and L; Q's is at station 55, the value looked
    // for below as absent.
    ASSERT_EQ(run.Compute(*reference, f.Partners(), Options(kCases[1]), counter), 3);
    std::vector<KxAxisIntersectPoint> points;
    for (std::int64_t i = 0; i < run.Count(); ++i) {
        KxAxisIntersectPoint p;
        p.index = i;
        p.name = run.Name(i);
        // Source 2 is the partner's height. Q has none, so it gets kNoHeight and an empty text,
        // but it is also the one left unticked.
        p.height = run.Height(i, 2);
        p.heightText = KxAxisIntersect::HeightText(p.height, 4);
        p.ticked = run.PartnerAxis(i).GetName() != QLatin1String("Q");
        points.push_back(p);
    }
    KxAxisIntersectListHeader header;
    header.interpolate = true;
    header.heightInfo = QString::fromUtf8("Höhe von Achse/Linie 2");
    // The return value counts the crossings written, so the unticked one is missing from it.
    EXPECT_EQ(run.WriteList(*app.GetReports(1), header, points), 2);
    const QString list = Written(QStringLiteral("intersect.lst"));
    // The texts are the rows of V and L rounded to three decimals: reference stations, eastings
    // and partner heights. "Hauptstra" stops before the ß of the description.
    for (const char* text : {"Bezugsachse", "Keine Korrektion", "Hauptstra", "123.593", "161.127", "125.000", "151.698",
                             "202.101", "310.094", "V", "L"})
        EXPECT_TRUE(list.contains(QString::fromUtf8(text))) << text << "\n" << list.toStdString();
    EXPECT_TRUE(list.contains(QString::fromUtf8("Höhe von Achse/Linie 2")));
    EXPECT_FALSE(list.contains(QStringLiteral("55.000"))) << "the unticked crossing with Q is not listed";
    header.polylineReference = true;
    // The points still carry their heights and height texts; the header's flag alone keeps them
    // out of the second list.
    header.interpolate = false;
    EXPECT_EQ(run.WriteList(*app.GetReports(1), header, points), 2);
    const QString second = Written(QStringLiteral("intersect-line.lst"));
    EXPECT_TRUE(second.contains(QStringLiteral("Bezugslinie"))) << second.toStdString();
    EXPECT_FALSE(second.contains(QStringLiteral("310.094"))) << "no heights without interpolation";
}
} // namespace kxaxisintersecttest
