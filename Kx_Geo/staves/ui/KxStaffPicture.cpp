/*
 * Draws a staff with one or two scales and, once SetMarker has been called, a triangle at the
 * height of a mark. The control keeps the state, and its widget only passes paint events back to
 * Paint, so a setter stores its values and asks the widget to update. GetMarkerY supplies the
 * height for painting as well as for callers, which keeps both in agreement.
 */
#include "staves/ui/KxStaffPicture.h"

#include "platform/KxMessages.h"

#include <QPainter>
#include <QPolygon>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace
{
constexpr int kStaffWidth = 14;   ///< one scale (px at 96 dpi)
constexpr int kMarkerShift = 20;  ///< the marker area lies this far to the right
constexpr int kMarkerMargin = 4;  ///< above and below the picture
// Every second block is painted, so a scale shows ten coloured blocks with white between them.
constexpr int kBlocks = 20;
} // namespace

class KxStaffPictureWidget : public QWidget
{
public:
    explicit KxStaffPictureWidget(const KxStaffPicture& owner) : m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override { m_owner.Paint(*this); }

private:
    // A plain reference: the control has to outlive the widget that paints through it.
    const KxStaffPicture& m_owner;
};

KxStaffPicture::KxStaffPicture()
    : kxw::Ctrl(kxw::Kind::Static)
{
}

KxStaffPicture::~KxStaffPicture() = default;

QWidget* KxStaffPicture::CreateWidget()
{
    return new KxStaffPictureWidget(*this);
}

void KxStaffPicture::SetScales(int scales)
{
    // Any number other than 2 counts as one scale, also a half-typed or invalid one from the
    // dialog.
    m_scales = scales == 2 ? 2 : 1;
    if (QWidget* widget = GetWidget())
        widget->update();
}

void KxStaffPicture::SetMarker(double mark, double bottom, double top)
{
    m_marker = true;
    m_mark = mark;
    m_bottom = bottom;
    m_top = top;
    if (QWidget* widget = GetWidget())
        widget->update();
}

void KxStaffPicture::ShowFor(int scales, KxStaffPicture& one, KxStaffPicture& two)
{
    one.SetScales(1);
    two.SetScales(2);
    one.ShowWindow(scales == 2 ? kxm::SW_HIDE : kxm::SW_SHOW);
    two.ShowWindow(scales == 2 ? kxm::SW_SHOW : kxm::SW_HIDE);
}

double KxStaffPicture::Scale() const
{
    const QWidget* widget = GetWidget();
    // At 144 dpi the factor is 1.5 and a scale 14 pixels wide becomes 21; before the widget exists
    // the factor is 1.
    return widget ? widget->logicalDpiY() / 96.0 : 1.0;
}

QRect KxStaffPicture::MarkerArea(const QRect& picture, double scale)
{
    const int margin = int(std::lround(kMarkerMargin * scale));
    return picture.adjusted(0, -margin, 0, margin).translated(int(std::lround(kMarkerShift * scale)), 0);
}

int KxStaffPicture::MarkerY(const QRect& area, int pictureHeight, double mark, double bottom, double top,
                            double scale)
{
    // A range near zero is replaced by 1 to avoid dividing by it.
    const double range = top - bottom < 5e-4 ? 1.0 : top - bottom;
    // With factor 1, a picture 200 high and an area from 0 to 207, the bottom mark gives 207 - 5 =
    // 202 and the top mark 202 - 198 = 4. Marks outside the range are held at the limits 4 and
    // 203.
    const double y = area.bottom() - (mark - bottom) * (pictureHeight - 2 * scale) / range - 5 * scale;
    const int inside = int(std::lround(kMarkerMargin * scale));
    return std::clamp(int(std::lround(y)), area.top() + inside, area.bottom() - inside);
}

std::optional<int> KxStaffPicture::GetMarkerY() const
{
    const QWidget* widget = GetWidget();
    if (!m_marker || !widget)
        return std::nullopt;
    const double scale = Scale();
    const int margin = int(std::lround(kMarkerMargin * scale));
    // The margin taken off here is added again by MarkerArea, so the marker area spans the full
    // widget height.
    const QRect picture = widget->rect().adjusted(0, margin, 0, -margin);
    return MarkerY(MarkerArea(picture, scale), picture.height(), m_mark, m_bottom, m_top, scale);
}

void KxStaffPicture::Paint(QWidget& widget) const
{
    QPainter painter(&widget);
    painter.fillRect(widget.rect(), widget.palette().button());
    const double scale = Scale();
    const int margin = int(std::lround(kMarkerMargin * scale));
    const int width = int(std::lround(kStaffWidth * scale));
    const QRect staff(0, margin, width * m_scales, widget.height() - 2 * margin);
    painter.fillRect(staff, Qt::white);
    const double block = staff.height() / double(kBlocks);
    for (int scale2 = 0; scale2 < m_scales; ++scale2) {
        const QColor colour = scale2 == 0 ? QColor(Qt::black) : QColor(Qt::red);
        // The right scale is offset by half a block, as the two divisions of a staff are.
        const double offset = scale2 == 0 ? 0 : block / 2;
        for (int i = 0; i < kBlocks; i += 2) {
            // Blocks are laid from the bottom upwards and fill the right half of their scale; the
            // left half stays white.
            const double top = staff.bottom() - (i + 1) * block - offset;
            painter.fillRect(QRectF(staff.left() + scale2 * width + width / 2.0, top, width / 2.0, block)
                                 .intersected(QRectF(staff)),
                             colour);
        }
    }
    painter.setPen(Qt::black);
    // A one-pixel outline extends one pixel beyond the rectangle's width and height, hence the
    // reduction.
    painter.drawRect(staff.adjusted(0, 0, -1, -1));
    if (const std::optional<int> y = GetMarkerY()) {
        const int tip = int(std::lround(kMarkerShift * scale));
        const int length = int(std::lround(8 * scale));
        const int half = int(std::lround(3 * scale));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::red);
        painter.drawPolygon(QPolygon({QPoint(tip, *y), QPoint(tip + length, *y - half), QPoint(tip + length, *y + half)}));
    }
}
