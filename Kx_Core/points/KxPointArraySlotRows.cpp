// KxPointArray: room for the user slot rows of a load.

#include "points/KxPointArray.h"

#include "utilities/KxLargeMemory.h"

void KxPointArray::ReserveSlotRows(std::int64_t rows)
{
    // The rows are written from start to end as the points come: room for many of them on large pages.
    if (rows > 0)
        KxLargeMemory::Reserve(m_slotRows, m_slotRows.size() + static_cast<std::size_t>(rows));
}
