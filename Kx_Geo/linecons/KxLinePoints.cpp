// KxLinePoints: detail points of a measurement line: accumulation, plan positions, storing and the list report.

#include "linecons/KxLinePoints.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "linecons/KxRefLineElev.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxlinepoints
{
// Turns the text rows of a measurement line into points with plan position and height, then adds
// them to the project or writes them into a list. Both ways go through Points, which skips unnamed
// rows, lets Accumulated sum the differences and converts with LineToPlan, so stored and listed
// positions agree. Each point remembers its row, because the object types come in a vector
// parallel to the rows, not to the points. The free helpers fill the list fields of one position
// or of the line itself. No state is kept between calls.
constexpr int kNameLength = 16;

/// The last 16 characters of a name, as the point store keeps them.
QString StoredName(const QString& name)
{
    // Blanks go first so that they take none of the 16 places. "Grenzpunkt-Nord-12" has 18
    // characters and becomes "enzpunkt-Nord-12"; names that differ only before their last 16
    // characters come out equal.
    const QString trimmed = name.trimmed();
    return trimmed.size() > kNameLength ? trimmed.right(kNameLength) : trimmed;
}

void SetObjectType(KxReports& reports, const tag_OBJINFO* info, const QString& code)
{
    // Both the info and its type may be null: description and layer are then blank, while the code
    // is still listed as the caller passed it.
    const KxObjectType* type = info ? info->pObjType : nullptr;
    reports.SetListValue(QStringLiteral("$INFO"), code);
    reports.SetListValue(QStringLiteral("$TEXT"), type ? type->GetDescription() : QString());
    reports.SetListValue(QStringLiteral("$LAYER"), type ? type->GetLayerName() : QString());
}

void SetPosition(KxReports& reports, const KxRefLine& line, const QString& name, double a, double o)
{
    // Ordinate 0 gives the foot point on the line; the fields ending in L hold it, EAST and NORTH
    // the point itself.
    const KxPoint foot = line.LineToPlan(a, 0.0);
    const KxPoint plan = line.LineToPlan(a, o);
    reports.SetListValue(QStringLiteral("$NAME"), name);
    reports.SetListValue(QStringLiteral("ABS"), a);
    reports.SetListValue(QStringLiteral("ORD"), o);
    reports.SetListValue(QStringLiteral("EASTL"), foot.x);
    reports.SetListValue(QStringLiteral("NORTHL"), foot.y);
    reports.SetListValue(QStringLiteral("EAST"), plan.x);
    reports.SetListValue(QStringLiteral("NORTH"), plan.y);
}

void SetTiePoint(KxReports& reports, const KxProject& project, const KxRefLine& line, std::int64_t point, double a,
                 double o)
{
    // Height, name and object type come from the project point, but the plan position is computed
    // from the line coordinates passed in.
    const KxPoint3D p = project.GetPoint3D(point);
    const std::uint32_t validity = project.GetPointValidity(point);
    SetPosition(reports, line, project.GetPointName(point, 0).trimmed(), a, o);
    reports.SetListValue(QStringLiteral("HEIGHT"), KxStdFile::FormatZ(p.z, validity, 0, u'.', 0));
    const tag_OBJINFO info = project.GetPointObjInfo(point);
    SetObjectType(reports, &info, info.pObjType ? info.pObjType->GetCode() : QString());
}

void WriteLine(KxReports& reports, const KxRefLine::Values& v, const KxRefLine& line)
{
    const KxPoint p1 = line.LineToPlan(v.abscissa1, v.ordinate1);
    const KxPoint p2 = line.LineToPlan(v.abscissa2, v.ordinate2);
    // Length between the plan positions, against the distance taken from the line coordinates;
    // 100.002 and 100.000 give a DIFF of 0.002.
    const double length = std::hypot(p2.x - p1.x, p2.y - p1.y);
    const double dist = KxRefLine::LineDistance(v.ordinate1, v.abscissa1, v.ordinate2, v.abscissa2);
    const KxPoint f1 = line.LineToPlan(v.abscissa1, 0.0);
    const KxPoint f2 = line.LineToPlan(v.abscissa2, 0.0);
    reports.SetListValue(QStringLiteral("LENGTH"), length);
    reports.SetListValue(QStringLiteral("DIST"), dist);
    reports.SetListValue(QStringLiteral("DIFF"), length - dist);
    reports.SetListValue(QStringLiteral("FACTOR"), line.Scale());
    // Parts per million: a factor of 1.00002 gives 20.
    reports.SetListValue(QStringLiteral("SCALE"), (line.Scale() - 1.0) * 1000000.0);
    // Taken between the foot points, so it is the direction of the line even where the tie points
    // have different ordinates.
    reports.SetListValue(QStringLiteral("AZIMUTH"), ArcTan(f2.x - f1.x, f2.y - f1.y, 2, 0));
}
} // namespace kxlinepoints

void KxLinePoints::Accumulated(const std::vector<Row>& rows, std::size_t index, bool relative, double* abscissa,
                               double* ordinate)
{
    // Without relative the row's own values count, whether it is named or not; an index past the
    // end then leaves both at 0.
    double a = 0.0, o = 0.0;
    if (index < rows.size() && !relative) {
        a = GetDouble(rows[index].abscissa);
        o = GetDouble(rows[index].ordinate);
    }
    // Unnamed rows add nothing: with abscissas 10, 5 (unnamed) and 7, row 2 lies at 17. The sum
    // starts afresh on every call, so rows may be edited between calls.
    for (std::size_t i = 0; relative && i <= index && i < rows.size(); ++i) {
        if (!rows[i].IsPoint()) continue;
        a += GetDouble(rows[i].abscissa);
        o += GetDouble(rows[i].ordinate);
    }
    if (abscissa) *abscissa = a;
    if (ordinate) *ordinate = o;
}

int KxLinePoints::NamedCount(const std::vector<Row>& rows)
{
    // Same test as in Points, so 0 here means that Points returns nothing.
    int n = 0;
    for (const Row& row : rows)
        n += row.IsPoint() ? 1 : 0;
    return n;
}

std::vector<KxLinePoints::Point> KxLinePoints::Points(const std::vector<Row>& rows, const KxRefLine& line,
                                                      bool relative)
{
    std::vector<Point> points;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].IsPoint()) continue;
        Point p;
        // The row, not the position in the result: with rows A, unnamed, B the second point has
        // row 2.
        p.row = int(i);
        p.name = kxlinepoints::StoredName(rows[i].name);
        Accumulated(rows, i, relative, &p.abscissa, &p.ordinate);
        p.plan = line.LineToPlan(p.abscissa, p.ordinate);
        p.hasHeight = KxRefLineElev::HasHeight(rows[i].height);
        // Needs the accumulated ordinate, so it must follow Accumulated.
        if (p.hasHeight) p.height = KxRefLineElev::EvalHeight(rows[i].height, p.ordinate).Height();
        points.push_back(p);
    }
    return points;
}

KxLinePoints::Stored KxLinePoints::Store(KxProject& project, const std::vector<Row>& rows,
                                         const std::vector<tag_OBJINFO>& infos, const KxRefLine& line, bool relative,
                                         KxFeedback& feedback)
{
    Stored stored;
    const std::vector<Point> points = Points(rows, line, relative);
    // The points are tested first, so an undo group is opened only when there is something to add.
    if (points.empty() || !project.StartUndoGroup(std::int64_t(rows.size()), 0)) return stored;
    std::vector<KxProject::TaskPoint> batch;
    for (const Point& p : points) {
        KxProject::TaskPoint task;
        task.name = p.name;
        // The 0.0 is a filler; the validity without the height bit marks the height as not set.
        task.point = KxPoint3D(p.plan.x, p.plan.y, p.hasHeight ? p.height : 0.0);
        task.validity = p.hasHeight ? KxPointArray::kPosition | KxPointArray::kHeight : KxPointArray::kPosition;
        // Points into the caller's vector, which must stay unchanged until AddTaskPoints returns.
        task.info = std::size_t(p.row) < infos.size() ? &infos[std::size_t(p.row)] : nullptr;
        batch.push_back(task);
    }
    // One answer on existing names holds for the whole run.
    int mode = 0;
    stored.added = project.AddTaskPoints(batch, &mode, feedback);
    project.CloseUndoGroup();
    // A refused point leaves the count short; the points added before it stay, and the group is
    // closed either way.
    stored.complete = stored.added == batch.size();
    return stored;
}

int KxLinePoints::Report(KxReports& reports, const KxProject& project, const KxRefLine::Values& values,
                         const KxRefLine& line, const std::vector<Row>& rows, const std::vector<tag_OBJINFO>& infos,
                         bool relative)
{
    using namespace kxlinepoints;
    if (NamedCount(rows) == 0) return 0;
    // Happens before the templates are loaded, so earlier temporary lists are gone even when the
    // report then returns 0.
    reports.CloseAllTmpLists(0);
    reports.OpenTmpList(1, 0);
    if (reports.LoadTemplate(QStringLiteral("Geo.RefLinePoints1"), 1) != 1) return 0;
    reports.OutputList(1);
    if (values.reduction) {
        if (KxDatum* datum = project.GetDatum()) datum->Report(reports, QString(), 1);
    }
    const QString lineTemplate =
        values.reduction ? QStringLiteral("Geo.RefLinePoints3") : QStringLiteral("Geo.RefLinePoints2");
    if (reports.LoadTemplate(lineTemplate, 1) != 1) return 0;
    WriteLine(reports, values, line);
    reports.OutputList(1);
    if (reports.LoadTemplate(QStringLiteral("Geo.RefLinePoints4"), 1) != 1) return 0;
    // A negative number means that the tie point is no project point; it gets no entry in the
    // table.
    if (values.point1 >= 0) SetTiePoint(reports, project, line, values.point1, values.abscissa1, values.ordinate1);
    if (values.point2 >= 0) SetTiePoint(reports, project, line, values.point2, values.abscissa2, values.ordinate2);
    for (const Point& p : Points(rows, line, relative)) {
        // Rows whose position cannot be computed are left out of the list.
        if (!std::isfinite(p.plan.x) || !std::isfinite(p.plan.y)) continue;
        const Row& row = rows[std::size_t(p.row)];
        SetPosition(reports, line, p.name, p.abscissa, p.ordinate);
        reports.SetListValue(QStringLiteral("HEIGHT"), p.hasHeight ? FormatDouble(p.height, 7) : QString());
        SetObjectType(reports, std::size_t(p.row) < infos.size() ? &infos[std::size_t(p.row)] : nullptr, row.code);
    }
    reports.OutputList(1);
    return 1;
}
