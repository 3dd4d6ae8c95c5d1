#pragma once
// KxDtmContourTracer: contour lines traced on the curved surface of a terrain model, for plans - the crossings of
// the level with the model lines, then lines followed triangle by triangle through the surface: first the open
// ones that start on the hull, an outer border or a hole, then the closed rings from the crossings left. Levels and
// coordinates in metres. UI thread only.

#include <cstdint>
#include <vector>

class KxDtmBase;
class KxFeedback;

/// The traced lines of one level: the points of all lines one after the other and per line the number of points
/// stored when it ended.
struct KxDtmTracedContours
{
    std::vector<double> x;
    std::vector<double> y;
    std::vector<std::uint32_t> ends;
};

class KxDtmContourTracer
{
public:
    /// Traces the level with the form parameters ([0] sub-triangles per side, [1] smoothing, [2] curvature,
    /// [3] weight of hidden triangles, [4] minimal point distance, also the nudge of heights on the level,
    /// [5] minimal sagitta, [6] breaklines count from 0.5, [7] not used here); progress from start over range
    /// (percent). The number of lines, 0 for a model without lines, -1 on failure or a stop. incomplete (may be
    /// null) becomes true when a line had to end where its next crossing could not be found.
    static std::int64_t GetContourLines(KxDtmBase& model, const double form[8], double level,
                                        KxDtmTracedContours& lines, KxFeedback& feedback, double start, double range,
                                        bool* incomplete);
};
