// The committed sample job's design data as the menu commands compute them from its files.
//
// Terrain: the village (the earlier survey) against the later survey "Baugrube", whose only change is a pit dug into
// a levelled yard. The pit is a frustum of a square pyramid - rim 20 m at 116.10 m, bottom 10 m, 3 m deep, plane
// walls - so its volume is the prismatoid's 3 / 6 x (20² + 10² + 4 x 15²) = 700 m³ of cut over the rim's 400 m², and
// no fill. A triangulation reproduces a surface of planes exactly when its edges run along the planes' joints: the
// sample forces the rim, the bottom and the wall edges in as breaklines, and both models have the same points and
// kerbs outside the yard, so the list must show these figures to its last decimal.
//
// Alignments: the element table of "A1" and "A2" with the stations, lengths and end points that
// data/samples/alignments.py integrates from the curvature laws alone, to the mm.

#include "KxSampleJobTruth.h"
#include "KxTestEnv.h"
#include "OrtelaTestSupport.h"
#include "api/KxProfile.h"
#include "api/KxProfilePool.h"
#include "api/KxProfileSet.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axistasks/KxAxisDirectory.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxGeoImageFolder.h"
#include "facade/KxDtmFacade.h"
#include "points/KxPointArray.h"
#include "profile/KxProfilesFacade.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxPlanAreasFile.h"
#include "sheet/KxPlanAreasTable.h"
#include "surface/KxSurface.h"
#include "tasks/KxDtmDiffModelRun.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxArrays.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kxsamplejobdesigntest
{
using namespace kxsamplejobtruth;

/// The sample job copied into a temporary folder, the village's project opened from it, in a running program
/// whose list file the commands write.
class KxSampleJobDesign : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CopyJob());
        app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
        ASSERT_TRUE(app.InitInstance({}));
        Open(village, QStringLiteral("Musterhausen.KX"));
    }

    bool CopyJob() const
    {
        const QDir sample(kxtest::DataPath(QStringLiteral("../../../data/samples/Musterhausen")));
        const QStringList names = sample.entryList(QDir::Files);
        bool copied = !names.isEmpty();
        for (const QString& name : names)
            copied = QFile::copy(sample.filePath(name), QDir(job.path()).filePath(name)) && copied;
        return copied;
    }

    /// Opens the project of the job; opening asks nothing.
    void Open(KxCoorBase& project, const QString& name)
    {
        KxRecordingFeedback opening;
        ASSERT_EQ(project.LoadDatabase(QDir(job.path()).filePath(name), 0, opening), 1);
        for (const KxRecordingFeedback::Asked& asked : opening.Questions())
            ADD_FAILURE() << "opening asked: " << asked.question.Formatted().toStdString();
    }

    /// The list file as the commands left it.
    QString List() { return SampleJobListFile(*app.GetReports(1)); }

    ortelatest::TempDataHome data;
    QTemporaryDir job;
    ortelatest::TestOrtela app;
    KxCoorBase village;
    KxRecordingFeedback feedback;
};

TEST_F(KxSampleJobDesign, TheVolumeBetweenTheVillageAndThePitIsThePitsFrustum)
{
    KxCoorBase pit;
    Open(pit, QStringLiteral("Baugrube.KX"));
    auto* earlier = dynamic_cast<KxDtmFacade*>(village.GetDtm(0));
    auto* later = dynamic_cast<KxDtmFacade*>(pit.GetDtm(0));
    ASSERT_NE(earlier, nullptr);
    ASSERT_NE(later, nullptr);
    ASSERT_TRUE(earlier->IsValid());
    ASSERT_TRUE(later->IsValid());
    EXPECT_TRUE(earlier->HasRidges()) << "the kerbs and the yard's edge are breaklines";

    KxDtmDiffModelRun::Choice choice;
    choice.mode = 1;
    choice.earlier = earlier;
    feedback.AnswerNext(-3); // no difference model after the volumes
    ASSERT_EQ(KxDtmDiffModelRun::Run(*later, choice, QString(), QString(), QString(), app.GetReports(1),
                                     KxCoreServices::Get().GetStdType(), feedback),
              KxDtmDiffModelRun::Outcome::kDone);
    const QString list = List();
    ASSERT_TRUE(list.contains(QStringLiteral("Mengenermittlung zwischen zwei DGM"))) << list.toStdString();
    const QStringList fill = SampleJobListRow(list, QStringLiteral("Auftrag"));
    const QStringList cut = SampleJobListRow(list, QStringLiteral("Abtrag"));
    ASSERT_EQ(fill.size(), 4) << list.toStdString();
    ASSERT_EQ(cut.size(), 4) << list.toStdString();
    EXPECT_EQ(fill[0], QStringLiteral("0.000")) << "no area is filled";
    EXPECT_EQ(fill[3], QStringLiteral("0.000"));
    EXPECT_EQ(cut[0], QStringLiteral("400.000")) << "the pit's rim";
    EXPECT_EQ(cut[2], QStringLiteral("449.857")) << "bottom and walls: 10² + 4 x (20 + 10) / 2 x √(5² + 3²)";
    EXPECT_EQ(cut[3], QStringLiteral("700.000")) << "the pit's frustum";
}

TEST_F(KxSampleJobDesign, TheAlignmentListShowsTheTrueStationsAndEnds)
{
    auto* axes = dynamic_cast<KxAxesFacade*>(village.GetAxes(0));
    ASSERT_NE(axes, nullptr);
    ASSERT_EQ(axes->GetCount(), 2);
    KxAxisDirectory directory(*axes, feedback);
    std::vector<KxAxisDirectory::Row> rows = directory.Rows();
    for (KxAxisDirectory::Row& row : rows)
        row.ticked = true;
    feedback.AnswerNext(0); // without the join differences
    ASSERT_EQ(directory.List(rows, *app.GetReports(1)), 2);
    const QString list = List();

    SampleJobExpectAlignmentEnds(list);

    // A1's gradient: the sag of 6000 m between 0.8 % and 1.1 % has the tangent length 6000 x 0.3 / 200 = 9 m and
    // lies 9² / (2 x 6000) = 0.00675 m above the vertex 115.28 m at station 160.
    const QStringList vertex = SampleJobListRow(list, QStringLiteral("2       160.0000"));
    ASSERT_EQ(vertex.size(), 13) << list.toStdString();
    EXPECT_NEAR(vertex[2].toDouble(), 115.28675, 0.0005) << "the gradient's height at the vertex";
    EXPECT_NEAR(vertex[6].toDouble(), 9.0, 0.0005) << "the tangent length";
    EXPECT_NEAR(vertex[9].toDouble(), 151.0, 0.0005) << "the rounding's start station";
    EXPECT_NEAR(vertex[10].toDouble(), 115.208, 0.0005);
    EXPECT_NEAR(vertex[11].toDouble(), 169.0, 0.0005) << "the rounding's end station";
    EXPECT_NEAR(vertex[12].toDouble(), 115.379, 0.0005);
}
/// The terrain the sample's heights were taken from (m): a slope to the north-east with a shallow hollow.
double SampleJobTrueHeight(double x, double y)
{
    const double dx = x - 385200.0, dy = y - 5712300.0;
    return 112.40 + 0.011 * dx + 0.007 * dy -
           0.9 * std::exp(-((dx - 260.0) * (dx - 260.0) + (dy - 180.0) * (dy - 180.0)) / 9000.0);
}

// The cross sections' terrain lies on the true surface within what the model allows: the points' noise of
// ±0.02 m plus the linear interpolation between points 30 m apart over the hollow (h² / 8 x |z''| with
// z'' <= 2 x 0.9 / 9000 per m², 0.0225 m): 0.05 m. The formation is the terrain 0.60 m lower everywhere.
TEST_F(KxSampleJobDesign, TheCrossSectionsOfA1CarryTheTerrainAndTheFormationBelowIt)
{
    auto* axes = dynamic_cast<KxAxesFacade*>(village.GetAxes(0));
    auto* profiles = dynamic_cast<KxProfilesFacade*>(village.GetProfiles(0));
    ASSERT_NE(axes, nullptr);
    ASSERT_NE(profiles, nullptr);
    const KxAxis* street = axes->GetAxis(QStringLiteral("A1"));
    ASSERT_NE(street, nullptr);
    EXPECT_EQ(profiles->GetCount(QStringLiteral("A1"), 3), 16);
    EXPECT_EQ(profiles->GetCount(QStringLiteral("A1"), 2), 1);
    EXPECT_EQ(profiles->GetCount(QStringLiteral("A2"), 2), 1);
    for (double station = 20.0; station <= 320.0; station += 20.0) {
        const KxProfile* section = profiles->GetProfile(QStringLiteral("A1"), 3, station, 0);
        ASSERT_NE(section, nullptr) << station;
        for (double offset = -15.0; offset <= 15.0; offset += 5.0) {
            SCOPED_TRACE(testing::Message() << "station " << station << " offset " << offset);
            double terrain = 0.0, formation = 0.0, x = 0.0, y = 0.0, direction[4] = {};
            ASSERT_EQ(section->GetElevation(1, offset, terrain, 0, 0), 1);
            ASSERT_EQ(section->GetElevation(2, offset, formation, 0, 0), 1);
            ASSERT_GE(street->GetPosition(station, offset, &x, &y, direction, 0), 0);
            EXPECT_NEAR(terrain, SampleJobTrueHeight(x, y), 0.05);
            EXPECT_NEAR(terrain - formation, 0.60, 1e-5);
        }
    }
}
// The street's pavement book: 3.00 m at -2.5 % and a kerb of 0.15 m standing 0.12 m high on each side, so the
// pavement falls 0.075 m to each lane's edge and the kerb's top lies 0.045 m above the alignment.
TEST_F(KxSampleJobDesign, ThePavementBookOfA1GivesTheRiseOfItsLanesAndKerbs)
{
    auto* profiles = dynamic_cast<KxProfilesFacade*>(village.GetProfiles(0));
    ASSERT_NE(profiles, nullptr);
    const KxSurface* book = profiles->GetSurface(QStringLiteral("A1"), 0);
    ASSERT_NE(book, nullptr);
    const struct
    {
        double offset;
        double rise;
    } cases[] = {{0.0, 0.0}, {1.5, -0.0375}, {3.0, -0.075}, {3.15, 0.045}, {-3.0, -0.075}, {-3.15, 0.045}};
    for (const double station : {0.0, 170.0, 340.0}) {
        EXPECT_NEAR(book->GetRwidth(station), 3.15, 1e-9) << station;
        EXPECT_NEAR(book->GetLwidth(station), 3.15, 1e-9) << station;
        for (const auto& c : cases) {
            double rise = 1e100;
            ASSERT_EQ(book->GetRise(station, c.offset, rise, 0.0, 0, 0), 1) << station << " " << c.offset;
            EXPECT_NEAR(rise, c.rise, 1e-9) << station << " " << c.offset;
        }
    }
}
// The job saved into another folder at the moment its files name (the generator's 01-Jan-2027 12:00) gives its data
// files back byte for byte: nothing of the profiles, the pavement book's lanes, points and radii, the alignments or
// the other data is lost or reformatted on the way through the program.
TEST_F(KxSampleJobDesign, SavingTheJobElsewhereKeepsItsDataFilesByteForByte)
{
    const kxw::ManualClock clock(1'000'000, QDateTime(QDate(2027, 1, 1), QTime(12, 0)));
    const QDir folder(job.path());
    ASSERT_TRUE(folder.mkdir(QStringLiteral("saved")));
    ASSERT_EQ(village.SaveDatabase(folder.filePath(QStringLiteral("saved/Musterhausen.KX")), QString(), 1, 0, feedback),
              1);
    const auto bytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    for (const char* extension : {"6", "A", "L", "G", "N", "7", "8", "O"}) {
        const QString name = QStringLiteral("Musterhausen.") + QLatin1String(extension);
        const QByteArray original = bytes(folder.filePath(name));
        ASSERT_FALSE(original.isEmpty()) << extension;
        EXPECT_TRUE(bytes(folder.filePath(QStringLiteral("saved/") + name)) == original) << extension;
    }
}

// Set-out of every lane edge of the street's book at stations on the first straight (30), the arc (135), the arc in
// the sag (160) and the last straight (280), as the set-out dialog runs it: the positions at 0, ±3.00 and ±3.15 m
// square to the alignment and the gradient plus each edge's rise (-0.075 m, +0.045 m). The true values come from
// data/samples/alignments.py (the alignment integrated from its curvature laws; the gradient's tangents and sag
// parabola of radius 6000 m), not from the suite.
TEST_F(KxSampleJobDesign, SettingOutTheStreetsBookPutsEveryLaneEdgeAtItsTruePositionAndHeight)
{
    auto* profiles = dynamic_cast<KxProfilesFacade*>(village.GetProfiles(0));
    ASSERT_NE(profiles, nullptr);
    KxSurface* book = profiles->GetSurface(QStringLiteral("A1"), 0);
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetLlaneCount(), 2);
    ASSERT_EQ(book->GetRlaneCount(), 2);
    const struct
    {
        double station, offset, east, north, height;
    } truth[] = {
        {30.0, -3.15, 385249.5704, 5712505.9593, 114.28500},  {30.0, -3.00, 385249.5845, 5712505.8099, 114.16500},
        {30.0, 0.00, 385249.8669, 5712502.8232, 114.24000},   {30.0, 3.00, 385250.1492, 5712499.8366, 114.16500},
        {30.0, 3.15, 385250.1633, 5712499.6872, 114.28500},   {135.0, -3.15, 385354.6123, 5712512.9357, 115.12500},
        {135.0, -3.00, 385354.6106, 5712512.7857, 115.00500}, {135.0, 0.00, 385354.5784, 5712509.7859, 115.08000},
        {135.0, 3.00, 385354.5461, 5712506.7861, 115.00500},  {135.0, 3.15, 385354.5445, 5712506.6361, 115.12500},
        {160.0, -3.15, 385379.7511, 5712512.0366, 115.33175}, {160.0, -3.00, 385379.7420, 5712511.8869, 115.21175},
        {160.0, 0.00, 385379.5598, 5712508.8924, 115.28675},  {160.0, 3.00, 385379.3777, 5712505.8979, 115.21175},
        {160.0, 3.15, 385379.3686, 5712505.7482, 115.33175},  {280.0, -3.15, 385499.2121, 5712499.0824, 116.64500},
        {280.0, -3.00, 385499.1948, 5712498.9334, 116.52500}, {280.0, 0.00, 385498.8483, 5712495.9535, 116.60000},
        {280.0, 3.00, 385498.5018, 5712492.9736, 116.52500},  {280.0, 3.15, 385498.4845, 5712492.8246, 116.64500},
    };
    KxDoubleArray stations;
    for (const double station : {30.0, 135.0, 160.0, 280.0})
        stations.Add(station);
    KxPointArray* points = village.GetPointArray();
    const std::int64_t before = points->GetCount();
    tag_OBJINFO info;
    ASSERT_EQ(book->SetoutAll(stations, QStringLiteral("NN#"), 0.0, nullptr, 1, &info, feedback), 1);
    // By stations: at each station the edges from the outermost left one to the outermost right one.
    ASSERT_EQ(points->GetCount(), before + std::int64_t(std::size(truth)));
    for (size_t i = 0; i < std::size(truth); ++i) {
        SCOPED_TRACE(testing::Message() << "station " << truth[i].station << " offset " << truth[i].offset);
        double x = 0.0, y = 0.0, z = 0.0;
        points->GetPoint(before + std::int64_t(i), &x, &y, &z);
        EXPECT_NEAR(x, truth[i].east, 0.0005);
        EXPECT_NEAR(y, truth[i].north, 0.0005);
        EXPECT_NEAR(z, truth[i].height, 1e-6);
    }
}
// The site plan's sheet cuts as the sheet-cut table loads them: four sheets at 1 : 1000 of 26 cm x 23 cm, overlapping
// by 20 m, whose corners in the world span the village from 385180 / 5712280 to 385680 / 5712720.
TEST_F(KxSampleJobDesign, TheSheetCutsCoverTheVillageInFourOverlappingSheets)
{
    QStringList rows;
    const KxPlanAreasFile::Load load =
        KxPlanAreasFile::LoadTable(QDir(job.path()).filePath(QStringLiteral("Blattschnitte.PA")), rows, {}, feedback);
    ASSERT_EQ(load.valid, 4);
    ASSERT_EQ(rows.size(), 4);
    double west = 1e100, south = 1e100, east = -1e100, north = -1e100;
    for (const QString& row : rows) {
        KxPlanAreasTable::Cut cut;
        ASSERT_TRUE(KxPlanAreasTable::CutOf(row, cut)) << row.toStdString();
        EXPECT_EQ(cut.scaleNumber, 1000.0);
        for (const KxPoint& corner : KxPlanAreasTable::Corners(cut, KxPoint(cut.x, cut.y), cut.rotation, 10.0)) {
            west = std::min(west, corner.x);
            south = std::min(south, corner.y);
            east = std::max(east, corner.x);
            north = std::max(north, corner.y);
        }
    }
    EXPECT_NEAR(west, 385180.0, 1e-6);
    EXPECT_NEAR(south, 5712280.0, 1e-6);
    EXPECT_NEAR(east, 385680.0, 1e-6);
    EXPECT_NEAR(north, 5712720.0, 1e-6);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
// The profile plan opens beside the project without a question: the long profile of A1 and its cross sections at
// 100 m and 200 m, one sheet each, named as the plans name them.
TEST_F(KxSampleJobDesign, TheProfilePlanOpensWithTheLongProfileAndTwoCrossSections)
{
    KxDrawDoc drawing{KxCoreServices::Get()};
    ASSERT_EQ(drawing.LoadMetaFile(QDir(job.path()).filePath(QStringLiteral("Profilplan.M")), 0, feedback), 1);
    ASSERT_EQ(drawing.GetSheetCount(), 3);
    EXPECT_EQ(drawing.GetSheet(0)->GetName(), QStringLiteral("A1"));
    EXPECT_EQ(drawing.GetSheet(1)->GetName(), QStringLiteral("0+100"));
    EXPECT_EQ(drawing.GetSheet(2)->GetName(), QStringLiteral("0+200"));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
// A drawing file keeps a cross section's elements but not its tie to the projects' profiles, which lives only while
// the program runs. Drawn again from the job in one run of plans, answering "Verbinden" once, the cross sections tie
// to the sheets of their names, no new sheet comes, and each shows the profile bar.
TEST_F(KxSampleJobDesign, TheProfilePlansCrossSectionsTieAgainToTheJobsProfiles)
{
    KxDrawDoc drawing{KxCoreServices::Get()};
    ASSERT_EQ(drawing.LoadMetaFile(QDir(job.path()).filePath(QStringLiteral("Profilplan.M")), 0, feedback), 1);
    ASSERT_EQ(drawing.GetSheetCount(), 3);
    for (int i = 0; i < drawing.GetSheetCount(); ++i)
        EXPECT_FALSE(drawing.GetSheet(i)->HasProfile()) << "sheet " << i << " is tied without a run";
    const std::vector<KxProject*> projects{&village};
    long id = drawing.GetID();
    feedback.AnswerNext(1); // "Verbinden"
    for (const double station : {100.0, 200.0}) {
        KxProfileSetRequest request;
        request.name = QStringLiteral("A1");
        request.type = KxProfileSet::kCrossSections;
        request.value = station;
        request.numbers = &id;
        request.projects = &projects;
        ASSERT_NE(drawing.DrawProfile(request, QString(), nullptr, nullptr, nullptr, nullptr, feedback), nullptr)
            << station;
    }
    EXPECT_EQ(drawing.GetSheetCount(), 3) << "the plans went onto the sheets of their names";
    EXPECT_EQ(feedback.Questions().size(), 1) << "asked once in the run";
    for (int i : {1, 2}) {
        SCOPED_TRACE(drawing.GetSheet(i)->GetName().toStdString());
        ASSERT_TRUE(drawing.GetSheet(i)->HasProfile());
        EXPECT_EQ(drawing.GetSheet(i)->GetProfileSet()->GetID(), id);
        drawing.SetSheetIndex(i, 1, nullptr, 0);
        EXPECT_TRUE(drawing.IsProfileBar());
    }
}
// The site plan lies on the job's shaded relief: the picture is the plan's first element (drawn under the plan),
// loaded from the job's folder, and placed where its world file puts it: 280 x 240 pixels of 2 m from 385180 /
// 5712760 down to 385740 / 5712280, the site plan's sheet.
TEST_F(KxSampleJobDesign, TheSitePlanLiesOnTheReliefWhereItsWorldFilePutsIt)
{
    KxDrawDoc drawing{KxCoreServices::Get()};
    ASSERT_EQ(drawing.LoadMetaFile(QDir(job.path()).filePath(QStringLiteral("Musterhausen.M")), 0, feedback), 1);
    KxDrawSheet* plan = drawing.GetSheet(0);
    ASSERT_NE(plan, nullptr);
    const tagDRAWDESC* image = plan->GetNextOf(nullptr);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->nType, unsigned(kDrawImage)) << "the relief is drawn first";
    EXPECT_GT(KxDrawDesc::ImageKey(image), 0) << "the picture was loaded";
    const KxGeoImageFolder::Scan scan = KxGeoImageFolder::List(job.path(), *plan, KxCoreServices::Get(), feedback);
    ASSERT_EQ(scan.candidates.size(), 1u);
    const KxGeoImageFolder::Candidate& placed = scan.candidates.front();
    EXPECT_EQ(placed.width, 280);
    EXPECT_EQ(placed.height, 240);
    EXPECT_NEAR(placed.world[0].x, 385180.0, 1e-6);
    EXPECT_NEAR(placed.world[0].y, 5712760.0, 1e-6);
    EXPECT_NEAR(placed.world[2].x, 385740.0, 1e-6);
    EXPECT_NEAR(placed.world[2].y, 5712280.0, 1e-6);
    const double* stored = KxDrawDesc::Slots(image);
    EXPECT_NEAR(stored[0], placed.plan[0].x, 1e-9);
    EXPECT_NEAR(stored[1], placed.plan[0].y, 1e-9);
    EXPECT_NEAR(stored[2], placed.pixelSize, 1e-12);
    EXPECT_EQ(stored[3], 0.0) << "not turned";
}
} // namespace kxsamplejobdesigntest
