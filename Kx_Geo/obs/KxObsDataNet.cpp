// KxObsData: the set-up of network observations of one kind from the stations, and the zenith reduction it uses.

#include "obs/KxObsData.h"

#include "api/KxDatum.h"

#include "obs/KxNetObsPooling.h"
#include "obs/KxObsOrientation.h"
#include "obs/KxObsPoints.h"
#include "obs/KxObsTable.h"
#include "obs/KxObsTexts.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"

#include <QHash>
#include <cmath>

namespace
{
// Makes network records of one kind out of the stations' targets and compares them with the point
// coordinates. LoadNetObs walks the stations, turns fitting targets into records, pools them if
// asked, sorts the table, settles the sigmas and then builds the rows for the list; the order
// matters, since the rows need the sorted table and the pooled counts that are cleared at the end.
// LoadPointObs gathers the records of a single point instead. The other methods supply both with
// reductions, means and orientations, or answer queries for directions and bearings.
constexpr double kxNetSetupUnset = 1e99;
/// A length asked of a rule when no distance between the two points is known (m).
constexpr double kxNetSetupFallbackLength = 400;
// A shorter distance, and the -1 for missing positions, counts as no distance in HeightRuleSigma.
constexpr double kxNetSetupMinPointDistance = 0.01;
/// Zenith angles and the offsets of directions in gon from radians, exactly (the rounded rho of the error rules
/// would leave 1e-8 gon). Bearings are the suite's (KxObsOrientation::BearingGon), as the sets' orientations are.
constexpr double kxNetSetupGonPerRadian = 200 / 3.14159265358979323846;

// kxNetBearing is not accepted here; bearings come from LoadPointObs.
bool NetSetupIsKind(unsigned kind)
{
    return kind == kxNetDistance || kind == kxNetDirection || kind == kxNetLevelled || kind == kxNetHeight ||
           kind == kxNetZenith;
}

// With a height, a sigma E below -0.5 is the negated number of set-ups, say -4 for four. Such a
// target is levelled, and its distance is the length of the line, not a distance observation;
// hence the test in the first case.
bool NetSetupTakes(const KxObsTarget& t, unsigned kind)
{
    switch (kind) {
    case kxNetDistance:
        return t.Has(kxObsDistance) && t.sigmaE >= -0.5;
    case kxNetDirection:
        return t.Has(kxObsDirection);
    case kxNetLevelled:
        return t.Has(kxObsHeight) && t.sigmaE < -0.5;
    case kxNetHeight:
        return t.Has(kxObsHeight) && t.sigmaE > -0.5;
    default:
        return t.Has(kxObsZenith);
    }
}

/// The angle brought into 0 to 400 gon.
double NetSetupGon(double angle)
{
    // fmod keeps the sign: -430 becomes -30 and then 370.
    angle = std::fmod(angle, 400.0);
    return angle < 0 ? angle + 400 : angle;
}

double NetSetupPlanDistance(const KxPoint3D& a, const KxPoint3D& b)
{
    if (a.x > kxNetSetupUnset || a.y > kxNetSetupUnset || b.x > kxNetSetupUnset || b.y > kxNetSetupUnset)
        return -1;
    return std::hypot(b.x - a.x, b.y - a.y);
}

/// One station's point and the network index of the points met, for the distances of the rules.
struct KxNetSetupPoints
{
    const KxObsPoints& points;
    // Filled by NetOf and read elsewhere with value(), which gives 0 for a missing key, and 0 is a
    // valid point index. So both ends of a record must have gone through NetOf before.
    QHash<std::int64_t, std::int64_t> pointOfNet; ///< network index -> point index

    /// The network index of the named point, -1 when it is not a network point.
    std::int64_t NetOf(const QString& name)
    {
        const std::int64_t p = points.FindPoint(name);
        const std::int64_t net = p < 0 ? -1 : points.NetIndex(p);
        if (net >= 0)
            pointOfNet.insert(net, p);
        return net;
    }
    /// The plan distance between two network points (1-based as in the records), -1 without positions.
    double Distance(std::int64_t from, std::int64_t to) const
    {
        return NetSetupPlanDistance(points.Position(pointOfNet.value(from - 1)),
                                    points.Position(pointOfNet.value(to - 1)));
    }
};

// The result lies above -200 and goes up to 200 gon: 399.98 becomes -0.02.
double NetSetupSigned(double gon)
{
    const double g = NetSetupGon(gon);
    return g > 200 ? g - 400 : g;
}

// Expects a sorted table whose records of this kind run from start over count entries, with their
// final sigmas.
QList<KxNetSetupRow> NetSetupRows(unsigned kind, const KxObsTable& table, qsizetype start, qsizetype count,
                                const KxNetSetupPoints& net)
{
    QList<KxNetSetupRow> rows;
    QList<qsizetype> setStarts;
    // Adds up the set sizes to find where the direction sets begin: sizes 3 and 4 from start 10
    // give 10 and 13.
    for (int s = 0, at = static_cast<int>(start); kind == kxNetDirection && s < table.GetStationCount(); ++s) {
        setStarts.append(at);
        at += table.GetSetSize(s);
    }
    QString previous;
    double orientation = 0;
    for (qsizetype i = start; i < start + count; ++i) {
        const KxNetObs& r = table.GetObs(i);
        const std::int64_t pa = net.pointOfNet.value(r.from - 1);
        const std::int64_t pb = net.pointOfNet.value(r.to - 1);
        const KxPoint3D a = net.points.Position(pa);
        const KxPoint3D b = net.points.Position(pb);
        const double s = std::max(NetSetupPlanDistance(a, b), 0.0);
        KxNetSetupRow row;
        const QString station = net.points.PointName(pa);
        const bool setStart = setStarts.contains(i);
        if (setStart) {
            const int set = static_cast<int>(setStarts.indexOf(i));
            // One orientation serves the records of the set until the next set starts.
            orientation = table.GetStationOrient(net.points, set, &net.pointOfNet);
            if (orientation < 0) orientation = 0; // no target placed
        }
        // A repeated station name is left blank, except at the start of a set, so that two sets of
        // one station can be told apart.
        row.name1 = station == previous && !setStart ? QString() : station;
        previous = station;
        row.name2 = net.points.PointName(pb);
        row.count = r.group >= 2 ? r.group : 1;
        row.value = r.value;
        row.sigma = r.sigma;
        switch (kind) {
        case kxNetDistance:
            row.calc = s;
            break;
        case kxNetDirection:
            row.meas = r.value;
            // Turned by the orientation of its set, the reading can be compared with a bearing;
            // the raw reading is kept in meas.
            row.value = NetSetupGon(r.value + orientation);
            row.calc = KxObsOrientation::BearingGon(a, b);
            break;
        case kxNetZenith:
            // Counted from the zenith: equal heights give 100 gon, a rise as long as the distance
            // gives 50 gon.
            row.calc = std::atan2(s, b.z - a.z) * kxNetSetupGonPerRadian;
            break;
        default:
            row.calc = b.z - a.z;
            break;
        }
        // Directions are compared across zero: calc 0.01 and value 399.99 differ by 0.02, not by
        // -399.98.
        row.diff = kind == kxNetDirection ? NetSetupSigned(row.calc - row.value) : row.calc - row.value;
        // The angle in radians times the distance is the shift at the target: 0.01 gon over 100 m
        // is about 16 mm.
        if (kind == kxNetDirection)
            row.offset = row.diff / kxNetSetupGonPerRadian * s;
        const double ratio = std::fabs(row.diff) / row.sigma;
        row.warn = ratio >= 20 ? QStringLiteral("??") : (ratio >= 10 ? QStringLiteral("?") : QString());
        rows.append(row);
    }
    return rows;
}

/// Notes every row that differs by more than 50 times its sigma.
void NoteSetupDifferences(unsigned kind, const QList<KxNetSetupRow>& rows, KxFeedback& feedback)
{
    const unsigned text = kind == kxNetDistance    ? 21278
                          : kind == kxNetDirection ? 21288
                          : kind == kxNetZenith    ? 21289
                                                   : 21279;
    const bool angle = kind == kxNetDirection || kind == kxNetZenith;
    QString station;
    for (const KxNetSetupRow& row : rows) {
        // A blank name stands for the station of the rows above, so it is carried along, also over
        // rows that get no note.
        station = row.name1.isEmpty() ? station : row.name1;
        // A difference that is not a number fails the comparison and is passed over.
        if (!(std::fabs(row.diff) > 50 * row.sigma))
            continue;
        const QString diff = QString::asprintf(angle ? "%.4f gon" : "%.3f m", row.diff);
        feedback.Note(KxObsData::Module(),
                      kxw::Format(kxobs::Text(text), station.trimmed(), row.name2.trimmed(), diff));
    }
}
} // namespace

// Computes four corrections, each on its own against zc, and adds them to the reading: instrument
// against target height, earth curvature with refraction, the horizon at the middle of the line,
// and the slope of the geoid. The last two stay 0 when the datum cannot supply them. corrections
// may be null.
double KxObsData::ReduceZenith(double x1, double y1, double x2, double y2, double instrumentMinusTarget,
                               double reading, double k, double corrections[4]) const
{
    const double b = std::hypot(x2 - x1, y2 - y1);
    const double z0 = reading / KxStdError::kRhoGon;
    // The height the sight gains over the distance b: 50 gon over 100 m gives 100 m.
    const double h = b * std::cos(z0) / std::sin(z0);
    const double zc = std::atan2(b, h) * KxStdError::kRhoGon;
    // For a level sight over 100 m with the instrument 0.1 m above the target, the angle shrinks
    // by about 0.064 gon.
    const double corr1 = std::atan2(b, h + instrumentMinusTarget) * KxStdError::kRhoGon - zc;
    // Over 1000 m, with k 0.13 and a radius of 6380 km, the height term is about 0.068 m and takes
    // about 0.0043 gon off a level sight.
    const double corr2 = std::atan2(b, (1 - k) * b * b / (2 * m_earthRadius) + h) * KxStdError::kRhoGon - zc;
    double corr3 = 0;
    KxDatum* datum = m_points ? m_points->Datum() : nullptr;
    if (datum && datum->CanReduce()) {
        // The sight's horizontal length as the grid gives it, brought into the horizon at the middle of the line.
        const double middle[3] = {(x1 + x2) / 2, (y1 + y2) / 2, datum->GetSiteLevel()};
        const double bearing = std::atan2(x2 - x1, y2 - y1) * KxStdError::kRhoGon;
        const double horizon = datum->ReduceDist(middle, b, bearing, 0);
        corr3 = zc - std::atan2(horizon, h) * KxStdError::kRhoGon;
    }
    double corr4 = 0;
    // b must be above 0, because the step of 1 m towards the target divides by it.
    if (datum && datum->IsValidGeoid() && b > 0) {
        // The slope of the geoid along the sight: its undulation at the station against 1 m towards the target.
        const double n1 = datum->GetGeoidHeight(x1, y1);
        const double n2 = datum->GetGeoidHeight(x1 + (x2 - x1) / b, y1 + (y2 - y1) / b);
        // A change of undulation over 1 m is a slope in radians: a rise of 0.02 mm towards the
        // target gives about -0.0013 gon.
        corr4 = (n1 - n2) * KxStdError::kRhoGon;
    }
    if (corrections) {
        corrections[0] = corr1;
        corrections[1] = corr2;
        corrections[2] = corr3;
        corrections[3] = corr4;
    }
    return reading + corr1 + corr2 + corr3 + corr4;
}

// Returns the number of records of this kind in the table, 0 for a kind it does not take or
// without points, and -1 after a stop. Levelled lines may go to LoadNetLevelLines instead, which
// does its own sorting and listing.
std::int64_t KxObsData::LoadNetObs(unsigned kind, KxObsTable& table, const KxNetObsSetup& setup,
                                   KxFeedback& feedback) const
{
    if (!NetSetupIsKind(kind) || !m_points) {
        table.Sort(0);
        return 0;
    }
    if (kind == kxNetLevelled && setup.traverses)
        return LoadNetLevelLines(table, setup, feedback);
    KxNetSetupPoints net{*m_points, {}};
    const std::optional<KxObsOrtho::Params> ortho =
        kind == kxNetLevelled || kind == kxNetHeight ? OrthoWithMeans(setup) : std::nullopt;
    QList<KxNetObs> block;
    bool cancelled = false;
    for (qsizetype s = 0; s < m_stations.size() && !cancelled; ++s) {
        const KxObsStationRecord& station = m_stations[s];
        const std::int64_t from = net.NetOf(station.name);
        // The set is opened by the first direction that is really taken, so a station without one
        // leaves no empty set.
        bool setOpened = false;
        // The station's share of the reduction, found once for all its targets.
        const std::optional<ReduceStation> reduction =
            setup.reduced && from >= 0 ? std::optional(ReductionOf(station)) : std::nullopt;
        for (qsizetype i = 0; from >= 0 && i < station.targets.size(); ++i) {
            if (!NetSetupTakes(station.targets[i], kind))
                continue;
            const KxObsTarget t = reduction ? GetReduced(station, i, *reduction) : station.targets[i];
            const std::int64_t to = net.NetOf(t.name);
            if (to < 0)
                continue;
            KxNetObs r{static_cast<std::int32_t>(kind), 0, from + 1, to + 1, 0, 0};
            switch (kind) {
            case kxNetDistance:
                r.value = t.e;
                r.sigma = t.sigmaE;
                break;
            case kxNetDirection:
                r.value = t.hz;
                r.sigma = t.sigmaHz;
                break;
            case kxNetZenith: {
                const KxPoint3D a = m_points->Position(net.pointOfNet.value(from));
                const KxPoint3D b = m_points->Position(net.pointOfNet.value(to));
                // A zenith target uses its fields differently: e is the instrument height minus
                // the target height, dH the reading, sigma E the refraction coefficient and sigma
                // dH the sigma of the reading.
                r.value = ReduceZenith(a.x, a.y, b.x, b.y, t.e, t.dH, t.sigmaE);
                r.sigma = t.sigmaDH;
                break;
            }
            default:
                r.value = ortho ? KxObsOrtho::Reduce(*m_points, net.pointOfNet.value(from), net.pointOfNet.value(to),
                                                     t.dH, *ortho)
                                      .value
                                : t.dH;
                // The height rule is applied here, while the target with its own distance and
                // set-ups is at hand; the other kinds get their rule sigma after pooling.
                r.sigma = setup.ruleMode
                              ? HeightRuleSigma(kind, station.name, t.name, t, setup, net.Distance(r.from, r.to))
                              : t.sigmaDH;
                break;
            }
            // Directions go straight into the table, bound to their set. The other kinds wait in
            // block, because pooling needs them together.
            if (kind != kxNetDirection) {
                block.append(r);
                continue;
            }
            // A positive number opens a set, a negative one adds to it: with 2 sets in the table
            // the first direction passes 3 and the following ones -3.
            table.Add(r, setOpened ? -table.GetStationCount() : table.GetStationCount() + 1);
            setOpened = true;
        }
        if (setup.progressRange > 0)
            cancelled = !feedback.Progress(setup.progressStart + (s + 1) * setup.progressRange / m_stations.size());
    }
    if (setup.average && block.size() >= 2)
        KxNetObsPooling::Pool(block);
    for (const KxNetObs& r : block)
        table.Add(r, 0);
    // After a stop the records gathered so far are in the table, but this call has neither sorted
    // them nor set their rule sigmas.
    if (cancelled)
        return -1;
    table.Sort(0);
    const qsizetype start = table.GetStartOf(static_cast<int>(kind));
    const qsizetype count = table.GetCountOf(static_cast<int>(kind));
    for (qsizetype i = start; i < start + count; ++i) {
        KxNetObs& r = table.GetObs(i);
        if (setup.ruleMode && (kind == kxNetDistance || kind == kxNetDirection || kind == kxNetZenith)) {
            const double s = net.Distance(r.from, r.to);
            r.sigma = KxStdError::Get(kind, setup.rule, s < 0 ? 0 : s, setup.ruleMode, m_earthRadius);
            // The mean of n observations is better by the root of n: 4 mm by the rule and 4 pooled
            // observations give 2 mm.
            if (kind != kxNetDirection && r.group >= 2)
                r.sigma /= std::sqrt(static_cast<double>(r.group));
        }
        // Must come before the rows are built, since they divide by sigma.
        r.sigma = std::max(r.sigma, KxNetObsPooling::kMinSigma);
    }
    if (setup.list) {
        QList<KxNetSetupRow> rows = NetSetupRows(kind, table, start, count, net);
        NoteSetupDifferences(kind, rows, feedback);
        if (count > 0 && setup.reports)
            ListSetup(kind, rows, setup, feedback);
        if (setup.rows)
            *setup.rows = std::move(rows);
    }
    // Cleared last, since the rows read the number of pooled observations from it.
    for (qsizetype i = start; i < start + count; ++i)
        table.GetObs(i).group = 0;
    return count;
}

// A mean without any value is left as the caller set it, and OrthoWithMeans relies on that. True
// needs both means; they may come from different points.
bool KxObsData::GetMeanHeightAndAttrib(const QString& attributeName, double means[2]) const
{
    double sums[2] = {};
    std::int64_t counts[2] = {};
    for (std::int64_t i = 0; m_points && i < m_points->PointCount(); ++i) {
        const double z = m_points->Position(i).z;
        if (z < kxNetSetupUnset) {
            sums[0] += z;
            ++counts[0];
        }
        bool ok = false;
        // Text that is empty or no number, and infinite values, do not enter the mean.
        const double value = m_points->AttributeValue(i, attributeName).trimmed().toDouble(&ok);
        if (ok && std::isfinite(value)) {
            sums[1] += value;
            ++counts[1];
        }
    }
    for (int k = 0; k < 2; ++k) {
        if (counts[k])
            means[k] = sums[k] / static_cast<double>(counts[k]);
    }
    return counts[0] && counts[1];
}

// A mean that the points cannot supply keeps its value from the set-up, separately for the height
// and the attribute.
std::optional<KxObsOrtho::Params> KxObsData::OrthoWithMeans(const KxNetObsSetup& setup) const
{
    if (!setup.ortho || !m_points)
        return std::nullopt;
    KxObsOrtho::Params params = *setup.ortho;
    double means[2] = {params.meanHeight, params.meanGravity};
    GetMeanHeightAndAttrib(params.attributeName, means);
    params.meanHeight = means[0];
    params.meanGravity = means[1];
    return params;
}

double KxObsData::HeightRuleSigma(unsigned kind, const QString& a, const QString& b, const KxObsTarget& t,
                                  const KxNetObsSetup& setup, double pointDistance, double* lineLength) const
{
    // The length of the line: its own distance, else the distances observed between the two points, else the
    // points' distance, else a fixed length.
    double length = kxNetSetupFallbackLength;
    const bool levelled = kind == kxNetLevelled;
    // The first source that has a length wins; the observed distances are not searched when the
    // target has its own.
    if (t.Has(kxObsDistance)) {
        length = t.e;
    } else if (const QList<KxObsPairQuery::Found> found =
                   GetHzDist(a, b, KxObsPairQuery::kxPairAverage | KxObsPairQuery::kxPairBothDirections);
               !found.isEmpty()) {
        length = KxObsPairQuery::WeightedMean(found).value;
    } else if (pointDistance > kxNetSetupMinPointDistance) {
        length = pointDistance;
    }
    if (lineLength)
        *lineLength = length;
    if (!levelled)
        return KxStdError::Get(kind, setup.rule, length, setup.ruleMode, m_earthRadius);
    // A levelling line: its length enters the term per kilometre, its number of set-ups (the negated sigma E)
    // the term per set-up when the rule has one.
    const double setups = t.sigmaE < 0 && setup.rule[2] > 0.001 ? -t.sigmaE : 0;
    return KxStdError::GetLevelled(setup.rule, length, setups, setup.ruleMode);
}

// The plain mean over the targets with a direction and a plan position, or nothing when there is
// none. m_points must be set; the callers see to that.
std::optional<double> KxObsData::StationOrientation(const KxObsStationRecord& station, double x, double y) const
{
    double sum = 0;
    int count = 0;
    double first = 0;
    for (const KxObsTarget& t : station.targets) {
        const std::int64_t p = t.Has(kxObsDirection) ? m_points->FindPoint(t.name) : -1;
        const KxPoint3D b = p < 0 ? KxPoint3D() : m_points->Position(p);
        if (p < 0 || b.x > kxNetSetupUnset || b.y > kxNetSetupUnset)
            continue;
        // The orientation is bearing minus reading. Values are brought within 200 gon of the first
        // before they are averaged: 399.99 and 0.03 become 399.99 and 400.03, their mean 400.01 is
        // returned as 0.01.
        double o = NetSetupGon(std::atan2(b.x - x, b.y - y) * kxNetSetupGonPerRadian - t.hz);
        if (count == 0)
            first = o;
        else if (o - first > 200)
            o -= 400;
        else if (first - o > 200)
            o += 400;
        sum += o;
        ++count;
    }
    if (count == 0)
        return std::nullopt;
    return NetSetupGon(sum / count);
}

// Collects the sights that leave the named point and those that aim at it, as the kind allows. In
// a record the named point is 0 and the other end is its point index plus 1, not a network index
// as in LoadNetObs. approx is the position assumed for the point and may be null: zeniths from the
// point then drop out and its directions stay unoriented.
std::int64_t KxObsData::LoadPointObs(const QString& name, unsigned kind, KxObsTable& table, bool reduced,
                                     const KxPoint* approx) const
{
    if (!m_points || kind < kxNetDistance || kind > kxNetZenith)
        return 0;
    const bool directions = kind == kxNetDirection || kind == kxNetBearing;
    const unsigned takes = kind == kxNetBearing ? unsigned(kxNetDirection) : kind;
    // Tells what a position must have for this kind: a height, a plan position, or for zeniths
    // both. withApprox is set for the targets seen from the named point, where approx has to exist
    // instead.
    const auto known = [&](const KxPoint3D& p, bool withApprox) {
        const bool plan = p.x < kxNetSetupUnset && p.y < kxNetSetupUnset;
        const bool height = p.z < kxNetSetupUnset;
        switch (kind) {
        case kxNetLevelled:
        case kxNetHeight:
            return height;
        case kxNetZenith:
            return height && (withApprox ? approx != nullptr : plan);
        default:
            return plan;
        }
    };
    const QString key = NameKey(name);
    std::int64_t added = 0;
    for (const KxObsStationRecord& station : m_stations) {
        const bool own = NameKey(station.name) == key;
        // Directions come from the point's own stations, bearings from the other ones, the
        // remaining kinds from both.
        if ((own && kind == kxNetBearing) || (!own && kind == kxNetDirection))
            continue;
        const std::int64_t sp = own ? -1 : m_points->FindPoint(station.name);
        const KxPoint3D spos = sp < 0 ? KxPoint3D() : m_points->Position(sp);
        if (!own && (sp < 0 || !known(spos, false)))
            continue;
        double orientation = 0;
        if (directions) {
            const std::optional<double> o =
                own ? (approx ? StationOrientation(station, approx->x, approx->y) : std::nullopt)
                    : StationOrientation(station, spos.x, spos.y);
            // An own station goes on with orientation 0 and keeps its raw readings; another
            // station without orientation could give no bearing and is left out.
            if (!o && !own)
                continue;
            orientation = o.value_or(0);
        }
        bool setOpened = false;
        for (const KxObsTarget& t : station.targets) {
            if (!NetSetupTakes(t, takes))
                continue;
            std::int64_t tp = -1;
            KxPoint3D tpos;
            if (own) {
                tp = m_points->FindPoint(t.name);
                // The assignment fills tpos for the reduction below, and it runs after the test of
                // tp, so that no position is asked for an unknown point.
                if (tp < 0 || !known(tpos = m_points->Position(tp), true))
                    continue;
            } else if (NameKey(t.name) != key) {
                continue;
            }
            KxNetObs r{static_cast<std::int32_t>(kind), 0, own ? 0 : sp + 1, own ? tp + 1 : 0, 0, 0};
            switch (takes) {
            case kxNetDistance:
                r.value = t.e;
                r.sigma = t.sigmaE;
                break;
            case kxNetDirection:
                r.value = NetSetupGon(t.hz + orientation);
                r.sigma = t.sigmaHz;
                break;
            case kxNetZenith:
                r.value = t.dH;
                if (reduced && approx) {
                    const KxPoint a = own ? *approx : KxPoint(spos.x, spos.y);
                    const KxPoint b = own ? KxPoint(tpos.x, tpos.y) : *approx;
                    r.value = ReduceZenith(a.x, a.y, b.x, b.y, t.e, t.dH, t.sigmaE);
                }
                r.sigma = t.sigmaDH;
                break;
            default:
                r.value = t.dH;
                r.sigma = t.sigmaDH;
                break;
            }
            r.sigma = std::max(r.sigma, KxNetObsPooling::kMinSigma);
            const bool inSet = kind == kxNetDirection;
            // Sets are numbered as in LoadNetObs; bearings are added without a set.
            table.Add(r, !inSet ? 0 : (setOpened ? -table.GetStationCount() : table.GetStationCount() + 1));
            setOpened = true;
            ++added;
        }
    }
    kxw::Trace(QStringLiteral("ObsData.LoadPointObs: Type=%d Added=%Id"), static_cast<int>(kind), added);
    return added;
}

// The directions must come from one record, since its readings share their zero. The first record
// that sees all the targets wins. An empty list of targets gives an empty result for a station
// that has a record.
std::optional<QList<KxObsData::Direction>> KxObsData::GetAzimuths(const QString& station,
                                                                  const QStringList& targets) const
{
    for (const qsizetype s : NameIndex().value(NameKey(station))) {
        QList<Direction> found;
        for (const QString& name : targets) {
            const QString key = NameKey(name);
            const auto& list = m_stations[s].targets;
            const auto it = std::find_if(list.cbegin(), list.cend(), [&](const KxObsTarget& t) {
                return t.Has(kxObsDirection) && NameKey(t.name) == key;
            });
            // One missing target leaves found too short, and the next record of the station is
            // tried.
            if (it == list.cend())
                break;
            found.append({it->hz, it->sigmaHz});
        }
        if (found.size() == targets.size())
            return found;
    }
    return std::nullopt;
}

// Stops at the first record with at least one placed target; directions of several records are not
// merged.
std::optional<QList<KxObsData::TargetDirection>> KxObsData::GetAzimuths(const QString& station) const
{
    if (!m_points)
        return std::nullopt;
    for (const qsizetype s : NameIndex().value(NameKey(station))) {
        QList<TargetDirection> found;
        for (const KxObsTarget& t : m_stations[s].targets) {
            const std::int64_t p = t.Has(kxObsDirection) ? m_points->FindPoint(t.name) : -1;
            const KxPoint3D at = p < 0 ? KxPoint3D() : m_points->Position(p);
            if (p >= 0 && at.x < kxNetSetupUnset && at.y < kxNetSetupUnset)
                found.append(TargetDirection{p, {t.hz, t.sigmaHz}});
        }
        if (!found.isEmpty())
            return found;
    }
    return std::nullopt;
}

// Needs the station's plan position. The records are tried in turn until one sees the target and
// can be oriented by its placed targets; the target itself need not be placed.
std::optional<KxObsData::Direction> KxObsData::GetBearing(const QString& station, const QString& target) const
{
    const std::int64_t p = m_points ? m_points->FindPoint(station) : -1;
    const KxPoint3D at = p < 0 ? KxPoint3D() : m_points->Position(p);
    if (p < 0 || at.x > kxNetSetupUnset || at.y > kxNetSetupUnset)
        return std::nullopt;
    const QString key = NameKey(target);
    for (const qsizetype s : NameIndex().value(NameKey(station))) {
        const auto& list = m_stations[s].targets;
        const auto it = std::find_if(list.cbegin(), list.cend(), [&](const KxObsTarget& t) {
            return t.Has(kxObsDirection) && NameKey(t.name) == key;
        });
        const std::optional<double> orientation =
            it == list.cend() ? std::nullopt : StationOrientation(m_stations[s], at.x, at.y);
        // A reading of 350 with an orientation of 80 gives 30 gon. The sigma is that of the
        // reading; the orientation adds nothing to it.
        if (orientation)
            return Direction{NetSetupGon(it->hz + *orientation), it->sigmaHz};
    }
    return std::nullopt;
}

QList<KxZenithRow> KxObsData::ZenithReductionRows() const
{
    QList<KxZenithRow> rows;
    if (!m_points)
        return rows;
    QString previous;
    for (const KxObsStationRecord& station : m_stations) {
        const std::int64_t sp = m_points->FindPoint(station.name);
        if (sp < 0 || m_points->NetIndex(sp) < 0)
            continue;
        const KxPoint3D a = m_points->Position(sp);
        for (const KxObsTarget& t : station.targets) {
            const std::int64_t tp = t.Has(kxObsZenith) ? m_points->FindPoint(t.name) : -1;
            if (tp < 0 || m_points->NetIndex(tp) < 0)
                continue;
            const KxPoint3D b = m_points->Position(tp);
            KxZenithRow row;
            // Two records of one station in a row show the name once.
            row.name1 = station.name == previous ? QString() : station.name;
            previous = station.name;
            row.name2 = t.name;
            row.read = t.dH;
            row.imint = t.e;
            row.refk = t.sigmaE;
            row.value = ReduceZenith(a.x, a.y, b.x, b.y, t.e, t.dH, t.sigmaE, row.corr);
            rows.append(row);
        }
    }
    return rows;
}
