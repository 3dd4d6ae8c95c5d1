// KxDrawFont: stroking texts with the vector font and the placeholder box of texts too small to read.
//
// A glyph point (u, v) in text heights lands on the device at X = x0 + u·ax + v·bx, Y = y0 − u·ay − v·by,
// where (x0, y0) is the pen origin of the character, ax, ay carry the direction and width factor and bx, by
// the slant (k = cot slant) and the up direction. Device points are rounded by adding 0.5 and truncating.

#include "objects/KxDrawFont.h"

#include "platform/KxDC.h"
#include "utilities/KxNumbers.h"

#include <QPolygon>

#include <cmath>

namespace
{
constexpr double kDrawFontDegPerRad = 57.2957795;

int DrawFontRound(double value)
{
    return static_cast<int>(value + 0.5);
}

int DrawFontIntOf(double value)
{
    return static_cast<int>(IntOfDouble(value));
}

/// Half way to white on a coloured surface, half way to black on black (COLORREF channels).
QColor DrawFontMiniColor(std::uint32_t color, std::uint32_t background)
{
    const auto mix = [background](std::uint32_t channel) {
        return static_cast<int>(background != 0 ? (channel + 255) / 2 : channel / 2);
    };
    return QColor(mix(color & 0xFF), mix((color >> 8) & 0xFF), mix((color >> 16) & 0xFF));
}
} // namespace

QPoint KxDrawFont::ToDevice(double u, double v) const
{
    return QPoint(DrawFontRound(m_x0 + u * m_ax + v * m_bx), DrawFontRound(m_y0 - u * m_ay - v * m_by));
}

void KxDrawFont::PlotTo(QPoint point, int pen)
{
    if (pen == 0)
        m_pDC->MoveTo(point);
    else
        m_pDC->LineTo(point);
    m_last = point;
}

double KxDrawFont::DecimalShift(const char16_t* text, int count) const
{
    int point = 1;
    for (int i = 1; i <= count; ++i) {
        if (text[i - 1] == u'.') {
            point = i;
            break;
        }
    }
    return AdvanceOf(text, 1, point - 1) + AdvanceOf(text, 1, point);
}

void KxDrawFont::DrawTextW(const QPoint& pt, const QSize& size, const QString& text, double angle, int align)
{
    DrawTextW(pt, size, reinterpret_cast<const char16_t*>(text.utf16()), static_cast<int>(text.size()), angle, align);
}

void KxDrawFont::DrawTextW(const QPoint& pt, const QSize& size, const char16_t* text, int count, double angle,
                           int align)
{
    if (!m_pDC || !text || count <= 0 || !LoadFont()) return;
    double s = m_dSlant / kDrawFontDegPerRad;
    if (std::abs(s) < 1e-6) s = 90.0 / kDrawFontDegPerRad;
    double k = std::cos(s) / std::sin(s);
    if (std::abs(k) < 1e-6) k = 0.0;
    const double t = angle / kDrawFontDegPerRad;
    const double C = std::cos(t), S = std::sin(t), w = m_dWidthFactor;
    const double cx = size.width(), cy = size.height();
    m_ax = w * C * cx;
    m_ay = w * S * cy;
    m_bx = (C * k - S) * cx;
    m_by = (S * k + C) * cy;
    m_dHeight = cy;

    const double L = AdvanceOf(text, 1, count);
    const int tens = align / 10, units = align % 10;
    double g = (tens - 1) * cy * 0.5;
    double h = (units - 1) * cy * w * L * 0.5 + g * k;
    if (align == 10) {
        g = 0.0;
        h = cy * w * DecimalShift(text, count) * 0.5;
    }
    m_x0 = pt.x() - h * C + g * S;
    m_y0 = pt.y() + h * S + g * C;

    if (m_pDC->GetBkMode() == kxw::OPAQUE) {
        // The box from half a height before the text to half a height after it, 0.3 below the base line
        // to 1.3 above it: along (C, −S), up (−S, −C).
        const auto corner = [&](double along, double up) {
            return QPoint(DrawFontRound(m_x0 + along * C - up * S), DrawFontRound(m_y0 - along * S - up * C));
        };
        const double begin = -0.5 * cy, end = cy * w * L + 0.5 * cy;
        QPolygon box;
        box << corner(begin, -0.3 * cy) << corner(begin, 1.3 * cy) << corner(end, 1.3 * cy) << corner(end, -0.3 * cy)
            << corner(begin, -0.3 * cy);
        m_pDC->FillPolygon(box, m_pDC->GetBkColor(), Qt::OddEvenFill);
    }

    for (int i = 0; i < count; ++i) {
        DrawFontPrecise(text[i]);
        const double step = cy * w * AdvanceOf(text, i + 1, i + 1);
        m_x0 += step * C;
        m_y0 -= step * S;
    }
}

void KxDrawFont::DrawFontPrecise(char16_t code)
{
    const int glyph = FindGlyph(code);
    if (glyph <= 0) return;
    m_last = QPoint(-1, -1);
    const int first = FirstToken(glyph);
    const int n = m_glyphs[static_cast<std::size_t>(glyph)].tokens;
    for (int i = 0; i < n; ++i) {
        const Token& token = m_tokens[static_cast<std::size_t>(first + i)];
        if (token.radius < 0.01) {
            const bool endsStroke = i == n - 1 || m_tokens[static_cast<std::size_t>(first + i + 1)].pen == 0;
            DrawTokenDash(token, i == 0, endsStroke);
        } else {
            DrawTokenArc(token);
        }
    }
}

void KxDrawFont::DrawTokenDash(const Token& token, bool first, bool endsStroke)
{
    const QPoint point = ToDevice(token.x, token.y);
    if (point != m_last) {
        PlotTo(point, token.pen);
        return;
    }
    // A stroke that ends where it began keeps a visible dot: one pixel down (the end pixel is left out).
    if (token.pen > 0 && !first && endsStroke) PlotTo(QPoint(point.x(), point.y() + 1), token.pen);
}

void KxDrawFont::DrawTokenArc(const Token& token)
{
    const double a1 = token.start / kDrawFontDegPerRad, a2 = token.end / kDrawFontDegPerRad;
    const double d = a1 > a2 ? -1.0 : 1.0;
    // The step keeps chords below half a pixel; the magnitude keeps it moving towards a2 whatever the signs.
    const double step = 0.5 / (std::abs(token.radius * m_dHeight) + 1.1);
    const auto plot = [this, &token](double a, int pen) {
        const QPoint point = ToDevice(token.x + token.radius * std::cos(a), token.y + token.radius * std::sin(a));
        if (point != m_last) PlotTo(point, pen);
    };
    int pen = token.pen;
    for (long i = 0;; ++i) {
        const double a = a1 + static_cast<double>(i) * d * step;
        if (!(d * a2 > d * a)) break;
        plot(a, pen);
        pen = 1;
    }
    plot(a2, 1);
}

void KxDrawFont::DrawMini(const QPoint& pt, const QSize& size, const char16_t* /*text*/, int count, double angle,
                          int align, std::uint32_t color)
{
    if (!m_pDC) return;
    const double cx = size.width(), cy = size.height();
    const double e = count * 0.6 * cx;
    const double t = angle / kDrawFontDegPerRad;
    const double C = std::cos(t), S = std::sin(t);
    const int tens = align / 10, units = align % 10;
    const QPoint p0(pt.x() + DrawFontIntOf(((1 - units) * e * C + (tens - 1) * cy * S) * 0.5),
                    pt.y() + DrawFontIntOf(((units - 1) * e * S + (tens - 1) * cy * C) * 0.5));
    const QPoint p1 = p0 - QPoint(DrawFontIntOf(cy * S), DrawFontIntOf(cy * C));
    const QPoint along(DrawFontIntOf(e * C), -DrawFontIntOf(e * S));
    const QPoint p2 = p1 + along;
    const QPoint p3 = p0 + along;
    QPolygon region;
    const auto rectangle = [&region](QPoint a, QPoint b) {
        const int left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
        const int top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
        region << QPoint(left, top) << QPoint(right, top) << QPoint(right, bottom) << QPoint(left, bottom);
    };
    if (std::abs(C) > 0.999)
        rectangle(p1, p3);
    else if (std::abs(S) > 0.999)
        rectangle(p2, p0);
    else
        region << p0 << p1 << p2 << p3;
    m_pDC->FillPolygon(region, DrawFontMiniColor(color, m_bkgndColor), Qt::OddEvenFill);
}
