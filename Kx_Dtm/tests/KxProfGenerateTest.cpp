// Profiles generated from project points along an alignment: which points a cross section takes and where they
// lie (the curve correction of the station, the ends of the section line, the band), the questions at stations
// without section line, the point filters, and the whole run against a numpy projection of a grid of points
// (tests/data/profgen/arc_sections.txt, written by arc_sections.py beside it).

#include "profile/KxProfGenerate.h"

#include "KxAxisListFixture.h"
#include "KxDtmListFileFixture.h"
#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "points/KxPointArray.h"
#include "profile/KxProfilesFacade.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace kxprofgeneratetest
{
using G = KxProfGenerate;

/// The radius of the test arc (m): it turns right from (0, 0), starting due north, around (100, 0).
constexpr double kRadius = 100.0;

// A project with one alignment, and the helper that fills it with points. The facade and axis
// pointers are borrowed from the project and are valid as long as it lives, so a test keeps the
// whole struct on its stack.
struct GenProject
{
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    KxProfilesFacade* profiles = nullptr;
    KxAxis* axis = nullptr;

    /// The project with the alignment of the vertices (none: the test arc of stations 0 to 150).
    explicit GenProject(const std::vector<KxPoint>& vertices = {})
    {
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
        auto made = vertices.empty() ? std::make_unique<KxAxis>(QStringLiteral("A1"))
                                     : std::make_unique<KxAxis>(QStringLiteral("A1"), vertices, 0.0);
        // Equal curvature at both ends, 1 / 100 = 0.01, makes the element a circular arc of 150 m.
        // The positive sign turns it right, which OnArc relies on.
        if (vertices.empty()) made->AddHzElement(0.0, 0.0, 0.0, 0.0, 150.0, 1.0 / kRadius, 1.0 / kRadius, 1);
        axes->AddAxis(std::move(made), 0);
        // The alignment was moved into the facade, so the pointer has to be fetched again from
        // there.
        axis = axes->GetAxis(std::int64_t(0));
    }

    // Adds a point with height and returns its index in the point array, which the tests use to
    // select points and to recognise them in the results. The name is padded to 16 characters on
    // the left, so comparisons with stored names may have to trim.
    std::int64_t Add(const QString& name, double x, double y, double z)
    {
        const std::u16string stored = name.rightJustified(16, u' ').toStdU16String();
        const std::int64_t index =
            project->GetPointArray()->AddPoint(stored.c_str(), 7, x, y, z, nullptr, nullptr, -1, nullptr, 1);
        project->LockView(0); // the project counts the new point, as after a load
        return index;
    }
};

/// The plan point at station s and offset o (right positive) of the test arc.
KxPoint OnArc(double s, double o)
{
    // The centre lies on the right at (100, 0), so a positive offset shortens the radius: station
    // 60 and offset 20 give an angle of 0.6 rad on a radius of 80 m. Station 0 gives the point (o,
    // 0).
    const double theta = s / kRadius;
    return {kRadius - (kRadius - o) * std::cos(theta), (kRadius - o) * std::sin(theta)};
}

// Builds a cross section request with the ends a (negative, left) and b (positive, right) of the
// section line and the band t. The height filter and the report are off, so a test that needs them
// switches them on afterwards.
G::Request CrossRequest(std::vector<double> stations, double a, double b, double t)
{
    G::Request request;
    request.type = G::kCrossSections;
    request.stations = std::move(stations);
    request.left = a;
    request.right = b;
    request.band = t;
    request.only3D = false;
    request.report = false;
    return request;
}

// A point given relative to the section line, and what the section should make of it. The station
// is not compared when the point isn't taken, so those cases hold 0.
struct PointCase
{
    const char* what;
    double across; ///< from the section line towards the lower stations (m)
    double offset; ///< along the section line, as an offset (m)
    bool taken;
    double station;
};

// Away from the axis, a step along the curve covers more station on the inner side. At 20 m right
// the radius is 80 instead of 100 m, so 1 m towards the lower stations is 1 / 0.8 = 1.25 m of
// station, and the point gets 58.75. The two extension cases lie 0.5 m beyond an end, less than
// the band of 2 m: the band must not lengthen the section line.
TEST(KxProfGenerate, ACrossSectionTakesTheBandOnItsLineAndCorrectsStationsOnACurve)
{
    GenProject f;
    const double m = 60.0;
    const std::vector<PointCase> cases = {
        {"20 m right, 1 m towards the lower stations: m - 1 / (1 - 20 * 0.01)", 1.0, 20.0, true, m - 1.25},
        {"on the section line 5 m left", 0.0, -5.0, true, m},
        {"on the line's extension beyond its right end", 0.0, 25.5, false, 0.0},
        {"on the line's extension beyond its left end", 0.0, -10.5, false, 0.0},
        {"outside the band", 2.5, 0.0, false, 0.0},
    };
    const KxLine line = G::SectionLine(*f.axis, m, -10.0, 25.0);
    ASSERT_TRUE(line.IsValid());
    const double theta = m / kRadius;
    // Unit vector towards the higher stations: (0, 1) at the start of the arc, turning east with
    // theta. The points below are moved against it, so a positive across lowers the station.
    const KxPoint tangent(std::sin(theta), std::cos(theta));
    std::vector<std::int64_t> indices;
    for (const PointCase& c : cases) {
        const KxPoint across = OnArc(m, c.offset);
        indices.push_back(f.Add(QStringLiteral("C%1").arg(indices.size() + 1), across.x - c.across * tangent.x,
                                across.y - c.across * tangent.y, 100.0));
    }
    // A null candidate list makes CollectSection look through the project's points itself.
    const std::vector<G::Taken> taken =
        G::CollectSection(*f.project, *f.axis, CrossRequest({m}, -10.0, 25.0, 2.0), m, line, nullptr);
    // Steps through the results beside the cases. This needs the points to come back in the order
    // in which they were added; next moves on only when a case was found, so a point left out
    // doesn't shift the later comparisons.
    std::size_t next = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const PointCase& c = cases[i];
        const bool found = next < taken.size() && taken[next].index == indices[i];
        EXPECT_EQ(found, c.taken) << c.what;
        if (!found) continue;
        EXPECT_NEAR(taken[next].station, c.station, 1e-9) << c.what;
        EXPECT_NEAR(taken[next].offset, c.offset, 1e-9) << c.what;
        ++next;
    }
}

// The alignment runs 100 m north and then 100 m east, so station 100 is a kink without a single
// direction for a section, 200 is the end and 250 lies outside. The points at 99, 100 and 101
// stand close to the kink: if a section were made there after all, the count of one point would be
// wrong.
TEST(KxProfGenerate, AStationAtAKinkOrOutsideTheAlignmentAsksAndIsSkippedOrEndsTheRun)
{
    GenProject f({KxPoint(0.0, 0.0), KxPoint(0.0, 100.0), KxPoint(100.0, 100.0)});
    for (const double north : {50.0, 99.0, 100.0, 101.0})
        f.Add(QStringLiteral("P%1").arg(north), 1.0, north, 10.0);
    EXPECT_FALSE(G::SectionLine(*f.axis, 100.0, -5.0, 5.0).IsValid()) << "the kink";
    EXPECT_FALSE(G::SectionLine(*f.axis, 250.0, -5.0, 5.0).IsValid()) << "beyond the end";
    EXPECT_TRUE(G::SectionLine(*f.axis, 200.0, -5.0, 5.0).IsValid()) << "the end itself";

    KxRecordingFeedback feedback;
    // One answer for each station without a section line, 100 and 250. Station 50 must not ask, or
    // the answers would be used up too early. The answer 1 skips the station and goes on, while -2
    // below ends the run.
    feedback.AnswerNext(1);
    feedback.AnswerNext(1);
    const G::Result goOn =
        G::Run(*f.project, *f.axis, CrossRequest({50.0, 100.0, 250.0}, -5.0, 5.0, 2.0), feedback, nullptr);
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("Station 0+100.000 nicht berechnet")));
    EXPECT_TRUE(feedback.Messages()[1].contains(QStringLiteral("Station 0+250.000")));
    EXPECT_FALSE(goOn.stopped);
    EXPECT_EQ(goOn.profiles, 1) << "only the section at 50";
    EXPECT_EQ(goOn.points, 1);

    KxRecordingFeedback cancel;
    cancel.AnswerNext(-2);
    // The kink comes first here, so station 50, which would give a profile, must not be reached
    // after the cancel.
    const G::Result stopped = G::Run(*f.project, *f.axis, CrossRequest({100.0, 50.0}, -5.0, 5.0, 2.0), cancel, nullptr);
    EXPECT_EQ(cancel.Questions().size(), 1);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.profiles, 0) << "Abbrechen ends all passes";
}

// A combination of the two filters and the names it should leave, in the order in which the points
// were added.
struct FilterCase
{
    bool selected;
    bool visible;
    std::vector<QString> names;
};

// The four points lie at offsets -3, -1, 1 and 3, well inside the section from -5 to 5, so a point
// can be missing only because of a filter. With both filters on a point has to pass both.
TEST(KxProfGenerate, TheSelectedAndTheVisibleFiltersCombine)
{
    GenProject f({KxPoint(0.0, 0.0), KxPoint(0.0, 100.0)});
    // Every point lies on the section at 50: selected and visible, selected only, visible only, neither.
    const std::int64_t both = f.Add(QStringLiteral("SV"), -3.0, 50.0, 10.0);
    const std::int64_t selected = f.Add(QStringLiteral("S"), -1.0, 50.0, 10.0);
    const std::int64_t visible = f.Add(QStringLiteral("V"), 1.0, 50.0, 10.0);
    f.Add(QStringLiteral("N"), 3.0, 50.0, 10.0);
    f.project->SetPointSel(both, 1);
    f.project->SetPointSel(selected, 1);
    const std::vector<FilterCase> cases = {
        {false, false, {"SV", "S", "V", "N"}},
        {true, false, {"SV", "S"}},
        {false, true, {"SV", "V"}},
        {true, true, {"SV"}},
    };
    const KxLine line = G::SectionLine(*f.axis, 50.0, -5.0, 5.0);
    for (const FilterCase& c : cases) {
        G::Request request = CrossRequest({50.0}, -5.0, 5.0, 1.0);
        request.onlySelected = c.selected;
        request.onlyVisible = c.visible;
        // The callback is set in every case, even when onlyVisible is off. The first two cases
        // thus also show that it has no effect then, since they expect points it would hide.
        request.visible = [&](std::int64_t i) { return i == both || i == visible; };
        std::vector<QString> names;
        for (const G::Taken& point : G::CollectSection(*f.project, *f.axis, request, 50.0, line, nullptr))
            names.push_back(point.name);
        EXPECT_EQ(names, c.names) << "selected " << c.selected << " visible " << c.visible;
    }
}

// IN has its foot at station 40 with offset 1.5. Seen from the leg running east, its foot would be
// at station 101.5 but 60 m to the side, far outside the band of 2 m. WIDE fails by its offset of
// 3, EARLY by its station 5 before the window from 10.
TEST(KxProfGenerate, TheSolutionRangeTakesPointsByTheirFootOnTheAlignment)
{
    GenProject f({KxPoint(0.0, 0.0), KxPoint(0.0, 100.0), KxPoint(100.0, 100.0)});
    f.Add(QStringLiteral("IN"), 1.5, 40.0, 10.0);
    f.Add(QStringLiteral("WIDE"), 3.0, 40.0, 10.0);
    f.Add(QStringLiteral("EARLY"), 0.0, 5.0, 10.0);
    G::Request request;
    request.type = G::kLongitudinal;
    request.fromStation = 10.0;
    request.toStation = 200.0;
    request.minOffset = -2.0;
    request.maxOffset = 2.0;
    const std::vector<G::Taken> taken = G::CollectRange(*f.project, *f.axis, request);
    std::map<QString, const G::Taken*> byName;
    for (const G::Taken& point : taken)
        byName[point.name] = &point;
    // Has to be an assertion: the access by operator[] below would insert a null pointer for a
    // missing name and then follow it.
    ASSERT_EQ(byName.count(QStringLiteral("IN")), 1u);
    EXPECT_NEAR(byName[QStringLiteral("IN")]->station, 40.0, 1e-9);
    EXPECT_NEAR(byName[QStringLiteral("IN")]->offset, 1.5, 1e-9);
    EXPECT_EQ(byName.count(QStringLiteral("WIDE")), 0u) << "outside the offset band";
    EXPECT_EQ(byName.count(QStringLiteral("EARLY")), 0u) << "before the station window";
    // The two calls enclose the tolerance: 0.5 mm before the start is moved onto it, 2 mm is left
    // as it is.
    EXPECT_EQ(G::SnapToEnds(-0.0005, 0.0, 200.0), 0.0) << "a from station 0.5 mm before the start is the start";
    EXPECT_EQ(G::SnapToEnds(-0.002, 0.0, 200.0), -0.002);
}

// ---- A grid of points against numpy ------------------------------------------------------------------------------

struct Expected
{
    // One row of the data file: m is the station of the section, while station is that of the
    // point itself after the curve correction. The two differ for points beside the section line.
    double m;
    QString name;
    double offset;
    double station;
};

// Reads the rows in file order, skipping blank lines and those starting with #. A file that can't
// be opened gives an empty list, which the caller notices by the number of rows.
std::vector<Expected> ReadExpected()
{
    QFile file(kxtest::DataPath(QStringLiteral("profgen/arc_sections.txt")));
    std::vector<Expected> rows;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
        // The file numbers the grid points from 0, the project names them from 1. A data line must
        // have at least four columns.
        rows.push_back(
            {parts[0].toDouble(), QString::number(parts[1].toInt() + 1), parts[2].toDouble(), parts[3].toDouble()});
    }
    return rows;
}

// The grid has 57 by 57 points, 2.5 m apart, from -20 to 120 in both directions. Heights depend on
// x alone, so the expected height of any point can be worked out again from its name.
TEST(KxProfGenerate, CrossSectionsFromAGridEqualTheNumpyProjectionAndUndoRestoresTheProject)
{
    GenProject f;
    for (int column = 0; column < 57; ++column)
        for (int row = 0; row < 57; ++row) {
            const double x = -20.0 + 2.5 * column;
            // Names count up along a column first: column 8, row 8 is the point (0, 0) with the
            // name 8 * 57 + 8 + 1 = 465 and the height 100.
            f.Add(QString::number(column * 57 + row + 1), x, -20.0 + 2.5 * row, 100.0 + 0.01 * x);
        }
    const std::vector<Expected> expected = ReadExpected();
    ASSERT_EQ(expected.size(), 77u);
    G::Request request = CrossRequest({20.0, 60.0, 100.0, 140.0}, -15.0, 15.0, 2.0);
    request.heightShift = 0.5;
    request.report = true;
    axislists::RecordingReports reports;
    KxRecordingFeedback feedback;
    // Sets the edit lock as an open task would. The same call after the run returns the state it
    // found, so 1 means that Run left the lock as it was.
    f.project->LockEdit(1);
    const G::Result result = G::Run(*f.project, *f.axis, request, feedback, &reports);
    EXPECT_EQ(f.project->LockEdit(1), 1) << "the edit lock of the task is restored";
    EXPECT_EQ(result.points, 77);
    ASSERT_EQ(f.profiles->GetCount(), 4);

    // The row counter runs on across the profiles, so the data file must list the sections by
    // station and their points in the order of the profile. The check after the loops catches a
    // profile with too few points.
    std::size_t row = 0;
    for (std::int64_t p = 0; p < f.profiles->GetCount(); ++p) {
        const KxProfile& profile = *f.profiles->GetProfile(p);
        EXPECT_EQ(profile.GetType(), unsigned(KxProfile::kCrossSection));
        for (std::int64_t i = 0; i < profile.GetPointCount(); ++i, ++row) {
            ASSERT_LT(row, expected.size());
            const PTPROF& point = profile.GetPoint(i);
            const Expected& e = expected[row];
            EXPECT_NEAR(profile.GetStation(), e.m, 1e-9);
            EXPECT_EQ(point.name.trimmed(), e.name) << "section " << e.m;
            EXPECT_NEAR(point.offset, e.offset, 1e-6) << e.name.toStdString();
            EXPECT_NEAR(point.station, e.station, 1e-6) << e.name.toStdString();
            // Integer division brings back the column from the name: 465 gives 464 / 57 = 8 and so
            // x = 0, with a profile height of 100 + 0.5 = 100.5.
            const double x = -20.0 + 2.5 * ((e.name.toInt() - 1) / 57);
            EXPECT_NEAR(point.elevation, 100.0 + 0.01 * x + 0.5, 1e-9) << "the height shift moves the profile point";
        }
    }
    EXPECT_EQ(row, expected.size());

    EXPECT_EQ(reports.loaded.first(), QStringLiteral("Profiles.Generate3"));
    // Generate4 is loaded once for each of the four sections, after the single start with
    // Generate3.
    EXPECT_EQ(reports.loaded.count(QStringLiteral("Profiles.Generate4")), 4);
    const QStringList heights = reports.Field(QStringLiteral("HEIGHT"));
    const QStringList names = reports.Field(QStringLiteral("$NAME"));
    ASSERT_EQ(heights.size(), 77);
    for (qsizetype i = 0; i < heights.size(); ++i) {
        const double x = -20.0 + 2.5 * ((names[i].toInt() - 1) / 57);
        // Without the shift of 0.5: point 465 stands in the report with 100.0, though its profile
        // point has 100.5. The value comes back as text, hence the coarser tolerance.
        EXPECT_NEAR(heights[i].toDouble(), 100.0 + 0.01 * x, 1e-3) << "the report shows the project point's height";
    }
    EXPECT_EQ(reports.Field(QStringLiteral("STTOL")), QStringList{QStringLiteral("2.000000")});

    f.project.Undo();
    EXPECT_EQ(f.profiles->GetCount(), 0) << "one undo group";
}

// Collects each section in three ways: by the scan of the points, from the candidates of the point
// array's rectangle search, and through the grid made for a run. The faster ways must give the
// same points in the same order with identical values. The stations include the start of the arc
// and one 0.1 m before its end.
TEST(KxProfGenerate, TheGridsFindExactlyThePointsOfThePlainScan)
{
    GenProject f;
    // A scatter of points (a fixed linear congruential sequence) over the arc; every seventh without height, every
    // third selected, every fifth hidden, and points on the edges of a band.
    std::uint32_t seed = 12345u;
    // The unsigned product wraps at 2^32, and dividing by 2^32 gives a value from 0 up to but not
    // including 1. Scaled below, the coordinates lie between -20 and 120.
    const auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return double(seed) / 4294967296.0;
    };
    KxPointArray& store = *f.project->GetPointArray();
    for (int i = 0; i < 4000; ++i) {
        const std::u16string name = QString::number(i + 1).rightJustified(16, u' ').toStdU16String();
        store.AddPoint(name.c_str(), i % 7 == 0 ? 3u : 7u, -20.0 + 140.0 * next(), -20.0 + 140.0 * next(), 50.0,
                       nullptr, nullptr, -1, nullptr, 1);
    }
    // The offsets -30 and 12 are exactly the ends of the section line requested below, and 75 is
    // one of its stations. A search rectangle that is slightly too small through rounding would
    // lose these points first.
    for (const double q : {-30.0, 0.0, 12.0}) {
        const KxPoint edge = OnArc(75.0, q);
        f.Add(QStringLiteral("E%1").arg(q), edge.x, edge.y, 50.0);
    }
    f.project->LockView(0);
    for (std::int64_t i = 0; i < store.GetCount(); i += 3)
        f.project->SetPointSel(i, 1);
    struct Case
    {
        bool selected;
        bool visible;
        bool only3D;
    };
    const Case cases[] = {{false, false, false}, {true, false, true}, {false, true, false}, {true, true, true}};
    for (const Case& c : cases) {
        for (const double m : {0.0, 33.3, 75.0, 149.9}) {
            G::Request request = CrossRequest({m}, -30.0, 12.0, 1.5);
            request.onlySelected = c.selected;
            request.onlyVisible = c.visible;
            request.only3D = c.only3D;
            request.visible = [](std::int64_t i) { return i % 5 != 0; };
            const KxLine line = G::SectionLine(*f.axis, m, request.left, request.right);
            double box[4];
            // The box encloses the section line with its band. Where the line runs obliquely the
            // rectangle also covers points outside the band, so the candidates are a first choice
            // that CollectSection still has to check.
            G::SectionBox(line, request.band, box);
            const KxRect rect(box[0], box[1], box[2], box[3]);
            const std::vector<std::int64_t> candidates = store.GetPointsInRects(&rect, 1);
            const std::vector<G::Taken> plain = G::CollectSection(*f.project, *f.axis, request, m, line, nullptr);
            const std::vector<G::Taken> stored = G::CollectSection(*f.project, *f.axis, request, m, line, &candidates);
            const std::vector<G::Taken> run =
                G::CollectSection(*f.project, *f.axis, request, m, line, G::MakeGrid(*f.project, request, {rect}));
            // Keeps the comparison from passing on empty lists, which would be equal without
            // proving anything.
            EXPECT_GT(plain.size(), 0u);
            for (const std::vector<G::Taken>* fast : {&stored, &run}) {
                ASSERT_EQ(fast->size(), plain.size()) << "station " << m << " selected " << c.selected;
                for (std::size_t i = 0; i < plain.size(); ++i) {
                    // Compared exactly and without tolerance: the way in which a point is found
                    // must not change the arithmetic that gives its station and offset.
                    EXPECT_EQ((*fast)[i].index, plain[i].index);
                    EXPECT_EQ((*fast)[i].name, plain[i].name);
                    EXPECT_EQ((*fast)[i].station, plain[i].station);
                    EXPECT_EQ((*fast)[i].offset, plain[i].offset);
                    EXPECT_EQ((*fast)[i].height, plain[i].height);
                    EXPECT_EQ((*fast)[i].validity, plain[i].validity);
                }
            }
        }
    }
}
// ---- The list file -----------------------------------------------------------------------------------------------

class KxProfGenerateListTest : public dtmlistfile::Fixture
{
};

// Runs with the application's own reports instead of the recording ones, so the list file is
// really written and can be compared as a whole. P1 and P2 fall into the section at 20 and P3 into
// the one at 40, which makes three points.
TEST_F(KxProfGenerateListTest, TheCrossSectionListShowsEachProjectPointWithItsOwnHeight)
{
    GenProject f({KxPoint(0.0, 0.0), KxPoint(0.0, 100.0)});
    f.Add(QStringLiteral("P1"), -2.0, 20.0, 10.0);
    f.Add(QStringLiteral("P2"), 3.0, 20.5, 11.0);
    f.Add(QStringLiteral("P3"), 1.0, 40.0, 12.0);
    G::Request request = CrossRequest({20.0, 40.0}, -5.0, 5.0, 1.0);
    request.heightShift = 0.25;
    request.report = true;
    KxRecordingFeedback feedback;
    const G::Result result = G::Run(*f.project, *f.axis, request, feedback, app.GetReports(1));
    ASSERT_EQ(result.points, 3);
    // The shift of 0.25 raises the profile point from 10 to 10.25, while the list below must still
    // show 10.
    EXPECT_NEAR(f.profiles->GetProfile(0)->GetPoint(0).elevation, 10.25, 1e-9);
    // The heights 10, 11 and 12 of the project points; P2 lies 0.5 m towards the higher stations: station 20.5.
    EXPECT_EQ(Written(QStringLiteral("profgen_cross.lst")).toStdString(),
              Read(kxtest::DataPath(QStringLiteral("profgen/cross_list.lst"))).toStdString());
}
} // namespace kxprofgeneratetest
