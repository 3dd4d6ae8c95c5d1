#include "CMainFrame.h"

#include "KxBottomTabView.h"
#include "KxCalcView.h"
#include "KxDirBar.h"
#include "KxFileView.h"
#include "KxMruBar.h"
#include "KxPrintView.h"
#include "KxSplitterWnd.h"
#include "KxTaskView.h"
#include "NkApp.h"
#include "NkStatusBar.h"
#include "dirview/KxDirCore.h"
#include "dirview/KxDirItem.h"
#include "dirview/KxDirSpace.h"
#include "dirview/ui/KxDirListCommands.h"
#include "dirview/ui/KxDirPaneWidget.h"
#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxPersFrameBase.h"
#include "platform/KxScreenInfo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <cmath>

CMainFrame::CMainFrame(NkApp& app) : m_App(app)
{
    setWindowTitle(QStringLiteral("NK"));
    setObjectName(QStringLiteral("NkMainFrame"));
}

CMainFrame::~CMainFrame()
{
    SaveState();
    delete m_pRightView.data();
    delete m_pView2.data();
    delete m_pView1.data();
    // The bars hold the panes' folder boxes, which show the pane models of the document.
    delete m_pDirBar2;
    delete m_pDirBar;
    delete m_pMruBar;
}

KxFileView* CMainFrame::GetFileView1() const
{
    return m_pView1;
}

KxFileView* CMainFrame::GetFileView2() const
{
    return m_pView2;
}

KxTaskView* CMainFrame::GetTaskView() const
{
    return m_pTaskView;
}

KxCalcView* CMainFrame::GetCalcView() const
{
    return m_pCalcView;
}

int CMainFrame::IsRightActive() const
{
    return m_ActiveSide == 2 && m_pView2 && m_ViewType == 0 ? 1 : 0;
}

void CMainFrame::Create()
{
    LoadPlacement();
    LoadSplitterSettings();
    CreatePanes();
    CreateBars();
    CreateMenus();
    FillBars();
    m_pView1->InitialUpdate();
    if (m_pView2)
        m_pView2->InitialUpdate();
    ApplyAutoRefresh();
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, [this] { OnSplitterTimer(); });
    m_pTimer->start(100);
    m_pStateTimer = new QTimer(this);
    connect(m_pStateTimer, &QTimer::timeout, this, [this] { UpdateCommandStates(); });
    m_pStateTimer->start(300);
    m_Volumes = MountedVolumes();
    m_pDeviceTimer = new QTimer(this);
    connect(m_pDeviceTimer, &QTimer::timeout, this, [this] {
        const QStringList volumes = MountedVolumes();
        if (volumes == m_Volumes)
            return;
        m_Volumes = volumes;
        OnDeviceChange();
    });
    m_pDeviceTimer->start(2000);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
    ApplyRatio();
    UpdateTabView();
    ShowViewType();
    UpdateCommandStates();
    ActivateLeftView();
}

// ---- settings ------------------------------------------------------------------------------------------------

void CMainFrame::LoadSplitterSettings()
{
    const int width = std::max(1, this->width());
    m_PaneHeight = height();
    m_LeftWidth = width * 48 / 100;
    m_RightWidth = width * 52 / 100;
    m_Ratio = double(width * 48 / 100) / width;
    if (KxPersistence* persist = m_App.GetPersist()) {
        m_pBinding = std::make_unique<KxPersistBinding>();
        persist->LoadINI(QStringLiteral("PANEHEIGHT"), &m_PaneHeight);
        persist->LoadINI(QStringLiteral("LEFTWIDTH"), &m_LeftWidth);
        persist->LoadINI(QStringLiteral("RIGHTWIDTH"), &m_RightWidth);
        persist->LoadINI(QStringLiteral("RATIO"), &m_Ratio);
        persist->LoadINI(QStringLiteral("CREATEFIRST"), &m_FirstStart);
        persist->LoadINI(QStringLiteral("AUTOREFRESH"), &m_AutoRefresh);
        persist->LoadINI(QStringLiteral("VIEWTYPE"), &m_ViewType);
        persist->LoadINI(1, QStringLiteral("Kx_Splitter"), *m_pBinding);
    }
    if (m_PaneHeight <= 0)
        m_PaneHeight = height();
    if (!(m_Ratio > 0.0 && m_Ratio < 1.0))
        m_Ratio = double(width * 48 / 100) / width;
    m_FirstStart = 0;
    // The print view asks for the printer when it comes up: a start begins with the right directory pane.
    if (m_ViewType < 0 || m_ViewType > 3 || m_ViewType == 1 || m_App.HasStartFolder(2))
        m_ViewType = 0;
}

void CMainFrame::ApplyAutoRefresh()
{
    for (KxFileView* view : {m_pView1.data(), m_pView2.data()})
        if (view && view->GetPaneWidget())
            view->GetPaneWidget()->SetAutoRefresh(m_AutoRefresh != 0);
}

void CMainFrame::SaveSplitterSettings()
{
    if (!isMinimized() && m_pOuter) {
        const QList<int> sizes = m_pOuter->sizes();
        m_PaneHeight = centralWidget() ? centralWidget()->height() : height();
        if (sizes.size() == 2) {
            m_LeftWidth = sizes[0];
            m_RightWidth = sizes[1];
        }
    }
    if (KxPersistence* persist = m_App.GetPersist(); persist && m_pBinding)
        persist->SaveINI(QStringLiteral("Kx_Splitter"), 0);
}

void CMainFrame::LoadPlacement()
{
    // A first start opens in the frame's own size at the screen's corner.
    m_Right = m_Left + 1064;
    m_Bottom = m_Top + 745;
    if (KxPersistence* persist = m_App.GetPersist()) {
        m_pPlacementBinding = std::make_unique<KxPersistBinding>();
        KxPersFrameBase::LoadPlacementKeys(persist, KxPersFrameBase::ProfileName() + QStringLiteral("-Frame"),
                                           *m_pPlacementBinding, &m_Left, &m_Top, &m_Right, &m_Bottom, &m_Maximized);
    }
    setGeometry(KxPersFrameBase::PlacementRect(m_Left, m_Top, m_Right, m_Bottom,
                                               kxw::ScreenInfo::Current().VirtualScreen()));
}

void CMainFrame::SavePlacement()
{
    KxPersistence* persist = m_App.GetPersist();
    if (!persist || !m_pPlacementBinding)
        return;
    KxPersFrameBase::ReadPlacement(this, &m_Left, &m_Top, &m_Right, &m_Bottom, &m_Maximized);
    persist->SaveINI(KxPersFrameBase::ProfileName() + QStringLiteral("-Frame"), 0);
}

void CMainFrame::SaveState()
{
    SavePlacement();
    SaveSplitterSettings();
    if (m_pView1)
        m_pView1->SaveSettings(1);
    if (m_pView2)
        m_pView2->SaveSettings(1);
    if (m_pTaskView)
        m_pTaskView->SaveSettings();
    if (m_pCalcView)
        m_pCalcView->SaveSettings();
    if (m_pMruBar)
        m_pMruBar->SaveFavourites();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    SaveState();
    QMainWindow::closeEvent(event);
}

// ---- panes and the right column ------------------------------------------------------------------------------

void CMainFrame::CreatePanes()
{
    m_pOuter = new QSplitter(Qt::Horizontal, this);
    m_pOuter->setChildrenCollapsible(false);
    m_pView1 = new KxFileView(*this, *m_Doc.GetLeftSpace(), 1, m_pOuter);
    m_pView1->setMinimumWidth(50);
    m_pRightColumn = new KxSplitterWnd(Qt::Vertical, m_pOuter);
    m_pRightColumn->setMinimumWidth(50);
    m_pRightColumn->setChildrenCollapsible(false);
    m_pView2 = new KxFileView(*this, *m_Doc.GetRightSpace(), 2, m_pRightColumn);
    m_pTabs = new KxBottomTabView(m_pRightColumn);
    m_pTabs->SetTabChangedHandler([this] { TabChanged(); });
    m_pRightColumn->setStretchFactor(0, 1);
    m_pRightColumn->setStretchFactor(1, 0);
    m_pRightColumn->SetLocked(1);
    m_pOuter->addWidget(m_pView1);
    m_pOuter->addWidget(m_pRightColumn);
    setCentralWidget(m_pOuter);
    m_Doc.LinkSpaces(0);
}

KxFileView* CMainFrame::GetActivePane()
{
    if (IsRightActive())
        return m_pView2;
    return ActivateLeftView();
}

KxFileView* CMainFrame::ActivateLeftView()
{
    m_ActiveSide = 1;
    RefreshAfterDeviceChange();
    if (m_pView1 && !m_pView1->isAncestorOf(QApplication::focusWidget()))
        m_pView1->GetPaneWidget()->GetListView()->setFocus();
    return m_pView1;
}

KxFileView* CMainFrame::ActivateRightView()
{
    if (!m_pView2)
        return nullptr;
    m_ActiveSide = 2;
    RefreshAfterDeviceChange();
    if (!m_pView2->isAncestorOf(QApplication::focusWidget()))
        m_pView2->GetPaneWidget()->GetListView()->setFocus();
    return m_pView2;
}

void CMainFrame::OnFocusChanged(QWidget* now)
{
    if (!now)
        return;
    if (m_pView1 && (m_pView1->isAncestorOf(now) || now == m_pView1->GetPaneWidget()->GetFolderBox()))
        m_ActiveSide = 1;
    else if (m_pView2 && (m_pView2->isAncestorOf(now) || now == m_pView2->GetPaneWidget()->GetFolderBox()))
        m_ActiveSide = 2;
    else
        return;
    if (KxFileView* view = m_ActiveSide == 1 ? m_pView1.data() : m_pView2.data())
        view->TakeFolder();
}

int CMainFrame::SetCurrentFolder(const QString& folder)
{
    KxFolders* folders = m_App.GetFolders();
    return folders ? folders->SetCurrentDir(folder, 1) : 0;
}

void CMainFrame::SetViewType(int type)
{
    m_ViewType = type;
    UpdateTabView();
    ShowViewType();
}

void CMainFrame::ShowViewType()
{
    if (m_ViewType < 0 || m_ViewType > 3)
        return;
    if (m_pDirBar2)
        m_pDirBar2->setVisible(m_ViewType == 0);
    if (m_pView2)
        m_pView2->setVisible(m_ViewType == 0);
    SwitchTheView();
}

void CMainFrame::SwitchTheView()
{
    m_App.Trace(QStringLiteral("MainFrm.SwitchTheView"));
    if ((m_ViewType == 3 && m_pTaskView) || (m_ViewType == 2 && m_pCalcView) || (m_ViewType == 1 && m_pPrintView))
        return;
    const bool hadFocus = m_pRightView && m_pRightView->isAncestorOf(QApplication::focusWidget());
    delete m_pRightView.data();
    QWidget* view = nullptr;
    if (m_ViewType == 3) {
        // The board of the launcher is larger than most columns: it scrolls.
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        m_pTaskView = new KxTaskView(*this);
        scroll->setWidget(m_pTaskView);
        m_pRightView = scroll;
        view = m_pTaskView;
    } else if (m_ViewType == 2) {
        m_pCalcView = new KxCalcView();
        m_pRightView = view = m_pCalcView;
    } else if (m_ViewType == 1) {
        m_pPrintView = new KxPrintView([this] {
            QStringList names;
            if (m_pView1)
                m_pView1->GetPaneSelection(names);
            return names;
        });
        m_pPrintView->SetHelpPane([bar = QPointer<NkStatusBar>(m_pStatusBar)](const QString& text) {
            if (bar)
                bar->SetPaneText(1, text);
        });
        m_pRightView = view = m_pPrintView;
    } else {
        return;
    }
    if (m_pStatusBar)
        m_pStatusBar->SetPaneText(1, QString());
    m_pRightColumn->insertWidget(0, m_pRightView);
    m_pRightColumn->setStretchFactor(0, 1);
    UpdateTabView();
    if (m_pTaskView)
        m_pTaskView->InitialUpdate();
    if (m_pCalcView)
        m_pCalcView->InitialUpdate();
    if (hadFocus || m_ActiveSide == 2)
        view->setFocus();
}

KxPrintView* CMainFrame::GetPrintView() const
{
    return m_pPrintView;
}

void CMainFrame::TabChanged()
{
    const int type = m_pTabs->GetCurSel();
    if (type == m_ViewType)
        return;
    m_App.Trace(QStringLiteral("MainFrm.TabChanged: OldViewType=%d NewViewType=%d"), m_ViewType, type);
    m_ViewType = type;
    ShowViewType();
}

void CMainFrame::UpdateTabView()
{
    if (!m_pRightColumn || !m_pTabs)
        return;
    const int tabHeight = m_pTabs->GetTabHeight();
    const int h = tabHeight > 0 ? tabHeight + 2 : 20;
    const QList<int> sizes = m_pRightColumn->sizes();
    const int total = sizes.size() == 2 ? sizes[0] + sizes[1] : m_pRightColumn->height();
    m_pTabs->setFixedHeight(h);
    m_pRightColumn->setSizes({std::max(0, total - h), h});
    m_pTabs->SetCurSel(m_ViewType);
}

void CMainFrame::RefreshPanes()
{
    const int side = m_ActiveSide;
    for (KxFileView* view : {m_pView1.data(), m_pView2.data()})
        if (view)
            view->GetCommands()->RunCommand(2072);
    if (side == 2)
        ActivateRightView();
    else
        ActivateLeftView();
}

void CMainFrame::SelectNamesInPane(KxDirSpace& space, const QStringList& names)
{
    KxDirCore& core = *space.GetDirCore();
    core.OnDeselectAll();
    int first = -1;
    for (const QString& name : names) {
        const QString fileName = QFileInfo(name).fileName();
        if (fileName.isEmpty())
            continue;
        for (int row = 0; row < core.GetItemCount(); ++row) {
            const tagITEMINFO* item = core.GetItem(row);
            if (!item || item->FileName != fileName)
                continue;
            core.SetSelected(row, 1);
            if (first < 0)
                first = row;
        }
    }
    if (first >= 0)
        core.SetItemFocus(first, 0);
    for (KxFileView* view : {m_pView1.data(), m_pView2.data()}) {
        if (!view || &view->GetDirSpace() != &space)
            continue;
        view->GetPaneWidget()->ShowPane();
        if (first >= 0) {
            QTreeView* list = view->GetPaneWidget()->GetListView();
            list->scrollTo(list->model()->index(first, 0), QAbstractItemView::PositionAtCenter);
        }
    }
}

// ---- sizes ---------------------------------------------------------------------------------------------------

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    ApplyRatio();
    UpdateTabView();
}

void CMainFrame::ApplyRatio()
{
    if (!m_pOuter)
        return;
    const int width = m_pOuter->width() > 0 ? m_pOuter->width() : this->width();
    const int handle = m_pOuter->handleWidth();
    int left = int(std::trunc((width - handle) * m_Ratio));
    left = std::clamp(left, 50, std::max(50, width - handle - 50));
    const int right = std::max(50, width - handle - left);
    m_pOuter->setSizes({left, right});
    if (m_pStatusBar)
        m_pStatusBar->SetPaneWidths(left, right);
}

void CMainFrame::OnSplitterTimer()
{
    if (!m_pOuter)
        return;
    const QList<int> sizes = m_pOuter->sizes();
    const int width = m_pOuter->width() - m_pOuter->handleWidth();
    if (sizes.size() != 2 || width <= 0 || sizes[0] == m_LeftWidth)
        return;
    const double x = double(sizes[0]) / width;
    if (std::abs(x - m_Ratio) <= 0.005)
        return;
    m_LeftWidth = sizes[0];
    m_RightWidth = sizes[1];
    m_Ratio = x;
    if (m_pStatusBar)
        m_pStatusBar->SetPaneWidths(sizes[0], sizes[1]);
}
