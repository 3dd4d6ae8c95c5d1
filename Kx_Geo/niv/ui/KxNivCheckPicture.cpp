// KxNivCheckPicture: the set-up picture of the check of a level.

#include "niv/ui/KxNivCheckPicture.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <vector>

namespace kxnivcheckpicture
{
// kGround and kSky double as the text backgrounds in DrawDistances and DrawSight, so the boxes
// behind the texts match the filled areas.
const QColor kGround(120, 160, 120);
const QColor kSky(128, 255, 255);
const QColor kDark(1, 1, 1);
const QColor kStaffFace(255, 255, 128);
const QColor kInstrument(234, 215, 149);
/// The foot of a staff at the left edge, in picture units down; the fore staff stands 22 units higher.
constexpr double kFoot = 150.0;
// DrawStaff adds its own offsets of 10 to 24 units, so the fore staff covers 336 to 350 of the 363
// units across.
constexpr double kForeStaffAcross = 326.0;
constexpr double kForeStaffUp = 22.0;
constexpr double kMiddleLevelAcross = 138.0;
// Raising the level by 16 puts its line of sight at 87 - 16 = 71 units down, the height Draw hands
// to DrawSight in states 1 and 2. The two numbers have to change together.
constexpr double kMiddleLevelUp = 16.0;

// The drawing context shared by the helpers. It refers to the painter without owning it, so it
// must not outlive the Draw call that builds it.
struct Area
{
    QPainter& painter;
    QSize size;
    double scale;

    QPoint At(double across, double down) const { return KxNivCheckPicture::GridToPixel(size, across, down); }
    /// A closed outline in black, filled in the colour.
    void Shape(const std::vector<QPointF>& units, const QColor& fill) const
    {
        // Each corner is rounded by the same At(), so shapes with a common corner, such as ground
        // and sky, meet on the same pixel.
        QPolygon outline;
        for (const QPointF& u : units)
            outline << At(u.x(), u.y());
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(fill);
        painter.drawPolygon(outline);
    }
    // Lengths given here follow the screen's scale, while positions from At() follow the picture's
    // size. At scale 1.5 a length of 7 becomes lround(10.5) = 11; the result never drops below 1.
    int Pixels(double at96) const { return std::max(1, int(std::lround(at96 * scale))); }
};

void DrawGround(const Area& a)
{
    const double w = KxNivCheckPicture::kUnitsAcross;
    const double h = KxNivCheckPicture::kUnitsDown;
    // The ground rises from 150 units down at the left edge to 150 - 22 = 128 at the right.
    const double right = kFoot - kForeStaffUp;
    a.Shape({{0, kFoot}, {w, right}, {w, h}, {0, h}}, kGround);
    a.Shape({{0, 0}, {w, 0}, {w, right}, {0, kFoot}}, kSky);
}

/// A staff whose left edge is `across` units from the frame's left, standing `up` units above the left foot.
void DrawStaff(const Area& a, double across, double up)
{
    const double foot = kFoot - up;
    // Foot and top move by the same amount, so a staff stays 120 units long wherever it stands.
    const double top = 30.0 - up;
    a.Shape({{across + 10, top}, {across + 24, top}, {across + 24, foot}, {across + 10, foot}}, kDark);
    a.Shape({{across + 12, top + 2}, {across + 22, top + 2}, {across + 22, foot - 2}, {across + 12, foot - 2}},
            kStaffFace);
}

/// A level on its tripod; its line of sight runs 87 - up units down.
void DrawLevel(const Area& a, double across, double up)
{
    const double sight = 87.0 - up;
    // With up = 16 the sight lies at 71, the tripod head at 78 and its feet at 130. The legs are
    // drawn first so that head and telescope cover their upper ends.
    const double head = sight + 7.0;
    const double feet = kFoot - up - 4.0;
    a.painter.setPen(QPen(kDark, a.Pixels(2)));
    a.painter.drawLine(a.At(across + 39, head), a.At(across + 28, feet));
    a.painter.drawLine(a.At(across + 39, head), a.At(across + 50, feet));
    a.painter.drawLine(a.At(across + 39, head), a.At(across + 39, feet));
    a.Shape({{across + 32, head - 2}, {across + 46, head - 2}, {across + 46, head + 2}, {across + 32, head + 2}},
            kInstrument);
    a.Shape({{across + 26, sight - 5}, {across + 52, sight - 5}, {across + 52, sight + 5}, {across + 26, sight + 5}},
            kInstrument);
    a.Shape({{across + 24, sight - 3}, {across + 26, sight - 3}, {across + 26, sight + 3}, {across + 24, sight + 3}},
            kDark);
    a.Shape({{across + 52, sight - 4}, {across + 55, sight - 4}, {across + 55, sight + 4}, {across + 52, sight + 4}},
            kDark);
}

void DrawDistances(const Area& a, const QString& text)
{
    a.painter.setPen(QPen(Qt::red, 1));
    a.painter.drawLine(a.At(10, 154), a.At(336, 154));
    for (const double mark : {10.0, 168.0, 336.0})
        a.painter.drawLine(a.At(mark, 150), a.At(mark, 158));
    a.painter.setPen(Qt::black);
    a.painter.setBackgroundMode(Qt::OpaqueMode);
    a.painter.setBackground(kGround);
    for (const double centre : {336.0 / 4.0, 336.0 * 3.0 / 4.0}) {
        const QPoint at = a.At(centre, 147);
        const QRect box(at.x() - a.Pixels(30), at.y() - a.Pixels(7), a.Pixels(60), a.Pixels(14));
        a.painter.drawText(box, Qt::AlignCenter, text);
    }
    a.painter.setBackgroundMode(Qt::TransparentMode);
}

/// The sight from `from` to `to` units across at `down` units, with the arrow head at `to`.
void DrawSight(const Area& a, double from, double to, double down, const QString& letter)
{
    const QPoint start = a.At(from, down);
    const QPoint end = a.At(to, down);
    a.painter.setPen(QPen(Qt::red, 1));
    a.painter.drawLine(start, end);
    // The barbs run back towards the start: to the right of the tip for a sight going left, to the
    // left of it otherwise.
    const int back = to < from ? a.Pixels(7) : -a.Pixels(7);
    a.painter.drawLine(end, end + QPoint(back, -a.Pixels(5)));
    a.painter.drawLine(end, end + QPoint(back, a.Pixels(5)));
    a.painter.setBackgroundMode(Qt::OpaqueMode);
    a.painter.setBackground(kSky);
    const QPoint letterAt = start - QPoint(0, a.Pixels(25));
    a.painter.drawText(QRect(letterAt.x() - a.Pixels(8), letterAt.y() - a.Pixels(8), a.Pixels(16), a.Pixels(16)),
                       Qt::AlignCenter, letter);
    a.painter.setBackgroundMode(Qt::TransparentMode);
}
} // namespace kxnivcheckpicture

QPoint KxNivCheckPicture::GridToPixel(const QSize& size, double across, double down)
{
    // Both axes are scaled separately, so the picture fills any area without keeping its
    // proportions. In 726 by 326 pixels, position (22, 71) becomes pixel (44, 142).
    return QPoint(int(std::lround(across * size.width() / kUnitsAcross)),
                  int(std::lround(down * size.height() / kUnitsDown)));
}

void KxNivCheckPicture::Draw(QPainter& painter, const QSize& size, int state, double dpiScale, const QString& letters,
                             const QString& distance)
{
    using namespace kxnivcheckpicture;
    // The helpers change pen, brush, font and background; the restore at the end gives the caller
    // its painter back unchanged.
    painter.save();
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    // 9 points are 12 pixels at 96 dots per inch, and 18 at a scale of 1.5.
    font.setPixelSize(std::max(1, int(std::lround(9.0 * 96.0 / 72.0 * dpiScale))));
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    const Area a{painter, size, dpiScale};
    DrawGround(a);
    // Any state outside 1 to 4 leaves just the ground and the sky.
    if (state >= 1 && state <= 4) {
        DrawStaff(a, 0, 0);
        DrawStaff(a, kForeStaffAcross, kForeStaffUp);
        const bool middle = state <= 2;
        if (middle) {
            DrawDistances(a, distance);
            DrawLevel(a, kMiddleLevelAcross, kMiddleLevelUp);
        } else {
            DrawLevel(a, 0, 0);
        }
        // The first character marks back sights and the second fore sights. With a shorter string
        // the missing letter is empty and the arrow appears without one.
        const QString back = letters.left(1);
        const QString fore = letters.mid(1, 1);
        if (state == 1) DrawSight(a, 171, 22, 71, back);
        if (state == 2) DrawSight(a, 184, 341, 71, fore);
        if (state == 3) DrawSight(a, 33, 22, 87, back);
        if (state == 4) DrawSight(a, 46, 341, 87, fore);
    }
    painter.restore();
}
