#pragma once
// KxInterpolatedHeights: the heights that the lines of one run of "Interpolation fehlender Punkthöhen" computed
// for their vertex points without a height, merged in the order they came: the first height of a point wins; a
// later height of the same point that differs by more than half a millimetre goes to the error list. Apply sets
// the merged heights (valid) in one step of the project's undo memory.
//
// UI thread only.

#include <cstdint>
#include <unordered_map>
#include <vector>

class KxCoorBase;
class KxPointArray;
class KxReports;

class KxInterpolatedHeights
{
public:
    /// Later heights within this of the first one are dropped silently (m).
    static constexpr double kSameHeight = 0.0005;

    /// Over the points of the store (its names go into the error list).
    explicit KxInterpolatedHeights(const KxPointArray& store) : m_store(store) {}

    /// Merges the heights of the points in order; conflicts go to the error list of the reports (when given).
    void Merge(const std::vector<std::int64_t>& points, const std::vector<double>& heights, KxReports* reports);

    std::int64_t GetCount() const { return std::int64_t(m_points.size()); }
    /// The merged height of the point; false when it has none.
    bool GetHeight(std::int64_t point, double* height) const;
    /// The error entries written so far.
    std::int64_t GetConflicts() const { return m_conflicts; }

    /// Sets the merged heights in the project's store and records them as one undo record; 0 when there is
    /// nothing to set.
    int Apply(KxCoorBase& project) const;

private:
    const KxPointArray& m_store;
    std::vector<std::int64_t> m_points;
    std::vector<double> m_heights;
    std::unordered_map<std::int64_t, std::size_t> m_place;
    std::int64_t m_conflicts = 0;
};
