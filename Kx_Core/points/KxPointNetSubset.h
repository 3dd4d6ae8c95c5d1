#pragma once
// KxPointNetSubset: the network points of a store (validity 0x100), indexed in name order. The store owns
// one and hands it out (NetSubset()); the table is built on the first read that needs it and rebuilt
// after every change of the subset, the points or the name order.

#include <cstdint>
#include <vector>

class KxPointArray;
class KxRect;
struct tag_OBJINFO;

class KxPointNetSubset
{
public:
    explicit KxPointNetSubset(KxPointArray& points) : m_points(points) {}
    KxPointNetSubset(const KxPointNetSubset&) = delete;
    KxPointNetSubset& operator=(const KxPointNetSubset&) = delete;

    std::int64_t GetCount() const { return m_count; }
    /// Sets or clears bit 0x100; 0 when the index is not in the store.
    int SetFlag(std::int64_t index, int on);
    void ClearFlags();
    /// Writes x, y, z (0 without height bit), the name (17 characters) and the object information for
    /// each output that is not null; the real index, -1 when there is no such network point.
    std::int64_t GetPoint(std::int64_t netIndex, double* x, double* y, double* z, char16_t* name, tag_OBJINFO* info);
    /// Extent of the subset (from 1e20, 1e20, -1e20, -1e20); the subset count.
    std::int64_t GetMinMaxRect(KxRect* rect);
    /// The network index of a point; -1 when it is no network point.
    std::int64_t GetIndex(std::int64_t realIndex);
    /// The network index of the first network point of the name; -1 when none.
    std::int64_t GetIndex(const char16_t* name);
    /// The network index of the nearest network point (plan radius and height radius in m); -1 when none.
    std::int64_t GetNearestPoint(double x, double y, double radius, double z, double heightRadius);

private:
    friend class KxPointArray;
    friend class KxPointMatch;

    // The store keeps the count and the staleness of the table through these.
    void ResetCount() { m_count = 0; }
    void PointAdded(std::uint32_t validity);
    void PointRemoved(std::uint32_t validity);
    void Invalidate() { m_tableValid = false; }

    void BuildIndexTable();
    /// The network index of the first network point of the stored (normalised) name; -1 when none.
    std::int64_t FindName(const char16_t name[16]);

    KxPointArray& m_points;
    std::int64_t m_count = 0;
    /// The real indices of the subset in name order.
    std::vector<std::int64_t> m_table;
    bool m_tableValid = false;
};
