// The job's computations run from the project window's menus, as a surveyor runs them over the job, reproduce its
// true values (data/samples/README.md) in the list file that they write: the traverse ("Berechnen > Polygonzug >
// In Lage..."), the plan adjustment ("Netz > Ausgleichen..."), the volume between the village and the pit ("DGM >
// Berechne > Volumen..." in the pit's project) and the alignments' stationing ("Achsen > Verzeichnis...",
// "Protokoll...").

#include "KxGeoRegisterResources.h"
#include "KxNetRegisterResources.h"
#include "KxNetTestWizardWalk.h"
#include "KxSampleJobTruth.h"
#include "KxTraverseTestSupport.h"
#include "OrtelaTestSupport.h"
#include "axistasks/ui/KxAxisTableDialog.h"
#include "geometry/KxPoint.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxMainView.h"
#include "tasks/ui/KxDiffModelDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "traverse/ui/KxTravPage1.h"
#include "traverse/ui/KxTravPage5.h"
#include "traverse/ui/KxTraverse2dDialog.h"
#include "wizard/ui/KxAdjustDialog.h"
#include "wizard/ui/KxAdjustPage4.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

namespace kxsamplejobmenuresultstest
{
using namespace kxsamplejobtruth;

/// The position (the last two figures, or the first two) of the list row of the point in the table that follows
/// the heading; far off when the row is missing.
KxPoint SampleJobListedPoint(const QString& list, const QString& heading, const char* name, bool last)
{
    const qsizetype table = list.indexOf(heading);
    if (table < 0) return {1e100, 1e100};
    const QStringList figures = SampleJobListRow(list.mid(table), QString::fromLatin1(name) + QLatin1Char(' '));
    if (figures.size() < 2) return {1e100, 1e100};
    const qsizetype at = last ? figures.size() - 2 : 0;
    return {figures[at].toDouble(), figures[at + 1].toDouble()};
}

/// Each point's listed position in the table after the heading lies within `bound` (m) of its true one.
template <std::size_t N>
void ExpectListed(const QString& list, const QString& heading, const SampleJobPoint (&points)[N], bool last,
                  double bound)
{
    for (const SampleJobPoint& p : points) {
        const KxPoint listed = SampleJobListedPoint(list, heading, p.name, last);
        EXPECT_LT(std::hypot(listed.x - p.east, listed.y - p.north), bound) << p.name << "\n" << list.toStdString();
    }
}

/// The job opened by the program from a copy of its folder (the village, and with `pit` the later survey as
/// well), its commands sent to a project window.
class KxSampleJobMenuResults : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        KxNetRegisterResources();
        ASSERT_TRUE(dir.isValid());
        const QStringList failed = SampleJobCopyInto(dir.path());
        ASSERT_TRUE(failed.isEmpty()) << failed.join(u' ').toStdString();
        app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
    }
    void TearDown() override
    {
        for (KxCoorFrame* frame : frames)
            if (frame->GetMainView()) frame->GetMainView()->SetRunningTask(nullptr, 0);
    }
    /// Opens the projects and gives each one's window.
    void Open(const QStringList& names)
    {
        QStringList files;
        for (const QString& name : names)
            files.append(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(app.InitInstance(files));
        ASSERT_EQ(app.GetCoorDocCount(), names.size());
        for (int i = 0; i < app.GetCoorDocCount(); ++i) {
            frames.append(app.GetCoorDoc(i)->GetFrame());
            ASSERT_NE(frames.back(), nullptr);
            ASSERT_NE(frames.back()->GetMainView(), nullptr);
        }
    }
    /// The window of the project of the title.
    KxCoorFrame* Window(const QString& title) const
    {
        for (int i = 0; i < app.GetCoorDocCount(); ++i)
            if (app.GetCoorDoc(i)->GetTitle() == title) return app.GetCoorDoc(i)->GetFrame();
        return nullptr;
    }
    static KxTaskDialog* Run(KxCoorFrame& frame, unsigned id)
    {
        frame.OnCmdMsg(id, kxw::CN_COMMAND);
        return frame.GetMainView()->GetTaskDialog();
    }
    QString List() { return SampleJobListFile(*app.GetReports(1)); }

    ortelatest::TempDataHome data;
    QTemporaryDir dir;
    ortelatest::TestOrtela app;
    QList<KxCoorFrame*> frames;
    KxRecordingFeedback& feedback = app.feedback;
    kxw::test::ModalDriver modal;
};

TEST_F(KxSampleJobMenuResults, TheTraverseListsItsTruePoints)
{
    Open({QStringLiteral("Musterhausen.KX")});
    auto* wizard = dynamic_cast<KxTraverse2dDialog*>(Run(*frames.front(), 34343));
    ASSERT_NE(wizard, nullptr) << feedback.Messages().join(u'\n').toStdString();
    kxtraversetest::TypeSequence(*wizard->SequencePage(), {"100", "201", "202", "203", "102"});
    for (int page = 0; page < 5; ++page) {
        ASSERT_EQ(wizard->GetPageIndex(), page);
        kxtraversetest::Press(*wizard->GetPage(page), IDOK);
    }
    ASSERT_EQ(wizard->GetPageIndex(), 5);
    ASSERT_EQ(wizard->ComputationPage()->IsComputed(), 1);
    // The points are taken over; the protocol goes to the list file then.
    kxtraversetest::Press(*wizard->ComputationPage(), IDOK);
    // 430 m of traverse with ±0.3 mgon and ±(1 mm + 1 ppm): about a millimetre. The points stand at the ends of
    // their rows.
    const QString list = List();
    ExpectListed(list, QStringLiteral("Richtungswinkel  Strecke"), kSampleJobTraversePoints, true, 0.004);
    // The distances are ground distances that the traverse reduces into the grid: its linear misclosure is that of
    // the noise, a few millimetres (it was 0.109 m when grid distances were reduced once more, by 0.256 per mille).
    const QStringList closure = SampleJobListRow(list, QStringLiteral("Richtungswinkel am Ende"));
    ASSERT_EQ(closure.size(), 5) << list.toStdString();
    EXPECT_LT(closure[3].toDouble(), 0.005) << "fs";
    EXPECT_LT(std::fabs(closure[1].toDouble()), 0.005) << "fy";
    EXPECT_LT(std::fabs(closure[2].toDouble()), 0.005) << "fx";
}

TEST_F(KxSampleJobMenuResults, ThePlanAdjustmentListsTheTrueNetworkPoints)
{
    Open({QStringLiteral("Musterhausen.KX")});
    auto* wizard = dynamic_cast<KxAdjustDialog*>(Run(*frames.front(), 34347));
    ASSERT_NE(wizard, nullptr) << feedback.Messages().join(u'\n').toStdString();
    wizard->SetFeedback(&feedback);
    KxNetTestWalkToCoordinates(*wizard, feedback);
    // The coordinates are applied and the wizard ends; the protocol goes to the list file then.
    kxw::test::UiProbe(wizard->CoordinatesPage()).click(KxAdjustPage4::kApply);
    kxtraversetest::Press(*wizard->CoordinatesPage(), IDOK);
    kxtraversetest::Press(*wizard->PlanPage(), IDOK);
    // Distances of 100 to 250 m at ±(1 mm + 1 ppm), directions at ±0.3 mgon: about a millimetre. The adjusted
    // coordinates open their rows.
    ExpectListed(List(), QStringLiteral("Ausgeglichene Koordinaten"), kSampleJobNetworkPoints, false, 0.003);
}

TEST_F(KxSampleJobMenuResults, TheVolumeOfThePitAgainstTheVillageIsItsFrustum)
{
    Open({QStringLiteral("Musterhausen.KX"), QStringLiteral("Baugrube.KX")});
    KxCoorFrame* pit = Window(QStringLiteral("Baugrube"));
    ASSERT_NE(pit, nullptr);
    auto* dialog = dynamic_cast<KxDiffModelDialog*>(Run(*pit, 34163));
    ASSERT_NE(dialog, nullptr) << feedback.Messages().join(u'\n').toStdString();
    dialog->SetFeedback(&feedback);
    feedback.AnswerNext(-3); // no difference model after the volumes
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
    const QString list = List();
    // The frustum of the README: 3 / 6 x (20² + 10² + 4 x 15²) over the rim's 20 m square, no fill.
    const QStringList cut = SampleJobListRow(list, QStringLiteral("Abtrag"));
    const QStringList fill = SampleJobListRow(list, QStringLiteral("Auftrag"));
    ASSERT_EQ(cut.size(), 4) << list.toStdString();
    ASSERT_EQ(fill.size(), 4) << list.toStdString();
    EXPECT_EQ(cut[0], QStringLiteral("400.000"));
    EXPECT_EQ(cut[2], QStringLiteral("449.857"));
    EXPECT_EQ(cut[3], QStringLiteral("700.000"));
    EXPECT_EQ(fill[3], QStringLiteral("0.000"));
}

TEST_F(KxSampleJobMenuResults, TheAlignmentDirectoryListsTheTrueStationsAndEnds)
{
    Open({QStringLiteral("Musterhausen.KX")});
    auto* dialog = dynamic_cast<KxAxisTableDialog*>(Run(*frames.front(), 34187));
    ASSERT_NE(dialog, nullptr) << feedback.Messages().join(u'\n').toStdString();
    dialog->SetFeedback(feedback);
    for (int row = 0; row < dialog->GetList()->GetItemCount(); ++row)
        dialog->GetList()->SetCheck(row, 1);
    feedback.AnswerNext(0); // without the join differences
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(KxAxisTableDialog::kListing), 0);
    const QString list = List();
    SampleJobExpectAlignmentEnds(List());
}
} // namespace kxsamplejobmenuresultstest
