// KxDrawFrame: creation of the plan window's bars and panes, their sizes, activation and destruction.

#include "document/ui/KxDrawFrame.h"

#include "document/KxDrawDoc.h"
#include "document/KxDrawFrameLayout.h"
#include "document/ui/KxDrawDocTemplate.h"
#include "document/ui/KxDrawFrameTexts.h"
#include "document/ui/KxZoomBar.h"
#include "engine/ui/KxFocusView.h"
#include "engine/ui/KxRightView.h"
#include "engine/ui/KxSheetView.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxBarState.h"
#include "framework/ui/KxStatusBar.h"
#include "framework/ui/KxToolBar.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxAccelTable.h"
#include "platform/KxIds.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxOverFrame.h"
#include "sheet/KxDrawSheet.h"

#include <QApplication>
#include <QLayout>
#include <QList>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QToolBar>

namespace
{
/// One tool bar of the plan window.
struct DrawFrameBarSpec
{
    int id;
    unsigned title;
    unsigned images;
    unsigned mask;
    // Shares the mask of the normal images.
    unsigned disabledImages;
    Qt::ToolBarAreas allowed;
    Qt::ToolBarArea dock;
    // Becomes the Qt object name, by which QMainWindow tells tool bars apart when it saves and
    // restores their layout; renaming one loses its stored position.
    const char* name;
    // Written to the trace when the bar cannot be created.
    const char* failure;
    QList<uint> buttons;
};

// The position in this table is the index into m_bars, and kLayerBarIndex and kFirstProfileBar
// count along it, so entries cannot be reordered freely. The ids do not follow the positions:
// 10008 stands before 10007.
const std::array<DrawFrameBarSpec, KxDrawFrame::kToolBarCount>& DrawFrameBars()
{
    using namespace kxdrawframe;
    // clang-format off
    static const std::array<DrawFrameBarSpec, KxDrawFrame::kToolBarCount> bars{{
        {10000, kEditBarTitle, 33900, 33904, 33908, Qt::AllToolBarAreas, Qt::TopToolBarArea, "EditBar",
         "DrawFrm.OnCreate: Failed to create Toolbar", {33052, 0, 57607, 57609, 0, 33014, 33010, 33078, 0, 33142, 33100}},
        {10001, kZoomBarTitle, 33912, 33916, 33920, Qt::TopToolBarArea | Qt::BottomToolBarArea, Qt::TopToolBarArea,
         "ZoomBar", "DrawFrm.CreateZoomBar: Failed to create ZoomBar",
         {33148, 33152, 0, KxDrawFrame::kLayerBoxId, 33008, 33026, 0, 33128, 0, 33192, 0, 33104}},
        {10002, kSelBarTitle, 33924, 33928, 33932, Qt::AllToolBarAreas, Qt::LeftToolBarArea, "SelBar",
         "DrawFrm.CreateSelBar: Failed to create SelBar", {33144, 0, 33098, 33090, 33012, 0, 33016}},
        {10003, kCalcBarTitle, 33936, 33940, 33944, Qt::AllToolBarAreas, Qt::LeftToolBarArea, "CalcBar",
         "DrawFrm.CreateCalcBar: Failed to create CalcBar", {33022, 33115, 33051, 33015, 0, 33042, 33102, 33018, 33000}},
        {10004, kDrawBarTitle, 33948, 33952, 33956, Qt::AllToolBarAreas, Qt::LeftToolBarArea, "DrawBar",
         "DrawFrm.CreateEditBar: Failed to create EditBar", {33066, 0, 33130, 33205, 33046, 0, 33036, 33126}},
        {10005, kProfileBarTitle, 33960, 33964, 33968, Qt::AllToolBarAreas, Qt::RightToolBarArea, "ProfileBar",
         "DrawFrm.OnCreate: Failed to create profile bar", {33161, 33160, 0, 33195, 33194, 0, 33187}},
        {10008, kProfilePointsBarTitle, 33183, 33287, 33291, Qt::AllToolBarAreas, Qt::RightToolBarArea,
         "ProfilePointsBar", "DrawFrm.OnCreate: Failed to create profile bar points", {33162, 33177, 33165, 33196}},
        {10007, kProfileLinesBarTitle, 33971, 33175, 33179, Qt::AllToolBarAreas, Qt::RightToolBarArea,
         "ProfileLinesBar", "DrawFrm.OnCreate: Failed to create profile bar lines",
         {33167, 33169, 33168, 33172, 33171, 33173}},
        {10009, kProfileOtherBarTitle, 33995, 33999, 35003, Qt::AllToolBarAreas, Qt::RightToolBarArea,
         "ProfileOtherBar", "DrawFrm.OnCreate: Failed to create profile bar other", {33199, 33200, 0, 33191}},
    }};
    // clang-format on
    return bars;
}

// One section holds both the bar layout and the pane sizes, so loading and saving must use the
// same name.
const QString& DrawFrameSection()
{
    static const QString section = QStringLiteral("DrawFrame");
    return section;
}

// Null for a missing bar as well as for one whose widget is not a QToolBar, so callers looping
// over all bars need just one check.
QToolBar* DrawFrameBarWidget(const KxToolBar* bar)
{
    return bar ? qobject_cast<QToolBar*>(bar->GetWidget()) : nullptr;
}
} // namespace

// Writes nothing unless an application exists and its trace mode is on, so it may be called during
// construction and destruction too.
template <class... A> void KxDrawFrame::Trace(const QString& format, const A&... args) const
{
    KxWinApp* app = KxWinApp::Current();
    if (app && IsKxWinApp() && app->GetTraceMode()) app->Trace(format, args...);
}

KxDrawFrame::KxDrawFrame()
{
    m_pAccel = kxw::AccelTable::Load(kResourceId);
    m_pFrameMenu = std::make_unique<kxw::Menu>();
    // If the resource has no menu, an empty one is created in its place.
    if (!m_pFrameMenu->LoadMenu(kResourceId)) m_pFrameMenu->CreateMenu();
}

KxDrawFrame::~KxDrawFrame()
{
    Trace(QStringLiteral("DrawFrm.Destructor"));
    // Deleted while the window exists: its destruction must not delete the object a second time.
    m_bAutoDelete = false;
    DestroyWindow();
}

// ---- Document, views and bars -----------------------------------------------------------------------------------

KxRightView* KxDrawFrame::GetPlanView() const
{
    // Without a document the pane is reported as missing even if its view object exists; the other
    // two view getters follow the same rule.
    return m_pDoc ? m_pPlanView.get() : nullptr;
}

KxSheetView* KxDrawFrame::GetSheetView() const
{
    return m_pDoc ? m_pSheetView.get() : nullptr;
}

KxFocusView* KxDrawFrame::GetFocusView() const
{
    return m_pDoc ? m_pFocusView.get() : nullptr;
}

KxToolBar* KxDrawFrame::GetToolBar(int index) const
{
    // An index outside the table gives null instead of reading past the array.
    return index >= 0 && index < kToolBarCount ? m_bars[size_t(index)].get() : nullptr;
}

KxToolBar* KxDrawFrame::FindToolBar(int id) const
{
    // A search is needed because a bar's id cannot be computed from its index.
    for (int i = 0; i < kToolBarCount; ++i)
        if (DrawFrameBars()[size_t(i)].id == id) return GetToolBar(i);
    return nullptr;
}

void KxDrawFrame::ShowProfileBars(int show)
{
    // Relies on all profile bars standing at the end of the table, from kFirstProfileBar on; bars
    // not yet created are skipped.
    for (int i = kFirstProfileBar; i < kToolBarCount; ++i)
        if (QToolBar* bar = DrawFrameBarWidget(GetToolBar(i))) bar->setVisible(show != 0);
}

// ---- Creation ---------------------------------------------------------------------------------------------------

bool KxDrawFrame::LoadFrame(KxOverFrame* mainFrame, KxDrawDoc* doc)
{
    // The main frame, document and inner window are set before the window is created, because the
    // creation steps read them: OnCreateClient fills the inner window and CreateZoomBar fails
    // without a document.
    m_pMainFrame = mainFrame;
    m_pDoc = doc;
    Trace(QStringLiteral("DrawFrm.PreCreateWindow"));
    m_pInner = new QMainWindow;
    // The window keeps the document's title ("Planausgabe"); the framework does not add to it.
    if (!CreateChild(mainFrame, m_pInner, doc ? doc->GetTitle() : QString())) {
        m_pInner = nullptr;
        return false;
    }
    // The signal covers the whole application. Naming Context() as the receiver makes Qt drop the
    // connection when that object dies, so the captured pointer is not used afterwards.
    QObject::connect(qApp, &QApplication::focusChanged, Context(),
                     [this](QWidget*, QWidget* focused) { TrackFocus(focused); });
    QMdiArea* area = mainFrame->GetMdiArea();
    QObject::connect(area, &QMdiArea::subWindowActivated, Context(), [this](QMdiSubWindow* window) {
        // Qt passes null when no subwindow is active, which counts as inactive. Only a change of
        // state is passed on, so a repeated signal does not run the activation work twice.
        const bool active = window && window == GetWidget();
        if (active != m_bActive) OnMDIActivate(active ? 1 : 0);
    });
    ActivateFrame(kxm::SW_SHOWMAXIMIZED);
    // Showing the window may already have activated it through the signal; this covers the case
    // where the area reports it active but the signal has not set the flag.
    if (!m_bActive && area->activeSubWindow() == GetWidget()) OnMDIActivate(1);
    return true;
}

// Builds from the inside out: panes, tool bars, status bar, then the stored bar layout. Any step
// that fails returns -1, which reports the creation as failed.
int KxDrawFrame::OnCreate()
{
    if (KxMDIChildWnd::OnCreate() == -1) return -1;
    Trace(QStringLiteral("DrawFrm.OnCreate"));
    if (QWidget* area = GetWidget()->parentWidget()) {
        const int w = area->width();
        const int h = area->height();
        // Integer arithmetic on the area's size: for 1400 by 800 the window is placed at 175, 40
        // and is 1200 wide and 600 high.
        MoveWindow(w / 8, h / 20, 6 * w / 7, 3 * h / 4, true);
    }
    if (!OnCreateClient()) return -1;
    if (!CreateToolBars()) return -1;
    if (!CreateStatusBar()) {
        Trace(QStringLiteral("DrawFrm.OnCreate: Failed to create status bar"));
        return -1;
    }
    // The layout can be applied only to bars that exist and have their object names, so it comes
    // after CreateToolBars.
    if (KxWinApp* app = KxWinApp::Current()) KxBarState::Load(m_pInner, app->GetPersist(), DrawFrameSection());
    SetHelpID(kResourceId);
    return 0;
}

bool KxDrawFrame::CreateToolBars()
{
    for (int i = 0; i < kToolBarCount; ++i) {
        // The zoom bar is a class of its own and needs the document's data; the other bars are
        // built from their table entries alone.
        const bool created = i == kLayerBarIndex ? CreateZoomBar() : CreateOneBar(i);
        if (!created) {
            Trace(QString::fromLatin1(DrawFrameBars()[size_t(i)].failure));
            Trace(QStringLiteral("DrawFrm.OnCreate: Failed to create toolbars"));
            return false;
        }
    }
    return true;
}

bool KxDrawFrame::CreateOneBar(int index)
{
    // The bar stays in a local pointer until it is complete. A failed Create therefore leaves the
    // slot in m_bars null, which GetToolBar passes on.
    const DrawFrameBarSpec& spec = DrawFrameBars()[size_t(index)];
    auto bar = std::make_unique<KxToolBar>();
    if (!bar->Create(this, 0, spec.id)) return false;
    QToolBar* toolBar = DrawFrameBarWidget(bar.get());
    toolBar->setObjectName(QString::fromLatin1(spec.name));
    bar->AdaptSize();
    bar->AddBitmaps(KxToolBar::Normal, spec.images, spec.mask, QColor());
    bar->AddBitmaps(KxToolBar::Disabled, spec.disabledImages, spec.mask, QColor());
    bar->SetButtons(spec.buttons);
    bar->SetWindowText(kxdrawframe::Text(spec.title));
    toolBar->setAllowedAreas(spec.allowed);
    m_pInner->addToolBar(spec.dock, toolBar);
    m_bars[size_t(index)] = std::move(bar);
    return true;
}

bool KxDrawFrame::CreateZoomBar()
{
    const DrawFrameBarSpec& spec = DrawFrameBars()[size_t(kLayerBarIndex)];
    auto bar = std::make_unique<KxZoomBar>();
    // The bar works on the document's data, so a frame without a document fails here, and with it
    // the creation of the whole window.
    if (!m_pDoc || !bar->Create(this, m_pDoc->GetData(), this)) return false;
    QToolBar* toolBar = DrawFrameBarWidget(bar.get());
    toolBar->setObjectName(QString::fromLatin1(spec.name));
    bar->AddBitmaps(KxToolBar::Normal, spec.images, spec.mask, QColor());
    bar->AddBitmaps(KxToolBar::Disabled, spec.disabledImages, spec.mask, QColor());
    bar->SetWindowText(kxdrawframe::Text(spec.title));
    toolBar->setAllowedAreas(spec.allowed);
    m_pInner->addToolBar(spec.dock, toolBar);
    // Unlike CreateOneBar, this method sets no buttons and does not adapt the size; the table
    // supplies only the images, title, name and docking areas.
    m_bars[size_t(kLayerBarIndex)] = std::move(bar);
    return true;
}

bool KxDrawFrame::CreateStatusBar()
{
    auto bar = std::make_unique<KxStatusBar>();
    if (!bar->CreateBar(this, m_pInner, kStatusPaneCount)) return false;
    bar->SetIndicators({0, kLengthPane, kPositionPane, kScalePane});
    // Every pane first gets a blank, then pane 0 is emptied again, so only the others keep the
    // blank.
    for (int pane = 0; pane < kStatusPaneCount; ++pane)
        bar->SetPaneText(pane, QStringLiteral(" "));
    bar->SetPaneText(0, QString());
    m_pStatusBar = std::move(bar);
    return true;
}

bool KxDrawFrame::OnCreateClient()
{
    const QSize client = m_pInner->size();
    // The defaults for the current size go into the members first; LoadKey then receives the
    // addresses of those members, so stored sizes take the place of the defaults.
    const KxDrawFrameLayout::Panes panes = KxDrawFrameLayout::Defaults(client.width(), client.height());
    m_nPaneHeight = panes.paneHeight;
    m_nLeftWidth = panes.leftWidth;
    m_nRightWidth = panes.rightWidth;
    m_nLeftBottom = panes.leftBottom;
    if (KxWinApp* app = KxWinApp::Current()) {
        KxPersistence* persist = app->GetPersist();
        persist->LoadKey(1, DrawFrameSection(), QStringLiteral("PANEHEIGHT"), &m_nPaneHeight);
        persist->LoadKey(1, DrawFrameSection(), QStringLiteral("LEFTWIDTH"), &m_nLeftWidth);
        persist->LoadKey(1, DrawFrameSection(), QStringLiteral("RIGHTWIDTH"), &m_nRightWidth);
        persist->LoadKey(1, DrawFrameSection(), QStringLiteral("LEFTBOTTOM"), &m_nLeftBottom);
    }
    Trace(QStringLiteral("PlanFrm.OnCreateClient: PaneHeight=%d LeftWidth=%d RightWidth=%d LeftBottom=%d"),
          m_nPaneHeight, m_nLeftWidth, m_nRightWidth, m_nLeftBottom);
    if (!CreateViews()) return false;
    m_pOuterSplitter->setSizes({m_nLeftWidth, m_nRightWidth});
    // The upper row gets what the overview leaves of the height: with a pane height of 700 and an
    // overview of 200 the rows are 500 and 200.
    m_pInnerSplitter->setSizes({m_nPaneHeight - m_nLeftBottom, m_nLeftBottom});
    ActivatePlanView();
    // From here on FitPanes, OnSize and StorePaneSizes may use the splitters; before this they
    // return at once.
    m_bPanesCreated = true;
    return true;
}

// Nests two splitters: the outer holds the left column and the plan view, the inner holds the
// sheet list above the overview. The first view that cannot be created ends the method with false,
// before any view is added to the document.
bool KxDrawFrame::CreateViews()
{
    m_pOuterSplitter = new QSplitter(Qt::Horizontal);
    m_pInner->setCentralWidget(m_pOuterSplitter);
    m_pPlanView = std::make_unique<KxRightView>();
    if (!m_pPlanView->CreateView(this, AFX_IDW_PANE_FIRST + 1)) {
        Trace(QStringLiteral("PlanFrm::OnCreateClient: WARNING! Failed to create left View"));
        return false;
    }
    m_pInnerSplitter = new QSplitter(Qt::Vertical);
    // The order of insertion fixes the meaning of the size lists: index 0 is the left column,
    // index 1 the plan view. The plan view is created first but must be added second.
    m_pOuterSplitter->addWidget(m_pInnerSplitter);
    m_pOuterSplitter->addWidget(m_pPlanView->GetPaneWidget());
    m_pSheetView = std::make_unique<KxSheetView>();
    if (!m_pSheetView->CreateView(this, AFX_IDW_PANE_FIRST)) {
        Trace(QStringLiteral("PlanFrm::OnCreateClient: WARNING! Failed to create top-left View"));
        return false;
    }
    m_pFocusView = std::make_unique<KxFocusView>();
    if (!m_pFocusView->CreateView(this, AFX_IDW_PANE_FIRST + 16)) {
        Trace(QStringLiteral("PlanFrm::OnCreateClient: WARNING! Failed to create bottom-left View"));
        return false;
    }
    m_pInnerSplitter->addWidget(m_pSheetView->GetWidget());
    m_pInnerSplitter->addWidget(m_pFocusView->GetWidget());
    // The document learns of the views only once all three exist, and before their initial update,
    // so that a view can already be found through the document during that update.
    if (m_pDoc) {
        m_pDoc->AddView(m_pSheetView.get());
        m_pDoc->AddView(m_pFocusView.get());
        m_pDoc->AddView(m_pPlanView.get());
    }
    m_pSheetView->OnInitialUpdate();
    m_pFocusView->OnInitialUpdate();
    m_pPlanView->OnInitialUpdate();
    return true;
}

// ---- Active view ------------------------------------------------------------------------------------------------

kxw::Wnd* KxDrawFrame::GetActiveView() const
{
    return m_pActiveView;
}

void KxDrawFrame::SetActiveView(kxw::Wnd* view)
{
    // Null does not clear the active view; the previous one is kept.
    if (!view) return;
    m_pActiveView = view;
    // The view is remembered even when it has no window yet; only the focus needs one.
    if (view->IsWindow()) view->SetFocus();
}

void KxDrawFrame::ActivatePlanView()
{
    SetActiveView(m_pPlanView.get());
}

/// Follows the keyboard focus into one of the panes.
void KxDrawFrame::TrackFocus(QWidget* focused)
{
    const std::array<kxw::Wnd*, 3> views{m_pPlanView.get(), m_pSheetView.get(), m_pFocusView.get()};
    for (kxw::Wnd* view : views) {
        QWidget* widget = view ? view->GetWidget() : nullptr;
        // Focus on a child of a pane counts as focus on the pane. When it goes elsewhere, such as
        // to a tool bar, or is lost, the last active pane stays active.
        if (widget && focused && (focused == widget || widget->isAncestorOf(focused))) m_pActiveView = view;
    }
}

// ---- Sizes ------------------------------------------------------------------------------------------------------

void KxDrawFrame::ActivateFrame(int cmdShow)
{
    if (!GetWidget()) return;
    if (cmdShow == kxm::SW_SHOWMAXIMIZED)
        GetWidget()->showMaximized();
    else
        ShowWindow(cmdShow);
    // The rest runs once, at the first showing; later calls only change the window's state.
    if (!m_bFirstActivation) return;
    ShowProfileBars(0);
    // The panes are fitted to the sizes the window has now, not to those it had before it was shown.
    if (QLayout* layout = GetWidget()->layout()) layout->activate();
    if (QLayout* layout = m_pInner->layout()) layout->activate();
    FitPanes();
    // Cleared last: while it is set, OnSize does nothing, so the resizing caused by the first
    // showing cannot overwrite the loaded pane sizes before FitPanes has used them.
    m_bFirstActivation = false;
}

void KxDrawFrame::FitPanes()
{
    if (!m_bPanesCreated) return;
    const QList<int> columns = m_pOuterSplitter->sizes();
    // The loaded widths may come from a window of another size, so they are fitted to the width
    // the two columns have now. The result replaces the members, and the new left width feeds the
    // overview rule.
    const KxDrawFrameLayout::Split split =
        KxDrawFrameLayout::FitColumns(columns.value(0) + columns.value(1), m_nLeftWidth, m_nRightWidth);
    m_pOuterSplitter->setSizes({split.first, split.second});
    m_nLeftWidth = split.first;
    m_nRightWidth = split.second;
    ApplyOverviewRule(m_nLeftBottom, m_nLeftWidth);
}

void KxDrawFrame::ApplyOverviewRule(int bottom, int leftWidth)
{
    const QList<int> rows = m_pInnerSplitter->sizes();
    // The sum of both rows is the height available; only its division changes. The height given to
    // the overview is kept in m_nLeftBottom.
    const KxDrawFrameLayout::Split split =
        KxDrawFrameLayout::OverviewRows(rows.value(0) + rows.value(1), bottom, leftWidth);
    m_pInnerSplitter->setSizes({split.first, split.second});
    m_nLeftBottom = split.second;
}

void KxDrawFrame::OnSize()
{
    if (!m_bPanesCreated || m_bFirstActivation) return;
    // Starts from the splitters' present positions rather than the stored members, so a divider
    // the user has moved is taken into account.
    ApplyOverviewRule(m_pInnerSplitter->sizes().value(1), m_pOuterSplitter->sizes().value(0));
}

void KxDrawFrame::StorePaneSizes()
{
    if (!m_bPanesCreated) return;
    // Reads the sizes from live widgets, so it must run before the window's widgets are gone;
    // OnDestroy calls it ahead of the base class.
    m_nPaneHeight = m_pInner->centralWidget() ? m_pInner->centralWidget()->height() : m_pInner->height();
    m_nLeftWidth = m_pOuterSplitter->sizes().value(0);
    m_nRightWidth = m_pOuterSplitter->sizes().value(1);
    m_nLeftBottom = m_pInnerSplitter->sizes().value(1);
    KxWinApp* app = KxWinApp::Current();
    if (!app) return;
    KxPersistence* persist = app->GetPersist();
    // The four names must match those OnCreateClient loads. Without an application the members are
    // updated but nothing is stored.
    persist->SaveKey(1, DrawFrameSection(), QStringLiteral("PANEHEIGHT"), &m_nPaneHeight);
    persist->SaveKey(1, DrawFrameSection(), QStringLiteral("LEFTWIDTH"), &m_nLeftWidth);
    persist->SaveKey(1, DrawFrameSection(), QStringLiteral("RIGHTWIDTH"), &m_nRightWidth);
    persist->SaveKey(1, DrawFrameSection(), QStringLiteral("LEFTBOTTOM"), &m_nLeftBottom);
}

// ---- Activation, destruction and keys ---------------------------------------------------------------------------

void KxDrawFrame::OnMDIActivate(int activate)
{
    // Set before anything else, as the activation signal compares against this flag to recognise a
    // repeat.
    m_bActive = activate != 0;
    if (activate) {
        Trace(QStringLiteral("DrawFrm.OnMDIActivate"));
        if (m_pMainFrame) {
            m_pMainFrame->ModifyToolBar(0);
            m_pMainFrame->SwitchTaskBar(1);
        }
        ActivatePlanView();
        KxDrawSheet* sheet = GetCurrentSheet();
        // A sheet marked for redrawing is brought up to date when the window becomes active again,
        // by a redraw hint to all views.
        if (sheet && sheet->NeedRedraw()) m_pDoc->UpdateAllViews(nullptr, KxDrawDoc::kHintRedraw);
    }
    ShowFloatingBars(activate != 0);
}

// A floating tool bar is a window of its own in Qt and would stay on screen while another
// subwindow is active. Docked bars belong to the inner window and are skipped.
void KxDrawFrame::ShowFloatingBars(bool active)
{
    const bool profiles = active && m_pDoc && m_pDoc->IsProfileBar();
    for (int i = 0; i < kToolBarCount; ++i) {
        QToolBar* bar = DrawFrameBarWidget(GetToolBar(i));
        if (!bar || !bar->isFloating()) continue;
        // On reactivation the general bars return unconditionally, the profile bars only if the
        // document asks for them.
        bar->setVisible(i < kFirstProfileBar ? active : profiles);
    }
}

void KxDrawFrame::OnDestroy()
{
    // The panes' widgets outlive their windows until the event loop deletes them: none may keep the focus.
    QWidget* focus = QApplication::focusWidget();
    if (focus && GetWidget() && GetWidget()->isAncestorOf(focus)) focus->clearFocus();
    // The pointer refers to one of the panes and must not be used during their teardown.
    m_pActiveView = nullptr;
    KxWinApp* app = KxWinApp::Current();
    // The layout has to be saved while the bars still exist, so this precedes the loop that
    // destroys them.
    if (app && m_pInner) KxBarState::Save(m_pInner, app->GetPersist(), DrawFrameSection());
    for (std::unique_ptr<KxToolBar>& bar : m_bars)
        if (bar) bar->DestroyWindow();
    StorePaneSizes();
    KxDrawApp* drawApp = KxDrawApp::GetDrawApp();
    // The task bar is switched back only if the application has the frame GetCoorFrame returns and
    // a main frame is known.
    if (drawApp && drawApp->GetCoorFrame() && m_pMainFrame) m_pMainFrame->SwitchTaskBar(0);
    KxMDIChildWnd::OnDestroy();
}

void KxDrawFrame::OnClose()
{
    auto* docTemplate = m_pDoc ? dynamic_cast<KxDrawDocTemplate*>(m_pDoc->GetDocTemplate()) : nullptr;
    // The template closes the document after asking; the window goes with it.
    if (docTemplate && docTemplate->GetDoc() == m_pDoc) {
        // If the document agrees to close, this destroys the window and may delete this object
        // through PostNcDestroy, so no member may be touched afterwards. If the user refuses, the
        // window simply stays open.
        docTemplate->OnCloseCommand();
        return;
    }
    // Without a template that owns this document, only the window closes; the document is left
    // alone.
    DestroyWindow();
}

void KxDrawFrame::PostNcDestroy()
{
    // Applies only after SetAutoDelete, which the template calls once loading has succeeded; until
    // then a unique pointer owns the frame. Nothing may follow the deletion.
    if (m_bAutoDelete) delete this;
}

bool KxDrawFrame::PreTranslateMessage(kxw::Msg& msg)
{
    const bool key = msg.message >= kxm::WM_KEYDOWN && msg.message <= 0x109;
    // Accelerators see only messages from WM_KEYDOWN to 0x109. Whatever the table does not
    // translate, or everything if no table was loaded, goes to the base class.
    if (key && m_pAccel && m_pAccel->TranslateAccelerator(this, msg)) return true;
    return KxMDIChildWnd::PreTranslateMessage(msg);
}

// OnSize and OnClose have no direct caller here; these entries connect them to their messages.
KXW_MAP(KxDrawFrame, KxMDIChildWnd)
    .on(kxm::WM_SIZE, &KxDrawFrame::OnSize)
    .on(kxm::WM_CLOSE, &KxDrawFrame::OnClose)
    .on(kxm::WM_IDLEUPDATECMDUI, &KxDrawFrame::OnIdleUpdateCmdUI);
