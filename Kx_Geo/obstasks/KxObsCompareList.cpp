/*
 * Compares the observed values of the selected stations with values computed from the point
 * coordinates and feeds the results to report templates. A stored record becomes a placed
 * KxObsStation, which yields a list of rows, and the rows become list values that one OutputList
 * call per station prints. List goes through the stations twice, first for distances and
 * directions, then on request for heights, so the two kinds form separate blocks. Headings wait
 * until the first station with rows turns up, so a project with nothing to compare loads no
 * template.
 */
#include "obstasks/KxObsCompareList.h"

#include "app/KxReports.h"
#include "obs/KxObsData.h"
#include "obs/KxObsPoints.h"
#include "obsmodel/KxObsStation.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <numbers>

namespace
{
// Gon per radian, about 63.662: the pi/2 that atan2 gives for a right angle becomes 100.
constexpr double kCompareRho = 200.0 / std::numbers::pi;

bool CompareHasHeight(const KxObsPoints& points, std::int64_t index)
{
    // The index is tested first, so Position is not called for a negative one.
    return index >= 0 && IsValidDouble(points.Position(index).z);
}

bool CompareHasPlan(const KxObsPoints& points, std::int64_t index)
{
    const KxPoint3D p = points.Position(index);
    return index >= 0 && IsValidDouble(p.x) && IsValidDouble(p.y);
}

/// The station of the store placed on its points.
KxObsStation ComparedStation(const KxObsData& data, qsizetype index, const KxObsPoints& points)
{
    // The result of GetStation is dereferenced at once, so the index must lie within the store.
    // AssignIndices has to run before anything reads GetStationIndex or a target's pointIndex, as
    // HeightRows does.
    KxObsStation station(&points, *data.GetStation(index));
    station.AssignIndices();
    station.Reposition(KxObsStation::kPlan | KxObsStation::kLevel);
    return station;
}

// A missing value gives an empty cell, because a 0 would read as a perfect match.
void SetCompareNumber(KxReports& reports, const QString& field, bool has, double value)
{
    if (has) reports.SetListValue(field, value);
    else reports.SetListValue(field, QString());
}

void ListDistanceRows(KxReports& reports, KxObsStation& station, const QList<KxObsStation::Comparison>& rows)
{
    const double orientation = station.GetOrientation(10);
    reports.SetListValue(QStringLiteral("$SNAME"), station.GetName());
    // An orientation of -999 or below is listed as 0.
    reports.SetListValue(QStringLiteral("ORIENT"), orientation > -999 ? orientation : 0.0);
    bool first = true;
    for (const KxObsStation::Comparison& c : rows) {
        reports.SetListValue(QStringLiteral("$NAME1"), first ? station.GetName() : QString(16, u' '));
        first = false;
        reports.SetListValue(QStringLiteral("$NAME2"), c.target);
        SetCompareNumber(reports, QStringLiteral("DCALC"), c.hasDistance, c.computedDistance);
        SetCompareNumber(reports, QStringLiteral("DIST"), c.hasDistance, c.distance);
        // Computed minus observed: 100.02 from the coordinates against 100.00 measured gives 0.02,
        // so a positive value means the points lie farther apart than measured. Distance and
        // direction cells follow separate flags, so a row may fill just one of the two groups.
        SetCompareNumber(reports, QStringLiteral("DIFF"), c.hasDistance, c.computedDistance - c.distance);
        SetCompareNumber(reports, QStringLiteral("BEAR"), c.hasDirection, c.bearing);
        SetCompareNumber(reports, QStringLiteral("AZIM"), c.hasDirection, c.direction);
        SetCompareNumber(reports, QStringLiteral("AZOR"), c.hasDirection, c.oriented);
        SetCompareNumber(reports, QStringLiteral("ADIFF"), c.hasDirection, c.angleDiff);
        SetCompareNumber(reports, QStringLiteral("OFFSET"), c.hasDirection, c.offset);
        reports.SetListValue(QStringLiteral("$NAMEX"), c.meant);
    }
}

void ListHeightRows(KxReports& reports, const KxObsStation& station, const QList<KxObsCompareList::HeightRow>& rows)
{
    reports.SetListValue(QStringLiteral("$SNAME"), station.GetName());
    for (const KxObsCompareList::HeightRow& r : rows) {
        reports.SetListValue(QStringLiteral("$NAME1"), station.GetName());
        reports.SetListValue(QStringLiteral("$NAME2"), r.target);
        // The row's zenith flag picks which group of three cells is filled and leaves the other
        // three empty, since observed and computed hold a length in one case and an angle in the
        // other.
        SetCompareNumber(reports, QStringLiteral("DELEV"), !r.zenith, r.computed);
        SetCompareNumber(reports, QStringLiteral("RISE"), !r.zenith, r.observed);
        SetCompareNumber(reports, QStringLiteral("HDIFF"), !r.zenith, r.difference);
        SetCompareNumber(reports, QStringLiteral("ZENIT"), r.zenith, r.observed);
        SetCompareNumber(reports, QStringLiteral("ANGLE"), r.zenith, r.computed);
        SetCompareNumber(reports, QStringLiteral("ZDIFF"), r.zenith, r.difference);
    }
}

bool ListCompareHead(KxReports& reports, bool reduce)
{
    if (!reports.LoadTemplate(QStringLiteral("Obs.Compare1"), 1)) return false;
    reports.SetListValue(QStringLiteral("$METHOD"),
                         reduce ? QStringLiteral("reduziert") : QStringLiteral("nicht reduziert"));
    reports.OutputList(1);
    return true;
}

bool ListCompareBlockHead(KxReports& reports, const char* name)
{
    if (!reports.LoadTemplate(QString::fromLatin1(name), 0)) return false;
    reports.OutputList(1);
    return true;
}
} // namespace

QList<KxObsCompareList::HeightRow> KxObsCompareList::HeightRows(const KxObsStation& station, const KxObsPoints& points)
{
    QList<HeightRow> rows;
    const std::int64_t at = station.GetStationIndex();
    // Both kinds of comparison need the station's height, so without it the list is empty whatever
    // the targets hold.
    if (!CompareHasHeight(points, at)) return rows;
    const KxPoint3D s = points.Position(at);
    for (qsizetype i = 0; i < station.GetTargetCount(); ++i) {
        const KxObsTarget& t = station.GetTarget(i);
        if (!CompareHasHeight(points, t.pointIndex)) continue;
        const KxPoint3D p = points.Position(t.pointIndex);
        HeightRow row{t.name};
        // dH holds either a zenith angle or a height difference, and this flag tells which, so it
        // is tested before the height flag.
        if (t.Has(kxObsZenith)) {
            // The angle needs the plan distance, so both ends must have x and y. A target that
            // fails here is left out and is not tried as a height difference.
            if (!CompareHasPlan(points, at) || !CompareHasPlan(points, t.pointIndex)) continue;
            row.zenith = true;
            row.observed = t.dH;
            // With the horizontal leg as first argument the angle counts from the vertical. For
            // t.e = 0, a plan distance of 10 and a rise of 10 give 50 gon, a level line gives 100
            // and a falling one more than 100.
            row.computed = std::atan2(std::hypot(p.x - s.x, p.y - s.y), p.z - s.z - t.e) * kCompareRho;
        } else if (t.Has(kxObsHeight)) {
            row.observed = t.dH;
            row.computed = p.z - s.z;
        } else {
            continue;
        }
        row.difference = row.computed - row.observed;
        rows.append(row);
    }
    return rows;
}

bool KxObsCompareList::HasRows(const KxObsData& data, qsizetype index, const KxObsPoints& points, bool heights)
{
    // The station's selected flag plays no part here, unlike in List.
    KxObsStation station = ComparedStation(data, index, points);
    return heights ? !HeightRows(station, points).isEmpty() : !station.CompareWithPoints(false).isEmpty();
}

bool KxObsCompareList::List(const KxObsData& data, const KxObsPoints& points, bool reduce, bool heights,
                            KxReports& reports)
{
    bool headListed = false;
    bool written = false;
    for (qsizetype i = 0; i < data.GetStationCount(); ++i) {
        if (!data.GetStation(i)->selected) continue;
        KxObsStation station = ComparedStation(data, i, points);
        const QList<KxObsStation::Comparison> rows = station.CompareWithPoints(reduce);
        if (rows.isEmpty()) continue;
        // Runs only for the first station with rows. The general head must come before the block
        // head, and a failure of either ends the call before any row is listed.
        if (!written && (!ListCompareHead(reports, reduce) || !ListCompareBlockHead(reports, "Obs.Compare2")))
            return false;
        headListed = written = true;
        if (!reports.LoadTemplate(QStringLiteral("Obs.Compare3"), 0)) return written;
        ListDistanceRows(reports, station, rows);
        reports.OutputList(1);
    }
    bool heightsListed = false;
    for (qsizetype i = 0; heights && i < data.GetStationCount(); ++i) {
        if (!data.GetStation(i)->selected) continue;
        const KxObsStation station = ComparedStation(data, i, points);
        const QList<HeightRow> rows = HeightRows(station, points);
        if (rows.isEmpty()) continue;
        if (!heightsListed) {
            // The general head is still due here when no station had distance or direction rows;
            // headListed keeps it from being printed twice.
            if (!headListed && !ListCompareHead(reports, reduce)) return written;
            if (!ListCompareBlockHead(reports, "Obs.Compare4")) return written;
            headListed = heightsListed = true;
        }
        written = true;
        if (!reports.LoadTemplate(QStringLiteral("Obs.Compare5"), 0)) return written;
        ListHeightRows(reports, station, rows);
        reports.OutputList(1);
    }
    return written;
}
