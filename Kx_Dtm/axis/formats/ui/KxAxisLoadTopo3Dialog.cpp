/*
 * Lets the user pick and rename the alignments offered by a KxAxisTopo3Decision. Decide runs the
 * dialog modally on a reference to the decision, so the decision must outlive the dialog.
 * OnInitDialog restores the size, sets up the resizing and has CreateList turn each decision row
 * into a list row with the same index. OnOK relies on that index to write names and checks back. A
 * cancel skips OnOK and leaves the decision as it was.
 */
#include "axis/formats/ui/KxAxisLoadTopo3Dialog.h"

#include "axis/KxAxis.h"
#include "axis/formats/KxAxisTopo3Decision.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <algorithm>

namespace kxaxisloadtopo3dialog
{
const QString kSection = QStringLiteral("AxisLoadTopo3Dialog");
// Least size in dialog units; OnInitDialog converts it with MapDialogRect before comparing it with
// the kept size.
constexpr int kMinWidth = 180;
constexpr int kMinHeight = 135;
constexpr int kCheckMode = 1;
} // namespace kxaxisloadtopo3dialog

KXW_REGISTER_RESOURCES(KxAxisLoadTopo3Dialog)
{
    using namespace kxw::tpl;
    using D = KxAxisLoadTopo3Dialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Achse von Toporail 3 laden");
    d.font(u"Microsoft Sans Serif", 8).size(260, 170);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(D::kPathLabel, u"Dateiname").at(7, 9, 40, 8);
    d.edit(D::kPath, QString(), Style(kxw::ws::EsReadOnly)).at(50, 7, 203, 12);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 24, 246, 120);
    d.defButton(IDOK, u"OK").at(203, 150, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, D::kTitles, QString::fromUtf8("Achsname | Beschreibung     |A-Station|Länge |El."));
    r.AddString(module, D::kPrompt, QStringLiteral("ORTELA-Achsname"));
    KxDecisionDialogs::Install<KxAxisTopo3Decision>(&KxAxisLoadTopo3Dialog::Decide);
}

KxAxisLoadTopo3Dialog::KxAxisLoadTopo3Dialog(KxAxisTopo3Decision& decision, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_decision(decision)
{}

KxAxisLoadTopo3Dialog::~KxAxisLoadTopo3Dialog() = default;

bool KxAxisLoadTopo3Dialog::Decide(KxAxisTopo3Decision& decision)
{
    KxAxisLoadTopo3Dialog dialog(decision);
    return dialog.DoModal() == IDOK;
}

bool KxAxisLoadTopo3Dialog::OnInitDialog()
{
    using namespace kxaxisloadtopo3dialog;
    // The members start with the present size and are tied to their keys before the section is
    // loaded, so they hold a usable size even before a stored one arrives.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, kSection);
    // The bands are added from top to bottom and before the base's start. Only the middle one,
    // with the list, takes up a change in height.
    const int top = AddResizingBand(0);
    AddResizingCtrl(top, kPathLabel, 0);
    AddResizingCtrl(top, kPath, 2);
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    AddResizingCtrl(AddResizingBand(0), IDOK, 0);
    KxDialog::OnInitDialog();
    const QSize least = MapDialogRect(QRect(0, 0, kMinWidth, kMinHeight)).size();
    // A kept size below the least one is raised, each direction for itself: a width that is too
    // small does not change a sufficient height.
    SetSize(std::max(m_nWidth, least.width()), std::max(m_nHeight, least.height()));
    if (kxw::Wnd* path = GetDlgItem(kPath)) path->SetWindowText(m_decision.path);
    CreateList();
    return true;
}

void KxAxisLoadTopo3Dialog::CreateList()
{
    using namespace kxaxisloadtopo3dialog;
    auto list = std::make_unique<KxListCtrl>();
    // The list moves into m_pList only once it has been created, so a set m_pList means a usable
    // list. Otherwise the dialog opens without one.
    if (!list->Create(kList, this, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(kTitles, 1.0);
    m_pList->SetListMode(kCheckMode, 0);
    const int lengths[] = {KxAxis::kNameLength};
    m_pList->EnableEdit(kxw::LoadString(kPrompt), lengths, 2, 1, 0);
    const QString separator(m_pList->GetSeparator());
    for (std::size_t k = 0; k < m_decision.rows.size(); ++k) {
        const KxAxisTopo3Decision::Row& row = m_decision.rows[k];
        // Five parts in the order of the titles in kTitles. The separator comes from the list
        // itself, so the columns split as the list expects.
        const QString text = QStringList{row.name, row.description, row.start, row.length,
                                         QString::number(row.elements)}
                                 .join(separator);
        m_pList->InsertItem(static_cast<int>(k), text, static_cast<std::uint64_t>(k), row.take ? 1 : 0);
    }
    m_pList->SetCurSel(m_decision.rows.empty() ? -1 : 0);
}

void KxAxisLoadTopo3Dialog::OnOK()
{
    if (m_pList) {
        // The smaller count bounds the loop, so neither the list nor the decision is read beyond
        // its end.
        const int count = std::min<int>(m_pList->GetItemCount(), static_cast<int>(m_decision.rows.size()));
        for (int row = 0; row < count; ++row) {
            KxAxisTopo3Decision::Row& entry = m_decision.rows[static_cast<std::size_t>(row)];
            // Trimming comes before cutting, so leading blanks do not use up part of the permitted
            // length.
            entry.name = m_pList->GetItemText(row, 0).trimmed().left(KxAxis::kNameLength);
            entry.take = m_pList->GetCheck(row) != 0;
        }
    }
    // The size is taken into the members before SaveINI, which would otherwise keep the size from
    // the start.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
    KxDialog::OnOK();
}
