// The drawings of KxLayers: the layer sample of the layer lists and the hyperlink mark of elements.
#include "objects/KxLayers.h"

#include "objects/KxLayer.h"
#include "utilities/KxBitmap.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>
#include <cmath>

namespace
{
// 180 divided by pi, so dividing degrees by it gives the radians that std::cos and std::sin
// expect.
constexpr double kHyperlinkDegreesPerRadian = 57.2957795;

/// Points to pixels at the device's resolution.
int LayerSamplePixels(double points, int resolution)
{
    // The cast drops the fraction: at 96 dpi, 8 points are 10.67 and give 10 pixels, 5 points give
    // 6 and 2 points give 2.
    return static_cast<int>(points * resolution / 72.0);
}

/// A plan point as a device point of the view {x0, y0, sx, sy, rotation in degrees}, rounded by adding 0.5 and
/// truncating toward zero.
QPoint HyperlinkPlanToDevice(double x, double y, const double* view)
{
    const double r = view[4] / kHyperlinkDegreesPerRadian;
    // The view origin maps to device point 0, 0, and plan y is subtracted from view[1] because
    // device y grows downward. With view {0, 10, 2, 2, 0} the plan point 3, 4 gives u = 6 and w =
    // 12, hence the pixel 6, 12.
    const double u = view[2] * (x - view[0]);
    const double w = view[3] * (view[1] - y);
    return QPoint(static_cast<int>(std::cos(r) * u + std::sin(r) * w + 0.5),
                  static_cast<int>(std::cos(r) * w - std::sin(r) * u + 0.5));
}
} // namespace

void KxLayers::UpdatePreview(QPainter* painter, const QRect& rect, std::uint32_t background, const QString& name)
{
    const KxLayer* layer = GetLayer(name, 0);
    // With no painter or an unknown layer name the rectangle keeps whatever it showed before; not
    // even the background is filled.
    if (!painter || !layer) return;
    const QColor color = KxBitmap::ToQColor(KxBitmap::GetContrast(layer->GetColor(), background));
    const int resolution = painter->device() ? painter->device()->logicalDpiY() : 96;
    painter->save();
    painter->fillRect(rect, KxBitmap::ToQColor(background));
    painter->setPen(QPen(color, 1));
    painter->setBrush(color);
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    // QFont accepts only pixel sizes above zero, so a very low device resolution, where 8 points
    // truncate to 0, still gets 1.
    font.setPixelSize(std::max(1, LayerSamplePixels(8, resolution)));
    font.setWeight(QFont::Normal);
    painter->setFont(font);

    // No line types are bound yet: the sample line is drawn solid.
    const int lineY = rect.bottom() - LayerSamplePixels(5, resolution);
    painter->drawLine(rect.left() + LayerSamplePixels(2, resolution), lineY,
                      rect.right() - LayerSamplePixels(2, resolution), lineY);

    // Measured for the painter's own device, so the widths compared with `room` are in the same
    // pixels as the text drawn below.
    const QFontMetrics metrics(font, painter->device());
    const int room = rect.width() - LayerSamplePixels(4, resolution);
    QString text;
    // The name is cut by measuring ever longer prefixes. The character that first exceeds `room`
    // is already in `text` when the loop stops, so a long name ends with that character and a
    // short one is drawn whole.
    for (QChar c : layer->GetName()) {
        text += c;
        if (metrics.horizontalAdvance(text) > room) break;
    }
    painter->setBackground(KxBitmap::ToQColor(background));
    painter->setBackgroundMode(Qt::OpaqueMode);
    painter->drawText(rect.left() + LayerSamplePixels(2, resolution), rect.bottom() - LayerSamplePixels(8, resolution),
                      text);
    painter->restore();
}

void KxLayers::DrawHyperlinkSymbol(QPainter* painter, double x, double y, int size, double extent, double angle,
                                   const double* view, double* centre)
{
    // The mark has a fixed size in pixels; dividing by the view's horizontal scale gives its size
    // in plan units. view[2] must not be zero.
    const double u = size / view[2];
    // Half the element, half the mark and a gap of an eighth of both together, negative so that
    // the mark lies behind x, y against the angle. With extent 2 and u = 1 this is -1 - 0.5 -
    // 0.375 = -1.875.
    const double k = -0.5 * extent - 0.5 * u - 0.125 * (u + extent);
    centre[0] = x + std::cos(angle) * k;
    centre[1] = y - std::sin(angle) * k;
    // The centre is already stored here, so a call with a null painter just computes the position
    // of the mark.
    if (!painter) return;
    const QPoint p = HyperlinkPlanToDevice(centre[0], centre[1], view);
    // Offsets from the centre as fractions of `size`, y upward. The order matters, since the three
    // polylines below take points 0 to 4 (the open box), 5 to 7 (the arrow's shaft and one barb)
    // and 8 to 9 (the other barb). The arrow tip 0.5, 0.5 is therefore listed twice.
    static const double unit[10][2] = {{-0.06, 0.38},  {-0.5, 0.38}, {-0.5, -0.5}, {0.38, -0.5}, {0.38, -0.06},
                                       {-0.06, -0.06}, {0.5, 0.5},   {0.5, 0.05},  {0.5, 0.5},   {0.05, 0.5}};
    QPolygon points;
    for (const auto& q : unit)
        points << QPoint(static_cast<int>(IntOfDouble(p.x() + size * q[0])),
                         static_cast<int>(IntOfDouble(p.y() - size * q[1])));
    painter->drawPolyline(points.constData(), 5);
    painter->drawPolyline(points.constData() + 5, 3);
    painter->drawPolyline(points.constData() + 8, 2);
}
