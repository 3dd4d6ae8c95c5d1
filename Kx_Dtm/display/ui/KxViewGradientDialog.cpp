#include "display/ui/KxViewGradientDialog.h"

#include "display/KxDtmViewTables.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

#include <algorithm>

KXW_REGISTER_RESOURCES(KxViewGradientDialog)
{
    using namespace kxw::tpl;
    using D = KxViewGradientDialog;
    kxw::Dlg d(D::kTemplateId, u"DGM-Höhenstufen");
    d.font(u"Microsoft Sans Serif", 8).size(230, 196);
    d.radio(D::kRamp, u"A&utomatische Farbstufen", Group | TabStop).at(7, 7, 110, 10);
    d.radio(D::kTable, u"&Tabelle").at(120, 7, 80, 10);
    d.label(-1, u"&Abstand [m]:", Group).at(17, 23, 60, 10).edit(D::kStep, u"", TabStop).at(80, 21, 50, 12);
    d.label(-1, u"Grundfarbe:").at(17, 39, 60, 10);
    d.picture(D::kBaseFrame, kxw::ws::SsBlackFrame).at(80, 37, 50, 12);
    d.button(D::kBaseColor, u"&Farbe ...", TabStop).at(136, 36, 46, 14);
    d.label(-1, u"Höhe und Farbe je Zeile:").at(17, 57, 120, 10);
    d.edit(D::kEntries, u"",
           Style(kxw::ws::EsMultiLine | kxw::ws::EsAutoVScroll | kxw::ws::EsWantReturn | kxw::ws::VScroll) | TabStop)
        .at(17, 69, 205, 64);
    d.check(D::kShading, u"&Mit Schummerung", TabStop).at(7, 141, 100, 10);
    d.label(-1, u"&Dichtefaktor:").at(7, 157, 70, 10).edit(D::kDensity, u"", TabStop).at(80, 155, 50, 12);
    d.defButton(IDOK, u"OK").at(55, 176, 50, 14).button(IDCANCEL, u"Abbrechen").at(125, 176, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxViewGradientDialog, KxDtmViewDialog).onCommand(KxViewGradientDialog::kBaseColor, &KxDtmViewDialog::OnColor);

KxViewGradientDialog::KxViewGradientDialog(double density, kxw::Wnd* parent)
    : KxDtmViewDialog(kTemplateId, parent), m_density(density)
{
    m_colors.Add(kBaseFrame, kBaseColor, &m_settings.gradientColor);
}

void KxViewGradientDialog::SetGradientData(const KxDtmViewSettings& settings)
{
    m_settings.gradientStep = settings.gradientStep;
    m_settings.gradientColor = settings.gradientColor;
    m_settings.gradientTableMode = settings.gradientTableMode;
    m_settings.gradientLevels = settings.gradientLevels;
    m_settings.gradientColors = settings.gradientColors;
    m_settings.shadingMode = settings.shadingMode;
}

bool KxViewGradientDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("DTMGRADIENTVIEW"), &m_stored);
    LoadINI(1, KxDtmViewSettings::GradientSection());
    if (m_settings.gradientStep <= 0.0) {
        const int shading = m_settings.shadingMode;
        m_settings.SetGradientViewParams(m_stored);
        m_settings.shadingMode = shading;
    }
    m_settings.gradientStep = std::max(m_settings.gradientStep, KxDtmViewSettings::kLeastGradientStep);
    KxDialog::OnInitDialog();
    ShowColors();
    return true;
}

void KxViewGradientDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kRamp, m_settings.gradientTableMode);
    kxw::DDX_Text(dx, kStep, m_settings.gradientStep);
    if (dx.m_bSaveAndValidate)
        m_settings.gradientStep = std::max(m_settings.gradientStep, KxDtmViewSettings::kLeastGradientStep);
    kxw::Ctrl* entries = dx.PrepareEditCtrl(kEntries);
    if (!dx.m_bSaveAndValidate) {
        if (entries)
            entries->SetWindowText(KxDtmViewTables::GradientText(m_settings.gradientLevels, m_settings.gradientColors));
    } else if (entries) {
        std::vector<double> levels;
        std::vector<std::int32_t> colors;
        if (!KxDtmViewTables::ParseGradient(entries->GetWindowText(), levels, colors) ||
            (m_settings.gradientTableMode == 1 && levels.size() < 2))
            dx.Fail(kxw::DataExchange::MsgNumber());
        m_settings.gradientLevels = levels;
        m_settings.gradientColors = colors;
    }
    int shading = m_settings.shadingMode == 2 ? 1 : 0;
    kxw::DDX_Check(dx, kShading, shading);
    if (dx.m_bSaveAndValidate) m_settings.shadingMode = shading ? 2 : 0;
    kxw::DDX_Text(dx, kDensity, m_density);
    if (dx.m_bSaveAndValidate && !(m_density > 0.0)) dx.Fail(kxw::DataExchange::MsgNumberRange(0.001, 1e6));
}

bool KxViewGradientDialog::BeforeStore()
{
    m_stored = m_settings.GetGradientViewParams();
    return true;
}
