// KxCutBaseResults: names, height cells, storing and segment data of the intersection results.

#include "linecons/KxCutBaseResults.h"

#include "api/KxProject.h"
#include "files/KxFileName.h"
#include "linecons/KxLineDefReduction.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxcutbaseresults
{
// Longest name kept, in characters; NamesAfter cuts to it before and after each count, and
// SegmentData pads the name of a missing point to it with blanks.
constexpr int kNameLength = 16;
constexpr double kGonPerRad = 63.66197723;

// East comes first in atan2, so the angle runs clockwise from north; a negative result is raised
// by a full turn. From (0, 0) to (-1, 0) atan2 gives -100 gon, returned as 300. Coincident points
// give 0.
double Bearing(const KxPoint& from, const KxPoint& to)
{
    double bearing = std::atan2(to.x - from.x, to.y - from.y) * kGonPerRad;
    if (bearing < 0.0) bearing += 400.0;
    return bearing;
}
} // namespace kxcutbaseresults

QStringList KxCutBaseResults::NamesAfter(const QString& last, int n)
{
    QStringList names;
    QString current = last.left(kxcutbaseresults::kNameLength);
    for (int i = 0; i < n; ++i) {
        IncrementName(current);
        // A carry can lengthen the name, so it is cut again before it becomes the base of the next
        // one.
        current = current.left(kxcutbaseresults::kNameLength);
        names.push_back(current);
    }
    return names;
}

// For "12.345(2)" the bracket is at 6 and the second-to-last character is '2', so the kind is 2,
// before is "12.345", after is "2" and the value is 12.345. A short "5(1)" has only 4 characters:
// its kind stays 0, although before and after are still filled.
double KxCutBaseResults::ParseHeightCell(const QString& text, int* kind, QString* before, QString* after)
{
    const qsizetype open = text.indexOf(u'(');
    if (kind) {
        *kind = 0;
        if (open >= 0 && text.size() > 4) {
            const QChar mark = text.at(text.size() - 2);
            *kind = mark == u'1' ? 1 : mark == u'2' ? 2 : 3;
        }
    }
    if (before) *before = open >= 0 ? text.left(open) : QString();
    if (after) *after = open >= 0 && open + 1 < text.size() ? QString(text.at(open + 1)) : QString();
    // Blank text must be told from a height of zero, hence the huge marker value; callers have to
    // test for it before calculating.
    if (text.trimmed().isEmpty()) return 1e100;
    return GetDouble(open >= 0 ? text.left(open) : text, 0, 0, 1);
}

QString KxCutBaseResults::ReportHeight(const QString& text)
{
    const qsizetype open = text.indexOf(u'(');
    return (open >= 0 ? text.left(open) : text).trimmed();
}

KxCutBaseResults::Stored KxCutBaseResults::Store(KxProject& project, const std::vector<Point>& points,
                                                 double missingHeight, KxFeedback& feedback)
{
    Stored stored;
    // Nothing to store, or an undo group that does not start, leaves the count at 0 and the last
    // name empty; no group is open then, so none is closed.
    if (points.empty() || !project.StartUndoGroup(std::int64_t(points.size()), 0)) return stored;
    std::vector<KxProject::TaskPoint> batch;
    for (const Point& p : points) {
        KxProject::TaskPoint task;
        task.name = p.name;
        task.point = KxPoint3D(p.x, p.y, p.height.value_or(missingHeight));
        // The substitute height is written to z, but the height bit stays unset, so the validity
        // marks the point as position only.
        task.validity = p.height ? KxPointArray::kPosition | KxPointArray::kHeight : KxPointArray::kPosition;
        // The task keeps the address of the caller's element, so the loop must run by reference
        // and the points must outlive the batch.
        task.info = &p.info;
        batch.push_back(task);
    }
    // Equal names are settled by the project's rules; an answer of the user holds for the rest of the batch.
    int mode = 0;
    stored.count = int(project.AddTaskPoints(batch, &mode, feedback));
    project.CloseUndoGroup();
    // Storing stops at the first refusal, so the stored points are the front part of the list:
    // with the third of five refused the count is 2 and the last name is that of points[1].
    if (stored.count > 0) stored.lastName = points[std::size_t(stored.count - 1)].name;
    return stored;
}

std::optional<KxCutBaseResults::Segment> KxCutBaseResults::SegmentData(const KxProject& project,
                                                                       const KxLineDefLine& line, double x, double y,
                                                                       bool reduce, KxLineDefReduction& reduction)
{
    using namespace kxcutbaseresults;
    const std::optional<KxLineDefLine::Foot> foot = line.Refer(x, y);
    if (!foot) return std::nullopt;
    const KxLineDefLine::Vertex& va = line.SegmentStart(foot->segment);
    const KxLineDefLine::Vertex& ve = line.SegmentEnd(foot->segment);
    Segment s;
    s.a = va.point;
    s.pointA = KxPoint(va.x, va.y);
    s.nameA = s.a >= 0 ? project.GetPointName(s.a, 1) : QString(kNameLength, u' ');
    // A computed vertex has no project point to ask, so it counts as position only.
    s.validityA = s.a >= 0 ? project.GetPointValidity(s.a) : KxPointArray::kPosition;
    const bool bearingOnly = line.GetKind() == KxLineDefLine::Kind::Bearing;
    // On a line defined by a bearing the end vertex only gives the direction, so it is not
    // reported as a point E even if it carries an index.
    s.hasE = !bearingOnly && ve.point >= 0;
    s.e = s.hasE ? ve.point : -1;
    s.nameE = s.hasE ? project.GetPointName(s.e, 1) : QString(kNameLength, u' ');
    s.pointE = KxPoint(ve.x, ve.y);
    s.validityE = s.hasE ? project.GetPointValidity(s.e) : 0;
    // Without E there is no distance to report: the four length fields stay 0. The line's own
    // azimuth takes precedence, and the vertices serve only when it has none.
    if (!s.hasE) {
        s.bearing = line.GetAzimuth().value_or(Bearing(s.pointA, s.pointE));
        return s;
    }
    s.lengthCoor = s.pointA.DistTo(s.pointE);
    s.alongCoor = foot->along;
    s.bearing = Bearing(s.pointA, s.pointE);
    s.length = s.lengthCoor;
    s.along = s.alongCoor;
    if (reduce) {
        // Mean of both end heights, or the one that exists: 100 and 102 give 101. With neither,
        // the empty value leaves the choice to HeightOr.
        std::optional<double> height;
        if (va.hasHeight && ve.hasHeight)
            height = (va.z + ve.z) * 0.5;
        else if (va.hasHeight)
            height = va.z;
        else if (ve.hasHeight)
            height = ve.z;
        const double at[3] = {va.x, va.y, reduction.HeightOr(height)};
        // Both distances are converted at the start vertex with the same height and bearing, so
        // they remain comparable; direction 0 leads into the observation horizon.
        s.length = reduction.ReduceDist(at, s.lengthCoor, s.bearing, 0);
        s.along = reduction.ReduceDist(at, s.alongCoor, s.bearing, 0);
    }
    return s;
}
