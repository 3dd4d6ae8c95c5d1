#pragma once
// KxNetObsTest: the observation tests of one pass of the adjustment loop (data snooping). For every observation it
// computes the redundancy number r = (Qvv P)ii from the cofactor columns of the solution, the normalized residual
// NV = |v| / |sigma| / sqrt(r), the estimated gross error, its effect, the smallest detectable error and a quality
// class; it keeps the largest NV of the pass with its observation, the observations whose NV reaches the critical
// value, the standardized residuals, and the sums by kind and group from which the group factors and the
// non-linearity indicator follow. A negative standard error marks an observation the loop deweighted; the tests
// use its magnitude.

#include <array>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class KxFeedback;
class KxNetAdjustment;
struct KxNetObsRow;

class KxNetObsTest
{
public:
    static constexpr int kEntries = 110; ///< (code - 1) * 10 + group, codes 1 to 11

    /// The values of the observation just tested and the maximum of the pass.
    struct Values
    {
        double s0 = 0;         ///< a-posteriori standard error of unit weight at the reset
        double nv = 0;         ///< normalized residual
        double nvMax = 0;      ///< the largest of the pass
        double errorOfMax = 0; ///< estimated gross error of NVmax's observation
        double distance = 0;   ///< set before an angle is tested: its effect is given as a length
        double r = 0;          ///< redundancy number
        double aprio = 0;      ///< |sigma|
        double apost = 0;      ///< s0 * sqrt(qll)
        double effect = 0;     ///< effect (1 - r) e of the estimated error
        double max = 0;        ///< largest tolerated residual, 2 |sigma|
        double nabla = 0;      ///< smallest detectable error, (k + 0.84) |sigma| / sqrt(r)
        double rOfMax = 0;     ///< redundancy number of NVmax's observation
    };
    /// The class of the observation just tested and the counters of the pass.
    struct Summary
    {
        int quality = 0;              ///< 0 Schlecht, 1 Schwach, 2 Ausreichend, 3 Gut
        std::int64_t indexOfMax = -1; ///< table index of NVmax's observation
        int componentOfMax = 0;       ///< baseline component 0 to 2
        std::int64_t outOfRange = 0;  ///< redundancy numbers out of range
        bool nonLinear = false;       ///< set by the group statistics
        int category = 1;             ///< 1 residual within sigma, 2 beyond
        std::int64_t category1 = 0;
        std::int64_t category2 = 0;
    };
    /// An observation whose NV reached the critical value.
    struct Offer
    {
        std::int64_t index;
        double nv;
        double error;
        int component;
    };
    /// A standardized residual: NV with the sign of the residual.
    struct Standardized
    {
        double sr;
        int code;
        int group;
    };
    /// One row of the statistics by kind and group.
    struct GroupRow
    {
        int code;
        int group;
        std::int64_t count;
        double redundancy; ///< sum of the redundancy numbers
        double pvv;        ///< sum of p v^2
        double apost;      ///< sqrt(pvv / redundancy), 0 when the sum is 1e-6 or less
        double factor;     ///< apost / s0
    };
    struct GroupTotals
    {
        std::int64_t count = 0;
        double redundancy = 0;
        double pvv = 0;
        double apost = 0;  ///< sqrt(|pvv / redundancy|) when |redundancy| > 0.1
        double factor = 0; ///< apost / s0
    };

    explicit KxNetObsTest(const KxNetAdjustment& adjustment);

    void SetThreshold(double k) { m_threshold = k; }
    double Threshold() const { return m_threshold; }
    /// Whether the a-posteriori standard error is used (the non-linearity test needs it).
    void SetPosterior(bool posterior) { m_posterior = posterior; }
    bool Posterior() const { return m_posterior; }

    /// Clears everything for a new pass.
    void Reset();
    /// Tests one observation: its row, table index, baseline component and residual v (adjusted less observed).
    void Test(const KxNetObsRow& row, std::int64_t index, int component, double v, KxFeedback& feedback);
    /// What a pass of tests shows: the plural name of a kind (code; the height differences share 7) as the
    /// progress text and the progress range (start, span in percent) of the kind.
    struct PassProgress
    {
        std::function<QString(int code)> names;
        std::function<std::pair<double, double>(int code)> range;
    };
    /// Tests every observation of the last build with its residual in the order of the lists: control
    /// coordinates, horizontal distances, directions, gyro azimuths, height differences, zenith angles, slope
    /// distances, GNSS baseline components. With a progress each kind shows its name and moves the progress over
    /// its range, one step per observation (a baseline per component); false when the user stopped.
    bool TestAll(KxFeedback& feedback, const PassProgress* progress = nullptr);
    void SetDistance(double distance) { m_values.distance = distance; }

    const Values& Current() const { return m_values; }
    const Summary& Sums() const { return m_summary; }
    const std::vector<Offer>& Offers() const { return m_offers; }
    const std::vector<Standardized>& StandardizedResiduals() const { return m_standardized; }

    /// The rows by kind and group and the totals; sets the non-linearity indicator. Nothing when the redundancy of
    /// the run is 0.
    std::vector<GroupRow> GroupStatistics(GroupTotals& totals);

    /// "Schlecht", "Schwach", "Ausreichend" or "Gut".
    static const char* QualityText(int quality);

private:
    /// a' Qxx a of an observation row from the inverse on the pattern; empty when some pair is not there.
    std::optional<double> PatternCofactor(const KxNetObsRow& row) const;
    /// a' Qxx a, from the pattern or else from the cofactor columns (an unresolved column adds nothing).
    double AdjustedCofactor(const KxNetObsRow& row, KxFeedback& feedback);
    /// The observation's code (1 to 11) and group for the sums.
    int GroupOf(std::int64_t index, int code) const;

    const KxNetAdjustment& m_adjustment;
    double m_threshold = 3.29;
    bool m_posterior = true;
    Values m_values;
    Summary m_summary;
    std::vector<Offer> m_offers;
    std::vector<Standardized> m_standardized;
    std::array<std::int64_t, kEntries> m_count{};
    std::array<double, kEntries> m_redundancy{};
    std::array<double, kEntries> m_pvv{};
    std::vector<double> m_column;
};
