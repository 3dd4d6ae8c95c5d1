// The line-type editor offscreen on line-type files in temporary global, regional and local folders: OK without a
// change ends as Cancel and leaves every file's bytes and time alone; period texts below a tenth give 0.1; a line
// type that another draws with cannot be deleted; edits of a type that exists only for this session ask whether to
// keep it locally; a read-only scope can be looked at but not edited, while its relocation menu still copies; a save
// into an unwritable local folder fails with the data-set message and keeps the files and the open editor; OK after
// a change of visibility between scopes asks 3030, and while plans can undo warns 10413, both kept by "Abbrechen".

#include "engine/ui/KxLineDialog.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "engine/ui/KxSymbolGridCtrl.h"
#include "objects/KxDataSetTable.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QAction>
#include <QIcon>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QWidget>

namespace kxlinedialogtest
{
// Runs the line-type editor modally, with a script that selects, types and clicks in place of the
// user. The fixture writes three files, one for each scope from 1 to 3, and installs a fresh
// application table read from them; every dialog then works on its own table until OK saves. Run
// registers the script and blocks until the script has closed the dialog, while the feedback
// object records questions and supplies queued answers. Afterwards the tests compare the files,
// the application table and the table handed over by the dialog. Queued answers and menu handlers
// must therefore be set before the step that needs them.
const QByteArray kGlobalTypes = "[Doppel]\r\nPERIOD=2.000\r\np  0   0.00000   0.10000\r\np  1   1.00000   0.10000\r\n"
                                "[Zaun]\r\nPERIOD=1.500\r\np  0   0.00000   0.00000\r\np  1   0.50000   0.00000\r\n";
// No name occurs in two files, so each type starts with a single version and its scope is
// unambiguous. Tests that need two versions make the second one with the relocation menu.
const QByteArray kRegionalTypes = "[Bahn]\r\nPERIOD=0.800\r\np  0   0.00000   0.10000\r\np  1   0.40000   0.10000\r\n";
const QByteArray kLocalTypes = "[Graben]\r\nPERIOD=1.000\r\np  0   0.00000   0.00000\r\np  1   0.30000   0.00000\r\n";

class KxLineDialogTest : public KxDataFoldersFixture
{
protected:
    // The base fixture has to run first because the folder paths come from it. Reload comes last,
    // since the table must find the three files already written.
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        files[1] = dat + QStringLiteral("LINIEN.DAT");
        files[2] = reg + QStringLiteral("LINIEN.DAT");
        files[3] = settings + QStringLiteral("LINIEN.DAT");
        Write(files[1], kGlobalTypes);
        Write(files[2], kRegionalTypes);
        Write(files[3], kLocalTypes);
        Reload();
    }
    // A script that never met its dialog would leave its checks unrun and the test green; this
    // turns it into a failure.
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    /// A fresh application table read from the files.
    void Reload()
    {
        auto table = std::make_unique<KxLineTypes>(1);
        // Checks that the table reads the very files the tests write, before it becomes the
        // application's table. A mismatch leaves this method early and the table is not installed.
        for (int scope = 1; scope <= 3; ++scope) ASSERT_EQ(table->GetFileName(scope), files[scope]) << scope;
        KxCoreServices::Get().SetLineTypes(std::move(table));
    }
    static void Write(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        // Opened without text translation, so the CR LF pairs of the constants reach the disk
        // unchanged and byte comparisons hold on every platform.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        // The marker keeps a file that cannot be opened distinct from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // The script is registered before DoModal because DoModal does not return until the dialog
    // ends, so each script has to finish with a click that closes it. An ASSERT inside a script
    // leaves just that lambda, not the test.
    int Run(KxLineDialog& dialog, const std::function<void(kxw::test::UiProbe&)>& script)
    {
        modal.onModal(KxLineDialog::kTemplateId, [&](kxw::test::UiProbe& d) { script(d); });
        return int(dialog.DoModal());
    }
    // Gives -1 for a name that is not in the list.
    static int IndexOf(kxw::test::UiProbe& d, const QString& name)
    {
        return int(d.comboItems(KxLineDialog::kList).indexOf(name));
    }
    /// Runs the script, then OK: true when the editor stayed open (it then ends with Cancel).
    bool OkKeepsTheEditor(KxLineDialog& dialog, const std::function<void(kxw::test::UiProbe&)>& script)
    {
        // Both conditions count: the dialog must still exist after OK, and the later Cancel must
        // be what ended it. Had OK closed the editor, stayed would be false and no second click
        // would be sent.
        bool stayed = false;
        const int result = Run(dialog, [&](kxw::test::UiProbe& d) {
            script(d);
            d.click(IDOK);
            stayed = d.dialog() != nullptr;
            if (stayed) d.click(IDCANCEL);
        });
        return stayed && result == IDCANCEL;
    }
    /// A click on a tool-bar button.
    static void Press(KxLineDialog& dialog, unsigned id)
    {
        QAction* button = dialog.ToolButton(id);
        ASSERT_NE(button, nullptr) << id;
        // Checked before the trigger so that a press on a disabled button fails here with its id,
        // rather than passing as a press without effect.
        ASSERT_TRUE(button->isEnabled()) << id;
        button->trigger();
    }
    /// A right press on the radio button as the user makes it.
    static bool RightPress(KxLineDialog& dialog, int radio)
    {
        QWidget* widget = dialog.GetDlgItem(radio) ? dialog.GetDlgItem(radio)->GetWidget() : nullptr;
        if (!widget) return false;
        // The message carries no window, just the screen position of the button's centre, so the
        // dialog has to find the radio button from that point. The result tells whether the dialog
        // took the message; a missing control gives false.
        kxw::Msg msg;
        msg.message = kxm::WM_RBUTTONDOWN;
        msg.pt = widget->mapToGlobal(widget->rect().center());
        msg.time = 4711;
        return dialog.PreTranslateMessage(msg);
    }

    // Indexed by scope: 1 global, 2 regional, 3 local. Entry 0 stays empty.
    QString files[4];
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
};
} // namespace kxlinedialogtest

using kxlinedialogtest::KxLineDialogTest;
using kxlinedialogtest::kGlobalTypes;
using kxlinedialogtest::kLocalTypes;
using kxlinedialogtest::kRegionalTypes;

TEST_F(KxLineDialogTest, OkWithoutAChangeEndsAsCancelAndTouchesNoFile)
{
    QDateTime times[4];
    for (int scope = 1; scope <= 3; ++scope) times[scope] = QFileInfo(files[scope]).lastModified();
    // Lets the clock move on, so that a file rewritten with identical bytes would still show a
    // different time.
    QThread::msleep(20);
    KxLineDialog dialog(nullptr, &feedback);
    QStringList items;
    EXPECT_EQ(Run(dialog,
                  [&](kxw::test::UiProbe& d) {
                      items = d.comboItems(KxLineDialog::kList);
                      // The first entry is "Bahn" from the regional file, hence the period 0.80
                      // and the unchecked local button.
                      EXPECT_EQ(d.comboSel(KxLineDialog::kList), 0);
                      EXPECT_EQ(d.text(KxLineDialog::kPeriod), QStringLiteral("0.80"));
                      EXPECT_EQ(d.check(KxLineDialog::kLocalRadio), 0);
                      // Moving to another type loads its period and scope into the controls; this
                      // must not count as an edit, or OK would save.
                      d.select(KxLineDialog::kList, IndexOf(d, QStringLiteral("Zaun")));
                      EXPECT_EQ(d.text(KxLineDialog::kPeriod), QStringLiteral("1.50"));
                      EXPECT_EQ(d.check(KxLineDialog::kGlobalRadio), 1);
                      d.click(IDOK);
                  }),
              IDCANCEL);
    // The built-in types "1" to "6" are not listed; the others in name order.
    EXPECT_EQ(items, QStringList({QStringLiteral("Bahn"), QStringLiteral("Doppel"), QStringLiteral("Graben"),
                                  QStringLiteral("Zaun")}));
    EXPECT_EQ(Read(files[1]), kGlobalTypes);
    EXPECT_EQ(Read(files[2]), kRegionalTypes);
    EXPECT_EQ(Read(files[3]), kLocalTypes);
    for (int scope = 1; scope <= 3; ++scope) EXPECT_EQ(QFileInfo(files[scope]).lastModified(), times[scope]) << scope;
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxLineDialogTest, EveryToolBarButtonShowsAPicture)
{
    // Without a picture a button of the bar is an empty square that nobody finds.
    KxLineDialog dialog(nullptr, &feedback);
    Run(dialog, [&](kxw::test::UiProbe& d) {
        for (const unsigned id : {KxLineDialog::kInsertLine, KxLineDialog::kInsertSymbol, KxLineDialog::kInsertText, KxLineDialog::kUndo, KxLineDialog::kRedo, KxLineDialog::kNew, KxLineDialog::kCopy, KxLineDialog::kRename, KxLineDialog::kDelete}) {
            const QAction* button = dialog.ToolButton(id);
            ASSERT_NE(button, nullptr) << id;
            EXPECT_FALSE(button->icon().isNull()) << id;
            // An icon can be non-null and still have nothing to draw, so a pixmap of 16 by 16 is
            // requested as well.
            EXPECT_FALSE(button->icon().pixmap(16, 16).isNull()) << id;
        }
        d.click(IDCANCEL);
    });
}

TEST_F(KxLineDialogTest, PeriodTextsBelowATenthGiveATenth)
{
    // Covers zero, a negative number, a value just below the limit, a text that is no number and
    // an empty text. The last two cases pass through unchanged, and "0.1" shows that the limit
    // itself is accepted.
    const struct
    {
        const char* text;
        double period;
    } cases[] = {{"0", 0.1}, {"-2", 0.1}, {"0.05", 0.1}, {"keine", 0.1}, {"", 0.1}, {"2.5", 2.5}, {"0.1", 0.1}};
    for (const auto& c : cases) {
        // A new dialog for each case, so that no typed period carries over into the next one.
        KxLineDialog dialog(nullptr, &feedback);
        double period = 0.0;
        Run(dialog, [&](kxw::test::UiProbe& d) {
            d.select(KxLineDialog::kList, IndexOf(d, QStringLiteral("Graben")));
            d.type(KxLineDialog::kPeriod, QString::fromUtf8(c.text));
            ASSERT_NE(dialog.ShownLineType(), nullptr);
            // Read before the dialog closes: typing alone already updates the shown type, without
            // OK.
            period = dialog.ShownLineType()->GetPeriod();
            d.click(IDCANCEL);
        });
        EXPECT_DOUBLE_EQ(period, c.period) << c.text;
    }
    // Cancel kept the application's type and its file.
    EXPECT_DOUBLE_EQ(KxCoreServices::Get().GetLineTypes()->GetLineType(QStringLiteral("Graben"), 0)->GetPeriod(), 1.0);
    EXPECT_EQ(Read(files[3]), kLocalTypes);

    KxLineDialog dialog(nullptr, &feedback);
    EXPECT_EQ(Run(dialog,
                  [&](kxw::test::UiProbe& d) {
                      d.select(KxLineDialog::kList, IndexOf(d, QStringLiteral("Graben")));
                      // The stored period is 1.0, so "0" becomes 0.1 and counts as a change; OK
                      // therefore ends as OK and not as Cancel.
                      d.type(KxLineDialog::kPeriod, QStringLiteral("0"));
                      d.click(IDOK);
                  }),
              IDOK);
    // With 1 the caller becomes the owner of the edited table, and a later call gives null. With
    // 0, as the deletion test uses it, the dialog keeps the table and goes on working with it.
    std::unique_ptr<KxLineTypes> taken(dialog.TakeLineTypes(1));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(dialog.TakeLineTypes(0), nullptr);
    EXPECT_DOUBLE_EQ(taken->GetLineType(QStringLiteral("Graben"), 0)->GetPeriod(), 0.1);
    EXPECT_TRUE(Read(files[3]).contains("[Graben]\r\nPERIOD=0.100\r\n")) << Read(files[3]).toStdString();
    // The other scopes keep their types (the save may write them in the current layout).
    KxLineTypes reread(1);
    ASSERT_EQ(reread.ExpandGeometry(), 1);
    // Graben is left out because its period has changed. The application's table serves as the
    // reference, since the dialog saved its own table and did not replace this one.
    for (const char* name : {"Doppel", "Zaun", "Bahn"}) {
        KxLineType* before = KxCoreServices::Get().GetLineTypes()->GetLineType(QString::fromUtf8(name), 0);
        KxLineType* after = reread.GetLineType(QString::fromUtf8(name), 0);
        ASSERT_TRUE(before && after) << name;
        EXPECT_EQ(after->CompareTo(*before), 0) << name;
    }
}

TEST_F(KxLineDialogTest, ATypeAnotherDrawsWithCannotBeDeleted)
{
    KxLineDialog dialog(nullptr, &feedback);
    // This is the dialog's own table, so the reference set up below is seen by the editor while
    // the application's types stay as they were.
    KxLineTypes* working = dialog.TakeLineTypes(0);
    ASSERT_NE(working, nullptr);
    KxLineType* fence = working->GetLineType(QStringLiteral("Zaun"), 0);
    KxLineType* twin = working->GetLineType(QStringLiteral("Doppel"), 0);
    ASSERT_NE(fence, nullptr);
    ASSERT_NE(twin, nullptr);
    ASSERT_NE(twin->GetDrawItems(), nullptr);
    // Makes the first draw item of Doppel draw with Zaun, which is the use that must block the
    // deletion.
    twin->GetDrawItems()->pResource = fence;
    QStringList after;
    Run(dialog, [&](kxw::test::UiProbe& d) {
        d.select(KxLineDialog::kList, IndexOf(d, QStringLiteral("Zaun")));
        Press(dialog, KxLineDialog::kDelete);
        EXPECT_NE(working->GetDataSet(QStringLiteral("Zaun"), 1), nullptr);
        // The refusal is the single message so far; no confirmation is asked for a type that
        // cannot go.
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Messages().value(0),
                  QStringLiteral("Die Linienart 'Zaun' kann nicht gelöscht werden, da sie in der Linienart 'Doppel' "
                                 "verwendet wird!"));
        // The type that draws with it can go; the item at its place in the list is shown next.
        d.select(KxLineDialog::kList, IndexOf(d, QStringLiteral("Doppel")));
        // Queued before the press because the confirmation appears while the press is being
        // handled.
        feedback.AnswerNext(1);
        Press(dialog, KxLineDialog::kDelete);
        after = d.comboItems(KxLineDialog::kList);
        // The list was Bahn, Doppel, Graben, Zaun. Without Doppel at index 1, Graben moves up to
        // that index and becomes the current entry.
        EXPECT_EQ(d.comboSel(KxLineDialog::kList), 1);
        ASSERT_NE(dialog.CurrentEntry(), nullptr);
        EXPECT_EQ(dialog.CurrentEntry()->GetName(), QStringLiteral("Graben"));
        d.click(IDCANCEL);
    });
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Messages().value(1), QStringLiteral("Wollen Sie das Linienmuster Doppel wirklich löschen?"));
    EXPECT_EQ(after, QStringList({QStringLiteral("Bahn"), QStringLiteral("Graben"), QStringLiteral("Zaun")}));
    // Both the reference and the deletion lived in the working table, so Cancel leaves the global
    // file as it was.
    EXPECT_EQ(Read(files[1]), kGlobalTypes);
}

TEST_F(KxLineDialogTest, EditsOfATypeOfThisSessionOnlyAskToKeepItLocally)
{
    KxLineTypes* application = KxCoreServices::Get().GetLineTypes();
    // Added before the dialog is built, because the dialog's working table already exists once it
    // is constructed. The type has no file behind it, which the mask checked next confirms.
    ASSERT_NE(application->AddNewLineType(QStringLiteral("Neu"), 0), nullptr);
    ASSERT_EQ(application->GetScopesOfKey(QStringLiteral("Neu")), KxData::kTempMask);
    KxLineDialog dialog(nullptr, &feedback);
    feedback.AnswerNext(1);
    EXPECT_EQ(Run(dialog,
                  [&](kxw::test::UiProbe& d) {
                      d.select(KxLineDialog::kList, IndexOf(d, QStringLiteral("Neu")));
                      EXPECT_EQ(d.check(KxLineDialog::kTemporaryRadio), 1);
                      // A stroke drawn across the sheet from the period's start (0.1, 0.3) to 0.4 along it.
                      KxDrawSheet* sheet = dialog.GetControl()->GetSheet();
                      ASSERT_NE(sheet, nullptr);
                      sheet->Clear(1);
                      sheet->AddElement(KxMakeTablePolyline({0.1, 0.3, 0.5, 0.3}), 0);
                      // Marked explicitly, so the check for changes does not depend on whether
                      // AddElement does it.
                      sheet->SetModified(1);
                      d.click(IDOK);
                  }),
              IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages().value(0),
              QStringLiteral("Die temporäre Linienart Neu wurde verändert.\nWollen Sie die Linienart permanent im "
                             "Bereich 'Lokal' speichern?\n\n(Ansonsten gehen Ihre Änderungen am Ende dieser "
                             "ORTELA-Sitzung verloren!)"));
    std::unique_ptr<KxLineTypes> taken(dialog.TakeLineTypes(1));
    // Scopes are bits here: local is scope 3, and 1 << 3 = 8. The temporary bit is gone, so the
    // type was moved to the local scope and does not exist twice.
    EXPECT_EQ(taken->GetScopesOfKey(QStringLiteral("Neu")), 8);
    const QByteArray local = Read(files[3]);
    EXPECT_TRUE(local.contains("[Neu]\r\nPERIOD=1.000\r\n")) << local.toStdString();
    // The stored stroke is in period coordinates: from 0 to 0.4 on the line.
    KxLineTypes reread(1);
    // The type is read back through a new table, so the values below come from the file and not
    // from memory.
    ASSERT_EQ(reread.ExpandGeometry(), 1);
    KxLineType* stored = reread.GetLineType(QStringLiteral("Neu"), 0);
    ASSERT_TRUE(stored && stored->GetDrawItems());
    // Slots 0 and 1 hold the start, 4 and 5 the end. The sheet position (0.1, 0.3) of the period's
    // start is subtracted: x runs from 0.1 - 0.1 = 0 to 0.5 - 0.1 = 0.4, and y is 0.3 - 0.3 = 0.
    double* d = KxDrawDesc::Slots(stored->GetDrawItems());
    EXPECT_NEAR(d[0], 0.0, 1e-9);
    EXPECT_NEAR(d[1], 0.0, 1e-9);
    EXPECT_NEAR(d[4], 0.4, 1e-9);
    EXPECT_NEAR(d[5], 0.0, 1e-9);
    // The stroke is the one item stored, so what the sheet held before Clear was not saved with
    // it.
    EXPECT_EQ(stored->GetDrawItems()->pNext, nullptr);
}

TEST_F(KxLineDialogTest, AReadOnlyScopeIsShownButNotEditedWhileItsMenuStillCopies)
{
    // The mask allows writing to scope 2 (bit 4) and scope 3 (bit 8), which leaves global
    // read-only. It is set before the dialog is constructed.
    KxCoreServices::Get().GetLineTypes()->SetWrite(4 | 8);
    KxLineDialog dialog(nullptr, &feedback);
    modal.onMenu([](const kxw::PopupMenuRecord& menu) {
        // The item is found by its text and its command is taken from the same position. A menu
        // without that text gets 0, which chooses nothing.
        const qsizetype item = menu.texts.indexOf(QStringLiteral("Kopieren nach Lokal"));
        return item < 0 ? 0 : menu.commands.value(item);
    });
    Run(dialog, [&](kxw::test::UiProbe& d) {
        // The arrow at the end of a scope's label shows whether it can be written: one way for
        // global, both ways for local. The temporary scope has no file and no arrow.
        EXPECT_TRUE(d.text(KxLineDialog::kGlobalRadio).endsWith(QStringLiteral(" <--")));
        EXPECT_TRUE(d.text(KxLineDialog::kLocalRadio).endsWith(QStringLiteral(" <->")));
        EXPECT_EQ(d.text(KxLineDialog::kTemporaryRadio), QStringLiteral("&Temporär"));
        d.select(KxLineDialog::kList, IndexOf(d, QStringLiteral("Zaun")));
        // The enabled states are refreshed in idle time, so idle has to run before they are read,
        // here and again after the copy.
        d.kickIdle();
        EXPECT_FALSE(d.enabled(KxLineDialog::kPeriod));
        EXPECT_FALSE(dialog.GetControl()->GetWidget()->isEnabled());
        for (unsigned id : {KxLineDialog::kInsertLine, KxLineDialog::kInsertSymbol, KxLineDialog::kInsertText,
                            KxLineDialog::kCopy, KxLineDialog::kRename, KxLineDialog::kDelete})
            EXPECT_FALSE(dialog.ToolButton(id)->isEnabled()) << id;
        EXPECT_TRUE(dialog.ToolButton(KxLineDialog::kNew)->isEnabled());
        EXPECT_TRUE(d.enabled(KxLineDialog::kGlobalRadio));
        // A scope can be chosen just where the type has a version. Zaun exists in the global file
        // alone, so the local button stays disabled until the copy below creates a local version.
        EXPECT_FALSE(d.enabled(KxLineDialog::kLocalRadio));
        ASSERT_TRUE(RightPress(dialog, KxLineDialog::kGlobalRadio));
        ASSERT_NE(dialog.CurrentEntry(), nullptr);
        EXPECT_EQ(dialog.CurrentEntry()->GetName(), QStringLiteral("Zaun"));
        // The copy becomes the current version, and as scope 3 is writable, the editing controls
        // open up for it.
        EXPECT_EQ(dialog.CurrentEntry()->GetScope(), 3);
        d.kickIdle();
        EXPECT_TRUE(d.enabled(KxLineDialog::kPeriod));
        EXPECT_TRUE(dialog.ToolButton(KxLineDialog::kDelete)->isEnabled());
        EXPECT_TRUE(d.enabled(KxLineDialog::kLocalRadio));
        EXPECT_EQ(d.check(KxLineDialog::kLocalRadio), 1);
        d.click(IDCANCEL);
    });
    ASSERT_EQ(modal.menus().size(), 1);
    EXPECT_EQ(modal.menus()[0].texts.value(0), QStringLiteral("Speicherort: Global"));
    EXPECT_EQ(Read(files[1]), kGlobalTypes);
    // The copy existed in the editor's table and was dropped by Cancel, so the local file gains
    // nothing.
    EXPECT_EQ(Read(files[3]), kLocalTypes);
}

TEST_F(KxLineDialogTest, ACopyToAnUnwritableLocalFolderFailsAndKeepsTheFilesAndTheDialogWithItsChange)
{
    KxLineDialog dialog(nullptr, &feedback);
    modal.onMenu([](const kxw::PopupMenuRecord& menu) {
        const qsizetype item = menu.texts.indexOf(QStringLiteral("Kopieren nach Lokal"));
        return item < 0 ? 0 : menu.commands.value(item);
    });
    // Taken from the file path, so that the folder removed below is the one the save writes into.
    const QString localFolder = QFileInfo(files[3]).path();
    bool stayed = false;
    EXPECT_EQ(Run(dialog,
                  [&](kxw::test::UiProbe& d) {
                      d.select(KxLineDialog::kList, IndexOf(d, QStringLiteral("Zaun")));
                      ASSERT_TRUE(RightPress(dialog, KxLineDialog::kGlobalRadio));
                      ASSERT_EQ(dialog.CurrentEntry()->GetScope(), 3);
                      // The local folder becomes a plain file: nothing can be written below it, whoever runs.
                      ASSERT_TRUE(QDir(localFolder).removeRecursively());
                      Write(localFolder, "");
                      d.click(IDOK);
                      // Noted inside the script, since the later Cancel closes the dialog and the
                      // state after OK could no longer be seen.
                      stayed = d.dialog() != nullptr;
                      ASSERT_NE(dialog.CurrentEntry(), nullptr);
                      EXPECT_EQ(dialog.CurrentEntry()->GetName(), QStringLiteral("Zaun"));
                      EXPECT_EQ(dialog.CurrentEntry()->GetScope(), 3) << "the copy is still there";
                      // The folder comes back with its file before the editor ends (it keeps the settings too).
                      ASSERT_TRUE(QFile::remove(localFolder));
                      ASSERT_TRUE(QDir().mkpath(localFolder));
                      Write(files[3], kLocalTypes);
                      d.click(IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_TRUE(stayed) << "the failed save keeps the editor open";
    EXPECT_EQ(Read(files[1]), kGlobalTypes);
    EXPECT_EQ(Read(files[2]), kRegionalTypes);
    // Checked before last(), which must not be called on an empty list.
    ASSERT_FALSE(feedback.Messages().isEmpty());
    EXPECT_TRUE(feedback.Messages().last().contains(QStringLiteral("kann nicht zum Schreiben geöffnet werden")))
        << feedback.Messages().last().toStdString();
}

TEST_F(KxLineDialogTest, VisibilityChangedBetweenScopesAsks3030AndAbbrechenKeepsTheDialog)
{
    KxLineDialog dialog(nullptr, &feedback);
    modal.onMenu([](const kxw::PopupMenuRecord& menu) {
        const qsizetype item = menu.texts.indexOf(QStringLiteral("Kopieren nach Lokal"));
        return item < 0 ? 0 : menu.commands.value(item);
    });
    // Queued before the editor runs, as OK asks its question inside the modal loop.
    feedback.AnswerNext(-3); // "&Abbrechen"
    EXPECT_TRUE(OkKeepsTheEditor(dialog, [&](kxw::test::UiProbe& d) {
        d.select(KxLineDialog::kList, IndexOf(d, QStringLiteral("Zaun")));
        ASSERT_TRUE(RightPress(dialog, KxLineDialog::kGlobalRadio));
        // The global version made the visible one again.
        d.click(KxLineDialog::kGlobalRadio);
        // Zaun now has two versions: the copy in scope 3 had become the visible one, and the click
        // makes scope 1 visible again. That switch is the change of visibility OK asks about.
        ASSERT_EQ(dialog.CurrentEntry()->GetScope(), 1);
    }));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Questions()[0].question.Message().startsWith(
        QStringLiteral("Die Sichtbarkeit von Datensätzen wurde verändert.")));
    // The question comes before anything is written, so even the pending local copy has not
    // reached its file.
    EXPECT_EQ(Read(files[1]), kGlobalTypes);
    EXPECT_EQ(Read(files[3]), kLocalTypes);
}

TEST_F(KxLineDialogTest, WhilePlansCanUndoOkWarns10413AndAbbrechenKeepsTheDialog)
{
    KxLineDialog dialog(nullptr, &feedback);
    // Tells the dialog that plans hold undo steps; the test sets this itself instead of opening a
    // plan.
    dialog.SetUndoWarning(1);
    feedback.AnswerNext(-2); // "A&bbrechen"
    EXPECT_TRUE(OkKeepsTheEditor(dialog, [&](kxw::test::UiProbe& d) {
        d.select(KxLineDialog::kList, IndexOf(d, QStringLiteral("Graben")));
        // A real change is needed, from 1.0 to 2.5, because OK without one ends as Cancel and has
        // nothing to save.
        d.type(KxLineDialog::kPeriod, QStringLiteral("2.5"));
    }));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxLineDialog::kUndoWarning);
    // The local file still has the period 1.000, so the warning, too, is asked ahead of the save.
    EXPECT_EQ(Read(files[3]), kLocalTypes);
}
