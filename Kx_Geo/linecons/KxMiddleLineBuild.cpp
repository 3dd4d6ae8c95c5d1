// KxMiddleLineBuild: the middle line's points and polyline in one undo group, and its list.

#include "linecons/KxMiddleLineBuild.h"

#include "api/KxProject.h"
#include "drawing/KxDrawArcs.h"
#include "files/KxFileName.h"
#include "framework/KxUndoMemory.h"
#include "linecons/KxMiddleLineReport.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

namespace kxmiddlelinebuild
{
// Creates the middle line in the project from vertex pairs that are already computed. Run checks
// the line name, opens an undo group, lets AddPoints make one point per pair and hands these with
// the arcs to the writer; a refusal on the way goes through Fail, which closes the group and takes
// back what was added. Name masks are resolved and counted on by LineName and PointName, and the
// caller's settings receive the new masks only after success. The test for self-crossing and the
// list follow when the line already stands.
constexpr int kNameField = 16;
constexpr unsigned kErrorPicture = 1095;
constexpr unsigned kHelpId = 22560;
const QString kModule = QStringLiteral("LineDlg");
const QString kCrossesItself =
    QStringLiteral("Die berechnete Mittellinie schneidet sich selbst. Bitte bearbeiten Sie die Linie nach.");

/// The positions along the middle line: its vertices with the chord points of its arcs.
std::vector<KxPoint> PolylineOf(const std::vector<KxMiddleLine::Pair>& pairs)
{
    std::vector<KxPoint> points;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const KxMiddleLine::Vertex& m = pairs[i].middle;
        points.emplace_back(m.x, m.y);
        // The last vertex starts no segment, and a straight segment needs no points in between.
        if (i + 1 == pairs.size() || m.bulge == 0.0) continue;
        const KxMiddleLine::Vertex& next = pairs[i + 1].middle;
        int count = 0;
        const std::vector<double> chord =
            KxDrawArcs::ApproxBulge(m.x, m.y, 0.0, next.x, next.y, 0.0, m.bulge, &count, 0.0);
        // The chord points run from this vertex to the next one, both included.
        for (int k = 1; k + 1 < count; ++k)
            points.emplace_back(chord[std::size_t(k)], chord[std::size_t(count + k)]);
    }
    return points;
}

/// True when the segments a-b and c-d have a point in common.
bool SegmentsMeet(const KxPoint& a, const KxPoint& b, const KxPoint& c, const KxPoint& d)
{
    // Positive when q lies to the left of the direction from o to p, negative to the right, 0 when
    // all three are in line.
    auto cross = [](const KxPoint& o, const KxPoint& p, const KxPoint& q) {
        return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    };
    // Only a test against the bounding box; it proves that q is on the segment just where the
    // cross product is 0.
    auto within = [](const KxPoint& o, const KxPoint& p, const KxPoint& q) {
        return std::min(o.x, p.x) <= q.x && q.x <= std::max(o.x, p.x) && std::min(o.y, p.y) <= q.y &&
               q.y <= std::max(o.y, p.y);
    };
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    // A true crossing: each segment has its ends on both sides of the other. For (0,0)-(2,2) and
    // (0,2)-(2,0) the values are -4, 4, 4, -4.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // The remaining case is touching or overlapping, where an end of one segment lies on the
    // other.
    return (d1 == 0 && within(c, d, a)) || (d2 == 0 && within(c, d, b)) || (d3 == 0 && within(a, b, c)) ||
           (d4 == 0 && within(a, b, d));
}
} // namespace kxmiddlelinebuild

KxMiddleLineBuild::KxMiddleLineBuild(KxProject& project, KxFeedback& feedback)
    : m_project(project), m_feedback(feedback), m_writer(&KxMiddleLineBuild::WriteToProject)
{}

std::int64_t KxMiddleLineBuild::WriteToProject(KxProject& project, const QString& name,
                                               const std::vector<std::int64_t>& points,
                                               const std::vector<KxMiddleLine::Arc>& arcs, const tag_OBJINFO& info)
{
    // The face's entries: an arc's marker stands before the vertex that ends it.
    std::vector<std::int64_t> entries;
    std::vector<double> radii;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The reverse of KxMiddleLine::FromProject. Points 5, 6, 7 with a short arc of radius 12
        // and then a straight segment give the entries 5, -1, 6, 7 and the single radius 12.
        if (i > 0 && i - 1 < arcs.size() && arcs[i - 1].radius != 0.0) {
            entries.push_back(arcs[i - 1].longArc ? -2 : -1);
            radii.push_back(arcs[i - 1].radius);
        }
        entries.push_back(points[i]);
    }
    return project.AddTaskPolylineEntries(name, entries, radii, info);
}

QString KxMiddleLineBuild::Incremented(const QString& name)
{
    using namespace kxmiddlelinebuild;
    // IncrementName works in place on a field of fixed width, so the name is cut to its last 16
    // characters and padded on the left: "P9" gets 14 leading blanks. An empty result tells the
    // callers that the name cannot be counted on.
    QString field = name.right(kNameField);
    field = QString(kNameField - field.size(), u' ') + field;
    return IncrementName(field.data(), kNameField) > 0 ? field.trimmed() : QString();
}

QString KxMiddleLineBuild::LineName(const QString& mask, const QString& line1, QString* nextMask)
{
    // A mask with the placeholder stays as it is for the next line: "M*" and line "12" give "M12".
    if (mask.contains(u'*')) {
        if (nextMask) *nextMask = mask;
        return QString(mask).replace(u'*', line1.trimmed());
    }
    // Written before the mask is returned, so nextMask must not be the same string as mask. A mask
    // that cannot be counted on is kept.
    if (nextMask) {
        const QString next = Incremented(mask);
        *nextMask = next.isEmpty() ? mask : next;
    }
    return mask;
}

QString KxMiddleLineBuild::PointName(const QString& mask, const QString& line1, const QString& vertex,
                                     QString* nextMask)
{
    // AddPoints passes one string as mask and nextMask, so the name has to be complete before
    // nextMask is written. For line "A" and vertex "7", "?-*" gives "A-7".
    QString name = QString(mask).replace(u'?', line1.trimmed());
    if (mask.contains(u'*')) {
        if (nextMask) *nextMask = mask;
        return name.replace(u'*', vertex.trimmed());
    }
    if (nextMask) {
        // Counting on the mask itself keeps its ? for the next point. Only if that fails is the
        // resolved name counted on, and from then on the mask contains the line's name as plain
        // text.
        QString next = Incremented(mask);
        if (next.isEmpty()) next = Incremented(name);
        *nextMask = next.isEmpty() ? mask : next;
    }
    return name;
}

bool KxMiddleLineBuild::CrossesItself(const std::vector<KxMiddleLine::Pair>& pairs)
{
    using namespace kxmiddlelinebuild;
    const std::vector<KxPoint> points = PolylineOf(pairs);
    // The sizes are unsigned; without the test an empty list would wrap round to a huge segment
    // count.
    const std::size_t segments = points.size() < 2 ? 0 : points.size() - 1;
    const bool closed = segments > 2 && points.front().DistTo(points.back()) < 1e-7;
    // Neighbouring segments always share a vertex, so j starts two further on. For a closed square
    // the pairs 0-2 and 1-3 are tested and 0-3 is passed over.
    for (std::size_t i = 0; i < segments; ++i)
        for (std::size_t j = i + 2; j < segments; ++j) {
            // The last segment of a closed line shares the start with the first.
            if (closed && i == 0 && j + 1 == segments) continue;
            if (SegmentsMeet(points[i], points[i + 1], points[j], points[j + 1])) return true;
        }
    return false;
}

void KxMiddleLineBuild::Fail(Result& result, Outcome outcome, std::int64_t undoPosition)
{
    result.outcome = outcome;
    result.line = -1;
    result.points.clear();
    // The group must be closed before Undo, so that it is taken back as one step.
    m_project.CloseUndoGroup();
    KxUndoMemory* memory = m_project.GetUndoMemory();
    // Undo only when the memory has moved past the position noted before the group was opened;
    // otherwise the step taken back would be one from before this run.
    if (memory && memory->GetPos() > undoPosition) {
        m_project.ClearActivated();
        memory->Undo();
    }
}

bool KxMiddleLineBuild::AddPoints(const std::vector<KxMiddleLine::Pair>& pairs, const QString& pointMask,
                                  const tag_OBJINFO& info, QString* nextMask, Result& result)
{
    QString mask = pointMask;
    int mode = 0; // the answer to the equal-name question holds for the whole run
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const KxMiddleLine::Pair& pair = pairs[i];
        // A pair of the same two points again (the closing vertex of two closed lines) takes the point made for it.
        const auto same = std::find_if(pairs.begin(), pairs.begin() + std::ptrdiff_t(i), [&](const auto& earlier) {
            return earlier.first.point >= 0 && earlier.first.point == pair.first.point &&
                   earlier.second.point == pair.second.point;
        });
        if (same != pairs.begin() + std::ptrdiff_t(i)) {
            // Works because result.points gets exactly one entry per pair, reused points included,
            // so its indices match those of pairs. No name is used up, and the polyline closes on
            // the same point.
            result.points.push_back(result.points[std::size_t(same - pairs.begin())]);
            continue;
        }
        const QString name = PointName(mask, m_lineName1, pair.first.name, &mask);
        const KxMiddleLine::Vertex& m = pair.middle;
        const bool height = m.HasHeight();
        const std::uint32_t validity =
            height ? KxPointArray::kPosition | KxPointArray::kHeight : KxPointArray::kPosition;
        const std::int64_t point =
            m_project.AddTaskPoint(name, KxPoint3D(m.x, m.y, height ? m.z : 0.0), validity, info, &mode, m_feedback);
        // The points made so far stay in the project; the caller has to take them back with Fail.
        if (point < 0) return false;
        result.points.push_back(point);
    }
    *nextMask = mask;
    return true;
}

KxMiddleLineBuild::Result KxMiddleLineBuild::Run(const Source& source, const std::vector<KxMiddleLine::Pair>& pairs,
                                                 Settings& settings, KxReports* reports)
{
    Result result;
    if (pairs.size() < 2 || source.line1 < 0) return result;
    KxUndoMemory* memory = m_project.GetUndoMemory();
    // Noted before the group is opened, as Fail compares against it.
    const std::int64_t undoPosition = memory ? memory->GetPos() : 0;
    m_lineName1 = m_project.GetLineName(source.line1);
    QString nextLineMask;
    result.lineName = LineName(settings.lineMask, m_lineName1, &nextLineMask);
    // A name the polyline cannot have is told before anything is added.
    if (!m_project.CheckLineName(result.lineName, m_feedback)) return result;
    // One step per pair and one for the polyline.
    if (!m_project.StartUndoGroup(std::int64_t(pairs.size()) + 1, 0)) return result;
    const tag_OBJINFO line1Info = m_project.GetLineObjInfo(source.line1);
    // The group is already open here, so even this early exit must go through Fail.
    if (settings.useLineType && !settings.lineType.pObjType) {
        Fail(result, Outcome::NoLineType, undoPosition);
        return result;
    }
    // References into settings or to the local copy, both of which last until the end of the run.
    const tag_OBJINFO& lineInfo = settings.useLineType ? settings.lineType : line1Info;
    const tag_OBJINFO& pointInfo = settings.usePointType ? settings.pointType : line1Info;
    QString nextPointMask;
    if (!AddPoints(pairs, settings.pointMask, pointInfo, &nextPointMask, result)) {
        Fail(result, Outcome::PointRefused, undoPosition);
        return result;
    }
    // Relies on one point per pair, so that arc i lies between points i and i + 1.
    result.line = m_writer(m_project, result.lineName, result.points, KxMiddleLine::MiddleArcs(pairs), lineInfo);
    if (result.line < 0) {
        Fail(result, Outcome::LineRefused, undoPosition);
        return result;
    }
    m_project.ActivateLineAt(result.line);
    m_project.CloseUndoGroup();
    result.outcome = Outcome::Built;
    // The masks move on only now; after a failure the next attempt starts with the same names.
    settings.lineMask = nextLineMask;
    settings.pointMask = nextPointMask;
    // Crossing itself does not undo the line: it is built, and the user is told to rework it.
    result.crossesItself = CrossesItself(pairs);
    if (result.crossesItself)
        m_feedback.Ask(kxmiddlelinebuild::kModule, kxmiddlelinebuild::kHelpId, kxmiddlelinebuild::kErrorPicture, 0,
                       kxmiddlelinebuild::kCrossesItself);
    if (settings.report && reports) {
        KxMiddleLineReport::Input input;
        input.heightText = settings.heightText;
        input.line1 = m_lineName1;
        input.line2 = m_project.GetLineName(source.line2);
        input.middle = result.lineName;
        // The names are read back from the project, so the list shows them as stored, also for a
        // reused closing point.
        for (std::size_t i = 0; i < pairs.size(); ++i)
            input.names.push_back(m_project.GetPointName(result.points[i], 0).trimmed());
        KxMiddleLineReport::Write(*reports, input, pairs);
    }
    return result;
}
