#pragma once
// KxDtmVolumes: cut and fill between two surveys of the same ground, or between a survey and a horizontal plane.
//
// The model the run is made for is the later survey B; the earlier survey A is another model or, without one, the
// plane at a given height. Every visible triangle of A is overlaid with every triangle of B that can overlap it
// (a grid lists each of B's triangles in the cells it meets, and A's triangle looks in the cells it meets, so long
// thin models and long thin triangles cost no more than compact ones), the overlap is split
// along the line where both surfaces have the same height, and prism volumes and areas are summed: D = (B + shift
// of B) - (A + shift of A), positive D fill, negative D cut. B's positions are first moved onto A's model points
// within 1 mm, so that points surveyed in both models coincide exactly.
//
// Every overlap goes as a record into the scratch file "!DM!.TMP" of a private temporary folder that lives as
// long as this object (record: the first count and the split index as int64, then per vertex x, y, value and edge
// priority as doubles, as many vertices as the split index or, unsplit, the first count), for the difference
// model built from it. Questions and progress go through the feedback. UI thread only; the models must not change
// during a run. The pairs of A's triangles are found and clipped in blocks on worker threads; the calling thread
// takes the blocks in order and does everything else (questions, records, sums, listener, progress), so the
// results and their order are those of one thread.

#include "model/KxDtmBase.h"

#include <QString>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class KxFeedback;
class QIODevice;

/// The sums of a volume run; the cut volume (minus) as a positive number.
struct KxDtmVolumeTotals
{
    double plusArea = 0.0;
    double minusArea = 0.0;
    double plusArea3dEarlier = 0.0;
    double minusArea3dEarlier = 0.0;
    double plusArea3dLater = 0.0;
    double minusArea3dLater = 0.0;
    double plusVolume = 0.0;
    double minusVolume = 0.0;
};

/// Follows a run triangle by triangle, for the lists of a run.
class KxDtmVolumeListener
{
public:
    virtual ~KxDtmVolumeListener() = default;
    /// Before the overlaps of a triangle of A that counts: its point numbers (from 1, ascending) and its running
    /// number among A's triangles.
    virtual void BeginEarlier(const std::int64_t points[3], std::int64_t running) = 0;
    /// One overlap that adds to the sums: B's triangle (point numbers from 1, its running number among B's
    /// triangles, its prism with the shift and the cached positions) and the overlap's sums.
    virtual void Overlap(const std::int64_t points[3], std::int64_t running, const KxDtmPrismTriangle& later,
                         const KxDtmVolumeTotals& sums) = 0;
    /// After the overlaps of a triangle of A (its prism with the shift): its sums, already in the totals.
    virtual void EndEarlier(const KxDtmPrismTriangle& earlier, const KxDtmVolumeTotals& sums) = 0;
};

class KxDtmVolumes
{
public:
    struct Options
    {
        /// The shift added to A's heights; without A the height of the plane.
        double earlierHeight = 0.0;
        /// The shift added to B's heights.
        double laterShift = 0.0;
        /// Triangles hidden as outside the border do not count.
        bool borderEarlier = false;
        bool borderLater = false;
        /// Triangles hidden as hole do not count.
        bool excludeHolesEarlier = false;
        bool excludeHolesLater = false;
        /// Threads that find and clip the pairs: 0 one per processor the program may run on (up to eight).
        int threads = 0;
    };

    /// The string told when no volume arose.
    static constexpr unsigned kNoCutText = 16982;

    /// A run for the later model against the earlier one (null: the plane at options.earlierHeight).
    KxDtmVolumes(KxDtmBase& later, KxDtmBase* earlier, const Options& options);

    /// Overlays the models and sums. 1 when the overlay ran to its end; 0 without lines or with fewer than three
    /// points in B, when A has no triangle, the scratch file cannot be opened or not all records could be written
    /// to it, the progress was stopped or no volume arose at all (both surfaces apart nowhere; the user is told).
    /// An overlap that cannot be formed or whose parts have the same sign is put to the user as an internal error:
    /// going on leaves such a pair out (one with the same sign is kept), stopping ends the overlay with the sums
    /// so far.
    int Run(KxFeedback& feedback);

    const KxDtmVolumeTotals& Totals() const { return m_totals; }
    /// The listener of the next runs (not owned; null: none).
    void SetListener(KxDtmVolumeListener* listener) { m_pListener = listener; }
    /// The scratch file of the last run; empty before it.
    QString ScratchPath() const { return m_scratchPath; }
    /// The records of the scratch file as overlaps (count, split, vertices with their values and priorities).
    /// False when the file cannot be read or ends inside a record.
    bool ReadRecords(std::vector<KxDtmOverlap>& records) const;
    /// The records of the scratch file one by one, in the order written, without keeping them; the visitor ends
    /// the reading early by returning false. False when the file cannot be read or ends inside a record (the
    /// records before were visited).
    bool ForEachRecord(const std::function<bool(const KxDtmOverlap&)>& visit) const;

private:
    /// A model point's position and height, side by side: a triangle's corner is read from one place.
    struct CachedPoint
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
    };
    using Cache = std::vector<CachedPoint>;
    /// The positions and heights of the model's points by index.
    static Cache ReadPoints(KxDtmBase& model);
    /// A triangle of B by point numbers with the priorities of its edges and its plan bounding box.
    struct LaterTriangle
    {
        std::int64_t p[3];
        /// The running number among all of B's triangles in table order.
        std::int64_t running;
        std::int64_t rank[3];
        double minX;
        double maxX;
        double minY;
        double maxY;
        /// The cached corner positions and heights (without the shift), read with the box.
        double x[3];
        double y[3];
        double z[3];
    };

    void FillCache();
    /// Per model point (from 0) of the model the first row of its lines, and one past the last point's.
    static std::vector<std::int64_t> FirstRows(KxDtmBase& model);
    /// KxDtmBase::GetEdgeRank through the rows of the lower point.
    static std::int64_t EdgeRank(KxDtmBase& model, const std::vector<std::int64_t>& firstRows, std::int64_t a,
                                 std::int64_t b);
    /// A triangle of A by point numbers, its running number among A's triangles and its place for the order of
    /// the overlay.
    struct Earlier
    {
        std::int64_t key;
        std::int64_t p[3];
        std::int64_t running;
    };
    /// The search state of one thread: B's triangles met for the triangle of A numbered pass, the cells of a
    /// triangle and the candidates found.
    struct Search
    {
        std::vector<std::uint32_t> stamp;
        std::uint32_t pass = 0;
        std::vector<std::array<std::int64_t, 3>> spans;
        std::vector<std::int64_t> found;
    };
    /// A pair that leaves a trace (a record, sums or the internal-error question): B's triangle, the result of
    /// ClipTrianglePair, the overlap's first count and per part sums, and where its record lies in the bytes
    /// gathered with it.
    struct Clipped
    {
        std::int64_t later;
        int result;
        int count;
        double area[2];
        double area3dEarlier[2];
        double area3dLater[2];
        double volume[2];
        std::size_t record;
        std::size_t size;
    };
    /// The clipped pairs of consecutive triangles of A: triangle k of the block has the pairs first[k] to
    /// first[k + 1] - 1; their records one after the other.
    struct Block
    {
        std::vector<KxDtmPrismTriangle> earlier;
        std::vector<std::size_t> first;
        std::vector<Clipped> pairs;
        std::vector<char> bytes;
    };

    /// A's model points in the cells of a grid, for SnapToEarlier.
    void BuildSnapGrid();
    /// KxDtmBase::SnapToModelPoint of A at the snap distance, found through the grid: the nearest model point
    /// whose x lies within the distance and which lies within it, the last one in model order among equally near
    /// ones.
    void SnapToEarlier(double* x, double* y) const;
    /// B's triangles that count, and the grid of cells that lists each in the cells it meets (widened by its margin).
    void BuildIndex();
    /// The triangles of B from the rows first to last - 1 that count, numbered from 1 among all triangles of these
    /// rows; their number.
    std::int64_t LaterTriangles(std::int64_t first, std::int64_t last, const std::vector<std::int64_t>& firstRows,
                                std::vector<LaterTriangle>& triangles) const;
    void BuildGrid();
    KxDtmPrismTriangle LaterPrism(const LaterTriangle& t) const;
    bool Counts(KxDtmBase& model, std::int64_t a, std::int64_t b, std::int64_t c, bool border, bool holes) const;
    /// Clips one pair in the working overlap and, when it leaves a trace, describes it in clipped and appends its
    /// record to the bytes; false when it leaves none (apart or wholly degenerate).
    bool Clip(const KxDtmPrismTriangle& a, std::int64_t later, KxDtmOverlap& overlap, Clipped& clipped,
              std::vector<char>& bytes) const;
    /// Asks, records and sums one clipped pair whose record lies in the bytes; false when the overlay is to stop.
    bool Record(const Clipped& clipped, const std::vector<char>& bytes, KxFeedback& feedback, QIODevice& file);
    /// The triangles first to last - 1 of A in overlay order, with their candidates, clipped.
    void ClipBlock(const std::vector<Earlier>& earlier, std::size_t first, std::size_t last, const Cache& points,
                   const std::vector<std::int64_t>& firstRows, Search& search, Block& block) const;
    /// The threads for that many items, at least perPart for each.
    std::size_t Workers(std::size_t items, std::size_t perPart) const;
    /// Records follow one another in the bytes of a block: the pending ones are written in one call when the next
    /// does not follow them, before a question and when the block is done. False when a write failed.
    bool Pend(const std::vector<char>& bytes, const Clipped& clipped, QIODevice& file);
    bool Flush(QIODevice& file);
    /// Adds the sums of one triangle of A (or of the plane's overlap) to the totals.
    void AddToTotals(const KxDtmVolumeTotals& sums);
    /// The overlay against the plane (each triangle of B with itself at the plane's height) and against model A.
    /// 1 done, 0 stopped through the progress, -1 the overlay was ended by the user or a failed write.
    int OverlayPlane(KxFeedback& feedback, QIODevice& file);
    int OverlayModel(KxFeedback& feedback, QIODevice& file);
    /// The grid column, row and cell (column-major) of a position, clamped into the grid.
    std::int64_t ColumnOf(double x) const;
    std::int64_t GridRowOf(double y) const;
    std::int64_t CellOf(double x, double y) const;
    /// The candidates of B for a triangle of A: those whose bounding box meets A's and that share a grid cell with
    /// A, each once (stamped by pass).
    void Candidates(const KxDtmPrismTriangle& a, Search& search) const;
    /// The grid cells a triangle widened by the margin (m) meets, as runs of rows per column: (column, first row,
    /// last row). A long thin triangle lies in few of the cells its bounding box covers.
    void CellSpans(const double x[3], const double y[3], double margin,
                   std::vector<std::array<std::int64_t, 3>>& spans) const;
    /// The margin of B's triangle in the grid: the clipping keeps A's corners up to a millionth of an edge's length
    /// outside it.
    double LaterMargin(const LaterTriangle& t) const;

    KxDtmBase& m_later;
    KxDtmBase* m_pEarlier;
    Options m_options;
    KxDtmVolumeTotals m_totals;
    /// The sums of the triangle of A being overlaid; they reach the totals when its overlaps are through.
    KxDtmVolumeTotals m_current;
    KxDtmVolumeListener* m_pListener = nullptr; ///< not owned
    QTemporaryDir m_folder;
    QString m_scratchPath;
    Cache m_cache;
    std::vector<LaterTriangle> m_triangles;
    std::vector<std::int64_t> m_cellStart;
    std::vector<std::int64_t> m_cellItems;
    /// The records taken but not yet written: bytes m_pendingFrom to m_pendingTo - 1 of a block's bytes.
    const char* m_pPending = nullptr;
    std::size_t m_pendingFrom = 0;
    std::size_t m_pendingTo = 0;
    /// A write of this run stored fewer bytes than it was given.
    bool m_writeFailed = false;
    double m_originX = 0.0;
    double m_originY = 0.0;
    double m_cellSize = 1.0;
    std::int64_t m_columns = 1;
    std::int64_t m_rows = 1;
    /// The snap grid: A's positions, and per cell (column-major) its points in model order.
    std::vector<KxPoint> m_snapPoints;
    std::vector<std::int64_t> m_snapStart;
    std::vector<std::int64_t> m_snapItems;
    double m_snapOriginX = 0.0;
    double m_snapOriginY = 0.0;
    double m_snapCell = 1.0;
    std::int64_t m_snapColumns = 1;
    std::int64_t m_snapRows = 1;
};
