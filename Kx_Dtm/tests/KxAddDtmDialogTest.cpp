// The task "DGM hinzufügen" offscreen on fixture pairs: the status text and message 16510 for a model inside the
// own one, the radio group back on the parallels for crossing outlines, the standard border's state, and a merge
// through "OK" that ends the task with core setting 50 as it was.

#include "tasks/ui/KxAddDtmDialog.h"
#include "KxDtmMergeProject.h"
#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "tasks/KxDtmMerge.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxadddtmdialogtest
{
using D = KxAddDtmDialog;
using namespace kxdtmmergeproject;

// Each test starts one dialog and drives it by messages. The member order counts: members are
// destroyed in reverse, so the driver, host and main window go before the application, and the
// temporary folder after all of them.
class KxAddDtmDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        app.GetPersist()->ResetChain();
        host.Create(new QWidget);
        // The messages are boxes over the main window.
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        // The application holds the address of a member of this fixture, so the address is
        // withdrawn while that window still exists.
        app.SetMainWnd(nullptr);
        // The dialog was built on the host and has to go before it. The pointer is cleared so that
        // nobody deletes it a second time.
        delete host.task;
        host.task = nullptr;
        // Events left over from the dialog are delivered here, while the application and the
        // windows still exist. Handling one event can queue another, hence several rounds.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // The folder was noted when the fixture was constructed, before SetUp ran. The process
        // leaves the temporary folder before its destructor removes it.
        QDir::setCurrent(previousFolder);
    }

    // Replaces a dialog that is still there and clears the host's flag, so that a later look at
    // "ended" speaks of the new dialog. The host's task pointer is what TearDown deletes.
    D* Start(Pair& pair)
    {
        delete host.task;
        host.ended = false;
        pair.two.name = QStringLiteral("Nachbar");
        auto* dialog = new D(&host, *pair.one.dtm, {&pair.one, &pair.two});
        host.task = dialog;
        return dialog;
    }
    // A file that can't be opened gives an empty text, so a check that a key is absent also passes
    // when nothing was written at all.
    QString StoredText() const
    {
        QFile file(temp.path() + QStringLiteral("/usr/KxUser.INI"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    // The high word of the parameter stays 0, which is the code of a button click. SendMessage
    // returns after the handler has run, so its effects can be checked on the next line.
    static void Press(D& dialog, int id) { dialog.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0); }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxWinApp app;
    kxw::Wnd mainWindow;
    KxDtmTaskHost host;
    kxw::test::ModalDriver modal;
};
} // namespace kxadddtmdialogtest

using namespace kxadddtmdialogtest;

TEST_F(KxAddDtmDialogTest, AModelInsideTheOwnOneCannotBeAddedAndOkSaysSo)
{
    Pair pair({0, 0, 60, 60}, {20, 20, 40, 40});
    D* dialog = Start(pair);
    kxw::test::UiProbe d(dialog);
    EXPECT_EQ(dialog->GetMergeState(), KxDtmMergeState::kInsideModel1);
    EXPECT_EQ(d.text(D::kStatus), QStringLiteral("Hinzufügen nicht möglich (siehe Hilfe)"));
    // The answer is arranged before OK is pressed: the box is modal, and Press doesn't return
    // until it is closed.
    modal.onBoxContaining(QStringLiteral("vollständig innerhalb des bestehenden DGMs"), 1);
    // Boxes are counted as a difference, so one shown earlier would not disturb the check.
    const qsizetype seen = modal.boxes().size();
    Press(*dialog, IDOK);
    EXPECT_EQ(modal.boxes().size() - seen, 1);
    EXPECT_FALSE(host.ended);
    EXPECT_FALSE(StoredText().contains(QStringLiteral("Paral1"))) << "the distances are kept after a merge only";
}

TEST_F(KxAddDtmDialogTest, CrossingOutlinesPutTheRadioBackOnTheParallels)
{
    // The squares share the area from 15 to 30 in x and from 5 to 30 in y, so neither contains the
    // other.
    Pair pair({0, 0, 30, 30}, {15, 5, 45, 35});
    D* dialog = Start(pair);
    kxw::test::UiProbe d(dialog);
    d.click(D::kStandardBorder);
    EXPECT_EQ(dialog->GetMergeState(), KxDtmMergeState::kTouching);
    EXPECT_EQ(d.check(D::kParallelMode), 1);
    EXPECT_EQ(d.check(D::kStandardBorder), 0);
    EXPECT_EQ(d.text(D::kStatus), QStringLiteral("Hinzufügen des DGMs möglich"));
}

TEST_F(KxAddDtmDialogTest, SeparateModelsNeedTheStandardBorderAndThenMerge)
{
    const UniqueNamesSetting unique(1);
    // A gap of 20 lies between the outlines, from x = 30 to x = 50.
    Pair pair({0, 0, 30, 30}, {50, 0, 80, 30});
    D* dialog = Start(pair);
    kxw::test::UiProbe d(dialog);
    EXPECT_EQ(dialog->GetMergeState(), KxDtmMergeState::kParallel2Count);
    EXPECT_EQ(d.text(D::kStatus), QStringLiteral("Hinzufügen nicht möglich (siehe Hilfe)"));
    // One distance alone doesn't change the state. The value still matters at the end: it is found
    // in the stored settings although the merge ran with the standard border and the field
    // disabled.
    d.type(D::kParallel1, QStringLiteral("2.5"));
    EXPECT_EQ(dialog->GetMergeState(), KxDtmMergeState::kParallel2Count);
    d.click(D::kStandardBorder);
    ASSERT_EQ(dialog->GetMergeState(), KxDtmMergeState::kStandard);
    EXPECT_FALSE(d.enabled(D::kParallel1)) << "the standard border needs no distances";
    // Taken before OK, because the merge adds the points to this same model.
    const std::int64_t before = pair.one.GetPointCount();
    modal.onBoxContaining(QStringLiteral("eindeutige Punktnamen"), 1);
    const qsizetype seen = modal.boxes().size();
    Press(*dialog, IDOK);
    EXPECT_EQ(modal.boxes().size() - seen, 1);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(host.ended);
    EXPECT_EQ(pair.one.GetPointCount(), before + 16);
    EXPECT_TRUE(pair.one.dtm->HasBorder());
    EXPECT_EQ(UniqueNamesSetting::Value(), 1);
    const QString stored = StoredText();
    EXPECT_TRUE(stored.contains(QStringLiteral("[AddDtmDialog]"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("2.5"))) << stored.toStdString();
}
