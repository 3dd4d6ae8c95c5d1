#pragma once
// KxLineImportDialog (template 16300), "Polylinien in DGM einbauen": builds any number of the project's polylines
// into the terrain model in one run, all of one kind - outer borders, holes, breaklines or other model lines. The
// user ticks the lines in the list (or Ctrl-clicks them in the view), chooses the kind and presses OK; the task checks
// the lines (usable points, heights, arcs, mutual crossings), converts each into a model point list (GetDtmLine of
// the base), checks and inserts it, and writes every failure to the error file under one sum report. Arcs go in by
// their chords.
//
// It is a line task of the base in mode 0 that collects no polyline itself: the list of the project's polylines takes
// the place of the point list. Settings: WIDTH, HEIGHT and FACTOR in section "ImportLineDialog" (scope 1), INSERT
// and TOL in the base's section.
//
// UI thread only.

#include "linetasks/KxDtmLineCrossings.h"
#include "linetasks/ui/KxDtmLineDialog.h"

#include <memory>

class KxListCtrl;

class KxLineImportDialog : public KxDtmLineDialog
{
public:
    static constexpr unsigned kTemplateId = 16300;
    /// The kind list and its label.
    static constexpr int kKindLabel = 16256;
    static constexpr int kKindList = 16302;
    /// The kinds, as the starting function and the kind list give them.
    enum Kind : int
    {
        kBorders = 0,
        kHoles = 1,
        kRidges = 2,
        kOtherLines = 3,
    };
    /// More checked lines than this offer to skip the crossing check.
    static constexpr int kManyLines = 1000;

    /// The task over the polylines of the project `base` into its model `dtm`, the kind list set to `kind`.
    KxLineImportDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm, int kind);
    ~KxLineImportDialog() override;

    // ---- Overrides --------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    /// The line's row becomes the current one (Ctrl held: its tick toggles). 0 for a negative index.
    int CatchLine(std::int64_t index) override;
    /// Left button down: the project line nearest to the click is caught. 1 when a line was hit.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    int ShowCursor(double x, double y, double tolerance) override;
    /// The ticked and the current lines, and the crossings of the last check.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    // ---- Message handlers -------------------------------------------------------------------------------------

    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);

    // ---- State for hosts and tests ----------------------------------------------------------------------------

    KxListCtrl* LineList() const { return m_pLineList.get(); }
    /// The crossings of the last check (positions in m).
    const KxDoubleArray& CrossingsX() const { return m_CrossingX; }
    const KxDoubleArray& CrossingsY() const { return m_CrossingY; }
    /// The window size and the list's width factor into the settings, which are saved.
    void SaveListSettings();
    /// The crossing check of the checked lines (`checked` of them; negative: counted here). 0 to go on with the
    /// import, nonzero to stop.
    int CheckLineCrossings(int checked);

    KXW_DECLARE_MAP();

private:
    void CreateLineList();
    void FillLineList();
    /// The project lines of the checked rows, in list order.
    std::vector<std::int64_t> CheckedLines() const;
    /// Asks 16301 and 16302 for lines without full heights and lines with arcs; false when the user went back.
    bool ConfirmHeightsAndArcs(const std::vector<std::int64_t>& lines);
    /// The point pass: each line's vertices snapped to their model twins, unusable points counted and asked
    /// about (a declined line is unticked and dropped). False when the user stopped it.
    bool PreparePoints(std::vector<std::int64_t>& lines, std::vector<std::vector<std::int64_t>>& vertices);
    /// The vertices of each line snapped to their model twins, all lines in one pass (none for a line of fewer
    /// than two vertices).
    std::vector<std::vector<std::int64_t>> SnappedVertices(const std::vector<std::int64_t>& lines);
    /// The import pass under one sum report and one undo group; false when a failed triangulation stopped it
    /// (the task stays open).
    bool ImportLines(const std::vector<std::int64_t>& lines, std::vector<std::vector<std::int64_t>>& vertices);
    /// One line into the model: 1 built, 0 failed (counted, the run goes on), -1 failed and no further line, -2 a
    /// failed triangulation.
    int ImportLine(std::int64_t line, std::vector<std::int64_t>& vertices, int kind);
    /// The kind-2 error line of the string, with the line's name.
    void NoteLineError(unsigned id, const QString& name);
    int RowOfLine(std::int64_t line) const;
    void TakeLine(std::int64_t line);

    int m_nKind = kBorders;
    std::unique_ptr<KxListCtrl> m_pLineList;
    double m_dFactor = 1.0;
    int m_bShowCrossings = 0;
    KxDoubleArray m_CrossingX;
    KxDoubleArray m_CrossingY;
};
