#pragma once
// KxDtmMergeStandardBorder: the standard outer border of two merged models - the envelope around the vertices of
// both outlines, with each stretch along the envelope replaced by the part of the outline it belongs to. It exists
// when the envelope changes exactly once from outline 1 to outline 2 and once back.

#include "tasks/KxDtmMergeMarkers.h"

#include <cstdint>
#include <vector>

class KxDtmFacade;
struct KxDtmMergeOutline;

class KxDtmMergeStandardBorder
{
public:
    /// The standard border of the two outlines (closed, with numbers) of the models into border; false when no
    /// envelope can be taken or it does not change exactly once each way between the outlines.
    static bool Build(KxDtmFacade& model1, const KxDtmMergeOutline& outline1, KxDtmFacade& model2,
                      const KxDtmMergeOutline& outline2, std::vector<KxDtmMergeVertex>& border);
    /// Appends the vertices of the closed outline from the start number forward to the end number (going on at
    /// position 0 after position c - 2). False when either number is not on the outline.
    static bool AppendBorderStretch(const KxDtmMergeOutline& outline, int modelNumber,
                                    std::int64_t start, std::int64_t end, std::vector<KxDtmMergeVertex>& border);
};
