// The network subset of the point store: its flags and its table of network points in name order.

#include "points/KxPointNetSubset.h"

#include "points/KxPointArray.h"

#include <algorithm>
#include <cmath>

void KxPointNetSubset::PointAdded(std::uint32_t validity)
{
    // The validity bit alone decides whether the count moves, and the table is left as it is:
    // marking it stale is the separate job of Invalidate.
    m_count += (validity & KxPointArray::kNetPoint) ? 1 : 0;
}

void KxPointNetSubset::PointRemoved(std::uint32_t validity)
{
    m_count -= (validity & KxPointArray::kNetPoint) ? 1 : 0;
}

int KxPointNetSubset::SetFlag(std::int64_t index, int on)
{
    Invalidate();
    return m_points.SetSubsetFlag(index, on, KxPointArray::kNetPoint, m_count);
}

void KxPointNetSubset::ClearFlags()
{
    m_points.ClearSubsetFlags(KxPointArray::kNetPoint);
    // With a count of zero BuildIndexTable returns early and m_table may still hold old entries,
    // so readers must bound themselves by m_count, not by the table's size.
    m_count = 0;
    Invalidate();
}

void KxPointNetSubset::BuildIndexTable()
{
    // Comes before the test of m_tableValid, because a rebuilt name order makes the table stale.
    m_points.EnsureNameOrder();
    if (m_count == 0 || m_tableValid)
        return;
    m_table.clear();
    m_table.reserve(static_cast<std::size_t>(m_count));
    // Walking the name order leaves the table sorted by name without a sort of its own; the binary
    // search in FindName depends on that.
    for (std::int64_t index : m_points.m_nameOrder.Indices())
        if (m_points.At(index).validity & KxPointArray::kNetPoint)
            m_table.push_back(index);
    // Taking the count from the table guarantees that every network index below m_count has an
    // entry.
    m_count = static_cast<std::int64_t>(m_table.size());
    m_tableValid = true;
}

std::int64_t KxPointNetSubset::GetPoint(std::int64_t netIndex, double* x, double* y, double* z, char16_t* name,
                                        tag_OBJINFO* info)
{
    BuildIndexTable();
    if (netIndex < 0 || netIndex >= m_count)
        return -1;
    const std::int64_t realIndex = m_table[static_cast<std::size_t>(netIndex)];
    const KxPointArray::Point& p = m_points.At(realIndex);
    if (x)
        *x = p.x;
    if (y)
        *y = p.y;
    if (z)
        *z = (p.validity & KxPointArray::kHeight) ? p.z : 0.0;
    if (name) {
        std::copy(p.name, p.name + KxPointArray::kNameLength, name);
        name[KxPointArray::kNameLength] = 0;
    }
    if (info)
        *info = p.info;
    return realIndex;
}

std::int64_t KxPointNetSubset::GetMinMaxRect(KxRect* rect)
{
    m_points.SubsetExtent(rect, KxPointArray::kNetPoint);
    return m_count;
}

std::int64_t KxPointNetSubset::FindName(const char16_t name[16])
{
    BuildIndexTable();
    if (m_count == 0)
        return -1;
    // The search must compare by the rule the name order was sorted with; under another rule the
    // table might not be partitioned around the name.
    const KxPointArray::NameRule& rule = m_points.m_nameOrderRule;
    // Finds the first entry not below the name: in a table A, B, B, C a search for B gives 1, the
    // first of the two.
    const auto first = std::partition_point(m_table.begin(), m_table.end(), [&](std::int64_t index) {
        return KxPointArray::CompareName(m_points.At(index).name, name, KxPointArray::kNameLength, rule) < 0;
    });
    if (first == m_table.end() ||
        KxPointArray::CompareName(m_points.At(*first).name, name, KxPointArray::kNameLength, rule) != 0)
        return -1;
    return first - m_table.begin();
}

std::int64_t KxPointNetSubset::GetIndex(std::int64_t realIndex)
{
    if (!m_points.Contains(realIndex))
        return -1;
    const char16_t* name = m_points.At(realIndex).name;
    const std::int64_t first = FindName(name);
    if (first < 0)
        return -1;
    // Several network points may share the name: the one with this real index is meant.
    for (std::int64_t k = first; k < m_count; ++k) {
        const std::int64_t index = m_table[static_cast<std::size_t>(k)];
        if (index == realIndex)
            return k;
        // Equal names stand side by side, so the first different name ends the search; a point
        // without the network bit ends here or at the table's end.
        if (KxPointArray::CompareName(m_points.At(index).name, name, KxPointArray::kNameLength,
                                      m_points.m_nameOrderRule) != 0)
            break;
    }
    return -1;
}

std::int64_t KxPointNetSubset::GetIndex(const char16_t* name)
{
    if (m_points.m_count == 0)
        return -1;
    char16_t adapted[KxPointArray::kNameLength];
    // Stored names are normalised, so the caller's text has to take the same form before it is
    // compared.
    KxPointArray::NormaliseName(name, adapted);
    return FindName(adapted);
}

std::int64_t KxPointNetSubset::GetNearestPoint(double x, double y, double radius, double z, double heightRadius)
{
    BuildIndexTable();
    if (m_points.m_count == 0 || m_count == 0)
        return -1;
    const double planReach = radius + m_points.PositionTolerance(0);
    const double heightReach = heightRadius + m_points.HeightTolerance(0);
    std::int64_t nearest = -1;
    double best = 1e300;
    for (std::int64_t k = 0; k < m_count; ++k) {
        const KxPointArray::Point& p = m_points.At(m_table[static_cast<std::size_t>(k)]);
        const double dz = std::fabs(p.z - z);
        const bool height = (p.validity & KxPointArray::kHeight) != 0;
        // A negative distance marks a point out of reach.
        double distance = -1.0;
        if ((p.validity & KxPointArray::kPosition) == KxPointArray::kPosition) {
            const double d = std::hypot(p.x - x, p.y - y);
            // A height within reach counts in space, otherwise the plan distance stands alone: 3 m
            // in plan and 4 m in height rank as 5 m.
            if (d <= planReach)
                distance = height && dz < heightReach ? std::hypot(d, dz) : d;
        } else if (height && dz <= heightReach) {
            // Without a full position only the height can be compared.
            distance = dz;
        }
        // The strict comparison keeps the first in name order among equally distant points.
        if (distance >= 0 && distance < best) {
            best = distance;
            nearest = k;
        }
    }
    return nearest;
}
