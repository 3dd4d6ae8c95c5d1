// KxInterpolatedHeights: merging and setting the interpolated heights of a run.

#include "polytasks/KxInterpolatedHeights.h"

#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorUndo.h"
#include "platform/KxFormat.h"
#include "points/KxPointArray.h"

#include <cmath>
#include <cstring>

namespace kxinterpolatedheights
{
// Collects heights per point and writes them to the project in one go. Merge fills two parallel
// vectors in order of arrival, with a map from point index to position in them; GetHeight reads
// through that map, and Apply hands the vectors to the store and the undo memory.
const QString kModule = QStringLiteral("PolyDlg");
const QString kConflict = QString::fromUtf8("Im Linienpunkt %s wurde eine neue Höhe von %.3f bestimmt. Die bereits "
                                            "vorliegende Höhe von %.3f weicht um %.3f m ab.");
} // namespace kxinterpolatedheights

void KxInterpolatedHeights::Merge(const std::vector<std::int64_t>& points, const std::vector<double>& heights,
                                  KxReports* reports)
{
    using namespace kxinterpolatedheights;
    for (std::size_t k = 0; k < points.size() && k < heights.size(); ++k) {
        // The position is the size before the push, so it matches the entry appended next; for a
        // known point emplace changes nothing.
        const auto [place, added] = m_place.emplace(points[k], m_points.size());
        if (added) {
            m_points.push_back(points[k]);
            m_heights.push_back(heights[k]);
            continue;
        }
        const double first = m_heights[place->second];
        const double difference = std::abs(heights[k] - first);
        // The comparison is with the first height, not the previous one: after 100.0000, a height
        // of 100.0004 is dropped, while 100.0008 is a conflict.
        if (!(difference > kSameHeight)) continue;
        ++m_conflicts;
        if (!reports) continue;
        reports->WriteError(2, kModule,
                            kxw::Format(kConflict, m_store.GetName(points[k]).trimmed(), heights[k], first, difference));
    }
}

bool KxInterpolatedHeights::GetHeight(std::int64_t point, double* height) const
{
    const auto place = m_place.find(point);
    if (place == m_place.end()) return false;
    if (height) *height = m_heights[place->second];
    return true;
}

int KxInterpolatedHeights::Apply(KxCoorBase& project) const
{
    const auto n = std::int64_t(m_points.size());
    KxPointArray* store = project.GetPointArray();
    if (n < 1 || !store) return 0;
    // The block has 2n words of 64 bits: n point indices, then n heights as raw doubles.
    std::uint64_t* block = KxCoorUndo::NewBlock(2 * m_points.size());
    std::memcpy(block, m_points.data(), m_points.size() * sizeof(std::int64_t));
    std::memcpy(block + m_points.size(), m_heights.data(), m_heights.size() * sizeof(double));
    store->RemoveElevation(m_points.data(), m_heights.data(), n, 0);
    project.ForgetGeoPositions();
    KxCoorUndo* memory = project.GetUndo();
    if (!memory) {
        // Without an undo memory nobody takes the block over, so it is freed here; otherwise
        // SaveRecord receives it.
        delete[] block;
        return 1;
    }
    memory->SaveRecord(0, n, -1, block, kCoorUndoHeights);
    return 1;
}
