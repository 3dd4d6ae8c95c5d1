// KxProfileCatPreview: scaling, frame, profile, texts and the axis mark of the standard-profile picture.

#include "profile/KxProfileCatPreview.h"

#include "api/KxProfile.h"
#include "profile/KxProfilesFacade.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kxprofilecatpreview
{
/// Room kept (pixels) below and above the profile for the texts.
constexpr double kTextRoom = 30.0;
// Draws a profile into a rectangle with one scale for both directions, so that slopes keep their
// true angle. MakeScale fits the profile's box into the area, and lines, texts and the axis mark
// then use the same mapping; nothing but the frame is drawn when it fails. The mark is painted
// last and lies on top of the lines.
constexpr double kOnAxis = 1e-5;
constexpr int kDot = 7;

/// The mapping of profile coordinates (m) into the rectangle (pixels, y downwards).
struct Scale
{
    double factor = 0.0;
    double x0 = 0.0;
    double y0 = 0.0;
    double X(double offset) const { return x0 + offset * factor; }
    // Elevations grow upwards and pixel rows downwards, hence the minus sign.
    double Y(double elevation) const { return y0 - elevation * factor; }
};

bool MakeScale(const QRect& area, const KxProfile& profile, Scale& scale)
{
    KxRect box;
    if (profile.GetPointCount() < 2 || !profile.GetMinMaxValues(box, nullptr, nullptr)) return false;
    const double width = box.right - box.left;
    const double height = box.top - box.bottom;
    // The added metre leaves a margin and keeps the divisor above zero for a flat profile. An area
    // of 200 x 130 pixels and a box of 9 x 1 m give min(200 / 10, 100 / 2) = 20 pixels per metre.
    scale.factor = std::min(area.width() / (width + 1.0), (area.height() - kTextRoom) / (height + 1.0));
    // An area no higher than the text room gives a factor of zero or less; written as a negation,
    // the test also rejects NaN.
    if (!(scale.factor > 0.0)) return false;
    // Puts the centre of the box on the centre of the area: for a box from -4 to 5 m at 20 pixels
    // per metre, x0 lies 10 pixels left of the middle and offset 0.5 falls on it.
    scale.x0 = area.left() + area.width() / 2.0 - (box.left + width / 2.0) * scale.factor;
    scale.y0 = area.top() + area.height() / 2.0 + (box.bottom + height / 2.0) * scale.factor;
    return true;
}

void PaintFrame(QPainter& painter, const QRect& area)
{
    painter.setPen(Qt::black);
    painter.drawLine(area.topLeft(), area.topRight());
    painter.drawLine(area.topLeft(), area.bottomLeft());
    painter.setPen(Qt::white);
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.topRight(), area.bottomRight());
}

void PaintLines(QPainter& painter, const QRect& area, const KxProfile& profile, const Scale& scale)
{
    const std::int64_t count = profile.GetPointCount();
    // The last pixel row inside the rectangle, since its height counts from the top row.
    const double base = area.top() + area.height() - 1;
    painter.setPen(Qt::black);
    painter.drawLine(QPointF(scale.X(profile.GetPoint(0).offset), base - 3),
                     QPointF(scale.X(profile.GetPoint(count - 1).offset), base - 3));
    for (std::int64_t k = 0; k < count; ++k) {
        const PTPROF& point = profile.GetPoint(k);
        painter.drawLine(QPointF(scale.X(point.offset), base),
                         QPointF(scale.X(point.offset), scale.Y(point.elevation)));
        // The first point has its vertical line but no segment leading to it.
        if (k == 0) continue;
        const PTPROF& before = profile.GetPoint(k - 1);
        painter.drawLine(QPointF(scale.X(before.offset), scale.Y(before.elevation)),
                         QPointF(scale.X(point.offset), scale.Y(point.elevation)));
    }
}

/// A text centred on x whose bottom stands at y.
void PaintText(QPainter& painter, double x, double y, const QString& text)
{
    const QFontMetricsF metrics(painter.font());
    // drawText places the baseline at y, so the descent is subtracted to keep the lower parts of
    // letters above the given bottom.
    painter.drawText(QPointF(x - metrics.horizontalAdvance(text) / 2.0, y - metrics.descent()), text);
}

void PaintTexts(QPainter& painter, const QRect& area, const KxProfile& profile, const Scale& scale)
{
    const double base = area.top() + area.height();
    for (std::int64_t k = 1; k < profile.GetPointCount(); ++k) {
        const PTPROF& before = profile.GetPoint(k - 1);
        const PTPROF& point = profile.GetPoint(k);
        const double distance = point.offset - before.offset;
        const double middle = (scale.X(before.offset) + scale.X(point.offset)) / 2.0;
        const QString slope = KxProfilesFacade::FormatGradient(distance, point.elevation - before.elevation, 3, 0);
        if (!slope.isEmpty())
            PaintText(painter, middle, (scale.Y(before.elevation) + scale.Y(point.elevation)) / 2.0 - 2.0, slope);
        const QString length = FormatDouble(distance, 3, 0, 1);
        // The width is estimated at 8 pixels per character: a text of five characters needs more
        // than 40 pixels, so 2.5 m is labelled at 20 pixels per metre (50) but not at 16 (40).
        if (std::trunc(distance * scale.factor) > 8.0 * length.size()) PaintText(painter, middle, base, length);
    }
}
} // namespace kxprofilecatpreview

QPoint KxProfileCatPreview::AxisMark(const QRect& area, const KxProfile& profile, bool saving)
{
    using namespace kxprofilecatpreview;
    Scale scale;
    if (!MakeScale(area, profile, scale)) return {-1, -1};
    // Solves Y for the elevation that falls on the middle of the area, which is the vertical
    // centre of the box.
    double elevation = (scale.y0 - (area.top() + area.height() / 2.0)) / scale.factor;
    // Without saving the loop does not run and the centre stays.
    for (std::int64_t k = 0; saving && k < profile.GetPointCount(); ++k) {
        if (std::abs(profile.GetPoint(k).offset) > kOnAxis) continue;
        elevation = profile.GetPoint(k).elevation;
        break;
    }
    return QPoint(static_cast<int>(std::lround(scale.X(0.0))), static_cast<int>(std::lround(scale.Y(elevation))));
}

void KxProfileCatPreview::Paint(QPainter& painter, const QRect& area, const KxProfile* profile, bool saving)
{
    using namespace kxprofilecatpreview;
    painter.save();
    PaintFrame(painter, area);
    Scale scale;
    if (profile && MakeScale(area, *profile, scale)) {
        QFont font(QStringLiteral("Microsoft Sans Serif"));
        const int resolution = painter.device() ? painter.device()->logicalDpiY() : 96;
        // Converts 8 points to whole pixels, 8 * 96 / 72 = 10 at 96 dpi; the lower limit is there
        // because a font's pixel size must be above zero.
        font.setPixelSize(std::max(1, 8 * resolution / 72));
        painter.setFont(font);
        PaintLines(painter, area, *profile, scale);
        PaintTexts(painter, area, *profile, scale);
        // Repeats the scaling that has just succeeded with the same area and profile, so the
        // result is a real position here.
        const QPoint mark = AxisMark(area, *profile, saving);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::red);
        // Half of 7 is cut to 3, so the dot reaches three pixels to each side of its centre.
        painter.drawEllipse(QRect(mark.x() - kDot / 2, mark.y() - kDot / 2, kDot, kDot));
    }
    painter.restore();
}
