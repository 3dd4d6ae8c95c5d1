// The hatch-pattern editor offscreen on pattern files in temporary global and local folders: OK without a change ends
// as Cancel and leaves the files alone; the preview factor follows the largest Delta y; "SOLID" and "STANDARD" are shown
// but cannot be edited; a row whose Delta y is 0 disappears with 10464 while the other lines stay; and the lines saved
// from edited rows hold the numbers that a reader of the PAT line format takes from the same rows
// (data/patterns/hatch_rows.txt, written by hatch_rows.py beside it); while plans can undo, OK warns 10458 and
// "A&bbrechen" keeps the editor and the file.

#include "objects/ui/KxPatternDialog.h"

#include "KxDataFoldersFixture.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxPattern.h"
#include "objects/KxPatterns.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QAction>
#include <QIcon>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <vector>

namespace kxpatterndialogtest
{
// Tests drive a KxPatternDialog by script: the fixture writes one global and one local pattern
// file and installs a fresh KxPatterns service, then Run queues a script that the modal driver
// plays while DoModal is running. The script acts through the probe or directly on the dialog's
// list, and what it sees is either checked on the spot or copied into captured variables and
// checked after Run. Questions of the dialog go to a recording feedback object, so an answer has
// to be queued before the step that asks. The file bytes are compared last, once the dialog has
// ended.
const QByteArray kGlobalPatterns = "[Kreuz]\r\n! Kreuzschraffur\r\n45, 0,0, 0,0.5\r\n135, 0,0, 0,0.25\r\n";
// Five rows, because the test with hatch_rows.txt replaces rows 0 to 4 one by one and EditRow
// needs an existing row. The comment is empty so that a typed one shows up in the saved file.
const QByteArray kLocalPatterns = "[Raster]\r\n! \r\n0, 0,0, 0,1\r\n0, 0,0, 0,1\r\n0, 0,0, 0,1\r\n0, 0,0, 0,1\r\n"
                                  "0, 0,0, 0,1\r\n";

class KxPatternDialogTest : public KxDataFoldersFixture
{
protected:
    // The order matters: the base class comes first, then a KxPatterns object that serves just to
    // ask for the file names, then the files, and last the service object, which is created when
    // both files already have their text. The ASSERTs stop the setup before anything is written to
    // an empty path.
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        KxPatterns names(1);
        files[1] = names.GetFileName(1);
        files[3] = names.GetFileName(3);
        ASSERT_FALSE(files[1].isEmpty());
        ASSERT_FALSE(files[3].isEmpty());
        kxtest::WriteFile(files[1], kGlobalPatterns);
        kxtest::WriteFile(files[3], kLocalPatterns);
        KxCoreServices::Get().SetPatterns(std::make_unique<KxPatterns>(1));
    }
    // A script still queued here means its dialog did not open, so the checks inside the script
    // did not run. Without this test such a case could pass unnoticed.
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    // The script must be queued before DoModal, which returns only after the dialog has ended. The
    // queued lambda holds a reference to the script, valid because DoModal returns before Run
    // does. The result is the button id, IDOK or IDCANCEL.
    int Run(KxPatternDialog& dialog, const std::function<void(kxw::test::UiProbe&)>& script)
    {
        modal.onModal(KxPatternDialog::kTemplateId, [&](kxw::test::UiProbe& d) { script(d); });
        return int(dialog.DoModal());
    }
    // Gives -1 for a name that is not in the list, so compare against a name that is known to be
    // there.
    static int IndexOf(kxw::test::UiProbe& d, const QString& name)
    {
        return int(d.comboItems(KxPatternDialog::kList).indexOf(name));
    }
    /// The user's edit of a row in the table: the row's text replaced, the row current, the list's notification.
    static void EditRow(KxPatternDialog& dialog, int row, const QString& cells)
    {
        // A failed ASSERT leaves this helper only; the calling script goes on with its next step.
        // The enabled check keeps the edit to what a user could do, since the list is disabled for
        // standard patterns.
        KxListCtrl* list = dialog.GetLineList();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->IsWindowEnabled());
        ASSERT_EQ(list->EditReplace(row, cells), 1);
        // The row is made current before the notification goes out, so the dialog finds the edited
        // row as the selected one. The message is sent, not posted: callers read the rows directly
        // afterwards.
        list->SetCurSel(row);
        dialog.SendMessage(kxm::ListChanged, kxw::WPARAM(kxw::ListChange::Changed), list->GetSafeHwnd().toLParam());
    }
    static QStringList Rows(KxPatternDialog& dialog)
    {
        // Collects column 4, the Delta y cell: in "45|0|0|0|0.5|" that is 0.5. Without a list
        // control the result is empty.
        QStringList rows;
        KxListCtrl* list = dialog.GetLineList();
        for (int row = 0; list && row < list->GetItemCount(); ++row) rows << list->GetItemText(row, 4);
        return rows;
    }

    // Indexed by the number given to GetFileName: 1 is the global file, 3 the local one; 0 and 2
    // stay empty.
    QString files[4];
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
};

/// The numbers of a saved hatch line ("45., 0., ...").
std::vector<double> NumbersOfLine(const QString& line)
{
    // A written line may end in ", ", as in "0., 0., 0., 0., 1., ". The last item is then a blank,
    // which SkipEmptyParts keeps, so the trimmed check drops it; otherwise it would count as a
    // sixth number 0. Text that is no number also reads as 0.
    std::vector<double> numbers;
    for (const QString& item : line.split(u',', Qt::SkipEmptyParts))
        if (!item.trimmed().isEmpty()) numbers.push_back(item.trimmed().toDouble());
    return numbers;
}

/// The hatch lines of the pattern's section in the file.
QStringList LinesOfSection(const QByteArray& file, const QString& name)
{
    // Each header line switches the section on or off, so reading ends at the next "[". The name
    // must match exactly, including case.
    QStringList lines;
    bool inside = false;
    // A byte order mark is removed first, as it would hide the "[" of the first header. Lines are
    // expected to end in CR LF.
    for (const QString& line : QString::fromUtf8(file).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(u'[')) {
            inside = line == u'[' + name + u']';
            continue;
        }
        if (inside && !line.isEmpty() && !line.startsWith(u'!')) lines << line;
    }
    return lines;
}
} // namespace kxpatterndialogtest

using kxpatterndialogtest::KxPatternDialogTest;

TEST_F(KxPatternDialogTest, OkWithoutAChangeEndsAsCancelAndTouchesNoFile)
{
    const QDateTime global = QFileInfo(files[1]).lastModified();
    const QDateTime local = QFileInfo(files[3]).lastModified();
    // Lets the clock move on, so that a rewrite with the same bytes would still show as a new
    // modification time.
    QThread::msleep(20);
    KxPatternDialog dialog(nullptr, &feedback);
    QStringList items;
    EXPECT_EQ(Run(dialog,
                  [&](kxw::test::UiProbe& d) {
                      items = d.comboItems(KxPatternDialog::kList);
                      // Choosing another pattern is not a change in itself: OK afterwards must
                      // still return IDCANCEL.
                      d.select(KxPatternDialog::kList, IndexOf(d, QStringLiteral("Kreuz")));
                      EXPECT_EQ(d.text(KxPatternDialog::kComment), QStringLiteral("Kreuzschraffur"));
                      EXPECT_EQ(d.check(KxPatternDialog::kGlobalRadio), 1);
                      d.click(IDOK);
                  }),
              IDCANCEL);
    EXPECT_EQ(items, QStringList({QStringLiteral("Kreuz"), QStringLiteral("Raster"), QStringLiteral("SOLID"),
                                  QStringLiteral("STANDARD")}));
    EXPECT_EQ(kxtest::ReadAll(files[1]), kxpatterndialogtest::kGlobalPatterns);
    EXPECT_EQ(kxtest::ReadAll(files[3]), kxpatterndialogtest::kLocalPatterns);
    EXPECT_EQ(QFileInfo(files[1]).lastModified(), global);
    EXPECT_EQ(QFileInfo(files[3]).lastModified(), local);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxPatternDialogTest, EveryToolBarButtonShowsAPicture)
{
    // Without a picture a button of the bar is an empty square that nobody finds.
    KxPatternDialog dialog(nullptr, &feedback);
    Run(dialog, [&](kxw::test::UiProbe& d) {
        for (const unsigned id : {KxPatternDialog::kNew, KxPatternDialog::kCopy, KxPatternDialog::kRename, KxPatternDialog::kDelete}) {
            const QAction* button = dialog.ToolButton(id);
            ASSERT_NE(button, nullptr) << id;
            EXPECT_FALSE(button->icon().isNull()) << id;
            // An icon can be non-null and yet have nothing to paint, for example when it was made
            // from a file name that does not exist; asking for a 16 x 16 pixmap finds that out.
            EXPECT_FALSE(button->icon().pixmap(16, 16).isNull()) << id;
        }
        d.click(IDCANCEL);
    });
}

TEST_F(KxPatternDialogTest, FactorFollowsTheLargestDeltaYAndStandardPatternsCannotBeEdited)
{
    KxPatternDialog dialog(nullptr, &feedback);
    Run(dialog, [&](kxw::test::UiProbe& d) {
        // Largest |Delta y| 0.5: factor 1 / 0.5.
        d.select(KxPatternDialog::kList, IndexOf(d, QStringLiteral("Kreuz")));
        // Kreuz has the spacings 0.5 and 0.25; taking the smaller one would give 4 instead of 2.
        EXPECT_EQ(d.text(KxPatternDialog::kFactor), QStringLiteral("2.000"));
        // Enabled states are read after an idle pass, in which the controls are brought up to
        // date; the factor text is already there on selection.
        d.kickIdle();
        EXPECT_TRUE(d.enabled(KxPatternDialog::kComment));
        EXPECT_TRUE(dialog.GetLineList()->IsWindowEnabled());
        EXPECT_TRUE(dialog.ToolButton(KxPatternDialog::kDelete)->isEnabled());

        d.select(KxPatternDialog::kList, IndexOf(d, QStringLiteral("STANDARD")));
        EXPECT_EQ(d.text(KxPatternDialog::kFactor), QStringLiteral("0.25"));
        d.kickIdle();
        // The lines of STANDARD are listed but locked. Factor and copying stay available, as
        // neither alters the pattern.
        EXPECT_GT(dialog.GetLineList()->GetItemCount(), 0);
        EXPECT_FALSE(dialog.GetLineList()->IsWindowEnabled());
        EXPECT_FALSE(d.enabled(KxPatternDialog::kComment));
        EXPECT_FALSE(d.enabled(KxPatternDialog::kActiveOnly));
        EXPECT_TRUE(d.enabled(KxPatternDialog::kFactor));
        EXPECT_FALSE(dialog.ToolButton(KxPatternDialog::kRename)->isEnabled());
        EXPECT_FALSE(dialog.ToolButton(KxPatternDialog::kDelete)->isEnabled());
        EXPECT_TRUE(dialog.ToolButton(KxPatternDialog::kCopy)->isEnabled());

        d.select(KxPatternDialog::kList, IndexOf(d, QStringLiteral("SOLID")));
        d.kickIdle();
        // SOLID has no lines at all, so factor and angle are disabled too, unlike for STANDARD.
        EXPECT_EQ(dialog.GetLineList()->GetItemCount(), 0);
        EXPECT_FALSE(d.enabled(KxPatternDialog::kFactor));
        EXPECT_FALSE(d.enabled(KxPatternDialog::kAngle));
        EXPECT_FALSE(d.enabled(KxPatternDialog::kComment));
        EXPECT_FALSE(dialog.ToolButton(KxPatternDialog::kRename)->isEnabled());
        // The relocation menu of a standard pattern only beeps: no menu opens.
        d.click(IDCANCEL);
    });
    EXPECT_TRUE(modal.menus().isEmpty());
}

TEST_F(KxPatternDialogTest, ARowWithDeltaYZeroDisappearsAndTheOtherLinesStay)
{
    KxPatternDialog dialog(nullptr, &feedback);
    QStringList rows;
    std::int64_t lines = 0;
    Run(dialog, [&](kxw::test::UiProbe& d) {
        d.select(KxPatternDialog::kList, IndexOf(d, QStringLiteral("Kreuz")));
        // Sets the Delta y of the first row from 0.5 to 0. That row goes and the second one, with
        // 0.25, becomes the only line, in the table as well as in the pattern.
        EditRow(dialog, 0, QStringLiteral("45|0|0|0|0|"));
        rows = Rows(dialog);
        lines = dialog.ShownPattern()->GetLineCount();
        d.click(IDCANCEL);
    });
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages().value(0),
              QStringLiteral("Ungültige Definitionszeile gelöscht: Der Querversatz (Delta y) darf nicht 0 sein."));
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(rows, QStringList({QStringLiteral("0.25")}));
    EXPECT_EQ(kxtest::ReadAll(files[1]), kxpatterndialogtest::kGlobalPatterns);
}

TEST_F(KxPatternDialogTest, AnAddedRowWithDeltaYZeroDisappearsWith10464)
{
    // A new pattern has no lines, so a first row without Delta y leaves the count of valid lines as it was.
    for (const char* name : {"Kreuz", "Leer"}) {
        SCOPED_TRACE(name);
        // A recorder for each pass, so that the count of one question below does not include the
        // pass before.
        KxRecordingFeedback asked;
        KxPatternDialog dialog(nullptr, &asked);
        QStringList before;
        QStringList rows;
        Run(dialog, [&](kxw::test::UiProbe& d) {
            d.select(KxPatternDialog::kList, IndexOf(d, QStringLiteral("Kreuz")));
            // "Leer" is no pattern in the files: this pass empties the table of Kreuz to get a
            // pattern without lines.
            if (QLatin1String(name) == QLatin1String("Leer")) dialog.GetLineList()->EditDeleteAll();
            before = Rows(dialog);
            // Inserted behind the last row: index 2 for Kreuz, 0 for the emptied table. No
            // notification is sent by hand here, unlike in EditRow.
            dialog.GetLineList()->EditInsert(QStringLiteral("0.5|0|0|0|0|"), int(before.size()));
            rows = Rows(dialog);
            d.click(IDCANCEL);
        });
        ASSERT_EQ(asked.Questions().size(), 1);
        EXPECT_EQ(asked.Questions()[0].question.textId, KxPatternDialog::kInvalidRow);
        EXPECT_EQ(rows, before);
    }
    EXPECT_EQ(kxtest::ReadAll(files[1]), kxpatterndialogtest::kGlobalPatterns);
}

TEST_F(KxPatternDialogTest, SavedLinesHoldWhatAPatLineReaderTakesFromTheRows)
{
    // Each line of the table holds the cells of a row, a tab, and then the expected numbers
    // separated by blanks.
    const QStringList table =
        QString::fromUtf8(kxtest::ReadAll(kxtest::DataPath(QStringLiteral("patterns/hatch_rows.txt"))))
            .split(u'\n', Qt::SkipEmptyParts);
    // Must equal the number of rows in Raster, since the loop below replaces rows and adds none.
    ASSERT_EQ(table.size(), 5);
    KxPatternDialog dialog(nullptr, &feedback);
    EXPECT_EQ(Run(dialog,
                  [&](kxw::test::UiProbe& d) {
                      d.select(KxPatternDialog::kList, IndexOf(d, QStringLiteral("Raster")));
                      for (int row = 0; row < table.size(); ++row)
                          EditRow(dialog, row, table[row].section(u'\t', 0, 0));
                      // The umlaut also checks that the comment is written as UTF-8.
                      d.type(KxPatternDialog::kComment, QStringLiteral("Prüfmuster"));
                      d.click(IDOK);
                  }),
              IDOK);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    const QByteArray saved = kxtest::ReadAll(files[3]);
    EXPECT_TRUE(saved.contains(QStringLiteral("[Raster]\r\n! Prüfmuster\r\n").toUtf8())) << saved.toStdString();
    const QStringList lines = kxpatterndialogtest::LinesOfSection(saved, QStringLiteral("Raster"));
    // An ASSERT, because the loop below indexes the saved lines by table row.
    ASSERT_EQ(lines.size(), table.size()) << saved.toStdString();
    for (int row = 0; row < table.size(); ++row) {
        std::vector<double> expected;
        for (const QString& value : table[row].section(u'\t', 1).split(u' ', Qt::SkipEmptyParts))
            expected.push_back(value.toDouble());
        const std::vector<double> written = kxpatterndialogtest::NumbersOfLine(lines[row]);
        ASSERT_EQ(written.size(), expected.size()) << lines[row].toStdString();
        for (std::size_t k = 0; k < expected.size(); ++k)
            EXPECT_NEAR(written[k], expected[k], 1e-9) << lines[row].toStdString() << " item " << k;
    }
    // The global pattern kept its lines and comment (the save may write its file in the current layout).
    KxPatterns reread(1);
    const KxPattern* cross = reread.GetPattern(QStringLiteral("Kreuz"), 0, 1);
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->GetComment(), QStringLiteral("Kreuzschraffur"));
    ASSERT_EQ(cross->GetLineCount(), 2);
    EXPECT_EQ(kxpatterndialogtest::NumbersOfLine(cross->GetLineString(1)), std::vector<double>({135, 0, 0, 0, 0.25}));
}

TEST_F(KxPatternDialogTest, TheWheelChangesTheFactorByATenthOfANotchAndNeverBelowAHalfPercent)
{
    // The numbers amount to 0.001 per unit of delta, with 120 units to a notch: 2.000 - 240 *
    // 0.001 = 1.76. A refused step leaves the typed text as it is, "1.0" and not "1.00".
    const struct
    {
        const char* start;
        int delta;
        const char* factor;
    } cases[] = {
        {"2.000", 120, "2.12"},  // one notch up adds 0.12
        {"2.000", -240, "1.76"}, // two notches down
        {"1.0", -996, "1.0"},    // would give 0.004: refused
        {"1.0", -994, "0.01"},   // 0.006 is kept, shown with 2 decimals
    };
    for (const auto& c : cases) {
        KxPatternDialog dialog(nullptr, &feedback);
        QString factor;
        Run(dialog, [&](kxw::test::UiProbe& d) {
            d.select(KxPatternDialog::kList, IndexOf(d, QStringLiteral("Kreuz")));
            // Typed after the selection, because selecting Kreuz sets the factor to 2.000 itself.
            d.type(KxPatternDialog::kFactor, QString::fromUtf8(c.start));
            dialog.OnWheel(c.delta);
            factor = d.text(KxPatternDialog::kFactor);
            d.click(IDCANCEL);
        });
        EXPECT_EQ(factor, QString::fromUtf8(c.factor)) << c.start << " " << c.delta;
    }
}

TEST_F(KxPatternDialogTest, LeavingAPatternOfThisSessionOnlyAsksToKeepItLocally)
{
    auto* made = new KxPattern(QStringLiteral("Neu"));
    ASSERT_EQ(KxCoreServices::Get().GetPatterns()->AddTempDataSet(QStringLiteral("Neu"), made, 1), 1);
    // Added through the same pointer after the pattern was handed over; the saved section below
    // must contain this line.
    made->AddLine(QStringLiteral("0, 0,0, 0,0.5"));
    ASSERT_EQ(made->GetLineCount(), 1);
    KxPatternDialog dialog(nullptr, &feedback);
    // Queued before Run, since the question comes in the middle of the script, when the selection
    // leaves Neu. Answer 1 saves the pattern locally.
    feedback.AnswerNext(1);
    EXPECT_EQ(Run(dialog,
                  [&](kxw::test::UiProbe& d) {
                      d.select(KxPatternDialog::kList, IndexOf(d, QStringLiteral("Neu")));
                      ASSERT_NE(dialog.CurrentEntry(), nullptr);
                      EXPECT_EQ(dialog.CurrentEntry()->GetName(), QStringLiteral("Neu"));
                      EXPECT_EQ(dialog.CurrentEntry()->GetScope(), 4);
                      EXPECT_EQ(d.check(KxPatternDialog::kTemporaryRadio), 1);
                      // This selection triggers the question. Saving Neu moves it to another scope
                      // while the list is switching to Kreuz.
                      d.select(KxPatternDialog::kList, IndexOf(d, QStringLiteral("Kreuz")));
                      // The list follows the pattern shown, not the one that moved.
                      EXPECT_EQ(d.comboSel(KxPatternDialog::kList), IndexOf(d, QStringLiteral("Kreuz")));
                      ASSERT_NE(dialog.CurrentEntry(), nullptr);
                      EXPECT_EQ(dialog.CurrentEntry()->GetName(), QStringLiteral("Kreuz"));
                      // Ends with IDOK although no row was edited: keeping Neu counts as a change.
                      d.click(IDOK);
                  }),
              IDOK);
    // Exactly one question: OK does not ask about Neu again.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages().value(0),
              QStringLiteral("Das temporäre Muster Neu wurde verändert.\nWollen Sie das Muster permanent im Bereich "
                             "'Lokal' speichern?\n\n(Ansonsten gehen Ihre Änderungen am Ende dieser ORTELA-Sitzung "
                             "verloren)"));
    const QStringList lines = kxpatterndialogtest::LinesOfSection(kxtest::ReadAll(files[3]), QStringLiteral("Neu"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(kxpatterndialogtest::NumbersOfLine(lines[0]), std::vector<double>({0, 0, 0, 0, 0.5}));
}

TEST_F(KxPatternDialogTest, WhilePlansCanUndoOkWarns10458AndAbbrechenKeepsTheEditor)
{
    KxPatternDialog dialog(nullptr, &feedback);
    dialog.SetUndoWarning(1);
    feedback.AnswerNext(-2); // "A&bbrechen"
    bool stayed = false;
    EXPECT_EQ(Run(dialog,
                  [&](kxw::test::UiProbe& d) {
                      d.select(KxPatternDialog::kList, IndexOf(d, QStringLiteral("Kreuz")));
                      // A real change is needed, because OK without one ends as Cancel.
                      EditRow(dialog, 0, QStringLiteral("30|0|0|0|0.5|"));
                      d.click(IDOK);
                      // IDCANCEL as the result would not show that the editor stayed open, as an
                      // OK that closed it could return the same. If it is still open, the script
                      // has to close it, or DoModal would not return.
                      stayed = d.dialog() != nullptr;
                      if (stayed) d.click(IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxPatternDialog::kUndoWarning);
    // The edited angle of 30 must not have reached the file, neither through the refused OK nor
    // through the Cancel after it.
    EXPECT_EQ(kxtest::ReadAll(files[1]), kxpatterndialogtest::kGlobalPatterns);
}
