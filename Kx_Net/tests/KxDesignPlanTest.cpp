// The computations of the network design: the planned standard errors of station A against the numpy evaluation
// of the fixture's weighting rules (data/design/planned_sigmas.py, values in planned_sigmas.txt), the cell texts in
// gon and in degrees, the target rows, the checks that refuse a station, and the design stations of an existing
// network.

#include "wizard/KxDesignPlan.h"
#include "KxDesignFixture.h"
#include "app/KxCoreServices.h"
#include "network/KxNetwork.h"

#include <algorithm>
#include <cmath>

namespace kxdesignplantest
{
using Slot = KxDesignTarget::Planned;

// Exercises KxDesignPlan without a dialog: standard errors for a pair of points, the text rows of
// targets, and whole stations built from such rows or taken over from a network. ReadRules comes
// before the work with rows and stations, because it sets the network type and takes the gyro and
// slope errors. A refusal shows in the returned value and in the message that the feedback object
// has recorded. Cells hold mm and mgon or arc seconds, whereas targets and results hold metres and
// gon.
class KxDesignPlanTest : public kxnettest::DesignFixture
{
protected:
    // Built with the fixture, before SetUp has added the points, so it has to find them in the
    // project at the time it is asked.
    KxDesignPlan plan{*project, feedback};
};

TEST_F(KxDesignPlanTest, PlannedStandardErrorsFollowTheRulesAndTheGeometry)
{
    // The baseline components need a reference system; without this call Sigma has no value for
    // them and the check of has_value below would fail.
    SetDatum();
    ASSERT_TRUE(plan.ReadRules(3, QStringLiteral("1.0"), QStringLiteral("3.0")));
    // data/design/planned_sigmas.py (numpy, PROJ's geocentric positions): m and gon.
    const struct
    {
        std::int64_t* target;
        // Worked for A-B with D = 0.5 km: e is 2.0 + 3.0 x 0.5 = 3.5 mm; r is sqrt(0.5² + (1.5 /
        // 0.5)²) = 3.041 mgon; l is sqrt(0.2² + 1.5² x 0.5) = 1.079 mm; h is sqrt(5² + 2² x 0.5 +
        // (3 x 0.5)² + (40 x 0.25)²) = 11.369 mm. The first rule adds its parts because its SQRT
        // is 0, the others add squares.
        double e, r, l, h, v, dx, dy, dz;
    } cases[] = {
        {&B, 0.003500000000, 0.003041381265, 0.001079351657, 0.011368817001, 0.000933140161, 0.004422567613,
         0.004236990820, 0.004496779673},
        {&C, 0.004418677324, 0.001926535352, 0.001361619621, 0.026647230683, 0.000888870008, 0.004732879752,
         0.004559949305, 0.004802298813},
        {&D, 0.003800000000, 0.002549509757, 0.001178982612, 0.015427248621, 0.000890684300, 0.004528048923,
         0.004346977567, 0.004600559769},
    };
    for (const auto& c : cases) {
        const std::pair<Slot, double> expected[] = {
            {KxDesignTarget::kDistance, c.e},        {KxDesignTarget::kDirection, c.r},
            {KxDesignTarget::kLevelled, c.l},        {KxDesignTarget::kHeight, c.h},
            {KxDesignTarget::kZenith, c.v},          {KxDesignTarget::kBaselineX, c.dx},
            {KxDesignTarget::kBaselineY, c.dy},      {KxDesignTarget::kBaselineZ, c.dz},
            {KxDesignTarget::kSlopeDistance, 0.003}, {KxDesignTarget::kBearing, 0.001}};
        // Slope distance and bearing are the same for all three targets: they are the 3.0 mm and
        // 1.0 mgon handed to ReadRules, not values from the geometry.
        for (const auto& [slot, value] : expected) {
            const std::optional<double> sigma = plan.Sigma(A, *c.target, slot);
            ASSERT_TRUE(sigma.has_value()) << *c.target << " slot " << slot;
            // The baselines take their vector from the project's reference system, whose geocentric positions
            // stand within 0.5 mm of PROJ's: through the length part that moves their sigma by less than 1e-9 m.
            const double tolerance = KxDesignTarget::Quantity(slot) == 5 ? 1e-9 : 1e-11;
            EXPECT_NEAR(*sigma, value, tolerance) << *c.target << " slot " << slot;
        }
    }
    EXPECT_FALSE(plan.Sigma(A, A, KxDesignTarget::kDistance)) << "a target equal to its station";
    EXPECT_FALSE(plan.Sigma(-1, B, KxDesignTarget::kDistance)) << "no station";
    EXPECT_EQ(plan.SigmaText(A, B, KxDesignTarget::kDistance), QStringLiteral("3.5")) << "mm, 4 - 3 decimals";
    EXPECT_EQ(plan.SigmaText(A, B, KxDesignTarget::kDirection), QStringLiteral("3.04")) << "mgon, 5 - 3 decimals";
    EXPECT_EQ(plan.SigmaText(A, B, KxDesignTarget::kBaselineX), QStringLiteral("4.4")) << "computed: 4 - 3";
    EXPECT_EQ(KxDesignPlan::CellText(0.004422569244, KxDesignTarget::kBaselineX, true), QStringLiteral("4.42"))
        << "stored: one decimal more";
}

TEST_F(KxDesignPlanTest, WithoutAReferenceSystemNoGnssStandardErrors)
{
    ASSERT_TRUE(plan.ReadRules(3, QStringLiteral("1.0"), QStringLiteral("3.0")));
    EXPECT_FALSE(plan.HasValidDatum());
    EXPECT_FALSE(plan.Sigma(A, B, KxDesignTarget::kBaselineX));
    EXPECT_TRUE(plan.Sigma(A, B, KxDesignTarget::kDistance));
}

TEST_F(KxDesignPlanTest, AnglesInDegreesAreArcSeconds)
{
    // Set before ReadRules, which reads the gyro text in the unit then in force: "3" is 3 / 3600 /
    // 0.9 = 0.000925926 gon here and would be 0.003 gon with unit 2.
    KxCoreServices::Get().SetSetting(1, KxCoreServices::kAngle);
    ASSERT_TRUE(plan.ReadRules(2, QStringLiteral("3"), QStringLiteral("3.0")));
    EXPECT_NEAR(plan.GyroSigma(), 0.000925926, 1e-9) << "3\" read as 0.0003 D.MMSS";
    EXPECT_EQ(KxDesignPlan::CellText(plan.GyroSigma(), KxDesignTarget::kBearing, false), QStringLiteral("3.0"))
        << "shown again with 5 - 4 decimals";
    EXPECT_NEAR(KxDesignPlan::CellValue(QStringLiteral("3.0"), KxDesignTarget::kBearing), 3.0 / 3600 / 0.9, 1e-12);
    EXPECT_NEAR(KxDesignPlan::CellValue(QStringLiteral("2.5"), KxDesignTarget::kDistance), 0.0025, 1e-15);
    // CellValue goes by the unit at the time of the call, so the same text turns from arc seconds
    // into mgon without a new ReadRules.
    KxCoreServices::Get().SetSetting(2, KxCoreServices::kAngle);
    EXPECT_NEAR(KxDesignPlan::CellValue(QStringLiteral("3.0"), KxDesignTarget::kBearing), 0.003, 1e-15);
}

TEST_F(KxDesignPlanTest, TheTypeNeedsEnoughCoordinatedPoints)
{
    EXPECT_TRUE(plan.IsPossible(1));
    EXPECT_TRUE(plan.IsPossible(2));
    EXPECT_TRUE(plan.IsPossible(3));
    KxTestProject lonely;
    KxDesignPlan few(*lonely, feedback);
    int mode = 0;
    // The strings are kept in an array because AddPoint receives a bare pointer into their text,
    // which has to stay valid during the call.
    const QString names[] = {QStringLiteral("P"), QStringLiteral("Q")};
    lonely->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(names[0].utf16()), 7, 1, 1, 1, nullptr, nullptr,
                                      -1, &mode, 1);
    lonely->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(names[1].utf16()), 4, 0, 0, 2, nullptr, nullptr,
                                      -1, &mode, 1);
    EXPECT_TRUE(few.IsPossible(1)) << "two heights";
    EXPECT_FALSE(few.IsPossible(2)) << "one position";
    EXPECT_FALSE(few.ReadRules(3, QStringLiteral("1.0"), QStringLiteral("3.0")));
    // One message in all: IsPossible answers silently, and only the refused ReadRules speaks.
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().at(0),
              QStringLiteral("Für die gewählte Netzart sind die gegebenen Punkte nicht ausreichend "
                             "koordiniert. Bitte eine andere Netzart wählen."));
}

TEST_F(KxDesignPlanTest, TargetRowsGoBothWays)
{
    ASSERT_TRUE(plan.ReadRules(2, QStringLiteral("1.0"), QStringLiteral("3.0")));
    KxDesignTarget t;
    t.point = B;
    t.group = 3;
    t.sigmas[KxDesignTarget::kDistance] = 0.0035;
    t.sigmas[KxDesignTarget::kDirection] = 0.0005;
    t.sigmas[KxDesignTarget::kSlopeDistance] = -0.002; // deweighted in its network: not planned
    // A row is the point name, the group and ten planned values, twelve cells in all. A value of
    // zero or below leaves its cell empty.
    const QString row = plan.FormatTarget(t);
    EXPECT_EQ(row, QStringLiteral("B|3|3.5|0.50|||||||||")) << "every cell ends with the separator";
    const KxDesignTarget back = plan.ParseTarget(row);
    EXPECT_EQ(back.point, B);
    EXPECT_EQ(back.group, 3);
    EXPECT_NEAR(back.sigmas[KxDesignTarget::kDistance], 0.0035, 1e-15);
    EXPECT_NEAR(back.sigmas[KxDesignTarget::kDirection], 0.0005, 1e-15);
    // An empty cell reads as 0, so the negative value of a deweighted observation does not survive
    // the way through the text.
    EXPECT_EQ(back.sigmas[KxDesignTarget::kSlopeDistance], 0.0);

    const struct
    {
        // The type decides which cells count: the 2.0 of the second row stands where the last row
        // has its 3.0, which does nothing for type 1, whereas the same number two cells further
        // left is accepted. Also refused are an unknown point, the group 12 and a row without any
        // value.
        const char* row;
        unsigned type;
        bool valid;
    } rows[] = {
        {"B|0|3.5|||||||||", 2, true},          {"B|0||||||2.0|||||", 1, false}, {"B|0||||2.0|||||", 1, true},
        {"X|0|3.5|||||||||", 2, false},         {"B|12|3.5|||||||||", 2, false}, {"B|0|||||||||", 2, false},
        {"B|0||||||3.0||4.4|4.2|4.5", 3, true},
    };
    for (const auto& r : rows) {
        // Read again for each row, since a row is judged by the type read last.
        ASSERT_TRUE(plan.ReadRules(r.type, QStringLiteral("1.0"), QStringLiteral("3.0")));
        EXPECT_EQ(plan.IsValidRow(QString::fromLatin1(r.row)), r.valid) << r.row << " type " << r.type;
    }
    EXPECT_TRUE(KxDesignPlan::IsEmptyRow(QStringLiteral("|||||||||||")));
    EXPECT_TRUE(KxDesignPlan::IsEmptyRow(QString()));
    EXPECT_TRUE(KxDesignPlan::IsEmptyRow(QStringLiteral("|0||||||||||"))) << "the row >> appends";
    EXPECT_FALSE(KxDesignPlan::IsEmptyRow(QStringLiteral("B|0||||||||||")));
    EXPECT_FALSE(KxDesignPlan::IsEmptyRow(QStringLiteral("|0|3.5|||||||||")));
    // The last row of the table has left the rules of type 3 in force. 9.9 becomes 3.5 and 1
    // becomes 3.04, the values of A-B at 500 m, while empty cells stay empty.
    EXPECT_EQ(plan.Recalculate(QStringLiteral("B|0|9.9|1|||||||||"), A), QStringLiteral("B|0|3.5|3.04|||||||||"))
        << "only the filled cells, from the rules";
}

TEST_F(KxDesignPlanTest, TheChecksRefuseAStation)
{
    ASSERT_TRUE(plan.ReadRules(2, QStringLiteral("1.0"), QStringLiteral("3.0")));
    const struct
    {
        const char* station;
        QStringList rows;
        const char* message; ///< null: accepted
        // Counted from 0; -1 when the fault lies with the station as a whole, as for two direction
        // groups. Only directions have to share a group: in the accepted case the distance to D is
        // in group 0 beside the directions in group 1.
        int failedRow;
    } cases[] = {
        {"A",
         {"B|0|3.5|0.50|||||||||", "A|0|3.5||||||||||"},
         "Der Zielpunkt hat denselben Namen A wie sein Standpunkt.",
         1},
        {"A", {"B|0||||||||||"}, "Keine Beobachtungen zum Zielpunkt B.", 0},
        {"A",
         {"B|0||0.50||||||||", "C|1||0.50||||||||"},
         "Der Standpunkt A enthält Richtungen aus mehreren Beobachtungsgruppen.",
         -1},
        {"A", {"B|1||0.50||||||||", "C|1||0.50||||||||", "D|0|3.5||||||||||"}, nullptr, -1},
        {"A", {"X|0|3.5||||||||||"}, "Kein Zielpunkt X im Punktspeicher des Projekts.", 0},
        {"A", {"H|0|3.5||||||||||"}, "Unzureichende Koordinaten des Zielpunkts H.", 0},
        {"H", {"B|0|3.5||||||||||"}, "Unzureichende Koordinaten des Standpunkts H.", -1},
    };
    for (const auto& c : cases) {
        // New objects in each pass, so that the count of exactly one message belongs to this case
        // alone.
        KxRecordingFeedback told;
        KxDesignPlan checked(*project, told);
        ASSERT_TRUE(checked.ReadRules(2, QStringLiteral("1.0"), QStringLiteral("3.0")));
        const KxDesignPlan::Built built = checked.BuildStation(QString::fromLatin1(c.station), c.rows, true);
        if (!c.message) {
            EXPECT_FALSE(built.failed);
            ASSERT_TRUE(built.station);
            EXPECT_EQ(built.station->targets.size(), 3u);
            EXPECT_TRUE(told.Messages().isEmpty());
            continue;
        }
        ASSERT_EQ(told.Messages().size(), 1) << c.message;
        EXPECT_TRUE(told.Messages().at(0).startsWith(QString::fromUtf8(c.message)))
            << told.Messages().at(0).toStdString();
        EXPECT_EQ(told.Questions().at(0).question.module, QStringLiteral("Design"));
        EXPECT_FALSE(built.station) << c.message;
        // A station that is no point of the type stays without a station but does not fail the build.
        if (QByteArray(c.station) != "H") {
            EXPECT_TRUE(built.failed) << c.message;
            EXPECT_EQ(built.failedRow, c.failedRow) << c.message;
        }
        // Without checks the same rows only build.
        EXPECT_FALSE(plan.BuildStation(QString::fromLatin1(c.station), c.rows, false).failed);
    }
}

TEST_F(KxDesignPlanTest, AStandardErrorPlansItsObservationAtThePrecisionHandedIn)
{
    // Two service objects of their own, so that the raised precision does not reach the shared one
    // behind KxCoreServices::Get().
    KxCoreServices standard, laboratory;
    laboratory.SetPrecision(1);
    const struct
    {
        Slot slot;
        KxCoreServices* services;
        // In metres or gon. Precision 1 takes the distance from 5e-6 down to 5e-8 but leaves the
        // baseline at 5e-6, and a null service counts as the standard level.
        double tolerance;
    } tolerances[] = {
        {KxDesignTarget::kDistance, nullptr, 5e-6},      {KxDesignTarget::kDistance, &standard, 5e-6},
        {KxDesignTarget::kDistance, &laboratory, 5e-8},  {KxDesignTarget::kDirection, nullptr, 5e-7},
        {KxDesignTarget::kLevelled, &laboratory, 5e-8},  {KxDesignTarget::kBaselineX, nullptr, 5e-6},
        {KxDesignTarget::kBaselineX, &laboratory, 5e-6},
    };
    for (const auto& t : tolerances)
        EXPECT_DOUBLE_EQ(KxDesignTarget::Tolerance(t.slot, t.services), t.tolerance) << t.slot;

    // A distance of 0.004 mm lies below the standard level's tolerance and above the laboratory level's.
    const QStringList rows{QStringLiteral("B|0|0.004|||||||||")};
    // 4e-6 m against a tolerance of 5e-6 m counts as not planned, and the station is refused;
    // against 5e-8 m the same text is an observation.
    const struct
    {
        KxCoreServices* services;
        bool accepted;
    } cases[] = {{nullptr, false}, {&standard, false}, {&laboratory, true}};
    for (const auto& c : cases) {
        KxRecordingFeedback told;
        KxDesignPlan checked(*project, told);
        checked.SetServices(c.services);
        ASSERT_TRUE(checked.ReadRules(2, QStringLiteral("1.0"), QStringLiteral("3.0")));
        const KxDesignPlan::Built built = checked.BuildStation(QStringLiteral("A"), rows, true);
        EXPECT_EQ(built.failed, !c.accepted) << c.accepted;
        EXPECT_EQ(built.station.has_value(), c.accepted) << c.accepted;
        EXPECT_EQ(told.Messages().isEmpty(), c.accepted) << c.accepted;
    }
}

TEST_F(KxDesignPlanTest, AnExistingNetworkBecomesDesignStations)
{
    // A plan network with a direction set at A (B, C in group 2), a distance A-B in group 2, a second distance A-B
    // in group 2, a distance A-D in group 0 and a gyro azimuth C-A.
    KxDesignTarget ab;
    ab.point = B;
    ab.group = 2;
    ab.sigmas[KxDesignTarget::kDirection] = 0.0005;
    ab.sigmas[KxDesignTarget::kDistance] = 0.003;
    // The copies of ab keep its group 2, so the error that does not belong is set back to 0: C
    // loses the distance, the second record to B the direction.
    KxDesignTarget ac = ab;
    ac.point = C;
    ac.sigmas[KxDesignTarget::kDistance] = 0;
    KxDesignTarget ab2 = ab;
    ab2.sigmas[KxDesignTarget::kDirection] = 0;
    ab2.sigmas[KxDesignTarget::kDistance] = 0.004;
    KxDesignTarget ad;
    ad.point = D;
    ad.sigmas[KxDesignTarget::kDistance] = 0.005;
    KxDesignTarget ca;
    ca.point = A;
    ca.sigmas[KxDesignTarget::kBearing] = 0.002;
    ASSERT_EQ(facade.CreatePlan(KxNetwork::kPlan, {{A, {ab, ac, ab2, ad}}, {C, {ca}}}, QStringLiteral("Alt"), feedback),
              1);
    const KxNetwork& network = *facade.GetNetwork();

    ASSERT_TRUE(plan.ReadRules(2, QStringLiteral("1.0"), QStringLiteral("3.0")));
    const std::vector<KxDesignStation> stations = plan.ImportNetwork(network);
    // One station per point and group: the network was made from two stations, but A comes back
    // once with group 2 and once with group 0.
    ASSERT_EQ(stations.size(), 3u) << "A with the set, A again for group 0, C";
    const KxDesignStation& set = stations[0];
    EXPECT_EQ(set.point, A);
    ASSERT_EQ(set.targets.size(), 3u) << "B (direction and distance), C, B (the second distance)";
    EXPECT_EQ(set.targets[0].point, B);
    EXPECT_NEAR(set.targets[0].sigmas[KxDesignTarget::kDirection], 0.0005, 1e-12);
    EXPECT_EQ(set.targets[1].point, C);
    EXPECT_EQ(set.targets[2].point, B);
    // Which of the two distances A-B joins the direction is left open, so the values are put in
    // order first instead of being expected in a certain record.
    const double first = set.targets[0].sigmas[KxDesignTarget::kDistance];
    const double second = set.targets[2].sigmas[KxDesignTarget::kDistance];
    EXPECT_NEAR(std::min(first, second), 0.003, 1e-12) << "one distance joins the direction's record";
    EXPECT_NEAR(std::max(first, second), 0.004, 1e-12) << "the other opens a record of its own";
    EXPECT_EQ(stations[1].point, A);
    ASSERT_EQ(stations[1].targets.size(), 1u);
    EXPECT_EQ(stations[1].targets[0].point, D);
    EXPECT_EQ(stations[1].targets[0].group, 0);
    EXPECT_EQ(stations[2].point, C);
    EXPECT_NEAR(stations[2].targets[0].sigmas[KxDesignTarget::kBearing], 0.002, 1e-12);

    // The type read last decides what is taken over: the same network gives three stations for
    // type 2 and none for type 1.
    ASSERT_TRUE(plan.ReadRules(1, QStringLiteral("1.0"), QStringLiteral("3.0")));
    EXPECT_TRUE(plan.ImportNetwork(network).empty()) << "a plan network into a vertical design";
}
} // namespace kxdesignplantest
