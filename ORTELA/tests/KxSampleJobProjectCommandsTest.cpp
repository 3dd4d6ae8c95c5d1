// The project window's commands on the sample job's observations and network, run through the window as the menu
// runs them: the geoid editors open as the running task, "Entfernen" removes the polar or the GNSS observations,
// the GNSS loop closures ask for their options and list (a loop closed by one more baseline with its
// misclosure), the network's title is asked for and taken over, and the network is removed (a changed one only
// after the save question). None of them answers "nicht verfügbar".

#include "KxGeoRegisterResources.h"
#include "KxNetRegisterResources.h"
#include "KxTestEnv.h"
#include "OrtelaTestSupport.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "editor/ui/KxEditCtrl.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxNetFacade.h"
#include "facade/KxNetTitleDecision.h"
#include "framework/ui/KxTextView.h"
#include "geoid/ui/KxGeoidEditDialog.h"
#include "geoid/ui/KxGeoidFileDialog.h"
#include "gps/KxGpsData.h"
#include "gps/KxGpsStation.h"
#include "gps/ui/KxGpsLoopsDialog.h"
#include "network/KxNetwork.h"
#include "platform/KxIds.h"
#include "project/KxProjectFacts.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxMainView.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QDir>
#include <QFile>
#include <QPoint>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxsamplejobprojectcommandstest
{
/// The sample job opened by the program from a copy of its folder, its commands sent to its project window.
class KxSampleJobProjectCommandsTest : public ::testing::Test
{
protected:
    // A failed ASSERT here leaves SetUp at once and googletest then skips the test body but still
    // runs TearDown. The tests may therefore use project and frame without checking them, while
    // TearDown may not.
    void SetUp() override
    {
        KxGeoRegisterResources();
        KxNetRegisterResources();
        ASSERT_TRUE(dir.isValid());
        const QDir sample(kxtest::DataFolder() + QStringLiteral("/../../../data/samples/Musterhausen/"));
        // Working on a copy keeps the committed sample unchanged whatever a command writes next to
        // the project. QDir::Files leaves subfolders out, and QFile::copy returns false rather
        // than overwrite an existing file.
        for (const QString& name : sample.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(sample.filePath(name), QDir(dir.path()).filePath(name))) << name.toStdString();
        app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
        ASSERT_TRUE(app.InitInstance({QDir(dir.path()).filePath(QStringLiteral("Musterhausen.KX"))}));
        ASSERT_EQ(app.GetCoorDocCount(), 1);
        // Both pointers are borrowed from the program's first document; the fixture does not
        // delete them. The count of 1 checked above makes index 0 the job just opened.
        project = app.GetCoorDoc(0)->GetBase();
        frame = app.GetCoorDoc(0)->GetFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->GetMainView(), nullptr);
    }
    // Ends a task that a test left open, such as a geoid editor, while the window and the program
    // still exist. The checks are needed because frame stays null when SetUp stops early.
    void TearDown() override
    {
        if (frame && frame->GetMainView()) frame->GetMainView()->SetRunningTask(nullptr, 0);
    }
    // Sends the command straight to the frame and hands nothing back, so a test judges it by its
    // effects: the running task, the project's data or the recorded messages.
    void Command(unsigned id) { frame->OnCmdMsg(id, kxw::CN_COMMAND); }
    KxTaskDialog* RunningTask() const { return frame->GetMainView()->GetTaskDialog(); }
    // Looks the network up anew on each call, so after a removal it gives null instead of an old
    // pointer. A null from GetNet passes through the cast as null.
    KxNetwork* Network() const
    {
        auto* net = dynamic_cast<KxNetFacade*>(project->GetNet(0));
        return net ? net->GetNetwork() : nullptr;
    }
    // Searches the messages recorded so far, not just those of the last command, so one call after
    // several commands covers them all.
    void ExpectAvailable() const
    {
        for (const QString& message : feedback.Messages())
            EXPECT_FALSE(message.contains(QStringLiteral("nicht verfügbar"))) << message.toStdString();
    }

    // Members are destroyed in reverse order: the data home and the job folder are declared before
    // the program so that they outlive it.
    ortelatest::TempDataHome data;
    QTemporaryDir dir;
    ortelatest::TestOrtela app;
    KxCoorBase* project = nullptr;
    KxCoorFrame* frame = nullptr;
    // Bound to a member of app, so it must be declared after app.
    KxRecordingFeedback& feedback = app.feedback;
    kxw::test::ModalDriver modal;
};

TEST_F(KxSampleJobProjectCommandsTest, TheGeoidCommandsOpenTheEditorAndTheFileEditor)
{
    Command(34250);
    EXPECT_NE(dynamic_cast<KxGeoidEditDialog*>(RunningTask()), nullptr)
        << feedback.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(frame->GetMainView()->IsRunningTask(34250));
    ExpectAvailable();
    // Ends the first editor so that the second command starts with no running task, as the first
    // did.
    frame->GetMainView()->SetRunningTask(nullptr, 0);
    Command(34251);
    EXPECT_NE(dynamic_cast<KxGeoidFileDialog*>(RunningTask()), nullptr)
        << feedback.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(frame->GetMainView()->IsRunningTask(34251));
    ExpectAvailable();
}

TEST_F(KxSampleJobProjectCommandsTest, RemovingThePolarObservationsKeepsTheGnssOnes)
{
    // Kind 2 stands for the polar observations and kind 3 for the GNSS ones. Asserting 1
    // beforehand makes the 0 after the command proof of a removal.
    ASSERT_EQ(project->GetGeo(0)->HasData(2), 1);
    Command(34288);
    ExpectAvailable();
    EXPECT_EQ(project->GetGeo(0)->HasData(2), 0);
    EXPECT_EQ(project->GetGeo(0)->HasData(3), 1);
    EXPECT_FALSE(KxProjectFacts::Of(project).polarData);
    frame->GetMainView()->Undo();
    EXPECT_EQ(project->GetGeo(0)->HasData(2), 1) << "one undo step brings the stations back";
}

TEST_F(KxSampleJobProjectCommandsTest, RemovingTheGnssObservationsKeepsThePolarOnes)
{
    ASSERT_EQ(project->GetGeo(0)->HasData(3), 1);
    Command(34300);
    ExpectAvailable();
    EXPECT_EQ(project->GetGeo(0)->HasData(3), 0);
    EXPECT_EQ(project->GetGeo(0)->HasData(2), 1);
    EXPECT_FALSE(KxProjectFacts::Of(project).gnssData);
    frame->GetMainView()->Undo();
    EXPECT_EQ(project->GetGeo(0)->HasData(3), 1) << "one undo step brings the stations back";
}

TEST_F(KxSampleJobProjectCommandsTest, TheGnssLoopClosuresAskForTheirOptionsAndFindNoLoopInARadialSurvey)
{
    // Every baseline of the job starts at the reference station: no loop closes.
    modal.onModal(KxGpsLoopsDialog::kTemplateId, [](kxw::test::UiProbe& dialog) { dialog.click(IDOK); });
    // The dialog is modal and runs inside this call, so its handler has to be registered before.
    Command(34294);
    ExpectAvailable();
    // Comparing the whole list also fails if the dialog opens twice or another one appears.
    EXPECT_EQ(modal.dialogs(), QList<unsigned>{KxGpsLoopsDialog::kTemplateId});
    EXPECT_TRUE(feedback.Messages().join(u'\n').contains(QStringLiteral("Es wurden keine Vektorschleifen gefunden.")))
        << feedback.Messages().join(u'\n').toStdString();
}

TEST_F(KxSampleJobProjectCommandsTest, ABaselineBetweenTwoRoversClosesALoopThatIsListed)
{
    // The true vector from 301 to 302 (the difference of the job's true baselines from 100): with the measured
    // baselines 100-301 and 100-302 of the job's file the loop misses by (-2.5, 1.9, 2.6) mm, 4.1 mm in all.
    KxGpsData* gps = dynamic_cast<KxGeoFacade*>(project->GetGeo(0))->GetGpsData(0);
    ASSERT_NE(gps, nullptr);
    KxGpsStationRecord record;
    record.name = QStringLiteral("301");
    KxGpsStation station(gps->GetPoints(), record);
    KxGpsTarget vector;
    vector.name = QStringLiteral("302");
    vector.flags = kxGpsVector | kxGpsSigmas;
    // Baseline 100-302 minus 100-301, for example 136.4095 - 143.2022 = -6.7927 and 239.2904 -
    // 78.3858 = 160.9046.
    vector.d[0] = -6.7927, vector.d[1] = 160.9046, vector.d[2] = -8.9183;
    vector.s[0] = vector.s[1] = vector.s[2] = 0.003;
    station.InsertTarget(0, vector);
    // With this station the job holds 100-301, 301-302 and 100-302, the three sides of one
    // triangle.
    gps->ReplaceStation(-1, station, -1, false);
    modal.onModal(KxGpsLoopsDialog::kTemplateId, [](kxw::test::UiProbe& dialog) { dialog.click(IDOK); });
    Command(34294);
    ExpectAvailable();
    // A search without a result would leave its message here, so an empty record means a loop was
    // found.
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    const KxTextView* shown = app.GetReports(1)->GetListWnd();
    ASSERT_NE(shown, nullptr) << "the list is shown";
    const QString list = shown->GetEditCtrl()->GetText();
    // The root of 2.5² + 1.9² + 2.6² = 16.62 is 4.08 mm, listed in metres with four decimals as
    // 0.0041.
    EXPECT_TRUE(list.contains(QStringLiteral("Widerspruch  0.0041"))) << list.toStdString();
}

TEST_F(KxSampleJobProjectCommandsTest, CancellingTheGnssLoopOptionsListsNothing)
{
    modal.onModal(KxGpsLoopsDialog::kTemplateId, [](kxw::test::UiProbe& dialog) { dialog.click(IDCANCEL); });
    Command(34294);
    ExpectAvailable();
    // Neither a result nor the message about missing loops may follow a cancelled dialog.
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}

TEST_F(KxSampleJobProjectCommandsTest, TheNetworkTitleIsAskedForAndTakenOver)
{
    ASSERT_NE(Network(), nullptr);
    QString offered;
    QPoint at;
    feedback.DecideWith([&offered, &at](KxDecision& decision) {
        auto* title = dynamic_cast<KxNetTitleDecision*>(&decision);
        // Returning false declines any other decision, so this handler answers the title question
        // alone.
        if (!title) return false;
        // Read before the new title is written below, since the same field carries the suggestion
        // in and the answer out.
        offered = title->title;
        at = title->position;
        title->title = QStringLiteral("Lagenetz Musterhausen");
        return true;
    });
    const QString before = Network()->GetTitle();
    Command(34374);
    ExpectAvailable();
    EXPECT_EQ(offered, before);
    // A view whose corner is at (200, 150) on the screen expects the question at (210, 160).
    EXPECT_EQ(at, frame->GetMainView()->GetWindowRect().topLeft() + QPoint(10, 10)) << "just inside the view";
    EXPECT_EQ(Network()->GetTitle(), QStringLiteral("Lagenetz Musterhausen"));
}

TEST_F(KxSampleJobProjectCommandsTest, AnUnchangedNetworkIsRemovedWithoutAQuestion)
{
    ASSERT_TRUE(KxProjectFacts::Of(project).validNet);
    Command(34353);
    ExpectAvailable();
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_FALSE(KxProjectFacts::Of(project).validNet);
    EXPECT_EQ(Network(), nullptr);
}

TEST_F(KxSampleJobProjectCommandsTest, AChangedNetworkIsRemovedOnlyPastTheSaveQuestion)
{
    // Sets the changed mark directly; no real edit is needed to bring up the save question.
    project->GetNet(0)->SetModified(1);
    // The answer is queued first because the question is asked while the command runs. Cancelling
    // must leave the network in place.
    feedback.AnswerNext(0); // "&Abbrechen"
    Command(34353);
    ExpectAvailable();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().join(u'\n').contains(QStringLiteral("Soll es gespeichert werden?")));
    EXPECT_TRUE(KxProjectFacts::Of(project).validNet);
    feedback.AnswerNext(-2); // "&Nein"
    Command(34353);
    EXPECT_FALSE(KxProjectFacts::Of(project).validNet) << "not saved, but removed";
}

// "Punkt entfernen" takes the active point out of the network and "Punkt hinzufügen" puts it back, each in one undo
// step; neither answers "nicht verfügbar".
TEST_F(KxSampleJobProjectCommandsTest, TheActivePointLeavesAndJoinsTheNetworkWithUndo)
{
    const auto inNetwork = [this](std::int64_t point) { return project->GetNet(0)->ContainsPoint(point) != 0; };
    const std::int64_t point = project->GetPointIndex(QStringLiteral("301"));
    ASSERT_GE(point, 0);
    ASSERT_TRUE(inNetwork(point));
    // Leaves 301 as the single active point, so the command cannot act on others.
    project->ClearActivated();
    project->ActivateItem(0, point);
    Command(34369);
    ExpectAvailable();
    EXPECT_FALSE(inNetwork(point)) << "removed";
    frame->GetMainView()->Undo();
    EXPECT_TRUE(inNetwork(point)) << "the undo brings it back";
    // Removes the point again, since the undo put it back and joining needs a point outside the
    // network.
    Command(34369);
    // Activates the point afresh, so the test does not depend on the activation surviving the
    // removal.
    project->ClearActivated();
    project->ActivateItem(0, point);
    Command(34346);
    ExpectAvailable();
    EXPECT_TRUE(inNetwork(point)) << "joined again";
}
} // namespace kxsamplejobprojectcommandstest
