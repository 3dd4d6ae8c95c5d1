// KxQueryPictures: placeholder drawings of the message-box pictures, scaled from a 34-unit design.

#include "framework/KxQueryPictures.h"

#include "platform/KxResourceRegistry.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace
{
const QColor kBlue(0x1f, 0x4e, 0xc8);
const QColor kGreen(0x1f, 0x9e, 0x3a);
const QColor kYellow(0xf5, 0xc4, 0x00);
const QColor kOrange(0xf0, 0x7a, 0x10);
const QColor kRed(0xd0, 0x1c, 0x1c);
const QColor kDark(0x30, 0x30, 0x30);

void Bubble(QPainter& p, const QColor& fill)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(2, 3, 30, 22), 8, 8);
    path.moveTo(9, 23);
    path.lineTo(7, 32);
    path.lineTo(16, 24);
    p.setPen(QPen(kDark, 1.5));
    p.setBrush(fill);
    p.drawPath(path.simplified());
}

/// The letter i centred at x, from top to bottom (a dot and a stem).
void LetterI(QPainter& p, qreal x, qreal top, qreal bottom, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(x, top + 2), 2.2, 2.2);
    p.drawRect(QRectF(x - 2, top + 6, 4, bottom - top - 6));
}

/// The exclamation mark centred at x (a stem and a dot).
void Exclamation(QPainter& p, qreal x, qreal top, qreal bottom, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRect(QRectF(x - 1.8, top, 3.6, bottom - top - 6));
    p.drawEllipse(QPointF(x, bottom - 2), 2, 2);
}

/// The question mark centred at x in a box of the given height (an arc, a stem and a dot).
void Question(QPainter& p, qreal x, qreal top, qreal height, const QColor& colour, qreal stroke)
{
    const qreal r = height * 0.22;
    QPainterPath arc;
    arc.arcMoveTo(QRectF(x - r, top, 2 * r, 2 * r), 160);
    arc.arcTo(QRectF(x - r, top, 2 * r, 2 * r), 160, -250);
    arc.lineTo(x, top + height * 0.68);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, stroke, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(arc);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(x, top + height - stroke / 2), stroke * 0.6, stroke * 0.6);
}

void Triangle(QPainter& p, const QColor& fill, const QColor& border, qreal borderWidth)
{
    p.setPen(QPen(border, borderWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({QPointF(17, 2), QPointF(32, 30), QPointF(2, 30)}));
}

QPolygonF Octagon()
{
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
        const double a = (22.5 + 45.0 * i) * M_PI / 180.0;
        octagon << QPointF(17 + 15 * std::cos(a), 17 + 15 * std::sin(a));
    }
    return octagon;
}

void DrawPicture(QPainter& p, unsigned base)
{
    switch (base) {
    case 1050:
        Bubble(p, Qt::white);
        LetterI(p, 17, 6, 22, kBlue);
        break;
    case 1055:
        p.setPen(QPen(kBlue, 2));
        p.setBrush(QColor(0xdd, 0xe6, 0xfa));
        p.drawRect(QRectF(3, 3, 28, 28));
        LetterI(p, 17, 7, 27, kBlue);
        break;
    case 1060:
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({QPointF(3, 12), QPointF(18, 12), QPointF(18, 4), QPointF(31, 17), QPointF(18, 30),
                                 QPointF(18, 22), QPointF(3, 22)}));
        break;
    case 1065:
        Triangle(p, kOrange, kRed, 2.5);
        p.setPen(QPen(kDark, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(13, 26), QPointF(19, 14));
        p.drawLine(QPointF(19, 14), QPointF(23, 26));
        break;
    case 1070:
        p.setPen(QPen(kDark, 1.2));
        p.setBrush(kYellow);
        p.drawEllipse(QPointF(17, 13), 10, 10);
        p.setBrush(QColor(0x90, 0x90, 0x90));
        p.drawRect(QRectF(12, 23, 10, 8));
        break;
    case 1075:
        Bubble(p, Qt::white);
        Question(p, 17, 6, 17, kBlue, 3);
        break;
    case 1080:
        Question(p, 17, 8, 20, kYellow, 4);
        break;
    case 1085:
    case 1100:
        Triangle(p, kYellow, base == 1085 ? kDark : kOrange, base == 1085 ? 1.5 : 3);
        Exclamation(p, 17, 11, 28, kDark);
        break;
    case 1090:
        Triangle(p, Qt::white, kRed, 4);
        Exclamation(p, 17, 11, 28, kDark);
        break;
    case 1095:
        p.setPen(QPen(kDark, 1));
        p.setBrush(kRed);
        p.drawPolygon(QPolygonF({QPointF(20, 2), QPointF(8, 19), QPointF(16, 19), QPointF(12, 32), QPointF(26, 13),
                                 QPointF(18, 13), QPointF(23, 2)}));
        break;
    case 1105:
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(kRed);
        p.drawPolygon(Octagon());
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 15, 16, 4));
        break;
    case 1110:
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawEllipse(QPointF(17, 17), 15, 15);
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 11), QPointF(23, 23));
        p.drawLine(QPointF(23, 11), QPointF(11, 23));
        break;
    case 1115:
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawEllipse(QPointF(17, 17), 15, 15);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 14.5, 20, 5));
        break;
    }
}
} // namespace

bool KxQueryPictures::IsPicture(unsigned id)
{
    return id >= kFirst && id <= kLast + 2 && id % 5 <= 2;
}

int KxQueryPictures::SizeOf(unsigned id)
{
    return IsPicture(id) ? 34 + 17 * static_cast<int>(id % 5) : 0;
}

QImage KxQueryPictures::Draw(unsigned id)
{
    const int size = SizeOf(id);
    if (size == 0)
        return QImage();
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 34.0, size / 34.0);
    DrawPicture(painter, id - id % 5);
    return image;
}

void KxQueryPictures::Register(kxw::ResourceRegistry& registry, const QString& module)
{
    for (unsigned base = kFirst; base <= kLast; base += 5) {
        for (unsigned step = 0; step < 3; ++step)
            registry.Add(module, kxw::ResourceType::Bitmap, static_cast<int>(base + step), Draw(base + step));
    }
}
