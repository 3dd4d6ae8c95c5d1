#pragma once
// KxNetwork2: the plan network - easting and northing of every network point, control coordinates, horizontal
// distances, direction sets (and gyro azimuths from the network file or edits), set up from the project through the
// set-up block of its wizard.
//
// Set-up block (64-bit words; P network points, C control points; doubles stored as their bits):
// 0..P-1 store indices of the network points; P: C; P+1..P+C store indices of the control points; P+C+1, P+C+2
// standard errors of control eastings and northings (micrometres, sign ignored); P+C+3 reduction flag; P+C+4
// distance selector (-1 all, 0 none, n > 0; replaced by the number loaded), P+C+5 option word, P+C+6 rule,
// P+C+7, P+C+8 parameters; P+C+9 direction selector, P+C+10 rule, P+C+11, P+C+12 parameters.

#include "network/KxNetwork.h"

class KxNetSheetTarget;

class KxNetwork2 : public KxNetwork
{
public:
    KxNetwork2(KxProject& project, KxCoreServices& services);
    ~KxNetwork2() override;

    using KxNetwork::Setup;
    /// Builds the table from the project: two control records per control point, then distances and directions;
    /// the base's checks. 1 on success, 0 when the block is malformed or a load fails. value is not used.
    int Setup(std::vector<std::int64_t>& block, std::int64_t points, int value, KxFeedback& feedback,
              int report) override;
    /// The extent of the network's last plot at its figure parameters (zero before a plot).
    bool GetPlotExtent(KxRect& extent) const override { return CalcPlotExtent(m_plotParameters, extent); }
    /// The prognosis of the planned network.
    int Predict(const PredictOptions& options, KxFeedback& feedback) override;

    /// The plan of the network: the scale (paper : ground), the figure scales (0 for a layer switched off), the
    /// sizes in mm, the decimals of heights and the nine layer switches (scale, point symbols, point names, point
    /// elevations, horizontal distances, horizontal directions, ellipses, displacements, reliability rectangles).
    struct PlotRequest
    {
        double scale = 0;
        double ellipseScale = 0;
        double displacementScale = 0;
        double reliabilityScale = 0;
        double symbolSize = 0;
        double nameHeight = 0;
        double labelHeight = 0;
        int decimals = 3;
        std::vector<bool> switches;
    };
    /// The plot sheet and its legend page; 1, or 0 when the plot cannot be started or its legend page not made.
    int BuildPlot(KxNetSheetTarget& target, const PlotRequest& request);
};
