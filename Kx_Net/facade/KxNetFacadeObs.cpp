// KxNetFacade: the observation services of the geodetic library. Each query reads only the records of its point
// pair or station through the network's pair index; a planned network answers none.

#include "facade/KxNetFacade.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "network/KxNetPairIndex.h"
#include "network/KxNetwork.h"
#include "network/KxNetwork3.h"
#include "network/KxWgsNet.h"
#include "points/KxPointArray.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// A half circle is 200 gon, so multiplying an atan2 result in radians by this gives gon.
constexpr double kObsGonPerRadian = 200.0 / 3.14159265358979323846;
// Marks a direction slot that no record has filled. GetAzimuths tests against -999.0 rather than
// this exact value, so the comparison does not hang on floating-point equality.
constexpr double kObsPreset = -999.999;

/// The angle (gon) brought into the period nearest to the centre.
double ObsCyclic(double gon, double centre)
{
    // The result lies from centre - 200 up to, but not including, centre + 200. With centre 200,
    // -50 gon gives floor(-0.125) = -1 and so 350; with centre 0, 399 gon gives floor(1.4975) = 1
    // and so -1.
    return gon - 400.0 * std::floor((gon - centre + 200.0) / 400.0);
}

// Passing the x difference first to atan2 counts the angle from the y axis towards the x axis: a
// target straight along +x has bearing 100 gon. The result runs from 0 to below 400.
double ObsGridBearing(double xa, double ya, double xb, double yb)
{
    return ObsCyclic(std::atan2(xb - xa, yb - ya) * kObsGonPerRadian, 200.0);
}

/// Running weighted means of values with standard errors (weights 1/sigma^2; plain means without sigmas).
struct ObsMean
{
    double weighted = 0;
    double weights = 0;
    double plain = 0;
    int count = 0;
    // A value with a zero sigma enters only the plain sum, so it drops out of the mean as soon as
    // another value brings a weight. The sign of sigma is ignored.
    void Add(double value, double sigma)
    {
        const double s = std::abs(sigma);
        if (s > 0) {
            weighted += value / (s * s);
            weights += 1.0 / (s * s);
        }
        plain += value;
        ++count;
    }
    // Needs at least one Add, since an empty mean would divide zero by zero; callers test count
    // first. Values 10 with sigma 1 and 13 with sigma 2 weigh 1 and 0.25, giving 13.25 / 1.25 =
    // 10.6.
    double Value() const { return weights > 0 ? weighted / weights : plain / count; }
    // Zero stands for "no standard error known", the same meaning a zero sigma has in Add.
    double Sigma() const { return weights > 0 ? 1.0 / std::sqrt(weights) : 0.0; }
};
} // namespace

// Gives null both without a network and for a planned one, so one test in a query covers both. The
// pointer is borrowed from m_network and ends with it.
const KxNetwork* KxNetFacade::Observed() const
{
    return m_network && m_network->IsMeasured() ? m_network.get() : nullptr;
}

// Reads the project's point array, not the network, and therefore answers without a network too.
std::uint32_t KxNetFacade::GetPoint(std::int64_t index, double* x, double* y, double* z) const
{
    KxPointArray* points = m_project.GetPointArray();
    return points ? points->GetPoint(index, x, y, z) : 0;
}

std::int64_t KxNetFacade::GetPointCount() const
{
    KxPointArray* points = m_project.GetPointArray();
    return points ? points->NetSubset().GetCount() : 0;
}

// Flag bit 1 asks for one mean instead of single values, flag bit 2 admits records observed from
// the far end. Returns how many values were written. The indices a and b are zero-based and are
// left as passed in when the first checks fail.
int KxNetFacade::PairValues(int kind, const QString& from, const QString& to, double* values, int capacity,
                            double* sigmas, int* reversed, unsigned flags, std::int64_t* a, std::int64_t* b) const
{
    const KxNetwork* network = Observed();
    if (!network || !network->HasObsType(kind) || !values || capacity < 1)
        return 0;
    // Net indices count from 0 while the records number their points from 1, hence the + 1
    // wherever an index meets r.from or r.to.
    network->FindNetIndices(from, to, *a, *b);
    if (*a < 0 || *b < 0)
        return 0;
    ObsMean mean;
    int written = 0;
    for (const std::int64_t i : network->PairIndex().Between(kind, *a + 1, *b + 1)) {
        const KxNetObs& r = network->GetObs(i);
        const bool forward = r.from == *a + 1 && r.to == *b + 1;
        if (!forward && !(flags & 2))
            continue;
        // A height difference observed from b to a changes sign to fit the asked direction: 1.25
        // becomes -1.25. A distance is the same both ways and keeps its value.
        const double value = forward || kind != kxNetHeight ? r.value : -r.value;
        // The mean takes in the matching records regardless of capacity; the limit below applies
        // to single values.
        if (flags & 1) {
            mean.Add(value, r.sigma);
            continue;
        }
        if (written >= capacity)
            break;
        values[written] = value;
        if (sigmas) sigmas[written] = std::abs(r.sigma);
        if (reversed) reversed[written] = forward ? 0 : 1;
        ++written;
    }
    if (!(flags & 1))
        return written;
    if (mean.count == 0)
        return 0;
    values[0] = mean.Value();
    if (sigmas) sigmas[0] = mean.Sigma();
    // The mean is already turned into the asked direction, so it is reported as not reversed.
    if (reversed) reversed[0] = 0;
    return 1;
}

int KxNetFacade::GetHzDist(const QString& from, const QString& to, double* values, int capacity, double* sigmas,
                           int* reversed, unsigned flags, int reduce) const
{
    std::int64_t a = -1;
    std::int64_t b = -1;
    // A positive n also means that both names were found, so a and b are usable for the reduction,
    // which overwrites the values in place.
    const int n = PairValues(kxNetDistance, from, to, values, capacity, sigmas, reversed, flags, &a, &b);
    // The geodetic library reduces its own distances into the projection alike (toGrid 1).
    if (n > 0 && reduce)
        ReduceHzDist(a, b, values, n, 1);
    return n;
}

int KxNetFacade::GetHeight(const QString& from, const QString& to, double* values, int capacity, double* sigmas,
                           int* reversed, unsigned flags) const
{
    std::int64_t a = -1;
    std::int64_t b = -1;
    return PairValues(kxNetHeight, from, to, values, capacity, sigmas, reversed, flags, &a, &b);
}

// Finds how far the reduction turns a direction by reducing the bearing computed from coordinates
// and returning the difference. Takes zero-based net indices and reads m_network unchecked, so
// callers must have made sure there is one.
double KxNetFacade::BearingCorrection(std::int64_t station, std::int64_t target) const
{
    double xa = 0, ya = 0, za = 0, xb = 0, yb = 0, zb = 0;
    m_network->GetNetPointCoords(station, &xa, &ya, &za);
    m_network->GetNetPointCoords(target, &xb, &yb, &zb);
    const double t = ObsGridBearing(xa, ya, xb, yb);
    double r = t;
    // Without a usable datum the correction is zero and the observed direction stays as it is.
    if (!ReduceBearing(station, target, r, 1))
        return 0.0;
    // Centre 0 keeps the difference small across the zero direction: t = 399.999 and r = 0.001
    // differ by -399.998, which becomes 0.002.
    return ObsCyclic(r - t, 0.0);
}

// Answers from the first set of the station that contains the whole list of targets, never mixing
// sets, because directions of different sets need not share an orientation. Both arrays need room
// for as many entries as targets; after a return of 0 they may hold presets or values of an
// incomplete set.
int KxNetFacade::GetAzimuths(const QString& station, const QStringList& targets, double* directions, double* sigmas,
                             int reduce) const
{
    const KxNetwork* network = Observed();
    if (!network || !directions)
        return 0;
    const std::int64_t s = network->FindNetIndex(station);
    if (s < 0)
        return 0;
    // Unknown names keep their place with a negative index, so wanted stays parallel to targets.
    // Such an entry matches no record and makes the query fail.
    std::vector<std::int64_t> wanted;
    for (const QString& name : targets)
        wanted.push_back(network->FindNetIndex(name));
    const qsizetype n = targets.size();
    for (const std::int64_t set : network->PairIndex().SetsOf(s + 1)) {
        // Presetting again for each set keeps values of a previous, incomplete set from making
        // this one look complete.
        for (qsizetype k = 0; k < n; ++k) {
            directions[k] = kObsPreset;
            if (sigmas) sigmas[k] = kObsPreset;
        }
        std::int64_t size = 0;
        const std::int64_t start = network->GetSetStart(set, &size);
        for (std::int64_t i = start; i < start + size; ++i) {
            const KxNetObs& r = network->GetObs(i);
            // The loop runs on after a match, so a name given twice gets its direction in both
            // slots. If a set holds a target twice, the later record wins.
            for (qsizetype k = 0; k < n; ++k) {
                if (wanted[static_cast<std::size_t>(k)] < 0 || wanted[static_cast<std::size_t>(k)] + 1 != r.to)
                    continue;
                directions[k] = r.value;
                if (sigmas) sigmas[k] = std::abs(r.sigma);
            }
        }
        bool complete = true;
        for (qsizetype k = 0; k < n; ++k)
            complete = complete && directions[k] >= -999.0;
        if (!complete)
            continue;
        // The corrections wait until the set is known to be complete, since they would otherwise
        // shift the presets that the test relies on.
        for (qsizetype k = 0; reduce && k < n; ++k)
            directions[k] += BearingCorrection(s, wanted[static_cast<std::size_t>(k)]);
        return 1;
    }
    return 0;
}

// Takes the station's largest set instead of matching a target list, and appends to the vectors
// without clearing them.
std::int64_t KxNetFacade::GetAzimuths(const QString& station, std::vector<std::int64_t>& targets,
                                      std::vector<double>& directions, std::vector<double>* sigmas, int reduce) const
{
    const KxNetwork* network = Observed();
    if (!network)
        return 0;
    const std::int64_t s = network->FindNetIndex(station);
    std::int64_t best = -1;
    std::int64_t bestSize = 0;
    for (const std::int64_t set : network->PairIndex().SetsOf(s + 1)) {
        std::int64_t size = 0;
        network->GetSetStart(set, &size);
        // The strict comparison lets the first of equally large sets win and passes over empty
        // ones.
        if (size > bestSize) {
            best = set;
            bestSize = size;
        }
    }
    if (s < 0 || best < 0)
        return 0;
    const std::int64_t start = network->GetSetStart(best, nullptr);
    for (std::int64_t i = start; i < start + bestSize; ++i) {
        const KxNetObs& r = network->GetObs(i);
        // The caller gets the index from GetPointIndex, while the correction below works with the
        // net index r.to - 1.
        targets.push_back(network->GetPointIndex(r.to - 1));
        directions.push_back(r.value + (reduce ? BearingCorrection(s, r.to - 1) : 0.0));
        if (sigmas) sigmas->push_back(std::abs(r.sigma));
    }
    return static_cast<std::int64_t>(targets.size());
}

// Adds a set's orientation to the direction observed in it, and takes the first record to the
// target whose set has an orientation. Directions observed from the target back are not used.
int KxNetFacade::GetBearing(const QString& from, const QString& to, double* bearing, double* sigma,
                            int reduce) const
{
    const KxNetwork* network = Observed();
    if (!network || !bearing || !network->HasObsType(kxNetDirection))
        return 0;
    const std::int64_t a = network->FindNetIndex(from);
    const std::int64_t b = network->FindNetIndex(to);
    if (a < 0 || b < 0)
        return 0;
    for (const std::int64_t set : network->PairIndex().SetsOf(a + 1)) {
        std::int64_t size = 0;
        const std::int64_t start = network->GetSetStart(set, &size);
        for (std::int64_t i = start; i < start + size; ++i) {
            const KxNetObs& r = network->GetObs(i);
            double orientation = 0;
            if (r.to != b + 1 || !network->GetSetOrientation(set, orientation))
                continue;
            // Brings the sum back into the circle: orientation 350 plus direction 80 is 430 and
            // becomes 30 gon. If the reduction below fails, t keeps this unreduced value.
            double t = ObsCyclic(orientation + r.value, 200.0);
            if (reduce)
                ReduceBearing(a, b, t, 1);
            *bearing = t;
            if (sigma) *sigma = std::abs(r.sigma);
            return 1;
        }
    }
    return 0;
}

// A baseline takes three consecutive records, one per component, and Between yields the index of
// the first. Components are averaged separately with their own sigmas. On a return of 0, xyz is
// untouched.
int KxNetFacade::GetBaseline(const QString& from, const QString& to, double xyz[3], int local, int withGeoid) const
{
    const KxNetwork* network = Observed();
    std::int64_t records = 0;
    if (network)
        network->GetObsBlock(kxNetBaseline, &records);
    if (!network || network->GetType() != KxNetwork::kSpatial || records < 3)
        return 0;
    const std::int64_t a = network->FindNetIndex(from);
    const std::int64_t b = network->FindNetIndex(to);
    if (a < 0 || b < 0)
        return 0;
    ObsMean mean[3];
    for (const std::int64_t i : network->PairIndex().Between(kxNetBaseline, a + 1, b + 1)) {
        // A baseline observed from the other end is the same vector turned round, so its three
        // components change sign together.
        const double sign = network->GetObs(i).from == a + 1 ? 1.0 : -1.0;
        for (int k = 0; k < 3; ++k)
            mean[k].Add(sign * network->GetObs(i + k).value, network->GetObs(i + k).sigma);
    }
    if (mean[0].count == 0)
        return 0;
    double wgs[3] = {mean[0].Value(), mean[1].Value(), mean[2].Value()};
    // A nonzero local hands out the averaged components as they are, without needing a datum.
    if (local) {
        std::copy(wgs, wgs + 3, xyz);
        return 1;
    }
    // The conversion depends on where the baseline starts, so the from point is first taken from
    // its grid coordinates to WGS.
    const KxDatum* datum = m_project.GetDatum();
    double grid[3] = {};
    network->GetNetPointCoords(a, &grid[0], &grid[1], &grid[2]);
    double start[3] = {};
    double out[3] = {};
    if (!datum || !datum->TerrestrialToWgs(grid[0], grid[1], grid[2], start, withGeoid) ||
        !datum->WgsToLocalBaseline(start, wgs, out, withGeoid))
        return 0;
    std::copy(out, out + 3, xyz);
    return 1;
}

// A vertical network reports 0 whatever its own flag says.
int KxNetFacade::IsObsReduced() const
{
    return m_network && m_network->GetType() != KxNetwork::kVertical && m_network->IsReduced() ? 1 : 0;
}

// Replaces the values in place, using one point and bearing for the whole list. On a return of 0
// they are unchanged.
int KxNetFacade::ReduceHzDist(std::int64_t station, std::int64_t target, double* values, int count, int toGrid) const
{
    KxDatum* datum = m_project.GetDatum();
    if (!m_network || count <= 0 || !values || !datum || !datum->IsValid(1))
        return 0;
    double xa = 0, ya = 0, za = 0, xb = 0, yb = 0, zb = 0;
    const std::uint32_t va = m_network->GetNetPointCoords(station, &xa, &ya, &za);
    const std::uint32_t vb = m_network->GetNetPointCoords(target, &xb, &yb, &zb);
    const bool ha = (va & KxPointArray::kHeight) != 0;
    const bool hb = (vb & KxPointArray::kHeight) != 0;
    // Heights 120 and 80 give 100; if only one end has a height, that one is used, and the datum's
    // site level stands in when neither has.
    const double height = ha && hb ? (za + zb) / 2 : ha ? za : hb ? zb : datum->GetSiteLevel();
    const double middle[3] = {(xa + xb) / 2, (ya + yb) / 2, height};
    const double bearing = ObsGridBearing(xa, ya, xb, yb);
    for (int k = 0; k < count; ++k)
        values[k] = datum->ReduceDist(middle, values[k], bearing, toGrid);
    return 1;
}

// Evaluates the reduction at the station, not at the middle as for distances, with the length
// taken from coordinates. The bearing is unchanged on a return of 0.
int KxNetFacade::ReduceBearing(std::int64_t station, std::int64_t target, double& bearing, int toGrid) const
{
    KxDatum* datum = m_project.GetDatum();
    if (!m_network || !datum || !datum->IsValid(1))
        return 0;
    double xa = 0, ya = 0, za = 0, xb = 0, yb = 0, zb = 0;
    m_network->GetNetPointCoords(station, &xa, &ya, &za);
    m_network->GetNetPointCoords(target, &xb, &yb, &zb);
    const double at[3] = {xa, ya, za};
    bearing = datum->ReduceBearing(at, bearing, std::hypot(xb - xa, yb - ya), toGrid);
    return 1;
}

// ---- GNSS point sets -----------------------------------------------------------------------------------------------

int KxNetFacade::BuildWgsNet(KxPointArray& points)
{
    // The cast gives null for a missing network as well as for one of another class, so one test
    // handles both.
    auto* spatial = dynamic_cast<KxNetwork3*>(m_network.get());
    if (!CanBuildWgs() || !spatial) return 0;
    return spatial->BuildWgsPoints(points);
}

int KxNetFacade::AdjustWgsNet(KxPointArray& points, const std::vector<KxNetObs>& baselines, int* passes)
{
    // Adjusts in a network of its own that ends with the call; m_network is not used here.
    KxWgsNet network(m_project, Services());
    return network.AdjustPoints(points, baselines, passes);
}
