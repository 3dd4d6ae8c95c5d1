// KxDrawCtrl: the drawing control of the dialogs - placeholder replacement, its own sheet and settings, its paint
// and its print job, the lock of the task bar.

#include "engine/ui/KxDrawCtrl.h"

#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "data/KxOverFrameLink.h"
#include "engine/ui/KxDrawCtrlEvents.h"
#include "engine/ui/KxDrawCtrlMouse.h"
#include "platform/KxDC.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"

#include <QFrame>
#include <QGridLayout>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>
#include <cmath>

namespace
{
/// Controls alive; the task bar is locked while there is one.
int g_drawCtrlLive = 0;
/// A sheet size or scale that differs by more than this is taken over by the paint.
constexpr double kDrawCtrlFollowTolerance = 1e-8;
/// The sheet is a little larger than asked, so that elements on its edge are inside.
constexpr double kDrawCtrlSheetMargin = 1e-5;
/// Update hint of a redraw of the contents.
constexpr std::intptr_t kDrawCtrlContentsHint = 4;

void DrawCtrlLockTaskBar(int lock)
{
    if (KxOverFrameLink* frame = KxOverFrameLink::Get()) frame->LockTaskBar(lock);
}
} // namespace

KxDrawCtrl::KxDrawCtrl()
{
    m_crBackground = 0xFFFFFF;
    if (g_drawCtrlLive++ == 0) DrawCtrlLockTaskBar(1);
    m_bHoldsTaskBar = true;
}

KxDrawCtrl::~KxDrawCtrl()
{
    delete m_pMouseFilter.data();
    delete m_pEventsFilter.data();
    ReleaseTaskBar();
    DropPane();
    // A task works on the sheet this control may own: it goes first.
    DropTasks();
    // The engine's pointers go before the objects they point to.
    m_pSheet = nullptr;
    m_pDrawData = nullptr;
}

int KxDrawCtrl::GetLiveCount()
{
    return g_drawCtrlLive;
}

void KxDrawCtrl::ReleaseTaskBar()
{
    if (!m_bHoldsTaskBar) return;
    m_bHoldsTaskBar = false;
    if (--g_drawCtrlLive == 0) DrawCtrlLockTaskBar(0);
}

void KxDrawCtrl::OnDestroy()
{
    ReleaseTaskBar();
    DropPane();
    KxDrawCore::OnDestroy();
}

void KxDrawCtrl::DropPane()
{
    if (!m_pPane) return;
    // The bars go with the pane, after the window it holds.
    SetScrollBarCtrls(nullptr, nullptr);
    m_pPane->deleteLater();
    m_pPane = nullptr;
}

QFrame* KxDrawCtrl::MakePane(QWidget* parent, std::uint32_t exStyle, int bScrollBars)
{
    const bool edge = exStyle & (kExClientEdge | kExStaticEdge);
    if (!edge && !bScrollBars) return nullptr;
    auto* pane = new QFrame(parent);
    // The client edge is the two-pixel sunken panel of the dialogs, the static edge a one-pixel sunken line.
    if (exStyle & kExClientEdge)
        pane->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    else if (edge)
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* layout = new QGridLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return pane;
}

void KxDrawCtrl::PlaceInPane(QWidget* widget, int bScrollBars)
{
    auto* layout = static_cast<QGridLayout*>(m_pPane->layout());
    layout->addWidget(widget, 0, 0);
    if (!bScrollBars) return;
    auto* hBar = new QScrollBar(Qt::Horizontal, m_pPane);
    auto* vBar = new QScrollBar(Qt::Vertical, m_pPane);
    hBar->setFocusPolicy(Qt::NoFocus);
    vBar->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(vBar, 0, 1);
    layout->addWidget(hBar, 1, 0);
    // The engine's input connects the bars when it is attached.
    SetScrollBarCtrls(hBar, vBar);
}

bool KxDrawCtrl::Initialize(int placeholderId, kxw::Wnd* dialog, std::uint32_t exStyle, int bTransparent,
                            int bScrollBars)
{
    kxw::Trace(QStringLiteral("DrawCtrl.Initialize"));
    kxw::Wnd* placeholder = dialog ? dialog->GetDlgItem(placeholderId) : nullptr;
    QWidget* old = placeholder ? placeholder->GetWidget() : nullptr;
    if (!old || !dialog->GetWidget()) return false;
    const QRect rect = old->geometry();
    m_bScrollBars = bScrollBars;
    m_pPane = MakePane(old->parentWidget(), exStyle, bScrollBars);
    auto* widget = new QWidget(m_pPane ? static_cast<QWidget*>(m_pPane) : old->parentWidget());
    widget->setObjectName(QStringLiteral("KxDraw"));
    if (!Create(widget, dialog, placeholderId)) {
        delete widget;
        delete m_pPane;
        return false;
    }
    QWidget* outer = m_pPane ? static_cast<QWidget*>(m_pPane) : widget;
    outer->setGeometry(rect);
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->setMouseTracking(true);
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    // The control takes the placeholder's place in the stacking and in the tab order.
    outer->stackUnder(old);
    QWidget::setTabOrder(old, widget);
    placeholder->DestroyWindow();
    outer->setAttribute(Qt::WA_TransparentForMouseEvents, bTransparent != 0);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents, bTransparent != 0);
    if (m_pPane) PlaceInPane(widget, bScrollBars);
    outer->show();
    InitView();
    m_bTransparent = bTransparent;
    m_pOwnerWnd = dialog;
    // The keys reach the control's own filter after the engine's, the presses before it.
    m_pEventsFilter = new KxDrawCtrlEvents(this, widget);
    widget->installEventFilter(m_pEventsFilter);
    AttachInput();
    m_pMouseFilter = new KxDrawCtrlMouse(this, widget);
    widget->installEventFilter(m_pMouseFilter);
    return true;
}

KxDrawData* KxDrawCtrl::GetDrawData()
{
    if (!m_ownedData) m_ownedData = std::make_unique<KxDrawData>(KxCoreServices::Get());
    m_pDrawData = m_ownedData.get();
    return m_pDrawData;
}

void KxDrawCtrl::SetBkColor(std::uint32_t colour)
{
    if (!m_pDrawData) return;
    m_crBackground = colour;
    RefreshView(kDrawCtrlContentsHint, 0, nullptr);
}

KxDrawSheet* KxDrawCtrl::StartSheet(const double params[8], int bModified, int bClear)
{
    if (!m_ownedSheet) {
        KxDrawData* data = GetDrawData();
        if (!data) return nullptr;
        m_dPlanW = params[6] + kDrawCtrlSheetMargin;
        m_dPlanH = params[7] + kDrawCtrlSheetMargin;
        m_ownedSheet = std::make_unique<KxDrawSheet>(m_dPlanW, m_dPlanH, data, 0u, QString());
        m_pSheet = m_ownedSheet.get();
    }
    m_pSheet->Start(params, bModified, 0, 1);
    if (bClear) m_pSheet->DeleteContents(1);
    return m_pSheet;
}

void KxDrawCtrl::CloseSheet()
{
    if (!m_pSheet) return;
    m_pSheet->Close();
    UpdateClientRect();
    m_pSheet->GetSize(&m_dPlanW, &m_dPlanH);
    m_xPlanScale = m_pSheet->GetHzScale();
    m_yPlanScale = m_pSheet->GetVtScale();
    CalcZoomFactors();
}

void KxDrawCtrl::RefreshView(std::intptr_t hint, int all, const KxRect* rect)
{
    kxw::Trace(QStringLiteral("DrawCtrl.RefreshView: lHint=%1 m_bPrinting=%2").arg(hint).arg(m_bPrinting));
    KxDrawCore::RefreshView(hint, all, rect);
}

// The running task's redraw requests and its end reach the control as they reach a drawing view.
KXW_MAP(KxDrawCtrl, kxw::Wnd)
    .on(kxm::TaskDraw, &KxDrawCtrl::OnTaskDraw)
    .on(kxm::TaskEnded, &KxDrawCtrl::OnTaskDialogEnded);

std::intptr_t KxDrawCtrl::OnTaskDraw(int mode, const KxRect* rect)
{
    if (m_pTaskDialog) PrepareTaskDraw(mode, rect);
    return 0;
}

void KxDrawCtrl::OnPaint(const QRect& paintRect)
{
    QWidget* widget = GetWidget();
    if (!m_pDrawData || !widget) return;
    kxw::Trace(QStringLiteral("DrawCtrl.OnPaint: rcInvalid=%1 %2 %3 %4")
                   .arg(paintRect.left())
                   .arg(paintRect.top())
                   .arg(paintRect.right())
                   .arg(paintRect.bottom()));
    QPainter painter(widget);
    painter.setClipRect(paintRect);
    kxw::DC dc(&painter);
    OnPrepareDC(&dc, nullptr);
    if (m_bPrinting) return;
    OnDraw(&dc);
    PaintTaskOverlay(&dc);
}

void KxDrawCtrl::FollowSheet()
{
    double width = 0.0;
    double height = 0.0;
    m_pSheet->GetSize(&width, &height);
    const bool changed = std::fabs(width - m_dPlanW) > kDrawCtrlFollowTolerance ||
                         std::fabs(height - m_dPlanH) > kDrawCtrlFollowTolerance ||
                         std::fabs(m_pSheet->GetHzScale() - m_xPlanScale) > kDrawCtrlFollowTolerance ||
                         std::fabs(m_pSheet->GetVtScale() - m_yPlanScale) > kDrawCtrlFollowTolerance;
    if (!changed) return;
    m_dPlanW = width;
    m_dPlanH = height;
    m_xPlanScale = m_pSheet->GetHzScale();
    m_yPlanScale = m_pSheet->GetVtScale();
    UpdateClientRect();
    CalcZoomFactors();
    UpdateScrollSizes();
    ScrollToPosition(QPoint(0, 0), 0, 1);
}

void KxDrawCtrl::OnDraw(kxw::DC* dc)
{
    if (!dc || !m_pDrawData || (m_bPrinting && !dc->IsPrinting())) return;
    m_bPrinting = dc->IsPrinting() ? 1 : 0;
    const bool contents = m_pSheet && (m_pSheet->HasElements(1) || m_pTaskDialog);
    if (contents && !m_bPrinting) FollowSheet();
    if (!contents || !PrepareResources(dc)) {
        DrawBackground(dc);
        m_bEraseBkgnd = 1;
        return;
    }
    DrawBackground(dc);
    // The control draws its sheet whole on every paint (it is small); the overlays follow the elements.
    DrawContents(m_pSheet, dc, nullptr, 0, nullptr);
    DrawContents(m_pSheet, dc, nullptr, 1, nullptr);
    ResetResources();
    m_bEraseBkgnd = 1;
}

bool KxDrawCtrl::OnPreparePrinting(KxPrintInfo* info)
{
    if (!m_pSheet) return false;
    m_arrPrnSheets.clear();
    m_arrPrnSheets.push_back(m_pSheet);
    return KxDrawCore::OnPreparePrinting(info);
}

void KxDrawCtrl::OnEditActiveElement()
{
    if (m_pSheet && m_pSheet->GetFocusElement()) EditElement(m_pSheet->GetFocusElement(), 0.0, 0.0, 0);
}

void KxDrawCtrl::OnEditProperties()
{
    if (!m_pSheet || m_pSheet->GetSelectedCount(nullptr, 0, 0) == 0) return;
    if (tagDRAWDESC* focus = m_pSheet->GetFocusElement()) {
        EditElement(focus, 0.0, 0.0, 0);
        return;
    }
    ChangeProperties();
}
