// KxEditCore: the painted caret and the insertion mark, the scroll bars and the vertical scroll codes, the
// size, focus, timer and Alt-code handling, the check for a file changed outside and the replay mode.

#include "editor/ui/KxEditCore.h"

#include "editor/ui/KxEditMouse.h"

#include "editor/KxEditBase.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxScrollView.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxMessages.h"
#include "platform/KxWnd.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>
#include <algorithm>
#include <limits>

namespace KxEditCoreScrollNames
{
constexpr unsigned kReloadHelp = 1100;
constexpr unsigned kWarningPicture = 1090;
constexpr int kAutoScrollBorder = 10;
constexpr int kInitialRange = 500;

int ToInt(std::int64_t value)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace KxEditCoreScrollNames

// ---- caret -----------------------------------------------------------------------------------------

void KxEditCore::ShowCaret()
{
    if (m_CaretHideCount > 0) --m_CaretHideCount;
    if (m_CaretHideCount > 0) return;
    m_bCaretBlinkOn = 1;
    if (m_CaretTimer.interval() > 0 && !m_CaretTimer.isActive()) m_CaretTimer.start();
    InvalidateCaret();
}

void KxEditCore::HideCaret()
{
    if (m_CaretHideCount++ > 0) return;
    m_CaretTimer.stop();
    InvalidateCaret();
}

int KxEditCore::IsCaretVisible() const
{
    return m_CaretHideCount == 0 && m_bCaretBlinkOn && m_CaretWidth > 0 && m_CaretHeight > 0 && !m_bReplaying ? 1 : 0;
}

void KxEditCore::BlinkCaret()
{
    m_bCaretBlinkOn = m_bCaretBlinkOn ? 0 : 1;
    InvalidateCaret();
}

void KxEditCore::InvalidateCaret()
{
    if (m_CaretWidth > 0 && m_CaretHeight > 0) update(QRect(m_CaretDrawPos, QSize(m_CaretWidth, m_CaretHeight)));
}

void KxEditCore::PaintCaret(QPainter& painter)
{
    if (m_bInsertMark) {
        const QRect cell = InsertMarkRect();
        const int x = cell.left() + 3;
        const int y = cell.top();
        const QPolygon triangle(
            {QPoint(x, y + m_LineHeight / 2), QPoint(x + 3, y + m_LineHeight), QPoint(x - 3, y + m_LineHeight)});
        painter.save();
        painter.setPen(ToQColor(EditParam(22)));
        painter.setBrush(ToQColor(EditParam(22)));
        painter.drawPolygon(triangle);
        painter.restore();
    }
    if (!IsCaretVisible()) return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.fillRect(QRect(m_CaretDrawPos, QSize(m_CaretWidth, m_CaretHeight)), Qt::white);
    painter.restore();
}

void KxEditCore::UpdateCaretPos()
{
    using KxEditCoreScrollNames::ToInt;
    if (m_bReplaying || (m_pBase && m_pBase->GetReadOnly())) return;
    HideCaret();
    const int64 column = m_VirtualCol ? m_VirtualCol : m_Col;
    const int64 x = m_LeftMargin + (column - m_LeftCol) * m_CharWidth;
    const int64 y = (m_Line - m_TopLine) * m_LineHeight + m_CharHeight + m_TopMargin - m_CaretHeight;
    m_CaretX = ToInt(x);
    m_CaretY = ToInt(y);
    const bool inside = m_LeftMargin <= x && x <= ClientRight() && m_TopMargin <= y && y <= ClientBottom();
    if (inside) {
        m_CaretDrawPos = QPoint(m_CaretX - m_OnePoint, m_CaretY);
        if (m_bCaretHidden) {
            m_bCaretHidden = 0;
            ShowCaret();
        }
    } else if (!m_bCaretHidden) {
        m_bCaretHidden = 1;
        HideCaret();
    }
    ShowCaret();
}

QRect KxEditCore::InsertMarkRect() const
{
    const int64 column = m_VirtualCol ? m_VirtualCol : m_Col;
    const int64 x = m_LeftMargin + (column - m_LeftCol) * m_CharWidth;
    const int64 y = m_TopMargin + (m_Line - m_TopLine) * m_LineHeight;
    return QRect(KxEditCoreScrollNames::ToInt(x) - 3, KxEditCoreScrollNames::ToInt(y), 7, m_LineHeight + 1);
}

void KxEditCore::ShowInsertMark(int show)
{
    if (!m_pBase) return;
    if (m_Col < m_VirtualCol) {
        ReplaceRange(m_Line, m_Col, m_Line, m_Col, nullptr, m_VirtualCol - m_Col, 1, nullptr);
        const int64 x = m_LeftMargin + (m_Col - m_LeftCol) * m_CharWidth;
        const int64 y = m_TopMargin + (m_Line - m_TopLine) * m_LineHeight;
        update(QRect(KxEditCoreScrollNames::ToInt(x), KxEditCoreScrollNames::ToInt(y), ClientRight(), m_LineHeight));
        UpdateViews(~m_Line);
        m_Col = m_VirtualCol;
    }
    GotoLineCol(m_Line, m_Col, 1, 1);
    const QRect cell = InsertMarkRect();
    const int x = cell.left() + 3;
    const bool inside = x >= m_LeftMargin && x <= ClientRight() && cell.top() <= ClientBottom();
    m_bInsertMark = show && inside ? 1 : 0;
    update(cell);
}

// ---- scroll bars -----------------------------------------------------------------------------------

void KxEditCore::SetScrollBars(QScrollBar* horizontal, QScrollBar* vertical)
{
    m_pHBar = horizontal;
    m_pVBar = vertical;
    for (QScrollBar* bar : {horizontal, vertical}) {
        if (!bar) continue;
        bar->setSingleStep(1);
        QObject::connect(bar, &QAbstractSlider::actionTriggered, this,
                         [this, bar](int action) { OnScrollBarAction(bar, action); });
    }
}

void KxEditCore::ApplyScrollInfo(QScrollBar* bar, const ScrollInfo& info, int maxPos, int pos)
{
    if (!bar) return;
    m_bSettingBars = 1;
    bar->setRange(0, std::max(maxPos, 0));
    bar->setPageStep(std::max(info.page, 1));
    bar->setValue(pos);
    bar->setEnabled(!info.disabled);
    m_bSettingBars = 0;
}

void KxEditCore::OnScrollBarAction(QScrollBar* bar, int action)
{
    if (m_bSettingBars) return;
    const bool vertical = bar == m_pVBar;
    unsigned code = 8;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        code = 0;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        code = 1;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = 2;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = 3;
        break;
    case QAbstractSlider::SliderMove:
        code = 5;
        break;
    default:
        return;
    }
    if (vertical) {
        OnVScroll(code, static_cast<unsigned>(bar->sliderPosition()));
        bar->setSliderPosition(m_ScrollMap.ToPos(m_TopLine));
        return;
    }
    Mouse().OnHScroll(code, bar->sliderPosition());
    bar->setSliderPosition(KxEditCoreScrollNames::ToInt(m_LeftCol));
}

void KxEditCore::UpdateHScroll(int initial)
{
    using namespace KxEditCoreScrollNames;
    if (!m_bHScrollBar) return;
    const int64 page = m_CharWidth > 0 ? (ClientRight() - m_LeftMargin) / m_CharWidth : 0;
    const int64 longest = m_pBase ? m_pBase->MaxLineLen() : 0;
    ScrollInfo info;
    info.page = ToInt(page);
    info.pos = ToInt(m_LeftCol);
    info.max = initial ? kInitialRange : ToInt(page / 2 + longest);
    info.disabled = info.page > info.max - info.min;
    m_HScrollInfo = info;
    ApplyScrollInfo(m_pHBar, info, info.max - info.page + 1, info.pos);
}

void KxEditCore::UpdateVScroll(int initial, int post)
{
    using namespace KxEditCoreScrollNames;
    if (!m_bVScrollBar) return;
    const int64 visible = m_LineHeight > 0 ? (ClientBottom() - m_TopMargin) / m_LineHeight : 0;
    const int64 lines = m_pBase ? m_pBase->LinesInDoc() : 0;
    m_ScrollFactor = KxEditScrollMap::Factor(lines);
    const int64 page = visible / m_ScrollFactor;
    int64 maximum = (lines + visible / 2) / m_ScrollFactor;
    const int64 furthest = std::min((maximum - page + 1) * m_ScrollFactor, std::max<int64>(lines - 1, 0));
    m_ScrollMap.Set(std::max(furthest, m_TopLine), m_ScrollFactor);
    const int pos = ToInt(m_TopLine / m_ScrollFactor);
    if (page >= maximum && pos > 0) maximum = page + 1;
    if (initial) maximum = kInitialRange;
    ScrollInfo info;
    info.page = ToInt(page);
    info.pos = pos;
    info.max = ToInt(maximum);
    info.disabled = info.page > info.max - info.min;
    m_VScrollInfo = info;
    ApplyScrollInfo(m_pVBar, info, m_ScrollMap.MaxPos(), m_ScrollMap.ToPos(m_TopLine));
    if (!post || !m_pApp) return;
    if (kxw::Wnd* frame = m_pApp->GetMainFrame()) frame->PostMessage(kxm::EditViewScrolled, 0, WindowLParam());
}

void KxEditCore::OnVScroll(unsigned code, unsigned position)
{
    if (code > 5) return;
    const int64 visible = m_LineHeight > 0 ? (ClientBottom() - m_TopMargin) / m_LineHeight : 0;
    const int64 page = visible * EditParam(5) / 100;
    int64 distance = 0;
    switch (code) {
    case 0:
        distance = -1;
        break;
    case 1:
        distance = 1;
        break;
    case 2:
        distance = -page;
        break;
    case 3:
        distance = page;
        break;
    default:
        distance = m_ScrollMap.ToLine(position) - m_TopLine;
        break;
    }
    LineScroll(distance, 0, 0, 1);
}

int KxEditCore::OnScroll(unsigned code, unsigned /*position*/, int doScroll)
{
    const unsigned horizontal = code & 0xFF;
    const unsigned vertical = (code >> 8) & 0xFF;
    const int64 longest = m_pBase ? m_pBase->MaxLineLen() : 0;
    const int64 lastLine = m_pBase ? m_pBase->LinesInDoc() : 0;
    int canHorizontal = 0;
    if (horizontal == 0) canHorizontal = m_LeftCol > 0;
    if (horizontal == 1) canHorizontal = m_LeftCol < longest;
    int canVertical = 0;
    if (vertical == 0) canVertical = m_TopLine > 0;
    if (vertical == 1) canVertical = m_Line < lastLine;
    if (doScroll && canHorizontal) LineScroll(0, horizontal == 0 ? -1 : 1, 0, 1);
    if (doScroll && canVertical) OnVScroll(vertical, 0);
    if (vertical <= 1) return canVertical;
    if (horizontal <= 1) return canHorizontal;
    return 0;
}

void KxEditCore::ShowScrollBars(int horizontal, int vertical)
{
    m_bHScrollBar = horizontal;
    m_bVScrollBar = vertical;
    if (m_pHBar) m_pHBar->setVisible(horizontal != 0);
    if (m_pVBar) m_pVBar->setVisible(vertical != 0);
}

// ---- window events ---------------------------------------------------------------------------------

void KxEditCore::OnSize(int /*type*/, int width, int height)
{
    m_ClientRect = QRect(0, 0, width, height);
    UpdateHScroll(0);
    UpdateVScroll(0, 1);
}

void KxEditCore::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize(0, width(), height());
}

void KxEditCore::SetAvoidWindow(QWidget* window, int columns)
{
    if (!window) return;
    const QPoint topLeft = mapFromGlobal(window->mapToGlobal(QPoint(0, 0)));
    m_AvoidRect = QRect(topLeft, window->size());
    m_AvoidCols = columns;
}

void KxEditCore::PrepareDrag()
{
    m_bDragTimer = 1;
    grabMouse();
    m_DragTimer.start();
    const QRect screen(mapToGlobal(QPoint(0, 0)), m_ClientRect.size());
    KxScrollView::ProcessAutoScroll(&screen, kxw::Wnd::FromWidgetOrAncestor(this),
                                    KxEditCoreScrollNames::kAutoScrollBorder);
}

void KxEditCore::ReleaseDrag()
{
    m_bDragTimer = 0;
    releaseMouse();
    m_DragTimer.stop();
}

void KxEditCore::OnTimer(unsigned id)
{
    if (id == kDragTimer) {
        if (!m_bDragTimer) {
            m_DragTimer.stop();
            return;
        }
        KxScrollView::ProcessAutoScroll(nullptr, nullptr, 0);
        return;
    }
    if (id != kDocChangeTimer || !m_pBase || m_pBase->DidDocChange() != 1) return;
    QWidget* main = m_pApp && m_pApp->GetMainFrame() ? m_pApp->GetMainFrame()->GetWidget() : nullptr;
    if (main && main->isMinimized()) QApplication::alert(main);
}

void KxEditCore::ReloadChangedDoc()
{
    using namespace KxEditCoreScrollNames;
    if (!m_pBase || m_pBase->DidDocChange() != 1) return;
    m_pBase->ClearDocChange();
    const QString name = m_pBase->GetDocName();
    const QString text =
        m_pBase->GetModified()
            ? QStringLiteral("Die Datei %s wurde außen geändert.\n\nHinweis: Diese Meldung erscheint auch, wenn Sie "
                             "TAVERO zweimal geöffnet haben und dieselbe Datei bearbeiten.\n\nWollen Sie die Datei "
                             "erneut laden und Ihre bisherigen Änderungen verwerfen?|&Ja|&Nein")
            : QStringLiteral("Die Datei %s wurde außen geändert.\n\nHinweis: Diese Meldung erscheint auch, wenn Sie "
                             "TAVERO zweimal geöffnet haben und dieselbe Datei bearbeiten.\n\nDatei erneut "
                             "laden?|&Ja|&Nein");
    const unsigned kind = m_pBase->GetModified() ? 11 : 1;
    if (QueryBox(QStringLiteral("EditCore"), kReloadHelp, kWarningPicture, kind, text, name) != 1) return;
    int64 state[5] = {};
    RememberState(state, 0);
    ResetSel();
    if (m_pBase->ReadFile(name, 1, 0, 100) > 0) {
        update();
        UpdateViews(0);
        m_pBase->ReadFile(name, 2, 0, 100);
    }
    RestoreState(state);
    m_pBase->SetModified(0);
}

void KxEditCore::OnSetFocus()
{
    m_LineNumWidth = GetLineNumberWidth();
    if (m_LeftMargin > 1) m_LeftMargin = PointsToPixels(20, 1) + m_LineNumWidth;
    CreateCaret();
    m_bCaretHidden = 0;
    UpdateCaretPos();
    ShowCaret();
}

void KxEditCore::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    OnSetFocus();
}

void KxEditCore::OnSysChar(int character)
{
    m_CodeInput = m_CodeInput == -1 ? character - 48 : m_CodeInput * 10 + character - 48;
}

void KxEditCore::OnRepaint()
{
    update();
    UpdateViews(0);
    UpdateHScroll(0);
    UpdateVScroll(0, 1);
    UpdateCaretPos();
}

void KxEditCore::SetReplaying(int on)
{
    m_bReplaying = on;
    if (m_pBase) m_pBase->SetNotifyUser(on ? 0 : 1);
    InvalidateCaret();
}
