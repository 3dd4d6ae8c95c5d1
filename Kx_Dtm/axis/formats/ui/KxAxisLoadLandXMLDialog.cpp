// KxAxisLoadLandXMLDialog: the choice of the alignments and gradients of a LandXML file.

#include "axis/formats/ui/KxAxisLoadLandXMLDialog.h"

#include "axis/formats/KxAxisLandXmlDecision.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <algorithm>

namespace kxaxisloadlandxmldialog
{
const QString kSection = QStringLiteral("AxisLoadLandXMLDialog");
constexpr int kMinWidth = 180;
constexpr int kMinHeight = 110;
/// List modes: check boxes, single selection.
constexpr int kCheckMode = 1;
constexpr int kSingleMode = 0;
} // namespace kxaxisloadlandxmldialog

KXW_REGISTER_RESOURCES(KxAxisLoadLandXMLDialog)
{
    using namespace kxw::tpl;
    using D = KxAxisLoadLandXMLDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Achsen laden von LandXML");
    d.font(u"Microsoft Sans Serif", 8).size(220, 160);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(D::kPathLabel, u"XML-Datei").at(7, 9, 40, 8);
    d.edit(D::kPath, QString(), Style(kxw::ws::EsReadOnly)).at(50, 7, 163, 12);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 24, 206, 110);
    d.defButton(IDOK, u"OK").at(163, 140, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, D::kTitles, QStringLiteral("Achsname|Gradientenname"));
    KxDecisionDialogs::Install<KxAxisLandXmlDecision>(&KxAxisLoadLandXMLDialog::Decide);
}

KXW_MAP(KxAxisLoadLandXMLDialog, KxDialog).on(kxm::ListCheck, &KxAxisLoadLandXMLDialog::OnListCheck);

KxAxisLoadLandXMLDialog::KxAxisLoadLandXMLDialog(const QString& path, int mode, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_path(path), m_mode(mode)
{}

KxAxisLoadLandXMLDialog::~KxAxisLoadLandXMLDialog() = default;

bool KxAxisLoadLandXMLDialog::Decide(KxAxisLandXmlDecision& decision)
{
    KxAxisLoadLandXMLDialog dialog(decision.path, decision.GetMode(), nullptr);
    dialog.SetEntries(decision.GetEntries());
    dialog.SetAxisName(decision.GetAxisName());
    if (dialog.DoModal() != IDOK) return false;
    decision.chosen = dialog.GetChosen();
    return true;
}

bool KxAxisLoadLandXMLDialog::OnInitDialog()
{
    using namespace kxaxisloadlandxmldialog;
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, kSection);
    const int top = AddResizingBand(0);
    AddResizingCtrl(top, kPathLabel, 0);
    AddResizingCtrl(top, kPath, 2);
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    AddResizingCtrl(AddResizingBand(0), IDOK, 0);
    KxDialog::OnInitDialog();
    const QSize least = MapDialogRect(QRect(0, 0, kMinWidth, kMinHeight)).size();
    SetSize(std::max(m_nWidth, least.width()), std::max(m_nHeight, least.height()));
    SetWindowText(KxAxisLandXmlDecision::Title(m_mode));
    if (kxw::Wnd* path = GetDlgItem(kPath)) path->SetWindowText(m_path);
    CreateList();
    return true;
}

void KxAxisLoadLandXMLDialog::CreateList()
{
    using namespace kxaxisloadlandxmldialog;
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kList, this, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(kTitles, 1.0);
    const bool choosing = m_mode == KxAxisLandXmlDecision::kChooseAxes;
    m_pList->SetListMode(choosing ? kCheckMode : kSingleMode, 0);
    const QString separator(m_pList->GetSeparator());
    for (qsizetype k = 0; k < m_entries.size(); ++k) {
        QString text = m_entries[k];
        m_pList->InsertItem(static_cast<int>(k), text.replace(u'|', separator), static_cast<std::uint64_t>(k),
                            choosing ? 1 : 0);
    }
    if (choosing) {
        if (!m_entries.isEmpty()) UncheckOthers(0);
        m_pList->SetCurSel(m_entries.isEmpty() ? -1 : 0);
        return;
    }
    m_pList->SetCurSel(KxAxisLandXmlDecision::PreselectedRow(m_entries, m_axisName));
}

QString KxAxisLoadLandXMLDialog::EntryOf(int row)
{
    return m_pList->GetItemText(row, 0) + u'|' + m_pList->GetItemText(row, 1);
}

void KxAxisLoadLandXMLDialog::UncheckOthers(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    const QString axis = m_pList->GetItemText(row, 0);
    for (int other = 0; other < m_pList->GetItemCount(); ++other)
        if (other != row && m_pList->GetCheck(other) && m_pList->GetItemText(other, 0) == axis)
            m_pList->SetCheck(other, 0);
}

void KxAxisLoadLandXMLDialog::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListCheck change = kxw::ListCheck::decode(wParam);
    if (change.rangeEnd || !change.state) return;
    UncheckOthers(change.row);
}

void KxAxisLoadLandXMLDialog::OnOK()
{
    m_chosen.clear();
    if (m_pList) {
        if (m_mode == KxAxisLandXmlDecision::kChooseAxes) {
            for (int row = 0; row < m_pList->GetItemCount(); ++row)
                if (m_pList->GetCheck(row)) m_chosen.append(EntryOf(row));
        } else if (m_pList->GetCurSel() >= 0) {
            m_chosen.append(EntryOf(m_pList->GetCurSel()));
        }
    }
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
    KxDialog::OnOK();
}
