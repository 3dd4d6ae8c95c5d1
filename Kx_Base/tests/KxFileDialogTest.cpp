// KxFileDialog driven as the user drives it: save names completed by the type pattern, the filter index
// in and out, the questions about existing and read-only targets, multiple selection, folder moves by
// typed names, the working folder given back, and the favourite and last-folder boxes.

#include "dirview/KxDirCore.h"
#include "dirview/KxDirItem.h"
#include "dirview/KxDirSpace.h"
#include "dirview/ui/KxDirList.h"
#include "dirview/ui/KxDirListCommands.h"
#include "dirview/ui/KxDirOptionsDialog.h"
#include "dirview/ui/KxDirPaneWidget.h"
#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "files/ui/KxFileDialog.h"
#include "files/ui/KxFileDlgList.h"
#include "framework/ui/KxSelComboBox.h"
#include "framework/ui/KxWinApp.h"
#include "KxComboMarkHelpers.h"
#include "KxSettingsFileHelpers.h"
#include "KxTestInstallation.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "utilities/KxCodePages.h"
#include "testsupport/KxFakeScreenInfo.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QListView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <iterator>
#include <utility>
#include <vector>

namespace
{
// One title and pattern pair, closed by a bar, with no pair for all files. The dialog adds that
// row itself, so the type box shows two rows. An m_nFilterIndex of 1 means the *.KX row and 0
// means the added "Alle Dateien (*.*)" row.
const QString kKxFilter = QStringLiteral("Projekte (*.KX)|*.KX|");

// Fixes the key names under which the dialog stores its two folder lists. The tests below write
// and read the same names directly in the section "FileDlg", so a name changed here must be
// changed in their SaveKey and LoadUserKey calls too.
class ProgramApp : public KxWinApp
{
public:
    QString GetFavouritesKey() const override { return QStringLiteral("FAVORTELA"); }
    QString GetLastFoldersKey() const override { return QStringLiteral("LASTORTELA"); }
};

// Gives each test its own installation in a temporary folder. A test arms handlers on modal, runs
// DoModal, which blocks while the handlers act as the user, and then checks the dialog's public
// members and the stored keys. The order of the members matters, because they are destroyed from
// the last to the first.
class FileDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against folders
        // that were not created. TearDown still runs after it.
        ASSERT_TRUE(root.isValid());
        main.Create(new QWidget);
        main.GetWidget()->show();
        app.SetMainWnd(&main);
        folders = kxtest::InstallWithDataFolders(app, root.path() + QLatin1Char('/'));
        ASSERT_FALSE(folders.work.isEmpty());
        work = folders.work;
        // The dialogs below are mostly given no start folder, so the current folder set here is
        // the one they open in. The expected paths are built from work for that reason.
        app.GetFolders()->SetCurrentDir(work, 1);
    }
    void TearDown() override
    {
        // main is declared after app and is destroyed before it, so the application has to let go
        // of the window while both still exist.
        app.SetMainWnd(nullptr);
        // The temporary folder is deleted when root is destroyed, after this call. Windows does
        // not remove a folder that is the current one of a process, so the process goes back to
        // where it was first.
        QDir::setCurrent(processDir);
    }

    // Puts the file into the folder the dialog opens in and answers its full path. The default
    // content is deliberately not empty: a file of zero bytes is treated as new by the save
    // dialog, as EmptyFileCountsAsNew shows, and would not bring up the questions about an
    // existing target.
    QString MakeFile(const QString& name, const QByteArray& bytes = "data")
    {
        kxtest::WriteFile(work + name, bytes);
        return work + name;
    }

    static KxFileDlgList* ListOf(kxw::test::UiProbe& d)
    {
        // The cast answers null when the control is not the file list. IconViewOf checks for that,
        // while the tests use the pointer directly.
        return dynamic_cast<KxFileDlgList*>(d.ctrl(1154));
    }

    /// The icon view of the dialog's list, null while the list shows no icons.
    static QListView* IconViewOf(kxw::test::UiProbe& d)
    {
        KxDirList* icons = ListOf(d) ? ListOf(d)->GetIconList() : nullptr;
        if (!icons || !icons->GetWidget()->isVisible())
            return nullptr;
        // A visible pane is not enough, because it can show a view other than its icon view. Both
        // views are compared so that a test never acts on a view the user would not see.
        return icons->GetPaneWidget()->GetShownView() == icons->GetPaneWidget()->GetIconView()
                   ? icons->GetPaneWidget()->GetIconView()
                   : nullptr;
    }
    /// Makes the named row of the icon view the current and only selected one, as a click does.
    static void PickIcon(QListView* view, KxDirSpace& pane, const QString& name)
    {
        // Searches the core by exact name, case included, and uses the row found there as the
        // model row, so it relies on both having the same order. The search starts afresh on each
        // call, which keeps it right after a change of folder or filter. A name not found marks
        // the test as failed but lets the handler run on, so that it can still close the dialog.
        const KxDirCore& core = *pane.GetDirCore();
        for (int row = 0; row < core.GetItemCount(); ++row)
            if (core.GetItem(row)->FileName == name) {
                view->setCurrentIndex(view->model()->index(row, 0));
                return;
            }
        ADD_FAILURE() << "no icon " << name.toStdString();
    }
    static void PressOn(QWidget* widget, int key)
    {
        // The key goes straight to the given widget and is handled before sendEvent returns, so
        // its effects can be read on the next line. No release event follows. This differs from
        // pressKey of the probe, which is not told a widget.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    }
    /// Chooses "Ansicht..." in the menu the widget opens and the style in the options that follow.
    void ChooseStyleFromMenu(QWidget* widget, int style, QStringList* menuTexts, int* shownStyle)
    {
        // Both handlers must be armed before the event is sent, because the menu and the options
        // dialog run inside sendEvent. The pointers captured here belong to the caller, whose
        // variables outlive that call.
        modal.onMenu([menuTexts](const kxw::PopupMenuRecord& menu) {
            *menuTexts = menu.texts;
            // If the entry is missing, indexOf answers -1 and value() falls back to a default
            // command instead of reading outside the list.
            return menu.commands.value(menu.texts.indexOf(QStringLiteral("Ansicht...")));
        });
        // The style is read before the new one is selected, so shownStyle tells what the options
        // offered and not what the test chose.
        modal.onModal(KxDirOptionsDialog::kTemplateId, [style, shownStyle](kxw::test::UiProbe& o) {
            *shownStyle = o.comboSel(KxDirOptionsDialog::kStyleList);
            o.select(KxDirOptionsDialog::kStyleList, style);
            o.click(IDOK);
        });
        // The event carries the same point twice, in widget and in global coordinates. The
        // position is relative to the widget passed in, so callers hand over the viewport of a
        // scrolling view and not the view itself.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(widget, &click);
    }

    QString LoadUserKey(const QString& key)
    {
        // The result of LoadKey is not looked at. The string starts empty, so if nothing is filled
        // in, a comparison with an expected folder list fails.
        QString value;
        app.GetPersist()->LoadKey(1, QStringLiteral("FileDlg"), key, &value);
        return value;
    }

    // Taken while the fixture is constructed, before SetUp changes the current folder. TearDown
    // depends on this being the folder from before the test.
    const QString processDir = QDir::currentPath();
    kxw::FakeScreenInfo screen;
    // Fixed base units make the dialog sizes independent of the fonts of the machine. The tests of
    // the additional row work out the expected growth with the same 6 and 13, so the numbers must
    // be changed together.
    kxw::DialogUnits::Scoped units{6, 13};
    // Declared before app, so the folder is still there while the application is destroyed and is
    // removed after it.
    QTemporaryDir root;
    ProgramApp app;
    kxw::Wnd main;
    kxtest::DataFolders folders;
    QString work;
    // Declared last and therefore destroyed first, while the members that its handlers refer to
    // still exist.
    kxw::test::ModalDriver modal;
};
} // namespace

TEST_F(FileDialogTest, SaveNameCompletedByTypePattern)
{
    // With the *.KX row chosen, a name gets .KX unless it ends in that extension in either case:
    // "plan.kx" stays, but "plan.txt" becomes "plan.txt.KX". Quotes are removed and switch the
    // completion off, and the row for all files (index 0) adds nothing.
    const struct
    {
        QString typed;
        int filterIndex;
        QString expected;
    } cases[] = {
        {QStringLiteral("plan"), 1, QStringLiteral("plan.KX")},
        {QStringLiteral("plan.txt"), 1, QStringLiteral("plan.txt.KX")},
        {QStringLiteral("plan.kx"), 1, QStringLiteral("plan.kx")},
        {QStringLiteral("\"plan\""), 1, QStringLiteral("plan")},
        {QStringLiteral("plan"), 0, QStringLiteral("plan")},
    };
    for (const auto& c : cases) {
        // The handler is registered before DoModal because that call does not return until the
        // dialog is closed. It runs inside the call, so capturing the locals of this loop pass by
        // reference is sound.
        modal.onModal(1130, [&](kxw::test::UiProbe& d) {
            d.type(1156, c.typed);
            d.click(IDOK);
        });
        KxFileDialog dlg(0, QString(), QString(), 0, kKxFilter);
        dlg.m_nFilterIndex = c.filterIndex;
        ASSERT_EQ(dlg.DoModal(), IDOK) << c.typed.toStdString();
        EXPECT_EQ(dlg.GetPathName(), work + c.expected) << c.typed.toStdString();
        EXPECT_EQ(dlg.GetSelectedCount(), 1);
        // None of these targets exists, yet the mode answered is the overwriting one: a new file
        // counts as written from the start.
        EXPECT_EQ(dlg.m_SaveMode, KxFileDialog::kSaveOverwrite);
        EXPECT_EQ(dlg.GetFolderName(), work);
    }
}

TEST_F(FileDialogTest, SaveNameCannotBeEmptyOrInvalid)
{
    modal.onModal(1130, [&](kxw::test::UiProbe& d) {
        // Without its quotes this name is empty, and the next one holds a control character. Both
        // clicks on OK have to leave the dialog open, because Escape is what ends it and gives the
        // expected IDCANCEL.
        d.type(1156, QStringLiteral("\"\""));
        d.click(IDOK);
        d.type(1156, QStringLiteral("pl") + QChar(1) + QStringLiteral("an"));
        d.click(IDOK);
        d.pressKey(Qt::Key_Escape);
    });
    modal.onBox(QStringLiteral("Ungültiger Dateiname. Bitte neue Eingabe"), 1);
    KxFileDialog dlg(0, QString(), QString(), 0, kKxFilter);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Two refused names but a single message: one of the two clicks is turned down silently.
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(dlg.GetSelectedCount(), 0);
}

TEST_F(FileDialogTest, FilterIndexInAndOut)
{
    // The index counts the pairs of the filter from 1, while 0 stands for the row of all files. In
    // the third case 0 comes in and row 1 is shown, because the second pair is *.*, and no row is
    // added, so there are 3. Choosing row 2 then gives index 3. In the fourth case choosing the
    // *.* row gives 0, not 2.
    const struct
    {
        QString filter;
        int indexIn;
        int rowShown;
        int rows;
        int rowChosen;
        int indexOut;
    } cases[] = {
        {kKxFilter, 1, 0, 2, 1, 0},
        {kKxFilter, 0, 1, 2, 0, 1},
        {QStringLiteral("Text|*.TXT|Alle|*.*|Listen|*.LST|"), 0, 1, 3, 2, 3},
        {QStringLiteral("Text|*.TXT|Alle|*.*|Listen|*.LST|"), 3, 2, 3, 1, 0},
    };
    for (const auto& c : cases) {
        // Neither a row nor the usual -1 for no selection, so a handler that did not run cannot
        // pass for an answer.
        int shown = -2;
        int rows = -2;
        modal.onModal(1130, [&](kxw::test::UiProbe& d) {
            shown = d.comboSel(1160);
            rows = int(d.comboItems(1160).size());
            // The dialog is left with Escape right after the choice, so the test also fixes that
            // m_nFilterIndex is given back when the user cancels.
            d.select(1160, c.rowChosen);
            d.pressKey(Qt::Key_Escape);
        });
        KxFileDialog dlg(1, QString(), QString(), 0, c.filter);
        dlg.m_nFilterIndex = c.indexIn;
        dlg.DoModal();
        EXPECT_EQ(shown, c.rowShown) << c.indexIn;
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(dlg.m_nFilterIndex, c.indexOut) << c.indexIn;
    }
}

TEST_F(FileDialogTest, TypeChangedByTheKeyboardIsTakenLikeAPick)
{
    // An arrow key on the closed type list changes the row without a pick: the type used to stay the old one, so
    // that "DXF-Format 2012" chosen by the keyboard saved a drawing file.
    modal.onModal(1130, [](kxw::test::UiProbe& d) {
        // The box needs the focus for the arrow key to reach it. It starts on row 0 for index 1,
        // the key moves it to row 1, which is the row for all files, and so the index expected at
        // the end is 0.
        d.focus(1160);
        d.pressKey(Qt::Key_Down);
        EXPECT_EQ(d.comboSel(1160), 1);
        d.pressKey(Qt::Key_Escape);
    });
    KxFileDialog dlg(1, QString(), QString(), 0, kKxFilter);
    dlg.m_nFilterIndex = 1;
    dlg.DoModal();
    EXPECT_EQ(dlg.m_nFilterIndex, 0);
}

TEST_F(FileDialogTest, AllFilesRowTextAndListFollowsPattern)
{
    MakeFile(QStringLiteral("a.KX"));
    MakeFile(QStringLiteral("b.TXT"));
    QStringList rows;
    int listedKx = -1;
    int listedAll = -1;
    modal.onModal(1130, [&](kxw::test::UiProbe& d) {
        rows = d.comboItems(1160);
        listedKx = ListOf(d)->GetItemCount();
        // The list is filled again during the selection, so its new count can be read at once.
        // With the *.KX row it was 1, as b.TXT did not match.
        d.select(1160, 1);
        listedAll = ListOf(d)->GetItemCount();
        d.pressKey(Qt::Key_Escape);
    });
    KxFileDialog dlg(1, QString(), QString(), 0, kKxFilter);
    dlg.m_nFilterIndex = 1;
    dlg.DoModal();
    EXPECT_EQ(rows, QStringList({QStringLiteral("Projekte (*.KX)"), QStringLiteral("Alle Dateien (*.*)")}));
    EXPECT_EQ(listedKx, 1);
    EXPECT_EQ(listedAll, int(QDir(work).entryList(QDir::Files).size())); // a.KX, b.TXT and _Config.DIR
}

TEST_F(FileDialogTest, ExistingTargetAnswers)
{
    // Mode 0 asks only with flag 0x2, while modes 1 to 4 bring up their box without it. The same
    // answer means different things: -2 is a plain no in mode 0 and ends in IDCANCEL, but in mode
    // 1 it appends and gives IDOK with save mode 5. In mode 4 even answer 1 does not let the file
    // through. A run that is cancelled leaves m_SaveMode at 0.
    const struct
    {
        const char* name;
        int existMode;
        unsigned flags;
        unsigned box;         // string id of the question, 0: none
        std::int64_t answer;
        std::int64_t result;
        int saveMode;
    } cases[] = {
        {"mode 0 without prompt", 0, 0, 0, 0, IDOK, 0},
        {"mode 0 yes", 0, 0x2, 1134, 1, IDOK, 4},
        {"mode 0 no", 0, 0x2, 1134, -2, IDCANCEL, 0},
        {"mode 1 append", 1, 0, 1135, -2, IDOK, 5},
        {"mode 2 overwrite", 2, 0, 1135, 1, IDOK, 4},
        {"mode 1 cancel", 1, 0, 1135, -3, IDCANCEL, 0},
        {"mode 1 closed", 1, 0, 1135, 2, IDCANCEL, 0},
        {"mode 3 overwrite", 3, 0, 1136, 1, IDOK, 4},
        {"mode 4 refused", 4, 0, 1137, 1, IDCANCEL, 0},
    };
    // Made once for all cases, which works because the dialog only answers a path and a mode and
    // leaves the file as it is. The typed "plan" meets it after completion to plan.KX.
    MakeFile(QStringLiteral("plan.KX"));
    for (const auto& c : cases) {
        modal.onModal(1130, [&](kxw::test::UiProbe& d) {
            d.type(1156, QStringLiteral("plan"));
            d.click(IDOK);
            // An accepted name has already closed the window here. A refused one leaves it open,
            // and without this key DoModal would not return. The IDCANCEL in the table therefore
            // comes from Escape and stands for "OK did not close the dialog".
            if (d.window()->IsWindowVisible())
                d.pressKey(Qt::Key_Escape);
        });
        if (c.box != 0)
            modal.onBoxId(c.box, c.answer);
        // The driver collects the boxes of all cases, so the number from before is needed to count
        // those of this one.
        const qsizetype before = modal.boxes().size();
        KxFileDialog dlg(0, QString(), QString(), c.flags, kKxFilter);
        dlg.m_nFilterIndex = 1;
        dlg.m_ExistMode = c.existMode;
        EXPECT_EQ(dlg.DoModal(), c.result) << c.name;
        EXPECT_EQ(dlg.m_SaveMode, c.saveMode) << c.name;
        EXPECT_EQ(modal.boxes().size() - before, c.box == 0 ? 0 : 1) << c.name;
    }
}

TEST_F(FileDialogTest, EmptyFileCountsAsNew)
{
    // The file exists but holds no bytes. Flag 0x2 would ask about overwriting an existing file
    // and 0x2000 asks about creating a new one. The single box with "existiert noch nicht" shows
    // that the second question is put and the first is not.
    MakeFile(QStringLiteral("plan.KX"), QByteArray());
    modal.onModal(1130, [&](kxw::test::UiProbe& d) {
        d.type(1156, QStringLiteral("plan"));
        d.click(IDOK);
    });
    modal.onBoxContaining(QStringLiteral("existiert noch nicht"), 1);
    KxFileDialog dlg(0, QString(), QString(), 0x2 | 0x2000, kKxFilter);
    dlg.m_nFilterIndex = 1;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_SaveMode, 4);
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(FileDialogTest, ReadOnlyTargetLiftedOnlyOnRequest)
{
    // Answer -2 takes the write protection away and accepts the file. The other two keep the
    // protection and leave the dialog open until the handler presses Escape.
    const struct
    {
        const char* name;
        std::int64_t answer;
        std::int64_t result;
        bool writable;
    } cases[] = {
        {"lifted", -2, IDOK, true},
        {"another file wanted", 1, IDCANCEL, false},
        {"cancelled", -3, IDCANCEL, false},
    };
    for (const auto& c : cases) {
        // Made anew in each pass, since the pass ends by removing it. With mode 0 and no flags
        // there is no question about overwriting, so the box about the protection is the one met
        // here.
        const QString target = MakeFile(QStringLiteral("plan.KX"));
        ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner));
        modal.onModal(1130, [&](kxw::test::UiProbe& d) {
            d.type(1156, QStringLiteral("plan"));
            d.click(IDOK);
            if (d.window()->IsWindowVisible())
                d.pressKey(Qt::Key_Escape);
        });
        modal.onBoxContaining(QStringLiteral("ist schreibgeschützt"), c.answer);
        KxFileDialog dlg(0, QString(), QString(), 0, kKxFilter);
        dlg.m_nFilterIndex = 1;
        EXPECT_EQ(dlg.DoModal(), c.result) << c.name;
        // The QFileInfo is built after the run, so it reads the present permissions and not ones
        // cached before the dialog changed them.
        EXPECT_EQ(bool(QFileInfo(target).permissions() & QFile::WriteOwner), c.writable) << c.name;
        // Windows does not delete a read-only file, so the right to write is given back first.
        // Otherwise the file would stay and the next pass could not write it.
        ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
        QFile::remove(target);
    }
}

TEST_F(FileDialogTest, OpenSeveralFilesOnlyWhenAllowed)
{
    const QString a = MakeFile(QStringLiteral("a.KX"));
    const QString b = MakeFile(QStringLiteral("b.KX"));
    // 0x200 is the flag that allows several files. Without it OK beeps once and keeps the dialog
    // open, and the IDCANCEL comes from the handler's Escape.
    for (unsigned flags : {0u, 0x200u}) {
        // Created per pass, so the count starts at zero each time.
        kxw::RecordingBeep beep;
        modal.onModal(1130, [&](kxw::test::UiProbe& d) {
            ListOf(d)->SelectNames({QStringLiteral("a.KX"), QStringLiteral("b.KX")});
            d.click(IDOK);
            if (d.window()->IsWindowVisible())
                d.pressKey(Qt::Key_Escape);
        });
        KxFileDialog dlg(1, QString(), QString(), flags, kKxFilter);
        dlg.m_nFilterIndex = 1;
        const std::int64_t result = dlg.DoModal();
        if (flags == 0) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_EQ(beep.Count(), 1);
            continue;
        }
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(dlg.GetSelectedCount(), 2);
        // The position is passed by reference and moves on with each call. After the last file it
        // becomes 0, which is how a loop over the selection finds its end; here that is after the
        // second call.
        unsigned position = dlg.GetStartPosition();
        EXPECT_EQ(dlg.GetNextPathName(position), a);
        EXPECT_EQ(dlg.GetNextPathName(position), b);
        EXPECT_EQ(position, 0u);
    }
}

TEST_F(FileDialogTest, OpenReturnsTheSelectedFileAndNeedsOne)
{
    const QString a = MakeFile(QStringLiteral("a.KX"));
    modal.onModal(1130, [&](kxw::test::UiProbe& d) {
        d.type(1156, QStringLiteral("a.KX"));
        // The order is the point: typing comes first and the selection is cleared afterwards, so
        // OK finds nothing to open. TypedNameOrPathOpensThatFile does it the other way round and
        // its file is opened.
        ListOf(d)->SelectNames({});
        d.click(IDOK); // typed but nothing selected: nothing happens
        EXPECT_TRUE(d.window()->IsWindowVisible());
        ListOf(d)->SelectNames({QStringLiteral("a.KX")});
        d.click(IDOK);
    });
    KxFileDialog dlg(1, QString(), QString(), 0, kKxFilter);
    dlg.m_nFilterIndex = 1;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), a);
    // The argument limits the length: the path is shortened to 8 characters with "..." in it,
    // while the call without an argument gives it in full.
    EXPECT_EQ(dlg.GetPathName(8).size(), 8);
    EXPECT_TRUE(dlg.GetPathName(8).contains(QStringLiteral("...")));
}

TEST_F(FileDialogTest, TypedFolderAndMaskRedisplayWithoutClosing)
{
    ASSERT_TRUE(QDir(work).mkdir(QStringLiteral("sub")));
    // The only .TXT file lies in the subfolder. The count of 1 after the mask thus shows two
    // things: the dialog has stayed in sub, and the typed mask replaces the *.KX pattern of the
    // type row.
    kxtest::WriteFile(work + QStringLiteral("sub/x.TXT"), "x");
    QString folderAfterSub;
    QString nameAfterSub;
    int listedAfterMask = -1;
    modal.onModal(1130, [&](kxw::test::UiProbe& d) {
        d.type(1156, QStringLiteral("sub"));
        d.click(IDOK);
        folderAfterSub = ListOf(d)->GetFolderName(1);
        // After the move the name box no longer holds "sub" but the pattern of the type row, ready
        // for the next name.
        nameAfterSub = d.text(1156);
        d.type(1156, QStringLiteral("*.TXT"));
        d.click(IDOK);
        listedAfterMask = ListOf(d)->GetItemCount();
        d.pressKey(Qt::Key_Escape);
    });
    KxFileDialog dlg(1, QString(), QString(), 0, kKxFilter);
    dlg.m_nFilterIndex = 1;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(folderAfterSub, work + QStringLiteral("sub/"));
    EXPECT_EQ(nameAfterSub, QStringLiteral("*.KX"));
    EXPECT_EQ(listedAfterMask, 1);
}

TEST_F(FileDialogTest, WorkingFolderGivenBackAfterTheRun)
{
    ASSERT_TRUE(QDir(work).mkdir(QStringLiteral("sub")));
    {
        QString during;
        modal.onModal(1130, [&](kxw::test::UiProbe& d) {
            d.type(1156, QStringLiteral("sub"));
            d.click(IDOK);
            // While the dialog runs, the application's current folder follows the folder shown.
            // That is why it has to be given back at the end.
            during = app.GetFolders()->GetCurrentDir(0, 1);
            d.pressKey(Qt::Key_Escape);
        });
        KxFileDialog dlg(1, QString(), QString(), 0, kKxFilter);
        dlg.DoModal();
        EXPECT_EQ(during, work + QStringLiteral("sub/"));
    }
    // Read after the inner block, so the dialog object is destroyed by now. The folder is back
    // although the run was left from within sub.
    EXPECT_EQ(app.GetFolders()->GetCurrentDir(0, 1), work);
}

TEST_F(FileDialogTest, LastFoldersNewestFirstAfterOk)
{
    ASSERT_TRUE(QDir(work).mkdir(QStringLiteral("sub")));
    const QString sub = work + QStringLiteral("sub/");
    // A stored list puts the character 127 after each folder, the last one included. The lists the
    // other tests save and expect have the same form.
    QString last = work + QChar(127);
    app.GetPersist()->SaveKey(1, QStringLiteral("FileDlg"), QStringLiteral("LASTORTELA"), &last);
    QStringList rows;
    modal.onModal(1130, [&](kxw::test::UiProbe& d) {
        rows = d.comboItems(1165);
        d.type(1156, QStringLiteral("sub/plan"));
        d.click(IDOK); // shows the folder, keeps the name
        EXPECT_EQ(ListOf(d)->GetFolderName(1), sub);
        EXPECT_EQ(d.text(1156), QStringLiteral("plan"));
        d.click(IDOK);
    });
    KxFileDialog dlg(0, QString(), QString(), 0, kKxFilter);
    dlg.m_nFilterIndex = 1;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(rows, QStringList({QStringLiteral("Bitte wählen..."), work}));
    EXPECT_EQ(dlg.GetPathName(), sub + QStringLiteral("plan.KX"));
    // The folder of the accepted file goes in front of the older one. The rows compared above were
    // read before OK and so still show the list with work alone.
    EXPECT_EQ(LoadUserKey(QStringLiteral("LASTORTELA")), sub + QChar(127) + work + QChar(127));
}

TEST_F(FileDialogTest, FavouritesShowKindsAndDropMissingFolders)
{
    // Never created, so its row must be missing when the box is filled: placeholder, two kind rows
    // and work make 4 rows.
    const QString missing = root.path() + QStringLiteral("/gone");
    QString stored = work + QChar(127) + missing + QChar(127);
    app.GetPersist()->SaveKey(1, QStringLiteral("FileDlg"), QStringLiteral("FAVORTELA"), &stored);
    QStringList rows;
    QStringList afterAdd;
    modal.onModal(1130, [&](kxw::test::UiProbe& d) {
        rows = d.comboItems(1150);
        // The typed text names no existing folder and is there to show that the button adds the
        // folder displayed and does not look at the name box.
        d.type(1156, QStringLiteral("sub"));
        d.click(1152);
        d.click(1152);
        afterAdd = d.comboItems(1150);
        d.pressKey(Qt::Key_Escape);
    });
    KxFileDialog dlg(1, QString(), QString(), 0, kKxFilter);
    dlg.DoModal();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(0), QStringLiteral("Bitte wählen..."));
    EXPECT_EQ(rows.at(1), QStringLiteral("- Arbeitsverzeichnis (") + work + QLatin1Char(')'));
    EXPECT_EQ(rows.at(2), QStringLiteral("- DAT-Verzeichnis (") + folders.dat + QLatin1Char(')'));
    EXPECT_EQ(rows.at(3), work);
    // The shown folder, added twice, is stored once, right after the kind rows.
    const QString shown = work.left(work.size() - 1);
    // The new entry is stored without its closing slash, while the one saved above has it. The two
    // do not count as the same folder, so the stored list ends up with both, the new one first.
    // The second click on the button finds its own entry and adds nothing.
    EXPECT_EQ(afterAdd.count(shown), 1);
    EXPECT_EQ(afterAdd.indexOf(shown), 3);
    EXPECT_EQ(LoadUserKey(QStringLiteral("FAVORTELA")), shown + QChar(127) + work + QChar(127));
}

TEST_F(FileDialogTest, StoredFolderRowsCanBeDeletedKindRowsCannot)
{
    ASSERT_TRUE(QDir(work).mkdir(QStringLiteral("a")));
    ASSERT_TRUE(QDir(work).mkdir(QStringLiteral("b")));
    const QString a = work + QStringLiteral("a");
    const QString b = work + QStringLiteral("b");
    QString stored = a + QChar(127) + b + QChar(127);
    app.GetPersist()->SaveKey(1, QStringLiteral("FileDlg"), QStringLiteral("FAVORTELA"), &stored);
    QString last = work + QChar(127) + a + QLatin1Char('/') + QChar(127);
    app.GetPersist()->SaveKey(1, QStringLiteral("FileDlg"), QStringLiteral("LASTORTELA"), &last);
    QStringList favourites;
    QStringList lastRows;
    // The boxes are matched by their whole text, so each answer belongs to one entry: a for the
    // favourites, and work, with its slash as stored, for the last folders.
    const auto question = [](const QString& entry) {
        return QStringLiteral("Wollen Sie den Eintrag '") + entry + QStringLiteral("' aus der Liste löschen?");
    };
    modal.onBox(question(a), 1);
    modal.onBox(question(work), 1);
    modal.onModal(1130, [&](kxw::test::UiProbe& d) {
        auto* favBox = dynamic_cast<KxSelComboBox*>(d.ctrl(1150));
        auto* lastBox = dynamic_cast<KxSelComboBox*>(d.ctrl(1165));
        ASSERT_TRUE(favBox && lastBox) << "both boxes are selection combo boxes";
        // Rows: placeholder, two kind rows, the stored favourites a and b.
        for (int row : {0, 1, 2}) {
            favBox->SetCurSel(row);
            kxtest::HoldButtonOnMarkOf(*favBox, row); // not deletable: no question
        }
        // Row 3 holds a. Once it is deleted, b moves up to row 3 and 4 rows are left, which is
        // what the checks after the run look for.
        favBox->SetCurSel(3);
        kxtest::HoldButtonOnMarkOf(*favBox, 3);
        favourites = d.comboItems(1150);
        lastBox->SetCurSel(1);
        kxtest::HoldButtonOnMarkOf(*lastBox, 1);
        lastRows = d.comboItems(1165);
        d.pressKey(Qt::Key_Escape);
    });
    KxFileDialog dlg(1, QString(), QString(), 0, kKxFilter);
    dlg.DoModal();
    ASSERT_EQ(favourites.size(), 4);
    EXPECT_EQ(favourites.at(3), b);
    EXPECT_EQ(lastRows, QStringList({QStringLiteral("Bitte wählen..."), a + QLatin1Char('/')}));
    EXPECT_EQ(LoadUserKey(QStringLiteral("FAVORTELA")), b + QChar(127)) << "the deleted favourite is not stored";
}

TEST_F(FileDialogTest, FavouriteRowShowsItsFolder)
{
    ASSERT_TRUE(QDir(work).mkdir(QStringLiteral("sub")));
    QString stored = work + QStringLiteral("sub") + QChar(127);
    app.GetPersist()->SaveKey(1, QStringLiteral("FileDlg"), QStringLiteral("FAVORTELA"), &stored);
    QString shown;
    QString shownAfterKind;
    // Here the rows are counted without the placeholder, so the first favourite is row 2. In the
    // result of comboItems, which includes the placeholder, the same entry has index 3.
    modal.onModal(1130, [&](kxw::test::UiProbe& d) {
        // Rows of the opened list: the two kind rows, then the stored favourite.
        d.select(1150, 2);
        shown = ListOf(d)->GetFolderName(1);
        // Going from the favourite to the second kind row must change the list again, to the DAT
        // folder.
        d.select(1150, 1);
        shownAfterKind = ListOf(d)->GetFolderName(1);
        d.pressKey(Qt::Key_Escape);
    });
    KxFileDialog dlg(1, QString(), QString(), 0, kKxFilter);
    dlg.DoModal();
    EXPECT_EQ(shown, work + QStringLiteral("sub/"));
    EXPECT_EQ(shownAfterKind, folders.dat);
}

TEST_F(FileDialogTest, EncodingRowShownOnRequest)
{
    // An encoding of -1 hides the row. With m_bFixEncoding set the box is shown but cannot be
    // changed. The selected row has the same number as the encoding, as 1 and 2 show.
    const struct
    {
        int encoding;
        int fix;
        bool visible;
        bool enabled;
    } cases[] = {{-1, 0, false, false}, {1, 0, true, true}, {2, 1, true, false}};
    for (const auto& c : cases) {
        bool visible = false;
        bool enabled = false;
        int selected = -2;
        modal.onModal(1130, [&](kxw::test::UiProbe& d) {
            visible = d.visible(1161);
            enabled = d.enabled(1161);
            selected = d.comboSel(1161);
            d.pressKey(Qt::Key_Escape);
        });
        KxFileDialog dlg(0, QString(), QString(), 0, kKxFilter);
        dlg.m_Encoding = c.encoding;
        dlg.m_bFixEncoding = c.fix;
        dlg.DoModal();
        EXPECT_EQ(visible, c.visible) << c.encoding;
        // For a hidden row its state and selection are of no interest and are not checked.
        if (c.visible) {
            EXPECT_EQ(enabled, c.enabled);
            EXPECT_EQ(selected, c.encoding);
            EXPECT_EQ(dlg.m_Encoding, c.encoding);
        }
    }
}

TEST_F(FileDialogTest, EncodingBoxNamesTheEncodingOfTheSelectedFilesAndMixedWhenTheyDiffer)
{
    MakeFile(QStringLiteral("ansi.KX"), "Hoehe 1\r\n");
    MakeFile(QStringLiteral("utf8a.KX"), "\xEF\xBB\xBFH\xC3\xB6he\r\n");
    MakeFile(QStringLiteral("utf8b.KX"), "\xEF\xBB\xBF\xC3\x84\r\n");
    // The size has to be given because the text holds zero bytes, at the first of which the plain
    // constructor would stop. The 8 bytes are the mark FF FE and three characters of two bytes
    // each.
    MakeFile(QStringLiteral("le.KX"), QByteArray("\xFF\xFEH\x00\r\x00\n\x00", 8));
    // The box has 5 rows and gets a sixth for the mixed state while the selected files differ. The
    // last case goes back to one file and to 5 rows, so the additional row must also be taken away
    // again.
    const struct
    {
        QStringList selected;
        int rows, encoding;
    } cases[] = {
        {{QStringLiteral("utf8a.KX"), QStringLiteral("utf8b.KX")}, 5, KxEncUtf8},
        {{QStringLiteral("le.KX")}, 5, KxEncUtf16LE},
        {{QStringLiteral("ansi.KX"), QStringLiteral("utf8a.KX")}, 6, KxEncMixed},
        {{QStringLiteral("ansi.KX")}, 5, KxEncAnsi},
    };
    std::vector<std::pair<int, int>> shown;
    modal.onModal(1130, [&](kxw::test::UiProbe& d) {
        for (const auto& c : cases) {
            ListOf(d)->SelectNames(c.selected);
            ListOf(d)->GetWidget()->setFocus();
            // The box is read after the list has the focus and an idle run has passed, which is
            // when the dialog has caught up with the new selection. The same steps come before OK
            // below.
            d.kickIdle();
            shown.emplace_back(int(d.comboItems(1161).size()), d.comboSel(1161));
        }
        // Ends on two files of different encodings, so that m_Encoding has to change from the
        // KxEncAnsi given to KxEncMixed. Accepting two files needs the 0x200 passed to the
        // constructor.
        ListOf(d)->SelectNames({QStringLiteral("ansi.KX"), QStringLiteral("le.KX")});
        ListOf(d)->GetWidget()->setFocus();
        d.kickIdle();
        d.click(IDOK);
    });
    KxFileDialog dlg(1, QString(), QString(), 0x200u, kKxFilter);
    dlg.m_nFilterIndex = 1;
    dlg.m_Encoding = KxEncAnsi;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // A fatal check, because the loop below uses the index of shown in cases as well.
    ASSERT_EQ(shown.size(), std::size(cases));
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], std::make_pair(cases[i].rows, cases[i].encoding)) << cases[i].selected.join(u' ').toStdString();
    EXPECT_EQ(dlg.m_Encoding, KxEncMixed) << "several files of different encodings: each is read in its own";
}

namespace
{
/// A save dialog that puts a check box of its own in place of the hidden encoding row, as drawing dialogs do.
class FileDialogWithRow : public KxFileDialog
{
public:
    // In dialog units, so the test converts it with MapY before comparing it with a height in
    // pixels.
    static constexpr int kRowDlu = 15;
    FileDialogWithRow() : KxFileDialog(0, QString(), QString(), 0, kKxFilter) {}
    bool OnInitDialog() override
    {
        // The base call comes first because the window must be set up before it is measured. The
        // height is taken before GrowForRow, which makes it the size that the test expects to be
        // stored.
        const bool result = KxFileDialog::OnInitDialog();
        heightBefore = GetClientRect().height();
        GrowForRow(kRowDlu);
        return result;
    }
    int heightBefore = 0;
};

/// Whether the control lies wholly inside its dialog's client area.
bool LiesInsideFileDialog(kxw::test::UiProbe& d, int id)
{
    // Compares in the coordinates of the top window, since the control may sit inside other
    // widgets. The window's size() does not include its frame, and a control that sticks out by a
    // single pixel already gives false.
    const QWidget* control = d.ctrl(id)->GetWidget();
    const QRect inside(QPoint(0, 0), control->window()->size());
    return inside.contains(QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size()));
}
} // namespace

TEST_F(FileDialogTest, EncodingRowLiesInsideTheGrownWindowAndTheGrowthIsNotKept)
{
    // Opens the dialog once with the given encoding and hands out its height. The third run uses
    // -1 like the first: had the grown height been saved by the second, it would show up there.
    // The type box is checked as well, since the row must not push it out of the window.
    const auto open = [&](int encoding, int& height, bool& inside) {
        modal.onModal(1130, [&](kxw::test::UiProbe& d) {
            height = d.window()->GetClientRect().height();
            inside = LiesInsideFileDialog(d, 1161) && LiesInsideFileDialog(d, 1160);
            d.pressKey(Qt::Key_Escape);
        });
        KxFileDialog dlg(0, QString(), QString(), 0, kKxFilter);
        dlg.m_Encoding = encoding;
        dlg.DoModal();
    };
    int plain = 0, grown = 0, again = 0;
    bool inside = false, unused = false;
    open(-1, plain, unused);
    open(1, grown, inside);
    EXPECT_EQ(grown, plain + kxw::DialogUnits(6, 13).MapY(15));
    EXPECT_TRUE(inside) << "the encoding box is not cut off at the bottom edge";
    open(-1, again, unused);
    EXPECT_EQ(again, plain) << "the growth for the encoding is not kept as the dialog's size";
}

TEST_F(FileDialogTest, RowOfADerivedDialogGrowsTheWindowAndLiesInside)
{
    FileDialogWithRow dlg;
    int height = 0;
    bool inside = false;
    modal.onModal(1130, [&](kxw::test::UiProbe& d) {
        height = d.window()->GetClientRect().height();
        // The encoding row is hidden in this dialog. Showing its box stands for the control that a
        // derived dialog puts in the same place.
        d.ctrl(1161)->ShowWindow(kxm::SW_SHOW);
        inside = LiesInsideFileDialog(d, 1161) && LiesInsideFileDialog(d, 1160);
        d.pressKey(Qt::Key_Escape);
    });
    dlg.DoModal();
    EXPECT_EQ(height, dlg.heightBefore + kxw::DialogUnits(6, 13).MapY(FileDialogWithRow::kRowDlu));
    EXPECT_TRUE(inside) << "the row in the place of the encoding box is not cut off";
    EXPECT_EQ(LoadUserKey(QStringLiteral("HEIGHT")).toInt(), dlg.heightBefore) << "the next opening does not grow";
}

TEST_F(FileDialogTest, ChooseTypedShowsTheTypeRowAndAnswersThePathAndTheRowChosen)
{
    // The types are given as pairs of title and pattern instead of one string with bars. The row
    // passed in and out counts from 0, unlike m_nFilterIndex: 1 comes in for *.WSH and 0 goes out
    // for *.7.
    const QList<QPair<QString, QString>> types{{QStringLiteral("Standard (*.7)"), QStringLiteral("*.7")},
                                               {QStringLiteral("CARD/1 (*.WSH)"), QStringLiteral("*.WSH")}};
    QStringList rows;
    int shown = -1;
    modal.onModal(1130, [&](kxw::test::UiProbe& d) {
        rows = d.comboItems(1160);
        shown = d.comboSel(1160);
        d.select(1160, 0);
        d.type(1156, QStringLiteral("messung"));
        d.click(IDOK);
    });
    QString path;
    int row = 1;
    ASSERT_TRUE(KxFileDialog::ChooseTyped(true, QStringLiteral("Polardaten speichern"), types, path, row));
    EXPECT_EQ(rows, QStringList({QStringLiteral("Standard (*.7)"), QStringLiteral("CARD/1 (*.WSH)")}))
        << "no row for all files";
    EXPECT_EQ(shown, 1) << "the type given";
    EXPECT_EQ(row, 0) << "the type chosen";
    // The name is completed with the pattern of the type chosen in the dialog, not of the one it
    // was opened with.
    EXPECT_EQ(path, work + QStringLiteral("messung.7"));

    modal.onModal(1130, [](kxw::test::UiProbe& d) { d.pressKey(Qt::Key_Escape); });
    // A cancelled dialog answers false and must leave the caller's path as it was.
    QString untouched = QStringLiteral("alt.7");
    row = 0;
    EXPECT_FALSE(KxFileDialog::ChooseTyped(false, QStringLiteral("Polardaten laden"), types, untouched, row));
    EXPECT_EQ(untouched, QStringLiteral("alt.7"));
}

TEST_F(FileDialogTest, ViewAndEditButtonsShowTheirPicturesWithGermanTips)
{
    modal.onModal(1130, [&](kxw::test::UiProbe& d) {
        // With the text empty, the accessible name is what still names the button in words, and
        // the tip adds the key that does the same.
        const struct
        {
            int id;
            const char* name;
            const char* tip;
        } buttons[] = {{1157, "View", "Datei ansehen (F3)"}, {1158, "Edit", "Datei bearbeiten (F4)"}};
        for (const auto& button : buttons) {
            SCOPED_TRACE(button.id);
            auto* widget = qobject_cast<QAbstractButton*>(d.ctrl(button.id)->GetWidget());
            ASSERT_NE(widget, nullptr);
            EXPECT_FALSE(widget->icon().isNull()) << "the button shows its picture";
            EXPECT_TRUE(widget->text().isEmpty()) << "no English text beside the German ones";
            EXPECT_EQ(widget->accessibleName(), QString::fromLatin1(button.name));
            EXPECT_EQ(widget->toolTip(), QString::fromUtf8(button.tip));
        }
        EXPECT_EQ(d.ctrl(1156)->GetWidget()->toolTip(), QStringLiteral("Anzeige / Eingabe der Datei"));
        d.click(IDCANCEL);
    });
    KxFileDialog dlg(1, QString(), QString(), 0, kKxFilter);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(FileDialogTest, TypedNameOrPathOpensThatFile)
{
    const QString a = MakeFile(QStringLiteral("plan.KX"));
    MakeFile(QStringLiteral("other.KX"));
    ASSERT_TRUE(QDir(work).mkdir(QStringLiteral("elsewhere")));
    const QString far = work + QStringLiteral("elsewhere/far.KX");
    kxtest::WriteFile(far, "data");
    // A plain name, a full path and a path relative to the folder shown. The handler clicks OK
    // once, so a file in another folder has to be opened directly, without showing that folder
    // first.
    const struct
    {
        QString typed;
        QString opened;
    } cases[] = {{QStringLiteral("plan.KX"), a}, {far, far}, {QStringLiteral("elsewhere/far.KX"), far}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        modal.onModal(1130, [&](kxw::test::UiProbe& d) {
            // Cleared before typing, so that the file opened can come from the typed text alone
            // and not from a selection made when the dialog was opened.
            ListOf(d)->SelectNames({});
            d.type(1156, c.typed);
            d.click(IDOK);
        });
        KxFileDialog dlg(1, QString(), QString(), 0, kKxFilter);
        dlg.m_nFilterIndex = 1;
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.GetPathName(), c.opened);
    }
}

TEST_F(FileDialogTest, TheIconStyleKeptFromBeforeShowsTheFolderAsIconsThatChooseAndOpenAsTheReportDoes)
{
    // Style 0 is the icon view. It has to be stored before the dialog runs, as it is the style
    // kept from an earlier use.
    int style = 0;
    app.GetPersist()->SaveKey(1, QStringLiteral("FileDlg"), QStringLiteral("LISTSTYLE"), &style);
    MakeFile(QStringLiteral("a.KX"));
    MakeFile(QStringLiteral("b.KX"));
    MakeFile(QStringLiteral("b.txt"));
    ASSERT_TRUE(QDir(work).mkdir(QStringLiteral("sub")));
    const QString opened = work + QStringLiteral("sub/c.KX");
    kxtest::WriteFile(opened, "data");
    QStringList iconNames;
    QString nameAfterPick, folderBoxInSub, listFolderInSub;
    modal.onModal(1130, [&](kxw::test::UiProbe& d) {
        QListView* view = IconViewOf(d);
        ASSERT_NE(view, nullptr) << "the list shows icons";
        // The reference is kept across the move into sub, where the same pane lists the new
        // folder. PickIcon reads the core again on each call and so finds c.KX there.
        KxDirSpace& pane = *ListOf(d)->GetIconList()->GetDirSpace();
        EXPECT_EQ(d.dialog()->GetWidget()->focusWidget(), view);
        for (int row = 0; row < pane.GetDirCore()->GetItemCount(); ++row)
            iconNames.append(pane.GetDirCore()->GetItem(row)->FileName);
        PickIcon(view, pane, QStringLiteral("b.KX"));
        nameAfterPick = d.text(1156);
        PickIcon(view, pane, QStringLiteral("sub"));
        // Return on a folder opens it within the dialog, while Return on a file below accepts it
        // and ends the run, with no click on OK. The folder box shows the path without the closing
        // slash that GetFolderName(1) answers.
        PressOn(view, Qt::Key_Return);
        folderBoxInSub = d.text(1144);
        listFolderInSub = ListOf(d)->GetFolderName(1);
        PickIcon(view, pane, QStringLiteral("c.KX"));
        PressOn(view, Qt::Key_Return);
    });
    KxFileDialog dlg(1, QString(), QString(), 0, kKxFilter);
    dlg.m_nFilterIndex = 1;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(iconNames.contains(QStringLiteral("a.KX")));
    EXPECT_TRUE(iconNames.contains(QStringLiteral("sub")));
    EXPECT_FALSE(iconNames.contains(QStringLiteral("b.txt"))) << "the type pattern filters the icons too";
    EXPECT_EQ(nameAfterPick, QStringLiteral("b.KX"));
    EXPECT_EQ(folderBoxInSub, work + QStringLiteral("sub"));
    EXPECT_EQ(listFolderInSub, work + QStringLiteral("sub/"));
    EXPECT_EQ(dlg.GetPathName(), opened);
    // Starts at -1 so that the 0 expected below must come from the stored key.
    int kept = -1;
    app.GetPersist()->LoadKey(1, QStringLiteral("FileDlg"), QStringLiteral("LISTSTYLE"), &kept);
    EXPECT_EQ(kept, 0);
}

TEST_F(FileDialogTest, ViewInEitherListsMenuSwitchesTheStyleAndTheDialogKeepsIt)
{
    MakeFile(QStringLiteral("a.KX"));
    QStringList reportMenu, iconMenu;
    int offeredFirst = -1, offeredThen = -1;
    bool iconsAfterFirst = false, iconsAfterThen = true;
    modal.onModal(1130, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(IconViewOf(d), nullptr) << "list style 2 without settings";
        // The report list is a scroll area and gets its mouse events through the viewport, so the
        // menu event is sent there. The list starts in style 2 and 0 is chosen, which puts icons
        // in its place.
        ChooseStyleFromMenu(static_cast<QAbstractScrollArea*>(ListOf(d)->GetWidget())->viewport(), 0, &reportMenu,
                            &offeredFirst);
        QListView* view = IconViewOf(d);
        iconsAfterFirst = view != nullptr;
        ASSERT_NE(view, nullptr);
        ListOf(d)->SelectNames({});
        // Uses the viewport of the icon view, because the report is no longer the view shown. The
        // options must now offer 0, the style picked in the first round, and 1 leads back to a
        // view without icons.
        ChooseStyleFromMenu(view->viewport(), 1, &iconMenu, &offeredThen);
        iconsAfterThen = IconViewOf(d) != nullptr;
        d.pressKey(Qt::Key_Escape);
    });
    KxFileDialog dlg(1, QString(), QString(), 0, kKxFilter);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(reportMenu, QStringList{QStringLiteral("Ansicht...")});
    EXPECT_EQ(offeredFirst, 2) << "the options show the report's style, icons offered first";
    EXPECT_TRUE(iconsAfterFirst);
    EXPECT_TRUE(iconMenu.contains(QStringLiteral("Ansicht...")));
    EXPECT_EQ(offeredThen, 0);
    EXPECT_FALSE(iconsAfterThen);
    // The dialog was left with Escape, and the style is stored all the same: the last choice, 1,
    // is kept for the next opening.
    int kept = -1;
    app.GetPersist()->LoadKey(1, QStringLiteral("FileDlg"), QStringLiteral("LISTSTYLE"), &kept);
    EXPECT_EQ(kept, 1);
}

TEST_F(FileDialogTest, EscInTheIconStyleCancelsTheDialog)
{
    int style = 0;
    app.GetPersist()->SaveKey(1, QStringLiteral("FileDlg"), QStringLiteral("LISTSTYLE"), &style);
    MakeFile(QStringLiteral("a.KX"));
    modal.onModal(1130, [&](kxw::test::UiProbe& d) {
        QListView* view = IconViewOf(d);
        ASSERT_NE(view, nullptr);
        // Sent to the icon view and not to the dialog, to show that the view does not swallow the
        // key.
        PressOn(view, Qt::Key_Escape);
    });
    KxFileDialog dlg(1, QString(), QString(), 0, kKxFilter);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetSelectedCount(), 0);
}

TEST_F(FileDialogTest, InTheIconStyleTheTypeBoxAndTheNameBoxWorkOnTheIcons)
{
    int style = 0;
    app.GetPersist()->SaveKey(1, QStringLiteral("FileDlg"), QStringLiteral("LISTSTYLE"), &style);
    MakeFile(QStringLiteral("plan.KX"));
    MakeFile(QStringLiteral("notes.txt"));
    QStringList withKx, withAll;
    QStringList selectedAfterTyping;
    // Lists the names in row order from the core, either all of them or the selected ones, so the
    // same lambda serves the filter and the selection checks.
    const auto names = [](KxDirSpace& pane, bool selectedOnly) {
        QStringList listed;
        const KxDirCore& core = *pane.GetDirCore();
        for (int row = 0; row < core.GetItemCount(); ++row)
            if (!selectedOnly || core.IsSelected(row))
                listed.append(core.GetItem(row)->FileName);
        return listed;
    };
    modal.onModal(1130, [&](kxw::test::UiProbe& d) {
        ASSERT_NE(IconViewOf(d), nullptr);
        KxDirSpace& pane = *ListOf(d)->GetIconList()->GetDirSpace();
        withKx = names(pane, false);
        d.select(1160, 1); // "Alle Dateien (*.*)"
        withAll = names(pane, false);
        // Two letters are enough: the entry that begins with them becomes the selected one. The
        // row for all files has to be chosen first, since notes.txt is not listed under *.KX and
        // could not be found.
        d.type(1156, QStringLiteral("no"));
        selectedAfterTyping = names(pane, true);
        d.pressKey(Qt::Key_Escape);
    });
    KxFileDialog dlg(1, QString(), QString(), 0, kKxFilter);
    dlg.m_nFilterIndex = 1;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(withKx.contains(QStringLiteral("plan.KX")));
    EXPECT_FALSE(withKx.contains(QStringLiteral("notes.txt")));
    EXPECT_TRUE(withAll.contains(QStringLiteral("notes.txt")));
    EXPECT_EQ(selectedAfterTyping, QStringList{QStringLiteral("notes.txt")});
}
