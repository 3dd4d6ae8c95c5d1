#pragma once
// KxDrawFrameLayout: the pane sizes of the plan window (pixels). The left column holds the sheet list above the
// overview, the plan view takes the right column. Without saved sizes the left column takes a fifth of the client
// width; at the first activation the saved widths are scaled to the columns' present sum, with the left column at
// least a sixth of the right one. The overview keeps its height while the sheet list above keeps at least half of
// it and the overview stays at least two thirds of the left column's width; otherwise it becomes square.

class KxDrawFrameLayout
{
public:
    struct Panes
    {
        int paneHeight = 0;
        int leftWidth = 0;
        int rightWidth = 0;
        int leftBottom = 0;
    };
    struct Split
    {
        int first = 0;
        int second = 0;
    };

    /// The sizes used when nothing is saved, for a client area of width x height.
    static Panes Defaults(int width, int height);
    /// The left and right column widths for columns that now sum to `total`, from the saved widths. Saved widths
    /// that sum to 0 or less count as a fifth and four fifths.
    static Split FitColumns(int total, int leftWidth, int rightWidth);
    /// The heights of the sheet list (first) and the overview (second) for rows that now sum to `total`, with the
    /// overview's height `bottom` and the left column's width. The sheet list never gets a negative height.
    static Split OverviewRows(int total, int bottom, int leftWidth);
};
