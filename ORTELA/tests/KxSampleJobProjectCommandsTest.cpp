// The project window's commands on the sample job's observations and network, run through the window as the menu
// runs them: the geoid editors open as the running task, "Entfernen" removes the polar or the GNSS observations.
// None of them answers "nicht verfügbar".

#include "KxGeoRegisterResources.h"
#include "KxNetRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "KxTestEnv.h"
#include "OrtelaTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "geoid/ui/KxGeoidEditDialog.h"
#include "geoid/ui/KxGeoidFileDialog.h"
#include "platform/KxIds.h"
#include "project/KxProjectFacts.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxMainView.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxsamplejobprojectcommandstest
{
/// The sample job opened by the program from a copy of its folder, its commands sent to its project window.
class KxSampleJobProjectCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        KxNetRegisterResources();
        ASSERT_TRUE(dir.isValid());
        const QDir sample(kxtest::DataFolder() + QStringLiteral("/../../../data/samples/Musterhausen/"));
        for (const QString& name : sample.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(sample.filePath(name), QDir(dir.path()).filePath(name))) << name.toStdString();
        app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
        ASSERT_TRUE(app.InitInstance({QDir(dir.path()).filePath(QStringLiteral("Musterhausen.KX"))}));
        ASSERT_EQ(app.GetCoorDocCount(), 1);
        project = app.GetCoorDoc(0)->GetBase();
        frame = app.GetCoorDoc(0)->GetFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->GetMainView(), nullptr);
    }
    void TearDown() override
    {
        if (frame && frame->GetMainView()) frame->GetMainView()->SetRunningTask(nullptr, 0);
    }
    void Command(unsigned id) { frame->OnCmdMsg(id, kxw::CN_COMMAND); }
    KxTaskDialog* RunningTask() const { return frame->GetMainView()->GetTaskDialog(); }
    void ExpectAvailable() const
    {
        for (const QString& message : feedback.Messages())
            EXPECT_FALSE(message.contains(QStringLiteral("nicht verfügbar"))) << message.toStdString();
    }

    ortelatest::TempDataHome data;
    QTemporaryDir dir;
    ortelatest::TestOrtela app;
    KxCoorBase* project = nullptr;
    KxCoorFrame* frame = nullptr;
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
    frame->GetMainView()->SetRunningTask(nullptr, 0);
    Command(34251);
    EXPECT_NE(dynamic_cast<KxGeoidFileDialog*>(RunningTask()), nullptr)
        << feedback.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(frame->GetMainView()->IsRunningTask(34251));
    ExpectAvailable();
}

TEST_F(KxSampleJobProjectCommandsTest, RemovingThePolarObservationsKeepsTheGnssOnes)
{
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
} // namespace kxsamplejobprojectcommandstest
