/*
 * Keeps the points and the pipes of several survey epochs side by side, with epoch number e
 * meaning the same project in both tables. TakeEpochs sets the epochs and empties the pipe table;
 * BuildPointTable then matches the points and builds the pipes from those epochs, and the row
 * queries read what it left. The path extents collect one stop per epoch that has data and leave
 * the summing to KxEpochVectorDiagrams. CheckExtents needs only the epochs, since it reads the
 * projects' point arrays, while HasPlanSpread looks at the matched table points.
 */
#include "pipecomp/KxPipeComparison.h"

#include "api/KxPipeFace.h"
#include "api/KxProject.h"
#include "deformation/KxEpochVectorDiagrams.h"
#include "geometry/KxRect.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kxpipecomparison
{
struct PipeCompString
{
    unsigned id;
    const char* text;
};

// Where a text has two %s, the first takes the list of project names and the second the first
// project's name; CheckExtents passes them in that order, so a reworded text must keep it.
const PipeCompString kPipeCompStrings[] = {
    {28951, "No points nor pipe displacements were found that exist in all the selected projects.\n\nPlease try to "
            "restrict the selection of projects."},
    {28965, "The elevation ranges in the projects\n\n%s\ndo not overlap with the range of the first project %s. Hence "
            "it is not suitable to compare the elevations.\n\nPlease revise the elevation ranges of the projects "
            "listed above."},
    {28966, "The plan coordinate ranges in the projects\n\n%s\ndo not overlap with the range of the first project %s. "
            "Hence it is not suitable to compare the plan coordinates.\n\nPlease revise the plan coordinate ranges of "
            "the projects listed above."},
    {28967, "The spatial coordinate ranges in the projects\n\n%s\ndo not overlap with the range of the first project "
            "%s. Hence it is not suitable to compare the spatial coordinates.\n\nPlease revise the spatial coordinate "
            "ranges of the projects listed above."},
};

/// A coordinate range per axis (plan: east and north; height: one axis).
struct ExtentRange
{
    double low[2] = {0, 0};
    double high[2] = {0, 0};
};

/// The first epoch's range as the others must meet it: a side narrower than 5 mm widened by 0.5 m at both ends,
/// then the whole enlarged by a thousandth about its centre.
ExtentRange Tolerant(ExtentRange r, int axes)
{
    // Example: 10.000 to 10.002 is narrower than 5 mm and becomes 9.5 to 10.502; the centre is
    // 10.001 and the half width 0.501 x 1.001 = 0.501501, giving 9.499499 to 10.502501. Without
    // the widening, a project with a single height would be met only by ranges that contain almost
    // exactly that height.
    for (int a = 0; a < axes; ++a) {
        if (r.high[a] - r.low[a] < 0.005) {
            r.low[a] -= 0.5;
            r.high[a] += 0.5;
        }
        // Both values are taken before either bound is overwritten, as each depends on the old low
        // and high.
        const double centre = (r.low[a] + r.high[a]) / 2, half = (r.high[a] - r.low[a]) / 2 * 1.001;
        r.low[a] = centre - half;
        r.high[a] = centre + half;
    }
    return r;
}

/// Edges that touch count as overlap.
bool Meets(const ExtentRange& a, const ExtentRange& b, int axes)
{
    // A gap along one axis is enough to separate the ranges, so plan boxes must overlap in both
    // axes.
    for (int k = 0; k < axes; ++k)
        if (a.low[k] > b.high[k] || b.low[k] > a.high[k]) return false;
    return true;
}

ExtentRange PlanRange(KxProject& project)
{
    KxRect box;
    project.GetPointArray()->GetMinMaxBox(&box, 1);
    ExtentRange r;
    r.low[0] = box.left;
    r.low[1] = box.bottom;
    r.high[0] = box.right;
    r.high[1] = box.top;
    return r;
}

// Fills axis 0 only; axis 1 stays at 0 to 0, so callers pass an axis count of 1 with it.
ExtentRange HeightRange(KxProject& project)
{
    ExtentRange r;
    project.GetPointArray()->GetMinMaxHeight(&r.low[0], &r.high[0]);
    return r;
}
} // namespace kxpipecomparison

KXW_REGISTER_RESOURCES(KxPipeComparison)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxpipecomparison::PipeCompString& s : kxpipecomparison::kPipeCompStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

KxPipeComparison::KxPipeComparison(std::vector<KxProject*> projects, KxFeedback& feedback)
    : m_feedback(feedback), m_points(std::move(projects), feedback)
{
    // The points and lines that make up a pipe are the pipe's, not survey points to compare.
    m_points.SetExcluded([](KxProject& project, std::int64_t index) { return KxPipeFace::IsPipePoint(project, index, 0); },
                         [](KxProject& project, std::int64_t line) { return KxPipeFace::IsPipeLine(project, line); });
}

KxPipeComparison::~KxPipeComparison() = default;

// The pipe table is emptied first because its columns stand for the old epochs. It stays empty,
// even when BuildEpochs fails, until BuildPointTable runs again.
int KxPipeComparison::TakeEpochs(const std::vector<KxEpochRow>& rows)
{
    m_pipes.Clear();
    return m_points.BuildEpochs(rows);
}

// Takes effect with the next BuildPointTable; a table already built is left as it is.
void KxPipeComparison::SetIncludeAll(bool all)
{
    m_includeAll = all;
}

void KxPipeComparison::SetVectorUnits(int dimension, int lengthUnit, int timeUnit)
{
    m_vectorDimension = dimension;
    m_vectorUnit = lengthUnit;
    m_timeUnit = timeUnit;
}

int KxPipeComparison::BuildPointTable(int mask)
{
    // Stored before the matching, so GetDimension reports this mask even when the build ends with
    // 0.
    m_mask = mask;
    m_points.SetAllPoints(m_includeAll);
    // A table without rows is no failure here: the pipes may still be compared.
    m_points.MatchPoints(mask);
    // Collected in epoch order, which makes pipe column e belong to epoch e. GetFirstPipe and
    // GetPreviousPipe rely on this when they turn a pipe column into a project.
    std::vector<KxProject*> epochs;
    for (int e = 0; e < m_points.GetCount(1); ++e)
        epochs.push_back(m_points.GetProject(e, 1));
    m_pipes.Build(epochs);
    if (m_points.GetRowCount() == 0 && m_pipes.GetPipeCount() == 0) {
        m_feedback.Ask(QStringLiteral("DefoDlg"), 0, 0, 0, 28951u);
        return 0;
    }
    return 1;
}

QString KxPipeComparison::GetPipeName(int row) const
{
    return m_pipes.GetPipeName(row);
}

KxPipeFace* KxPipeComparison::GetPipe(int epoch, int row) const
{
    return m_pipes.GetPipe(epoch, row);
}

KxPipeFace* KxPipeComparison::GetFirstPipe(int row, KxProject** project) const
{
    if (project) *project = nullptr;
    // The search order is simply 0, 1, 2, ..., so the pipe found is the earliest in time, and
    // found is directly usable as an epoch number.
    std::vector<int> epochs(static_cast<std::size_t>(m_pipes.GetProjectCount()));
    for (std::size_t e = 0; e < epochs.size(); ++e)
        epochs[e] = static_cast<int>(e);
    int found = -1;
    KxPipeFace* pipe = m_pipes.GetFirstPipe(row, epochs, &found);
    if (project && found >= 0) *project = m_points.GetProject(found, 1);
    return pipe;
}

KxProject* KxPipeComparison::GetPreviousPipe(int row, int epoch, KxPipeFace** pipe) const
{
    if (pipe) *pipe = nullptr;
    // The clamp lets a caller pass an epoch beyond the end: with 4 epochs, 9 starts the search at
    // epoch 3. Epoch 0 has nothing before it, so the loop does not run and the result is null.
    for (int e = std::min(epoch, m_pipes.GetProjectCount()) - 1; e >= 0; --e)
        if (KxPipeFace* found = GetPipe(e, row)) {
            if (pipe) *pipe = found;
            return m_points.GetProject(e, 1);
        }
    return nullptr;
}

bool KxPipeComparison::IsPipeLineSelected(int epoch, int row) const
{
    if (!GetPipe(epoch, row)) return false;
    const KxProject& project = *m_points.GetProject(epoch, 1);
    const QString name = GetPipeName(row);
    // The first line of that name decides and ends the search, even if a later line with the same
    // name is selected. A pipe without a line of its name counts as not selected.
    for (std::int64_t line = 0; line < project.GetLineCount(0); ++line)
        if (project.GetLineName(line) == name) return project.IsSelLine(line) != 0;
    return false;
}

int KxPipeComparison::GetShiftPosition(int record, KxPipeFace& pipe, KxPipeFace* base, double out[3], int type,
                                       const double* angle) const
{
    if (!base) return pipe.GetShiftPoint(record, out, type, angle);
    // The record's station and three shifts are read from its own pipe and then applied to the
    // base pipe's geometry. This puts the records of different epochs on one common geometry, so
    // that their positions can be compared.
    double station = 0, shifts[3] = {0, 0, 0};
    if (!pipe.GetShift(record, &station, &shifts[0], &shifts[1], &shifts[2], 1, m_feedback)) return 0;
    return base->GetShiftPointAt(station, shifts, out, type, angle);
}

int KxPipeComparison::CheckExtents(int mask, unsigned helpId)
{
    using namespace kxpipecomparison;
    const int epochs = m_points.GetCount(1);
    if (epochs == 0) return 1;
    QString list;
    // Only the first epoch's range is enlarged; the later ones are compared as they are. A single
    // epoch therefore has nothing to fail against and passes.
    auto listOutside = [this, epochs, &list](ExtentRange (*rangeOf)(KxProject&), int axes) {
        const ExtentRange first = Tolerant(rangeOf(*m_points.GetProject(0, 1)), axes);
        for (int e = 1; e < epochs; ++e) {
            KxProject& project = *m_points.GetProject(e, 1);
            if (!Meets(first, rangeOf(project), axes)) list += project.GetName(0) + u'\n';
        }
    };
    // Mask 7 runs both tests, 3 only the plan test and 4 only the height test.
    if (mask & 3) listOutside(&PlanRange, 2);
    if (mask & 4) listOutside(&HeightRange, 1);
    if (list.isEmpty()) return 1;
    const unsigned text = mask == 7 ? 28967 : mask == 3 ? 28966 : 28965;
    m_feedback.Ask(QStringLiteral("DefoDlg"), helpId, 0, 0, text, list, m_points.GetProject(0, 1)->GetName(0));
    return 0;
}

bool KxPipeComparison::HasPlanSpread() const
{
    const std::int64_t rows = m_points.GetRowCount();
    // Each epoch is measured on its own, and one narrow epoch is enough for false. Points at (0,
    // 0) and (3, 4) span 5 m; a single table point spans 0 and fails. An epoch holding no table
    // point is passed over.
    for (int e = 0; e < m_points.GetCount(1); ++e) {
        KxProject* project = m_points.GetProject(e, 1);
        double low[2] = {1e100, 1e100}, high[2] = {-1e100, -1e100};
        bool any = false;
        for (std::int64_t r = 0; r < rows; ++r) {
            const std::int64_t index = m_points.GetPointIndex(r, e);
            if (index < 0) continue;
            double x = 0, y = 0;
            KxEpochSet::GetPoint(project, index, &x, &y, nullptr);
            low[0] = std::min(low[0], x), low[1] = std::min(low[1], y);
            high[0] = std::max(high[0], x), high[1] = std::max(high[1], y);
            any = true;
        }
        if (any && std::hypot(high[0] - low[0], high[1] - low[1]) < 0.001) return false;
    }
    return true;
}

KxRect KxPipeComparison::GetPointPathExtent(std::int64_t row, bool height) const
{
    std::vector<KxEpochVectorDiagrams::PathStop> stops;
    for (int e = 0; e < m_points.GetCount(1); ++e) {
        const std::int64_t index = m_points.GetPointIndex(row, e);
        // A missing epoch leaves no stop, so the next change spans the gap: a point seen in epochs
        // 0 and 2 gives one displacement over the whole time between them.
        if (index < 0) continue;
        KxProject* project = m_points.GetProject(e, 1);
        KxEpochVectorDiagrams::PathStop stop{{0, 0, 0}, project->GetTime()};
        KxEpochSet::GetPoint(project, index, &stop.at[0], &stop.at[1], &stop.at[2]);
        stops.push_back(stop);
    }
    return KxEpochVectorDiagrams::GetPathExtent(stops, {m_vectorDimension, m_vectorUnit, m_timeUnit}, height);
}

KxRect KxPipeComparison::GetPipePathExtent(int row, bool height) const
{
    std::vector<KxEpochVectorDiagrams::PathStop> stops;
    KxPipeFace* base = GetFirstPipe(row, nullptr);
    // The base stays the pipe of the first epoch for all stops. Without one the loop is skipped
    // and the extent is that of an empty path.
    for (int e = 0; base && e < m_points.GetCount(1); ++e) {
        KxPipeFace* pipe = GetPipe(e, row);
        KxEpochVectorDiagrams::PathStop stop{{0, 0, 0}, m_points.GetProject(e, 1)->GetTime()};
        if (pipe && GetShiftPosition(0, *pipe, base, stop.at, 1, nullptr)) stops.push_back(stop);
    }
    return KxEpochVectorDiagrams::GetPathExtent(stops, {m_vectorDimension, m_vectorUnit, m_timeUnit}, height);
}
