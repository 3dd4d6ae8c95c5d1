// KxParallelBuilder: heights, distances, names and the undoable building of parallel lines.

#include "linecons/KxParallelBuilder.h"

#include "api/KxProject.h"
#include "files/KxFileName.h"
#include "api/KxParallelSource.h"

#include <cmath>

namespace kxparallelbuilder
{
// Turns each source line into one or more new polylines, with the settings deciding distance,
// heights and names. Build opens the undo group, takes a name per line and hands the line to
// BuildLine, which asks the KxParallelSource for the offset vertices, adds a project point for
// each and joins them section by section. The name masks are state that moves on from point to
// point and line to line, so the order of the calls decides the names. Build works on a copy of
// the settings and gives the masks back only when the whole run has succeeded.
constexpr double kMinSlope = 0.00001;
constexpr double kArcBulge = 1e-16;

bool IsSet(double value)
{
    // kUnset is 1e100, so the limit of 1e99 separates it from real values without an exact
    // comparison. NaN fails the test too and counts as not set.
    return std::fabs(value) < 1e99;
}

/// The first occurrence of the placeholder replaced by the text.
QString ReplaceFirst(QString text, QChar placeholder, const QString& by)
{
    const qsizetype at = text.indexOf(placeholder);
    if (at >= 0) text.replace(at, 1, by);
    return text;
}

/// The text as a field of 16 characters keeps it: its last 16 characters, without the blanks at its ends.
QString InField(const QString& text)
{
    // The second trim is needed because the cut to 16 characters can itself begin at a blank
    // inside the text.
    return text.trimmed().right(KxParallelBuilder::kNameLength).trimmed();
}
} // namespace kxparallelbuilder

KxParallelBuilder::KxParallelBuilder(KxProject& project, KxParallelSource& source, KxFeedback& feedback)
    : m_project(project), m_source(source), m_feedback(feedback)
{}

double KxParallelBuilder::PointHeight(const Settings& settings, double vertexHeight)
{
    using namespace kxparallelbuilder;
    switch (settings.mode) {
    case kFixed:
        return settings.noElevation ? kUnset : settings.elevation;
    case kDelta:
    case kSlope:
    case kSlopeDelta:
        // The three modes with a difference only add delta here. For the slope modes delta must
        // therefore already hold the height difference, as slope and distance are not looked at.
        // An unset source height stays unset instead of becoming 1e100 plus delta.
        return IsSet(vertexHeight) ? vertexHeight + settings.delta : kUnset;
    default:
        return IsSet(vertexHeight) ? vertexHeight : kUnset;
    }
}

bool KxParallelBuilder::SlopeDistance(double delta, double slope, bool left, double* distance)
{
    // Leaves before the division and before distance is written, so the caller keeps its old value
    // for a nearly level slope.
    if (std::fabs(slope) <= kxparallelbuilder::kMinSlope) return false;
    // A difference of 0.5 m at a slope of 0.02 gives 25 m, or -25 m to the left. The signs of
    // delta and slope have no influence on the side.
    const double magnitude = std::fabs(delta / slope);
    *distance = left ? -magnitude : magnitude;
    return true;
}

double KxParallelBuilder::MatchSign(double edited, double other)
{
    // With edited 5 and other -2 the result is -5. A zero on either side has no sign to match, so
    // edited is returned as it is.
    return (edited < 0.0) != (other < 0.0) && edited != 0.0 && other != 0.0 ? -edited : edited;
}

bool KxParallelBuilder::IncrementField(QString& name)
{
    QString field = name.trimmed().right(kNameLength);
    // The name is set to the right of a field of exactly 16 characters: "P9" gets 14 blanks in
    // front. IncrementName works on the raw buffer with that length, so the padding must not be
    // left out, and the blanks give a carry room on the left.
    field = QString(kNameLength - field.size(), u' ') + field;
    if (IncrementName(field.data(), kNameLength) <= 0) return false;
    name = field.trimmed();
    return true;
}

QString KxParallelBuilder::NextLineName(QString& mask, const QString& sourceName)
{
    using namespace kxparallelbuilder;
    // Only the first "*" is replaced and the mask is kept: "*l" with the source line "A1" gives
    // "A1l".
    if (mask.contains(u'*')) return InField(ReplaceFirst(mask, u'*', sourceName.trimmed()));
    // The name is read before the mask counts up, so the first new line gets the mask itself as
    // its name.
    const QString name = InField(mask);
    IncrementField(mask);
    return name;
}

QString KxParallelBuilder::NextPointName(QString& mask, const QString& lineName, const QString& vertexName,
                                         bool* advanced)
{
    using namespace kxparallelbuilder;
    const QString name =
        InField(ReplaceFirst(ReplaceFirst(mask, u'?', lineName.trimmed()), u'*', vertexName.trimmed()));
    // A mask with "*" takes its names from the vertices, so it is neither counted up nor reported
    // as advanced.
    if (mask.contains(u'*')) return name;
    if (!IncrementField(mask)) {
        // A mask that cannot be counted up gives way to the name it made, counted up.
        QString next = name;
        IncrementField(next);
        mask = next;
    }
    if (advanced) *advanced = true;
    return name;
}

double KxParallelBuilder::LineDistance(std::int64_t line, const Settings& settings) const
{
    if (!settings.correction) return settings.distance;
    double offset = 0.0;
    if (settings.mode == kFixed) {
        const double mean = m_source.MeanElevation(line);
        // The offset is the fixed height above the line's mean height: 500 m with a mean of 480 m
        // gives 20 m. Without a mean height the offset is 0.
        offset = kxparallelbuilder::IsSet(mean) ? settings.elevation - mean : 0.0;
    } else if (settings.mode != kOriginal) {
        offset = settings.delta;
    }
    return m_source.ReduceDist(line, settings.distance, 1, offset);
}

KxParallelBuilder::Outcome KxParallelBuilder::Build(const std::vector<std::int64_t>& lines, Settings& settings)
{
    Outcome outcome;
    // With no lines or no undo group the outcome is empty but not failed, and the masks stay as
    // they were.
    if (lines.empty() || !m_project.StartUndoGroup(0, 0)) return outcome;
    Settings run = settings;
    int answer = 0;
    for (const std::int64_t line : lines) {
        // The name is taken before BuildLine decides whether the line can be built, so a skipped
        // line has already used up its count.
        const QString name = NextLineName(run.lineMask, m_project.GetLineName(line));
        if (BuildLine(line, name, run, outcome, &answer) == LineResult::kFailed) {
            outcome.failed = true;
            break;
        }
    }
    // The group has to be closed before UndoLastGroup below can take it back as the last one.
    m_project.CloseUndoGroup();
    if (!outcome.failed) {
        settings.lineMask = run.lineMask;
        settings.pointMask = run.pointMask;
        return outcome;
    }
    // Only a group that recorded something is undone; an empty one would take the user's previous step.
    if (outcome.points > 0 || outcome.lines > 0) m_source.UndoLastGroup();
    outcome.lines = 0;
    outcome.points = 0;
    return outcome;
}

KxParallelBuilder::LineResult KxParallelBuilder::BuildLine(std::int64_t line, const QString& name, Settings& settings,
                                                           Outcome& outcome, int* answer)
{
    using namespace kxparallelbuilder;
    // Every reason to skip the line is checked before the first point is added, so a skipped line
    // leaves nothing in the project.
    if (m_source.DeclinesReverseLegs(line, m_feedback)) return LineResult::kSkipped;
    const double distance = LineDistance(line, settings);
    if (!m_source.CanParallel(line, distance)) return LineResult::kSkipped;
    std::vector<tagPOLYVERTEX> vertices;
    std::vector<std::int64_t> sourcePoints;
    KxParallelSource::Parallel parallel;
    if (!m_source.LineVertices(line, vertices, sourcePoints) || !m_source.CalcParallel(vertices, distance, parallel) ||
        parallel.vertices.empty())
        return LineResult::kSkipped;
    if (parallel.starts.empty()) parallel.starts.push_back(0);
    if (settings.useLineType && !m_source.KnowsObjectType(settings.lineType)) return LineResult::kSkipped;
    const QString lineName = m_project.GetLineName(line).trimmed();
    const std::size_t count = parallel.vertices.size();
    for (std::size_t s = 0; s < parallel.starts.size(); ++s) {
        const auto from = static_cast<std::size_t>(parallel.starts[s]);
        // A section ends before the start of the next one: starts 0 and 4 with 10 vertices give
        // the vertices 0 to 3 and 4 to 9.
        const std::size_t to =
            s + 1 < parallel.starts.size() ? static_cast<std::size_t>(parallel.starts[s + 1]) : count;
        const QString maskBefore = settings.pointMask;
        bool advanced = false;
        std::vector<std::int64_t> points;
        std::vector<double> bulges;
        for (std::size_t k = from; k < to; ++k) {
            const tagPOLYVERTEX& v = parallel.vertices[k];
            // The last vertex of a section of at least three vertices that falls on the first one
            // reuses its point, so that the line closes without a second point at the same place.
            // No segment leaves it, hence the bulge of 0.
            if (k + 1 == to && k > from + 1 && !points.empty() &&
                std::hypot(v.x - parallel.vertices[from].x, v.y - parallel.vertices[from].y) <=
                    settings.closeTolerance) {
                points.push_back(points.front());
                bulges.push_back(0.0);
                continue;
            }
            // A vertex without a valid source index keeps -1 and so gets an empty vertex name and,
            // unless a point type is chosen, the default object type.
            const std::int64_t src = k < parallel.sources.size() ? parallel.sources[k] : -1;
            const std::int64_t sourcePoint =
                src >= 0 && std::size_t(src) < sourcePoints.size() ? sourcePoints[std::size_t(src)] : -1;
            const QString vertexName = sourcePoint >= 0 ? m_project.GetPointName(sourcePoint, 0) : QString();
            const QString pointName = NextPointName(settings.pointMask, lineName, vertexName, &advanced);
            const double height = PointHeight(settings, v.z);
            tag_OBJINFO info;
            if (settings.usePointType)
                info = settings.pointType;
            else if (sourcePoint >= 0)
                info = m_project.GetPointObjInfo(sourcePoint);
            // An unset height is replaced by 0.0, so that the value 1e100 never reaches the
            // project as a coordinate.
            const bool withHeight = IsSet(height);
            const std::int64_t index = m_project.AddTaskPoint(pointName, KxPoint3D(v.x, v.y, withHeight ? height : 0.0),
                                                              withHeight ? 7u : 3u, info, answer, m_feedback);
            if (index < 0) {
                outcome.refused = pointName;
                return LineResult::kFailed;
            }
            ++outcome.points;
            points.push_back(index);
            bulges.push_back(std::fabs(v.bulge) > kArcBulge ? v.bulge : 0.0);
        }
        // A mask with "?" starts again from its old count, since the line name already tells the
        // points of different lines apart.
        if (settings.pointMask.contains(u'?') || !advanced) settings.pointMask = maskBefore;
        if (points.size() < 2) break;
        const std::int64_t added =
            m_source.AddLine(line, name, settings.useLineType ? &settings.lineType : nullptr, points, bulges);
        // The answer -2 only ends this line, while any other negative answer fails the run and
        // makes Build undo it.
        if (added == -2) break;
        if (added < 0) {
            outcome.refused = name;
            return LineResult::kFailed;
        }
        ++outcome.lines;
    }
    return LineResult::kBuilt;
}
