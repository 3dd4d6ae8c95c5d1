/*
 * Walks the triangles of a line table using coordinates copied once at construction. Next moves
 * the row and slot and leaves the checks and the filling to At, which changes no state. Invisible
 * uses flags collected at the start to avoid most of the cost of the model's own test. The table
 * pointer is kept, not copied, so the model must stay unchanged during the walk.
 */
#include "display/KxDtmTriangleWalk.h"

#include "model/KxDtmBase.h"

KxDtmTriangleWalk::KxDtmTriangleWalk(KxDtmBase& model) : m_model(model)
{
    m_lines = model.GetLineTable(&m_count);
    if (!m_lines) m_count = 0;
    const std::int64_t n = model.GetPointArray() ? model.GetPointCount(0) : 0;
    if (n > 0) model.GetPoints(m_x, m_y, m_z);
    if (m_x.size() != static_cast<std::size_t>(n)) {
        // The store's count was not current: the points one by one, as many as it said.
        m_x.assign(static_cast<std::size_t>(n), 0.0);
        m_y.assign(static_cast<std::size_t>(n), 0.0);
        m_z.assign(static_cast<std::size_t>(n), 0.0);
        for (std::int64_t i = 0; i < n; ++i) {
            const auto k = static_cast<std::size_t>(i);
            model.GetPoint(i, &m_x[k], &m_y[k], &m_z[k], nullptr, nullptr);
        }
    }
    // The flags are sized after the copy is settled, one per point, so an index from At fits both.
    m_onHidden.assign(static_cast<std::size_t>(n), 0);
    for (std::int64_t r = 0; r < m_count; ++r) {
        const std::int64_t* row = m_lines + 5 * r;
        // Only the lower bound of the first point and the upper bound of the second are tested,
        // which suffices because a row holds its smaller number first.
        if ((row[4] & KxDtmCore::kHidden) == 0 || row[0] < 1 || row[1] > n) continue;
        m_onHidden[static_cast<std::size_t>(row[0] - 1)] = 1;
        m_onHidden[static_cast<std::size_t>(row[1] - 1)] = 1;
    }
}

bool KxDtmTriangleWalk::Next(std::int64_t tri[3], double x[3], double y[3], double z[3])
{
    for (; m_row < m_count; ++m_row, m_slot = 2) {
        while (m_slot <= 3) {
            // The slot moves on before the result is known, while the row stays after a hit, so
            // Row() still names the current triangle's row.
            if (At(m_row, m_slot++, tri, x, y, z)) return true;
        }
    }
    return false;
}

bool KxDtmTriangleWalk::At(std::int64_t row, int slot, std::int64_t tri[3], double x[3], double y[3], double z[3]) const
{
    const auto n = static_cast<std::int64_t>(m_x.size());
    const std::int64_t* line = m_lines + 5 * row;
    const std::int64_t t = line[slot];
    // Requiring the third point above the second gives each triangle one home row and also drops
    // an empty slot of 0. Numbers beyond the copied points are refused before they become indices.
    if (t <= line[1] || t > n || line[0] < 1) return false;
    tri[0] = line[0] - 1;
    tri[1] = line[1] - 1;
    tri[2] = t - 1;
    for (int k = 0; k < 3; ++k) {
        const auto i = static_cast<std::size_t>(tri[k]);
        x[k] = m_x[i];
        y[k] = m_y[i];
        z[k] = m_z[i];
    }
    return true;
}

int KxDtmTriangleWalk::Invisible(const std::int64_t tri[3]) const
{
    // The indices are not checked here, so they must be 0-based ones from this walk. One flagged
    // corner is enough to need the full test, since it does not prove that the triangle is hidden.
    if (!m_onHidden[static_cast<std::size_t>(tri[0])] && !m_onHidden[static_cast<std::size_t>(tri[1])] &&
        !m_onHidden[static_cast<std::size_t>(tri[2])])
        return 0;
    return m_model.IsInvisibleTriangle(tri[0] + 1, tri[1] + 1, tri[2] + 1);
}

double KxDtmTriangleWalk::Percent() const
{
    // An empty table counts as finished; with 4 rows and row 1 current the result is 25.
    return m_count > 0 ? 100.0 * static_cast<double>(m_row) / static_cast<double>(m_count) : 100.0;
}
