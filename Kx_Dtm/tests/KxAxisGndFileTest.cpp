// GND-Edit databases through a double of the database reader: the names of the alignments by track, direction and
// part, the stations in direction 3 and in the others, two code-7 elements as the halves of one S-shaped
// transition, a vertical curve as the vertex at its middle with half its length as rounding on both sides,
// superelevations of a right-hand curve on the left lane, the chosen systems, the lists, and the errors of main
// points without stations and of a gradient that lies off the alignment.

#include "axis/formats/KxAxisGndFile.h"

#include "KxDtmRegisterComputationResources.h"
#include "KxGNDFileDouble.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisFormats.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisGndDecision.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxaxisgndfiletest
{
using Row = KxGNDFileDouble::Row;

/// A straight row of the horizontal table: from (x, 0) to the east over the stations.
Row Straight(double x, double s1, double s2, int type = 0)
{
    // The values are x, y, bearing, start station, end station, start curvature and end curvature.
    // Bearing 100 is in gon and points east, and both curvatures are 0 for a straight.
    return {{x, 0.0, 100.0, s1, s2, 0.0, 0.0}, type};
}

// Everything one load fills or records. The reader gets only a pointer to the reports, so this
// object has to outlive the call of Read.
struct Loading
{
    std::vector<std::unique_ptr<KxAxis>> axes;
    std::vector<KxAxisLoadAddition> additions;
    KxRecordingReports reports;
    KxRecordingFeedback feedback;
    int result = 0;

    const KxAxis* Named(const char* name) const
    {
        for (const auto& axis : axes)
            if (axis->GetName() == QString::fromLatin1(name)) return axis.get();
        return nullptr;
    }
};

class KxAxisGndFileTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { KxDtmRegisterComputationResources(); }
    void SetUp() override
    {
        // The maker is static and serves every reader made after this. It copies the database when
        // it is called, not now, so a test can fill the tables after SetUp and still have them
        // read. The log is shared by pointer, because the copy belongs to the reader and is gone
        // when the test looks at the calls.
        KxGNDFile::SetMaker([this] {
            auto copy = std::make_unique<KxGNDFileDouble>();
            copy->CopyFrom(database);
            copy->sharedLog = &madeLog;
            return copy;
        });
    }
    // The maker holds a pointer to this fixture, so it has to be taken away before the fixture is
    // destroyed.
    void TearDown() override { KxGNDFile::SetMaker(nullptr); }

    void Load(Loading& run)
    {
        // Accepts the choice of systems with the last horizontal code and declines any other
        // decision. With the codes ER0 and DR0 this picks DR0, so a reader that ignored the choice
        // and used the first code would be noticed. The list of codes must not be empty, since
        // back() needs an element.
        run.feedback.DecideWith([](KxDecision& decision) {
            auto* systems = dynamic_cast<KxAxisGndDecision*>(&decision);
            if (!systems) return false;
            systems->horizontal = systems->HorizontalCodes().back();
            return true;
        });
        KxAxisGndFile file;
        file.SetReports(&run.reports);
        run.result = file.Read(QStringLiteral("/data/strecke.mdb"), nullptr, run.feedback, run.axes, run.additions);
    }

    KxGNDFileDouble database;
    /// The calls of the files the reader made (and deleted).
    QStringList madeLog;
};

TEST_F(KxAxisGndFileTest, AlignmentsAreNamedByTrackDirectionAndPart)
{
    // The position in the list of numbers is the direction, so this track has entries for
    // directions 1 and 2. The keys of the data are track, direction and table, with 0 for the
    // horizontal, 1 for the vertical and 2 for the superelevation table. Each inner list of rows
    // is one part and becomes one alignment.
    database.tracks = {{QStringLiteral("4711"), {0, 3, 2, 0, 0, 0}}};
    database.horizontalSystems = {QStringLiteral("ER0"), QStringLiteral("DR0")};
    database.data[{QStringLiteral("4711"), 1, 0}] = {{Straight(0, 500, 600), Straight(100, 600, 650)},
                                                     {Straight(1000, 0, 20)}};
    database.data[{QStringLiteral("4711"), 2, 0}] = {{Straight(0, 500, 600)}};
    Loading run;
    Load(run);
    ASSERT_EQ(run.result, 1);
    ASSERT_EQ(run.axes.size(), 3u);
    EXPECT_EQ(run.axes[0]->GetName(), QStringLiteral("4711_1"));
    EXPECT_EQ(run.axes[1]->GetName(), QStringLiteral("4711_1_1"));
    EXPECT_EQ(run.axes[2]->GetName(), QStringLiteral("4711_2"));
    // Stations run on from 0 in the directions other than 3.
    EXPECT_DOUBLE_EQ(run.axes[0]->GetHzElement(std::int64_t{1})->GetStartStation(), 100.0);
    // The database has 600 to 650 for this row. The first row starts at 500, which becomes 0, so
    // the second runs from 100 to 150.
    EXPECT_DOUBLE_EQ(run.axes[0]->GetHzElement(std::int64_t{1})->GetEndStation(), 150.0);
    EXPECT_TRUE(madeLog.contains(QStringLiteral("SetParameters DR0 R00")));
    EXPECT_TRUE(madeLog.contains(QStringLiteral("Close")));
    EXPECT_TRUE(run.reports.log.contains(QStringLiteral("Load Axis.LoadGND_Hz 1")));
    EXPECT_TRUE(run.reports.log.contains(QStringLiteral("$AXNAME=4711_1_1")));
    // The systems are asked for once per file, although three alignments come out of it.
    ASSERT_EQ(run.feedback.Decisions().size(), 1);
}

TEST_F(KxAxisGndFileTest, Direction3KeepsItsStationsAndCode7GivesTheHalvesOfOneSShape)
{
    database.tracks = {{QStringLiteral("T"), {0, 0, 0, 2, 0, 0}}};
    // The curvature rises from 0 to 0.01 over the first 40 m and falls back to 0 over the next 40
    // m. The halves meet at 540 with the same curvature, a radius of 100 m.
    database.data[{QStringLiteral("T"), 3, 0}] = {
        {{{0.0, 0.0, 100.0, 500.0, 540.0, 0.0, 0.01}, 7}, {{39.0, 1.0, 100.0, 540.0, 580.0, 0.01, 0.0}, 7}}};
    Loading run;
    Load(run);
    ASSERT_EQ(run.result, 1);
    const KxAxis& axis = *run.axes.front();
    EXPECT_EQ(axis.GetName(), QStringLiteral("T_3"));
    ASSERT_EQ(axis.GetHzElementCount(), 2);
    EXPECT_DOUBLE_EQ(axis.GetHzElement(std::int64_t{0})->GetStartStation(), 500.0);
    EXPECT_EQ(axis.GetHzElement(std::int64_t{0})->GetType(), kHzSFirstHalf);
    EXPECT_EQ(axis.GetHzElement(std::int64_t{1})->GetType(), kHzSSecondHalf);
}

TEST_F(KxAxisGndFileTest, AVerticalCurveMovesTheVertexToItsMiddleWithHalfItsLengthOnBothSides)
{
    database.tracks = {{QStringLiteral("G"), {0, 1, 0, 0, 0, 0}}};
    database.data[{QStringLiteral("G"), 1, 0}] = {{Straight(0, 0, 400)}};
    // 0-100 rising 10 per mille, a curve of 100 m to falling 10 per mille, 200-300 falling.
    database.data[{QStringLiteral("G"), 1, 1}] = {{{{0, 0, 100.0, 101.0, 0, 100, 10, 10}, 0},
                                                   {{100, 0, 101.0, 101.0, 100, 200, 10, -10}, 1},
                                                   {{200, 0, 101.0, 100.0, 200, 300, -10, -10}, 0}}};
    Loading run;
    Load(run);
    ASSERT_EQ(run.result, 1);
    const KxAxis& axis = *run.axes.front();
    // Three rows give two elements: the curve row is no element of its own but turns into the
    // vertex between its neighbours.
    ASSERT_EQ(axis.GetVtElementCount(), 2);
    double s1 = 0.0, s2 = 0.0;
    axis.GetVtElementMinMaxStation(0, &s1, &s2);
    // The curve runs from 100 to 200, so its vertex lies at 150. The straight before it is
    // prolonged by 50 m at 10 per mille, which lifts its end from 101.0 to 101.5.
    EXPECT_DOUBLE_EQ(s2, 150.0);
    EXPECT_DOUBLE_EQ(axis.GetVtElement(std::int64_t{0})->GetEndElevation(), 101.5);
    axis.GetVtElementMinMaxStation(1, &s1, &s2);
    EXPECT_DOUBLE_EQ(s2, 300.0);
    EXPECT_NEAR(axis.GetVtElement(std::int64_t{1})->GetRoundingLength(1), 100.0, 1e-3);
    EXPECT_TRUE(run.reports.log.contains(QStringLiteral("Load Axis.LoadGND_Vt 1")));
}

TEST_F(KxAxisGndFileTest, SuperelevationsOfARightHandCurveGoToTheLeftLane)
{
    database.tracks = {{QStringLiteral("U"), {1, 0, 0, 0, 0, 0}}};
    // The constant curvature of 0.005 is positive and so a right-hand curve of 200 m radius. Its
    // sign is what puts the superelevations below on the left lane, side 1.
    database.data[{QStringLiteral("U"), 0, 0}] = {{{{0.0, 0.0, 0.0, 0.0, 100.0, 0.005, 0.005}, 0}}};
    database.data[{QStringLiteral("U"), 0, 2}] = {
        {{{0.0, 0.0, 0.0, 50.0, 0.0, 0.1}, 0}, {{30.0, 40.0, 50.0, 100.0, 0.1, 0.1}, 0}}};
    Loading run;
    Load(run);
    ASSERT_EQ(run.result, 1);
    ASSERT_EQ(run.additions.size(), 1u);
    const KxAxisLoadAddition& addition = run.additions.front();
    EXPECT_EQ(addition.superStations, (std::vector<double>{0.0, 50.0}));
    EXPECT_EQ(addition.superEndStations, (std::vector<double>{50.0, 100.0}));
    EXPECT_EQ(addition.superSides, (std::vector<int>{1, 1}));
    EXPECT_DOUBLE_EQ(addition.superWidth, 0.75);
    // The 0.1 of the rows is reported as 100, a thousand times the value.
    EXPECT_TRUE(run.reports.log.contains(QStringLiteral("SUPER2=100")));
}

TEST_F(KxAxisGndFileTest, MainPointsWithoutStationsAndAGradientOffTheAlignmentAreReported)
{
    database.tracks = {{QStringLiteral("N"), {0, 1, 1, 0, 0, 0}}};
    // Direction 1 fails for its missing stations, while direction 2 loads but has its gradient at
    // (5000, 5000), far from the straight between x = 0 and x = 100. The result is still 1,
    // because one fault costs only the alignment and the other only the gradient.
    database.noStations[{QStringLiteral("N"), 1, 0}] = true;
    database.data[{QStringLiteral("N"), 2, 0}] = {{Straight(0, 0, 100)}};
    database.data[{QStringLiteral("N"), 2, 1}] = {{{{5000, 5000, 100.0, 101.0, 0, 100, 10, 10}, 0}}};
    Loading run;
    Load(run);
    ASSERT_EQ(run.result, 1);
    ASSERT_EQ(run.axes.size(), 1u);
    EXPECT_EQ(run.axes.front()->GetVtElementCount(), 0);
    EXPECT_TRUE(run.reports.log.contains(
        QStringLiteral("Error 2 Axes: Die Achse der Strecke 'N', Richtung 1, kann nicht eingelesen werden, da den "
                       "Hauptpunkten keine Stationen zugewiesen sind.")))
        << run.reports.log.join(u'\n').toStdString();
    // The entries are joined first because contains on a string list matches whole entries only,
    // and just the beginning of this message is checked.
    EXPECT_TRUE(run.reports.log.join(u'\n').contains(QStringLiteral("Die Gradiente der Achse N_2 wird nicht geladen")));
}

TEST_F(KxAxisGndFileTest, ACancelledChoiceOrADatabaseWithoutTracksLoadsNothing)
{
    database.tracks = {{QStringLiteral("4711"), {0, 1, 0, 0, 0, 0}}};
    database.data[{QStringLiteral("4711"), 1, 0}] = {{Straight(0, 0, 100)}};
    // No handler is set with DecideWith, so the choice of systems is not accepted. The track has
    // data that would load, so the 0 comes from the choice alone.
    KxRecordingFeedback feedback;
    std::vector<std::unique_ptr<KxAxis>> axes;
    std::vector<KxAxisLoadAddition> additions;
    EXPECT_EQ(KxAxisGndFile().Read(QStringLiteral("x.mdb"), nullptr, feedback, axes, additions), 0);
    EXPECT_TRUE(axes.empty());
    // This takes effect for the next Read because the maker copies the database anew for each
    // reader.
    database.loads = false;
    EXPECT_EQ(KxAxisGndFile().Read(QStringLiteral("x.mdb"), nullptr, feedback, axes, additions), 0);
    // Without a maker the reader of the library itself reads the database.
    KxGNDFile::SetMaker(nullptr);
    EXPECT_TRUE(KxAxisGndFile::Available());
}
} // namespace kxaxisgndfiletest
