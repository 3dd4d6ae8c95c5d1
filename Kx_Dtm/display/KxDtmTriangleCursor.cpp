/*
 * Hands out the visible triangles near a rectangle one per call, resuming from the stored row and
 * slot. Restart must come before a new pass, as reaching the end does not rewind the cursor.
 */
#include "display/KxDtmTriangleCursor.h"

#include "geometry/KxRect.h"
#include "model/KxDtmBase.h"
#include "utilities/KxFeedback.h"

void KxDtmTriangleCursor::Restart()
{
    m_row = 0;
    m_slot = 2;
}

bool KxDtmTriangleCursor::Next(KxDtmBase& model, const KxRect& rect, KxFeedback& feedback, double start, double range,
                               std::int64_t tri[3])
{
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    // The slot is reset only when the row advances, so a call after a hit in slot 2 continues with
    // slot 3 of the same row.
    for (; table && m_row < count; ++m_row, m_slot = 2) {
        const std::int64_t* row = table + 5 * m_row;
        if (!feedback.Progress(start + range * static_cast<double>(m_row) / static_cast<double>(count))) return false;
        while (m_slot <= 3) {
            const std::int64_t third = row[m_slot++];
            if (third <= row[0] || third <= row[1] || model.IsInvisibleTriangle(row[0], row[1], third) != 0) continue;
            const std::int64_t corners[3] = {row[0], row[1], third};
            bool inside = false;
            for (const std::int64_t corner : corners)
                inside = inside || rect.PtInRect(model.GetPoint(corner - 1)) != 0;
            if (!inside) continue;
            tri[0] = row[0];
            tri[1] = row[1];
            tri[2] = third;
            return true;
        }
    }
    return false;
}
