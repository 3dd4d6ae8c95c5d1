#pragma once
// KxObsSet: repeated measurements of one quantity with their standard deviations and their weighted statistics
// (weights 1 / sigma^2): mean, sigmas of the mean and of unit weight, weighted median, extremes, the largest
// deviation and a gross-error search. A value is taken out of the statistics ("neutralised") by storing its sigma
// negated; it keeps its place, value and identifier until Reset. With a period (400 for directions in gon) every
// value is brought next to the first one. Everything is computed on demand.

#include <QList>

class KxObsSet
{
public:
    /// Sigmas below this are raised to it, so that a zero sigma gets a large but finite weight.
    static constexpr double kMinSigma = 1.1e-7;
    /// A value takes part in the statistics while its sigma is at least this.
    static constexpr double kValidSigma = 1e-7;

    explicit KxObsSet(double period = 0) : m_period(period) {}
    /// `growBy` values more are reserved whenever the set is full.
    KxObsSet(qsizetype growBy, double period) : m_growBy(growBy < 1 ? 1 : growBy), m_period(period) {}

    /// Appends a value with its standard deviation and a caller's identifier (negative: the new position).
    /// Returns the position, or -1 when no memory could be had (the set is then unchanged).
    qsizetype Add(double value, double sigma, long long identifier = -1);
    /// Whether the value lies within `tolerance` of the current mean (an empty set accepts every value).
    bool CanAdd(double value, double tolerance) const;
    /// Forgets the values but keeps the storage; RemoveAll frees it too.
    void Empty() { m_members.clear(); }
    void RemoveAll() { m_members = {}; }

    /// Number of stored values, neutralised ones included.
    qsizetype GetCount() const { return m_members.size(); }
    /// The value at `position`; `sigma` (may be null) receives the stored sigma, negative when neutralised.
    double GetValue(qsizetype position, double* sigma = nullptr) const;
    /// The identifier given with the value at `position`.
    long long GetMyDat(qsizetype position) const { return m_members.at(position).identifier; }
    /// The first position with that identifier, or -1.
    qsizetype GetIndex(long long identifier) const;

    /// The weighted mean of the valid values; 0 without any.
    double GetMean() const;
    /// The standard deviation of the weighted mean from the scatter; 0 for fewer than two valid values.
    double GetMeanSigma() const;
    /// The standard deviation of unit weight from the scatter; 0 for fewer than two valid values.
    double GetObsSigma() const;
    /// The standard deviation of the single value at `position` (0 when it is neutralised).
    double GetObsSigma(qsizetype position) const;
    /// As GetObsSigma, but a scatter below 1e-8 already counts as none.
    double GetSigmaNull() const;
    /// The standard deviation of the weighted mean from the given sigmas, 1 / sqrt(sum of weights).
    double GetEffectiveSigma() const;
    /// The larger of GetEffectiveSigma and GetMeanSigma (the latter at least 1e-7).
    double GetProbableSigma() const;
    /// Smallest and largest stored value, neutralised ones included (1e20 and -1e20 when empty).
    double GetMinValue() const;
    double GetMaxValue() const;
    /// The deviation (mean minus value) of largest magnitude, with its sign; `position` (may be null) receives
    /// the value's position. 0 for fewer than two valid values, leaving `position` as it was.
    double GetMaxDiff(qsizetype* position = nullptr) const;
    /// The valid value whose sum of |x_i - x_j| / sigma_j over the others is smallest; 0 and -1 without any.
    double GetMedian(qsizetype* position = nullptr) const;
    /// The position of the worst value off the median by more than `factor` times its sigma, or -1 (also for
    /// fewer than three valid values). `deviation` (may be null) receives median minus that value.
    qsizetype GetMistake(double factor, double* deviation = nullptr) const;
    /// Neutralises every value off the median by more than `factor` times its sigma; returns how many.
    qsizetype NeutralizeMistakes(double factor);
    /// Makes every neutralised value valid again; returns whether there was one.
    bool Reset();

private:
    struct Member
    {
        double value;
        double sigma;
        long long identifier;

        bool IsValid() const { return sigma >= kValidSigma; }
        double Weight() const { return 1 / (sigma * sigma); }
    };
    qsizetype GetEffectiveCount() const;
    /// Sum of weight * (mean - value)^2 over the valid values.
    double GetWeightedSquares() const;
    double GetWeightSum() const;
    /// sqrt(T / (n - 1)), 0 for fewer than two valid values or a scatter T below the bound.
    double UnitWeightSigma(double noScatterBelow) const;
    double Reduced(double difference) const;

    qsizetype m_growBy = 5;
    double m_period;
    QList<Member> m_members;
};
