/*
 * Keeps the same data in two forms, list rows and a KxRefraction table, and copies between them at
 * fixed moments. Fill goes from table to list when the page is activated or a file is loaded;
 * ReadList goes back when the page is left or saved. In between, the pickers and the value edit
 * work on row m_row: ShowRow copies the row into them, StoreEditors writes them back on their
 * change notifications. m_update is off while code sets these controls, which stops that echo.
 * Until OnKillActive or OnSave has run, recent edits exist only in the list.
 */
#include "tachy/ui/KxRefraPage1.h"

#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxDateTimeCtrl.h"
#include "framework/ui/KxNumberField.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCmdUI.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "tachy/KxRefraction.h"
#include "tachy/KxTachyTexts.h"
#include "tachy/ui/KxListRefresh.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"
#include "tachy/ui/KxTachyDialogReports.h"

#include <cmath>

using namespace kxw;

KXW_REGISTER_RESOURCES(KxRefraPage1)
{
    using P = KxRefraPage1;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 22050, QStringLiteral("Refraktionstabelle speichern"));
    r.AddString(module, 22051, QStringLiteral("Refraktions-Dateien (*.R)|*.R||"));
    r.AddString(module, 22052, QStringLiteral("Die Refraktionstabelle wurde geändert. Möchten Sie die Werte "
                                              "speichern?|&Ja|&Nein|&Abbrechen"));
    r.AddString(module, 22069, QStringLiteral("Die Refraktionstabelle %s konnte nicht gespeichert werden."));
    r.AddString(module, 22061, QStringLiteral("Refraktionstabelle laden"));
    r.AddString(module, 22063, QStringLiteral("Datum|Uhrzeit|Wert"));
    r.AddString(module, 22064, QStringLiteral("Datum   |Uhrzeit |Wert   "));
    r.AddString(module, 22065, QStringLiteral("Nächster Eintrag"));
    r.AddDialog(module, Dlg(22060, u"Eingabe").font(u"Microsoft Sans Serif", 8)
                            .placeholder(P::kListId, Kind::ListView)
                            .label(-1, u"&Datum / Zeit").placeholder(P::kDateId, Kind::DateTime)
                            .placeholder(P::kTimeId, Kind::DateTime)
                            .label(-1, u"&Wert").edit(P::kValueId).button(P::kNextId, u">>")
                            .button(P::kLoadId, u"&Laden...").button(P::kSaveId, u"&Speichern..."));
}

namespace
{
/// A picker without a value answers a day count this large.
constexpr double kRefraNoPickedTime = 1e99;
} // namespace

KxRefraPage1::KxRefraPage1()
    : KxPropertyPage(kTemplateId)
{
}

KxRefraPage1::~KxRefraPage1() = default;

// OnLoad replaces the table object, so a reference kept from here does not survive a load; call
// this again instead.
KxRefraction& KxRefraPage1::GetTable()
{
    if (!m_pTable)
        m_pTable = std::make_unique<KxRefraction>();
    return *m_pTable;
}

bool KxRefraPage1::OnInitDialog()
{
    const bool result = KxPropertyPage::OnInitDialog();
    m_pDate = std::make_unique<KxDateTimeCtrl>();
    m_pDate->Create(this, kDateId, 1);
    m_pTime = std::make_unique<KxDateTimeCtrl>();
    m_pTime->Create(this, kTimeId, 0);
    m_pList = std::make_unique<KxListCtrl>();
    // Without a list the page still opens; m_pList stays null, which is why the other methods test
    // it.
    if (!m_pList->Create(unsigned(kListId), this, nullptr)) {
        m_pList.reset();
        return result;
    }
    m_pList->SetTitle(kxtachy::Text(22064), 1);
    const int widths[] = {16, 5, 8};
    m_pList->EnableEdit(kxtachy::Text(22063), widths, 2, 1, 1);
    m_pList->AllowDragging();
    m_pList->AllowFileImEx(QStringLiteral("RefractValues"), u'|', 3);
    if (Wnd* next = GetDlgItem(kNextId); next && next->GetWidget())
        next->GetWidget()->setToolTip(kxtachy::Text(22065));
    SetTextOf(kValueId, kxtachy::Text(21265));
    // Switched on only now, so that the initial text of the value edit is not stored into a row.
    m_update = true;
    OnNextEntry();
    ShowRow(0);
    m_modified = false;
    return result;
}

bool KxRefraPage1::OnSetActive()
{
    const bool result = KxPropertyPage::OnSetActive();
    Fill();
    return result;
}

void KxRefraPage1::Fill()
{
    KxRefraction& table = GetTable();
    // An empty table leaves the rows alone, so an unfinished list with too few entries for
    // OnKillActive survives a change of pages.
    if (!m_pList || table.GetCount() == 0)
        return;
    m_pList->DeleteAllItems();
    for (int64_t i = 0; i < table.GetCount(); ++i) {
        KxTime time;
        time.SetTime(table.GetTime(i), 0);
        m_pList->InsertItem(int(i), time.FormatDate() + u'|' + time.FormatTime() + u'|' +
                                        kxw::Format(QStringLiteral("%.2lf"), table.GetValue(i)));
    }
    // Selecting the last entry makes OnNextEntry append an empty row after it: 3 entries fill rows
    // 0 to 2, and row 3 is ready for input.
    SelectRow(int(table.GetCount()) - 1);
    OnNextEntry();
}

bool KxRefraPage1::ValuesAreNumbers()
{
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        // Rows without a date are not checked because ReadList skips them as well.
        if (m_pList->GetItemText(row, 0).trimmed().isEmpty() ||
            KxNumberField::IsNumber(m_pList->GetItemText(row, 2), 1))
            continue;
        QueryBox(QStringLiteral("Refract"), kTemplateId, 1085, 0, kxw::DataExchange::MsgNumber());
        // The row is made current before the focus moves to the value edit, so the correction is
        // stored in the faulty row.
        SelectRow(row);
        ShowRow(row);
        GotoDlgCtrl(GetDlgItem(kValueId));
        return false;
    }
    return true;
}

bool KxRefraPage1::OnKillActive()
{
    // A value with letters would enter the table as a coefficient of 0: the page keeps the focus.
    if (!ValuesAreNumbers())
        return false;
    // Read into a scratch table first, since ReadList clears its target: a list with fewer than
    // two usable entries must not wipe the present table. The comparison keeps a mere change of
    // pages from marking the table as modified.
    KxRefraction read;
    ReadList(read);
    if (read.GetCount() >= 2 && !read.IsEqual(&GetTable())) {
        ReadList(GetTable());
        m_modified = true;
    }
    return true;
}

void KxRefraPage1::ReadList(KxRefraction& target)
{
    target.Clear();
    if (!m_pList)
        return;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const QString date = m_pList->GetItemText(row, 0).trimmed();
        if (date.isEmpty())
            continue;
        KxTime time;
        // A row whose date and time cannot be read is left out without a message.
        if (time.SetUserTime(date + u' ' + m_pList->GetItemText(row, 1).trimmed(), 1) != 1)
            continue;
        target.Insert(time.GetTime(0), GetDouble(m_pList->GetItemText(row, 2), 0, 0, 1));
    }
}

// m_row can point past the end once rows are gone; with 4 rows, m_row 4 gives -1. Callers take -1
// as no row.
int KxRefraPage1::CurrentRow() const
{
    return m_pList && m_row < m_pList->GetItemCount() ? m_row : -1;
}

void KxRefraPage1::SelectRow(int row)
{
    m_row = row;
    if (m_pList)
        m_pList->SetCurSel(row);
}

// If either picker is missing or has no value, the result is the sentinel itself, so callers test
// for less than kRefraNoPickedTime before using it.
double KxRefraPage1::PickersTime()
{
    if (!m_pDate || !m_pTime)
        return kRefraNoPickedTime;
    const double date = m_pDate->GetTime(0, 0);
    const double time = m_pTime->GetTime(0, 0);
    if (date >= kRefraNoPickedTime || time >= kRefraNoPickedTime)
        return kRefraNoPickedTime;
    return date + time;
}

void KxRefraPage1::SetPickers(double time)
{
    if (!m_pDate || !m_pTime)
        return;
    // The date picker gets the whole day and the time picker the full value: 100.75 is sent as 100
    // and 100.75.
    m_pDate->SetTime(std::floor(time));
    m_pTime->SetTime(time);
}

// An empty or unreadable row leaves the editors as they are. The next change in one of them then
// writes all three values into that row.
void KxRefraPage1::ShowRow(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount() || m_pList->GetItemText(row, 0).trimmed().isEmpty())
        return;
    KxTime time;
    if (time.SetUserTime(m_pList->GetItemText(row, 0).trimmed() + u' ' + m_pList->GetItemText(row, 1).trimmed(),
                         1) != 1)
        return;
    // A notification raised halfway through would make StoreEditors write a mix of the new row's
    // date and the old value into the current row.
    m_update = false;
    SetPickers(time.GetTime(0));
    SetTextOf(kValueId, m_pList->GetItemText(row, 2));
    m_update = true;
}

void KxRefraPage1::StoreEditors()
{
    const int row = CurrentRow();
    if (!m_update || row < 0)
        return;
    const double picked = PickersTime();
    QString date;
    QString time;
    // Without a picked time, date and time are stored empty, which turns the row into one that
    // ReadList skips.
    if (picked < kRefraNoPickedTime) {
        KxTime value;
        value.SetTime(picked, 0);
        date = value.FormatDate();
        time = value.FormatTime();
    }
    m_pList->SetItemText(row, 0, date);
    m_pList->SetItemText(row, 1, time);
    m_pList->SetItemText(row, 2, GetTextOf(kValueId));
    KxListRefresh::Rows(*m_pList);
}

LRESULT KxRefraPage1::OnListRow(WPARAM wParam, LPARAM)
{
    const ListClick click = ListClick::decode(wParam);
    if (click.row < 0)
        return 0;
    m_row = click.row;
    ShowRow(click.row);
    return 0;
}

void KxRefraPage1::OnNextEntry()
{
    if (!m_pList)
        return;
    const int row = CurrentRow();
    // A row still lacking its date or value takes what the editors show, so pressing the button
    // accepts the proposed time without touching the pickers. Complete rows are not rewritten.
    if (row >= 0 && (m_pList->GetItemText(row, 0).trimmed().isEmpty() ||
                     m_pList->GetItemText(row, 2).trimmed().isEmpty()))
        StoreEditors();
    // With no current row CurrentRow gives -1, so this starts at row 0.
    const int next = row + 1;
    if (next < m_pList->GetItemCount()) {
        SelectRow(next);
        ShowRow(next);
    } else {
        m_pList->EditInsert(QStringLiteral("||"), next);
        SelectRow(next);
        if (const double picked = PickersTime(); picked < kRefraNoPickedTime) {
            // The time is only proposed. With m_update on, the new row could be filled at once and
            // count as an entry. The step carries over midnight: 100.99 becomes about 101.01, and
            // the date picker moves to day 101.
            m_update = false;
            SetPickers(picked + kNextStep);
            m_update = true;
        }
    }
    if (m_pDate)
        GotoDlgCtrl(m_pDate.get());
}

bool KxRefraPage1::AskSave()
{
    if (!m_modified)
        return true;
    const std::int64_t answer = QueryBox(QStringLiteral("Refract"), kTemplateId, 1075, 0, kxtachy::Text(22052));
    if (answer == 1) {
        OnSave();
        return true;
    }
    // Answer -2 goes on without saving and leaves m_modified set; answers other than 1 and -2 stop
    // the caller.
    return answer == -2;
}

void KxRefraPage1::OnLoad()
{
    // The order matters: OnKillActive first moves list edits into the table and sets m_modified,
    // on which AskSave decides.
    if (!OnKillActive() || !AskSave())
        return;
    KxFileDialog dialog(1, QStringLiteral("R"), GetTable().GetFileName(), 0, kxtachy::Text(22051), this);
    dialog.m_pTitle = kxtachy::Text(22061);
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty())
        return;
    // Loaded into a separate object, so a file that fails to load leaves the present table and
    // list untouched.
    auto loaded = std::make_unique<KxRefraction>();
    if (!loaded->LoadTable(dialog.GetPathName(), &kxtachy::DialogReports()))
        return;
    m_pTable = std::move(loaded);
    Fill();
    m_modified = false;
}

void KxRefraPage1::OnSave()
{
    if (!ValuesAreNumbers())
        return;
    KxFileDialog dialog(0, QStringLiteral("R"), GetTable().GetFileName(), 0, kxtachy::Text(22051), this);
    dialog.m_pTitle = kxtachy::Text(22050);
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty())
        return;
    // Read only after the file dialog was confirmed, so cancelling it changes nothing in the
    // table.
    ReadList(GetTable());
    const int mode = dialog.m_SaveMode == KxFileDialog::kSaveAppend ? KxFileDialog::kSaveAppend
                                                                    : KxFileDialog::kSaveOverwrite;
    if (!GetTable().SaveTable(dialog.GetPathName(), mode)) {
        QueryBox(QStringLiteral("Refract"), kTemplateId, 1090, 0, kxtachy::Text(22069), dialog.GetPathName());
        // m_modified keeps its value after a failed save, so a table marked as modified is still
        // asked about later.
        return;
    }
    m_modified = false;
}

void KxRefraPage1::OnUpdateSave(CmdUI* ui)
{
    // The empty row that Fill leaves at the end counts too, so two entries give 3 rows and enable
    // the button.
    ui->Enable(m_pList && m_pList->GetItemCount() > 2);
}

KXW_MAP(KxRefraPage1, KxPropertyPage)
    .on(kxm::ListClick, &KxRefraPage1::OnListRow)
    .onControl(kxm::EN_CHANGE, KxRefraPage1::kValueId, &KxRefraPage1::OnEditorChanged)
    .onNotify(KxRefraPage1::kDateId, kxm::DTN_DATETIMECHANGE, &KxRefraPage1::OnEditorChanged)
    .onNotify(KxRefraPage1::kTimeId, kxm::DTN_DATETIMECHANGE, &KxRefraPage1::OnEditorChanged)
    .onCommand(KxRefraPage1::kNextId, &KxRefraPage1::OnNextEntry)
    .onCommand(KxRefraPage1::kLoadId, &KxRefraPage1::OnLoad)
    .onCommand(KxRefraPage1::kSaveId, &KxRefraPage1::OnSave)
    .onUpdateUI(KxRefraPage1::kSaveId, &KxRefraPage1::OnUpdateSave);
