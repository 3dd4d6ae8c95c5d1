// KxSelListDialog: the list, the resizing and the kept size of the list selections.

#include "ptselect/ui/KxSelListDialog.h"

#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"

#include <algorithm>

namespace kxsellist
{
/// The least window (dialog units).
constexpr int kMinWidth = 150;
constexpr int kMinHeight = 88;

kxw::Dlg Template(unsigned id, const QString& caption)
{
    kxw::Dlg d(id, caption);
    d.font(u"Microsoft Sans Serif", 8)
        .size(220, 160)
        .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(KxSelListDialog::kList, kxw::Kind::ListView).at(7, 7, 206, 125);
    d.defButton(IDOK, u"&Auswahl").at(53, 139, 50, 14);
    d.button(KxSelCriterionDialog::kDeselect, u"A&bwahl").at(108, 139, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(163, 139, 50, 14);
    return d;
}
} // namespace kxsellist

KxSelListDialog::KxSelListDialog(unsigned templateId, const QString& section, KxCoorBase& project, kxw::Wnd* parent)
    : KxSelCriterionDialog(templateId, project, parent), m_section(section)
{}

KxSelListDialog::~KxSelListDialog() = default;

bool KxSelListDialog::OnInitDialog()
{
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadSettings();
    LoadINI(1, m_section);
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kList, 2);
    const int bottom = AddResizingBand(0);
    for (const int id : {int(IDOK), int(kDeselect), int(IDCANCEL)})
        AddResizingCtrl(bottom, unsigned(id), 1);
    const bool focus = KxSelCriterionDialog::OnInitDialog();
    const QSize least = MapDialogRect(QRect(0, 0, kxsellist::kMinWidth, kxsellist::kMinHeight)).size();
    SetSize(std::max(m_nWidth, least.width()), std::max(m_nHeight, least.height()));
    auto control = std::make_unique<KxListCtrl>();
    if (!control->Create(kList, this, nullptr)) return focus;
    m_pList = std::move(control);
    m_pList->SetListMode(1, 0);
    m_pList->AllowSelMenu(1, nullptr);
    m_pList->ShowTooltips(nullptr, 1);
    FillList(*m_pList);
    m_pList->SetFocus(0);
    return false;
}

std::vector<std::uint64_t> KxSelListDialog::GetTickedKeys()
{
    std::vector<std::uint64_t> keys;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row) == 1) keys.push_back(m_pList->GetKey(row));
    return keys;
}

void KxSelListDialog::SaveSettings()
{
    if (m_bSaved) return;
    m_bSaved = true;
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList) m_dFactor = m_pList->GetFactor();
    SaveINI(1);
}

void KxSelListDialog::OnCancel()
{
    SaveSettings();
    KxSelCriterionDialog::OnCancel();
}

void KxSelListDialog::EndDialog(std::int64_t result)
{
    SaveSettings();
    KxSelCriterionDialog::EndDialog(result);
}
