// KxReduceLines: thinning of project lines with the dropped points deleted when nothing uses them.

#include "polytasks/KxReduceLines.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "platform/KxFormat.h"
#include "polytasks/KxLineTaskGroup.h"
#include "polytasks/KxLineThinning.h"
#include "polytasks/KxPointUsers.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <memory>

namespace kxreducelines
{
const QString kModule = QStringLiteral("PolyDlg");
constexpr unsigned kQuestionPicture = 1075;
/// The validity bits of a valid plan position.
constexpr std::uint32_t kValidPosition = 3;

/// Thins the run of points [first, last] and appends the vertex numbers it keeps; an empty run adds nothing.
void KeepOfRun(const std::vector<KxPoint>& points, std::int64_t first, std::int64_t last, double tolerance,
               std::vector<std::int64_t>& kept)
{
    // The run is empty, with last = first - 1, when a vertex without a position comes first, last
    // or directly after another one.
    if (last < first) return;
    std::vector<bool> keep;
    KxLineThinning::Thin(std::span<const KxPoint>(points.data() + first, size_t(last - first + 1)), tolerance, keep);
    // The flags count from the start of the run: for the run 4 to 7, keep[0] belongs to vertex 4.
    for (std::int64_t k = first; k <= last; ++k)
        if (keep[size_t(k - first)]) kept.push_back(k);
}
} // namespace kxreducelines

KxReduceLines::KxReduceLines(KxCoorBase& project, KxFeedback& feedback) : m_project(project), m_feedback(feedback) {}

std::vector<std::int64_t> KxReduceLines::KeptVertices(const KxCoorLine& line, double tolerance) const
{
    const std::int64_t count = line.GetVertexCount();
    std::vector<KxPoint> points;
    std::vector<bool> placed;
    std::vector<std::int64_t> kept;
    points.reserve(size_t(count));
    for (std::int64_t n = 0; n < count; ++n) {
        const std::int64_t index = line.GetIndexOfVertex(n);
        const KxPoint3D p = m_project.GetPoint3D(index);
        points.emplace_back(p.x, p.y);
        // Both validity bits must be set; a point with only one of them counts as not placed, as
        // does one whose coordinates fail Valid().
        placed.push_back((m_project.GetPointValidity(index) & kxreducelines::kValidPosition) ==
                             kxreducelines::kValidPosition &&
                         points.back().Valid());
    }
    // A vertex without a valid plan position stays and ends the run before it; the next run starts after it.
    std::int64_t first = 0;
    // With vertices 0 to 6 and only 3 not placed, the runs are 0 to 2 and 4 to 6, with 3 added
    // between them. The numbers therefore come out ascending, which ThinLine relies on.
    for (std::int64_t n = 0; n < count; ++n) {
        if (placed[size_t(n)]) continue;
        kxreducelines::KeepOfRun(points, first, n - 1, tolerance, kept);
        kept.push_back(n);
        first = n + 1;
    }
    // The loop closes a run only at a vertex that is not placed, so the last run, or the whole
    // line when all are placed, is thinned here.
    kxreducelines::KeepOfRun(points, first, count - 1, tolerance, kept);
    return kept;
}

void KxReduceLines::ThinLine(std::int64_t index, double tolerance, std::vector<std::int64_t>& dropped, Result& result)
{
    KxCoorLine* line = m_project.GetLine(index);
    if (!line || line->GetArcCount() > 0 || line->GetVertexCount() < 3) return;
    const std::vector<std::int64_t> kept = KeptVertices(*line, tolerance);
    const std::int64_t count = line->GetVertexCount();
    if (std::int64_t(kept.size()) >= count) return;
    // The copy stays owned here until it is handed to the project, so an early return frees it and
    // leaves the original line in place.
    std::unique_ptr<KxCoorLine> copy(line->CopyLine(0, 0, 1));
    if (!copy) return;
    copy->RemoveAll();
    size_t next = 0;
    // One pass with a single cursor is enough because both sequences ascend: with five vertices
    // and 0, 2 and 4 kept, the points of 1 and 3 go to the dropped list.
    for (std::int64_t n = 0; n < count; ++n) {
        if (next < kept.size() && kept[next] == n) {
            copy->AddPoint(line->GetIndexOfVertex(n));
            ++next;
            continue;
        }
        dropped.push_back(line->GetIndexOfVertex(n));
    }
    if (!copy->EndLine(nullptr, 1, nullptr)) return;
    ++result.changedLines;
    result.removedVertices += count - std::int64_t(kept.size());
    // Must be asked before the replacement, since the comparison needs the original line still in
    // the project.
    const bool active = m_project.GetActiveLine() == line;
    KxCoorLine* thinned = copy.get();
    // Ownership of the copy passes to the project and the line handed back is deleted here. The
    // raw pointer was taken beforehand because the unique_ptr is empty after release().
    delete m_project.ReplaceLine(index, copy.release(), -1, 1);
    if (active) m_project.ActivateLine(thinned);
}

std::int64_t KxReduceLines::DeleteFreePoints(const std::vector<std::int64_t>& dropped)
{
    KxPointUsers users(m_project);
    const std::vector<std::int64_t> free = users.FreePoints(dropped);
    if (free.empty()) return 0;
    const QString kept = KxPointUsers::KeptText(users.PointUsers(dropped), false);
    QString text = kxw::Format(QStringLiteral("%Id ausgedünnte Punkte werden von keiner Linie mehr verwendet. Sollen "
                                              "sie aus dem Projekt gelöscht werden?"),
                               std::int64_t(free.size()));
    if (!kept.isEmpty()) text += QStringLiteral("\n") + kept;
    // Only the answer 1, the first button, goes on to delete; any other answer returns -1, which
    // Run reports as 0 deleted points.
    if (m_feedback.Ask(kxreducelines::kModule, 0, kxreducelines::kQuestionPicture, 0,
                       text + QStringLiteral("|&Löschen|&Behalten")) != 1)
        return -1;
    std::int64_t deleted = 0;
    // Going from the back, the removal of a point cannot shift those still to come if the indices
    // ascend. Only successful removals are counted, so the result can be smaller than the number
    // offered in the question.
    for (auto it = free.rbegin(); it != free.rend(); ++it)
        if (m_project.ReplacePoint(*it, nullptr, -1, 1, nullptr, nullptr, nullptr, m_feedback)) ++deleted;
    return deleted;
}

KxReduceLines::Result KxReduceLines::Run(const std::vector<std::int64_t>& lines, double tolerance, bool deletePoints)
{
    Result result;
    // Opened before the first line changes so that it spans the thinning and the deletion; a
    // stopped run leaves without reaching Close().
    KxLineTaskGroup group(m_project);
    std::vector<std::int64_t> dropped;
    for (size_t k = 0; k < lines.size(); ++k) {
        // The share counts the lines already finished: four lines report 0, 25, 50 and 75. An
        // empty list never enters the loop, so there is no division by zero.
        if (!m_feedback.Progress(100.0 * double(k) / double(lines.size()))) {
            m_feedback.EndProgress();
            return Result{0, 0, 0, true};
        }
        ThinLine(lines[k], tolerance, dropped, result);
    }
    m_feedback.EndProgress();
    // Waits until every line is thinned, because a point dropped from one line may still be a
    // vertex of a line that comes later in the list.
    if (deletePoints && !dropped.empty()) result.deletedPoints = std::max<std::int64_t>(DeleteFreePoints(dropped), 0);
    group.Close();
    return result;
}
