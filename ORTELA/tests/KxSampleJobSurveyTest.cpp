// The field data of the sample job reproduce the job's true coordinates (data/samples/README.md): the project opens
// with its observations and network without a question; the traverse wizard over the project's observations
// computes the traverse points, the plan adjustment wizard the network points and the adjustment of the height
// network the new benchmarks, each within what the noise of the observations allows; the GNSS baselines are the
// true vectors within their noise; the GSI-16 file converts (Leica import with its usual layout) into the
// measurements of the native raw file, and the levelling file into the job's levelled height differences.

#include "KxNetRegisterResources.h"
#include "KxGeoRegisterResources.h"
#include "KxNetTestWizardWalk.h"
#include "KxPointDialogTestSupport.h"
#include "KxTraverseTestSupport.h"
#include "api/KxDatum.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "gps/KxGpsStation.h"
#include "facade/KxNetFacade.h"
#include "adjust/KxNetRunOptions.h"
#include "network/KxNetwork.h"
#include "files/ui/KxFileDialog.h"
#include "files/ui/KxFileDlgList.h"
#include "framework/ui/KxDialogFeedback.h"
#include "obs/KxObsData.h"
#include "api/KxTaskCall.h"
#include "platform/KxIds.h"
#include "platform/KxPropertySheet.h"
#include "rawconv/KxRawPrepare.h"
#include "rawfile/KxRawFile.h"
#include "rawfile/KxRawType.h"
#include "points/KxPointArray.h"
#include "KxSampleJobTruth.h"
#include "KxTestEnv.h"
#include "OrtelaTestSupport.h"
#include "project/KxProjectFacts.h"
#include "project/ui/KxCoorDoc.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "traverse/ui/KxTravPage1.h"
#include "traverse/ui/KxTravPage5.h"
#include "traverse/ui/KxTraverse2dDialog.h"
#include "wizard/ui/KxAdjustDialog.h"
#include "wizard/ui/KxAdjustPage4.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace kxsamplejobsurveytest
{
using namespace kxsamplejobtruth;
using JobPoint = SampleJobPoint;
/// The levelling's new benchmarks.
const JobPoint kBenchmarks[] = {
    {"401", 385330.000, 5712530.000, 115.440},
    {"402", 385500.000, 5712470.000, 116.890},
};

/// The levelling sections: their true height differences and numbers of set-ups.
const struct
{
    const char* from;
    const char* to;
    double rise;
    int setUps;
} kTrueSections[] = {{"100", "401", 1.613, 3}, {"401", "402", 1.450, 4}, {"402", "102", 1.683, 3}};

/// The true GNSS baselines from the reference station 100, WGS 84 geocentric (m): PROJ's cct from the true plan
/// coordinates in UTM zone 32 on GRS80, the heights as ellipsoidal ones, differenced.
const struct
{
    const char* rover;
    double dx, dy, dz;
} kTrueBaselines[] = {
    {"102", -64.5912, 422.0478, 14.0692},     {"301", 143.2022, 78.3858, -121.7030},
    {"302", 136.4095, 239.2904, -130.6213},   {"303", 91.1385, 394.0945, -108.1771},
    {"304", 42.6805, 234.5536, -55.1178},     {"401", -43.4939, 119.6521, 24.1632},
    {"402", -20.8926, 295.3411, -9.6208},
};

/// The committed sample job, found through the source tree.
QString SampleFolder()
{
    return kxtest::DataFolder() + QStringLiteral("/../../../data/samples/Musterhausen/");
}

/// The measurement records of a native raw file (station 10, target 20) without their source line numbers.
QStringList JobRawRecords(const QString& path)
{
    QFile file(path);
    QStringList records;
    if (!file.open(QIODevice::ReadOnly)) return records;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString text = QString::fromLatin1(line).trimmed();
        const QString code = QString::fromLatin1(line.mid(5, 2));
        if (!text.startsWith(u'!') && (code == QStringLiteral("10") || code == QStringLiteral("20")))
            records.append(QString::fromLatin1(line.mid(5)).trimmed());
    }
    return records;
}

void PressOn(kxw::Wnd& page, unsigned id)
{
    page.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0);
}

/// The sample job opened by the program from a copy of its folder, as the user opens it.
class KxSampleJobSurveyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        KxNetRegisterResources();
        host.Create(new QWidget);
        ASSERT_TRUE(dir.isValid());
        const QDir sample(SampleFolder());
        const QStringList files = sample.entryList(QDir::Files);
        ASSERT_TRUE(files.contains(QStringLiteral("Musterhausen.KX"))) << SampleFolder().toStdString();
        for (const QString& name : files)
            ASSERT_TRUE(QFile::copy(sample.filePath(name), QDir(dir.path()).filePath(name))) << name.toStdString();
        app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
        ASSERT_TRUE(app.InitInstance({QDir(dir.path()).filePath(QStringLiteral("Musterhausen.KX"))}));
        ASSERT_EQ(app.GetCoorDocCount(), 1);
        project = app.GetCoorDoc(0)->GetBase();
    }
    void TearDown() override { kxpointdialogtest::EndDialog(host); }
    KxPoint3D Stored(const char* name) const
    {
        const std::int64_t at = project->GetPointIndex(QString::fromLatin1(name), nullptr);
        return at >= 0 ? project->GetPoint3D(at) : KxPoint3D(1e100, 1e100, 1e100);
    }

    ortelatest::TempDataHome data;
    QTemporaryDir dir;
    ortelatest::TestOrtela app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase* project = nullptr;
    KxRecordingFeedback& feedback = app.feedback;
    kxw::test::ModalDriver modal;
};

TEST_F(KxSampleJobSurveyTest, TheJobOpensWithItsObservationsAndNetworkWithoutAQuestion)
{
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    const KxGeo* geo = project->GetGeo(0);
    ASSERT_NE(geo, nullptr);
    EXPECT_EQ(geo->HasData(2), 1) << "polar observations";
    EXPECT_EQ(geo->HasData(4), 1) << "levelled height differences";
    EXPECT_EQ(geo->HasData(3), 1) << "GNSS baselines";
    ASSERT_NE(project->GetDatumPtr(), nullptr);
    EXPECT_TRUE(project->GetDatumPtr()->IsValid(1)) << "the reference system of the baselines";
    const KxNet* net = project->GetNet(0);
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->IsValid(), 1);
    EXPECT_EQ(net->GetType(), int(KxNetwork::kPlan));
    EXPECT_EQ(net->HasObsReal(), 1) << "an observed network, ready to adjust";
    // What the project window's commands are enabled by: the polar, GNSS, levelling and network commands.
    const KxProjectFacts facts = KxProjectFacts::Of(project);
    EXPECT_TRUE(facts.polarData && facts.gnssData && facts.heightDiffData);
    EXPECT_TRUE(facts.validNet && facts.netReal && facts.validDatum);
}

TEST_F(KxSampleJobSurveyTest, TheTraverseReproducesItsTruePoints)
{
    kxtraversetest::StartTask(*project, host, "RunTraverseDialog", 2);
    auto* wizard = dynamic_cast<KxTraverse2dDialog*>(host.task);
    ASSERT_NE(wizard, nullptr);
    kxtraversetest::TypeSequence(*wizard->SequencePage(), {"100", "201", "202", "203", "102"});
    // Sequence, both connections from the stations' directions, the measured values, the limits.
    for (int page = 0; page < 5; ++page) {
        ASSERT_EQ(wizard->GetPageIndex(), page);
        PressOn(*wizard->GetPage(page), IDOK);
    }
    ASSERT_EQ(wizard->GetPageIndex(), 5);
    EXPECT_EQ(wizard->Model().GetTraverseType(nullptr), KxTraverseModel::kBothDirections);
    KxTravPage5& computation = *wizard->ComputationPage();
    ASSERT_EQ(computation.IsComputed(), 1) << computation.GetDlgItemText(KxTravPage5::kResult).toStdString();
    PressOn(computation, IDOK);
    EXPECT_EQ(host.task, nullptr) << "the points were taken over";
    // 430 m of traverse with ±0.3 mgon and ±(1 mm + 1 ppm): about a millimetre.
    for (const JobPoint& p : kSampleJobTraversePoints) {
        SCOPED_TRACE(p.name);
        const KxPoint3D stored = Stored(p.name);
        EXPECT_LT(stored.DistTo(p.east, p.north), 0.004);
    }
}

TEST_F(KxSampleJobSurveyTest, ThePlanAdjustmentReproducesTheTrueNetworkPoints)
{
    auto* net = dynamic_cast<KxNetFacade*>(project->GetNet(0));
    ASSERT_NE(net, nullptr);
    for (const JobPoint& p : kSampleJobNetworkPoints)
        EXPECT_GT(Stored(p.name).DistTo(p.east, p.north), 0.03) << p.name << " is stored provisionally";
    KxAdjustDialog* wizard = KxAdjustDialog::Create(&host, net->GetNetwork(), project);
    ASSERT_NE(wizard, nullptr);
    host.task = wizard;
    wizard->SetFeedback(&feedback);
    KxNetTestWalkToCoordinates(*wizard, feedback);
    kxw::test::UiProbe(wizard->CoordinatesPage()).click(KxAdjustPage4::kApply);
    PressOn(*wizard->CoordinatesPage(), IDOK);
    PressOn(*wizard->PlanPage(), IDOK);
    kxpointdialogtest::EndDialog(host);
    // Distances of 100 to 250 m at ±(1 mm + 1 ppm), directions at ±0.3 mgon: about a millimetre.
    for (const JobPoint& p : kSampleJobNetworkPoints) {
        SCOPED_TRACE(p.name);
        EXPECT_LT(Stored(p.name).DistTo(p.east, p.north), 0.003);
    }
}

TEST_F(KxSampleJobSurveyTest, TheHeightAdjustmentReproducesTheTrueBenchmarks)
{
    auto* net = dynamic_cast<KxNetFacade*>(project->GetNet(0));
    ASSERT_NE(net, nullptr);
    ASSERT_EQ(net->LoadFile(QDir(dir.path()).filePath(QStringLiteral("Musterhausen-Hoehe.N")), KxNetwork::kVertical,
                            feedback),
              1)
        << feedback.Messages().join(u'\n').toStdString();
    KxNetRunOptions options;
    ASSERT_EQ(net->GetNetwork()->Adjust(options, feedback), 1) << feedback.Messages().join(u'\n').toStdString();
    ASSERT_EQ(net->ApplyCoordinates(0, 0, feedback), 1);
    // Up to eight set-ups between the benchmarks at ±0.3 mm a reading: about a millimetre.
    for (const JobPoint& p : kBenchmarks) {
        SCOPED_TRACE(p.name);
        EXPECT_NEAR(Stored(p.name).z, p.height, 0.0015);
    }
}
TEST_F(KxSampleJobSurveyTest, TheBaselinesAreTheTrueVectorsWithinTheirNoise)
{
    auto* geo = dynamic_cast<KxGeoFacade*>(project->GetGeo(0));
    ASSERT_NE(geo, nullptr);
    ASSERT_NE(geo->GetGpsData(), nullptr);
    ASSERT_EQ(geo->GetGpsData()->GetStationCount(), 1);
    const KxGpsStation& station = *geo->GetGpsData()->GetStation(0);
    EXPECT_EQ(station.GetData().name.trimmed(), QStringLiteral("100"));
    ASSERT_EQ(station.GetTargetCount(), qsizetype(std::size(kTrueBaselines)));
    for (const auto& truth : kTrueBaselines) {
        SCOPED_TRACE(truth.rover);
        const auto& targets = station.GetTargets();
        const auto found = std::find_if(targets.begin(), targets.end(), [&truth](const KxGpsTarget& t) {
            return t.name.trimmed() == QString::fromLatin1(truth.rover);
        });
        ASSERT_NE(found, targets.end());
        // ±3 mm on each component, written to 0.1 mm.
        EXPECT_NEAR(found->d[0], truth.dx, 0.00305);
        EXPECT_NEAR(found->d[1], truth.dy, 0.00305);
        EXPECT_NEAR(found->d[2], truth.dz, 0.00305);
    }
}
TEST_F(KxSampleJobSurveyTest, TheGsiFileConvertsIntoTheMeasurementsOfTheRawFile)
{
    const QDir folder(dir.path());
    ASSERT_TRUE(folder.mkdir(QStringLiteral("gsi")));
    const QString source = folder.filePath(QStringLiteral("gsi/Musterhausen.GSI"));
    ASSERT_TRUE(QFile::copy(folder.filePath(QStringLiteral("Musterhausen.GSI")), source));
    // The Leica import sheet opens with the usual code-block layout and is confirmed as it comes.
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [](kxw::test::UiProbe& sheet) { sheet.click(IDOK); });
    const KxRawType types;
    KxDialogFeedback dialogs; // the import's questions and its sheet as the command shows them
    KxRawFile file(dialogs);
    ASSERT_EQ(KxRawPrepare(dialogs, nullptr).Prepare(file, {types.GetIndex(3) + 1, {source}, 0, {}}), 1)
        << (modal.boxes().empty() ? std::string() : modal.boxes()[0].text.toStdString());
    const QStringList converted = JobRawRecords(folder.filePath(QStringLiteral("gsi/Musterhausen.Z")));
    const QStringList written = JobRawRecords(folder.filePath(QStringLiteral("Musterhausen.Z")));
    ASSERT_EQ(written.size(), 46) << "9 set-ups, 37 targets";
    EXPECT_EQ(converted, written);
}
TEST_F(KxSampleJobSurveyTest, TheLevellingFileGivesTheTrueSectionsAndTheJobsObservations)
{
    auto* geo = dynamic_cast<KxGeoFacade*>(project->GetGeo(0));
    ASSERT_NE(geo, nullptr);
    // The job's levelled height differences, then the observations emptied for the levelling file's.
    std::vector<KxObsTarget> written;
    for (const KxObsStationRecord& station : geo->GetObsData()->GetStations())
        for (const KxObsTarget& target : station.targets)
            if (target.IsLevelled()) written.push_back(target);
    ASSERT_EQ(written.size(), std::size(kTrueSections));
    ASSERT_EQ(geo->RemovePolar(), 1);
    // "Messungen > Nivellement": the levelling file chosen in the working folder, converted as the dialog comes.
    ASSERT_TRUE(QFile::copy(QDir(dir.path()).filePath(QStringLiteral("Musterhausen-Niv.Z")),
                            QDir::current().filePath(QStringLiteral("Musterhausen-Niv.Z"))));
    modal.onModal(KxFileDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        dynamic_cast<KxFileDlgList*>(d.dialog()->GetDlgItem(1154))->SelectNames({QStringLiteral("Musterhausen-Niv.Z")});
        d.click(IDOK);
    });
    modal.onModal(22100, [](kxw::test::UiProbe& d) { d.click(IDOK); });
    modal.onBoxContaining(QStringLiteral("Nivellierlatten wurden noch nicht definiert"), 1);
    modal.onBoxContaining(QStringLiteral("Die Nivellementauswertung erfolgte"), 1);
    KxTaskCall call;
    call.function = QStringLiteral("LoadNivData");
    call.project = project;
    call.view = &host;
    EXPECT_EQ(geo->RunTask(call), nullptr);
    ASSERT_EQ(call.result, 1);
    const KxObsData& store = *geo->GetObsData();
    ASSERT_EQ(store.GetStationCount(), qsizetype(std::size(kTrueSections)));
    for (std::size_t k = 0; k < std::size(kTrueSections); ++k) {
        const auto& truth = kTrueSections[k];
        SCOPED_TRACE(truth.from);
        const KxObsStationRecord& station = *store.GetStation(std::int64_t(k));
        EXPECT_EQ(station.name.trimmed(), QString::fromLatin1(truth.from));
        ASSERT_EQ(station.targets.size(), 1);
        const KxObsTarget& section = station.targets[0];
        EXPECT_EQ(section.name.trimmed(), QString::fromLatin1(truth.to));
        ASSERT_TRUE(section.IsLevelled());
        EXPECT_EQ(section.sigmaE, -truth.setUps) << "the number of set-ups";
        // Two readings a set-up at ±0.3 mm, each rounded to 0.1 mm.
        EXPECT_NEAR(section.dH, truth.rise, 2 * truth.setUps * 0.00035);
        EXPECT_NEAR(section.dH, written[k].dH, 1e-6) << "the job's observation is the file's section";
        EXPECT_NEAR(section.e, written[k].e, 1e-6);
    }
}
} // namespace kxsamplejobsurveytest
