/*
 * Selects or retypes project points by way of polylines. The selection methods hand each line to
 * the project and judge from the returned counts whether to report that nothing was done, while
 * CastLinePoints first collects a line's points through VertexPoints and then sets their type.
 * Null entries in the line lists are skipped throughout. The project and the feedback are held by
 * reference and must outlive the object.
 */
#include "ptselect/KxLinePointTasks.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxObjectTypePro.h"
#include "objects/KxObjectType.h"
#include "ptselect/KxCorridorSelection.h"
#include "utilities/KxFeedback.h"

namespace kxlinepointtasks
{
const QString kModule = QStringLiteral("CoorEdit");
constexpr unsigned kErrorPicture = 1095;
constexpr unsigned kNothingPicture = 1050;
constexpr unsigned kNothingDoneText = 1004;
} // namespace kxlinepointtasks

KxLinePointTasks::KxLinePointTasks(KxCoorBase& base, KxFeedback& feedback, unsigned helpId)
    : m_base(base), m_feedback(feedback), m_nHelpId(helpId)
{}

void KxLinePointTasks::NothingDone()
{
    m_feedback.Ask(kxlinepointtasks::kModule, 0, kxlinepointtasks::kNothingPicture, 0,
                   kxlinepointtasks::kNothingDoneText);
}

// Only withAll 1 includes the ends; other values leave them out. Five vertices then give vertices
// 1 to 3, and two give none because first equals end.
std::vector<std::int64_t> KxLinePointTasks::VertexPoints(const KxCoorLine& line, int withAll)
{
    const std::int64_t vertices = line.GetVertexCount();
    const std::int64_t first = withAll == 1 ? 0 : 1;
    const std::int64_t end = withAll == 1 ? vertices : vertices - 1;
    std::vector<std::int64_t> points;
    for (std::int64_t n = first; n < end; ++n) {
        const std::int64_t point = line.GetIndexOfVertex(n);
        // A vertex with a negative point index is left out, so the result can be shorter than the
        // vertex range.
        if (point >= 0) points.push_back(point);
    }
    return points;
}

int KxLinePointTasks::SelectOnLines(const std::vector<KxCoorLine*>& lines, int withAll, int select)
{
    int handled = 0;
    for (KxCoorLine* line : lines) {
        if (!line) continue;
        m_base.SelectPointsOnLine(line, withAll == 1 ? 1 : 0, select ? 1 : 0);
        ++handled;
    }
    if (handled == 0) NothingDone();
    return handled;
}

// The sum adds up running totals, not newly selected points: totals of 8 and then 10 after two
// lines give 18. Callers can rely on it only as zero or not zero.
std::int64_t KxLinePointTasks::SelectInLines(const std::vector<KxCoorLine*>& lines, int select)
{
    if (lines.empty()) {
        m_feedback.Ask(kxlinepointtasks::kModule, m_nHelpId, kxlinepointtasks::kErrorPicture, 0,
                       unsigned(KxCorridorSelection::kNoRowText));
        return 0;
    }
    std::int64_t sum = 0;
    bool changed = false;
    for (KxCoorLine* line : lines) {
        if (!line) continue;
        // Read anew for each line, so that a change by one line is noticed even if a later line
        // changes nothing.
        const std::int64_t before = m_base.GetSelPointCount();
        const std::int64_t after = m_base.SelectPoints(line, kRingTolerance, select ? 1 : 0, m_feedback);
        sum += after;
        changed = changed || after != before;
    }
    // The count of selected points alone would call a deselection that cleared the last marks a failure.
    if (sum > 0) return sum;
    if (!select && changed) return 1;
    NothingDone();
    return 0;
}

std::int64_t KxLinePointTasks::CastLinePoints(const std::vector<KxCoorLine*>& lines, int withAll)
{
    std::int64_t changes = 0;
    // The group must be closed again, so the loop skips a line with continue and never returns
    // early.
    m_base.StartUndoGroup(0, 0);
    for (KxCoorLine* line : lines) {
        if (!line) continue;
        const std::vector<std::int64_t> points = VertexPoints(*line, withAll);
        const std::int64_t entry = line->GetObjType();
        // A line whose type index is outside the project's type table has no type to pass on.
        if (points.empty() || entry < 0 || entry >= m_base.GetObjTypeCount()) continue;
        tag_OBJINFO info;
        info.pObjType = m_base.GetObjType(entry)->GetObjectType();
        // Counts points per line, so a point shared by two lines is counted twice.
        if (m_base.SetPointInfo(points, info, 1)) changes += static_cast<std::int64_t>(points.size());
    }
    m_base.CloseUndoGroup();
    return changes;
}
