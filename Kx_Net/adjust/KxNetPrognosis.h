#pragma once
// KxNetPrognosis: the predicted accuracy and internal reliability of the observations of a planned network, read
// from its solved design (the rows of the last build and the cofactors of the kept factor): the a-priori and the
// predicted standard error, the redundancy number, its class and the minimal detectable error of every
// observation; and the weak points, graded by how far their external reliability exceeds their accuracy. It writes
// nothing back.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class KxFeedback;
class KxNetAdjustment;
struct KxNetObsRow;

/// The prognosis of one observation (m or gon; the redundancy number as a fraction).
struct KxNetObsPrognosis
{
    double aprio = 0;      ///< |sigma|
    double apost = 0;      ///< sqrt(max(0, q)) x sigma0, q the cofactor of the adjusted observation
    double redundancy = 0; ///< 1 - sigma0^2 / sigma^2 x q, small negatives 0, at most 9.99
    int quality = 0;       ///< 3 above 0.3, 2 above 0.1, 1 above 0.01, else 0
    double nabla = 0;      ///< minimal detectable error (threshold + 0.84) x sigma / sqrt(max(r, 1e-6))
    bool infinite = false; ///< nabla above 1000 x |sigma|
};

/// A network point whose reliability is weak: its network index and class (1 to 18).
struct KxNetWeakPoint
{
    std::int64_t point = 0;
    int weakClass = 0;
};

class KxNetPrognosis
{
public:
    static constexpr double kInfinite = 1e100;
    static constexpr int kMaxClass = 18;

    explicit KxNetPrognosis(const KxNetAdjustment& adjustment);

    /// The critical value of the data snooping (default 3.29); the minimal detectable error uses it + 0.84.
    void SetThreshold(double threshold) { m_threshold = threshold; }
    double GetThreshold() const { return m_threshold; }

    /// The figures of one observation from its standard error, the a-priori sigma0 and its cofactor q.
    static KxNetObsPrognosis Statistics(double sigma, double sigma0, double q, double threshold);
    /// The cofactor a' Q a of a design row: from the inverse on the factor's pattern, else from one cofactor
    /// column per unknown of the row (an unresolved column adds nothing).
    double RowCofactor(const KxNetObsRow& row, std::vector<double>& column, KxFeedback& feedback) const;
    /// The figures of every observation of the last build, by table record (empty for records without a row:
    /// fixed control, points outside the network); false when the user stopped (progress from start over span
    /// percent).
    bool Compute(std::vector<std::optional<KxNetObsPrognosis>>& byRecord, KxFeedback& feedback, double start = 0,
                 double span = 0) const;

    /// The class of a weak point: vertical (dimension 1 and 3) from its height reliability over its height error
    /// times factor, plan (2 and 3) from its plan reliability over its semi-major axis; an infinite figure (1e100)
    /// gives 18, a ratio's integer part k above 2 gives min(k, 18); the larger of both, 0 when none.
    static int WeakClass(int dimension, double verticalReliability, double heightError, double factor,
                         double planReliability, double major);
    /// (class + 2) / 3 exclamation marks.
    static QString Remark(int weakClass);

private:
    const KxNetAdjustment& m_adjustment;
    double m_threshold = 3.29;
};
