/*
 * Lets the user choose among offered codes in a sortable list and hands back the indices of the
 * chosen ones. Each row carries the index of its code as its key; the list is filled and
 * preselected in the order of the codes and then sorted, so from that moment the key is what leads
 * from a row back to its code. OK collects the keys of the ticked rows, or of the current row in
 * single choice, and refuses to close without any. An installed handler connects the dialog with
 * the code decision and copies the indices back after OK.
 */
#include "objects/ui/KxSelectCodeDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectCodeDecision.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

#include <algorithm>

namespace kxselectcode
{
constexpr unsigned kColumnsId = 7080;
constexpr unsigned kNothingChosenId = 7081;
constexpr unsigned kNothingChosenPicture = 1090;
/// Sort kind of the three columns: text without regard to case.
constexpr unsigned kTextSort = 2;
} // namespace kxselectcode

KXW_REGISTER_RESOURCES(KxSelectCodeDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(KxSelectCodeDialog::kTemplateId, u"Auswahl...")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(200, 68)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .placeholder(KxSelectCodeDialog::kList, kxw::Kind::ListView)
                    .at(7, 7, 186, 36)
                    .defButton(IDOK, u"OK")
                    .at(75, 48, 50, 14));
}

// Title, codes and selection are copied, but the position window is kept as a pointer and must
// still exist when OnInitDialog runs.
KxSelectCodeDialog::KxSelectCodeDialog(const QString& title, const QStringList& codes,
                                       const std::vector<std::int64_t>& selection, kxw::Wnd* parent,
                                       kxw::Wnd* position, int multiple)
    : KxDialog(kTemplateId, parent), m_strTitle(title), m_codes(codes), m_selection(selection),
      m_pPosition(position), m_bMultiple(multiple)
{}

KxSelectCodeDialog::~KxSelectCodeDialog() = default;

// Size and column factor are loaded before the window is sized and the columns are made, as both
// steps use them. FillList comes last because it needs the finished columns.
bool KxSelectCodeDialog::OnInitDialog()
{
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, QStringLiteral("SelectCodeDialog"));
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    AddResizingCtrl(AddResizingBand(0), IDOK, 0);
    // Opens the dialog next to the given window's centre: with the centre at (400, 300) its
    // top-left corner is at (410, 300).
    if (m_pPosition) {
        const QPoint centre = m_pPosition->GetWindowRect().center();
        SetTopLeft(centre.x() + 10, centre.y(), nullptr);
    }
    KxDialog::OnInitDialog();
    SetSize(m_nWidth, m_nHeight);
    SetWindowText(m_strTitle);
    m_pList = std::make_unique<KxListCtrl>();
    // Without a list there is nothing to choose, so the dialog ends as cancelled and the caller's
    // selection stays as it was.
    if (!m_pList->Create(kList, this, nullptr)) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_pList->SetTitle(kxselectcode::kColumnsId, m_dFactor);
    for (int column = 0; column < 3; ++column)
        m_pList->SetSortModus(column, kxselectcode::kTextSort, 1);
    m_pList->SetListMode(m_bMultiple ? 1 : 0, 0);
    FillList();
    return true;
}

// Inserts one row per code, applies the preselection and sorts. Without services or a table the
// rows show just the codes.
void KxSelectCodeDialog::FillList()
{
    KxObjectTypes* table = KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetObjectTypes() : nullptr;
    for (qsizetype i = 0; i < m_codes.size(); ++i) {
        QString text = m_codes.at(i);
        // The lookup does not create a type for an unknown code; such a row keeps its other two
        // columns empty.
        if (const KxObjectType* type = table ? table->GetObjectType(m_codes.at(i), 0, 1) : nullptr)
            text += u'|' + type->GetDescription() + u'|' + type->GetLayerName();
        // The third argument is the row's key, the index into m_codes. OnOK reads it back, since
        // sorting moves the rows.
        m_pList->InsertItem(static_cast<int>(i), text, static_cast<std::uint64_t>(i));
    }
    // Before sorting, row and index are the same number. An index outside the codes gives -1 and
    // is skipped.
    const auto rowOf = [this](std::int64_t index) { return index >= 0 && index < m_codes.size() ? int(index) : -1; };
    if (m_bMultiple) {
        // Ticked from the last to the first, so that the first one preselected is the current row.
        for (auto it = m_selection.rbegin(); it != m_selection.rend(); ++it) {
            const int row = rowOf(*it);
            if (row < 0) continue;
            m_pList->SetCheck(row, 1);
            m_pList->SetCurSel(row);
        }
    } else {
        // Without a preselection the first code becomes the current row; with no codes at all
        // rowOf gives -1 and nothing is selected.
        const int row = rowOf(m_selection.empty() ? 0 : m_selection.front());
        if (row >= 0) m_pList->SetCurSel(row);
    }
    // Has to come after the preselection, because rowOf equates index and row and this holds in
    // the order of insertion alone.
    m_pList->Sort(0, 1);
}

// Rebuilds the selection from the list on each attempt, so an attempt that is refused leaves no
// old indices behind.
void KxSelectCodeDialog::OnOK()
{
    if (!UpdateData(true)) return;
    m_selection.clear();
    const int current = m_pList->GetCurSel();
    if (m_bMultiple) {
        // The indices are collected in the order shown, which after sorting may differ from the
        // order of the codes.
        for (int row = 0; row < m_pList->GetItemCount(); ++row)
            if (m_pList->GetCheck(row)) m_selection.push_back(static_cast<std::int64_t>(m_pList->GetKey(row)));
        // Nothing ticked: the current row is ticked, and a second OK takes it.
        if (m_selection.empty() && current >= 0) {
            m_pList->SetCheck(current, 1);
            return;
        }
    } else if (current >= 0) {
        m_selection.push_back(static_cast<std::int64_t>(m_pList->GetKey(current)));
    }
    // Reached with an empty selection when there is no current row, for instance in an empty list.
    // The message is shown and the dialog stays open.
    if (m_selection.empty()) {
        QueryBox(QStringLiteral("ObjType"), kTemplateId, kxselectcode::kNothingChosenPicture, 0,
                 kxselectcode::kNothingChosenId);
        return;
    }
    // Size and column factor are stored here, so a cancelled dialog does not change the stored
    // layout.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    m_dFactor = m_pList->GetFactor();
    SaveINI(1);
    EndDialog(IDOK);
}

void KxCoreInstallObjectTypeDecisionDialogs()
{
    KxDecisionDialogs::Install<KxObjectCodeDecision>([](KxObjectCodeDecision& decision) {
        KxSelectCodeDialog dialog(decision.GetText(), decision.codes, decision.selection, nullptr, nullptr,
                                  decision.multiple ? 1 : 0);
        // On cancel the decision's selection is left alone; after OK it holds the chosen indices
        // instead of the preselected ones.
        if (dialog.DoModal() != IDOK) return false;
        decision.selection = dialog.GetSelection();
        return true;
    });
}
