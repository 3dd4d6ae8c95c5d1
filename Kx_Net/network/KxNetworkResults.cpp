// KxNetwork: the four lists at the head of an adjustment protocol - title, statistics, points and accuracy summary -
// in the template set of the network's dimension, and ListResults, which writes them again for another confidence
// level. Every step needs an adjusted engine; a template that cannot be loaded is skipped.

#include "network/KxNetwork.h"

#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetDistributions.h"
#include "adjust/KxNetReliability.h"
#include "adjust/KxNetResultLists.h"
#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"

#include <cmath>

namespace kxnetworkresults
{
// A missing value becomes an empty string, so the list shows a blank field instead of 0.00000000,
// which would read as a perfect standard error.
QString Figure(const std::optional<double>& value)
{
    return value ? QString::asprintf("%.8f", *value) : QString();
}

QString Mark(bool fixed)
{
    return fixed ? QStringLiteral("*") : QString();
}

QString Suffix(unsigned kind)
{
    return kind == KxNetwork::kVertical ? QStringLiteral("1D")
                                        : (kind == KxNetwork::kPlan ? QStringLiteral("2D") : QStringLiteral("3D"));
}
} // namespace kxnetworkresults

// The pointer is tested before the state and the solution are read through it. SetPointKeys and
// ConfidenceFactor use m_engine without a test of their own and rely on the list methods having
// passed this check first.
bool KxNetwork::HasAdjustedEngine() const
{
    return m_engine && m_engine->GetState() >= KxNetAdjustment::kAdjusted && m_engine->Solution().IsSolved();
}

// An epoch number other than 0 selects the deformation heading, which takes neither the
// continuation flag nor the datum report. Both branches end in ListFactor, whose result is the
// return value, so a heading template that fails to load does not make the title fail.
int KxNetwork::ListTitle(KxReports& reports, int continuation)
{
    if (!HasAdjustedEngine()) return 0;
    if (m_epoch != 0) {
        if (reports.LoadTemplate(QStringLiteral("Deform.StartAdjustment"), 1)) {
            reports.SetListValue(QStringLiteral("$TITLE"), GetTitle());
            reports.SetListValue(QStringLiteral("NETNO"), m_epoch);
            reports.OutputList(1);
        }
        return KxNetResultLists::ListFactor(*m_engine, reports);
    }
    if (reports.LoadTemplate(QStringLiteral("Network.ListTitle") + kxnetworkresults::Suffix(m_kind),
                             continuation ? 0 : 1)) {
        QString mode;
        GetDatumKindText(mode);
        reports.SetListValue(QStringLiteral("$TITLE"), GetTitle());
        reports.SetListValue(QStringLiteral("$ADJMODE"), mode);
        reports.OutputList(1);
    }
    KxDatum* datum = m_project.GetDatum();
    // A purely vertical network has no plan position to relate to a datum, so the datum is
    // reported for the other kinds alone, and there only when one exists and is valid.
    if (m_kind != kVertical && datum && datum->IsValid(1)) datum->Report(reports, QString(), 0);
    return KxNetResultLists::ListFactor(*m_engine, reports);
}

int KxNetwork::ListStatistics(KxReports& reports)
{
    if (!HasAdjustedEngine()) return 0;
    if (reports.LoadTemplate(QStringLiteral("Network.Statistics") + kxnetworkresults::Suffix(m_kind), 1)) {
        using U = KxNetUnknowns;
        const KxNetUnknowns& unknowns = m_engine->Unknowns();
        // Observation types count from 1 while the array starts at 0: type 4 is found in
        // m_typeCounts[3].
        auto count = [this](int type) { return m_typeCounts[type - 1]; };
        auto set = [&reports](const char* key, std::int64_t value) {
            reports.SetListValue(QString::fromLatin1(key), value);
        };
        // Kept because it is used twice: it is listed as NFIXCOR and subtracted again for NCOR.
        // NCOR multiplies the kind's numeric value by the number of points, so that value has to
        // equal the coordinates per point: with 3 per point, 10 points and 4 fixed coordinates the
        // list shows 3 * 10 - 4 = 26.
        const std::int64_t fixed = GetCount(2);
        // The three blocks mirror the template sets: a key is set only for the kinds that can have
        // such observations or unknowns. A spatial network passes through all three, and its
        // NSCALE also takes in the slope distance scales.
        if (m_kind != kVertical) {
            set("NEDIFF", count(kxNetDistance));
            set("NRDIFF", count(kxNetDirection));
            set("NKDIFF", count(kxNetBearing));
            set("NADD", unknowns.Count(U::kConstant));
            set("NORIENT", unknowns.Count(U::kOrientation));
            set("NSCALE",
                unknowns.Count(U::kDistanceScale) + (m_kind == kSpatial ? unknowns.Count(U::kSlopeScale) : 0));
        }
        if (m_kind != kPlan) {
            set("NLDIFF", count(kxNetLevelled));
            set("NHDIFF", count(kxNetHeight));
        }
        if (m_kind == kSpatial) {
            set("NDDIFF", count(kxNetSlopeDistance));
            set("NVDIFF", count(kxNetZenith));
            set("NBDIFF", count(kxNetBaseline));
            set("NGPS", unknowns.Count(U::kGnssScale) + unknowns.Count(U::kRotationX) + unknowns.Count(U::kRotationY) +
                            unknowns.Count(U::kRotationZ));
        }
        set("NFIXCOR", fixed);
        set("NOBSCOR", GetCount(3));
        set("NDATUM", GetCount(5));
        set("NCOR", static_cast<std::int64_t>(m_kind) * m_netPointCount - fixed);
        set("REDUND", m_engine->GetRedundancy());
        reports.OutputList(1);
    }
    KxDatum* datum = m_project.GetDatum();
    // Terrestrial and satellite coordinates meet only where baselines are observed, hence the
    // further datum report under its own heading for that case.
    if (m_kind == kSpatial && HasObsType(kxNetBaseline) && datum && datum->IsValid(1))
        datum->Report(reports, QStringLiteral("SYSTEM OF TERRESTRIAL COORDINATES"), 0);
    return KxNetResultLists::ListRedundance(*m_engine, reports, m_confidence);
}

// Writes one point's row. With `adjusted` the coordinates come from m_provisional, otherwise from
// the point itself; with `corrections` the differences and the fixed marks follow. m_provisional
// must then hold three values per point, which ListNetworkPoints checks before any row is written.
void KxNetwork::SetPointKeys(KxReports& reports, std::int64_t i, bool adjusted, bool corrections,
                             const KxNetPointAccuracy& accuracy) const
{
    double x = 0, y = 0, z = 0;
    char16_t name[17] = {};
    tag_OBJINFO info;
    GetNetPoint(i, &x, &y, &z, name, &info);
    const unsigned validity = GetNetPointFlags(i);
    const std::size_t n = static_cast<std::size_t>(m_netPointCount);
    const std::size_t k = static_cast<std::size_t>(i);
    // m_provisional is stored axis by axis, not point by point: first all eastings, then all
    // northings, then all heights. With n = 10 the point with index 3 has its easting at 3, its
    // northing at 13 and its height at 23.
    const double ax = adjusted ? m_provisional[k] : x;
    const double ay = adjusted ? m_provisional[n + k] : y;
    const double az = adjusted ? m_provisional[2 * n + k] : z;
    reports.SetListValue(QStringLiteral("$NAME"), QString::fromUtf16(name).trimmed());
    reports.SetListValue(QStringLiteral("EAST"), KxPointArray::FormatX(ax, validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("NORTH"), KxPointArray::FormatY(ay, validity, 0, u'.', 0));
    // A vertical list shows the old and the new height side by side, so the height here goes to
    // HNEW while ListNetworkPoints fills HOLD. A plan network does not adjust heights and
    // therefore shows the given one even when `adjusted` is set.
    reports.SetListValue(m_kind == kVertical ? QStringLiteral("HNEW") : QStringLiteral("HEIGHT"),
                         m_kind == kPlan || !adjusted ? KxPointArray::FormatZ(z, validity, 0, u'.', 0)
                                                      : KxPointArray::FormatZ(az, validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("$INFO"), info.pObjType ? info.pObjType->GetCode() : QString());
    // From here on `accuracy` is read; callers without corrections may pass an empty one.
    if (!corrections) return;
    // A component's correction: "fix" unless it is an unknown, then adjusted less given.
    auto correction = [&](int component, double given, double value) {
        // Slots count from 1. A vertical network has one slot per point, so the component is
        // ignored there; otherwise the slots of a point follow one another: with a kind value of
        // 3, the northing (component 2) of the point with index 2 is slot 3 * 2 + 2 = 8.
        const std::int64_t slot = m_kind == kVertical ? i + 1 : static_cast<std::int64_t>(m_kind) * i + component;
        return m_engine->Unknowns().UnknownOfSlot(slot) > 0 ? QString::asprintf("%.8f", value - given)
                                                            : QStringLiteral("fix");
    };
    if (m_kind != kVertical) {
        reports.SetListValue(QStringLiteral("EADD"), correction(1, x, m_provisional[k]));
        reports.SetListValue(QStringLiteral("NADD"), correction(2, y, m_provisional[n + k]));
        reports.SetListValue(QStringLiteral("$EFIXED"), kxnetworkresults::Mark(accuracy.eastFixed));
        reports.SetListValue(QStringLiteral("$NFIXED"), kxnetworkresults::Mark(accuracy.northFixed));
    }
    if (m_kind != kPlan) {
        reports.SetListValue(QStringLiteral("HADD"), correction(3, z, m_provisional[2 * n + k]));
        reports.SetListValue(m_kind == kVertical ? QStringLiteral("$FIXED") : QStringLiteral("$HFIXED"),
                             kxnetworkresults::Mark(accuracy.heightFixed));
    }
}

// Sets the standard errors and ellipse figures of one point, limited to the keys the network's
// dimension has. Figures that were not computed arrive as empty optionals and stay blank.
void KxNetwork::SetAccuracyKeys(KxReports& reports, const KxNetPointAccuracy& a) const
{
    using kxnetworkresults::Figure;
    if (m_kind != kVertical) {
        reports.SetListValue(QStringLiteral("BEARING"), Figure(a.bearing));
        reports.SetListValue(QStringLiteral("MAJOR"), Figure(a.major));
        reports.SetListValue(QStringLiteral("MINOR"), Figure(a.minor));
        reports.SetListValue(QStringLiteral("ESIGMA"), Figure(a.eastSigma));
        reports.SetListValue(QStringLiteral("NSIGMA"), Figure(a.northSigma));
        reports.SetListValue(QStringLiteral("SIGMA"), Figure(a.sigma));
        reports.SetListValue(QStringLiteral("$EFIXED"), kxnetworkresults::Mark(a.eastFixed));
        reports.SetListValue(QStringLiteral("$NFIXED"), kxnetworkresults::Mark(a.northFixed));
    }
    if (m_kind != kPlan) {
        reports.SetListValue(QStringLiteral("HSIGMA"), Figure(a.heightSigma));
        reports.SetListValue(QStringLiteral("HCONFID"), Figure(a.heightConfidence));
    }
    // The vertical list marks the height through its point keys ($FIXED).
    if (m_kind == kSpatial) reports.SetListValue(QStringLiteral("$HFIXED"), kxnetworkresults::Mark(a.heightFixed));
}

// The factor that enlarges a standard error ellipse to the confidence level. With the variance
// factor estimated from the adjustment it is sqrt(2 * F(2, r)), otherwise the root of the
// chi-square quantile with 2 degrees of freedom. At a level of 0.95 the latter is sqrt(5.99) =
// 2.45, while r = 10 gives sqrt(2 * 4.10) = 2.86. Without redundancy the Fisher distribution is
// undefined, so r = 0 takes the chi-square branch too.
double KxNetwork::ConfidenceFactor() const
{
    const std::int64_t r = m_engine->GetRedundancy();
    if (m_posterior && r > 0) return std::sqrt(2 * kxnet::FisherQuantile(2, r, m_confidence));
    return std::sqrt(kxnet::ChiSquareQuantile(2, m_confidence));
}

// Returns 0 when there is no adjusted engine or when the provisional coordinates do not match the
// point count, because SetPointKeys and ListSpatialHeights index them unchecked. A template that
// is not loaded still gives 1.
int KxNetwork::ListNetworkPoints(KxReports& reports, bool wgs, KxFeedback& feedback)
{
    if (!HasAdjustedEngine() || m_provisional.size() != static_cast<std::size_t>(3 * m_netPointCount)) return 0;
    KxNetReliability reliability(*m_engine);
    // The level and the posterior flag are the ones ConfidenceFactor uses, so the accuracies and
    // the printed FACTOR rest on the same assumptions.
    reliability.SetConfidence(m_confidence, m_posterior);
    std::vector<KxNetPointAccuracy> accuracy;
    // Computed once for every point up front, since several of the lists below read the same
    // accuracies.
    for (std::int64_t i = 0; i < m_netPointCount; ++i)
        accuracy.push_back(reliability.PointAccuracy(i, feedback));
    const QString prefix =
        m_kind == kPlan ? QStringLiteral("Network.ListHzPoints") : QStringLiteral("Network.List3dPoints");
    // A vertical network needs a single list that joins accuracy, old height, new height and
    // correction in one row per point.
    if (m_kind == kVertical) {
        if (!reports.LoadTemplate(QStringLiteral("Network.ListPoints"), 1)) return 1;
        for (std::int64_t i = 0; i < m_netPointCount; ++i) {
            SetAccuracyKeys(reports, accuracy[static_cast<std::size_t>(i)]);
            double z = 0;
            GetNetPointCoords(i, nullptr, nullptr, &z);
            reports.SetListValue(QStringLiteral("HOLD"), KxPointArray::FormatZ(z, GetNetPointFlags(i), 0, u'.', 0));
            SetPointKeys(reports, i, true, true, accuracy[static_cast<std::size_t>(i)]);
        }
        reports.OutputList(1);
        return 1;
    }
    if (reports.LoadTemplate(prefix + u'1', 1)) {
        // Given coordinates together with their corrections; the adjusted coordinates follow in a
        // later list.
        for (std::int64_t i = 0; i < m_netPointCount; ++i)
            SetPointKeys(reports, i, false, true, accuracy[static_cast<std::size_t>(i)]);
        reports.OutputList(1);
    }
    if (m_kind == kSpatial) ListSpatialHeights(reports, wgs);
    const bool confidence = m_confidence > 0.01;
    // The digit completes the template name. A plan network takes ListHzPoints2 with a confidence
    // level and ListHzPoints3 without one; a spatial network takes List3dPoints4 or List3dPoints5.
    // Levels up to 0.01 count as none, and the heading then gets neither NIVEAU nor FACTOR.
    const QChar levelList = m_kind == kPlan ? (confidence ? u'2' : u'3') : (confidence ? u'4' : u'5');
    if (reports.LoadTemplate(prefix + levelList, 1)) {
        if (confidence) {
            reports.SetListValue(QStringLiteral("NIVEAU"), m_confidence * 100);
            reports.SetListValue(QStringLiteral("FACTOR"), ConfidenceFactor());
        }
        reports.OutputList(1);
    }
    if (reports.LoadTemplate(prefix + (m_kind == kPlan ? u'4' : u'6'), 1)) {
        for (std::int64_t i = 0; i < m_netPointCount; ++i) {
            SetAccuracyKeys(reports, accuracy[static_cast<std::size_t>(i)]);
            // The plan list carries the adjusted coordinates beside their accuracy. A spatial
            // network has already shown them in ListSpatialHeights, so its rows add just name and
            // object code.
            if (m_kind == kPlan) {
                SetPointKeys(reports, i, true, false, accuracy[static_cast<std::size_t>(i)]);
                continue;
            }
            tag_OBJINFO info;
            GetNetPoint(i, nullptr, nullptr, nullptr, nullptr, &info);
            reports.SetListValue(QStringLiteral("$NAME"), GetNetPointName(i).trimmed());
            reports.SetListValue(QStringLiteral("$INFO"), info.pObjType ? info.pObjType->GetCode() : QString());
        }
        reports.OutputList(1);
    }
    return 1;
}

// Lists the adjusted coordinates with ellipsoidal heights and, on request, their geocentric
// equivalents. It relies on the caller for the size check of m_provisional.
void KxNetwork::ListSpatialHeights(KxReports& reports, bool wgs)
{
    const std::size_t n = static_cast<std::size_t>(m_netPointCount);
    // A point beyond the end of m_undulations counts as having undulation 0, so its ellipsoidal
    // height equals its adjusted height.
    auto geoid = [this](std::size_t k) { return k < m_undulations.size() ? m_undulations[k] : 0.0; };
    if (reports.LoadTemplate(QStringLiteral("Network.List3dPoints2"), 1)) {
        for (std::size_t k = 0; k < n; ++k) {
            SetPointKeys(reports, static_cast<std::int64_t>(k), true, false, KxNetPointAccuracy{});
            // Ellipsoidal height is height plus undulation: 100.0 with an undulation of 47.5 gives
            // 147.5.
            reports.SetListValue(QStringLiteral("HEIGHTE"), m_provisional[2 * n + k] + geoid(k));
            reports.SetListValue(QStringLiteral("HGEOID"), geoid(k));
        }
        reports.OutputList(1);
    }
    const auto toWgs = GridToWgs(false);
    // The template is loaded last, once it is certain that rows can be written. GridToWgs may
    // return an empty function, which must not be called.
    if (!wgs || !toWgs || !reports.LoadTemplate(QStringLiteral("Network.List3dPoints3"), 1)) return;
    for (std::size_t k = 0; k < n; ++k) {
        // The conversion gets the ellipsoidal height, the same sum as in HEIGHTE; the plain height
        // would shift the point by the undulation.
        const double grid[3] = {m_provisional[k], m_provisional[n + k], m_provisional[2 * n + k] + geoid(k)};
        double xyz[3] = {};
        toWgs(grid, xyz);
        reports.SetListValue(QStringLiteral("$NAME"), GetNetPointName(static_cast<std::int64_t>(k)).trimmed());
        reports.SetListValue(QStringLiteral("XWGS"), xyz[0]);
        reports.SetListValue(QStringLiteral("YWGS"), xyz[1]);
        reports.SetListValue(QStringLiteral("ZWGS"), xyz[2]);
    }
    reports.OutputList(1);
}

int KxNetwork::ListAccuracySummary(KxReports& reports, KxFeedback& feedback)
{
    if (!HasAdjustedEngine()) return 0;
    KxNetAdjustment::AccuracySummary summary;
    if (m_engine->GetAccuracySummary(summary, feedback) != 1) return 0;
    // Writes one average and maximum pair. The point of the maximum is numbered from 1, while
    // GetNetPointName counts from 0.
    auto list = [&](const QString& name, std::size_t component) {
        if (!reports.LoadTemplate(name, 1)) return;
        reports.SetListValue(QStringLiteral("SIGAVE"), summary.average[component]);
        reports.SetListValue(QStringLiteral("SIGMAX"), summary.maximum[component]);
        reports.SetListValue(QStringLiteral("$NAME"), GetNetPointName(summary.pointOfMaximum[component] - 1).trimmed());
        reports.OutputList(1);
    };
    // Component 3 is the combined plan figure and component 2 the height; a spatial network lists
    // both.
    if (m_kind != kVertical) list(QStringLiteral("Network.ListAveMax2D"), 3);
    if (m_kind != kPlan) list(QStringLiteral("Network.ListAveMax1D"), 2);
    return 1;
}

int KxNetwork::ListPassResults(KxReports& reports, int continuation, bool wgs, KxFeedback& feedback)
{
    // The loop re-adjusts through the engine: the lists show its last run.
    if (!HasAdjustedEngine()) return 0;
    // Must come before the lists: the point lists read m_provisional, which has to match the
    // engine's last run.
    TakeEngineCoordinates();
    // The lists are written in the order of the protocol, and the first one to return 0 stops the
    // rest. WGS coordinates are passed on for a spatial network alone.
    if (!ListTitle(reports, continuation) || !ListStatistics(reports) ||
        !KxNetResultLists::ListDatumPoints(*m_engine, reports) ||
        !ListNetworkPoints(reports, m_kind == kSpatial && wgs, feedback) || !ListAccuracySummary(reports, feedback))
        return 0;
    if (m_kind == kVertical) return 1;
    if (!KxNetResultLists::ListDistanceUnknowns(*m_engine, reports, feedback)) return 0;
    return m_kind != kSpatial || KxNetResultLists::ListGnssUnknowns(*m_engine, reports, feedback);
}

int KxNetwork::ListResults(double level, KxReports* reports, KxFeedback& feedback)
{
    // Having nowhere to write counts as success. The lists below are written from the existing
    // solution without adjusting again, and without the WGS list.
    if (!reports) return 1;
    const double kept = m_confidence;
    m_confidence = level;
    if (!ListTitle(*reports, 0) || !ListStatistics(*reports) || !ListNetworkPoints(*reports, false, feedback) ||
        !ListAccuracySummary(*reports, feedback))
        return 0;
    m_confidence = kept;
    return 1;
}
