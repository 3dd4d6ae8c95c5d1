// KxExplodeLines: project lines into two-vertex segment lines.

#include "polytasks/KxExplodeLines.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "platform/KxFormat.h"
#include "polytasks/KxLineTaskGroup.h"
#include "polytasks/KxPointUsers.h"
#include "utilities/KxFeedback.h"

// Splits project lines into one line per segment and can then remove the sources. Run goes through
// the given indices inside one task group, AppendSegments adds what Segment builds, and
// RemoveLines deletes afterwards. Because new lines are appended and deletion waits until the end,
// the given indices stay valid throughout the loop.
KxExplodeLines::KxExplodeLines(KxCoorBase& project, KxFeedback& feedback) : m_project(project), m_feedback(feedback) {}

std::unique_ptr<KxCoorLine> KxExplodeLines::Segment(KxCoorLine& line, std::int64_t k)
{
    if (k < 1 || k >= line.GetVertexCount()) return nullptr;
    std::unique_ptr<KxCoorLine> segment(line.CopyLine(0, 0, 1));
    if (!segment) return nullptr;
    // The copy brings the line's information along; its vertices are cleared next and replaced by
    // two existing project points, so no points are created.
    segment->SetName(kxw::Format(QStringLiteral("%s_%Id"), line.GetName(0), k));
    segment->RemoveAll();
    segment->AddPoint(line.GetIndexOfVertex(k - 1));
    // An arc's radius is kept at its start vertex, so it is added between the two points.
    if (line.HasRadius(k - 1)) segment->AddRadius(line.GetRadiusOfVertex(k - 1), line.GetArcTypeOfVertex(k - 1));
    segment->AddPoint(line.GetIndexOfVertex(k));
    if (!segment->EndLine(nullptr, 1, nullptr)) return nullptr;
    return segment;
}

std::int64_t KxExplodeLines::AppendSegments(KxCoorLine& line)
{
    std::int64_t made = 0;
    for (std::int64_t k = 1; k < line.GetVertexCount(); ++k) {
        std::unique_ptr<KxCoorLine> segment = Segment(line, k);
        if (!segment) continue;
        // A line with 4 vertices gives k = 1 to 3, hence three appended lines.
        delete m_project.ReplaceLine(-1, segment.release(), -1, 1);
        ++made;
    }
    return made;
}

std::int64_t KxExplodeLines::RemoveLines(const std::vector<std::int64_t>& exploded, Result& result)
{
    // Both queries run before the first deletion, while the indices in exploded still match the
    // project. Walking the ascending list backwards keeps the remaining indices valid.
    KxPointUsers users(m_project);
    const std::vector<std::int64_t> free = users.FreeLines(exploded);
    result.keptText = KxPointUsers::KeptText(users.LineUsers(exploded), true);
    std::int64_t removed = 0;
    for (auto it = free.rbegin(); it != free.rend(); ++it) {
        m_project.DeleteLine(*it, 1);
        ++removed;
    }
    return removed;
}

KxExplodeLines::Result KxExplodeLines::Run(const std::vector<std::int64_t>& lines, bool deleteLines)
{
    Result result;
    KxLineTaskGroup group(m_project);
    std::vector<std::int64_t> exploded;
    for (size_t k = 0; k < lines.size(); ++k) {
        if (!m_feedback.Progress(100.0 * double(k) / double(lines.size()))) {
            m_feedback.EndProgress();
            // A fresh result drops the counts gathered so far, and returning before Close leaves
            // the group unfinished, which takes the appended segments back.
            Result stopped;
            stopped.stopped = true;
            return stopped;
        }
        KxCoorLine* line = m_project.GetLine(lines[k]);
        if (!line || line->GetVertexCount() <= 2) continue;
        const std::int64_t made = AppendSegments(*line);
        // A line that gave no segment is not recorded as exploded and so cannot be deleted.
        if (made < 1) continue;
        exploded.push_back(lines[k]);
        ++result.explodedLines;
        result.segments += made;
    }
    m_feedback.EndProgress();
    if (deleteLines && !exploded.empty()) result.removedLines = RemoveLines(exploded, result);
    group.Close();
    return result;
}
