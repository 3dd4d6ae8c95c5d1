#pragma once
// KxNetResultLists: the lists of a finished adjustment run through the report templates "Network.*" - the global
// test of the standard error of unit weight, the warning of a low redundancy, the datum points of a free network and
// the addition constants and scales of the distance groups, the GNSS scales and rotations and the slope-distance
// scales, each with its significance.

class KxFeedback;
class KxNetAdjustment;
class KxReports;

class KxNetResultLists
{
public:
    /// "Network.ListFactor" (sigma0, s0, their ratio) and "Network.TestFactor1" (passed) or "Network.TestFactor2"
    /// with the level in percent and the bounds; nothing without redundancy. Returns 1.
    static int ListFactor(const KxNetAdjustment& adjustment, KxReports& reports);
    /// With a confidence level of the error ellipses (fraction): for an observed network with a redundancy below 20
    /// "Network.Redundance3" (none), "Network.Redundance1" (a posteriori) or "Network.Redundance2"; for a planned
    /// network "Network.PredictEllipses" with the factors of the ellipses. Returns 1.
    static int ListRedundance(const KxNetAdjustment& adjustment, KxReports& reports, double confidence);
    /// "Network.ListDatumPts": the names of the datum points and their number; nothing without a datum-point list.
    /// 1, or 0 when the template cannot be loaded.
    static int ListDatumPoints(const KxNetAdjustment& adjustment, KxReports& reports);
    /// "Network.Unknowns1": per group with a constant or scale their values, standard errors and significance.
    static int ListDistanceUnknowns(const KxNetAdjustment& adjustment, KxReports& reports, KxFeedback& feedback);
    /// "Network.Unknowns2" as the head, then per kind (GNSS scale, rotations about WGS X, Y, Z, slope-distance
    /// scale) and group that has one a row: "Network.Unknowns3" for rotations (mgon), "Network.Unknowns4" for
    /// scales (ppm) with the value, its standard error and its significance; "Network.Unknowns5" at the end.
    /// Nothing without such unknowns; a row template that cannot be loaded ends the list there. Returns 1.
    static int ListGnssUnknowns(const KxNetAdjustment& adjustment, KxReports& reports, KxFeedback& feedback);
};
