#pragma once
// KxSlopeStrokes: the strokes of a slope between its upper and lower edge as the slope task computes them, the
// phase that gives the most strokes, and the slope element (type 7) that keeps both edges and the strokes.
// Spacings are typed in millimetres and handed to the hatching in centimetres; a slope element stores the fixed
// spacing, or the negated minimum spacing for dynamic spacing, in millimetres.
//
// No state; any thread.

#include <cstdint>
#include <vector>

class KxFeedback;
class KxLineType;
struct tagDRAWDESC;

class KxSlopeStrokes
{
public:
    struct Params
    {
        /// Fixed spacing in mm (also checked in dynamic mode).
        double spacing = 2.0;
        /// Minimum spacing in mm for dynamic spacing.
        double minSpacing = 1.0;
        double ratio = 0.5;
        bool dynamic = true;
        /// The stroke starts at the higher edge (single elements only).
        bool higherFirst = false;
    };
    /// End points of the strokes, two per stroke.
    struct Points
    {
        std::vector<double> x, y, z;
        std::int64_t Count() const { return static_cast<std::int64_t>(x.size()); }
    };

    /// The smallest spacing in centimetres that the hatching accepts.
    static constexpr double kSmallestSpacing = 0.01;

    /// The phases in the order they are tried: 0.5, 0.45 .. 0.05, then 0.55 .. 0.95.
    static std::vector<double> PhaseOrder();
    /// The stroke end points for the phase; none without a lower edge or with a spacing / 10 below 0.01.
    static Points Compute(const tagDRAWDESC* upper, const tagDRAWDESC* lower, const Params& params, double phase,
                          KxFeedback& feedback);
    /// The first phase of PhaseOrder with the most stroke points; 0.5 when none gives any.
    static double FindBestPhase(const tagDRAWDESC* upper, const tagDRAWDESC* lower, const Params& params,
                                KxFeedback& feedback);
    /// The spacing as a slope element stores it: the fixed spacing, or the negated minimum for dynamic spacing.
    static double StoredSpacing(const Params& params);
    /// A new slope element (the caller's) of both edges with the strokes; null when memory is short or an edge
    /// is missing.
    static tagDRAWDESC* MakeSlope(const tagDRAWDESC* upper, const tagDRAWDESC* lower, const Params& params,
                                  const Points& strokes, double lineFactor, bool edgesVisible, std::uint32_t pen,
                                  KxLineType* lineType);
};
