// KxRawStation::ReduceDistances: every target's horizontal distance and height difference from its readings,
// stored in its target record and listed on request (KxRawDistanceReduction); ListVertical lists every zenith
// angle and height difference with the height difference it alone gives (KxRawHeightList).

#include "tachy/KxRawStation.h"

#include "tachy/KxRawDistanceReduction.h"
#include "tachy/KxRawHeightList.h"

int KxRawStation::ReduceDistances(int list, int listHeights, int z100dh, double start, double range)
{
    if (!Progress(start))
        return 0;
    if (!m_instruments || !m_prisms)
        return 0;
    m_unaveraged = false;
    KxRawDistanceReduction reduction(*this, list, z100dh);
    const size_t count = m_record.targets.size();
    for (size_t j = 0; j < count; ++j)
        if (reduction.ReduceTarget(m_record.targets[j]) &&
            !Progress(start + range * static_cast<double>(j) / static_cast<double>(count)))
            return 0;
    if (listHeights)
        ListVertical(z100dh);
    return 1;
}

int KxRawStation::ListVertical(int z100dh)
{
    if (!m_instruments || !m_prisms)
        return 1;
    KxRawHeightList heights(*this, z100dh);
    for (const KxObsTarget& target : m_record.targets)
        heights.ListTarget(target);
    return 1;
}
