// The dialog of the structure comparison: "Compare Structures" lists the epoch files of the folder by date with the
// first and the last two ticked, a choice of one epoch is refused with its message and the dialog stays open, OK
// with two writes the list and ends the dialog; another folder chosen through the button is read anew. Reached from
// the project's network part as "CompareStructures".

#include "KxNetRegisterResources.h"
#include "KxNetTestProject.h"
#include "KxTestEnv.h"
#include "api/KxTaskCall.h"
#include "deformation/ui/KxCompareStructuresDialog.h"
#include "facade/KxNetFacade.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <QTemporaryDir>
#include <tuple>
#include <gtest/gtest.h>

void KxNetInstallTaskDialogs();

namespace kxcomparestructuresdialogtest
{
// The path carries no trailing slash, so a file name is appended with its own, as in "/MESS.12B".
QString Folder()
{
    return kxtest::DataPath(QStringLiteral("structures/Track7.A/Bridge.North"));
}

class KxCompareStructuresDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { KxNetRegisterResources(); }
    // Everything the dialog needs is set before DoModal, because that call returns only when the
    // dialog has ended. The dialog lives on this stack frame, so the reference given to the script
    // must not be kept beyond it.
    std::int64_t Run(const std::function<void(KxCompareStructuresDialog&, kxw::test::UiProbe&)>& script)
    {
        KxCompareStructuresDialog dialog(nullptr);
        dialog.SetFeedback(&feedback);
        dialog.SetReports(&reports);
        dialog.SetFolder(Folder());
        // Stands in for the folder picker. It reads chosen at the moment of the click, so a test
        // sets chosen before calling Run, and each caption asked for is kept for checking.
        dialog.SetFolderChoice([this](const QString& caption, const QString&) {
            captions << caption;
            return chosen;
        });
        modal.onModal(KxCompareStructuresDialog::kTemplate, [&](kxw::test::UiProbe& ui) { script(dialog, ui); });
        return dialog.DoModal();
    }
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    kxw::test::ModalDriver modal;
    QString chosen;
    QStringList captions;
};

TEST_F(KxCompareStructuresDialogTest, EpochsByDateAndTwoTickedWriteTheList)
{
    const std::int64_t result = Run([this](KxCompareStructuresDialog& dialog, kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.caption(), QStringLiteral("Compare Structures"));
        EXPECT_TRUE(ui.text(KxCompareStructuresDialog::kFolder).endsWith(QStringLiteral("Bridge.North")));
        KxListCtrl& list = *dialog.List();
        ASSERT_EQ(list.GetItemCount(), 4) << "the project file without a time dated by its name";
        EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("MESS.12B"));
        EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("TRUNC.176"));
        EXPECT_EQ(list.GetItemText(2, 1), QStringLiteral("BR_201805.KX"));
        EXPECT_EQ(list.GetItemText(3, 1), QStringLiteral("MESS.185"));
        // With four epochs, rows 0, 2 and 3 start ticked and only row 1 stays free; that is three,
        // the most a comparison takes.
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(list.GetCheck(row), row == 1 ? 0 : 1) << "the first and the last two";
        // Unticking rows 2 and 3 leaves row 0 alone, one epoch short of the minimum of two.
        list.SetCheck(2, 0);
        list.SetCheck(3, 0);
        ui.click(IDOK);
        // Reading the folder told that the project file holds no data; the choice is refused with its message.
        ASSERT_EQ(feedback.Questions().size(), 2);
        EXPECT_TRUE(feedback.Questions().front().question.Message().contains(QStringLiteral("keine Daten")));
        EXPECT_EQ(feedback.Questions().back().question.textId, 28907u);
        EXPECT_EQ(feedback.Questions().back().question.Message(),
                  QStringLiteral("Please select two or three projects for the comparison."));
        EXPECT_TRUE(ui.window()->IsWindowVisible()) << "stays open";
        // Rows 0 and 3 are now ticked, the oldest and the newest epoch, so the same OK button is
        // accepted this time.
        list.SetCheck(3, 1);
        ui.click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_FALSE(reports.log.isEmpty());
    EXPECT_EQ(reports.log.front(), QStringLiteral("Load Geo.CompareStructs 1"));
    // Two epochs fill the outer places of the list: the older goes to 1, the newer to 3, and place
    // 2 is written with an empty date.
    EXPECT_TRUE(reports.log.contains(QStringLiteral("$DATE1=01.11.2012")));
    EXPECT_TRUE(reports.log.contains(QStringLiteral("$DATE3=15.05.2018")));
    EXPECT_TRUE(reports.log.contains(QStringLiteral("$DATE2=")));
    EXPECT_EQ(reports.log.back(), QStringLiteral("Output 1"));
}

TEST_F(KxCompareStructuresDialogTest, AnotherFolderIsReadAnew)
{
    // The trailing slash is part of the input; the folder text checked below ends in "Track7.A"
    // without it.
    chosen = kxtest::DataPath(QStringLiteral("structures/Track7.A")) + u'/';
    const std::int64_t result = Run([this](KxCompareStructuresDialog& dialog, kxw::test::UiProbe& ui) {
        ASSERT_EQ(dialog.List()->GetItemCount(), 4);
        ui.click(KxCompareStructuresDialog::kBrowse);
        EXPECT_EQ(captions, QStringList{QStringLiteral("Open folder of Structures")});
        // The count falls from 4 to 0, so rows of the former folder are dropped rather than added
        // to.
        EXPECT_EQ(dialog.List()->GetItemCount(), 0) << "the track folder holds no epoch file";
        EXPECT_TRUE(ui.text(KxCompareStructuresDialog::kFolder).endsWith(QStringLiteral("Track7.A")));
        ui.click(IDOK);
        ASSERT_FALSE(feedback.Questions().empty());
        EXPECT_EQ(feedback.Questions().back().question.textId, 28907u) << "no epoch to choose";
        // The refused OK leaves the dialog open, so the script has to end it itself for DoModal to
        // return.
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // Neither the refused OK nor the cancel may start a report.
    EXPECT_TRUE(reports.log.isEmpty());
}

// A project file of the folder comes in as an epoch of its own, dated by its name (it stores no time), with its
// observer, temperatures and the points that have heights; the open projects stay as they were.
TEST_F(KxCompareStructuresDialogTest, AProjectFileIsAnEpochWithItsObserverTemperaturesAndHeights)
{
    // A temporary folder takes the saved project, which keeps the shared test data unchanged.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QFile::copy(Folder() + QStringLiteral("/MESS.12B"), folder.filePath(QStringLiteral("MESS.12B"))));
    {
        // The inner scope ends the project before the dialog runs, so the epoch can only come from
        // the saved file.
        KxTestProject project;
        const tag_OBJINFO info;
        // Only the first element names std::tuple; the list's type is deduced from it and the
        // other braces convert to it.
        for (const auto& [name, x, z, validity] : {std::tuple{"M1", 10.0, 101.2345, 7u}, {"M2", 30.0, 99.5, 7u},
                                                   {"L9", 50.0, 0.0, 3u}}) {
            // A fresh mode for each point keeps a value written through the pointer from reaching
            // the next one.
            int mode = 0;
            project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(x, 20, z), validity, info, &mode, feedback);
        }
        project.SetSurvey(QStringLiteral("Meier"), 18.5, 12.5); // the file keeps one decimal
        ASSERT_EQ(project.SaveAs(folder.filePath(QStringLiteral("BR_201805.KX")), feedback), 1);
        project.Release(feedback);
    }
    chosen = folder.path() + u'/';
    const std::int64_t result = Run([&](KxCompareStructuresDialog& dialog, kxw::test::UiProbe& ui) {
        ui.click(KxCompareStructuresDialog::kBrowse);
        KxListCtrl& list = *dialog.List();
        ASSERT_EQ(list.GetItemCount(), 2);
        // The name BR_201805.KX gives year 2018 and month 05, and the day becomes the first:
        // 01.05.2018.
        EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("BR_201805.KX")) << "May 2018, after November 2012";
        // Nothing is ticked by hand here; with two rows the default choice already covers both.
        ui.click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // The project is the second of two epochs and therefore lands in place 3, not 2. The
    // temperatures are written with six decimals, so 18.5 reads 18.500000.
    for (const char* line : {"$DATE3=01.05.2018", "$USER3=Meier", "AIRTEMP3=18.500000", "CONCTEMP3=12.500000"})
        EXPECT_TRUE(reports.log.contains(QString::fromLatin1(line))) << line << "\n"
                                                                    << reports.log.join(u'\n').toStdString();
    EXPECT_TRUE(reports.log.contains(QStringLiteral("$NAME=M1"))) << reports.log.join(u'\n').toStdString();
}

// No network is created before the call; the facade gets the project alone.
TEST(KxCompareStructuresTask, TheNetworkPartOffersTheComparisonWithoutANetwork)
{
    KxNetRegisterResources();
    KxNetInstallTaskDialogs();
    KxNetTestProject project;
    KxNetFacade facade(project);
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
    modal.onModal(KxCompareStructuresDialog::kTemplate, [](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.caption(), QStringLiteral("Compare Structures"));
        ui.dialog()->EndDialog(IDCANCEL);
    });
    KxTaskCall call;
    call.function = QStringLiteral("CompareStructures");
    call.feedback = &feedback;
    EXPECT_EQ(facade.RunTask(call), nullptr);
    // A cancelled dialog leaves result at 0, so available is what shows that the task name was
    // accepted.
    EXPECT_TRUE(call.available);
    EXPECT_EQ(call.result, 0) << "cancelled";
}
} // namespace kxcomparestructuresdialogtest
