/*
 * Derives point accuracy and external reliability from the cofactors of an adjusted network. Error
 * ellipses come straight from cofactors, scaled by a unit-weight error and a confidence factor.
 * Reliability runs over the observations: each one's smallest detectable error is turned into
 * displacements of the points, and each point keeps the largest together with the number of the
 * observation causing it. A first pass finds the largest plan displacement with its bearing and
 * the height effect, a second the largest part across that bearing. The test levels must therefore
 * be set before the calculation, and listing comes last because it reads only the stored records.
 */
#include "adjust/KxNetReliability.h"

#include "adjust/KxNetAdjustTexts.h"
#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetDistributions.h"
#include "app/KxReports.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kxnetreliability
{
const QString kModule = QStringLiteral("Network");
// Gon per radian (200/π); dividing a bearing by it gives the argument for cos and sin, so 100 gon
// becomes 1.5708.
constexpr double kRho = 63.66197723;

bool Finite(double v)
{
    // Infinite is one exact marker value, so a figure counts as infinite only when kInfinite
    // itself was assigned to it.
    return v != KxNetReliability::kInfinite;
}

/// A new figure replaces the stored one when larger, or when infinite (the last observation that makes it
/// infinite keeps its number).
bool Replace(double& stored, std::int64_t& number, double value, std::int64_t observation)
{
    // An equal finite value does not replace, so among equals the first observation keeps its
    // number; an infinite value gets past this test whatever is stored.
    if (value <= stored && Finite(value)) return false;
    stored = value;
    number = observation;
    return true;
}
} // namespace kxnetreliability

KxNetReliability::KxNetReliability(const KxNetAdjustment& adjustment) : m_adjustment(adjustment) {}

// Both levels are in percent. They enter the figures through Delta0 during CalcReliability, while
// ListReliability prints the values held at listing time, so changing them in between makes the
// list's heading disagree with its figures.
void KxNetReliability::SetTestLevels(double alpha, double beta)
{
    m_alpha = alpha;
    m_beta = beta;
}

// A level of 0.1 or less switches the confidence factor off; posterior selects the unit-weight
// error estimated from the residuals.
void KxNetReliability::SetConfidence(double level, bool posterior)
{
    m_confidence = level;
    m_posterior = posterior;
}

// The estimated value is sqrt(pvv / f), for example 2 for pvv 12 and redundancy 3. Without
// measurements or without redundancy there is nothing to estimate from, and the a priori sigma0 is
// returned even when posterior is asked for.
double KxNetReliability::GetSigma0(bool posterior) const
{
    const KxNetInput& input = m_adjustment.Input();
    if (!posterior || !input.measured) return input.sigma0;
    const std::int64_t f = m_adjustment.GetRedundancy();
    return f > 0 ? std::sqrt(m_adjustment.GetPvv() / static_cast<double>(f)) : input.sigma0;
}

// Gives s, the unit-weight error that turns cofactors into standard deviations, and k, the extra
// factor for a two-dimensional confidence region. They stay separate because callers also need
// figures without the confidence factor.
void KxNetReliability::EllipseScale(double& s, double& k) const
{
    s = GetSigma0(m_posterior);
    k = 1;
    if (m_confidence <= 0.1) return;
    const std::int64_t f = m_adjustment.GetRedundancy();
    if (m_posterior && f > 0) {
        // An estimated variance calls for the Fisher distribution with 2 and f degrees of freedom;
        // the 2 under the root is the dimension of the ellipse.
        k = std::sqrt(2 * kxnet::FisherQuantile(2, f, m_confidence));
        return;
    }
    // Reached with the a priori error chosen, or with no redundancy to estimate one. The variance
    // then counts as known, which is what the chi-square quantile requires; a quantile of 5.99
    // gives k = 2.45.
    s = GetSigma0(false);
    k = std::sqrt(kxnet::ChiSquareQuantile(2, m_confidence));
}

double KxNetReliability::Delta0() const
{
    // With 10000 degrees of freedom Student's distribution is practically the normal one. Alpha is
    // halved for a two-sided test and beta is not: alpha 5 and beta 20 pass 0.025 and 0.2.
    return kxnet::StudentQuantile(10000, m_beta / 100) + kxnet::StudentQuantile(10000, m_alpha / 200);
}

// Record numbers count from 1, hence the - 1 on the table index. A coordinate without a control
// record, or with a sigma of magnitude 1e-6 or less, gives false.
bool KxNetReliability::IsControlled(std::int64_t slot) const
{
    const std::int64_t record = m_adjustment.Unknowns().FindControlRecord(slot);
    return record > 0 && std::fabs(m_adjustment.Input().obs[static_cast<std::size_t>(record - 1)].sigma) > 1e-6;
}

// Returns qxx, qxy and qyy of one point and also sets e.qxx and e.qyy, but only for coordinates
// that are unknowns, so a caller can tell a fixed coordinate from a cofactor of zero. An unknown
// number of 0 or less means the coordinate is not estimated.
std::array<double, 3> KxNetReliability::PlanCofactors(std::int64_t rx, std::int64_t ry, Ellipse& e,
                                                      std::vector<double>& column, KxFeedback& feedback) const
{
    // A coordinate that is not an unknown supplies a present 0 rather than an empty value, so it
    // does not force the slower column computation below.
    const std::optional<double> px = rx > 0 ? m_adjustment.PatternCofactor(rx, rx) : 0.0;
    const std::optional<double> pxy = rx > 0 && ry > 0 ? m_adjustment.PatternCofactor(rx, ry) : 0.0;
    const std::optional<double> py = ry > 0 ? m_adjustment.PatternCofactor(ry, ry) : 0.0;
    // This tests whether the values are present, not whether they are nonzero. One missing
    // cofactor sends all three to the column computation.
    if (px && pxy && py) {
        if (rx > 0) e.qxx = *px;
        if (ry > 0) e.qyy = *py;
        return {*px, *pxy, *py};
    }
    const KxNetSolution& solution = m_adjustment.Solution();
    std::array<double, 3> q{};
    // If the column cannot be computed, its cofactors stay 0 and e.qxx stays empty. The mixed term
    // is read from this column, so it has to be taken before the y column overwrites the buffer.
    if (rx > 0 && solution.ComputeCofactorColumn(rx, column, feedback)) {
        q[0] = column[static_cast<std::size_t>(rx)];
        q[1] = ry > 0 ? column[static_cast<std::size_t>(ry)] : 0;
        e.qxx = q[0];
    }
    if (ry > 0 && solution.ComputeCofactorColumn(ry, column, feedback)) {
        q[2] = column[static_cast<std::size_t>(ry)];
        e.qyy = q[2];
    }
    return q;
}

// Results are scaled by s only; callers apply k. In flags, 3 marks a plan ellipse and 4 a height
// error, and 0 means that nothing of the point was estimated. The column argument is a scratch
// buffer reused from point to point.
KxNetReliability::Ellipse KxNetReliability::PointEllipse(std::int64_t i, double s, std::vector<double>& column,
                                                         KxFeedback& feedback) const
{
    const KxNetUnknowns& unknowns = m_adjustment.Unknowns();
    const KxNetSolution& solution = m_adjustment.Solution();
    const std::int64_t d = m_adjustment.Input().dimension;
    Ellipse e;
    e.ellipse.point = i;
    if (d != 1) {
        // Slots count from 1, d per point, with the height last: point index 2 in three dimensions
        // has slots 7, 8 and 9, and in a pure height network slot 3.
        e.componentSlot[0] = d * i + 1;
        e.componentSlot[1] = d * i + 2;
        const std::int64_t rx = unknowns.UnknownOfSlot(e.componentSlot[0]);
        const std::int64_t ry = unknowns.UnknownOfSlot(e.componentSlot[1]);
        const auto [qxx, qxy, qyy] = PlanCofactors(rx, ry, e, column, feedback);
        if (rx > 0 || ry > 0) {
            // w is the difference of the two eigenvalues of the plan cofactor matrix. With qxx 5,
            // qyy 2 and qxy 2, w is 5 and the eigenvalues are (7 + 5) / 2 = 6 and (7 - 5) / 2 = 1.
            // The clamps to 0 below keep rounding in a nearly flat ellipse from giving the root a
            // negative argument.
            const double w = std::sqrt(4 * qxy * qxy + (qxx - qyy) * (qxx - qyy));
            e.ellipse.major = std::sqrt(std::max(0.0, qxx + qyy + w) / 2) * s;
            e.ellipse.minor = std::sqrt(std::max(0.0, qxx + qyy - w) / 2) * s;
            // The arguments are the sine and cosine parts of twice the bearing, counted from the y
            // axis towards x; hence the halving.
            e.ellipse.bearing = ArcTan(2 * qxy, qyy - qxx, KxAngleGon, 1) / 2;
            e.ellipse.flags = 3;
        }
    }
    if (d != 2) {
        e.componentSlot[2] = d * (i + 1);
        const std::int64_t rz = unknowns.UnknownOfSlot(e.componentSlot[2]);
        const std::optional<double> pz = rz > 0 ? m_adjustment.PatternCofactor(rz, rz) : std::nullopt;
        // The column is computed only when the pattern has no value, so the next line must read
        // from whichever source was used.
        if (pz || (rz > 0 && solution.ComputeCofactorColumn(rz, column, feedback))) {
            const double qzz = pz ? *pz : column[static_cast<std::size_t>(rz)];
            e.ellipse.heightError = std::sqrt(std::max(0.0, qzz)) * s;
            e.ellipse.flags |= 4;
        }
    }
    return e;
}

// Points without any estimated coordinate are left out, so an entry belongs to its point by the
// point field and not by its position. The factor k goes on the axes only; heightError keeps the
// plain scale s.
std::vector<KxNetPointEllipse> KxNetReliability::CalcEllipses(KxFeedback& feedback) const
{
    double s = 0, k = 1;
    EllipseScale(s, k);
    std::vector<KxNetPointEllipse> ellipses;
    std::vector<double> column;
    for (std::int64_t i = 0; i < m_adjustment.Input().PointCount(); ++i) {
        KxNetPointEllipse e = PointEllipse(i, s, column, feedback).ellipse;
        if (e.flags == 0) continue;
        e.major *= k;
        e.minor *= k;
        ellipses.push_back(e);
    }
    return ellipses;
}

// The axes and heightConfidence carry the confidence factor, while the sigmas of the single
// coordinates and the point error made from them do not.
KxNetPointAccuracy KxNetReliability::PointAccuracy(std::int64_t i, KxFeedback& feedback) const
{
    double s = 0, k = 1;
    EllipseScale(s, k);
    std::vector<double> column;
    const Ellipse e = PointEllipse(i, s, column, feedback);
    KxNetPointAccuracy a;
    if (e.ellipse.flags & 3) {
        a.bearing = e.ellipse.bearing;
        a.major = e.ellipse.major * k;
        a.minor = e.ellipse.minor * k;
        // Stays empty for a coordinate that was not estimated, which the point error below counts
        // as 0.
        if (e.qxx) a.eastSigma = std::sqrt(std::max(0.0, *e.qxx)) * s;
        if (e.qyy) a.northSigma = std::sqrt(std::max(0.0, *e.qyy)) * s;
        a.sigma = std::hypot(a.eastSigma.value_or(0), a.northSigma.value_or(0));
    }
    if (e.ellipse.flags & 4) {
        a.heightSigma = e.ellipse.heightError;
        a.heightConfidence = e.ellipse.heightError * k;
    }
    const int d = m_adjustment.Input().dimension;
    // With a fixed datum the flags follow the control records of the coordinates; in a free
    // network they follow membership in the datum points.
    if (!m_adjustment.IsFreeNetwork()) {
        a.eastFixed = e.componentSlot[0] > 0 && IsControlled(e.componentSlot[0]);
        a.northFixed = e.componentSlot[1] > 0 && IsControlled(e.componentSlot[1]);
        a.heightFixed = e.componentSlot[2] > 0 && IsControlled(e.componentSlot[2]);
        return a;
    }
    const std::vector<std::int64_t>* datum = m_adjustment.GetDatumPointList();
    // A null list means that all points carry the datum.
    const bool inDatum = !datum || std::find(datum->begin(), datum->end(), i) != datum->end();
    a.eastFixed = a.northFixed = inDatum && d != 1;
    a.heightFixed = inDatum && d != 2;
    return a;
}

void KxNetReliability::FreeReliability()
{
    m_points.clear();
    m_observations.clear();
}

// Returns false when the progress is refused; the point records then hold only part of the
// figures. True does not promise results, since CutOutliers may still drop the point records.
bool KxNetReliability::CalcReliability(KxFeedback& feedback)
{
    FreeReliability();
    if (!feedback.Progress(QStringLiteral("Zuverlässigkeitsrechtecke"))) return false;
    m_points.assign(static_cast<std::size_t>(m_adjustment.Input().PointCount()), KxNetPointReliability{});
    std::vector<std::optional<KxNetObsRow>> rows(m_adjustment.Input().obs.size());
    // Rows are filed under their table index. Records not visited stay empty, and RunPass passes
    // over them.
    m_adjustment.VisitBuiltRows([&rows](std::int64_t record, const KxNetObsRow& row, double) {
        rows[static_cast<std::size_t>(record)] = row;
        return true;
    });
    if (!RunPass(1, rows, feedback)) return false;
    // The second pass needs the final bearings of the first, so the two cannot be merged. A pure
    // height network has no plan figures and skips it.
    if (m_adjustment.Input().dimension != 1 && !RunPass(2, rows, feedback)) return false;
    CutOutliers(feedback);
    return true;
}

// Writes each observation's coefficients as one right-hand side and lets the inverse turn them all
// into Q a' at once. The sides are interleaved: with a width of 4, unknown 5 of the third row sits
// at 5 * 4 + 2 = 22. Index 0 is unused because unknowns count from 1, and in a last group of fewer
// rows the spare sides stay 0.
void KxNetReliability::SolveRows(const std::vector<std::optional<KxNetObsRow>>& rows, const std::size_t* records,
                                 std::size_t count, std::vector<double>& columns) const
{
    const KxNetSolution& solution = m_adjustment.Solution();
    columns.assign(static_cast<std::size_t>(solution.Total() + 1) * kSideBySide, 0.0);
    for (std::size_t c = 0; c < count; ++c) {
        const KxNetObsRow& row = *rows[records[c]];
        for (int l = 0; l < row.used; ++l)
            if (const std::int64_t ul = row.unknowns[static_cast<std::size_t>(l)]; ul > 0)
                columns[static_cast<std::size_t>(ul) * kSideBySide + c] +=
                    row.coefficients[static_cast<std::size_t>(l)];
    }
    solution.ApplyInverse(columns, kSideBySide);
}

// Reads one observation out of the solved columns: the return value is a Q a', the cofactor of the
// adjusted observation, and displacement receives Q a' by coordinate slot, with 0 for coordinates
// that are not unknowns.
double KxNetReliability::ReadEffect(const KxNetObsRow& row, const std::vector<std::int64_t>& unknownOfSlot,
                                    const std::vector<double>& columns, std::size_t width, std::size_t c,
                                    std::vector<double>& displacement) const
{
    auto q = [&](std::int64_t u) { return columns[static_cast<std::size_t>(u) * width + c]; };
    double qll = 0;
    for (int k = 0; k < row.used; ++k)
        if (const std::int64_t uk = row.unknowns[static_cast<std::size_t>(k)]; uk > 0)
            qll += row.coefficients[static_cast<std::size_t>(k)] * q(uk);
    for (std::size_t j = 0; j < displacement.size(); ++j) {
        const std::int64_t u = unknownOfSlot[j];
        displacement[j] = u > 0 ? q(u) : 0.0;
    }
    return qll;
}

// Gives the same two results as ReadEffect when the columns are not resolved, computing one
// cofactor column for each unknown of the row and summing them weighted by their coefficients.
double KxNetReliability::Effect(const KxNetObsRow& row, const std::vector<std::int64_t>& unknownOfSlot,
                                std::vector<double>& displacement, std::vector<double>& column,
                                KxFeedback& feedback) const
{
    const KxNetSolution& solution = m_adjustment.Solution();
    // The contributions are added up below, so what the previous observation left must be cleared
    // first.
    std::fill(displacement.begin(), displacement.end(), 0.0);
    double qll = 0;
    for (int l = 0; l < row.used; ++l) {
        const std::int64_t ul = row.unknowns[static_cast<std::size_t>(l)];
        // A coefficient without an unknown, or one whose column cannot be computed, contributes
        // nothing.
        if (ul <= 0 || !solution.ComputeCofactorColumn(ul, column, feedback)) continue;
        const double al = row.coefficients[static_cast<std::size_t>(l)];
        for (int k = 0; k < row.used; ++k) {
            const std::int64_t uk = row.unknowns[static_cast<std::size_t>(k)];
            if (uk > 0)
                qll += row.coefficients[static_cast<std::size_t>(k)] * column[static_cast<std::size_t>(uk)] * al;
        }
        for (std::size_t j = 0; j < displacement.size(); ++j)
            if (const std::int64_t u = unknownOfSlot[j]; u > 0)
                displacement[j] += al * column[static_cast<std::size_t>(u)];
    }
    return qll;
}

// One pass over the observations in table order (kinds F to B): the effect of a just not detectable error in each
// on every coordinate, Q A' p nabla0, merged into the points' records.
bool KxNetReliability::RunPass(int pass, const std::vector<std::optional<KxNetObsRow>>& rows, KxFeedback& feedback)
{
    using namespace kxnetreliability;
    const KxNetInput& input = m_adjustment.Input();
    const KxNetUnknowns& unknowns = m_adjustment.Unknowns();
    const std::int64_t d = input.dimension;
    const std::int64_t slotCount = d * input.PointCount();
    const double delta0 = Delta0();
    std::vector<std::int64_t> unknownOfSlot(static_cast<std::size_t>(slotCount));
    for (std::int64_t j = 0; j < slotCount; ++j)
        unknownOfSlot[static_cast<std::size_t>(j)] = unknowns.UnknownOfSlot(j + 1);
    std::vector<double> displacement(static_cast<std::size_t>(slotCount));
    std::vector<std::size_t> records;
    // TakeEffect divides by sigma squared, so records with a sigma of 1e-7 or less must stay out.
    // Both passes select alike, which gives an observation the same running number in each.
    for (std::size_t record = 0; record < rows.size(); ++record)
        if (input.obs[record].sigma > 1e-7 && rows[record]) records.push_back(record);
    // With every column resolved, the rows of a few observations are solved side by side.
    const bool resolved = m_adjustment.CofactorsResolved();
    const std::size_t width = resolved ? kSideBySide : 1;
    if (pass == 2) {
        // The bearings of the first pass are final: their cosines and sines serve every observation.
        m_across.resize(m_points.size());
        for (std::size_t i = 0; i < m_points.size(); ++i) {
            const double t = m_points[i].bearing / kxnetreliability::kRho;
            m_across[i] = {std::cos(t), std::sin(t)};
        }
    }
    std::vector<double> column;
    // Counts the selected observations from 1 and so differs from the table index as soon as a
    // record is left out. The point records store this number, where 0 means that no observation
    // has been taken.
    std::int64_t number = 0;
    for (std::size_t first = 0; first < records.size(); first += width) {
        const std::size_t count = std::min(width, records.size() - first);
        if (resolved) SolveRows(rows, records.data() + first, count, column);
        for (std::size_t c = 0; c < count; ++c) {
            ++number;
            // A solved width of 0 tells TakeEffect that column is only a scratch buffer and that
            // the effect has to be computed singly.
            if (!TakeEffect(pass, records[first + c], *rows[records[first + c]], number, delta0, unknownOfSlot,
                            displacement, column, Solved{resolved ? kSideBySide : 0, c}, feedback))
                return false;
        }
    }
    return true;
}

// Handles one observation: its redundancy number, its smallest detectable error nabla0, and the
// displacement that error causes at every point. Returns false when the progress is refused.
bool KxNetReliability::TakeEffect(int pass, std::size_t record, const KxNetObsRow& row, std::int64_t number,
                                  double delta0, const std::vector<std::int64_t>& unknownOfSlot,
                                  std::vector<double>& displacement, std::vector<double>& column, Solved solved,
                                  KxFeedback& feedback)
{
    const KxNetInput& input = m_adjustment.Input();
    const std::int64_t d = input.dimension;
    const double sigma = input.obs[record].sigma;
    const double qll = solved.width > 0 ? ReadEffect(row, unknownOfSlot, column, solved.width, solved.c, displacement)
                                        : Effect(row, unknownOfSlot, displacement, column, feedback);
    const double p = input.sigma0 * input.sigma0 / (sigma * sigma);
    // The redundancy number is the share of an error that shows in the observation's own residual.
    // With sigma0 1, sigma 0.002 and qll 1e-6, p is 250000 and r is 0.75. The next line lifts
    // slightly negative values, as rounding gives them, to 0.
    double r = 1 - p * qll;
    if (r > -0.001 && r < 0) r = 0;
    if (r > 1.01) r = std::min(r, 9.99);
    // The floor of 1e-6 avoids a division by zero and limits nabla0 to 1000 * delta0 * sigma. For
    // r 0.75, sigma 0.002 and delta0 4 it is about 0.0092.
    const double nabla0 = sigma * delta0 / std::sqrt(std::max(1e-6, r));
    // Equivalent to delta0 / sqrt(r) above 1000; with delta0 4 that means r below 0.000016. Merge
    // then records the displacement as infinite.
    const bool uncontrolled = nabla0 > 1000 * sigma;
    // Stored in the first pass only, as the second would add every observation again.
    if (pass == 1)
        m_observations.push_back(
            KxNetObsReliability{static_cast<std::int64_t>(record), number, qll, r, nabla0, uncontrolled});
    // Turns Q a' into the displacement caused by an error of nabla0 in this observation.
    for (double& v : displacement)
        v *= p * nabla0;
    for (std::size_t i = 0; i < m_points.size(); ++i)
        Merge(i, displacement.data() + static_cast<std::ptrdiff_t>(d) * static_cast<std::ptrdiff_t>(i), number,
              uncontrolled, pass);
    // Each pass takes up half of the progress: observation 100 of 200 shows 25 in the first and 75
    // in the second. The divisor also counts records left out, so a pass may end below its half.
    const double share = static_cast<double>(number) * 0.5 / static_cast<double>(input.obs.size()) * 100;
    return feedback.Progress((pass == 2 ? 50 : 0) + share);
}

// Merges the displacement of point i by one observation into its record: pass 1 the plan displacement (and the
// height), pass 2 the part across the bearing of the largest plan displacement. A displacement of 1e-6 m or less
// leaves the record.
void KxNetReliability::Merge(std::size_t i, const double* displacement, std::int64_t number, bool uncontrolled,
                             int pass)
{
    using namespace kxnetreliability;
    KxNetPointReliability& record = m_points[i];
    const int d = m_adjustment.Input().dimension;
    auto figure = [uncontrolled](double v) { return uncontrolled ? kInfinite : v; };
    if (pass == 2) {
        // The component at right angles to the bearing. At 100 gon the cosine is 0 and the sine 1,
        // so a displacement of (0.003, 0.001) leaves 0.001.
        const double c = std::fabs(m_across[i][0] * displacement[0] - m_across[i][1] * displacement[1]);
        if (c > 1e-6) Replace(record.across, record.acrossObs, figure(c), number);
        return;
    }
    if (d != 1 && MayReplacePlan(record, displacement, uncontrolled)) {
        const double e = std::hypot(displacement[0], displacement[1]);
        // The bearing changes only together with the plan figure, so it belongs to the observation
        // in planObs even when the figure is infinite.
        if (e > 1e-6 && Replace(record.plan, record.planObs, figure(e), number))
            record.bearing = ArcTan(displacement[0], displacement[1], KxAngleGon, 1);
    }
    if (d == 2) return;
    // The height is the last component: index 0 in a pure height network, index 2 in three
    // dimensions.
    const double h = std::fabs(displacement[d - 1]);
    if (h > 1e-6) Replace(record.vertical, record.verticalObs, figure(h), number);
}

bool KxNetReliability::MayReplacePlan(const KxNetPointReliability& record, const double* displacement,
                                      bool uncontrolled)
{
    // The plan displacement replaces the record's only above 1e-6 m and, for a controlled observation, above the
    // stored figure; a square sum clearly below that bound spares the exact length.
    const double bound = uncontrolled ? 1e-6 : std::max(1e-6, record.plan);
    const double square = displacement[0] * displacement[0] + displacement[1] * displacement[1];
    // The factor applies to squares, so with a bound of 0.010 only lengths below about 0.00999 are
    // turned away here. Closer cases go on to the exact comparison in Merge, and rounding here
    // cannot lose a replacement.
    return !(square < 0.998 * bound * bound);
}

// Figures far above the average of the finite ones count as infinite; when no point keeps a finite figure the
// reliability says nothing and is dropped with a note.
void KxNetReliability::CutOutliers(KxFeedback& feedback)
{
    using namespace kxnetreliability;
    // Averages the finite figures of points that have an observation number. With none left it
    // returns the infinite marker, which switches off the cuts below.
    auto average = [this](auto value, auto number) {
        double sum = 0;
        std::int64_t count = 0;
        for (const KxNetPointReliability& r : m_points) {
            if (number(r) <= 0 || !Finite(value(r))) continue;
            sum += value(r);
            ++count;
        }
        return count > 0 ? sum / static_cast<double>(count) : kInfinite;
    };
    // Both averages are taken before any figure is cut, so the outcome does not depend on the
    // order of the points.
    const double a = average([](const KxNetPointReliability& r) { return r.plan; },
                             [](const KxNetPointReliability& r) { return r.planObs; });
    const double h = average([](const KxNetPointReliability& r) { return r.vertical; },
                             [](const KxNetPointReliability& r) { return r.verticalObs; });
    bool planInfinite = true, heightInfinite = true;
    for (KxNetPointReliability& r : m_points) {
        if (Finite(a) && r.planObs > 0 && r.acrossObs > 0) {
            // With an average of 0.005 a plan figure above 0.04 is cut. As no figure can exceed
            // the sum of all, this needs at least nine averaged points. The figure across is also
            // measured against the plan average, with the tighter factor 4.
            if (Finite(r.plan) && r.plan > 8 * a) r.plan = kInfinite;
            if (Finite(r.across) && r.across > 4 * a) r.across = kInfinite;
            if (Finite(r.plan)) planInfinite = false;
        }
        if (Finite(h) && r.verticalObs > 0 && Finite(r.vertical)) {
            if (r.vertical > 8 * h)
                r.vertical = kInfinite;
            else
                heightInfinite = false;
        }
    }
    const KxNetInput& input = m_adjustment.Input();
    const double fixed = static_cast<double>(m_adjustment.Unknowns().FixedCount()) / input.dimension;
    // The records are kept if either plan or height has a finite figure left; a kind the dimension
    // lacks remains marked infinite, so the other decides alone. One free point or none gives no
    // note either: three points less 6 fixed coordinates / 3 leave 1.
    if (!planInfinite || !heightInfinite || static_cast<double>(input.PointCount()) - fixed <= 1) return;
    const QString note =
        !m_adjustment.IsFreeNetwork()
            ? QStringLiteral("Hinweis: Bitte das Netzdatum durch zuverlässige Anschlusspunkte stützen.")
            : QStringLiteral("Hinweis: Das können wenige unzuverlässige Punkte bewirken. Sie lassen sich mit einer "
                             "Teilspurminimierung aus dem Netzdatum herausnehmen.");
    feedback.Ask(kModule, 27551, 1085, 0, kxnetadjust::Text(29412) + note);
    // Emptying the records makes ListReliability return 0; the figures per observation stay
    // available.
    m_points.clear();
}

// Returns 0 without output when the records do not match the point count, as after FreeReliability
// or a dropped result, or when the template does not load. Otherwise it returns 1, even if no
// point had a figure to list.
int KxNetReliability::ListReliability(KxReports& reports) const
{
    using namespace kxnetreliability;
    const KxNetInput& input = m_adjustment.Input();
    if (static_cast<std::int64_t>(m_points.size()) != input.PointCount()) return 0;
    const QString name =
        input.measured ? QStringLiteral("Network.ExternalReliability") : QStringLiteral("Network.PredictReliability");
    if (!reports.LoadTemplate(name, 1)) return 0;
    reports.SetListValue(QStringLiteral("ALPHA"), m_alpha);
    reports.SetListValue(QStringLiteral("BETA"), m_beta);
    auto text = [](double v) { return Finite(v) ? QString::number(v, 'f', 8) : QStringLiteral("unendlich"); };
    const int d = input.dimension;
    bool rows = false;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const KxNetPointReliability& r = m_points[i];
        // Either plan figure is enough to list a point, so one of the two observation numbers may
        // still be 0.
        const bool plan = d != 1 && (r.planObs > 0 || r.acrossObs > 0);
        const bool height = d != 2 && r.verticalObs > 0;
        if (!plan && !height) continue;
        rows = true;
        reports.SetListValue(QStringLiteral("$NAME"), input.names[i]);
        // Every key is set for each listed point, blank where the point has no such figure, so
        // that no value of the point before can stand in its row.
        reports.SetListValue(QStringLiteral("ANGLE"), plan ? text(r.bearing) : QString());
        reports.SetListValue(QStringLiteral("MAJOR"), plan ? text(r.plan) : QString());
        reports.SetListValue(QStringLiteral("MINOR"), plan ? text(r.across) : QString());
        reports.SetListValue(QStringLiteral("NRMAJ"), plan ? QString::number(r.planObs) : QString());
        reports.SetListValue(QStringLiteral("NRMIN"), plan ? QString::number(r.acrossObs) : QString());
        reports.SetListValue(QStringLiteral("HEIGHT"), height ? text(r.vertical) : QString());
        reports.SetListValue(QStringLiteral("NRHGT"), height ? QString::number(r.verticalObs) : QString());
    }
    reports.OutputList(rows ? 1 : 0);
    return 1;
}
