// The heights of one levelling line: the misclosure between its known ends distributed over its sections in
// proportion to the levelled distance, an open end carried forward, or a line tied to points computed elsewhere.

#include "niv/KxNivLine.h"

#include "niv/KxNivEvaluateTexts.h"
#include "niv/KxNivHeightsPart.h"
#include "obs/KxObsSet.h"
#include "points/KxPointArray.h"

#include <cmath>

namespace kxnivheightsline
{
/// A misclosure beyond this many tolerances is told (the heights are distributed all the same).
constexpr double kToleranceFactor = 10;
// A tolerance of at most this size counts as none given, which silences the warning; the round
// that carries a line from one known end passes 0 for that reason.
constexpr double kNoTolerance = 1e-10;

} // namespace kxnivheightsline

int KxNivLine::ComputeHeights(double startHeight, int startLevel, double endHeight, int endLevel, double tolerance,
                              KxPointArray* list)
{
    using namespace kxnivheightsline;
    double dH = 0;
    for (const auto& part : m_parts)
        dH += part->GetHeightDifference();
    // With one known end the other is derived from the summed rise, so the misclosure below comes
    // out as zero and nothing is distributed: an end at 105 and a rise of 3 give a start at 102.
    if (startLevel <= 0 && endLevel > 0) {
        startLevel = KxNivPart::kComputed;
        startHeight = endHeight - dH;
    } else if (startLevel > 0 && endLevel <= 0) {
        endLevel = KxNivPart::kComputed;
        endHeight = startHeight + dH;
    }
    const double w = endHeight - startHeight - dH;
    if (std::fabs(tolerance) > kNoTolerance && std::fabs(w) > kToleranceFactor * tolerance && !m_parts.empty())
        kxnivevaluate::Warn(m_parts.front()->GetReports(), 22417, GetFirstName(), GetLastName(), w);
    const double distance = GetDistanceSum();
    // The misclosure per unit of levelled distance. With w = 0.010 over 1000, a first section of
    // length 400 ends 0.004 above its plain sum. A line without distance gets no distribution,
    // which also avoids the division by zero.
    const double k = distance > 0 ? w / distance : 0;
    double c0 = 0, a = startHeight;
    for (std::size_t p = 0; p < m_parts.size(); ++p) {
        KxNivPart& part = *m_parts[p];
        const double c1 = c0 + part.GetDistanceSum();
        const double rise = part.GetHeightDifference();
        const bool first = p == 0;
        const bool last = p + 1 == m_parts.size();
        // The running height `a` stays uncorrected and the share is added from the distance
        // instead, so neighbouring sections meet at the same height. Only the outer ends keep the
        // levels passed in.
        part.SetHeights(a + k * c0, first ? startLevel : KxNivPart::kComputed, a + rise + k * c1,
                        last ? endLevel : KxNivPart::kComputed, k * c0, first, list);
        a += rise;
        c0 = c1;
    }
    m_marked = false;
    return 1;
}

int KxNivLine::ComputeFloatingHeights(KxPointArray* list)
{
    if (!list || m_parts.empty()) return 0;
    KxObsSet estimates;
    double sum = 0;
    for (const auto& part : m_parts) {
        sum += part->GetHeightDifference();
        double height = 0;
        // A section end already in the list gives an estimate of the line's start: with rises 2
        // and 3 and the second end at 107, the start is 107 - 5 = 102.
        if (KxNivHeightsPart::ListHeight(*list, part->GetLastName(), height)) estimates.Add(height - sum, 1);
    }
    // Failing here leaves the mark and the section heights as they were, so the line can be tried
    // again when the list has grown.
    if (estimates.GetCount() == 0) return 0;
    const double start = estimates.GetMean();
    double before = 0;
    for (std::size_t p = 0; p < m_parts.size(); ++p) {
        KxNivPart& part = *m_parts[p];
        const double after = before + part.GetHeightDifference();
        // The line is shifted as a whole to the mean start and its rises stay unchanged, so at a
        // tie point it may arrive at another height than the one in the list.
        part.SetHeights(start + before, KxNivPart::kComputed, start + after, KxNivPart::kComputed, 0, p == 0, list);
        before = after;
    }
    m_marked = false;
    return 1;
}
