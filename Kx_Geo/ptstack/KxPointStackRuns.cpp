/*
 * Computes new points from observations and files them in a point array. CalcIndividually takes
 * the ticked points from a ranked queue and runs the point stack engine on each through
 * CalcOnePoint. CalcPolarStacks goes station by station instead: it fits the station's frame onto
 * the working array, transforms the ticked targets and then adds GNSS baselines to their stations.
 * Results are stored through FileInto, which also keeps the shared view's look-ups current, so
 * later points can build on earlier ones. The merge mode is a bit mask, 3 for position and 4 for
 * height, that steers what is tested, computed, filed and reported.
 */
#include "ptstack/KxPointStackRuns.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "ctrltrans/KxCtrlTransform.h"
#include "facade/KxGeoFacade.h"
#include "gps/KxGpsData.h"
#include "gps/KxGpsStation.h"
#include "objects/KxObjectTypes.h"
#include "obs/KxObsData.h"
#include "obs/KxObsTable.h"
#include "obsanalysis/KxPointCategories.h"
#include "obsmodel/KxObsStation.h"
#include "points/KxPointArray.h"
#include "ptcalc/KxMultiPtMerge.h"
#include "ptstack/KxPointStackBestQueue.h"
#include "ptstack/KxPointStackCalc.h"
#include "ptstack/KxPointStackObsView.h"
#include "ptstack/PtStack.h"
#include "ptstack/PtStackReport.h"
#include "transform/KxTransformation.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace kxpointstackruns
{
// Gon per radian (200 / pi): an angle of 100 gon divided by this is about 1.5708.
constexpr double kRunsRho = 63.66197723;
constexpr unsigned kRunsPlan = 3;
constexpr unsigned kRunsHeight = 4;
constexpr double kRunsEliminationLimit = 0.1; // m, pairs of the station fit off by more are left out
constexpr double kRunsGnssMerge = 0.1;         // m, repeated baselines of a GNSS station within this are one

/// A number field of a list, empty when the value is not there.
void RunsSetValue(KxReports& reports, const char* field, double value, bool present)
{
    // An absent value is written as an empty text rather than skipped, so the field is set either
    // way and a real 0 stays distinguishable from no value.
    if (present)
        reports.SetListValue(QString::fromLatin1(field), value);
    else
        reports.SetListValue(QString::fromLatin1(field), QString());
}

/// The head fields of a station block: its name and position (the components of the mask).
void RunsStationHead(KxReports& reports, const QString& name, const double position[3], unsigned mask)
{
    reports.SetListValue(QStringLiteral("$NAMES"), name.trimmed());
    RunsSetValue(reports, "EASTS", position[0], mask & kRunsPlan);
    RunsSetValue(reports, "NORTHS", position[1], mask & kRunsPlan);
    RunsSetValue(reports, "HEIGHTS", position[2], mask & kRunsHeight);
}

double RunsGon(double value)
{
    // fmod keeps the sign of its argument, hence the second step: 430 gives 30, while -50 stays
    // -50 and becomes 350.
    const double wrapped = std::fmod(value, 400.0);
    return wrapped < 0 ? wrapped + 400.0 : wrapped;
}

// Builds an array item that carries just the name, trimmed and cut to the array's name length. It
// serves both as the key for GetIndex and as the start of a new point, so searching and filing
// treat a name alike.
tagPTITEM RunsItem(const QString& name)
{
    tagPTITEM item;
    const QString trimmed = KxPointArray::TrimName(name).toString();
    for (qsizetype i = 0; i < trimmed.size() && i < KxPointArray::kNameLength; ++i)
        item.name[i] = trimmed[i].unicode();
    return item;
}

/// The object information of a point from the facade's text, when the object types (may be null) can read it.
void RunsInfoOf(KxObjectTypes* types, const KxGeoFacade& geo, const QString& name, tag_OBJINFO& info)
{
    const std::optional<QString> text = geo.GetPointInfo(name);
    // Without a text or without object types the info stays as the caller set it; FileIntoArray
    // relies on this to keep the info of a replaced point.
    if (text && types) types->ObjInfoFromString(*text, &info, 0, 0);
}
} // namespace kxpointstackruns

KxPointStackRuns::KxPointStackRuns(KxPointStackCalc& calc) : m_calc(calc) {}

KxPointStackRuns::~KxPointStackRuns() = default;

KxPointStackObsView& KxPointStackRuns::ObsView(KxPointArray& points)
{
    // One view is made on first use and then moved from array to array, so a returned reference
    // looks at whichever array was asked for last. For the same array SetPoints changes nothing
    // and the remembered look-ups survive.
    if (!m_view) m_view = std::make_unique<KxPointStackObsView>(m_calc.Obs(), points, m_calc.Project().GetDatum());
    m_view->SetPoints(points);
    return *m_view;
}

// ---- One point ------------------------------------------------------------------------------------------------

bool KxPointStackRuns::CalcOnePoint(KxPointArray& points, const QString& name, qsizetype row, bool list,
                                    int* continueAnswer)
{
    using namespace kxpointstackruns;
    unsigned mask = m_calc.MergeMode();
    const std::int64_t index = points.GetIndex(RunsItem(name).name);
    // When position and height are both asked, only what the point lacks is computed. Validity 3
    // leaves mask 4, validity 4 leaves mask 3, and validity 7 ends with 0, for which nothing is
    // done. With a mask of 3 or 4 an existing component is computed anew.
    if (mask == 7 && index >= 0) {
        const std::uint32_t validity = points.GetValidity(index);
        if ((validity & kRunsPlan) == kRunsPlan) mask = kRunsHeight;
        if (validity & kRunsHeight) mask &= ~kRunsHeight;
    }
    if (mask == 0) return false;
    // The working array's stations come from the model's own view, which its filing of the result asks again.
    const KxObsData* obs =
        &points == &m_calc.Working() ? m_calc.NamingStations(name) : ObsView(points).DataFor(name);
    KxObsTable plain;
    KxObsTable table;
    PTSTACKPOS result;
    PTSTACKSTAT stat;
    double pair[2];
    m_calc.Tolerances(pair);
    const PtStack::GnssLoader gnss = m_calc.GnssOver(points);
    // A result of 0 means there is no position to file: the method returns before reporting, and
    // CalcIndividually then ends its run.
    if (PtStack::Calculate(name, points, obs, &gnss, plain, table, m_calc.reduce, m_calc.geoid, result, mask,
                           stat, 1, continueAnswer, pair, m_calc.Feedback(),
                           KxPtCalcTolerances::Of(m_calc.Services())) == 0)
        return false;
    if (KxReports* reports = m_calc.Reports())
        PtStackReport::ReportPoint(*reports, name, points, plain, table, m_calc.reduce, result, mask, stat, 0);
    const double xyz[3] = {result.x1, result.y1, result.z1};
    // The row is updated only when the caller wants it and the point has one. A negative index
    // from the filing counts as failure, although the report has been written by then.
    return FileInto(points, name, xyz, mask, KxMultiPtMerge::kAdjusted, list && row >= 0) >= 0;
}

/// The working array through the model (its row follows); any other array the same way without rows.
std::int64_t KxPointStackRuns::FileInto(KxPointArray& points, const QString& name, const double xyz[3],
                                        std::uint32_t validity, std::uint64_t origin, bool updateRow)
{
    const std::int64_t index = FileIntoArray(points, name, xyz, validity, origin, updateRow);
    // The view is told only when it looks at this very array; for another array its look-ups do
    // not concern the filed point. The call comes after the filing because PointFiled takes over
    // the array's current change stamp.
    if (m_view && &m_view->Points() == &points) m_view->PointFiled(name);
    return index;
}

std::int64_t KxPointStackRuns::FileIntoArray(KxPointArray& points, const QString& name, const double xyz[3],
                                             std::uint32_t validity, std::uint64_t origin, bool updateRow)
{
    // The arrays are compared by address: a copy of the working array with the same content takes
    // the path without rows.
    if (&points == &m_calc.Working())
        return m_calc.FileResult(name, xyz[0], xyz[1], xyz[2], validity, origin, updateRow);
    tagPTITEM item = kxpointstackruns::RunsItem(name);
    item.validity = validity & 7;
    item.x = xyz[0], item.y = xyz[1], item.z = xyz[2];
    const std::int64_t old = points.GetIndex(item.name);
    // The old point is replaced, not edited: components missing from the new result are carried
    // over first, then it is deleted and the merged item added. An old validity of 3 with a new
    // height (4) keeps the old x and y and is filed with 7.
    if (old >= 0) {
        tagPTITEM before;
        points.GetPoint(old, &before);
        if ((item.validity & kxpointstackruns::kRunsPlan) != kxpointstackruns::kRunsPlan &&
            (before.validity & kxpointstackruns::kRunsPlan)) {
            item.x = before.x, item.y = before.y;
            item.validity |= before.validity & kxpointstackruns::kRunsPlan;
        }
        if (!(item.validity & kxpointstackruns::kRunsHeight) && (before.validity & kxpointstackruns::kRunsHeight)) {
            item.z = before.z;
            item.validity |= kxpointstackruns::kRunsHeight;
        }
        // Set before the facade is asked below, so a text found there takes precedence and the old
        // info remains otherwise. It must be read before the old point is deleted.
        item.info = before.info;
        points.DeletePoint(old);
    }
    kxpointstackruns::RunsInfoOf(m_calc.Services().GetObjectTypes(), m_calc.Geo(), name, item.info);
    item.userSlots[0] = origin;
    return points.AddPoint(&item, -1, nullptr, 1);
}

// ---- One by one -------------------------------------------------------------------------------------------------

std::int64_t KxPointStackRuns::CalcIndividually()
{
    // The merge mode is brought up to date first because the queue is built with it and
    // CalcOnePoint reads it again for each point.
    m_calc.UpdateMergeMode();
    KxIntArray candidates;
    m_calc.TickedKeys(candidates);
    const std::int64_t n = candidates.GetSize();
    KxFeedback& feedback = m_calc.Feedback();
    const KxPointCategories& categories = m_calc.Geo().GetCategories();
    KxPointStackBestQueue queue(m_calc.Geo().GetRankingData(), &categories, categories.GetNames().GetNames(),
                                m_calc.Working(), m_calc.MergeMode(), &candidates);
    m_calc.continueAnswer = 0;
    std::int64_t computed = 0;
    // Without candidates the progress is not even started. Later the loop ends when the queue
    // offers nothing more, a point fails, or the feedback's Progress returns false.
    for (bool go = n > 0 && feedback.Progress(0.0); go;) {
        const std::int64_t best = queue.Best();
        if (best < 0) break;
        // Taken out before the computation, so that the queue does not offer the same point again.
        queue.Remove(best);
        const QString name = KxPointArray::TrimName(m_calc.Geo().GetPointName(best)).toString();
        const qsizetype row = m_calc.RowOf(name);
        // The model's current row, name and advance are set before the engine runs, so they belong
        // to the point being computed.
        m_calc.currentRow = row;
        m_calc.pointName = name;
        m_calc.advance = 1;
        if (!CalcOnePoint(m_calc.Working(), name, row, true, &m_calc.continueAnswer)) break;
        // Tells the queue of the new point, which may change the ranking of the points still
        // waiting; hence the best one is asked for anew in each round instead of sorting once.
        queue.PointChanged(name);
        ++computed;
        go = feedback.Progress(100.0 * double(computed) / double(n));
    }
    feedback.EndProgress();
    return computed;
}

// ---- Polar stacks -----------------------------------------------------------------------------------------------

std::int64_t KxPointStackRuns::CalcPolarStacks()
{
    const KxObsData* obs = m_calc.Obs();
    // Without terrestrial observations the GNSS stations can still give points.
    if (!obs) return CalcGnssStations();
    KxCoreServices& services = m_calc.Services();
    const KxObsStation::MergeTolerances tolerances{200 * services.GetTolerance(2, 0), 200 * services.GetTolerance(3, 0),
                                                   5000 * services.GetTolerance(4, 0),
                                                   1000 * services.GetTolerance(3, 0)};
    KxPointStackObsView& view = ObsView(m_calc.Working());
    std::int64_t computed = 0;
    for (std::int64_t s = 0; s < obs->GetStationCount(); ++s) {
        KxObsStation station(&view, *obs->GetStation(s));
        // Done anew for each station over the view of the working array, so points filed from
        // earlier stations can serve as known ones here.
        station.AssignIndices();
        if (!StationQualifies(station) || !StationHasTickedTarget(station)) continue;
        const std::unique_ptr<KxObsStation> merged = station.Merge(tolerances);
        // Merge may return nothing, in which case the station is used as it stands.
        const KxObsStation& listed = merged ? *merged : station;
        // The reduction works on a copy: the listed station keeps the unreduced values for the
        // reports. Both are later read with the same target number, so their targets must stay in
        // the same order.
        const std::unique_ptr<KxObsStation> reduced = listed.Copy(false);
        reduced->Select(true);
        if (m_calc.reduce) reduced->Reduce();
        computed += CalcPolarStation(listed, *reduced, s);
    }
    return computed + CalcGnssStations();
}

std::int64_t KxPointStackRuns::CalcGnssStations()
{
    using namespace kxpointstackruns;
    const KxGpsData* gps = m_calc.UsesGnss() ? m_calc.Geo().GetGpsData() : nullptr;
    if (!gps) return 0;
    const unsigned mask = m_calc.MergeMode();
    std::int64_t computed = 0;
    for (std::int64_t s = 0; s < gps->GetStationCount(); ++s) {
        const KxGpsStation& station = *gps->GetStation(s);
        KxPointArray& working = m_calc.Working();
        // Position needs two known points and height one, the same thresholds StationQualifies
        // applies to polar stations. Stations without a ticked target are passed over next, before
        // any copying.
        if ((mask & kRunsPlan) && station.CountKnownComponents(working, 3) < 2) continue;
        if ((mask & kRunsHeight) && station.CountKnownComponents(working, 4) < 1) continue;
        const QList<KxGpsTarget>& targets = station.GetTargets();
        if (std::none_of(targets.begin(), targets.end(), [&](const KxGpsTarget& t) { return IsTicked(t.name); }))
            continue;
        // Merging changes the station, so it is done on a copy and the project's baselines stay as
        // they are.
        KxGpsStation merged = station.Copy();
        merged.Merge(kRunsGnssMerge);
        computed += CalcGnssStation(merged, s);
    }
    return computed;
}

bool KxPointStackRuns::GnssStationPosition(const KxGpsStation& station, double local[3], double wgs[3],
                                           std::uint32_t& validity) const
{
    KxPointArray& working = m_calc.Working();
    const std::int64_t index = working.GetIndex(kxpointstackruns::RunsItem(station.GetName()).name);
    // A station missing from the array gets validity 0 and leaves the local coordinates untouched.
    // The caller must therefore test the validity even when this method returns true.
    validity = index >= 0 ? working.GetPoint(index, &local[0], &local[1], &local[2]) & 7 : 0;
    if (station.IsKnown()) {
        station.GetWgs(wgs);
        return true;
    }
    const KxDatum* datum = m_calc.Project().GetDatum();
    // Without WGS coordinates of its own the station is converted from its local position, which
    // needs east, north and height together as well as a valid datum.
    if (validity != 7 || !datum || !datum->IsValid(1)) return false;
    // TerrestrialToWgs gets a copy, so the local position handed back to the caller stays as read
    // from the array.
    double grid[3] = {local[0], local[1], local[2]};
    return datum->TerrestrialToWgs(grid, wgs, 1, 0, nullptr) != 0;
}

std::int64_t KxPointStackRuns::CalcGnssStation(const KxGpsStation& station, std::int64_t source)
{
    using namespace kxpointstackruns;
    const unsigned mask = m_calc.MergeMode();
    const KxDatum* datum = m_calc.Project().GetDatum();
    double local[3] = {0, 0, 0}, wgs[3] = {0, 0, 0};
    std::uint32_t validity = 0;
    if (!datum || !GnssStationPosition(station, local, wgs, validity)) return 0;
    // The targets take the station's position and height: without what the mask asks there is nothing to add to.
    if (((mask & kRunsPlan) && (validity & kRunsPlan) != kRunsPlan) || ((mask & kRunsHeight) && !(validity & kRunsHeight)))
        return 0;
    // Written before the targets, so the station block stands above the rows of its points.
    ReportGnssStation(station, local);
    KxReports* reports = m_calc.Reports();
    std::int64_t filed = 0;
    for (const KxGpsTarget& t : station.GetTargets()) {
        if (!IsTicked(t.name)) continue;
        double d[3] = {0, 0, 0};
        // The baseline is turned into local differences at the station and added to its local
        // position: 1000, 2000, 50 with 10, -5, 2 gives 1010, 1995, 52. All three are computed,
        // but the mask passed to FileInto decides which are filed as valid. A target whose
        // baseline cannot be converted is left out and the others go on.
        if (!datum->WgsToLocalBaseline(wgs, t.d, d, 0)) continue;
        const double xyz[3] = {local[0] + d[0], local[1] + d[1], local[2] + d[2]};
        // The origin is the station's number plus one, so station 0 is filed as 1.
        if (FileInto(m_calc.Working(), t.name, xyz, mask, std::uint64_t(source) + 1, true) < 0) continue;
        ++filed;
        // Checked after the counting: without reports or template the point is still filed and
        // counted.
        if (!reports || !reports->LoadTemplate(QStringLiteral("Geo.CalcPolarStack5"), 0)) continue;
        reports->SetListValue(QStringLiteral("$NAME"), t.name.trimmed());
        reports->SetListValue(QStringLiteral("DX"), d[0]);
        reports->SetListValue(QStringLiteral("DY"), d[1]);
        reports->SetListValue(QStringLiteral("DZ"), d[2]);
        RunsSetValue(*reports, "EAST", xyz[0], mask & kRunsPlan);
        RunsSetValue(*reports, "NORTH", xyz[1], mask & kRunsPlan);
        RunsSetValue(*reports, "HEIGHT", xyz[2], mask & kRunsHeight);
        reports->OutputList(1);
    }
    return filed;
}

/// "Geo.CalcPolarStack4": the station's position and the known targets that are not computed.
void KxPointStackRuns::ReportGnssStation(const KxGpsStation& station, const double local[3])
{
    using namespace kxpointstackruns;
    KxReports* reports = m_calc.Reports();
    if (!reports || !reports->LoadTemplate(QStringLiteral("Geo.CalcPolarStack4"), 0)) return;
    RunsStationHead(*reports, station.GetName(), local, m_calc.MergeMode());
    bool any = false;
    // ListKnownTarget stands before the "||" on purpose: the other way round, the first listed
    // target would stop the remaining ones from being listed.
    for (const KxGpsTarget& t : station.GetTargets())
        if (!IsTicked(t.name)) any = ListKnownTarget(*reports, t.name) || any;
    EndKnownTargets(*reports, any);
}

/// Tied to at least two known positions for the position, one known height for the height.
bool KxPointStackRuns::StationQualifies(const KxObsStation& station) const
{
    const unsigned mask = m_calc.MergeMode();
    if ((mask & kxpointstackruns::kRunsPlan) && station.GetLinkedCount(kxpointstackruns::kRunsPlan) < 2) return false;
    return !(mask & kxpointstackruns::kRunsHeight) || station.GetLinkedCount(kxpointstackruns::kRunsHeight) >= 1;
}

/// Position: distance and direction; height: a height difference; both: all three.
bool KxPointStackRuns::TargetHasWhatIsAsked(const KxObsStation& station, qsizetype target) const
{
    const unsigned mask = m_calc.MergeMode();
    const KxObsTarget& t = station.GetTarget(target);
    if ((mask & kxpointstackruns::kRunsPlan) && !(t.Has(kxObsDistance) && t.Has(kxObsDirection))) return false;
    return !(mask & kxpointstackruns::kRunsHeight) || t.Has(kxObsHeight);
}

bool KxPointStackRuns::StationHasTickedTarget(const KxObsStation& station) const
{
    // Being ticked is not enough: with mask 3 a ticked target that has only a direction does not
    // make the station worth fitting.
    for (qsizetype j = 0; j < station.Record().targets.size(); ++j)
        if (TargetHasWhatIsAsked(station, j) && IsTicked(station.GetTarget(j).name)) return true;
    return false;
}

bool KxPointStackRuns::IsTicked(const QString& name) const
{
    const qsizetype row = m_calc.RowOf(name);
    // A name without a row counts as not ticked, so it is never computed here and is treated as a
    // possible known target in the reports.
    return row >= 0 && m_calc.Rows()[row].ticked;
}

std::int64_t KxPointStackRuns::CalcPolarStation(const KxObsStation& listed, const KxObsStation& reduced,
                                                std::int64_t source)
{
    using namespace kxpointstackruns;
    const unsigned mask = m_calc.MergeMode();
    const std::unique_ptr<KxTransformation> t = FitStation(reduced);
    // A station that cannot be fitted yields no points and no report; the run continues with the
    // next one.
    if (!t) return 0;
    const double orientation = t->GetAngle(2);
    double origin[3] = {0, 0, 0};
    // The station is the origin of its own frame, so transforming 0, 0, 0 gives its fitted
    // position.
    t->TransPoint(0, 0, 0, origin, 7);
    ReportStation(listed, origin);
    std::int64_t filed = 0;
    for (qsizetype j = 0; j < listed.Record().targets.size(); ++j) {
        const QString name = listed.GetTarget(j).name;
        // The listed station decides whether a target qualifies, while the values come from the
        // reduced one under the same number.
        if (!TargetHasWhatIsAsked(listed, j) || !IsTicked(name)) continue;
        const KxObsTarget& r = reduced.GetTarget(j);
        double xyz[3] = {0, 0, 0};
        if (mask & kRunsPlan) {
            double p[3] = {0, 0, 0};
            // Polar to rectangular with directions counted from north towards east: 50 m at 100
            // gon gives 50 east and 0 north in the station's frame. The transformation then adds
            // orientation and position.
            t->TransPoint(r.e * std::sin(r.hz / kRunsRho), r.e * std::cos(r.hz / kRunsRho), 0, p, kRunsPlan);
            xyz[0] = p[0], xyz[1] = p[1];
        }
        // Components outside the mask stay 0 in xyz; they do no harm because the same mask is
        // filed as the validity.
        if (mask & kRunsHeight) xyz[2] = t->TransHeight(r.dH);
        if (FileInto(m_calc.Working(), name, xyz, mask, std::uint64_t(source) + 1, true) < 0) continue;
        ++filed;
        ReportPolarTarget(name, listed, reduced, j, orientation, xyz, mask);
    }
    return filed;
}

/// The station's frame fitted onto the working array at scale 1, the station held. Targets with a direction only
/// take part at the distance of their known points, so that a station oriented by directions to known points (the
/// usual polar set-up) can be fitted; KxObsStation::Transform leaves them out.
std::unique_ptr<KxTransformation> KxPointStackRuns::FitStation(const KxObsStation& reduced)
{
    // GetArray fills this in with the station's place in the frame; it has to run before the
    // request below reads it as the fixed point.
    std::int64_t station = -1;
    const std::unique_ptr<KxPointArray> frame =
        reduced.GetArray(m_calc.MergeMode(), &ObsView(m_calc.Working()), 1.0, station, false, true);
    KxCtrlTransformRequest request;
    request.kind = m_calc.MergeMode();
    request.scale = 1.0;
    request.fixedPoint = station;
    // Pairs beyond this limit drop out of the fit, so a single badly known target need not spoil
    // the station.
    request.limit = kxpointstackruns::kRunsEliminationLimit;
    request.tolerances = KxCtrlTolerances::Of(m_calc.Services());
    return KxCtrlTransform::Transform(frame.get(), &m_calc.Working(), request, nullptr, nullptr);
}

/// "Geo.CalcPolarStack1": the station as fitted and the known targets that are not computed.
void KxPointStackRuns::ReportStation(const KxObsStation& listed, const double origin[3])
{
    using namespace kxpointstackruns;
    KxReports* reports = m_calc.Reports();
    if (!reports || !reports->LoadTemplate(QStringLiteral("Geo.CalcPolarStack1"), 0)) return;
    RunsStationHead(*reports, listed.Record().name, origin, m_calc.MergeMode());
    bool any = false;
    for (qsizetype j = 0; j < listed.Record().targets.size(); ++j) {
        const QString name = listed.GetTarget(j).name;
        // As for the GNSS stations, the listing call comes first so that it runs for each
        // qualifying target, whatever was found before.
        if (TargetHasWhatIsAsked(listed, j) && !IsTicked(name)) any = ListKnownTarget(*reports, name) || any;
    }
    EndKnownTargets(*reports, any);
}

/// One row of a station's known targets when the working array holds the point with a component of the mask.
bool KxPointStackRuns::ListKnownTarget(KxReports& reports, const QString& name)
{
    using namespace kxpointstackruns;
    KxPointArray& working = m_calc.Working();
    const std::int64_t index = working.GetIndex(RunsItem(name).name);
    if (index < 0) return false;
    double x = 0, y = 0, z = 0;
    const std::uint32_t validity = working.GetPoint(index, &x, &y, &z);
    // One shared bit is enough. With mask 7 and validity 4 the row appears with empty east and
    // north; with mask 4 and validity 3 there is none. Nothing has been written to the report when
    // false is returned, which EndKnownTargets relies on.
    if ((validity & m_calc.MergeMode()) == 0) return false;
    reports.SetListValue(QStringLiteral("$NAME"), name.trimmed());
    RunsSetValue(reports, "EAST", x, (validity & kRunsPlan) == kRunsPlan);
    RunsSetValue(reports, "NORTH", y, (validity & kRunsPlan) == kRunsPlan);
    RunsSetValue(reports, "HEIGHT", z, validity & kRunsHeight);
    return true;
}

/// Without a known target one empty row; then the block is written.
void KxPointStackRuns::EndKnownTargets(KxReports& reports, bool any)
{
    // Sets the same four fields as ListKnownTarget, so a station without known targets still
    // produces a complete block.
    if (!any)
        for (const char* field : {"$NAME", "EAST", "NORTH", "HEIGHT"})
            reports.SetListValue(QString::fromLatin1(field), QString());
    reports.OutputList(1);
}

/// "Geo.CalcPolarStack2" for a new position, "Geo.CalcPolarStack3" for a new height.
void KxPointStackRuns::ReportPolarTarget(const QString& name, const KxObsStation& listed, const KxObsStation& reduced,
                                         qsizetype target, double orientation, const double xyz[3], unsigned validity)
{
    using namespace kxpointstackruns;
    KxReports* reports = m_calc.Reports();
    if (!reports) return;
    const KxObsTarget& l = listed.GetTarget(target);
    const KxObsTarget& r = reduced.GetTarget(target);
    // With validity 7 both blocks are written for the target, position first; each loads its own
    // template and ends with its own output.
    if ((validity & kRunsPlan) == kRunsPlan && reports->LoadTemplate(QStringLiteral("Geo.CalcPolarStack2"), 0)) {
        reports->SetListValue(QStringLiteral("$NAME"), name.trimmed());
        reports->SetListValue(QStringLiteral("DISTO"), l.e);
        reports->SetListValue(QStringLiteral("DISTR"), r.e);
        // Both azimuths use the orientation of the one fit, so they differ only by what the
        // reduction changed in the direction. The sum is wrapped: orientation 350 and direction 80
        // give 30, not 430.
        reports->SetListValue(QStringLiteral("AZIMO"), RunsGon(orientation + l.hz));
        reports->SetListValue(QStringLiteral("AZIMR"), RunsGon(orientation + r.hz));
        reports->SetListValue(QStringLiteral("EAST"), xyz[0]);
        reports->SetListValue(QStringLiteral("NORTH"), xyz[1]);
        reports->OutputList(1);
    }
    if ((validity & kRunsHeight) && reports->LoadTemplate(QStringLiteral("Geo.CalcPolarStack3"), 0)) {
        reports->SetListValue(QStringLiteral("$NAME"), name.trimmed());
        // The height difference appears as listed and as reduced; the filed height comes from the
        // reduced one.
        reports->SetListValue(QStringLiteral("RISE"), l.dH);
        reports->SetListValue(QStringLiteral("DHRED"), r.dH);
        reports->SetListValue(QStringLiteral("HEIGHT"), xyz[2]);
        reports->OutputList(1);
    }
}
