// KxCoorFrame: creation of the project window's bars and panes, their sizes, activation and command routing.

#include "project/ui/KxCoorFrame.h"
#include "utilities/KxFeedback.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorDocLink.h"
#include "coorbase/KxUser.h"
#include "framework/KxDocument.h"
#include "framework/ui/KxBarState.h"
#include "framework/ui/KxStatusBar.h"
#include "framework/ui/KxToolBar.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxAccelTable.h"
#include "platform/KxBeep.h"
#include "platform/KxCmdUI.h"
#include "platform/KxIds.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "project/KxCoorFrameLayout.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxCoorDocTemplate.h"
#include "project/ui/KxCoorList.h"
#include "project/ui/KxMainView.h"
#include "project/ui/KxOverFrame.h"
#include "project/ui/KxOverView.h"
#include "project/ui/KxProjectWindowTexts.h"
#include "project/ui/KxViewBar.h"

#include <QList>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QToolBar>

namespace
{
/// One tool bar of the project window.
struct CoorFrameBarSpec
{
    // Doubles as the command id that shows or hides the bar, which is why FindToolBarWidget can
    // compare it with a command directly.
    int id;
    unsigned title;
    unsigned images;
    unsigned disabledImages;
    unsigned mask;
    Qt::ToolBarAreas allowed;
    Qt::ToolBarArea dock;
    // Becomes the Qt object name, which is how QMainWindow tells tool bars apart when it saves and
    // restores their layout, so it must stay unique and stable.
    const char* name;
    const char* failure;
    // Empty for the view bar, which fills itself; CreateOneBar then skips SetButtons.
    QList<uint> buttons;
};

// The row order fixes the indices of m_bars. The view bar's row must stay at kViewBarIndex (1),
// because GetViewBar casts that slot without checking its type.
const std::array<CoorFrameBarSpec, KxCoorFrame::kToolBarCount>& CoorFrameBars()
{
    // clang-format off
    static const std::array<CoorFrameBarSpec, KxCoorFrame::kToolBarCount> bars{{
        {10010, kxprojectwnd::kEditBarTitle, 34900, 34908, 34904, Qt::AllToolBarAreas, Qt::TopToolBarArea, "ToolBar",
         "CoorFrm.OnCreate: Failed to create Toolbar",
         {34051, 34229, 0, 57607, 57609, 0, 34017, 0, 34010, 34071, 0, 34102, 34075}},
        {10012, kxprojectwnd::kViewBarTitle, 34915, 34923, 34919, Qt::TopToolBarArea | Qt::BottomToolBarArea,
         Qt::TopToolBarArea, "ViewBar", "CoorFrm.CreateViewBar: Failed to create ViewBar", {}},
        {10013, kxprojectwnd::kSelBarTitle, 34927, 34935, 34931, Qt::AllToolBarAreas, Qt::LeftToolBarArea, "SelBar",
         "CoorFrm.CreateSelBar: Failed to create SelBar", {34002, 34000, 34091, 0, 34086}},
        {10014, kxprojectwnd::kGeoBarTitle, 34939, 34947, 34943, Qt::AllToolBarAreas, Qt::LeftToolBarArea, "GeoBar",
         "CoorFrm.CreateGeoBar: Failed to create GeoBar", {34311, 34328, 34323, 34325, 34321, 34307}},
        {10015, kxprojectwnd::kDtmBarTitle, 34951, 34959, 34955, Qt::AllToolBarAreas, Qt::LeftToolBarArea, "DtmBar",
         "CoorFrm.CreateDtmBar: Failed to create DtmBar", {34115, 0, 34137, 34136, 34155, 0, 34138, 34129}},
        {10016, kxprojectwnd::kObsBarTitle, 34963, 34971, 34967, Qt::AllToolBarAreas, Qt::LeftToolBarArea, "ObsBar",
         "CoorFrm.CreateObsBar: Failed to create ObsBar", {34266, 34275, 0, 34284, 34298}},
    }};
    // clang-format on
    return bars;
}

/// The accelerator table of project windows.
kxw::AccelTable CoorFrameAccelerators()
{
    using kxw::FCONTROL;
    using kxw::FSHIFT;
    using kxw::FVIRTKEY;
    // FVIRTKEY makes the table compare virtual key codes instead of characters. The code of a
    // letter key equals its capital letter, so 'A' stands for the key with or without Shift, and
    // FSHIFT alone separates Ctrl+A from Ctrl+Shift+A.
    constexpr quint8 ctrl = FVIRTKEY | FCONTROL;
    constexpr quint8 ctrlShift = FVIRTKEY | FCONTROL | FSHIFT;
    constexpr quint8 shift = FVIRTKEY | FSHIFT;
    kxw::AccelTable table;
    // Several commands have two keys: 34010 is on Ctrl+C and Ctrl+Insert, 34071 on Ctrl+V and
    // Shift+Insert, 34075 on Ctrl+Y and Ctrl+Shift+Z, 34086 on F8 and Ctrl+Delete. Change both
    // when such a command gets a new id.
    table.Add(ctrl, 'A', 11455).Add(ctrlShift, 'A', 34007).Add(ctrl, 'C', 34010).Add(ctrl, 'F', 34022);
    table.Add(ctrlShift, 'O', 34404).Add(ctrl, 'P', 57607).Add(ctrlShift, 'P', 57609).Add(ctrl, 'R', 34076);
    table.Add(ctrlShift, 'S', 34427).Add(ctrl, 'V', 34071).Add(ctrl, 'Y', 34075).Add(FVIRTKEY, kxm::VK_MULTIPLY, 11458);
    table.Add(ctrl, 'Z', 34102).Add(ctrlShift, 'Z', 34075).Add(FVIRTKEY, kxm::VK_F1, 57669);
    table.Add(shift, kxm::VK_F1, 57669).Add(ctrl, kxm::VK_F1, 57670).Add(FVIRTKEY, kxm::VK_F8, 34086);
    table.Add(FVIRTKEY, kxm::VK_F12, 57604).Add(shift, kxm::VK_F12, 57604).Add(ctrl, kxm::VK_DELETE, 34086);
    table.Add(shift, kxm::VK_INSERT, 34071).Add(ctrl, kxm::VK_INSERT, 34010);
    return table;
}
} // namespace

KXW_REGISTER_RESOURCES(KxCoorFrame)
{
    // Registered under the same id that the constructor passes to AccelTable::Load.
    r.Add(QStringLiteral(KXW_MODULE_NAME), kxw::ResourceType::Accelerator, int(KxCoorFrame::kResourceId),
          CoorFrameAccelerators());
}

// Writes only when an application exists and its trace mode is on. The arguments are evaluated in
// any case, so they should be cheap and free of side effects.
template <class... A> void KxCoorFrame::Trace(const QString& format, const A&... args) const
{
    KxWinApp* app = KxWinApp::Current();
    if (app && IsKxWinApp() && app->GetTraceMode()) app->Trace(format, args...);
}

KxCoorFrame::KxCoorFrame()
{
    // The frame keeps a plain pointer and does not delete the table. PreTranslateMessage copes
    // with null by leaving keys to the base class.
    m_pAccel = kxw::AccelTable::Load(kResourceId);
    KxWinApp* app = KxWinApp::Current();
    // Taken once per window, with 96 as the resolution when there is no application object. Both
    // the first layout in OnCreateClient and the later RecalculateSplitter start from this width.
    m_nDefaultLeftWidth = KxCoorFrameLayout::DefaultLeftWidth(app ? app->GetScreenResolution(1) : 96);
}

KxCoorFrame::~KxCoorFrame()
{
    Trace(QStringLiteral("CoorFrm.Destructor"));
    // Deleted while the window exists: its destruction must not delete the object a second time.
    m_bAutoDelete = false;
    // Called here and not left to a base destructor: virtual calls still reach this class's
    // OnDestroy and PostNcDestroy, and the bars and views they use still exist.
    DestroyWindow();
}

// ---- Document and panes -----------------------------------------------------------------------------------------

KxCoorDocLink* KxCoorFrame::GetDocument() const
{
    // The methods that need the document ask here and do not keep a pointer. Once OnFileClose has
    // cleared m_pBase they get null, and title and path come out empty.
    return m_pBase ? m_pBase->GetDoc() : nullptr;
}

QString KxCoorFrame::GetTitle() const
{
    const KxCoorDocLink* doc = GetDocument();
    return doc ? doc->GetTitle() : QString();
}

QString KxCoorFrame::GetPathName() const
{
    const KxCoorDocLink* doc = GetDocument();
    return doc ? doc->GetPathName() : QString();
}

void KxCoorFrame::UpdateTitle()
{
    if (QWidget* window = GetWidget()) window->setWindowTitle(GetTitle());
}

KxToolBar* KxCoorFrame::GetToolBar(int index) const
{
    // The range test comes before the cast to size_t, so a negative index yields null. A valid
    // index also yields null until that bar has been created.
    return index >= 0 && index < kToolBarCount ? m_bars[size_t(index)].get() : nullptr;
}

void KxCoorFrame::OnToggleFullPath()
{
    // A dynamic_cast of null gives null, so this one test covers both a missing document and one
    // of another type.
    auto* document = dynamic_cast<KxCoorDoc*>(GetDocument());
    if (!document) return;
    document->SetFullPath(document->GetFullPath() ? 0 : 1);
    document->UpdateTitle();
}

void KxCoorFrame::OnUpdateFullPath(kxw::CmdUI* ui)
{
    const auto* document = dynamic_cast<KxCoorDoc*>(GetDocument());
    ui->Enable(document != nullptr);
    ui->SetCheck(document && document->GetFullPath() ? 1 : 0);
}

QToolBar* KxCoorFrame::FindToolBarWidget(uint id) const
{
    // The ids have a gap at 10011, so the index is searched for and not computed: 10010 is at
    // index 0, but 10013 is at index 2.
    for (int i = 0; i < kToolBarCount; ++i)
        if (CoorFrameBars()[size_t(i)].id == int(id) && m_bars[size_t(i)])
            return qobject_cast<QToolBar*>(m_bars[size_t(i)]->GetWidget());
    return nullptr;
}

void KxCoorFrame::OnToggleToolBar(uint id)
{
    if (QToolBar* bar = FindToolBarWidget(id)) bar->setVisible(!bar->isVisible());
}

void KxCoorFrame::OnUpdateToolBar(kxw::CmdUI* ui)
{
    const QToolBar* bar = FindToolBarWidget(ui->m_nID);
    ui->Enable(bar != nullptr);
    ui->SetCheck(bar && bar->isVisible() ? 1 : 0);
}

KxViewBar* KxCoorFrame::GetViewBar() const
{
    // The cast holds because CreateOneBar makes a KxViewBar for the row whose id is
    // KxViewBar::kBarId.
    return static_cast<KxViewBar*>(m_bars[kViewBarIndex].get());
}

void KxCoorFrame::ActivateMainView()
{
    if (m_pMainView && m_pMainView->IsWindow()) m_pMainView->SetFocus();
}

void KxCoorFrame::RefreshMainView(long hint, int flag)
{
    if (m_pMainView) m_pMainView->RefreshView(hint, flag, nullptr);
}

// More than a query: the running task is ended before the lock is tested, so even a refused edit
// cancels it. Calling this from an update handler would stop the user's task merely to set a menu
// item.
bool KxCoorFrame::CanEdit()
{
    if (!m_pBase || !m_pMainView) return false;
    m_pMainView->ClearTask();
    if (m_pBase->IsLocked()) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void KxCoorFrame::OnUpdateActivePane(kxw::CmdUI* ui)
{
    // Without a main view the pane keeps the text it had.
    if (m_pMainView) ui->SetText(m_pMainView->GetActiveText());
}

void KxCoorFrame::OnUpdateResultPane(kxw::CmdUI* ui)
{
    if (m_pMainView) ui->SetText(m_pMainView->GetResultText());
}

void KxCoorFrame::OnZoomAll()
{
    if (!m_pMainView) return;
    m_pMainView->ZoomAll(1, 4);
    // The zoom itself needs no document, but the focus moves to the main view only when there is
    // one.
    if (GetDocument()) ActivateMainView();
}

void KxCoorFrame::OnUpdateZoomAll(kxw::CmdUI* ui)
{
    if (m_pMainView) m_pMainView->UpdateZoomAllUI(ui);
}

void KxCoorFrame::OnZoomIn()
{
    if (!m_pMainView) return;
    // The focus moves first, so the main view already has it when the zoom mode starts.
    ActivateMainView();
    m_pMainView->ZoomIn();
}

void KxCoorFrame::OnUpdateZoomIn(kxw::CmdUI* ui)
{
    if (m_pMainView) m_pMainView->UpdateZoomInUI(ui);
}

void KxCoorFrame::OnItemColor()
{
    if (m_pMainView) m_pMainView->EditItemColors(KxFeedback::Default());
}

void KxCoorFrame::OnShowBigger()
{
    if (m_pMainView) m_pMainView->ShowBigger();
}

void KxCoorFrame::OnUpdateShowBigger(kxw::CmdUI* ui)
{
    // A missing main view disables the item explicitly, while the zoom update handlers above leave
    // the item untouched in that case.
    ui->Enable(m_pMainView && m_pMainView->CanShowBigger());
}

void KxCoorFrame::OnShowSmaller()
{
    if (m_pMainView) m_pMainView->ShowSmaller();
}

void KxCoorFrame::OnUpdateShowSmaller(kxw::CmdUI* ui)
{
    ui->Enable(m_pMainView && m_pMainView->CanShowSmaller());
}

void KxCoorFrame::OnRedraw()
{
    RefreshMainView(6, 1);
    ActivateMainView();
}

// ---- Creation ---------------------------------------------------------------------------------------------------

bool KxCoorFrame::LoadFrame(KxOverFrame* mainFrame, KxCoorBase* base)
{
    // Both pointers are set before the window is made, because GetTitle and the panes created in
    // OnCreateClient read m_pBase.
    m_pMainFrame = mainFrame;
    m_pBase = base;
    Trace(QStringLiteral("CoorFrm.PreCreateWindow"));
    // The window's menu is there before the window shows: the main frame takes it when the window becomes active.
    LoadUserMenu();
    // Must exist before CreateChild, since the creation steps add the tool bars, the status bar
    // and the splitters to it.
    m_pInner = new QMainWindow;
    if (!CreateChild(mainFrame, m_pInner, GetTitle())) {
        m_pInner = nullptr;
        return false;
    }
    QMdiArea* area = mainFrame->GetMdiArea();
    // The area reports switches between any of its windows, and null when none is active.
    // Comparing with m_bActive passes on real changes of this window only, so a switch between two
    // other projects does nothing here. Context() ends the connection when that object goes, so
    // the captured pointer is not used later.
    QObject::connect(area, &QMdiArea::subWindowActivated, Context(), [this](QMdiSubWindow* window) {
        const bool active = window && window == GetWidget();
        if (active != m_bActive) OnMDIActivate(active ? 1 : 0);
    });
    ActivateFrame(kxm::SW_SHOWNORMAL);
    // Covers an activation that came before the connection above existed. If the signal has
    // already been handled, m_bActive is set and the call is not repeated.
    if (!m_bActive && area->activeSubWindow() == GetWidget()) OnMDIActivate(1);
    return true;
}

int KxCoorFrame::OnCreate()
{
    if (KxMDIChildWnd::OnCreate() == -1) return -1;
    Trace(QStringLiteral("CoorFrm.OnCreate"));
    if (QWidget* area = GetWidget()->parentWidget()) {
        const int w = area->width();
        const int h = area->height();
        // Multiplying before dividing keeps the integer fractions exact enough: an area of 1400 by
        // 800 gives position 175, 40 and size 1200 by 600. The first ActivateFrame maximizes the
        // window, so this is mainly the size it returns to when restored.
        MoveWindow(w / 8, h / 20, 6 * w / 7, 3 * h / 4, true);
    }
    if (!CreateToolBars()) return -1;
    if (!CreateStatusBar()) {
        Trace(QStringLiteral("CoorFrm.OnCreate: Failed to create Status Bar"));
        return -1;
    }
    KxWinApp* app = KxWinApp::Current();
    // A saved layout can only be applied to bars that exist, so this follows their creation. The
    // name must match the one OnDestroy saves under.
    if (app) KxBarState::Load(m_pInner, app->GetPersist(), QStringLiteral("CoorFrame"));
    SetHelpID(kResourceId);
    if (!OnCreateClient()) return -1;
    // The view bar names its selected kind to the main view, which exists only now.
    GetViewBar()->UpdateObject();
    return 0;
}

bool KxCoorFrame::CreateToolBars()
{
    // Stops at the first failure, which traces the bar's own message and then the general one.
    // Bars made before it stay in m_bars.
    for (int i = 0; i < kToolBarCount; ++i)
        if (!CreateOneBar(i)) {
            Trace(QString::fromLatin1(CoorFrameBars()[size_t(i)].failure));
            Trace(QStringLiteral("CoorFrm.OnCreate: Failed to create ToolBars"));
            return false;
        }
    return true;
}

bool KxCoorFrame::CreateOneBar(int index)
{
    const CoorFrameBarSpec& spec = CoorFrameBars()[size_t(index)];
    const bool viewBar = spec.id == KxViewBar::kBarId;
    std::unique_ptr<KxToolBar> bar;
    if (viewBar) {
        // The view bar makes its own buttons and item box.
        auto made = std::make_unique<KxViewBar>();
        if (!made->Create(this)) return false;
        bar = std::move(made);
    } else {
        bar = std::make_unique<KxToolBar>();
        if (!bar->Create(this, 0, spec.id)) return false;
    }
    auto* toolBar = qobject_cast<QToolBar*>(bar->GetWidget());
    toolBar->setObjectName(QString::fromLatin1(spec.name));
    bar->AdaptSize();
    bar->AddBitmaps(KxToolBar::Normal, spec.images, spec.mask, QColor());
    bar->AddBitmaps(KxToolBar::Disabled, spec.disabledImages, spec.mask, QColor());
    // The view bar's row has an empty list, which must not replace the buttons the bar made for
    // itself.
    if (!viewBar) bar->SetButtons(spec.buttons);
    bar->SetWindowText(kxprojectwnd::Text(spec.title));
    toolBar->setAllowedAreas(spec.allowed);
    m_pInner->addToolBar(spec.dock, toolBar);
    // Stored as the last step: if creation fails earlier, the local pointer releases the bar and
    // the slot stays null, which the users of m_bars test for.
    m_bars[size_t(index)] = std::move(bar);
    return true;
}

bool KxCoorFrame::CreateStatusBar()
{
    auto bar = std::make_unique<KxStatusBar>();
    if (!bar->CreateBar(this, m_pInner, kStatusPaneCount)) return false;
    // The position in this list is the pane index used by SetPaneText, and the number of ids must
    // agree with kStatusPaneCount.
    bar->SetIndicators({kMessagePane, kActiveTextPane, kResultTextPane, kPositionPane, kScalePane});
    for (int pane = 0; pane < kStatusPaneCount; ++pane)
        bar->SetPaneText(pane, pane == 0 ? QString() : QStringLiteral(" "));
    m_pStatusBar = std::move(bar);
    return true;
}

bool KxCoorFrame::OnCreateClient()
{
    const QSize client = m_pInner->size();
    // These sizes are provisional, as they come from the window before it is maximized.
    // RecalculateSplitter works out the columns again on the first activation.
    const KxCoorFrameLayout::Panes panes =
        KxCoorFrameLayout::Initial(client.width(), client.height(), m_nDefaultLeftWidth);
    m_nPaneHeight = panes.paneHeight;
    m_nLeftWidth = panes.leftWidth;
    m_nRightWidth = panes.rightWidth;
    m_nLeftBottom = panes.leftBottom;
    Trace(QStringLiteral("CoorFrm.OnCreateClient: PaneHeight=%d LeftWidth=%d RightWidth=%d LeftBottom=%d"),
          m_nPaneHeight, m_nLeftWidth, m_nRightWidth, m_nLeftBottom);
    m_pMainSplitter = new QSplitter(Qt::Horizontal);
    // A widget created with a QSplitter as parent is inserted into it at once. The left column is
    // therefore index 0 and the main view, added further down, index 1; the stretch factors and
    // size lists rely on this.
    m_pLeftSplitter = new QSplitter(Qt::Vertical, m_pMainSplitter);
    m_pInner->setCentralWidget(m_pMainSplitter);
    // The order of creation does not decide where a pane appears; the addWidget calls below do. A
    // failure here or in the next two views returns with m_bClientCreated still false, so the size
    // methods leave the unfinished panes alone.
    m_pMainView = std::make_unique<KxMainView>();
    if (!m_pMainView->CreateView(this, AFX_IDW_PANE_FIRST + 1, m_pBase)) {
        Trace(QStringLiteral("CoorFrm.OnCreateClient: WARNING! Failed to create main View"));
        return false;
    }
    m_pCoorList = std::make_unique<KxCoorList>();
    if (!m_pCoorList->CreateView(this, AFX_IDW_PANE_FIRST, m_pBase)) {
        Trace(QStringLiteral("CoorFrm.OnCreateClient: WARNING! Failed to create top-left View"));
        return false;
    }
    m_pOverView = std::make_unique<KxOverView>();
    if (!m_pOverView->CreateView(this, AFX_IDW_PANE_FIRST + 16, m_pBase)) {
        Trace(QStringLiteral("CoorFrm.OnCreateClient: WARNING! Failed to create bottom-left View"));
        return false;
    }
    // Registration is skipped when the document is not a KxDocument; the panes are still created
    // and laid out.
    if (auto* document = dynamic_cast<KxDocument*>(GetDocument())) {
        document->AddView(m_pCoorList.get());
        document->AddView(m_pOverView.get());
        document->AddView(m_pMainView.get());
    }
    // The list goes in first and so becomes row 0, with the overview as row 1. ApplyOverviewRule
    // and the splitterMoved handler read the rows by these indices.
    m_pLeftSplitter->addWidget(m_pCoorList->GetWidget());
    m_pLeftSplitter->addWidget(m_pOverView->GetWidget());
    m_pMainSplitter->addWidget(m_pMainView->GetWidget());
    // A new window size goes to the plan view: the list and the overview keep their width (the splitter would
    // share it out in proportion, so that a window cascaded from a small size got a left column of most of it).
    m_pMainSplitter->setStretchFactor(0, 0);
    m_pMainSplitter->setStretchFactor(1, 1);
    LinkOverView();
    // Sizes are matched to panes by index, so they are set after the panes have been added. With a
    // pane height of 600 and a bottom of 200, the left rows get 400 and 200.
    m_pMainSplitter->setSizes({m_nLeftWidth, m_nRightWidth});
    m_pLeftSplitter->setSizes({m_nPaneHeight - m_nLeftBottom, m_nLeftBottom});
    // Dragging the divider emits this signal, while setSizes does not. The remembered height thus
    // follows the user's choice, and ApplyOverviewRule starts from it at the next resize.
    QObject::connect(m_pLeftSplitter, &QSplitter::splitterMoved, Context(),
                     [this] { m_nLeftBottom = m_pLeftSplitter->sizes().value(1); });
    // Set last, as it tells OnSize and RecalculateSplitter that both splitters exist and are
    // filled.
    m_bClientCreated = true;
    return true;
}

// ---- Sizes ------------------------------------------------------------------------------------------------------

void KxCoorFrame::ActivateFrame(int cmdShow)
{
    QWidget* window = GetWidget();
    if (!window) return;
    if (!m_bFirstActivation) {
        ShowWindow(cmdShow);
        return;
    }
    // On the first call cmdShow is ignored. Maximizing comes before the recalculation, which works
    // from the splitter's current sizes and would otherwise use those of the small window.
    window->showMaximized();
    RecalculateSplitter();
    m_bFirstActivation = false;
}

void KxCoorFrame::RecalculateSplitter()
{
    if (!m_bClientCreated) return;
    // QList::value gives 0 for a missing entry, so a short list does not read out of range.
    const QList<int> columns = m_pMainSplitter->sizes();
    const KxCoorFrameLayout::Split split =
        KxCoorFrameLayout::Columns(columns.value(0), columns.value(1), m_nDefaultLeftWidth);
    m_pMainSplitter->setSizes({split.first, split.second});
    // The new left width must be stored before ApplyOverviewRule runs, because the overview's
    // height depends on it.
    m_nLeftWidth = split.first;
    m_nRightWidth = split.second;
    Trace(QStringLiteral("CoorFrm.RecalculateSplitter: LeftWidth=%d RightWidth=%d"), m_nLeftWidth, m_nRightWidth);
    ApplyOverviewRule("RecalculateSplitter");
}

void KxCoorFrame::ApplyOverviewRule(const char* traceTag)
{
    const QList<int> rows = m_pLeftSplitter->sizes();
    // The rule gets the current rows, the remembered height and the left width. Its result is
    // written back to m_nLeftBottom, so each call builds on the one before.
    const KxCoorFrameLayout::Split split =
        KxCoorFrameLayout::OverviewRows(rows.value(0), rows.value(1), m_nLeftBottom, m_nLeftWidth);
    m_pLeftSplitter->setSizes({split.first, split.second});
    m_nLeftBottom = split.second;
    Trace(QStringLiteral("CoorFrm.") + QString::fromLatin1(traceTag) + QStringLiteral(": LeftBottom=%d"),
          m_nLeftBottom);
}

void KxCoorFrame::OnSize()
{
    // A size message can arrive while the window is still being created, when the splitter
    // pointers are null.
    if (!m_bClientCreated) return;
    m_nLeftWidth = m_pMainSplitter->sizes().value(0);
    ApplyOverviewRule("OnSize");
}

// ---- Activation, destruction, keys and commands -----------------------------------------------------------------

void KxCoorFrame::OnMDIActivate(int activate)
{
    // Recorded before the calls below, so that a repeated signal for the same state raised by them
    // is filtered out in LoadFrame's handler.
    m_bActive = activate != 0;
    if (activate) {
        Trace(QStringLiteral("CoorFrm.OnMDIActivate"));
        if (m_pMainView) m_pMainView->PrepareTaskDraw(1, nullptr);
        ActivateMainView();
        if (m_pMainFrame) {
            m_pMainFrame->ModifyToolBar(1);
            m_pMainFrame->SwitchTaskBar(0);
            m_pMainFrame->UpdateFrameMenu();
        }
    }
    // Runs for gaining and losing the activation alike. After OnFileClose m_pBase is null, so a
    // window that loses the activation while closing does not touch the released project.
    if (m_pBase) m_pBase->UpdateParameters(activate);
    ShowFloatingBars(activate != 0);
}

void KxCoorFrame::ShowFloatingBars(bool show)
{
    for (const std::unique_ptr<KxToolBar>& bar : m_bars) {
        auto* toolBar = bar ? qobject_cast<QToolBar*>(bar->GetWidget()) : nullptr;
        // Docked bars disappear with their window. A floating bar is a window of its own and would
        // otherwise stay on screen over another project.
        if (toolBar && toolBar->isFloating()) toolBar->setVisible(show);
    }
}

void KxCoorFrame::OnDestroy()
{
    KxWinApp* app = KxWinApp::Current();
    // Saved while the bars still have their windows, since the loop below destroys them. m_pInner
    // is null when LoadFrame failed to create the window, and then nothing is saved.
    if (app && m_pInner) KxBarState::Save(m_pInner, app->GetPersist(), QStringLiteral("CoorFrame"));
    for (std::unique_ptr<KxToolBar>& bar : m_bars)
        if (bar) bar->DestroyWindow();
    KxMDIChildWnd::OnDestroy();
    // The window's menu goes with it.
    if (m_pMainFrame) m_pMainFrame->UpdateFrameMenu();
}

bool KxCoorFrame::PreTranslateMessage(kxw::Msg& msg)
{
    // Messages outside this range, such as mouse and paint messages, skip the table. The range
    // includes WM_SYSKEYDOWN as well as WM_KEYDOWN.
    const bool key = msg.message >= kxm::WM_KEYDOWN && msg.message <= 0x109;
    if (key && m_pAccel && m_pAccel->TranslateAccelerator(this, msg)) return true;
    return KxMDIChildWnd::PreTranslateMessage(msg);
}

bool KxCoorFrame::OnCmdMsg(uint id, int code, kxw::CmdUI* ui, kxw::CmdHandlerInfo* info)
{
    // The first target that returns true ends the routing, so the main view can take over any
    // command listed in this class's map.
    if (m_pMainView && m_pMainView->OnCmdMsg(id, code, ui, info)) return true;
    if (KxMDIChildWnd::OnCmdMsg(id, code, ui, info)) return true;
    // An update request for a user task ends here even when UpdateUserTask returns false. Running
    // a user task has another code and goes on to the document and then to OnTaskCommand.
    if (code == kxw::CN_UPDATE_COMMAND_UI && KxUser::IsUserTask(id)) return UpdateUserTask(id, ui);
    auto* document = dynamic_cast<kxw::CmdTarget*>(GetDocument());
    if (document && document->OnCmdMsg(id, code, ui, info)) return true;
    return OnTaskCommand(id, code, ui);
}

bool KxCoorFrame::OnFileSave()
{
    auto* document = dynamic_cast<KxCoorDoc*>(GetDocument());
    // False means not handled, so OnCmdMsg can offer the command to the next target.
    if (!document) return false;
    document->OnFileSave();
    return true;
}

bool KxCoorFrame::OnFileSaveAs()
{
    auto* document = dynamic_cast<KxCoorDoc*>(GetDocument());
    if (!document) return false;
    document->OnFileSaveAs();
    return true;
}

bool KxCoorFrame::OnFileClose()
{
    auto* document = dynamic_cast<KxCoorDoc*>(GetDocument());
    auto* docTemplate = document ? dynamic_cast<KxCoorDocTemplate*>(document->GetDocTemplate()) : nullptr;
    // Without a project document or its template there is nothing to ask, and OnClose takes the
    // false as leave to destroy the window directly.
    if (!docTemplate) return false;
    if (docTemplate->OnCloseCommand(document)) {
        // The project went with its document: nothing may reach it any more.
        m_pBase = nullptr;
        // With m_bAutoDelete set, this can delete the object through PostNcDestroy. No member may
        // be used after it, which is why only the constant result follows.
        DestroyWindow();
    }
    // Also true when the document refused to close: the command was handled, and OnClose then
    // leaves the window open.
    return true;
}

void KxCoorFrame::OnClose()
{
    if (!OnFileClose()) DestroyWindow();
}

void KxCoorFrame::PostNcDestroy()
{
    // Nothing may follow the delete. The destructor clears the flag before its own DestroyWindow,
    // so this branch is not taken a second time.
    if (m_bAutoDelete) delete this;
}

// The tool bar ids near the end repeat those in CoorFrameBars. A bar added there also needs its id
// covered here, or its menu command will not reach OnToggleToolBar.
KXW_MAP(KxCoorFrame, KxMDIChildWnd)
    .on(kxm::WM_SIZE, &KxCoorFrame::OnSize)
    .on(kxm::WM_CLOSE, &KxCoorFrame::OnClose)
    .onCommand(ID_FILE_SAVE, &KxCoorFrame::OnFileSave)
    .onCommand(ID_FILE_SAVE_AS, &KxCoorFrame::OnFileSaveAs)
    .onCommand(ID_FILE_CLOSE, &KxCoorFrame::OnFileClose)
    .onCommand(kFixOverviewCommand, &KxCoorFrame::OnFixOverview)
    .onUpdateUI(kFixOverviewCommand, &KxCoorFrame::OnUpdateFixOverview)
    .onCommand(ID_FILE_PRINT, &KxCoorFrame::OnFilePrint)
    .onCommand(ID_FILE_PRINT_DIRECT, &KxCoorFrame::OnFilePrint)
    .onCommand(ID_FILE_PRINT_PREVIEW, &KxCoorFrame::OnFilePrintPreview)
    .onUpdateUI(ID_FILE_PRINT, &KxCoorFrame::OnUpdateFilePrint)
    .onUpdateUI(ID_FILE_PRINT_DIRECT, &KxCoorFrame::OnUpdateFilePrint)
    .onUpdateUI(ID_FILE_PRINT_PREVIEW, &KxCoorFrame::OnUpdateFilePrint)
    .onUpdateUI(kActiveTextPane, &KxCoorFrame::OnUpdateActivePane)
    .onUpdateUI(kResultTextPane, &KxCoorFrame::OnUpdateResultPane)
    .onCommand(kZoomAllCommand, &KxCoorFrame::OnZoomAll)
    .onUpdateUI(kZoomAllCommand, &KxCoorFrame::OnUpdateZoomAll)
    .onCommand(kZoomInCommand, &KxCoorFrame::OnZoomIn)
    .onUpdateUI(kZoomInCommand, &KxCoorFrame::OnUpdateZoomIn)
    .onCommand(kRedrawCommand, &KxCoorFrame::OnRedraw)
    .onCommand(kColorCommand, &KxCoorFrame::OnItemColor)
    .onCommand(kBiggerCommand, &KxCoorFrame::OnShowBigger)
    .onUpdateUI(kBiggerCommand, &KxCoorFrame::OnUpdateShowBigger)
    .onCommand(kSmallerCommand, &KxCoorFrame::OnShowSmaller)
    .onUpdateUI(kSmallerCommand, &KxCoorFrame::OnUpdateShowSmaller)
    .onCommand(kFullPathCommand, &KxCoorFrame::OnToggleFullPath)
    .onUpdateUI(kFullPathCommand, &KxCoorFrame::OnUpdateFullPath)
    // The edit bar, then the view, selection, computation, terrain-model and measurement bars (10011 is none).
    .onCommand(10010, &KxCoorFrame::OnToggleToolBar)
    .onUpdateUI(10010, &KxCoorFrame::OnUpdateToolBar)
    .onCommandRange(10012, 10016, &KxCoorFrame::OnToggleToolBar)
    .onUpdateUIRange(10012, 10016, &KxCoorFrame::OnUpdateToolBar);
