// KxDtmLineWalk: the lines along a segment by a walk through the net.

#include "model/KxDtmLineWalk.h"

#include "geometry/KxRect.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"

#include <algorithm>
#include <cmath>

namespace
{
/// The least sine of a triangle's angle at its first corner for a position in it to be held clear of its sides.
constexpr double kLineWalkLeastSine = 1e-6;

/// Steps of a walk to a position, beyond a share of the net's size: a net that is not Delaunay may lead the walk
/// round in a circle.
constexpr std::int64_t kLineWalkLeastSteps = 64;

double LineWalkCross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}
} // namespace

KxDtmLineWalk::KxDtmLineWalk(KxDtmBase& model) : m_model(model)
{
    KxPointArray* store = model.GetPointArray();
    if (store && store->DtmSubset().GetPlacePositions(&m_x, &m_y, true))
        m_positions = static_cast<std::size_t>(store->DtmSubset().GetCount());
}

KxPoint KxDtmLineWalk::At(std::int64_t number) const
{
    const auto slot = static_cast<std::size_t>(number - 1);
    return slot < m_positions ? KxPoint(m_x[slot], m_y[slot]) : m_model.GetPoint(number - 1);
}

std::int64_t KxDtmLineWalk::Beyond(std::int64_t u, std::int64_t v, std::int64_t own, std::int64_t* row) const
{
    const std::int64_t index = m_model.GetLineIndexAtRows(u, v);
    *row = index - 1;
    if (index == 0) return 0;
    std::int64_t count = 0;
    const std::int64_t* line = m_model.GetLineTable(&count) + 5 * (index - 1);
    const std::int64_t next = line[2] == own ? line[3] : line[2];
    return next > 0 && next != own ? next : 0;
}

bool KxDtmLineWalk::FirstTriangle(const KxPoint& p)
{
    std::int64_t first = 0, last = 0;
    m_model.GetPointRange(KxRect(p.x, p.y, p.x, p.y), &first, &last);
    const std::int64_t points = m_model.GetPointCount(0);
    if (points <= 0) return false;
    const std::int64_t number = std::clamp<std::int64_t>(first, 0, points - 1) + 1;
    const std::int64_t index = m_model.GetLineIndex(number);
    if (index == 0) return false;
    std::int64_t count = 0;
    const std::int64_t* line = m_model.GetLineTable(&count) + 5 * (index - 1);
    const std::int64_t third = line[2] > 0 ? line[2] : line[3];
    if (third <= 0) return false;
    m_tri[0] = line[0];
    m_tri[1] = line[1];
    m_tri[2] = third;
    return true;
}

// A visibility walk: the triangle is left through a side beyond which the position lies, until none is left.
bool KxDtmLineWalk::Locate(const KxPoint& p)
{
    if (m_tri[0] == 0 && !FirstTriangle(p)) return false;
    std::int64_t count = 0;
    m_model.GetLineTable(&count);
    const auto limit = kLineWalkLeastSteps + static_cast<std::int64_t>(8.0 * std::sqrt(static_cast<double>(count)));
    for (std::int64_t step = 0; step < limit; ++step) {
        const KxPoint at[3] = {At(m_tri[0]), At(m_tri[1]), At(m_tri[2])};
        int leave = -1;
        for (int j = 0; j < 3 && leave < 0; ++j) {
            const int k = static_cast<int>((step + j) % 3);
            const KxPoint& u = at[(k + 1) % 3];
            const KxPoint& v = at[(k + 2) % 3];
            const double side = LineWalkCross(v.x - u.x, v.y - u.y, p.x - u.x, p.y - u.y);
            const double own = LineWalkCross(v.x - u.x, v.y - u.y, at[k].x - u.x, at[k].y - u.y);
            if (own == 0.0) return false;
            if (side * own < 0.0) leave = k;
        }
        if (leave < 0) return true;
        std::int64_t row = 0;
        const std::int64_t next = Beyond(m_tri[(leave + 1) % 3], m_tri[(leave + 2) % 3], m_tri[leave], &row);
        if (next == 0) {
            m_tri[0] = m_tri[1] = m_tri[2] = 0;
            return false;
        }
        m_tri[leave] = next;
    }
    return false;
}

bool KxDtmLineWalk::AddLinesAt(std::int64_t number, std::vector<std::int64_t>& rows)
{
    KxIntArray ring;
    if (m_model.GetSurroundingPoints(number, ring, 0, 0) == 0) return false;
    for (std::int64_t k = 0; k < ring.GetSize(); ++k) {
        const std::int64_t index = m_model.GetLineIndex(number, ring.GetAt(k));
        if (index == 0) return false;
        rows.push_back(index - 1);
    }
    return true;
}

bool KxDtmLineWalk::Crossed(const KxPoint& a, const KxPoint& b, double margin, std::vector<std::int64_t>& rows,
                            std::vector<Span>* spans)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0.0) || !Locate(a)) return false;
    std::vector<std::int64_t> nearCorners;
    const auto corner = [&](std::int64_t number) {
        Corner c{number, At(number), 0.0};
        c.side = LineWalkCross(dx, dy, c.at.x - a.x, c.at.y - a.y) / length;
        if (std::fabs(c.side) <= margin) nearCorners.push_back(number);
        return c;
    };
    // Where the segment's line crosses the side from left to right, as a share of the segment.
    const auto ahead = [&](const Corner& left, const Corner& right) {
        const double share = left.side / (left.side - right.side);
        const double x = left.at.x + share * (right.at.x - left.at.x), y = left.at.y + share * (right.at.y - left.at.y);
        return ((x - a.x) * dx + (y - a.y) * dy) / (length * length);
    };
    Corner c[3] = {corner(m_tri[0]), corner(m_tri[1]), corner(m_tri[2])};
    // Corners on the line count as left of it, so that a segment along a side of the triangle has no corner on its
    // right: it then runs through the triangle beyond that side.
    if (c[0].side >= 0.0 && c[1].side >= 0.0 && c[2].side >= 0.0) {
        int own = -1;
        for (int k = 0; k < 3; ++k)
            if (c[(k + 1) % 3].side == 0.0 && c[(k + 2) % 3].side == 0.0) own = k;
        std::int64_t row = 0;
        const std::int64_t next =
            own < 0 ? 0 : Beyond(c[(own + 1) % 3].number, c[(own + 2) % 3].number, c[own].number, &row);
        if (next == 0) return false;
        c[own] = corner(next);
    }
    // The side of the first triangle that the segment leaves it through: of the sides with a corner on either side
    // of the line, the one crossed farther ahead.
    int exitLeft = -1, exitRight = -1;
    double best = 0.0;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        if ((c[i].side >= 0.0) == (c[j].side >= 0.0)) continue;
        const int l = c[i].side >= 0.0 ? i : j, r = l == i ? j : i;
        const double t = ahead(c[l], c[r]);
        if (exitLeft < 0 || t > best) {
            exitLeft = l;
            exitRight = r;
            best = t;
        }
    }
    if (exitLeft < 0) return false;
    Corner left = c[exitLeft], right = c[exitRight], third = c[3 - exitLeft - exitRight];
    std::int64_t count = 0;
    m_model.GetLineTable(&count);
    for (std::int64_t step = 0;; ++step) {
        const double until = ahead(left, right);
        if (spans) spans->push_back(Span{until, {left.number, right.number, third.number}});
        if (until >= 1.0) break;
        std::int64_t row = 0;
        const std::int64_t next = Beyond(left.number, right.number, third.number, &row);
        if (next == 0 || step > 2 * count) return false;
        rows.push_back(row);
        const Corner beyond = corner(next);
        if (beyond.side >= 0.0) {
            third = left;
            left = beyond;
        } else {
            third = right;
            right = beyond;
        }
    }
    m_tri[0] = left.number;
    m_tri[1] = right.number;
    m_tri[2] = third.number;
    for (const std::int64_t number : nearCorners)
        if (!AddLinesAt(number, rows)) return false;
    return true;
}

bool KxDtmLineWalk::Holding(const KxPoint& p, double clearance, std::int64_t tri[3])
{
    if (!Locate(p)) return false;
    std::copy_n(m_tri, 3, tri);
    return HeldBy(p, clearance, tri);
}

bool KxDtmLineWalk::HeldBy(const KxPoint& p, double clearance, std::int64_t tri[3]) const
{
    std::sort(tri, tri + 3);
    const KxPoint at[3] = {At(tri[0]), At(tri[1]), At(tri[2])};
    const double ux = at[1].x - at[0].x, uy = at[1].y - at[0].y, vx = at[2].x - at[0].x, vy = at[2].y - at[0].y;
    const double turn = LineWalkCross(ux, uy, vx, vy);
    const double lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
    if (!(lengths > 0.0) || std::fabs(turn) / lengths <= kLineWalkLeastSine) return false;
    for (int k = 0; k < 3; ++k) {
        const KxPoint& u = at[k];
        const KxPoint& v = at[(k + 1) % 3];
        const double ex = v.x - u.x, ey = v.y - u.y;
        const double inside = LineWalkCross(ex, ey, p.x - u.x, p.y - u.y) * (turn > 0.0 ? 1.0 : -1.0);
        if (!(inside > clearance * std::hypot(ex, ey))) return false;
    }
    return true;
}
