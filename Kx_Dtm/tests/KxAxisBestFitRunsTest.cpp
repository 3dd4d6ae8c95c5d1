// The best fits keep their results through the speed work on the fit's inner loops: lines and circles with and
// without offsets, with unused rows at both ends of the list, give the values the straightforward per-row form gave
// (recorded from it in this build configuration) to within a few units in the last place.

#include "axistasks/KxAxisBestFit.h"

#include "app/KxCoreServices.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace kxaxisbestfitrunstest
{
/// The tolerances the program hands a fit.
KxAxisBestFit::Tolerances RunsTolerances()
{
    return {KxCoreServices::Get().GetTolerance(0, 0), KxCoreServices::Get().GetTolerance(2, 0)};
}
/// The rows of a case: points along a line (bearing 130 gon through (100, 200)) or around a circle (centre (50, 60),
/// R 12), moved by a small irregular noise, with the offsets given; the first and last rows unused and placed so that
/// taking them would turn the line's direction and move the circle.
std::vector<KxBestFitRow> CaseRows(KxAxisBestFit::Shape shape, bool offsets)
{
    const double noise[] = {0.004, -0.007, 0.011, -0.002, 0.006, -0.009, 0.003, 0.008};
    const double offset[] = {1.5, -0.75, 0.0, 2.25, -1.2, 0.4, 0.9, -0.3};
    const double rho = 130.0 * std::numbers::pi / 200.0;
    std::vector<KxBestFitRow> rows;
    for (int i = -1; i <= 8; ++i) {
        KxBestFitRow row;
        row.name = QStringLiteral("R%1").arg(i + 1);
        const bool inside = i >= 0 && i < 8;
        row.used = inside;
        const double o = inside && offsets ? offset[i] : 0.0;
        const double q = inside ? noise[i] : 5.0;
        row.offset = o;
        if (shape == KxAxisBestFit::kLine) {
            const double t = i < 0 ? 200.0 : (i == 8 ? -50.0 : 10.0 * i);
            row.x = 100.0 + t * std::sin(rho) + (o + q) * std::cos(rho);
            row.y = 200.0 + t * std::cos(rho) - (o + q) * std::sin(rho);
        } else {
            const double a = 0.7 * i;
            row.x = 50.0 + (12.0 + o + q) * std::sin(a);
            row.y = 60.0 + (12.0 + o + q) * std::cos(a);
        }
        rows.push_back(row);
    }
    return rows;
}

/// What a fit gives: the number of fits made, the line's direction, start and length (the circle's northernmost
/// point, its direction 100 and circumference), centre and radius, the standard deviations and the deviations of the
/// used rows.
struct Expected
{
    int fits;
    double direction, startX, startY, length, centreX, centreY, radius, sigma, sigmaE, sigmaN, sigmaR;
    double deviations[8];
};

struct Case
{
    KxAxisBestFit::Shape shape;
    bool offsets, target;
    Expected expected;
};

const Case kCases[] = {
    {KxAxisBestFit::kLine,
     false,
     false,
     {1,
      130.00197048993587,
      99.999697431635795,
      199.99940594888818,
      70.000000090277808,
      0,
      0,
      0,
      0.0076537157657750893,
      0,
      0,
      0,
      {0.0033333334223819367, -0.007976190407602779, 0.0097142857484922018, -0.003595238080563945,
       0.0040952380803389588, -0.011214285747772834, 0.00047619041120938732, 0.0051666665735368156}}},
    {KxAxisBestFit::kLine,
     true,
     false,
     {15,
      130.00197048659646,
      99.999738798319171,
      199.99938486802503,
      69.999944376081757,
      0,
      0,
      0,
      0.0076537158453451378,
      0,
      0,
      0,
      {0.0033333310355830792, -0.0079761911920588346, 0.0097142851293270382, -0.0035952392529825516,
       0.0040952390850996778, -0.011214284984852441, 0.0004761914591391303, 0.0051666687208573592}}},
    {KxAxisBestFit::kCircle,
     false,
     false,
     {1,
      100,
      49.999347508959097,
      72.003508457744843,
      75.410461357516127,
      49.999347508959097,
      60.001560771855793,
      12.001947685889052,
      0.0083129963997120165,
      0.0041738640812746773,
      0.0042838884591995304,
      0.0029904105655064622,
      {-0.00049155999091077263, 0.0097209894015914955, -0.0094301444857887162, 0.0025964567482468226,
       -0.00574148534101937, 0.0097149176006023907, -0.0012489216196449604, -0.0051202523130786659}}},
    {KxAxisBestFit::kCircle,
     true,
     false,
     {13,
      100,
      49.999347494635138,
      72.00350846555574,
      75.410461360729229,
      49.999347494635138,
      60.001560779155312,
      12.001947686400433,
      0.0083129957727873134,
      0.0041738472806818402,
      0.0042839046358394183,
      0.0029904093395007342,
      {-0.00049155021041968894, 0.0097209799698863009, -0.0094301568505930078, 0.0025964480267859358,
       -0.0057414965449513744, 0.0097149181057076817, -0.0012489040016596675, -0.0051202384947632851}}},
    {KxAxisBestFit::kCircle,
     true,
     true,
     {16,
      100,
      49.999693441801021,
      72.001143041060686,
      75.398223686155035,
      49.999693441801021,
      60.001143041060679,
      12,
      0.007904056871732585,
      0.0039362743704965094,
      0.0040272333992214205,
      0,
      {-0.0028569624192531506, 0.0076767138925717404, -0.011107876088258806, 0.0011582919785322332,
       -0.0071796925969849212, 0.0080371079284464741, -0.0032932504889018333, -0.0074856783134951144}}},
};
} // namespace kxaxisbestfitrunstest

using namespace kxaxisbestfitrunstest;

TEST(KxAxisBestFitRuns, LinesAndCirclesWithAndWithoutOffsetsKeepTheirResults)
{
    for (const Case& c : kCases) {
        const std::vector<KxBestFitRow> rows = CaseRows(c.shape, c.offsets);
        KxRecordingFeedback feedback;
        KxAxisBestFit fit(c.shape, kxaxisbestfitrunstest::RunsTolerances(), feedback);
        fit.SetTargetRadius(c.target, 12.0);
        const auto at = [&c] {
            return testing::Message() << c.shape << " offsets " << c.offsets << " target " << c.target;
        };
        ASSERT_EQ(fit.Compute(rows, QStringLiteral("A")), 1) << at();
        const Expected& e = c.expected;
        EXPECT_EQ(fit.FitCount(), e.fits) << at();
        EXPECT_DOUBLE_EQ(fit.Direction(), e.direction) << at();
        EXPECT_DOUBLE_EQ(fit.StartX(), e.startX) << at();
        EXPECT_DOUBLE_EQ(fit.StartY(), e.startY) << at();
        EXPECT_DOUBLE_EQ(fit.Length(), e.length) << at();
        EXPECT_DOUBLE_EQ(fit.CentreX(), e.centreX) << at();
        EXPECT_DOUBLE_EQ(fit.CentreY(), e.centreY) << at();
        EXPECT_DOUBLE_EQ(fit.Radius(), e.radius) << at();
        EXPECT_DOUBLE_EQ(fit.Sigma(), e.sigma) << at();
        EXPECT_DOUBLE_EQ(fit.SigmaE(), e.sigmaE) << at();
        EXPECT_DOUBLE_EQ(fit.SigmaN(), e.sigmaN) << at();
        EXPECT_DOUBLE_EQ(fit.SigmaR(), e.sigmaR) << at();
        const std::vector<double> deviations = fit.Deviations(rows);
        ASSERT_EQ(deviations.size(), 10u);
        EXPECT_TRUE(std::isnan(deviations.front()) && std::isnan(deviations.back())) << "unused rows" << at();
        for (std::size_t i = 0; i < 8; ++i)
            EXPECT_NEAR(deviations[i + 1], e.deviations[i], 1e-15) << i << at();
        EXPECT_TRUE(feedback.Questions().isEmpty()) << at();
    }
}
