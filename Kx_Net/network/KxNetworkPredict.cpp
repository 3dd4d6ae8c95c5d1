// KxNetwork: the prognosis of a planned network - after the first run of its adjustment, the lists of the
// predicted accuracy and internal reliability of every observation and point, the ellipses and the external
// reliability, and the weak points graded by their reliability against their accuracy.

#include "network/KxNetwork.h"

#include "network/KxNetwork1.h"
#include "network/KxNetwork2.h"
#include "network/KxNetwork3.h"

#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetDistributions.h"
#include "adjust/KxNetReliability.h"
#include "adjust/KxNetResultLists.h"
#include "app/KxReports.h"
#include "network/KxNetworkTexts.h"
#include "points/KxPointArray.h"
#include "rules/KxNetAccuracyRules.h"
#include "utilities/KxAngles.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace kxnetworkpredict
{
// Indexed by the quality grade 0 to 3, from worst to best; SetPrognosisKeys clamps the grade to
// this range.
const char* const kQuality[] = {"Schlecht", "Schwach", "Ausreichend", "Gut"};

// Completes the name of the title template, for example "Network.PredictTitle2D" for a plan
// network.
QString Suffix(unsigned kind)
{
    return kind == KxNetwork::kVertical ? QStringLiteral("1D")
           : kind == KxNetwork::kPlan   ? QStringLiteral("2D")
                                        : QStringLiteral("3D");
}

// Takes the type number, which counts from one, so type 3 reads entry 2. The clamp keeps other
// numbers inside the table, and both kinds of height difference share one text.
QString PluralName(int type)
{
    static const char* const names[] = {"Anschlusskoordinaten", "Schrägstrecken", "Horizontalstrecken",
                                        "Richtungen",           "Kreiselazimute", "Höhenunterschiede",
                                        "Höhenunterschiede",    "Zenitwinkel",    "Basislinien"};
    return QString::fromUtf8(names[std::clamp(type, 1, 9) - 1]);
}

/// The fixed mark of a component: "<===" no unknown, "<---" an unknown with a weighted control record.
QString FixMark(const KxNetUnknowns& unknowns, std::int64_t slot)
{
    // The order of the tests matters: a slot without an unknown is marked as fixed whether or not
    // a control record exists for it.
    if (unknowns.UnknownOfSlot(slot) <= 0) return QStringLiteral("<===");
    return unknowns.FindControlRecord(slot) > 0 ? QStringLiteral("<---") : QString();
}

// The share of the progress bar that one observation list fills: it runs from start to start +
// span, in percent.
struct ListRange
{
    int type;
    double start;
    double span;
};
} // namespace kxnetworkpredict

// The general network has no prognosis and answers 0 without doing anything; the dimension classes
// below run PredictNetwork instead.
int KxNetwork::Predict(const PredictOptions&, KxFeedback&)
{
    return 0;
}

// Computes the prognosis from the adjusted engine, writes the lists if reports are wanted, and
// then stores ellipses and reliability for the weak points to build on. It answers 0 without an
// adjusted engine, on a cancel reported by the progress checks here, or when a required step
// fails. Without reports the computations still run.
int KxNetwork::PredictNetwork(const PredictOptions& options, KxFeedback& feedback)
{
    using namespace kxnetworkpredict;
    if (!HasAdjustedEngine()) return 0;
    // The option is a percentage, the member a fraction: 95 becomes 0.95.
    m_confidence = options.level / 100;
    // A plan has no real measurements to estimate a variance from, so accuracies refer to the a
    // priori one; the false passed to SetConfidence below says the same.
    m_posterior = false;
    if (!feedback.Progress(1.0) || !feedback.Progress(kxnetwork::Text(29469))) return 0;
    KxReports* reports = options.reports;
    TakeEngineCoordinates();
    KxNetPrognosis prognosis(*m_engine);
    prognosis.SetThreshold(options.threshold);
    // Fills m_prognosis, which is indexed like the observation table. The observation lists read
    // it, so this has to come before them.
    if (!prognosis.Compute(m_prognosis, feedback)) return 0;
    if (reports) {
        if (reports->LoadTemplate(QStringLiteral("Network.PredictTitle") + Suffix(m_kind), 1)) {
            reports->SetListValue(QStringLiteral("$TITLE"), GetTitle());
            reports->OutputList(1);
        }
        if (!ListAccuracyRules(*reports, QStringLiteral("Network.PredictTitle"), GetTitle(), m_kind, 0.0, 0.0))
            return 0;
        // The short-circuit evaluation sets the order of the lists in the report and stops at the
        // first one that fails.
        if (!ListStatistics(*reports) || !KxNetResultLists::ListDatumPoints(*m_engine, *reports) ||
            !PredictPoints(*reports, feedback) || !ListAccuracySummary(*reports, feedback))
            return 0;
    }
    if (!PredictObservationLists(reports, feedback)) return 0;
    KxNetReliability reliability(*m_engine);
    reliability.SetConfidence(m_confidence, false);
    reliability.SetTestLevels(m_alpha, m_beta);
    // The old ellipses are dropped before the new ones are added, so a repeated prognosis does not
    // pile them up. The same holds for the reliability records below.
    FreeEllipses();
    for (const KxNetPointEllipse& e : reliability.CalcEllipses(feedback))
        AddEllipse(e.point, e.bearing, e.major, e.minor, e.heightError, e.flags, e.secondPoint);
    FreeReliability();
    if (!reliability.CalcReliability(feedback)) return 0;
    for (const KxNetPointReliability& r : reliability.Points())
        AddReliability({r.bearing, r.plan, r.planObs, r.across, r.acrossObs, r.vertical, r.verticalObs});
    if (reports) reliability.ListReliability(*reports);
    // Needs the ellipses and the reliability records just stored, and therefore cannot move
    // further up. It returns nothing, so a cancel inside it does not make the prognosis fail.
    PredictBadPoints(options, feedback);
    SetControlVectors();
    if (reports) ListNonObsDistances(*reports, feedback);
    // Set at the very end, so an earlier return does not set this state here.
    m_state = kTested;
    return 1;
}

// Lists the control coordinates first and then the observation types that the network's kind
// allows. It is also called without reports, in which case the list methods just advance the
// progress.
int KxNetwork::PredictObservationLists(KxReports* reports, KxFeedback& feedback)
{
    using namespace kxnetworkpredict;
    if (reports && reports->LoadTemplate(QStringLiteral("Network.PredictObsTitle"), 1)) reports->OutputList(1);
    std::vector<ListRange> ranges;
    double coordsStart = 10, coordsSpan = 20;
    if (m_kind == kVertical) {
        // The ranges adjoin. Here the coordinates fill 10 to 30 and the heights 30 to 100; in a
        // plan network the coordinates end at 25, where the distances begin.
        ranges = {{kxNetLevelled, 30, 70}};
    } else if (m_kind == kPlan) {
        coordsSpan = 15;
        ranges = {{kxNetDistance, 25, 25}, {kxNetDirection, 50, 25}, {kxNetBearing, 75, 25}};
    } else {
        coordsSpan = 10;
        ranges = {{kxNetDistance, 20, 15}, {kxNetDirection, 35, 15},    {kxNetBearing, 50, 10}, {kxNetLevelled, 60, 10},
                  {kxNetZenith, 70, 5},    {kxNetSlopeDistance, 75, 5}, {kxNetBaseline, 80, 20}};
    }
    if (!PredictObsCoords(reports, coordsStart, coordsSpan, feedback)) return 0;
    for (const ListRange& range : ranges) {
        if (range.type != kxNetLevelled) {
            // Indexed by the type number, so the order of the entries must follow the numbering of
            // the observation types. Height differences do not come through here, as their
            // template depends on which kinds are present.
            static const char* const names[] = {"",
                                                "",
                                                "Network.Predict3dDists",
                                                "Network.PredictHzDists",
                                                "Network.PredictHzAzims",
                                                "Network.PredictHzGyros",
                                                "",
                                                "",
                                                "Network.PredictZenith",
                                                "Network.PredictBaselines"};
            if (!PredictObsList(reports, QString::fromLatin1(names[range.type]), range.type, range.start, range.span,
                                feedback))
                return 0;
            continue;
        }
        // Levelled differences first, under their own template when there are any.
        const bool levelled = HasObsType(kxNetLevelled);
        // The range is split only if both kinds of height difference occur. For start 30 and span
        // 70 the levelled ones then fill 30 to 65 and the others 65 to 100; with one kind alone,
        // that kind gets the full range.
        const double half = levelled && HasObsType(kxNetHeight) ? range.span / 2 : range.span;
        if (levelled && !PredictObsList(reports, QStringLiteral("Network.PredictHeightsL"), kxNetLevelled, range.start,
                                        half, feedback))
            return 0;
        // The plain template serves height differences that stand alone; next to levelled ones
        // they use their own variant.
        const QString other =
            levelled ? QStringLiteral("Network.PredictHeightsX") : QStringLiteral("Network.PredictHeights");
        if (!PredictObsList(reports, other, kxNetHeight, range.start + range.span - half, half, feedback)) return 0;
    }
    return 1;
}

// Sets the prognosis columns shared by the coordinate and observation lists. The record must have
// an entry in m_prognosis, which is dereferenced unchecked; both callers see to that.
void KxNetwork::SetPrognosisKeys(KxReports& reports, std::int64_t record) const
{
    using namespace kxnetworkpredict;
    const KxNetObsPrognosis& p = *m_prognosis[static_cast<std::size_t>(record)];
    reports.SetListValue(QStringLiteral("APRIO"), p.aprio);
    reports.SetListValue(QStringLiteral("APOST"), p.apost);
    // The redundancy share is stored as a fraction and listed in percent, so 0.35 appears as 35.
    reports.SetListValue(QStringLiteral("RA"), p.redundancy * 100);
    reports.SetListValue(QStringLiteral("$GOOD"), QString::fromLatin1(kQuality[std::clamp(p.quality, 0, 3)]));
    // A record flagged as infinite has no usable figure, so the column gets a word instead of a
    // number.
    reports.SetListValue(QStringLiteral("NABLA"),
                         p.infinite ? QStringLiteral("infinite") : QString::number(p.nabla, 'f', 6));
    // The listed number starts at one after the offset: with an offset of 4, record 4 is number 1.
    reports.SetListValue(QStringLiteral("NR"), record - GetCount(2) + 1);
}

// The planned value of an observation, computed from the network coordinates. The argument is an
// index into the whole table, not into the block of its type.
double KxNetwork::PredictValue(std::int64_t record) const
{
    const KxNetObs& o = m_table[static_cast<std::size_t>(record)];
    double value = 0;
    if (o.type == kxNetBaseline) {
        // The component of the WGS difference of station and target that the record holds (X, Y, Z in turn).
        const auto toWgs = GridToWgs(true);
        double grid[2][3] = {}, wgs[2][3] = {};
        // Records number their points from one, the coordinate access from zero.
        GetNetPointCoords(o.from - 1, &grid[0][0], &grid[0][1], &grid[0][2]);
        GetNetPointCoords(o.to - 1, &grid[1][0], &grid[1][1], &grid[1][2]);
        if (!toWgs || !toWgs(grid[0], wgs[0]) || !toWgs(grid[1], wgs[1])) return 0;
        // Baselines occupy three consecutive records. If the block begins at 12, record 17 gives 5
        // % 3 = 2, the Z component, so the block must stay in complete triples.
        const auto component = static_cast<std::size_t>((record - GetObsBlock(kxNetBaseline, nullptr)) % 3);
        return wgs[1][component] - wgs[0][component];
    }
    if (!ComputedValue(o, value)) return 0;
    // Angles are in gon with 400 to the circle, and bearings past the half circle are listed as
    // negative: 350 becomes -50, while exactly 200 stays.
    if (o.type == kxNetBearing && value > 200) value -= 400;
    return value;
}

// Lists one block of observations of the same type and advances the progress from start by span.
// The result is 1 when done or when the block is empty, and 0 when the user cancels.
int KxNetwork::PredictObsList(KxReports* reports, const QString& name, int type, double start, double span,
                              KxFeedback& feedback)
{
    using namespace kxnetworkpredict;
    std::int64_t count = 0;
    const std::int64_t begin = GetObsBlock(type, &count);
    const std::int64_t end = begin + count;
    // A type that does not occur counts as success, so the callers need not test for it first.
    if (end <= begin) return 1;
    if (!feedback.Progress(PluralName(type))) return 0;
    // Without reports or without the template the loop still runs, because it also drives the
    // progress.
    const bool listed = reports && reports->LoadTemplate(name, 1);
    std::int64_t lastStation = 0;
    for (std::int64_t i = begin; i < end; ++i) {
        const KxNetObs& o = m_table[static_cast<std::size_t>(i)];
        // The second and third record of a baseline are continuation rows: they show their
        // component's value but repeat neither station nor target.
        const bool baselineRow = type == kxNetBaseline && (i - begin) % 3 != 0;
        // A direction set shows its station at its first record, even if the set before it was
        // observed on the same station.
        const bool newSet = type == kxNetDirection && GetSetStart(GetSetOfObs(i), nullptr) == i;
        // Records without a prognosis have a null entry and get no row.
        if (listed && m_prognosis[static_cast<std::size_t>(i)]) {
            // The station name appears once per group of rows: per baseline, per direction set, or
            // otherwise when the station changes. The first row shows it because lastStation
            // starts at 0 and point numbers begin at 1.
            const bool showStation = type == kxNetBaseline    ? !baselineRow
                                     : type == kxNetDirection ? newSet
                                                              : o.from != lastStation;
            reports->SetListValue(QStringLiteral("$NAME1"), showStation ? GetNetPointName(o.from - 1) : QString());
            reports->SetListValue(QStringLiteral("$NAME2"), baselineRow ? QString() : GetNetPointName(o.to - 1));
            reports->SetListValue(QStringLiteral("VALUE"), PredictValue(i));
            reports->SetListValue(QStringLiteral("$GROUP"), o.group ? QString::number(o.group) : QString());
            SetPrognosisKeys(*reports, i);
        }
        lastStation = o.from;
        // For start 25, span 25 and ten records, the fifth one reports 25 + 25 * 5 / 10 = 37.5.
        if (!feedback.Progress(start + span * static_cast<double>(i - begin + 1) / static_cast<double>(end - begin))) {
            // A cancel closes the list with 0 where the regular end passes 1, so the report can
            // tell the two apart.
            if (listed) reports->OutputList(0);
            return 0;
        }
    }
    if (listed) reports->OutputList(1);
    return 1;
}

// Lists the control coordinates that take part in the prognosis, one row per component. As in
// PredictObsList, an empty selection is a success and 0 means cancelled.
int KxNetwork::PredictObsCoords(KxReports* reports, double start, double span, KxFeedback& feedback)
{
    std::int64_t count = 0;
    const std::int64_t first = GetObsBlock(kxNetFixed, &count);
    std::vector<std::int64_t> weighted;
    // Control records without a prognosis are sorted out beforehand, so the progress and the
    // look-ahead below count listed rows alone.
    for (std::int64_t i = first; i < first + count; ++i)
        if (m_prognosis[static_cast<std::size_t>(i)]) weighted.push_back(i);
    if (weighted.empty()) return 1;
    if (!feedback.Progress(kxnetworkpredict::PluralName(kxNetFixed))) return 0;
    const bool listed = reports && reports->LoadTemplate(QStringLiteral("Network.PredictObsCoords"), 1);
    static const QString axes = QStringLiteral("ENH");
    std::int64_t lastPoint = 0;
    for (std::size_t k = 0; k < weighted.size(); ++k) {
        const KxNetObs& o = m_table[static_cast<std::size_t>(weighted[k])];
        if (listed) {
            double xyz[3] = {};
            GetNetPointCoords(o.from - 1, &xyz[0], &xyz[1], &xyz[2]);
            // In a control record "from" is the point and "to" the component 1 to 3. The clamp
            // keeps the index inside both the coordinate array and the axis letters.
            const std::size_t axis = static_cast<std::size_t>(std::clamp<std::int64_t>(o.to, 1, 3) - 1);
            reports->SetListValue(QStringLiteral("$NAME"),
                                  o.from != lastPoint ? GetNetPointName(o.from - 1) : QString());
            reports->SetListValue(QStringLiteral("$AXIS"), QString(axes[static_cast<qsizetype>(axis)]));
            reports->SetListValue(QStringLiteral("VALUE"), xyz[axis]);
            SetPrognosisKeys(*reports, weighted[k]);
        }
        // The user is asked after the last component of a point, so a cancel does not fall between
        // the rows of one point.
        const bool nextPoint =
            k + 1 == weighted.size() || m_table[static_cast<std::size_t>(weighted[k + 1])].from != o.from;
        lastPoint = o.from;
        if (nextPoint &&
            !feedback.Progress(start + span * static_cast<double>(k + 1) / static_cast<double>(weighted.size()))) {
            if (listed) reports->OutputList(0);
            return 0;
        }
    }
    if (listed) reports->OutputList(1);
    return 1;
}

// Writes the list of predicted point accuracies, with the fixed marks and observation counts of
// each point. The engine must exist, which PredictNetwork has checked before calling.
int KxNetwork::PredictPoints(KxReports& reports, KxFeedback& feedback)
{
    using namespace kxnetworkpredict;
    const bool confidence = m_confidence > 0.01;
    if (reports.LoadTemplate(
            confidence ? QStringLiteral("Network.PredictPoints1") : QStringLiteral("Network.PredictPoints2"), 1)) {
        if (confidence) {
            reports.SetListValue(QStringLiteral("NIVEAU"), m_confidence * 100);
            reports.SetListValue(QStringLiteral("FACTOR"), ConfidenceFactor());
        }
        reports.OutputList(1);
    }
    // Without the row template there is nothing to compute for; this is not treated as an error.
    if (!reports.LoadTemplate(QStringLiteral("Network.PredictPoints3"), 1)) return 1;
    // The observations of every point in one pass over the table: control plan, control height, then by type.
    const auto n = static_cast<std::size_t>(m_netPointCount);
    // Slot 0 counts control records in plan and slot 1 those in height; the other slots are
    // indexed by observation type. Control records leave the loop early, so they do not mix with
    // the type counts.
    std::vector<std::array<std::int64_t, 10>> counts(n, std::array<std::int64_t, 10>{});
    const std::int64_t baselines = GetObsBlock(kxNetBaseline, nullptr);
    for (std::size_t i = 0; i < m_table.size(); ++i) {
        const KxNetObs& o = m_table[i];
        if (o.from < 1 || static_cast<std::size_t>(o.from) > n) continue;
        if (o.type == kxNetFixed) {
            ++counts[static_cast<std::size_t>(o.from - 1)][o.to == 3 ? 1 : 0];
            continue;
        }
        // The three records of a baseline count as one observation, so all but the first are
        // passed over.
        if (o.type == kxNetBaseline && (static_cast<std::int64_t>(i) - baselines) % 3 != 0) continue;
        ++counts[static_cast<std::size_t>(o.from - 1)][static_cast<std::size_t>(o.type)];
        // An observation counts for both ends: a distance from 3 to 5 adds one to each point. The
        // last test avoids counting twice when both ends are the same point.
        if (o.to >= 1 && static_cast<std::size_t>(o.to) <= n && o.to != o.from)
            ++counts[static_cast<std::size_t>(o.to - 1)][static_cast<std::size_t>(o.type)];
    }
    KxNetReliability reliability(*m_engine);
    reliability.SetConfidence(m_confidence, false);
    const KxNetUnknowns& unknowns = m_engine->Unknowns();
    // The kind doubles as the number of coordinate slots per point. With d = 3, the point with
    // index 2 has the slots 3 * 2 + 1 = 7, 8 and 3 * (2 + 1) = 9; the height is the last slot,
    // which also holds for d = 1.
    const std::int64_t d = m_kind;
    for (std::size_t i = 0; i < n; ++i) {
        const auto k = static_cast<std::int64_t>(i);
        reports.SetListValue(QStringLiteral("$NAME"), GetNetPointName(k));
        // Every field of the row is set: the figures the dimension lacks stay empty.
        if (m_kind == kVertical)
            for (const char* key : {"ESIGMA", "NSIGMA", "SIGMA", "BEARING", "MAJOR", "MINOR"})
                reports.SetListValue(QString::fromLatin1(key), QString());
        if (m_kind == kPlan) reports.SetListValue(QStringLiteral("HSIGMA"), QString());
        SetAccuracyKeys(reports, reliability.PointAccuracy(k, feedback));
        double x = 0, y = 0, z = 0;
        GetNetPointCoords(k, &x, &y, &z);
        const std::uint32_t flags = GetNetPointFlags(k);
        if (m_kind == kVertical) {
            // The position is not part of a height adjustment, so it is formatted with the point's
            // flags rather than passed as a plain number. The height of a plan network is treated
            // likewise below.
            reports.SetListValue(QStringLiteral("EAST"), KxPointArray::FormatX(x, flags, 0, u'.', 0));
            reports.SetListValue(QStringLiteral("NORTH"), KxPointArray::FormatY(y, flags, 0, u'.', 0));
            reports.SetListValue(QStringLiteral("HEIGHT"), z);
        } else {
            reports.SetListValue(QStringLiteral("EAST"), x);
            reports.SetListValue(QStringLiteral("NORTH"), y);
            reports.SetListValue(QStringLiteral("HEIGHT"), KxPointArray::FormatZ(z, flags, 0, u'.', 0));
        }
        const bool plan = m_kind != kVertical, height = m_kind != kPlan;
        reports.SetListValue(QStringLiteral("$EFIX"), plan ? FixMark(unknowns, d * k + 1) : QString());
        reports.SetListValue(QStringLiteral("$NFIX"), plan ? FixMark(unknowns, d * k + 2) : QString());
        reports.SetListValue(QStringLiteral("$HFIX"), height ? FixMark(unknowns, d * (k + 1)) : QString());
        const std::array<std::int64_t, 10>& c = counts[i];
        // The sums follow what an observation determines: height alone, plan alone, or space.
        // Control records join the first two by component, so a point held in E and N adds 2 to
        // the plan count.
        const std::int64_t obs1 = c[kxNetLevelled] + c[kxNetHeight] + c[1];
        const std::int64_t obs2 = c[kxNetBearing] + c[kxNetDirection] + c[kxNetDistance] + c[0];
        const std::int64_t obs3 = c[kxNetBaseline] + c[kxNetZenith] + c[kxNetSlopeDistance];
        reports.SetListValue(QStringLiteral("OBS1D"), m_kind != kPlan ? QString::number(obs1) : QString());
        reports.SetListValue(QStringLiteral("OBS2D"), m_kind != kVertical ? QString::number(obs2) : QString());
        reports.SetListValue(QStringLiteral("OBS3D"), m_kind == kSpatial ? QString::number(obs3) : QString());
    }
    reports.OutputList(1);
    return 1;
}

// Grades each point by its external reliability against its accuracy and hands the weak ones to
// the report and to the caller's list, weakest class first.
void KxNetwork::PredictBadPoints(const PredictOptions& options, KxFeedback& feedback)
{
    // Cleared before the first possible return, so the caller does not keep the list of an earlier
    // run after a cancel or when no point is weak.
    if (options.weakPoints) options.weakPoints->clear();
    if (!feedback.Progress(100.0)) return;
    double factor = 1;
    if (m_confidence > 0.1) {
        // The factor belongs to the two-dimensional confidence region. With redundancy it uses the
        // Fisher quantile, at r = 10 and 0.95 about sqrt(2 * 4.10) = 2.86; without redundancy the
        // chi-square quantile, about sqrt(5.99) = 2.45. At a confidence of 0.1 or less it stays 1.
        const std::int64_t r = m_engine->GetRedundancy();
        factor = r > 0 ? std::sqrt(2 * kxnet::FisherQuantile(2, r, m_confidence))
                       : std::sqrt(kxnet::ChiSquareQuantile(2, m_confidence));
    }
    // The ellipse of each point (the first one of the point, as FindEllipse answers).
    std::vector<std::int64_t> ellipseOf(static_cast<std::size_t>(m_netPointCount), -1);
    // Running backwards lets the first ellipse of a point overwrite later ones. Ellipses with a
    // second point describe a pair and are left out.
    for (std::int64_t e = GetEllipseCount() - 1; e >= 0; --e) {
        const std::int64_t point = m_ellipses[static_cast<std::size_t>(e)].point;
        if (m_ellipses[static_cast<std::size_t>(e)].secondPoint < 0 && point >= 0 && point < m_netPointCount)
            ellipseOf[static_cast<std::size_t>(point)] = e;
    }
    std::vector<KxNetWeakPoint> weak;
    // The index is used for reliability records and for points alike, so the smaller count limits
    // it.
    const std::int64_t points = std::min<std::int64_t>(GetReliabilityCount(), m_netPointCount);
    for (std::int64_t i = 0; i < points; ++i) {
        const std::int64_t e = ellipseOf[static_cast<std::size_t>(i)];
        // A point without an ellipse has no accuracy to compare with and is not graded.
        if (e < 0) continue;
        double major = 0, heightError = 0;
        GetEllipse(e, nullptr, &major, nullptr, &heightError, nullptr, nullptr);
        const NETRELIABILITY& r = GetReliabilityRecord(i);
        const int weakClass =
            KxNetPrognosis::WeakClass(static_cast<int>(m_kind), r.vertical, heightError, factor, r.plan, major);
        if (weakClass > 0) weak.push_back({i, weakClass});
    }
    if (weak.empty()) return;
    // The stable sort keeps points of the same class in network order.
    std::stable_sort(weak.begin(), weak.end(),
                     [](const KxNetWeakPoint& a, const KxNetWeakPoint& b) { return a.weakClass > b.weakClass; });
    if (options.reports && options.reports->LoadTemplate(QStringLiteral("Network.PredictBadPoints"), 1)) {
        for (const KxNetWeakPoint& w : weak) {
            options.reports->SetListValue(QStringLiteral("$NAME"), GetNetPointName(w.point));
            options.reports->SetListValue(QStringLiteral("$REMARK"), KxNetPrognosis::Remark(w.weakClass));
        }
        options.reports->OutputList(1);
    }
    // The list is moved out last because the report above still reads it.
    if (options.weakPoints) *options.weakPoints = std::move(weak);
}

// ---- The dimension classes --------------------------------------------------------------------------------------

int KxNetwork1::Predict(const PredictOptions& options, KxFeedback& feedback)
{
    // The section plan follows a successful prognosis. Its own result is not evaluated, so success
    // depends on PredictNetwork alone.
    if (!PredictNetwork(options, feedback)) return 0;
    PrepareSectionPlan(nullptr, nullptr);
    return 1;
}

int KxNetwork2::Predict(const PredictOptions& options, KxFeedback& feedback)
{
    return PredictNetwork(options, feedback);
}

int KxNetwork3::Predict(const PredictOptions& options, KxFeedback& feedback)
{
    return PredictNetwork(options, feedback);
}
