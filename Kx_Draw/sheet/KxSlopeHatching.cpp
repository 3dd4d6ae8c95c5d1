// KxSlopeHatching: the hatch lines of a slope between its upper edge (line 1) and its lower edge (line 2).
//
// Both edges are walked at once: cross lines join corresponding spots of the two edges, and the strips between
// consecutive cross lines are filled with hatch lines, short and long in turn, at a fixed spacing or at half
// the local width. A position on a line of n vertices is a vertex parameter t from 1 to n (segment k runs from
// vertex k - 1 to vertex k). Sheet units throughout.

#include "sheet/KxSlopeHatching.h"

#include "sheet/KxDrawSheetTexts.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace kxsheetslope
{
/// One edge line inside the caller's arrays.
struct Edge
{
    const double* x;
    const double* y;
    const double* z;
    int n;
};

/// The segment of a vertex parameter: t truncated, kept within 1 .. n - 1.
int SegmentOf(double t, int n)
{
    return std::clamp(static_cast<int>(t), 1, std::max(1, n - 1));
}

/// The fraction of t along segment k; beyond it by more than 1e-4 it is clamped to the segment's end.
double FractionOf(double t, int k)
{
    const double f = t - k;
    if (f < -1e-4) return 0.0;
    return f > 1.0001 ? 1.0 : f;
}

/// Removes vertices closer than 1e-4 (in the plane) to the last kept one; the kept count.
int Compact(double* x, double* y, double* z, int n)
{
    if (n <= 0) return 0;
    int kept = 1;
    for (int i = 1; i < n; ++i) {
        if (std::hypot(x[i] - x[kept - 1], y[i] - y[kept - 1]) <= 1e-4) continue;
        x[kept] = x[i];
        y[kept] = y[i];
        z[kept] = z[i];
        ++kept;
    }
    return kept;
}

void Reverse(double* x, double* y, double* z, int n)
{
    std::reverse(x, x + n);
    std::reverse(y, y + n);
    std::reverse(z, z + n);
}

/// The shoelace sum of a ring (twice its signed area).
double RingArea(const double* x, const double* y, int n)
{
    double sum = 0.0;
    for (int i = 0; i + 1 < n; ++i)
        sum += x[i] * y[i + 1] - x[i + 1] * y[i];
    return sum;
}

/// A closed ring (last vertex on the first) made to start at vertex `start`.
void RotateRing(double* x, double* y, double* z, int n, int start)
{
    if (start <= 0 || start >= n - 1) return;
    for (double* a : {x, y, z}) {
        std::rotate(a, a + start, a + n - 1);
        a[n - 1] = a[0];
    }
}

double LineLength(const Edge& e)
{
    double length = 0.0;
    for (int i = 1; i < e.n; ++i)
        length += std::hypot(e.x[i] - e.x[i - 1], e.y[i] - e.y[i - 1]);
    return length;
}

/// The cut of the lines through p with direction d and through q with direction e; false when parallel.
bool Cut(double px, double py, double dx, double dy, double qx, double qy, double ex, double ey, double* x, double* y)
{
    const double det = dx * ey - dy * ex;
    if (std::fabs(det) < 1e-12) return false;
    const double u = ((qx - px) * ey - (qy - py) * ex) / det;
    *x = px + u * dx;
    *y = py + u * dy;
    return true;
}

/// The cross line found in one pass: the spots on both lines and their parameters.
struct Spots
{
    double t1 = 1.0;
    double x1 = 0.0;
    double y1 = 0.0;
    double t2 = 1.0;
    double x2 = 0.0;
    double y2 = 0.0;
};
} // namespace kxsheetslope

double KxSlopeHatching::GetVector(double x1, double y1, double x2, double y2, double* dx, double* dy, int normalise)
{
    *dx = x2 - x1;
    *dy = y2 - y1;
    const double length = std::hypot(*dx, *dy);
    if (normalise > 0 && length > 1e-4) {
        *dx /= length;
        *dy /= length;
    }
    return length;
}

int KxSlopeHatching::ParamToPos(const double* x, const double* y, int n, double t, double* px, double* py)
{
    const int k = kxsheetslope::SegmentOf(t, n);
    const double f = kxsheetslope::FractionOf(t, k);
    if (n < 2) {
        *px = x[0];
        *py = y[0];
        return k;
    }
    *px = x[k - 1] + f * (x[k] - x[k - 1]);
    *py = y[k - 1] + f * (y[k] - y[k - 1]);
    return k;
}

double KxSlopeHatching::ParamToElevation(const double* z, int n, double t)
{
    if (n < 2) return z[0];
    const int k = kxsheetslope::SegmentOf(t, n);
    const double f = kxsheetslope::FractionOf(t, k);
    return z[k - 1] + f * (z[k] - z[k - 1]);
}

double KxSlopeHatching::LenToParam(const double* x, const double* y, int n, double t, double length)
{
    int k = kxsheetslope::SegmentOf(t, n);
    double remaining = length;
    while (remaining > 1e-4 && k < n) {
        const double segment = std::hypot(x[k] - x[k - 1], y[k] - y[k - 1]);
        if (segment <= 0.0) {
            t = k + 1;
            ++k;
            continue;
        }
        const double step = std::min(remaining, (k + 1 - t) * segment);
        t += step / segment;
        remaining -= step;
        ++k;
    }
    return std::min(t, static_cast<double>(n));
}

double KxSlopeHatching::ParamToLen(const double* x, const double* y, int n, double t1, double t2)
{
    double ax = 0.0;
    double ay = 0.0;
    double bx = 0.0;
    double by = 0.0;
    const int k1 = ParamToPos(x, y, n, t1, &ax, &ay);
    const int k2 = ParamToPos(x, y, n, t2, &bx, &by);
    if (k2 <= k1) return std::hypot(bx - ax, by - ay);
    double length = std::hypot(x[k1] - ax, y[k1] - ay);
    for (int i = k1 + 1; i < k2; ++i)
        length += std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]);
    return length + std::hypot(bx - x[k2 - 1], by - y[k2 - 1]);
}

double KxSlopeHatching::IntersectSlope(const double* x, const double* y, int n, double px, double py, double dx,
                                       double dy, double start, double* ix, double* iy, double* distance)
{
    const int k0 = static_cast<int>(start);
    for (int i = 0; i < 4 * n + 4; ++i) {
        const int offset = (i + 1) / 2;
        const int k = k0 + (i % 2 == 1 ? offset : -offset);
        if (k < 1 || k > n - 1) {
            if (i >= 2 * n - 2) return 0.0;
            continue;
        }
        const double sx = x[k] - x[k - 1];
        const double sy = y[k] - y[k - 1];
        const double det = sx * dy - sy * dx;
        if (std::fabs(det) < 1e-4) continue;
        const double f = ((y[k - 1] - py) * dx - (x[k - 1] - px) * dy) / det;
        if (f < -1e-4 || f > 1.0001) continue;
        const double t = k + f;
        ParamToPos(x, y, n, t, ix, iy);
        *distance = std::hypot(*ix - px, *iy - py);
        return t;
    }
    return 0.0;
}

int KxSlopeHatching::Perpendicular(const double* x, const double* y, int n, double px, double py, double start,
                                   double* t, double* fx, double* fy)
{
    double best = 1e20;
    int kind = 0;
    int outside = 0;
    double lastOutsideS = 0.0;
    for (int k = std::max(1, static_cast<int>(start)); k <= n - 1; ++k) {
        double ux = 0.0;
        double uy = 0.0;
        const double length = GetVector(x[k - 1], y[k - 1], x[k], y[k], &ux, &uy, 1);
        if (length <= 1e-4) continue;
        const double wx = px - x[k - 1];
        const double wy = py - y[k - 1];
        const double s = (wx * ux + wy * uy) / length;
        const double cross = wx * uy - wy * ux;
        int candidate = 0;
        double parameter = 0.0;
        double ranked = 0.0;
        if (s > -1e-4 && s < 1.0001) {
            candidate = cross >= 0.0 ? 1 : 2;
            parameter = s > 0.0 ? k + s : k;
            ranked = std::fabs(cross);
        } else {
            ++outside;
            if (s <= -1e-4 && outside >= 2 && lastOutsideS > 1.0) {
                candidate = 3;
                parameter = k;
                ranked = std::hypot(wx, wy);
            }
            if (s <= -1e-4 && k == 1) {
                candidate = 4;
                parameter = 1.0;
                ranked = std::hypot(wx, wy);
            }
            if (s >= 1.0001 && k == n - 1) {
                candidate = 5;
                parameter = n;
                ranked = std::hypot(wx, wy);
            }
            lastOutsideS = s;
        }
        if (candidate == 0 || ranked >= best) continue;
        best = ranked;
        kind = candidate;
        *t = parameter;
    }
    ParamToPos(x, y, n, *t, fx, fy);
    return kind;
}

int KxSlopeHatching::SeekNextSpot(const double* x1, const double* y1, int n1, const double* x2, const double* y2,
                                  int n2, double position, double step1, double step2, double t1, double t2,
                                  double width, double* out)
{
    enum class State
    {
        None,
        Failed,
        Before,
        Beyond
    };
    const double d = position;
    double h = step2;
    double g = step1;
    int l = 1;
    int i = 0;
    State state = State::None;
    for (;;) {
        const double o = h * (1.0 - d) + g * d;
        double r = 1.0;
        double a1 = o > 0.0 ? g * (1.0 + width / o) : g;
        double a2 = o > 0.0 ? h * (1.0 + width / o) : h;
        bool nextOuter = false;
        while (!nextOuter) {
            const double p1 = LenToParam(x1, y1, n1, t1, a1);
            const double p2 = LenToParam(x2, y2, n2, t2, a2);
            double ax = 0.0;
            double ay = 0.0;
            double bx = 0.0;
            double by = 0.0;
            ParamToPos(x1, y1, n1, p1, &ax, &ay);
            ParamToPos(x2, y2, n2, p2, &bx, &by);
            const double px = (1.0 - d) * ax + d * bx;
            const double py = (1.0 - d) * ay + d * by;
            out[0] = p1;
            out[3] = p2;
            const int c = Perpendicular(x1, y1, n1, px, py, t1, &out[0], &out[1], &out[2]);
            const int e = Perpendicular(x2, y2, n2, px, py, t2, &out[3], &out[4], &out[5]);
            if (c == 0 || e == 0) state = State::Failed;
            if ((c == 1 || c == 2) && e == c) {
                a1 += step1 / 2.0;
                a2 += step2 / 2.0;
                if (i > 4) return -1;
                state = State::None;
                ++i;
                continue;
            }
            if (c == 4 || e == 4) {
                state = State::Before;
                r = -1.0;
            }
            if (c == 5 || e == 5) {
                if (i > 9) return 1;
                state = State::Beyond;
                h -= step2 / (l + 1);
                g -= step1 / (l + 1);
                ++l;
                ++i;
                nextOuter = true;
                continue;
            }
            switch (state) {
            case State::Beyond:
                if (i > 9) return 1;
                h += step2 / (l + 1);
                g += step1 / (l + 1);
                ++l;
                ++i;
                nextOuter = true;
                break;
            case State::Before:
                if (i > 9) return 0;
                h -= r * step2 / l;
                g -= r * step1 / l;
                if (r > 0.0) ++l;
                ++i;
                nextOuter = true;
                break;
            case State::None:
                return 0;
            case State::Failed:
                a1 += step1 / 2.0;
                a2 += step2 / 2.0;
                if (i > 4) return -1;
                state = State::None;
                ++i;
                break;
            }
        }
    }
}

namespace kxsheetslope
{
/// The distance between the first and the last vertex of the line at `from` with n vertices.
double EndGap(const double* x, const double* y, int from, int n)
{
    return std::hypot(x[from + n - 1] - x[from], y[from + n - 1] - y[from]);
}

/// Drops repeated vertices of both lines; line 2 moves up behind the kept vertices of line 1.
void CompactEdges(double* x, double* y, double* z, int& n1, int& n2)
{
    const int kept1 = Compact(x, y, z, n1);
    std::copy(x + n1, x + n1 + n2, x + kept1);
    std::copy(y + n1, y + n1 + n2, y + kept1);
    std::copy(z + n1, z + n1 + n2, z + kept1);
    n1 = kept1;
    n2 = Compact(x + n1, y + n1, z + n1, n2);
}

/// Rings: both closed exactly, oriented alike, line 2 starting opposite line 1's first segment. 0, or -1 when
/// closing a ring would exceed the capacity (after the note).
int CloseRings(double* x, double* y, double* z, int capacity, int& n1, int& n2, KxFeedback& feedback)
{
    for (int line = 0; line < 2; ++line) {
        const int from = line == 0 ? 0 : n1;
        const int n = line == 0 ? n1 : n2;
        if (EndGap(x, y, from, n) <= 1e-4) continue;
        if (n1 + n2 >= capacity) {
            feedback.Ask(kxsheet::kModule, 0, 1105, 1, 1000u, static_cast<std::int64_t>(capacity));
            return -1;
        }
        for (double* a : {x, y, z}) {
            std::copy_backward(a + from + n, a + n1 + n2, a + n1 + n2 + 1);
            a[from + n] = a[from];
        }
        (line == 0 ? n1 : n2) += 1;
    }
    if (RingArea(x, y, n1) * RingArea(x + n1, y + n1, n2) < 0.0) Reverse(x + n1, y + n1, z + n1, n2);
    const double mx = (x[0] + x[1]) / 2.0;
    const double my = (y[0] + y[1]) / 2.0;
    int nearest = 0;
    double best = 1e300;
    for (int k = 0; k + 1 < n2; ++k) {
        const double distance =
            std::hypot((x[n1 + k] + x[n1 + k + 1]) / 2.0 - mx, (y[n1 + k] + y[n1 + k + 1]) / 2.0 - my);
        if (distance < best) {
            best = distance;
            nearest = k;
        }
    }
    RotateRing(x + n1, y + n1, z + n1, n2, nearest);
    return 0;
}

/// Open lines: line 2 is reversed when its ends lie nearer to the opposite ends of line 1.
void OrientOpenLines(double* x, double* y, double* z, int n1, int n2)
{
    const double a =
        std::hypot(x[0] - x[n1], y[0] - y[n1]) + std::hypot(x[n1 - 1] - x[n1 + n2 - 1], y[n1 - 1] - y[n1 + n2 - 1]);
    const double b =
        std::hypot(x[0] - x[n1 + n2 - 1], y[0] - y[n1 + n2 - 1]) + std::hypot(x[n1 - 1] - x[n1], y[n1 - 1] - y[n1]);
    if (a > b) Reverse(x + n1, y + n1, z + n1, n2);
}

/// One cross line with its direction (spot 1 to spot 2), its width and its reference point.
struct CrossLine
{
    Spots spots;
    double dx = 0.0;
    double dy = 0.0;
    double width = 0.0;
    double rx = 0.0;
    double ry = 0.0;
};

/// The walk along both edges: cross line after cross line, each strip between two of them filled with hatch
/// lines, short and long in turn, appended to the output arrays.
class HatchWalk
{
public:
    HatchWalk(const Edge& e1, const Edge& e2, double spacing, double ratio, double minSpacing, double position,
              int higherFirst, KxDoubleArray* outX, KxDoubleArray* outY, KxDoubleArray* outZ);
    void Run();

private:
    /// The first cross line from the first vertex of line 1 when line 2 does not start ahead of it.
    bool StartAtFirstVertex(Spots* spots) const;
    /// The cross line of the pass found by KxSlopeHatching::SeekNextSpot; its result in *found.
    Spots SeekSpots(int pass, int* found) const;
    CrossLine MakeCrossLine(const Spots& spots) const;
    /// The hatch lines in the strip between the last cross line and `cross`, strip lengths s1 and s2 along the
    /// lines and their weighted sum `strip`.
    void HatchStrip(const CrossLine& cross, double s1, double s2, double strip);
    /// 1 when the strip's lines fan out from a common centre (zx, zy), turning by theta over the strip.
    bool FindFanCentre(const CrossLine& cross, double s1, double s2, double* theta, double* zx, double* zy) const;
    /// One hatch line at `sigma` into the strip; fan goes off for good when the fan line misses an edge.
    void PutHatchLine(double sigma, double s1, double s2, double strip, double theta, double zx, double zy, bool& fan);
    void Put(double ax, double ay, double az, double bx, double by, double bz);

    Edge m_e1;
    Edge m_e2;
    double m_d;
    double m_ratio;
    double m_minSpacing;
    int m_higherFirst;
    KxDoubleArray* m_outX;
    KxDoubleArray* m_outY;
    KxDoubleArray* m_outZ;
    double m_q1 = 0.0;
    double m_q2 = 0.0;
    bool m_fixed = false;
    double m_step = 0.0;
    CrossLine m_previous;
    double m_measured = 0.0;
    double m_next = 0.0;
    bool m_shortLine = true;
};

HatchWalk::HatchWalk(const Edge& e1, const Edge& e2, double spacing, double ratio, double minSpacing, double position,
                     int higherFirst, KxDoubleArray* outX, KxDoubleArray* outY, KxDoubleArray* outZ)
    : m_e1(e1), m_e2(e2), m_d(position), m_ratio(ratio), m_minSpacing(minSpacing), m_higherFirst(higherFirst),
      m_outX(outX), m_outY(outY), m_outZ(outZ)
{
    const int n1 = e1.n;
    const int n2 = e2.n;
    const double length1 = LineLength(e1);
    const double length2 = LineLength(e2);
    m_q1 = length1 * 0.25 / (n1 + n2 - 2);
    m_q2 = length2 * 0.25 / (n1 + n2 - 2);
    m_fixed = spacing >= 1e-8;
    m_step = minSpacing;
    if (m_fixed) {
        const double measure = length1 * m_d + length2 * (1.0 - m_d);
        m_step = measure / (std::floor(measure / spacing) + 1.0);
    }
}

void HatchWalk::Run()
{
    for (int pass = 0; pass < 10000; ++pass) {
        int found = 0;
        Spots spots;
        if (pass != 0 || !StartAtFirstVertex(&spots)) spots = SeekSpots(pass, &found);
        const CrossLine cross = MakeCrossLine(spots);
        const double s1 =
            pass == 0 ? 0.0 : KxSlopeHatching::ParamToLen(m_e1.x, m_e1.y, m_e1.n, m_previous.spots.t1, spots.t1);
        const double s2 =
            pass == 0 ? 0.0 : KxSlopeHatching::ParamToLen(m_e2.x, m_e2.y, m_e2.n, m_previous.spots.t2, spots.t2);
        if (pass > 0 && std::hypot(s1, s2) < 1e-5) break;
        const double strip = s1 * m_d + s2 * (1.0 - m_d);
        if (pass > 0 && found != -1 && strip > 0.0) HatchStrip(cross, s1, s2, strip);
        m_previous = cross;
        if (found != 0) break;
    }
}

bool HatchWalk::StartAtFirstVertex(Spots* spots) const
{
    double ux = 0.0;
    double uy = 0.0;
    KxSlopeHatching::GetVector(m_e1.x[0], m_e1.y[0], m_e1.x[1], m_e1.y[1], &ux, &uy, 1);
    const double station = (m_e2.x[0] - m_e1.x[0]) * ux + (m_e2.y[0] - m_e1.y[0]) * uy;
    double cx = 0.0;
    double cy = 0.0;
    if (!(station < 0.1) || !Cut(m_e1.x[0], m_e1.y[0], uy, -ux, m_e2.x[0], m_e2.y[0], m_e2.x[1] - m_e2.x[0],
                                 m_e2.y[1] - m_e2.y[0], &cx, &cy))
        return false;
    *spots = {
        1.0,       m_e1.x[0],
        m_e1.y[0], KxSlopeHatching::LenToParam(m_e2.x, m_e2.y, m_e2.n, 1.0, std::hypot(cx - m_e2.x[0], cy - m_e2.y[0])),
        cx,        cy};
    return true;
}

Spots HatchWalk::SeekSpots(int pass, int* found) const
{
    double out[6] = {};
    *found = KxSlopeHatching::SeekNextSpot(m_e1.x, m_e1.y, m_e1.n, m_e2.x, m_e2.y, m_e2.n, m_d, m_q1, m_q2,
                                           pass == 0 ? 1.0 : m_previous.spots.t1, pass == 0 ? 1.0 : m_previous.spots.t2,
                                           pass == 0 ? 0.0 : m_previous.width, out);
    return {out[0], out[1], out[2], out[3], out[4], out[5]};
}

CrossLine HatchWalk::MakeCrossLine(const Spots& spots) const
{
    CrossLine cross;
    cross.spots = spots;
    cross.dx = spots.x2 - spots.x1;
    cross.dy = spots.y2 - spots.y1;
    cross.width = std::hypot(cross.dx, cross.dy);
    cross.rx = spots.x1 * (1.0 - m_d) + spots.x2 * m_d;
    cross.ry = spots.y1 * (1.0 - m_d) + spots.y2 * m_d;
    return cross;
}

void HatchWalk::HatchStrip(const CrossLine& cross, double s1, double s2, double strip)
{
    const double before = m_measured;
    m_measured += strip;
    double theta = 0.0;
    double zx = 0.0;
    double zy = 0.0;
    bool fan = FindFanCentre(cross, s1, s2, &theta, &zx, &zy);
    while (m_next <= m_measured) {
        const double sigma = m_next - before;
        PutHatchLine(sigma, s1, s2, strip, theta, zx, zy, fan);
        if (!m_fixed)
            m_step =
                std::max(m_minSpacing, ((cross.width - m_previous.width) * sigma / strip + m_previous.width) / 2.0);
        m_next += m_step;
    }
}

bool HatchWalk::FindFanCentre(const CrossLine& cross, double s1, double s2, double* theta, double* zx, double* zy) const
{
    const CrossLine& p = m_previous;
    const double crossing = p.dx * cross.dy - p.dy * cross.dx;
    *theta = std::atan2(crossing, p.dx * cross.dx + p.dy * cross.dy);
    if (!(std::fabs(crossing) > 1e-8 && *theta > 0.01 &&
          Cut(p.rx, p.ry, p.dx, p.dy, cross.rx, cross.ry, cross.dx, cross.dy, zx, zy)))
        return false;
    const double fromPrevious = std::hypot(*zx - p.rx, *zy - p.ry);
    const double fromCurrent = std::hypot(*zx - cross.rx, *zy - cross.ry);
    return std::fabs(fromPrevious - fromCurrent) <= 0.3 * (s1 + s2) && fromPrevious >= p.width * m_d + m_q1 &&
           fromPrevious >= p.width * (1.0 - m_d) + m_q2 && fromCurrent >= cross.width * m_d + m_q1 &&
           fromCurrent >= cross.width * (1.0 - m_d) + m_q2;
}

void HatchWalk::PutHatchLine(double sigma, double s1, double s2, double strip, double theta, double zx, double zy,
                             bool& fan)
{
    double p1 = 0.0;
    double p2 = 0.0;
    if (fan) {
        const CrossLine& p = m_previous;
        const double turn = theta * sigma / strip;
        const double rdx = p.dx * std::cos(turn) - p.dy * std::sin(turn);
        const double rdy = p.dx * std::sin(turn) + p.dy * std::cos(turn);
        double ix = 0.0;
        double iy = 0.0;
        double distance = 0.0;
        p1 = KxSlopeHatching::IntersectSlope(m_e1.x, m_e1.y, m_e1.n, zx, zy, rdx, rdy, p.spots.t1, &ix, &iy, &distance);
        p2 = KxSlopeHatching::IntersectSlope(m_e2.x, m_e2.y, m_e2.n, zx, zy, rdx, rdy, p.spots.t2, &ix, &iy, &distance);
        if (p1 < 1e-4 || p2 < 1e-4) fan = false;
    }
    if (!fan) {
        p1 = KxSlopeHatching::LenToParam(m_e1.x, m_e1.y, m_e1.n, m_previous.spots.t1, sigma * s1 / strip);
        p2 = KxSlopeHatching::LenToParam(m_e2.x, m_e2.y, m_e2.n, m_previous.spots.t2, sigma * s2 / strip);
    }
    double ax = 0.0;
    double ay = 0.0;
    double bx = 0.0;
    double by = 0.0;
    KxSlopeHatching::ParamToPos(m_e1.x, m_e1.y, m_e1.n, p1, &ax, &ay);
    KxSlopeHatching::ParamToPos(m_e2.x, m_e2.y, m_e2.n, p2, &bx, &by);
    double az = KxSlopeHatching::ParamToElevation(m_e1.z, m_e1.n, p1);
    double bz = KxSlopeHatching::ParamToElevation(m_e2.z, m_e2.n, p2);
    if (m_higherFirst && bz > az) {
        std::swap(ax, bx);
        std::swap(ay, by);
        std::swap(az, bz);
    }
    if (m_shortLine)
        Put(ax, ay, az, ax + m_ratio * (bx - ax), ay + m_ratio * (by - ay), az + m_ratio * (bz - az));
    else
        Put(bx, by, bz, ax, ay, az);
    m_shortLine = !m_shortLine;
}

void HatchWalk::Put(double ax, double ay, double az, double bx, double by, double bz)
{
    for (auto [array, a, b] : {std::tuple{m_outX, ax, bx}, std::tuple{m_outY, ay, by}, std::tuple{m_outZ, az, bz}}) {
        array->InsertAt(array->GetSize(), a);
        array->InsertAt(array->GetSize(), b);
    }
}
} // namespace kxsheetslope

int KxSlopeHatching::HatchSlope(double* x, double* y, double* z, int capacity, int n1, int n2, double spacing,
                                KxDoubleArray* outX, KxDoubleArray* outY, KxDoubleArray* outZ, double ratio,
                                double minSpacing, double position, int higherFirst, KxFeedback& feedback)
{
    using kxsheetslope::Edge;
    kxsheetslope::CompactEdges(x, y, z, n1, n2);
    if (n1 > 2 && n2 > 2 && kxsheetslope::EndGap(x, y, 0, n1) < minSpacing &&
        kxsheetslope::EndGap(x, y, n1, n2) < minSpacing) {
        if (kxsheetslope::CloseRings(x, y, z, capacity, n1, n2, feedback) < 0) return -1;
    } else if (n1 > 0 && n2 > 0) {
        kxsheetslope::OrientOpenLines(x, y, z, n1, n2);
    }
    if (n1 < 2 || n2 < 2) return 0;
    const Edge e1{x, y, z, n1};
    const Edge e2{x + n1, y + n1, z + n1, n2};
    kxsheetslope::HatchWalk walk(e1, e2, spacing, ratio, minSpacing, position, higherFirst, outX, outY, outZ);
    walk.Run();
    return 0;
}
