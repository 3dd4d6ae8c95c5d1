// The file operation dialogs: the copy target split into folder and mask, the commands for NKADMIN
// (field layout, paths carried whole), and the copy and delete dialogs driven as the user does over a
// temporary installation, with the hand-over to NKADMIN recorded.

#include "files/KxCopyTarget.h"
#include "files/KxFileAPI.h"
#include "files/KxFileFind.h"
#include "files/KxZip.h"
#include "files/ui/KxCopyDialog.h"
#include "files/ui/KxDeleteDialog.h"
#include "files/ui/KxFileAttrDialog.h"
#include "files/ui/KxFileSelDialog.h"
#include "files/ui/KxMergeDialog.h"
#include "files/ui/KxMkDirDialog.h"
#include "files/ui/KxUnZipDialog.h"
#include "framework/KxNKCommand.h"
#include "KxInstalledDialogTest.h"
#include "KxSettingsFileHelpers.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
using kxtest::ReadAll;
using kxtest::WriteFile;

/// Records the commands instead of handing them to NKADMIN.
class RecordedCommands
{
public:
    // The sender is shared by the whole class KxNKCommand and the lambda captures this, so an
    // object of this type must stay where it was built, and two of them alive together would
    // replace each other's sender. Returning 1 reports the hand-over as accepted, and the dialogs
    // then end with IDOK.
    RecordedCommands()
    {
        KxNKCommand::SetSender([this](const QString& text) {
            texts.append(text);
            return 1;
        });
    }
    // An empty function takes the recording sender out again. Left in place, it would write into a
    // destroyed object at the next command of a later test.
    ~RecordedCommands() { KxNKCommand::SetSender({}); }
    // A missing command fails the test here instead of crashing it: value(i) gives an empty string
    // for an index out of range, and Parse refuses an empty text.
    QStringList Fields(int i) const
    {
        QStringList fields;
        EXPECT_TRUE(KxNKCommand::Parse(texts.value(i), fields)) << texts.value(i).toStdString();
        return fields;
    }
    QStringList texts;
};

// Gives a test a folder with one subfolder, a selection of two paths and its own command recorder.
// GoogleTest builds a new fixture object for each test, so the list of sent commands starts empty;
// a test that loops over several dialogs has to clear or count it itself.
class FileOpsDialogTest : public kxtest::InstalledDialogTest
{
protected:
    // The base class runs first because root is used right after it. The two selected files are
    // not created here: the copy and delete tests compare the paths in the command, not files on
    // disk. The second path holds a "|" followed by a slash, so the dialog tests also notice a
    // path that gets cut there. The values 7, 3 and 0x1234 come back later as fields of the
    // commands.
    void SetUp() override
    {
        InstalledDialogTest::SetUp();
        start = root + QStringLiteral("data/");
        ASSERT_TRUE(QDir().mkpath(start + QStringLiteral("sub")));
        selection.paths = {start + QStringLiteral("a.txt"), start + QStringLiteral("b|/home.txt")};
        selection.indices = {4, 7};
        selection.viewTag = 3;
        selection.viewWindow = 0x1234;
    }
    QString start;
    RecordedCommands sent;
    KxViewSelection selection;
};
} // namespace

TEST(KxCopyTarget, SplitsFolderAndMask)
{
    // The split depends on what exists on disk: "sub" becomes a folder with the mask "*.*" because
    // the folder is there, while "plan.bak" is taken as a mask in the start folder. Hence a real
    // temporary folder rather than invented paths.
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString start = temp.path() + QStringLiteral("/data/");
    ASSERT_TRUE(QDir().mkpath(start + QStringLiteral("sub")));
    struct Case
    {
        QString target, folder, mask;
        int exists;
    };
    const Case cases[] = {
        {"sub\\*.TXT", start + "sub/", "*.TXT", 1},          // "\" read as a separator
        {"sub/*.TXT", start + "sub/", "*.TXT", 1},
        {"sub", start + "sub/", "*.*", 1},                   // an existing folder is the folder itself
        {"sub/", start + "sub/", "*.*", 1},
        {"plan.bak", start, "plan.bak", 1},                  // a plain name in the start folder
        {"*.BAK", start, "*.BAK", 1},
        {"", start, "*.*", 1},
        {"sub/../sub/x?.dat", start + "sub/", "x?.dat", 1},
        {start + "sub/*.K", start + "sub/", "*.K", 1},        // absolute
        {"missing/*.txt", start + "missing/", "*.txt", 0},
        {"missing/", start + "missing/", "*.*", 0},          // a folder, never a mask "missing/"
        {"sub/new/", start + "sub/new/", "*.*", 0},
    };
    // The return value says whether the folder exists, not whether the text could be split, so
    // folder and mask are compared for the cases answering 0 as well.
    for (const Case& c : cases) {
        QString folder, mask;
        EXPECT_EQ(KxCopyTarget::Split(start, c.target, folder, mask), c.exists) << c.target.toStdString();
        EXPECT_EQ(folder, c.folder) << c.target.toStdString();
        EXPECT_EQ(mask, c.mask) << c.target.toStdString();
    }
    QString folder, mask;
    EXPECT_EQ(KxCopyTarget::Split(QString(), QStringLiteral("sub/*.x"), folder, mask), 0);  // nothing to be relative to
    EXPECT_EQ(KxCopyTarget::Split(start, QStringLiteral("/"), folder, mask), 1);           // the root is a folder
    EXPECT_EQ(folder, QStringLiteral("/"));
}

TEST(KxNKCommand, FieldLayout)
{
    // The head has eight fields, and the paths follow from index 8. The window is written in
    // hexadecimal, filled up to eight digits: 0x1234 becomes "0x00001234". The 1 behind it marks a
    // move, where the copy dialog in copy mode sends "0".
    KxNKCommand copy = KxNKCommand::Copy(3, 0x1234, 1, "/d/", "/t/", "*.TXT");
    copy.AddPath("/d/a.txt");
    copy.AddPath("/d/b.txt");
    EXPECT_EQ(copy.Fields(), QStringList({"0", "3", "0x00001234", "1", "/d/", "/t/", "*.TXT", "0", "/d/a.txt",
                                          "/d/b.txt"}));
    // The nine digits of 0xABCDEF012 must survive, which a 32 bit window value would not allow.
    // The fields are not a plain copy of the arguments: the two zeros after the window arrive as
    // "0" and "1". The head is again eight fields long, so the first path has the same index in
    // both kinds of command.
    KxNKCommand remove = KxNKCommand::Delete(5, 0xABCDEF012, 0, 0, 7, "/d/", 2);
    remove.AddPath("/d/x");
    EXPECT_EQ(remove.Fields(), QStringList({"1", "5", "0xabcdef012", "0", "1", "7", "/d/", "2", "/d/x"}));
}

TEST(KxNKCommand, PathsArriveWhole)
{
    // Characters that a file name may hold and that a "|"-joined text would have cut or shifted.
    const QStringList paths = {"/home/u/a|/home/u", "/tmp/line\nbreak", "/tmp/\"quoted\"", "/tmp/Ä ß\\x", "/tmp/\t|"};
    // Text and Parse are checked as a pair, since the receiver sees nothing but the text.
    // Comparing everything from kFirstPath on would reveal a path that was split, shortened or
    // moved into a neighbouring field.
    KxNKCommand command = KxNKCommand::Delete(1, 1, 1, 5, 4, "/tmp/", 5);
    for (const QString& path : paths)
        command.AddPath(path);
    QStringList fields;
    ASSERT_TRUE(KxNKCommand::Parse(command.Text(), fields));
    EXPECT_EQ(fields.mid(KxNKCommand::kFirstPath), paths);
    EXPECT_EQ(fields.size(), KxNKCommand::kFirstPath + paths.size());
    EXPECT_FALSE(command.Text().contains(QLatin1Char('\n')));  // one line: control characters escaped
}

TEST(KxNKCommand, ParseRefusesOtherTexts)
{
    for (const QString& text : {QStringLiteral("0|3|0x1|0|/a|/b|*.*|0|/c"), QStringLiteral("[\"0\",\"1\"]"),
                                QStringLiteral("[\"0\",\"3\",\"x\",\"0\",\"/a\",\"/b\",\"*.*\",0]"),
                                QStringLiteral("{\"0\":\"1\"}"), QString()}) {
        // The list is filled beforehand to prove that a refusal empties it. A caller that
        // overlooks the return value then finds no fields rather than those of an earlier command.
        // The refused texts are a "|"-joined line, an array that is too short, one holding a bare
        // number, an object and an empty text.
        QStringList fields{"stale"};
        EXPECT_FALSE(KxNKCommand::Parse(text, fields)) << text.toStdString();
        EXPECT_TRUE(fields.isEmpty());
    }
}

TEST_F(FileOpsDialogTest, CopyWithSubfolderMaskIsSentAndRemembered)
{
    // The script has to be registered before DoModal, which does not return until the dialog has
    // ended; the lambda runs inside that call and must itself end the dialog.
    modal.onModal(KxCopyDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(1233), start + QStringLiteral("*.*"));
        EXPECT_EQ(d.dialog()->GetWindowText(), QStringLiteral("Kopiere Datei(en)"));
        EXPECT_EQ(d.focusId(), 1233);
        d.type(1233, QStringLiteral("sub\\*.TXT"));
        d.pressKey(Qt::Key_Return);
    });
    KxCopyDialog dialog(start, selection, 0, 2, QStringLiteral("2 Dateien"), QString());
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(sent.texts.size(), 1);
    // The relative input "sub\*.TXT" is sent as two fields, the absolute folder start + "sub/" and
    // the mask "*.TXT". The selected path containing "|" stays one field.
    EXPECT_EQ(sent.Fields(0), QStringList({"0", "3", "0x00001234", "0", start, start + "sub/", "*.TXT", "0",
                                           selection.paths[0], selection.paths[1]}));
    // The dialog keeps the target in its absolute form with "/" separators, not as typed. This is
    // the text the next dialog proposes.
    EXPECT_EQ(dialog.GetTarget(), start + QStringLiteral("sub/*.TXT"));

    // The next copy (a move) starts with the stored target.
    modal.onModal(KxCopyDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.dialog()->GetWindowText(), QStringLiteral("Bewege Datei(en)"));
        EXPECT_EQ(d.text(1233), start + QStringLiteral("sub/*.TXT"));
        d.close();
    });
    // The third argument chooses between copy (0) and move (1). Both share the remembered target,
    // and cancelling sends nothing, so the count of commands stays at 1.
    KxCopyDialog again(start, selection, 1, 2, QString(), QString());
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_EQ(sent.texts.size(), 1);
}

TEST_F(FileOpsDialogTest, WrongTargetsKeepTheDialogOpenAndSendNothing)
{
    struct Case
    {
        QString target;
        int files;
        QString message;
    };
    // A mask without wildcards would give three files the same name, so "plan.txt" is refused with
    // a hint at the joining function. The second target fails because its folder does not exist;
    // there one file is enough.
    const Case cases[] = {
        {"plan.txt", 3, "Bitte benutzen Sie die neue Funktion Dateien zusammenfügen"},
        {"missing/*.*", 1, "Das Ziel-Verzeichnis"},
    };
    for (const Case& c : cases) {
        // The answer is laid down in advance because the message appears, and is answered, while
        // pressKey is still running. After that call the script is back in the open copy dialog
        // and can check it.
        modal.onBoxContaining(c.message, 1);
        modal.onModal(KxCopyDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            d.type(1233, c.target);
            d.pressKey(Qt::Key_Return);
            EXPECT_TRUE(d.visible(IDOK)) << c.target.toStdString();  // still open after the message
            d.close();
        });
        KxCopyDialog dialog(start, selection, 0, c.files, QString(), QString());
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.target.toStdString();
    }
    EXPECT_TRUE(sent.texts.isEmpty());
    EXPECT_EQ(modal.boxes().size(), 2);
}

TEST_F(FileOpsDialogTest, ProposedTargetAndFolderChoice)
{
    // The folder dialog opens out of the click on 1171 inside the copy dialog's script, so its own
    // script must be ready before. It starts in root because that is the folder of the target just
    // typed, and it returns "sub" without a trailing slash, which the copy dialog adds.
    modal.onFileDialog([&](kxw::FileDialogRecord& record) {
        EXPECT_EQ(record.kind, kxw::FileDialogRecord::Kind::Folder);
        EXPECT_EQ(record.caption, QStringLiteral("Kopieren ins Ziel-Verzeichnis"));
        EXPECT_EQ(record.directory, root);
        record.fileName = start + QStringLiteral("sub");
        return true;
    });
    modal.onModal(KxCopyDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(1233), root + QStringLiteral("*.*"));  // the other pane's folder wins
        d.type(1233, root + QStringLiteral("*.K"));
        d.click(1171);
        EXPECT_EQ(d.text(1233), start + QStringLiteral("sub/*.K"));  // the chosen folder keeps the mask
        d.pressKey(Qt::Key_Return);
    });
    KxCopyDialog dialog(start, selection, 0, 1, QString(), root);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Fields 4 to 6 are the start folder, the target folder and the mask. The source remains start
    // although the proposal came from the other folder.
    EXPECT_EQ(sent.Fields(0).mid(4, 3), QStringList({start, start + "sub/", "*.K"}));
}

TEST_F(FileOpsDialogTest, DeleteCommandCarriesLastIndexAndItemCount)
{
    modal.onModal(KxDeleteDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(1231), start);
        EXPECT_EQ(d.check(KxDeleteDialog::kRecycleCheck), 1);
        EXPECT_EQ(d.focusId(), IDOK);
        d.pressKey(Qt::Key_Return);
    });
    KxDeleteDialog dialog(start, selection, {2, 0, 0, 0}, QStringLiteral("2 Dateien"), 2);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The "7" is the last of the selected indices 4 and 7. The "1" before the "2" comes from the
    // ticked recycle box, and the folder is followed by the item count passed as the last
    // constructor argument.
    EXPECT_EQ(sent.Fields(0), QStringList({"1", "3", "0x00001234", "1", "2", "7", start, "2", selection.paths[0],
                                           selection.paths[1]}));
}

TEST_F(FileOpsDialogTest, DeleteOnNetworkDriveNeverRecycles)
{
    // 4 is the Windows value for a remote drive. With it the recycle box is hidden, and the
    // command must carry "0" in the flag field although the box is ticked by default on other
    // drives.
    KxFileAPI::SetDriveTypeProbe([](const QString&) { return 4; });
    modal.onModal(KxDeleteDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_FALSE(d.visible(KxDeleteDialog::kRecycleCheck));
        d.pressKey(Qt::Key_Return);
    });
    KxDeleteDialog dialog(start, selection, {2, 0, 0, 0}, QString(), 2);
    // The result is kept and the probe removed before the first ASSERT, because a failed ASSERT
    // leaves the test at once and the drive type would stay faked for the tests after it.
    const auto result = dialog.DoModal();
    KxFileAPI::SetDriveTypeProbe({});
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(sent.Fields(0).at(KxNKCommand::kFlag), QStringLiteral("0"));
}

TEST_F(FileOpsDialogTest, DeleteAsksAboutSystemThenReadOnlyFiles)
{
    struct Case
    {
        KxDeleteDialog::Counts counts;
        QString question;
        std::int64_t answer;
        int sent;
    };
    // The third count is that of system files, the fourth that of read-only files. With {3, 0, 2,
    // 1} the question about the 2 system files comes up; the read-only question needs a system
    // count of 0. Answer -2 keeps the dialog open and sends nothing, answer 1 deletes.
    const Case cases[] = {
        {{3, 0, 2, 1}, "sind 2 Systemdateien", -2, 0},
        {{3, 0, 2, 1}, "sind 2 Systemdateien", 1, 1},
        {{3, 0, 0, 1}, "sind 1 schreibgeschützte Dateien", -2, 0},
        {{3, 0, 0, 1}, "sind 1 schreibgeschützte Dateien", 1, 1},
    };
    for (const Case& c : cases) {
        // The recorder lives for the whole test, so the commands of the previous case must go
        // before this one is counted.
        sent.texts.clear();
        modal.onBoxContaining(c.question, c.answer);
        modal.onModal(KxDeleteDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            d.pressKey(Qt::Key_Return);
            if (!c.sent)
                d.close();  // the question kept the dialog open
        });
        KxDeleteDialog dialog(start, selection, c.counts, QString(), 2);
        EXPECT_EQ(dialog.DoModal(), c.sent ? IDOK : IDCANCEL) << c.question.toStdString() << c.answer;
        EXPECT_EQ(sent.texts.size(), c.sent) << c.question.toStdString() << c.answer;
    }
    // One question per case. Having agreed to the 2 system files, the user is not asked again
    // about the read-only one.
    EXPECT_EQ(modal.boxes().size(), 4);
}

TEST_F(FileOpsDialogTest, NewFolderNameMustBePlain)
{
    // The answer 1 is given for two messages, one for "C:x" and one for "a\b". A refused name
    // leaves OK in its previous state: disabled after the empty field, enabled after "Messung".
    modal.onBoxContaining(QStringLiteral("Absolute Pfadangaben sind hier nicht erlaubt"), 1, 2);
    modal.onModal(KxMkDirDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_FALSE(d.enabled(IDOK));  // empty at first
        d.type(KxMkDirDialog::kNameEdit, QStringLiteral("C:x"));
        EXPECT_FALSE(d.enabled(IDOK));  // the message leaves OK as it was
        d.type(KxMkDirDialog::kNameEdit, QStringLiteral("Messung"));
        EXPECT_TRUE(d.enabled(IDOK));
        d.type(KxMkDirDialog::kNameEdit, QStringLiteral("a\\b"));
        EXPECT_TRUE(d.enabled(IDOK));
        d.type(KxMkDirDialog::kNameEdit, QStringLiteral("Messung 2"));
        d.pressKey(Qt::Key_Return);
    });
    KxMkDirDialog dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetName(), QStringLiteral("Messung 2"));
    EXPECT_EQ(modal.boxes().size(), 2);

    // A confirmed name is remembered beyond the dialog object, so a new dialog proposes "Messung
    // 2".
    modal.onModal(KxMkDirDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxMkDirDialog::kNameEdit), QStringLiteral("Messung 2"));
        d.close();
    });
    KxMkDirDialog again;
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

TEST_F(FileOpsDialogTest, MaskHistoryPerMode)
{
    const struct
    {
        int mode;
        QString caption, mask;
    } cases[] = {
        {1, "Filter für Dateianzeige", "*.KOO"},
        {2, "Mehrfache Auswahl von Dateien", "*.TXT"},
        {3, "Dateien abwählen", "P*.*"},
    };
    for (const auto& c : cases) {
        modal.onModal(KxFileSelDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.caption(), c.caption);
            // The proposal is still "*.*" in modes 2 and 3 although mode 1 has already stored
            // "*.KOO", which shows that the modes do not share a history.
            EXPECT_EQ(d.text(KxFileSelDialog::kMaskBox), QStringLiteral("*.*"));
            d.type(KxFileSelDialog::kMaskBox, QString());
            EXPECT_FALSE(d.enabled(IDOK));
            d.type(KxFileSelDialog::kMaskBox, c.mask);
            EXPECT_TRUE(d.enabled(IDOK));
            d.pressKey(Qt::Key_Return);
        });
        KxFileSelDialog dialog(c.mode);
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.mode;
        EXPECT_EQ(dialog.GetText(), c.mask);
    }
    // Each mode starts with its own last mask, and keeps the earlier ones behind it.
    for (const auto& c : cases) {
        modal.onModal(KxFileSelDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.text(KxFileSelDialog::kMaskBox), c.mask);
            EXPECT_EQ(d.comboItems(KxFileSelDialog::kMaskBox), QStringList({c.mask, "*.*"})) << c.mode;  // newest first
            d.close();
        });
        KxFileSelDialog dialog(c.mode);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

TEST_F(FileOpsDialogTest, MergeJoinsFilesInListOrder)
{
    WriteFile(start + "a.txt", "A1\r\n");
    WriteFile(start + "b.txt", "B2\r\n");
    WriteFile(start + "c.txt", "C3\r\n");
    KxViewSelection files;
    // The order here is deliberately not alphabetical, so the expected "C3 A1 B2" can come only
    // from the list. The folder and the new file itself stand between the sources to show that the
    // joining continues behind them.
    files.paths = {start + "c.txt", start + "sub", start + "a.txt", start + "joined.txt", start + "b.txt"};
    struct Case
    {
        QByteArray before;          // the new file's content before, empty: missing
        std::int64_t existing;      // answer to 2092
        std::int64_t self;          // answer to 1245
        QByteArray after;
    };
    // Overwriting drops the old content with the first file and appends the rest: "old" goes when
    // c.txt is written, then a.txt and b.txt follow. Cancelling at the new file keeps what was
    // joined up to there, C3 and A1, since b.txt comes after it in the list.
    const Case cases[] = {
        {"", 0, 1, "C3\r\nA1\r\nB2\r\n"},              // folders passed over, the new file left out
        {"", 0, -2, "C3\r\nA1\r\n"},                     // "&Abbrechen" at the new file ends the joining
        {"old\r\n", -2, 1, "old\r\nC3\r\nA1\r\nB2\r\n"}, // "&Anhängen"
        {"old\r\n", 1, 1, "C3\r\nA1\r\nB2\r\n"},      // "&Überschreiben": replaced by the first
        {"old\r\n", -3, 1, "old\r\n"},                   // "A&bbrechen"
    };
    for (const Case& c : cases) {
        WriteFile(start + "joined.txt", c.before);  // listed in the view, empty or not
        if (!c.before.isEmpty())
            modal.onBoxContaining(QStringLiteral("bereits existierende Zieldatei"), c.existing);
        // Cancelling the question about the existing file ends the joining before the new file is
        // reached in the list, so no second question is expected in that case.
        if (c.existing != -3)
            modal.onBoxContaining(QStringLiteral("kann nicht auf sich selbst kopiert"), c.self);
        modal.onModal(KxMergeDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            d.type(KxMergeDialog::kNameEdit, QStringLiteral("joined.txt"));
            d.pressKey(Qt::Key_Return);
        });
        KxMergeDialog dialog(start, files, 4, 20.0, QStringLiteral("4 Dateien"));
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(ReadAll(start + "joined.txt"), c.after) << c.before.constData() << c.existing << c.self;
    }
    // One question in each of the first two cases, two in the next two and one in the last: 1 + 1
    // + 2 + 2 + 1 = 7.
    EXPECT_EQ(modal.boxes().size(), 7);
}

TEST_F(FileOpsDialogTest, MergeNeedsAName)
{
    modal.onBoxContaining(QStringLiteral("nicht ausgeführt"), 1);
    modal.onModal(KxMergeDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxMergeDialog::kNameEdit), QStringLiteral("merge.dat"));
        d.type(KxMergeDialog::kNameEdit, QString());
        d.pressKey(Qt::Key_Return);
        // The empty name was refused with a message and the dialog stayed open, so the script has
        // to close it; that makes the result IDCANCEL.
        d.close();
    });
    KxMergeDialog dialog(start, selection, 2, 20.0, QString());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(QFile::exists(start + "merge.dat"));
}

TEST_F(FileOpsDialogTest, UnpackArchivesOrSelectedEntries)
{
    WriteFile(root + "packing/p1.txt", "eins");
    WriteFile(root + "packing/dir/p2.txt", "zwei");
    {
        // The inner block destroys the archive object before the dialog opens the same file. The
        // first argument of Pack is the base folder, so the entries are named "p1.txt" and
        // "dir/p2.txt" without the path before them.
        KxZip zip(start + "a.zip");
        ASSERT_EQ(zip.Pack(root + "packing/", {root + "packing/p1.txt", root + "packing/dir",
                                               root + "packing/dir/p2.txt"}, 5), 1);
    }
    const QString target = root + "out/";
    WriteFile(target + "p1.txt", "alt");

    // Every selected archive file as a whole; without "überschreiben" an existing file is asked about.
    modal.onBoxContaining(QStringLiteral("beinhaltet bereits eine Datei ") + target + "p1.txt", -3);  // "&Nein"
    modal.onModal(KxUnZipDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxUnZipDialog::kTargetEdit), target);
        EXPECT_EQ(d.check(KxUnZipDialog::kOverwriteCheck), 0);
        d.pressKey(Qt::Key_Return);
    });
    // Without an open archive as last argument, the names in the list are archive files to be
    // unpacked whole. Declining the question skips that one file: "p1.txt" keeps "alt", while
    // "dir/p2.txt" is still unpacked.
    KxUnZipDialog all(target, nullptr, {{start + "a.zip", 0}}, nullptr);
    ASSERT_EQ(all.DoModal(), IDOK);
    EXPECT_EQ(ReadAll(target + "p1.txt"), QByteArray("alt"));
    EXPECT_EQ(ReadAll(target + "dir/p2.txt"), QByteArray("zwei"));

    // The selected entry of an open archive, overwriting, into a folder chosen with the button.
    const QString other = root + "other/";
    QDir().mkpath(other);
    WriteFile(other + "p1.txt", "alt");
    modal.onFileDialog([&](kxw::FileDialogRecord& record) {
        EXPECT_EQ(record.caption, QStringLiteral("Entpacken ins Ziel-Verzeichnis"));
        record.fileName = root + "other";
        return true;
    });
    modal.onModal(KxUnZipDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        d.click(KxUnZipDialog::kTargetButton);
        EXPECT_EQ(d.text(KxUnZipDialog::kTargetEdit), other);
        d.click(KxUnZipDialog::kOverwriteCheck);
        d.pressKey(Qt::Key_Return);
    });
    KxZip open(start + "a.zip");
    // With an open archive the names are entries inside it, so "dir/p2.txt" must not appear in the
    // target. The archive object has to outlive the dialog, which receives just its address.
    KxUnZipDialog entry(target, nullptr, {{"p1.txt", 0}}, &open);
    ASSERT_EQ(entry.DoModal(), IDOK);
    EXPECT_EQ(entry.GetTargetFolder(), other);
    EXPECT_EQ(ReadAll(other + "p1.txt"), QByteArray("eins"));
    EXPECT_FALSE(QFile::exists(other + "dir/p2.txt"));
}

TEST(KxFileFindTimes, DayCountsAndFileTimes)
{
    // Day counts since 31.12.1949 (local); 1.0 is 1.1.1950 00:00; 18263 is 1.1.2000.
    for (const double days : {1.0, 7305.5, 18263.25, 27397.75, 36500.0}) {
        const KxFileTime time = KxFileFind::FileTimeOfDays(days);
        // The tolerance is one second, written as a fraction of a day. The value 7305.5 lies on
        // the day before 1.1.1970, so a time before the Unix epoch is covered too.
        EXPECT_NEAR(KxFileFind::DaysOfFileTime(time), days, 1.0 / 86400.0) << days;
    }
    const QDateTime moment(QDate(2000, 1, 1), QTime(6, 0));
    // The fraction .25 is a quarter of a day, 6:00 local time. This pins the absolute value, which
    // a round trip alone would not: an offset made in both directions would cancel out there.
    EXPECT_EQ(KxFileFind::FileTimeOfDays(18263.25).ToUnixSeconds(), moment.toSecsSinceEpoch());
}

TEST_F(FileOpsDialogTest, AttributesSetWriteProtectionAndTimes)
{
    const QString file = start + "plan.txt";
    WriteFile(file, "abc");
    const double written = 27000.5;  // 2023-12-02 12:00 local
    modal.onModal(KxFileAttrDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.comboSel(KxFileAttrDialog::kTimeList), 2);  // "Geändert"
        EXPECT_EQ(d.check(KxFileAttrDialog::kReadOnlyCheck), 0);
        EXPECT_FALSE(d.enabled(1179));
        auto* date = d.dialog()->GetDlgItemAs<KxDateTimeCtrl>(KxFileAttrDialog::kDate);
        auto* time = d.dialog()->GetDlgItemAs<KxDateTimeCtrl>(KxFileAttrDialog::kTime);
        ASSERT_TRUE(date && time);
        // The date field takes the whole days and the time field the fraction, and the dialog adds
        // them up to the 27000.5 expected below.
        date->SetTime(27000.0);
        time->SetTime(0.5);
        d.click(KxFileAttrDialog::kReadOnlyCheck);
        d.pressKey(Qt::Key_Return);
    });
    KxFileAttrDialog dialog(file);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(KxFileAPI::IsReadOnly(file), 1);
    const QDateTime modified = QFileInfo(file).lastModified();
    // The list stood at "Geändert", so the entered moment must arrive as the modification time.
    // Whole seconds are compared, because a fraction of a day need not hit the clock exactly.
    EXPECT_EQ(modified.toSecsSinceEpoch(), KxFileFind::FileTimeOfDays(written).ToUnixSeconds());
}

TEST_F(FileOpsDialogTest, AttributesRefuseADateBefore1970AndKeepTheTimeItem)
{
    const QString file = start + "plan.txt";
    WriteFile(file, "abc");
    modal.onBoxContaining(QStringLiteral(""), 1);  // the picker's own range message
    modal.onModal(KxFileAttrDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        // Day 3653 is 1.1.1960. The refusal shows when another kind of time is chosen: the list
        // goes back to item 2 and the focus to the date, so the entry can be corrected before it
        // is lost.
        d.dialog()->GetDlgItemAs<KxDateTimeCtrl>(KxFileAttrDialog::kDate)->SetTime(3653.0);  // 1960
        d.select(KxFileAttrDialog::kTimeList, 0);
        EXPECT_EQ(d.comboSel(KxFileAttrDialog::kTimeList), 2);
        EXPECT_EQ(d.focusId(), KxFileAttrDialog::kDate);
        d.close();
    });
    KxFileAttrDialog dialog(file);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(FileOpsDialogTest, AttributesOfAMissingFileAreReported)
{
    modal.onBoxContaining(QStringLiteral("nicht da oder nicht zugänglich"), 1);
    modal.onModal(KxFileAttrDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_TRUE(d.text(1172).isEmpty());
        d.pressKey(Qt::Key_Return);
    });
    // A missing file is reported once by a message, yet OK still ends the dialog with IDOK. The
    // last check makes sure that confirming does not create the file.
    KxFileAttrDialog dialog(start + "gone.txt");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(QFile::exists(start + "gone.txt"));
}
