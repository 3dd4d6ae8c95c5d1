/*
 * Traces one level through a terrain model: the model gives the crossings of the level with its
 * lines, and from a free crossing a line is followed triangle by triangle until it reaches an
 * edge, closes or finds no way on. The crossings are the shared state, and their used marks keep
 * two lines from taking the same one. Open lines have to be traced before rings, since a trace
 * runs in one direction only. Points are appended to common arrays, and each finished line stores
 * where it ends there.
 */
#include "display/KxDtmContourTracer.h"

#include "model/KxDtmBase.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace
{
/// One crossing of the level with a model line: its 0-based row, the position from the line's first point (0..1),
/// whether the line is a hull, outer-border or hole line, and whether a traced line took it.
struct TracerCrossing
{
    std::int64_t row;
    double t;
    bool edge;
    bool used;
};

/// The tracing of one level over its crossings.
class TracerRun
{
public:
    TracerRun(KxDtmBase& model, const double form[8], double level, double n, KxDtmTracedContours& lines)
        : m_model(model), m_form(form), m_level(level), m_n(n), m_lines(lines)
    {
        m_table = model.GetLineTable(&m_count);
    }

    std::vector<TracerCrossing> crossings;
    bool incomplete = false;

    /// The crossings of the row (indices into crossings, which are ordered by row).
    std::pair<std::size_t, std::size_t> OnRow(std::int64_t row) const
    {
        // Binary search, so the crossings must be ascending by row. A row may hold several
        // crossings, hence a range; a row without crossings gives an empty one.
        const auto less = [](const TracerCrossing& c, std::int64_t r) { return c.row < r; };
        const auto from = std::lower_bound(crossings.begin(), crossings.end(), row, less) - crossings.begin();
        std::size_t to = static_cast<std::size_t>(from);
        while (to < crossings.size() && crossings[to].row == row)
            ++to;
        return {static_cast<std::size_t>(from), to};
    }

    /// Follows the line from the crossing; false on a failure of the surface.
    bool Trace(std::size_t first, int pass)
    {
        const std::int64_t* row = m_table + 5 * crossings[first].row;
        std::int64_t third = row[2];
        // Row entries 2 and 3 are the third points of the triangles on either side, 0 for none. An
        // open line starts into the triangle of entry 3 when that one has no hidden side or is the
        // only one; otherwise, and for rings, entry 2 comes first.
        if (pass == 1 && row[3] != 0 && (row[2] == 0 || !HasHiddenSide(row[0], row[1], row[3]))) third = row[3];
        if (third == 0) third = row[3];
        // No triangle on either side: nothing is stored, the crossing stays free and the call
        // still succeeds.
        if (third == 0) return true;
        crossings[first].used = true;
        const std::size_t lineStart = m_lines.x.size();
        std::size_t entry = first;
        std::int64_t corners[3] = {row[0] - 1, row[1] - 1, third - 1};
        // The number of steps is limited by the size of the line table, so the loop ends whatever
        // the crossings are.
        for (std::int64_t guard = 0; guard < 4 * m_count + 4; ++guard) {
            if (m_lines.x.size() > lineStart) {
                // The entry point comes again with the next triangle.
                m_lines.x.pop_back();
                m_lines.y.pop_back();
            }
            const std::int64_t exit = Through(corners, entry, first);
            if (exit < 0) return false;
            const auto next = static_cast<std::size_t>(exit);
            // The first crossing is marked used, but Through still offers it, so that a ring can
            // come back to it. The ring's first stored point is then repeated at its end.
            if (next == first && pass == 2) {
                m_lines.x.push_back(m_lines.x[lineStart]);
                m_lines.y.push_back(m_lines.y[lineStart]);
                break;
            }
            if (next == entry || crossings[next].used) {
                incomplete = true;
                break;
            }
            crossings[next].used = true;
            // An outer border or hole line may have a triangle beyond it, which an open line must
            // not enter.
            if (crossings[next].edge && pass == 1) break;
            const std::int64_t* side = m_table + 5 * crossings[next].row;
            const std::int64_t left = corners[0] + corners[1] + corners[2] + 3 - side[0] - side[1];
            const std::int64_t beyond = side[2] == left ? side[3] : side[2];
            if (beyond == 0) break;
            corners[0] = side[0] - 1;
            corners[1] = side[1] - 1;
            corners[2] = beyond - 1;
            entry = next;
        }
        m_lines.ends.push_back(static_cast<std::uint32_t>(m_lines.x.size()));
        return true;
    }

private:
    // Asks the two sides that meet at c; the side a-b, which the level crosses, is not looked at.
    bool HasHiddenSide(std::int64_t a, std::int64_t b, std::int64_t c) const
    {
        return (m_model.GetLineInfo(m_model.GetLineIndex(a, c)) & KxDtmCore::kHidden) ||
               (m_model.GetLineInfo(m_model.GetLineIndex(b, c)) & KxDtmCore::kHidden);
    }

    /// The level through the triangle from the entry crossing (the free crossings and the line's first one may be
    /// left by); the crossing it leaves by, or -1.
    std::int64_t Through(const std::int64_t corners[3], std::size_t entry, std::size_t first)
    {
        // Sides as the surface tracer numbers them: 3 corner 1-2, 1 corner 2-3, 2 corner 3-1.
        static constexpr int sides[3][3] = {{0, 1, 3}, {1, 2, 1}, {2, 0, 2}};
        // The three lists run in parallel, one entry per crossing offered. The entry's place in
        // them is local, and global leads from a place back to the index in crossings.
        std::vector<int> codes;
        std::vector<double> parameters;
        std::vector<std::size_t> global;
        std::int64_t local = -1;
        for (const auto& side : sides) {
            const std::int64_t p = corners[side[0]] + 1;
            const std::int64_t q = corners[side[1]] + 1;
            const std::int64_t line = m_model.GetLineIndex(p, q);
            if (line == 0) return -1;
            const auto [from, to] = OnRow(line - 1);
            for (std::size_t k = from; k < to; ++k) {
                if (crossings[k].used && k != entry && k != first) continue;
                if (k == entry) local = static_cast<std::int64_t>(codes.size());
                codes.push_back(side[2]);
                parameters.push_back(p < q ? crossings[k].t : 1.0 - crossings[k].t);
                global.push_back(k);
            }
        }
        if (local < 0) return -1;
        std::vector<double> levels;
        const std::int64_t exit =
            m_model.TraceLevelThroughTriangle(corners, codes, parameters, local, m_level, 0.001, m_n, m_form[5],
                                              m_form[1], m_form[2], m_form[3], m_lines.x, m_lines.y, levels);
        return exit < 0 ? -1 : static_cast<std::int64_t>(global[static_cast<std::size_t>(exit)]);
    }

    KxDtmBase& m_model;
    // Points to the caller's array, which has to outlive the run.
    const double* m_form;
    double m_level;
    double m_n;
    KxDtmTracedContours& m_lines;
    const std::int64_t* m_table = nullptr;
    std::int64_t m_count = 0;
};

/// Switches the evaluation off for a run that leaves breaklines out, and back.
class TracerEvaluation
{
public:
    TracerEvaluation(KxDtmBase& model, bool off) : m_model(model), m_off(off)
    {
        if (m_off) m_model.SetEvaluation(0);
    }
    // Runs on every return after the switch, the failing ones too, so that the evaluation does not
    // stay off.
    ~TracerEvaluation()
    {
        if (m_off) m_model.SetEvaluation(1);
    }
    TracerEvaluation(const TracerEvaluation&) = delete;
    TracerEvaluation& operator=(const TracerEvaluation&) = delete;

private:
    KxDtmBase& m_model;
    bool m_off;
};
} // namespace

std::int64_t KxDtmContourTracer::GetContourLines(KxDtmBase& model, const double form[8], double level,
                                                 KxDtmTracedContours& lines, KxFeedback& feedback, double start,
                                                 double range, bool* incomplete)
{
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    if (!table || count < 3) return 0;
    const TracerEvaluation evaluation(model, form[6] < 0.5);
    // A smoothing above zero has to round up to at least 1: 0.5 gives 1.4999, cut to 1, while 0
    // gives 0.9999, cut to 0. Without it, or with a single sub-triangle, n is 1.
    const bool curved = form[0] >= 1.0001 && static_cast<int>(form[1] + 0.9999) != 0;
    const double n = curved ? form[0] : 1.0;
    std::vector<std::int64_t> rows;
    std::vector<double> parameters;
    if (model.GetLevelCrossings(form[4], n, form[2], form[1], form[3], level, rows, parameters) != 0) return -1;
    if (!feedback.Progress(start + range * 0.25)) return -1;
    TracerRun run(model, form, level, n, lines);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const std::int64_t* row = table + 5 * (rows[k] - 1);
        const bool edge = (row[4] & (KxDtmCore::kOuterBorder | KxDtmCore::kHoleBorder)) || row[2] == 0 || row[3] == 0;
        // The order of the rows is kept, as OnRow relies on it. Rows come 1-based and are stored
        // 0-based; the sign of a parameter is dropped.
        run.crossings.push_back({rows[k] - 1, std::fabs(parameters[k]), edge, false});
    }
    // Begun in its middle, an open line would be followed one way and lose its other half, so pass
    // 1 starts at edges only and pass 2 at whatever is still free. With start 20 and range 40 the
    // progress goes 30, 40, 60.
    for (int pass = 1; pass <= 2; ++pass) {
        for (std::size_t k = 0; k < run.crossings.size(); ++k) {
            if (run.crossings[k].used || (pass == 1 && !run.crossings[k].edge)) continue;
            if (!run.Trace(k, pass)) return -1;
        }
        if (!feedback.Progress(start + range * 0.5 * pass)) return -1;
    }
    if (incomplete) *incomplete = run.incomplete;
    // The lists are appended to and not cleared here, so lines already in them are counted too.
    return static_cast<std::int64_t>(lines.ends.size());
}
