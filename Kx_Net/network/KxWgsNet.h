#pragma once
// KxWgsNet: the GNSS network of the geodetic library - a network of kind 4 ("WGS Network") that lives only while
// the facade refines the WGS 84 positions of a point set from its baselines by repeated averaging. It holds no
// observations of its own; the baselines come with the call.
//
// UI thread only.

#include "network/KxNetwork.h"

#include <vector>

class KxPointArray;

class KxWgsNet : public KxNetwork
{
public:
    static constexpr unsigned kKind = 4;
    /// A pass whose mean change differs from the previous pass's by no more than this (m) ends the averaging.
    static constexpr double kSettled = 0.01;
    /// A set whose mean change never settles is given up as settled after this many passes.
    static constexpr int kMaxPasses = 1000;

    KxWgsNet(KxProject& project, KxCoreServices& services);
    ~KxWgsNet() override;

    static QString KindText() { return QStringLiteral("WGS Network"); }

    using KxNetwork::Setup;
    /// Marks the given store indices as the network points (earlier marks cleared) and the network as loaded; 1.
    int Setup(std::vector<std::int64_t>& block, std::int64_t points, int value, KxFeedback& feedback,
              int report) override;

    /// Averages the WGS 84 positions (easting, northing, height hold X, Y, Z) of the points of the set over the
    /// baselines (three consecutive records dX, dY, dZ each, station and target as position in the set + 1, their
    /// standard errors weighting the components), pass by pass in store order, each new position stored at once,
    /// until the mean change of a pass differs from the previous one's by no more than kSettled. A point no
    /// baseline touches keeps its position. passes, when given, receives the number of passes. 1.
    int AdjustPoints(KxPointArray& points, const std::vector<KxNetObs>& baselines, int* passes = nullptr);

private:
    /// One pass over the set; the mean change of its points (m).
    static double AveragePass(KxPointArray& points, const std::vector<KxNetObs>& baselines);
};
