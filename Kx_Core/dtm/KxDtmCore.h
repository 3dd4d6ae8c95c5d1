#pragma once
// KxDtmCore: the triangulated net of a terrain model, kept as one sorted table of lines.
//
// The model's points are the terrain-model points of a point store, in the store's terrain-model
// order (ascending x, then y). A model index counts from 0, a point number from 1 (model index + 1);
// 0 is "no point". Each line holds five int64: p1 < p2 (point numbers), t1 and t2 (the third points of
// the triangles on either side, 0 for none) and an information word. The table stays sorted by
// (p1, p2); triangles are read from it. Plan coordinates are metres, x east and y north; an area is
// positive when its points run clockwise.
//
// The net is built by an incremental sweep in ascending x (TriangulateAll; a long narrow model of many points
// that is far taller than wide is swept along its length, on positions turned a quarter); every hull edge that
// becomes an inner edge is legalised by one of three swap criteria, and the check spreads to the
// neighbouring edges through an explicit work stack, so that no input can exhaust the call stack.
// While the whole net is built, it is kept as a flat array of triangles with their neighbours (or, where
// that cannot hold the net, as a working table of lines indexed by the points' fans) and the sorted table
// is written once at the end, so that a build of n points costs about n log n. Points on a regular grid take a
// direct path first: every complete cell becomes two triangles split from its lower-left to its
// upper-right corner, gaps become holes and the concave margins are filled with hidden triangles, so
// that the net stays convex.
//
// Table edits that take an undo memory save records there: type 19 a diagonal swap (the eight-value
// swap record), 21 information changes (pairs of line position and former word), 22 a line added
// (+1) or deleted (-1) with its five values.
//
// Progress, questions and notes of a build or of a forced line go to the feedback its caller hands
// over; the other operations have no feedback of their own and ask nobody (KxFeedback::Silent()).
//
// The class is abstract; the terrain model derives from it and sets the starting values of the
// protected fields. UI thread only.

#include "dtm/KxDtmPoint.h"
#include "geometry/KxPoint.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class KxCoreServices;
class KxDtmBuildMesh;
class KxDtmBuildTable;
class KxDtmForceBatch;
class KxIntArray;
class KxPointArray;
class KxRect;
class KxUndoMemory;
class QString;
struct tag_OBJINFO;

class KxDtmCore
{
public:
    // Information bits of a line.
    static constexpr std::int64_t kMark = 0x01;
    static constexpr std::int64_t kBreakLine = 0x02;
    static constexpr std::int64_t kHoleBorder = 0x04;
    static constexpr std::int64_t kOuterBorder = 0x08;
    static constexpr std::int64_t kOutside = 0x10;
    static constexpr std::int64_t kInHole = 0x20;
    static constexpr std::int64_t kHidden = kOutside | kInHole;

    // Undo record types.
    static constexpr unsigned kUndoSwap = 19;
    static constexpr unsigned kUndoLineInfo = 21;
    static constexpr unsigned kUndoLine = 22;

    virtual ~KxDtmCore() = 0;
    KxDtmCore(const KxDtmCore&) = delete;
    KxDtmCore& operator=(const KxDtmCore&) = delete;

    // ---- Overridables ----------------------------------------------------------------------------

    /// Shoelace area (m²) of the point numbers in the order given (repeat the first at the end for a
    /// closed polygon); positive for a clockwise polygon.
    virtual double AreaOfPolygon(const std::int64_t* points, std::int64_t count) const;
    /// 0 visible; 1 when the last line examined around the point is outside the border, 2 in a hole.
    virtual int IsInvisiblePoint(std::int64_t pointNumber);
    /// Stores the information word of the line (1-based line index).
    virtual void SetLineInfo(std::int64_t lineIndex, std::int64_t info);
    /// Crossings of a polyline of point numbers with itself: pairs (i, j) of segments; the first i, 0
    /// when none.
    virtual std::int64_t CheckLineCross(const std::int64_t* points, std::int64_t count,
                                        std::vector<std::int64_t>* pairs);

    // ---- Points (model indices) ------------------------------------------------------------------

    KxPointArray* GetPointArray() const { return m_pPoints; }
    /// Mode 0 all model points; 1 those not outside the border; other modes the visible ones.
    std::int64_t GetPointCount(int mode);
    /// The point's coordinates, name (17 characters) and object information; null pointers are skipped.
    /// z carries the point's height offset when offsets exist.
    void GetPoint(std::int64_t modelIndex, double* x, double* y, double* z, char16_t* name, tag_OBJINFO* info) const;
    KxPoint GetPoint(std::int64_t modelIndex) const;
    /// The coordinates of all model points in model order, as GetPoint gives them (z with its offset).
    void GetPoints(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z) const;
    void GetPointName(std::int64_t modelIndex, char16_t* name) const;
    std::int64_t GetRealIndex(std::int64_t modelIndex) const;
    void InvalidateMinMaxHeight() { m_bMinMaxValid = 0; }

    // ---- Lines (1-based line index unless a position is named) -------------------------------------

    /// The table (five int64 per line) and its line count.
    std::int64_t* GetLineTable(std::int64_t* count);
    /// The line count; stats (five counters: lines without break bit, border lines, break lines, hidden lines,
    /// triangles; hidden lines count only as hidden).
    std::int64_t GetLineCount(std::int64_t* stats = nullptr) const;
    /// The line between two point numbers in either order; 0 when there is none.
    std::int64_t GetLineIndex(std::int64_t a, std::int64_t b) const;
    /// Some line at the point; 0 when none is found.
    std::int64_t GetLineIndex(std::int64_t point) const;
    /// GetLineIndex(a, b) of every pair in order, each answered as that call answers it; the searches go side by
    /// side, a row at a time, since in a large table almost every row they read is a cache miss.
    std::vector<std::int64_t> GetLineIndices(const std::vector<std::pair<std::int64_t, std::int64_t>>& pairs) const;
    std::int64_t GetLineInfo(std::int64_t lineIndex) const;
    /// 1 outer border, 2 hole border, 4 break line present.
    unsigned GetContentFlags() const;
    /// Inserts a line at its sorted place and enters its ends as third points of its neighbours.
    int AddLine(std::int64_t a, std::int64_t b, std::int64_t t1, std::int64_t t2, std::int64_t info,
                KxUndoMemory* undo);
    /// Removes a line and its point from the third points of its neighbours; 0 when there is none.
    int DeleteLine(std::int64_t a, std::int64_t b, KxUndoMemory* undo);
    void ClearLineMarks();
    /// Writes the pairs (1-based line, new word); with an undo memory the former words go into one record
    /// (kUndoLineInfo: position the pair count, data the pairs of 0-based row and former word). 0 when the
    /// record could not be made (the memory is cleared then; the words are written all the same).
    int ApplyInfoChanges(const std::vector<std::int64_t>& changes, KxUndoMemory* undo);
    /// The neighbours of a point in order: a closed fan (first repeated at the end) or an open fan from
    /// one hull neighbour to the other; 0 when the point has no line or a line is missing.
    int GetSurroundingPoints(std::int64_t point, KxIntArray& ring, std::int64_t lineIndex, int mark);

    // ---- Triangles -------------------------------------------------------------------------------

    /// The next triangle (model indices, ascending); its running number, 0 at the end.
    std::int64_t GetNextTriangle(std::int64_t* a, std::int64_t* b, std::int64_t* c, int restart, double* percent);
    /// The number among the visible triangles (0 for an invisible one); -1 without memory.
    std::int64_t GetTriangleNumber(std::int64_t running);
    void InvalidateTriangleNumbers();
    /// -1 an edge is missing; 0 visible; 1 outside the border; 2 in a hole.
    int IsInvisibleTriangle(std::int64_t a, std::int64_t b, std::int64_t c) const;
    /// Signed plan area (m²), positive when a, b, c run clockwise.
    double GetTriangleArea(std::int64_t a, std::int64_t b, std::int64_t c) const
    {
        return PlanArea(Pt(a), Pt(b), Pt(c));
    }
    /// GetTriangleArea on positions.
    static double PlanArea(const KxPoint& pa, const KxPoint& pb, const KxPoint& pc)
    {
        return 0.5 * ((pb.y - pa.y) * (pc.x - pa.x) - (pc.y - pa.y) * (pb.x - pa.x));
    }
    /// As above; areas[0] its size, areas[1] the area in space; quality 2·area/sum of squared sides.
    double GetTriangleArea(std::int64_t a, std::int64_t b, std::int64_t c, double areas[2], double* quality) const;
    /// 3·area/sum of squared sides: 0 degenerate, √3/4 equilateral.
    double GetTriangleQuality(std::int64_t a, std::int64_t b, std::int64_t c) const;
    /// Orders a triangle for interpolation; -1 when it is too slim for the tolerance (metres).
    int CalcTriangle(double tol, std::int64_t tri[3], double dx[2], double dy[2], double len[2], double* ratio) const;
    /// Where (x, y) lies relative to one triangle of model indices i0..i2; hit holds point numbers.
    int PtInTriangle(double x, double y, std::int64_t i0, std::int64_t i1, std::int64_t i2, double x0, double y0,
                     double x1, double y1, double x2, double y2, std::int64_t hit[3], double tol, double* dist) const;
    /// Locates a position: one point number (vertex), two (edge), three (inside) or none (outside). The answer is
    /// ScanTriangle's; a walk from the triangle found last gives it wherever the walk can tell what the scan would
    /// find, so that positions one after another along a line cost a few steps each.
    void GetTriangle(double x, double y, std::int64_t hit[3], double tol);
    /// Lets the next walk of GetTriangle start from the triangle (ascending point numbers), for a caller that knows
    /// a triangle near the positions it asks for next; the answers stay the same.
    void SetWalkStart(const std::int64_t tri[3]) const { std::copy_n(tri, 3, m_walkFrom); }
    /// Adds the rows (0-based, some more than once) of every line of the net that meets the rectangle, found by a
    /// walk to its middle and the triangles about it; false (rows then incomplete) when the rectangle reaches
    /// beyond the net or a gap in it, where only a scan of the table finds them all.
    bool LinesMeeting(const KxRect& rect, std::vector<std::int64_t>& rows) const;
    /// GetTriangle by scanning the line table outward from the row found last: the first vertex within the
    /// tolerance or triangle holding the position in the scan's order, else the nearest edge within it.
    void ScanTriangle(double x, double y, std::int64_t hit[3], double tol);

    // ---- Building the net ------------------------------------------------------------------------

    /// Builds the whole net with the swap criterion mode (0 shorter diagonal, 1 better worse triangle,
    /// 2 or more shorter diagonal unless 1.3 times worse). 1 on success; 0 when it failed or was
    /// stopped through the feedback's progress.
    int TriangulateAll(int mode, KxFeedback& feedback, double unused, int tryGrid);
    /// The diagonal swaps that the legalisation of the last whole-net build made.
    std::int64_t GetBuildSwapCount() const { return m_nBuildSwaps; }
    /// Applies a swap record (eight int64) forwards or backwards; 0 when a needed line is missing.
    int SwapDiagonal(std::int64_t* record, int forward);
    /// Swaps the diagonal at the 0-based position, keeping borders connected; widens changed.
    int SwapDiagonal(std::int64_t position, KxRect* changed, KxUndoMemory* undo);

    // ---- Borders, holes and rings ----------------------------------------------------------------

    /// The shoelace area of the ring's point numbers.
    double AreaOfPolygon(const KxIntArray* ring) const;
    /// Chains the outer border (start ≤ 0, from line -start) or hole lines (start ≥ 1); 1 when closed.
    int GetBorder(KxIntArray* ring, std::int64_t start, int clockwise, int closed, int showError);
    /// The same into an array; 0 on success, -1 when open or the capacity is too small.
    int GetBorder(std::int64_t* ring, std::int64_t capacity, std::int64_t* count, std::int64_t start, int showError);
    /// Follows a ring through neighbouring lines; lineIndex ≥ 1 a hole, < 0 the outer border at -lineIndex.
    int GetBorder(std::vector<KxDtmPoint>& ring, std::int64_t lineIndex, int showError);
    /// Chains the hull lines; 1 on success.
    int GetHull(KxIntArray* ring, int clockwise, int closed, int showError);
    /// The clockwise closed hull; 0 on success, -1 otherwise.
    int GetEnvelope(double unused, std::int64_t* ring, std::int64_t capacity, std::int64_t* count);
    int GetBorderCount();
    /// Removes the outer border through the line at the 0-based position; 0 and nothing changed when a
    /// line crosses the ring.
    int RemoveBorder(std::int64_t position, KxUndoMemory* undo, int keepAsBreakLine);
    int RemoveAllBorders(KxUndoMemory* undo, int keepAsBreakLine);
    int RemoveHole(std::int64_t position, KxUndoMemory* undo);
    /// 0 on the ring, 1 outside, 2 inside (tol in metres).
    int GetPosToRing(const std::vector<KxDtmPoint>& ring, double x, double y, double tol) const;
    int GetPosToRing(const std::int64_t* ring, std::int64_t count, double x, double y, double tol) const;
    /// 0 along, 1 outside, 2 inside, -1/-2 touching, 3 crossing.
    int GetLinePosToRing(const std::vector<KxDtmPoint>& ring, double x1, double y1, double x2, double y2,
                         double tol) const;
    int GetLinePosToRing(const std::int64_t* ring, std::int64_t count, double x1, double y1, double x2, double y2,
                         double tol) const;
    int GetLinePosToRing(const std::int64_t* ring, std::int64_t count, std::int64_t a, std::int64_t b,
                         double tol) const;
    int GetLinePosToRing(const std::vector<KxDtmPoint>& ring, std::int64_t a, std::int64_t b, double tol) const;
    int GetLinePosToRing(const KxIntArray* ring, std::int64_t a, std::int64_t b, double tol) const;
    /// Raw classes (0 on, -1 outside, +1 inside) of every model point against a closed coordinate ring.
    void GetAllPosToRing(std::int64_t* classes, const double* xs, const double* ys, std::int64_t count,
                         double tol) const;
    void GetAllPosToRing(std::vector<std::int64_t>& classes, const double* xs, const double* ys, std::int64_t count,
                         double tol) const;
    /// Classes 0 on, 1 outside, 2 inside against a ring of point numbers; 0, or -1 without memory.
    int GetAllPosToRing(std::int64_t* classes, const std::int64_t* ring, std::int64_t count, double tol) const;
    int GetAllPosToRing(std::vector<std::int64_t>& classes, const std::vector<KxDtmPoint>& ring, double tol) const;

    // ---- Forcing lines -----------------------------------------------------------------------------

    /// Forces the segment between two point numbers into the net, removing borders and holes in its way
    /// (with a message; *bordersRemoved becomes 1 when borders went). 1 when done or when the user goes
    /// on after the line proved unbuildable, 0 on failure or refusal. New lines carry the word 0. With
    /// interactive the messages are asked through the feedback, otherwise written to the report's error file.
    int TriangulateLine(std::int64_t a, std::int64_t b, KxUndoMemory* undo, int interactive, int* bordersRemoved,
                        KxFeedback& feedback);
    /// The ring (a, left chain, b, right chain, a) around the triangles the segment a–b crosses (a < b);
    /// its entry count, 0 when the line exists or the segment leaves the net, -1 on cancel.
    std::int64_t GetCrossingLines(std::int64_t a, std::int64_t b, KxIntArray* polygon);
    /// Positions i where points[i + 2] equals points[i]; 1 when there is one.
    static int CheckLineReverseLegs(const std::int64_t* points, std::int64_t count,
                                    std::vector<std::int64_t>* positions);
    /// Pairs (i, j), j ≥ i + 2, of segments joining the same two points; 1 when there is one.
    static int CheckLineDoubledLegs(const std::int64_t* points, std::int64_t count, std::vector<std::int64_t>* pairs);
    /// GetLineIndex(a, b), answered from the rows where the lines of the lower point began when it was looked up
    /// last: a caller that looks up lines near each other again and again, forcing between them, reads a row or
    /// two instead of bisecting the table.
    std::int64_t GetLineIndexAtRows(std::int64_t a, std::int64_t b) const;
    /// The positions of the model points in model order, as GetPoint gives them, for the forced lines to read
    /// instead of the store while the caller keeps them current (null: the store's again).
    void SetForcePositions(const std::vector<KxPoint>* positions) { m_pForcePositions = positions; }
    /// Per model index, nonzero for a point that no line of the net has (as an end or a third point), for the forced
    /// lines to read while the caller keeps it current (a forced line gives no point its first line; null: none
    /// known). A segment to such a point cannot be built: it is reported at once, without the walk along its line
    /// that would pass the point and go on to the hull.
    void SetPointsOffNet(const std::vector<char>* offNet) { m_pOffNet = offNet; }
    /// The distance (m) within which a forced segment runs through a point beside it, which it then is not forced
    /// past; below 0 (the default): the coordinate tolerance. The sides of another program's triangles run through no
    /// point, however close beside a sliver's third corner lies.
    void SetPassTolerance(double tolerance) { m_passTolerance = tolerance; }

protected:
    KxDtmCore();

    /// The positions of the ring's point numbers, closed (the first repeated at the end unless it stands there).
    std::vector<KxPoint> RingPositions(const std::int64_t* ring, std::int64_t count) const;

    /// Makes room for 3·pointCount lines (old content dropped); null when that fails.
    std::int64_t* AllocLineTable(std::int64_t pointCount);
    void SetLineMark(std::int64_t position, int on);
    void SetLineMark(std::int64_t a, std::int64_t b, int on);
    int IsLineMarked(std::int64_t position) const;
    int IsLineMarked(std::int64_t a, std::int64_t b) const;
    /// Inserts a point that lies outside the hull (closed clockwise ring of point numbers); 1 on success.
    int AddPoint(std::int64_t point, KxIntArray* hull, int mode, int unordered, KxUndoMemory* undo);
    /// Makes the next AddPoint search the hull from the middle of its array, as a sweep's short hull is searched.
    void ForgetSweepHint() { m_sweepHull.point = 0; }
    /// Improves the edges around a newly joined point whose neighbours form the closed ring.
    int ImproveRing(std::int64_t point, KxIntArray* ring, int mode, double tol, KxUndoMemory* undo);
    /// The internal-error message while fewer than three were shown; its answer (1 continue).
    std::int64_t ShowError(int withButtons);
    /// The internal-error message (with withButtons "Weiter"/"Abbrechen") through the feedback; its answer.
    static std::int64_t AskInternalError(KxFeedback& feedback, int withButtons);
    /// The coordinate tolerance of the core services the model works for (metres).
    double GetCoordTolerance() const;
    /// The feedback of the running build or forced line, otherwise KxFeedback::Silent().
    KxFeedback& Feedback() const { return m_pFeedback ? *m_pFeedback : KxFeedback::Silent(); }
    /// Fills the empty inside of a closed ring of existing lines (point numbers) with triangles; with
    /// asHole the new lines are hidden in a hole and the ring becomes a hole border. Progress runs from
    /// progressBase over progressSpan (percent). 1 on success, 0 when cancelled or out of memory.
    int TriangulateArea(const KxIntArray* ring, int asHole, KxFeedback& feedback, double progressBase,
                        double progressSpan);

    // Starting values are set by the derived class.
    KxPointArray* m_pPoints = nullptr;
    std::unique_ptr<double[]> m_pHeightOffsets;
    std::unique_ptr<std::int64_t[]> m_pLines;
    std::int64_t m_nLineCapacity = 0;
    std::int64_t m_nLineCount = 0;
    std::uint32_t m_nFlags = 1;
    std::int64_t m_nTriangleRun = 0;
    std::int64_t m_nTriangleLine = 0;
    std::int32_t m_nTriangleSlot = 2;
    std::int64_t m_nSearchHint = -1;
    /// Where the next walk starts: the triangle a walk ended in last (ascending point numbers); any start gives the
    /// same answers.
    mutable std::int64_t m_walkFrom[3] = {0, 0, 0};
    std::unique_ptr<std::int64_t[]> m_pTriangleNumbers;
    std::uint32_t m_bMinMaxValid = 0;
    std::uint64_t m_nTriangulation = 0;
    std::int64_t m_nErrors = 0;
    /// The point from which the last whole-net sweep ran on the working line table because the triangle
    /// mesh could not hold the net (0 when the mesh built it all).
    std::int64_t m_nTableSweepFrom = 0;

    /// Makes a feedback the one of the running operation while it lives; the previous one comes back. Outside
    /// such a scope the model asks the silent feedback.
    class FeedbackScope
    {
    public:
        FeedbackScope(KxDtmCore& core, KxFeedback& feedback) : m_core(core), m_previous(core.m_pFeedback)
        {
            core.m_pFeedback = &feedback;
        }
        ~FeedbackScope() { m_core.m_pFeedback = m_previous; }
        FeedbackScope(const FeedbackScope&) = delete;
        FeedbackScope& operator=(const FeedbackScope&) = delete;

    private:
        KxDtmCore& m_core;
        KxFeedback* m_previous;
    };

private:
    std::int64_t* Line(std::int64_t lineIndex) const { return m_pLines.get() + 5 * (lineIndex - 1); }
    /// The line record between two point numbers in the active table (working table while building).
    std::int64_t* FindLine(std::int64_t a, std::int64_t b) const;
    /// The point's plan position by point number (from the build's copy while building).
    KxPoint Pt(std::int64_t pointNumber) const
    {
        return m_buildPoints.empty() ? StorePt(pointNumber) : m_buildPoints[static_cast<std::size_t>(pointNumber - 1)];
    }
    KxPoint StorePt(std::int64_t pointNumber) const;
    int GrowLineTable(std::int64_t lines);
    void CompleteLine(std::int64_t point, std::int64_t* line);
    static void ReplaceThird(std::int64_t* line, std::int64_t from, std::int64_t to);
    std::int64_t GuessBounds(std::int64_t lo, std::int64_t hi, std::int64_t* lower, std::int64_t* upper) const;
    // Locating by a walk (KxDtmCoreLocate.cpp).
    struct LocateWork;
    /// GetTriangle's answer through the walk; false when the walk cannot tell it (the scan then answers).
    bool LocateByWalk(double x, double y, std::int64_t hit[3], double tol);
    /// Walks from the triangle found last to one whose closed area holds (x, y); false outside the net.
    bool WalkTo(double x, double y, std::int64_t tri[3]) const;
    /// The triangle beyond the side opposite the corner `own` of tri (ascending point numbers; row: the side's
    /// 0-based row); false for none.
    bool TriangleBeyond(const std::int64_t tri[3], int own, std::int64_t beyond[3], std::int64_t* row = nullptr) const;
    /// A triangle of the net to start a walk from (ascending point numbers); false for none.
    bool WalkStart(std::int64_t tri[3]) const;
    /// Adds to the work's triangles all those within the tolerance of the position (crossing the sides near it);
    /// false at a hull side or a gap of the net near the position, or when they are too many.
    bool GatherNear(LocateWork& work) const;
    static double TriangleQuality(const KxPoint& a, const KxPoint& b, const KxPoint& c);
    int BuildTriangleNumbers();
    /// Saves a kUndoLine record (sign +1 added, -1 deleted) of the line at the 0-based row position.
    void SaveLineRecord(KxUndoMemory* undo, std::int64_t position, std::int64_t sign, const std::int64_t values[5]);
    void TraceLine(const char* format, std::int64_t value) const;

    // Building.
    std::int64_t SortedPlace(std::int64_t lo, std::int64_t hi) const;
    void MoveLine(std::int64_t lineIndex, const std::int64_t values[5]);
    /// The sweep on the working line table; progress is reported from point `reportFrom` on.
    int BuildNet(int mode, KxFeedback& feedback, std::int64_t reportFrom);
    void DropUninserted(std::int64_t failed, std::int64_t third);
    /// Writes the built net into the line table, its hull lines with the word.
    void FinishBuild(std::int64_t hullWord);
    void MarkHullLines(std::int64_t hullWord);
    /// Keeps the mesh of a build (if any) as the spare for the next build.
    void KeepMesh();
    /// Puts the build's positions into strictly ascending x (then y) where the store's order holds x only
    /// within its tolerance; m_sweepNumbers then names each sweep number's point number.
    void OrderSweep();
    /// The sweep's order: ascending x, then y.
    static bool SweepsBefore(const KxPoint& a, const KxPoint& b);
    bool InsertionSortSweep(std::size_t moves);
    void MergeSortSweep();
    /// Turns the build's positions a quarter turn (exact, orientation kept) when the model is far taller than wide,
    /// so that the sweep runs along its length.
    void TurnSweep();
    /// The point number of a sweep number.
    std::int64_t StoreNumber(std::int64_t sweepNumber) const;
    /// Renames the sweep numbers of the table the working line table handed over to point numbers (of the smaller
    /// subset after a failed insertion) and sorts it again (the mesh writes the point numbers itself).
    void RenumberSweep();
    /// The second and third point of the first triangle; false (with the error message) when all points
    /// lie on one line.
    bool FindFirstTriangle(std::int64_t* second, std::int64_t* third);
    std::unique_ptr<KxIntArray> StartTriangulation(std::int64_t* second, std::int64_t* third);
    void AddRawLine(std::int64_t a, std::int64_t b, std::int64_t t1, std::int64_t t2 = 0);
    void RotateHull(KxIntArray* ring, std::int64_t k) const;
    int CanSwapDiagonal(std::int64_t a, std::int64_t b, std::int64_t, std::int64_t);
    /// Whether the diagonal a-b (its record, null when missing) may be exchanged: both triangles there and the
    /// exchanged pair not degenerate.
    bool SwapAllowed(const std::int64_t* line, std::int64_t a, std::int64_t b) const;
    void SaveSwapRecord(KxUndoMemory* undo, std::int64_t position, const std::int64_t record[8]);
    /// The swap criterion of the mode: whether the diagonal a–b is to be exchanged for c–d.
    bool SwapImproves(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d, int mode, double tol) const;
    static bool SwapImproves(const KxPoint& pa, const KxPoint& pb, const KxPoint& pc, const KxPoint& pd, int mode,
                             double tol);
    double GetAlternateQuality(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d, double tol,
                               double lengths[2] = nullptr) const;
    /// GetAlternateQuality on positions.
    static double AlternateQuality(const KxPoint& pa, const KxPoint& pb, const KxPoint& pc, const KxPoint& pd,
                                   double tol);
    static bool CrossesBetweenEnds(double t, double abx, double aby, double tol);
    static bool IsLonger(double ux, double uy, double vx, double vy);
    void SwapDiagonal(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d);
    int SwapDiagonal(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d, int mode, double tol, int depth,
                     KxUndoMemory* undo);
    /// One legalisation step of the line a-b (its record, null when missing) against the diagonal c-d.
    int LegaliseOne(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d, int mode, double tol,
                    KxUndoMemory* undo, std::int64_t* line);
    void SwapBuildDiagonal(std::int64_t* line, std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d);
    void PushLegaliseFrames(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d, std::int64_t depth);
    std::int64_t SeekVisibleEdge(const KxIntArray& hull, std::int64_t point, std::int64_t start, int unordered,
                                 double tol) const;
    /// Whether the hull edge from-to can be the seed of a point's visible chain; area receives the triangle's.
    bool IsSeedEdge(std::int64_t from, std::int64_t to, std::int64_t point, double tol, double* area) const;
    /// Whether a point that sees the edge from-to by the area (above the least) sees it only by the tolerance.
    bool SeenWithinTolerance(std::int64_t from, std::int64_t to, std::int64_t point, double tol, double area) const;
    /// A seed among the edges that the point sees next to the point joined last (m_sweepHull) while the hull is
    /// convex; -1 when that chain offers none or reaches an end of the hull array, so that the search from the
    /// middle decides.
    std::int64_t SeekVisibleEdgeNearLast(const KxIntArray& hull, std::int64_t point, double tol) const;
    /// The hull points at the array indices from..to (the closed ring's first and last are one) where the hull
    /// turns left.
    std::int64_t ReflexPoints(const KxIntArray& hull, std::int64_t from, std::int64_t to) const;
    /// Before and after a hull change at the indices from..to: the reflex count of m_sweepHull follows it.
    void UncountReflex(const KxIntArray& hull, std::int64_t from, std::int64_t to);
    void CountReflex(const KxIntArray& hull, std::int64_t from, std::int64_t to);
    void VisibleChain(const KxIntArray& hull, std::int64_t point, int unordered, double tol, std::int64_t* n,
                      std::int64_t* f) const;
    std::int64_t UnorderedRotation(const KxIntArray& hull, std::int64_t point, int* unordered) const;
    int SplitHullEdge(KxIntArray& hull, std::int64_t point, std::int64_t* n, std::int64_t* f, KxUndoMemory* undo);
    std::int64_t HullEdgeUnder(const KxIntArray& hull, std::int64_t point) const;
    /// Whether the point lies within the coordinate tolerance of a or b (with a trace line then).
    bool CoincidesWithEnd(std::int64_t point, std::int64_t a, std::int64_t b) const;
    /// How a point taken as lying on the hull edge a-b joins: 1 to the edge itself when it sees the edge
    /// but not both hull edges a-v and v-b that a split at the triangle behind (third point v) would
    /// leave, else 2 by that split.
    int HullSplitKind(std::int64_t point, std::int64_t a, std::int64_t b, std::int64_t v) const;
    void RemoveLine(std::int64_t a, std::int64_t b, KxUndoMemory* undo);
    int JoinToHull(const KxIntArray& hull, std::int64_t point, std::int64_t n, std::int64_t f, KxUndoMemory* undo);
    int InsertOutside(std::int64_t point, KxIntArray& hull, int mode, int unordered, double tol, KxUndoMemory* undo);
    /// InsertOutside once the visible chain n..f is known.
    int JoinVisibleChain(std::int64_t point, KxIntArray& hull, std::int64_t n, std::int64_t f, int mode, double tol,
                         KxUndoMemory* undo);
    // A sweep that starts on a column of equal x (m_sweepHull.column).
    void StartColumn(const KxIntArray& hull, std::int64_t third);
    std::int64_t ColumnStartEdge(const KxIntArray& hull, std::int64_t point, double tol) const;
    void FollowColumn(std::int64_t point, int result, bool onColumn, std::int64_t sizeBefore, std::int64_t sizeAfter);
    /// A point before the first triangle's third point, inserted as AddPoint inserts it.
    int AddStartPoint(std::int64_t point, KxIntArray& hull, int mode, double tol);
    void BuildSwapRecord(const std::int64_t* line, std::int64_t record[8]) const;
    void KeepBorderConnected(const std::int64_t* line, std::int64_t record[8]) const;
    std::int64_t LinePosition(std::int64_t a, std::int64_t b) const;
    /// GetLineIndex(a, b), searched from the row near (any row gives the same answer; a row of the lower point's
    /// lines gives it in a few reads).
    std::int64_t LineIndexNear(std::int64_t a, std::int64_t b, std::int64_t near) const;

    // Building on the triangle mesh: the same sweep, decisions and line table as on the working line
    // table. Where the mesh cannot hold what the table would (a line doubled, a hull edge with two
    // triangles, a failed insertion), the mesh path stops and the sweep runs again on the table.
    struct MeshHull;
    struct MeshFrame
    {
        std::int64_t a;
        std::int64_t b;
        std::int64_t depth;
        std::uint32_t side;
    };
    /// 1 built, -1 collinear input or cancelled, 0 when the mesh stopped at the point *stopped (nothing
    /// of that point's insertion is observable but trace lines, counted in m_nMeshTraces), 2 when budgeted and the
    /// swaps of the last window of insertions passed their budget at the point *stopped.
    int BuildMeshNet(int mode, KxFeedback& feedback, std::int64_t* stopped, bool budgeted);
    bool PastSweepBudget(std::int64_t i, std::int64_t n, std::int64_t* windowStart) const;
    /// The net on the mesh by a shuffled insertion (KxDtmShuffledBuild), for a sweep that passed its budget of
    /// swaps: 1 built, 0 given up (nothing kept), -1 cancelled. Progress is reported from the point reportFrom on.
    int BuildShuffledNet(int mode, KxFeedback& feedback, std::int64_t reportFrom);
    int AddMeshPoint(std::int64_t point, MeshHull& hull, int mode, double tol);
    /// InsertOutside on the mesh: 1 joined, 2 left out as a duplicate, 0 the mesh stops.
    int InsertMeshOutside(std::int64_t point, MeshHull& hull, int mode, int unordered, double tol);
    /// InsertMeshOutside once the visible chain n..f is known.
    int JoinMeshChain(std::int64_t point, MeshHull& hull, std::int64_t n, std::int64_t f, int mode, double tol);
    int SplitMeshHullEdge(MeshHull& hull, std::int64_t point, std::int64_t* n, std::int64_t* f);
    /// Legalises the side a–b of the new point d's triangle and what it leads to; false when the mesh stops.
    bool LegaliseOnMesh(std::uint32_t side, std::int64_t a, std::int64_t b, std::int64_t d, int mode, double tol);
    [[gnu::always_inline]] static inline bool MeshSwapImproves(const KxPoint& pa, const KxPoint& pb, const KxPoint& pc,
                                                               const KxPoint& pd, int mode, double tol);
    /// Swaps the side a–b (third point d) for c–d and stacks the two sides beyond; false when c–d exists.
    [[gnu::always_inline]] inline bool FlipOnMesh(std::uint32_t side, std::int64_t a, std::int64_t b, std::int64_t c,
                                                  std::int64_t d, std::int64_t depth);

    // Rings.
    int ChainRing(KxIntArray* ring, std::int64_t bit, std::int64_t start, int hull) const;
    int ClassifyLines(const std::vector<std::int64_t>& ring, std::vector<std::int64_t>& lineClasses);
    int RemoveRing(std::int64_t start, std::int64_t bit, std::int64_t clearInside, std::int64_t setInside,
                   KxUndoMemory* undo);
    std::vector<KxPoint> RingPositions(const std::vector<KxDtmPoint>& ring) const;
    int ClassesOfRing(std::int64_t* classes, const std::vector<KxPoint>& ring, double tol) const;
    static int PosToRing(const std::vector<KxPoint>& ring, double x, double y, double tol);
    static int LinePosToRing(const std::vector<KxPoint>& ring, double x1, double y1, double x2, double y2, double tol);

    // Forcing lines.
    friend class KxDtmForceBatch;
    struct LineEdits;
    using PolygonLines = std::vector<std::pair<std::int64_t, std::int64_t>>;
    /// GetCrossingLines through gathered edits.
    std::int64_t CrossingPolygon(std::int64_t a, std::int64_t b, KxIntArray* polygon, LineEdits& edits);
    std::int64_t WalkCrossing(std::int64_t a, std::int64_t b, KxIntArray* polygon, LineEdits& edits);
    void PrefetchGuessedRow(std::int64_t lo) const;
    /// The crossing polygon a, the left chain, b, the right chain (kept from b's side, so written reversed), a.
    static void WriteCrossingPolygon(std::int64_t a, std::int64_t b, const std::vector<std::int64_t>& leftChain,
                                     const std::vector<std::int64_t>& rightChain, KxIntArray* polygon);
    int ForceSegment(std::int64_t c, std::int64_t d, LineEdits& edits, KxUndoMemory* undo, int interactive,
                     int* bordersRemoved);
    /// The answer of a forced segment from what ForceSegment returned and whether the net then has the line c-d
    /// (an unbuildable segment reported).
    int ConcludeForcing(std::int64_t c, std::int64_t d, int forced, bool built, int interactive);
    int SwapTowardsSegment(KxIntArray& polygon, std::int64_t k, LineEdits& edits, KxUndoMemory* undo, int interactive,
                           int* bordersRemoved);
    void ReportForceMessage(int interactive, const QString& text, unsigned picture);
    int RemoveRingsInTheWay(const KxIntArray& polygon, std::int64_t k, PolygonLines& lines, LineEdits& edits,
                            KxUndoMemory* undo, int interactive, int* bordersRemoved);
    void SwapCrossingPairs(KxIntArray& polygon, std::int64_t k, PolygonLines& lines, LineEdits& edits,
                           KxUndoMemory* undo);
    /// Stage 2 of a forced segment: the crossing lines deleted and the polygon cut into ears, gathered with the
    /// edits. 1 done, 2 a crossing line was missing (the user goes on), 0 failed.
    int ReplaceCrossingLines(KxIntArray& polygon, std::int64_t k, LineEdits& edits);
    int DeleteCrossingLines(const KxIntArray& polygon, std::int64_t k, LineEdits& edits);
    int CutEars(KxIntArray& polygon, std::int64_t k, LineEdits& edits);
    /// An entry of the crossing polygon as an ear to cut: whether it is one, and its triangle's quality.
    struct Ear
    {
        bool ear = false;
        double quality = 0.0;
    };
    static Ear JudgeEar(const std::vector<KxPoint>& at, std::size_t j, double sign);
    static std::int64_t ChooseEar(const std::vector<Ear>& ears, std::int64_t k);

    // Gathered line edits (KxDtmCoreEdits.cpp): a deleted row stays in the table until the edits are applied
    // and is no longer found; added lines wait beside the table. Rewriting touched rows in place is allowed.
    /// The live record of the line a-b among the added lines or the table rows not deleted; null when none.
    std::int64_t* EditedLine(LineEdits& edits, std::int64_t a, std::int64_t b);
    /// The live lines whose first point is the point, in the order of the table with the edits applied.
    std::vector<const std::int64_t*> EditedFan(const LineEdits& edits, std::int64_t point) const;
    /// Takes a live record (from EditedLine) out: an added line leaves the added ones, a table row counts as deleted.
    void DropEditedRecord(LineEdits& edits, const std::int64_t* line);
    /// DeleteLine on gathered edits: the line leaves the third points of its neighbours at once.
    int DeleteEditedLine(LineEdits& edits, std::int64_t a, std::int64_t b);
    /// SwapDiagonal(position, changed, undo) on gathered edits for the diagonal a-b; false when refused. A swap onto
    /// a line that exists already applies the edits gathered so far and swaps in the table.
    bool SwapEditedDiagonal(LineEdits& edits, std::int64_t a, std::int64_t b, KxUndoMemory* undo);
    /// AddLine on gathered edits: its ends become third points of its neighbours at once.
    int AddEditedLine(LineEdits& edits, std::int64_t a, std::int64_t b, std::int64_t t1, std::int64_t t2,
                      std::int64_t info);
    /// Applies the gathered edits (and empties them), shifting only the rows whose place changes, and
    /// saves their undo records in the order they were made, with the row positions they had one by one.
    void ApplyEdits(LineEdits& edits, KxUndoMemory* undo);
    /// The 0-based row each gathered edit had when it was made one by one (the row of its line after an addition,
    /// before a deletion), read from the table with all edits applied.
    std::vector<std::int64_t> EditPositions(const LineEdits& edits) const;
    int ReportUnbuildable(std::int64_t c, std::int64_t d, int interactive);
    static bool HasRepeatedPoint(const KxIntArray& polygon);
    bool PassesThroughPoint(const KxIntArray& polygon, std::int64_t k, LineEdits& edits) const;
    bool CrossesSegment(std::int64_t p, std::int64_t q, std::int64_t c, std::int64_t d) const;
    /// CrossesSegment for the entries l and r of the crossing polygon (segment from entry 0 to entry k), on
    /// the positions of its entries read once (PolygonPositions).
    static bool CrossesSegment(const KxIntArray& polygon, const std::vector<KxPoint>& at, std::int64_t l,
                               std::int64_t r, std::int64_t k);
    std::vector<KxPoint> PolygonPositions(const KxIntArray& polygon, LineEdits& edits) const;
    /// The lines between points of a crossing polygon as sorted keys (p1, p2), so that the pair loops look up
    /// the table only for the pairs that are lines; SwapInLines follows a swapped diagonal.
    PolygonLines LinesAmong(const KxIntArray& polygon, std::int64_t* words = nullptr) const;
    /// LinesAmong of the table with the gathered edits applied.
    PolygonLines LinesAmong(const KxIntArray& polygon, const LineEdits& edits, std::int64_t* words) const;
    /// Notes the rows of the keys a batched segment looked up, as the table has them now.
    void NoteSegmentRows(LineEdits& edits) const;
    /// Whether the gathered edits delete the table row (1-based).
    bool RowDeleted(const LineEdits& edits, std::int64_t row) const;
    /// The line count once the gathered edits are applied.
    std::int64_t LiveLineCount(const LineEdits& edits) const;
    std::int64_t FirstRowOf(std::int64_t point, std::int64_t near) const;
    static bool HasLine(const PolygonLines& lines, std::int64_t a, std::int64_t b);
    static void SwapInLines(PolygonLines& lines, std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d);
    void SwapUntilFree(std::int64_t c, std::int64_t d, const KxIntArray& polygon, KxUndoMemory* undo);
    /// Whether the table holds the key a-b in two rows.
    bool KeyStandsTwice(std::int64_t a, std::int64_t b) const;

    // Regular grids.
    struct GridWork;
    /// The grid spacing (dx, dy) in metres, unset when the model points form no regular grid; rect
    /// receives their extent.
    KxPoint CheckGrid(KxRect* rect);
    /// Builds the net from the grid: 1 built, 0 failed, -1 cancelled.
    int TriangulateGrid(const KxRect& rect, double dx, double dy, KxFeedback& feedback);
    double GridTolerance() const;
    int PlaceGridPoints(GridWork& grid) const;
    void AddGridLines(const GridWork& grid);
    int WalkGridRing(GridWork& grid, std::int64_t first, std::int64_t word, KxIntArray& ring);
    int FillGridGaps(GridWork& grid, KxFeedback& feedback);
    int FillConcaveMargins(const KxIntArray& outline);
    /// TriangulateArea for several rings with one merge of the new lines: 1 done, 0 failed, -1 cancelled.
    int FillAreas(const std::vector<const KxIntArray*>& rings, int asHole, KxFeedback& feedback, double progressBase,
                  double progressSpan);
    /// Merges count lines (five int64 each, any order) into the sorted table.
    int MergeLineTable(std::vector<std::int64_t>& table);

    std::unique_ptr<KxDtmBuildTable> m_pBuild;
    std::unique_ptr<KxDtmBuildMesh> m_pMesh;
    std::unique_ptr<KxDtmBuildMesh> m_pSpareMesh; // the mesh of the last build, kept for the next one
    std::vector<std::uint32_t> m_meshNeighbour;   // per point number: the point it last became a neighbour of
    std::vector<std::uint32_t> m_meshJoined;
    std::vector<MeshFrame> m_meshFrames;
    std::int64_t m_nMeshTraces = 0;          // trace lines written by the mesh path
    std::int64_t m_nBuildSwaps = 0;          // swaps of the whole-net build's legalisation (GetBuildSwapCount)
    mutable std::int64_t m_nQuietTraces = 0; // trace lines still to be left out (written before)
    std::vector<KxPoint> m_buildPoints;
    std::vector<std::int64_t> m_sweepNumbers;  // per sweep number - 1: the point number; empty when equal
    std::int64_t m_nSweepFailed = 0;           // the sweep number whose insertion failed (0: none)
    std::int64_t m_nSweepThird = 0;            // the first triangle's third point, kept after a failure
    std::vector<std::int64_t> m_legaliseStack; // frames (a, b, d, depth) of the legalisation
    struct SweepHull
    {
        std::int64_t point = 0;  // the point joined last in a sweep (0: none)
        std::int64_t index = 0;  // its index in the hull array then
        std::int64_t reflex = 0; // hull points where the hull turns left (against its clockwise run), while counting
        bool counting = false;   // whether reflex is kept (on a long hull)
        std::int64_t column = 0; // the top of the start column while the hull is that column and T (0: none)
    } m_sweepHull;
    KxFeedback* m_pFeedback = nullptr;
    /// The core services the model was made under: their coordinate tolerance, and their report writer takes the
    /// messages of forced lines that nobody is asked about.
    KxCoreServices& m_services;
    /// SortedPlace(point, 0) as a look-up found it (per point number, 0 while not looked up); checked against the
    /// table on every use and searched again near where it was when rows have moved since.
    std::int64_t RememberedFirstRow(std::int64_t point) const;
    /// The point's position for the forced lines (SetForcePositions, else Pt).
    KxPoint ForcePt(std::int64_t pointNumber) const
    {
        return m_pForcePositions && static_cast<std::size_t>(pointNumber - 1) < m_pForcePositions->size()
                   ? (*m_pForcePositions)[static_cast<std::size_t>(pointNumber - 1)]
                   : Pt(pointNumber);
    }
    /// Points Pt to the subset's positions side by side while they are current, for a forced segment (see the
    /// source).
    void TakeStorePositions();
    /// The segment c-d forced and its edits applied (TriangulateLine with the positions taken).
    int ForceLine(std::int64_t c, std::int64_t d, KxUndoMemory* undo, int interactive, int* bordersRemoved);
    /// SortedPlace(lo, hi) through the remembered first row of lo.
    std::int64_t PlaceAtRows(std::int64_t lo, std::int64_t hi) const;
    /// Enters the rows of the lines into the gathered edits' look-ups, as EditedLine would find them.
    void RememberRows(const PolygonLines& lines, LineEdits& edits) const;
    /// ForcePt through the positions the gathered edits have read.
    KxPoint EditedPt(LineEdits& edits, std::int64_t pointNumber) const;
    mutable std::vector<std::uint32_t> m_firstRows;
    const std::vector<KxPoint>* m_pForcePositions = nullptr;
    const std::vector<char>* m_pOffNet = nullptr;
    double m_passTolerance = -1.0; // SetPassTolerance
    /// Whether the point is one SetPointsOffNet named.
    bool IsOffNet(std::int64_t pointNumber) const
    {
        return m_pOffNet && static_cast<std::size_t>(pointNumber - 1) < m_pOffNet->size() &&
               (*m_pOffNet)[static_cast<std::size_t>(pointNumber - 1)] != 0;
    }
    // The subset's positions Pt reads while a segment is forced (count 0: none taken), and the positions read from
    // the store through its records since they were taken last.
    const double* m_pStoreX = nullptr;
    const double* m_pStoreY = nullptr;
    std::size_t m_nStoreCount = 0;
    mutable std::int64_t m_nStoreReads = 0;
    /// Counts the times a forced segment changed the table's rows itself (applying its edits on the way, or swapping
    /// in the table), so that a batch of forcings knows when the rows it noted may have moved.
    std::uint64_t m_nForceTableEdits = 0;
    /// Counts the keys that swaps of forced segments in the table left standing twice.
    std::uint64_t m_nForceDoubledKeys = 0;
};
