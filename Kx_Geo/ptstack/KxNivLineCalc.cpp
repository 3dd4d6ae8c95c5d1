/*
 * Computes heights of points from the height observations of a project and keeps them in a private
 * working array until they are handed over. Examine comes first: it fills the rows, copies the
 * project's known points into the array and ticks the rows without a height. Calculate then works
 * through the ticked rows: levelling lines and single points first, then the polar rows it had set
 * aside. A new height goes through StoreHeight into the array and the row loses its tick, so each
 * solved point can carry the next ones. Finish passes the array to the merge object and then
 * compares the project's heights with the observations.
 */
#include "ptstack/KxNivLineCalc.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxProjectObsPoints.h"
#include "obs/KxObsData.h"
#include "obs/KxObsPairQuery.h"
#include "obs/KxObsSet.h"
#include "obs/KxObsTable.h"
#include "obsmodel/KxObsStation.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "ptstack/KxPointStackObsView.h"
#include "ptstack/PtStack.h"
#include "stdfile/KxStdFile.h"
#include "transform/KxTransformation.h"
#include "traverse/KxTraverse1d.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace kxnivlinecalc
{
constexpr unsigned kTooFewPoints = 24202;
constexpr unsigned kNotComputed = 24209;
constexpr unsigned kMeanSigma = 24241;
constexpr unsigned kWarnings = 24242;
// Length given to a leg that has neither a measured nor a rough distance, so that it still enters
// the line calculation with a length.
constexpr double kDefaultLeg = 100.0;
constexpr unsigned kSameTargets = 21273;
// Upper limit of station names in the message about repeated targets; further ones are replaced by
// a single "...".
constexpr qsizetype kListedStations = 16;

struct Text
{
    unsigned id;
    const char* text;
};
// The callers fill the placeholders by position: kNotComputed takes the number of selected points
// and then the number left over, kMeanSigma the point name and then the sigma. Text and call have
// to change together.
const Text kNivLineTexts[] = {
    {kTooFewPoints, "Es müssen mindestens 2 Punkte in Lage oder 1 Punkt in Höhe gemessen sein, damit eine Berechnung "
                    "möglich ist.\n\nHinweis: Die gemessenen Punkte müssen namentlich übereinstimmen mit den "
                    "koordinierten Anschlusspunkten."},
    {kNotComputed, "Von den %d ausgewählten Punkten konnten %d (noch) nicht berechnet werden. Mögliche Ursachen:\n\n"
                   "- Fehler im Datenmaterial\n- Mehrdeutige Lösung\n- Keine ausreichende Verknüpfung."},
    {kMeanSigma, "Die Standardabweichung des Höhenmittels im Punkt %s beträgt %.3f m."},
    {kWarnings, "Bei der Höhenberechnung wurden Warnungen ausgegeben."},
};

// Copies at most kNameLength characters, so longer names are cut. Two names that agree up to that
// length address the same point in the working array.
tagPTITEM Item(const QString& name)
{
    tagPTITEM item;
    for (qsizetype i = 0; i < name.size() && i < KxPointArray::kNameLength; ++i)
        item.name[i] = name[i].unicode();
    return item;
}

// A negative result means that the array holds no point of this name; the callers test for it.
std::int64_t IndexIn(KxPointArray& array, const QString& name)
{
    tagPTITEM item = Item(name);
    return array.GetIndex(item.name);
}

// Cuts both names as Item does, so that names count as equal here under the same length limit as
// in the working array.
bool SameName(const QString& a, const QString& b)
{
    return KxPointArray::CompareName(a.left(KxPointArray::kNameLength), b.left(KxPointArray::kNameLength)) == 0;
}

QString Coord(double value)
{
    return KxStdFile::FormatDist(value, 1, u'.', 0);
}
QString Height(double value)
{
    return KxStdFile::FormatDist(value, 0, u'.', 0);
}
QString Rise(double value)
{
    return KxStdFile::FormatDeltaH(value, 0, u'.', 0);
}

/// "?" beyond 5 sigma, one more beyond 25 and beyond 125; nothing without a sigma.
QString Remark(double deviation, double sigma)
{
    // Written as a negation so that a NaN sigma also ends here, as zero and negative ones do.
    if (!(sigma > 0)) return QString();
    const double ratio = std::fabs(deviation) / sigma;
    QString remark;
    for (double limit = 5; ratio > limit && remark.size() < 3; limit *= 5)
        remark += u'?';
    return remark;
}
} // namespace kxnivlinecalc

KXW_REGISTER_RESOURCES(KxNivLineCalc)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const auto& s : kxnivlinecalc::kNivLineTexts)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

/// A height of a target from one station (independent heights).
struct KxNivLineCalc::Target
{
    QString name;
    double height = 0;
    // Index of the station in the observation data, used to print its name beside the height.
    std::int64_t station = -1;
};

KxNivLineCalc::KxNivLineCalc(KxProject& project, KxGeoFacade& geo, KxMultiPtMerge& merge, KxReports* reports,
                             KxFeedback& feedback)
    : m_project(project), m_geo(geo), m_merge(merge), m_reports(reports), m_feedback(feedback),
      m_points(std::make_unique<KxProjectObsPoints>(project)), m_work(std::make_unique<KxPointArray>(1000, 0))
{
    // An origin is the station index plus one, as ComputeStationHeights and
    // ComputeIndependentHeights store it: origin 3 names station 2. An origin without a station
    // gives an empty name.
    m_merge.stationName = [this](std::uint64_t origin) {
        const KxObsData* obs = Obs();
        const KxObsStationRecord* s = obs ? obs->GetStation(std::int64_t(origin) - 1) : nullptr;
        return s ? s->name.trimmed() : QString();
    };
}

KxNivLineCalc::~KxNivLineCalc() = default;

const KxObsData* KxNivLineCalc::Obs() const
{
    return m_geo.GetObsData();
}

// Sets or, with null, switches off the reduction of the rises. The cached reduced observations are
// dropped in either case, because they were built with the previous parameters.
void KxNivLineCalc::SetNormalHeights(const KxObsOrtho::Params* params)
{
    m_reducedObs.reset();
    m_ortho.reset();
    if (!params) return;
    m_ortho = *params;
    // The means start from the values in the parameters, which therefore remain in force when
    // there are no observations to derive them from.
    double means[2] = {params->meanHeight, params->meanGravity};
    if (const KxObsData* obs = Obs()) obs->GetMeanHeightAndAttrib(params->attributeName, means);
    m_ortho->meanHeight = means[0];
    m_ortho->meanGravity = means[1];
}

// True when no station observes the same target twice, or when there are no observations.
// Otherwise one message lists the stations concerned.
bool KxNivLineCalc::CheckStationNames() const
{
    const KxObsData* obs = Obs();
    if (!obs) return true;
    QStringList failed;
    qsizetype failures = 0;
    for (const KxObsStationRecord& station : obs->GetStations()) {
        QSet<QString> seen;
        const bool twice = std::any_of(station.targets.cbegin(), station.targets.cend(), [&seen](const KxObsTarget& t) {
            // The key is cut, trimmed and case-folded, so "P1 " and "p1" count as the same target.
            const QString key = t.name.left(KxPointArray::kNameLength).trimmed().toCaseFolded();
            if (seen.contains(key)) return true;
            seen.insert(key);
            return false;
        });
        // The counter runs on past the limit although no more names are added; this is how the
        // code below knows that "..." is due. With 20 such stations the message shows 16 names and
        // the dots.
        if (twice && ++failures <= kxnivlinecalc::kListedStations) failed.append(station.name.trimmed());
    }
    if (failures == 0) return true;
    if (failures > kxnivlinecalc::kListedStations) failed.append(QStringLiteral("..."));
    m_feedback.Ask(KxObsData::Module(), 0, 1085, 0, kxnivlinecalc::kSameTargets, failed.join(u'\n'));
    return false;
}

// The observations the point calculation reads: the project's own ones without a reduction,
// otherwise a copy with every station reduced. The copy is built on first use and kept until
// SetNormalHeights drops it, so later changes to the observations don't reach it. It stays owned
// by this object.
const KxObsData* KxNivLineCalc::StackSource() const
{
    const KxObsData* obs = Obs();
    if (!obs || !m_ortho) return obs;
    if (!m_reducedObs) {
        // The copy also takes over earth radius, refraction and precision, so that it differs from
        // the source in the reduced stations and not in these settings.
        m_reducedObs = std::make_unique<KxObsData>(m_points.get());
        m_reducedObs->SetEarthRadius(obs->GetEarthRadius());
        m_reducedObs->SetRefraction(obs->GetRefraction());
        m_reducedObs->SetPrecision(obs->GetPrecision());
        for (const KxObsStationRecord& record : obs->GetStations()) {
            KxObsStation station(m_points.get(), record);
            station.ReduceOrtho(*m_ortho);
            m_reducedObs->AddStation(station.Record(), true, KxFeedback::Silent());
        }
    }
    return m_reducedObs.get();
}

void KxNivLineCalc::Reduce(KxObsStation& station) const
{
    if (m_ortho) station.ReduceOrtho(*m_ortho);
}

// The rise to one target, reduced when parameters are set. The index is not checked here and must
// be a valid target of the station. The reduction works on a temporary station, so the record
// stays as measured.
double KxNivLineCalc::Rise(const KxObsStationRecord& station, qsizetype index) const
{
    if (!m_ortho) return station.targets[index].dH;
    return KxObsStation(m_points.get(), station).ReduceOrtho(index, *m_ortho).value;
}

std::optional<double> KxNivLineCalc::LegRise(const QString& from, const QString& to) const
{
    const auto rises = m_geo.GetHeight(from, to, 3);
    // A pair without a measured rise gives no value instead of zero, which would read as two
    // points of equal height.
    if (rises.isEmpty()) return std::nullopt;
    const double mean = KxObsPairQuery::WeightedMean(rises).value;
    const KxObsData* obs = Obs();
    if (!m_ortho || !obs) return mean;
    for (const KxObsStationRecord& station : obs->GetStations()) {
        if (!kxnivlinecalc::SameName(station.name, from)) continue;
        for (qsizetype j = 0; j < station.targets.size(); ++j)
            if (station.targets[j].Has(kxObsHeight) && kxnivlinecalc::SameName(station.targets[j].name, to))
                return Rise(station, j);
    }
    return mean;
}

// Starts afresh: heights calculated but not yet handed over are lost with the emptied array.
// FillRows has to run before RefreshTicks, since the ticks depend on the heights it puts into the
// array. Returns the number of rows.
std::int64_t KxNivLineCalc::Examine()
{
    m_rows.clear();
    m_rowOf.clear();
    m_work->Empty();
    independent = 0;
    FillRows();
    RefreshTicks();
    return m_rows.size();
}

void KxNivLineCalc::FillRows()
{
    const std::int64_t count = m_geo.ExaminePointCategories(0, 0, 0, 1);
    for (std::int64_t j = 0; j < count; ++j) {
        const int category = m_geo.GetPointCategory(j, nullptr);
        if (category < 0) continue;
        // A single point of category 2 is enough to switch the whole calculation to independent
        // heights; Examine has reset the flag beforehand.
        if (category == 2) independent = 1;
        Row row;
        row.name = KxPointArray::TrimName(m_geo.GetPointName(j)).toString();
        // The key is the position in the category list, not the row or the project index. The
        // traverse search and the best-point search identify points by it, so it must survive the
        // sorting below unchanged.
        row.key = j;
        row.category = category;
        const std::int64_t index = m_project.GetPointIndex(row.name, nullptr);
        // Bits 1 and 2 together stand for a position, bit 4 for a height. A point with validity 4
        // therefore shows a height but no coordinates.
        const std::uint32_t validity = index >= 0 ? m_project.GetPointValidity(index) & 7 : 0;
        if (index >= 0) {
            const KxPoint3D p = m_project.GetPoint3D(index);
            if ((validity & 3) == 3) row.east = kxnivlinecalc::Coord(p.x), row.north = kxnivlinecalc::Coord(p.y);
            if (validity & 4) row.height = kxnivlinecalc::Height(p.z);
            // Project points enter the working array with what they have and serve as the known
            // points of the calculation. Points the project lacks get in only when StoreHeight
            // files a height for them.
            tagPTITEM item = kxnivlinecalc::Item(row.name);
            item.validity = validity;
            item.x = p.x, item.y = p.y, item.z = p.z;
            m_work->AddPoint(&item, -1, nullptr, 1);
        }
        m_rows.append(row);
    }
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const Row& a, const Row& b) { return KxPointArray::CompareName(a.name, b.name) < 0; });
    // Built after the sort because it holds row positions; any later reordering of the rows would
    // need it rebuilt. The keys are cut to the length that RowOf uses for its lookup.
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        m_rowOf.insert(m_rows[i].name.left(KxPointArray::kNameLength), i);
}

// Ticks exactly the rows whose point has no height in the working array and clears the others, so
// ticks set by hand are overwritten.
void KxNivLineCalc::RefreshTicks()
{
    m_merge.SetMergeMode(false, true);
    double height = 0;
    for (Row& row : m_rows)
        row.ticked = !HeightOf(row.name, height);
}

// At least one row must have a height in the working array, as there is otherwise nothing to
// attach the observed rises to. Without one the message is shown and the result is false.
bool KxNivLineCalc::CheckHeights() const
{
    double height = 0;
    for (const Row& row : m_rows)
        if (HeightOf(row.name, height)) return true;
    m_feedback.Ask(QString::fromLatin1(kModule), 0, 1105, 0, kxnivlinecalc::kTooFewPoints);
    return false;
}

// Trims and cuts the name as FillRows did for the keys; -1 when no row has it.
qsizetype KxNivLineCalc::RowOf(const QString& name) const
{
    return m_rowOf.value(KxPointArray::TrimName(name).toString().left(KxPointArray::kNameLength), -1);
}

// Only a true result makes `height` meaningful: the point must be in the working array and its
// height bit set.
bool KxNivLineCalc::HeightOf(const QString& name, double& height) const
{
    const std::int64_t index = kxnivlinecalc::IndexIn(*m_work, name);
    if (index < 0) return false;
    double x = 0, y = 0;
    return (m_work->GetPoint(index, &x, &y, &height) & 4) != 0;
}

bool KxNivLineCalc::IsTicked(const QString& name) const
{
    const qsizetype row = RowOf(name);
    return row >= 0 && m_rows[row].ticked;
}

// Call it after StoreHeight: besides clearing the tick it shows the values the working array holds
// at that moment. Names without a row are ignored.
void KxNivLineCalc::Untick(const QString& name)
{
    const qsizetype row = RowOf(name);
    if (row >= 0) ShowRow(row, name);
}

void KxNivLineCalc::ShowRow(qsizetype row, const QString& name)
{
    const std::int64_t index = kxnivlinecalc::IndexIn(*m_work, name);
    Row& r = m_rows[row];
    // The tick goes even if the point is not in the array. Texts are replaced only for the parts
    // that are valid there, so a row keeps its coordinates when just its height is known.
    r.ticked = false;
    if (index < 0) return;
    double x = 0, y = 0, z = 0;
    const std::uint32_t validity = m_work->GetPoint(index, &x, &y, &z);
    if ((validity & 3) == 3) r.east = kxnivlinecalc::Coord(x), r.north = kxnivlinecalc::Coord(y);
    if (validity & 4) r.height = kxnivlinecalc::Height(z);
}

// Files a height in the working array, replacing an existing entry of that name. The entry is
// deleted and added again, so indices into the array taken earlier must not be used afterwards;
// callers look points up by name.
std::int64_t KxNivLineCalc::StoreHeight(const QString& name, double height, std::uint64_t origin)
{
    tagPTITEM item = kxnivlinecalc::Item(name);
    const std::int64_t old = kxnivlinecalc::IndexIn(*m_work, name);
    std::uint32_t position = 0;
    if (old >= 0) {
        // Position and info have to be copied before the deletion. Unless the merge mode itself
        // covers the position, the old position bits are kept too: mode 4 on a point with validity
        // 3 gives 7, on a new point 4.
        tagPTITEM before;
        m_work->GetPoint(old, &before);
        position = (m_merge.mergeMode & 3) ? 0 : before.validity & 3;
        item.x = before.x, item.y = before.y, item.info = before.info;
        m_work->DeletePoint(old);
    }
    item.validity = (m_merge.mergeMode & 7) | position;
    item.z = height;
    item.userSlots[0] = origin;
    const std::int64_t index = m_work->AddPoint(&item, -1, nullptr, 1);
    // The view is told of the new point, so that it stays in step with the array while points are
    // solved one after another.
    if (m_view) m_view->PointFiled(name);
    return index;
}

// Runs all stages over the ticked rows and returns how many are still ticked, that is unsolved; 0
// means that everything selected got a height.
std::int64_t KxNivLineCalc::Calculate()
{
    double height = 0;
    std::int64_t selected = 0;
    for (Row& row : m_rows) {
        // A point that already has a height is not calculated again, except with independent
        // heights, where a ticked point may be determined anew.
        if (row.ticked && !independent && HeightOf(row.name, height)) row.ticked = false;
        selected += row.ticked ? 1 : 0;
    }
    // Rows to be solved from stations lose their tick for the first stage, so that it neither
    // offers them as candidates nor counts them as remaining. Their indices are kept to restore
    // the ticks afterwards.
    QList<qsizetype> aside;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        Row& row = m_rows[i];
        const bool polar = row.category == 3 || (row.category == 2 && independent);
        if (!row.ticked || !polar || !m_geo.HasHeight(row.name)) continue;
        row.ticked = false;
        aside.append(i);
    }
    ComputeLinesAndPoints();
    std::int64_t remaining = 0;
    for (const Row& row : m_rows)
        remaining += row.ticked ? 1 : 0;
    // The rows set aside count as not yet computed. With 10 selected, 4 of them set aside and 1 of
    // the others unsolved, the message gives 10 and 5.
    if (!independent && remaining > 0)
        m_feedback.Ask(QString::fromLatin1(kModule), 0, 1090, 0, kxnivlinecalc::kNotComputed, selected,
                       remaining + aside.size());
    for (qsizetype i : aside)
        m_rows[i].ticked = true;
    if (!aside.isEmpty()) {
        // The independent heights go first, since they clear the ticks of what they solve and the
        // station transformation then takes only the rest, with the new heights as further known
        // points.
        if (independent) ComputeIndependentHeights();
        ComputePolarHeights();
    }
    remaining = 0;
    for (const Row& row : m_rows)
        remaining += row.ticked ? 1 : 0;
    return remaining;
}

// Solves one line or one point per pass and starts again, because every new height can open up
// further ones. It ends on a cancelled progress, without ticked rows, without a best point or when
// the best point fails.
void KxNivLineCalc::ComputeLinesAndPoints()
{
    m_merge.SetMergeMode(false, true);
    m_answer = 0;
    m_view = std::make_unique<KxPointStackObsView>(StackSource(), *m_work, m_project.GetDatum());
    // The step only drives the progress display and wraps from 100 to 1, as the number of passes
    // is not known in advance.
    for (int step = 1;; step = step % 100 + 1) {
        if (!m_feedback.Progress(double(step))) break;
        // Collected anew in each pass, because the previous one has cleared the ticks of the
        // points it solved.
        KxIntArray candidates;
        for (const Row& row : m_rows)
            if (row.ticked) candidates.Add(row.key);
        if (candidates.GetSize() == 0) break;
        KxUIntArray sequence;
        // A line needs at least one point between its two ends, hence more than two. When there is
        // none or its calculation fails, the same pass goes on to the single best point.
        if (m_geo.SeekTraverse(*m_work, 4, candidates, sequence, 0) > 2 && ComputeLevellingLine(sequence)) continue;
        const std::int64_t best = m_geo.GetBestPoint(*m_work, m_merge.mergeMode, &candidates);
        if (best < 0) break;
        const QString name = KxPointArray::TrimName(m_geo.GetPointName(best)).toString();
        const qsizetype row = RowOf(name);
        // Going on after a failure would offer the same point again with nothing changed, so the
        // loop stops here.
        if (row < 0 || !m_rows[row].ticked || !ComputePointHeight(name, row, true, &m_answer)) break;
    }
    m_feedback.EndProgress();
    m_view.reset();
}

// Calculates the heights of the inner points of a line between two ends. Returns 1 when they are
// stored, 0 when nothing was changed.
int KxNivLineCalc::ComputeLevellingLine(const KxUIntArray& sequence)
{
    const qsizetype n = sequence.GetSize();
    QStringList names;
    // The sequence holds the keys plus one: an entry 5 is the point with key 4.
    for (qsizetype i = 0; i < n; ++i)
        names.append(KxPointArray::TrimName(m_geo.GetPointName(std::int64_t(sequence.GetAt(i)) - 1)).toString());
    KxTraversePoints points = KxTraversePoints::Named(names);
    // Only the two ends are given as known; the inner points stay free for the adjustment.
    for (qsizetype i : {qsizetype(0), n - 1}) {
        const std::int64_t index = kxnivlinecalc::IndexIn(*m_work, names[i]);
        if (index < 0) continue;
        const std::uint32_t validity = m_work->GetPoint(index, &points.east[i], &points.north[i], &points.height[i]);
        points.given[i] = int(validity & 7);
    }
    KxTraverseObs obs = KxTraverseObs::Empty(n);
    int method = kTravHeightLinear;
    for (qsizetype i = 0; i + 1 < n && (m_merge.mergeMode & 4); ++i) {
        const std::optional<double> rise = LegRise(names[i], names[i + 1]);
        // A leg without a rise keeps its flag unset, and the line calculation has to judge whether
        // the line still holds together.
        if (!rise) continue;
        obs.heightDiffs[i] = *rise;
        obs.flags[i] |= kTravHasHeightDiff;
        const auto distances = m_geo.GetHzDist(names[i], names[i + 1], 3);
        if (!distances.isEmpty()) {
            obs.distances[i] = KxObsPairQuery::WeightedMean(distances).value;
            method = kTravHeightQuadratic;
            continue;
        }
        const KxObsPairQuery::Mean rough = m_geo.GetRoughDist(names[i], names[i + 1]);
        // Without a measured distance the rough one serves, and failing that the default length.
        obs.distances[i] = rough.found ? rough.value : kxnivlinecalc::kDefaultLeg;
        if (rough.found) method = kTravHeightLinear;
    }
    if (m_merge.mergeMode != 4) return 0;
    KxHeightClosure closure;
    if (CalcTraverse1d(points, obs, method, &closure, m_reports, m_settings) < 0) return 0;
    // The ends keep the heights they came with. Each height is stored before the row is unticked,
    // as the row takes its text from the array.
    for (qsizetype i = 1; i + 1 < n; ++i) {
        StoreHeight(names[i], points.height[i], KxMultiPtMerge::kAdjusted);
        Untick(names[i]);
    }
    return 1;
}

// Calculates the height of one point from all it is observed with. On failure neither the array
// nor the row changes. With `update` false, or a negative row, the height is stored but no row is
// touched.
int KxNivLineCalc::ComputePointHeight(const QString& name, qsizetype row, bool update, int* continueAnswer)
{
    // The engine reads the known ends by their places in the working array: the observations go to it numbered
    // over that array, not over the project.
    if (!m_view) m_view = std::make_unique<KxPointStackObsView>(StackSource(), *m_work, m_project.GetDatum());
    KxObsTable plain, working;
    PTSTACKPOS result;
    PTSTACKSTAT stat;
    if (PtStack::Calculate(name, *m_work, m_view->DataFor(name), nullptr, plain, working, 0, 0, result, 4, stat, 1,
                           continueAnswer, nullptr, m_feedback) != 1)
        return 0;
    StoreHeight(name, result.z1, KxMultiPtMerge::kAdjusted);
    if (update && row >= 0) ShowRow(row, name);
    return 1;
}

// Goes through the stations once, in the order of the observations. A height found at one station
// can link a later one, but not one already passed.
void KxNivLineCalc::ComputePolarHeights()
{
    const KxObsData* obs = Obs();
    if (!obs) return;
    m_merge.SetMergeMode(false, true);
    double height = 0;
    for (std::int64_t s = 0; s < obs->GetStationCount(); ++s) {
        const KxObsStationRecord& record = *obs->GetStation(s);
        // A station is worth calculating only if it or one of its height targets has a height and
        // at least one target is still ticked.
        bool linked = HeightOf(record.name, height), started = false;
        for (const KxObsTarget& t : record.targets) {
            if (!t.Has(kxObsHeight)) continue;
            linked = linked || HeightOf(t.name, height);
            started = started || IsTicked(t.name);
        }
        if (!linked || !started) continue;
        KxObsStation station(m_points.get(), record);
        station.AssignIndices();
        // The merge may give nothing, in which case the station is used as it is.
        const std::unique_ptr<KxObsStation> merged = station.Merge({0.01, 0.001, 0.025, 0.005});
        const KxObsStation& used = merged ? *merged : station;
        // The reduction is applied to a copy, so that the report can show the measured rise beside
        // the reduced one.
        const std::unique_ptr<KxObsStation> reduced = used.Copy(false);
        Reduce(*reduced);
        ComputeStationHeights(used, *reduced, s);
    }
}

void KxNivLineCalc::ComputeStationHeights(const KxObsStation& station, const KxObsStation& reduced,
                                          std::int64_t observed)
{
    // The transformation is fixed before the loop, so heights stored below don't influence the
    // other targets of this station. Without one the station is left out.
    const std::unique_ptr<KxTransformation> t = reduced.Transform(*m_work, m_merge.mergeMode, 1.0, 0);
    if (!t) return;
    // Has to come before the loop: the report lists the unticked targets with a height as the
    // known ones, and the loop would add the new heights to them. A rise of 0 gives the height of
    // the station itself.
    ReportStation(station, t->TransHeight(0));
    const QList<KxObsTarget>& targets = station.Record().targets;
    for (qsizetype j = 0; j < targets.size(); ++j) {
        const KxObsTarget& target = targets[j];
        if (!target.Has(kxObsHeight) || !IsTicked(target.name)) continue;
        // The two stations are matched by position in the target list; if the reduced one has no
        // such entry, the measured rise is taken.
        const double rise = reduced.Record().targets.value(j, target).dH;
        const double height = t->TransHeight(rise);
        StoreHeight(target.name, height, std::uint64_t(observed) + 1);
        // With the tick gone, later stations skip this target, so the first station that solves it
        // decides its height.
        Untick(target.name);
        if (m_reports && m_reports->LoadTemplate(QStringLiteral("Geo.CalcPolarStack3"), 0)) {
            m_reports->SetListValue(QStringLiteral("$NAME"), target.name.trimmed());
            m_reports->SetListValue(QStringLiteral("RISE"), kxnivlinecalc::Rise(target.dH));
            m_reports->SetListValue(QStringLiteral("DHRED"), kxnivlinecalc::Rise(rise));
            m_reports->SetListValue(QStringLiteral("HEIGHT"), kxnivlinecalc::Height(height));
            m_reports->OutputList(1);
        }
    }
}

void KxNivLineCalc::ReportStation(const KxObsStation& station, double stationHeight)
{
    if (!m_reports || !m_reports->LoadTemplate(QStringLiteral("Geo.CalcPolarStack1"), 0)) return;
    m_reports->SetListValue(QStringLiteral("$NAMES"), station.Record().name.trimmed());
    m_reports->SetListValue(QStringLiteral("EASTS"), QString());
    m_reports->SetListValue(QStringLiteral("NORTHS"), QString());
    m_reports->SetListValue(QStringLiteral("HEIGHTS"), kxnivlinecalc::Height(stationHeight));
    bool any = false;
    double height = 0;
    for (const KxObsTarget& target : station.Record().targets) {
        // Lists the points the station was attached to: they have a height and are not being
        // calculated.
        if (!target.Has(kxObsHeight) || IsTicked(target.name) || !HeightOf(target.name, height)) continue;
        m_reports->SetListValue(QStringLiteral("$NAME"), target.name.trimmed());
        m_reports->SetListValue(QStringLiteral("EAST"), QString());
        m_reports->SetListValue(QStringLiteral("NORTH"), QString());
        m_reports->SetListValue(QStringLiteral("HEIGHT"), kxnivlinecalc::Height(height));
        any = true;
    }
    // Without such a target the fields are filled with empty text so that no placeholder is left
    // unset.
    if (!any)
        for (const char* field : {"$NAME", "EAST", "NORTH", "HEIGHT"})
            m_reports->SetListValue(QString::fromLatin1(field), QString());
    m_reports->OutputList(1);
}

// Carries the height of each station with a known height over to its ticked targets. Points of
// category 3 are stored at once; those of category 2 are collected over all stations and averaged
// at the end.
void KxNivLineCalc::ComputeIndependentHeights()
{
    const KxObsData* obs = Obs();
    if (!obs) return;
    m_merge.SetMergeMode(false, true);
    QList<Target> several;
    if (m_reports) m_reports->StartSumReport();
    bool first = true;
    for (std::int64_t s = 0; s < obs->GetStationCount(); ++s) {
        const KxObsStationRecord& record = *obs->GetStation(s);
        double stationHeight = 0;
        // Read at the moment the station's turn comes, so a height of category 3 stored by an
        // earlier station already counts.
        if (!HeightOf(record.name, stationHeight)) continue;
        bool started = false;
        for (qsizetype j = 0; j < record.targets.size(); ++j) {
            const KxObsTarget& target = record.targets[j];
            const qsizetype row = RowOf(target.name);
            if (!target.Has(kxObsHeight) || row < 0 || !m_rows[row].ticked) continue;
            const int category = m_rows[row].category;
            if (category != 2 && category != 3) continue;
            const double rise = Rise(record, j);
            // For a station at 100.000 and a rise of -0.250 the target gets 99.750.
            const double height = stationHeight + rise;
            if (first && m_reports && m_reports->LoadTemplate(QStringLiteral("Geo.CalcPolarHeights1"), 0))
                m_reports->OutputList(1);
            first = false;
            if (!started && m_reports && m_reports->LoadTemplate(QStringLiteral("Geo.CalcPolarHeights2"), 0)) {
                m_reports->SetListValue(QStringLiteral("$SNAME"), record.name.trimmed());
                m_reports->SetListValue(QStringLiteral("SHEIGHT"), kxnivlinecalc::Height(stationHeight));
                // Set only after the template has loaded, so the code under `started` can rely on
                // a report being there.
                started = true;
            }
            if (started) {
                m_reports->SetListValue(QStringLiteral("$NAME"), target.name.trimmed());
                m_reports->SetListValue(QStringLiteral("RISE1"), kxnivlinecalc::Rise(target.dH));
                m_reports->SetListValue(QStringLiteral("CORR"), kxnivlinecalc::Rise(rise - target.dH));
                m_reports->SetListValue(QStringLiteral("RISE2"), kxnivlinecalc::Rise(rise));
                m_reports->SetListValue(QStringLiteral("HEIGHT"), kxnivlinecalc::Height(height));
            }
            // The row keeps its tick, because further stations must still find it and add their
            // heights.
            if (category == 2) {
                several.append({target.name.trimmed(), height, s});
                continue;
            }
            StoreHeight(target.name, height, std::uint64_t(s) + 1);
            Untick(target.name);
        }
        if (started) m_reports->OutputList(1);
    }
    int warnings = 0;
    if (!several.isEmpty()) CloseIndependentGroups(several, warnings);
    if (m_reports && m_reports->LoadTemplate(QStringLiteral("Geo.CalcPolarHeights5"), 0)) m_reports->OutputList(1);
    // Closes the sum report opened above; the warning text is passed only if a group exceeded the
    // limit.
    if (m_reports) m_reports->EndSumReport(warnings ? kxnivlinecalc::kWarnings : 0u);
}

// Averages the collected heights point by point. Sorting brings equal names together, and as it is
// stable the heights of one point stay in station order.
void KxNivLineCalc::CloseIndependentGroups(QList<Target>& targets, int& warnings)
{
    std::stable_sort(targets.begin(), targets.end(),
                     [](const Target& a, const Target& b) { return KxPointArray::CompareName(a.name, b.name) < 0; });
    const KxObsData* obs = Obs();
    // The station indices come from the same observation data, which the caller has found to
    // exist.
    auto stationName = [obs](std::int64_t s) { return obs->GetStation(s)->name.trimmed(); };
    const bool listed = m_reports && m_reports->LoadTemplate(QStringLiteral("Geo.CalcPolarHeights3"), 0) &&
                        m_reports->OutputList(1) && m_reports->LoadTemplate(QStringLiteral("Geo.CalcPolarHeights4"), 0);
    KxObsSet set(5, 0);
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const Target& t = targets[i];
        // All heights of a point have equal weight: 10.000 and 10.004 give 10.002.
        set.Add(t.height, 1.0);
        // The last height of a name closes its group. Of three heights the first two go out as
        // detail rows and the third is printed together with the mean.
        const bool closes = i + 1 == targets.size() || !kxnivlinecalc::SameName(targets[i + 1].name, t.name);
        if (!closes) {
            if (listed) {
                m_reports->SetListValue(QStringLiteral("$NAME1"), t.name);
                m_reports->SetListValue(QStringLiteral("HEIGHT1"), kxnivlinecalc::Height(t.height));
                m_reports->SetListValue(QStringLiteral("$STAT1"), stationName(t.station));
            }
            continue;
        }
        const double mean = set.GetMean();
        const double sigma = set.GetMeanSigma();
        if (listed) {
            // With one height there is nothing to average, so the detail, mean and sigma fields
            // stay blank.
            const bool single = set.GetCount() == 1;
            if (single)
                for (const char* field : {"$NAME1", "HEIGHT1", "$STAT1"})
                    m_reports->SetListValue(QString::fromLatin1(field), QString());
            m_reports->SetListValue(QStringLiteral("DHEIGHT"), single ? QString() : kxnivlinecalc::Height(mean));
            m_reports->SetListValue(QStringLiteral("SIGMA"), single ? QString() : kxnivlinecalc::Rise(sigma));
            m_reports->SetListValue(QStringLiteral("$NAME"), t.name);
            m_reports->SetListValue(QStringLiteral("HEIGHT"), kxnivlinecalc::Height(t.height));
            m_reports->SetListValue(QStringLiteral("$STAT"), stationName(t.station));
            m_reports->OutputList(1);
            // The block just written is finished, so the template is loaded again for the next
            // point, but not after the last one.
            if (i + 1 < targets.size()) m_reports->LoadTemplate(QStringLiteral("Geo.CalcPolarHeights4"), 0);
        }
        // Exceeding the limit only adds a warning to the report; the mean is stored all the same.
        if (sigma > kMaxMeanSigma && m_reports) {
            const QString text = kxw::Format(kxw::StringTable::Load(kxnivlinecalc::kMeanSigma), t.name, sigma);
            m_reports->WriteError(2, QString::fromLatin1(kModule), text);
            ++warnings;
        }
        StoreHeight(t.name, mean, KxMultiPtMerge::kAdjusted);
        // Empties the set so that the heights of this point don't enter the mean of the next.
        set.Empty();
        Untick(t.name);
    }
}

// Hands the results to the merge object with the final tolerances. Returns -1 when no report is
// pending afterwards, 0 when the new array is not applied and 1 when it is.
int KxNivLineCalc::Finish()
{
    m_merge.hzTolerance = kFinalPosition;
    m_merge.vtTolerance = kFinalHeight;
    m_merge.mergeMode = 7;
    m_merge.ReportNewPoints(*m_work, false, m_reports);
    if (!m_merge.reportPending) return -1;
    const double tolerances[2] = {kFinalPosition, kFinalHeight};
    if (!m_merge.ApplyNewArray(tolerances)) return 0;
    // Must follow the applying, since the comparison reads the heights from the project and not
    // from the working array.
    ReportComparison();
    return 1;
}

// Sets each observed rise against the height difference of its two points in the project. Pairs in
// which either end lacks a height are left out, and without any pair nothing is printed.
void KxNivLineCalc::ReportComparison()
{
    const KxObsData* obs = Obs();
    if (!obs || !m_reports || !m_reports->LoadTemplate(QStringLiteral("Geo.CompareHeights"), 0)) return;
    auto projectHeight = [this](const QString& name, double& height) {
        const std::int64_t index = m_project.GetPointIndex(name.trimmed(), nullptr);
        if (index < 0 || !(m_project.GetPointValidity(index) & 4)) return false;
        height = m_project.GetPoint3D(index).z;
        return true;
    };
    bool any = false;
    kxw::Trace(QStringLiteral("CalcNivDialog.ReportComparison(): Start loop over %Id station"), obs->GetStationCount());
    for (std::int64_t s = 0; s < obs->GetStationCount(); ++s) {
        const KxObsStationRecord& station = *obs->GetStation(s);
        kxw::Trace(QStringLiteral("CalcNivDialog.ReportComparison(): Station %Id: %s"), s, station.name);
        double from = 0, to = 0;
        if (!projectHeight(station.name, from)) continue;
        bool firstRow = true;
        for (qsizetype j = 0; j < station.targets.size(); ++j) {
            const KxObsTarget& target = station.targets[j];
            kxw::Trace(QStringLiteral("CalcNivDialog.ReportComparison(): Target %Id: %s"), std::int64_t(j),
                       target.name);
            if (!target.Has(kxObsHeight) || !projectHeight(target.name, to)) continue;
            const double reduced = Rise(station, j);
            // With heights 100.000 and 101.520 and a reduced rise of 1.500 the difference is
            // 0.020; a sigma of 0.003 makes that a ratio of about 6.7 and the remark "?".
            const double difference = (to - from) - reduced;
            m_reports->SetListValue(QStringLiteral("$SNAME"), firstRow ? station.name.trimmed() : QString());
            m_reports->SetListValue(QStringLiteral("$TNAME"), target.name.trimmed());
            m_reports->SetListValue(QStringLiteral("DHEIGHT"), kxnivlinecalc::Rise(to - from));
            m_reports->SetListValue(QStringLiteral("RISE"), kxnivlinecalc::Rise(target.dH));
            m_reports->SetListValue(QStringLiteral("DHRED"), kxnivlinecalc::Rise(reduced));
            m_reports->SetListValue(QStringLiteral("DIFF"), kxnivlinecalc::Rise(difference));
            m_reports->SetListValue(QStringLiteral("$REMARK"), kxnivlinecalc::Remark(difference, target.sigmaDH));
            // The station name appears only in its first printed row. The flag changes here and
            // not at the loop head, so skipped targets don't use it up.
            firstRow = false;
            any = true;
        }
    }
    if (any) m_reports->OutputList(1);
}
