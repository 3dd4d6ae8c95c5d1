#pragma once
// KxObsSet: repeated observations of one quantity with their standard errors, and their weighted mean
// (weights 1 / sigma^2). With a period (400 for directions in gon) every value is brought next to the first.

#include <QList>

class KxObsSet
{
public:
    /// Sigmas below this are raised to it, so that a zero sigma gets a large but finite weight.
    static constexpr double kMinSigma = 1.1e-7;

    explicit KxObsSet(double period = 0) : m_period(period) {}

    /// Appends a value with its standard error and a caller's identifier; returns its position.
    int Add(double value, double sigma, long long identifier = 0);
    void Empty() { m_members.clear(); }
    int GetCount() const { return static_cast<int>(m_members.size()); }
    /// The weighted mean; 0 for an empty set.
    double GetMean() const;
    /// The standard error of the weighted mean, 1 / sqrt(sum of the weights); 0 for an empty set.
    double GetEffectiveSigma() const;
    /// The standard deviation of the weighted mean from the scatter of the values:
    /// sqrt(sum w (x - mean)^2 / sum w / (n - 1)); 0 with fewer than two values or when the sum is below 1e-16.
    double GetMeanSigma() const;
    /// The identifier given with the member at `position`.
    long long GetMyDat(int position) const { return m_members.at(position).identifier; }

private:
    struct Member
    {
        double value;
        double sigma;
        long long identifier;
    };
    double m_period;
    QList<Member> m_members;
};
