// KxObsData: a target's distance and direction reduced into the projection of the project's reference system, the
// level of a station that the reduction takes as height, and the list of the reductions.

#include "obs/KxObsData.h"

#include "api/KxDatum.h"
#include "app/KxReports.h"
#include "geometry/KxPoint.h"
#include "obs/KxObsPoints.h"
#include "obs/KxObsTexts.h"

#include <algorithm>
#include <cmath>

namespace
{
// Missing coordinates are held as 1e100 in this code, so a value counts as set only while it lies
// below this slightly smaller limit.
constexpr double kxReduceUnset = 1e99;
/// The length a direction without a distance is reduced for (m).
constexpr double kxReduceDirectionLength = 1000;
constexpr double kxReduceGonPerRadian = 200 / 3.14159265358979323846;

// Only x and y are tested, so a point without a height still has a usable plan position.
bool ReduceHasPlan(const KxPoint3D& p)
{
    return p.x < kxReduceUnset && p.y < kxReduceUnset;
}

/// The angle brought into 0 to 400 gon.
double ReduceGon(double angle)
{
    // std::fmod keeps the sign of the angle, so -430 becomes -30 here and the next line turns it
    // into 370.
    angle = std::fmod(angle, 400.0);
    return angle < 0 ? angle + 400 : angle;
}
} // namespace

// Gives the station's own height if it has one, else the mean of the heights carried back from its
// targets, else nothing. m_points is used without a test, so the caller checks it first, as
// ReductionOf does.
std::optional<double> KxObsData::StationLevel(const KxObsStationRecord& station) const
{
    const std::int64_t sp = m_points->FindPoint(station.name);
    double sum = 0;
    int count = 0;
    const auto add = [&](double value) {
        sum += value;
        ++count;
    };
    if (sp >= 0 && m_points->Position(sp).z < kxReduceUnset)
        add(m_points->Position(sp).z);
    // Heights of the targets less their height differences; without any, every target with a height (its third
    // value as stored; a zenith reading is no height difference and gives nothing).
    for (const bool levelledOnly : {true, false}) {
        // The list is chosen once, as each pass starts: a level already found empties it, while a
        // count rising within a pass does not cut that pass short. Targets at 105 and 103 with dH
        // of 2 and 1 give 103 and 102, so the level is 102.5 and the second pass adds nothing.
        for (const KxObsTarget& t : count ? QList<KxObsTarget>() : station.targets) {
            const std::int64_t tp = m_points->FindPoint(t.name);
            const double z = tp < 0 ? 1e100 : m_points->Position(tp).z;
            if (z < kxReduceUnset && (levelledOnly ? t.Has(kxObsHeight) : !t.Has(kxObsZenith)))
                add(z - t.dH);
        }
    }
    if (count == 0)
        return std::nullopt;
    return sum / count;
}

// Collects what is common to all targets of one station. A station without a point gets 1e100
// coordinates, which fail ReduceHasPlan, so no orientation is sought for it and oriented is not
// set here.
KxObsData::ReduceStation KxObsData::ReductionOf(const KxObsStationRecord& station) const
{
    ReduceStation r;
    const std::int64_t sp = m_points ? m_points->FindPoint(station.name) : -1;
    r.at = sp < 0 ? KxPoint3D(1e100, 1e100, 1e100) : m_points->Position(sp);
    if (const std::optional<double> o =
            ReduceHasPlan(r.at) ? StationOrientation(station, r.at.x, r.at.y) : std::nullopt) {
        r.orientation = *o;
        r.oriented = true;
    }
    r.level = m_points ? StationLevel(station) : std::nullopt;
    return r;
}

// Works out the station's context afresh on each call; a loop over many targets should build it
// once and use the other overload.
KxObsTarget KxObsData::GetReduced(const KxObsStationRecord& station, qsizetype index) const
{
    return GetReduced(station, index, ReductionOf(station));
}

// Works on a copy, so the recorded target stays as it was. The index must lie within
// station.targets, and s must come from ReductionOf for the same station.
KxObsTarget KxObsData::GetReduced(const KxObsStationRecord& station, qsizetype index, const ReduceStation& s) const
{
    KxObsTarget t = station.targets.at(index);
    KxDatum* datum = m_points ? m_points->Datum() : nullptr;
    // A datum is only obtained through m_points, so past this test m_points is known to be set.
    if (!(t.Has(kxObsDistance) || t.Has(kxObsDirection)) || !datum || !datum->CanReduce())
        return t;
    const std::int64_t tp = m_points->FindPoint(t.name);
    const KxPoint3D& at = s.at;
    const KxPoint3D to = tp < 0 ? KxPoint3D(1e100, 1e100, 1e100) : m_points->Position(tp);
    // The reference point: the station's point, else the target's, else the middle of the project's points.
    if (!ReduceHasPlan(at) && !ReduceHasPlan(to) && !s.centre)
        s.centre = PointsCentre();
    KxPoint3D ref = ReduceHasPlan(at) ? at : (ReduceHasPlan(to) ? to : *s.centre);
    const double orientation = s.orientation;
    const bool oriented = s.oriented;
    double bearing = 0;
    // The oriented reading comes first, then the coordinates. atan2 takes x before y, so the angle
    // runs from the y axis towards x: a target 100 m along x lies at 100 gon. With neither source
    // the bearing stays 0.
    if (t.Has(kxObsDirection) && oriented)
        bearing = orientation + t.hz;
    else if (ReduceHasPlan(at) && ReduceHasPlan(to))
        bearing = std::atan2(to.x - at.x, to.y - at.y) * kxReduceGonPerRadian;
    // The height of the sight: from the station's level and the height difference or the target's height.
    const std::optional<double>& level = s.level;
    const bool targetHeight = to.z < kxReduceUnset;
    const bool rise = t.Has(kxObsHeight);
    if (level)
        ref.z = rise ? *level + t.dH / 2 : (targetHeight ? (*level + to.z) / 2 : *level);
    else
        ref.z = targetHeight ? to.z - (rise ? t.dH / 2 : 0) : datum->GetSiteLevel();
    const double point[3] = {ref.x, ref.y, ref.z};
    const double length = t.Has(kxObsDistance)                     ? t.e
                          : ReduceHasPlan(to) && ReduceHasPlan(ref) ? std::hypot(to.x - ref.x, to.y - ref.y)
                                                                    : kxReduceDirectionLength;
    // length was taken before t.e is overwritten, so the direction below is still reduced with the
    // recorded distance.
    if (t.Has(kxObsDistance))
        t.e = datum->ReduceDist(point, t.e, bearing, 1);
    if (t.Has(kxObsDirection)) {
        // The datum works on bearings, so the orientation is added for the call and taken off
        // again to get back to a circle reading.
        double hz = datum->ReduceBearing(point, orientation + t.hz, length, 1) - orientation;
        // The whole turn nearest the recorded direction.
        hz -= 400 * std::round((hz - t.hz) / 400);
        t.hz = hz;
    }
    return t;
}

// Takes the middle of the bounding box, not the mean, so a dense cluster of points does not pull
// it. The height is 0 and callers put in their own.
KxPoint3D KxObsData::PointsCentre() const
{
    double lo[2] = {1e100, 1e100};
    double hi[2] = {-1e100, -1e100};
    for (std::int64_t i = 0; i < m_points->PointCount(); ++i) {
        const KxPoint3D p = m_points->Position(i);
        if (!ReduceHasPlan(p))
            continue;
        lo[0] = std::min(lo[0], p.x);
        lo[1] = std::min(lo[1], p.y);
        hi[0] = std::max(hi[0], p.x);
        hi[1] = std::max(hi[1], p.y);
    }
    // The bounds stay crossed only if no point had a plan position.
    if (lo[0] > hi[0])
        return KxPoint3D(0, 0, 0);
    return KxPoint3D((lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, 0);
}

// Returns true once at least one station has been taken. The head is written just before the first
// such station, so a list without stations gets no head.
bool KxObsData::ListReduction(const KxPoint& meanPosition, bool netOnly, bool withHeader, KxReports& reports) const
{
    KxDatum* datum = m_points ? m_points->Datum() : nullptr;
    if (!datum || !datum->CanReduce())
        return false;
    bool listed = false;
    for (const KxObsStationRecord& station : m_stations) {
        const bool measured = std::any_of(station.targets.cbegin(), station.targets.cend(), [](const KxObsTarget& t) {
            return t.Has(kxObsDistance) || t.Has(kxObsDirection);
        });
        const std::int64_t sp = m_points->FindPoint(station.name);
        // With netOnly the station's point must belong to the net and the selection is ignored;
        // otherwise only the selection counts.
        const bool taken = netOnly ? sp >= 0 && m_points->NetIndex(sp) >= 0 : station.selected;
        if (!measured || !taken)
            continue;
        if (!listed && withHeader && !ListReductionHead(meanPosition, netOnly, *datum, reports))
            return false;
        listed = true;
        if (!ListStationReduction(station, netOnly, reports))
            break;
    }
    return listed;
}

// Each template must be loaded before its values are set and put out. A false result makes
// ListReduction stop before any station is listed.
bool KxObsData::ListReductionHead(const KxPoint& meanPosition, bool netOnly, KxDatum& datum,
                                  KxReports& reports) const
{
    const QString head = netOnly ? QStringLiteral("Obs.Reduce0") : QStringLiteral("Obs.Reduce1");
    if (!reports.LoadTemplate(head, netOnly ? 0 : 1) || !reports.OutputList(1))
        return false;
    datum.Report(reports, kxobs::Text(21275), 1);
    if (!reports.LoadTemplate(QStringLiteral("Obs.Reduce2"), 0))
        return false;
    // The scale of 100 m at the middle of the project's points and of their heights.
    double lowest = 1e100;
    double highest = -1e100;
    for (std::int64_t i = 0; i < m_points->PointCount(); ++i) {
        const double z = m_points->Position(i).z;
        if (z < kxReduceUnset) {
            lowest = std::min(lowest, z);
            highest = std::max(highest, z);
        }
    }
    const KxPoint3D centre = PointsCentre();
    // The height bounds stay crossed when no point has a height, and the datum's site level is
    // used instead.
    const double middle[3] = {centre.x, centre.y, lowest <= highest ? (lowest + highest) / 2 : datum.GetSiteLevel()};
    // Reducing 100 m to 99.98 gives a scale of 0.9998, listed as -200 ppm.
    const double scale = datum.ReduceDist(middle, 100, 0, 1) / 100;
    reports.SetListValue(QStringLiteral("MEANX"), meanPosition.x);
    reports.SetListValue(QStringLiteral("MEANY"), meanPosition.y);
    reports.SetListValue(QStringLiteral("MEANZ"), datum.GetSiteLevel());
    reports.SetListValue(QStringLiteral("RADIUS"), datum.GetEarthRadius());
    reports.SetListValue(QStringLiteral("SCALE"), scale);
    reports.SetListValue(QStringLiteral("PPM"), (scale - 1) * 1e6);
    return reports.OutputList(1) != 0;
}

// Relies on ListReduction having checked m_points and its datum. It returns false only if the
// template cannot be loaded.
bool KxObsData::ListStationReduction(const KxObsStationRecord& station, bool netOnly, KxReports& reports) const
{
    if (!reports.LoadTemplate(QStringLiteral("Obs.Reduce3"), 0))
        return false;
    KxDatum& datum = *m_points->Datum();
    const bool conformal = datum.IsConformal() != 0;
    const ReduceStation context = ReductionOf(station);
    const bool positioned = ReduceHasPlan(context.at);
    const bool found = context.oriented;
    const double orientation = context.orientation;
    const bool levelled = context.level.has_value();
    reports.SetListValue(QStringLiteral("$SNAME"), station.name);
    reports.SetListValue(QStringLiteral("ORIENT"), orientation);
    reports.SetListValue(QStringLiteral("$OBAD"), found ? QString() : QStringLiteral("?"));
    const QString bad = QStringLiteral("?");
    bool rows = false;
    for (qsizetype i = 0; i < station.targets.size(); ++i) {
        const KxObsTarget& t = station.targets[i];
        const std::int64_t tp = m_points->FindPoint(t.name);
        if (!(t.Has(kxObsDistance) || t.Has(kxObsDirection)) ||
            (netOnly && (tp < 0 || m_points->NetIndex(tp) < 0)))
            continue;
        const KxObsTarget r = GetReduced(station, i, context);
        // The station name appears on the first row put out, which need not be the first target,
        // since targets can be skipped above.
        reports.SetListValue(QStringLiteral("$NAME1"), rows ? QString() : station.name);
        reports.SetListValue(QStringLiteral("$NAME2"), t.name);
        const bool distance = t.Has(kxObsDistance);
        const bool oriented = found && t.Has(kxObsDirection);
        reports.SetListValue(QStringLiteral("DOBS"), distance ? t.e : 1e100);
        reports.SetListValue(QStringLiteral("DRED"), distance ? r.e : 1e100);
        reports.SetListValue(QStringLiteral("REDD"), distance ? r.e - t.e : 1e100);
        // Marks a distance reduced without the station's position or level. In a projection that
        // is not conformal the scale also depends on the bearing, so an oriented direction is
        // needed too.
        reports.SetListValue(QStringLiteral("$DBAD"),
                             distance && (!positioned || !levelled || (!conformal && !oriented)) ? bad : QString());
        const bool direction = t.Has(kxObsDirection);
        const double o = ReduceGon(t.hz + orientation);
        const double red = ReduceGon(r.hz + orientation);
        // Shifting by 200 before and after gives the short signed difference: 0.01 against 399.99
        // yields 0.02, not -399.98.
        const double diff = ReduceGon(red - o + 200) - 200;
        reports.SetListValue(QStringLiteral("AOBS"), direction ? o : 1e100);
        reports.SetListValue(QStringLiteral("ARED"), direction ? red : 1e100);
        reports.SetListValue(QStringLiteral("REDA"), direction ? diff : 1e100);
        reports.SetListValue(QStringLiteral("$ABAD"),
                             direction && ((!conformal && !positioned) || !distance || !found) ? bad : QString());
        rows = true;
    }
    reports.OutputList(rows ? 1 : 0);
    return true;
}
