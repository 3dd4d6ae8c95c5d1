#pragma once
// KxSheetPeepholeLink: what a drawing sheet needs of the document whose list holds it: when the sheet's plan
// coordinates move (elements moved or scaled with the viewport flag, the sheet's area fitted to its elements), the
// viewports of the other sheets that show it follow.
//
// UI thread only.

class KxDrawSheet;

class KxSheetPeepholeLink
{
public:
    virtual ~KxSheetPeepholeLink() = default;
    /// The sheet's coordinates moved by (dx, dy) plan units; the last two values are not used.
    virtual void AdaptPeepholes(const KxDrawSheet* sheet, double dx, double dy, double, double) = 0;
};
