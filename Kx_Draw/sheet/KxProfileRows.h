#pragma once
// KxProfileRows: the page layout of a profile frame - which profile sheets go onto one plan page and where. The page
// is divided into rows from the top down; each row takes up to its count of the remaining profile sheets in their
// order and is as high as given, or (automatic) as high as its tallest sheet. The rows are squeezed to a maximum plan
// height HMAX or stretched to a fixed inner height |R22|; a fixed inner width is -R21 (KxFrameGeometry). With COLALIGN
// the k-th sheets of all rows stand in one column as wide as the widest of them.
//
// Centimetres on the plan page, lower left corner 0, 0; the frame parameters are a plan-frame set (KxParams of kind
// 3): R1 right border, R2 left binding border, R4 side protective border, R5 top border, R6 bottom border, R7
// top/bottom protective border, R21 and R22 inner width and height.
//
// Where the factor of the rows would be infinite or negative - no height at all (S = 0), or HMAX not above the top
// and bottom borders - the rows keep their heights (factor 1).
//
// The rows are kept in the settings section "ProfileLayout" (scope 2): ROWS, PERROW<i>, HROW<i> ("%.2f").

#include "geometry/KxRect.h"

#include <QString>
#include <vector>

class KxFeedback;
class KxParams;
class KxPersistence;

/// One row of the page: the number of profile sheets it holds and its height (cm; below 0.001 automatic).
struct PROFROW
{
    int nCount = 1;
    double dHeight = 0.0;

    /// A row holds at least one profile or is a band of a positive height.
    bool IsValid() const { return nCount > 0 || dHeight > 0.0001; }
    bool IsAutomatic() const { return dHeight < 0.001; }
};

class KxProfileRows
{
public:
    /// The width and height of one profile sheet (cm).
    struct SheetSize
    {
        double w = 0.0;
        double h = 0.0;
    };

    /// Reads ROWS rows from the settings and appends them; a store without the section gives one row of one
    /// automatic profile. The number of rows appended.
    static int LoadRows(KxPersistence& persist, std::vector<PROFROW>& rows);
    /// Writes ROWS and the count and height of every row; 1 written.
    static int SaveRows(KxPersistence& persist, const std::vector<PROFROW>& rows, KxFeedback& feedback);

    /// The layout rectangle (the inner area the rows need) for the remaining sheets, first to be placed first,
    /// and the placement of every sheet placed, in sheet order, into `placements` (cleared first).
    static KxRect LayoutRows(const std::vector<PROFROW>& rows, const std::vector<SheetSize>& sheets,
                             const KxParams& params, double maxHeight, int alignColumns,
                             std::vector<KxRect>& placements);
    /// The whole page (outer) or the inner area for a frame rectangle of its width and height.
    static KxRect GetPlanRect(const KxRect& frame, const KxParams& params, int outer);
    /// The summary of the rows: "<rows> Reihen mit <min>[-<max>] Profilen" and " - ausgerichtet" when aligned.
    static QString FormatRows(const std::vector<PROFROW>& rows, int aligned);
    /// The number of sheets the rows take from `available` remaining ones.
    static int PlacedCount(const std::vector<PROFROW>& rows, int available);
};
