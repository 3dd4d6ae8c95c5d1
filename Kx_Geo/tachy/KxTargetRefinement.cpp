// KxTargetRefinement: one target's E and dH refined by weighted least squares. Each pass sets up one
// observation equation per reading (slope and horizontal distances, zenith angles, height differences) at the
// current values and solves the normal equations for the change; the final pass only checks the residuals.

#include "tachy/KxTargetRefinement.h"

#include "obs/KxObsSet.h"
#include "tachy/KxTachyTexts.h"

#include <cmath>

namespace kxtargetrefinement
{
// Passes 1 to 30 can end the iteration by a small change; pass 31 always falls back, so with the
// final check at most 32 sets of equations are built.
constexpr int kMaxPasses = 31;
} // namespace kxtargetrefinement

void KxTargetRefinement::Normals::Add(const KxObservationRow& row)
{
    // The factor 1e-4 cancels in the solution, where only the ratio of the sigmas counts: 0.01
    // gives weight 1, 0.02 gives 0.25. It does scale the sums that Solve compares with 1e-8.
    const double w = 1e-4 / (row.sigma * row.sigma);
    n[0] += w * row.dE * row.dE;
    n[1] += w * row.dE * row.dH;
    n[2] += w * row.dH * row.dH;
    rE += w * row.dE * row.residual;
    rH += w * row.dH * row.residual;
}

// The e and dh of the result are copied twice: one pair moves with the passes, the other stays as
// the fallback. Target, readings and result are held by reference and must outlive this object.
KxTargetRefinement::KxTargetRefinement(const KxTargetEstimation& estimation, const QString& target,
                                       KxTargetReadings& r, KxTargetResult& result)
    : m_estimation(estimation), m_target(target), m_r(r), m_result(result), m_e(result.e), m_dh(result.dh),
      m_firstE(result.e), m_firstDH(result.dh)
{
}

void KxTargetRefinement::Warn(unsigned id) const
{
    kxtachy::Report(m_estimation.m_reports, 2, kxtachy::RawModule(), id, m_estimation.m_station, m_target.trimmed());
}

template <class A>
void KxTargetRefinement::Warn(unsigned id, const A& value) const
{
    kxtachy::Report(m_estimation.m_reports, 2, kxtachy::RawModule(), id, m_estimation.m_station, m_target.trimmed(),
                    value);
}

void KxTargetRefinement::Iterate()
{
    for (int pass = 1;; ++pass) {
        Normals normals;
        AddReadings(normals);
        // Leaving before Solve keeps E and dH at the values to which the residuals, warnings and
        // sums of the final pass belong.
        if (m_final)
            break;
        Solve(normals, pass);
    }
    m_result.e = m_e;
    m_result.dh = m_dh;
}

void KxTargetRefinement::AddReadings(Normals& normals)
{
    const double radius = m_estimation.m_radius;
    for (size_t i = 0; i < m_r.Size(); ++i) {
        const int kind = m_r.codes[i] / 10000;
        const KxReadingTerms t = m_estimation.GetReadingTerms(m_r.codes[i], m_r.ih[i], m_r.th[i]);
        // SetHeightSigma takes the instrument's sigmas from here, so those of the last reading
        // count.
        m_last = t;
        const double dist = m_r.dist[i];
        if ((kind == 2 || kind == 3 || kind == 8) && dist >= 1e-8) {
            // These slots must already hold the corrections in mm, so ApproximateTarget comes
            // first: 100 m with 3 and -1 mm gives 100.002 m.
            const double observed = dist + (m_r.temp[i] + m_r.press[i]) / 1000;
            const int type = kind == 8 ? KxTargetEstimation::kReverseSlope : KxTargetEstimation::kSlope;
            const KxObservationRow row = KxTargetEstimation::EvalObservation(m_e, m_dh, 0, t, observed, type, radius);
            AddDistance(normals, row);
            if (m_final)
                m_r.k[i] = (m_e - observed + row.residual) * 1000;
        } else if ((kind == 1 || kind == 5 || kind == 6) && dist >= 1e-8) {
            AddDistance(normals, KxTargetEstimation::EvalObservation(m_e, m_dh, 0, t, dist,
                                                                     KxTargetEstimation::kHorizontal, radius));
        }
        // Not an else of the distances, because one reading can give two equations: kinds 2 and 8
        // a slope distance and a zenith angle, kind 5 a horizontal distance and a height
        // difference.
        if (kind == 2 || kind == 4)
            AddZenith(normals, i, t, KxTargetEstimation::kZenith);
        else if (kind == 8 || kind == 9)
            AddZenith(normals, i, t, KxTargetEstimation::kReverseZenith);
        else if (kind == 5 || kind == 7)
            AddHeight(normals, i, t);
    }
}

void KxTargetRefinement::AddDistance(Normals& normals, const KxObservationRow& row)
{
    if (m_final) {
        if (std::fabs(row.residual) > 20 * row.sigma && !m_distanceWarned) {
            Warn(24114u, std::fabs(row.residual));
            m_distanceWarned = true;
        }
        // The factors 100 and 1e-4 differ by 1e6, which turns square metres into square
        // millimetres in SetDistanceSigma: a single residual of 0.003 m gives 3 mm.
        m_sumV += 100 * row.residual * row.residual / (row.sigma * row.sigma);
        m_sumP += 1e-4 / (row.sigma * row.sigma);
    }
    normals.Add(row);
}

void KxTargetRefinement::AddZenith(Normals& normals, size_t i, const KxReadingTerms& t, int type)
{
    // An angle below the tolerance counts as not measured and adds no equation; the raw value is
    // tested, before its index correction.
    if (m_r.v[i] < m_estimation.m_tolerances.angle)
        return;
    // The index correction goes on before the folding: 299.990 with 0.002 becomes 400 - 299.992 =
    // 100.008 gon.
    const double observed = KxTargetEstimation::FaceOne(m_r.v[i] + t.instrumentValues[KxInstrument::kIndex]);
    const KxObservationRow row =
        KxTargetEstimation::EvalObservation(m_e, m_dh, m_r.k[i], t, observed, type, m_estimation.m_radius);
    // AddHeight shares this flag, so a target gets at most one warning from the two methods.
    if (m_final && std::fabs(row.residual) > 20 * row.sigma && !m_heightWarned) {
        Warn(24112u, QString::number(row.residual, 'f', 4));
        m_heightWarned = true;
    }
    normals.Add(row);
}

void KxTargetRefinement::AddHeight(Normals& normals, size_t i, const KxReadingTerms& t)
{
    // Instrument and target heights refer the reading to the ground marks: 1.5 + 2.0 - 1.3 = 2.2
    // m.
    const KxObservationRow row = KxTargetEstimation::EvalObservation(
        m_e, m_dh, 0, t, t.ih1 + m_r.v[i] - t.th1, KxTargetEstimation::kHeight, m_estimation.m_radius);
    if (m_final && std::fabs(row.residual) > 20 * row.sigma && !m_heightWarned) {
        Warn(24113u, std::fabs(row.residual));
        m_heightWarned = true;
    }
    normals.Add(row);
}

/// The change of the pass; a small one calls for the final pass, and so does the last pass, which falls back to
/// the first solution.
void KxTargetRefinement::Solve(Normals& normals, int pass)
{
    double deltaE = 0;
    double deltaH = 0;
    // For results 1 and 4 only one unknown is solved and the other keeps its first value; a sum
    // near zero gives no change.
    if (m_result.code == 1) {
        deltaE = std::fabs(normals.n[0]) > 1e-8 ? normals.rE / normals.n[0] : 0;
    } else if (m_result.code == 4) {
        deltaH = std::fabs(normals.n[2]) > 1e-8 ? normals.rH / normals.n[2] : 0;
    } else {
        // The inverse replaces the matrix in n: three packed cells, with one work cell behind
        // them.
        KxTargetEstimation::InvertPacked(normals.n, 6, 2, 1e-8);
        deltaE = normals.n[0] * normals.rE + normals.n[1] * normals.rH;
        deltaH = normals.n[1] * normals.rE + normals.n[2] * normals.rH;
    }
    m_e += deltaE;
    m_dh += deltaH;
    // The change is already applied when it is tested. One that is not a number fails the
    // comparison and so ends in the fallback.
    if (pass <= kxtargetrefinement::kMaxPasses - 1 &&
        std::hypot(deltaE, deltaH) < 0.3 * m_estimation.m_tolerances.distance) {
        m_final = true;
    } else if (pass == kxtargetrefinement::kMaxPasses) {
        Warn(24116u);
        m_e = m_firstE;
        m_dh = m_firstDH;
        // Iterate still writes the first E and dH into the result; only the code tells of the
        // failure.
        m_result.code = 0;
        m_final = true;
    }
}

void KxTargetRefinement::SetDistanceSigma()
{
    // The sums are filled in the final pass, so Iterate has to run before; without distances the
    // sigma is 0.
    if (m_result.code != 4)
        m_result.sigmaE = m_sumP > 0 ? std::sqrt(m_sumV / m_sumP) : 0;
}

bool KxTargetRefinement::FallBackToHorizontal()
{
    // A distance warning opens this way as well as one about heights.
    if (!m_distanceWarned && !m_heightWarned)
        return false;
    KxObsSet horizontal;
    for (size_t i = 0; i < m_r.Size(); ++i) {
        const int kind = m_r.codes[i] / 10000;
        if ((kind == 1 || kind == 5 || kind == 6) && m_r.dist[i] > 1e-8)
            horizontal.Add(m_r.dist[i], 1);
    }
    if (horizontal.GetCount() == 0)
        return false;
    Warn(24115u);
    m_result.e = horizontal.GetMean();
    m_result.sigmaE = horizontal.GetMeanSigma() * 1000;
    m_result.code = 1;
    return true;
}

void KxTargetRefinement::SetHeightSigma()
{
    if (m_result.code == 4) {
        m_result.sigmaDH = 10;
    } else if (m_result.code == 5) {
        // Zenith angle of the line between the marks: with dH = 0 the cosine vanishes and the
        // angular part alone remains.
        const double a = std::atan2(m_result.e, m_result.dh);
        const KxInstrument::Values& v = m_last.instrumentValues;
        const double angular = std::sin(a) * v[KxInstrument::kSigVt] * m_result.e / kxtachy::kRho;
        const double linear =
            std::cos(a) * (v[KxInstrument::kSigma2] * m_result.e / 1000 + v[KxInstrument::kSigma1]);
        m_result.sigmaDH = std::sqrt(angular * angular + linear * linear);
    }
}
