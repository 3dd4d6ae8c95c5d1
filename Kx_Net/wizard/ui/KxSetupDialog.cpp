/*
 * Runs the pages of the network set-up and turns their choices into a network. The pages hold a
 * reference to the wizard and call back into it: the points page hands its ticks to
 * AcceptNetPoints, which brings the control pages into line, and BuildNetwork later gathers the
 * choices through Choice and passes the resulting block to the project's facade. Point clicks in
 * the view go to the active page, line clicks in a list come back through HighlightLine. The
 * m_built flag decides whether OnOK still acts and whether Finish saves the settings.
 */
#include "wizard/ui/KxSetupDialog.h"

#include "api/KxGeo.h"
#include "api/KxProject.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetwork.h"
#include "platform/KxKeyState.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "wizard/ui/KxControlPtList.h"
#include "wizard/ui/KxSetupPage1.h"
#include "wizard/ui/KxSetupPage2.h"
#include "wizard/ui/KxSetupPage3.h"
#include "wizard/ui/KxSetupPage4.h"

KXW_REGISTER_RESOURCES(KxSetupDialog)
{
    using Dialog = KxSetupDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, Dialog::kCaptionVertical, QStringLiteral("Höhennetz aufbauen"));
    r.AddString(module, Dialog::kCaptionPlan, QStringLiteral("Lagenetz aufbauen"));
    r.AddString(module, Dialog::kCaptionSpatial, QStringLiteral("Raumnetz aufbauen"));
    r.AddString(module, Dialog::kTooFewPoints,
                QStringLiteral("Für ein Netz müssen mindestens zwei Punkte gewählt sein."));
}

namespace kxsetupdialog
{
constexpr int kControlKey = 0x11;
const QString kSection = QStringLiteral("NetSetupDialog");
} // namespace kxsetupdialog

// The kind is checked before anything is allocated, so 0 or 4 gives null without side effects. The
// constructor makes no window; CreateStepDlg does that here.
KxSetupDialog* KxSetupDialog::Create(unsigned kind, kxw::Wnd* parent, KxProject& project, KxCoorBase* base)
{
    if (kind < KxNetwork::kVertical || kind > KxNetwork::kSpatial) return nullptr;
    auto* wizard = new KxSetupDialog(kind, parent, project, base);
    wizard->CreateStepDlg(parent);
    return wizard;
}

// The vertical kind gets only the height control page, plan only the plan page, spatial both; the
// missing one stays null, which the other methods check for. The pages are made in the body, when
// the members they reach through the wizard are already initialized.
KxSetupDialog::KxSetupDialog(unsigned kind, kxw::Wnd* parent, KxProject& project, KxCoorBase* base)
    : KxTaskDialog(parent), m_kind(kind), m_project(project), m_network(KxNetFacade::CreateNetwork(project, kind)),
      m_dialogFeedback(this), m_pFeedback(&m_dialogFeedback)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    m_points = std::make_unique<KxSetupPage1>(*this);
    if (kind != KxNetwork::kVertical) m_planControl = std::make_unique<KxSetupPage2>(*this, false);
    if (kind != KxNetwork::kPlan) m_heightControl = std::make_unique<KxSetupPage2>(*this, true);
    m_observations = std::make_unique<KxSetupPage3>(*this);
    m_generate = std::make_unique<KxSetupPage4>(*this);
}

KxSetupDialog::~KxSetupDialog()
{
    // The window goes while the page objects still exist, as members are destroyed after this
    // body. The points page's destructor still calls Geo(), so the project must outlive the
    // wizard.
    DestroyWindow();
}

void KxSetupDialog::SetFeedback(KxFeedback* feedback)
{
    // Null goes back to the wizard's own feedback, so Feedback() has an object to refer to.
    m_pFeedback = feedback ? feedback : &m_dialogFeedback;
}

KxGeo* KxSetupDialog::Geo() const
{
    return dynamic_cast<KxGeo*>(m_project.GetFacade(KxCoorFacadeKind::Geo));
}

KxNetFacade* KxSetupDialog::NetFacade(bool create) const
{
    KxCoorFacade* facade =
        create ? m_project.MakeFacade(KxCoorFacadeKind::Net) : m_project.GetFacade(KxCoorFacadeKind::Net);
    // The cast gives null both for a missing facade and for one of another type.
    return dynamic_cast<KxNetFacade*>(facade);
}

// The index depends on the kind: the observations page is 2 for vertical and plan, 3 for spatial.
// Before OnInitDialog has added the pages the result is -1.
int KxSetupDialog::IndexOf(const KxStepPage* page) const
{
    for (int k = 0; k < GetPageCount(); ++k)
        if (GetPage(k) == page) return k;
    return -1;
}

void KxSetupDialog::LoadSettings()
{
    // Later calls return here, so they do not read over sigmas or the report flag changed since
    // the first load.
    if (m_settingsLoaded) return;
    m_settingsLoaded = 1;
    if (m_kind != KxNetwork::kPlan) LoadINI(QStringLiteral("SIGZ"), &m_sigmaZ);
    if (m_kind != KxNetwork::kVertical) {
        LoadINI(QStringLiteral("SIGX"), &m_sigmaX);
        LoadINI(QStringLiteral("SIGY"), &m_sigmaY);
    }
    LoadINI(QStringLiteral("LIST"), &m_writeReport);
    LoadINI(2, kxsetupdialog::kSection);
}

bool KxSetupDialog::OnInitDialog()
{
    const unsigned caption = m_kind == KxNetwork::kVertical ? kCaptionVertical
                             : m_kind == KxNetwork::kPlan   ? kCaptionPlan
                                                            : kCaptionSpatial;
    SetTitle(kxw::LoadString(caption));
    // The order of adding fixes the step numbers; AcceptNetPoints counts on the points page being
    // 0 and the control pages following it.
    AddPage(m_points.get());
    if (m_planControl) AddPage(m_planControl.get());
    if (m_heightControl) AddPage(m_heightControl.get());
    AddPage(m_observations.get());
    AddPage(m_generate.get());
    SetArrowStyle(3);
    SetIconStyle(1);
    LoadSettings();
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(2, kxsetupdialog::kSection);
    AllowResize();
    const bool focus = KxTaskDialog::OnInitDialog();
    // Both sizes start at 0, so without a stored size the dialog keeps the one it was created
    // with.
    if (m_width > 0 && m_height > 0) SetSize(m_width, m_height);
    return focus;
}

int KxSetupDialog::AcceptNetPoints(KxControlPtList& list)
{
    const std::vector<std::int64_t> keys = list.TickedKeys();
    const auto count = static_cast<int>(keys.size());
    if (count < 2) {
        Feedback().Ask(QStringLiteral("SetupDlg"), GetHelpID(), 1085, 0, unsigned(kTooFewPoints));
        return count;
    }
    SetValid(0, 1, 0);
    // Counts only the control pages that exist, to match their page index: the height page is step
    // 1 for vertical, step 2 for spatial. A step whose SyncPoints returns true loses its validity
    // and has to be confirmed again.
    int step = 1;
    for (KxSetupPage2* page : {m_planControl.get(), m_heightControl.get()}) {
        if (!page) continue;
        if (page->SyncPoints(keys)) SetValid(step, 0, 0);
        ++step;
    }
    GotoPage(1);
    return count;
}

KxSetupChoice KxSetupDialog::Choice() const
{
    KxSetupChoice c;
    c.kind = m_kind;
    // A page without a list contributes no points. The keys are project point indices, as the
    // points page stores them.
    c.points = m_points->List() ? m_points->List()->TickedKeys() : std::vector<std::int64_t>();
    if (m_planControl && m_planControl->List()) {
        c.planControls = m_planControl->List()->TickedKeys();
        c.planByAttributes = m_planControl->IsByAttributes();
    }
    if (m_heightControl && m_heightControl->List()) {
        c.heightControls = m_heightControl->List()->TickedKeys();
        c.heightByAttributes = m_heightControl->IsByAttributes();
    }
    c.sigmaX = m_sigmaX;
    c.sigmaY = m_sigmaY;
    c.sigmaZ = m_sigmaZ;
    c.nodes = m_nodes;
    m_observations->FillChoice(c);
    return c;
}

int KxSetupDialog::BuildNetwork()
{
    if (!m_network) return 0;
    const KxSetupChoice choice = Choice();
    // The block is built before the facade is asked for, so an empty block ends here without
    // creating a network facade in the project.
    std::vector<std::int64_t> block = KxSetupBlock::Build(choice);
    if (block.empty()) return 0;
    KxNetFacade* facade = NetFacade(true);
    if (!facade) return 0;
    const int reduction = m_kind == KxNetwork::kVertical ? 0 : choice.reduction;
    m_built = facade->Setup(m_kind, block, static_cast<std::int64_t>(choice.points.size()), reduction, Feedback(),
                            m_generate->WriteReport(), 1, 1);
    // The undo record of the set-up takes the edit lock's place: the project may be edited again.
    if (m_built && m_pBase) m_project.LockEdit(0);
    return m_built;
}

KxSetupPage2* KxSetupDialog::ActiveControlPage() const
{
    KxStepPage* active = GetPage(GetPageIndex());
    // The test for null also keeps a missing control page from matching when there is no active
    // page.
    for (KxSetupPage2* page : {m_planControl.get(), m_heightControl.get()})
        if (page && active == page) return page;
    return nullptr;
}

int KxSetupDialog::CatchPoint(std::int64_t index)
{
    const bool invert = kxw::KeyState::Instance().IsDown(kxsetupdialog::kControlKey);
    if (GetPage(GetPageIndex()) == m_points.get()) return m_points->CatchNetPoint(index, invert);
    if (KxSetupPage2* page = ActiveControlPage()) return page->CatchControlPoint(index, invert);
    // On the remaining pages the click is not taken.
    return 0;
}

void KxSetupDialog::HighlightLine(KxControlPtList& list, int row)
{
    // A click beside the lines may give a row outside the list, for which GetKey has no point.
    if (row < 0 || row >= list.GetItemCount()) return;
    const auto index = static_cast<std::int64_t>(list.GetKey(row));
    m_project.ActivatePointAt(index);
    m_nHotPoint = index;
    NotifyChanged(0, nullptr);
}

void KxSetupDialog::OnOK()
{
    // Enter before the network was built is the active page's OK.
    if (m_built) return;
    if (KxStepPage* page = GetPage(GetPageIndex())) page->OnOK();
}

void KxSetupDialog::OnCancel()
{
    // The generation page can refuse the abort, and the wizard then stays open.
    if (!m_generate->ConfirmAbort(0)) return;
    PostNcDestroy();
}

void KxSetupDialog::Finish()
{
    if (!m_built) {
        PostNcDestroy();
        return;
    }
    EndTask();
    const QSize size = GetDialogSizeForSave();
    // The size goes into the members before SaveINI, which is passed no values itself.
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
    PostNcDestroy();
}
