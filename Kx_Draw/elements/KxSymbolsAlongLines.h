#pragma once
// KxSymbolsAlongLines: where point symbols stand along a polyline - at its vertices, at a fixed spacing, at the
// ends of a number of equal parts, or at the middle of each segment - stationed along the line (arcs by their arc
// length), shifted along it by a longitudinal offset and to its side along a parallel, with the direction of the
// line at each place (for symbols set at right angles to it) and the height interpolated between the vertices.
// The symbols made for a sheet's selected polylines, with the message once per side offset when it is too large for
// some lines to get a parallel (the line itself is used for them). Without offsets, at the vertices or at the two
// ends of one part, no symbol is put where the sheet already shows one, and the symbols take the vertices' heights.
// Lengths entered in the measuring horizon are reduced to the map grid at each polyline (ReduceLength).
//
// Plan coordinates; directions in degrees counter-clockwise from the plan x axis. Plain computation, no window.

#include "geometry/KxPoint.h"

#include <cstdint>
#include <functional>
#include <vector>

class KxDatum;
class KxDrawBase;
class KxDrawSheet;
class KxFeedback;
struct tagDRAWDESC;
struct tagPOLYVERTEX;

class KxSymbolsAlongLines
{
public:
    enum Mode : int
    {
        kAtVertices = 0,
        kBySpacing = 1,
        kByParts = 2,
        kAtSegmentMiddles = 3,
    };

    struct Options
    {
        int mode = kAtVertices;
        double spacing = 0.0;
        int parts = 1;
        double sideOffset = 0.0;
        double lengthOffset = 0.0;
        /// 0 the angle as given, 1 at right angles to the line plus the angle.
        int rotationKind = 0;
        double angle = 0.0;
        /// The spacing and both offsets are lengths in the measuring horizon, reduced to the grid per polyline.
        bool reduce = false;
    };

    /// Puts the task's attributes on a new symbol made for the polyline (its parent).
    using Attributes = std::function<void(tagDRAWDESC* symbol, const tagDRAWDESC* polyline)>;

    struct Place
    {
        KxPoint point;
        double z = 0.0;
        /// Direction of the line at the place.
        double tangent = 0.0;
        double station = 0.0;
    };

    explicit KxSymbolsAlongLines(KxFeedback& feedback);
    /// Where the message goes from now on (the offset warned about is kept).
    void SetFeedback(KxFeedback& feedback) { m_feedback = &feedback; }

    /// The places along the vertices (real vertices with their bulges); none for a spacing below 1e-5, fewer than
    /// one part or fewer than two vertices.
    static std::vector<Place> Places(const std::vector<tagPOLYVERTEX>& vertices, const Options& options);
    /// The symbol angle at a place, in [0, 360).
    static double SymbolAngle(const Place& place, const Options& options);
    /// Whether symbols already on the sheet are left out and the vertices give the heights: no side or
    /// longitudinal offset (both below 1e-5), at the vertices or by exactly one part.
    static bool KeepsExistingPoints(const Options& options);
    /// A world length (m, signed) between the measuring horizon and the map grid (toGrid 1: to the grid, 0 back)
    /// at the polyline of the plan vertices: at the middle of their world extent, at the mean of their highest and
    /// lowest height other than 0 (the datum's site level when all are 0); the sign kept.
    static double ReduceLength(const KxDrawBase& drawing, KxDatum& datum, const std::vector<tagPOLYVERTEX>& vertices,
                               double length, int toGrid);

    /// Copies of the template symbol at the places along every selected polyline of the sheet (along its parallel
    /// at the side offset where one can be made), in selection order; the caller owns them. `attributes` (may be
    /// empty) dresses each symbol for its polyline. With reduce, the sheet's reference system reduces the entered
    /// lengths when it can. When parallels failed, the message with their number, unless it was shown for the same
    /// offset (within 1e-5) before.
    std::vector<tagDRAWDESC*> Symbols(KxDrawSheet& sheet, const tagDRAWDESC& templateSymbol, const Options& options,
                                      const Attributes& attributes = {});
    /// The parallels at the side offset (reduced per polyline with reduce) of the selected polylines that have
    /// one, in selection order; none for a side offset below 1e-5.
    static std::vector<std::vector<tagPOLYVERTEX>> SideLines(KxDrawSheet& sheet, const Options& options);
    /// Polylines of the last Symbols for which no parallel could be made.
    std::int64_t FailedParallels() const { return m_failed; }

private:
    KxFeedback* m_feedback;
    std::int64_t m_failed = 0;
    bool m_warned = false;
    double m_warnedOffset = 0.0;
};
