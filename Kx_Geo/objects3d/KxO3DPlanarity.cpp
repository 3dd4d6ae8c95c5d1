/*
 * Fits a plane to the control points, keeps each candidate's distance from it, and compares those
 * distances between neighbouring grid nodes. The calls build on each other: Fit, then SetUpGrid,
 * then AssignCells, after which the statistics and ControlPoints have occupied cells to read. Fit
 * and SetUpGrid both begin by dropping the old grid, so a valid grid always belongs to the current
 * plane. Two arrays link points and nodes in opposite directions, m_cells from node to candidate
 * and m_node from candidate to node, and they have to change together.
 */
#include "objects3d/KxO3DPlanarity.h"

#include "objects3d/KxO3Dplane.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxo3dplanarity
{
constexpr double kSamePlace = 0.0001;
constexpr double kControlWeight = 1.0;
constexpr unsigned kGridTooLargePicture = 1085;
const char* const kModule = "O3Ddlgs";
const char* const kGridTooLargeText = "Das Raster hätte %Id Reihen und %Id Positionen und damit mehr als 4000000 "
                                      "Rasterpunkte.\nBitte geben Sie größere Abstände vor.";

/// The offset's component along the axis, summed as the plane's own frame sums it.
double Along(double dx, double dy, double dz, const double axis[3])
{
    return dx * axis[0] + dy * axis[1] + dz * axis[2];
}

double Distance3D(double ua, double va, double wa, double ub, double vb, double wb)
{
    return std::sqrt((ub - ua) * (ub - ua) + (vb - va) * (vb - va) + (wb - wa) * (wb - wa));
}
} // namespace kxo3dplanarity

KXW_REGISTER_RESOURCES(KxO3DPlanarity)
{
    using namespace kxo3dplanarity;
    r.AddString(QStringLiteral(KXW_MODULE_NAME), static_cast<int>(KxO3DPlanarity::kGridTooLarge),
                QString::fromUtf8(kGridTooLargeText));
}

// The count must not be negative: converted to std::size_t it would ask for enormous vectors.
KxO3DPlanarity::KxO3DPlanarity(const double* x, const double* y, const double* z, const int* control,
                               std::int64_t count)
    : m_x(x), m_y(y), m_z(z), m_control(control), m_count(count), m_w(std::size_t(count), 0.0),
      m_node(std::size_t(count), -1)
{}

// Defined here because the header only declares KxO3Dplane, and the unique_ptr needs the complete
// type to delete it.
KxO3DPlanarity::~KxO3DPlanarity() = default;

// The nodes must be cleared along with the dimensions: RowOf and PositionOf divide by m_positions,
// which is 0 from here on, and only a node of -1 keeps them from doing so. The flag spares the
// pass over all candidates when no nodes were handed out.
void KxO3DPlanarity::DropGrid()
{
    m_gridValid = 0;
    m_rows = m_positions = 0;
    m_cells.clear();
    m_cells.shrink_to_fit();
    if (!m_nodesGiven) return;
    std::fill(m_node.begin(), m_node.end(), -1);
    m_nodesGiven = 0;
}

int KxO3DPlanarity::Fit()
{
    using namespace kxo3dplanarity;
    DropGrid();
    m_plane.reset();
    // The weights borrow the deviations' array, which the pass below fills afterwards.
    for (std::size_t i = 0; i < m_w.size(); ++i)
        m_w[i] = m_control[i] ? kControlWeight : 0.0;
    auto plane = std::make_unique<KxO3Dplane>(m_x, m_y, m_z, m_w.data(), m_count);
    // On this failure m_w still holds the weights, not distances; Deviation hides that by
    // returning 0 while there is no plane.
    if (!plane->IsValid()) return 0;
    m_plane = std::move(plane);
    double params[5];
    m_plane->GetBaseParameters(params);
    // Only the first three of the five parameters are used, as the origin from which all plane
    // coordinates are measured.
    std::copy(params, params + 3, m_origin);
    m_plane->GetUVector(m_axisU);
    m_plane->GetVVector(m_axisV);
    m_plane->GetMainVector(m_axisW);
    // Every candidate gets its distance, including those with weight 0 that had no part in the
    // fit.
    for (std::size_t i = 0; i < std::size_t(m_count); ++i)
        m_w[i] = kxo3dplanarity::Along(m_x[i] - m_origin[0], m_y[i] - m_origin[1], m_z[i] - m_origin[2], m_axisW);
    return 1;
}

double KxO3DPlanarity::Deviation(std::int64_t candidate) const
{
    return m_plane ? m_w[std::size_t(candidate)] : 0.0;
}

int KxO3DPlanarity::SetUpGrid(std::int64_t origin, std::int64_t direction, double distance1, double distance2,
                              unsigned helpId, KxFeedback& feedback)
{
    using namespace kxo3dplanarity;
    DropGrid();
    // Written as a negated comparison so that a NaN spacing is refused as well.
    if (!m_plane || !(distance1 > 0.0) || !(distance2 > 0.0)) return 0;
    double uO, vO, uD, vD;
    InPlane(std::size_t(origin), &uO, &vO);
    InPlane(std::size_t(direction), &uD, &vD);
    const double du = uD - uO, dv = vD - vO;
    if (std::fabs(du) + std::fabs(dv) < kSamePlace) return 0;
    // The turn is the bearing of the direction point (from the v axis towards u) less a quarter circle, taken
    // straight from the offsets so that no angle unit rounds it.
    const double length = std::hypot(du, dv);
    // This turn puts the direction point on the first grid axis. With du = 3 and dv = 4 the length
    // is 5, s = -0.8 and c = 0.6, so gx = 0.6 * 3 + 0.8 * 4 = 5 and gy = 0.6 * 4 - 0.8 * 3 = 0.
    const double s = -dv / length, c = du / length;
    double left = 0.0, right = 0.0, bottom = 0.0, top = 0.0;
    bool first = true;
    for (std::size_t i = 0; i < std::size_t(m_count); ++i) {
        if (!m_control[i]) continue;
        double u, v;
        InPlane(i, &u, &v);
        // Grid coordinates still relative to the origin candidate; the shift to the grid's corner
        // follows once the box is known.
        const double gx = c * (u - uO) - s * (v - vO), gy = c * (v - vO) + s * (u - uO);
        left = first ? gx : std::min(left, gx);
        right = first ? gx : std::max(right, gx);
        bottom = first ? gy : std::min(bottom, gy);
        top = first ? gy : std::max(top, gy);
        first = false;
    }
    // Counted in doubles first: tiny spacings over a wide surface would outgrow any array.
    const double rows = double(IntOfDouble((top - bottom) / distance2)) + 1.0;
    const double positions = double(IntOfDouble((right - left) / distance1)) + 1.0;
    // Multiplied as doubles, the product cannot wrap round as an integer one could and slip under
    // the limit. A span of 10 m at a spacing of 2 m counts 5 + 1 = 6 positions, since both ends
    // carry a node.
    if (rows * positions > kMaxNodes) {
        feedback.Ask(QString::fromLatin1(kModule), helpId, kGridTooLargePicture, 0, kGridTooLarge, std::int64_t(rows),
                     std::int64_t(positions));
        return -1;
    }
    // The corner is moved from the origin candidate by whole spacings only, so that candidate
    // falls exactly on a node. With left = -6 and a spacing of 2, g1 is -6 and the candidate lies
    // at position 3.
    const double g1 = -double(IntOfDouble(-left / distance1)) * distance1;
    const double g2 = -double(IntOfDouble(-bottom / distance2)) * distance2;
    m_sin = s;
    m_cos = c;
    // The corner (g1, g2) turned back into the plane frame and added to the origin candidate, by
    // the same formula as GridToPlane.
    m_uG = c * g1 + uO + s * g2;
    m_vG = vO - s * g1 + c * g2;
    m_distance1 = distance1;
    m_distance2 = distance2;
    m_rows = std::int64_t(rows);
    m_positions = std::int64_t(positions);
    m_gridValid = 1;
    return 1;
}

// Uses the same origin and summation as the distances in m_w, so u, v and w form one rectangular
// frame in which PairStatistics can measure spatial distances.
void KxO3DPlanarity::InPlane(std::size_t candidate, double* u, double* v) const
{
    *u = *v = 0.0;
    if (!m_plane) return;
    const double dx = m_x[candidate] - m_origin[0], dy = m_y[candidate] - m_origin[1], dz = m_z[candidate] - m_origin[2];
    *u = kxo3dplanarity::Along(dx, dy, dz, m_axisU);
    *v = kxo3dplanarity::Along(dx, dy, dz, m_axisV);
}

void KxO3DPlanarity::PlaneToGrid(double u, double v, double* gx, double* gy) const
{
    *gx = (u - m_uG) * m_cos - (v - m_vG) * m_sin;
    *gy = (u - m_uG) * m_sin + (v - m_vG) * m_cos;
}

// The exact inverse of PlaneToGrid, because m_sin and m_cos are the sine and cosine of one angle;
// a change of sign in one must be made in the other.
void KxO3DPlanarity::GridToPlane(double gx, double gy, double* u, double* v) const
{
    *u = gx * m_cos + m_uG + gy * m_sin;
    *v = m_vG - gx * m_sin + gy * m_cos;
}

void KxO3DPlanarity::CandidateInGrid(std::int64_t candidate, double* gx, double* gy) const
{
    double u, v;
    InPlane(std::size_t(candidate), &u, &v);
    PlaneToGrid(u, v, gx, gy);
}

void KxO3DPlanarity::AssignCells()
{
    if (!m_gridValid) return;
    m_cells.assign(std::size_t(m_rows * m_positions), -1);
    // A repeated call starts afresh; nodes left from the previous run would otherwise point to
    // cells now held by other candidates.
    if (m_nodesGiven) std::fill(m_node.begin(), m_node.end(), -1);
    m_nodesGiven = 1;
    for (std::int64_t i = 0; i < m_count; ++i) {
        if (!m_control[std::size_t(i)]) continue;
        double gx, gy;
        CandidateInGrid(i, &gx, &gy);
        const std::int64_t row = IntOfDouble(gy / m_distance2), position = IntOfDouble(gx / m_distance1);
        // A point at the edge of the box can still fall outside the counted nodes; it stays
        // without one and shows up in CountWithoutNode.
        if (row < 0 || row >= m_rows || position < 0 || position >= m_positions) continue;
        TakeNode(i, gx, gy, row, position);
    }
}

void KxO3DPlanarity::TakeNode(std::int64_t candidate, double gx, double gy, std::int64_t row, std::int64_t position)
{
    std::int64_t& cell = m_cells[std::size_t(row * m_positions + position)];
    const double nx = double(position) * m_distance1, ny = double(row) * m_distance2;
    if (cell >= 0) {
        double hx, hy;
        CandidateInGrid(cell, &hx, &hy);
        // Squared distances suffice for the comparison. A holder 0.3 m from the node loses to a
        // newcomer at 0.2 m, as 0.09 is not below 0.04.
        if ((hx - nx) * (hx - nx) + (hy - ny) * (hy - ny) < (gx - nx) * (gx - nx) + (gy - ny) * (gy - ny)) return;
        // The displaced candidate is not offered a neighbouring node.
        m_node[std::size_t(cell)] = -1;
    }
    cell = candidate;
    m_node[std::size_t(candidate)] = row * m_positions + position;
}

std::int64_t KxO3DPlanarity::Cell(std::int64_t row, std::int64_t position) const
{
    // The cells are empty between SetUpGrid and AssignCells although the grid is already valid.
    // Answering -1 outside the grid lets CellStatistics ask for neighbours beyond the edge without
    // testing for it.
    if (!m_gridValid || m_cells.empty() || row < 0 || row >= m_rows || position < 0 || position >= m_positions)
        return -1;
    return m_cells[std::size_t(row * m_positions + position)];
}

std::int64_t KxO3DPlanarity::CountWithoutNode() const
{
    std::int64_t count = 0;
    for (std::size_t i = 0; i < std::size_t(m_count); ++i)
        if (m_control[i] && m_node[i] < 0) ++count;
    return count;
}

// Reads stats->real, so the caller has to set it beforehand.
int KxO3DPlanarity::PairStatistics(std::int64_t point, std::int64_t first, std::int64_t second,
                                   KxO3DCellStatistics* stats) const
{
    using namespace kxo3dplanarity;
    if (first < 0 || second < 0) return 0;
    const std::size_t p = std::size_t(point), a = std::size_t(first), b = std::size_t(second);
    double up, vp, ua, va, ub, vb;
    InPlane(p, &up, &vp);
    InPlane(a, &ua, &va);
    InPlane(b, &ub, &vb);
    stats->dist12 = Distance3D(ua, va, m_w[a], ub, vb, m_w[b]);
    stats->dist1 = Distance3D(ua, va, m_w[a], up, vp, m_w[p]);
    stats->dist2 = Distance3D(up, vp, m_w[p], ub, vb, m_w[b]);
    const double sum = stats->dist1 + stats->dist2;
    // The chord is interpolated by the share of the path through the point. With neighbours at w =
    // 0 and 0.010, dist1 = 1 and dist2 = 3, r is 0.25 and ideal 0.0025; a real distance of 0.004
    // then gives diff = 0.0015. If all three points coincide, r stays 0 to avoid dividing by 0.
    const double r = sum > 0.0 ? stats->dist1 / sum : 0.0;
    stats->ideal = m_w[a] + r * (m_w[b] - m_w[a]);
    stats->diff = stats->real - stats->ideal;
    stats->dh12 = m_z[b] - m_z[a];
    return 1;
}

int KxO3DPlanarity::CellStatistics(std::int64_t row, std::int64_t position, int mode, KxO3DCellStatistics* stats) const
{
    const std::int64_t point = Cell(row, position);
    if (point < 0) return -1;
    *stats = KxO3DCellStatistics();
    stats->real = m_w[std::size_t(point)];
    // Both copies already carry the real distance that PairStatistics subtracts from. If neither
    // pair is complete, stats keeps it with zeros in the other fields, and the result is still 1.
    KxO3DCellStatistics along = *stats, across = *stats;
    const int hasAlong =
        mode != kAcrossRows && PairStatistics(point, Cell(row, position - 1), Cell(row, position + 1), &along);
    const int hasAcross =
        mode != kAlongRows && PairStatistics(point, Cell(row - 1, position), Cell(row + 1, position), &across);
    if (hasAlong && hasAcross) {
        *stats = across;
        // Magnitudes decide, but the sign is kept: -0.004 along beats 0.003 across and is stored
        // as -0.004. The height difference is chosen separately, so it may come from the other
        // pair.
        if (std::fabs(along.diff) >= std::fabs(across.diff)) {
            stats->ideal = along.ideal;
            stats->diff = along.diff;
        }
        if (std::fabs(along.dh12) >= std::fabs(across.dh12)) stats->dh12 = along.dh12;
    } else if (hasAlong) {
        *stats = along;
    } else if (hasAcross) {
        *stats = across;
    }
    return 1;
}

QString KxO3DPlanarity::RowLabel(std::int64_t row)
{
    QString label;
    // There is no digit for zero, hence the n - 1 in each step. Row 27 starts with n = 28, gives
    // "B", continues with n = 1, gives "A" and ends as "AB".
    for (std::int64_t n = row + 1; n > 0; n = (n - 1) / 26)
        label.prepend(QChar(u'A' + int((n - 1) % 26)));
    return label;
}

QString KxO3DPlanarity::PositionLabel(std::int64_t position)
{
    return QString::number(position + 1);
}

int KxO3DPlanarity::SourceMode(int source)
{
    if (source == 2 || source == 5) return kAcrossRows;
    if (source == 3 || source == 6) return kBoth;
    // Source 0 also lands here, so the distance from the plane is held against the tolerance along
    // the rows.
    return kAlongRows;
}

double KxO3DPlanarity::SourceTolerance(int source, double tolerance1, double tolerance2)
{
    const int mode = SourceMode(source);
    if (mode == kAcrossRows) return tolerance2;
    // The value may come from either direction, so the stricter limit applies.
    if (mode == kBoth) return std::min(tolerance1, tolerance2);
    return tolerance1;
}

double KxO3DPlanarity::SourceValue(int source, const KxO3DCellStatistics& stats)
{
    if (source == 0) return stats.real;
    return source <= 3 ? stats.diff : stats.dh12;
}

double KxO3DPlanarity::ToUnit(double metres, int unit)
{
    switch (unit) {
    case 0:
        return metres * 1000.0;
    case 1:
        return metres * 100.0;
    case 2:
        return metres * 10.0;
    case 4:
        return metres / 0.0254;
    case 5:
        return metres / 0.3048;
    case 6:
        return metres / 0.9144;
    // Unit 3, metres, and any unknown unit leave the value as it is.
    default:
        return metres;
    }
}

// Needs a fitted plane, which a valid grid implies because Fit drops the grid before it resets the
// plane.
void KxO3DPlanarity::GridToGlobal(double gx, double gy, double w, double* x, double* y, double* z) const
{
    double u, v;
    GridToPlane(gx, gy, &u, &v);
    m_plane->LocalToGlobal(u, v, w, x, y, z);
}

void KxO3DPlanarity::GridCorners(double corners[4][2]) const
{
    // The last node lies one spacing less than the number of nodes from the first; the maximum
    // keeps a dropped grid with 0 positions from giving a negative length.
    const double last1 = double(std::max<std::int64_t>(m_positions - 1, 0)) * m_distance1;
    const double last2 = double(std::max<std::int64_t>(m_rows - 1, 0)) * m_distance2;
    const double nodes[4][2] = {{0.0, 0.0}, {last1, 0.0}, {last1, last2}, {0.0, last2}};
    for (int k = 0; k < 4; ++k) {
        corners[k][0] = corners[k][1] = 0.0;
        if (!m_gridValid) continue;
        double z;
        GridToGlobal(nodes[k][0], nodes[k][1], 0.0, &corners[k][0], &corners[k][1], &z);
    }
}

std::vector<KxO3DControlPoint> KxO3DPlanarity::ControlPoints(const KxO3DControlSettings& settings) const
{
    std::vector<KxO3DControlPoint> points;
    const int mode = SourceMode(settings.source);
    const double tolerance = SourceTolerance(settings.source, settings.tolerance1, settings.tolerance2);
    for (std::int64_t row = 0; row < m_rows; ++row) {
        for (std::int64_t position = 0; position < m_positions; ++position) {
            KxO3DCellStatistics stats;
            if (CellStatistics(row, position, mode, &stats) < 0) continue;
            const double value = SourceValue(settings.source, stats);
            // A value exactly at the tolerance is left out. So is a chord value of a cell without
            // a pair, which is 0, unless the tolerance is negative.
            if (settings.beyondOnly && tolerance >= std::fabs(value)) continue;
            KxO3DControlPoint point;
            point.candidate = Cell(row, position);
            double gx, gy;
            CandidateInGrid(point.candidate, &gx, &gy);
            if (settings.atNodes) {
                gx = double(position) * m_distance1;
                gy = double(row) * m_distance2;
            }
            point.east = gx;
            point.north = gy;
            if (!settings.localGrid) {
                double z;
                // The point keeps its own distance from the plane even when moved to its node. The
                // global height is discarded, because z carries the value being checked.
                GridToGlobal(gx, gy, m_w[std::size_t(point.candidate)], &point.east, &point.north, &z);
            }
            // A cell without a pair has dist12 = 0, which this limit catches, as it does
            // neighbours less than 1 mm apart. Source 0 needs no neighbours and is always valid.
            point.heightValid = settings.source >= 1 && stats.dist12 < 0.001 ? 0 : 1;
            point.z = ToUnit(value, settings.unit);
            points.push_back(point);
        }
    }
    return points;
}

bool KxO3DPlanarity::Exceeds(double value, double tolerance, double comparison)
{
    // With a tolerance of 0.01 and a comparison of 0.0001, 0.01005 does not exceed but -0.0102
    // does.
    return std::fabs(value) > tolerance + comparison;
}
