// The difference-model and volume task without its dialog: the volumes of a planar model against planes and against
// another project's model, the plane height proposed, the report kind against the plane, and disjoint models.
// Later model: z = 100 + 0.01 x + 0.02 y over the square 0..100 m (mean height 101.5 m). Against the plane at 90 m
// the fill is 11.5 m x 10000 m2, against the model z = 95 it is 6.5 m x 10000 m2; against the plane at 101.5 m the
// zero line x + 2y = 150 halves the square: fill and cut are 5000 m2 each and 2708.333333333335 m3 and
// 2708.3333333333335 m3, computed with numpy by data/volumes/plane-cut-fill.py (half-plane clip of the square at the
// zero line, area x difference at each part's centroid).

#include "tasks/KxDtmDiffModelRun.h"

#include "KxDtmPlaneProjects.h"
#include "KxDtmRegisterResources.h"
#include "KxDtmVolumeReports.h"
#include "app/KxCoreServices.h"
#include "tasks/KxDtmOtherModels.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxdtmdiffmodelruntest
{
/// Goes on until the first question has been answered, then stops at the next progress: the pairing of the REB
/// output after the volumes.
class DiffRunStopAfterQuestion : public KxRecordingFeedback
{
public:
    bool Progress(double percent) override
    {
        return Questions().isEmpty() ? KxRecordingFeedback::Progress(percent) : false;
    }
    using KxRecordingFeedback::Ask;
};

class KxDtmDiffModelRunTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { KxDtmRegisterResources(); }
    void SetUp() override
    {
        own = open.AddPlane(QStringLiteral("Nachaufnahme"), {100.0, 0.01, 0.02});
        ASSERT_NE(own, nullptr);
        // The question after the volumes: no difference model.
        feedback.AnswerNext(-3);
    }
    KxDtmDiffModelRun::Outcome Volumes(const KxDtmDiffModelRun::Choice& choice)
    {
        return KxDtmDiffModelRun::Run(*own->Dtm(), choice, QString(), QString(), QString(), &reports,
                                      KxCoreServices::Get().GetStdType(), feedback);
    }
    KxDtmPlaneProjects open;
    KxDtmTargetProject* own = nullptr;
    KxDtmVolumeReports reports;
    KxRecordingFeedback feedback;
};

TEST_F(KxDtmDiffModelRunTest, VolumesAgainstPlanesMatchTheClosedForm)
{
    struct Case
    {
        double plane;
        double fill;
        double cut;
    } const cases[] = {{90.0, 115000.0, 0.0}, {101.5, 2708.333333333335, 2708.3333333333335}, {104.0, 0.0, 25000.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plane);
        reports.values.clear();
        KxDtmDiffModelRun::Choice choice;
        choice.mode = 1;
        choice.planeHeight = c.plane;
        feedback.AnswerNext(-3);
        ASSERT_EQ(Volumes(choice), KxDtmDiffModelRun::Outcome::kDone);
        const QString totals = QStringLiteral("Dtm.CalcVolume1");
        EXPECT_NEAR(reports.Value(totals, QStringLiteral("VOLP")), c.fill, 1e-6 * std::max(c.fill, 1.0));
        EXPECT_NEAR(reports.Value(totals, QStringLiteral("VOLN")), c.cut, 1e-6 * std::max(c.cut, 1.0));
    }
}

TEST_F(KxDtmDiffModelRunTest, VolumesAgainstTheModelOfAnotherOpenProject)
{
    ASSERT_NE(open.AddPlane(QStringLiteral("Voraufnahme"), {95.0}), nullptr);
    KxDtmDiffModelRun::Choice choice;
    choice.mode = 1;
    choice.earlier = KxDtmOtherModels::GetOtherDtm(0, own->Dtm(), open.List());
    ASSERT_NE(choice.earlier, nullptr);
    ASSERT_EQ(Volumes(choice), KxDtmDiffModelRun::Outcome::kDone);
    const QString totals = QStringLiteral("Dtm.CalcVolume2");
    EXPECT_NEAR(reports.Value(totals, QStringLiteral("VOLP")), 65000.0, 65000.0 * 1e-6);
    EXPECT_NEAR(reports.Value(totals, QStringLiteral("VOLN")), 0.0, 1e-6);
}

TEST_F(KxDtmDiffModelRunTest, ThePlaneHeightIsTheMiddleOfTheModelsRange)
{
    EXPECT_NEAR(KxDtmDiffModelRun::ProposedPlaneHeight(*own->Dtm()), 101.5, 1e-9);
}

TEST_F(KxDtmDiffModelRunTest, TheDetailedReportFallsBackToTheStandardOneOnThePlane)
{
    KxDtmDiffModelRun::Choice choice;
    choice.mode = 1;
    choice.reportKind = 1;
    choice.planeHeight = 90.0;
    choice.earlierShift = 3.0;
    choice.borderEarlier = choice.holesEarlier = true;
    const KxDtmVolumeOptions options = KxDtmDiffModelRun::Options(choice);
    EXPECT_EQ(options.listMode, 0);
    EXPECT_EQ(options.volumes.earlierHeight, 90.0) << "the plane's height, not the earlier shift";
    EXPECT_FALSE(options.volumes.borderEarlier);
    EXPECT_FALSE(options.volumes.excludeHolesEarlier);
    ASSERT_EQ(Volumes(choice), KxDtmDiffModelRun::Outcome::kDone);
    EXPECT_TRUE(reports.written.contains(QStringLiteral("Dtm.CalcVolume1")));
    EXPECT_FALSE(reports.written.contains(QStringLiteral("Dtm.CalcVolume3")));

    choice.mode = 0;
    EXPECT_EQ(KxDtmDiffModelRun::Options(choice).listMode, -1) << "the difference model lists nothing";
}

TEST_F(KxDtmDiffModelRunTest, DisjointModelsAreRefusedWithoutAnythingElse)
{
    KxDtmPlaneGround apart{95.0};
    apart.x0 = 1000.0;
    ASSERT_NE(open.AddPlane(QStringLiteral("Woanders"), apart), nullptr);
    KxDtmDiffModelRun::Choice choice;
    choice.mode = 1;
    choice.reb = true;
    choice.earlier = KxDtmOtherModels::GetOtherDtm(0, own->Dtm(), open.List());
    EXPECT_EQ(Volumes(choice), KxDtmDiffModelRun::Outcome::kNoOverlap);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxDtmDiffModelRun::kNoOverlap);
    EXPECT_EQ(feedback.Messages()[0],
              QStringLiteral("Die beiden DGM überlappen sich nicht.\n\nPrüfen Sie bitte die Koordinatensysteme."));
    EXPECT_TRUE(reports.written.isEmpty());
    EXPECT_TRUE(feedback.Percents().isEmpty()) << "nothing was computed";
}
TEST_F(KxDtmDiffModelRunTest, TheRebOutputIsWrittenAfterTheVolumesAndNamedToTheUser)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Nachaufnahme.10D"));
    KxDtmDiffModelRun::Choice choice;
    choice.mode = 1;
    choice.reb = true;
    choice.planeHeight = 90.0;
    ASSERT_EQ(KxDtmDiffModelRun::Run(*own->Dtm(), choice, path, QStringLiteral("30.12.2026"), QStringLiteral("15:20"),
                                     &reports, KxCoreServices::Get().GetStdType(), feedback),
              KxDtmDiffModelRun::Outcome::kDone);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    EXPECT_EQ(lines.value(0), QByteArray("00 ORTELA 22.013    Nachaufnahme\r"));
    EXPECT_TRUE(lines.contains(QByteArray("57             85000     50000     25000\r"))) << "the plane is lowest";
    // The later shift of 0 is blank, the plane height stands in the earlier field.
    EXPECT_TRUE(lines.contains(QByteArray("59    100                               20") + QByteArray(10, ' ') +
                               QByteArray("   90000\r")));
    EXPECT_EQ(lines.count(QByteArray("99\r")), 1);
    ASSERT_FALSE(feedback.Messages().isEmpty());
    EXPECT_EQ(
        feedback.Messages().back(),
        QStringLiteral("Für die Kontrollberechnung nach REB 22.013 wurde die Datei \n\n%1\n\nerzeugt.").arg(path));
}

TEST_F(KxDtmDiffModelRunTest, AStoppedPairingLeavesNoFileAfterTheVolumes)
{
    ASSERT_NE(open.AddPlane(QStringLiteral("Voraufnahme"), {95.0}), nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Nachaufnahme.10D"));
    DiffRunStopAfterQuestion stopping;
    stopping.AnswerNext(-3);
    KxDtmDiffModelRun::Choice choice;
    choice.mode = 1;
    choice.reb = true;
    choice.earlier = KxDtmOtherModels::GetOtherDtm(0, own->Dtm(), open.List());
    EXPECT_EQ(KxDtmDiffModelRun::Run(*own->Dtm(), choice, path, QString(), QString(), &reports,
                                     KxCoreServices::Get().GetStdType(), stopping),
              KxDtmDiffModelRun::Outcome::kRebStopped);
    EXPECT_TRUE(reports.written.contains(QStringLiteral("Dtm.CalcVolume2"))) << "the volumes are listed";
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(stopping.Questions().size(), 1) << "no warning and no file message after the stop";
}
} // namespace kxdtmdiffmodelruntest
