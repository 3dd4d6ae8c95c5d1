// KxGpsData: GNSS baselines as observations of the network adjustment (kind 9) - the standard error rule, the
// records with their set-up list, and the mean baseline between two named points.

#include "gps/KxGpsData.h"

#include "api/KxDatum.h"
#include "gps/KxGpsDataTexts.h"
#include "obs/KxObsPoints.h"
#include "obs/KxObsSet.h"
#include "obsmodel/KxPools.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace kxgpsnet
{
/// Smallest weighted standard error of a component (m).
constexpr double kMinSigma = 2e-5;
/// Candidates of one baseline closer than this in every component (m) are one measurement.
constexpr double kPoolTolerance = 0.1;

/// One baseline's records: their first index in the table and the project points at both ends.
struct Triple
{
    std::size_t first = 0;
    std::int64_t fromPoint = -1;
    std::int64_t toPoint = -1;
    QString fromName;
    QString toName;
};

/// The WGS position of a project point from its approximate coordinates; false when it has none or the datum
/// cannot convert.
bool PointWgs(const KxObsPoints& points, const KxDatum* datum, std::int64_t index, double wgs[3])
{
    if (!datum || index < 0) return false;
    const KxPoint3D p = points.Position(index);
    if (!(p.x < 1e99 && p.y < 1e99)) return false;
    double grid[3] = {p.x, p.y, p.z < 1e99 ? p.z : 0.0};
    return datum->TerrestrialToWgs(grid, wgs, 1, 0, nullptr) != 0;
}

QString Warning(double diff, double sigma)
{
    if (diff >= 20 * sigma) return QStringLiteral("??");
    if (diff >= 10 * sigma) return QStringLiteral("?");
    return QString();
}
} // namespace kxgpsnet

double KxGpsData::GetBaselineStdError(double block[9], const double rule[6], int mode)
{
    const double x = block[0], y = block[1], z = block[2];
    const double lambda = std::atan2(y, x);
    const double phi = std::atan2(z, std::sqrt(x * x + y * y));
    const double length = std::sqrt(block[3] * block[3] + block[4] * block[4] + block[5] * block[5]);
    const double h = (rule[4] / 1000) * (rule[4] / 1000);
    const double v = rule[5] / 1000;
    double a = 0, f = 0;
    if (mode != 0)
        a = rule[0] / 1000 + rule[1] / (1000 * std::sqrt(1000.0)) * std::sqrt(length) + rule[2] / 1e6 * length +
            rule[3] / 1e9 * length * length;
    else
        f = rule[0];
    const double sl = std::sin(lambda), cl = std::cos(lambda), sp = std::sin(phi), cp = std::cos(phi);
    double var[3];
    var[0] = h * (sp * sp * cl * cl + sl * sl) + v * v * cp * cp * cl * cl + a * a + f * f * block[6] * block[6];
    var[1] = h * (sp * sp * sl * sl + cl * cl) + v * v * cp * cp * sl * sl + a * a + f * f * block[7] * block[7];
    var[2] = h * cp * cp + v * v * sp * sp + a * a + f * f * block[8] * block[8];
    double sum = 0;
    for (int c = 0; c < 3; ++c) {
        block[6 + c] = std::max(std::sqrt(var[c]), kxgpsnet::kMinSigma);
        sum += block[6 + c] * block[6 + c];
    }
    return std::sqrt(sum);
}

std::int64_t KxGpsData::LoadNetObs(std::vector<KxNetObs>& table, const double rule[6], int mode,
                                   QList<KxGpsSetupRow>* rows, KxFeedback& feedback, double start, double span) const
{
    if (!m_points) return 0;
    const std::size_t first = table.size();
    std::vector<kxgpsnet::Triple> triples;
    for (qsizetype i = 0; i < m_stations.size(); ++i) {
        const KxGpsStation& s = m_stations[i];
        const std::int64_t fromPoint = m_points->FindPoint(s.GetName().trimmed());
        const std::int64_t fromNet = fromPoint >= 0 ? m_points->NetIndex(fromPoint) : -1;
        if (fromNet >= 0) {
            for (const KxGpsTarget& t : s.GetTargets()) {
                const std::int64_t toPoint = m_points->FindPoint(t.name.trimmed());
                const std::int64_t toNet = toPoint >= 0 ? m_points->NetIndex(toPoint) : -1;
                if (toNet < 0) continue;
                triples.push_back({table.size(), fromPoint, toPoint, s.GetName().trimmed(), t.name.trimmed()});
                for (int c = 0; c < 3; ++c)
                    table.push_back(KxNetObs{kxNetBaseline, 0, fromNet + 1, toNet + 1, t.d[c], t.s[c]});
            }
        }
        if (span > 0 && !feedback.Progress(start + (i + 1) * span / m_stations.size())) {
            table.resize(first);
            return -1;
        }
    }
    if (triples.empty()) return 0;
    // The baselines in the order of their points; each keeps its three records together as dX, dY, dZ.
    std::stable_sort(triples.begin(), triples.end(), [&](const kxgpsnet::Triple& a, const kxgpsnet::Triple& b) {
        const KxNetObs& ra = table[a.first];
        const KxNetObs& rb = table[b.first];
        return ra.from != rb.from ? ra.from < rb.from : ra.to < rb.to;
    });
    std::vector<KxNetObs> sorted;
    sorted.reserve(triples.size() * 3);
    for (kxgpsnet::Triple& t : triples) {
        const std::size_t at = first + sorted.size();
        for (int c = 0; c < 3; ++c)
            sorted.push_back(table[t.first + c]);
        t.first = at;
    }
    std::copy(sorted.begin(), sorted.end(), table.begin() + static_cast<std::ptrdiff_t>(first));
    const KxDatum* datum = Datum();
    for (const kxgpsnet::Triple& t : triples) {
        KxNetObs* r = &table[t.first];
        double fromWgs[3] = {0, 0, 0}, toWgs[3] = {0, 0, 0};
        const bool both = kxgpsnet::PointWgs(*m_points, datum, t.fromPoint, fromWgs) &&
                          kxgpsnet::PointWgs(*m_points, datum, t.toPoint, toWgs);
        double block[9];
        for (int c = 0; c < 3; ++c) {
            block[c] = fromWgs[c];
            block[3 + c] = both ? toWgs[c] - fromWgs[c] : r[c].value;
            block[6 + c] = r[c].sigma;
        }
        const double sigma = GetBaselineStdError(block, rule, mode);
        for (int c = 0; c < 3; ++c)
            r[c].sigma = block[6 + c];
        if (!rows || !both) continue;
        KxGpsSetupRow row;
        row.name1 = t.fromName;
        row.name2 = t.toName;
        double sq = 0;
        for (int c = 0; c < 3; ++c) {
            row.value[c] = r[c].value;
            row.sigma[c] = r[c].sigma;
            row.calc[c] = toWgs[c] - fromWgs[c];
            row.diff[c] = row.calc[c] - row.value[c];
            sq += row.diff[c] * row.diff[c];
        }
        row.sigmaTotal = sigma;
        row.diffTotal = std::sqrt(sq);
        double enu[3];
        KxDatum::WgsToLocalVector(fromWgs, row.diff, enu);
        row.lDiff = std::hypot(enu[0], enu[1]);
        row.hDiff = enu[2];
        row.warn = kxgpsnet::Warning(row.diffTotal, sigma);
        if (row.diffTotal > 100 * sigma)
            feedback.Note(Module(), kxw::Format(kxgps::Text(21320), row.name1, row.name2, row.diffTotal));
        rows->push_back(row);
    }
    return static_cast<std::int64_t>(table.size() - first);
}

std::int64_t KxGpsData::LoadPointObs(const QList<KxPoint3D>& known, const QStringList& knownNames, const QString& name,
                                     std::vector<KxNetObs>& table, int kind, int heightMode) const
{
    const KxDatum* datum = Datum();
    WgsPositions net;
    if (m_stations.isEmpty() || !datum || !datum->IsValid(1) || !BuildWgsPositions(true, heightMode, net)) return 0;
    const auto hasWanted = [&](std::int64_t i) {
        const KxPoint3D& p = known[i];
        const bool plan = p.x < 1e99 && p.y < 1e99, height = p.z < 1e99;
        return kind == 3 ? plan : kind == 4 ? height : plan && height;
    };
    const auto knownIndex = [&](const QString& point) -> std::int64_t {
        for (qsizetype i = 0; i < knownNames.size() && i < known.size(); ++i)
            if (KxGpsStation::CompareName(knownNames[i], point) == 0) return hasWanted(i) ? i : -1;
        return -1;
    };
    const std::size_t first = table.size();
    const auto add = [&](std::int64_t from, std::int64_t to, const double local[3], double sigma) {
        if (kind & 3) {
            table.push_back(KxNetObs{kxNetBaseline, 0, from, to, local[0], sigma});
            table.push_back(KxNetObs{kxNetBaseline, 0, from, to, local[1], sigma});
        }
        if (kind & 4) table.push_back(KxNetObs{kxNetBaseline, 0, from, to, local[2], sigma});
    };
    for (const KxGpsStation& s : m_stations) {
        const auto position = net.constFind(s.GetName().trimmed());
        if (position == net.constEnd()) continue;
        const bool wanted = KxGpsStation::CompareName(s.GetName(), name) == 0;
        const std::int64_t stationNumber = wanted ? 0 : knownIndex(s.GetName()) + 1;
        if (!wanted && stationNumber == 0) continue;
        for (const KxGpsTarget& t : s.GetTargets()) {
            std::int64_t roverNumber = 0;
            if (wanted) {
                const std::int64_t i = knownIndex(t.name);
                if (i < 0) continue;
                roverNumber = i + 1;
            } else if (KxGpsStation::CompareName(t.name, name) != 0) {
                continue;
            }
            double local[3];
            if (!datum->WgsToLocalBaseline(position->data(), t.d, local, heightMode)) continue;
            const double sigma = std::max(1e-7, std::sqrt(t.s[0] * t.s[0] + t.s[1] * t.s[1] + t.s[2] * t.s[2]));
            add(stationNumber, roverNumber, local, sigma);
        }
    }
    return static_cast<std::int64_t>(table.size() - first);
}

bool KxGpsData::GetBaseline(const QString& from, const QString& to, double out[3], bool wgs, int heightMode) const
{
    KxPools pools(3, 8, 8);
    const double tolerances[3] = {kxgpsnet::kPoolTolerance, kxgpsnet::kPoolTolerance, kxgpsnet::kPoolTolerance};
    pools.SetTolerances(tolerances);
    KxObsSet position[3];
    for (const KxGpsStation& s : m_stations) {
        const bool isFrom = KxGpsStation::CompareName(s.GetName(), from) == 0;
        const bool isTo = KxGpsStation::CompareName(s.GetName(), to) == 0;
        if (!isFrom && !isTo) continue;
        double stationWgs[3];
        s.GetWgs(stationWgs);
        for (const KxGpsTarget& t : s.GetTargets()) {
            double sign = 0;
            if (isFrom && KxGpsStation::CompareName(t.name, to) == 0)
                sign = 1;
            else if (isTo && KxGpsStation::CompareName(t.name, from) == 0)
                sign = -1;
            if (sign == 0) continue;
            const double vector[3] = {sign * t.d[0], sign * t.d[1], sign * t.d[2]};
            pools.Add(vector, 1);
            if (!s.IsKnown()) continue;
            for (int c = 0; c < 3; ++c)
                position[c].Add(sign > 0 ? stationWgs[c] : stationWgs[c] + t.d[c], 1);
        }
    }
    if (pools.GetCount() == 0) return false;
    double vector[3];
    pools.GetPoolMean(vector, 0);
    if (wgs) {
        std::copy_n(vector, 3, out);
        return true;
    }
    double start[3];
    if (position[0].GetCount() > 0) {
        for (int c = 0; c < 3; ++c)
            start[c] = position[c].GetMean();
    } else {
        WgsPositions net;
        if (!BuildWgsPositions(false, 0, net)) return false;
        const auto found = net.constFind(from.trimmed());
        if (found == net.constEnd()) return false;
        std::copy_n(found->data(), 3, start);
    }
    const KxDatum* datum = Datum();
    return datum && datum->WgsToLocalBaseline(start, vector, out, heightMode) != 0;
}
