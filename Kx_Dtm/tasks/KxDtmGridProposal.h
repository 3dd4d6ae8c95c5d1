#pragma once
// KxDtmGridProposal: what the height-grid tasks propose for a model and what they refuse. The proposal lays the grid
// over the model's extent: origin at its south-west corner, one spacing for both directions taken from the table
// 0.5, 1, 2, 2.5, 5, 10, 20, 25, 50, 100 m nearest to (extent width + extent height) / 40 (the smaller one on a tie),
// width and height the smallest multiples of the spacing that cover the extent, rotation 0. The checks refuse a
// grid in the order the user reads its fields: an area not above 0 (16413), a spacing below 1 cm (16415), a spacing
// longer than the area (16414), and more than kMaxNodes nodes (16415), so that nothing is computed for them.
// Lengths in metres, rotation in gon.

#include "display/KxDtmGrid.h"

#include <QString>

#include <cstdint>

class KxRect;

class KxDtmGridProposal
{
public:
    /// The most nodes a grid of the tasks may have; more are refused before anything is computed.
    static constexpr double kMaxNodes = 1.0e7;
    /// The shortest spacing the tasks accept (m).
    static constexpr double kMinSpacing = 0.01;
    /// The smallest vertical exaggeration written into a DXF grid.
    static constexpr double kMinFactor = 0.001;
    /// The messages of the checks (module "DtmDlgs").
    static constexpr unsigned kNoArea = 16413;
    static constexpr unsigned kTooLong = 16414;
    static constexpr unsigned kTooShort = 16415;

    /// The spacing of the table nearest to (width + height) / 40 (m), the smaller one on a tie.
    static double ProposeSpacing(double width, double height);
    /// The smallest multiple of the spacing, one spacing at least, that is not smaller than the extent (m).
    static double CoverLength(double extent, double spacing);
    /// The proposed grid over the extent (west, south, east, north in m).
    static KxDtmGridDefinition Propose(const KxRect& extent);
    /// The whole number of spacings in a length (quotient plus 1e-4, cut); 0 for a spacing not above 0.
    static std::int64_t Steps(double length, double spacing);
    /// The nodes of the grid, (width steps + 1) x (height steps + 1).
    static double NodeCount(const KxDtmGridDefinition& grid);
    /// The message that refuses the grid, 0 when it may be computed.
    static unsigned Refusal(const KxDtmGridDefinition& grid);
    /// The text of the message.
    static QString RefusalText(unsigned refusal);
    /// The exaggeration written into a DXF grid: below kMinFactor (also not a number) it is kMinFactor.
    static double DxfFactor(double factor);
};
