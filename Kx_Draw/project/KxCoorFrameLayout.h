#pragma once
// KxCoorFrameLayout: the pane sizes of a project window (pixels). The left column holds the point list above the
// overview, the main view takes the rest. The left column starts at the default width (130 points) but at most a
// third of the client width, and the overview starts square; later the left column keeps the default width up to
// half of both columns, and the overview keeps its height while the point list above keeps at least half of it
// and the overview stays at least two thirds of the column's width - otherwise it becomes square again.

class KxCoorFrameLayout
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

    /// The sizes of the panes when they are created in a client area of width x height.
    static Panes Initial(int width, int height, int defaultLeftWidth);
    /// The two column widths for columns now c0 and c1 wide.
    static Split Columns(int c0, int c1, int defaultLeftWidth);
    /// The heights of the point list (first) and the overview (second) for rows now row0 and row1 high, with the
    /// overview's remembered height `bottom` and the left column's width.
    static Split OverviewRows(int row0, int row1, int bottom, int leftWidth);
    /// 130 points at `dpi` dots per inch.
    static int DefaultLeftWidth(int dpi);
};
