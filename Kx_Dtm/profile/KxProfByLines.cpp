/*
 * Intersects a reference alignment with project lines and turns the crossings into profile points
 * and report records. Create drives the work: it gathers the lines in one index, then runs
 * CrossSection once per requested station or LongSection once for a parallel of the alignment.
 * Both put the crossings into the profile through AddCrossing and return them as sorted records
 * for the report methods. Merging happens inside one undo group with the edit lock changed around
 * it, so exits after the lock have to restore it. The starter at the end is a pointer shared by
 * the whole process.
 */
#include "profile/KxProfByLines.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "objects/KxLayer.h"
#include "profile/KxProfLineIndex.h"
#include "profile/KxProfilesFacade.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace kxprofbylines
{
// Null until SetStarter is called, so users of GetStarter have to test it.
KxProfByLines::Starter g_byLinesStarter = nullptr;
/// The validity of a new profile point: offset, station and height.
constexpr unsigned kPointFlags = 7;
/// A right angle (gon).
constexpr double kRightAngle = 100.0;

/// Whether GetPosition gave a point (a kink gives one on the bisector).
bool HasPosition(int result)
{
    // Names the failures and not the successes, so that other result codes, such as the one for a
    // kink, count as a position.
    return result != KxAxis::kInvalid && result != KxAxis::kNoConvergence && result != KxAxis::kNoElement;
}

/// The plan position on the alignment at the station (offset 0); false when it has none there.
bool PositionOn(const KxAxis& axis, double station, int clamp, double point[2])
{
    // GetPosition needs room for the direction, although it is dropped here.
    double direction[4] = {};
    return HasPosition(axis.GetPosition(station, 0.0, point, direction, clamp));
}

double HeightOn(const KxAxis& axis, double station)
{
    double height = 0.0;
    // A line without an elevation there counts as height 0.0 and its crossing is kept: with a
    // heightShift of 0.5 it enters the profile at 0.5.
    if (!axis.GetElevation(station, &height)) return 0.0;
    return height;
}

/// Puts the record before the first one whose key is larger, so that equal keys keep their order of finding.
void InsertRecord(std::vector<KxProfByLines::Record>& records, const KxProfByLines::Record& record, bool byStation)
{
    const auto key = [byStation](const KxProfByLines::Record& r) { return byStation ? r.station : r.offset; };
    // The search needs records sorted by the same key, which holds because a list is filled
    // through this function alone and with one value of byStation. With keys 1, 3, 3, 5 a new 3
    // goes in before the 5.
    const auto at = std::upper_bound(records.begin(), records.end(), key(record),
                                     [&key](double value, const KxProfByLines::Record& r) { return value < key(r); });
    records.insert(at, record);
}
} // namespace kxprofbylines

QString KxProfByLines::LongTemplate()
{
    return QStringLiteral("Profiles.ByLines1");
}

QString KxProfByLines::HeadTemplate()
{
    return QStringLiteral("Profiles.ByLines2");
}

QString KxProfByLines::SectionTemplate()
{
    return QStringLiteral("Profiles.ByLines3");
}

bool KxProfByLines::IsLineVisible(const KxProject& project, std::int64_t line)
{
    const tag_OBJINFO info = project.GetLineObjInfo(line);
    const KxLayer* layer = info.pObjType ? info.pObjType->GetLayer() : nullptr;
    // A line without object type or layer has nothing that could hide it and counts as visible.
    return !layer || layer->GetVisible() != 0;
}

double KxProfByLines::UsedTolerance(double typed)
{
    // The test for a finite number is needed for infinity, which max would let through as a
    // tolerance that takes in everything.
    return std::isfinite(typed) ? std::max(kMinTolerance, typed) : kMinTolerance;
}

int KxProfByLines::ExtensionFlags(const KxAxis& reference, const Request& request, double& first, double& last)
{
    double smin = 0.0, smax = 0.0;
    reference.GetMinMaxStation(&smin, &smax, 1);
    if (request.kind == kCrossSections) {
        // Takes front and back as the smallest and largest station, so the stations have to be in
        // ascending order. For an alignment from 0 to 500 and stations from -10 to 480 the range
        // becomes -10 to 500, which sets kExtendStart alone. Without stations the alignment's own
        // range is used.
        first = request.stations.empty() ? smin : std::min(request.stations.front(), smin);
        last = request.stations.empty() ? smax : std::max(request.stations.back(), smax);
    } else {
        // A limit closer than kEndSnap to the alignment's end is set to that end exactly.
        // Otherwise a rounded input, a trifle beyond the end, would switch on the extension.
        first = std::fabs(request.from - smin) < kEndSnap ? smin : request.from;
        last = std::fabs(request.to - smax) < kEndSnap ? smax : request.to;
    }
    int flags = 0;
    // The comparison is strict, so a range that ends exactly at the alignment's ends needs no
    // extension.
    if (smin > first) flags |= kExtendStart;
    if (smax < last) flags |= kExtendEnd;
    return flags;
}

void KxProfByLines::AddCrossing(KxProfile* profile, const Request& request, const tag_OBJINFO& lineInfo, double offset,
                                double station, double height, double tolerance)
{
    // Without a profile the crossing is merely recorded by the caller, so the section methods can
    // also be used just for their records.
    if (!profile) return;
    PTPROF point;
    point.offset = offset;
    point.station = station;
    point.elevation = height;
    point.flags = kxprofbylines::kPointFlags;
    // The point takes either the one object type chosen in the request or that of the line it was
    // found on.
    point.objInfo = request.ownType ? request.pointType : lineInfo;
    point.baseIndex = -1;
    profile->AddPoint(point, tolerance);
}

std::vector<KxProfByLines::Record> KxProfByLines::CrossSection(const KxProfLineIndex& lines, const KxAxis& reference,
                                                               double station, const Request& request, int extend,
                                                               KxProfile* profile, Search search)
{
    using namespace kxprofbylines;
    std::vector<Record> records;
    double centre[2] = {}, direction[4] = {};
    // An extension at either end is enough to allow stations beyond the ends. A station without a
    // position gives an empty list, and the profile gets no points.
    if (!HasPosition(reference.GetPosition(station, 0.0, centre, direction, extend != 0 ? 1 : 0))) return records;
    // direction: sine and cosine of the bearing t, then t in gon; the trace starts at the offset left and runs to
    // the right at t + 100 gon, so that its station h is the offset h + left.
    const double sine = direction[0], cosine = direction[1], bearing = direction[2];
    const double left = request.left, right = request.right;
    KxAxis trace(QStringLiteral("StationAxis"));
    // Example: centre (100, 200), bearing 0 (north), left -10, right 10. Sine is 0 and cosine 1,
    // so the trace starts at (90, 200), runs east at 100 gon and is 20 long. A crossing at trace
    // station h = 10 then has offset 10 + (-10) = 0, on the alignment itself.
    if (!trace.AddHzElement(centre[0] + left * cosine, centre[1] - left * sine, bearing + kRightAngle, 0.0,
                            right - left, 0.0, 0.0, kHzLinear))
        return records;
    const double tolerance = UsedTolerance(request.tolerance);
    std::vector<std::size_t> near;
    if (search == Search::kIndex) {
        // Narrows the lines to those near the trace's box; the exact intersection below still
        // decides. The other branch tries all lines, which takes longer with many of them.
        lines.Near(KxProfLineIndex::AxisBox(trace), near);
    } else {
        for (std::size_t n = 0; n < lines.Count(); ++n)
            near.push_back(n);
    }
    for (const std::size_t n : near) {
        const KxProfLineIndex::Line& line = lines.At(n);
        KxDoubleArray own, theirs;
        // Unlike in LongSection no extension is passed for the cutting axis, so crossings are
        // sought between left and right and not beyond.
        if (trace.IntersectAxis(*line.axis, own, theirs, 0.0, 0.0, 0, 0) <= 0) continue;
        // own and theirs belong together by index: station on the trace and station on the line of
        // the same crossing. The loop stops at the shorter array.
        for (std::int64_t k = 0; k < own.GetSize() && k < theirs.GetSize(); ++k) {
            const double h = own[k], i = theirs[k];
            double a[2] = {}, b[2] = {};
            // A crossing counts when both axes give a position for it; the two points are also
            // needed for the mean below.
            if (!PositionOn(trace, h, 0, a) || !PositionOn(*line.axis, i, 0, b)) continue;
            // The height comes from the crossed line at its own station, not from the reference
            // alignment.
            const double z = HeightOn(*line.axis, i) + request.heightShift;
            AddCrossing(profile, request, line.info, h + left, station, z, tolerance);
            Record record;
            record.offset = h + left;
            record.height = z;
            record.line = line.name;
            record.lineStation = i;
            // The two computed positions of one crossing can differ slightly, so the record takes
            // their mean: 100.000 and 100.002 give 100.001.
            record.east = (a[0] + b[0]) / 2.0;
            record.north = (a[1] + b[1]) / 2.0;
            // Sorted by offset, from left to right. The record's station is not set here, since it
            // is the same for the whole section and ReportSection gets it separately.
            InsertRecord(records, record, false);
        }
    }
    return records;
}

std::vector<KxProfByLines::Record> KxProfByLines::LongSection(const KxProfLineIndex& lines, const KxAxis& reference,
                                                              const Request& request, int extend, KxProfile* profile)
{
    using namespace kxprofbylines;
    std::vector<Record> records;
    const double tolerance = UsedTolerance(request.tolerance), distance = request.distance;
    for (std::size_t n = 0; n < lines.Count(); ++n) {
        const KxProfLineIndex::Line& line = lines.At(n);
        KxDoubleArray own, theirs;
        // Cuts the parallel at the given distance from the reference alignment. The lines are all
        // tried, without the box search, and the extension applies to the reference and not to the
        // line.
        if (reference.IntersectAxis(*line.axis, own, theirs, distance, 0.0, extend, 0) <= 0) continue;
        for (std::int64_t k = 0; k < own.GetSize() && k < theirs.GetSize(); ++k) {
            const double g = own[k], h = theirs[k];
            double a[2] = {}, b[2] = {}, direction[4] = {};
            // Asked for at the offset, since the crossing lies on the parallel; PositionOn would
            // give the point on the alignment itself.
            if (!HasPosition(reference.GetPosition(g, distance, a, direction, extend != 0 ? 1 : 0)) ||
                !PositionOn(*line.axis, h, 0, b))
                continue;
            const double z = HeightOn(*line.axis, h) + request.heightShift;
            // In a long section the offset is the same for all points and the station varies, the
            // reverse of a cross section.
            AddCrossing(profile, request, line.info, distance, g, z, tolerance);
            Record record;
            record.offset = distance;
            record.station = g;
            record.height = z;
            record.line = line.name;
            record.lineStation = h;
            record.east = (a[0] + b[0]) / 2.0;
            record.north = (a[1] + b[1]) / 2.0;
            InsertRecord(records, record, true);
        }
    }
    return records;
}

void KxProfByLines::ReportHead(KxReports& reports, const KxAxis& reference)
{
    // Without the template there is no head, but the sections are still reported, as each method
    // loads its own template.
    if (!reports.LoadTemplate(HeadTemplate(), 1)) return;
    double smin = 0.0, smax = 0.0;
    reference.GetMinMaxStation(&smin, &smax, 1);
    reports.SetListValue(QStringLiteral("$AXIS"), reference.GetName());
    reports.SetListValue(QStringLiteral("$AXISDESC"), reference.GetDescription());
    reports.SetListValue(QStringLiteral("STATMIN"), smin);
    reports.SetListValue(QStringLiteral("STATMAX"), smax);
    reports.OutputList(1);
}

void KxProfByLines::ReportSection(KxReports& reports, double station, const Request& request,
                                  const std::vector<Record>& records)
{
    if (!reports.LoadTemplate(SectionTemplate(), 1)) return;
    reports.SetListValue(QStringLiteral("STATAXIS"), station);
    reports.SetListValue(QStringLiteral("DISTMIN"), request.left);
    reports.SetListValue(QStringLiteral("DISTMAX"), request.right);
    // The values are set under the same names once per record, in the records' order from left to
    // right, and the list is put out once after the loop.
    for (const Record& record : records) {
        reports.SetListValue(QStringLiteral("$LINE"), record.line);
        reports.SetListValue(QStringLiteral("STATLINE"), record.lineStation);
        reports.SetListValue(QStringLiteral("EAST"), record.east);
        reports.SetListValue(QStringLiteral("NORTH"), record.north);
        reports.SetListValue(QStringLiteral("DIST"), record.offset);
        reports.SetListValue(QStringLiteral("HEIGHT"), record.height);
    }
    reports.OutputList(1);
}

void KxProfByLines::ReportLong(KxReports& reports, const KxAxis& reference, const Request& request, double first,
                               double last, const std::vector<Record>& records)
{
    // The template has to be loaded before values are set; if that fails, the report is left out
    // while the profile itself is not affected.
    if (!reports.LoadTemplate(LongTemplate(), 1)) return;
    double smin = 0.0, smax = 0.0;
    reference.GetMinMaxStation(&smin, &smax, 1);
    reports.SetListValue(QStringLiteral("$AXIS"), reference.GetName());
    reports.SetListValue(QStringLiteral("$AXISDESC"), reference.GetDescription());
    reports.SetListValue(QStringLiteral("STATMIN"), smin);
    reports.SetListValue(QStringLiteral("STATMAX"), smax);
    // MINSTAT and MAXSTAT are the range from ExtensionFlags, after snapping, whereas STATMIN and
    // STATMAX are the alignment's own ends. They differ when a part is requested or the alignment
    // is extended.
    reports.SetListValue(QStringLiteral("MINSTAT"), first);
    reports.SetListValue(QStringLiteral("MAXSTAT"), last);
    reports.SetListValue(QStringLiteral("DIST"), request.distance);
    for (const Record& record : records) {
        reports.SetListValue(QStringLiteral("STATAXIS"), record.station);
        reports.SetListValue(QStringLiteral("$LINE"), record.line);
        reports.SetListValue(QStringLiteral("STATLINE"), record.lineStation);
        reports.SetListValue(QStringLiteral("EAST"), record.east);
        reports.SetListValue(QStringLiteral("NORTH"), record.north);
        reports.SetListValue(QStringLiteral("HEIGHT"), record.height);
    }
    reports.OutputList(1);
}

KxProfByLines::Result KxProfByLines::Create(KxProject& project, const KxAxis& reference,
                                            const std::vector<std::int64_t>& lines, const Request& request,
                                            KxFeedback& feedback, KxReports* reports)
{
    Result result;
    auto* axes = dynamic_cast<KxAxesFacade*>(project.MakeFacade(KxCoorFacadeKind::Axes));
    auto* profiles = dynamic_cast<KxProfilesFacade*>(project.MakeFacade(KxCoorFacadeKind::Profiles));
    // Tested before the selection is changed, so that a project without these facades or an undo
    // memory keeps its selection and gets the default result.
    if (!axes || !profiles || !project.GetUndoMemory()) return result;
    double first = 0.0, last = 0.0;
    const int extend = ExtensionFlags(reference, request, first, last);
    // The lines taken are selected in the project (also those that make no alignment); the selection stays.
    for (const std::int64_t line : lines)
        project.SetLineSel(line, 1);
    // Built once and used for all sections, so the lines are not prepared again for each station.
    KxProfLineIndex index;
    index.AddProjectLines(project, lines);
    const bool sections = request.kind == kCrossSections;
    // A long section is a single profile. Cross sections give one pass per station, and an empty
    // station list gives none.
    const std::size_t count = sections ? request.stations.size() : 1;
    const bool report = reports && request.report;

    // The earlier lock state is kept and put back on both ways out below; a new return in between
    // has to do the same, or the project would stay in the changed state.
    const int lock = project.LockEdit(0);
    if (!project.StartUndoGroup(static_cast<std::int64_t>(count), 0)) {
        project.LockEdit(lock);
        return result;
    }
    for (std::size_t p = 0; p < count; ++p) {
        const double value = sections ? request.stations[p] : request.distance;
        // Each pass gets a fresh profile, whose value is the station of a cross section or the
        // distance of a long section.
        auto profile = std::make_unique<KxProfile>(
            axes, reference.GetName(), sections ? KxProfile::kCrossSection : KxProfile::kLongSection, value, nullptr);
        const std::vector<Record> records = sections
                                                ? CrossSection(index, reference, value, request, extend, profile.get())
                                                : LongSection(index, reference, request, extend, profile.get());
        const bool hasPoints = profile->GetPointCount(1, -100, -100) > 0;
        if (report && sections && hasPoints) {
            if (result.taken == 0) ReportHead(*reports, reference);
            ReportSection(*reports, value, request, records);
        } else if (report && !sections) {
            // The long report is written even without crossings, unlike a cross section, which is
            // reported when it has points.
            ReportLong(*reports, reference, request, first, last, records);
        }
        if (!hasPoints) continue;
        // Counts profiles with points, while taken counts those that were merged: five stations,
        // four with points and one merge cancelled give profiles 4 and taken 3.
        ++result.profiles;
        profile->RenamePoints();
        // The answer from the profile before is passed in, so that a choice made once can serve
        // for the following ones. The profile is handed over here and not used afterwards.
        const int answer = profiles->MergeProfile(profile, result.answer, 1, feedback);
        // A cancelled merge leaves the profile out; the next one is asked about again, not settled by the cancel.
        if (answer < 0) {
            result.answer = 0;
            continue;
        }
        result.answer = answer;
        ++result.taken;
    }
    // Closed before the lock is restored, in the reverse order of opening. Passes left by continue
    // also arrive here, so the group does not stay open.
    project.CloseUndoGroup();
    project.LockEdit(lock);
    return result;
}

void KxProfByLines::SetStarter(Starter starter)
{
    // Replaces the earlier starter; passing null takes it away again.
    kxprofbylines::g_byLinesStarter = starter;
}

KxProfByLines::Starter KxProfByLines::GetStarter()
{
    return kxprofbylines::g_byLinesStarter;
}
