/*
 * Estimates the horizontal distance and height difference from a station to one target out of
 * mixed readings: slope and horizontal distances, zenith angles and height differences.
 * EstimateTarget first calls ApproximateTarget, which solves for starting values in closed form
 * and turns the weather of each slope distance into corrections, and then hands both to
 * KxTargetRefinement; targets with zenith angles alone take a separate path. GetReadingTerms and
 * EvalObservation give the heights and the linearised equation of one reading, and InvertPacked
 * inverts a packed symmetric matrix.
 */
#include "tachy/KxTargetEstimation.h"

#include "app/KxReports.h"
#include "obs/KxObsSet.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxTachyTexts.h"
#include "tachy/KxTargetRefinement.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
constexpr double kEstRho = kxtachy::kRho;
} // namespace

void KxTargetReadings::Clear()
{
    codes.clear();
    for (std::vector<double>* a : {&ih, &th, &temp, &press, &dist, &v, &k})
        a->clear();
}

// Appends to all eight arrays together, so that index i means the same reading in each; the loops
// below rely on that.
void KxTargetReadings::Add(int code, double ihValue, double thValue, double tempValue, double pressValue,
                           double distValue, double vValue, double kValue)
{
    codes.push_back(code);
    ih.push_back(ihValue);
    th.push_back(thValue);
    temp.push_back(tempValue);
    press.push_back(pressValue);
    dist.push_back(distValue);
    v.push_back(vValue);
    k.push_back(kValue);
}

KxTargetEstimation::KxTargetEstimation(KxInstruments& instruments, KxPrisms& prisms, KxReports& reports,
                                       const QString& station, double earthRadius,
                                       const KxRawTolerances& tolerances)
    : m_instruments(instruments), m_prisms(prisms), m_reports(reports), m_station(station.trimmed()),
      m_radius(earthRadius), m_tolerances(tolerances)
{
}

KxTargetEstimation::KxTargetEstimation(KxInstruments& instruments, KxPrisms& prisms, KxReports& reports,
                                       const QString& station, double earthRadius)
    : KxTargetEstimation(instruments, prisms, reports, station, earthRadius, KxRawTolerances::Standard())
{
}

// Takes metres and returns the millimetres to add. With 500 m, 2 mm/km, an additive constant of 3
// mm and a short-range constant of 1 mm*km it gives 1 + 3 + 2 = 6 mm before the cyclic part and
// the prism constant.
double KxTargetEstimation::GetDistanceCorrection(const KxInstrument::Values& instrument, double prismAdd,
                                                 double distance)
{
    if (distance <= 0.001)
        return 0;
    double c = distance * instrument[KxInstrument::kPpm] / 1000 + instrument[KxInstrument::kAdd];
    // The short-range term grows without bound as the distance shrinks: a distance under 0.1 m gets none.
    if (distance >= 0.1)
        c += instrument[KxInstrument::kCorr] * 1000 / distance;
    const double wave = instrument[KxInstrument::kWave];
    // A wave length of zero means no cyclic part; without this test the loop below would not end.
    // The loop brings the distance into one wave: 23 m at a wave of 10 m leaves b = 3 and phi =
    // 1.885.
    if (wave > 0.0001) {
        double b = distance;
        while (b > wave)
            b -= wave;
        const double phi = b * 6.28318531 / wave;
        c += instrument[KxInstrument::kCyc11] * std::sin(phi) + instrument[KxInstrument::kCyc21] * std::cos(phi) +
             instrument[KxInstrument::kCyc12] * std::sin(2 * phi) + instrument[KxInstrument::kCyc22] * std::cos(2 * phi);
    }
    return c + prismAdd;
}

double KxTargetEstimation::GetMeteoCorrection(const KxInstrument::Values& instrument, double temp, double press,
                                              double distance)
{
    const double bbi = instrument[KxInstrument::kBbi];
    // Readings without weather carry -999 degrees and 0 hPa, fall under these limits and get no
    // correction.
    if (distance <= 0.001 || temp <= -200 || press <= 100 || bbi <= 0.001)
        return 0;
    // With a BBI of 275, 1000 hPa and 26.8 degrees this is 275.4 - 265 = 10.4 ppm, so 500 m gets
    // 5.2 mm.
    return (bbi + 0.4 - 79.5 * press / (temp + 273.2)) * distance / 1000;
}

// Splits the code by decimal places: 20512 is kind 2, instrument 5, prism 12. Heights come in as
// mm and leave as m; ih1 and th1 serve zenith angles, ih2 and th2 slope distances.
KxReadingTerms KxTargetEstimation::GetReadingTerms(int code, double ih, double th) const
{
    KxReadingTerms t;
    t.kind = code / 10000;
    t.instrument = (code % 10000) / 100;
    t.prism = code % 100;
    m_instruments.GetInstrumentValues(t.instrument, t.instrumentValues);
    m_prisms.GetPrismValues(t.prism, t.prismValues);
    // For a rod both target heights become 0 whatever th says, and ec keeps only the instrument's
    // part.
    const bool rod = t.prismValues[4] >= 2;
    const double t1 = rod ? 0 : t.prismValues[1];
    const double t2 = rod ? 0 : t.prismValues[2];
    const double t3 = rod ? 0 : t.prismValues[3];
    t.ih1 = (t.instrumentValues[KxInstrument::kH1] + ih) / 1000;
    t.ih2 = (t.instrumentValues[KxInstrument::kH2] + ih) / 1000;
    t.th1 = rod ? 0 : (t1 + th) / 1000;
    t.th2 = rod ? 0 : (t2 + th) / 1000;
    t.ec = (t3 - t.instrumentValues[KxInstrument::kH3]) / 1000;
    return t;
}

// A negative type is a reading taken from the target back to the station, so the height difference
// enters with its sign changed. Zenith rows are in gon and the others in metres; rows can be
// combined only after weighting by sigma.
KxObservationRow KxTargetEstimation::EvalObservation(double e, double dh, double k, const KxReadingTerms& terms,
                                                     double observed, int type, double radius)
{
    const double s = type < 0 ? -1 : 1;
    const double t = s * dh;
    const double u = t / 2;
    // Used for sigma alone: without a distance yet, the weights are those of 1000 m, which avoids
    // a division by zero. A zenith angle then has 1.6 / 1000 = 0.0016 gon.
    const double ePrime = e < 0.001 ? 1000 : e;
    const double r = radius;
    KxObservationRow row;
    switch (std::abs(type)) {
    case kSlope: {
        const double h1 = terms.ih2 - u;
        const double h2 = u + terms.th2;
        const double delta = terms.th2 - terms.ih2 + t;
        const double heights = terms.ih2 + terms.th2;
        // A lateral offset of the prism against the distance meter lengthens the distance: + EC^2.
        const double s2 = e * e + delta * delta + e * e * heights / r + e * e * h1 * h2 / (r * r) +
                          terms.ec * terms.ec - e * e * e * e * (1 + heights / r) / (12 * r * r);
        const double slope = std::sqrt(std::max(s2, 0.0));
        row.dE = slope > 0 ? e / slope : 1;
        row.dH = slope > 0 ? s * delta / slope : 0;
        row.computed = slope;
        row.sigma = 0.01 + 1e-5 * ePrime;
        break;
    }
    case kZenith: {
        const double delta = terms.th1 - terms.ih1 + t;
        const double d2 = delta * delta + e * e;
        row.dE = d2 > 0 ? s * delta * kEstRho / d2 : 0;
        row.dH = d2 > 0 ? -s * e * kEstRho / d2 : 0;
        row.dK = -e / r * 0.5 * kEstRho;
        const double c = e / r;
        const double q = (e > 0 ? delta / e : 0) / ((u + terms.th1) / r + 1) - e / (2 * r) +
                         delta * e / (6 * r * r) - c * c * c / 24;
        // The last term is refraction, k times half the angle at the earth's centre: 1000 m with k
        // = 0.13 and a radius of 6371 km lowers the angle by about 0.00065 gon.
        row.computed = 100 - std::atan(q) * kEstRho - c * kEstRho * 0.5 * k;
        row.sigma = (0.8 + 8e-7 * ePrime * ePrime) / ePrime;
        break;
    }
    case kHorizontal:
        row.dE = 1;
        row.computed = e;
        row.sigma = 0.01 + 1e-5 * ePrime;
        break;
    // Height differences are expected in the forward sense; the sign of the type is not applied
    // here.
    default:
        row.dH = 1;
        row.computed = dh;
        row.sigma = 0.001 + 3e-4 * std::sqrt(ePrime);
        break;
    }
    row.residual = observed - row.computed;
    return row;
}

// Overwrites temp and press of the distance readings with the instrument and weather corrections
// in mm, so a second call on the same readings would take those for weather. The distances
// themselves stay uncorrected.
int KxTargetEstimation::ApproximateTarget(const QString& target, KxTargetReadings& r, double& e, double& dh)
{
    e = dh = 0;
    const double tol3 = m_tolerances.angle;
    int nS = 0, nE = 0, nZ = 0, nH = 0;
    double q = 0, d = 0, s2 = 0, cotSum = 0, sumE = 0, sumH = 0;
    KxReadingTerms terms;
    for (size_t i = 0; i < r.Size(); ++i) {
        const int kind = r.codes[i] / 10000;
        if (kind == 2 || kind == 3 || kind == 4 || kind == 8 || kind == 9)
            terms = GetReadingTerms(r.codes[i], r.ih[i], r.th[i]);
        const double dist = r.dist[i];
        if (kind == 2 || kind == 3 || kind == 8) {
            double icorr = GetDistanceCorrection(terms.instrumentValues, terms.prismValues[0], dist);
            double mcorr = GetMeteoCorrection(terms.instrumentValues, r.temp[i], r.press[i], dist);
            // A correction larger than the distance itself would make it meaningless, so it is
            // reported and both parts are dropped.
            if (std::fabs(icorr + mcorr) / 1000 > dist && dist > 0.001) {
                kxtachy::Report(m_reports, 2, kxtachy::RawModule(), 24152u, m_station, target.trimmed(),
                                     (icorr + mcorr) / 1000);
                icorr = mcorr = 0;
            }
            r.temp[i] = icorr;
            r.press[i] = mcorr;
            if (dist > 0.001) {
                ++nS;
                q += dist * dist - (terms.th2 - terms.ih2) * (terms.th2 - terms.ih2);
                d += kind == 8 ? terms.ih2 - terms.th2 : terms.th2 - terms.ih2;
            }
        } else if (kind == 1 || kind == 5 || kind == 6) {
            r.temp[i] = r.press[i] = 0;
            if (dist > 0.001) {
                ++nE;
                q += dist * dist;
                sumE += dist;
            }
        }
        if ((kind == 2 || kind == 4 || kind == 8 || kind == 9) && r.v[i] > tol3) {
            ++nZ;
            const double z = FaceOne(r.v[i]) / kEstRho;
            const double cot = 1 / std::tan(z);
            // Kinds 8 and 9 are seen from the target, so their height term and cotangent count
            // with the opposite sign.
            if (kind >= 8) {
                s2 += terms.ih1 - terms.th1;
                cotSum -= cot;
            } else {
                s2 += terms.th1 - terms.ih1;
                cotSum += cot;
            }
        }
        if (kind == 5 || kind == 7) {
            s2 -= r.v[i];
            ++nH;
            sumH += r.v[i];
        }
    }
    const int b = nE + nS;
    const int g = nZ + nH;
    // Averaging the height information gives dh = (e * cotSum - s2) / g; put into the summed
    // squares of the distances, this leaves a quadratic in e, with bb as half its linear
    // coefficient. A slope of 10 m at equal heights with a height difference of 6 m gives a = 1,
    // bb = 0, c = 36 - 100, hence e = 8 and dh = 6.
    if (b > 0 && g > 0) {
        const double a = static_cast<double>(g) * g * b + cotSum * cotSum * nS;
        const double bb = (g * d - s2 * nS) * cotSum;
        const double c = s2 * s2 * nS - 2 * g * d * s2 - static_cast<double>(g) * g * q;
        e = (std::sqrt(std::max(bb * bb - a * c, 0.0)) - bb) / a;
        dh = (e * cotSum - s2) / g;
        return 5;
    }
    // Reached only when distances or height information is missing: height differences give 4 and
    // their mean, horizontal distances give 1 and their mean.
    const int result = nH > 0 ? 4 + (nE > 0 ? 1 : 0) : (nE > 0 ? 1 : 0);
    if (result == 1 || result == 5)
        e = sumE / nE;
    if (result == 4 || result == 5)
        dh = sumH / nH;
    if (result != 0)
        return result;
    if (b > 0)
        kxtachy::Report(m_reports, 1, kxtachy::RawModule(), 24132u, m_station, target.trimmed());
    // 8 tells EstimateTarget that there are zenith angles but no distance; 0 means nothing can be
    // solved.
    return b == 0 && nZ > 0 ? 8 : 0;
}

KxTargetResult KxTargetEstimation::EstimateTarget(const QString& target, KxTargetReadings& r, int z100dh)
{
    KxTargetResult result;
    result.code = ApproximateTarget(target, r, result.e, result.dh);
    if (result.code == 0)
        return result;
    if (result.code == 8) {
        if (z100dh)
            TakeHorizontalSight(r, result);
        return result;
    }
    // The order matters: the height sigma is set last, and only if the refinement did not fall
    // back to a horizontal distance.
    KxTargetRefinement refinement(*this, target, r, result);
    refinement.Iterate();
    refinement.SetDistanceSigma();
    if (!refinement.FallBackToHorizontal())
        refinement.SetHeightSigma();
    return result;
}

void KxTargetEstimation::TakeHorizontalSight(const KxTargetReadings& r, KxTargetResult& result) const
{
    KxObsSet zeniths(400);
    KxObsSet heights;
    for (size_t i = 0; i < r.Size(); ++i) {
        const int kind = r.codes[i] / 10000;
        if (kind != 2 && kind != 4)
            continue;
        const KxReadingTerms t = GetReadingTerms(r.codes[i], r.ih[i], r.th[i]);
        zeniths.Add(FaceOne(r.v[i] + t.instrumentValues[KxInstrument::kIndex]), 1);
        heights.Add(t.ih1 - t.th1, 1);
    }
    if (zeniths.GetCount() > 0 && std::fabs(zeniths.GetMean() - 100) <= 0.001) {
        result.e = 0;
        result.dh = heights.GetMean();
        result.sigmaDH = 1;
    }
}

// Inverts in place a symmetric matrix stored as its lower triangle row by row, by Gauss-Jordan
// without row exchange. The triangle 4, 2, 2 becomes 0.5, -0.5, 1.
int KxTargetEstimation::InvertPacked(double* values, int length, int n, double tolerance)
{
    // The length asked for exceeds the triangle by n - 1 values: for n = 3 it is 8, not 6. On 2
    // the values are untouched.
    if (n < 1 || length < n * (n + 3) / 2 - 1)
        return 2;
    const auto at = [](int i, int j) { return i >= j ? i * (i + 1) / 2 + j : j * (j + 1) / 2 + i; };
    std::vector<double> full(static_cast<size_t>(n) * n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            full[i * n + j] = values[at(i, j)];
    const auto pack = [&] {
        for (int i = 0; i < n; ++i)
            for (int j = 0; j <= i; ++j)
                values[at(i, j)] = full[i * n + j];
    };
    for (int p = 0; p < n; ++p) {
        const double pivot = full[p * n + p];
        // On 1 the values hold a half-reduced matrix and can serve neither as input nor as
        // inverse.
        if (std::fabs(pivot) < tolerance) {
            pack();
            return 1;
        }
        // Gauss-Jordan step in place: the pivot row and column become those of the inverse.
        for (int i = 0; i < n; ++i) {
            if (i == p)
                continue;
            const double factor = full[i * n + p] / pivot;
            for (int j = 0; j < n; ++j)
                if (j != p)
                    full[i * n + j] -= factor * full[p * n + j];
            full[i * n + p] = -factor;
        }
        // The pivot row is divided only now, since the row updates above need it undivided: their
        // factor already contains the division.
        for (int j = 0; j < n; ++j)
            if (j != p)
                full[p * n + j] /= pivot;
        full[p * n + p] = 1 / pivot;
    }
    pack();
    return 0;
}
