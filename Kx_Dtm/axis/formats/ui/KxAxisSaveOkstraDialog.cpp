// KxAxisSaveOkstraDialog: the choice of the alignments saved to an OKSTRA file and the file's header.

#include "axis/formats/ui/KxAxisSaveOkstraDialog.h"

#include "axis/KxAxis.h"
#include "axis/formats/KxAxisOkstraFile.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "list/ui/KxListCtrl.h"
#include "okstra/KxOkstra.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

#include <algorithm>

KXW_REGISTER_RESOURCES(KxAxisSaveOkstraDialog)
{
    using namespace kxw::tpl;
    using D = KxAxisSaveOkstraDialog;
    kxw::Dlg d(D::kTemplateId, u"Achsen speichern im OKSTRA-Format");
    d.font(u"Microsoft Sans Serif", 8).size(300, 220);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(-1, u"Datei").at(7, 9, 55, 8).edit(D::kFile, QString(), Style(kxw::ws::EsReadOnly)).at(65, 7, 228, 12);
    d.label(-1, u"Version").at(7, 25, 55, 8).dropList(D::kVersion, TabStop).at(65, 23, 80, 80);
    d.label(-1, u"Beschreibung").at(7, 41, 55, 8).edit(D::kDescription, QString(), TabStop).at(65, 39, 228, 12);
    d.label(-1, u"Autor").at(7, 57, 55, 8).edit(D::kAuthor, QString(), TabStop).at(65, 55, 228, 12);
    d.label(-1, u"Organisation").at(7, 73, 55, 8).edit(D::kCompany, QString(), TabStop).at(65, 71, 228, 12);
    d.label(-1, u"Autorisierung").at(7, 89, 55, 8).edit(D::kAuthority, QString(), TabStop).at(65, 87, 228, 12);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 104, 286, 90);
    d.defButton(IDOK, u"OK", Group).at(170, 200, 55, 14).button(IDCANCEL, u"Abbrechen").at(238, 200, 55, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    r.AddString(QStringLiteral(KXW_MODULE_NAME), D::kTitles, QStringLiteral("Achse    |Beschreibung  |Hz |Vt "));
    KxDecisionDialogs::Install<KxAxisOkstraSaveDecision>(&KxAxisSaveOkstraDialog::Decide);
}

KxAxisSaveOkstraDialog::KxAxisSaveOkstraDialog(KxAxisOkstraSaveDecision& decision, kxw::Wnd* parent)
    : KxAxisOkstraDialog(kTemplateId, parent), m_decision(decision)
{}

KxAxisSaveOkstraDialog::~KxAxisSaveOkstraDialog() = default;

bool KxAxisSaveOkstraDialog::Decide(KxAxisOkstraSaveDecision& decision)
{
    KxAxisSaveOkstraDialog dialog(decision, nullptr);
    return dialog.DoModal() == IDOK;
}

bool KxAxisSaveOkstraDialog::OnInitDialog()
{
    LoadSize();
    LoadINI(QStringLiteral("OKVERSION"), &m_decision.version);
    LoadINI(QStringLiteral("OKDESCRIPTION"), &m_decision.description);
    LoadINI(QStringLiteral("OKAUTHOR"), &m_decision.author);
    LoadINI(QStringLiteral("OKCOMPANY"), &m_decision.organisation);
    LoadINI(QStringLiteral("OKAUTHORITY"), &m_decision.authorisation);
    LoadINI(1, QStringLiteral("AxisSaveOKSTRADialog"));
    StartResizing({kFile, kDescription, kAuthor, kCompany, kAuthority});
    SetDlgItemText(kFile, m_decision.path);
    if (auto* versions = GetDlgItemAs<kxw::ComboBox>(kVersion)) {
        QStringList known;
        KxOkstra::LoadXMLSchemaVersions(known);
        for (const QString& version : known)
            versions->AddString(version);
        versions->SetCurSel(static_cast<int>(known.indexOf(m_decision.version)));
    }
    UpdateData(false);
    if (!MakeCheckList(kTitles)) return true;
    const QString bar(m_pList->GetSeparator());
    for (std::size_t i = 0; i < m_decision.axes.size(); ++i) {
        const KxAxis& axis = *m_decision.axes[i];
        m_pList->InsertItem(static_cast<int>(i),
                            axis.GetName() + bar + axis.GetDescription() + bar +
                                QString::number(axis.GetHzElementCount()) + bar +
                                QString::number(axis.GetVtElementCount()),
                            i, m_decision.chosen[i] ? 1 : 0);
    }
    m_pList->SetCurSel(m_decision.axes.empty() ? -1 : 0);
    return true;
}

void KxAxisSaveOkstraDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kDescription, m_decision.description);
    kxw::DDX_Text(dx, kAuthor, m_decision.author);
    kxw::DDX_Text(dx, kCompany, m_decision.organisation);
    kxw::DDX_Text(dx, kAuthority, m_decision.authorisation);
}

void KxAxisSaveOkstraDialog::OnOK()
{
    if (!UpdateData(true)) return;
    if (auto* versions = GetDlgItemAs<kxw::ComboBox>(kVersion)) {
        const int item = versions->GetCurSel();
        if (item >= 0) m_decision.version = versions->GetLBText(item);
    }
    for (std::size_t i = 0; m_pList && i < m_decision.chosen.size(); ++i)
        m_decision.chosen[i] = m_pList->GetCheck(static_cast<int>(i)) != 0;
    KeepSizeAndClose();
}
