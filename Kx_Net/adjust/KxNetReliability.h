#pragma once
// KxNetReliability: the accuracy and controllability of the points after an adjustment - the standard or
// confidence ellipse and height standard error of every point, the accuracy figures of one point for the point
// lists, and the external reliability: for every point the largest displacement (along and across its direction,
// and in height) that a just not detectable gross error in any one observation can cause. It reads the solved
// adjustment (cofactor columns of its kept factor, the observation rows of its last build) and writes nothing
// back; the network keeps the records it returns.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class KxFeedback;
class KxNetAdjustment;
class KxReports;
struct KxNetObsRow;

/// The error ellipse of one point; the height standard error is never scaled by the confidence factor.
struct KxNetPointEllipse
{
    std::int64_t point = 0;        ///< network index
    double bearing = 0;            ///< of the semi-major axis, clockwise from north (gon, 0 to 200)
    double major = 0;              ///< semi-major axis (m)
    double minor = 0;              ///< semi-minor axis (m)
    double heightError = 0;        ///< standard error of the height (m)
    std::uint32_t flags = 0;       ///< 3 plan ellipse, 4 height error, 7 both
    std::int64_t secondPoint = -1; ///< -1: the ellipse of one point
};

/// The external reliability of one point (1e100 = infinite; observation numbers from 1, 0 = no figure).
struct KxNetPointReliability
{
    double bearing = 0; ///< of the largest plan displacement (gon, 0 to 400)
    double plan = 0;    ///< the largest plan displacement (m)
    std::int64_t planObs = 0;
    double across = 0; ///< the largest displacement across that bearing (m)
    std::int64_t acrossObs = 0;
    double vertical = 0; ///< the largest height displacement (m)
    std::int64_t verticalObs = 0;
};

/// The internal reliability of one observation that took part in the reliability computation.
struct KxNetObsReliability
{
    std::int64_t record = 0; ///< table index
    std::int64_t number = 0; ///< the observation number (from 1) of the reliability records
    double qll = 0;          ///< cofactor of the adjusted observation
    double redundancy = 0;   ///< (Qvv P)ii, clamped as the computation uses it
    double nabla0 = 0;       ///< smallest detectable error (m or gon)
    bool uncontrolled = false;
};

/// The accuracy figures of one point (m, gon); absent values are empty.
struct KxNetPointAccuracy
{
    std::optional<double> bearing, major, minor; ///< plan part present (major and minor with the factor)
    std::optional<double> eastSigma, northSigma, sigma;
    std::optional<double> heightSigma, heightConfidence;
    bool eastFixed = false, northFixed = false, heightFixed = false; ///< weighted control (or datum point)
};

class KxNetReliability
{
public:
    static constexpr double kInfinite = 1e100;

    explicit KxNetReliability(const KxNetAdjustment& adjustment);

    /// Significance level alpha and power beta of the reliability test (percent; defaults 0.1 and 20).
    void SetTestLevels(double alpha, double beta);
    /// The confidence level of the ellipses (fraction; 0.1 or less: standard ellipses) and whether the
    /// a-posteriori standard error of unit weight is used.
    void SetConfidence(double level, bool posterior);

    /// a priori s0 without the flag or in a planned network, else sqrt([pvv] / f) when f > 0, else s0.
    double GetSigma0(bool posterior) const;
    /// The standard error of unit weight s and the factor k of the ellipses.
    void EllipseScale(double& s, double& k) const;
    /// delta0 = t(10000; beta) + t(10000; alpha / 2), 4.13 with the defaults.
    double Delta0() const;

    /// The ellipse of every point that has a plan or a height unknown, in point order.
    std::vector<KxNetPointEllipse> CalcEllipses(KxFeedback& feedback) const;
    /// The accuracy figures of network point i.
    KxNetPointAccuracy PointAccuracy(std::int64_t i, KxFeedback& feedback) const;

    /// Builds one reliability record per point and the internal reliability of the observations; false when the
    /// user stopped (the records made so far stay). Freed again with the note when no point is reliable.
    bool CalcReliability(KxFeedback& feedback);
    const std::vector<KxNetPointReliability>& Points() const { return m_points; }
    const std::vector<KxNetObsReliability>& Observations() const { return m_observations; }
    void FreeReliability();
    /// "Network.ExternalReliability" (observed) or "Network.PredictReliability" (planned): one row per point with a
    /// figure; 0 when the records are not one per point or the template cannot be loaded, else 1.
    int ListReliability(KxReports& reports) const;

private:
    struct Ellipse
    {
        KxNetPointEllipse ellipse;
        std::optional<double> qxx, qyy;
        std::int64_t componentSlot[3]{};
    };
    Ellipse PointEllipse(std::int64_t i, double s, std::vector<double>& column, KxFeedback& feedback) const;
    /// q(x, x), q(x, y), q(y, y) of a point's plan unknowns rx and ry (0 for an absent one) from the inverse on
    /// the pattern, or else from their columns (an unresolved column leaves its entries 0 and its flag empty).
    std::array<double, 3> PlanCofactors(std::int64_t rx, std::int64_t ry, Ellipse& e, std::vector<double>& column,
                                        KxFeedback& feedback) const;
    /// Observations whose rows are solved side by side when every cofactor column is resolved.
    static constexpr std::size_t kSideBySide = 8;
    /// Where an observation's solved row lies among those solved side by side (width 0: not solved).
    struct Solved
    {
        std::size_t width = 0;
        std::size_t c = 0;
    };
    bool RunPass(int pass, const std::vector<std::optional<KxNetObsRow>>& rows, KxFeedback& feedback);
    /// The observation's internal reliability, its effect on every point merged into the point's record, and the
    /// progress; false when the user stopped. column holds the solved rows (solved) or is the scratch of Effect.
    bool TakeEffect(int pass, std::size_t record, const KxNetObsRow& row, std::int64_t number, double delta0,
                    const std::vector<std::int64_t>& unknownOfSlot, std::vector<double>& displacement,
                    std::vector<double>& column, Solved solved, KxFeedback& feedback);
    /// Q a of the rows of count observations (table records, at most kSideBySide) side by side, entry k of row c
    /// at k * kSideBySide + c (the vectors after count are zero).
    void SolveRows(const std::vector<std::optional<KxNetObsRow>>& rows, const std::size_t* records, std::size_t count,
                   std::vector<double>& columns) const;
    /// a' Q a of row c of the rows solved side by side (width of them), and Q a on every slot into displacement.
    double ReadEffect(const KxNetObsRow& row, const std::vector<std::int64_t>& unknownOfSlot,
                      const std::vector<double>& columns, std::size_t width, std::size_t c,
                      std::vector<double>& displacement) const;
    /// a' Q a of an observation row, and Q a on every slot into displacement, from one cofactor column per unknown
    /// of the row (an unresolved column adds nothing).
    double Effect(const KxNetObsRow& row, const std::vector<std::int64_t>& unknownOfSlot,
                  std::vector<double>& displacement, std::vector<double>& column, KxFeedback& feedback) const;
    void Merge(std::size_t i, const double* displacement, std::int64_t number, bool uncontrolled, int pass);
    /// False when the plan displacement is certain to stay at or below what would replace the record's figure.
    static bool MayReplacePlan(const KxNetPointReliability& record, const double* displacement, bool uncontrolled);
    void CutOutliers(KxFeedback& feedback);
    bool IsControlled(std::int64_t slot) const;

    const KxNetAdjustment& m_adjustment;
    double m_alpha = 0.1;
    double m_beta = 20;
    double m_confidence = 0;
    bool m_posterior = true;
    std::vector<KxNetPointReliability> m_points;
    std::vector<KxNetObsReliability> m_observations;
    std::vector<std::array<double, 2>> m_across; // cosine and sine of each point's bearing in the second pass
};
