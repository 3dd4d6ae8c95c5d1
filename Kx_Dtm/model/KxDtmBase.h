#pragma once
// KxDtmBase: the terrain model of a project proper, over the triangulation core KxDtmCore (Kx_Core/dtm/).
//
// The model's points are the terrain-model points (validity bit 0x80) of the project's point store in the
// store's terrain-model order (ascending x); point number = model index + 1, 0 is "no point". The line table
// holds one row per triangle side: first point, second point (first < second), the third points of the
// triangles on either side (0 for none, no fixed side) and the information word; the rows stay sorted by
// (first, second) without a pair twice. This class adds to the core the operations that keep the table in step
// when points are renumbered, the line kinds, the hiding of lines at the edge of hidden regions and the
// temporary extension of breaklines.
//
// Row numbers: the operations taking a "line" are 1-based (as in the core), those taking a "row" 0-based.
// Plan coordinates are metres, x east and y north. UI thread only.

#include "dtm/KxDtmCore.h"
#include "model/KxDtmNativeFile.h"
#include "model/KxDtmOverlap.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class KxDoubleArray;
class KxDtmBorderRing;
class KxProject;
class KxRect;
class KxPointArray;
class KxUndoMemory;
struct tagUNDORECORD;

/// The special lines of a model joined into polylines (BuildLineChains).
struct KxDtmLineChains
{
    /// Signed 1-based line numbers: positive runs the line from its first to its second point, negative back.
    std::vector<std::int64_t> entries;
    /// Per chain the position in entries behind its last entry.
    std::vector<std::int64_t> ends;
};

class KxDtmBase : public KxDtmCore
{
public:
    /// Working flag of a removal of points; never left in the table.
    static constexpr std::int64_t kRemovalMark = 0x80;
    /// Undo record of one information word changed through SetLineInfoAt: position the 0-based row, before the
    /// old word, after the new word.
    static constexpr unsigned kUndoLineInfoAt = 20;
    /// Undo record of a point joining (before +1) or leaving (before -1) the model: position the store index.
    static constexpr unsigned kUndoPoint = 23;
    /// Undo record of a triangle entered (c > 0) or removed (c < 0) by FillTriangle: position a, before b,
    /// after c.
    static constexpr unsigned kUndoTriangle = 24;

    /// The kind of a line by its information word (GetLineType).
    enum LineKind : int
    {
        kHiddenKind = -1,
        kBorderKind = 0,
        kHoleKind = 1,
        kBreakLineKind = 2,
        kOtherKind = 3
    };

    /// An empty model over the point store of a project (project none for a model of its own, such as a geoid
    /// model). The integer has no effect.
    KxDtmBase(KxProject* project, KxPointArray* points, int unused = 0);
    ~KxDtmBase() override;

    /// Stores the information word of the 1-based line and drops the triangle numbers and the cached height
    /// range; nothing for a line outside the table.
    void SetLineInfo(std::int64_t lineIndex, std::int64_t info) override;

    /// -1 hidden (0x10 or 0x20), else 0 outer border (8), 1 hole (4), 2 breakline (2), 3 any other line.
    static int GetLineType(std::int64_t info);

    KxProject* GetProject() const { return m_pProject; }
    /// The path the last reader or writer used; at construction the current folder joined with ".G".
    const QString& GetFileName() const { return m_fileName; }
    void SetFileName(const QString& fileName) { m_fileName = fileName; }
    /// 1 unless a contour, gradient, shading or grid computation has switched the evaluation off for its run.
    int GetEvaluation() const { return m_nEvaluation; }
    void SetEvaluation(int on) { m_nEvaluation = on; }

    /// Frees the line table (no rows, no capacity) and drops the triangle numbers.
    void ClearLines();
    /// With c > 0 enters the triangle (a, b, c) into the third-point columns of its three rows (a column that
    /// already names the point is not filled twice); with c < 0 removes the triangle (a, b, |c|). Rows that do
    /// not exist are skipped; the order of the table is not touched.
    void FillTriangle(std::int64_t a, std::int64_t b, std::int64_t c);
    /// Stores a new information word for the line between the point numbers a and b; with an undo memory a
    /// record of kind 20 is saved. 1 when the word changed, 0 when the points are not joined or the word is
    /// the same.
    int SetLineInfoAt(std::int64_t a, std::int64_t b, std::int64_t info, KxUndoMemory* undo);
    /// Exchanges each pair's word (row from 0, word) with the row's word; 0 for a row outside the table.
    int ExchangeLineInfos(std::int64_t* pairs, std::int64_t count);

    /// Renumbers the table after the model points were reordered: map[old model index] is the new model index
    /// (one entry per model point; none: only the caches are dropped). Every row keeps first < second and the
    /// table is sorted again.
    void UpdateIndices(const std::int64_t* map);
    /// Sorts the 0-based rows lo..hi by (first, second).
    void SortLines(std::int64_t lo, std::int64_t hi);
    /// -1 when row i (0-based) sorts before row j, 1 when its first point is greater, 0 otherwise.
    int CompareLines(std::int64_t i, std::int64_t j) const;
    /// Exchanges all five columns of the 0-based rows i and j.
    void SwapLines(std::int64_t i, std::int64_t j);
    /// After point number n was inserted (direction > 0) every reference of n or more grows by 1; after point
    /// n was removed (direction <= 0) every reference above n shrinks by 1. Zeros stay; the order is kept.
    void ShiftPointIndices(std::int64_t n, int direction);

    /// The model index of the model point nearest to (x, y) within tolerance (m) plus the store's position
    /// tolerance; -1 when there is none.
    std::int64_t GetNearestPoint(double x, double y, double tolerance);
    /// Writes the number right-aligned with leading blanks as a point name of 16 characters and the
    /// terminating 0.
    static void FormatPointIndex(char16_t name[17], std::int64_t number);

    /// For the 0-based row: 0 when the line itself is hidden or it lies in the open; 1 for a hull line or when
    /// a side of its triangles lies outside the border; 2 when such a side lies inside a hidden area. Sides are
    /// examined as (first, third 1), (first, third 2), (second, third 1), (second, third 2); a missing side
    /// counts as not hidden. 0 for a row outside the table.
    int GetLineHiding(std::int64_t row) const;

    /// Gives the breakline bit to every line that meets an end point of a breakline and lacks it; the lines
    /// changed are remembered for ResetRidgeLines. Their count.
    std::int64_t ExtendRidgeLines();
    /// Takes the breakline bit away again from the lines the last ExtendRidgeLines changed. No line may be
    /// added or removed in between.
    void ResetRidgeLines();
    /// The 1-based lines the last ExtendRidgeLines gave the breakline bit.
    const std::vector<std::int64_t>& GetRidgeExtensions() const { return m_ridgeExtensions; }

    // ---- Heights (KxDtmBaseElevation.cpp) ---------------------------------------------------------------

    /// The height (m) of the model at (x, y): the plane of its triangles, or with the curved surface on (n >= 1.00001
    /// and s >= 0.0001) the quintic patch of the triangle blended with its plane by s, evaluated on n x n
    /// sub-triangles. n sub-triangles per side, s smoothing factor, k curvature factor (multiplier of the second
    /// derivatives), g weight of hidden triangles in the derivative estimation; (1, 0, 0, 0) is the plane. The
    /// element holding the position is the known one (three point numbers: a point with the others 0, an edge
    /// with the third 0, or a triangle) or is searched with the tolerances 1e-6, 1e-5, ..., 1e-2 m in turn.
    /// 0 in the visible model; 1 in a hidden part (a hidden side of the triangle, or a point all of whose lines
    /// are hidden); -1 when the triangle is degenerate at the tolerance (m) or a vertex ring cannot be formed;
    /// -2 outside the model or with fewer than 3 lines (z then untouched, otherwise set to 0 before the search).
    /// A position beyond the triangle found is clamped onto it.
    int InterpolateElevation(double x, double y, double* z, double tolerance, double n = 1.0, double s = 0.0,
                             double k = 0.0, double g = 0.0, const std::int64_t* known = nullptr);

    // ---- Curved surface (KxDtmBaseSurface.cpp) ----------------------------------------------------------

    /// Side kinds of a triangle: 1 ordinary, 0 breakline, -1 hidden (hidden wins).
    static int GetSideKind(std::int64_t info);
    /// For the counter-clockwise triangle (point numbers P1, P2, P3) the derivative records (zx, zy, zxx, zxy,
    /// zyy) of P1, P2, P3 and the side kinds in the order P2-P3, P3-P1, P1-P2. With neighbours the records come
    /// from the rings of the points (starting at the sides P1-P2, P2-P3, P3-P1), otherwise from the triangle
    /// itself (its plane's gradient, no second derivatives). 0, or -1 when a ring cannot be formed or has fewer
    /// than 2 points.
    int GetVertexDerivatives(const std::int64_t tri[3], bool neighbours, double k, double g, double derivatives[3][5],
                             int kinds[3]);
    /// The side kinds of the triangle (point numbers P1, P2, P3) in the order P2-P3, P3-P1, P1-P2, as
    /// GetVertexDerivatives gives them.
    void GetSideKinds(const std::int64_t tri[3], int kinds[3]) const;
    /// The derivative record of the point (number from 1) from the ring of its neighbours (point numbers; a
    /// closed ring repeats its first point at the end): the area-weighted gradient of the fan triangles and,
    /// with k > 1e-5, the second derivatives from the gradients at their centroids, times k. Hidden fan
    /// triangles weigh g (when below 0.9999).
    void EstimatePartialDerivatives(std::int64_t point, const std::vector<std::int64_t>& ring, double k, double g,
                                    double derivative[5]) const;
    /// The coefficients p[j][k] (j + k <= 5) of the quintic Q(u, v) = sum p[j][k] u^j v^k over the triangle with
    /// origin P3, u along P3 -> P1 (dx[1], dy[1]) and v along P3 -> P2 (dx[0], dy[0]), from the vertex records.
    void GetPatchCoefficients(const std::int64_t tri[3], const double dx[2], const double dy[2],
                              const double derivatives[3][5], double coefficients[6][6]) const;
    /// Q(u, v) of the coefficients.
    static double EvaluatePatch(const double coefficients[6][6], double u, double v);
    /// The blend weight H of the patch at (u, v) from the side kinds (P2-P3, P3-P1, P1-P2) and s; on a side
    /// (within epsilon) its kind times s.
    static double GetCurvatureWeight(const int kinds[3], double s, double u, double v, double epsilon);
    /// The surface at (u, v) of a triangle with the corner heights (P1, P2, P3): H Q + (1 - H) L with the patch Q,
    /// the plane L and the blend weight H.
    static double BlendedHeight(const double patch[6][6], const int kinds[3], const double heights[3], double s,
                                double u, double v, double epsilon);
    /// The plane L at (u, v) of a triangle with the corner heights (P1, P2, P3).
    static double PlaneHeight(const double heights[3], double u, double v)
    {
        return heights[2] + u * (heights[0] - heights[2]) + v * (heights[1] - heights[2]);
    }
    /// Follows the level through the counter-clockwise triangle (point numbers) from the entry point on its side
    /// P1-P2 (the last point of the lists) over the n x n sub-triangles of the blended surface, appending the
    /// crossings with the sub-triangle sides (thinned by the minimal distance and the maximal deviation (m) from
    /// the chord). direction -1 when the surface falls along the entry side, else 1; exitSide 1 (P2-P3), 2 (P3-P1)
    /// or 3 (P1-P2). 0 when the level left the triangle, -1 when the entry lies on no sub-segment of the entry side.
    int TraceCurvedLevel(const std::int64_t tri[3], const int kinds[3], const double patch[6][6], double level,
                         double minDistance, double n, double maxDeviation, double s, std::vector<double>& xs,
                         std::vector<double>& ys, int* direction, int* exitSide) const;
    /// One triangle of a gradient area: the triangle of the model indices Q1, Q2, Q3, the crossings of the level
    /// with its sides (codes 1 Q2-Q3, 2 Q3-Q1, 3 Q1-Q2; parameters whose absolute value runs from the side's first
    /// corner), the entry crossing. Appends the entry point and the traced points with the level to the lists; the
    /// index of the crossing on the exit side nearest to the last traced point, or -1 on failure.
    std::int64_t TraceLevelThroughTriangle(const std::int64_t corners[3], const std::vector<int>& codes,
                                           const std::vector<double>& parameters, std::int64_t entry, double level,
                                           double tolerance, double n, double maxDeviation, double s, double k,
                                           double g, std::vector<double>& xs, std::vector<double>& ys,
                                           std::vector<double>& levels);
    /// The lowest and highest height along the edge between the point numbers a and b: the end heights, with the
    /// curved surface on widened to the mean height -/+ half the plan length times factor. The mean plus that
    /// half length with the curve on, else 1.0001.
    double GetEdgeHeightRange(std::int64_t a, std::int64_t b, double s, double n, double* lower, double* upper,
                              double factor) const;
    /// The crossings of the level with the 1-based line: parameters t from 0 at its first point to 1 at its
    /// second, negative where the surface rises along the line. A surface value within 1e-6 of the level is
    /// raised by nudge. 0, or -1 when a ring cannot be formed.
    int GetLevelCrossingsOnLine(std::int64_t line, double nudge, double n, double k, double s, double g, double level,
                                std::vector<double>& parameters);
    /// The crossings of every line in table order: line numbers and the absolute parameters, negated on outer-
    /// border, hole and hull lines. 0, or -1 when a line fails.
    int GetLevelCrossings(double nudge, double n, double k, double s, double g, double level,
                          std::vector<std::int64_t>& lines, std::vector<double>& parameters);

    // ---- Volume pieces (KxDtmBaseVolumes.cpp) --------------------------------------------------------

    /// The overlap of triangle a (earlier model) with triangle b (later model), clipped in fixed storage and split
    /// along the line where their planes have the same height, with the areas and prism volumes of its parts. 1
    /// when the planes coincide over the overlap (its first three vertices given, value and rank 0); 0 otherwise,
    /// also for an empty overlap or a degenerate triangle (count 0); -1 when the storage would overflow.
    static int ClipTrianglePair(const KxDtmPrismTriangle& a, const KxDtmPrismTriangle& b, KxDtmOverlap& out);
    /// The prism volume over the convex polygon of the 1-based vertices first..last, fanned from its first vertex
    /// (plan area of each fan triangle times the mean of its three values); area the polygon's plan area. 0 and 0
    /// for fewer than three vertices.
    static double GetPrismVolume(const double* x, const double* y, const double* value, int first, int last,
                                 double* area);
    /// The mean prism heights: [0] the balance (plus minus minus volume) over both areas, [1] plus volume over plus
    /// area, [2] minus volume over minus area (a positive number); 0 where the area is 0.
    static void GetPrismHeights(double plusArea, double plusVolume, double minusArea, double minusVolume,
                                double heights[3]);
    /// A model point's name without surrounding blanks (point number from 1).
    QString TrimmedName(std::int64_t pointNumber) const;
    /// Moves (x, y) onto the nearest model point within the tolerance (m), the last one in model order among
    /// equally near ones; 1 when one was found. Looks at every model point (a run over many positions uses a grid).
    int SnapToModelPoint(double* x, double* y, double tolerance) const;
    /// The priority of the line between the point numbers: 0 none or hidden, 2 outer border or hole, 3 breakline,
    /// 1 any other.
    int GetEdgeRank(std::int64_t a, std::int64_t b) const;
    /// The triangles, each once: mode 0 all, 1 the visible and those hidden as hole, 2 the visible ones. boundary
    /// receives how many of them have a side of hiding 1 (mode 2: also 2). 0 without lines.
    std::int64_t CountTriangles(int mode, std::int64_t* boundary = nullptr) const;

    // ---- Point insertion and removal (KxDtmBasePoints.cpp) ---------------------------------------------

    /// Joins the store point (index in the store; position and height valid, not yet a model point) to the
    /// triangulation: inside a triangle it splits it in three, on a line it splits the line (both halves keep
    /// its bits, the cross lines take only its hidden bits), outside it removes the outer borders and joins the
    /// hull; the ring around it is improved. A position on a model point is noted in the error file (with report
    /// also told). With an undo memory every step is recorded. 1 when the point joined, else 0.
    int ConnectPoint(std::int64_t index, KxUndoMemory* undo, bool report,
                     KxFeedback& feedback);
    /// Takes the model point (store index) out and fills its polygon of neighbours by ears; outer borders or a
    /// hole through it are removed first (the user is told). A model of three points becomes empty. With an undo
    /// memory every step is recorded. 1 when the point left, else 0 (a hull point with more than 198 neighbours).
    int RemovePoint(std::int64_t index, KxUndoMemory* undo, KxFeedback& feedback);
    /// Takes many store points out at once without undo records: each connected group of them off the outline
    /// is cut out and its hole triangulated in one go; points on the hull or on border and hole lines, and
    /// groups whose hole is no single ring, leave one by one afterwards. Progress 0..100 through the feedback (a
    /// stop ends the current phase). The number of points removed.
    std::int64_t RemovePoints(const std::int64_t* indices, std::int64_t count,
                              KxFeedback& feedback);

    // ---- Undo and redo (KxDtmBaseUndo.cpp) -------------------------------------------------------------

    /// Undoes (redo false) or redoes one record of the model's kinds: a diagonal exchange (19), an information word
    /// (20), the words of many rows (21), a row added or deleted (22), a point joining or leaving (23), a triangle
    /// entered or removed (24). Records are undone last first; the table may be empty (a removal that left fewer
    /// than three points is undone as well). 1 when applied, 0 for a record that does not fit the model.
    int ReplayUndoRecord(const tagUNDORECORD& record, bool redo);

    // ---- Queries (KxDtmBaseQueries.cpp) -------------------------------------------------------------------

    /// The lowest and highest height (m) of the model points that are not invisible (cached until the table
    /// changes); from 1e20 and -1e20. 1 when the model has points, 0 without them or without a point store.
    int GetMinMaxElevation(double* minimum, double* maximum);
    /// The bounding rectangle of the outer-border lines (borderOnly and a border exists) or of all model
    /// points; emptied first. 0 when the model has no lines, else 1.
    int GetExtent(int borderOnly, KxRect* rect);
    /// first: the last model index whose x is not greater than the rectangle's left edge (0 when none); last:
    /// the first whose x is not less than its right edge (the point count when none). 0 without a point store.
    int GetPointRange(const KxRect& rect, std::int64_t* first, std::int64_t* last);
    /// Kinds of lines the nearest-line search looks at (the view's line display switches).
    enum ShownLines : unsigned
    {
        kShowBorder = 1,
        kShowHole = 2,
        kShowBreakLine = 4,
        kShowOther = 8,
        kShowHidden = 16,
        kShowAll = 31
    };
    /// The 0-based row of the line nearest to (x, y) whose foot falls strictly inside it within the tolerance
    /// (m), among the shown kinds (type 2: all kinds). Type 1 looks only at visible outer-border and hull lines,
    /// type 3 drops hidden lines. The points within the tolerance of (x, y) in x and y bound the scan.
    /// With start >= 0 the scan begins at that row and the first line found is returned. -1 when none is found,
    /// the model is not valid or no kind is shown.
    std::int64_t GetNearestLine(double x, double y, double tolerance, int type, std::int64_t start, unsigned shown);
    /// The signed perpendicular distance (m) of (x, y) from the 0-based row's line, positive to the right of
    /// the direction first -> second point; the foot clamped onto the segment. 0 for a row outside the table.
    double GetNearestPos(std::int64_t row, double x, double y, double* footX, double* footY) const;
    /// The triangle's slope or shade from N = (P2 - P1) x (P3 - P1) (returned as normal when asked): mode 2 the
    /// hill-shade 0.5 - 0.5 (L . n) with n turned upward and L = (-0.5, 0.5, 0.7071), 0 fully lit; any other
    /// mode the sine of the inclination. 0 when |N| <= 1e-6.
    static double GetPlaneSlope(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                                double z3, double normal[3], int mode);
    /// GetPlaneSlope of three model points (0-based indices).
    double GetTriangleSlope(std::int64_t a, std::int64_t b, std::int64_t c, double normal[3], int mode) const;
    /// At (x, y) within the tolerance (m): 0 visible, 1 hidden outside the border, 2 hidden in a hole, -1 when
    /// no triangle, line or point of the model lies there.
    int IsHiddenAt(double x, double y, double tolerance);

    // ---- Spatial lines and planes (KxDtmBaseSpatialCuts.cpp, over KxDtmSpatialCuts) -----------------------

    /// The places where the line from (x, y, z) with the bearing and zenith angle (gon) pierces the model raised by
    /// the shift (m): distances along the line inserted in ascending order, hit kinds 10 visible, 11 hidden
    /// outside, 12 hidden in a hole at the same places (hidden ones only with includeHidden). The arrays are
    /// appended to; the number of distances.
    std::int64_t IntersectSpatialLine(double x, double y, double z, double bearing, double zenith,
                                      KxDoubleArray& distances, KxIntArray& kinds, double shift, int includeHidden);
    /// The polylines along which the plane (20 values: base point, U, V and main vectors, four boundary corners
    /// (u, v)) cuts the model raised by the shift: vertices appended to x, y, z, after each polyline the vertex
    /// total to ends and a 1 to kinds; with bounded only the cuts reaching inside the boundary. The number of
    /// polylines in ends.
    std::int64_t IntersectSpatialPlane(const double plane[20], KxDoubleArray& x, KxDoubleArray& y, KxDoubleArray& z,
                                       KxIntArray& ends, KxIntArray& kinds, double shift, int includeHidden,
                                       int bounded);

    // ---- Checks (KxDtmBaseCheck.cpp) ---------------------------------------------------------------------

    /// The structural check: lines shorter than the tolerance (m), lines without triangles, crossing lines,
    /// open or self-touching outer borders, sides that form no triangle, triangles that are all border or all
    /// hole, open holes and holes holding visible lines. Each defect text goes into defects (when given) and,
    /// with report, to the error file; with report the collected message (or the all-clear) is shown. More
    /// than 300000 rows are checked only when the user agrees. 1 when no defect was found, else 0.
    int Check(int report, double tolerance, KxFeedback& feedback,
              QStringList* defects = nullptr);
    /// The outer borders' check: each ring closed and not touching itself, no row that is a border and hidden
    /// outside, no two rings overlapping and, with the visibility test, no visible row outside every ring (only
    /// when every ring is sound). Each reason is appended to text, each behind a line break; progress from start
    /// over span (percent) while rows are tested against a ring. 1 when every ring passed, 0 otherwise (also when
    /// the progress was stopped).
    int CheckOuterBorder(QString& text, bool visibility, KxFeedback& feedback, double start, double span);

    // ---- Line chains (KxDtmBaseChains.cpp) ---------------------------------------------------------------

    /// Every line of kind 3 as a chain of its own (table order), then the outer-border, hole and breakline
    /// lines joined into chains of one kind each; hidden lines enter none. A chain closes when its ends meet;
    /// a line whose new end would touch the chain elsewhere is given back for a later chain. The mark bit is
    /// left set on every line taken and cleared on the others. Progress from start over range (percent). 1 on
    /// success; 0 without lines or when the progress was stopped.
    int BuildLineChains(KxDtmLineChains& chains, KxFeedback& feedback, double start, double range);
    /// The project indices of the chain's points in running order (one more than its entries) and the kind of
    /// its first line. 1, or 0 when the chain does not exist or the model has no lines.
    int GetChainPoints(std::int64_t chain, const KxDtmLineChains& chains, std::vector<std::int64_t>& points,
                       int* kind) const;

    // ---- Native file ".G" (KxDtmBaseFile.cpp) ----------------------------------------------------------

    /// Reads a native file: its points are merged into the point store by position (a file point on a store
    /// point within the store's tolerances joins it and gains the terrain-model flag, any other is added with
    /// validity 0x87) and its rows, renumbered to the model order, become the line table. 0 on success; -2
    /// when the file cannot be read or is malformed (the note names the file, the record and the reason; the
    /// points and the table stay as they were) or the merge fails (the points it added leave the store again and
    /// the model keeps its points and rows). Sets the file name. After a load the store no longer rounds its
    /// terrain-model points (KxPointDtmSubset::SetRound), so that the model keeps the file's coordinates bit for bit.
    int LoadBinary(const QString& path, KxFeedback& feedback);
    /// Writes the model as a native file through a temporary file that replaces the target only when it is
    /// complete; names in UTF-16 ("DTMU") or in the ANSI code page ("DTM+"). 0 on success; -1 without points or
    /// lines, with ANSI names when the code page lacks a character of a name (noted with the point), when writing
    /// fails or the progress was stopped (the old file then stays). Sets the file name.
    int SaveBinary(const QString& path, KxDtmFileContent::Names names, KxFeedback& feedback);
    /// Takes a model read elsewhere: its points are merged into the point store by position as LoadBinary merges
    /// them and its rows, renumbered to the model order, become the line table. False with the reason when the
    /// merge fails (the points it added leave the store again and the model keeps its points and rows).
    bool AdoptContent(const KxDtmFileContent& content, KxFeedback& feedback, QString* reason);
    /// AdoptContent of a net built over a store of its own, whose model points `points` holds in model order (its
    /// rows are not read): the net's table itself becomes the line table, renumbered where it stands, and the net
    /// is left without lines. When the merge fails the net keeps its table and the model its own.
    bool AdoptNet(KxDtmBase& net, const KxDtmFileContent& points, KxFeedback& feedback, QString* reason);

    // ---- Trimble TIN file ".TTM" (KxDtmBaseTin.cpp) -----------------------------------------------------

    /// Builds the model from the triangles of a TIN file (KxDtmExchangeImport). 0 when built, or when the file
    /// held fewer than 3 usable points (message 16171 asked); -2 when the file cannot be read or is malformed (the
    /// note names the file, the record and the reason; the model and the store stay as they were). A triangle
    /// naming point 0 or a point beyond the count drops out. The file name stays the native file's, so that
    /// saving the model to its file name never writes native bytes into the exchange file.
    int LoadTrimbleTIN(const QString& path, KxFeedback& feedback);
    /// Writes the visible part of the model as a TIN file through a temporary file that replaces the target only
    /// when it is complete: the visible points, the visible triangles clockwise with their neighbours (-1 across
    /// the border of the visible area), the border triangles and the sample. 0 on success; -1 with fewer than 3
    /// model points, without lines, when writing fails or the progress was stopped (the old file then stays). The
    /// file name stays as it was.
    int SaveTrimbleTIN(const QString& path, KxFeedback& feedback);

    // ---- Pieces of a difference model (KxDtmBaseDifference.cpp) --------------------------------------------

    /// Rewrites the closed ring of the source model (its point numbers or free positions) on this model: each
    /// vertex becomes this model's nearest point within the tolerance (m), or a free position at its place when
    /// there is none; a vertex that names the point before it is dropped; the ring is closed again by repeating
    /// its first vertex when the last one differs. The new vertex count.
    std::int64_t MapRingToModel(std::vector<KxDtmPoint>& ring, const KxDtmCore& source, double tolerance);
    /// Completes the path of point numbers: between two consecutive points that are no model line and lie
    /// farther apart than the tolerance (m; below 0: 1e-6) every other model point whose perpendicular distance
    /// from their segment is below the tolerance and whose position along it lies more than the tolerance from
    /// both ends is inserted, in order along the segment; a point within the tolerance (along) of one found
    /// before is left out. Nothing without lines or with fewer than two points.
    void InsertPointsOnPath(std::vector<std::int64_t>& path, double tolerance);

    // ---- Border sequences and automatic borders (KxDtmBaseBorders.cpp) ----------------------------------------

    /// Whether the sequence of point numbers (closed when its first and last entries are equal; an open one is
    /// tested as if closed) may become a border, a hole (kind 2: more than 4 entries) or a breakline: no side
    /// shorter than 0.1 mm, no side meeting another one that is not its neighbour (progress from start over span
    /// every 1000 pairs, a stop refuses). position (may be null) receives 1 when at least 3 corners are all hidden
    /// outside the border, 2 when at least 3 are all in hidden areas, 0 when none is hidden and at least 3 are
    /// visible, else -1; island (may be null), for position 0 in a model of several outer borders, the 0-based row
    /// of the border ring that holds every corner, else -1. 1, or 0 with the reason.
    int CheckBorderLine(const std::int64_t* points, std::int64_t count, int kind, QString& reason,
                        KxFeedback& feedback, double start, double span, int* position, std::int64_t* island);
    /// Inserts into each segment of the sequence that is no model line and is longer than the tolerance (m; below
    /// 0: 1e-6) the other model points whose cross product with the segment is below the tolerance and that lie
    /// more than tolerance / length along it from both ends, in order along it (one of two within tolerance /
    /// length of each other). Nothing without lines.
    void InsertPointsOnLine(std::vector<std::int64_t>& sequence, double tolerance);
    /// After the model was triangulated afresh from a source's points: the lines that were no side of a source
    /// triangle (corners a[k], b[k], c[k], point numbers) are hidden - reaching the hull as outside (0x10, the
    /// source sides along them becoming the outer border 8), inside as hidden areas (0x20, their source sides
    /// hole sides 4); the words of these lines are replaced, the source sides keep theirs.
    void ExcludeLineless(const std::int64_t* a, const std::int64_t* b, const std::int64_t* c, std::int64_t triangles);
    /// ExcludeLineless of the source triangles 0 to triangles - 1 whose corners `corners(k, numbers)` gives as
    /// point numbers; a triangle for which it answers false is left out.
    void ExcludeLineless(std::int64_t triangles, const std::function<bool(std::int64_t, std::int64_t*)>& corners);
    /// A new outer border ring (point numbers, closed) from the border through the 0-based start row, or from the
    /// hull without a border: the triangles inside it along its sides are cut off, in mode 1 those whose quality
    /// is not above the threshold, in any other mode those whose side on the ring is longer than it (m). 1 when the
    /// ring changed; 0 when not (with report the user is told), without a ring of more than 3 corners or on a stop.
    int ExcludeNarrowTriangles(std::vector<std::int64_t>& ring, std::int64_t startRow, double threshold, int mode,
                               KxFeedback& feedback, int report);
    /// Moves the outer border inwards across the inner triangle at the 0-based row (a model without border first
    /// gets the border along its hull): the row is hidden outside and the triangle's other two sides toggle (a
    /// border side hidden outside, another side a border side), unless both are border sides or one is a hole
    /// side. With an undo memory every word changed is recorded (kind 20) in one group. 1 when a word changed;
    /// 0 for an inner row that is no border side.
    int IndentBorderLine(std::int64_t row, KxUndoMemory* undo);

private:
    /// The model points other than a and b (point numbers) on their segment: perpendicular offset below the limit
    /// (m), along it more than the limit from both ends, searched in the x window widened by window (m); in order
    /// along the segment, of two within the limit of each other the first.
    std::vector<std::int64_t> PointsAlong(std::int64_t a, std::int64_t b, double limit, double window);
    /// The third corner r of the triangle on the ring side a-b that lies inside the walk's ring and is narrow as
    /// ExcludeNarrowTriangles judges it (mode and threshold as there); 0 when none.
    std::int64_t NarrowTriangleAt(const KxDtmBorderRing& walk, std::int64_t a, std::int64_t b, double threshold, int mode,
                                  double tolerance);
    /// The 0-based row of the outer border ring that holds every start corner of the segments, when the model has
    /// more than one closed ring; -1 otherwise.
    std::int64_t IslandOf(const std::vector<std::array<std::int64_t, 2>>& segments);
    /// The row of the point numbers a and b (either order), null when they are not joined.
    std::int64_t* RowOf(std::int64_t a, std::int64_t b);
    std::int64_t* Row(std::int64_t row) const { return m_pLines.get() + 5 * row; }
    /// The quicksort step of SortLines on lo..hi: the final place of the middle row.
    std::int64_t Partition(std::int64_t lo, std::int64_t hi);
    void DropCaches();
    /// "first, second ... last" point names of a ring.
    QString RingNames(const KxIntArray& ring) const;
    /// Marks the rows along the ring as visited.
    void MarkRingRows(const KxIntArray& ring, std::vector<char>& visited) const;
    /// Marks the visible rows along or inside the ring; false when the progress was stopped.
    bool MarkRowsInside(const KxIntArray& ring, std::vector<char>& inside, KxFeedback& feedback, double start,
                        double span) const;
    /// Whether a point of the later ring lies inside the earlier one.
    bool RingsOverlap(const KxIntArray& earlier, const KxIntArray& later) const;
    /// The hole rings' defects of Check: open holes and holes holding visible lines.
    void CheckHoleRings(QStringList& found);
    /// The crossing of row r with a later row (Check's line pass), or -1 when none crosses it.
    std::int64_t FindCrossing(std::int64_t r, double tolerance) const;
    /// Builds the chain that starts at the 0-based row into chains (BuildLineChains, steps 3 to 7).
    void BuildOneChain(std::int64_t startRow, KxDtmLineChains& chains);
    void SaveTriangleRecord(KxUndoMemory* undo, std::int64_t a, std::int64_t b, std::int64_t c);
    /// Gives the store point the terrain-model flag and raises the table's references; its point number.
    std::int64_t JoinPoint(std::int64_t index, KxUndoMemory* undo);
    /// Lowers the table's references above the model point and clears the store point's flag.
    void LeavePoint(std::int64_t index, KxUndoMemory* undo);
    int ConnectInTriangle(std::int64_t index, const std::int64_t hit[3], KxUndoMemory* undo);
    int ConnectOnLine(std::int64_t index, const std::int64_t hit[3], KxUndoMemory* undo);
    int ConnectOutside(std::int64_t index, KxUndoMemory* undo);
    int RemoveLastTriangle(KxUndoMemory* undo);
    /// Removes the outer borders and holes through the point's lines and gives the hidden bits the lines that
    /// fill its polygon take; false on a missing line or a failed removal.
    bool ClearBordersAt(std::int64_t n, const std::vector<std::int64_t>& neighbours, KxUndoMemory* undo,
                        KxFeedback& feedback, std::int64_t* fillInfo);
    /// The connected groups (store indices) of the candidate point numbers (flags cleared as taken); false when
    /// the progress was stopped.
    bool GroupCandidates(std::vector<char>& candidate, std::vector<std::vector<std::int64_t>>& groups,
                         KxFeedback& feedback);
    /// Cuts the group's points out with their lines and triangulates the hole: 1 done, 0 the hole is no single
    /// ring (nothing changed), -1 the hole could not be triangulated.
    int CutOutGroup(const std::vector<std::int64_t>& group);
    /// Fills the closed polygon (on the hull: through the removed point) by cutting its best ears.
    bool FillPolygon(std::vector<std::int64_t> polygon, bool onHull, std::int64_t info, KxUndoMemory* undo);
    /// Gives the store point the terrain-model flag (direction > 0) or takes it away, renumbering the table.
    int MovePoint(std::int64_t index, std::int64_t direction);
    /// Whether a side of the triangle has the hiding that CountTriangles counts as boundary in the mode.
    bool CountsAsBoundary(std::int64_t a, std::int64_t b, std::int64_t c, int mode) const;
    /// The file's points merged into the store; map[file position - 1] receives the model index. False with the
    /// reason when the merge fails or a file point finds no model point of its own: the store's points and the
    /// model are then left as they were.
    bool MergeFilePoints(const KxDtmFileContent& content, std::vector<std::int64_t>& map, KxFeedback& feedback,
                         QString* reason);
    /// The store indices of the model points in model order.
    std::vector<std::int64_t> ModelPointsInOrder();
    /// Puts the model points of before a refused merge back: the store points from `stored` on are deleted, exactly
    /// `modelPoints` carry the terrain-model flag, and the rows are renumbered where their order changed.
    void RestoreModelPoints(std::int64_t stored, const std::vector<std::int64_t>& modelPoints);
    /// MergeFilePoints without putting anything back when it fails.
    bool PlaceFilePoints(const KxDtmFileContent& content, std::vector<std::int64_t>& map, KxFeedback& feedback,
                         QString* reason);
    /// The file's points merged into the store through a store of their own; joined[file position - 1] receives
    /// the store index, -1 for a point that found none. False with the reason when storing or merging fails.
    bool JoinFilePoints(const KxDtmFileContent& content, std::vector<std::int64_t>& joined, KxFeedback& feedback,
                        QString* reason);
    /// JoinFilePoints into an empty store, whose merge finds no partner and so appends every point as it comes
    /// with its file position and no link: the points go in directly. False when stopped through the feedback.
    bool AppendFilePoints(const KxDtmFileContent& content, std::vector<std::int64_t>& joined, KxFeedback& feedback);
    /// Gives each of the file points that joined one store point (joined[file position - 1]: store index) a store
    /// point of its own: of its name there, another free model point there, or a new one. False when adding fails.
    bool SeparateCoincidentFilePoints(const KxDtmFileContent& content, std::vector<std::int64_t>& joined);
    /// The model point of the file point's name on its position, or -1.
    std::int64_t OwnModelPointOf(const KxDtmFilePoint& point);
    /// A model point on the file point's position that is not taken, one of its height first, else one on its position
    /// in plan; -1 when there is none.
    std::int64_t FreeModelPointAt(const KxDtmFilePoint& point, const std::vector<char>& taken);
    /// The file point added to the store as a model point of its own; its store index, -1 when it fails or the
    /// store holds a point of its name there.
    std::int64_t AddFilePoint(const KxDtmFilePoint& point);
    /// Replaces the line table with the file's rows renumbered by the map and sorted again.
    void TakeFileRows(const KxDtmFileContent& content, const std::vector<std::int64_t>& map);
    /// Renumbers the rows of the line table by the map as UpdateIndices does and sorts them again.
    void RenumberRows(const std::vector<std::int64_t>& map);
    /// Sorts the rows by moving each one out of order back to its place; false (the rows partly sorted) when that
    /// would take more than `moves` single steps.
    bool MoveRowsInOrder(std::int64_t moves);

    KxProject* m_pProject = nullptr;
    double m_minHeight = 1e20;
    double m_maxHeight = -1e20;
    QString m_fileName;
    int m_nEvaluation = 1;
    std::vector<std::int64_t> m_ridgeExtensions;
};
