#pragma once
// KxGridShape: the columns and rows of a uniform grid of about `cells` cells over an extent, cells as square as
// the extent allows; the point grids of the store and of the profile tasks lay themselves out by it.

struct KxGridShape
{
    int columns = 1;
    int rows = 1;

    /// The shape for an extent of width x height (metres) and a number of cells (at least 1), each axis at most
    /// maxPerAxis cells. An extent that is not finite or has no size gives a single cell (slow but exact); a line
    /// along one axis gets all its cells along it.
    static KxGridShape Of(double cells, double width, double height, double maxPerAxis);
};
