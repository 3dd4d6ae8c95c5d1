// The staves dialogs offscreen: the table dialog (tree, storage places, new, edit, remove, add from a file, closing
// with the missing staff and the save question), the staff dialog (validation, scale lengths, a file name in use)
// and the division dialog (proposed and refused marks, letters refused).

#include "staves/ui/KxStavesDialog.h"

#include "KxTachyTestSupport.h"
#include "files/ui/KxFileDialog.h"
#include "files/ui/KxFileDlgList.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxTrace.h"
#include "files/ui/KxDataSetTreeCtrl.h"
#include "staves/KxStaves.h"
#include "staves/ui/KxStaffDialog.h"
#include "staves/ui/KxStaffPicture.h"
#include "staves/ui/KxStaffScaleDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QTreeWidgetItem>
#include <QWidget>
#include <cmath>

namespace
{
// ASSERT_TRUE returns from the enclosing function, which must therefore be void. A failed open is
// recorded, but the calling test runs on. The file is closed when the helper returns, so the
// tables read complete contents afterwards.
void WriteStavesFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// Loads without a message, unlike the single F line written for NL0050.DAT further down, which is
// reported as incomplete.
const QByteArray kCalibration = "F|0.0|1|1.0|0.5\r\nU|0.0|0.0\r\nO|3.0|1.5\r\n";

/// Selects a row of a dialog's list as a click does.
void ClickRow(kxw::test::UiProbe& d, KxListCtrl* list, int row)
{
    // Needs a void caller context for the assertion. The row is made current first, then the
    // dialog is sent the click message, so its handler finds the selection already in place.
    ASSERT_NE(list, nullptr);
    list->SetCurSel(row);
    d.dialog()->SendMessage(kxm::ListClick, kxw::ListClick{row, 1, kxw::ListClick::Left}.encode(), 0);
}

/// Keeps the trace lines that begin with "Staff.".
class StavesTraceLines : public kxw::TraceSink
{
public:
    bool IsTraceOn() const override { return true; }
    // The filter keeps trace lines of other parts out, so a test can compare the whole list
    // exactly.
    void WriteTrace(const QString& text) override
    {
        if (text.startsWith(QStringLiteral("Staff.")))
            lines << text;
    }
    QStringList lines;
};

// To be used inside a script for KxStavesDialog::kTemplateId: with any other dialog the cast
// yields null, and there is no check before it is dereferenced.
KxStavesDialog& StavesOf(kxw::test::UiProbe& d)
{
    return *dynamic_cast<KxStavesDialog*>(d.dialog());
}

// Nothing selected gives -1 rather than 0, because 0 is a real number here, that of the standard
// staff.
int CurrentNumber(kxw::test::UiProbe& d)
{
    const KxDataSet* set = StavesOf(d).GetCurrentSet();
    return set ? static_cast<const KxStaff*>(set->GetData())->GetNumber() : -1;
}

/// The texts of the tree: roots, each followed by its children indented by two blanks.
QStringList TreeTexts(kxw::test::UiProbe& d)
{
    // Reads two levels, the staff numbers and the calibrations below them. If the widget is not a
    // QTreeWidget the loop does not run and the list stays empty, which fails the comparison in
    // the test.
    QStringList texts;
    auto* tree = dynamic_cast<QTreeWidget*>(StavesOf(d).GetTree()->GetWidget());
    for (int i = 0; tree && i < tree->topLevelItemCount(); ++i) {
        texts << tree->topLevelItem(i)->text(0);
        for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
            texts << QStringLiteral("  ") + tree->topLevelItem(i)->child(j)->text(0);
    }
    return texts;
}
} // namespace

class KxStavesDialogs : public KxTachyFiles
{
protected:
    void SetUp() override
    {
        // The base has to run first, as the folders written to below come from it.
        KxTachyFiles::SetUp();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        // The global table, scope 1: staff 12 with two calibrations sharing one file name, and
        // staff 14. The byte \xe4 is the Latin-1 ä, which the tree must show as Mär-2021.
        WriteStavesFile(folders.dat + QStringLiteral("STAVES.DAT"),
                  "12|Mai-2019|NL0012.DAT\r\n12|M\xe4r-2021|NL0012.DAT\r\n14|Jan-2020|NL0014.DAT\r\n");
        // The local table, scope 3, repeats the May 2019 calibration of staff 12. The local entry
        // hides the global one of the same month until it is removed or the place is switched.
        WriteStavesFile(folders.settings + QStringLiteral("STAVES.DAT"), "12|Mai-2019|NL0012.DAT\r\n");
        // Each calibration file named in the tables has to exist beside them. The loop also puts
        // NL0014.DAT into the local folder, whose table does not list it.
        for (const QString& folder : {folders.dat, folders.settings})
            for (const char* name : {"NL0012.DAT", "NL0014.DAT"})
                WriteStavesFile(folder + QString::fromLatin1(name), kCalibration);
    }
    void TearDown() override
    {
        // A script left over means that an expected dialog or message box did not appear, so this
        // catches questions that were silently skipped.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        // Detached before the base tears down and before mainWindow is destroyed as a member, so
        // the application does not keep a pointer to it.
        app.SetMainWnd(nullptr);
        KxTachyFiles::TearDown();
    }

    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    kxw::RecordingBeep beep;
};

TEST_F(KxStavesDialogs, MissingWantedStaffSelectsNothingAndAsksBeforeClosing)
{
    KxStaves table(feedback, 1);
    // Clears the bit of the global folder and leaves the other places writable.
    table.SetWrite(KxStaves::kScopes & ~2); // the global folder as a read-only installation has it
    const int64_t count = table.GetCount(0);
    // The script is only registered here. It runs inside table.Edit below, which blocks until the
    // dialog closes, so anything the lambda captures by reference must live until then.
    modal.onModal(KxStavesDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(TreeTexts(d), (QStringList{QStringLiteral("0000 Standard"), QStringLiteral("0012"),
                                             QStringLiteral("  Mär-2021"), QStringLiteral("0014")}));
        // The arrow tells whether a place can be written: two-headed for the local and the
        // regional one, pointing one way for the global one whose write bit was cleared.
        EXPECT_EQ(d.text(KxStavesDialog::kLokal), QStringLiteral("&Lokal <->"));
        EXPECT_EQ(d.text(KxStavesDialog::kRegional), QStringLiteral("&Regional <->"));
        EXPECT_EQ(d.text(KxStavesDialog::kGlobal), QStringLiteral("&Global <--"));
        // No place has staff 17, so nothing gets selected. Without a selection Remove is disabled,
        // and clicking it all the same must leave the count unchanged.
        EXPECT_EQ(StavesOf(d).GetCurrentSet(), nullptr);
        EXPECT_FALSE(d.enabled(KxStavesDialog::kRemove));
        d.click(KxStavesDialog::kRemove);
        EXPECT_EQ(table.GetCount(0), count);
        // A new staff proposes the wanted number; cancelled, nothing is added.
        modal.onModal(KxStaffDialog::kTemplateId, [](kxw::test::UiProbe& s) {
            EXPECT_EQ(s.caption(), QStringLiteral("Neue Nivellierlatte"));
            EXPECT_EQ(dynamic_cast<KxStaffDialog*>(s.dialog())->GetList()->GetItemText(0, 1), QStringLiteral("0017"));
            s.click(IDCANCEL);
        });
        d.click(KxStavesDialog::kNew);
        EXPECT_EQ(table.GetCount(0), count);
        // The standard staff and a staff of the read-only global folder cannot be edited or removed.
        StavesOf(d).SelectNumber(0);
        EXPECT_FALSE(d.enabled(KxStavesDialog::kEdit));
        // Staff 14 exists in the global folder alone, so it can be selected and viewed but not
        // changed. Staff 12 has a local calibration as well and stays editable.
        StavesOf(d).SelectNumber(14);
        EXPECT_EQ(CurrentNumber(d), 14);
        EXPECT_FALSE(d.enabled(KxStavesDialog::kEdit));
        EXPECT_FALSE(d.enabled(KxStavesDialog::kRemove));
        StavesOf(d).SelectNumber(12);
        EXPECT_TRUE(d.enabled(KxStavesDialog::kEdit)); // the local calibration
        // The same question is scripted twice: the answer -2 leaves the dialog open, the answer 1
        // lets it close with the staff still missing.
        modal.onBox(u"Die benötigte Nivellierlatte 17 wurde nicht eingegeben. Soll die Standardlatte verwendet "
                    u"werden?",
                    -2);
        d.click(IDCANCEL);
        EXPECT_TRUE(d.dialog()->IsWindowVisible());
        modal.onBox(u"Die benötigte Nivellierlatte 17 wurde nicht eingegeben. Soll die Standardlatte verwendet "
                    u"werden?",
                    1);
        d.click(IDCANCEL);
    });
    // Installed right before Edit, so lines traced while the table was being built are not
    // collected. The two OnCancel lines expected below are the refused and the accepted attempt to
    // close.
    StavesTraceLines trace;
    kxw::ScopedTraceSink sink(&trace);
    // Edit reports IDOK although the dialog was left through IDCANCEL; the other tests here rely
    // on the same result.
    EXPECT_EQ(table.Edit(17, nullptr), IDOK);
    EXPECT_EQ(trace.lines, (QStringList{QStringLiteral("Staff.Edit: No=17"), QStringLiteral("Staff.StavesDialog: ForStaff=17"),
                                        QStringLiteral("Staff.OnCancel: ForStaff=17"),
                                        QStringLiteral("Staff.OnCancel: ForStaff=17")}));
}

TEST_F(KxStavesDialogs, NewStaffIsAddedAndSavedOnYes)
{
    KxStaves table(feedback, 1);
    modal.onModal(KxStavesDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(CurrentNumber(d), 0); // the first root
        modal.onModal(KxStaffDialog::kTemplateId, [](kxw::test::UiProbe& s) {
            auto& staff = *dynamic_cast<KxStaffDialog*>(s.dialog());
            // The proposal is one above 14, the highest number in the fixture, and the file name
            // is formed from that number.
            EXPECT_EQ(staff.GetList()->GetItemText(0, 1), QStringLiteral("0015"));
            EXPECT_EQ(staff.GetList()->GetItemText(1, 1), QStringLiteral("NL0015.DAT"));
            // One edit field serves all rows of the list, so the row has to be clicked before
            // typing. The label checked next confirms that row 4, the factor, is being edited.
            ClickRow(s, staff.GetList(), 4);
            EXPECT_EQ(s.text(KxStaffDialog::kLabel), QStringLiteral("Faktor (Ablesung -> m)"));
            s.type(KxStaffDialog::kValue, QStringLiteral("0.01"));
            s.click(IDOK);
        });
        d.click(KxStavesDialog::kNew);
        EXPECT_EQ(CurrentNumber(d), 15);
        // section picks the second and third line of the info text. The length is 4 * 0.01 = 0.04
        // m, which is shown as 0 because the text has no decimals.
        EXPECT_EQ(d.text(KxStavesDialog::kInfo).section(u'\n', 1, 2),
                  QStringLiteral("Länge = 0 m\nSkalen = 1")); // 4 reading units of 0.01 m
        modal.onBox(u"Es wurden Nivellierlatten geändert oder neu eingegeben. Möchten Sie die geänderten Werte "
                    u"permanent speichern?",
                    1);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(table.Edit(-1, nullptr), IDOK);
    // A second table reads the files again. Asking the first one would show the staff from memory
    // even if nothing had been written.
    KxStaves reread(feedback, 1);
    ASSERT_TRUE(reread.HasStaff(15));
    EXPECT_DOUBLE_EQ(reread.GetStaff(15)->GetFactor(), 0.01);
    // A new staff goes to the local place, scope 3, which is why its file is looked for in the
    // settings folder.
    EXPECT_EQ(reread.GetStaff(15)->GetDataSet()->GetScope(), 3);
    EXPECT_TRUE(QFile::exists(folders.settings + QStringLiteral("NL0015.DAT")));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxStavesDialogs, FailedSaveKeepsTheDialogAndTheChanges)
{
    KxStaves table(feedback, 1);
    modal.onModal(KxStavesDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        StavesOf(d).SelectNumber(12);
        d.click(KxStavesDialog::kRemove);
        // Removing takes away the visible local calibration alone. The global one of the same
        // month comes to light, so the number stays 12 while the scope changes from 3 to 1.
        EXPECT_EQ(CurrentNumber(d), 12); // the global calibration of May 2019 shows now
        EXPECT_EQ(StavesOf(d).GetCurrentSet()->GetScope(), 1);
        // The global folder cannot take its changed table.
        QFile::remove(folders.dat + QStringLiteral("STAVES.DAT"));
        // A folder bearing the table's name cannot be opened as a file, which makes the save fail
        // reliably.
        QDir(folders.dat).mkdir(QStringLiteral("STAVES.DAT"));
        // The boxes come in this order: the question whether to save, the warning that the table
        // changed on disk, and the failure to open it. Agreeing to the second is what leads to the
        // third.
        modal.onBoxContaining(QStringLiteral("Nivellierlatten geändert"), 1);
        modal.onBoxContaining(QStringLiteral("wurde zwischenzeitlich von außen geändert"), 1);
        modal.onBoxContaining(QStringLiteral("kann nicht zum Schreiben geöffnet werden"), 1);
        d.click(IDCANCEL);
        EXPECT_TRUE(d.dialog()->IsWindowVisible());
        // The modified state must survive the failed save, otherwise the next attempt to close
        // would not ask again and the change would be lost unnoticed.
        EXPECT_TRUE(table.GetModified());
        QDir(folders.dat).rmdir(QStringLiteral("STAVES.DAT"));
        // Answering -2 closes without writing, which ends the test after the failed attempt.
        modal.onBoxContaining(QStringLiteral("Nivellierlatten geändert"), -2);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(table.Edit(-1, nullptr), IDOK);
    // The key is the number right-aligned to four places, a slash, then year and month. Closing
    // without saving does not undo the removal in memory: the local set is gone, the global one
    // remains.
    EXPECT_EQ(table.GetDataSet(QStringLiteral("  12/2019.05"), 3), nullptr);
    EXPECT_NE(table.GetDataSet(QStringLiteral("  12/2019.05"), 1), nullptr);
}

TEST_F(KxStavesDialogs, StoragePlaceRadiosSwitchTheVisibleCalibration)
{
    KxStaves table(feedback, 1);
    // Both calibrations load with factor 1.0. Changing the local one makes it possible to tell
    // which of the two the dialog shows.
    table.GetStaff(12)->SetFactor(0.5); // the local one
    table.SetModified(0);
    modal.onModal(KxStavesDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        StavesOf(d).SelectNumber(12);
        EXPECT_EQ(d.check(KxStavesDialog::kLokal), 1);
        EXPECT_TRUE(d.enabled(KxStavesDialog::kGlobal));
        // A place can be chosen if the selected staff has a calibration there. Staff 12 has none
        // in the regional folder.
        EXPECT_FALSE(d.enabled(KxStavesDialog::kRegional));
        EXPECT_EQ(StavesOf(d).GetList()->GetItemText(4, 1), QStringLiteral("0.50000000"));
        d.click(KxStavesDialog::kGlobal);
        EXPECT_EQ(StavesOf(d).GetCurrentSet()->GetScope(), 1);
        EXPECT_EQ(d.check(KxStavesDialog::kGlobal), 1);
        EXPECT_EQ(StavesOf(d).GetList()->GetItemText(4, 1), QStringLiteral("1.00000000"));
        // The switch is not limited to the dialog: the table's own lookup by number now returns
        // the global calibration too.
        EXPECT_DOUBLE_EQ(table.GetStaff(12)->GetFactor(), 1.0);
        modal.onAnyBox(-2);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(table.Edit(-1, nullptr), IDOK);
}

TEST_F(KxStavesDialogs, StoragePlaceMenuCopiesAStaffToAnotherPlace)
{
    KxStaves table(feedback, 1);
    table.GetStaff(12)->SetFactor(0.5); // the local one
    // Emitting the signal directly runs any connected handler even for a disabled radio, where Qt
    // would deliver no mouse click. The disabled cases below depend on that.
    const auto rightClick = [](kxw::test::UiProbe& d, int id) {
        QWidget* radio = d.ctrl(id)->GetWidget();
        emit radio->customContextMenuRequested(QPoint(2, 2));
    };
    modal.onModal(KxStavesDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        StavesOf(d).SelectNumber(0);
        // Beeps are counted from here on, so earlier ones cannot spoil the check.
        beep.Clear();
        rightClick(d, KxStavesDialog::kLokal);
        EXPECT_EQ(beep.Count(), 0); // the standard staff is in no place: the radio is disabled
        StavesOf(d).SelectNumber(12);
        // The missing menu record shows that the request was ignored; a menu opened here would
        // also have had no script to answer it.
        rightClick(d, KxStavesDialog::kRegional); // disabled: no calibration there
        EXPECT_TRUE(modal.menus().isEmpty());
        modal.onMenu([](const kxw::PopupMenuRecord&) { return 1001; }); // copy to "Global"
        // Accepts the box that follows the copy command whatever its wording. The global place
        // already holds a calibration of the same number and month.
        modal.onBoxMatching([](const kxw::MessageBoxRecord&) { return true; }, 1);
        rightClick(d, KxStavesDialog::kLokal);
        EXPECT_EQ(CurrentNumber(d), 12);
        modal.onAnyBox(-2);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(table.Edit(-1, nullptr), IDOK);
    // The global entry had factor 1.0, so 0.5 proves that the copy replaced its values.
    const auto* global = static_cast<const KxStaff*>(table.GetData(QStringLiteral("  12/2019.05"), 1));
    ASSERT_NE(global, nullptr);
    EXPECT_DOUBLE_EQ(global->GetFactor(), 0.5);
    // The copy's calibration file is written into the global folder with the next save.
    EXPECT_EQ(global->GetModified(), 1);
    // The copied staff has to belong to the global set, not to the local one it came from.
    EXPECT_EQ(global->GetDataSet()->GetScope(), 1);
}

TEST_F(KxStavesDialogs, EditRefusesAFileNameInUseAndCancelKeepsTheStaff)
{
    KxStaves table(feedback, 1);
    // March 2021 exists in the global table alone, so no local calibration hides it.
    KxDataSet* later = table.GetDataSet(QStringLiteral("  12/2021.03"), 1);
    ASSERT_NE(later, nullptr);
    auto* staff = static_cast<KxStaff*>(later->GetData());
    const double date = staff->GetDate();
    modal.onModal(KxStavesDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        KxDataSetTreeCtrl* tree = StavesOf(d).GetTree();
        // Selected through its tree item, because SelectNumber(12) would lead to the May 2019
        // calibration.
        tree->SelectItem(tree->FindItem(later));
        EXPECT_EQ(StavesOf(d).GetCurrentSet(), later);
        // Both global calibrations of staff 12 would write the global NL0012.DAT.
        modal.onModal(KxStaffDialog::kTemplateId, [&](kxw::test::UiProbe& s) {
            EXPECT_EQ(s.caption(), QStringLiteral("Nivellierlatte bearbeiten"));
            // Pressing OK without a change is enough to be refused: the check looks at the file
            // name as it stands, not at whether it was edited.
            modal.onBoxContaining(QStringLiteral("ist bereits für eine andere Latte vergeben"), 1);
            s.click(IDOK);
            EXPECT_TRUE(s.dialog()->IsWindowVisible());
            s.click(IDCANCEL);
        });
        d.click(KxStavesDialog::kEdit);
        EXPECT_EQ(staff->GetDate(), date);
        // With a file of its own and the month it was calibrated in, the edit is taken.
        modal.onModal(KxStaffDialog::kTemplateId, [&](kxw::test::UiProbe& s) {
            auto& dialog = *dynamic_cast<KxStaffDialog*>(s.dialog());
            // Row 1 holds the file name and row 2 the month; each click directs the shared edit
            // field to its row before the text is typed.
            ClickRow(s, dialog.GetList(), 1);
            s.type(KxStaffDialog::kValue, QStringLiteral("NL0012B.DAT"));
            ClickRow(s, dialog.GetList(), 2);
            s.type(KxStaffDialog::kValue, QStringLiteral("Mär-2021"));
            s.click(IDOK);
        });
        d.click(KxStavesDialog::kEdit);
        // The edit changes the staff in place, so the pointer taken before the dialog opened still
        // belongs to the selected set and can be used after Edit.
        EXPECT_EQ(staff->GetDataSet(), StavesOf(d).GetCurrentSet());
        modal.onAnyBox(-2);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(table.Edit(-1, nullptr), IDOK);
    EXPECT_EQ(staff->GetFileName(), QStringLiteral("NL0012B.DAT"));
    // Typing the month it already had must give exactly the same date; otherwise the set's key,
    // checked below, would change with it.
    EXPECT_EQ(staff->GetDate(), date);
    EXPECT_EQ(staff->GetModified(), 1);
    EXPECT_EQ(staff->GetDataSet()->GetName(), QStringLiteral("  12/2021.03"));
}

TEST_F(KxStavesDialogs, AddingCalibrationFiles)
{
    WriteStavesFile(folders.dat + QStringLiteral("NL0042.DAT"), kCalibration);
    WriteStavesFile(folders.dat + QStringLiteral("KAL.DAT"), kCalibration);
    KxStaves table(feedback, 1);
    modal.onModal(KxStavesDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        // The final 2 makes this script serve two staff dialogs, one for each of the next two
        // AddFromFile calls.
        modal.onModal(KxStaffDialog::kTemplateId, [](kxw::test::UiProbe& s) { s.click(IDOK); }, 2);
        StavesOf(d).AddFromFile(folders.dat + QStringLiteral("NL0042.DAT"));
        // The number comes from the file name: NL0042.DAT gives 42. KAL.DAT contains none, and the
        // staff gets 9999.
        EXPECT_EQ(CurrentNumber(d), 42);
        StavesOf(d).AddFromFile(folders.dat + QStringLiteral("KAL.DAT"));
        EXPECT_EQ(CurrentNumber(d), 9999);
        // A file that does not load adds nothing.
        WriteStavesFile(folders.settings + QStringLiteral("NL0050.DAT"), "F|0|1|1|0\r\n");
        modal.onBoxContaining(QStringLiteral("konnten nicht alle Teilstriche gelesen werden"), 1);
        // The file is refused before a staff dialog opens, so no script for one is registered
        // here.
        StavesOf(d).AddFromFile(folders.settings + QStringLiteral("NL0050.DAT"));
        EXPECT_FALSE(table.HasStaff(50));
        // From here on the global folder counts as read-only, so adding a file that lies in it is
        // refused with a message although the same file was accepted before.
        table.SetWrite(KxStaves::kScopes & ~2);
        modal.onBoxContaining(QStringLiteral("befindet sich in einem schreibgeschützten Bereich"), 1);
        StavesOf(d).AddFromFile(folders.dat + QStringLiteral("NL0042.DAT"));
        modal.onAnyBox(-2);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(table.Edit(-1, nullptr), IDOK);
    ASSERT_TRUE(table.HasStaff(42));
    EXPECT_EQ(table.GetStaff(42)->GetFileName(), QStringLiteral("NL0042.DAT"));
    // The place follows from the folder of the file: both files lie in the global one, so the
    // staff gets scope 1.
    EXPECT_EQ(table.GetStaff(42)->GetDataSet()->GetScope(), 1);
    EXPECT_EQ(table.GetStaff(9999)->GetFileName(), QStringLiteral("KAL.DAT"));
}

TEST_F(KxStavesDialogs, AddingThroughTheFileDialog)
{
    WriteStavesFile(folders.settings + QStringLiteral("NL0033.DAT"), kCalibration);
    KxStaves table(feedback, 1);
    modal.onModal(KxStavesDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
            EXPECT_EQ(ui.caption(), QStringLiteral("Latte hinzufügen"));
            // The first OK with a folder typed in opens that folder and keeps the dialog; the list
            // can be searched for the file only afterwards, and the second OK takes it.
            ui.type(1156, folders.settings);
            ui.click(IDOK);
            auto* list = dynamic_cast<KxFileDlgList*>(ui.ctrl(1154));
            ASSERT_NE(list, nullptr);
            list->SelectNames({QStringLiteral("NL0033.DAT")});
            ui.click(IDOK);
        });
        // Add opens the file dialog and then the staff dialog within a single click, so both
        // scripts have to be waiting before it.
        modal.onModal(KxStaffDialog::kTemplateId, [](kxw::test::UiProbe& s) {
            EXPECT_EQ(s.caption(), QStringLiteral("Neue Nivellierlatte"));
            s.click(IDOK);
        });
        d.click(KxStavesDialog::kAdd);
        EXPECT_EQ(CurrentNumber(d), 33);
        modal.onAnyBox(-2);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(table.Edit(-1, nullptr), IDOK);
    ASSERT_TRUE(table.HasStaff(33));
    // The settings folder is the local place, hence scope 3, where the test with the global folder
    // gets 1.
    EXPECT_EQ(table.GetStaff(33)->GetDataSet()->GetScope(), 3);
    EXPECT_EQ(table.GetStaff(33)->GetCalibPath(),
              QFileInfo(folders.settings + QStringLiteral("NL0033.DAT")).absoluteFilePath());
}

TEST_F(KxStavesDialogs, StaffDialogValidation)
{
    KxStaff staff;
    staff.SetNumber(3);
    staff.SetDate(KxStaff::ParseMonthText(QStringLiteral("Mai-2019")));
    modal.onModal(KxStaffDialog::kTemplateId, [&](kxw::test::UiProbe& s) {
        auto& dialog = *dynamic_cast<KxStaffDialog*>(s.dialog());
        // The staff starts with one scale, and the button for the right division is usable only
        // while the number of scales is 2.
        EXPECT_FALSE(s.enabled(KxStaffDialog::kRight));
        ClickRow(s, dialog.GetList(), 3);
        modal.onBoxContaining(QStringLiteral("Anzahl der Skalen kann nur 1 oder 2 sein. "), 1, -1);
        s.type(KxStaffDialog::kValue, QStringLiteral("3"));
        s.click(IDOK);
        EXPECT_TRUE(s.dialog()->IsWindowVisible());
        // The refused value 3 must not switch the picture: 22335 shows one scale, 22336 shows two.
        EXPECT_TRUE(s.visible(22335));
        EXPECT_FALSE(s.visible(22336));
        s.type(KxStaffDialog::kValue, QStringLiteral("2"));
        EXPECT_TRUE(s.enabled(KxStaffDialog::kRight));
        // The two-scale picture follows the number of scales.
        EXPECT_FALSE(s.visible(22335));
        EXPECT_TRUE(s.visible(22336));
        // A value edited in the list itself reaches the edit below it.
        dialog.GetList()->SetItemText(3, 1, QStringLiteral("1"));
        s.dialog()->SendMessage(kxm::ListChanged, kxw::ListChange{kxw::ListChange::Changed}.encode(), 0);
        EXPECT_EQ(s.text(KxStaffDialog::kValue), QStringLiteral("1"));
        EXPECT_FALSE(s.enabled(KxStaffDialog::kRight));
        s.type(KxStaffDialog::kValue, QStringLiteral("2"));
        ClickRow(s, dialog.GetList(), 4);
        s.type(KxStaffDialog::kValue, QStringLiteral("0.00001"));
        // An unusual factor is a question, not an error: answering 1 accepts 0.00001, whereas a
        // wrong number of scales keeps the dialog open.
        modal.onBox(u"Es wurde folgende ungewöhliche Werte gefunden: Ungewöhnlicher Wert für den Faktor. ", 1);
        s.click(IDOK);
    });
    KxStaffDialog dialog(staff, false, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The dialog works on the staff passed to it, so the accepted values are read from that object
    // after DoModal.
    EXPECT_EQ(staff.GetScales(), 2);
    EXPECT_DOUBLE_EQ(staff.GetFactor(), 0.00001);
    EXPECT_EQ(staff.GetModified(), 1);
    EXPECT_EQ(staff.GetFileName(), QString());
}

TEST_F(KxStavesDialogs, ScaleLengthsThatDifferAsk)
{
    // The left scale is 3.0 long. The right one is 6.035 - 3.015 = 3.02 in the first case, a
    // difference of 0.02 that passes, and 6.065 - 3.015 = 3.05 in the second, where 0.05 raises
    // the question.
    const struct
    {
        double rightTop;
        bool asks;
    } cases[] = {{6.035, false}, {6.065, true}};
    for (const auto& c : cases) {
        KxStaff staff;
        staff.SetNumber(3);
        staff.SetScales(2);
        staff.SetDate(KxStaff::ParseMonthText(QStringLiteral("Mai-2019")));
        staff.SetDivision(1, {{0.0, 0.0}, {3.0, 0.0}}, feedback);
        // Division 0 is the right scale and 1 the left. The right one starts at 3.015, so its
        // length has to be taken between its own ends, not from its top mark.
        staff.SetDivision(0, {{3.015, 0.0}, {c.rightTop, 0.0}}, feedback);
        modal.onModal(KxStaffDialog::kTemplateId, [&](kxw::test::UiProbe& s) {
            if (c.asks) {
                // The first answer, -2, returns to the dialog; the second OK asks again, and 1
                // lets it through.
                modal.onBox(u"Die Längen der beiden Skalen sind sehr verschieden. Möchten Sie fortsetzen?", -2);
                s.click(IDOK);
                EXPECT_TRUE(s.dialog()->IsWindowVisible());
                modal.onBox(u"Die Längen der beiden Skalen sind sehr verschieden. Möchten Sie fortsetzen?", 1);
            }
            s.click(IDOK);
        });
        KxStaffDialog dialog(staff, false, nullptr);
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.rightTop;
    }
}

TEST(KxStaffPicture, MarkerHeightFollowsTheMarkInsideItsArea)
{
    // Eight rows more than the picture height of 200: the area reaches 4 pixels beyond the picture
    // at either end, as the MarkerArea check below shows with 10 - 4 = 6 and 100 + 8 = 108.
    const QRect area(20, 0, 30, 208); // rows 0 .. 207
    const struct
    {
        double mark, bottom, top;
        int y;
    } cases[] = {
        {0.0, 0.0, 3.0, 202},     // the bottom mark: 5 pixels above the area's bottom
        {1.5, 0.0, 3.0, 103},     // half the picture height (less 2 pixels) higher
        {3.0, 0.0, 3.0, 4},       // the top mark, kept 4 pixels inside
        {5.0, 0.0, 3.0, 4},       // above the top
        {-1.0, 0.0, 3.0, 203},    // below the bottom, kept 4 pixels inside
        {1.0002, 1.0, 1.0, 202},  // no range: counts as 1
    };
    // The bottom mark lies at 207 - 5 = 202 and the full range spans 200 - 2 = 198 pixels, so 1.5
    // of 3.0 gives 202 - 99 = 103. Results are held between 4 and 203. With bottom equal to top
    // the range counts as 1, which avoids a division by zero.
    for (const auto& c : cases)
        EXPECT_EQ(KxStaffPicture::MarkerY(area, 200, c.mark, c.bottom, c.top, 1.0), c.y) << c.mark;
    EXPECT_EQ(KxStaffPicture::MarkerArea(QRect(0, 10, 40, 100), 1.0), QRect(20, 6, 40, 108));
}

TEST_F(KxStavesDialogs, DivisionOkSortsAMarkOutsideTheRangeIntoTheDivision)
{
    KxStaff staff;
    staff.SetNumber(3);
    staff.SetDivision(1, {{0.0, 0.0}, {1.0, 0.4}, {3.0, 0.2}}, feedback);
    modal.onModal(KxStaffScaleDialog::kTemplateId, [&](kxw::test::UiProbe& s) {
        auto& dialog = *dynamic_cast<KxStaffScaleDialog*>(s.dialog());
        // The list holds the one inner mark, 1.0. Next on this last row starts a new one, which
        // takes the values typed below.
        ClickRow(s, dialog.GetList(), 0);
        s.click(KxStaffScaleDialog::kNext);
        s.type(KxStaffScaleDialog::kMark, QStringLiteral("3.5"));
        s.type(KxStaffScaleDialog::kCorrection, QStringLiteral("0.7"));
        s.click(IDOK);
    });
    // This box comes up during DoModal below, when OK meets the mark 3.5 above the old top of 3.0.
    modal.onBox(u"Die Teilstriche Unten/Oben wurden auf das Minimum/Maximum begrenzt.", 1);
    KxStaffScaleDialog dialog(staff, 1, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK) << "the row is taken, not refused without a word";
    EXPECT_EQ(modal.boxes().size(), 1);
    const KxStaffDivision division = staff.GetDivision(1);
    // The old top mark 3.0 is kept and becomes an inner mark, so three marks grow to four and stay
    // in ascending order.
    ASSERT_EQ(division.size(), 4u);
    EXPECT_DOUBLE_EQ(division[2].Mark, 3.0);
    EXPECT_DOUBLE_EQ(division[3].Mark, 3.5) << "the new top mark";
    EXPECT_DOUBLE_EQ(division[3].Correction, 0.7);
}

TEST_F(KxStavesDialogs, DivisionOkRefusesLettersInAMarkOrACorrection)
{
    // The texts cover the top fields and the row fields. Two of them, 3.OOO and 1.5x, begin like a
    // number, so a conversion that stops at the first bad character would wrongly accept them.
    const struct
    {
        int id;
        const char* typed;
    } cases[] = {
        {KxStaffScaleDialog::kTop, "3.OOO"},
        {KxStaffScaleDialog::kTopCorrection, "O.2"},
        {KxStaffScaleDialog::kMark, "1.5x"},
        {KxStaffScaleDialog::kCorrection, "null"},
    };
    // One message is expected for each case; the count of boxes at the end shows that none came
    // twice.
    modal.onBox(kxw::DataExchange::MsgNumber(), 1, int(std::size(cases)));
    for (const auto& c : cases) {
        KxStaff staff;
        staff.SetNumber(3);
        staff.SetDivision(1, {{0.0, 0.0}, {1.0, 0.4}, {3.0, 0.2}}, feedback);
        bool stayed = false;
        modal.onModal(KxStaffScaleDialog::kTemplateId, [&](kxw::test::UiProbe& s) {
            s.type(c.id, QString::fromLatin1(c.typed));
            s.click(IDOK);
            // Noted inside the script, because the window is gone once DoModal has returned. The
            // cancel that follows is what ends the dialog.
            stayed = s.window()->IsWindowVisible();
            s.click(IDCANCEL);
        });
        KxStaffScaleDialog dialog(staff, 1, nullptr);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.typed;
        EXPECT_TRUE(stayed) << c.typed;
        // Refused input must not reach the staff even in part, so the inner and the top mark are
        // compared with the values set above.
        const KxStaffDivision division = staff.GetDivision(1);
        ASSERT_EQ(division.size(), 3u) << c.typed;
        EXPECT_DOUBLE_EQ(division[1].Mark, 1.0) << c.typed;
        EXPECT_DOUBLE_EQ(division[1].Correction, 0.4) << c.typed;
        EXPECT_DOUBLE_EQ(division[2].Mark, 3.0) << c.typed;
        EXPECT_DOUBLE_EQ(division[2].Correction, 0.2) << c.typed;
    }
    EXPECT_EQ(modal.boxes().size(), qsizetype(std::size(cases)));
}

TEST_F(KxStavesDialogs, DivisionDialogProposesAndRefusesMarks)
{
    KxStaff staff;
    staff.SetNumber(3);
    staff.SetDivision(1, {{0.0, 0.0}, {1.0, 0.4}, {2.0, -0.3}, {3.0, 0.2}}, feedback);
    modal.onModal(KxStaffScaleDialog::kTemplateId, [&](kxw::test::UiProbe& s) {
        auto& dialog = *dynamic_cast<KxStaffScaleDialog*>(s.dialog());
        EXPECT_EQ(s.caption(), QStringLiteral("Linke Teilung"));
        EXPECT_EQ(s.text(KxStaffScaleDialog::kTop), QStringLiteral("3.000"));
        EXPECT_EQ(s.text(KxStaffScaleDialog::kBottomCorrection), QStringLiteral("0.00"));
        EXPECT_FALSE(s.enabled(KxStaffScaleDialog::kBottomCorrection));
        // The bottom and top marks have fields of their own, so the list shows just the two inner
        // ones, 1.000 and 2.000.
        ASSERT_EQ(dialog.GetList()->GetItemCount(), 2);
        EXPECT_EQ(dialog.GetList()->GetItemText(1, 0), QStringLiteral("2.000"));
        ClickRow(s, dialog.GetList(), 1);
        // Next on the last row adds a third one and proposes 3.000 for it, which here equals the
        // top mark.
        s.click(KxStaffScaleDialog::kNext);
        EXPECT_EQ(dialog.GetList()->GetItemCount(), 3);
        EXPECT_EQ(s.text(KxStaffScaleDialog::kMark), QStringLiteral("3.000"));
        EXPECT_EQ(s.text(KxStaffScaleDialog::kRowLabel), QStringLiteral("Nr. 3"));
        // The marker points at the proposed mark, the top one: kept 4 pixels inside its area.
        const KxStaffPicture& picture = dialog.GetPicture();
        ASSERT_TRUE(picture.GetMarkerY().has_value());
        const int y = *picture.GetMarkerY();
        EXPECT_EQ(y, int(std::lround(4 * picture.Scale())));
        const QImage image = picture.GetWidget()->grab().toImage();
        // The column lies inside the marker. The second pixel, 20 scaled pixels further down, must
        // not be red, which proves that the first one belongs to the marker and not to the
        // background.
        const int x = int(std::lround(24 * picture.Scale()));
        EXPECT_EQ(image.pixelColor(x, y), QColor(Qt::red));
        EXPECT_NE(image.pixelColor(x, y + int(std::lround(20 * picture.Scale()))), QColor(Qt::red));
        // A mark within 0.0005 of another is refused with a beep.
        s.type(KxStaffScaleDialog::kMark, QStringLiteral("1.0002"));
        s.type(KxStaffScaleDialog::kCorrection, QStringLiteral("0.1"));
        beep.Clear();
        s.click(KxStaffScaleDialog::kNext);
        EXPECT_EQ(beep.Count(), 1);
        // 1.0002 is just 0.0002 away from the mark 1.0, so Next stays on the row and adds no
        // other.
        EXPECT_EQ(dialog.GetList()->GetItemCount(), 3);
        s.type(KxStaffScaleDialog::kMark, QStringLiteral("1.5"));
        modal.onBox(u"Die Teilstriche Unten/Oben wurden auf das Minimum/Maximum begrenzt.", 1);
        s.click(IDOK);
    });
    KxStaffScaleDialog dialog(staff, 1, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const KxStaffDivision division = staff.GetDivision(1);
    // The four marks plus 1.5, sorted in between 1.0 and 2.0. The correction 0.1 typed with the
    // refused mark was still in its field and is stored with 1.5.
    ASSERT_EQ(division.size(), 5u);
    EXPECT_DOUBLE_EQ(division[1].Mark, 1.0);
    EXPECT_DOUBLE_EQ(division[2].Mark, 1.5);
    EXPECT_DOUBLE_EQ(division[2].Correction, 0.1);
    EXPECT_DOUBLE_EQ(division[3].Mark, 2.0);
}
