// KxDrawSheet::CalcParallel: the parallel of a vertex list with arcs.

#include "sheet/KxDrawSheet.h"

#include <cmath>
#include <vector>

namespace
{
/// One leg of the parallel: its moved ends and the bulge of the original leg (0 for a straight one).
struct SheetParallelLeg
{
    tagPOLYVERTEX start;
    tagPOLYVERTEX end;
    double bulge = 0.0;
};

/// The intersection of the lines through a1-a2 and b1-b2; false when they are (nearly) parallel.
bool SheetParallelMeet(const tagPOLYVERTEX& a1, const tagPOLYVERTEX& a2, const tagPOLYVERTEX& b1,
                       const tagPOLYVERTEX& b2, tagPOLYVERTEX* at)
{
    const double ux = a2.x - a1.x, uy = a2.y - a1.y;
    const double vx = b2.x - b1.x, vy = b2.y - b1.y;
    const double cross = ux * vy - uy * vx;
    if (std::fabs(cross) < 1e-8 * std::hypot(ux, uy) * std::hypot(vx, vy)) return false;
    const double t = ((b1.x - a1.x) * vy - (b1.y - a1.y) * vx) / cross;
    *at = a1;
    at->x = a1.x + t * ux;
    at->y = a1.y + t * uy;
    return true;
}
} // namespace

int KxDrawSheet::CalcParallel(const std::vector<tagPOLYVERTEX>& vertices, double distance,
                              std::vector<tagPOLYVERTEX>* result, std::vector<std::int64_t>* runStarts,
                              std::int64_t* problem)
{
    if (problem) *problem = -1;
    if (!result) return 0;
    result->clear();
    if (runStarts) runStarts->clear();
    std::vector<SheetParallelLeg> legs;
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        const tagPOLYVERTEX& a = vertices[i];
        const tagPOLYVERTEX& b = vertices[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double chord = std::hypot(dx, dy);
        if (chord < 1e-10) continue;
        SheetParallelLeg leg{a, b, std::fabs(a.bulge) > 1e-12 ? a.bulge : 0.0};
        leg.start.bulge = leg.end.bulge = 0.0;
        if (leg.bulge == 0.0) {
            // Right of the direction (dx, dy) is (dy, -dx).
            const double nx = dy / chord * distance, ny = -dx / chord * distance;
            leg.start.x += nx;
            leg.start.y += ny;
            leg.end.x += nx;
            leg.end.y += ny;
        } else {
            // The centre lies left of the chord for a counter-clockwise arc of at most a half circle.
            const double half = 2.0 * std::atan(leg.bulge);
            const double toCentre = chord / 2.0 / std::tan(half);
            const double cx = (a.x + b.x) / 2.0 - dy / chord * toCentre;
            const double cy = (a.y + b.y) / 2.0 + dx / chord * toCentre;
            const double radius = chord / 2.0 / std::fabs(std::sin(half));
            // Right of a counter-clockwise arc is outside it.
            const double moved = leg.bulge > 0.0 ? radius + distance : radius - distance;
            if (moved < 1e-9) {
                if (problem) *problem = static_cast<std::int64_t>(i);
                return 0;
            }
            const double k = moved / radius;
            leg.start.x = cx + (a.x - cx) * k;
            leg.start.y = cy + (a.y - cy) * k;
            leg.end.x = cx + (b.x - cx) * k;
            leg.end.y = cy + (b.y - cy) * k;
        }
        legs.push_back(leg);
    }
    if (legs.empty()) return 0;

    tagPOLYVERTEX first = legs.front().start;
    first.bulge = legs.front().bulge;
    result->push_back(first);
    for (std::size_t j = 0; j + 1 < legs.size(); ++j) {
        const SheetParallelLeg& leg = legs[j];
        const SheetParallelLeg& next = legs[j + 1];
        tagPOLYVERTEX joint = next.start;
        if (leg.bulge == 0.0 && next.bulge == 0.0 &&
            SheetParallelMeet(leg.start, leg.end, next.start, next.end, &joint)) {
            joint.bulge = 0.0;
            result->push_back(joint);
            continue;
        }
        if (std::hypot(leg.end.x - next.start.x, leg.end.y - next.start.y) >= 1e-9) result->push_back(leg.end);
        joint.bulge = next.bulge;
        result->push_back(joint);
    }
    result->push_back(legs.back().end);
    if (runStarts) runStarts->push_back(0);
    return 1;
}
