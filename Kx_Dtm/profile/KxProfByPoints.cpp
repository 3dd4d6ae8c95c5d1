/*
 * Makes one cross section out of project points by laying a straight line through the area,
 * crossing it with a short auxiliary alignment, and converting point coordinates to offset and
 * station against the two. With the best-fit method the line comes from SelectedPoints,
 * BuildFitAxis and FitEnds in that order; its ends then feed MakeAuxAxis and the Request. Create
 * calls Collect before it writes, so the gathered Selection drives the profile, the report heading
 * and the rows alike. The alignment given to Create must have been built from the same start, end,
 * distance and station as the Request, because Collect recovers the line from it at that station.
 */
#include "profile/KxProfByPoints.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "framework/KxUndoMemory.h"
#include "geometry/KxLine.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "profile/KxProfilesFacade.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxprofbypoints
{
KxProfByPoints::Starter g_byPointsStarter = nullptr;
/// The decimals of the fitted ends.
constexpr int kEndDecimals = 3;
/// The search area's bounds are taken with a micrometre to spare: the auxiliary alignment goes through bearings in
/// gon, which leaves rounding of some 1e-9 m on a point that lies exactly on a bound.
constexpr double kBoundSlack = 1e-6;
/// The attribute fields of a report row after "$INFO1" (the code).
constexpr int kInfoFields = 8;

// Decides where PrefixOfName stops cutting. QChar::isDigit also accepts decimal digits of other
// scripts, not just 0 to 9.
bool IsStationCharacter(QChar c)
{
    return c.isDigit() || c == u'+' || c == u'-';
}

// One of the two lowest bits is enough; a point with both clear gets weight 0 in BuildFitAxis and
// is passed over by Collect.
bool HasPosition(std::uint32_t validity)
{
    return (validity & 0x3u) != 0;
}

/// The store's values of the point: name (trimmed), validity, coordinates as stored and object info.
struct Stored
{
    QString name;
    std::uint32_t validity = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    tag_OBJINFO info;
};

// The name buffer is zeroed and one character longer than kNameLength, so a name of full length
// still ends in a null, where QStringView stops. When GetPoint fails, the name stays empty.
Stored Read(KxPointArray& store, std::int64_t index)
{
    Stored point;
    char16_t name[KxPointArray::kNameLength + 1] = {};
    if (!store.GetPoint(index, name, &point.validity, &point.x, &point.y, &point.z, &point.info)) return point;
    point.name = KxPointArray::TrimName(QStringView(name)).toString();
    return point;
}
} // namespace kxprofbypoints

QString KxProfByPoints::HeadTemplate()
{
    return QStringLiteral("Profiles.ByPoints1");
}

QString KxProfByPoints::RowTemplate()
{
    return QStringLiteral("Profiles.ByPoints2");
}

// ---- The profile line and the auxiliary alignment ---------------------------------------------------------------

std::vector<std::int64_t> KxProfByPoints::SelectedPoints(const KxProject& project)
{
    std::vector<std::int64_t> selected;
    for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
        if (project.IsSelPoint(i)) selected.push_back(i);
    return selected;
}

std::unique_ptr<KxAxis> KxProfByPoints::BuildFitAxis(const QString& name, KxProject& project,
                                                     const std::vector<std::int64_t>& indices)
{
    KxPointArray* store = project.GetPointArray();
    if (!store || indices.size() < 2) return nullptr;
    std::vector<double> east, north, weights;
    for (const std::int64_t index : indices) {
        // A negative index ends the list: whatever follows it is ignored, even valid indices.
        if (index < 0) break;
        double x = 0.0, y = 0.0, z = 0.0;
        const std::uint32_t validity = store->GetPoint(index, &x, &y, &z);
        // A point without position stays in the arrays with weight 0 instead of being dropped,
        // which keeps the three arrays in step. The size test above counts such points too, so
        // whether enough weighted points remain is left to CreateLine, whose failure gives null.
        const bool counts = kxprofbypoints::HasPosition(validity);
        east.push_back(counts ? x : 0.0);
        north.push_back(counts ? y : 0.0);
        weights.push_back(counts ? 1.0 : 0.0);
    }
    auto axis = std::make_unique<KxAxis>(name);
    const auto n = static_cast<std::int64_t>(east.size());
    if (!axis->CreateLine(east.data(), north.data(), weights.data(), n, 0.0, nullptr, 0.0)) return nullptr;
    return axis;
}

// Only element 0 is read, which is enough for the single straight that BuildFitAxis makes. On
// false, start and end keep the values they came with.
bool KxProfByPoints::FitEnds(const KxAxis& fit, bool reversed, KxPoint& start, KxPoint& end)
{
    if (fit.GetHzElementCount() < 1) return false;
    KxPoint first, last;
    fit.GetElementStart(0, &first, nullptr, nullptr);
    fit.GetElementEnd(0, &last, nullptr, nullptr);
    if (reversed) std::swap(first, last);
    using kxprofbypoints::kEndDecimals;
    // Rounding to the millimetre (12.34567 becomes 12.346) can move the line slightly off the
    // exact fit; later distances refer to the rounded ends.
    start = KxPoint(Round(first.x, kEndDecimals), Round(first.y, kEndDecimals));
    end = KxPoint(Round(last.x, kEndDecimals), Round(last.y, kEndDecimals));
    return true;
}

std::unique_ptr<KxAxis> KxProfByPoints::MakeAuxAxis(const QString& name, const KxPoint& start, const KxPoint& end,
                                                    double distance, double station)
{
    const KxLine line(start, end);
    if (!line.IsValid()) return nullptr;
    // CalcPoint takes the distance across the line first, positive to the right, then the distance
    // along it. For a line from (0, 0) to (100, 0) with distance 40 and station 100, right is (40,
    // -1) and left is (40, 1). The alignment runs from right to left, from station 99 to 101, and
    // meets the line at 100.
    const KxPoint right = line.CalcPoint(kAuxHalfLength, distance);
    const KxPoint left = line.CalcPoint(-kAuxHalfLength, distance);
    auto axis = std::make_unique<KxAxis>(name, right.x, right.y, left.x, left.y, station - kAuxHalfLength, 0.0, 0);
    if (axis->GetHzElementCount() < 1) return nullptr;
    return axis;
}

// ---- Names ------------------------------------------------------------------------------------------------------

QString KxProfByPoints::MakeAxisName(const QString& prefix, double station)
{
    // The cut comes before the trimming, so leading blanks use up part of the 16 characters and a
    // blank at the cut shortens the name further. A prefix of 14 characters leaves room for only
    // "0+" of "0+100".
    return (prefix + KxAxisTexts::FormatStation(station, 0, 0)).left(kNameLength).trimmed();
}

QString KxProfByPoints::PrefixOfName(const QString& name)
{
    // Walks back from the end over the station characters: "QP 0+100" gives "QP " with its blank,
    // ready for MakeAxisName to append another station. For "0+100" or an empty name the index
    // reaches -1 and the name is returned whole.
    qsizetype last = name.size() - 1;
    while (last >= 0 && kxprofbypoints::IsStationCharacter(name.at(last)))
        --last;
    return last < 0 ? name : name.left(last + 1);
}

// ---- The computation --------------------------------------------------------------------------------------------

KxProfByPoints::Selection KxProfByPoints::Collect(KxProject& project, const KxAxis& aux, const Request& request)
{
    using namespace kxprofbypoints;
    Selection selection;
    const double s = request.station, d = request.distance;
    // The sign is dropped because a negative width would put the lower station bound above the
    // upper one and let no point through.
    const double w = std::fabs(request.stationDiff);
    selection.length = KxLine(request.start, request.end).Length();
    // Offsets count from the auxiliary alignment, not from the start point. With length 100,
    // distance 40 and extensions of 0.5, the area runs from -40.5 to 60.5.
    selection.minOffset = -d - request.before;
    selection.maxOffset = (selection.length - d) + request.after;
    KxPoint a, b;
    double direction[4] = {};
    if (aux.GetPosition(s, selection.minOffset, &a.x, &a.y, direction, 0) < 0 ||
        aux.GetPosition(s, selection.maxOffset, &b.x, &b.y, direction, 0) < 0)
        return selection;
    // This line starts at minOffset, not at offset 0, which is why minOffset is added back to the
    // distance along it below. If either position failed above, the selection goes back without
    // points but with its length and bounds set.
    const KxLine reference(a, b);
    KxPointArray* store = project.GetPointArray();
    if (!store) return selection;
    const std::int64_t count = project.GetPointCount();
    for (std::int64_t i = 0; i < count; ++i) {
        // Selection matters to the best-fit method only; the two-points method looks at unselected
        // points as well.
        if (request.bestFit && !project.IsSelPoint(i)) continue;
        if (request.onlyVisible && request.visible && !request.visible(i)) continue;
        Stored point = Read(*store, i);
        if (request.onlyHeight && !(point.validity & KxPointArray::kHeight)) continue;
        if (!HasPosition(point.validity)) continue;
        // The area's own bounds decide in the two-points method; only the best-fit method takes every point.
        const KxPoint frame = reference.OffsetPoint(point.x, point.y, 1);
        if (!frame.Valid()) continue;
        // Across is positive to the right, while stations grow towards the left, hence the
        // subtraction. With station 100 and minOffset -40.5, a point 0.3 right of the line and 50
        // along it gets station 99.7 and offset 9.5.
        const double across = frame.x, along = frame.y;
        const double station = s - across, offset = along + selection.minOffset;
        if (request.bestFit) {
            // Takes the largest distance among the points that passed the filters above; in the
            // two-points method it stays 0.
            selection.stationTolerance = std::max(selection.stationTolerance, std::fabs(across));
        } else if (station < s - w - kBoundSlack || station > s + w + kBoundSlack ||
                   offset < selection.minOffset - kBoundSlack || offset > selection.maxOffset + kBoundSlack) {
            continue;
        }
        Taken taken;
        taken.index = i;
        taken.name = point.name;
        taken.offset = offset;
        taken.station = station;
        taken.height = point.z + request.heightShift;
        taken.validity = point.validity;
        taken.info = request.ownType ? request.pointType : point.info;
        selection.points.push_back(std::move(taken));
    }
    // The stable sort keeps points of equal name in index order, so the same project gives the
    // same order on each run.
    std::stable_sort(selection.points.begin(), selection.points.end(),
                     [](const Taken& x, const Taken& y) { return KxPointArray::CompareName(x.name, y.name) < 0; });
    return selection;
}

void KxProfByPoints::ReportHead(KxReports& reports, const QString& axisName, const Request& request,
                                const Selection& selection)
{
    if (!reports.LoadTemplate(HeadTemplate(), 1)) return;
    reports.SetListValue(QStringLiteral("$AXIS"), axisName);
    reports.SetListValue(QStringLiteral("STATION"), request.station);
    // The best-fit method has no search area, so the heading gives the line's own ends without the
    // extensions: for length 100 and distance 40 these are -40 and 60. The two-points method gives
    // the bounds that Collect used.
    if (request.bestFit) {
        reports.SetListValue(QStringLiteral("STTOL"), selection.stationTolerance);
        reports.SetListValue(QStringLiteral("MINDIST"), -request.distance);
        reports.SetListValue(QStringLiteral("MAXDIST"), selection.length - request.distance);
    } else {
        reports.SetListValue(QStringLiteral("STTOL"), request.stationDiff);
        reports.SetListValue(QStringLiteral("MINDIST"), selection.minOffset);
        reports.SetListValue(QStringLiteral("MAXDIST"), selection.maxOffset);
    }
    reports.OutputList(1);
}

void KxProfByPoints::ReportRow(KxReports& reports, KxProject& project, const Taken& point)
{
    using namespace kxprofbypoints;
    KxPointArray* store = project.GetPointArray();
    // The point is read again because Taken holds the shifted height and perhaps the request's
    // type. The row therefore shows the surveyed height and the point's own code, next to the
    // computed station and offset.
    const Stored own = store ? Read(*store, point.index) : Stored();
    const KxObjectType* type = own.info.pObjType;
    reports.SetListValue(QStringLiteral("$NAME"), point.name);
    reports.SetListValue(QStringLiteral("EAST"), KxPointArray::FormatX(own.x, own.validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("NORTH"), KxPointArray::FormatY(own.y, own.validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("HEIGHT"), KxPointArray::FormatZ(own.z, own.validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("STAT"), point.station);
    reports.SetListValue(QStringLiteral("DIST"), point.offset);
    const QString code = type ? type->GetCode() : QString();
    reports.SetListValue(QStringLiteral("$CODE"), code);
    reports.SetListValue(QStringLiteral("$TEXT"), type ? type->GetDescription() : QString());
    reports.SetListValue(QStringLiteral("$LAYER"), type ? type->GetLayerName() : QString());
    reports.SetListValue(QStringLiteral("$INFO1"), code);
    std::vector<QString> parts;
    KxObjectType::AttributesToStrings(own.info.attributes, parts);
    // Attributes 0 to 7 go to $INFO2 to $INFO9. Fields without an attribute are set to an empty
    // text, so a row always sets the full range; further attributes are left out.
    for (int n = 0; n < kInfoFields; ++n) {
        const auto at = static_cast<std::size_t>(n);
        reports.SetListValue(QStringLiteral("$INFO%1").arg(n + 2), at < parts.size() ? parts[at] : QString());
    }
}

KxProfByPoints::Result KxProfByPoints::Create(KxProject& project, const KxAxis& aux, const Request& request,
                                              KxFeedback& feedback, KxReports* reports)
{
    Result result;
    auto* axes = dynamic_cast<KxAxesFacade*>(project.MakeFacade(KxCoorFacadeKind::Axes));
    auto* profiles = dynamic_cast<KxProfilesFacade*>(project.MakeFacade(KxCoorFacadeKind::Profiles));
    if (!axes || !profiles || !project.GetUndoMemory()) return result;
    // The points are gathered first: with none inside the area the project is not touched at all.
    const Selection selection = Collect(project, aux, request);
    result.stationTolerance = selection.stationTolerance;
    if (selection.points.empty()) return result;
    // Copied before the lock is released and the group opened, so a failed copy can return with
    // nothing to close or restore. The caller keeps its own alignment.
    std::unique_ptr<KxAxis> copy = KxAxis::CopyAxis(aux, 1, 0.0);
    if (!copy) return result;
    const QString axisName = aux.GetName();

    // The former lock value must be put back on both ways out from here: when the undo group does
    // not start, and at the end.
    const int lock = project.LockEdit(0);
    if (!project.StartUndoGroup(static_cast<std::int64_t>(selection.points.size()) + 2, 0)) {
        project.LockEdit(lock);
        return result;
    }
    // The alignment joins the project before the profile is built, since the profile refers to it
    // by name through this facade.
    axes->AddAxis(std::move(copy), 1);
    auto profile = std::make_unique<KxProfile>(axes, axisName, KxProfile::kCrossSection, request.station);
    if (reports && request.report) ReportHead(*reports, axisName, request, selection);
    // The row template is loaded after ReportHead has put out the heading. If it does not load,
    // rows are skipped but the cross section is still made.
    const bool rows = reports && request.report && reports->LoadTemplate(RowTemplate(), 0);
    for (const Taken& point : selection.points) {
        // A refused point ends the loop; the points added before it stay in the profile and are
        // merged.
        if (profile->AddPoint(point.name, point.offset, point.station, point.height, &point.info, point.validity) < 0)
            break;
        if (rows) ReportRow(*reports, project, point);
        ++result.added;
    }
    // A negative answer leaves merged at 0 and puts out no rows. The alignment added above stays
    // in the project then, because only a count of 0 leads to the undo below.
    if (result.added > 0 && profiles->MergeProfile(profile, 0, 1, feedback) >= 0) {
        result.merged = 1;
        project.SetShowOfItem(kProfilesItem, 1);
        if (rows) reports->OutputList(1);
    }
    project.CloseUndoGroup();
    // Reached when the very first point was refused: undoing the group just closed takes the new
    // alignment out again. The lock is restored afterwards, as the undo also writes to the
    // project.
    if (result.added == 0) project.GetUndoMemory()->Undo();
    project.LockEdit(lock);
    return result;
}

void KxProfByPoints::SetStarter(Starter starter)
{
    kxprofbypoints::g_byPointsStarter = starter;
}

// Null until SetStarter has installed one, so a caller has to test it before the call.
KxProfByPoints::Starter KxProfByPoints::GetStarter()
{
    return kxprofbypoints::g_byPointsStarter;
}
