// The best fits keep the used points in arrays that live from one computation to the next: a fit gives exactly the
// same result whatever was fitted before it (larger sets, sets with and without offsets, the other shape).

#include "axistasks/KxAxisBestFit.h"

#include "app/KxCoreServices.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace kxaxisbestfitsequencetest
{
/// The tolerances the program hands a fit.
KxAxisBestFit::Tolerances SequenceTolerances()
{
    return {KxCoreServices::Get().GetTolerance(0, 0), KxCoreServices::Get().GetTolerance(2, 0)};
}
struct Case
{
    KxAxisBestFit::Shape shape;
    /// The offset of every third used row (0: none; below the iteration's threshold: fitted once, moved).
    double offset;
    int count;
    bool target;
};

/// Points along a straight (bearing 70 gon) or around a circle (centre (300, 400), R 25) with an irregular
/// noise, every seventh row unused; the rows with an offset are placed at it.
std::vector<KxBestFitRow> CaseRows(const Case& c)
{
    const double rho = 70.0 * std::numbers::pi / 200.0;
    std::vector<KxBestFitRow> rows(std::size_t(c.count));
    for (int i = 0; i < c.count; ++i) {
        KxBestFitRow& row = rows[std::size_t(i)];
        row.used = i % 7 != 3;
        row.offset = i % 3 == 0 ? c.offset : 0.0;
        const double q = 0.01 * std::sin(7.3 * i) + row.offset;
        if (c.shape == KxAxisBestFit::kLine) {
            const double t = 2.0 * i;
            row.x = 1000.0 + t * std::sin(rho) + q * std::cos(rho);
            row.y = 2000.0 + t * std::cos(rho) - q * std::sin(rho);
        } else {
            const double a = 0.37 * i;
            row.x = 300.0 + (25.0 + q) * std::sin(a);
            row.y = 400.0 + (25.0 + q) * std::cos(a);
        }
    }
    return rows;
}

struct Outcome
{
    int ok = 0, fits = 0;
    std::vector<double> values;
};

Outcome Fitted(const Case& c)
{
    KxRecordingFeedback feedback;
    KxAxisBestFit fit(c.shape, kxaxisbestfitsequencetest::SequenceTolerances(), feedback);
    fit.SetTargetRadius(c.target, 25.0);
    const std::vector<KxBestFitRow> rows = CaseRows(c);
    Outcome outcome;
    outcome.ok = fit.Compute(rows, QStringLiteral("S"));
    outcome.fits = fit.FitCount();
    outcome.values = {fit.Direction(), fit.CentreX(), fit.CentreY(), fit.Radius(), fit.StartX(), fit.StartY(),
                      fit.Length(),    fit.Sigma(),   fit.SigmaE(),  fit.SigmaN(), fit.SigmaR()};
    for (double d : fit.Deviations(rows))
        if (!std::isnan(d)) outcome.values.push_back(d);
    return outcome;
}

const Case kCases[] = {{KxAxisBestFit::kLine, 0.0, 40, false},    {KxAxisBestFit::kLine, 1.25, 40, false},
                       {KxAxisBestFit::kLine, 2e-10, 30, false},  {KxAxisBestFit::kCircle, 0.0, 40, false},
                       {KxAxisBestFit::kCircle, -0.8, 40, false}, {KxAxisBestFit::kCircle, 0.6, 25, true},
                       {KxAxisBestFit::kCircle, 2e-10, 30, false}};
} // namespace kxaxisbestfitsequencetest

TEST(KxAxisBestFitSequence, AFitGivesTheSameResultWhateverWasFittedBefore)
{
    namespace seq = kxaxisbestfitsequencetest;
    std::vector<seq::Outcome> alone;
    for (const seq::Case& c : seq::kCases)
        alone.push_back(seq::Fitted(c));
    // Larger sets of the other shape and the other offset mode in between, and the cases in reverse order.
    const seq::Case larger[] = {{KxAxisBestFit::kCircle, 0.9, 5000, false}, {KxAxisBestFit::kLine, 0.0, 5000, false}};
    for (int k = int(std::size(seq::kCases)) - 1; k >= 0; --k) {
        const seq::Case& c = seq::kCases[k];
        seq::Fitted(larger[k % 2]);
        const seq::Outcome again = seq::Fitted(c);
        ASSERT_EQ(alone[std::size_t(k)].ok, 1) << "case " << k;
        EXPECT_EQ(again.ok, 1) << "case " << k;
        EXPECT_EQ(again.fits, alone[std::size_t(k)].fits) << "case " << k;
        ASSERT_EQ(again.values.size(), alone[std::size_t(k)].values.size()) << "case " << k;
        for (std::size_t i = 0; i < again.values.size(); ++i)
            EXPECT_EQ(again.values[i], alone[std::size_t(k)].values[i]) << "case " << k << " value " << i;
    }
}

TEST(KxAxisBestFitSequence, OffsetsTakeEffectFromTheFirstUsedRowOn)
{
    // The first used row carries the only offset: the line is then fitted through the moved point, not through the
    // row's place, and the deviation of that row is 0 like the others'.
    const double rho = 70.0 * std::numbers::pi / 200.0;
    std::vector<KxBestFitRow> rows(6);
    for (int i = 0; i < 6; ++i) {
        const double o = i == 1 ? 2.0 : 0.0, t = 10.0 * i;
        rows[std::size_t(i)].x = 1000.0 + t * std::sin(rho) + o * std::cos(rho);
        rows[std::size_t(i)].y = 2000.0 + t * std::cos(rho) - o * std::sin(rho);
        rows[std::size_t(i)].offset = o;
        rows[std::size_t(i)].used = i > 0;
    }
    rows[0].x = rows[0].y = 0.0; // unused, far off the line
    KxRecordingFeedback feedback;
    KxAxisBestFit fit(KxAxisBestFit::kLine, kxaxisbestfitsequencetest::SequenceTolerances(), feedback);
    ASSERT_EQ(fit.Compute(rows, QStringLiteral("S")), 1);
    EXPECT_NEAR(fit.Direction(), 70.0, 1e-7);
    const std::vector<double> deviations = fit.Deviations(rows);
    EXPECT_TRUE(std::isnan(deviations[0]));
    for (std::size_t i = 1; i < deviations.size(); ++i)
        EXPECT_NEAR(deviations[i], 0.0, 1e-6) << "row " << i;
}
