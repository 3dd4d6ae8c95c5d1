/*
 * Selects project points along an alignment, computes their station and offset and files them as
 * profiles. Run drives the work: for cross sections it computes the section lines and boxes,
 * copies the possible points once with MakeGrid and lets CollectSection pick from that copy for
 * each station, while the other types make a single pass through CollectRange. The points taken
 * are sorted, added to a new profile, merged and, if wanted, reported. Both forms of
 * CollectSection rely on Place for the geometry and on Passes for the filters, which keeps their
 * results equal.
 */
#include "profile/KxProfGenerate.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "profile/KxProfilesFacade.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace kxprofgenerate
{
KxProfGenerate::Starter g_generateStarter = nullptr;
/// The attribute fields of a report row after "$INFO1" (the code).
constexpr int kInfoFields = 8;
/// The bounding box of a band is taken a micrometre wider, so that a point on its edge is a candidate.
constexpr double kBoxSlack = 1e-6;

// The station text that Run passes along fills the %s. The parts after "|" are the buttons; Run
// goes on only with the answer 1.
QString NoPosition()
{
    return QString::fromUtf8("Die Achsposition kann in der Station %s nicht berechnet werden. Möglicherweise liegt "
                             "die Station außerhalb oder die Achse hat dort einen Knick.|&OK|&Abbrechen");
}

/// The remark of a report row: the parts of "üS|tW" for a point beyond an end and one in the wedge of a kink.
QString Remark(int status)
{
    if (status == -1) return QString::fromUtf8("üS");
    if (status == -2) return QStringLiteral("tW");
    return QString();
}
} // namespace kxprofgenerate

const QString& KxProfGenerate::Module()
{
    static const QString module = QStringLiteral("ProfTran");
    return module;
}

QString KxProfGenerate::HeadTemplate(unsigned type)
{
    // The type is forced into 1 to 3, so 0 names the first heading and 9 the third; the number 4
    // stays reserved for the section rows.
    return QStringLiteral("Profiles.Generate%1").arg(std::clamp(type, 1u, 3u));
}

QString KxProfGenerate::SectionTemplate()
{
    return QStringLiteral("Profiles.Generate4");
}

double KxProfGenerate::SnapToEnds(double station, double first, double last)
{
    // The limit itself still snaps, on either side of the end: with first = 0, both 0.0008 and
    // -0.0008 give 0, while 0.002 stays. The first end is tested before the last and wins if both
    // are in reach.
    if (std::fabs(station - first) <= kEndSnap) return first;
    if (std::fabs(station - last) <= kEndSnap) return last;
    return station;
}

// ---- The section line -------------------------------------------------------------------------------------------

KxLine KxProfGenerate::SectionLine(const KxAxis& axis, double m, double a, double b)
{
    double point[2] = {0.0, 0.0};
    double direction[4] = {0.0, 1.0, 0.0, 0.0};
    // Only a plain position places a cross section: outside the alignment or at a kink of its tangent there is
    // no section line (the extrapolated point or the bisector would make one that belongs to no station).
    if (axis.GetPosition(m, 0.0, point, direction, 0) < 0) return KxLine();
    // The direction comes as (sine, cosine), that is (x, y) of the tangent. Heading along +y at
    // (100, 200) gives sine 0 and cosine 1, so offsets -60 and 60 make the line from (40, 200) to
    // (160, 200).
    const double sine = direction[0];
    const double cosine = direction[1];
    // Offsets run to the right of the direction of stationing: (cos, -sin) for the unit tangent (sin, cos).
    return KxLine(point[0] + cosine * a, point[1] - sine * a, point[0] + cosine * b, point[1] - sine * b);
}

void KxProfGenerate::SectionBox(const KxLine& line, double t, double box[4])
{
    // The ends of the two parallels are the corners of the band. The line from (40, 200) to (160,
    // 200) with t = 2 gives x from 40 to 160 and y from 198 to 202, before the slack. For an
    // oblique line the box is larger than the band, so Place still has to test each point.
    const KxLine right = line.CalcParallel(t);
    const KxLine left = line.CalcParallel(-t);
    box[0] = std::min({right.Start().x, right.End().x, left.Start().x, left.End().x}) - kxprofgenerate::kBoxSlack;
    box[1] = std::min({right.Start().y, right.End().y, left.Start().y, left.End().y}) - kxprofgenerate::kBoxSlack;
    box[2] = std::max({right.Start().x, right.End().x, left.Start().x, left.End().x}) + kxprofgenerate::kBoxSlack;
    box[3] = std::max({right.Start().y, right.End().y, left.Start().y, left.End().y}) + kxprofgenerate::kBoxSlack;
}

// ---- Choosing the points ----------------------------------------------------------------------------------------

bool KxProfGenerate::Accept(KxProject& project, const Request& request, std::int64_t index, Plain& plain)
{
    // Reads the stored values and leaves the decision to Passes. MakeGrid has already read them
    // and calls Passes directly, so both ways apply the same filters.
    const KxPointArray* store = project.GetPointArray();
    if (!store) return false;
    plain.validity = store->GetPoint(index, &plain.x, &plain.y, &plain.z);
    return Passes(project, request, index, plain);
}

bool KxProfGenerate::Passes(KxProject& project, const Request& request, std::int64_t index, const Plain& plain)
{
    if (request.onlySelected && !project.IsSelPoint(index)) return false;
    // Without a `visible` function the wish for visible points has no effect.
    if (request.onlyVisible && request.visible && !request.visible(index)) return false;
    // Refused only when both low bits are clear; one of them is enough to pass.
    if ((plain.validity & 0x3u) == 0) return false;
    // With only3D off, a point without a height passes, and its validity goes on to AddPoint
    // unchanged.
    return !request.only3D || (plain.validity & KxPointArray::kHeight) != 0;
}

KxProfGenerate::Taken KxProfGenerate::Take(KxProject& project, const Request& request, std::int64_t index,
                                           const Plain& plain)
{
    Taken point;
    point.index = index;
    point.validity = plain.validity;
    point.height = plain.z + request.heightShift;
    // Not tested for null here: the point must have passed Accept first, which fails without a
    // store.
    const KxPointArray* store = project.GetPointArray();
    // One character longer than a name and filled with 0, so the text ends even when the name uses
    // its full length.
    char16_t name[KxPointArray::kNameLength + 1] = {};
    tag_OBJINFO info;
    store->GetName(index, name);
    store->GetInfo(index, &info);
    point.name = KxPointArray::TrimName(QStringView(name)).toString();
    point.info = request.ownType ? request.pointType : info;
    return point;
}

// Offset and station are written only when the point is taken; on false they keep the caller's
// values.
bool KxProfGenerate::Place(const KxLine& line, const Request& request, double m, double k, double x, double y,
                           double& offset, double& station)
{
    const double a = request.left;
    const double b = request.right;
    const double t = std::fabs(request.band);
    const KxPoint foot = line.OffsetPoint(x, y, 0);
    if (!foot.Valid()) return false;
    const double p = foot.x;
    // The foot is measured from the left end of the line, so with a = -60 a foot 80 m along it has
    // the offset 20.
    const double o = foot.y + a;
    double s = m - p;
    // The band is tested with the uncorrected station, which amounts to |p| <= t. The correction
    // below may therefore give a station outside m - t to m + t.
    if (s < m - t || s > m + t || o < a || o > b) return false;
    const double factor = 1.0 - o * k;
    // On the outer side of a right turn with k = 0.01, the offset -20 gives the factor 1.2, so p =
    // 1.2 becomes 1 m of stationing. Near the centre of the curve the factor approaches 0: at
    // offset 99.5 it is 0.005, and p = 1 would shift the station by 200 m, so there m - p is kept.
    if (std::fabs(factor) > kLeastCurveFactor) s = m - p / factor;
    offset = o;
    station = s;
    return true;
}

std::vector<KxProfGenerate::Taken> KxProfGenerate::CollectSection(KxProject& project, const KxAxis& axis,
                                                                  const Request& request, double m, const KxLine& line,
                                                                  const std::vector<std::int64_t>* candidates)
{
    std::vector<Taken> taken;
    if (!line.IsValid()) return taken;
    const double k = axis.GetCurvature(m);
    const std::int64_t count = project.GetPointCount();
    // The filters and the geometry first; the name and the object info only of a point that is taken.
    const auto consider = [&](std::int64_t i) {
        Plain plain;
        if (!Accept(project, request, i, plain)) return;
        double offset = 0.0;
        double station = 0.0;
        if (!Place(line, request, m, k, plain.x, plain.y, offset, station)) return;
        Taken point = Take(project, request, i, plain);
        point.offset = offset;
        point.station = station;
        point.status = 1;
        taken.push_back(std::move(point));
    };
    // Null means every point, whereas an empty list means none.
    if (!candidates) {
        for (std::int64_t i = 0; i < count; ++i)
            consider(i);
        return taken;
    }
    // Indices outside the project are skipped. The list is neither sorted nor cleared of repeats,
    // so the result follows its order.
    for (const std::int64_t i : *candidates)
        if (i >= 0 && i < count) consider(i);
    return taken;
}

KxProfGenerate::RunPoints KxProfGenerate::MakeGrid(KxProject& project, const Request& request,
                                                   const std::vector<KxRect>& boxes)
{
    RunPoints run;
    std::vector<KxProfPointGrid::Entry> points;
    const KxPointArray* store = project.GetPointArray();
    // Run passes no boxes for detail points and longitudinal sections, which leave here without
    // reading the store.
    if (!store || boxes.empty()) return run;
    const KxProfPointGrid::BoxMask mask(boxes);
    const std::int64_t count = project.GetPointCount();
    // One pass over the store in index order: its records are read front to back, once each, and only the points
    // that may lie in a box are kept (the grid's query tests the box exactly).
    for (std::int64_t i = 0; i < count; ++i) {
        Plain plain;
        plain.validity = store->GetPoint(i, &plain.x, &plain.y, &plain.z);
        // The mask comes first, so the selection and the caller's `visible` function are asked
        // only for points near a section.
        if (!mask.MayHold(plain.x, plain.y) || !Passes(project, request, i, plain)) continue;
        // The slot is the place at which the name and object info are appended below; the three
        // lists must grow together, as a section finds both through this number.
        const auto slot = static_cast<std::uint32_t>(points.size());
        points.push_back({plain.x, plain.y, plain.z, plain.validity, static_cast<std::uint32_t>(i), slot});
        run.names.emplace_back();
        store->GetName(i, run.names.back().data());
        run.infos.emplace_back();
        store->GetInfo(i, &run.infos.back());
    }
    run.grid = KxProfPointGrid(points);
    // The names and object infos in the grid's order, so that a section reads them side by side as well.
    const std::vector<std::uint32_t> order = run.grid.RenumberInCellOrder();
    std::vector<std::array<char16_t, 17>> names(order.size());
    std::vector<tag_OBJINFO> infos(order.size());
    // order[n] is the former slot of what now belongs at n: with {2, 0, 1} the third name moves to
    // the front. Names and infos have to be moved alike, or the entries' new slots would lead to
    // the data of other points.
    for (std::size_t n = 0; n < order.size(); ++n) {
        names[n] = run.names[order[n]];
        infos[n] = std::move(run.infos[order[n]]);
    }
    run.names = std::move(names);
    run.infos = std::move(infos);
    return run;
}

std::vector<KxProfGenerate::Taken> KxProfGenerate::CollectSection(KxProject& /*project*/, const KxAxis& axis,
                                                                  const Request& request, double m, const KxLine& line,
                                                                  const RunPoints& points)
{
    std::vector<Taken> taken;
    if (!line.IsValid()) return taken;
    double box[4];
    SectionBox(line, std::fabs(request.band), box);
    const double k = axis.GetCurvature(m);
    // The geometry on the run's copy of the points, then the points taken in index order.
    struct Placed
    {
        // Points into the run's grid, so it is valid only while `points` is left unchanged;
        // nothing of it leaves this method.
        const KxProfPointGrid::Entry* point;
        double offset;
        double station;
    };
    std::vector<Placed> placed;
    points.grid.ForEachInBox(box, [&](const KxProfPointGrid::Entry& point) {
        double offset = 0.0;
        double station = 0.0;
        if (Place(line, request, m, k, point.x, point.y, offset, station)) placed.push_back({&point, offset, station});
    });
    // The grid is visited by place, not by index. The index order restored here is what the stable
    // sort in Run relies on for points of equal offset.
    std::sort(placed.begin(), placed.end(),
              [](const Placed& x, const Placed& y) { return x.point->index < y.point->index; });
    taken.reserve(placed.size());
    for (const Placed& at : placed) {
        const KxProfPointGrid::Entry& entry = *at.point;
        // Sets the same fields as Take and the other CollectSection, but from the run's copy; a
        // change to one has to be made in the other too.
        Taken point;
        point.index = entry.index;
        point.validity = entry.validity;
        point.height = entry.z + request.heightShift;
        point.name = KxPointArray::TrimName(QStringView(points.names[entry.slot].data())).toString();
        point.info = request.ownType ? request.pointType : points.infos[entry.slot];
        point.offset = at.offset;
        point.station = at.station;
        point.status = 1;
        taken.push_back(std::move(point));
    }
    return taken;
}

std::vector<KxProfGenerate::Taken> KxProfGenerate::CollectRange(KxProject& project, const KxAxis& axis,
                                                                const Request& request)
{
    std::vector<Taken> taken;
    const std::int64_t count = project.GetPointCount();
    // Tests every project point against the alignment itself; no grid is made for a solution
    // range.
    for (std::int64_t i = 0; i < count; ++i) {
        Plain plain;
        if (!Accept(project, request, i, plain)) continue;
        double found[2] = {0.0, 0.0};
        const int status = axis.GetStation(plain.x, plain.y, request.fromStation, request.toStation, request.minOffset,
                                           request.maxOffset, found, nullptr);
        // Points beyond an end (-1) or in the wedge of a kink (-2) are kept and get a remark in
        // the report; 0 and anything below -2 mean not found.
        if (status == 0 || status < -2) continue;
        Taken point = Take(project, request, i, plain);
        // GetStation gives the offset first, then the station.
        point.offset = found[0];
        point.station = found[1];
        // Different positive results are reduced to 1, the value that gets no remark.
        point.status = status > 0 ? 1 : status;
        taken.push_back(std::move(point));
    }
    return taken;
}

// ---- The report -------------------------------------------------------------------------------------------------

void KxProfGenerate::ReportHead(KxReports& reports, const KxAxis& axis, const Request& request)
{
    const bool cross = request.type == kCrossSections;
    if (!reports.LoadTemplate(HeadTemplate(request.type), 1)) return;
    double first = 0.0;
    double last = 0.0;
    axis.GetMinMaxStation(&first, &last, 1);
    reports.SetListValue(QStringLiteral("$AXIS"), axis.GetName());
    reports.SetListValue(QStringLiteral("ELEMENTS"), axis.GetHzElementCount());
    reports.SetListValue(QStringLiteral("STATMIN"), first);
    reports.SetListValue(QStringLiteral("STATMAX"), last);
    reports.SetListValue(QStringLiteral("MINDIST"), cross ? request.left : request.minOffset);
    reports.SetListValue(QStringLiteral("MAXDIST"), cross ? request.right : request.maxOffset);
    if (cross) {
        reports.SetListValue(QStringLiteral("STTOL"), std::fabs(request.band));
        // The heading of the cross sections goes out at once, because each section then loads a
        // template of its own. For the other types the list stays open, and Run puts it out
        // together with the rows.
        reports.OutputList(1);
        return;
    }
    reports.SetListValue(QStringLiteral("MINSTAT"), request.fromStation);
    reports.SetListValue(QStringLiteral("MAXSTAT"), request.toStation);
}

void KxProfGenerate::ReportRow(KxReports& reports, KxProject& project, const Taken& point)
{
    KxPointArray* store = project.GetPointArray();
    char16_t name[KxPointArray::kNameLength + 1] = {};
    std::uint32_t validity = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    tag_OBJINFO info;
    // Read again from the store, so coordinates, code and attributes are those of the project
    // point, even when the profile point got a shifted height or the request's own type. Station,
    // offset, name and remark come from `point`.
    if (store) store->GetPoint(point.index, name, &validity, &x, &y, &z, &info);
    const KxObjectType* type = info.pObjType;
    reports.SetListValue(QStringLiteral("$NAME"), point.name);
    reports.SetListValue(QStringLiteral("EAST"), KxPointArray::FormatX(x, validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("NORTH"), KxPointArray::FormatY(y, validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("HEIGHT"), KxPointArray::FormatZ(z, validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("STAT"), point.station);
    reports.SetListValue(QStringLiteral("DIST"), point.offset);
    reports.SetListValue(QStringLiteral("$REMARK"), kxprofgenerate::Remark(point.status));
    // A point without an object type gets empty code, text and layer fields.
    const QString code = type ? type->GetCode() : QString();
    reports.SetListValue(QStringLiteral("$CODE"), code);
    reports.SetListValue(QStringLiteral("$TEXT"), type ? type->GetDescription() : QString());
    reports.SetListValue(QStringLiteral("$LAYER"), type ? type->GetLayerName() : QString());
    reports.SetListValue(QStringLiteral("$INFO1"), code);
    std::vector<QString> parts;
    KxObjectType::AttributesToStrings(info.attributes, parts);
    // Fills $INFO2 to $INFO9: three attributes go to $INFO2 to $INFO4, the other five fields
    // become empty, and a ninth attribute is not shown.
    for (int n = 0; n < kxprofgenerate::kInfoFields; ++n) {
        const auto at = static_cast<std::size_t>(n);
        reports.SetListValue(QStringLiteral("$INFO%1").arg(n + 2), at < parts.size() ? parts[at] : QString());
    }
}

// ---- Carrying it out --------------------------------------------------------------------------------------------

KxProfGenerate::Result KxProfGenerate::Run(KxProject& project, const KxAxis& axis, const Request& request,
                                           KxFeedback& feedback, KxReports* reports)
{
    Result result;
    auto* axes = dynamic_cast<KxAxesFacade*>(project.MakeFacade(KxCoorFacadeKind::Axes));
    auto* profiles = dynamic_cast<KxProfilesFacade*>(project.MakeFacade(KxCoorFacadeKind::Profiles));
    KxPointArray* store = project.GetPointArray();
    // Everything needed is tested before the lock is touched, so this exit has nothing to restore.
    // The result then shows no profiles and is not marked as stopped.
    if (!axes || !profiles || !store || !project.GetUndoMemory()) return result;
    const bool cross = request.type == kCrossSections;
    // The other types run the loop once; the 0.0 is only a filler, and their profile gets the
    // value 0.0 as well.
    const std::vector<double> passes = cross ? request.stations : std::vector<double>{0.0};
    const bool report = reports && request.report;

    const int lock = project.LockEdit(0);
    if (!project.StartUndoGroup(static_cast<std::int64_t>(passes.size()), 0)) {
        // From here on the loop is left with break and not with return, because the undo group has
        // to be closed and the lock put back at the end.
        project.LockEdit(lock);
        return result;
    }
    std::vector<KxLine> lines;
    std::vector<KxRect> boxes;
    if (cross) {
        for (const double m : passes) {
            // Invalid lines are stored too, so that lines[pass] belongs to passes[pass]; only
            // valid ones add a box.
            lines.push_back(SectionLine(axis, m, request.left, request.right));
            if (!lines.back().IsValid()) continue;
            double box[4];
            SectionBox(lines.back(), std::fabs(request.band), box);
            boxes.emplace_back(box[0], box[1], box[2], box[3]);
        }
    }
    const RunPoints grid = MakeGrid(project, request, boxes);
    // Each merge gets the result of the one before, which lets an answer given for all hold for
    // the later stations.
    int answer = 0;
    bool headWritten = false;
    for (std::size_t pass = 0; pass < passes.size(); ++pass) {
        const double m = passes[pass];
        std::vector<Taken> taken;
        if (cross) {
            const KxLine& line = lines[pass];
            if (!line.IsValid()) {
                // Any answer but 1 ends the run. Profiles filed up to then stay and are counted in
                // the result.
                if (feedback.Ask(Module(), 0, kNoPositionPicture, 1, kxprofgenerate::NoPosition(),
                                 KxAxisTexts::FormatStation(m, 3, 0)) != 1) {
                    result.stopped = true;
                    break;
                }
                continue;
            }
            taken = CollectSection(project, axis, request, m, line, grid);
        } else {
            taken = CollectRange(project, axis, request);
        }
        // A station without points gives no profile and no rows; the heading too is written only
        // once some pass has points.
        if (taken.empty()) continue;
        // Cross sections in order of offset, the other types in order of station; points of equal value keep
        // their project order.
        std::stable_sort(taken.begin(), taken.end(), [cross](const Taken& x, const Taken& y) {
            return cross ? x.offset < y.offset : x.station < y.station;
        });
        auto profile = std::make_unique<KxProfile>(axes, axis.GetName(), request.type, cross ? m : 0.0);
        if (report && !headWritten) {
            ReportHead(*reports, axis, request);
            headWritten = true;
        }
        // Rows of the other types follow the heading directly; a cross section gets rows only if
        // its own template could be loaded.
        bool rows = report && !cross;
        if (report && cross && reports->LoadTemplate(SectionTemplate(), 0)) {
            reports->SetListValue(QStringLiteral("STATION"), m);
            rows = true;
        }
        std::int64_t added = 0;
        for (const Taken& point : taken) {
            // A refused point ends this profile, but those added before it are still merged. The
            // row is written after the point went in, so rows and profile points match.
            if (profile->AddPoint(point.name, point.offset, point.station, point.height, &point.info, point.validity) <
                0)
                break;
            if (rows) ReportRow(*reports, project, point);
            ++added;
        }
        const int merged = profiles->MergeProfile(profile, answer, 1, feedback);
        // A refused merge stops the whole run. As the totals and OutputList come later, the
        // refused profile is neither counted nor are its rows put out.
        if (merged < 0) {
            result.stopped = true;
            break;
        }
        answer = merged;
        result.points += added;
        ++result.profiles;
        project.SetShowOfItem(kProfilesItem, 1);
        if (rows) reports->OutputList(1);
    }
    // Reached by finished and stopped runs alike; the group is closed while the lock is still
    // released.
    project.CloseUndoGroup();
    project.LockEdit(lock);
    return result;
}

void KxProfGenerate::SetStarter(Starter starter)
{
    kxprofgenerate::g_generateStarter = starter;
}

KxProfGenerate::Starter KxProfGenerate::GetStarter()
{
    return kxprofgenerate::g_generateStarter;
}
