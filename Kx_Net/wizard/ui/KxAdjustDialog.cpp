/*
 * Builds the pages a network kind needs, strings them together as steps and winds everything up at
 * the end. The constructor makes the pages, OnInitDialog adds them in order, and both finishing
 * and cancelling run through Finish, which applies the passed results, outputs the diagrams and
 * tells the owner. Pages reach the shared network, session and feedback through the wizard. The
 * network is only referenced and must outlive the wizard, whose destructor still frees results in
 * it.
 */
#include "wizard/ui/KxAdjustDialog.h"

#include "adjust/KxNetSheetTarget.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "network/KxNetwork.h"
#include "network/KxNetwork1.h"
#include "platform/KxDC.h"
#include "utilities/KxNumbers.h"
#include "wizard/ui/KxAdjust3Page1.h"
#include "wizard/ui/KxAdjustLager.h"
#include "wizard/ui/KxAdjustPage1.h"
#include "wizard/ui/KxAdjustPage2.h"
#include "wizard/ui/KxAdjustPage3.h"
#include "wizard/ui/KxAdjustPage4.h"
#include "wizard/ui/KxAdjustPage5.h"
#include "wizard/ui/KxDocumentSheets.h"
#include "wizard/ui/KxGraphPage1D.h"
#include "wizard/ui/KxGraphPage2D.h"
#include "wizard/ui/KxGraphPage3D.h"

#include <QPen>
#include <QPolygon>

namespace kxadjustdialog
{
QString TitleOf(unsigned kind)
{
    if (kind == KxNetwork::kVertical) return QStringLiteral("Ausgleichung Höhennetz");
    return kind == KxNetwork::kPlan ? QStringLiteral("Ausgleichung Lagenetz") : QStringLiteral("Ausgleichung Raumnetz");
}
} // namespace kxadjustdialog

KxAdjustDialog* KxAdjustDialog::Create(kxw::Wnd* parent, KxNetwork* network, KxCoorBase* base)
{
    if (!network || !network->IsValid()) return nullptr;
    const unsigned kind = network->GetType();
    // The comparison relies on the kinds being numbered in sequence from kVertical to kSpatial.
    // Everything later treats a kind that is neither vertical nor plan as spatial, so others must
    // be stopped here.
    if (kind < KxNetwork::kVertical || kind > KxNetwork::kSpatial) return nullptr;
    auto* wizard = new KxAdjustDialog(parent, *network, base);
    wizard->CreateStepDlg(parent);
    return wizard;
}

KxAdjustDialog::KxAdjustDialog(kxw::Wnd* parent, KxNetwork& network, KxCoorBase* base)
    : KxTaskDialog(parent), m_network(network), m_session(network), m_dialogFeedback(this),
      m_pFeedback(&m_dialogFeedback)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    const unsigned kind = Kind();
    m_pSettings = std::make_unique<KxAdjustPage1>(*this);
    if (kind == KxNetwork::kSpatial) m_pUnknowns = std::make_unique<KxAdjust3Page1>(*this);
    // A vertical network with fixed control gets no datum page; GetDatumFlags then asks the
    // settings page instead. The pages left null here are skipped by AddPages.
    if (kind != KxNetwork::kVertical || network.IsFreeNetwork()) m_pDatum = std::make_unique<KxAdjustLager>(*this);
    m_pAdjust = std::make_unique<KxAdjustPage2>(*this);
    m_pObservations = std::make_unique<KxAdjustPage3>(*this);
    m_pCoordinates = std::make_unique<KxAdjustPage4>(*this);
    if (network.CanSaveAccuracy()) m_pAccuracy = std::make_unique<KxAdjustPage5>(*this);
    MakePlanPages();
}

// Makes exactly one of the two plan pages and leaves the other pointer null; PlanPage and
// GeneratePlan tell the kinds apart by that.
void KxAdjustDialog::MakePlanPages()
{
    const unsigned kind = Kind();
    if (kind == KxNetwork::kVertical) {
        m_pLevellingPlan = std::make_unique<KxGraphPage1D>();
        m_pLevellingPlan->SetNetwork(m_network);
        return;
    }
    if (kind == KxNetwork::kPlan)
        m_pLayerPlan = std::make_unique<KxGraphPage2D>();
    else
        m_pLayerPlan = std::make_unique<KxGraphPage3D>();
    m_pLayerPlan->SetNetwork(m_network);
}

KxStepPage* KxAdjustDialog::PlanPage() const
{
    if (m_pLevellingPlan) return m_pLevellingPlan.get();
    return m_pLayerPlan.get();
}

// Leaves all page pointers null. The derived wizard makes its own pages and calls MakePlanPages
// for the last one.
KxAdjustDialog::KxAdjustDialog(kxw::Wnd* parent, KxNetwork& network, KxCoorBase* base, OwnPages)
    : KxTaskDialog(parent), m_network(network), m_session(network), m_dialogFeedback(this),
      m_pFeedback(&m_dialogFeedback)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
}

// For the destructor of a derived wizard: its page members are gone by the time the base
// destructor runs, so the window that uses them has to be destroyed earlier. The two flags keep
// Finish from running and PostNcDestroy from reporting.
void KxAdjustDialog::DestroyBeforePages()
{
    m_ended = true;
    m_deleting = true;
    DestroyWindow();
}

KxAdjustDialog::~KxAdjustDialog()
{
    // The window goes before the pages; the host that deletes the wizard was told of its end already.
    m_ended = true;
    m_deleting = true;
    DestroyWindow();
    // The section lines of a levelling network are committed before the next call frees them; the
    // other way round there would be nothing left to commit.
    if (auto* levelling = dynamic_cast<KxNetwork1*>(&m_network)) levelling->CommitSectionLines();
    m_network.FreeSectionLines();
    m_network.FreeResults();
    m_network.FreeProvisionalCoordinates();
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->CloseAllTmpLists(0);
}

unsigned KxAdjustDialog::Kind() const
{
    return m_network.GetType();
}

void KxAdjustDialog::AddPages()
{
    for (KxStepPage* page : std::initializer_list<KxStepPage*>{m_pSettings.get(), m_pUnknowns.get(), m_pDatum.get(),
                                                               m_pAdjust.get(), m_pObservations.get()})
        if (page) AddPage(page);
    // Taken from the page count because optional pages shift it: 5 for a spatial network, 4 for a
    // plan network, 3 for a vertical one that is not free. ApplyResults expects the accuracy page
    // directly after it, and OnOK expects the plan page to be last.
    m_coordinatesIndex = GetPageCount();
    AddPage(m_pCoordinates.get());
    if (m_pAccuracy) AddPage(m_pAccuracy.get());
    AddPage(PlanPage());
    // IndexOf finds only pages already added, so this has to follow the AddPage calls.
    if (m_pLayerPlan) m_pLayerPlan->SetResultStep(IndexOf(m_pAdjust.get()));
}

int KxAdjustDialog::IndexOf(const KxStepPage* page) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (GetPage(i) == page) return i;
    return -1;
}

bool KxAdjustDialog::OnInitDialog()
{
    SetTitle(kxadjustdialog::TitleOf(Kind()));
    // The pages must be in place before the base class initialises the dialog.
    AddPages();
    SetArrowStyle(3);
    SetIconStyle(1);
    AllowMinimize();
    return KxTaskDialog::OnInitDialog();
}

KxNetDatumDefects KxAdjustDialog::GetDatumFlags()
{
    if (m_pDatum) return m_pDatum->GetDatumFlags();
    return m_pSettings->DatumDefects();
}

void KxAdjustDialog::ShowObservation(std::int64_t station, std::int64_t target)
{
    double x = 0, y = 0, z = 0;
    // Point numbers start at 1 and the coordinates are indexed from 0. A station below 1 moves no
    // hot place but is still stored, so the redraw clears the marker.
    if (station >= 1) {
        m_network.GetNetPointCoords(station - 1, &x, &y, &z);
        SetHotPlace(x, y, 1);
    }
    m_markStation = station;
    m_markTarget = target;
    NotifyChanged(0, nullptr);
}

// Two points make a line from station to target. A target outside 1 to the point count gives the
// triangle instead, and a station outside that range gives no marker.
std::vector<QPoint> KxAdjustDialog::MarkerPoints(double pixelX, double orgX, double pixelY, double orgY) const
{
    if (m_markStation < 1 || m_markStation > m_network.GetNetPointCount()) return {};
    double x = 0, y = 0, z = 0;
    m_network.GetNetPointCoords(m_markStation - 1, &x, &y, &z);
    const QPoint station = GetDrawPoint(x, y, pixelX, orgX, pixelY, orgY);
    if (m_markTarget >= 1 && m_markTarget <= m_network.GetNetPointCount()) {
        m_network.GetNetPointCoords(m_markTarget - 1, &x, &y, &z);
        return {station, GetDrawPoint(x, y, pixelX, orgX, pixelY, orgY)};
    }
    // A triangle pointing up around the station of a control record (screen y grows downwards).
    static constexpr double kCorners[4][2] = {{0.433, -0.25}, {-0.433, -0.25}, {0, 0.5}, {0.433, -0.25}};
    std::vector<QPoint> triangle;
    // The first corner is repeated as the fourth to close the outline. The corners are scaled by
    // 10 in device units, so the marker keeps its size at any zoom; the tip (0, 0.5) lies 5 units
    // above the station because y is subtracted.
    for (const auto& corner : kCorners)
        triangle.emplace_back(station.x() + IntOfDouble(corner[0] * 10), station.y() - IntOfDouble(corner[1] * 10));
    return triangle;
}

void KxAdjustDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t,
                          double)
{
    const std::vector<QPoint> points = MarkerPoints(pixelX, orgX, pixelY, orgY);
    // The empty case must leave here, since front() below needs at least one point.
    if (!dc || points.empty()) return;
    const QPen old = dc->SelectPen(QPen(QColor(255, 0, 0), 2));
    dc->MoveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        dc->LineTo(points[i]);
    dc->SelectPen(old);
}

int KxAdjustDialog::CatchPoint(std::int64_t index)
{
    return m_pDatum ? m_pDatum->CatchPoint(index) : 0;
}

KxNetSheetTarget& KxAdjustDialog::Sheets() const
{
    // One default target, created on first use and shared by all wizards that have none set.
    static KxDocumentSheets document;
    return m_pSheets ? *m_pSheets : document;
}

bool KxAdjustDialog::CommitForPlan()
{
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->CloseAllTmpLists(1);
    return m_network.PrepareSectionPlan(nullptr, nullptr) > 0;
}

void KxAdjustDialog::ApplyResults()
{
    const bool coordinates = m_coordinatesIndex >= 0 && GetValid(m_coordinatesIndex);
    // The accuracy page is the one right after the coordinates page. Only pages marked valid
    // count, so cancelling early applies nothing from pages not yet reached.
    const bool accuracies = m_pAccuracy && m_coordinatesIndex >= 0 && GetValid(m_coordinatesIndex + 1);
    if (!coordinates && !accuracies) return;
    KxProject& project = m_network.GetProject();
    // A group is opened only when the project keeps an undo memory, and the early return above
    // avoids an empty one. Both pages write inside it, so one undo takes back coordinates and
    // accuracies together.
    const bool group = project.GetUndoMemory() != nullptr;
    if (group) project.StartUndoGroup(0, 0);
    if (coordinates) m_pCoordinates->ApplyCoordinates();
    if (accuracies) m_pAccuracy->ApplyAccuracies();
    if (group) project.CloseUndoGroup();
}

void KxAdjustDialog::Finish(bool finished)
{
    // Runs once: the flag is set before any work, so a second end raised by a message box or by
    // destruction returns at once.
    if (m_ended) return;
    m_ended = true;
    ApplyResults();
    m_pObservations->ShowSRDiagrams(Sheets());
    if (finished) GeneratePlan();
    m_session.QueryDeweightedObs(Feedback());
    if (finished) EndTask();
    // Comes last because it tells the owner, who may then delete the wizard; no member may be used
    // after it.
    PostNcDestroy();
}

void KxAdjustDialog::GeneratePlan()
{
    if (m_pLevellingPlan) {
        // The target must be set before the plan is generated, so that the plan lands in the same
        // sheets as the residual diagrams.
        m_pLevellingPlan->SetSheetTarget(&Sheets());
        m_pLevellingPlan->GeneratePlan();
    }
    if (m_pLayerPlan) {
        m_pLayerPlan->SetSheetTarget(&Sheets());
        m_pLayerPlan->GeneratePlan();
    }
}

void KxAdjustDialog::OnOK()
{
    // Page indexes start at 0. A spatial wizard with accuracy page has 8 pages, so indexes 0 to 6
    // hand the click to the page and 7 finishes.
    if (GetPageIndex() < GetPageCount() - 1) {
        if (KxStepPage* page = GetPage(GetPageIndex())) page->OnOK();
        return;
    }
    Finish(true);
}

void KxAdjustDialog::OnCancel()
{
    // Each page that may be computing is asked in turn, and the first that declines keeps the
    // wizard open.
    for (KxStepPage* page : std::initializer_list<KxStepPage*>{m_pAdjust.get(), m_pObservations.get(), PlanPage()})
        if (!page->ConfirmAbort(0)) return;
    Finish(false);
}

void KxAdjustDialog::PostNcDestroy()
{
    if (!m_deleting) KxTaskDialog::PostNcDestroy();
}
