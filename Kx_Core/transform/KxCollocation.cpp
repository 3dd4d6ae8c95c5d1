/*
 * Stores control points with their values and interpolates between them by the method chosen at
 * construction. SetCtrlPoint allocates the arrays on first use, and an empty m_x serves the other
 * methods as the sign that no point is set. PrepareInterpolation may cut the set to fewer points
 * and then computes what methods 4 and 5 need: coefficients or a triangulation. GetValue only
 * dispatches to the method's own function and does not look at m_valid, so the preparation must
 * come first.
 */
#include "transform/KxCollocation.h"

#include "dtm/KxDtmSimple.h"
#include "geometry/KxLine.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"
#include "utilities/KxArrays.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace
{
// Must not exceed the size of m_means, which has one entry per column.
constexpr std::int64_t kMaxColumns = 3;
constexpr double kCorrelationLength = 200.0;
} // namespace

// A negative count becomes 0 and the columns are held within 0 to 3, so later index checks can
// rely on both. No memory is taken yet.
KxCollocation::KxCollocation(std::int64_t controlCount, std::int64_t valueColumns, int method)
    : m_method(method), m_count(std::max<std::int64_t>(controlCount, 0)),
      m_columns(std::clamp<std::int64_t>(valueColumns, 0, kMaxColumns))
{
}

KxCollocation::~KxCollocation() = default;

void KxCollocation::InitVectors()
{
    // The arrays start at zero without a write of every element: the rows a file announces but lacks stay so.
    const std::size_t n = static_cast<std::size_t>(m_count);
    m_x = Column(n);
    m_y = Column(n);
    m_values = Column(n * static_cast<std::size_t>(m_columns));
}

int KxCollocation::SetCtrlPoint(const KxPoint& point, std::int64_t index)
{
    if (index < 0 || index >= m_count)
        return 0;
    if (m_x.empty()) {
        try {
            InitVectors();
        } catch (const std::bad_alloc&) {
            return 0;
        }
    }
    m_x[static_cast<std::size_t>(index)] = point.x;
    m_y[static_cast<std::size_t>(index)] = point.y;
    m_valid = 0;
    return 1;
}

// Values lie column after column: with 5 control points, index 2 of column 1 is element 2 + 1 * 5
// = 7.
int KxCollocation::SetCtrlValue(double value, std::int64_t index, std::int64_t column)
{
    if (m_x.empty() || index < 0 || index >= m_count || column < 0 || column >= m_columns)
        return 0;
    m_values[static_cast<std::size_t>(idx(index, column))] = value;
    m_valid = 0;
    return 1;
}

KxPoint KxCollocation::GetCtrlPoint(std::int64_t index) const
{
    if (m_x.empty() || index < 0 || index >= m_count)
        return KxPoint();
    return KxPoint(m_x[static_cast<std::size_t>(index)], m_y[static_cast<std::size_t>(index)]);
}

double KxCollocation::GetCtrlValue(std::int64_t index, std::int64_t column) const
{
    if (m_x.empty() || index < 0 || index >= m_count || column < 0 || column >= m_columns)
        return 0.0;
    return m_values[static_cast<std::size_t>(idx(index, column))];
}

int KxCollocation::PrepareInterpolation(std::int64_t count, KxFeedback& feedback)
{
    // A set that is already prepared ignores `count`; a smaller count takes effect only on the
    // first preparation or after a point or value has changed.
    if (m_valid)
        return 1;
    if (count != -1 && count >= 0 && count < m_count) {
        // The value columns follow each other again with the new count.
        for (std::int64_t c = 1; c < m_columns; ++c)
            for (std::int64_t j = 0; j < count; ++j)
                m_values[static_cast<std::size_t>(j + c * count)] = m_values[static_cast<std::size_t>(j + c * m_count)];
        // Changed only after the move, which needs the old column length; idx() uses the new one
        // from here on. The dropped points are gone, so a later -1 means the reduced set.
        m_count = count;
        if (!m_x.empty()) {
            m_x.Shrink(static_cast<std::size_t>(count));
            m_y.Shrink(static_cast<std::size_t>(count));
            m_values.Shrink(static_cast<std::size_t>(count * m_columns));
        }
    }
    std::fill(std::begin(m_means), std::end(m_means), 0.0);
    m_coefficients.clear();
    // Methods 0 to 3 work from the raw points and need nothing more; 4 and 5 replace this with
    // their own result.
    m_valid = 1;
    if (m_method == 4)
        m_valid = CalcCoeff();
    else if (m_method == 5)
        m_valid = PrepareTriangulation(feedback);
    return m_valid;
}

// The control points as terrain-model points with the value of column 0 as height; coinciding ones
// are merged by the fast load. Each keeps its control index in user slot 0, since merging shifts the
// order of the model points.
int KxCollocation::PrepareTriangulation(KxFeedback& feedback)
{
    // The model was built on a pointer to the store, so it is released first.
    m_dtm.reset();
    m_store.reset();
    if (m_x.empty())
        return 0;
    m_store = std::make_unique<KxPointArray>(1000, 0);
    m_store->InitFastLoad();
    for (std::int64_t i = 0; i < m_count; ++i) {
        const std::uint64_t userSlots[6] = {static_cast<std::uint64_t>(i), 0, 0, 0, 0, 0};
        m_store->AddPoint(u"", m_x[static_cast<std::size_t>(i)], m_y[static_cast<std::size_t>(i)],
                          GetCtrlValue(i, 0), 0x87, nullptr, userSlots);
    }
    m_store->FinishFastLoad(feedback);
    m_dtm = std::make_unique<KxDtmSimple>(m_store.get());
    return m_dtm->TriangulateAll(1, feedback, 0.001, 1) ? 1 : 0;
}

// Solves covariance matrix times coefficients = values minus column mean, for all columns in one
// call. The right-hand side is a copy in m_coefficients, which the solver works on in place, so
// m_values keeps the residuals. The matrix has n * n doubles, about 8 MB for 1000 points; running
// out of memory returns 0.
int KxCollocation::CalcCoeff()
{
    if (m_x.empty())
        return 0;
    const std::size_t n = static_cast<std::size_t>(m_count);
    std::vector<double> matrix;
    try {
        matrix.assign(n * n, 0.0);
        m_coefficients = m_values;
    } catch (const std::bad_alloc&) {
        m_coefficients.clear();
        return 0;
    }
    for (std::int64_t c = 0; c < m_columns; ++c) {
        double sum = 0.0;
        for (std::int64_t i = 0; i < m_count; ++i)
            sum += m_values[static_cast<std::size_t>(idx(i, c))];
        m_means[c] = m_count ? sum / static_cast<double>(m_count) : 0.0;
        for (std::int64_t i = 0; i < m_count; ++i)
            m_coefficients[static_cast<std::size_t>(idx(i, c))] -= m_means[c];
    }
    for (std::size_t i = 0; i < n; ++i) {
        // A point's covariance with itself, at distance 0, is 1. The matrix is symmetric, so each
        // pair is computed once and written twice.
        matrix[i * n + i] = 1.0;
        for (std::size_t j = i + 1; j < n; ++j)
            matrix[i * n + j] = matrix[j * n + i] = GetCovariance(m_x[i], m_y[i], m_x[j], m_y[j]);
    }
    if (m_count == 0)
        return 1;
    return KxTransformation::SolveGausz(matrix.data(), m_coefficients.data(), m_count, m_count, m_columns, 1e-8) == 0
               ? 1
               : 0;
}

// Falls in a straight line with distance: 1 at 0, 0.75 at 50, and 0 from 200 on.
double KxCollocation::GetCovariance(double x1, double y1, double x2, double y2)
{
    return std::max(0.0, 1.0 - std::hypot(x2 - x1, y2 - y1) / kCorrelationLength);
}

// Each direction belongs to exactly one quadrant, the axes included: (5, 0) gives 1, (0, -5) gives
// 2, (-5, 0) and (0, 5) give 3. A zero offset also gives 3.
int KxCollocation::Quadrant(double dx, double dy)
{
    if (dx > 0)
        return dy > 0 ? 0 : 1;
    return dy < 0 ? 2 : 3;
}

int KxCollocation::ExamineQuadrants(double x, double y, int out[4]) const
{
    std::fill(out, out + 4, 0);
    for (std::size_t i = 0; i < m_x.size(); ++i)
        out[Quadrant(m_x[i] - x, m_y[i] - y)] = 1;
    return out[0] + out[1] + out[2] + out[3];
}

double KxCollocation::GetValue(const KxPoint& point, std::int64_t column) const
{
    if (m_x.empty() || column < 0 || column >= m_columns)
        return 0.0;
    switch (m_method) {
    case 0:
        return GetValueLinear(point.x, point.y, column);
    case 1:
    case 2:
    case 3:
        return GetValueWeight(point.x, point.y, column);
    case 4:
        return GetValueSquare(point.x, point.y, column);
    case 5:
        return GetValueFromDtm(point.x, point.y, column);
    default:
        return 0.0;
    }
}

double KxCollocation::GetValueLinear(double x, double y, std::int64_t column) const
{
    double nearest[4] = {1e20, 1e20, 1e20, 1e20};
    // -1 marks a quadrant without a control point; it is left out of the mean.
    std::int64_t kept[4] = {-1, -1, -1, -1};
    for (std::int64_t i = 0; i < m_count; ++i) {
        const double dx = m_x[static_cast<std::size_t>(i)] - x, dy = m_y[static_cast<std::size_t>(i)] - y;
        const int q = Quadrant(dx, dy);
        const double d = std::hypot(dx, dy);
        if (d < nearest[q]) {
            nearest[q] = d;
            kept[q] = i;
        }
    }
    // A control point closer than 0.1 gives its value unchanged, which also keeps the divisions
    // below away from zero.
    for (int q = 0; q < 4; ++q)
        if (kept[q] >= 0 && nearest[q] < 0.1)
            return GetCtrlValue(kept[q], column);
    double sum = 0.0, weights = 0.0;
    for (int q = 0; q < 4; ++q) {
        if (kept[q] < 0)
            continue;
        // Values 10 at distance 1 and 20 at distance 3 give (10 + 6.667) / (1 + 0.333) = 12.5.
        sum += GetCtrlValue(kept[q], column) / nearest[q];
        weights += 1.0 / nearest[q];
    }
    return weights > 0.0 ? sum / weights : 0.0;
}

double KxCollocation::GetValueWeight(double x, double y, std::int64_t column) const
{
    double sum = 0.0, weights = 0.0;
    for (std::int64_t i = 0; i < m_count; ++i) {
        // The floor of 1e-4 avoids a division by zero on a control point. Its weight is then so
        // large, 1e8 for method 2, that its value dominates the mean without being returned
        // exactly.
        const double h =
            std::max(std::hypot(m_x[static_cast<std::size_t>(i)] - x, m_y[static_cast<std::size_t>(i)] - y), 1e-4);
        double w = 1.0 / h;
        // Values 10 at distance 1 and 20 at distance 2 give 13.33 with method 1, but 12 with
        // method 2, where the weights are 1 and 0.25.
        if (m_method == 2)
            w = 1.0 / (h * h);
        else if (m_method == 3)
            w = 1.0 / (h * std::sqrt(h));
        sum += w * GetCtrlValue(i, column);
        weights += w;
    }
    if (m_count == 0)
        return 0.0;
    // When the weights sum to less than 1e-10, as with method 2 and a single point 1e6 away,
    // dividing by 1 lets the result fade towards 0.
    return sum / (weights < 1e-10 ? 1.0 : weights);
}

double KxCollocation::GetValueSquare(double x, double y, std::int64_t column) const
{
    if (m_coefficients.empty())
        return 0.0;
    // Farther than 200 from all control points each covariance is 0 and the column mean is what
    // remains.
    double value = m_means[column];
    for (std::int64_t i = 0; i < m_count; ++i)
        value += GetCovariance(x, y, m_x[static_cast<std::size_t>(i)], m_y[static_cast<std::size_t>(i)]) *
                 m_coefficients[static_cast<std::size_t>(idx(i, column))];
    return value;
}

// Model numbers differ from control indexes after merging, so the way back goes through the user
// slot. This also lets every column share one triangulation, although its heights come from column
// 0. Needs an existing model and a number from 1 on.
double KxCollocation::ModelValue(std::int64_t pointNumber, std::int64_t column) const
{
    const std::int64_t real = m_dtm->GetRealIndex(pointNumber - 1);
    return GetCtrlValue(static_cast<std::int64_t>(m_store->GetUserData(real, 0)), column);
}

double KxCollocation::TriangleValue(std::int64_t a, std::int64_t b, std::int64_t c, double x, double y,
                                    std::int64_t column) const
{
    std::int64_t tri[3] = {a, b, c};
    double dx[2], dy[2], len[2], ratio = 0.0;
    // tri is passed writable, so from here on the vertices are read from it and not from a, b, c.
    m_dtm->CalcTriangle(0.1, tri, dx, dy, len, &ratio);
    const KxPoint p1 = m_dtm->GetPoint(tri[0] - 1), p2 = m_dtm->GetPoint(tri[1] - 1), p3 = m_dtm->GetPoint(tri[2] - 1);
    // Twice the signed area of the triangle and the divisor of both weights; near zero, the
    // nearest vertex answers instead.
    const double d = (p2.y - p3.y) * (p1.x - p3.x) - (p1.y - p3.y) * (p2.x - p3.x);
    if (std::fabs(d) < 1e-12) {
        std::int64_t nearest = tri[0];
        for (std::int64_t k : tri)
            if (m_dtm->GetPoint(k - 1).DistTo(x, y) < m_dtm->GetPoint(nearest - 1).DistTo(x, y))
                nearest = k;
        return ModelValue(nearest, column);
    }
    // l1 and l2 are the weights of the first two vertices, the third has 1 - l1 - l2. For p1 (10,
    // 0), p2 (0, 10), p3 (0, 0) and position (2, 3), d is 100 and the weights are 0.2 and 0.3;
    // values 10, 20 and 0 give 8.
    const double l1 = ((p2.y - p3.y) * (x - p3.x) - (p2.x - p3.x) * (y - p3.y)) / d;
    const double l2 = ((p1.x - p3.x) * (y - p3.y) - (p1.y - p3.y) * (x - p3.x)) / d;
    const double p = ModelValue(tri[0], column), q = ModelValue(tri[1], column), r = ModelValue(tri[2], column);
    return r + l1 * (p - r) + l2 * (q - r);
}

double KxCollocation::HullValue(double x, double y, std::int64_t column) const
{
    KxIntArray hull;
    if (!m_dtm->GetHull(&hull, 1, 1, 0) || hull.GetSize() < 2)
        return 0.0;
    const std::int64_t* ring = hull.GetData();
    std::int64_t kept = -1;
    double keptOutside = 0.0, keptStation = 0.0, keptLength = 0.0;
    for (std::int64_t k = 1; k < hull.GetSize(); ++k) {
        const KxLine edge(m_dtm->GetPoint(ring[k - 1] - 1), m_dtm->GetPoint(ring[k] - 1));
        // In the edge's own frame x is the offset across it and y the station along it. Edges that
        // have the position more than 0.001 on their positive side are passed over.
        const KxPoint frame = edge.OffsetPoint(x, y, 1);
        if (!frame.Valid() || frame.x > 0.001)
            continue;
        const double length = edge.Length();
        // How far the foot point overruns the edge: for length 10, station -3 gives 3, 12 gives 2
        // and 4 gives 0. Edges are ranked by this, not by the distance across, and the first of
        // equals stays.
        const double outside = frame.y < 0 ? -frame.y : (frame.y > length ? frame.y - length : 0.0);
        if (kept < 0 || outside < keptOutside) {
            kept = k;
            keptOutside = outside;
            keptStation = frame.y;
            keptLength = length;
        }
    }
    if (kept < 0)
        return 0.0;
    const std::int64_t a = ring[kept - 1], b = ring[kept];
    if (keptStation <= 0.0)
        return ModelValue(a, column);
    if (keptStation >= keptLength)
        return ModelValue(b, column);
    const KxLine edge(m_dtm->GetPoint(a - 1), m_dtm->GetPoint(b - 1));
    // The value is taken at the foot on the hull, so it stays constant when moving straight out
    // from an edge.
    const KxPoint foot = edge.CalcPoint(0.0, keptStation);
    std::int64_t count = 0;
    const std::int64_t* table = m_dtm->GetLineTable(&count);
    const std::int64_t line = m_dtm->GetLineIndex(a, b);
    if (line <= 0 || !table)
        return ModelValue(a, column);
    const std::int64_t third = table[5 * (line - 1) + 2] ? table[5 * (line - 1) + 2] : table[5 * (line - 1) + 3];
    return TriangleValue(a, b, third, foot.x, foot.y, column);
}

double KxCollocation::GetValueFromDtm(double x, double y, std::int64_t column) const
{
    if (!m_dtm)
        return 0.0;
    // The number of entries filled tells the case: three for a triangle, two for an edge, one for
    // a model point, none for a position outside.
    std::int64_t hit[3] = {0, 0, 0};
    m_dtm->GetTriangle(x, y, hit, 0.1);
    if (hit[0] && hit[1] && hit[2])
        return TriangleValue(hit[0], hit[1], hit[2], x, y, column);
    if (hit[0] && hit[1]) {
        // On an edge: the triangle on either side of it.
        std::int64_t count = 0;
        const std::int64_t* table = m_dtm->GetLineTable(&count);
        const std::int64_t line = m_dtm->GetLineIndex(hit[0], hit[1]);
        if (line > 0 && table) {
            const std::int64_t* values = table + 5 * (line - 1);
            const std::int64_t third = values[2] ? values[2] : values[3];
            if (third)
                return TriangleValue(hit[0], hit[1], third, x, y, column);
        }
    }
    if (hit[0])
        return ModelValue(hit[0], column);
    return HullValue(x, y, column);
}
