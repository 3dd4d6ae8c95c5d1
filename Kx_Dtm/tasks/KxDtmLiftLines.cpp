/*
 * Turns project polylines into new ones that carry the heights of a terrain model. For each line,
 * PlanLine makes a temporary alignment, gets a profile along it from the model facade and merges
 * the line's vertices with the profile points into a Plan, using one cursor that only moves
 * forward. The Plan marks points still to be created with negative numbers; AddPoints turns these
 * into project indices, and only then can AddLine write the polyline. Run does this in one undo
 * group and deletes old lines last, because the caller's line indices must stay valid until then.
 */
#include "tasks/KxDtmLiftLines.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "facade/KxDtmFacade.h"
#include "tasks/KxEditLockRelease.h"
#include "files/KxFileName.h"
#include "points/KxPointArray.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace kxdtmliftlines
{
/// The name of the temporary alignment along a line.
const QString kAxisName = QStringLiteral("Test");
/// The offsets (m) within which a vertex is looked for on the alignment.
constexpr double kOffsetWindow = 5.0;
/// An interval below this (m) is replaced by kDefaultInterval.
constexpr double kMinInterval = 0.001;
// Keeps a zero or tiny interval from the options from making ProfileStations divide by zero or
// produce a flood of stations.
constexpr double kDefaultInterval = 0.1;
/// An existing point within this (m, widened by the core tolerances) in plan and height is taken.
constexpr double kNearPoint = 0.001;
/// The point of the vertex that closes a line: the new line's first vertex.
constexpr std::int64_t kFirstVertex = -2;
/// The validity of a new point: position and height.
constexpr std::uint32_t kNewValidity = 7;
/// The mode of the point adds: a name that exists is taken again (unique names are off meanwhile).
constexpr int kAddAnyway = 1;

/// Core setting 50 (unique point names) off while it lives, as it was afterwards.
class UniqueNamesOff
{
public:
    // The old value is read in the initializer list, so it is saved before the body overwrites the
    // setting.
    explicit UniqueNamesOff(KxCoreServices& services)
        : m_services(services), m_previous(services.GetSetting(KxCoreServices::kUnique))
    {
        m_services.SetSetting(0, KxCoreServices::kUnique);
    }
    ~UniqueNamesOff() { m_services.SetSetting(m_previous, KxCoreServices::kUnique); }
    UniqueNamesOff(const UniqueNamesOff&) = delete;
    UniqueNamesOff& operator=(const UniqueNamesOff&) = delete;

private:
    KxCoreServices& m_services;
    int m_previous;
};

/// The text replaced at the first occurrence of the placeholder only.
QString ReplaceFirst(QString text, QChar placeholder, const QString& by)
{
    // Exactly one character is replaced, so a second placeholder in the text stays as a literal
    // character.
    const qsizetype at = text.indexOf(placeholder);
    if (at >= 0) text.replace(at, 1, by);
    return text;
}

bool HasHeight(const KxProject& project, std::int64_t point)
{
    // Without the height bit the stored z means nothing, so callers test this before they compare
    // heights.
    return (project.GetPointValidity(point) & KxPointArray::kHeight) != 0;
}
} // namespace kxdtmliftlines

KxDtmLiftLines::KxDtmLiftLines(KxProject& project, KxDtmFacade& dtm, const KxDtmLiftOptions& options,
                               KxCoreServices& services, KxFeedback& feedback)
    : m_project(project), m_dtm(dtm), m_options(options), m_services(services), m_feedback(feedback)
{
    // Both tolerances are read once here; a change of the core settings later does not reach this
    // object.
    m_positionTolerance = services.GetTolerance(0, 0);
    m_heightTolerance = services.GetTolerance(1, 0);
}

// ---- Names ----------------------------------------------------------------------------------------------------

bool KxDtmLiftLines::HasPlaceholder(const QString& pattern)
{
    return pattern.contains(u'*') || pattern.contains(u'#');
}

QString KxDtmLiftLines::Advance(const QString& pattern, long long counter)
{
    // A pattern with a placeholder varies by itself and must not be counted up. Otherwise counter
    // 1 gives the pattern unchanged and counter 3 calls IncrementName twice.
    if (HasPlaceholder(pattern)) return pattern;
    QString name = pattern;
    for (long long k = 1; k < counter; ++k)
        IncrementName(name);
    return name;
}

QString KxDtmLiftLines::MakeName(const QString& pattern, const QString& oldName, long long counter)
{
    if (!HasPlaceholder(pattern)) return Advance(pattern, counter);
    // The old name goes in before the counter. With the pattern "*_#", the old name " A " and
    // counter 3 this gives "A_#" and then "A_3".
    const QString named = kxdtmliftlines::ReplaceFirst(pattern, u'*', oldName.trimmed());
    return kxdtmliftlines::ReplaceFirst(named, u'#', QString::number(counter));
}

// ---- One line -------------------------------------------------------------------------------------------------

void KxDtmLiftLines::ReadLine(std::int64_t line, std::vector<std::int64_t>& points, std::vector<double>& radii,
                              std::vector<bool>& longArcs) const
{
    // The entries mix point indices with negative arc markers, each standing before the vertex its
    // arc ends at and using up one radius. Entries 4, -1, 7, 9 with the radius 25 give the points
    // 4, 7, 9 and the radii 0, 25, 0. The three output vectors grow together, so one index fits
    // all of them.
    std::vector<std::int64_t> entries;
    std::vector<double> markerRadii;
    m_project.GetLineEntries(line, entries, markerRadii);
    std::size_t nextRadius = 0;
    double radius = 0.0;
    bool longArc = false;
    for (const std::int64_t entry : entries) {
        if (entry < 0) {
            radius = nextRadius < markerRadii.size() ? markerRadii[nextRadius++] : 0.0;
            longArc = entry == -2;
            continue;
        }
        points.push_back(entry);
        radii.push_back(radius);
        longArcs.push_back(longArc);
        // A marker counts for one vertex only; without the reset the next straight segment would
        // inherit the arc.
        radius = 0.0;
        longArc = false;
    }
}

std::vector<double> KxDtmLiftLines::ProfileStations(const KxAxis& axis) const
{
    std::vector<double> stations;
    double first = 0.0, last = 0.0;
    axis.GetMinMaxStation(&first, &last, 1);
    for (std::int64_t k = 0; k < axis.GetHzElementCount(); ++k) {
        double s1 = 0.0, s2 = 0.0;
        axis.GetElementMinMaxStation(k, &s1, &s2);
        // Only the start of each element is taken, since its end is the start of the next one; the
        // end of the last element is added after the loop.
        stations.push_back(s1);
    }
    stations.push_back(last);
    if (m_options.regular) {
        const double step =
            m_options.interval < kxdtmliftlines::kMinInterval ? kxdtmliftlines::kDefaultInterval : m_options.interval;
        // Starts at the first multiple of the step beyond the alignment's start and stays below
        // its end: from 0 to 12 with step 5 it adds 5 and 10. Multiplying k by the step avoids the
        // rounding error that repeated adding would build up.
        for (double k = std::floor(first / step) + 1.0; k * step < last; k += 1.0)
            stations.push_back(k * step);
    }
    // Regular stations can coincide with element starts. Since std::unique removes only neighbours
    // that are equal, the sort has to come first.
    std::sort(stations.begin(), stations.end());
    stations.erase(std::unique(stations.begin(), stations.end()), stations.end());
    return stations;
}

std::vector<double> KxDtmLiftLines::VertexStations(const KxAxis& axis, const std::vector<std::int64_t>& points,
                                                   bool closed) const
{
    double first = 0.0, last = 0.0;
    axis.GetMinMaxStation(&first, &last, 1);
    // Vertex 0 keeps this initial value, the start of the alignment, and the search for each later
    // vertex builds on the station before it.
    std::vector<double> stations(points.size(), first);
    for (std::size_t i = 1; i < points.size(); ++i) {
        // The closing vertex lies where the line began, so a search by position could return the
        // start; it is set to the end of the alignment instead.
        if (closed && i + 1 == points.size()) {
            stations[i] = last;
            break;
        }
        // The vertex lies at most the chord, or the circle, beyond the previous one along the alignment.
        const KxPoint3D a = m_project.GetPoint3D(points[i - 1]);
        const KxPoint3D b = m_project.GetPoint3D(points[i]);
        const double chord = std::hypot(b.x - a.x, b.y - a.y);
        // A half circle over the chord is chord * pi / 2 long, so for a chord of 10 m the window
        // of about 31.4 m holds its 15.7 m with room to spare. The limit also keeps the search
        // away from later parts of a line that passes the same place again.
        const double reach = chord * std::numbers::pi + m_positionTolerance + kxdtmliftlines::kMinInterval;
        double found[2] = {0.0, 0.0};
        const double from = stations[i - 1] - m_positionTolerance;
        const double to = std::min(last, stations[i - 1] + reach);
        if (axis.GetStation(b.x, b.y, from, to, -kxdtmliftlines::kOffsetWindow, kxdtmliftlines::kOffsetWindow, found,
                            nullptr) != 0)
            stations[i] = found[1];
        else
            stations[i] = std::min(last, stations[i - 1] + chord);
    }
    return stations;
}

bool KxDtmLiftLines::ElevationAt(const KxProfile& profile, double station, std::size_t& cursor,
                                 double* elevation) const
{
    const auto count = static_cast<std::size_t>(profile.GetPointCount());
    // The cursor never goes back, so stations must be asked for in ascending order. On a miss it
    // stays on the first profile point not before the station, and PlanLine can still use that
    // point as an intermediate vertex.
    while (cursor < count && profile.GetPoint(std::int64_t(cursor)).station < station - m_positionTolerance)
        ++cursor;
    if (cursor >= count || profile.GetPoint(std::int64_t(cursor)).station > station + m_positionTolerance)
        return false;
    *elevation = profile.GetPoint(std::int64_t(cursor)).elevation;
    return true;
}

KxDtmLiftLines::Vertex KxDtmLiftLines::LiftVertex(std::int64_t point, double elevation) const
{
    Vertex vertex;
    vertex.point = point;
    const KxPoint3D own = m_project.GetPoint3D(point);
    // The cheapest outcome comes first: a point that already has the model's height is kept, so
    // the new line shares it with the old one.
    if (kxdtmliftlines::HasHeight(m_project, point) && std::fabs(own.z - elevation) <= m_heightTolerance) return vertex;
    if (KxPointArray* store = m_project.GetPointArray()) {
        const std::int64_t near = store->GetNearestPoint(own.x, own.y, elevation, kxdtmliftlines::kNearPoint,
                                                         kxdtmliftlines::kNearPoint, false);
        // The found point is checked again for a valid height and for its distance in height, so
        // that a point merely near in plan is not taken.
        if (near >= 0 && kxdtmliftlines::HasHeight(m_project, near) &&
            std::fabs(m_project.GetPoint3D(near).z - elevation) <= kxdtmliftlines::kNearPoint) {
            vertex.point = near;
            return vertex;
        }
    }
    // -1 tells AddPoints to create the point. It keeps the plan position and object type of the
    // old vertex and changes only the height.
    vertex.point = -1;
    vertex.position = KxPoint3D(own.x, own.y, elevation);
    vertex.info = m_project.GetPointObjInfo(point);
    return vertex;
}

bool KxDtmLiftLines::PlanLine(std::int64_t line, Plan& plan)
{
    using namespace kxdtmliftlines;
    plan = Plan();
    std::vector<std::int64_t> points;
    std::vector<double> radii;
    std::vector<bool> longArcs;
    ReadLine(line, points, radii, longArcs);
    KxAxis axis(kAxisName);
    if (points.size() < 2 || !axis.CreateFromLine(m_project, line, 0, 0.0, 0.0)) return false;
    int ok = 1;
    const std::unique_ptr<KxProfile> profile =
        m_dtm.InterpolateProfile(nullptr, axis, ProfileStations(axis), 0.0, m_options.kinds, m_options.hidden,
                                 nullptr, 0.0, 0, m_feedback, 0.0, 100.0, &ok);
    if (!profile) return false;
    // A line also counts as closed when its first and last entries are the same point, even if the
    // project does not flag it as closed.
    plan.closed = m_project.IsLineClosed(line) != 0 || points.front() == points.back();
    const std::vector<double> stations = VertexStations(axis, points, plan.closed);
    const auto count = static_cast<std::size_t>(profile->GetPointCount());
    std::size_t cursor = 0;
    // The station of the last vertex appended and the segment it belongs to: an arc goes on only within a segment.
    double lastStation = 0.0;
    // Segments are numbered by the vertex they end at, so points.size() matches none of them and
    // means that no arc can be continued.
    std::size_t lastSegment = points.size();
    // Gives a vertex the arc of its segment only if the vertex before it belongs to the same
    // segment; after a gap the piece becomes straight. The piece is a long arc when its length
    // over the radius exceeds pi: at radius 10, 12 m give 1.2 and a short arc, 35 m give 3.5 and a
    // long one.
    const auto append = [&](Vertex vertex, std::size_t segment, double station) {
        const bool onArc = segment < points.size() && radii[segment] != 0.0 && lastSegment == segment;
        if (!plan.vertices.empty() && onArc) {
            vertex.radius = radii[segment];
            vertex.longArc = (station - lastStation) / std::fabs(radii[segment]) > std::numbers::pi;
        }
        plan.vertices.push_back(vertex);
        lastStation = station;
        lastSegment = segment;
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Vertex i ends segment i (the arc stored with it) and starts segment i + 1.
        const bool closing = plan.closed && i + 1 == points.size() && i > 0;
        double elevation = 0.0;
        const bool lifted = ElevationAt(*profile, stations[i], cursor, &elevation);
        if (lifted || !m_options.dtmOnly) {
            Vertex vertex;
            vertex.point = points[i];
            if (lifted) vertex = LiftVertex(points[i], elevation);
            // The mark replaces whatever LiftVertex chose, so the line closes on the same point as
            // its first vertex and no second point is made there.
            if (closing) vertex.point = kFirstVertex;
            append(vertex, i, stations[i]);
        }
        // The next segment's arc starts at this vertex only when it was kept.
        lastSegment = lifted || !m_options.dtmOnly ? i + 1 : points.size();
        if (i + 1 == points.size()) break;
        const tag_OBJINFO info = m_project.GetPointObjInfo(points[i]);
        // Adds the profile points strictly between two vertices. Points within the tolerance of
        // the start vertex are skipped, as they would double it; those at the end vertex stop the
        // loop and remain for the next ElevationAt call.
        for (; cursor < count; ++cursor) {
            const PTPROF& p = profile->GetPoint(std::int64_t(cursor));
            if (p.station >= stations[i + 1] - m_positionTolerance) break;
            if (p.station <= stations[i] + m_positionTolerance) continue;
            double xy[2] = {0.0, 0.0};
            double direction[4] = {};
            if (axis.GetPosition(p.station, 0.0, xy, direction, 1) < 0) continue;
            Vertex vertex;
            vertex.position = KxPoint3D(xy[0], xy[1], p.elevation);
            vertex.info = info;
            append(vertex, i + 1, p.station);
        }
    }
    // A single vertex makes no line, so it is dropped and the caller sees the same result as for a
    // line without heights.
    if (plan.vertices.size() < 2) plan.vertices.clear();
    return !plan.vertices.empty();
}

// ---- The run ----------------------------------------------------------------------------------------------------

void KxDtmLiftLines::AddPoints(Plan& plan, const QString& oldName)
{
    std::vector<Vertex> kept;
    kept.reserve(plan.vertices.size());
    for (Vertex& vertex : plan.vertices) {
        // Only -1 asks for a new point; the closing mark -2 passes through and is resolved after
        // the loop.
        if (vertex.point == -1) {
            // A name that is too long loses its beginning, not its end where a trailing counter
            // stands; a short one is padded with blanks on the left.
            const QString name = MakeName(m_options.pointPattern, oldName, m_pointCounter)
                                     .right(KxPointArray::kNameLength)
                                     .rightJustified(KxPointArray::kNameLength, u' ');
            int mode = kxdtmliftlines::kAddAnyway;
            vertex.point = m_project.AddTaskPoint(name, vertex.position, kxdtmliftlines::kNewValidity, vertex.info,
                                                  &mode, m_feedback);
            // A refused point takes its vertex out of the plan. The counter has not moved yet, so
            // the next point tries the same number.
            if (vertex.point < 0) continue;
            ++m_pointCounter;
        }
        kept.push_back(vertex);
    }
    plan.vertices = std::move(kept);
    // This has to wait until the loop is done, because the first vertex may itself have received
    // its index there.
    if (plan.closed && !plan.vertices.empty() && plan.vertices.back().point == kxdtmliftlines::kFirstVertex)
        plan.vertices.back().point = plan.vertices.front().point;
}

std::int64_t KxDtmLiftLines::AddLine(const Plan& plan, std::int64_t oldLine)
{
    std::vector<std::int64_t> entries;
    std::vector<double> radii;
    for (const Vertex& vertex : plan.vertices) {
        // A negative number among the entries would be read as an arc marker, so vertices without
        // a point must not get in.
        if (vertex.point < 0) continue;
        if (!entries.empty() && vertex.radius != 0.0) {
            // The same coding that ReadLine takes apart: the marker comes before the vertex, with
            // one radius for each marker.
            entries.push_back(vertex.longArc ? -2 : -1);
            radii.push_back(vertex.radius);
        }
        entries.push_back(vertex.point);
    }
    const QString oldName = m_project.GetLineName(oldLine).trimmed();
    QString name = MakeName(m_options.linePattern, oldName, m_lineCounter).trimmed();
    if (name.isEmpty()) name = oldName;
    return m_project.AddTaskPolylineEntries(name, entries, radii, m_project.GetLineObjInfo(oldLine));
}

void KxDtmLiftLines::DeleteOld(const std::vector<std::int64_t>& oldLines, const std::vector<Plan>& plans)
{
    std::set<std::int64_t> marked;
    for (std::size_t k = 0; k < oldLines.size(); ++k) {
        // Holds the points the new line took over from the old one; only old vertices missing here
        // are candidates for deletion.
        std::set<std::int64_t> used;
        for (const Vertex& vertex : plans[k].vertices)
            used.insert(vertex.point);
        for (std::int64_t n = 0; n < m_project.GetLineVertexCount(oldLines[k]); ++n)
            if (const std::int64_t point = m_project.GetLineVertex(oldLines[k], n); !used.count(point))
                marked.insert(point);
    }
    // Lines are deleted from the highest index down, so that removing one cannot shift the index
    // of another still to go. The points below follow the same order.
    std::vector<std::int64_t> descending = oldLines;
    std::sort(descending.rbegin(), descending.rend());
    for (const std::int64_t line : descending)
        m_project.DeleteTaskPolyline(line);
    // Collected only after the old lines are gone, as their own vertices would otherwise keep
    // every candidate alive.
    std::set<std::int64_t> onLines;
    for (std::int64_t line = 0; line < m_project.GetLineCount(0); ++line)
        for (std::int64_t n = 0; n < m_project.GetLineVertexCount(line); ++n)
            onLines.insert(m_project.GetLineVertex(line, n));
    for (auto it = marked.rbegin(); it != marked.rend(); ++it) {
        if (onLines.count(*it) || (m_project.GetPointValidity(*it) & KxPointArray::kDtmPoint)) continue;
        m_project.DeleteTaskPoint(*it, m_feedback);
    }
}

int KxDtmLiftLines::Run(const std::vector<std::int64_t>& lines)
{
    // Both guards stand before the first return, so the setting and the edit lock are also
    // restored when the undo group is refused.
    const kxdtmliftlines::UniqueNamesOff uniqueNames(m_services);
    const KxEditLockRelease unlocked(m_project);
    if (!m_project.StartUndoGroup(std::int64_t(lines.size()), 0)) return 0;
    // When the old line's name is part of the point names, numbering can restart at 1 for each
    // line; otherwise it runs on through all lines.
    const bool perLine = m_options.pointPattern.contains(u'*');
    std::vector<std::int64_t> replaced;
    std::vector<Plan> plans;
    m_lineCounter = 0;
    for (const std::int64_t line : lines) {
        Plan plan;
        const bool planned = PlanLine(line, plan);
        // Counted before AddLine uses it, so the first line gets number 1. Lines that could not be
        // planned use up a number too.
        ++m_lineCounter;
        if (planned) {
            AddPoints(plan, m_project.GetLineName(line));
            // Only lines with a replacement enter the two parallel lists, so DeleteOld leaves an
            // old line alone if its new one was refused.
            if (AddLine(plan, line) >= 0) {
                replaced.push_back(line);
                plans.push_back(std::move(plan));
            }
        }
        if (perLine) m_pointCounter = 1;
    }
    if (m_options.deleteOld) DeleteOld(replaced, plans);
    m_project.CloseUndoGroup();
    return int(plans.size());
}
