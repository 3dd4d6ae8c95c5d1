// Message to the maker: the texts of the mail (header, attachment list, body), the choice of files, the
// archive with flat entry names, the trace names of the mail program's answers, and the dialog driven as
// the user does with a recording mailer.

#include "framework/ui/KxMailDialog.h"
#include "KxAppWithWindow.h"
#include "KxSettingsFileHelpers.h"
#include "KxTestInstallation.h"
#include "editor/ui/KxEditCtrl.h"
#include "files/KxFileAPI.h"
#include "files/KxZip.h"
#include "framework/KxMailReport.h"
#include "platform/KxIds.h"
#include "platform/KxMailer.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWindow>
#include <gtest/gtest.h>

namespace
{
using Attachment = KxMailReport::Attachment;

// A text that ends with CR LF gives an empty last element, so four complete lines come back as
// five.
QStringList LinesMailDialog(const QString& text)
{
    return text.split(QStringLiteral("\r\n"));
}

/// The bare entry names of an archive.
QStringList EntriesOf(const QString& archive)
{
    // A failed reading is noted with EXPECT, since ASSERT can't be used in a function that returns
    // a value. The names are sorted, so that the tests don't depend on the order in the archive.
    std::vector<KxZipInfo> items;
    KxZip zip(archive);
    EXPECT_EQ(zip.GetContent(QString(), items, 1), 1);
    QStringList names;
    for (const KxZipInfo& item : items)
        names << item.m_Path;
    names.sort();
    return names;
}

// Gives null when the open dialog is not the mail dialog; callers that go on to use the editor
// check for it.
KxEditCtrl* MailEditorOf(kxw::test::UiProbe& d)
{
    auto* dialog = dynamic_cast<KxMailDialog*>(d.dialog());
    return dialog ? dialog->GetEditor() : nullptr;
}

// Press and release are delivered at once by sendEvent, so the widget has handled both before this
// returns, and the events can live on the stack.
void SendKeyTo(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &release);
}

/// Paints the editor at once, as soon as its window shows on the screen.
void PaintNow(QWidget* editor)
{
    // Waits for at most 50 rounds of up to 10 ms each, about half a second. If the window is still
    // not exposed, the repaint is tried all the same.
    for (int i = 0; i < 50; ++i) {
        const QWindow* window = editor->window()->windowHandle();
        if (window && window->isExposed()) break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // A repaint runs before the call returns, where update() would only queue it. The callers
    // check the dialog's reaction right afterwards.
    editor->repaint();
}

/// The user replaces the whole message in the editor: Ctrl+A, Delete, then the text key by key (line feeds
/// as Enter); the editor paints afterwards, as it does after every change.
void TypeMessage(kxw::test::UiProbe& d, const QString& text)
{
    // A failed ASSERT leaves this helper only; the calling script goes on.
    KxEditCtrl* editor = MailEditorOf(d);
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    SendKeyTo(editor, Qt::Key_A, Qt::ControlModifier, QString());
    SendKeyTo(editor, Qt::Key_Delete, Qt::NoModifier, QString());
    // Only Enter needs its real key code. Other characters travel in the event's text under
    // Key_unknown. An empty text types nothing, which leaves the editor empty after the Delete.
    for (const QChar c : text) {
        if (c == u'\n')
            SendKeyTo(editor, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else
            SendKeyTo(editor, Qt::Key_unknown, Qt::NoModifier, QString(c));
    }
    // The dialog takes over the text when the editor paints, so without this the button state and
    // the message would still be those from before the typing.
    PaintNow(editor);
}

// Takes the place of the mail program: nothing leaves the machine, each message is kept in sent. A
// test sets result to play a failure.
class RecordingMailer : public kxw::Mailer
{
public:
    // The message is kept whatever the result, so a failed sending counts in sent as well.
    int Send(const kxw::MailMessage& message) override
    {
        sent.append(message);
        return result;
    }
    QList<kxw::MailMessage> sent;
    int result = kSent;
};
} // namespace

TEST(KxMailReport, SeparatorAndGreeting)
{
    // The 66 characters include CR LF, which leaves 64 visible ones.
    EXPECT_EQ(KxMailReport::Separator().size(), 66);
    EXPECT_TRUE(KxMailReport::Separator().startsWith(QStringLiteral("=-=-")));
    EXPECT_TRUE(KxMailReport::Separator().endsWith(QStringLiteral("=-\r\n")));
    EXPECT_EQ(KxMailReport::Greeting(), QStringLiteral("Liebe KX-Entwickler,\r\n\r\n"));
}

TEST(KxMailReport, HeaderLinesByReportType)
{
    // Two different moments tell the sources apart: weekday and time in the header come from now,
    // the version from the module's date, written as day/month/year.
    const QDateTime now(QDate(2026, 12, 17), QTime(9, 5));
    const QDateTime module(QDate(2026, 3, 4), QTime(12, 0));
    const struct
    {
        // The header uses the long name and the subject its own text. They are equal only for type
        // 0.
        int type;
        const char* name;
        const char* subject;
    } cases[] = {{0, "Fehlermeldung", "Fehlermeldung"},
                 {1, "Verbesserungsvorschlag", "Verbesserung"},
                 {2, "Erweiterungsvorschlag", "Erweiterung"}};
    for (const auto& c : cases) {
        const QStringList lines = LinesMailDialog(KxMailReport::HeaderText(c.type, QStringLiteral("Vermessung Muster"),
                                                                           QStringLiteral("ORTELA"), now, module));
        ASSERT_EQ(lines.size(), 5) << c.type; // four lines ended by CR LF
        // The licensee field is filled to 32 characters: "Vermessung Muster" has 17, so 15 blanks
        // are added. The test does not fix on which side they stand.
        EXPECT_EQ(lines[0].size(), QStringLiteral("Lizenznehmer: ").size() + 32);
        EXPECT_TRUE(lines[0].contains(QStringLiteral("Vermessung Muster"))) << lines[0].toStdString();
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Tag: Donnerstag, den "))) << lines[1].toStdString();
        EXPECT_TRUE(lines[1].contains(QStringLiteral(", Uhrzeit: "))) << lines[1].toStdString();
        EXPECT_EQ(lines[2], QString::fromUtf8(c.name) + QStringLiteral(" zum Programm ORTELA, Version 04/03/26"));
        // Splitting took the CR LF away, so it is added again before the comparison with the
        // separator.
        EXPECT_EQ(lines[3] + QStringLiteral("\r\n"), KxMailReport::Separator());
        EXPECT_EQ(KxMailReport::Subject(c.type), QString::fromUtf8(c.subject));
    }
}

TEST(KxMailReport, AttachmentTextWithoutAndWithFiles)
{
    // Starting at -1 shows that the function writes the total itself, also when there are no
    // files.
    double total = -1;
    EXPECT_EQ(KxMailReport::AttachmentText(QStringLiteral("/x/KxUser.INI"), {}, &total),
              QStringLiteral("Dateien im Anhang:\r\nNoch keine"));
    EXPECT_EQ(total, 0);

    // The settings file counts in the heading but not in the total: two files and the INI make 3,
    // while the sizes give 1536 + 20 = 1556. Without chosen files the INI is not listed either.
    const std::vector<Attachment> files{{QStringLiteral("/a/P1.KOO"), QStringLiteral("P1.KOO"), 1536},
                                        {QStringLiteral("/b/P2.KOO"), QStringLiteral("P2.KOO"), 20}};
    const QStringList lines =
        LinesMailDialog(KxMailReport::AttachmentText(QStringLiteral("/x/KxUser.INI"), files, &total));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("3 Dateien im Anhang:"));
    EXPECT_EQ(lines[1], QStringLiteral("Aktuelle INI-Datei KxUser.INI"));
    EXPECT_EQ(lines[2], QStringLiteral("Datei P1.KOO (Größe ") + KxFileAPI::FormatSize(1536) + QLatin1Char(')'));
    EXPECT_EQ(lines[3], QStringLiteral("Datei P2.KOO (Größe ") + KxFileAPI::FormatSize(20) + QLatin1Char(')'));
    EXPECT_EQ(total, 1556);
}

TEST(KxMailReport, BodyLayoutAndMessageText)
{
    // The header brings its own line end, the message does not. One blank line follows the header,
    // one the message and one the separator.
    EXPECT_EQ(KxMailReport::Body(QStringLiteral("H\r\n"), QStringLiteral("M"), QStringLiteral("A")),
              QStringLiteral("H\r\n\r\nM\r\n\r\n") + KxMailReport::Separator() + QStringLiteral("\r\nA"));
    // Single line feeds become CR LF, and a CR LF already there is not doubled. A last line is
    // dropped only if it holds nothing but Ctrl-Z characters: with an x behind them it stays
    // whole.
    const struct
    {
        QString editor, message;
    } cases[] = {{QStringLiteral("a\nb"), QStringLiteral("a\r\nb")},
                 {QStringLiteral("a\nb\n"), QStringLiteral("a\r\nb\r\n")},
                 {QStringLiteral("a\n\x1A\x1A"), QStringLiteral("a\r\n")},
                 {QStringLiteral("a\r\n\x1Ax"), QStringLiteral("a\r\n\x1Ax")},
                 {QString(), QString()}};
    for (const auto& c : cases)
        EXPECT_EQ(KxMailReport::MessageText(c.editor), c.message) << c.editor.toStdString();
}

TEST(KxMailReport, TraceNamesOfSendResults)
{
    // The blank at the end of the texts for 2 and 3 belongs to the trace and is compared too. The
    // last three rows are results without a text: 0, 4 and 26 give an empty string.
    const struct
    {
        int result;
        const char* trace;
    } cases[] = {{1, "MailDlg.SendEmail: USER_ABORT"},
                 {2, "MailDlg.SendEmail: MAIL FAILURE "},
                 {3, "MailDlg.SendEmail: LOGIN_FAILURE "},
                 {11, "MailDlg.SendEmail: ATTACHMENT_NOT_FOUND"},
                 {25, "MailDlg.SendEmail: INVALID_RECIPS"},
                 {0, ""},
                 {4, ""},
                 {26, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(KxMailReport::SendResultTrace(c.result), QString::fromUtf8(c.trace)) << c.result;
}

TEST(KxMailReport, ChoiceSkipsConfigIniAndListsUnreadableFiles)
{
    QTemporaryDir temp;
    // The slash at the end matters: the folder of the choice is expected to carry it too.
    const QString folder = temp.path() + QLatin1Char('/');
    kxtest::WriteFile(folder + QStringLiteral("P1.KOO"), "12345");
    kxtest::WriteFile(folder + QStringLiteral("config.ini"), "x");
    // Each path ends in one of three ways. P1.KOO can be read and is chosen, config.ini is left
    // out without a word although it exists, and the two missing files are named as locked, in the
    // order of selection.
    const KxMailReport::Choice choice =
        KxMailReport::Choose({folder + QStringLiteral("P1.KOO"), folder + QStringLiteral("config.ini"),
                              folder + QStringLiteral("GONE.KOO"), folder + QStringLiteral("ALSO.GONE")});
    EXPECT_EQ(choice.folder, folder);
    ASSERT_EQ(choice.files.size(), 1u);
    EXPECT_EQ(choice.files[0].name, QStringLiteral("P1.KOO"));
    EXPECT_EQ(choice.files[0].path, folder + QStringLiteral("P1.KOO"));
    EXPECT_EQ(choice.files[0].size, 5);
    EXPECT_EQ(choice.locked, QStringList({QStringLiteral("GONE.KOO"), QStringLiteral("ALSO.GONE")}));
}

TEST(KxMailReport, ArchiveHoldsFlatNamesOfFilesFromAnyFolder)
{
    // The settings file lies beside neither file, one file in a sub-folder, one in another tree: every
    // entry is the bare name, none climbs with "..".
    QTemporaryDir temp;
    const QString root = temp.path() + QLatin1Char('/');
    const QString settings = root + QStringLiteral("usr/KxUser.INI");
    const QString first = root + QStringLiteral("work/project/sub/P1.KOO");
    const QString second = root + QStringLiteral("other/P2.TXT");
    for (const QString& file : {settings, first, second}) {
        // The new temporary folder is empty, so the folders of each file are made first.
        QDir().mkpath(QFileInfo(file).path());
        kxtest::WriteFile(file, "data");
    }
    const QString archive = root + QStringLiteral("usr/ORTELA.ZIP");
    // The settings file is handed over apart from the attachments, yet it becomes an entry like
    // them.
    ASSERT_EQ(KxMailReport::Pack(archive, settings,
                                 {{first, QStringLiteral("P1.KOO"), 4}, {second, QStringLiteral("P2.TXT"), 4}}),
              1);
    EXPECT_EQ(EntriesOf(archive),
              QStringList({QStringLiteral("KxUser.INI"), QStringLiteral("P1.KOO"), QStringLiteral("P2.TXT")}));
}

TEST(KxMailReport, ArchiveFailsWhenAFileVanished)
{
    QTemporaryDir temp;
    const QString root = temp.path() + QLatin1Char('/');
    // The settings path is empty, so the vanished file is the only one named, and its absence
    // makes Pack answer 0.
    EXPECT_EQ(KxMailReport::Pack(root + QStringLiteral("A.ZIP"), QString(),
                                 {{root + QStringLiteral("GONE.KOO"), QStringLiteral("GONE.KOO"), 1}}),
              0);
}

namespace
{
/// A running application with an installation below a temporary folder and a recording mailer.
class KxMailDialogTest : public ::testing::Test
{
protected:
    // The settings file and the mailer must be in place before a test builds its dialog. Folder b
    // also holds a CONFIG.INI in capitals, for the rule that this name is never attached. Each of
    // the three files has 10 bytes.
    void SetUp() override
    {
        root = temp.path() + QLatin1Char('/');
        kxtest::InstallUnder(window.app, root);
        settings = root + QStringLiteral("usr/KxUser.INI");
        kxtest::WriteFile(settings, "[BaseError]\r\n");
        previous = kxw::Mailer::SetCurrent(&mailer);
        for (const char* name : {"a/P1.KOO", "b/P2.KOO", "b/CONFIG.INI"}) {
            const QString file = root + QString::fromLatin1(name);
            QDir().mkpath(QFileInfo(file).path());
            kxtest::WriteFile(file, "0123456789");
        }
    }
    // The recording mailer dies with the fixture, so the previous one has to be current again
    // before that.
    void TearDown() override { kxw::Mailer::SetCurrent(previous); }

    /// Scripts the file dialog to answer with the given paths below the root.
    void ChooseFiles(const QStringList& names)
    {
        // The names are captured by value because the script runs later, inside DoModal, when the
        // parameter of ChooseFiles is gone.
        modal.onFileDialog([this, names](kxw::FileDialogRecord& record) {
            EXPECT_EQ(record.kind, kxw::FileDialogRecord::Kind::OpenMany);
            EXPECT_EQ(record.caption, QStringLiteral("Auswahl von Projektdatei(en)"));
            for (const QString& name : names)
                record.selected << root + name;
            // The first path also becomes the single file name; value(0) gives an empty string
            // when nothing was chosen.
            record.fileName = record.selected.value(0);
            return true;
        });
    }

    // Members are destroyed in reverse order, so the folder is removed last, after the application
    // and the mailer that were set up with it.
    QTemporaryDir temp;
    kxtest::AppWithWindow window;
    QString root, settings;
    RecordingMailer mailer;
    kxw::Mailer* previous = nullptr;
    kxw::test::ModalDriver modal;
};
} // namespace

TEST_F(KxMailDialogTest, MailWithTwoFilesFromTwoFolders)
{
    ChooseFiles({QStringLiteral("a/P1.KOO"), QStringLiteral("b/P2.KOO"), QStringLiteral("b/CONFIG.INI")});
    // Boxes and dialogs are scripted before DoModal, which returns only when the dialog has
    // closed.
    modal.onBoxContaining(QStringLiteral("Alle gewählten Dateien wurden im Archiv"), 1);
    modal.onModal(KxMailDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Meldung an KX"));
        // Without a stored type the dialog starts with the first one, type 0, which gives the
        // subject "Fehlermeldung" below.
        EXPECT_EQ(d.check(2442), 1);
        EXPECT_EQ(d.focusId(), 2447);
        TypeMessage(d, QStringLiteral("Liebe KX-Entwickler,\n\nder Export stockt."));
        d.click(2448);
        // Three files were picked, but the 3 has another make-up: the INI file, P1.KOO and P2.KOO.
        // CONFIG.INI fell out of the choice.
        EXPECT_TRUE(d.text(2449).startsWith(QStringLiteral("3 Dateien im Anhang:"))) << d.text(2449).toStdString();
        // After a choice of files the focus waits on the finish button.
        EXPECT_EQ(d.focusId(), 2450);
        d.click(2450);
    });
    KxMailDialog dialog(settings);
    ASSERT_EQ(dialog.DoModal(), IDOK);

    ASSERT_EQ(mailer.sent.size(), 1);
    const kxw::MailMessage& mail = mailer.sent.first();
    EXPECT_EQ(mail.subject, QStringLiteral("Fehlermeldung"));
    EXPECT_EQ(mail.recipientName, QStringLiteral("KX-Entwicklung"));
    EXPECT_EQ(mail.recipientAddress, QStringLiteral("support@kx-entwicklung.de"));
    // The header names the time of the message, so the test takes it from the dialog instead of
    // building it again.
    const QString header = dialog.GetHeaderText();
    // The text was typed with plain line feeds and must arrive with CR LF in the mail.
    EXPECT_EQ(mail.body, KxMailReport::Body(header, QStringLiteral("Liebe KX-Entwickler,\r\n\r\nder Export stockt."),
                                            dialog.GetAttachmentText()));
    EXPECT_TRUE(LinesMailDialog(header).value(2).startsWith(QStringLiteral("Fehlermeldung zum Programm ")));
    // The archive lies beside the settings file and bears the application's name.
    const QString archive = root + QStringLiteral("usr/") + window.app.GetAppName() + QStringLiteral(".ZIP");
    EXPECT_EQ(mail.attachmentPath, archive);
    EXPECT_EQ(EntriesOf(archive),
              QStringList({QStringLiteral("KxUser.INI"), QStringLiteral("P1.KOO"), QStringLiteral("P2.KOO")}));
}

TEST_F(KxMailDialogTest, WithoutFilesNoArchiveAndReportTypeKept)
{
    // The only box expected is the question before sending. The one about the archive stays away,
    // as there is none.
    modal.onBoxContaining(QStringLiteral("E-Mail"), 1);
    modal.onModal(KxMailDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(2449), QStringLiteral("Dateien im Anhang:\r\nNoch keine"));
        d.click(2443);
        // The header on show changes with the click on the report type, not only when the mail is
        // sent.
        EXPECT_TRUE(d.text(2445).contains(QStringLiteral("Verbesserungsvorschlag zum Programm")));
        d.click(2450);
    });
    {
        KxMailDialog dialog(settings);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(dialog.GetArchivePath().isEmpty());
    }
    ASSERT_EQ(mailer.sent.size(), 1);
    EXPECT_EQ(mailer.sent.first().subject, QStringLiteral("Verbesserung"));
    EXPECT_TRUE(mailer.sent.first().attachmentPath.isEmpty());
    // The settings are read after the first dialog is gone. The stored number 1 is the type behind
    // button 2443.
    EXPECT_TRUE(kxtest::ReadAll(settings).contains("REPORTTYPE=1")) << kxtest::ReadAll(settings).toStdString();

    // The next dialog starts with the stored report type.
    modal.onModal(KxMailDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(2443), 1);
        d.close();
    });
    KxMailDialog again(settings);
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

TEST_F(KxMailDialogTest, SupportAddressOfTheInstallationIsNamedAndMailedTo)
{
    // The address in the installation's CONFIG.INI replaces the built-in one. It must be written
    // before the dialog is made, and both the question and the mail have to use it.
    kxtest::WriteFile(root + QStringLiteral("prog/CONFIG.INI"), "[MakerContact]\r\nSUPPORTMAIL=hilfe@nord.example\r\n");
    modal.onBoxContaining(QStringLiteral("E-Mail an hilfe@nord.example senden"), 1);
    modal.onModal(KxMailDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        TypeMessage(d, QStringLiteral("Bitte um Rückruf."));
        d.click(2450);
    });
    KxMailDialog dialog(settings);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(mailer.sent.size(), 1);
    EXPECT_EQ(mailer.sent.first().recipientAddress, QStringLiteral("hilfe@nord.example"));
    // One box means that only the question came up and no error message followed.
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(KxMailDialogTest, DecliningLockedFilesLeavesNoAttachment)
{
    // P1.KOO exists, GONE.KOO does not. Declining the question drops the whole choice, so the
    // readable file is not attached either.
    ChooseFiles({QStringLiteral("a/P1.KOO"), QStringLiteral("a/GONE.KOO")});
    modal.onBoxContaining(QStringLiteral("Folgende Dateien sind gesperrt"), -2);
    modal.onModal(KxMailDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.click(2448);
        EXPECT_EQ(d.text(2449), QStringLiteral("Dateien im Anhang:\r\nNoch keine"));
        d.close();
    });
    KxMailDialog dialog(settings);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.GetAttachments().empty());
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.boxes().first().text.contains(QStringLiteral("GONE.KOO")));
    EXPECT_TRUE(mailer.sent.isEmpty());
}

TEST_F(KxMailDialogTest, EmptyMessageDisablesFinishAndFailedSendIsReported)
{
    mailer.result = kxw::Mailer::kUserAbort;
    modal.onBoxContaining(QStringLiteral("E-Mail"), 1);
    // This text also contains "E-Mail", the pattern of the first script; both answer 1. The count
    // of two boxes at the end shows that question and error message both appeared.
    modal.onBoxContaining(QStringLiteral("Beim Senden der E-Mail ist ein Fehler aufgetreten."), 1);
    modal.onModal(KxMailDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        // With an empty text the helper only selects all, deletes and paints. The button must go
        // off then and come back with the next text.
        TypeMessage(d, QString());
        EXPECT_FALSE(d.enabled(2450));
        TypeMessage(d, QStringLiteral("Text"));
        EXPECT_TRUE(d.enabled(2450));
        d.click(2450);
    });
    KxMailDialog dialog(settings);
    // A failed sending does not keep the dialog open: it reports the error and still ends with
    // IDOK.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(mailer.sent.size(), 1);
    EXPECT_EQ(modal.boxes().size(), 2);
}

TEST_F(KxMailDialogTest, CancellingTheQuestionKeepsTheDialogOpen)
{
    modal.onBoxContaining(QStringLiteral("E-Mail"), -2);
    modal.onModal(KxMailDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.click(2450);
        // The button can still be asked for its text, so the dialog survived the cancelled
        // question. It ends only with the close below, hence IDCANCEL and no mail.
        EXPECT_EQ(d.text(2450), QStringLiteral("&Fertigstellen"));
        d.close();
    });
    KxMailDialog dialog(settings);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(mailer.sent.isEmpty());
}

TEST_F(KxMailDialogTest, EditorPaintHandsItsTextToTheMessage)
{
    // Filled by the script through a reference and checked after DoModal, so it has to live
    // outside the script.
    QString painted;
    modal.onModal(KxMailDialog::kTemplateId, [&painted](kxw::test::UiProbe& d) {
        KxEditCtrl* editor = MailEditorOf(d);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->m_FontName, QStringLiteral("Courier New"));
        EXPECT_EQ(editor->m_FontSize, 9);
        EXPECT_EQ(editor->m_FontBold, 1);
        EXPECT_EQ(editor->m_MarkBarWidth, 0);
        EXPECT_EQ(editor->GetLineText(0, 1), QStringLiteral("Liebe KX-Entwickler,\r\n"));
        // The caret waits at the end of the greeting.
        std::int64_t column = -1;
        // The greeting ends with two CR LF, which makes three lines: the text, an empty one and
        // the empty last one. Its index is 2 and the caret stands in column 0.
        EXPECT_EQ(editor->GetCurrentLine(&column), 2);
        EXPECT_EQ(column, 0);
        EXPECT_TRUE(d.enabled(2450));

        // Emptying and loading bypass the keyboard, so the button is checked only after a forced
        // paint has passed the text on.
        editor->Empty();
        PaintNow(editor);
        EXPECT_FALSE(d.enabled(2450));
        // A last line of Ctrl-Z characters is no part of the message.
        editor->LoadText(QStringLiteral("Gruß\r\n\x1A\x1A"), 0, 1);
        PaintNow(editor);
        EXPECT_TRUE(d.enabled(2450));
        painted = dynamic_cast<KxMailDialog*>(d.dialog())->GetMessageText();
        d.close();
    });
    KxMailDialog dialog(settings);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The line of Ctrl-Z characters is gone, while the CR LF before it stays.
    EXPECT_EQ(painted, QStringLiteral("Gruß\r\n"));
}

TEST_F(KxMailDialogTest, TabLeavesTheEditorForTheReportTypesAndBackTabForTheFiles)
{
    // Four entries are collected, the focus before and after each key: Tab leads from the editor
    // 2447 to 2442, Shift+Tab from 2447 to 2448.
    QList<int> focus;
    modal.onModal(KxMailDialog::kTemplateId, [&focus](kxw::test::UiProbe& d) {
        for (const Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            d.focus(2447);
            focus << d.focusId();
            // Qt reports Shift+Tab as a key of its own, Key_Backtab, so the key has to change
            // together with the modifier.
            d.pressKey(modifiers ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
            focus << d.focusId();
        }
        EXPECT_EQ(MailEditorOf(d)->GetLineText(2, 1), QString()) << "no tab typed";
        d.close();
    });
    KxMailDialog dialog(settings);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(focus, QList<int>({2447, 2442, 2447, 2448}));
}
