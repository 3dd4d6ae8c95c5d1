// The point store: operations on two stores or on one store as a whole (KxPointMatch), and the working mark
// (validity 0x2000) that they set and clear.

#include "points/KxPointArray.h"

#include "points/KxPointMatch.h"

void KxPointArray::ClearReserved()
{
    for (const auto& block : m_blocks)
        for (Point& p : block->points)
            p.validity &= ~kWorkMark;
}

std::unique_ptr<KxPointArray> KxPointArray::CopyAndMerge(double hzTolerance, double vtTolerance)
{
    return KxPointMatch(*this).CopyAndMerge(hzTolerance, vtTolerance);
}

int KxPointArray::MergeArray(KxPointArray* other, KxFeedback& feedback, double progressStart, double progressRange)
{
    return KxPointMatch(*this).MergeArray(other, feedback, progressStart, progressRange);
}

std::int64_t KxPointArray::FindControlPoints(KxPointArray* other, KxIntArray* thisIndices, KxIntArray* otherIndices,
                                             unsigned kind)
{
    return KxPointMatch(*this).FindControlPoints(other, thisIndices, otherIndices, kind);
}

std::int64_t KxPointArray::DetectOffset(KxPointArray* other, double* meanX, double* meanY, double* offsetX,
                                        double* offsetY)
{
    return KxPointMatch(*this).DetectOffset(other, meanX, meanY, offsetX, offsetY);
}

int KxPointArray::AttachPoints(KxPointArray* other, int slot, int mode, double hzTolerance, double vtTolerance,
                               KxFeedback& feedback, double progressStart, double progressRange)
{
    return KxPointMatch(*this).AttachPoints(other, slot, mode, hzTolerance, vtTolerance, feedback, progressStart,
                                            progressRange);
}
