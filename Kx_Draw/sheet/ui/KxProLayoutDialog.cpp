// KxProLayoutDialog: template, the rows coupled with the fields, ">>" and OK.

#include "sheet/ui/KxProLayoutDialog.h"

#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/ui/KxFrameDialogTexts.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxprolayoutdialog
{
// Edits the rows of a page layout in a list whose selected row is mirrored in two fields. SetRows
// has to come before the window opens, OnInitDialog fills the list from those rows, and GetRows
// collects the result after OK. Field changes go into the list through OnEditChange, selection
// changes go back through ShowRow, and m_bReady is lowered while code writes the fields so that
// the two do not chase each other. Row and field texts share the form "count|height".
const QString kTitles = QStringLiteral("Anzahl   |Höhe (cm)        ");
const QString kNextTip = QStringLiteral("Nächster Eintrag");
const QString kNoValidRow =
    QStringLiteral("Es wurde keine gültige Reihe gefunden. Eine gültige Reihe enthält mindestens 1 Profil oder hat "
                   "eine positive Höhe.");
constexpr unsigned kPicture = 1090;
constexpr unsigned kExclamation = 0x30;
constexpr int kMaxCount = 99;
constexpr double kShownHeight = 0.0001;
constexpr double kFixedHeight = -0.001;

PROFROW RowOf(const QString& count, const QString& height)
{
    // Only converts; whether the row counts is left to IsValid at the callers.
    return PROFROW{int(GetInt(count.trimmed())), GetDouble(height.trimmed())};
}
} // namespace kxprolayoutdialog

KXW_REGISTER_RESOURCES(KxProLayoutDialog)
{
    using D = KxProLayoutDialog;
    kxw::Dlg d(D::kTemplateId, u"Blattaufteilung");
    d.font(u"Microsoft Sans Serif", 8).size(200, 176);
    // CreateList puts the real list in under this same id.
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 186, 78);
    d.label(0, u"&Anzahl Profile").at(7, 95, 70, 8);
    d.edit(D::kCountEdit, u"", kxw::tpl::Style(kxw::ws::EsNumber)).at(80, 93, 40, 12);
    d.spin(D::kCountSpin).at(120, 93, 10, 12);
    d.label(0, u"&Höhe (cm)").at(7, 111, 70, 8);
    d.edit(D::kHeightEdit).at(80, 109, 50, 12);
    d.button(D::kNextButton, u">>").at(140, 100, 24, 14);
    d.check(D::kAlignCheck, u"&Spalten ausrichten").at(7, 128, 120, 10);
    d.label(0, u"&Maximale Höhe des Planes (cm)").at(7, 145, 120, 8);
    d.edit(D::kMaxHeightEdit).at(130, 143, 63, 12);
    d.defButton(IDOK, u"OK").at(87, 158, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(143, 158, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxProLayoutDialog, KxDialog)
    .on(kxm::ListClick, &KxProLayoutDialog::OnListNotify)
    .onNotify(KxProLayoutDialog::kList, kxm::LVN_ITEMCHANGED, &KxProLayoutDialog::OnItemChanged)
    .onControl(kxm::EN_CHANGE, KxProLayoutDialog::kCountEdit, &KxProLayoutDialog::OnEditChange)
    .onControl(kxm::EN_CHANGE, KxProLayoutDialog::kHeightEdit, &KxProLayoutDialog::OnEditChange)
    .onControl(kxm::BN_CLICKED, KxProLayoutDialog::kNextButton, &KxProLayoutDialog::OnNextEntry);

KxProLayoutDialog::KxProLayoutDialog(kxw::Wnd* parent, KxFeedback* feedback)
    : KxDialog(kTemplateId, parent), m_pFeedback(feedback)
{}

KxProLayoutDialog::~KxProLayoutDialog() = default;

KxFeedback& KxProLayoutDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

QString KxProLayoutDialog::FormatRows(const std::vector<PROFROW>& rows, int aligned)
{
    return KxProfileRows::FormatRows(rows, aligned);
}

void KxProLayoutDialog::SetRows(const std::vector<PROFROW>* rows, double maxHeight, double innerHeight, int aligned)
{
    using namespace kxprolayoutdialog;
    // Only the pointer is kept, so the rows have to live until CreateList has read them.
    m_pRows = rows;
    if (maxHeight > kShownHeight) m_strMaxHeight = QString::asprintf("%.2f", maxHeight);
    // A negative inner height marks a fixed one and wins over `maxHeight`: -59.4 shows "59.40",
    // and OnInitDialog then disables the field.
    m_bFixedHeight = innerHeight < kFixedHeight;
    if (m_bFixedHeight) {
        m_dFixedHeight = std::fabs(innerHeight);
        m_strMaxHeight = QString::asprintf("%.2f", m_dFixedHeight);
    }
    m_bAligned = aligned;
}

// Hands the rows over and empties the store, so a second call gives none. Only OnOK fills it, so
// after a cancel the caller's rows would end up empty. A fixed height is returned unrounded, not
// read back from the field.
double KxProLayoutDialog::GetRows(std::vector<PROFROW>& rows, int* aligned)
{
    rows.clear();
    rows.insert(rows.end(), m_newRows.begin(), m_newRows.end());
    m_newRows.clear();
    if (aligned) *aligned = m_bAligned;
    return m_bFixedHeight ? m_dFixedHeight : GetDouble(m_strMaxHeight.trimmed());
}

void KxProLayoutDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kMaxHeightEdit, m_strMaxHeight);
    kxw::DDX_Check(dx, kAlignCheck, m_bAligned);
}

bool KxProLayoutDialog::OnInitDialog()
{
    using namespace kxprolayoutdialog;
    m_bReady = false;
    if (!KxDialog::OnInitDialog()) return false;
    // The range binds the spin button alone; a typed number is not held to it, and new rows start
    // with 0.
    if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(kCountSpin))) spin->SetRange(1, kMaxCount);
    CreateList();
    if (m_tip.Create(this))
        m_tip.AddWindowTool(GetDlgItem(kNextButton), reinterpret_cast<const char16_t*>(kNextTip.utf16()));
    if (kxw::Wnd* maximum = GetDlgItem(kMaxHeightEdit)) maximum->EnableWindow(!m_bFixedHeight);
    if (m_pList && m_pList->GetItemCount() > 0) {
        m_pList->SetCurSel(0);
        ShowRow(0);
    }
    m_bReady = true;
    FocusCount();
    // False tells the dialog manager that the focus is already set; true would move it off the
    // count field.
    return false;
}

void KxProLayoutDialog::CreateList()
{
    using namespace kxprolayoutdialog;
    if (m_pList) return;
    auto list = std::make_unique<KxListCtrl>();
    // On failure m_pList stays null, and the handlers check for that before they touch the list.
    if (!list->Create(kList, this, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(kTitles, 1.0);
    m_pList->SetListMode(2, 0);
    m_pList->EnableEdit(kTitles, nullptr, 2, 1, 1);
    m_pList->ShowTooltips(nullptr, 1);
    if (!m_pRows) return;
    // Heights enter the list with two decimals, and OnOK reads them back from there: 3 and 12.346
    // become "3|12.35".
    for (const PROFROW& row : *m_pRows)
        m_pList->InsertItem(m_pList->GetItemCount(), QString::asprintf("%d|%.2f", row.nCount, row.dHeight));
}

bool KxProLayoutDialog::IsValidItem(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return false;
    return kxprolayoutdialog::RowOf(m_pList->GetItemText(row, 0), m_pList->GetItemText(row, 1)).IsValid();
}

void KxProLayoutDialog::ShowRow(int row)
{
    if (!IsValidItem(row)) return;
    // Setting a field sends EN_CHANGE at once, and OnEditChange would then write the new count
    // with the old height into the row. The former state is restored rather than set to true,
    // because OnInitDialog and OnNextEntry call this with the flag down.
    const bool ready = m_bReady;
    m_bReady = false;
    SetDlgItemText(kCountEdit, m_pList->GetItemText(row, 0).trimmed());
    SetDlgItemText(kHeightEdit, m_pList->GetItemText(row, 1).trimmed());
    m_bReady = ready;
}

QString KxProLayoutDialog::FieldsText() const
{
    return GetDlgItemText(kCountEdit).trimmed() + u'|' + GetDlgItemText(kHeightEdit).trimmed();
}

void KxProLayoutDialog::FocusCount()
{
    GotoDlgCtrl(GetDlgItem(kCountEdit));
}

void KxProLayoutDialog::OnEditChange()
{
    if (!m_bReady || !m_pList) return;
    // Comes before the selection is read, so that the row index fits the list as it stands after
    // the call.
    m_pList->AddEmptyInitLine();
    const int row = m_pList->GetCurSel();
    if (row >= 0) m_pList->EditReplace(row, FieldsText());
}

kxw::LRESULT KxProLayoutDialog::OnListNotify(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    if (!m_pList || lParam != reinterpret_cast<kxw::LPARAM>(m_pList.get())) return 0;
    const int row = kxw::ListClick::decode(wParam).row;
    if (row < 0) return 0;
    // ShowRow would skip an invalid last row and leave old values in the fields. It is deleted
    // instead, and OnNextEntry goes on from the row before: with "3|12.50" and "0|0", a click on
    // the second ends in a fresh "0|0" with both fields at 0.
    if (row == m_pList->GetItemCount() - 1 && row > 0 && !IsValidItem(row)) {
        m_pList->DeleteItem(row);
        m_pList->SetCurSel(row - 1);
        OnNextEntry();
        return 0;
    }
    ShowRow(row);
    return 0;
}

bool KxProLayoutDialog::OnItemChanged(kxw::NMHDR*, kxw::LRESULT* result)
{
    if (!m_bReady || !m_pList) return false;
    const int row = m_pList->GetCurSel();
    if (row < 0) return false;
    // Equal texts mean the change came from the fields themselves, through EditReplace, and
    // nothing has to be shown again.
    if (FieldsText() == m_pList->GetItemText(row, 0).trimmed() + u'|' + m_pList->GetItemText(row, 1).trimmed())
        return false;
    ShowRow(row);
    if (result) *result = 0;
    return true;
}

void KxProLayoutDialog::OnNextEntry()
{
    if (!m_pList) return;
    m_pList->AddEmptyInitLine();
    const int rows = m_pList->GetItemCount();
    // No selection gives -1 and counts as the first row. In an empty list the validity check is
    // passed over and the first row is appended.
    const int row = std::max(0, m_pList->GetCurSel());
    if (rows > 0 && !IsValidItem(row)) {
        if (row > 1) kxw::Beep::Current().MessageBeep(kxprolayoutdialog::kExclamation);
        FocusCount();
        return;
    }
    // Without this, the "0" set below would be written into the row still selected and turn
    // "3|12.50" into "0|12.50".
    m_bReady = false;
    if (row + 1 < rows) {
        m_pList->SetCurSel(row + 1);
        ShowRow(row + 1);
    } else {
        m_pList->InsertItem(rows, QStringLiteral("0|0"));
        SetDlgItemText(kCountEdit, QStringLiteral("0"));
        SetDlgItemText(kHeightEdit, QStringLiteral("0"));
        m_pList->SetCurSel(rows);
    }
    FocusCount();
    m_bReady = true;
}

void KxProLayoutDialog::OnOK()
{
    using namespace kxprolayoutdialog;
    if (!UpdateData(true) || !m_pList) return;
    m_newRows.clear();
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const PROFROW taken = RowOf(m_pList->GetItemText(row, 0), m_pList->GetItemText(row, 1));
        // Invalid rows are left out without a message, so a trailing "0|0" from OnNextEntry does
        // no harm. Only when no row remains does the dialog stay open.
        if (taken.IsValid()) m_newRows.push_back(taken);
    }
    if (!m_newRows.empty()) {
        EndDialog(IDOK);
        return;
    }
    if (m_pList->GetItemCount() > 0) m_pList->SetCurSel(0);
    FocusCount();
    Feedback().Ask(kxframedlg::Module(), 0, kPicture, 0, kNoValidRow);
}
