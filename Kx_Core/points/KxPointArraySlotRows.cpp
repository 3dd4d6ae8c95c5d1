// KxPointArray: room for the user slot rows of a load.

#include "points/KxPointArray.h"

void KxPointArray::ReserveSlotRows(std::int64_t rows)
{
    if (rows > 0)
        m_slotRows.reserve(m_slotRows.size() + static_cast<std::size_t>(rows));
}
