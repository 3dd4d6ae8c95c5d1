/*
 * Builds the prognosis wizard on the adjustment wizard: Create checks the network, the constructor
 * makes the pages its kind needs, OnInitDialog adds those that exist, and the destructor frees the
 * results and restores the network's measured flag. Points are selected both ways, by MarkPoint
 * from the weak-point list to the view and by CatchPoint from the view to a page. OnOK and
 * OnCancel share m_ended, so the task ends once.
 */
#include "wizard/ui/KxPrognosDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "network/KxNetwork.h"
#include "wizard/ui/KxAdjust3Page1.h"
#include "wizard/ui/KxAdjustLager.h"
#include "wizard/ui/KxGraphPageLayers.h"
#include "wizard/ui/KxPrognosPage1.h"
#include "wizard/ui/KxPrognosPage2.h"

namespace kxprognosdialog
{
QString TitleOf(unsigned kind)
{
    if (kind == KxNetwork::kVertical) return QStringLiteral("Prognose Höhennetz");
    return kind == KxNetwork::kPlan ? QStringLiteral("Prognose Lagenetz") : QStringLiteral("Prognose Raumnetz");
}
} // namespace kxprognosdialog

KxPrognosDialog* KxPrognosDialog::Create(kxw::Wnd* parent, KxNetwork* network, KxCoorBase* base)
{
    if (!network || !network->IsValid()) return nullptr;
    const unsigned kind = network->GetType();
    // Other kinds must stop here, because TitleOf and the settings page's template choice treat
    // whatever is neither vertical nor plan as spatial.
    if (kind < KxNetwork::kVertical || kind > KxNetwork::kSpatial) return nullptr;
    auto* wizard = new KxPrognosDialog(parent, *network, base);
    wizard->CreateStepDlg(parent);
    return wizard;
}

KxPrognosDialog::KxPrognosDialog(kxw::Wnd* parent, KxNetwork& network, KxCoorBase* base)
    : KxAdjustDialog(parent, network, base, OwnPages{})
{
    const unsigned kind = Kind();
    m_pSettings = std::make_unique<KxPrognosPage1>(*this);
    // A vertical network gets neither optional page, a plan one the datum page, a spatial one
    // both; a null pointer marks the absent page from here on.
    if (kind == KxNetwork::kSpatial) m_pUnknowns = std::make_unique<KxAdjust3Page1>(*this);
    if (kind != KxNetwork::kVertical) m_pDatum = std::make_unique<KxAdjustLager>(*this);
    m_pCalculation = std::make_unique<KxPrognosPage2>(*this);
    MakePlanPages();
    // During the wizard the network counts as planned.
    m_savedObserved = network.IsMeasured();
    network.SetMeasured(0);
}

KxPrognosDialog::~KxPrognosDialog()
{
    DestroyBeforePages();
    KxNetwork& network = GetNetwork();
    network.FreeSectionLines();
    network.FreeResults();
    network.FreeProvisionalCoordinates();
    network.SetMeasured(m_savedObserved);
}

bool KxPrognosDialog::OnInitDialog()
{
    SetTitle(kxprognosdialog::TitleOf(Kind()));
    // The adding order is the step order, with absent pages skipped: of these pages the
    // calculation comes second in a vertical network and fourth in a spatial one, so its index
    // must be looked up after the loop.
    for (KxStepPage* page : std::initializer_list<KxStepPage*>{m_pSettings.get(), m_pUnknowns.get(), m_pDatum.get(),
                                                               m_pCalculation.get(), PlanPage()})
        if (page) AddPage(page);
    // The plan's figure rows need the calculation's results.
    if (LayerPlanPage()) LayerPlanPage()->SetResultStep(IndexOf(m_pCalculation.get()));
    SetArrowStyle(3);
    SetIconStyle(1);
    AllowMinimize();
    return KxTaskDialog::OnInitDialog();
}

KxNetDatumDefects KxPrognosDialog::GetDatumDefects()
{
    // A vertical wizard has no datum page; its settings page answers instead.
    if (m_pDatum) return m_pDatum->GetDatumFlags();
    return m_pSettings->GetDatumDefects();
}

void KxPrognosDialog::MarkPoint(std::int64_t index)
{
    if (index == GetHotPoint()) return;
    GotoPoint(index);
}

int KxPrognosDialog::CatchPoint(std::int64_t index)
{
    // A negative index means that no page is current; then, as on the other pages, the datum page
    // gets the click.
    if (GetPageIndex() >= 0 && GetPage(GetPageIndex()) == m_pCalculation.get())
        return m_pCalculation->SelectPoint(index) ? 1 : 0;
    return m_pDatum ? m_pDatum->CatchPoint(index) : 0;
}

void KxPrognosDialog::OnOK()
{
    // With five pages, indexes 0 to 3 go on to the current page and index 4 ends the task.
    if (GetPageIndex() < GetPageCount() - 1) {
        if (KxStepPage* page = GetPage(GetPageIndex())) page->OnOK();
        return;
    }
    if (m_ended) return;
    // Set before the plan is output, so a second OK arriving meanwhile returns above.
    m_ended = true;
    GeneratePlan();
    EndTask();
    PostNcDestroy();
}

void KxPrognosDialog::OnCancel()
{
    // Asked before m_ended is set, so a refused abort leaves the wizard usable and a later Cancel
    // still works.
    if (m_pCalculation && !m_pCalculation->ConfirmAbort(0)) return;
    if (m_ended) return;
    m_ended = true;
    PostNcDestroy();
}
