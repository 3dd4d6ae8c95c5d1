/*
 * Draws network elements around pixel positions with moves, lines and filled polygons. Line
 * figures share LineFrame, which gives the midpoint and whole-pixel steps along and across the
 * line; a marked figure works out its size n, asks Marked whether the line is long enough and
 * places the mark relative to the midpoint. Figures sized in centimetres scale by pixels per cm
 * times s, and those given a clip test it before drawing. Between calls only the context's own
 * position, pen and brush carry over.
 */
#include "display/KxNetSymbols.h"

#include "platform/KxDC.h"
#include "utilities/KxNumbers.h"

#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace kxnetsymbols
{
// Gons per radian, 200 / pi: a bearing of 100 gon divided by it gives 1.5708, a right angle.
constexpr double kRhoGon = 63.66197723;

int Round(double value)
{
    return static_cast<int>(IntOfDouble(value));
}

/// The frame of a line figure: M, d and L, with the products along and across the line.
struct LineFrame
{
    // For P1 (0, 0) and P2 (30, 40), m is (15, 20) and l is 50; Along(10) is (6, 8) and Across(10)
    // is (8, -6), to the left when looking from P1 to P2. Coinciding points give l = 0, for which
    // MulDiv returns -1, so use Along and Across only after Marked.
    LineFrame(QPoint p1, QPoint p2)
        : m((p1.x() + p2.x()) / 2, (p1.y() + p2.y()) / 2), dx(p2.x() - p1.x()), dy(p2.y() - p1.y()),
          l(Round(std::hypot(static_cast<double>(dx), static_cast<double>(dy))))
    {}
    /// a * u
    QPoint Along(int a) const { return {KxNetSymbols::MulDiv(a, dx, l), KxNetSymbols::MulDiv(a, dy, l)}; }
    /// a * w
    QPoint Across(int a) const { return {KxNetSymbols::MulDiv(a, dy, l), KxNetSymbols::MulDiv(a, -dx, l)}; }
    bool Marked(int n) const { return n > 0 && l >= KxNetSymbols::kMinMarkedLength; }

    // Keep dx and dy declared before l: members are initialized in this order and l is computed
    // from them.
    QPoint m;
    int dx;
    int dy;
    int l;
};

int SizeN(double s)
{
    return static_cast<int>(std::floor(2 * s));
}

void Line(kxw::DC& dc, QPoint from, QPoint to)
{
    dc.MoveTo(from);
    dc.LineTo(to);
}

void ClosedLine(kxw::DC& dc, const QPolygon& points)
{
    dc.MoveTo(points.front());
    for (qsizetype i = 1; i < points.size(); ++i)
        dc.LineTo(points[i]);
    dc.LineTo(points.front());
}

/// The first half of the line with mode 1, else the second; true when the first half is to get its mark.
bool Half(kxw::DC& dc, const LineFrame& f, QPoint p1, QPoint p2, int mode, int n)
{
    // The half line is drawn at any length; the result only tells the caller whether a mark
    // follows.
    if (mode != 1) {
        Line(dc, f.m, p2);
        return false;
    }
    Line(dc, p1, f.m);
    return f.Marked(n);
}

// Callers pass a half of at least 1, because an empty QRect intersects nothing and a tiny figure
// inside the clip would be dropped.
bool MeetsClip(QPoint centre, int half, const QRect* clip)
{
    return !clip || QRect(centre.x() - half, centre.y() - half, 2 * half, 2 * half).intersects(*clip);
}

double Finite(double value)
{
    return value > KxNetSymbols::kInfiniteValue ? KxNetSymbols::kInfiniteSize : value;
}

/// The filled bar upward from the centre; left or right half only when asked.
int Bar(kxw::DC& dc, QPoint c, double value, double s, double pixelsPerCm, int halfSide)
{
    // A value of 0.5 cm at s = 1 and 37.8 pixels per cm gives 18 pixels; under one pixel nothing
    // is drawn.
    const int height = static_cast<int>(std::floor(value * s * pixelsPerCm));
    if (height <= 0) return 0;
    const int f = std::max(1, static_cast<int>(std::floor(1.5 * s)));
    const int left = halfSide > 0 ? c.x() : c.x() - f;
    const int right = halfSide < 0 ? c.x() : c.x() + f;
    dc.Polygon(QPolygon({QPoint(left, c.y()), QPoint(left, c.y() - height), QPoint(right, c.y() - height),
                         QPoint(right, c.y())}));
    return height;
}
} // namespace kxnetsymbols

// Works on magnitudes in 64 bits and puts the sign back, so halves round away from zero both ways:
// 5 * 3 / 2 gives (15 + 1) / 2 = 8, and -5 * 3 / 2 gives -8.
int KxNetSymbols::MulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const long long quotient = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -quotient : quotient);
}

void KxNetSymbols::DrawNetControlSymbol(kxw::DC& dc, QPoint c, int component, double s)
{
    const auto at = [&](double x, double y) {
        return c + QPoint(kxnetsymbols::Round(8 * s * x), kxnetsymbols::Round(-8 * s * y));
    };
    if (component == 1) {
        dc.Polygon(QPolygon({at(0, -0.25), at(-0.433, -0.25), at(0, 0.5), at(0, -0.25)}));
        return;
    }
    if (component == 2) {
        dc.Polygon(QPolygon({at(0.433, -0.25), at(0, -0.25), at(0, 0.5), at(0.433, -0.25)}));
        return;
    }
    kxnetsymbols::ClosedLine(dc, QPolygon({at(0.433, -0.25), at(-0.433, -0.25), at(0, 0.5)}));
    const int base = at(0, -0.25).y();
    QPoint left = at(-0.433, -0.4);
    QPoint right = at(0.433, -0.4);
    // Keeps the bar at least two pixels under the base, so that they don't merge at small sizes:
    // at s = 1 the base lies 2 pixels below the centre and -0.4 gives 3, so the bar goes to 4.
    const int row = std::max(left.y(), base + 2);
    left.setY(row);
    right.setY(row);
    kxnetsymbols::Line(dc, left, right + QPoint(1, 0));
}

void KxNetSymbols::DrawNetDistanceTick(kxw::DC& dc, QPoint p1, QPoint p2, double s)
{
    const kxnetsymbols::LineFrame f(p1, p2);
    int n = kxnetsymbols::SizeN(s);
    if (!f.Marked(n)) return;
    // Taken before n is raised to 2: at s = 0.5, n is 1 and h is 2; afterwards h would be 3.
    const int h = MulDiv(3, n, 2);
    n = std::max(n, 2);
    const QPoint foot = f.m - f.Along(n);
    kxnetsymbols::Line(dc, foot + f.Across(h), foot - f.Across(h));
}

void KxNetSymbols::DrawNetDirection(kxw::DC& dc, QPoint p1, QPoint p2, double s, int mode)
{
    const kxnetsymbols::LineFrame f(p1, p2);
    const int n = kxnetsymbols::SizeN(s);
    if (!kxnetsymbols::Half(dc, f, p1, p2, mode, n)) return;
    const int m = std::max(n, 2);
    // At s = 1 the tip lies 2 and the base 12 pixels before M, within the 16 pixels of the
    // shortest marked half.
    const QPoint back = f.m - f.Along(m + 5 * n);
    dc.Polygon(QPolygon({f.m - f.Along(m), back - f.Across(n), back + f.Across(n)}));
}

void KxNetSymbols::DrawNetAzimuth(kxw::DC& dc, QPoint p1, QPoint p2, double s, int mode)
{
    const kxnetsymbols::LineFrame f(p1, p2);
    const int n = kxnetsymbols::SizeN(s);
    if (!kxnetsymbols::Half(dc, f, p1, p2, mode, n)) return;
    const int m = std::max(n, 2);
    const QPoint tip = f.m - f.Along(m);
    const QPoint back = f.m - f.Along(m + 6 * n);
    dc.Polygon(QPolygon({tip, back - f.Across(3 * n), f.m - f.Along(m + 4 * n), back + f.Across(3 * n), tip}));
}

void KxNetSymbols::DrawNetHeightDiff(kxw::DC& dc, QPoint p1, QPoint p2, double s, bool line)
{
    const kxnetsymbols::LineFrame f(p1, p2);
    if (line) kxnetsymbols::Line(dc, p1, p2);
    int n = kxnetsymbols::SizeN(s);
    if (!f.Marked(n)) return;
    const int h = MulDiv(n, 3, 2);
    const int c = MulDiv(h, 3, 4);
    n = std::max(n, 2);
    const QPoint foot = f.m - f.Along(n);
    kxnetsymbols::Line(dc, foot - f.Across(h), foot + f.Across(h));
    // Continues from where the stroke ended, so nothing may move the position in between; the hook
    // runs c pixels back towards P1.
    if (!line) dc.LineTo(f.m - f.Along(c + n) + f.Across(h));
}

void KxNetSymbols::DrawNetLine(kxw::DC& dc, QPoint p1, QPoint p2)
{
    kxnetsymbols::Line(dc, p1, p2);
}

void KxNetSymbols::DrawNetLevelling(kxw::DC& dc, QPoint p1, QPoint p2, double s)
{
    const kxnetsymbols::LineFrame f(p1, p2);
    const int n = kxnetsymbols::SizeN(s);
    if (!f.Marked(n)) return;
    // Negative Across puts the triangle on the right of the line seen from P1, its tip n pixels
    // off M and its base 3 * n.
    const QPoint side = f.m - f.Across(3 * n);
    dc.Polygon(QPolygon({f.m - f.Across(n), side + f.Along(2 * n), side - f.Along(2 * n)}));
}

void KxNetSymbols::DrawNetZenith(kxw::DC& dc, QPoint p1, QPoint p2, int mode)
{
    kxnetsymbols::Half(dc, kxnetsymbols::LineFrame(p1, p2), p1, p2, mode, 0);
}

void KxNetSymbols::DrawNetBaseline(kxw::DC& dc, QPoint p1, QPoint p2, double s)
{
    const kxnetsymbols::LineFrame f(p1, p2);
    kxnetsymbols::Line(dc, p1, p2);
    const int n = kxnetsymbols::SizeN(s);
    if (!f.Marked(n)) return;
    const int m = std::max(n, 2);
    // The ends lie n pixels either side of a point m before M, which slants the stroke.
    kxnetsymbols::Line(dc, f.m - f.Along(m - n) + f.Across(2 * n), f.m - f.Along(n + m) - f.Across(2 * n));
}

int KxNetSymbols::DrawNetEllipse(kxw::DC& dc, QPoint c, double a, double b, double s, double bearing,
                                 const QRect* clip, double pixelsPerCm)
{
    const double e = pixelsPerCm * s;
    if (!kxnetsymbols::MeetsClip(c, std::max(1, kxnetsymbols::Round(e * std::max(a, b))), clip)) return 0;
    int chords = 8;
    double step = M_PI / 4;
    // Adds chords until the longest is 4 pixels or less: a semi-axis of 38 pixels ends at 60
    // chords of 3.98. The count stays a multiple of 4, so the ends of both axes are corners of the
    // outline.
    while (a * step * e > kChordPixels && chords < kMaxChords) {
        chords += 4;
        step = 2 * M_PI / chords;
    }
    const double phi = bearing / kxnetsymbols::kRhoGon;
    const double sp = std::sin(phi) * e;
    const double cp = std::cos(phi) * e;
    // t = 0 is the end of the major axis, straight up for bearing 0 and to the right for 100 gon;
    // running on to i = chords returns there and closes the curve.
    for (int i = 0; i <= chords; ++i) {
        const double t = i * step;
        const QPoint p = c + QPoint(kxnetsymbols::Round(std::cos(t) * a * sp - std::sin(t) * b * cp),
                                    kxnetsymbols::Round(-cp * std::cos(t) * a - std::sin(t) * b * sp));
        if (i == 0)
            dc.MoveTo(p);
        else
            dc.LineTo(p);
    }
    return chords;
}

int KxNetSymbols::DrawNetHeightError(kxw::DC& dc, QPoint c, double value, double s, bool half, double pixelsPerCm)
{
    return kxnetsymbols::Bar(dc, c, value, s, pixelsPerCm, half ? -1 : 0) > 0 ? 1 : 0;
}

int KxNetSymbols::DrawNetHeightReliability(kxw::DC& dc, QPoint c, double value, double s, bool half,
                                           double pixelsPerCm)
{
    const bool infinite = value > kInfiniteValue;
    const int height = kxnetsymbols::Bar(dc, c, kxnetsymbols::Finite(value), s, pixelsPerCm, half ? 1 : 0);
    if (height <= 0) return 0;
    if (!infinite) return 1;
    // A bar of 100 pixels gets a chevron 30 high and 18 to each side, its point at the top; with
    // half it still spans both sides.
    const int h = kxnetsymbols::Round(0.3 * height);
    const int l = kxnetsymbols::Round(0.6 * h);
    dc.MoveTo(c + QPoint(-l, h - height));
    dc.LineTo(c + QPoint(0, -height));
    dc.LineTo(c + QPoint(l, h - height));
    return 1;
}

int KxNetSymbols::DrawNetReliability(kxw::DC& dc, QPoint c, double a, double b, double s, double bearing,
                                     const QRect* clip, double pixelsPerCm)
{
    const bool aInfinite = a > kInfiniteValue;
    const bool bInfinite = b > kInfiniteValue;
    a = kxnetsymbols::Finite(a);
    b = kxnetsymbols::Finite(b);
    const double e = pixelsPerCm * s;
    if (!kxnetsymbols::MeetsClip(c, std::max(1, kxnetsymbols::Round(e * a)), clip)) return 0;
    const auto at = [&](double x, double y) { return c + QPoint(kxnetsymbols::Round(x), kxnetsymbols::Round(y)); };
    // Comes before the test of a, so the cross is also drawn when both are infinite. It ignores
    // the bearing, and r is the mean of a and b after capping.
    if (bInfinite) {
        const double r = (a + b) * e / 2;
        const double cross[16][2] = {{-1, 1},   {-1, 0.6},  {-0.4, 0}, {-1, -0.6}, {-1, -1}, {-0.6, -1},
                                     {0, -0.4}, {0.6, -1},  {1, -1},   {1, -0.6},  {0.4, 0}, {1, 0.6},
                                     {1, 1},    {0.6, 1},   {0, 0.4},  {-0.6, 1}};
        QPolygon outline;
        for (const auto& p : cross)
            outline << at(p[0] * r, p[1] * r);
        kxnetsymbols::ClosedLine(dc, outline);
        return 1;
    }
    const double phi = bearing / kxnetsymbols::kRhoGon;
    const double sS = std::sin(phi) * e;
    const double k = std::cos(phi) * e;
    // The corners go round the rectangle: for bearing 0, c1 is lower right, c2 lower left, c3
    // upper left and c4 upper right.
    const QPoint c1 = at(b * k - a * sS, a * k + b * sS);
    const QPoint c2 = at(-a * sS - b * k, a * k - b * sS);
    const QPoint c3 = at(a * sS - b * k, -a * k - b * sS);
    const QPoint c4 = at(a * sS + b * k, b * sS - a * k);
    if (!aInfinite) {
        kxnetsymbols::ClosedLine(dc, QPolygon({c1, c2, c3, c4}));
        return 1;
    }
    // The points reach half of b beyond the short sides: a = 10 and b = 2 give 11 cm.
    const double reach = a + b / 2;
    const QPoint back = at(-reach * sS, reach * k);
    const QPoint ahead = at(reach * sS, -reach * k);
    kxnetsymbols::ClosedLine(dc, QPolygon({c1, back, c2, c3, ahead, c4}));
    return 1;
}
