// KxStepDialog: the left pane of step mode: arrow markers, check icons, numbered circles and page icons.

#include "wizard/ui/KxStepDialog.h"

#include "framework/ui/KxWinApp.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogUnits.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>
#include <cstdlib>

using namespace kxw;

namespace
{
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);

/// Paints the left pane after the dialog's own background, on every paint event of the dialog.
class PanePainter : public QObject
{
public:
    explicit PanePainter(std::function<void(QWidget*)> paint) : m_paint(std::move(paint)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            if (auto* widget = qobject_cast<QWidget*>(watched))
                m_paint(widget);
        // False lets the event travel on, so the widget's own paint handler still runs after the
        // figures are drawn.
        return false;
    }

private:
    std::function<void(QWidget*)> m_paint;
};

QPolygon PointsStepDialogPane(std::initializer_list<QPoint> points)
{
    return QPolygon(QList<QPoint>(points));
}

using Figure = KxStepDialog::PaneFigure;

// The kind decides which fields PaintLeftPane reads: Triangle and Line use the points, Fill,
// Circle and Icon the rectangle, and only Circle the text. Callers pass {} for the rest.
Figure Make(Figure::Kind kind, int page, const QRect& rect, const QPolygon& points, const QColor& color,
            unsigned iconId = 0, const QString& text = QString())
{
    Figure figure;
    figure.kind = kind;
    figure.page = page;
    figure.rect = rect;
    figure.points = points;
    figure.color = color;
    figure.iconId = iconId;
    figure.text = text;
    return figure;
}
} // namespace

// Computes the figures afresh from the current state and draws nothing itself. The list is in
// painting order, page by page with the arrow before the icon, so a later figure covers an earlier
// one.
std::vector<KxStepDialog::PaneFigure> KxStepDialog::GetPaneFigures() const
{
    std::vector<PaneFigure> figures;
    if (!m_nStepMode || !m_nInitialised || !IsWindow() || (!m_nArrowStyle && !m_nIconStyle))
        return figures;
    if (m_pApp && m_pApp->GetTraceMode())
        m_pApp->Trace(QStringLiteral("StepDlg.RepaintLeftPane"));
    // These sizes hold when there is no application object. Only the width goes on to the helpers,
    // which make each icon rectangle cx by cx.
    long cx = 16;
    long cy = 15;
    if (m_pApp)
        m_pApp->GetImageSize(&cx, &cy);
    const int dpiY = m_pApp ? m_pApp->GetScreenResolution(2) : 96;
    // One typographic point in pixels, the unit of the margins and offsets below: 96 dpi gives 1,
    // 144 dpi gives 2.
    const int p = MulDiv(1, dpiY, 72);
    // The helpers index the per-page arrays without a check, so those that the current styles read
    // need m_nPageCount entries.
    for (int i = 0; i < m_nPageCount; ++i) {
        if (m_nArrowStyle)
            AppendArrowFigures(figures, i, p, int(cx));
        if (m_nIconStyle)
            AppendIconFigures(figures, i, int(cx));
    }
    return figures;
}

void KxStepDialog::AppendArrowFigures(std::vector<PaneFigure>& figures, int page, int p, int cx) const
{
    const QRect r = ControlRect(m_arrows[page].get());
    if (m_pApp && m_pApp->GetTraceMode())
        m_pApp->Trace(QStringLiteral("StepDlg.RepaintLeftPane - rcArrow: %d x %d"), r.width(), r.height());
    const int m = r.top() + r.height() / 2;
    if (m_nArrowStyle == 1) {
        // Style 1 has one connector for the whole wizard, so only the last page's call adds it; r
        // is then the last arrow's rectangle.
        if (page != m_nPageCount - 1)
            return;
        const QRect a = ControlRect(m_arrows[0].get());
        const int x = a.left() + a.width() / 2;
        const int y = a.top() + a.height() / 2;
        // A green line with a black outline p away on both sides and above. With p 1 and the first
        // arrow at left 10, top 20, 16 by 16, x is 18 and y 28: green runs down column 19 from 20
        // to 28, black goes (18,28), (18,19), (20,19), (20,28).
        figures.push_back(Make(Figure::Line, page, {}, PointsStepDialogPane({{x + p, a.top()}, {x + p, y}}), kGreen));
        figures.push_back(Make(Figure::Line, page, {},
                           PointsStepDialogPane({{x, y}, {x, a.top() - p}, {x + 2 * p, a.top() - p}, {x + 2 * p, y}}), Qt::black));
        const unsigned icon = m_pApp ? m_pApp->GetImageID(kConnectorIcon) : kConnectorIcon;
        figures.push_back(Make(Figure::Icon, page, QRect(r.left(), y - p, cx, cx), {}, {}, icon));
        return;
    }
    // Every page's arrow area is cleared, current or not, and this must precede the triangle,
    // which would otherwise be covered.
    figures.push_back(Make(Figure::Fill, page, r, {}, GetSysColor(COLOR_BTNFACE)));
    if (page == m_nPageIndex) {
        // QRect::right() and bottom() are the last pixel inside, hence the + 1 for equal margins.
        // A 16 by 16 rectangle at the origin with p 1 gives (1,1), (15,8), (1,15), a triangle
        // pointing right.
        const QPolygon triangle = PointsStepDialogPane({{r.left() + p, r.top() + p}, {r.right() + 1 - p, m}, {r.left() + p, r.bottom() + 1 - p}});
        figures.push_back(Make(Figure::Triangle, page, {}, triangle, m_nArrowStyle == 2 ? kGreen : kRed));
    }
    if (m_nArrowStyle == 3 && m_valid[page]) {
        const unsigned icon = m_pApp ? m_pApp->GetImageID(kCheckIcon) : kCheckIcon;
        // The check mark starts 4p left of the arrow and is centred on its middle row. With cx 16
        // and p 1 it reaches into the arrow's area, so it is added last to stay on top.
        figures.push_back(Make(Figure::Icon, page, QRect(r.left() - 4 * p, m - cx / 2, cx, cx), {}, {}, icon));
    }
}

void KxStepDialog::AppendIconFigures(std::vector<PaneFigure>& figures, int page, int cx) const
{
    const QRect r = ControlRect(m_icons[page].get());
    const QPoint centre(r.left() + r.width() / 2, r.top() + r.height() / 2);
    if (m_nIconStyle == 1) {
        // Pages count from 0 but the circles from 1, so page 0 shows "1".
        figures.push_back(Make(Figure::Circle, page, r, {}, Qt::white, 0, QString::number(page + 1)));
        return;
    }
    figures.push_back(Make(Figure::Icon, page, QRect(centre.x() - cx / 2, centre.y() - cx / 2, cx, cx), {}, {},
                       m_iconIds[page]));
}

void KxStepDialog::InstallPanePainter()
{
    // The callback captures this, and the member owns the filter object. The widget must exist
    // before the call, as GetWidget() is used unchecked.
    m_pPainter = std::make_unique<PanePainter>([this](QWidget* widget) { PaintLeftPane(widget); });
    GetWidget()->installEventFilter(m_pPainter.get());
}

void KxStepDialog::PaintLeftPane(QWidget* widget) const
{
    // The suite's icons are drawn as figures here: a check mark for a valid step, a dot for the
    // connector's end and a frame for a page icon.
    QPainter painter(widget);
    painter.setFont(GetFont());
    for (const PaneFigure& figure : GetPaneFigures()) {
        switch (figure.kind) {
        case PaneFigure::Fill:
            painter.fillRect(figure.rect, figure.color);
            break;
        case PaneFigure::Triangle:
            painter.setPen(figure.color);
            painter.setBrush(figure.color);
            painter.drawPolygon(figure.points);
            break;
        case PaneFigure::Line:
            painter.setPen(figure.color);
            painter.drawPolyline(figure.points);
            break;
        case PaneFigure::Circle: {
            // The pen is set again because an earlier figure may have left another colour; it
            // draws both the ring and the number.
            painter.setPen(Qt::black);
            painter.setBrush(figure.color);
            painter.drawEllipse(figure.rect);
            painter.drawText(figure.rect, Qt::AlignCenter, figure.text);
            break;
        }
        case PaneFigure::Icon: {
            const QRect& r = figure.rect;
            painter.setPen(QPen(kGreen.darker(), 2));
            // The points scale with the rectangle: 16 by 16 at the origin gives (3,7), (6,12),
            // (12,3).
            painter.drawPolyline(PointsStepDialogPane({{r.left() + r.width() / 5, r.center().y()},
                                         {r.left() + r.width() * 2 / 5, r.bottom() - r.height() / 5},
                                         {r.right() - r.width() / 5, r.top() + r.height() / 5}}));
            break;
        }
        }
    }
}
