// KxParallelLines: parallels of sheet polylines with heights, and their commit.

#include "elements/KxParallelLines.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxHeightSection.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"

namespace kxparallellines
{
// Builds parallels of polylines in grid coordinates, gives them heights and hands them to the
// sheet as one undo group. Compute copies a source line, converts the copy to grid coordinates,
// lets the sheet calculate the parallel and cuts it at the reported starts; MakeStretch turns a
// cut piece into a plan element. The Result owns these elements, so its destructor and move
// assignment free them through this helper. Commit passes them to the sheet and empties the list,
// which ends that ownership.
void FreeAll(std::vector<tagDRAWDESC*>& elements)
{
    for (tagDRAWDESC* e : elements)
        KxDrawBase::FreeElement(e);
    elements.clear();
}

/// The stretch [from, to) of the parallel with the mode's heights as a plan polyline, or null.
tagDRAWDESC* MakeStretch(const KxDrawSheet& sheet, const std::vector<tagPOLYVERTEX>& vertices, std::size_t from,
                         std::size_t to, const KxHeightSection& heights)
{
    std::vector<tagPOLYVERTEX> part(vertices.begin() + std::ptrdiff_t(from), vertices.begin() + std::ptrdiff_t(to));
    if (part.size() < 2) return nullptr;
    // After a cut the last vertex starts no segment within the stretch, so a bulge copied from the
    // uncut parallel would describe an arc that is not part of it.
    part.back().bulge = 0.0;
    for (tagPOLYVERTEX& v : part)
        v.z = heights.ApplyHeight(v.z);
    tagDRAWDESC* grid = KxDrawBase::CreateItemFromVertices(part, kDrawPolyline, 0);
    if (!grid) return nullptr;
    sheet.UtmToPlan(grid, 0);
    tagDRAWDESC* approximated = KxDrawBase::ApproxItem(grid, sheet.GetXScale());
    // The unapproximated element serves as the fallback. On either path exactly one element
    // survives and belongs to the caller.
    if (!approximated) return grid;
    KxDrawBase::FreeElement(grid);
    return approximated;
}
} // namespace kxparallellines

KxParallelLines::Result::~Result()
{
    kxparallellines::FreeAll(stretches);
}

KxParallelLines::Result::Result(Result&& other) noexcept
    : stretches(std::move(other.stretches)), troublePoints(std::move(other.troublePoints)), lines(other.lines),
      failures(other.failures)
{
    // A moved-from vector is only guaranteed to be valid, not empty; clearing it keeps the
    // source's destructor from freeing elements that now belong here.
    other.stretches.clear();
}

KxParallelLines::Result& KxParallelLines::Result::operator=(Result&& other) noexcept
{
    // Self-assignment has to leave early, since the next step frees the very stretches that would
    // be kept.
    if (this == &other) return *this;
    kxparallellines::FreeAll(stretches);
    stretches = std::move(other.stretches);
    other.stretches.clear();
    troublePoints = std::move(other.troublePoints);
    lines = other.lines;
    failures = other.failures;
    return *this;
}

QString KxParallelLines::Result::StatusText() const
{
    // With 5 lines and 2 failures the text is "3 Parallele(n) - zu 5 Linie(n)"; without failures
    // the suffix is empty. Source lines are counted, not stretches.
    const QString suffix = failures > 0 ? QStringLiteral(" - zu %1 Linie(n)").arg(lines) : QString();
    return QStringLiteral("%1 Parallele(n)%2").arg(lines - failures).arg(suffix);
}

std::vector<tagDRAWDESC*> KxParallelLines::Polylines(const std::vector<tagDRAWDESC*>& elements)
{
    std::vector<tagDRAWDESC*> lines;
    for (tagDRAWDESC* e : elements)
        if (e && e->nType == kDrawPolyline) lines.push_back(e);
    return lines;
}

KxParallelLines::Result KxParallelLines::Compute(const KxDrawSheet& sheet, const std::vector<tagDRAWDESC*>& lines,
                                                 double distance, const KxHeightSection& heights,
                                                 const Attributes& attributes, const DistanceFor& distanceFor,
                                                 KxFeedback& feedback)
{
    Result result;
    result.lines = static_cast<std::int64_t>(lines.size());
    for (const tagDRAWDESC* line : lines) {
        // PlanToUtm converts in place, so it works on a copy and the source line keeps its plan
        // coordinates.
        tagDRAWDESC* grid = KxDrawBase::CopyElement(line, 0);
        if (!grid) {
            ++result.failures;
            continue;
        }
        sheet.PlanToUtm(grid, 0);
        std::vector<tagPOLYVERTEX> vertices;
        KxDrawBase::GetVerticesOfPolyline(grid, vertices, 1);
        KxDrawBase::FreeElement(grid);
        const double signedDistance = distanceFor ? distanceFor(line, distance) : distance;
        std::vector<tagPOLYVERTEX> parallel;
        std::vector<std::int64_t> starts;
        // Starts outside the valid index range, so a calculation that reports no vertex adds no
        // trouble point.
        std::int64_t problem = -1;
        const int built =
            KxDrawSheet::CalcParallel(vertices, signedDistance, &parallel, &starts, &problem, nullptr, feedback);
        // Comes before the test for failure, so a line whose parallel could not be built still
        // shows where the trouble was.
        if (problem >= 0 && problem < static_cast<std::int64_t>(vertices.size())) {
            const tagPOLYVERTEX& v = vertices[std::size_t(problem)];
            result.troublePoints.push_back(sheet.UtmToPlan(v.x, v.y));
        }
        if (!built) {
            ++result.failures;
            continue;
        }
        // No reported starts means that the parallel is in one piece. With starts 0 and 4 and 9
        // vertices the loop below makes the stretches [0, 4) and [4, 9).
        if (starts.empty()) starts.push_back(0);
        for (std::size_t k = 0; k < starts.size(); ++k) {
            const auto from = std::size_t(starts[k]);
            const std::size_t to = k + 1 < starts.size() ? std::size_t(starts[k + 1]) : parallel.size();
            tagDRAWDESC* stretch = kxparallellines::MakeStretch(sheet, parallel, from, to, heights);
            if (!stretch) continue;
            if (attributes) attributes(stretch, line);
            // Set after the callback, so the source line's factor replaces one that the callback
            // may have put on the stretch.
            KxDrawBase::SetLineFactor(stretch, KxDrawBase::GetLineFactor(line));
            result.stretches.push_back(stretch);
        }
    }
    return result;
}

QString KxParallelLines::FailureQuestion(const Result& result)
{
    // The third number counts stretches, not lines: if 2 of 5 lines fail and one of the other 3
    // falls into two pieces, the question offers to insert 4.
    return QStringLiteral("%1 von %2 Parallele(n) nicht konstruierbar!|%3 einfügen|Zurück")
        .arg(result.failures)
        .arg(result.lines)
        .arg(result.stretches.size());
}

std::int64_t KxParallelLines::Commit(KxDrawSheet& sheet, Result& result, KxFeedback& feedback)
{
    if (result.stretches.empty()) return 0;
    KxDrawUndo* undo = sheet.GetUndo(1);
    if (!undo) return 0;
    // The feedback is attached just for the start of the group and detached before the result is
    // tested, so the undo object does not keep a pointer to the caller's object on either path.
    undo->SetFeedback(&feedback);
    const int go = undo->StartGroup(static_cast<std::int64_t>(result.stretches.size()), 0);
    undo->SetFeedback(nullptr);
    if (!go) return 0;
    sheet.LockEdit(0);
    sheet.ClearSelection();
    // The last element is asked for again on every pass, so each stretch goes behind the one
    // before and the order of the result is kept.
    for (tagDRAWDESC* stretch : result.stretches)
        sheet.EditReplace(sheet.GetLastElement(), nullptr, stretch, 1);
    const auto written = static_cast<std::int64_t>(result.stretches.size());
    // The sheet holds the elements now; if they stayed in the list, the result's destructor would
    // free them a second time. The count is taken before this for the same reason.
    result.stretches.clear();
    undo->CloseGroup();
    return written;
}
