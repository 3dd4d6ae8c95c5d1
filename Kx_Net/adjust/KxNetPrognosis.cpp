/*
 * Predicts accuracy and reliability of observations from a solved design, without needing any
 * residuals. Compute visits the built rows, gets the cofactor of each from RowCofactor and turns
 * it into figures with Statistics, so the adjustment must have been built and solved before.
 * WeakClass and Remark work on plain numbers and use no state of the object.
 */
#include "adjust/KxNetPrognosis.h"

#include "adjust/KxNetAdjustment.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

KxNetPrognosis::KxNetPrognosis(const KxNetAdjustment& adjustment) : m_adjustment(adjustment) {}

KxNetObsPrognosis KxNetPrognosis::Statistics(double sigma, double sigma0, double q, double threshold)
{
    KxNetObsPrognosis p;
    p.aprio = std::fabs(sigma);
    p.apost = std::sqrt(std::max(0.0, q)) * sigma0;
    // With sigma 0.002, sigma0 1 and q 3e-6, r is 1 - 3e-6 / 4e-6 = 0.25. That gives quality 2
    // and, at the threshold 3.29, nabla = 4.13 x 0.002 / 0.5 = 0.01652.
    double r = 1 - sigma0 * sigma0 / (p.aprio * p.aprio) * q;
    if (r > -0.001 && r < 0) r = 0;
    p.redundancy = std::min(r, 9.99);
    p.quality = r > 0.3 ? 3 : r > 0.1 ? 2 : r > 0.01 ? 1 : 0;
    p.nabla = (threshold + 0.84) * p.aprio / std::sqrt(std::max(p.redundancy, 1e-6));
    p.infinite = p.nabla > 1000 * p.aprio;
    return p;
}

double KxNetPrognosis::RowCofactor(const KxNetObsRow& row, std::vector<double>& column, KxFeedback& feedback) const
{
    const auto used = static_cast<std::size_t>(row.used);
    double q = 0;
    bool pattern = true;
    for (std::size_t k = 0; k < used && pattern; ++k) {
        const std::int64_t uk = row.unknowns[k];
        // Numbers of 0 or less stand for no unknown and add nothing to the form.
        if (uk <= 0) continue;
        for (std::size_t l = 0; l < used; ++l) {
            const std::int64_t ul = row.unknowns[l];
            if (ul <= 0) continue;
            const std::optional<double> c = m_adjustment.PatternCofactor(uk, ul);
            if (!c) {
                pattern = false;
                break;
            }
            q += row.coefficients[k] * *c * row.coefficients[l];
        }
    }
    if (pattern) return q;
    // The sum may hold part of the pattern terms when a pair was missing, so the column way starts
    // again from zero.
    q = 0;
    const KxNetSolution& solution = m_adjustment.Solution();
    for (std::size_t l = 0; l < used; ++l) {
        const std::int64_t ul = row.unknowns[l];
        if (ul <= 0 || !solution.ComputeCofactorColumn(ul, column, feedback)) continue;
        for (std::size_t k = 0; k < used; ++k)
            if (const std::int64_t uk = row.unknowns[k]; uk > 0)
                q += row.coefficients[k] * column[static_cast<std::size_t>(uk)] * row.coefficients[l];
    }
    return q;
}

bool KxNetPrognosis::Compute(std::vector<std::optional<KxNetObsPrognosis>>& byRecord, KxFeedback& feedback,
                             double start, double span) const
{
    const KxNetInput& input = m_adjustment.Input();
    byRecord.assign(input.obs.size(), std::nullopt);
    std::vector<double> column;
    const double count = static_cast<double>(std::max<std::size_t>(1, input.obs.size()));
    std::size_t done = 0;
    return m_adjustment.VisitBuiltRows([&](std::int64_t record, const KxNetObsRow& row, double) {
        const double sigma = input.obs[static_cast<std::size_t>(record)].sigma;
        byRecord[static_cast<std::size_t>(record)] =
            Statistics(sigma, input.sigma0, RowCofactor(row, column, feedback), m_threshold);
        // Without a span there is no progress and so no chance to stop; otherwise the user is
        // asked once per 1024 rows.
        if (span <= 0 || ++done % 1024 != 0) return true;
        return feedback.Progress(start + span * static_cast<double>(done) / count);
    });
}

int KxNetPrognosis::WeakClass(int dimension, double verticalReliability, double heightError, double factor,
                              double planReliability, double major)
{
    // A figure of 0.05 over a scale of 0.012 is 4.17 and gives class 4. Ratios below 3 give 0, and
    // so does a scale of 0, which also avoids the division.
    auto grade = [](double figure, double scale) {
        if (figure == kInfinite) return kMaxClass;
        if (scale <= 0) return 0;
        const double k = std::floor(figure / scale);
        return k > 2 ? static_cast<int>(std::min<double>(k, kMaxClass)) : 0;
    };
    int weakClass = 0;
    if (dimension != 2) weakClass = grade(verticalReliability, heightError * factor);
    if (dimension != 1) weakClass = std::max(weakClass, grade(planReliability, major));
    return weakClass;
}

QString KxNetPrognosis::Remark(int weakClass)
{
    // The integer division gives one mark for classes 1 to 3, two for 4 to 6 and six for 18.
    return QString((weakClass + 2) / 3, u'!');
}
