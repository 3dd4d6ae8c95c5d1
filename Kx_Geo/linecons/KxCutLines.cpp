// KxCutLines: intersections of two lines with their stations, and heights along a line.

#include "linecons/KxCutLines.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kxcutlines
{
constexpr double kInfinite = std::numeric_limits<double>::infinity();

/// A segment of a line with the range of its parameter (0 start vertex, 1 end vertex; open ends unbounded).
struct Piece
{
    double ax = 0.0, ay = 0.0, dx = 0.0, dy = 0.0;
    double low = 0.0, high = 1.0;
    double station = 0.0, length = 0.0;
};

// The station of a piece is the sum of the segment lengths before it. Only an open line gets
// unbounded ranges: the first piece downwards and the last upwards, so an open line of one segment
// becomes unbounded on both sides.
std::vector<Piece> PiecesOf(const KxLineDefLine& line)
{
    std::vector<Piece> pieces;
    const int count = line.SegmentCount();
    double station = 0.0;
    for (int i = 0; i < count; ++i) {
        const KxLineDefLine::Vertex& a = line.SegmentStart(i);
        const KxLineDefLine::Vertex& b = line.SegmentEnd(i);
        Piece p;
        p.ax = a.x, p.ay = a.y, p.dx = b.x - a.x, p.dy = b.y - a.y;
        p.length = std::hypot(p.dx, p.dy);
        p.station = station;
        if (!line.IsClosed() && i == 0) p.low = -kInfinite;
        if (!line.IsClosed() && i == count - 1) p.high = kInfinite;
        station += p.length;
        pieces.push_back(p);
    }
    return pieces;
}

/// The parameters on both pieces where they cross, when within both ranges (a relative slack for the shared
/// vertices).
bool Cross(const Piece& p, const Piece& q, double& t, double& u)
{
    const double denominator = p.dx * q.dy - p.dy * q.dx;
    // The denominator is the product of both lengths and the sine of the angle between the pieces,
    // so the limit works on the angle alone, whatever the lengths. A piece of length zero gives 0
    // <= 0 and is refused here too, before the division.
    if (std::abs(denominator) <= 1e-12 * p.length * q.length) return false;
    const double ex = q.ax - p.ax, ey = q.ay - p.ay;
    // With p from (0,0) by (10,0) and q from (4,-2) by (0,8), the denominator is 80, t = 32/80 =
    // 0.4 and u = 20/80 = 0.25, which is the point (4,0) on both.
    t = (ex * q.dy - ey * q.dx) / denominator;
    u = (ex * p.dy - ey * p.dx) / denominator;
    constexpr double slack = 1e-9;
    return t >= p.low - slack && t <= p.high + slack && u >= q.low - slack && u <= q.high + slack;
}
} // namespace kxcutlines

std::vector<KxCutLines::Cut> KxCutLines::Intersect(const KxLineDefLine& line1, const KxLineDefLine& line2,
                                                   double tolerance)
{
    using namespace kxcutlines;
    const std::vector<Piece> pieces1 = PiecesOf(line1), pieces2 = PiecesOf(line2);
    std::vector<Cut> cuts;
    for (const Piece& p : pieces1) {
        for (const Piece& q : pieces2) {
            double t = 0.0, u = 0.0;
            if (!Cross(p, q, t, u)) continue;
            Cut cut;
            cut.x = p.ax + t * p.dx;
            cut.y = p.ay + t * p.dy;
            cut.station1 = p.station + t * p.length;
            cut.station2 = q.station + u * q.length;
            // The slack in Cross lets a crossing at a shared vertex turn up on both adjoining
            // pieces; the first one found stays. The floor of 1e-7 keeps this working with a
            // tolerance of zero.
            const bool known = std::any_of(cuts.begin(), cuts.end(), [&](const Cut& c) {
                return std::hypot(c.x - cut.x, c.y - cut.y) < std::max(tolerance, 1e-7);
            });
            if (!known) cuts.push_back(cut);
        }
    }
    std::stable_sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.station1 < b.station1; });
    return cuts;
}

std::optional<double> KxCutLines::InterpolateHeight(const KxLineDefLine& line, double station)
{
    const int count = line.SegmentCount();
    int segment = station < 0.0 ? 0 : count - 1;
    if (station >= 0.0) {
        for (int i = 0; i < count; ++i) {
            // A station exactly on a vertex belongs to the segment that ends there. A station
            // beyond the last vertex matches nothing and keeps the last segment set above.
            if (station <= line.StationOfSegment(i + 1)) {
                segment = i;
                break;
            }
        }
    }
    const KxLineDefLine::Vertex& a = line.SegmentStart(segment);
    const KxLineDefLine::Vertex& e = line.SegmentEnd(segment);
    if (!a.hasHeight || !e.hasHeight) return std::nullopt;
    const double sA = line.StationOfSegment(segment), sE = line.StationOfSegment(segment + 1);
    if (sE - sA <= 0.0) return std::nullopt;
    // The factor is not limited to 0..1, which gives the extrapolation: with height 100 at station
    // 20 and 102 at 40, station 50 yields 103.
    return a.z + (e.z - a.z) * (station - sA) / (sE - sA);
}
