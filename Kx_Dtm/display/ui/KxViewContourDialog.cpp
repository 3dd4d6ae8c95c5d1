#include "display/ui/KxViewContourDialog.h"

#include "display/KxDtmContours.h"
#include "display/KxDtmViewTables.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxViewContourDialog)
{
    using namespace kxw::tpl;
    using D = KxViewContourDialog;
    kxw::Dlg d(D::kTemplateId, u"DGM-Höhenlinien");
    d.font(u"Microsoft Sans Serif", 8).size(230, 132);
    d.check(D::kEquidistant, u"&Äquidistante Höhenlinien", TabStop).at(7, 7, 120, 10);
    d.label(-1, u"&Abstand [m]:").at(17, 23, 60, 10).edit(D::kInterval, u"", TabStop).at(80, 21, 50, 12);
    d.picture(D::kEquidistantFrame, kxw::ws::SsBlackFrame).at(136, 21, 36, 12);
    d.button(D::kEquidistantColor, u"&Farbe ...", TabStop).at(176, 20, 46, 14);
    d.check(D::kIndividual, u"&Einzelne Höhenlinien", TabStop).at(7, 43, 120, 10);
    d.label(-1, u"&Höhen [m]:").at(17, 59, 60, 10).edit(D::kLevels, u"", TabStop).at(80, 57, 92, 12);
    d.picture(D::kIndividualFrame, kxw::ws::SsBlackFrame).at(136, 41, 36, 12);
    d.button(D::kIndividualColor, u"F&arbe ...", TabStop).at(176, 40, 46, 14);
    d.label(-1, u"&Dichtefaktor:").at(7, 83, 70, 10).edit(D::kDensity, u"", TabStop).at(80, 81, 50, 12);
    d.defButton(IDOK, u"OK").at(55, 110, 50, 14).button(IDCANCEL, u"Abbrechen").at(125, 110, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxViewContourDialog, KxDtmViewDialog)
    .onCommand(KxViewContourDialog::kEquidistantColor, &KxDtmViewDialog::OnColor)
    .onCommand(KxViewContourDialog::kIndividualColor, &KxDtmViewDialog::OnColor);

KxViewContourDialog::KxViewContourDialog(const KxDtmViewSettings& settings, double density, kxw::Wnd* parent)
    : KxDtmViewDialog(kTemplateId, parent), m_settings(settings), m_density(density)
{
    m_colors.Add(kEquidistantFrame, kEquidistantColor, &m_settings.equidistantColor);
    m_colors.Add(kIndividualFrame, kIndividualColor, &m_settings.individualColor);
}

bool KxViewContourDialog::OnInitDialog()
{
    LoadINI(1, QStringLiteral("DtmContourDialog"));
    KxDialog::OnInitDialog();
    ShowColors();
    return true;
}

void KxViewContourDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    int equidistant = (m_settings.contourFlags & KxDtmContours::kEquidistant) ? 1 : 0;
    int individual = (m_settings.contourFlags & KxDtmContours::kIndividual) ? 1 : 0;
    kxw::DDX_Check(dx, kEquidistant, equidistant);
    kxw::DDX_Text(dx, kInterval, m_settings.contourInterval);
    if (dx.m_bSaveAndValidate && equidistant && m_settings.contourInterval < 0.001)
        dx.Fail(kxw::DataExchange::MsgNumberRange(0.001, 1e6));
    kxw::DDX_Check(dx, kIndividual, individual);
    kxw::Ctrl* levels = dx.PrepareEditCtrl(kLevels);
    if (!dx.m_bSaveAndValidate) {
        if (levels) levels->SetWindowText(KxDtmViewTables::LevelsText(m_settings.individualLevels));
    } else if (levels) {
        std::vector<double> read;
        if (!KxDtmViewTables::ParseLevels(levels->GetWindowText(), read)) dx.Fail(kxw::DataExchange::MsgNumber());
        if (individual && read.empty()) dx.Fail(kxw::DataExchange::MsgNumber());
        m_settings.individualLevels = read;
    }
    kxw::DDX_Text(dx, kDensity, m_density);
    if (dx.m_bSaveAndValidate && !(m_density > 0.0)) dx.Fail(kxw::DataExchange::MsgNumberRange(0.001, 1e6));
    if (dx.m_bSaveAndValidate)
        m_settings.contourFlags =
            (equidistant ? KxDtmContours::kEquidistant : 0) | (individual ? KxDtmContours::kIndividual : 0);
}
