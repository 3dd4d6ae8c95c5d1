/*
 * Computes the ticked points in a local coordinate frame and then carries the result over to the
 * working point array. CalcLocalSystem drives the run: it collects the names, picks and places two
 * datum points, computes the other points from them, fits the local coordinates onto the working
 * ones and files what is lacking there. The steps share m_local, which exists for the length of
 * one run, and the merge mode of m_calc, where mask 3 asks for position and mask 4 for height.
 * Their order matters, because each step reads what earlier ones left in m_local or in the tick
 * marks of the rows.
 */
#include "ptstack/KxPointStackLocalRun.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "ctrltrans/KxCtrlTransform.h"
#include "facade/KxGeoFacade.h"
#include "gps/KxGpsData.h"
#include "objects/KxObjectTypes.h"
#include "obs/KxObsData.h"
#include "points/KxPointArray.h"
#include "ptstack/KxPointStackBestQueue.h"
#include "ptstack/KxPointStackCalc.h"
#include "ptstack/KxPointStackRuns.h"
#include "stdfile/KxStdFile.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace kxpointstacklocalrun
{
constexpr int kStationCategory = 1;
constexpr int kPolarCategory = 3;
constexpr std::uint32_t kPositionObs = kxObsDistance | kxObsDirection;
constexpr std::uint32_t kHeightObs = kxObsHeight | kxObsZenith;

/// The observation bits that help the merge mode.
std::uint32_t HelpingObs(unsigned mergeMode)
{
    // Mode 3 gives the position bits, mode 4 the height bits and mode 7 both; a mode without these
    // bits gives 0, so no observation helps.
    return ((mergeMode & 3) ? kPositionObs : 0u) | ((mergeMode & 4) ? kHeightObs : 0u);
}

/// A horizontal distance between the points (a levelling sight length is none).
bool HasDistance(const KxObsTarget& target)
{
    return target.Has(kxObsDistance) && !target.IsLevelled();
}

/// The names taking part, in the project's name order.
class NameSet
{
public:
    bool Contains(const QString& name) const
    {
        const QString key = Key(name);
        const auto it = std::lower_bound(m_names.cbegin(), m_names.cend(), key, Less);
        return it != m_names.cend() && KxPointArray::CompareName(*it, key) == 0;
    }
    void Insert(const QString& name)
    {
        const QString key = Key(name);
        // The binary search relies on m_names being sorted by CompareName, so a new key goes in
        // exactly at the lower bound. Names that compare equal are kept once, in the spelling
        // inserted first.
        const auto it = std::lower_bound(m_names.begin(), m_names.end(), key, Less);
        if (it == m_names.end() || KxPointArray::CompareName(*it, key) != 0) m_names.insert(it, key);
    }
    const QStringList& Names() const { return m_names; }

private:
    static QString Key(const QString& name)
    {
        // Trimming and cutting happen before every comparison, so two long names that differ only
        // after kNameLength characters count as the same name.
        return KxPointArray::TrimName(name).toString().left(KxPointArray::kNameLength);
    }
    static bool Less(const QString& a, const QString& b) { return KxPointArray::CompareName(a, b) < 0; }
    QStringList m_names;
};

/// Whether the sorted names hold the name.
bool ContainsName(const QStringList& names, const QString& name)
{
    // Builds the same key as NameSet, and the list must already be in CompareName order, as
    // CollectNames returns it; otherwise the binary search can miss a name.
    const QString key = KxPointArray::TrimName(name).toString().left(KxPointArray::kNameLength);
    const auto it = std::lower_bound(names.cbegin(), names.cend(), key, [](const QString& a, const QString& b) {
        return KxPointArray::CompareName(a, b) < 0;
    });
    return it != names.cend() && KxPointArray::CompareName(*it, key) == 0;
}

tagPTITEM Item(const QString& name)
{
    tagPTITEM item;
    const QString trimmed = KxPointArray::TrimName(name).toString();
    // The copy stops at kNameLength, so a longer name cannot run past that many characters of the
    // item.
    for (qsizetype i = 0; i < trimmed.size() && i < KxPointArray::kNameLength; ++i)
        item.name[i] = trimmed[i].unicode();
    return item;
}

std::int64_t IndexIn(KxPointArray& points, const QString& name)
{
    const tagPTITEM item = Item(name);
    return points.GetIndex(item.name);
}

QString East(double value, std::uint32_t validity)
{
    return KxStdFile::FormatX(value, validity, 0, u'.', 0);
}
QString North(double value, std::uint32_t validity)
{
    return KxStdFile::FormatY(value, validity, 0, u'.', 0);
}
QString Height(double value, std::uint32_t validity)
{
    return KxStdFile::FormatZ(value, validity, 0, u'.', 0);
}
QString Residual(double value)
{
    return QString::number(value, 'f', 8);
}
} // namespace kxpointstacklocalrun

// The report pointer is taken once from the calculation and may be null, hence the tests before
// its use. The two references are not owned and must outlive this object.
KxPointStackLocalRun::KxPointStackLocalRun(KxPointStackCalc& calc, KxPointStackRuns& runs)
    : m_calc(calc), m_runs(runs), m_reports(calc.Reports())
{}

// Defined here and not in the header, because the header only forward-declares KxPointArray and
// the unique_ptr needs the complete type to delete it.
KxPointStackLocalRun::~KxPointStackLocalRun() = default;

void KxPointStackLocalRun::CalcLocalSystem()
{
    // Must come first: the choice of names, the datum, the fit and the filing all read the merge
    // mode.
    m_calc.UpdateMergeMode();
    m_calc.continueAnswer = 0;
    // Has to precede CollectNames, which takes in every row still ticked; a polar row set aside
    // here is no longer a reason for its name to take part.
    const QList<std::int64_t> polar = SetAsidePolarRows();
    const QStringList names = CollectNames();
    const Datum datum = ChooseDatum(names);
    m_local = std::make_unique<KxPointArray>(1000, 0);
    // Placed before ReportDatum, which reads the target's coordinates back from m_local.
    PlaceDatum(datum, names);
    if (m_reports) m_reports->OpenTmpList(3, 0);
    ReportDatum(datum);
    // With at most one station the local computation is skipped, so the fit sees no more than the
    // datum points, and the targets are left to the polar stacks below.
    const bool single = CountStations(names) <= 1;
    if (!single) ComputeLocal(datum, names);
    const std::unique_ptr<KxTransformation> transformation = Fit();
    if (transformation) {
        const QString name =
            m_calc.localOnly ? QStringLiteral("Geo.CalcPointLocal3") : QStringLiteral("Geo.CalcPointLocal2");
        const bool listed = m_reports && m_reports->LoadTemplate(name, 0);
        FileTransformed(*transformation, listed);
    }
    if (m_reports) m_reports->AppendTmpToTmp(3, 2, transformation ? 1 : 0);
    m_local.reset();
    // Runs after the filing, so the polar stacks find the stations' new coordinates in the working
    // array. The rows set aside are ticked again first; with a single station the key list can be
    // empty, since those rows may have stayed ticked all along.
    if (single || !polar.isEmpty()) {
        m_calc.TickKeys(polar);
        m_runs.CalcPolarStacks();
    }
    m_calc.SelectNextPoint(nullptr);
}

QList<std::int64_t> KxPointStackLocalRun::SetAsidePolarRows()
{
    using namespace kxpointstacklocalrun;
    QList<KxPointStackCalc::Row>& rows = m_calc.Rows();
    const auto stations = std::count_if(rows.cbegin(), rows.cend(), [](const KxPointStackCalc::Row& row) {
        return row.ticked && row.category == kStationCategory;
    });
    QList<std::int64_t> keys;
    // With one ticked station or none, the polar rows keep their ticks and the empty list tells
    // the caller that nothing was set aside.
    if (stations <= 1) return keys;
    for (KxPointStackCalc::Row& row : rows) {
        if (!row.ticked || row.category != kPolarCategory) continue;
        row.ticked = false;
        keys.append(row.key);
    }
    return keys;
}

// In one pass each: the ticked points, the terrestrial stations that observed one of the names so far, the GNSS
// stations with a baseline to one of them, then the given targets of the terrestrial stations and the given rovers
// of the GNSS stations of the set.
QStringList KxPointStackLocalRun::CollectNames() const
{
    using namespace kxpointstacklocalrun;
    NameSet set;
    for (const KxPointStackCalc::Row& row : m_calc.Rows())
        if (row.ticked) set.Insert(row.name);
    const KxObsData* obs = m_calc.Obs();
    const KxGpsData* gps = m_calc.UsesGnss() ? m_calc.Geo().GetGpsData() : nullptr;
    const QList<KxObsStationRecord> none;
    const QList<KxObsStationRecord>& stations = obs ? obs->GetStations() : none;
    const unsigned mode = m_calc.MergeMode();
    const std::uint32_t helping = HelpingObs(mode);
    // The set grows during this pass, so the order of the stations counts. If P is ticked, S2
    // observes P and S1 observes S2, then S1 joins when it comes after S2, but not when it comes
    // before.
    for (const KxObsStationRecord& station : stations) {
        const bool observes = std::any_of(station.targets.cbegin(), station.targets.cend(), [&](const KxObsTarget& t) {
            return (t.flags & helping) && set.Contains(t.name);
        });
        if (observes) set.Insert(station.name);
    }
    const QList<KxGpsStation> noGnss;
    const QList<KxGpsStation>& gnss = gps ? gps->GetStations() : noGnss;
    for (const KxGpsStation& station : gnss) {
        const QList<KxGpsTarget>& baselines = station.GetTargets();
        if (std::any_of(baselines.cbegin(), baselines.cend(), [&](const KxGpsTarget& t) { return set.Contains(t.name); }))
            set.Insert(station.GetName());
    }
    // A given target needs a wanted component that is both known in the working array and
    // observed. In mode 7 a point with validity 4 joins through a zenith or height observation,
    // but not through a direction alone; half a position (validity 1 or 2) does not count. GNSS
    // baselines pass true for both kinds.
    const auto given = [&](const QString& name, bool positionObs, bool heightObs) {
        const std::uint32_t validity = m_calc.WorkingValidity(name);
        return ((mode & 3) && (validity & 3) == 3 && positionObs) || ((mode & 4) && (validity & 4) && heightObs);
    };
    for (const KxObsStationRecord& station : stations) {
        if (!set.Contains(station.name)) continue;
        for (const KxObsTarget& t : station.targets)
            if (given(t.name, t.flags & kPositionObs, t.flags & kHeightObs)) set.Insert(t.name);
    }
    for (const KxGpsStation& station : gnss) {
        if (!set.Contains(station.GetName())) continue;
        for (const KxGpsTarget& t : station.GetTargets())
            if (given(t.name, true, true)) set.Insert(t.name);
    }
    return set.Names();
}

KxPointStackLocalRun::Datum KxPointStackLocalRun::ChooseDatum(const QStringList& names) const
{
    using namespace kxpointstacklocalrun;
    Datum datum;
    const KxObsData* obs = m_calc.Obs();
    if (!obs) return datum;
    NameSet set;
    for (const QString& name : names)
        set.Insert(name);
    // With a tolerance of 0.01 the minimum is 0.1: a distance of 0.05 sends the search on to the
    // next station, while 42.5 ends it and places the target at east 10042.5.
    const double minimum = 10 * m_calc.Services().GetTolerance(2, 0);
    double base = 0;
    for (const KxObsStationRecord& station : obs->GetStations()) {
        if (!set.Contains(station.name)) continue;
        for (const KxObsTarget& t : station.targets) {
            if (!set.Contains(t.name)) continue;
            // The pair is noted before the distance is looked at, so a datum exists even if no
            // distance qualifies. It is then the last pair visited, used with the default base.
            datum.station = KxPointArray::TrimName(station.name).toString();
            datum.target = KxPointArray::TrimName(t.name).toString();
            if (HasDistance(t)) {
                base = t.e;
                break;
            }
        }
        if (base > minimum) break;
    }
    datum.base = base > minimum ? base : kDefaultBase;
    return datum;
}

QString KxPointStackLocalRun::ScaleMarks(double scale)
{
    // A scale of 1.0025 deviates by 0.0025: 0.0025 and 0.0015 exceed 0.001, 0.0005 does not, which
    // gives two marks. The cap also ends the loop for a scale that is far off.
    const double deviation = std::fabs(1.0 - scale);
    int marks = 0;
    while (marks < kMaxScaleMarks && deviation - marks * 0.001 > 0.001)
        ++marks;
    return QString(marks, u'?');
}

int KxPointStackLocalRun::CountStations(const QStringList& names) const
{
    const KxObsData* obs = m_calc.Obs();
    // No observations count as zero stations, which puts the caller on the same path as a single
    // station.
    if (!obs) return 0;
    int count = 0;
    for (const QString& name : names)
        count += obs->FindStation(name) >= 0 ? 1 : 0;
    return count;
}

// Without a terrestrial station there is no datum, and nothing is placed: the run then computes nothing.
void KxPointStackLocalRun::PlaceDatum(const Datum& datum, const QStringList& names)
{
    using namespace kxpointstacklocalrun;
    // A station name also guarantees that the observations exist, since ChooseDatum leaves it
    // empty without them; the lambda below dereferences Obs() on that ground.
    if (datum.station.isEmpty()) return;
    KxObjectTypes* types = m_calc.Services().GetObjectTypes();
    auto add = [&](const QString& name, double east, double height, std::uint32_t validity) {
        tagPTITEM item = Item(name);
        const std::optional<QString> info = m_calc.Obs()->GetPointInfo(name);
        if (info && types) types->ObjInfoFromString(*info, &item.info, 0, 0);
        item.x = east, item.y = kDatumNorth, item.z = height;
        item.validity = validity;
        // This mark is how FileTransformed later tells the datum points from the computed ones.
        item.userSlots[0] = kDatumOrigin;
        m_local->AddPoint(&item, -1, nullptr, 1);
    };
    // The station's height is valid only if the merge mode includes height. The target gets
    // position alone, so its 0.0 is a filler and not a height.
    add(datum.station, kDatumEast, kDatumHeight, m_calc.MergeMode());
    add(datum.target, kDatumEast + datum.base, 0.0, KxPointArray::kPosition);
    if (!ContainsName(names, datum.target)) return;
    // The target is computed once in the local array, and its datum mark is then written again, so
    // that it still counts as a datum point whatever origin the computation left.
    m_runs.CalcOnePoint(*m_local, datum.target, -1, false, nullptr);
    const std::int64_t index = IndexIn(*m_local, datum.target);
    if (index >= 0) m_local->SetUserData(index, kDatumOrigin, 0);
}

void KxPointStackLocalRun::ReportDatum(const Datum& datum)
{
    using namespace kxpointstacklocalrun;
    if (!m_reports || !m_reports->LoadTemplate(QStringLiteral("Geo.CalcPointLocal1"), 0)) return;
    const std::uint32_t mode = m_calc.MergeMode();
    m_reports->SetListValue(QStringLiteral("$NAME1"), datum.station);
    m_reports->SetListValue(QStringLiteral("$NAME2"), datum.target);
    m_reports->SetListValue(QStringLiteral("EAST1"), East(kDatumEast, mode));
    m_reports->SetListValue(QStringLiteral("NORTH1"), North(kDatumNorth, mode));
    m_reports->SetListValue(QStringLiteral("HEIGHT1"), Height(kDatumHeight, mode));
    // These start values stand when the target is not in the local array; otherwise GetPoint
    // replaces them with the stored coordinates, which may differ from the placed ones after the
    // computation in PlaceDatum.
    double x = kDatumEast + datum.base, y = kDatumNorth, z = 0;
    const std::int64_t index = datum.target.isEmpty() ? -1 : IndexIn(*m_local, datum.target);
    const std::uint32_t validity = index >= 0 ? m_local->GetPoint(index, &x, &y, &z) : KxPointArray::kPosition;
    m_reports->SetListValue(QStringLiteral("EAST2"), East(x, KxPointArray::kPosition));
    m_reports->SetListValue(QStringLiteral("NORTH2"), North(y, KxPointArray::kPosition));
    m_reports->SetListValue(QStringLiteral("HEIGHT2"), Height(z, validity));
    m_reports->OutputList(1);
}

// The best next point among the names in the local array (the facade's choice, kept up to date by the queue instead
// of scoring every name again at each step), until none is left or one fails; with position and height the second
// datum point (placed without height) gets its height at the end.
void KxPointStackLocalRun::ComputeLocal(const Datum& datum, const QStringList& names)
{
    KxFeedback& feedback = m_calc.Feedback();
    const unsigned mode = m_calc.MergeMode();
    KxPointStackBestQueue queue(m_calc.Obs(), &m_calc.Geo().GetCategories(), names, *m_local, mode, nullptr);
    // The division is sound because the caller gets here only with more than one station among the
    // names, so the list is not empty. With 20 names, 5 finished points report 25 percent. A false
    // return from Progress ends the loop, and the points computed so far stay in m_local.
    for (std::int64_t done = 0; feedback.Progress(100.0 * done / names.size()); ++done) {
        const std::int64_t best = queue.Best();
        if (best < 0 || best >= names.size() ||
            !m_runs.CalcOnePoint(*m_local, names[best], -1, false, &m_calc.continueAnswer))
            break;
        // The queue must hear of each computed point, since its next choice depends on which
        // points now have coordinates.
        queue.PointChanged(names[best]);
    }
    feedback.EndProgress();
    if (mode != 7 || datum.target.isEmpty()) return;
    // The mode is switched to height for this one computation. The merge mode is derived from it,
    // so UpdateMergeMode follows both the switch and the return; without the second call Fit and
    // FileTransformed would work for height alone.
    const int previous = m_calc.mode;
    m_calc.mode = KxPointStackCalc::kModeHeight;
    m_calc.UpdateMergeMode();
    m_runs.CalcOnePoint(*m_local, datum.target, -1, false, &m_calc.continueAnswer);
    m_calc.mode = previous;
    m_calc.UpdateMergeMode();
}

std::unique_ptr<KxTransformation> KxPointStackLocalRun::Fit()
{
    // A default transformation tells the caller to go on and file; its values are not applied,
    // because FileTransformed skips TransPoint in this mode.
    if (m_calc.localOnly) return std::make_unique<KxTransformation>();
    KxCtrlTransformRequest request;
    request.kind = m_calc.MergeMode();
    request.scale = 0;
    request.fixedPoint = -1;
    request.limit = kFitLimit;
    request.tolerances = KxCtrlTolerances::Of(m_calc.Services());
    // m_local stays owned here. A null result makes CalcLocalSystem skip the filing.
    return KxCtrlTransform::Transform(m_local.get(), &m_calc.Working(), request, nullptr, nullptr);
}

// Each local point in storage order: the transformed coordinates go where the working array lacks them (a datum point
// and a point that was there get origin 0, a new one -1); with the template loaded, a row of the fit.
void KxPointStackLocalRun::FileTransformed(const KxTransformation& transformation, bool listed)
{
    const unsigned mode = m_calc.MergeMode();
    const bool fitRows = listed && !m_calc.localOnly;
    if (fitRows) {
        m_reports->SetListValue(QStringLiteral("SCALE"), transformation.GetScale(3));
        m_reports->SetListValue(QStringLiteral("$ERROR"), ScaleMarks(transformation.GetScale(3)));
    }
    for (std::int64_t j = 0; j < m_local->GetCount(); ++j) {
        tagPTITEM item;
        if (!m_local->GetPoint(j, &item) || !item.validity) continue;
        const QString name = QString::fromUtf16(item.name).trimmed();
        const double local[3] = {item.x, item.y, item.z};
        // Starts as a copy of the local coordinates, which is what gets filed in local-only mode.
        double t[3] = {item.x, item.y, item.z};
        if (!m_calc.localOnly) transformation.TransPoint(item.x, item.y, item.z, t, mode);
        // The row is listed before FileResult below, so its residuals compare with the coordinates
        // given beforehand and not with those this pass is about to file.
        if (fitRows) ReportFitRow(name, local, item.validity, t);
        const std::uint32_t have = m_calc.WorkingValidity(name);
        std::uint32_t take = 0;
        // East and north are taken as a pair or not at all, and known components are left alone.
        // In mode 7 a point with working validity 3 and local validity 7 gives take = 4: its
        // height is added and its position stays.
        if ((mode & 3) && (have & 3) != 3 && (item.validity & 3) == 3) take |= KxPointArray::kPosition;
        if ((mode & 4) && !(have & 4) && (item.validity & 4)) take |= KxPointArray::kHeight;
        // A point with nothing to add but known components still goes on to FileResult, so that
        // its ticked row can be shown as done.
        if (!take && !have) continue;
        const bool datumPoint = item.userSlots[0] == kDatumOrigin;
        const std::uint64_t origin = datumPoint || have ? 0 : std::uint64_t(-1);
        const qsizetype row = m_calc.RowOf(name);
        // Known and new components count together: 3 known plus 4 taken meets mode 7, while 3
        // alone still lacks the height and the row is not shown.
        const bool show = row >= 0 && m_calc.Rows()[row].ticked && !KxPointStackCalc::Lacks(have | take, mode);
        m_calc.FileResult(name, t[0], t[1], t[2], take, origin, show);
    }
    if (listed) m_reports->OutputList(1);
}

void KxPointStackLocalRun::ReportFitRow(const QString& name, const double local[3], std::uint32_t localValidity,
                                        const double t[3])
{
    using namespace kxpointstacklocalrun;
    const unsigned mode = m_calc.MergeMode();
    // Components outside the merge mode are masked out, so local validity 7 in mode 3 is listed as
    // 3 and yields no height residual.
    const std::uint32_t shown = localValidity & ((mode & 3 ? 3u : 0u) | (mode & 4));
    m_reports->SetListValue(QStringLiteral("$NAME"), name);
    m_reports->SetListValue(QStringLiteral("EASTL"), East(local[0], shown));
    m_reports->SetListValue(QStringLiteral("NORTHL"), North(local[1], shown));
    m_reports->SetListValue(QStringLiteral("HEIGHTL"), Height(local[2], shown));
    m_reports->SetListValue(QStringLiteral("EAST"), East(t[0], shown));
    m_reports->SetListValue(QStringLiteral("NORTH"), North(t[1], shown));
    m_reports->SetListValue(QStringLiteral("HEIGHT"), Height(t[2], shown));
    QString ediff, ndiff, ldiff, hdiff;
    const std::int64_t index = WorkingIndex(name);
    double x = 0, y = 0, z = 0;
    const std::uint32_t given = index >= 0 ? m_calc.Working().GetPoint(index, &x, &y, &z) : 0u;
    if ((given & 3) == 3 && (shown & 3) == 3) {
        // Residuals are given minus transformed: a given east of 500.000 against 500.012 lists
        // -0.01200000. Differences of 0.03 and 0.04 give a length of 0.05000000.
        ediff = Residual(x - t[0]);
        ndiff = Residual(y - t[1]);
        ldiff = Residual(std::hypot(x - t[0], y - t[1]));
    }
    if ((given & 4) && (shown & 4)) hdiff = Residual(z - t[2]);
    // All four are set for every row; a residual stays empty, not zero, where the point is unknown
    // in the working array or either side lacks the component.
    m_reports->SetListValue(QStringLiteral("EDIFF"), ediff);
    m_reports->SetListValue(QStringLiteral("NDIFF"), ndiff);
    m_reports->SetListValue(QStringLiteral("LDIFF"), ldiff);
    m_reports->SetListValue(QStringLiteral("HDIFF"), hdiff);
}

std::int64_t KxPointStackLocalRun::WorkingIndex(const QString& name) const
{
    return kxpointstacklocalrun::IndexIn(m_calc.Working(), name);
}
