/*
 * Paints a small sign for each observation kind and offers the signs as bitmaps in three sizes for
 * a tree to show. Strip lays the cells side by side, with the header's Normal and Selected giving
 * each cell's index, and DrawKind paints the sign in the colour from KindColour. Register stores
 * the strips under consecutive ids; Install hands the tree one id together with its cell size, so
 * the ids and sizes in the two methods have to agree.
 */
#include "facade/ui/KxEditObsImages.h"

#include "framework/ui/KxWinApp.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTreeCtrl.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kxeditobsimages
{
/// The colour of a kind's picture: positions dark blue, distances green, angles red, heights brown, baselines violet.
QColor KindColour(int kind)
{
    switch (kind) {
    case 1:
        return QColor(0, 0, 160);
    case 2:
    case 3:
        return QColor(0, 128, 0);
    case 4:
    case 5:
    case 8:
        return QColor(192, 0, 0);
    case 6:
    case 7:
        return QColor(128, 64, 0);
    // Takes kind 9 and also any number outside 1 to 9, as the default in DrawKind does.
    default:
        return QColor(128, 0, 160);
    }
}

/// The sign of a kind in the cell: a triangle (control point), a line between two marks (distances, slanted for the
/// slope distance), two rays (direction, with a north tick for the bearing), an upward arrow (height differences,
/// with a staff bar when levelled), an arc (zenith angle), a dish (baseline).
void DrawKind(QPainter& painter, const QRectF& cell, int kind)
{
    const QColor colour = KindColour(kind);
    // The pen grows with the cell but never falls below one pixel: a 24 pixel cell gives 2.0, an 8
    // pixel cell still 1.0.
    painter.setPen(QPen(colour, std::max(1.0, cell.width() / 12.0)));
    painter.setBrush(Qt::NoBrush);
    // The sign keeps a margin of 15 percent on each side; a 16 pixel cell starting at 0 gives l =
    // 2.4 and r = 13.6.
    const double l = cell.left() + cell.width() * 0.15;
    const double r = cell.right() - cell.width() * 0.15;
    const double t = cell.top() + cell.height() * 0.15;
    const double b = cell.bottom() - cell.height() * 0.15;
    const QPointF middle = cell.center();
    switch (kind) {
    case 1: {
        QPainterPath triangle;
        triangle.moveTo(middle.x(), t);
        triangle.lineTo(r, b);
        triangle.lineTo(l, b);
        triangle.closeSubpath();
        painter.fillPath(triangle, colour);
        break;
    }
    case 2:
        painter.drawLine(QPointF(l, b), QPointF(r, t));
        painter.drawEllipse(QPointF(l, b), 1.0, 1.0);
        painter.drawEllipse(QPointF(r, t), 1.0, 1.0);
        break;
    case 3:
        painter.drawLine(QPointF(l, middle.y()), QPointF(r, middle.y()));
        painter.drawLine(QPointF(l, t + 2), QPointF(l, b - 2));
        painter.drawLine(QPointF(r, t + 2), QPointF(r, b - 2));
        break;
    case 4:
    case 5:
        painter.drawLine(QPointF(l, b), QPointF(r, b));
        painter.drawLine(QPointF(l, b), QPointF(r, t));
        if (kind == 5) painter.drawLine(QPointF(l, b), QPointF(l, t));
        break;
    case 6:
    case 7:
        painter.drawLine(QPointF(middle.x(), b), QPointF(middle.x(), t));
        painter.drawLine(QPointF(middle.x(), t), QPointF(middle.x() - cell.width() * 0.2, t + cell.height() * 0.25));
        painter.drawLine(QPointF(middle.x(), t), QPointF(middle.x() + cell.width() * 0.2, t + cell.height() * 0.25));
        if (kind == 6) painter.drawLine(QPointF(l, b), QPointF(r, b));
        break;
    case 8:
        // Qt counts arc angles in sixteenths of a degree, so this is the upper half of the
        // ellipse. The rectangle is twice as high as the drawing area so that this half fills it
        // from t to b.
        painter.drawArc(QRectF(l, t, r - l, (b - t) * 2.0), 0, 180 * 16);
        painter.drawLine(QPointF(middle.x(), b), QPointF(r, t + (b - t) * 0.3));
        break;
    default:
        // Starting at 180 degrees and running another 180 draws the lower half, which opens
        // upwards.
        painter.drawArc(QRectF(l, t, r - l, b - t), 180 * 16, 180 * 16);
        painter.drawLine(QPointF(middle.x(), middle.y()), QPointF(r, t));
        break;
    }
}
} // namespace kxeditobsimages

QImage KxEditObsImages::Strip(int width, int height)
{
    QImage strip(width * 2 * kKinds, height, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and white is also the colour Install names as the one to
    // leave out.
    strip.fill(Qt::white);
    QPainter painter(&strip);
    // Smoothed edges would mix in near-white shades that do not match the transparent white and
    // would stay visible as a fringe.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int kind = 1; kind <= kKinds; ++kind) {
        // Kind 1 fills cells 0 and 9, kind 9 fills cells 8 and 17.
        for (const int picture : {Normal(kind), Selected(kind)}) {
            const QRectF cell(picture * width, 0, width, height);
            // The current entry's picture stands on a light frame.
            if (picture == Selected(kind)) painter.fillRect(cell.adjusted(0, 0, -1, -1), QColor(200, 220, 255));
            // Drawn after the frame, which would otherwise cover the sign.
            kxeditobsimages::DrawKind(painter, cell, kind);
        }
    }
    return strip;
}

void KxEditObsImages::Register(kxw::ResourceRegistry& r, const QString& module)
{
    r.Add(module, kxw::ResourceType::Bitmap, int(kBitmap), Strip(16, 15));
    r.Add(module, kxw::ResourceType::Bitmap, int(kBitmap) + 1, Strip(24, 23));
    r.Add(module, kxw::ResourceType::Bitmap, int(kBitmap) + 2, Strip(32, 31));
}

void KxEditObsImages::Install(kxw::TreeCtrl& tree)
{
    // Without a running application these values stay and match the smallest strip, registered
    // under kBitmap itself.
    long cx = 16, cy = 15;
    KxWinApp* app = KxWinApp::Current();
    if (app) app->GetImageSize(&cx, &cy);
    tree.SetImageList(app ? app->GetImageID(kBitmap) : kBitmap, QSize(int(cx), int(cy)), Qt::white);
}
