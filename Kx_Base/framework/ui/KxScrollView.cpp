// KxScrollView: scaled scroll bars, scrolling by code, the viewport widget and the view's auto-scroll.

#include "framework/ui/KxScrollView.h"

#include "framework/ui/KxHelp.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxMessages.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

using namespace kxw;

/// The view's widget: paints through OnPrepareDC/OnDraw, turns bar actions into scroll messages and
/// hands the left button to the view.
class KxScrollView::Area : public QAbstractScrollArea
{
public:
    explicit Area(KxScrollView& view) : m_view(view)
    {
        setFocusPolicy(Qt::StrongFocus);
        QObject::connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
                         [this](int action) { m_view.OnBarAction(false, action); });
        QObject::connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
                         [this](int action) { m_view.OnBarAction(true, action); });
    }

protected:
    bool viewportEvent(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Paint: {
            QPainter painter(viewport());
            m_view.OnPrepareDC(&painter, false);
            m_view.OnDraw(&painter);
            return true;
        }
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                m_view.OnLButtonDown();
            return true;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                m_view.OnLButtonUp();
            return true;
        default:
            return QAbstractScrollArea::viewportEvent(event);
        }
    }
    // Scrolling is the view's: the bars' own value changes do not move the viewport.
    void scrollContentsBy(int, int) override {}

private:
    KxScrollView& m_view;
};

KxScrollView::KxScrollView() : m_pApp(KxWinApp::Current())
{
}

KxScrollView::~KxScrollView() = default;

template <class... A>
void KxScrollView::Trace(const QString& format, const A&... args) const
{
    if (m_pApp && IsKxWinApp() && m_pApp->GetTraceMode())
        m_pApp->Trace(format, args...);
}

bool KxScrollView::CreateView(Wnd* parent, int id)
{
    m_area = new Area(*this);
    if (!Create(m_area, parent, id)) {
        m_area = nullptr;
        return false;
    }
    return true;
}

QSize KxScrollView::ClientSize() const
{
    return m_area && IsWindow() ? m_area->viewport()->size() : QSize(0, 0);
}

int KxScrollView::GetScrollLimit(bool vertical) const
{
    if (!m_area || !IsWindow())
        return 0;
    return (vertical ? m_area->verticalScrollBar() : m_area->horizontalScrollBar())->maximum();
}

void KxScrollView::SetScrollSizes(int, QSize total, QSize page, QSize line)
{
    m_TotalSize = total;
    m_PageSize = page;
    m_LineSize = line;
    m_Scale = std::max(total.width() / kMaxBarRange + 1, total.height() / kMaxBarRange + 1);
    Trace(QStringLiteral("ScrlView::SetScrollSizes: m_Scale=%d"), m_Scale);
    if (!m_area || !IsWindow())
        return;
    // The bars as the platform's scroll view sets them: range of the extent, page of the window.
    const QSize client = ClientSize() / m_Scale;
    const QSize bars = total / m_Scale;
    QScrollBar* h = m_area->horizontalScrollBar();
    QScrollBar* v = m_area->verticalScrollBar();
    const QSignalBlocker blockH(h), blockV(v);
    h->setRange(0, std::max(0, bars.width() - client.width()));
    v->setRange(0, std::max(0, bars.height() - client.height()));
    h->setPageStep(std::max(1, client.width()));
    v->setPageStep(std::max(1, client.height()));
    h->setSingleStep(std::max(1, line.width() / m_Scale));
    v->setSingleStep(std::max(1, line.height() / m_Scale));
}

void KxScrollView::ScrollToPosition(QPoint point)
{
    if (m_Scale <= 0)
        return;  // SetScrollSizes has not been called
    const QSize client = ClientSize();
    int x = point.x() < 0 ? 0 : std::min(point.x(), m_TotalSize.width() - client.width() + 1);
    int y = point.y() < 0 ? 0 : std::min(point.y(), m_TotalSize.height() - client.height() + 1);
    if (m_area && IsWindow()) {
        QScrollBar* h = m_area->horizontalScrollBar();
        QScrollBar* v = m_area->verticalScrollBar();
        const QSignalBlocker blockH(h), blockV(v);
        h->setSliderPosition(std::min(x / m_Scale, h->maximum()));
        h->setValue(h->sliderPosition());
        v->setSliderPosition(std::min(y / m_Scale, v->maximum()));
        v->setValue(v->sliderPosition());
        m_area->viewport()->scroll(m_HugePos.x() - x, m_HugePos.y() - y);
    }
    m_HugePos = QPoint(x, y);
}

void KxScrollView::OnPrepareDC(QPainter* painter, bool printing)
{
    if (painter && !printing)
        painter->translate(-m_HugePos);
}

void KxScrollView::OnDraw(QPainter*)
{
}

int KxScrollView::ScrollStep(int pos, int code, int window)
{
    const auto page = static_cast<qint16>(window * 8 / 10);
    const auto line = static_cast<qint16>(page / 20);
    switch (code) {
    case kxm::SB_LINEUP:
        return pos - line;
    case kxm::SB_LINEDOWN:
        return pos + line;
    case kxm::SB_PAGEUP:
        return pos - page;
    case kxm::SB_PAGEDOWN:
        return pos + page;
    default:
        return pos;
    }
}

void KxScrollView::OnHScroll(int code, unsigned thumbPos)
{
    QPoint pos = m_HugePos;
    if (code == kxm::SB_THUMBTRACK || code == kxm::SB_THUMBPOSITION)
        pos.setX(GetHugePos(thumbPos));
    else
        pos.setX(ScrollStep(pos.x(), code, ClientSize().width()));
    ScrollToPosition(pos);
}

void KxScrollView::OnVScroll(int code, unsigned thumbPos)
{
    QPoint pos = m_HugePos;
    if (code == kxm::SB_THUMBTRACK || code == kxm::SB_THUMBPOSITION)
        pos.setY(GetHugePos(thumbPos));
    else
        pos.setY(ScrollStep(pos.y(), code, ClientSize().height()));
    ScrollToPosition(pos);
}

void KxScrollView::OnHScrollMsg(WPARAM wParam)
{
    OnHScroll(int(LoWord(qint64(wParam))), HiWord(qint64(wParam)));
}

void KxScrollView::OnVScrollMsg(WPARAM wParam)
{
    OnVScroll(int(LoWord(qint64(wParam))), HiWord(qint64(wParam)));
}

int KxScrollView::ScrollCodeOfAction(int sliderAction)
{
    switch (sliderAction) {
    case QAbstractSlider::SliderSingleStepSub:
        return kxm::SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd:
        return kxm::SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return kxm::SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return kxm::SB_PAGEDOWN;
    case QAbstractSlider::SliderMove:
        return kxm::SB_THUMBTRACK;
    default:
        return -1;
    }
}

void KxScrollView::OnBarAction(bool vertical, int action)
{
    QScrollBar* bar = vertical ? m_area->verticalScrollBar() : m_area->horizontalScrollBar();
    const int code = ScrollCodeOfAction(action);
    if (code >= 0)
        SendMessage(vertical ? kxm::WM_VSCROLL : kxm::WM_HSCROLL,
                    MakeWParam(uint(code), uint(std::max(0, bar->sliderPosition()))));
    // The bar shows the view's position, not the one it computed itself.
    const int mine = (vertical ? m_HugePos.y() : m_HugePos.x()) / std::max(1, m_Scale);
    bar->setSliderPosition(std::min(mine, bar->maximum()));
}

void KxScrollView::OnLButtonDown()
{
    if (!IsWindow())
        return;
    SetTimer(kAutoScrollTimer, kAutoScrollPeriodMs);
    const QRect client(m_area->viewport()->mapToGlobal(QPoint(0, 0)), ClientSize());
    ProcessAutoScroll(&client, this, kAutoScrollMargin);
}

void KxScrollView::OnLButtonUp()
{
    KillTimer(kAutoScrollTimer);
}

void KxScrollView::OnTimer(uint id)
{
    if (id == kAutoScrollTimer)
        ProcessAutoScroll(nullptr, nullptr, kAutoScrollMargin);
}

void KxScrollView::OnHelp()
{
    KxHelp::ShowHelp(m_HelpID);
}

int KxScrollView::OnHelpInfo()
{
    OnHelp();
    return 1;
}

KXW_MAP(KxScrollView, Wnd)
    .onCommand(kHelpCommand, &KxScrollView::OnHelp)
    .onCommand(kHelpTotalCommand, &KxScrollView::OnHelp)
    .on(kxm::WM_HELP, &KxScrollView::OnHelpInfo)
    .on(kxm::WM_HSCROLL, &KxScrollView::OnHScrollMsg)
    .on(kxm::WM_VSCROLL, &KxScrollView::OnVScrollMsg)
    .onTimer(&KxScrollView::OnTimer);
