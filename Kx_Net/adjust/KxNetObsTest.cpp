/*
 * Each observation of a solved adjustment is tested by its redundancy share r and its standardised
 * residual NV. TestAll collects the built rows and the residuals and passes them to Test in a
 * fixed order of kinds; Test derives the figures from the cofactor of the adjusted observation and
 * adds to running sums, which GroupStatistics turns into standard errors per group. Nothing but
 * Reset clears these sums, the maximum and the offers, so it must precede a new pass, and
 * GroupStatistics belongs after the pass.
 */
#include "adjust/KxNetObsTest.h"

#include "adjust/KxNetAdjustment.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kxnetobstest
{
constexpr double kRho = 63.66197723;
/// NV values within this relative distance count as equal: the one tested first stays the largest.
constexpr double kTie = 1e-12;
} // namespace kxnetobstest

KxNetObsTest::KxNetObsTest(const KxNetAdjustment& adjustment) : m_adjustment(adjustment) {}

void KxNetObsTest::Reset()
{
    m_values = Values{};
    m_values.s0 = m_adjustment.GetUnitWeightSigma();
    m_summary = Summary{};
    m_offers.clear();
    m_standardized.clear();
    m_count.fill(0);
    m_redundancy.fill(0);
    m_pvv.fill(0);
}

const char* KxNetObsTest::QualityText(int quality)
{
    static const char* const texts[] = {"Schlecht", "Schwach", "Ausreichend", "Gut"};
    return texts[std::clamp(quality, 0, 3)];
}

// Gives the last digit of the statistics entry, hence the limit to 0 to 9. Controls are grouped by
// component instead: in 3D slot 14 gives 1, the northing. In 1D the result is 2, so heights keep
// the digit they have in 3D.
int KxNetObsTest::GroupOf(std::int64_t index, int code) const
{
    const KxNetObs& o = m_adjustment.Input().obs[static_cast<std::size_t>(index)];
    if (code != kxNetFixed) return std::clamp(o.group, 0, 9);
    const std::int64_t d = m_adjustment.Input().dimension;
    const std::int64_t slot = m_adjustment.Unknowns().SlotOfControlRecord(m_adjustment.Input(), index);
    return d == 1 ? 2 : static_cast<int>((slot - 1) % d);
}

// Sums a_k * q(k, l) * a_l over the row's unknowns. One absent cofactor voids the whole sum,
// because a partial value would pass for a real one.
std::optional<double> KxNetObsTest::PatternCofactor(const KxNetObsRow& row) const
{
    double qll = 0;
    for (int l = 0; l < row.used; ++l) {
        const std::int64_t ul = row.unknowns[static_cast<std::size_t>(l)];
        if (ul <= 0) continue;
        for (int k = 0; k < row.used; ++k) {
            const std::int64_t uk = row.unknowns[static_cast<std::size_t>(k)];
            if (uk <= 0) continue;
            const std::optional<double> q = m_adjustment.PatternCofactor(ul, uk);
            if (!q) return std::nullopt;
            qll += row.coefficients[static_cast<std::size_t>(k)] * *q * row.coefficients[static_cast<std::size_t>(l)];
        }
    }
    return qll;
}

double KxNetObsTest::AdjustedCofactor(const KxNetObsRow& row, KxFeedback& feedback)
{
    if (const std::optional<double> qll = PatternCofactor(row)) return *qll;
    double qll = 0;
    for (int l = 0; l < row.used; ++l) {
        const std::int64_t ul = row.unknowns[static_cast<std::size_t>(l)];
        // m_column is a scratch buffer refilled for each unknown of the row. When a column cannot
        // be computed, its terms are left out of the sum.
        if (ul <= 0 || !m_adjustment.Solution().ComputeCofactorColumn(ul, m_column, feedback)) continue;
        for (int k = 0; k < row.used; ++k) {
            const std::int64_t uk = row.unknowns[static_cast<std::size_t>(k)];
            if (uk > 0)
                qll += row.coefficients[static_cast<std::size_t>(k)] * m_column[static_cast<std::size_t>(uk)] *
                       row.coefficients[static_cast<std::size_t>(l)];
        }
    }
    return qll;
}

void KxNetObsTest::Test(const KxNetObsRow& row, std::int64_t index, int component, double v, KxFeedback& feedback)
{
    using namespace kxnetobstest;
    const KxNetInput& input = m_adjustment.Input();
    const KxNetObs& o = input.obs[static_cast<std::size_t>(index)];
    const int code = o.type == kxNetBaseline ? 9 + component : o.type;
    const double qll = AdjustedCofactor(row, feedback);
    const double sigma = std::fabs(o.sigma);
    const double p = input.sigma0 * input.sigma0 / (sigma * sigma);
    double r = 1 - p * qll;
    // Slightly negative values are taken as rounding and set to 0; lower ones are counted and kept
    // as they are.
    if (r < 0 && r > -0.001) r = 0;
    if (r < 0) ++m_summary.outOfRange;
    if (r > 1.01) {
        ++m_summary.outOfRange;
        r = std::min(r, 9.99);
    }
    // The floor keeps NV and the error finite for an observation with r = 0, whose residual tells
    // nothing about its error.
    const double rr = std::max(1e-4, r);
    Values& x = m_values;
    x.r = r;
    x.nv = std::fabs(v) / sigma / std::sqrt(rr);
    const double error = -v / rr;
    x.effect = (1 - r) * error;
    if (code == kxNetDirection || code == kxNetBearing || code == kxNetZenith) {
        // Turns an angular effect in gon into a lateral shift in metres: 0.01 gon over 100 m is
        // 0.0157 m.
        x.effect = x.effect / kRho * x.distance;
        x.distance = 0;
    }
    m_summary.quality = r > 0.3 ? 3 : r > 0.1 ? 2 : r > 0.01 ? 1 : 0;
    x.aprio = sigma;
    x.apost = x.s0 * std::sqrt(std::max(0.0, qll));
    // Code and group share one index: code 3 with group 4 gives 24, which GroupStatistics splits
    // again by division and remainder.
    const std::size_t entry = static_cast<std::size_t>((code - 1) * 10 + GroupOf(index, code));
    if (entry < static_cast<std::size_t>(kEntries)) {
        ++m_count[entry];
        m_redundancy[entry] += r;
        m_pvv[entry] += p * v * v;
    }
    // The margin kTie stops rounding noise from moving the maximum between equal values. A
    // negative indexOfMax means none is recorded yet, so the first observation is taken even with
    // NV 0.
    if (x.nv > x.nvMax * (1 + kTie) || m_summary.indexOfMax < 0) {
        x.nvMax = x.nv;
        x.errorOfMax = error;
        x.rOfMax = r;
        m_summary.indexOfMax = index;
        m_summary.componentOfMax = component;
    }
    x.max = 2 * sigma;
    m_summary.category = std::fabs(v) > sigma ? 2 : 1;
    ++(m_summary.category == 2 ? m_summary.category2 : m_summary.category1);
    if (x.nv >= m_threshold) m_offers.push_back(Offer{index, x.nv, error, component});
    m_standardized.push_back(Standardized{v < 0 ? -x.nv : x.nv, code, GroupOf(index, code)});
    // The smallest error that can be detected grows as r falls; the floor here is 1e-6, not the
    // 1e-4 used for NV.
    x.nabla = (m_threshold + 0.84) * sigma / std::sqrt(std::max(1e-6, r));
}

bool KxNetObsTest::TestAll(KxFeedback& feedback, const PassProgress* progress)
{
    const KxNetInput& input = m_adjustment.Input();
    // Indexed by record, like the residuals. Records for which no row is visited stay empty; they
    // are not tested but still advance the progress.
    std::vector<std::optional<KxNetObsRow>> rows(input.obs.size());
    m_adjustment.VisitBuiltRows([&rows](std::int64_t record, const KxNetObsRow& row, double) {
        rows[static_cast<std::size_t>(record)] = row;
        return true;
    });
    const std::vector<double> residuals = m_adjustment.Residuals();
    // Levelled must stay directly before height, since both share one progress range. The order
    // also decides which of several equal maxima is kept.
    static const int order[] = {kxNetFixed,  kxNetDistance, kxNetDirection,     kxNetBearing, kxNetLevelled,
                                kxNetHeight, kxNetZenith,   kxNetSlopeDistance, kxNetBaseline};
    // Levelled and other height differences make one range.
    auto codeOf = [](int kind) { return kind == kxNetLevelled ? kxNetHeight : kind; };
    std::int64_t done = 0;
    for (const int kind : order) {
        const int code = codeOf(kind);
        const std::int64_t count =
            code == kxNetHeight ? input.Count(kxNetLevelled) + input.Count(kxNetHeight) : input.Count(kind);
        // With 30 levelled and 20 other height differences, count is 50 for both kinds and the
        // second carries on at 31 of 50 instead of restarting.
        const bool opens = kind != kxNetHeight || input.Count(kxNetLevelled) == 0;
        if (opens) done = 0;
        // A false answer from the feedback ends the pass; what has been tested so far remains in
        // the sums.
        if (progress && opens && input.Count(kind) > 0 && !feedback.Progress(progress->names(code))) return false;
        const std::int64_t start = input.BlockStart(kind);
        for (std::int64_t i = start; i < start + input.Count(kind); ++i) {
            const std::optional<KxNetObsRow>& row = rows[static_cast<std::size_t>(i)];
            if (row) {
                // A zenith angle shifts the target across the line of sight, so its lever arm is
                // the spatial distance; horizontal angles use hd.
                SetDistance(kind == kxNetZenith ? row->geometry.s : row->geometry.hd);
                // The three records of a baseline are its components dX, dY, dZ.
                const int component = kind == kxNetBaseline ? static_cast<int>((i - start) % 3) : 0;
                Test(*row, i, component, residuals[static_cast<std::size_t>(i)], feedback);
            }
            if (!progress) continue;
            const auto [first, span] = progress->range(code);
            if (!feedback.Progress(first + static_cast<double>(++done) / static_cast<double>(count) * span))
                return false;
        }
    }
    return true;
}

std::vector<KxNetObsTest::GroupRow> KxNetObsTest::GroupStatistics(GroupTotals& totals)
{
    totals = GroupTotals{};
    std::vector<GroupRow> rows;
    // Without redundancy there is no standard error to estimate: the totals are zeroed and
    // nonLinear keeps its former value.
    if (m_adjustment.GetRedundancy() == 0) return rows;
    const double s0 = m_adjustment.Input().sigma0;
    for (int entry = 0; entry < kEntries; ++entry) {
        const std::size_t e = static_cast<std::size_t>(entry);
        if (m_count[e] <= 0) continue;
        // For a group of one observation the factor equals its NV: pvv 2.25e-6 and r 0.7 give
        // 0.00179, or 1.79 times a sigma0 of 0.001.
        const double apost = m_redundancy[e] > 1e-6 ? std::sqrt(m_pvv[e] / m_redundancy[e]) : 0;
        rows.push_back(GroupRow{entry / 10 + 1, entry % 10, m_count[e], m_redundancy[e], m_pvv[e], apost, apost / s0});
        totals.count += m_count[e];
        totals.redundancy += m_redundancy[e];
        totals.pvv += m_pvv[e];
    }
    totals.apost = std::fabs(totals.redundancy) > 0.1 ? std::sqrt(std::fabs(totals.pvv / totals.redundancy)) : 0;
    totals.factor = totals.apost / s0;
    // Compares the adjustment's own standard error of unit weight with the one rebuilt from the
    // tested residuals, both relative to sigma0. Factors of 1.25 and 1.23 differ by 0.02 and set
    // the flag.
    m_summary.nonLinear = m_posterior && std::fabs(m_adjustment.GetUnitWeightSigma() / s0 - totals.factor) >= 0.01;
    return rows;
}
