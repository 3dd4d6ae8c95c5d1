#pragma once
// KxNetwork3: the spatial network - easting, northing and height of every network point, plan and height control,
// horizontal distances, direction sets, height differences, zenith angles and GNSS baselines (slope distances and
// gyro azimuths from the network file or edits), set up from the project through the set-up block of its wizard.
//
// Set-up block (64-bit words; P network points, C plan and Q height control points, b = P+C+Q+4; doubles stored as
// their bits): 0..P-1 store indices of the network points; P: C; P+1..P+C plan control points; P+C+1, P+C+2
// standard errors of control eastings and northings (micrometres, sign ignored); P+C+3: Q; P+C+4..P+C+3+Q height
// control points; b standard error of control heights; b+1 reduction flag; horizontal distances b+2 selector, b+3
// option, b+4 rule, b+5..b+6 parameters; directions b+7 selector, b+8 rule, b+9..b+10; levelled height differences
// b+11 selector, b+12 option, b+13 rule, b+14..b+16; other height differences b+17 selector, b+18 option, b+19
// rule, b+20..b+23; b+24..b+29 height reduction parameters (the first -1: none); zenith angles b+30 selector, b+31
// option, b+32 rule, b+33..b+35; b+36 0; GNSS baselines b+37 selector, b+38 rule, b+39..b+44 parameters. Every
// selector (-1 all, 0 none, n > 0) is replaced by the number loaded.

#include "network/KxNetwork.h"

class KxNetPlot;
class KxPointArray;
class KxNetSheetTarget;

class KxNetwork3 : public KxNetwork
{
public:
    KxNetwork3(KxProject& project, KxCoreServices& services);
    ~KxNetwork3() override;

    using KxNetwork::Setup;
    /// Builds the table from the project: plan then height control records, then the kinds in block order; the
    /// GNSS reference point; the base's checks. 1 on success, 0 when the block is malformed or a load fails.
    int Setup(std::vector<std::int64_t>& block, std::int64_t points, int value, KxFeedback& feedback,
              int report) override;
    /// The check of a baseline whose first component record is `first`: the observed length less the spatial
    /// distance of the point-store coordinates (into difference when given); true when its magnitude is at most
    /// factor times the root of the components' variances.
    bool CheckBaseline(std::int64_t first, double* difference, double factor) const;
    /// The base's check, but for a baseline: the record is the first of its three component records in the table
    /// (CheckBaseline); false for a baseline record that is not in the table.
    bool CheckObs(const KxNetObs& record, double* difference, double factor) const override;
    /// Before the unknowns of a first run: with baselines the project's reference system (defined by the user
    /// through the project when it has none; its cached local transformation dropped) converts the engine's
    /// baselines; then the geoid heights, which the engine adds to the heights of its baselines. 0 only when the
    /// geoid heights cannot be had.
    int PrepareReduction(KxFeedback& feedback) override;
    /// The geoid heights of the network points when the use-geoid flag is set and the project's reference system
    /// has a valid geoid: its undulation at each point's point-store easting and northing. Otherwise none (the
    /// heights stay ellipsoidal). 1, or 0 when their memory cannot be had or the geoid has no model (it could not
    /// be loaded and has said why).
    int LoadGeoidHeights();
    /// The extent of the network's last plot at its figure parameters (zero before a plot).
    bool GetPlotExtent(KxRect& extent) const override { return CalcPlotExtent(m_plotParameters, extent); }
    /// The prognosis of the planned network.
    int Predict(const PredictOptions& options, KxFeedback& feedback) override;

    /// The WGS 84 point set of the network: the GNSS reference point (its stored WGS 84 position), then pass by
    /// pass the far end of every baseline with one end known, its position the known one plus or minus the
    /// observed components (easting, northing, height hold X, Y, Z; validity 7). The project gets a reference
    /// system first when it has none. 1; 0 without a reference point or when the set refuses a point (the points
    /// added so far stay).
    int BuildWgsPoints(KxPointArray& points);

    /// The plan of the spatial network: the scale (paper : ground), the figure scales (0 for a layer switched off),
    /// the sizes in mm, the decimals of heights and the thirteen layer switches (scale, point symbols, point names,
    /// point elevations, distances, horizontal directions, GNSS baselines, ellipses, height errors, displacements,
    /// vertical displacements, reliability rectangles, reliability in elevation).
    struct PlotRequest
    {
        double scale = 0;
        double ellipseScale = 0;
        double heightErrorScale = 0;
        double displacementScale = 0;
        double heightDisplacementScale = 0;
        double reliabilityScale = 0;
        double verticalReliabilityScale = 0;
        double symbolSize = 0;
        double nameHeight = 0;
        double labelHeight = 0;
        int decimals = 3;
        std::vector<bool> switches;
    };
    /// The plot sheet and its legend page; 1, or 0 when the plot cannot be started or its legend page not made.
    int BuildPlot(KxNetSheetTarget& target, const PlotRequest& request);

private:
    /// A tick across every slope distance at its middle.
    void PlotSlopeDistances(KxNetPlot& plot) const;
    /// Every station-target pair of baselines as a line and one tick per baseline beside the middle.
    void PlotBaselines(KxNetPlot& plot, double width) const;
    /// The height components of the displacement vectors as vertical lines.
    void PlotHeightDisplacements(KxNetPlot& plot, double scale, double size) const;
};
