// KxKMLSaveDialog: the options of a KML export, its template and the answer to the file's decision.

#include "kml/ui/KxKMLSaveDialog.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/ui/KxPageControls.h"

#include <QFileInfo>

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxKMLSaveDialog)
{
    using D = KxKMLSaveDialog;
    Dlg d(D::kTemplateId, u"KML (Google Earth) speichern");
    d.font(u"Microsoft Sans Serif", 8).size(190, 154).style(ws::DsModalFrame | ws::DsSetFont);
    d.label(-1, u"KML-Datei").at(7, 7, 176, 8);
    d.edit(D::kFile, u"", Style(ws::EsReadOnly)).at(7, 17, 176, 12);
    d.check(D::kElev, u"Höhen übertragen (&3D)").at(7, 34, 176, 10);
    d.label(-1, u"&Daten gruppieren").at(7, 50, 70, 8);
    d.dropList(D::kGroupBy).at(80, 48, 103, 60);
    d.check(D::kLabels, u"Punkt&namen anschreiben").at(7, 66, 176, 10);
    d.check(D::kLabelElev, u"&Höhen anschreiben").at(7, 80, 100, 10);
    d.label(D::kDecimalsLabel, u"Nach&komma", Style(ws::SsRight)).at(110, 81, 40, 8);
    d.edit(D::kDecimals).at(152, 79, 20, 12);
    d.spin(D::kDecimalsSpin, Style(ws::UdsSetBuddyInt | ws::UdsAlignRight | ws::UdsArrowKeys)).at(172, 79, 11, 12);
    d.check(D::kStyles, u"&Objektarten als Stile verwenden").at(7, 96, 176, 10);
    d.label(-1, u"Symbole auf (URL)").at(7, 110, 176, 8);
    d.edit(D::kIconUrl).at(7, 120, 150, 12);
    d.label(-1, u"*.png").at(160, 122, 23, 8);
    d.defButton(IDOK, u"OK").at(79, 136, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(133, 136, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxKMLSaveDialog::KxKMLSaveDialog(KxKMLSaveDecision& decision)
    : KxDialog(kTemplateId, nullptr), m_decision(decision)
{
}

void KxKMLSaveDialog::LoadParameters()
{
    m_decision.elev = 1;
    m_decision.groupBy = 2;
    m_decision.styles = 0;
    m_decision.labels = 0;
    m_decision.labelElev = 1;
    m_decision.decimals = 3;
    m_decision.iconUrl.clear();
    LoadINI(QStringLiteral("ELEV"), &m_decision.elev);
    LoadINI(QStringLiteral("GROUPBY"), &m_decision.groupBy);
    LoadINI(QStringLiteral("STYLES"), &m_decision.styles);
    LoadINI(QStringLiteral("LABELS"), &m_decision.labels);
    LoadINI(QStringLiteral("LABELEV"), &m_decision.labelElev);
    LoadINI(QStringLiteral("DECIMALS"), &m_decision.decimals);
    LoadINI(QStringLiteral("ICONURL"), &m_decision.iconUrl);
    LoadINI(KxKMLSaveDecision::kSettingsScope, KxKMLSaveDecision::Section());
    if (auto* spin = GetDlgItemAs<SpinCtrl>(kDecimalsSpin)) {
        spin->SetRange(0, 6);
        spin->SetPos(m_decision.decimals);
    }
}

bool KxKMLSaveDialog::Decide(KxKMLSaveDecision& decision)
{
    KxKMLSaveDialog dialog(decision);
    if (!decision.IsInteractive()) {
        dialog.LoadParameters();
        return true;
    }
    return dialog.DoModal() == IDOK;
}

bool KxKMLSaveDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    LoadParameters();
    SetDlgItemText(kFile, QFileInfo(m_decision.GetPath()).fileName());
    if (m_decision.groupBy < 0 || m_decision.groupBy > 2)
        m_decision.groupBy = 0;
    if (auto* list = GetDlgItemAs<ComboBox>(kGroupBy)) {
        list->ResetContent();
        for (const QString& item : kxw::LoadString(7480).split(u'|'))
            list->AddString(item);
        list->SetCurSel(m_decision.groupBy);
    }
    UpdateData(false);
    OnStyles();
    OnHeights();
    return true;
}

void KxKMLSaveDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Check(dx, kElev, m_decision.elev);
    DDX_Check(dx, kStyles, m_decision.styles);
    DDX_Check(dx, kLabels, m_decision.labels);
    DDX_Check(dx, kLabelElev, m_decision.labelElev);
    DDX_Text(dx, kDecimals, m_decision.decimals);
    DDX_Text(dx, kIconUrl, m_decision.iconUrl);
}

void KxKMLSaveDialog::OnStyles()
{
    UpdateData(true);
    kxpages::EnableControl(*this, kIconUrl, m_decision.styles != 0);
}

void KxKMLSaveDialog::OnHeights()
{
    UpdateData(true);
    const bool elev = m_decision.elev != 0;
    const bool labels = elev && m_decision.labelElev != 0;
    kxpages::EnableControl(*this, kLabelElev, elev);
    kxpages::EnableControl(*this, kDecimalsLabel, labels);
    kxpages::EnableControl(*this, kDecimals, labels);
    kxpages::EnableControl(*this, kDecimalsSpin, labels);
}

void KxKMLSaveDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    if (auto* list = GetDlgItemAs<ComboBox>(kGroupBy))
        m_decision.groupBy = list->GetCurSel();
    SaveINI(KxKMLSaveDecision::kSettingsScope);
    EndDialog(IDOK);
}

KXW_MAP(KxKMLSaveDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxKMLSaveDialog::kStyles, &KxKMLSaveDialog::OnStyles)
    .onControl(kxm::BN_CLICKED, KxKMLSaveDialog::kElev, &KxKMLSaveDialog::OnHeights)
    .onControl(kxm::BN_CLICKED, KxKMLSaveDialog::kLabelElev, &KxKMLSaveDialog::OnHeights);

void KxCoreInstallKMLSaveDialog()
{
    KxDecisionDialogs::Install<KxKMLSaveDecision>(&KxKMLSaveDialog::Decide);
}
