// The river alignment from cross sections: the river-point names, the cross sections found in a project, the
// alignment against the numpy construction of tests/data/river/river_oracle.py (perpendicular to every chosen cross
// section, stations and crossing distances), the warnings of the spacing and of swapped banks, the station-pair file
// and the stored alignment in one undo step.

#include "axistasks/KxAxisRiver.h"

#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxObjectType.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kxaxisrivertest
{
// Checks the path from named river points to a stored alignment against precomputed numbers.
// AddRiver writes kSections into the project as points, FindCrossSections pairs them again by
// name, and Compute lays the alignment through the chosen indices, which is compared with
// kCrossings. Writing the station file and storing both need a computed result, and storing hands
// it over. The name tests need no project and stand outside the fixture.
struct Section
{
    // The station is the nominal one in metres, as written in the point names. Row i here belongs
    // to row i of the name tables and of kCrossings.
    double station, leftX, leftY, rightX, rightY;
};
// river_oracle.py: the cross sections (a third one written 200.004 on the left and 200.007 on the right, the last two
// parallel).
const Section kSections[] = {
    {0.000, -30.000000000000, 0.000000000000, 30.000000000000, -0.000000000000},
    {100.000, -24.630650217854, 104.693033951207, 34.630650217854, 95.306966048793},
    {200.004, -8.808810570308, 206.369733181177, 48.808810570308, 189.630266818823},
    {300.000, 19.090300033615, 302.399101748871, 76.707921174231, 285.659635386517},
};
struct Crossing
{
    // The distance along is measured from the left point to the crossing: the first one, 25 m from
    // x = -30, lies at x = -5. The bearing is in gon. The station is the length along the computed
    // alignment, so the second reads 100.747 where the nominal station is 100.
    double east, north, along, bearing, station;
};
// river_oracle.py with the crossing distance 25 m.
const Crossing kCrossings[] = {
    {-5.000000000000, 0.000000000000, 25.000000000000, 0.000000000000, 0.000000000000},
    {2.896392415610, 100.333178709916, 27.870170682462, 10.000000000000, 100.746973202267},
    {24.439228024428, 196.710285035747, 34.622781645490, 18.000000000000, 199.567439148278},
    {52.338338628350, 292.739653603441, 34.622781645490, 18.000000000000, 299.567439148278},
};
// Root mean square of computed minus nominal station over all four crossings, the zero of the
// first included: 0, 0.7470, -0.4366 and -0.4326 give the square root of 0.9357 / 4, which is
// 0.4836.
constexpr double kRms = 0.483648434455;

// Brings an angle into 0 up to but not including 400 gon. fmod keeps the sign of its argument, so
// one call is not enough: -50 stays -50, becomes 350 by the addition and remains 350, while 450
// goes through 50 and 450 back to 50.
double Gon400(double gon)
{
    return std::fmod(std::fmod(gon, 400.0) + 400.0, 400.0);
}

class KxAxisRiverTest : public ::testing::Test
{
protected:
    void SetUp() override { KxDtmRegisterResources(); }
    void Add(const QString& name, double x, double y)
    {
        int mode = 0;
        // Failing here ends only this helper, so the name is printed to tell which point is
        // missing.
        ASSERT_GE(project->AddTaskPoint(name, KxPoint3D(x, y, 0.0), 3u, tag_OBJINFO(), &mode, feedback), 0)
            << name.toStdString();
    }
    /// The four cross sections, named by the station text of each side, a decoy of station 100 written otherwise
    /// before them, and a station with only its left point.
    void AddRiver(const char* const names[4][2])
    {
        // Reads as station 100, left bank, just like HM1001. It is added first and lies far off at
        // (500, 500), so pairing it by mistake would show in the coordinates.
        Add(QStringLiteral("HM01001"), 500.0, 500.0);
        for (int i = 0; i < 4; ++i) {
            const Section& s = kSections[i];
            Add(QLatin1String(names[i][0]), s.leftX, s.leftY);
            Add(QLatin1String(names[i][1]), s.rightX, s.rightY);
        }
        Add(QStringLiteral("HM4001"), 100.0, 400.0);
    }
    void AddRiver()
    {
        // The third pair reads as 200.004 left and 200.007 right. The 0.003 between them is within
        // the 0.01 that still counts as one station, and the first written value, 200.004, is
        // kept.
        const char* const names[4][2] = {
            {"HM01", "HM02"}, {"HM1001", "HM1002"}, {"HM200.0041", "HM200.0072"}, {"HM3001", "HM3002"}};
        AddRiver(names);
    }
    // Indices into Sections(), valid only after FindCrossSections has found all four.
    std::vector<std::int64_t> All() const { return {0, 1, 2, 3}; }

    KxRecordingFeedback feedback;
    KxTestProject project;
};

TEST(KxAxisRiverNames, ReadRiverPointNameFindsStationAndSide)
{
    struct Case
    {
        const char* name;
        int side;
        double station;
    };
    // The last digit is the side and what stands between HM and it the station, so HM100.52 is
    // station 100.5 on side 2. Text before the last HM is ignored, as in HMHM2001. Refused are a
    // side other than 1 or 2 (HM1003), a missing station (HM1), and letters, blanks or a second
    // point within the number.
    const Case cases[] = {
        {"HM1001", 1, 100.0},  {"HM1002", 2, 100.0},   {"HM100.52", 2, 100.5},
        {"XHM2501", 1, 250.0}, {"HMHM2001", 1, 200.0}, {"HM12345678901231", 1, 1234567890123.0},
        {"  HM01", 1, 0.0},    {"HM1003", 0, 0.0},     {"HM1", 0, 0.0},
        {"HM10A01", 0, 0.0},   {"HM 1001", 0, 0.0},    {"HM1.0.01", 0, 0.0},
        {"P1", 0, 0.0},        {"", 0, 0.0},           {"1001HM", 0, 0.0},
    };
    for (const Case& c : cases) {
        // No case expects -1, so a station left unset by the reader would be noticed.
        double station = -1.0;
        EXPECT_EQ(KxAxisRiver::ReadRiverPointName(QLatin1String(c.name), &station), c.side) << c.name;
        if (c.side) {
            EXPECT_DOUBLE_EQ(station, c.station) << c.name;
        }
    }
}

TEST(KxAxisRiverNames, MakeRiverPointNameWritesWhatTheReaderReadsBack)
{
    struct Case
    {
        double station;
        int side;
        const char* name;
    };
    // At most three decimals are written, without trailing zeros, followed by the side. Station
    // 100.0041 therefore becomes 100.004 plus side 1, which only looks like the station itself.
    // The last case is refused for its length: 14 digits with HM and the side make 17 characters.
    const Case cases[] = {
        {100.0, 1, "HM1001"},         {100.5, 2, "HM100.52"}, {0.0, 1, "HM01"}, {100.0041, 1, "HM100.0041"},
        {12345.25, 2, "HM12345.252"}, {100.0, 3, ""},         {-1.0, 1, ""},    {1e13, 1, ""}};
    for (const Case& c : cases) {
        // Starts non-empty so that the refused cases show the name being cleared, not merely left
        // alone.
        QString name = QStringLiteral("x");
        const QString expected = QLatin1String(c.name);
        EXPECT_EQ(KxAxisRiver::MakeRiverPointName(c.station, name, c.side), expected.isEmpty() ? 0 : 1) << c.name;
        EXPECT_EQ(name.trimmed(), expected) << c.station;
        if (expected.isEmpty()) continue;
        EXPECT_EQ(name.size(), KxAxisRiver::kNameLength) << "right-aligned in 16 characters";
        double station = 0.0;
        EXPECT_EQ(KxAxisRiver::ReadRiverPointName(name, &station), c.side) << c.name;
        // Half of the third decimal, the most that rounding to three decimals can change the
        // station.
        EXPECT_NEAR(station, c.station, 0.0005) << c.name;
    }
}

TEST_F(KxAxisRiverTest, CrossSectionsPairTheirBanksAndDropAStationWithOneBank)
{
    AddRiver();
    KxAxisRiver river(feedback);
    // Ten points were added: eight form the four pairs, while the decoy and HM4001 are left over.
    ASSERT_EQ(river.FindCrossSections(*project), 4) << "station 400 has only its left point";
    for (int i = 0; i < 4; ++i) {
        const KxRiverSection& got = river.Sections()[std::size_t(i)];
        const Section& s = kSections[i];
        EXPECT_NEAR(got.station, s.station, 1e-9) << "ascending, the first written of two within 0.01 kept";
        EXPECT_NEAR(got.line.Start().x, s.leftX, 1e-9) << i;
        EXPECT_NEAR(got.line.Start().y, s.leftY, 1e-9) << i;
        EXPECT_NEAR(got.line.End().x, s.rightX, 1e-9) << i;
        EXPECT_NEAR(got.line.End().y, s.rightY, 1e-9) << i;
    }
    EXPECT_EQ(project->GetPointName(river.Sections()[1].left, 0).trimmed(), QStringLiteral("HM1001"))
        << "the point of the station's own name, not the decoy written otherwise";
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxAxisRiverTest, FewerThanTwoCrossSectionsOrChosenOnesAreRefused)
{
    Add(QStringLiteral("HM1001"), 0.0, 0.0);
    Add(QStringLiteral("HM1002"), 10.0, 0.0);
    Add(QStringLiteral("HM2001"), 0.0, 100.0);
    KxAxisRiver river(feedback);
    // A single cross section is reported as 0, not as 1.
    EXPECT_EQ(river.FindCrossSections(*project), 0) << "one whole cross section";
    // Completes station 200; the same object then searches again and finds both.
    Add(QStringLiteral("HM2002"), 10.0, 100.0);
    ASSERT_EQ(river.FindCrossSections(*project), 2);
    EXPECT_EQ(river.Compute({1}, 0.0, QStringLiteral("Fluss"), nullptr), 0);
    EXPECT_EQ(river.Result(), nullptr);
    // The one question comes from Compute, which shows that the search returning 0 above asked
    // nothing itself.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxAxisRiver::kTooFewText);
    EXPECT_TRUE(feedback.Questions()[0].question.Formatted().startsWith(
        QStringLiteral("Es wurden weniger als 2 Querprofile gefunden!")));
}

TEST_F(KxAxisRiverTest, TheAlignmentCrossesEveryChosenCrossSectionPerpendicularly)
{
    AddRiver();
    KxAxisRiver river(feedback);
    ASSERT_EQ(river.FindCrossSections(*project), 4);
    ASSERT_EQ(river.Compute(All(), 25.0, QStringLiteral("Fluss"), nullptr), 1);
    const KxAxis* axis = river.Result();
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->GetName(), QStringLiteral("Fluss"));
    // The crossings have bearings of 0, 10, 18 and 18 gon: each change of direction takes an arc,
    // and the equal last two are joined by a straight.
    ASSERT_EQ(axis->GetHzElementCount(), 3) << "two arcs and the straight between the parallel sections";
    EXPECT_EQ(river.Warning(), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_NEAR(river.MeanDifference(), kRms, 1e-6);
    for (int i = 0; i < 4; ++i) {
        double s1 = 0.0, s2 = 0.0;
        // Three elements have four ends, so the first three crossings are element starts and the
        // fourth is the end of element 2.
        axis->GetElementMinMaxStation(i < 3 ? i : 2, &s1, &s2);
        const double station = i < 3 ? s1 : s2;
        const Crossing& e = kCrossings[i];
        EXPECT_NEAR(station, e.station, 1e-6) << i;
        double point[2] = {}, direction[4] = {};
        axis->GetPosition(station, 0.0, point, direction, 1);
        EXPECT_NEAR(point[0], e.east, 1e-6) << i;
        EXPECT_NEAR(point[1], e.north, 1e-6) << i;
        const KxLine& line = river.Sections()[std::size_t(i)].line;
        EXPECT_NEAR(Gon400(direction[2]), e.bearing, 1e-6) << i;
        // The sign matters too: from the left to the right bank is 100 gon clockwise of the
        // alignment, and a cross section with swapped banks would give 300.
        EXPECT_NEAR(Gon400(line.Bearing(2, 1) - direction[2]), 100.0, 1e-6) << "perpendicular at " << i;
        EXPECT_NEAR(line.Start().DistTo(KxPoint(point[0], point[1])), e.along, 1e-6) << i;
    }
}

TEST_F(KxAxisRiverTest, ACrossingDistanceOfZeroStartsAtTheFirstLeftPoint)
{
    AddRiver();
    KxAxisRiver river(feedback);
    ASSERT_EQ(river.FindCrossSections(*project), 4);
    // Only the first two cross sections are chosen, and the start at distance 0 is the left bank
    // itself, (-30, 0).
    ASSERT_EQ(river.Compute({0, 1}, 0.0, QStringLiteral("Fluss"), nullptr), 1);
    double point[2] = {}, direction[4] = {};
    river.Result()->GetPosition(0.0, 0.0, point, direction, 1);
    EXPECT_NEAR(point[0], kSections[0].leftX, 1e-9);
    EXPECT_NEAR(point[1], kSections[0].leftY, 1e-9);
}

TEST_F(KxAxisRiverTest, SpacingAndSwappedBanksAreToldAndTheAlignmentStands)
{
    struct Case
    {
        const char* names[4][2];
        int warning;
        unsigned text;
    };
    const Case cases[] = {
        {{{"HM01", "HM02"}, {"HM1001", "HM1002"}, {"HM200.0041", "HM200.0072"}, {"HM3001", "HM3002"}}, 0, 0},
        // 100 m between the last two centres for 400 m of nominal stations.
        {{{"HM01", "HM02"}, {"HM1001", "HM1002"}, {"HM200.0041", "HM200.0072"}, {"HM6001", "HM6002"}},
         KxAxisRiver::kSpacingWarning,
         KxAxisRiver::kSpacingText},
        // The second and third cross sections named from the right bank.
        {{{"HM01", "HM02"}, {"HM1002", "HM1001"}, {"HM200.0042", "HM200.0071"}, {"HM3001", "HM3002"}},
         KxAxisRiver::kSwappedWarning,
         KxAxisRiver::kSwappedText},
    };
    for (const Case& c : cases) {
        // Each case needs a project of its own, since points of an earlier case would otherwise
        // join the pairing under the same names.
        KxTestProject local;
        KxRecordingFeedback asked;
        {
            int mode = 0;
            for (int i = 0; i < 4; ++i) {
                const Section& s = kSections[i];
                // The first name of a pair always gets the left coordinates, so exchanging the
                // names swaps the banks without moving a point. The return value is not tested
                // here; the count of four sections below shows that the points arrived.
                local->AddTaskPoint(QLatin1String(c.names[i][0]), KxPoint3D(s.leftX, s.leftY, 0.0), 3u, tag_OBJINFO(),
                                    &mode, asked);
                local->AddTaskPoint(QLatin1String(c.names[i][1]), KxPoint3D(s.rightX, s.rightY, 0.0), 3u, tag_OBJINFO(),
                                    &mode, asked);
            }
        }
        KxAxisRiver river(asked);
        ASSERT_EQ(river.FindCrossSections(*local), 4) << c.warning;
        // A warning does not refuse the computation: the return is 1 in all three cases, and the
        // difference shows only in Warning() and the question asked.
        ASSERT_EQ(river.Compute(All(), 25.0, QStringLiteral("Fluss"), nullptr), 1) << c.warning;
        EXPECT_EQ(river.Warning(), c.warning);
        EXPECT_NE(river.Result(), nullptr) << "the result stands";
        if (c.text == 0) {
            EXPECT_TRUE(asked.Questions().isEmpty());
            continue;
        }
        ASSERT_EQ(asked.Questions().size(), 1) << c.warning;
        EXPECT_EQ(asked.Questions()[0].question.textId, c.text);
        EXPECT_EQ(asked.Questions()[0].question.module, QStringLiteral("AxisDlg"));
    }
}

TEST_F(KxAxisRiverTest, TheStationPairFileHasOneLineMoreThanElements)
{
    AddRiver();
    KxAxisRiver river(feedback);
    ASSERT_EQ(river.FindCrossSections(*project), 4);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Flussprofile.DAT"));
    // Without a result the call must fail before it creates the file, as the next line checks.
    EXPECT_FALSE(river.WriteStationFile(path, 4)) << "nothing computed";
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(river.Compute(All(), 25.0, QStringLiteral("Fluss"), nullptr), 1);
    ASSERT_TRUE(river.WriteStationFile(path, 4));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList values;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Lines beginning with an exclamation mark are not station pairs and must not enter the
        // count.
        if (!line.isEmpty() && !line.startsWith(u'!')) values << line;
    }
    ASSERT_EQ(values.size(), 4) << "3 elements, n + 1 lines";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(values[i], QString::asprintf("%.4f  %.4f", kCrossings[i].station, kSections[i].station)) << i;
    // The folder named missing does not exist, so the write fails although a result is there.
    EXPECT_FALSE(river.WriteStationFile(dir.filePath(QStringLiteral("missing/Fluss.DAT")), 4));
}

TEST_F(KxAxisRiverTest, StoringAddsTheAlignmentInOneUndoStep)
{
    AddRiver();
    auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    ASSERT_NE(axes, nullptr);
    KxAxisRiver river(feedback);
    ASSERT_EQ(river.FindCrossSections(*project), 4);
    EXPECT_EQ(river.Store(*project, *axes), -1) << "nothing computed";
    ASSERT_EQ(river.Compute(All(), 25.0, QStringLiteral("Fluss"), nullptr), 1);
    EXPECT_EQ(river.Store(*project, *axes), 0);
    // Ownership has passed to the facade, so the alignment is read from axes from here on.
    EXPECT_EQ(river.Result(), nullptr) << "handed over";
    ASSERT_EQ(axes->GetCount(), 1);
    EXPECT_EQ(axes->GetAxis(std::int64_t(0))->GetHzElementCount(), 3);
    project.Undo();
    EXPECT_EQ(axes->GetCount(), 0);
}
} // namespace kxaxisrivertest
