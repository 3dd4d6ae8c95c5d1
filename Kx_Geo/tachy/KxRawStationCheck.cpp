// KxRawStation::CheckReadings: plausibility of a station's readings before the reduction - targets named like
// the station, two targets of one name, disagreeing repeated readings, two names for one point, distances that
// cannot be reduced and targets measured once among repeated ones. Warnings only; the readings are renamed
// where a target carries the station's name.

#include "tachy/KxRawStation.h"

#include "app/KxCoreServices.h"
#include "tachy/KxPrisms.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
/// The comparable values of one reading: horizontal distance (0 none), direction (-999 none), zenith (0 none).
struct CheckValues
{
    double a = 0;
    double t = -999;
    double b = 0;
    int agreements = 0;
};

bool DirectionsFit(double t1, double t2, double tolerance)
{
    double x = t2;
    return kxtachy::Fits(t1, x, 200, tolerance);
}

/// -miss when the two readings disagree, else the number of agreeing values; merges into `earlier` when asked.
int CompareCheckValues(CheckValues& earlier, const CheckValues& later, const KxRawParams& p, bool merge)
{
    const double p9 = p[KxRawParams::kTolEqualDist];
    const double p10 = p[KxRawParams::kTolEqualZenith];
    const double q = p[KxRawParams::kTolAngle100] + p[KxRawParams::kTolAngleDist];
    int miss = 0;
    int agree = 0;
    const bool distances = earlier.a > 0.001 && later.a > 0.001;
    const bool directions = earlier.t > -900 && later.t > -900;
    const bool zeniths = earlier.b > 0.001 && later.b > 0.001;
    if (distances) {
        const double d = std::fabs(earlier.a - later.a);
        miss += (d > 5 * p9) + (d > p9);
        agree += d <= p9;
    }
    if (directions)
        agree += DirectionsFit(earlier.t, later.t, q);
    if (zeniths) {
        const double d = std::fabs(earlier.b - later.b);
        agree += d <= 2 * p10;
        miss += (d > 9 * p10) + (d > 2 * p10);
    }
    const int result = miss > 0 ? -miss : agree;
    if (merge && result >= 0) {
        if (later.a > 0.001)
            earlier.a = later.a;
        if (later.t > -900)
            earlier.t = later.t;
        if (later.b > 0.001)
            earlier.b = later.b;
    }
    return result;
}
} // namespace

void KxRawStation::CheckReadings(int checkPairs)
{
    for (KxRawReading& r : m_readings) {
        if (r.Name16() != m_record.name)
            continue;
        const QString old = r.name;
        MakeUniqueName(r.name);
        for (KxObsTarget& t : m_record.targets)
            if (t.name == old)
                t.name = r.name;
        for (KxRawReading& other : m_readings)
            if (other.name == old)
                other.name = r.name;
        Warn(2, 24138u, r.name.left(16).trimmed());
    }
    int64_t slopes = 0;
    int64_t zeniths = 0;
    int64_t heights = 0;
    for (const KxRawReading& r : m_readings) {
        slopes += (r.Kind() == 2 || r.Kind() == 3) && r.dist > 0.01;
        zeniths += (r.Kind() == 2 || r.Kind() == 4) && r.v > 0.01;
        heights += r.Kind() == 5 || r.Kind() == 7;
    }
    const size_t n = m_readings.size();
    std::vector<CheckValues> values(n);
    for (size_t i = 0; i < n; ++i) {
        const KxRawReading& r = m_readings[i];
        if (r.Kind() == 2) {
            if (r.dist > 0.001) {
                const double z = r.v > 200 ? 400 - r.v : r.v;
                values[i].a = r.dist * std::sin(z / kxtachy::kRho);
            } else {
                for (size_t j = 0; j < i; ++j)
                    if (m_readings[j].name == r.name && values[j].a > 0)
                        values[i].a = values[j].a;
                for (size_t j = i + 1; j < n && values[i].a == 0; ++j) {
                    const KxRawReading& next = m_readings[j];
                    if (next.name == r.name && next.Kind() == 2 && next.dist > 0.001)
                        values[i].a = next.dist * std::sin((next.v > 200 ? 400 - next.v : next.v) / kxtachy::kRho);
                }
            }
        }
        if (r.Kind() == 2 || r.Kind() == 8)
            values[i].t = r.hz;
        if (r.Kind() == 2 || r.Kind() == 4) {
            // A face-II zenith angle is folded into face I before it is compared.
            const double z = r.v > 200 ? 400 - r.v : r.v;
            double b = z;
            if (r.Kind() == 2 && values[i].a > 1 && r.ih < kxtachy::kHeightGivenBelow &&
                r.th < kxtachy::kHeightGivenBelow) {
                const double u = (r.ih - r.th) * 0.001 / values[i].a;
                const double cot = 1 / std::tan(z / kxtachy::kRho);
                b = z - kxtachy::kRho * u / (cot * (u + cot) + 1);
            }
            values[i].b = r.v > 0.001 ? b : 0;
        }
        if (PrismCount(r.prism) > 0)
            continue;
        const double q = m_params[KxRawParams::kTolAngle100] + m_params[KxRawParams::kTolAngleDist];
        for (size_t j = 0; j < i; ++j) {
            if (m_readings[j].name != r.name)
                continue;
            CheckValues& earlier = values[j];
            if (earlier.a > 0.01 && values[i].a > 0.01 && earlier.t > -900 && values[i].t > -900 &&
                !DirectionsFit(earlier.t, values[i].t, q) &&
                std::fabs(earlier.a - values[i].a) > 5 * m_params[KxRawParams::kTolEqualDist])
                Warn(2, 24140u, r.name.left(16).trimmed());
            const int result = CompareCheckValues(earlier, values[i], m_params, true);
            if (result < -1)
                Warn(2, 24141u, r.name.left(16).trimmed());
            else if (result >= 0)
                ++earlier.agreements;
        }
    }
    if (checkPairs == 1) {
        std::vector<bool> done(n, false);
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j) {
                if (done[j] || m_readings[i].name == m_readings[j].name)
                    continue;
                CheckValues a = values[i];
                if (CompareCheckValues(a, values[j], m_params, false) > 2) {
                    const bool firstFewer = values[i].agreements <= values[j].agreements;
                    const QString one = m_readings[firstFewer ? i : j].name.left(16).trimmed();
                    const QString two = m_readings[firstFewer ? j : i].name.left(16).trimmed();
                    Warn(2, 24142u, one, two);
                    done[j] = true;
                }
            }
    }
    if (slopes > 0 && zeniths == 0 && heights == 0)
        Warn(2, 24139u, slopes);
    std::vector<std::pair<QString, int>> seen;
    for (const KxRawReading& r : m_readings) {
        auto it = std::find_if(seen.begin(), seen.end(), [&r](const auto& s) { return s.first == r.Name16(); });
        if (it == seen.end())
            seen.emplace_back(r.Name16(), 1);
        else
            ++it->second;
    }
    QStringList singles;
    int64_t repeated = 0;
    for (const auto& [name, count] : seen) {
        if (count == 1)
            singles << name.trimmed();
        else
            ++repeated;
    }
    if (repeated > 0 && !singles.isEmpty() && singles.size() < repeated)
        Warn(1, 24143u, repeated, static_cast<int64_t>(singles.size()), singles.join(QStringLiteral(", ")));
}

bool KxRawStation::IsEqualReading(const KxRawReading& a, const KxRawReading& b)
{
    KxCoreServices& core = KxCoreServices::Get();
    const double tolDistance = 0.9 * core.GetTolerance(2, 0);
    const double tolAngle = 1.5 * core.GetTolerance(3, 0);
    const double tolHeight = 0.9 * core.GetTolerance(4, 0);
    const auto bothOrNone = [](bool givenA, bool givenB, double x, double y, double tolerance) {
        return givenA != givenB ? false : !givenA || std::fabs(x - y) <= tolerance;
    };
    if (a.code != b.code || a.Name16() != b.Name16() || a.lineinfo.pObjType != b.lineinfo.pObjType ||
        a.lineinfo.attributes != b.lineinfo.attributes || a.lineinfo.lineCode != b.lineinfo.lineCode)
        return false;
    const double given = kxtachy::kHeightGivenBelow;
    if (!bothOrNone(a.ih < given, b.ih < given, a.ih, b.ih, 0.9) || a.instr != b.instr)
        return false;
    if (!bothOrNone(a.th < given, b.th < given, a.th, b.th, 0.9) || a.prism != b.prism ||
        std::fabs(a.ecc - b.ecc) > 0.9)
        return false;
    const int kind = a.Kind();
    if ((kind == 2 || kind == 3 || kind == 5 || kind == 6) &&
        !bothOrNone(a.dist > 0.00009, b.dist > 0.00009, a.dist, b.dist, tolDistance))
        return false;
    if ((kind == 2 || kind == 5 || kind == 8 || kind == 9) && std::fabs(a.hz - b.hz) > tolAngle)
        return false;
    const auto zenithGiven = [](double v) { return v > 0.5 && v < 400; };
    if ((kind == 2 || kind == 4) && !bothOrNone(zenithGiven(a.v), zenithGiven(b.v), a.v, b.v, tolAngle))
        return false;
    if ((kind == 5 || kind == 7) && std::fabs(a.v - b.v) > tolHeight)
        return false;
    return bothOrNone(a.time > 0.5, b.time > 0.5, a.time, b.time, 0.000694444) &&
           bothOrNone(a.temp > -200, b.temp > -200, a.temp, b.temp, 0.5) &&
           bothOrNone(a.press > 0.5, b.press > 0.5, a.press, b.press, 0.5);
}

bool KxRawStation::IsEqual(const KxRawStation& other) const
{
    if (m_record.name != other.m_record.name || m_info.pObjType != other.m_info.pObjType ||
        m_info.attributes != other.m_info.attributes || m_readings.size() != other.m_readings.size())
        return false;
    for (size_t i = 0; i < m_readings.size(); ++i)
        if (!IsEqualReading(m_readings[i], other.m_readings[i]))
            return false;
    return true;
}
