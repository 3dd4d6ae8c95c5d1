/*
 * Interpolates up to three value columns at a point of the plane from scattered control points.
 * Points are set first, because the first one allocates the vectors, then their values;
 * PrepareInterpolation follows, and GetValue picks the formula by the method number. Values and
 * coefficients are stored column after column, so their places depend on the number of points.
 * Each change of a point or value clears m_valid, which makes the next PrepareInterpolation
 * compute again.
 */
#include "geometry/KxCollocation.h"

#include "geometry/KxTransformation.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace
{
constexpr std::int64_t kMaxColumns = 3;
// In the units of the coordinates: control points this far away or farther have no influence in
// method 4.
constexpr double kCorrelationLength = 200.0;
} // namespace

// Out-of-range counts are clamped: -2 points become 0, 5 columns become 3. Nothing is allocated
// yet.
KxCollocation::KxCollocation(std::int64_t controlCount, std::int64_t valueColumns, int method)
    : m_method(method), m_count(std::max<std::int64_t>(controlCount, 0)),
      m_columns(std::clamp<std::int64_t>(valueColumns, 0, kMaxColumns))
{
}

KxCollocation::~KxCollocation() = default;

// Everything starts at zero, so a control point that is never set takes part as (0, 0) with the
// value 0.
void KxCollocation::InitVectors()
{
    const std::size_t n = static_cast<std::size_t>(m_count);
    m_x.assign(n, 0.0);
    m_y.assign(n, 0.0);
    m_values.assign(n * static_cast<std::size_t>(m_columns), 0.0);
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

int KxCollocation::SetCtrlValue(double value, std::int64_t index, std::int64_t column)
{
    // Values are refused until SetCtrlPoint has allocated the vectors.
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

int KxCollocation::PrepareInterpolation(std::int64_t count)
{
    // While nothing has changed since the last success, the call returns at once and ignores the
    // count.
    if (m_valid)
        return 1;
    // Only a smaller count has an effect; -1 keeps all points. Going from 5 points to 3 moves
    // column 1 from places 5 to 7 to places 3 to 5. Each target lies below its source, so copying
    // upwards overwrites nothing still needed.
    if (count != -1 && count >= 0 && count < m_count) {
        // The value columns follow each other again with the new count.
        for (std::int64_t c = 1; c < m_columns; ++c)
            for (std::int64_t j = 0; j < count; ++j)
                m_values[static_cast<std::size_t>(j + c * count)] = m_values[static_cast<std::size_t>(j + c * m_count)];
        // Set only after the move, which needs the old count to find the source places.
        m_count = count;
        if (!m_x.empty()) {
            m_x.resize(static_cast<std::size_t>(count));
            m_y.resize(static_cast<std::size_t>(count));
            m_values.resize(static_cast<std::size_t>(count * m_columns));
        }
    }
    std::fill(std::begin(m_means), std::end(m_means), 0.0);
    m_coefficients.clear();
    // Methods that need no preparation are valid from here on; method 4 depends on the solution of
    // its equations.
    m_valid = 1;
    if (m_method == 4)
        m_valid = CalcCoeff();
    else if (m_method == 5)
        m_valid = 0; // the triangulation of the control points is not available
    return m_valid;
}

int KxCollocation::CalcCoeff()
{
    if (m_x.empty())
        return 0;
    const std::size_t n = static_cast<std::size_t>(m_count);
    std::vector<double> matrix;
    try {
        // The full matrix takes n * n doubles, about 8 MB for 1000 points.
        matrix.assign(n * n, 0.0);
        // The coefficients start as the right-hand side and are replaced by the solution in place.
        m_coefficients = m_values;
    } catch (const std::bad_alloc&) {
        m_coefficients.clear();
        return 0;
    }
    for (std::int64_t c = 0; c < m_columns; ++c) {
        double sum = 0.0;
        for (std::int64_t i = 0; i < m_count; ++i)
            sum += m_values[static_cast<std::size_t>(idx(i, c))];
        // The mean is taken off each column and added again in GetValueSquare, so the covariances
        // describe only the deviations from it.
        m_means[c] = m_count ? sum / static_cast<double>(m_count) : 0.0;
        for (std::int64_t i = 0; i < m_count; ++i)
            m_coefficients[static_cast<std::size_t>(idx(i, c))] -= m_means[c];
    }
    for (std::size_t i = 0; i < n; ++i) {
        // 1 is the covariance at distance 0. Two control points at the same place give two equal
        // rows, and the system then has no unique solution.
        matrix[i * n + i] = 1.0;
        for (std::size_t j = i + 1; j < n; ++j)
            matrix[i * n + j] = matrix[j * n + i] = GetCovariance(m_x[i], m_y[i], m_x[j], m_y[j]);
    }
    if (m_count == 0)
        return 1;
    // SolveGausz reports success with 0, which becomes 1 here.
    return KxTransformation::SolveGausz(matrix.data(), m_coefficients.data(), m_count, m_count, m_columns, 1e-8) == 0
               ? 1
               : 0;
}

double KxCollocation::GetCovariance(double x1, double y1, double x2, double y2)
{
    // Falls in a straight line with the distance: 1 at 0, 0.75 at 50, and 0 from 200 on.
    return std::max(0.0, 1.0 - std::hypot(x2 - x1, y2 - y1) / kCorrelationLength);
}

int KxCollocation::Quadrant(double dx, double dy)
{
    // The axes belong to fixed quadrants: dy = 0 gives 1 for dx > 0 and 3 otherwise, so a point at
    // the very place gives 3.
    if (dx > 0)
        return dy > 0 ? 0 : 1;
    return dy < 0 ? 2 : 3;
}

int KxCollocation::ExamineQuadrants(double x, double y, int out[4]) const
{
    std::fill(out, out + 4, 0);
    for (std::size_t i = 0; i < m_x.size(); ++i)
        out[Quadrant(m_x[i] - x, m_y[i] - y)] = 1;
    // The number of occupied quadrants, 0 to 4; at 4 there are control points on all sides.
    return out[0] + out[1] + out[2] + out[3];
}

double KxCollocation::GetValue(const KxPoint& point, std::int64_t column) const
{
    // m_valid is not tested: methods 0 to 3 work straight from the control points, and only method
    // 4 needs PrepareInterpolation before.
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
    default:
        return 0.0;
    }
}

double KxCollocation::GetValueLinear(double x, double y, std::int64_t column) const
{
    double nearest[4] = {1e20, 1e20, 1e20, 1e20};
    std::int64_t kept[4] = {-1, -1, -1, -1};
    for (std::int64_t i = 0; i < m_count; ++i) {
        const double dx = m_x[static_cast<std::size_t>(i)] - x, dy = m_y[static_cast<std::size_t>(i)] - y;
        const int q = Quadrant(dx, dy);
        const double d = std::hypot(dx, dy);
        // At equal distances the point with the lower index is kept.
        if (d < nearest[q]) {
            nearest[q] = d;
            kept[q] = i;
        }
    }
    // Closer than 0.1, the control point's own value is returned, which also keeps a distance of 0
    // out of the divisions below.
    for (int q = 0; q < 4; ++q)
        if (kept[q] >= 0 && nearest[q] < 0.1)
            return GetCtrlValue(kept[q], column);
    double sum = 0.0, weights = 0.0;
    for (int q = 0; q < 4; ++q) {
        if (kept[q] < 0)
            continue;
        // Weighted by 1 / distance: value 1 at distance 10 and value 5 at 30 give 0.2667 / 0.1333
        // = 2.
        sum += GetCtrlValue(kept[q], column) / nearest[q];
        weights += 1.0 / nearest[q];
    }
    return weights > 0.0 ? sum / weights : 0.0;
}

double KxCollocation::GetValueWeight(double x, double y, std::int64_t column) const
{
    double sum = 0.0, weights = 0.0;
    for (std::int64_t i = 0; i < m_count; ++i) {
        // The lower limit avoids a division by zero; a control point at the very place gets such a
        // large weight that it dominates.
        const double h =
            std::max(std::hypot(m_x[static_cast<std::size_t>(i)] - x, m_y[static_cast<std::size_t>(i)] - y), 1e-4);
        // The power of the distance is 1, 2 or 1.5 for methods 1, 2 and 3: at distance 4 the
        // weights are 1/4, 1/16 and 1/8.
        double w = 1.0 / h;
        if (m_method == 2)
            w = 1.0 / (h * h);
        else if (m_method == 3)
            w = 1.0 / (h * std::sqrt(h));
        sum += w * GetCtrlValue(i, column);
        weights += w;
    }
    if (m_count == 0)
        return 0.0;
    return sum / (weights < 1e-10 ? 1.0 : weights);
}

double KxCollocation::GetValueSquare(double x, double y, std::int64_t column) const
{
    if (m_coefficients.empty())
        return 0.0;
    // Beyond the correlation length of every control point nothing is added and the mean remains.
    double value = m_means[column];
    for (std::int64_t i = 0; i < m_count; ++i)
        value += GetCovariance(x, y, m_x[static_cast<std::size_t>(i)], m_y[static_cast<std::size_t>(i)]) *
                 m_coefficients[static_cast<std::size_t>(idx(i, column))];
    return value;
}
