#include "wizard/ui/KxAdjustPlanPage.h"

#include "adjust/KxNetSheetTarget.h"
#include "network/KxNetwork1.h"
#include "network/KxNetwork2.h"
#include "network/KxNetwork3.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "wizard/ui/KxAdjustControls.h"
#include "wizard/ui/KxAdjustDialog.h"

#include <cmath>

KXW_REGISTER_RESOURCES(KxAdjustPlanPage)
{
    using Page = KxAdjustPlanPage;
    kxw::Dlg d(Page::kTemplate, u"&Plan");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.label(-1, u"Scale 1 :").at(7, 10, 70, 8);
    d.edit(Page::kScale).at(80, 8, 50, 12);
    d.label(Page::kSize, u"").at(135, 10, 80, 8);
    d.label(-1, u"Vertical scale 1 :").at(7, 28, 70, 8);
    d.edit(Page::kVertical).at(80, 26, 50, 12);
    d.label(-1, u"Symbol size (mm):").at(7, 46, 70, 8);
    d.edit(Page::kSymbol).at(80, 44, 50, 12);
    d.label(-1, u"Name height (mm):").at(7, 64, 70, 8);
    d.edit(Page::kNames).at(80, 62, 50, 12);
    d.label(-1, u"Height labels (mm):").at(7, 82, 70, 8);
    d.edit(Page::kLabels).at(80, 80, 50, 12);
    d.label(-1, u"Figures 1 :").at(7, 100, 70, 8);
    d.edit(Page::kFigures).at(80, 98, 50, 12);
    d.button(Page::kLoadLines, u"&Load lines").at(7, 118, 70, 14);
    d.button(Page::kSaveLines, u"&Save lines").at(80, 118, 70, 14);
    d.button(Page::kGenerate, u"&Generate plan").at(7, 167, 80, 14);
    d.defButton(IDOK, u"&Finish").at(150, 167, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxAdjustPlanPage, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxAdjustPlanPage::kGenerate, &KxAdjustPlanPage::OnGenerate)
    .onControl(kxm::BN_CLICKED, KxAdjustPlanPage::kLoadLines, &KxAdjustPlanPage::OnLoadLines)
    .onControl(kxm::BN_CLICKED, KxAdjustPlanPage::kSaveLines, &KxAdjustPlanPage::OnSaveLines);

KxAdjustPlanPage::KxAdjustPlanPage(KxAdjustDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

bool KxAdjustPlanPage::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    KxNetwork& network = m_wizard.GetNetwork();
    double width = 0, height = 0;
    const double scale = network.GetPlotScale(width, height, true);
    m_scale = scale > 0 ? static_cast<int>(std::lround(1 / scale)) : 0;
    SetDlgItemText(kSize, scale > 0 ? QStringLiteral("Size approx. %1 x %2 cm")
                                          .arg(width * scale * 100, 0, 'f', 1)
                                          .arg(height * scale * 100, 0, 'f', 1)
                                    : QString());
    const bool vertical = network.GetType() == KxNetwork::kVertical;
    KxAdjustControls::Enable(*this, {kVertical, kLoadLines, kSaveLines}, vertical);
    KxAdjustControls::Enable(*this, {kFigures}, !vertical);
    KxAdjustControls::Enable(*this, {kGenerate}, scale > 0);
    UpdateData(false);
    return active;
}

void KxAdjustPlanPage::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kScale, m_scale);
    kxw::DDX_Text(dx, kVertical, m_vertical);
    kxw::DDX_Text(dx, kSymbol, m_symbol);
    kxw::DDX_Text(dx, kNames, m_names);
    kxw::DDX_Text(dx, kLabels, m_labels);
    kxw::DDX_Text(dx, kFigures, m_figures);
}

void KxAdjustPlanPage::OnLoadLines()
{
    auto* levelling = dynamic_cast<KxNetwork1*>(&m_wizard.GetNetwork());
    if (levelling && levelling->LoadSectionLines(nullptr)) levelling->PrepareSectionPlan(nullptr, nullptr);
}

void KxAdjustPlanPage::OnSaveLines()
{
    if (auto* levelling = dynamic_cast<KxNetwork1*>(&m_wizard.GetNetwork())) levelling->SaveSectionLines();
}

bool KxAdjustPlanPage::GeneratePlan()
{
    if (!UpdateData(true) || m_scale <= 0 || !(m_figures > 0)) return false;
    KxNetSheetTarget& sheets = m_wizard.Sheets();
    const int first = sheets.SheetCount();
    if (!DrawPlan(sheets)) return false;
    if (sheets.SheetCount() > first) sheets.SelectSheet(first);
    return true;
}

bool KxAdjustPlanPage::DrawPlan(KxNetSheetTarget& sheets)
{
    KxNetwork& network = m_wizard.GetNetwork();
    if (auto* levelling = dynamic_cast<KxNetwork1*>(&network)) {
        KxNetwork1::PlotRequest request;
        request.overviewScale = 1.0 / m_scale;
        request.horizontalScale = levelling->GetSectionScale();
        request.verticalFactor = m_vertical > 0 ? 1 / m_vertical : 0;
        request.symbolSize = m_symbol;
        request.nameHeight = m_names;
        request.labelHeight = m_labels;
        request.arrowMode = 1;
        request.arrowLength = 3;
        request.levelledMark = 2;
        request.sectionList = levelling->GetSectionList();
        for (qsizetype slot = 0; slot < request.sectionList.size(); slot += 34)
            request.sectionList[slot] = u'+';
        request.selected = levelling->GetSectionCount();
        request.switches.assign(3, true);
        StartProcess(QStringLiteral("Stop the network plan?"));
        const bool built = levelling->BuildPlot(sheets, request, [this](const QString& text) {
            return ShowProcess(text) != 0;
        });
        EndProcess();
        return built;
    }
    if (auto* spatial = dynamic_cast<KxNetwork3*>(&network)) {
        KxNetwork3::PlotRequest request;
        request.scale = 1.0 / m_scale;
        request.ellipseScale = m_figures;
        request.heightErrorScale = m_figures;
        request.displacementScale = m_figures;
        request.heightDisplacementScale = m_figures;
        request.reliabilityScale = m_figures;
        request.verticalReliabilityScale = m_figures;
        request.symbolSize = m_symbol;
        request.nameHeight = m_names;
        request.labelHeight = m_labels;
        request.switches.assign(13, true);
        return spatial->BuildPlot(sheets, request) == 1;
    }
    auto* plan = dynamic_cast<KxNetwork2*>(&network);
    if (!plan) return false;
    KxNetwork2::PlotRequest request;
    request.scale = 1.0 / m_scale;
    request.ellipseScale = m_figures;
    request.displacementScale = m_figures;
    request.reliabilityScale = m_figures;
    request.symbolSize = m_symbol;
    request.nameHeight = m_names;
    request.labelHeight = m_labels;
    request.switches.assign(9, true);
    return plan->BuildPlot(sheets, request) == 1;
}
