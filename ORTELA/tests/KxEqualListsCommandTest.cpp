// The list commands of equal points on a real project opened in the program: "&Gleiche Punktnamen" (34046) lists the
// two runs of equal names and nothing else, "&Lagegleiche Punkte..." (34045) asks its tolerances and lists the
// points within them; cancelling the tolerances lists nothing. The project stays unchanged.

#include "OrtelaLibraryFixtures.h"
#include "OrtelaTestSupport.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "platform/KxMessages.h"
#include "ptnames/ui/KxEqualGroupList.h"
#include "platform/KxIds.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxMainView.h"
#include "ptnames/KxEqualPosDecision.h"
#include "ptnames/ui/KxEqualNameDialog.h"
#include "ptnames/ui/KxEqualPosDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxequallistscommandtest
{
using ortelatest::TestOrtela;

// Each test starts the whole program on a writable copy of a project with six points, named 10,
// 10, 11, 11, 12 and 13. Commands go to the main window as WM_COMMAND messages, and SendMessage
// returns only when they are handled, so answers to any question must be arranged beforehand. Run
// serves the commands that write a list file and returns its text; the last test looks at the
// dialogs that the task commands place in the view instead.
struct EqualListsCommandTest : testing::Test
{
    void SetUp() override
    {
        for (const char* extension : {".KX", ".L"}) {
            const QString name = QStringLiteral("equal") + QString::fromLatin1(extension);
            const QString target = QDir(folder.path()).filePath(name);
            ASSERT_TRUE(QFile::copy(ortelatest::LibraryDataPath(QStringLiteral("Kx_Draw"), QStringLiteral("ptnames/") + name),
                                    target));
            // QFile::copy takes over the permissions of the source, so a read-only data file would
            // give a read-only copy.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
        // Set before InitInstance so that the value is already there when the program starts.
        app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
        ASSERT_TRUE(app.InitInstance({}));
        ASSERT_NE(app.OpenDocumentFile(QDir(folder.path()).filePath(QStringLiteral("equal.KX"))), nullptr);
        ASSERT_EQ(app.GetCoorDocCount(), 1);
        project = app.GetCoorDoc(0)->GetBase();
        ASSERT_NE(project, nullptr);
        ASSERT_EQ(project->GetPointCount(), 6);
    }
    /// Runs the command of the project window and answers the list file's new text.
    QString Run(unsigned id)
    {
        KxReports* reports = KxCoreServices::Get().GetReports(1);
        const QString path = reports->GetListName();
        // The reports are closed first so that the file is no longer held open when it is removed.
        // Removing it keeps the text of an earlier run out of the result.
        reports->CloseFiles();
        QFile::remove(path);
        app.GetMainFrameWnd()->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0);
        // Closing again brings the whole list to disk before it is read.
        reports->CloseFiles();
        QFile file(path);
        // A command that writes no list leaves no file. The empty text returned here is how a
        // cancelled command shows itself.
        if (!file.open(QIODevice::ReadOnly)) return QString();
        QString text = QString::fromUtf8(file.readAll());
        // Drops the byte order mark, so the patterns see only the list's own text.
        text.remove(QChar(0xFEFF));
        return text;
    }

    // Members are destroyed in reverse order, so the program ends before its data home and this
    // folder are removed.
    QTemporaryDir folder;
    ortelatest::TempDataHome data;
    TestOrtela app;
    kxw::test::ModalDriver modal;
    KxCoorBase* project = nullptr;
};

TEST_F(EqualListsCommandTest, EqualNamesListTheTwoRunsOfNames)
{
    const QString text = Run(34046);
    EXPECT_TRUE(text.contains(QStringLiteral("Punkte mit gleichen Namen"))) << text.toStdString();
    // The pattern takes a line break, two blanks, the name and one more blank, so it counts lines
    // that begin with the name 10 and would not take a name such as 100.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\n  10 "))), 2) << text.toStdString();
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\n  11 "))), 2);
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\n  1[23] "))), 0) << "unique names are not listed";
    EXPECT_EQ(project->GetPointCount(), 6);
}

TEST_F(EqualListsCommandTest, EqualPositionsAskTheirTolerancesAndListThePointsWithin)
{
    // The callback stands in for the user: true confirms the decision with the value set here,
    // false cancels it. Decisions of another kind are turned down.
    app.feedback.DecideWith([](KxDecision& decision) {
        auto* tolerance = dynamic_cast<KxEqualPosDecision*>(&decision);
        if (!tolerance) return false;
        // 0.03 lies above the 0.022 and 0.01 between the close pairs and far below the 11 between
        // the points named 11, so four points are listed.
        tolerance->hzTolerance = 0.03;
        return true;
    });
    const QString text = Run(34045);
    EXPECT_TRUE(text.contains(QStringLiteral("Lagegleiche Punkte"))) << text.toStdString();
    // 10 and 10 are 2.2 cm apart, 12 and 13 1 cm; 11 and 11 lie 11 m apart.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\n  10 "))), 2) << text.toStdString();
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\n  1[23] "))), 2);
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\n  11 "))), 0);
    EXPECT_EQ(project->GetPointCount(), 6);

    // Replaces the callback above. As Run removes the old file, the list of the first call cannot
    // be mistaken for a new one.
    app.feedback.DecideWith([](KxDecision&) { return false; });
    EXPECT_FALSE(Run(34045).contains(QStringLiteral("Lagegleiche Punkte"))) << "cancelled: no list";
}
TEST_F(EqualListsCommandTest, TheTaskCommandsStartTheirDialogsInTheView)
{
    KxMainView* view = app.GetCoorDoc(0)->GetMainView();
    ASSERT_NE(view, nullptr);
    app.GetMainFrameWnd()->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(34055), 0);
    auto* names = dynamic_cast<KxEqualNameDialog*>(view->GetTaskDialog());
    ASSERT_NE(names, nullptr) << app.feedback.Messages().join(u'/').toStdString();
    EXPECT_EQ(names->GetList()->GetItemCount(), 4) << "two runs of two names";
    EXPECT_EQ(project->IsLocked(), 1) << "the running task locks the project";
    names->Close();
    // Gives queued events a few rounds to run before the view and the lock are checked.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(view->GetTaskDialog(), nullptr);
    EXPECT_EQ(project->IsLocked(), 0);

    // Has to be registered before the command is sent, because the tolerance dialog runs inside
    // SendMessage and would otherwise wait for input.
    modal.onModal(5400, [](kxw::test::UiProbe& d) {
        d.type(5401, QStringLiteral("0.03"));
        d.click(IDOK);
    });
    app.GetMainFrameWnd()->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(34050), 0);
    auto* positions = dynamic_cast<KxEqualPosDialog*>(view->GetTaskDialog());
    ASSERT_NE(positions, nullptr);
    // With 0.03 the pairs 10/10 and 12/13 remain, which makes four entries.
    EXPECT_EQ(positions->GetList()->GetItemCount(), 4);
}
} // namespace kxequallistscommandtest
