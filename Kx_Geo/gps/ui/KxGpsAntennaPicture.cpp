/*
 * Draws two small scenes for GNSS antenna corrections: the height picture with its arrow and the
 * plan picture with shifted antennas. The setters store names, arrow side or offsets and ask for a
 * repaint; Qt then calls the widget's paintEvent, which goes through Paint to the scene for
 * m_kind. Area gives the position getters the rectangle that painting uses, so they tell where
 * things are drawn. The pixel constants of feet and marks stand both in the getters and in the
 * paint methods and must be changed together.
 */
#include "gps/ui/KxGpsAntennaPicture.h"

#include <QPainter>
#include <QPolygon>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace kxgpsantennapicture
{
const QColor kSky(120, 255, 255);
const QColor kGround(120, 160, 120);
const QColor kDisc(96, 96, 96);
const QColor kPole(128, 72, 64);
const QColor kStroke(96, 16, 96);
constexpr int kAntennaHeight = 85;
constexpr int kTripodHeight = 64;
constexpr int kSmallAntenna = 32;

QFont NameFont()
{
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    font.setPointSize(9);
    font.setWeight(QFont::Medium);
    return font;
}

/// An antenna whose top stands `height` pixels above the foot: the pole, the grey disc and the black top.
void DrawAntenna(QPainter& painter, const QPoint& foot, int height, const QColor& pole)
{
    // Screen y grows downward, so the top lies at foot.y() - height: a foot at y 169 and a height
    // of 85 put it at 84.
    const QPoint top(foot.x(), foot.y() - height);
    painter.setPen(QPen(pole, 2));
    painter.drawLine(foot, top);
    painter.setPen(Qt::black);
    painter.setBrush(kDisc);
    painter.drawEllipse(QRect(top.x() - 10, top.y() - 2, 20, 5));
    painter.setBrush(Qt::black);
    painter.drawRect(QRect(top.x() - 4, top.y() - 6, 8, 4));
    // The brush is given back empty so that shapes drawn next are not filled; the pen stays black,
    // and callers set their own.
    painter.setBrush(Qt::NoBrush);
}

// The outer legs spread by a third of the height in whole pixels: 64 gives 21 to each side, 24
// gives 8.
void DrawTripod(QPainter& painter, const QPoint& foot, int height)
{
    painter.setPen(QPen(kPole, 2));
    const QPoint head(foot.x(), foot.y() - height);
    painter.drawLine(head, QPoint(foot.x() - height / 3, foot.y()));
    painter.drawLine(head, QPoint(foot.x() + height / 3, foot.y()));
    painter.drawLine(head, foot);
}

// x is the middle of the text and y lies near its lower edge: the box reaches 60 pixels to either
// side of x and starts 14 pixels above y.
void DrawName(QPainter& painter, int x, int y, const QString& name)
{
    painter.setFont(NameFont());
    painter.setPen(Qt::black);
    painter.drawText(QRect(x - 60, y - 14, 120, 16), Qt::AlignHCenter | Qt::AlignBottom, name);
}

void DrawMark(QPainter& painter, const QPoint& mark)
{
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(mark, 5, 5);
    painter.drawLine(mark.x() - 3, mark.y(), mark.x() + 3, mark.y());
    painter.drawLine(mark.x(), mark.y() - 3, mark.x(), mark.y() + 3);
}
} // namespace kxgpsantennapicture

// The Qt side of the control: it has no state of its own and asks the owner to paint. The owner is
// kept by reference, so it must exist as long as the widget can get paint events.
class KxGpsAntennaPictureWidget : public QWidget
{
public:
    explicit KxGpsAntennaPictureWidget(const KxGpsAntennaPicture& owner) : m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override { m_owner.Paint(*this); }

private:
    const KxGpsAntennaPicture& m_owner;
};

KxGpsAntennaPicture::KxGpsAntennaPicture(Kind kind) : kxw::Ctrl(kxw::Kind::Static), m_kind(kind) {}

KxGpsAntennaPicture::~KxGpsAntennaPicture() = default;

QWidget* KxGpsAntennaPicture::CreateWidget()
{
    return new KxGpsAntennaPictureWidget(*this);
}

// Without a widget a picture of 300 by 200 pixels is assumed, so positions can be asked for before
// creation. QRect counts inclusively: right() is then 299 and bottom() 199.
QRect KxGpsAntennaPicture::Area() const
{
    const QWidget* widget = GetWidget();
    return widget ? widget->rect() : QRect(0, 0, 300, 200);
}

void KxGpsAntennaPicture::Repaint()
{
    if (QWidget* widget = GetWidget()) widget->update();
}

void KxGpsAntennaPicture::SetNames(const QString& station, const QString& rover)
{
    m_station = station;
    m_rover = rover;
    Repaint();
}

// From the first call on m_arrowMoved stays true, and ArrowPosition follows the side chosen last.
void KxGpsAntennaPicture::PointArrowAt(bool reference)
{
    m_arrowAtReference = reference;
    m_arrowMoved = true;
    Repaint();
}

QPoint KxGpsAntennaPicture::ArrowPosition() const
{
    const QRect a = Area();
    const QPoint reference(a.left() + 50, a.bottom() - 30);
    const QPoint rover(a.right() - 50, a.bottom() - 50);
    // Before the first PointArrowAt the arrow stands at left + 90, the same place as beside the
    // reference antenna (50 + 40).
    if (!m_arrowMoved) return QPoint(a.left() + 90, a.bottom() - 30);
    return m_arrowAtReference ? QPoint(reference.x() + 40, reference.y()) : QPoint(rover.x() - 30, rover.y());
}

void KxGpsAntennaPicture::SetOffsets(int referenceEast, int referenceNorth, int roverEast, int roverNorth)
{
    const int offsets[4] = {referenceEast, referenceNorth, roverEast, roverNorth};
    std::copy(offsets, offsets + 4, m_offsets);
    Repaint();
}

// East is added to x and north subtracted from y, because y grows downward. At 300 by 200 pixels,
// offsets of 50 east and 0 north give (120, 99), beside the mark at (70, 99).
QPoint KxGpsAntennaPicture::ReferenceAntenna() const
{
    const QRect a = Area();
    return QPoint(70 + m_offsets[0], a.bottom() - 100 - m_offsets[1]);
}

// The rover counts from the right and top edges: at 300 by 200 pixels, offsets of 30 east and 40
// north give (259, 60).
QPoint KxGpsAntennaPicture::RoverAntenna() const
{
    const QRect a = Area();
    return QPoint(a.right() - 70 + m_offsets[2], a.top() + 100 - m_offsets[3]);
}

void KxGpsAntennaPicture::Paint(QWidget& widget) const
{
    QPainter painter(&widget);
    if (m_kind == Kind::Heights)
        PaintHeights(painter, widget.rect());
    else
        PaintEccentricities(painter, widget.rect());
}

void KxGpsAntennaPicture::PaintHeights(QPainter& painter, const QRect& a) const
{
    using namespace kxgpsantennapicture;
    // Sky and ground meet without gap or overlap: a height of 200 gives middle 99, with 99 rows of
    // sky and 199 - 99 + 1 = 101 rows of ground.
    const int middle = (a.top() + a.bottom()) / 2;
    painter.fillRect(QRect(a.left(), a.top(), a.width(), middle - a.top()), kSky);
    painter.fillRect(QRect(a.left(), middle, a.width(), a.bottom() - middle + 1), kGround);
    const QPoint reference(a.left() + 50, a.bottom() - 30);
    const QPoint rover(a.right() - 50, a.bottom() - 50);
    const QPoint satellite((a.left() + a.right()) / 2, a.top() + 20);
    DrawTripod(painter, reference, kTripodHeight);
    DrawAntenna(painter, reference, kAntennaHeight, kPole);
    DrawAntenna(painter, rover, kAntennaHeight, kPole);
    painter.setPen(Qt::black);
    painter.setBrush(kDisc);
    painter.drawRect(QRect(satellite.x() - 12, satellite.y() - 4, 8, 8));
    painter.drawRect(QRect(satellite.x() + 4, satellite.y() - 4, 8, 8));
    painter.setBrush(Qt::black);
    painter.drawEllipse(satellite, 4, 4);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::red, 1));
    painter.drawLine(QPoint(reference.x(), reference.y() - kAntennaHeight - 1), satellite);
    painter.drawLine(satellite, QPoint(rover.x(), rover.y() - kAntennaHeight));
    // The arrow runs from foot level up to antenna height and has a head at both ends, so it reads
    // as the measure of the antenna beside it.
    const QPoint arrow = ArrowPosition();
    const QPoint tip(arrow.x(), arrow.y() - kAntennaHeight);
    painter.drawLine(arrow, tip);
    painter.drawPolyline(QPolygon({QPoint(tip.x() - 4, tip.y() + 6), tip, QPoint(tip.x() + 4, tip.y() + 6)}));
    painter.drawPolyline(QPolygon({QPoint(arrow.x() - 4, arrow.y() - 6), arrow, QPoint(arrow.x() + 4, arrow.y() - 6)}));
    DrawName(painter, reference.x(), a.bottom() - 20 + 14, m_station);
    DrawName(painter, rover.x(), a.bottom() - 20 + 14, m_rover);
}

void KxGpsAntennaPicture::PaintEccentricities(QPainter& painter, const QRect& a) const
{
    using namespace kxgpsantennapicture;
    painter.fillRect(a, kGround);
    const QPoint referenceMark(70, a.bottom() - 100);
    const QPoint roverMark(a.right() - 70, a.top() + 100);
    const QPoint referenceAntenna = ReferenceAntenna();
    const QPoint roverAntenna = RoverAntenna();
    DrawName(painter, referenceMark.x(), referenceMark.y() + 70, m_station);
    DrawName(painter, roverMark.x(), roverMark.y() + 70, m_rover);
    // Each offset is shown as two red legs, first north at the mark's x, then east at the
    // antenna's y: from a mark at (70, 99) to an antenna at (120, 59) the corner is (70, 59).
    for (const auto& [mark, antenna] :
         {std::pair(referenceMark, referenceAntenna), std::pair(roverMark, roverAntenna)}) {
        DrawMark(painter, mark);
        painter.setPen(QPen(Qt::red, 1));
        painter.drawLine(mark, QPoint(mark.x(), antenna.y()));
        painter.drawLine(QPoint(mark.x(), antenna.y()), antenna);
    }
    // The antennas come last and so lie over marks and legs. The tripod takes 24 of the 32 pixels,
    // which leaves the pole standing out above its head.
    DrawTripod(painter, referenceAntenna, kSmallAntenna * 3 / 4);
    DrawAntenna(painter, referenceAntenna, kSmallAntenna, kStroke);
    DrawAntenna(painter, roverAntenna, kSmallAntenna, kStroke);
}
