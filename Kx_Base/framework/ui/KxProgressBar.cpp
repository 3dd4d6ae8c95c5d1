// KxProgressBar: position, painting and the remaining-time estimate.

#include "framework/ui/KxProgressBar.h"

#include "framework/KxUndoText.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxApp.h"
#include "platform/KxClock.h"
#include "platform/KxDC.h"
#include "platform/KxDialog.h"
#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "utilities/KxNumbers.h"

#include <QFontInfo>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kMinChange = 0.2;   // percent; smaller changes do not repaint
constexpr double kZero = 1e-7;       // below this the bar counts as empty

/// The bar's window: paints through the owner-draw hook of its KxProgressBar.
class ProgressBarWidget : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        // A paint that arrives while no KxProgressBar belongs to the widget draws nothing.
        auto* bar = dynamic_cast<KxProgressBar*>(kxw::Wnd::FromWidget(this));
        if (!bar)
            return;
        QPainter painter(this);
        kxw::DC dc(&painter);
        dc.SelectFont(font());
        bar->DrawItem(dc);
    }
};

/// A GDI rectangle (right and bottom outside).
QRect Ltrb(int left, int top, int right, int bottom)
{
    // Converts the outside edges into a size: Ltrb(3, 3, 100, 18) is 97 by 15 pixels and covers
    // columns 3 to 99.
    return QRect(left, top, right - left, bottom - top);
}

void Polyline(kxw::DC& dc, int colorIndex, QPoint a, QPoint b, QPoint c)
{
    dc.SelectPen(QPen(kxw::GetSysColor(colorIndex), 1));
    dc.MoveTo(a);
    dc.LineTo(b);
    dc.LineTo(c);
}
} // namespace

KxProgressBar::KxProgressBar() : m_barColor(kxw::GetSysColor(kxw::COLOR_HIGHLIGHT)), m_pApp(KxWinApp::Current())
{
}

QWidget* KxProgressBar::CreateWidget()
{
    auto* widget = new ProgressBarWidget;
    // Qt then does not erase the background before a paint, which avoids flicker; in return
    // DrawItem has to cover the whole area itself.
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    return widget;
}

bool KxProgressBar::Tracing() const
{
    // The order matters: the pointer kept since construction is compared with the current
    // application before it is used, so a bar that outlives its application object does not reach
    // into it.
    return m_pApp && m_pApp == KxWinApp::Current() && IsKxWinApp() && m_pApp->GetTraceMode();
}

int KxProgressBar::Create(int id, kxw::Wnd* parent, int direction)
{
    auto* dialog = dynamic_cast<kxw::Dialog*>(parent);
    kxw::Wnd* placeholder = dialog ? dialog->GetDlgItem(id) : parent ? parent->GetDlgItem(id) : nullptr;
    if (!placeholder || !placeholder->GetWidget()) {
        if (Tracing())
            m_pApp->Trace(QStringLiteral("ProgBar.Create: Couldn't create the Control!!"));
        return 0;
    }
    m_nDirection = direction;
    SetDlgCtrlID(id);
    // Read while the placeholder still exists; the new control is created with exactly this
    // rectangle.
    const QRect rect = placeholder->GetWidget()->geometry();
    m_nWidth = rect.width();
    m_nHeight = rect.height();
    if (Tracing())
        m_pApp->Trace(QStringLiteral("ProgBar.Create: Rect=%d,%d,%d,%d"), rect.left(), rect.top(),
                      rect.left() + rect.width(), rect.top() + rect.height());
    const std::uint32_t style = kxw::ws::Child | kxw::ws::Visible | kxw::ws::BsOwnerDraw;
    bool created = false;
    // A dialog swaps the control itself. With any other parent it is done by hand, and stackUnder
    // has to come before DestroyWindow because it needs the placeholder as its neighbour.
    if (dialog) {
        created = dialog->ReplaceControl(id, this, style);
    } else if (CreateCtrl(style, rect, parent, id)) {
        GetWidget()->stackUnder(placeholder->GetWidget());
        placeholder->DestroyWindow();
        created = true;
    }
    if (!created) {
        if (Tracing())
            m_pApp->Trace(QStringLiteral("ProgBar.Create: Couldn't create the Control!!"));
        return 0;
    }
    // QFontInfo gives the pixel height of the font really used; QFont::pixelSize() would be -1 for
    // a font set in points. DrawTwoTone centres the texts with this height.
    m_nFontHeight = QFontInfo(parent->GetFont()).pixelSize();
    SetFont(parent->GetFont(), true);
    return 1;
}

kxw::LRESULT KxProgressBar::WindowProc(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    // DrawItem works with these two members and not with the widget's size, so they have to follow
    // each size change.
    if (message == kxm::WM_SIZE) {
        m_nWidth = static_cast<int>(kxw::LoWord(lParam));
        m_nHeight = static_cast<int>(kxw::HiWord(lParam));
    }
    return kxw::Button::WindowProc(message, wParam, lParam);
}

double KxProgressBar::ProcessSeconds()
{
    return static_cast<double>(kxw::Clock::Current().Milliseconds()) / 1000.0;
}

void KxProgressBar::SetPos(double percent)
{
    const double p = std::clamp(percent, 0.0, 100.0);
    // The comparison is with the last position taken over, so small steps add up: after 50, the
    // calls 50.1 and 50.15 are dropped and 50.25 is drawn.
    if (std::fabs(p - m_dPos) < kMinChange)
        return;
    // With the calls 0, 5 and 10, the step to 5 starts nothing because the old position is still
    // 0; the step to 10 starts the clock. Later steps keep that start time until the bar returns
    // to 0.
    if (p < kZero) {
        m_bTiming = 0;
    } else if (!m_bTiming && m_dPos >= kZero) {
        m_bTiming = 1;
        m_dStartTime = ProcessSeconds();
    }
    m_dPos = p;
    Invalidate(false);
    // Paints now, since a running computation does not return to the event loop that would
    // otherwise do it.
    UpdateWindow();
    // Handlers may run nested in here, so the new position is stored and painted before, and no
    // member is touched afterwards.
    if (kxw::App* app = kxw::App::Current())
        app->PumpMessage();
}

void KxProgressBar::ShowTimeEstimation(int on)
{
    // A request to switch on for another direction leaves the setting as it was. The direction is
    // 0 until Create stores it, so the check counts only after Create.
    if (!on || m_nDirection == 0)
        m_bShowEstimate = on ? 1 : 0;
}

void KxProgressBar::DrawItem(kxw::DC& dc)
{
    const int w = m_nWidth;
    const int h = m_nHeight;
    QRect bar, rest;
    if (m_nDirection == 0) {
        // Adding 0.5 rounds to the nearest pixel: width 150 at 37 percent gives 55.5 and so x =
        // 56. The bar then covers columns 3 to 55 and the rest 56 to 147.
        const int x = static_cast<int>(w * m_dPos / 100 + 0.5);
        bar = Ltrb(3, 3, x, h - 2);
        rest = Ltrb(x, 3, w - 2, h - 2);
    } else if (m_nDirection == 1) {
        // Counted from the top, so the free share is computed: height 100 at 30 percent gives y =
        // 70, with the bar in rows 70 to 97 below it.
        const int y = static_cast<int>((100 - m_dPos) * h / 100 + 0.5);
        bar = Ltrb(3, y, w - 2, h - 2);
        rest = Ltrb(3, 3, w - 2, y);
    } else if (m_nDirection == 2) {
        const int y = static_cast<int>(h * m_dPos / 100 + 0.5);
        bar = Ltrb(3, 3, w - 2, y);
        rest = Ltrb(3, y, w - 2, h - 2);
    }
    dc.FillSolidRect(bar, m_barColor);
    dc.FillSolidRect(rest, kxw::GetSysColor(kxw::COLOR_BTNFACE));

    // The pattern sets the decimals: precision 1 gives "###.# %", which SetDouble turns into "
    // 37.5 %" for 37.5. Precision 0 leaves out the point as well.
    if (m_nPrecision >= 0) {
        QString text = QStringLiteral("###");
        if (m_nPrecision > 0)
            text += QLatin1Char('.') + QString(m_nPrecision, QLatin1Char('#'));
        text += QStringLiteral(" %");
        SetDouble(m_dPos, text);
        DrawTwoTone(dc, w / 2, kxw::TA_CENTER, bar, rest, text);
    }

    // The frame comes after the fills because they can reach under it: at 0 percent in direction 0
    // the rest begins at column 0 and not at 3.
    Polyline(dc, kxw::COLOR_BTNSHADOW, QPoint(0, h), QPoint(0, 0), QPoint(w, 0));
    Polyline(dc, kxw::COLOR_3DDKSHADOW, QPoint(1, h - 1), QPoint(1, 1), QPoint(w - 1, 1));
    Polyline(dc, kxw::COLOR_BTNHIGHLIGHT, QPoint(1, h - 1), QPoint(w - 1, h - 1), QPoint(w - 1, 1));
    Polyline(dc, kxw::COLOR_3DLIGHT, QPoint(2, h - 2), QPoint(w - 2, h - 2), QPoint(w - 2, 2));

    const QString estimate = EstimateText();
    if (!estimate.isEmpty())
        DrawTwoTone(dc, w, kxw::TA_RIGHT, bar, rest, estimate);
}

void KxProgressBar::DrawTwoTone(kxw::DC& dc, int x, unsigned align, const QRect& bar, const QRect& rest,
                                const QString& text)
{
    // Centres the line vertically: height 20 and font height 12 give y = 4.
    const int y = (m_nHeight - m_nFontHeight) / 2;
    dc.SetTextAlign(align | kxw::TA_TOP);
    dc.SetTextColor(kxw::GetSysColor(kxw::COLOR_HIGHLIGHTTEXT));
    dc.SetBkColor(m_barColor);
    // The same text is written twice at the same place, each time clipped to one part, so a
    // character that straddles the edge of the bar changes its colour exactly there.
    dc.ExtTextOut(x, y, kxw::ETO_CLIPPED | kxw::ETO_OPAQUE, bar, text);
    dc.SetTextColor(kxw::GetSysColor(kxw::COLOR_WINDOWTEXT));
    dc.SetBkColor(kxw::GetSysColor(kxw::COLOR_BTNFACE));
    dc.ExtTextOut(x, y, kxw::ETO_CLIPPED | kxw::ETO_OPAQUE, rest, text);
}

QString KxProgressBar::EstimateText() const
{
    // The lower limit also keeps the division below away from 0.
    if (!m_bShowEstimate || !m_bTiming || m_dPos <= 0.02)
        return QString();
    const double elapsed = ProcessSeconds() - m_dStartTime;
    if (elapsed < 1)
        return QString();
    // Assumes an even pace: 30 seconds at 40 percent make 75 in all, so 45 remain. At 20 percent
    // 120 remain, shown as 2 minutes; exactly 60 is still shown in seconds.
    const double remaining = elapsed * 100 / m_dPos - elapsed;
    if (remaining > 60)
        return kxw::Format(kxundo::Text(kxundo::kEstimateMinutes), IntOfDouble(remaining / 60));
    return kxw::Format(kxundo::Text(kxundo::kEstimateSeconds), IntOfDouble(remaining));
}
