#pragma once
// KxGeoObsSet: the weighted statistics of repeated measurements (the geodetic library's KxObsSet, weights
// 1 / sigma^2) for the other upper libraries, which pool values of their own: the deformation analysis' scale
// check pools distance ratios (ppm).

#include <QtGlobal>
#include <memory>

class KxObsSet;

class KxGeoObsSet
{
public:
    /// `growBy` values more are reserved whenever the set is full; `period` 0 for linear values.
    KxGeoObsSet(qsizetype growBy, double period);
    ~KxGeoObsSet();
    KxGeoObsSet(const KxGeoObsSet&) = delete;
    KxGeoObsSet& operator=(const KxGeoObsSet&) = delete;

    /// Appends a value with its standard deviation; false when no memory could be had.
    bool Add(double value, double sigma);
    qsizetype GetCount() const;
    /// The weighted mean of the values; 0 without any.
    double GetMean() const;
    /// The standard deviation of the weighted mean from the scatter; 0 for fewer than two values.
    double GetMeanSigma() const;

private:
    std::unique_ptr<KxObsSet> m_set;
};
