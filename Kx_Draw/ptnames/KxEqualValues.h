#pragma once
// KxEqualValues: the values of one coordinate of several points (weight 1 each) with their mean, extremes and the
// standard deviation of the mean, and the sets of east, north and height values of a group of points, full
// positions apart from partial ones (m).

#include "points/KxPointArray.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

struct KxEqualValues
{
    std::vector<double> v;

    bool Empty() const { return v.empty(); }
    std::size_t Count() const { return v.size(); }
    double Mean() const
    {
        double sum = 0.0;
        for (double x : v)
            sum += x;
        return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
    }
    /// The largest deviation from the mean.
    double MaxDiff() const
    {
        const double mean = Mean();
        double largest = 0.0;
        for (double x : v)
            largest = std::max(largest, std::fabs(x - mean));
        return largest;
    }
    /// The standard deviation of the mean: sqrt(sum of squared residuals / (n (n - 1))); 0 for one value.
    double MeanSigma() const
    {
        if (v.size() < 2)
            return 0.0;
        const double mean = Mean();
        double squares = 0.0;
        for (double x : v)
            squares += (x - mean) * (x - mean);
        const auto n = static_cast<double>(v.size());
        return std::sqrt(squares / (n * (n - 1.0)));
    }
    /// The mean (mode 0), lowest (1) or highest (2) value; 0 without values.
    double ByMode(int mode) const
    {
        if (v.empty())
            return 0.0;
        if (mode == 1)
            return *std::min_element(v.begin(), v.end());
        if (mode == 2)
            return *std::max_element(v.begin(), v.end());
        return Mean();
    }
};

/// The east, north and height values of a set of points: full positions (bits 1 and 2) and partial ones apart.
struct KxEqualPositionSets
{
    KxEqualValues fullEast, fullNorth, partEast, partNorth, heights;

    static bool IsFull(std::uint32_t validity)
    {
        return (validity & KxPointArray::kPosition) == KxPointArray::kPosition;
    }
    void Add(std::uint32_t validity, double x, double y, double z)
    {
        (IsFull(validity) ? fullEast : partEast).v.push_back(x);
        (IsFull(validity) ? fullNorth : partNorth).v.push_back(y);
        if (validity & KxPointArray::kHeight)
            heights.v.push_back(z);
    }
    /// The full positions are used when there are any, else the partial ones.
    bool UsesFull() const { return !fullEast.Empty(); }
    const KxEqualValues& East() const { return UsesFull() ? fullEast : partEast; }
    const KxEqualValues& North() const { return UsesFull() ? fullNorth : partNorth; }
};
