// The report writer's files: list and error file names and open modes (overwrite, append, the series
// LST, L01 .. L99), start lines, temporary lists, the layout of error messages and sum reports.

#include "KxReportsTesting.h"
#include "KxTextViewTesting.h"

#include "app/KxReports.h"
#include "framework/ui/KxTextView.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"

#include <QLabel>

namespace
{
using namespace kxtest;

// Runs a real KxReports on the temporary installation of ReportsFixture and compares what it
// leaves in the working folder, or shows in a window, with exact texts. The fixture starts from
// overwrite mode (4) without start lines, and a test changes just the settings it is about, before
// it makes its writer. Lists and messages then go through the writer, and the files are read back
// once CloseFiles or the writer's destructor has finished them. Boxes and modal windows block the
// call that opens them, so their answers are scripted with ModalDriver beforehand.
class KxReportsTest : public ReportsFixture
{
protected:
    void SetUp() override
    {
        // The base has to run first: it fills folders.program, which WriteStandard uses for the
        // path of the template file.
        ReportsFixture::SetUp();
        // The first column of a template line is a control column and is not printed: " Zeile"
        // comes out as "Zeile", "A Titel" as " Titel". The "A" also puts empty lines or a page
        // break before the line. "####" is a field four wide with the number at its right, so N =
        // 2 gives "Zeile", four blanks, "2".
        WriteStandard(QStringLiteral("[Test.Line]\n Zeile ####<N>\n[Test.Heading]\nA Titel ####<N>\n"));
    }
    /// One list of the template "Test.Line" (or "Test.Heading") with the number.
    static void WriteList(KxReports& reports, int n, const char* name = "Test.Line")
    {
        // A failed ASSERT leaves this helper only and the calling test goes on; the macro also
        // requires a function that returns void.
        ASSERT_EQ(reports.LoadTemplate(QString::fromUtf8(name), 1), 1);
        reports.SetListValue(QStringLiteral("N"), static_cast<std::int64_t>(n));
        ASSERT_EQ(reports.OutputList(1), 1);
    }
    std::unique_ptr<KxReports> MakeReports()
    {
        auto reports = std::make_unique<KxReports>();
        reports->SetFeedback(&KxFeedback::Default()); // its questions are the scripted boxes
        // The application name is the base name of the files, so Series("LST") below matches the
        // writer's "ORTELA.LST".
        reports->SetAppName(QStringLiteral("ORTELA"));
        return reports;
    }
    QString Series(const char* extension) const
    {
        return Work(QStringLiteral("ORTELA.") + QString::fromUtf8(extension));
    }
};

// List and error file share one number. ORTELA.LST and ORTELA.L01 exist, so the list takes L02,
// and the errors go to E02 even though a file of that name is already there; its old text is
// replaced.
TEST_F(KxReportsTest, SeriesTakesTheFirstFreeNumberForListAndErrors)
{
    // Mode 10 is the numbered series; the fixture's default would overwrite ORTELA.LST instead.
    app.SetSetting(10, KxReports::kLstInit);
    app.SetSetting(10, KxReports::kErrInit);
    Write(Series("LST"), QStringLiteral("alt\n"));
    Write(Series("L01"), QStringLiteral("alt\n"));
    Write(Series("E02"), QStringLiteral("alte Meldung\n"));
    auto reports = MakeReports();
    WriteList(*reports, 2);
    reports->WriteError(2, QStringLiteral("Geo"), QStringLiteral("neu"));
    reports->CloseFiles();
    EXPECT_EQ(reports->GetListName(), Series("L02"));
    EXPECT_EQ(Lines(Series("L02")), QStringList{QStringLiteral("Zeile    2")});
    EXPECT_EQ(Lines(Series("LST")), QStringList{QStringLiteral("alt")});
    const QStringList errors = Lines(Series("E02"));
    EXPECT_FALSE(errors.contains(QStringLiteral("alte Meldung")));
    // Just the last line is compared, because the writer puts lines of its own ahead of the first
    // message.
    EXPECT_EQ(errors.last(), QStringLiteral("Warnung in Geo     : neu"));
}

TEST_F(KxReportsTest, FullSeriesAsksAndCanStartAgain)
{
    app.SetSetting(10, KxReports::kLstInit);
    app.SetSetting(10, KxReports::kErrInit);
    Write(Series("LST"), QStringLiteral("alt\n"));
    // With LST above, this takes all 100 names of the list series, so no free number is left and
    // the writer has to ask.
    for (int i = 1; i < 100; ++i)
        Write(Work(kxw::Format(QStringLiteral("ORTELA.L%02d"), i)), QStringLiteral("alt\n"));
    {
        kxw::test::ModalDriver modal;
        // Going on from the first question leads to a second one about the existing file.
        // Appending there keeps the series as it is and lets ORTELA.LST grow, so exactly two boxes
        // are expected.
        modal.onBoxId(5258, 1);                                     // "&Weiter"
        modal.onBoxContaining(QStringLiteral("gibt es schon"), -2); // "&Daten anhängen"
        auto reports = MakeReports();
        WriteList(*reports, 1);
        reports->CloseFiles();
        EXPECT_EQ(modal.boxes().size(), 2);
        // Four empty lines part the new list from the old content.
        EXPECT_EQ(Lines(Series("LST")), (QStringList{QStringLiteral("alt"), QString(), QString(), QString(), QString(),
                                                     QStringLiteral("Zeile    1")}));
        EXPECT_TRUE(QFile::exists(Series("L99")));
    }
    // The block above has ended the first writer and its driver, so this run meets the full series
    // again with fresh answers.
    kxw::test::ModalDriver modal;
    modal.onBoxId(5258, -2); // "&Alle löschen"
    auto reports = MakeReports();
    WriteList(*reports, 2);
    reports->WriteError(1, QStringLiteral("Geo"), QStringLiteral("neu"));
    reports->CloseFiles();
    // Deleting the series removes L01 to L99 and starts again at the unnumbered names: ORTELA.LST
    // holds the new list alone and the errors go to ORTELA.ERR.
    EXPECT_FALSE(QFile::exists(Series("L01")));
    EXPECT_FALSE(QFile::exists(Series("L99")));
    EXPECT_EQ(Lines(Series("LST")), QStringList{QStringLiteral("Zeile    2")});
    EXPECT_EQ(reports->GetErrorName(), Series("ERR"));
}

TEST_F(KxReportsTest, AppendedListKeepsGrowingWhileSeriesErrorsStartAnew)
{
    app.SetSetting(5, KxReports::kLstInit);
    app.SetSetting(10, KxReports::kErrInit);
    for (int run = 1; run <= 2; ++run) {
        // CloseFiles is not called here: the writer's destructor at the end of each pass has to
        // complete both files, or the second run would find nothing to append to.
        auto reports = MakeReports();
        WriteList(*reports, run);
        reports->WriteError(2, QStringLiteral("Geo"), kxw::Format(QStringLiteral("Lauf %d"), run));
    }
    EXPECT_EQ(Lines(Series("LST")), (QStringList{QStringLiteral("Zeile    1"), QString(), QString(), QString(),
                                                 QString(), QStringLiteral("Zeile    2")}));
    const QString errors = Lines(Series("ERR")).join(u'\n');
    // An appended list has no series number, so the second run uses ORTELA.ERR again and replaces
    // the text of the first.
    EXPECT_FALSE(errors.contains(QStringLiteral("Lauf 1")));
    EXPECT_TRUE(errors.contains(QStringLiteral("Lauf 2")));
}

TEST_F(KxReportsTest, StartLinesSetANewListApartFromOldContent)
{
    app.SetSetting(5, KxReports::kLstInit);
    app.SetSetting(1, KxReports::kLstUser);
    Write(Series("LST"), QStringLiteral("alt\n"));
    auto reports = MakeReports();
    WriteList(*reports, 1, "Test.Heading");
    WriteList(*reports, 2, "Test.Heading");
    reports->CloseFiles();
    const QString user = QStringLiteral("Berechnung durch   : ") + KxReports::UserName();
    const QString blank;
    // The start line takes the four empty lines that part it from "alt". The first heading then
    // follows after three empty lines, the second after the usual four.
    EXPECT_EQ(Lines(Series("LST")),
              (QStringList{QStringLiteral("alt"), blank, blank, blank, blank, user, blank, blank, blank,
                           QStringLiteral(" Titel    1"), blank, blank, blank, blank, QStringLiteral(" Titel    2")}));
}

TEST_F(KxReportsTest, WithoutStartLinesTheFirstLineIsSetApartAndPageBreaksReplaceEmptyLines)
{
    app.SetSetting(5, KxReports::kLstInit);
    app.SetSetting(1, KxReports::kLstPage);
    Write(Series("LST"), QStringLiteral("alt\n"));
    auto reports = MakeReports();
    WriteList(*reports, 1);
    reports->CloseFiles();
    // The form feed stands on a line of its own and takes the place of all four empty lines.
    EXPECT_EQ(Lines(Series("LST")),
              (QStringList{QStringLiteral("alt"), QStringLiteral("\f"), QStringLiteral("Zeile    1")}));
}

TEST_F(KxReportsTest, TemporaryListsAreCopiedInTheirOrderOrDiscarded)
{
    auto reports = MakeReports();
    // List 2 is opened before list 1 on purpose: the copy must follow the list numbers, not the
    // order of opening.
    ASSERT_EQ(reports->OpenTmpList(2, 0), 1);
    WriteList(*reports, 2);
    ASSERT_EQ(reports->OpenTmpList(1, 0), 1);
    WriteList(*reports, 1);
    // The count covers both temporary lists, one line each, before anything has reached the list
    // file.
    EXPECT_EQ(reports->GetListLines(), 2);
    // The argument 1 copies the temporary lists to the list file; 0, used further down, throws
    // them away.
    reports->CloseAllTmpLists(1);
    reports->CloseFiles();
    EXPECT_EQ(Lines(Series("LST")), (QStringList{QStringLiteral("Zeile    1"), QStringLiteral("Zeile    2")}));

    ASSERT_EQ(reports->OpenTmpList(1, 0), 1);
    WriteList(*reports, 3);
    // List 1 is added to list 3 and its own file disappears, while its single line still counts
    // once.
    ASSERT_EQ(reports->AppendTmpToTmp(1, 3, 1), 1);
    EXPECT_EQ(reports->GetListLines(), 1);
    EXPECT_FALSE(QFile::exists(Work(QStringLiteral("!L1!.TMP"))));
    reports->CloseAllTmpLists(0);
    reports->CloseFiles();
    EXPECT_EQ(QDir(folders.work).entryList({QStringLiteral("*.TMP")}), QStringList());
    // Discarded lists must not open the list file: in overwrite mode that would have lost the two
    // lines written before.
    EXPECT_EQ(Lines(Series("LST")).size(), 2);
}

TEST(KxReportsMakeUpLines, BreaksAtLineEndsAndDelimiters)
{
    // 60 letters, a blank and four letters fill the width of 65 exactly. With "cc" added the text
    // has 67 characters and breaks after the blank: the first line keeps that blank as its 61st
    // character, and "bbbbcc" moves down whole.
    const QString word65 = QString(60, u'a') + QStringLiteral(" bbbb");
    // Further rules in the table: an empty text gives no line, an empty line between texts is kept
    // but one at the end is dropped, and a word longer than the width is cut hard, so 70
    // characters at width 65 become 65 and 5.
    const struct
    {
        QString text;
        int width;
        QStringList lines;
    } cases[] = {
        {QString(), 65, {}},
        {QStringLiteral("abc\ndef"), 65, {QStringLiteral("abc"), QStringLiteral("def")}},
        {QStringLiteral("abc\r\n\r\ndef"), 65, {QStringLiteral("abc"), QString(), QStringLiteral("def")}},
        {QStringLiteral("abc\n\n"), 65, {QStringLiteral("abc")}},
        {QStringLiteral("abcdefghij"), 4, {QStringLiteral("abcd"), QStringLiteral("efgh"), QStringLiteral("ij")}},
        {word65 + QStringLiteral("cc"), 65, {QString(61, u'a').replace(60, 1, u' '), QStringLiteral("bbbbcc")}},
        {QString(70, u'x'), 65, {QString(65, u'x'), QString(5, u'x')}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QList<qsizetype> starts;
        QList<qsizetype> lengths;
        EXPECT_EQ(KxReports::MakeUpLines(c.text, c.width, starts, lengths), c.lines.size());
        QStringList lines;
        // The function returns no strings but offsets and lengths into the text, so both lists
        // must have one entry per line.
        for (qsizetype i = 0; i < starts.size(); ++i)
            lines << c.text.mid(starts[i], lengths[i]);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(KxReportsTest, ErrorFileLayoutGolden)
{
    auto reports = MakeReports();
    reports->WriteError(2, QStringLiteral("Geo"), QStringLiteral("Punkt 17 liegt außerhalb des Gebiets."));
    reports->WriteError(2, QStringLiteral("Geo"), QStringLiteral("Punkt 17 liegt außerhalb des Gebiets."));
    reports->WriteError(1, QStringLiteral("Reports"),
                        QStringLiteral("Die Strecke zwischen den Punkten 1001 und 1002 weicht um 0.125 m von der "
                                       "gemessenen Strecke ab; bitte prüfen Sie die Messung und die Koordinaten der "
                                       "beiden Punkte."));
    reports->StartSumReport();
    for (int i = 0; i < 1000; ++i)
        reports->WriteError(2, QStringLiteral("Geo"), QStringLiteral("Punkt %d ohne Höhe"), i);
    // Without kErrLong the count runs on past 512, the limit that applies to the detailed report.
    EXPECT_EQ(reports->GetSumCount(2), 1000);
    reports->EndSumReport(QString());
    // A text is never read as a format.
    reports->WriteError(1, QStringLiteral("Reports"), QStringLiteral("Fertig mit 100% der Punkte (%s bleibt stehen)."));
    reports->CloseFiles();
    // Read returns raw bytes, so the byte-order mark and the line ends are compared as well.
    EXPECT_EQ(Read(Series("ERR")), Fixture(QStringLiteral("messages.err")));
    EXPECT_EQ(reports->GetErrorLines(), 3);
}

TEST_F(KxReportsTest, DetailedSumReportCountsEachDistinctText)
{
    app.SetSetting(1, KxReports::kErrLong);
    auto reports = MakeReports();
    reports->StartSumReport();
    // Sum reports nest: two starts need two ends, and the first end below must neither finish the
    // report nor create the error file.
    reports->StartSumReport();
    // i % 2 alternates between 0 and 1, so six messages make two distinct texts with three
    // occurrences each.
    for (int i = 0; i < 6; ++i)
        reports->WriteError(2, QStringLiteral("Geo"), QStringLiteral("Punkt %d ohne Höhe"), i % 2);
    // A message can also be given by number with arguments; 5265 with "x" becomes the last line
    // expected below, and WroteError looks it up by that number.
    reports->WriteError(1, QStringLiteral("Geo"), 5265u, "x");
    EXPECT_EQ(reports->GetSumCount(2), 6);
    // Level 0 asks for all levels together: six warnings and one note.
    EXPECT_EQ(reports->GetSumCount(0), 7);
    EXPECT_EQ(reports->WroteError(5265), 1);
    EXPECT_EQ(reports->WroteError(5255), 0);
    reports->EndSumReport(QString());
    EXPECT_EQ(reports->IsRunningSumReport(), 1);
    EXPECT_FALSE(QFile::exists(Series("ERR")));
    kxw::test::ModalDriver modal;
    QString reported;
    // The box is left with its button to the error file, which opens the text view from within
    // EndSumReport. Both dialogs therefore need their scripts before that call.
    OnReportBox(modal, reported, true);
    QString shown;
    modal.onModal(KxTextView::kTemplateId, [&shown](kxw::test::UiProbe& d) {
        shown = kxtest::ViewText(dynamic_cast<KxTextView*>(d.dialog()));
        d.pressKey(Qt::Key_Escape);
    });
    reports->EndSumReport(QStringLiteral("Fertig"));
    EXPECT_EQ(reported, QStringLiteral("Fertig"));
    EXPECT_TRUE(shown.contains(QStringLiteral("3 gleiche Meldungen")));
    reports->CloseFiles();
    QStringList lines = Lines(Series("ERR"));
    lines.removeAll(QString());
    // Equal texts are gathered under one message with their count. The count line is indented by
    // 21 blanks, the width of "Warnung in Geo     : ".
    EXPECT_EQ(lines.mid(1), (QStringList{QStringLiteral("Warnung in Geo     : Punkt 0 ohne Höhe"),
                                         QStringLiteral("                     3 gleiche Meldungen"),
                                         QStringLiteral("Warnung in Geo     : Punkt 1 ohne Höhe"),
                                         QStringLiteral("                     3 gleiche Meldungen"),
                                         QStringLiteral("Hinweis in Geo     : Berechnung durch   : x")}));
}

TEST_F(KxReportsTest, SumReportKeepsAtMost512Messages)
{
    app.SetSetting(1, KxReports::kErrLong);
    auto reports = MakeReports();
    reports->StartSumReport();
    for (int i = 0; i < 600; ++i)
        reports->WriteError(2, QStringLiteral("Geo"), QStringLiteral("Punkt %d"), i);
    // Each of the 600 texts is different; the detailed report stops at 512, so the last 88 are not
    // counted.
    EXPECT_EQ(reports->GetSumCount(2), 512);
    reports->EndSumReport(QString());
}

TEST_F(KxReportsTest, HeaderWithTimeAndUserAndPrefixesOfSenders)
{
    app.SetSetting(1, KxReports::kErrTime);
    app.SetSetting(1, KxReports::kErrUser);
    auto reports = MakeReports();
    reports->WriteError(1, QStringLiteral("Transform"), QStringLiteral("Hinweis"));
    reports->WriteError(0, QStringLiteral("Geo"), QStringLiteral("ohne Vorsatz"));
    reports->CloseFiles();
    const QStringList lines = Lines(Series("ERR")).mid(4);
    // Fatal, since the checks below index up to lines[7].
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("******************** FEHLER-REPORT")));
    EXPECT_EQ(lines[1], QString());
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Berechnung vom     : ")));
    EXPECT_EQ(lines[3], QString());
    EXPECT_EQ(lines[4], QStringLiteral("Berechnung durch   : ") + KxReports::UserName());
    EXPECT_EQ(lines[5], QString());
    // The sender has a field of eight characters: "Transform" is cut to "Transfor", while "Geo" is
    // filled up with blanks. Level 0 has no prefix, but 21 blanks keep its text in the same
    // column.
    EXPECT_EQ(lines[6], QStringLiteral("Hinweis in Transfor: Hinweis"));
    EXPECT_EQ(lines[7], QStringLiteral("                     ohne Vorsatz"));
}

TEST_F(KxReportsTest, BellSoundsForWarningsOnly)
{
    app.SetSetting(1, KxReports::kBell);
    kxw::RecordingBeep beep;
    auto reports = MakeReports();
    reports->WriteError(1, QStringLiteral("Geo"), QStringLiteral("Hinweis"));
    EXPECT_EQ(beep.Count(), 0);
    reports->WriteError(2, QStringLiteral("Geo"), QStringLiteral("Warnung"));
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONEXCLAMATION});
}

TEST_F(KxReportsTest, ListAndErrorFilesAreShownAndStayOpen)
{
    auto reports = MakeReports();
    WriteList(*reports, 1);
    reports->WriteError(2, QStringLiteral("Geo"), QStringLiteral("Warnung"));
    kxw::test::ModalDriver modal;
    QStringList titles;
    QStringList texts;
    // Runs for modal views only. The two reports shown next open as windows beside the work and
    // must not come here; the temporary list later does.
    modal.onModal(KxTextView::kTemplateId, [&](kxw::test::UiProbe& d) {
        auto* view = dynamic_cast<KxTextView*>(d.dialog());
        ASSERT_NE(view, nullptr);
        titles << view->GetTitle();
        texts << kxtest::ViewText(view);
        d.pressKey(Qt::Key_Escape);
    });
    reports->ShowListReport();
    reports->ShowErrorReport();
    for (KxTextView* view : {reports->GetListWnd(), reports->GetErrWnd()}) {
        ASSERT_NE(view, nullptr);
        titles << view->GetTitle();
        texts << kxtest::ViewText(view);
    }
    // Both entries come from the loop above. A third would mean that one of the reports had been
    // shown modally.
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles[0], QStringLiteral("Ergebnisanzeige ") + Series("LST"));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Zeile    1")));
    EXPECT_EQ(titles[1], QStringLiteral("Fehler-Report ") + Series("ERR"));
    EXPECT_TRUE(texts[1].contains(QStringLiteral("Warnung in Geo     : Warnung")));
    EXPECT_EQ(reports->CloseViews(), 1);
    // The list file is still open after its window was shown and closed. Opening it anew in
    // overwrite mode would lose "Zeile    1", which the final comparison expects.
    WriteList(*reports, 2);

    // Temporary lists: a message while they are empty, else their lines.
    ASSERT_EQ(reports->OpenTmpList(1, 0), 1);
    modal.onBoxId(5262, 1);
    reports->ShowListReport();
    EXPECT_EQ(modal.boxes().size(), 1);
    WriteList(*reports, 3);
    reports->ShowListReport();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[2].trimmed(), QStringLiteral("Zeile    3"));
    // Showing a temporary list does not end it: this line joins "Zeile    3" in the same list.
    WriteList(*reports, 4);
    EXPECT_EQ(reports->GetListLines(), 2);
    reports->CloseAllTmpLists(1);
    reports->CloseFiles();
    EXPECT_EQ(Lines(Series("LST")), (QStringList{QStringLiteral("Zeile    1"), QStringLiteral("Zeile    2"),
                                                 QStringLiteral("Zeile    3"), QStringLiteral("Zeile    4")}));
}

TEST_F(KxReportsTest, StatusWindowShowsEachMessageCutToTheBuffer)
{
    kxw::Wnd status;
    status.Create(new QWidget);
    auto reports = MakeReports();
    reports->SetStatusWnd(&status, 0);
    reports->WriteError(2, QStringLiteral("Geo"), QString(2000, u'x'));
    // The prefix of 21 characters and 1003 of the 2000 letters make 1024 in all.
    EXPECT_EQ(status.GetWindowText(), QStringLiteral("Warnung in Geo     : ") + QString(1003, u'x'));
    reports->ClearStatusLine();
    EXPECT_EQ(status.GetWindowText(), QString());
    reports->SetStatusWnd(nullptr, 0);
}

TEST_F(KxReportsTest, ReportBoxOffersTheErrorFileOnlyWhenAsked)
{
    kxw::test::ModalDriver modal;
    QList<bool> visible;
    const auto record = [&visible](kxw::test::UiProbe& d) {
        visible << d.visible(KxReportBox::kShowFileId);
        d.pressKey(Qt::Key_Escape);
    };
    modal.onModal(KxReportBox::kTemplateId, record, 2);
    for (const int withButton : {1, 0}) {
        KxReportBox box(QStringLiteral("Text"), withButton);
        // Escape gives the same result as the close button, whose id is 2.
        EXPECT_EQ(box.DoModal(), 2);
    }
    EXPECT_EQ(visible, (QList<bool>{true, false}));
}

TEST_F(KxReportsTest, ReportBoxShowsItsPicture)
{
    kxw::test::ModalDriver modal;
    bool shown = false;
    modal.onModal(KxReportBox::kTemplateId, [&shown](kxw::test::UiProbe& d) {
        auto* picture = qobject_cast<QLabel*>(d.ctrl(5252)->GetWidget());
        // A control that is no QLabel leaves the pointer null, which fails the check below instead
        // of crashing here.
        shown = picture && !picture->pixmap().isNull();
        d.pressKey(Qt::Key_Escape);
    }, 2);
    KxReportBox box(QStringLiteral("Text"), 1);
    EXPECT_EQ(box.DoModal(), 2);
    EXPECT_TRUE(shown) << "the picture stayed an empty frame";
}

TEST_F(KxReportsTest, ReportBoxShowsItsWholeText)
{
    // One sentence, one word and six sentences in a row: the box has to fit its height to each of
    // them.
    const QString texts[] = {QStringLiteral("Während des Ladevorgangs wurden Warnungen ausgegeben."),
                             QStringLiteral("Kurz"),
                             QString::fromUtf8("Während des Ladevorgangs wurden Warnungen ausgegeben. ").repeated(6)};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        kxw::test::ModalDriver modal;
        modal.onModal(KxReportBox::kTemplateId, [&](kxw::test::UiProbe& d) {
            auto* label = qobject_cast<QLabel*>(d.ctrl(5251)->GetWidget());
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), text);
            // heightForWidth is the height the wrapped text needs at the label's present width; a
            // smaller label would hide its last lines.
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "no line of the text is cut off";
            const QWidget* box = label->window();
            // Positions are mapped to the window, because a widget's own coordinates count from
            // its parent and could not be compared across different parents.
            const QRect place(label->mapTo(box, QPoint(0, 0)), label->size());
            EXPECT_TRUE(QRect(QPoint(0, 0), box->size()).contains(place));
            for (int id : {KxReportBox::kShowFileId, 2}) {
                const QWidget* button = d.ctrl(id)->GetWidget();
                // QRect::bottom() is the last row inside the label: with y = 10 and height 20 it
                // is 29, and a button directly below starts at 30.
                EXPECT_GE(button->mapTo(box, QPoint(0, 0)).y(), place.bottom()) << "the buttons stand below the text";
                EXPECT_LE(button->mapTo(box, QPoint(0, button->height())).y(), box->height());
            }
            d.pressKey(Qt::Key_Escape);
        });
        KxReportBox box(text, 1);
        EXPECT_EQ(box.DoModal(), 2);
    }
}

TEST_F(KxReportsTest, FirstListOfARunIsShownWhenAsked)
{
    app.SetSetting(1, KxReports::kLstAuto);
    auto reports = MakeReports();
    WriteList(*reports, 1);
    ASSERT_NE(reports->GetListWnd(), nullptr);
    EXPECT_TRUE(kxtest::ViewText(reports->GetListWnd()).contains(QStringLiteral("Zeile    1")));
    kxw::test::UiProbe(reports->GetListWnd()).pressKey(Qt::Key_Escape);
    EXPECT_EQ(reports->GetListWnd(), nullptr);
    // The window opens by itself for the first list only; once the user has closed it, a further
    // list must not bring it back.
    WriteList(*reports, 2);
    EXPECT_EQ(reports->GetListWnd(), nullptr);
}
} // namespace
