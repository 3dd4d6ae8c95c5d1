// In-place editing of the value lists of the instrument and prism editors: a value typed into the list's cell
// editor shows in the row's edit and reaches the record on OK; the standard instrument's list edits only the values
// kept in the settings.

#include "KxTachyTestSupport.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "tachy/KxInstrument.h"
#include "tachy/ui/KxInstrumentDialog.h"
#include "tachy/ui/KxPrismTargetDialog.h"
#include "testsupport/KxModalDriverGTest.h"

namespace kxtachyeditorliststest
{
/// The list's cell editor and its field.
constexpr unsigned kCellEditor = 2030;
constexpr int kCellField = 2031;

/// A press and a double click into the cell, as the mouse gives them.
void DoubleClickCell(KxListCtrl& list, int row, int column)
{
    // The click goes to the centre of the label rectangle, so it stays inside the cell whatever
    // the column width or row height.
    QRect cell;
    list.GetSubItemRect(row, column, kxw::LVIR_LABEL, &cell);
    const kxw::LPARAM at = kxw::MakeLParam(cell.center().x(), cell.center().y());
    list.SendMessage(kxm::WM_LBUTTONDOWN, 0, at);
    list.SendMessage(kxm::WM_LBUTTONDBLCLK, 0, at);
}

// The id must be that of a KxListCtrl in the dialog: the cast result is dereferenced without a
// check.
KxListCtrl& ListOf(kxw::test::UiProbe& d, int id)
{
    return *dynamic_cast<KxListCtrl*>(d.dialog()->GetDlgItem(id));
}
} // namespace kxtachyeditorliststest

using kxtachyeditorliststest::DoubleClickCell;
using kxtachyeditorliststest::kCellEditor;
using kxtachyeditorliststest::kCellField;
using kxtachyeditorliststest::ListOf;

TEST_F(KxTachyFiles, InstrumentValuesAreEditedInTheList)
{
    struct Case
    {
        // Number 3 stands for an ordinary instrument, whose row 1 can be edited; for number 0 row
        // 1 is fixed and row 10 is not.
        int number; // 0: the standard instrument
        int row;
        bool editable;
    };
    const Case cases[] = {{3, 1, true}, {0, 1, false}, {0, 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "instrument " << c.number << " row " << c.row);
        KxInstrument record;
        record.SetNumber(c.number);
        record.SetName(QStringLiteral("TS"));
        for (const auto& [index, value] : {std::pair{KxInstrument::kCalDate, 27000.0}, std::pair{KxInstrument::kWave, 10.0},
                                           std::pair{KxInstrument::kSigma1, 1.0}, std::pair{KxInstrument::kSigma2, 1.0}})
            record.SetValue(index, value);
        // Rows count from 1 and values from 0, so row 10 is value 9. The value is read after the
        // loop above has set its four, as those may include the row under test.
        const double before = record.GetValue(c.row - 1);
        QString shown;
        bool changed = false;
        kxw::test::ModalDriver modal;
        // This handler runs inside DoModal below. It keeps what it sees in shown and changed,
        // which are compared after the dialog has closed.
        modal.onModal(KxInstrumentDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            KxListCtrl& list = ListOf(d, KxInstrumentDialog::kListId);
            EXPECT_FALSE(dynamic_cast<KxInstrumentDialog*>(d.dialog())->IsChanged()) << "opening changes nothing";
            // On an editable row this call opens the cell editor, which its own handler fills and
            // closes. The next two lines therefore already see the typed value.
            DoubleClickCell(list, c.row, 1);
            shown = d.text(KxInstrumentDialog::kRowValueId);
            changed = dynamic_cast<KxInstrumentDialog*>(d.dialog())->IsChanged();
            d.click(IDOK);
        });
        // An answer to the cell editor is prepared just for editable rows; on the fixed row the
        // double click is expected to open none.
        if (c.editable)
            modal.onModal(kCellEditor, [](kxw::test::UiProbe& e) {
                e.type(kCellField, QStringLiteral("2.5"));
                e.click(IDOK);
            });
        KxInstrumentDialog dialog(record, std::nullopt, false, nullptr);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(changed, c.editable);
        // Compares two truths: an editable row must show 2.5, and a fixed row must show something
        // else.
        EXPECT_EQ(shown == QStringLiteral("2.5"), c.editable) << shown.toStdString();
        EXPECT_DOUBLE_EQ(record.GetValue(c.row - 1), c.editable ? 2.5 : before);
    }
}

TEST_F(KxTachyFiles, APrismHeightEditedInTheListShowsInItsEdit)
{
    QString shown;
    kxw::test::ModalDriver modal;
    modal.onModal(KxPrismTargetDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        KxListCtrl& list = ListOf(d, KxPrismTargetDialog::kListId);
        DoubleClickCell(list, 3, 1);
        shown = d.text(KxPrismTargetDialog::kRowValueId);
        d.click(IDOK);
    });
    // Both handlers are registered before DoModal, because the cell editor opens while the
    // dialog's handler is still running.
    modal.onModal(kCellEditor, [](kxw::test::UiProbe& e) {
        e.type(kCellField, QStringLiteral("120.1"));
        e.click(IDOK);
    });
    // All four values start at 0, so 120.1 can come only from the cell editor. It is typed in row
    // 3 and expected at index 2.
    KxPrismTargetDialog dialog(1, {0, 0, 0, 0}, QStringLiteral("GPR1"), false, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, QStringLiteral("120.1"));
    EXPECT_DOUBLE_EQ(dialog.GetValues()[2], 120.1) << "row 3 is t2";
}
