#pragma once
// KxDrawPrintSetup: the choices of the print set-up of a plan or a project view and the page grid they give:
// which extent (0 the whole plan, 1 the section shown in the window), which scale (0 the plan's own, 1 the one
// shown, 2 fitted onto one page), the orientation (1 portrait, 2 landscape), the position of a one-page plot on
// the paper (0 "Links oben" ... 6 "Rechts unten"), the paper number, paper cut to the plan, the printer's name,
// and the pages of the grid marked for output.
//
// Lengths on paper are centimetres; scales are fractions (0.001 for 1 : 1000).
//
// Plain computations, no printer and no window.

#include <QSizeF>
#include <QString>

#include <vector>

class KxDrawPrintSetup
{
public:
    /// Grids of more pages cannot be marked (and not printed).
    static constexpr int kMaxPages = 2500;
    /// Beyond this many pages across or down (counted as int(plot / page + 1)) at the plan's own scale the dialog
    /// opens with the fitted scale.
    static constexpr int kFitFromPages = 50;
    /// Paper number of A4 (the platform's numbers).
    static constexpr int kPaperA4 = 9;
    /// Number of positions of a one-page plot.
    static constexpr int kAlignments = 7;

    /// The stored choices (settings keys in brackets).
    struct Choices
    {
        QString printerName;  ///< PNAME
        int extent = 0;       ///< EXTENT: 0 whole plan, 1 section shown in the window
        int scale = 0;        ///< SCALE: 0 the plan's own, 1 the current, 2 fitted onto one page
        int orient = 1;       ///< ORIENT: 1 portrait, 2 landscape
        int paper = kPaperA4; ///< PAPER: paper number of the printer settings
        int align = 0;        ///< ALIGN: 0 ... 6
        int adapt = 0;        ///< ADAPT: paper size cut to the plan
    };

    /// What is to be printed.
    struct Sheet
    {
        double width = 0.0;  ///< sheet width on paper at the plan's scale, cm
        double height = 0.0; ///< sheet height, cm
        double scale = 0.0;  ///< the plan's scale
        double zoomX = 1.0;  ///< displayed size relative to the paper size
        double zoomY = 1.0;
        int clientWidth = 0; ///< the window's client, pixels
        int clientHeight = 0;
        double pixelPerCm = 0.0; ///< screen pixels per centimetre
        int planFlag = 0;        ///< 1 a drawing sheet, 0 a project view
        int planCount = 1;       ///< plans printed together
    };

    /// The plot on paper and its pages.
    struct Grid
    {
        double plotWidth = 0.0;   ///< cm
        double plotHeight = 0.0;  ///< cm
        double outputScale = 0.0; ///< the scale printed with
        int columns = 1;
        int rows = 1;
        int Pages() const { return columns * rows; }
    };

    /// The stored choices brought into range for the sheet: a project view has no own plan scale (0 becomes 1),
    /// an extent outside 0..1, or the window's section with several plans, becomes 0; unknown scale,
    /// orientation and alignment values become the first ones.
    static void Normalize(Choices& choices, const Sheet& sheet);
    /// Whether the whole sheet at its own scale takes 50 pages or more across or down.
    static bool NeedsFitting(const Sheet& sheet, double pageWidthCm, double pageHeightCm);
    /// The pages across (or down) for a plot of `plot` on pages of `page` (the same unit): the smallest whole
    /// number that covers the plot, at least one; a plot longer than whole pages by less than 1e-6 of a page needs
    /// none more; at most 46340. The print set-up's grid and the print job's pages both come from here, so that the marked pages
    /// are the printed tiles.
    static int PageCount(double plot, double page);
    /// The page grid of the extent and scale on pages of pw x ph cm (PageCount across and down: a plot 1.4 pages
    /// wide gets two columns, one exactly two pages wide two); one page for the fitted scale.
    static Grid ComputeGrid(const Sheet& sheet, int extent, int scale, double pageWidthCm, double pageHeightCm);
    /// The paper size cut to the plot: only for one plan, at the first position and not fitted; else 0.
    static int AdaptMode(const Choices& choices, int planCount);
    /// The page (any unit) turned to the orientation: landscape swaps a page not wider than high, portrait one
    /// wider than high; other orientations leave it.
    static QSizeF OrientedPageSize(const QSizeF& page, int orientation);
    /// The offset (cm) of a one-page plot of w x h on paper of W x H at the position (0 ... 6; others: 0, 0).
    static QSizeF PlotOffset(int align, const QSizeF& paper, const QSizeF& plot);

    // ---- Page marks ----------------------------------------------------------------------------------------

    /// Takes a grid: every page marked; false (and no marks) beyond kMaxPages.
    bool SetGrid(int columns, int rows);
    bool HasMarks() const { return !m_marks.empty(); }
    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }
    /// A click on the page: with ctrl its mark toggles, without it becomes the only marked page. False outside
    /// the grid.
    bool ClickPage(int row, int column, bool ctrl);
    int IsMarked(int row, int column) const;
    /// The number of marked pages.
    int GetPageCount() const;
    /// The marked pages as row x columns + column, row by row.
    std::vector<int> GetPageIndices() const;

private:
    std::vector<int> m_marks;
    int m_nColumns = 0;
    int m_nRows = 0;
};
