// The instrument table dialog and the record editor driven offscreen over an instrument table in the local
// scope: the tree with its calibrations, the asked instrument and the question on closing, the angle rows in gon
// and degree mode, the rows the standard instrument allows, a changed calibration month that moves a record,
// the proposed number, letters refused in the editor's values, and discarding on closing (the standard
// instrument's settings stay as they were).
#include "KxPtCalcTaskProject.h"
#include "KxTachyTestSupport.h"

#include "api/KxTaskCall.h"
#include "app/ui/KxCoreApp.h"
#include "facade/KxGeoFacade.h"
#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "tachy/KxInstruments.h"
#include "files/ui/KxDataSetTreeCtrl.h"
#include "tachy/ui/KxInstrDialog.h"
#include "tachy/ui/KxInstrumentDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "utilities/KxServices.h"
#include "utilities/KxTime.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTextStream>
#include <QTreeWidgetItem>
#include <QWidget>

namespace
{
using ID = KxInstrDialog;
using ED = KxInstrumentDialog;

/// A record line of GERAET.DAT: number, the values in file order, calibration month "mm.yy" and name.
QString Record(int number, const char* month, const char* name, const char* sigHz = "0.30",
               const char* index = "0.00000")
{
    // After the number at position 0 the fields stand at positions 1 to 21, and positions 1 to 20
    // match the editor's row numbers: %2 at 12 is row 12, %3 at 19 is row 19, the month at 20 is
    // row 20. The name comes last in the file but is row 0 in the editor. The four texts go in
    // with one arg call, so a percent sign in one of them is not taken for a place marker.
    return QStringLiteral("%1|0.0|0.00|0.00|0.0|0.0|0.0|0.0|10.0000|0.00|1.0|1.0|%2|0.30|0.0|0.0|0.0|0|0|%3|%4|%5")
        .arg(number)
        .arg(QString::fromLatin1(sigHz), QString::fromLatin1(index), QString::fromLatin1(month),
             QString::fromUtf8(name));
}

// Each test works on its own temporary data folders. The dialogs block inside DoModal, so a test
// first registers the scripts for the windows it expects, matched by template id, and then opens
// the dialog; the order of registration need not be the order in which the windows open.
class KxInstrDialogTest : public ::testing::Test
{
protected:
    // A question without a prepared answer gets -3, which differs from the 1 (save) and -2
    // (discard) the tests queue with AnswerNext. A failed assertion here keeps the test body from
    // running.
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // The path is passed with its closing slash. The folders that come back end in one too, as
        // the file names are appended to them directly.
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        // The value comes first, then the setting: 2 is gon. Tests that need degrees set 1
        // themselves.
        app.SetSetting(2, KxCoreApp::kAngle);
        feedback.SetDefaultAnswer(-3);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        // mainWindow is declared after app and so destroyed before it; without this line app would
        // still point to the dead window.
        app.SetMainWnd(nullptr);
        // Leaves the temporary folder before temp removes it, so the process does not stay in a
        // directory that is gone.
        QDir::setCurrent(previousFolder);
    }

    // Has to run before LoadTable. A test that skips it starts with the standard instrument alone.
    void WriteTable(const QStringList& records)
    {
        QFile file(folders.settings + QStringLiteral("GERAET.DAT"));
        // A failure returns from this helper but not from the calling test. The assertion macro
        // also requires the function to return void.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        // The stream is declared after the file and so destroyed first, which flushes the buffered
        // lines while the file is still open.
        QTextStream out(&file);
        for (const QString& line : records)
            out << line << '\n';
    }
    // The feedback is set before loading, so questions the table asks go to the recording feedback
    // and not to a message box.
    std::unique_ptr<KxInstruments> LoadTable()
    {
        auto table = std::make_unique<KxInstruments>(0);
        table->SetFeedback(&feedback);
        table->LoadInstruments();
        return table;
    }
    // Returns an empty string when nothing is stored under the key. The tests call it after
    // destroying the table, because changed values of the standard instrument reach the settings
    // by then at the latest.
    QString StoredStandard(const QString& key) const
    {
        QString stored;
        KxServices::Get().GetPersist()->LoadKey(2, QStringLiteral("StandardInstrument"), key, &stored);
        return stored;
    }

    // Valid only inside a script for ID::kTemplateId, where the probed dialog is the table dialog;
    // in an editor script the cast would give null.
    static ID& Dialog(kxw::test::UiProbe& d) { return *dynamic_cast<ID*>(d.dialog()); }
    /// The tree as "text" for root items and "  text" for their children.
    static QStringList TreeTexts(kxw::test::UiProbe& d)
    {
        QStringList texts;
        KxDataSetTreeCtrl* tree = Dialog(d).GetTree();
        // Two levels are enough: a root stands for an instrument number and carries its earliest
        // calibration, the children are the later ones. Instrument 3 with 06.15 and 01.20 gives
        // "03 TC 1" followed by "  Jan/2020".
        for (int i = 0; i < tree->GetRootCount(); ++i) {
            KxDataSetTreeCtrl::Item root = tree->GetRoot(i);
            texts << tree->GetItemText(root);
            for (int c = 0; c < root->childCount(); ++c)
                texts << QStringLiteral("  ") + tree->GetItemText(root->child(c));
        }
        return texts;
    }
    // Counts roots, not instrument numbers: index 0 is the standard instrument, and children are
    // not counted.
    static void SelectRoot(kxw::test::UiProbe& d, int index)
    {
        Dialog(d).GetTree()->SelectItem(Dialog(d).GetTree()->GetRoot(index));
    }
    // Sends the editor the message of a left click in column 1, the value column. Afterwards the
    // label and the value field belong to that row, so text typed next goes there.
    static void ClickRow(kxw::test::UiProbe& e, int row)
    {
        e.dialog()->SendMessage(kxm::ListClick, kxw::ListClick{row, 1, kxw::ListClick::Left}.encode(), 0);
    }

    // Declared first, so the current folder is read before the other members are built and before
    // SetUp runs.
    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxCoreApp app;
    kxtest::DataFolders folders;
    KxRecordingFeedback feedback;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
};

// The table holds 3 and 15, so the asked 12 is missing and the next higher number, 15, is
// selected, while the caption still names 12. Agreeing to the standard instrument makes Edit
// return IDOK although no record was chosen.
TEST_F(KxInstrDialogTest, AskedInstrumentSelectsTheNextAndClosingAsksAboutIt)
{
    WriteTable({Record(3, "06.15", "TC 1"), Record(3, "01.20", "TC 1"), Record(15, "03.18", "TS 15")});
    auto table = LoadTable();
    modal.onModal(ID::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Nummer und Einstellungen für Instrument 12"));
        EXPECT_EQ(TreeTexts(d), (QStringList{QStringLiteral("00 Standard"), QStringLiteral("03 TC 1"),
                                             QStringLiteral("  Jan/2020"), QStringLiteral("15 TS 15")}));
        // The set name is number, slash, year.month, so its parts run from the coarsest to the
        // finest; the label below shows the same month as text.
        EXPECT_EQ(Dialog(d).GetCurrentSet()->GetName(), QStringLiteral("15/2018.03"));
        EXPECT_EQ(d.text(ID::kNameLabelId), QStringLiteral("TS 15"));
        EXPECT_EQ(Dialog(d).GetList()->GetItemText(0, 1), QStringLiteral("TS 15")) << "the values of the record";
        EXPECT_EQ(d.text(ID::kDateLabelId), QStringLiteral("Mär/2018"));
        EXPECT_EQ(d.text(ID::kScopeRadio + 3), QStringLiteral("&Lokal <->"));
        EXPECT_EQ(d.check(ID::kScopeRadio + 3), 1);
        EXPECT_TRUE(d.enabled(ID::kRemoveId));
        // The first attempt to close raises the question and is answered -2, so the dialog is
        // still there for close(), which raises it a second time and is answered 1.
        d.click(IDCANCEL);
        d.close();
    });
    const QString question = QStringLiteral("Das gefragte Instrument 12 wurde nicht eingegeben. Soll das "
                                            "Standardinstrument verwendet werden?");
    // Boxes with the same text take their answers in the order of registration.
    modal.onBox(question, -2); // "&Abbrechen": stays open
    modal.onBox(question, 1);
    EXPECT_EQ(ID::Edit(table.get(), 12), IDOK);
    EXPECT_EQ(modal.boxes().size(), 2);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "nothing changed";
}

// Goes through file value, shown value, typed value and stored value for both units. The file
// keeps the direction sigma in mgon but the index in gon, so the index needs a factor of 1000 more
// on the way to the field.
TEST_F(KxInstrDialogTest, AngleRowsFollowTheUsersUnit)
{
    struct Case
    {
        int angleUnit; // core setting 45: 1 degrees, 2 gon
        int row;
        const char* sigHz;  // mgon in the file
        const char* index;  // gon in the file
        const char* label;
        const char* shown;
        const char* typed;
        int value;          // KxInstrument::Value read back
        double expected;
    };
    // 1 gon is 3240 seconds of arc, so 1 mgon is 3.24. In the first case 1.00 mgon shows as 3.24
    // and the typed 6.48 is stored as 2.0 mgon; in the third, 0.00120 gon shows as 1.20 mgon and
    // 2.5 is stored as 0.0025 gon.
    const Case cases[] = {
        {1, 12, "1.00", "0.00000", "Std.abw. für Hz-Richtungen (\")", "3.24", "6.48", KxInstrument::kSigHz, 2.0},
        {2, 12, "1.00", "0.00000", "Std.abw. für Hz-Richtungen (mgon)", "1.00", "2.5", KxInstrument::kSigHz, 2.5},
        {2, 19, "1.00", "0.00120", "Indexverbesserung (mgon)", "1.20", "2.5", KxInstrument::kIndex, 0.0025},
        {1, 19, "1.00", "0.00100", "Indexverbesserung (\")", "3.24", "6.48", KxInstrument::kIndex, 0.002},
    };
    for (const Case& c : cases) {
        // The unit has to be set before the editor opens, since labels and shown values depend on
        // it.
        app.SetSetting(c.angleUnit, KxCoreApp::kAngle);
        KxInstrument record(0);
        record.ParseRecord(Record(7, "06.15", "TC", c.sigHz, c.index));
        modal.onModal(ED::kTemplateId, [&](kxw::test::UiProbe& e) {
            EXPECT_EQ(e.caption(), QStringLiteral("Parameter für Instrument 07"));
            ClickRow(e, c.row);
            EXPECT_EQ(e.text(ED::kRowLabelId), QString::fromUtf8(c.label));
            EXPECT_EQ(e.text(ED::kRowValueId), QString::fromLatin1(c.shown));
            e.type(ED::kRowValueId, QString::fromLatin1(c.typed));
            // OK is clicked with the row still open, so it must take over the text in the field
            // without a change of row first.
            e.click(IDOK);
        });
        // The editor writes into the record it is given, which is why record itself is checked
        // after DoModal; it must outlive the editor.
        ED editor(record, std::nullopt, false, nullptr);
        ASSERT_EQ(editor.DoModal(), IDOK) << c.label;
        EXPECT_TRUE(editor.IsChanged());
        EXPECT_NEAR(record.GetValue(c.value), c.expected, 1e-12) << c.label;
    }
}

// Both typed values look alike to the user, but the addition constant stays 0.0 while the distance
// sigma becomes 2.5 and ends up in the settings.
TEST_F(KxInstrDialogTest, StandardInstrumentAllowsOnlyTheSettingsRows)
{
    auto table = LoadTable();
    modal.onModal(ED::kTemplateId, [](kxw::test::UiProbe& e) {
        // Passes when the number field is disabled or shows 0: the standard instrument must not
        // get another number here.
        EXPECT_FALSE(e.enabled(ED::kNumberId) && e.text(ED::kNumberId) != QStringLiteral("0"));
        ClickRow(e, 1); // addition constant: not a settings value
        e.type(ED::kRowValueId, QStringLiteral("5.0"));
        ClickRow(e, 10); // distance sigma (mm)
        e.type(ED::kRowValueId, QStringLiteral("2.5"));
        e.click(IDOK);
    });
    modal.onModal(ID::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(TreeTexts(d), QStringList{QStringLiteral("00 Standard")});
        EXPECT_TRUE(d.enabled(ID::kEditId));
        EXPECT_FALSE(d.enabled(ID::kRemoveId));
        EXPECT_EQ(d.text(ID::kDateLabelId), QString()) << "the standard instrument has no calibration date";
        // Opens the editor script above inside this one; the next line runs after that editor has
        // closed.
        d.click(ID::kEditId);
        EXPECT_EQ(TreeTexts(d), QStringList{QStringLiteral("00 Standard")}) << "the standard keeps its one record";
        d.click(IDCANCEL);
    });
    feedback.AnswerNext(1);
    ID::Edit(table.get(), -1);
    KxInstrument* standard = table->GetInstrument(0);
    EXPECT_DOUBLE_EQ(standard->GetValue(KxInstrument::kAdd), 0.0);
    EXPECT_DOUBLE_EQ(standard->GetValue(KxInstrument::kSigma1), 2.5);
    // Destroys the table before the settings are read, so that the stored value and not the one in
    // memory is compared.
    table.reset();
    EXPECT_EQ(StoredStandard(QStringLiteral("INSTR_SIGMA1")).toDouble(), 2.5);
}

// Makes two kinds of change in one session, an edited standard value and a removed record, and
// expects the answer -2 to take back both.
TEST_F(KxInstrDialogTest, DiscardingOnClosingRestoresRecordsAndStandardSettings)
{
    WriteTable({Record(3, "06.15", "TC 1")});
    auto table = LoadTable();
    modal.onModal(ED::kTemplateId, [](kxw::test::UiProbe& e) {
        ClickRow(e, 10);
        e.type(ED::kRowValueId, QStringLiteral("2.5"));
        e.click(IDOK);
    });
    modal.onModal(ID::kTemplateId, [](kxw::test::UiProbe& d) {
        d.click(ID::kEditId); // the standard instrument, selected first
        // Root 1 is instrument 3. The standard instrument cannot be removed, so the selection has
        // to move first.
        SelectRoot(d, 1);
        d.click(ID::kRemoveId);
        EXPECT_EQ(TreeTexts(d), QStringList{QStringLiteral("00 Standard")});
        d.click(IDCANCEL);
    });
    feedback.AnswerNext(-2);
    ID::Edit(table.get(), -1);
    EXPECT_TRUE(table->IsInstrumentDefined(3));
    // 4.0 is the default distance sigma of a standard instrument without stored settings, not a
    // value from the table file.
    EXPECT_DOUBLE_EQ(table->GetInstrument(0)->GetValue(KxInstrument::kSigma1), 4.0);
    // Destroying the table would be the last chance for the 2.5 to reach the settings; the key
    // must still be empty afterwards.
    table.reset();
    EXPECT_TRUE(StoredStandard(QStringLiteral("INSTR_SIGMA1")).isEmpty());
}

TEST_F(KxInstrDialogTest, ChangedCalibrationMonthMovesTheRecordInTheTree)
{
    WriteTable({Record(3, "06.15", "TC 1"), Record(3, "01.20", "TC 1")});
    auto table = LoadTable();
    QString proposedMonth;
    modal.onModal(ED::kTemplateId, [&](kxw::test::UiProbe& e) {
        // Row 20 is the calibration month. It offers the current month and not the record's own
        // Jan/2020, which the comparison at the end checks.
        ClickRow(e, 20);
        proposedMonth = e.text(ED::kRowValueId);
        e.type(ED::kRowValueId, QStringLiteral("03.2010"));
        e.click(IDOK);
    });
    modal.onModal(ID::kTemplateId, [](kxw::test::UiProbe& d) {
        KxDataSetTreeCtrl* tree = Dialog(d).GetTree();
        tree->SelectItem(tree->GetRoot(1)->child(0)); // the calibration of Jan/2020
        d.click(ID::kEditId);
        EXPECT_EQ(TreeTexts(d), (QStringList{QStringLiteral("00 Standard"), QStringLiteral("03 TC 1"),
                                             QStringLiteral("  Jun/2015")}));
        // One-digit numbers are padded with a space to two characters, so the name begins with a
        // blank.
        EXPECT_EQ(tree->GetItemSet(tree->GetRoot(1))->GetName(), QStringLiteral(" 3/2010.03"));
        d.click(IDCANCEL);
    });
    feedback.AnswerNext(1);
    ID::Edit(table.get(), -1);
    KxTime now;
    EXPECT_EQ(proposedMonth, now.Format(QStringLiteral("%3B/%4Y"))) << "an edit is a calibration of today";
    // Two calibrations and the standard instrument. A copy left behind under the old month would
    // make it four.
    EXPECT_EQ(table->GetCount(1), 3);
}

// Instrument 15 is removed first, yet the new record is offered 16 and not 4 or 15, so a number
// just given up is not handed out again.
TEST_F(KxInstrDialogTest, NewRecordProposesTheNumberAfterTheHighestEvenWhenRemoved)
{
    WriteTable({Record(3, "06.15", "TC 1"), Record(15, "03.18", "TS 15")});
    auto table = LoadTable();
    int proposed = 0;
    modal.onModal(ED::kTemplateId, [&](kxw::test::UiProbe& e) {
        proposed = e.text(ED::kNumberId).toInt();
        e.type(ED::kRowValueId, QStringLiteral("Neu")); // row 0, the name
        e.click(IDOK);
    });
    modal.onModal(ID::kTemplateId, [](kxw::test::UiProbe& d) {
        // Roots are 0 standard, 1 instrument 3 and 2 instrument 15.
        SelectRoot(d, 2);
        d.click(ID::kRemoveId);
        d.click(ID::kNewId);
        EXPECT_EQ(TreeTexts(d).last(), QStringLiteral("16 Neu"));
        EXPECT_EQ(Dialog(d).GetList()->GetItemText(0, 1), QStringLiteral("Neu")) << "the values of the new record";
        // Compares the number alone, because the rest of the name is the calibration month of the
        // new record.
        EXPECT_EQ(Dialog(d).GetCurrentSet()->GetName().left(3), QStringLiteral("16/"));
        d.click(IDCANCEL);
    });
    feedback.AnswerNext(1);
    ID::Edit(table.get(), -1);
    EXPECT_EQ(proposed, 16);
    QFile file(folders.settings + QStringLiteral("GERAET.DAT"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // The name is the last field of a record line, so it follows a bar.
    EXPECT_TRUE(saved.contains("|Neu"));
    EXPECT_FALSE(saved.contains("TS 15"));
}

// A refusal leaves the editor open with row 0 ready for input, so the same script can type the
// name and confirm again. With no records in the table the proposed number is 1.
TEST_F(KxInstrDialogTest, NewRecordWithoutNameIsRefusedInTheEditor)
{
    auto table = LoadTable();
    modal.onModal(ED::kTemplateId, [](kxw::test::UiProbe& e) {
        e.click(IDOK); // no name: refused, the editor stays
        e.type(ED::kRowValueId, QStringLiteral("Benannt"));
        e.click(IDOK);
    });
    modal.onBoxContaining(QStringLiteral("Leerer Name"), 1);
    modal.onModal(ID::kTemplateId, [](kxw::test::UiProbe& d) {
        d.click(ID::kNewId);
        EXPECT_EQ(TreeTexts(d).last(), QStringLiteral("01 Benannt"));
        d.click(IDCANCEL);
    });
    feedback.AnswerNext(-2);
    ID::Edit(table.get(), -1);
    // The one box is the editor's complaint. The question on closing goes through the table's
    // feedback and does not count here.
    EXPECT_EQ(modal.boxes().size(), 1);
}

// For each case one bad value is typed, the row is left and OK is clicked. The editor must stay,
// go back to the bad row with the text unchanged and put the focus into the value field.
TEST_F(KxInstrDialogTest, LettersInAValueRowAreRefusedInTheEditor)
{
    auto table = LoadTable();
    // A capital letter O for a zero, a unit behind the number, a letter alone, and a small letter
    // l at the end, which looks like a digit 1.
    const struct
    {
        int row;
        const char* typed;
    } cases[] = {{1, "O.5"}, {12, "0,3 mgon"}, {17, "x"}, {19, "-0.0l"}};
    // One registration answers four boxes, one per case: leaving the row and clicking OK together
    // raise a single message.
    modal.onBox(kxw::DataExchange::MsgNumber(), 1, int(std::size(cases)));
    for (const auto& c : cases) {
        // These starting values fail the checks below, so a script that did not run cannot pass
        // unnoticed.
        bool stayed = false;
        QString shown;
        int focus = -1;
        modal.onModal(ED::kTemplateId, [&](kxw::test::UiProbe& e) {
            // The name is filled in first, so that an empty name cannot be the reason for the
            // refusal.
            e.type(ED::kRowValueId, QStringLiteral("Benannt"));
            e.dialog()->SendMessage(kxm::ListClick, kxw::ListClick{c.row, 1, kxw::ListClick::Left}.encode(), 0);
            e.type(ED::kRowValueId, QString::fromLatin1(c.typed));
            e.dialog()->SendMessage(kxm::ListClick, kxw::ListClick{0, 1, kxw::ListClick::Left}.encode(), 0);
            e.click(IDOK);
            stayed = e.window()->IsWindowVisible();
            shown = e.text(ED::kRowValueId);
            focus = e.focusId();
            // Closes the editor without confirming; otherwise the new record would not be
            // discarded and the table script could not go on.
            e.close();
        });
        modal.onModal(ID::kTemplateId, [](kxw::test::UiProbe& d) {
            d.click(ID::kNewId);
            EXPECT_FALSE(TreeTexts(d).contains(QStringLiteral("01 Benannt"))) << "the new record is discarded";
            d.click(IDCANCEL);
        });
        ID::Edit(table.get(), -1);
        EXPECT_TRUE(stayed) << c.typed;
        EXPECT_EQ(shown, QString::fromLatin1(c.typed)) << "the row with the letters is shown";
        EXPECT_EQ(focus, ED::kRowValueId) << c.typed;
    }
    EXPECT_EQ(modal.boxes().size(), qsizetype(std::size(cases)));
}

// Reaches the dialog through the task call alone, without a table from the test. The call reports
// result 1 although the changes are discarded, so the result does not tell whether something was
// saved.
TEST_F(KxInstrDialogTest, FacadeCommandOpensTheInstrumentTable)
{
    KxPtCalcTaskProject project;
    KxGeoFacade geo(project);
    KxTaskCall call;
    call.function = QStringLiteral("EditInstruments");
    modal.onModal(ED::kTemplateId, [](kxw::test::UiProbe& e) {
        e.type(ED::kRowValueId, QStringLiteral("Neu"));
        e.click(IDOK);
    });
    modal.onModal(ID::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(TreeTexts(d), QStringList{QStringLiteral("00 Standard")});
        d.click(ID::kNewId);
        d.click(IDCANCEL);
    });
    // The dialog's own table asks the user about its changes (it stayed unanswerable, and the dialog open).
    modal.onBoxContaining(QStringLiteral("Daten wurden geändert oder neu erstellt."), -2);
    EXPECT_EQ(geo.RunTask(call), nullptr);
    // The facade's table does not use the fixture's feedback, so its question arrives as a message
    // box.
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(call.available);
    EXPECT_EQ(call.result, 1);
}
} // namespace

namespace
{
// Presses the right button once on the local scope radio and once on the tree. With the standard
// instrument selected each press gives one warning sound, and the table stays unmodified.
TEST_F(KxInstrDialogTest, RightClickWithTheStandardInstrumentOnlyBeeps)
{
    auto table = LoadTable();
    kxw::RecordingBeep beep;
    modal.onModal(ID::kTemplateId, [&](kxw::test::UiProbe& d) {
        for (int id : {ID::kScopeRadio + 3, ID::kTreeId}) {
            QWidget* widget = d.ctrl(id)->GetWidget();
            const QPoint local = widget->rect().center();
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), QPointF(widget->mapToGlobal(local)),
                              Qt::RightButton, Qt::RightButton, Qt::NoModifier);
            // sendEvent delivers at once and does not take ownership, so the event can live on the
            // stack and the beep is recorded before the loop goes on.
            QCoreApplication::sendEvent(widget, &press);
        }
        d.click(IDCANCEL);
    });
    ID::Edit(table.get(), -1);
    EXPECT_EQ(beep.Types(), (QList<unsigned>{kxw::MB_ICONEXCLAMATION, kxw::MB_ICONEXCLAMATION}));
    EXPECT_EQ(table->GetModified(), 0);
}
} // namespace

namespace
{
// The number 5 reaches the dialog through SetPredefined while the asked number is -1. The index is
// passed in gon, so 0.0012 appears in row 19 as 1.20 mgon.
TEST_F(KxInstrDialogTest, PredefinedValuesOpenTheEditorForTheAskedInstrumentAtOnce)
{
    auto table = LoadTable();
    QString shownIndex;
    int shownNumber = 0;
    modal.onModal(ED::kTemplateId, [&](kxw::test::UiProbe& e) {
        shownNumber = e.text(ED::kNumberId).toInt();
        ClickRow(e, 19);
        shownIndex = e.text(ED::kRowValueId);
        ClickRow(e, 0);
        // Without a name the editor would refuse OK.
        e.type(ED::kRowValueId, QStringLiteral("Index"));
        e.click(IDOK);
    });
    modal.onModal(ID::kTemplateId, [](kxw::test::UiProbe& d) {
        // The whole editor session runs inside this call; before it the tree does not yet contain
        // instrument 5.
        d.pumpPosted(); // the editor was asked for from the opening
        EXPECT_EQ(TreeTexts(d).last(), QStringLiteral("05 Index"));
        d.click(IDCANCEL);
    });
    feedback.AnswerNext(-2);
    KxInstrDialog dialog(table.get(), -1, nullptr, true);
    dialog.SetPredefined(5, 0.0012, 0.8);
    dialog.DoModal();
    EXPECT_EQ(shownNumber, 5);
    EXPECT_EQ(shownIndex, QStringLiteral("1.20"));
}
} // namespace
