#pragma once
// KxNetAdjustment: one least-squares adjustment of a network, the engine that the network object owns. It numbers
// the unknowns (KxNetUnknowns), copies the provisional coordinates from the point store, builds the weighted normal
// equations from the observation rows (KxNetNormals), appends the datum conditions of a free network, checks the
// equations (KxNetCheck), solves them (KxNetSolution), computes [pvv] and improves the provisional coordinates.
// Adjust is called once per linearisation: the first run prepares everything, later runs rebuild at the improved
// coordinates. It also holds the redundancy, the global test of the a-posteriori standard error of unit weight
// against the chi-square bounds, and the cofactors on demand. It reads the network through KxNetInput and reaches
// the user only through the feedback it is handed.
//
// GNSS baselines enter through the input's conversion to WGS 84 (KxNetBaselineRow) with the scales and rotations
// of their groups. A first run writes the matrix file when its options ask for one
// (KxNetMatrixWriter). Not built here: the report lists and the deweighting bookkeeping of the adjustment loop.

#include "adjust/KxNetDatum.h"
#include "adjust/KxNetEpochOptions.h"
#include "adjust/KxNetFullNormals.h"
#include "adjust/KxNetInput.h"
#include "adjust/KxNetNormals.h"
#include "adjust/KxNetObsRow.h"
#include "adjust/KxNetRunOptions.h"
#include "adjust/KxNetSelectedInverse.h"
#include "adjust/KxNetSolution.h"
#include "adjust/KxNetUnknowns.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class KxFeedback;

class KxNetAdjustment
{
public:
    /// The strings of the message without unknowns and of the note on a negative sum pll, for every run.
    static constexpr unsigned kNoUnknownsText = 29340;
    static constexpr unsigned kNegativePllText = 29341;
    /// States of a run: 1 prepared, 2 normal equations built, 3 coordinates being updated, 4 adjusted.
    enum State
    {
        kEmpty = 0,
        kReady = 1,
        kBuilt = 2,
        kUpdating = 3,
        kAdjusted = 4
    };

    using RunOptions = KxNetRunOptions;

    /// The global test of the a-posteriori standard error of unit weight.
    struct GlobalTest
    {
        double s0 = 0;       ///< a posteriori (m): sqrt([pvv] / r)
        double ratio = 0;    ///< s0 / sigma0
        double lower = 0;    ///< sqrt(chi2(r, alpha/2) / r)
        double upper = 0;    ///< sqrt(chi2(r, 1 - alpha/2) / r)
        bool passed = false; ///< lower <= ratio <= upper (a ratio on a bound passes)
    };

    /// The accuracy of the adjusted points (m), by component: 0 easting, 1 northing, 2 height, 3 position.
    struct AccuracySummary
    {
        std::array<double, 4> average{}; ///< over the points that have the component's unknown
        std::array<double, 4> maximum{};
        std::array<std::int64_t, 4> pointOfMaximum{1, 1, 1, 1}; ///< the first point (from 1) that reaches it
    };

    /// An addition constant or distance scale of one group with its standard error and significance.
    struct DistanceUnknown
    {
        bool determined = false;
        double value = 0;     ///< constant (m) or scale (ppm)
        double sigma = 0;     ///< from the a-priori sigma0 (m or ppm)
        int significance = 3; ///< 0 highly significant, 1 significant, 2 not significant, 3 undetermined
    };
    struct DistanceUnknowns
    {
        std::array<DistanceUnknown, 10> constants;
        std::array<DistanceUnknown, 10> scales;
    };

    /// The additional unknowns of the spatial network by group: GNSS scale, rotations about WGS X, Y and Z and the
    /// scale of slope distances, in this order. Scales in parts per thousand, rotations in milliradians.
    struct GnssUnknowns
    {
        static constexpr int kKinds = 5;
        std::array<std::array<DistanceUnknown, 10>, kKinds> kinds;
    };

    explicit KxNetAdjustment(const KxNetInput& input);

    KxNetUnknowns& Unknowns() { return m_unknowns; }
    const KxNetUnknowns& Unknowns() const { return m_unknowns; }
    const KxNetInput& Input() const { return m_input; }
    const KxNetNormals& Normals() const { return m_normals; }
    const KxNetSolution& Solution() const { return m_solution; }
    int GetState() const { return m_state; }

    /// One run: 1 adjusted, 0 stopped (by a message, a limit, a failed step or the user).
    int Adjust(const RunOptions& options, KxFeedback& feedback);

    // ---- The epoch adjustment of the deformation analysis (KxNetAdjustmentEpoch.cpp) ----------------------------
    using EpochOptions = KxNetEpochOptions;
    /// Adjusts the network of the temporary mode whole, linearised at the point-store coordinates: the full normal
    /// equations (BuildFullNmatrix), their check, the inverse of all unknowns (its datum defect c = u - k taken up by
    /// the inversion, which finds k independent rows), the solution x = Q n, [pvv] and the improved coordinates.
    /// The cofactors then come from the inverse. 1 adjusted; 0 outside the temporary mode or when a step failed, a
    /// pivot was not positive or the user stopped (the messages are the steps' own).
    int AdjustWhole(const EpochOptions& options, KxFeedback& feedback);
    /// The full normal equations at the provisional coordinates in the order of the observation kinds, without
    /// control rows, trace or matrix file; u, or -1 ("No Unknowns", no memory, or the user stopped).
    std::int64_t BuildFullNmatrix(const EpochOptions& options, double start, double range, KxFeedback& feedback);
    /// After AdjustWhole: the provisional coordinates from the point store again and n back from its copy, so that
    /// the full equations are those of the point-store coordinates (N was never overwritten).
    void RestartFromPointStore();
    const KxNetFullNormals& FullNormals() const { return m_full; }
    /// The datum defect u - k of the last epoch adjustment (0 otherwise).
    std::int64_t EpochDefect() const { return m_whole ? m_wholeDefect : 0; }
    /// The unknowns of the last build with the condition rows: the full equations' u after an epoch adjustment.
    std::int64_t UnknownTotal() const { return m_whole ? m_full.Unknowns() : m_normals.Total(); }

    /// Fills the provisional coordinates from the point store: 0 with at most one point, else 1 (state 1).
    int CopyProvisionalCoordinates();
    const KxNetCoordinates& Provisional() const { return m_provisional; }
    /// Restarts components from the point store between runs: in a free network the datum points of the
    /// datum-point list, but only before the first run (datum points are re-linearised like every other point).
    /// Weighted control components are never restarted: their rows observe the given value, with the misclosure
    /// given minus provisional.
    void ResetDatumCoordinates();

    /// Builds the normal equations at the provisional coordinates; u, or -1 on failure or stop.
    std::int64_t BuildNmatrix(bool firstRun, bool reportProgress, KxFeedback& feedback);
    /// Appends the conditions of the flagged datum parameters over the datum points; 1, or 0 when the store is full.
    int AddDatumConditions(const KxNetDatumDefects& defects, bool firstRun, KxFeedback& feedback);
    /// The plausibility of sigma0 against the observations' standard errors; 1 to go on, 0 when the user declines.
    int CheckSigma0(KxFeedback& feedback) const;

    /// Observations plus control records plus conditions less unknowns (may be negative).
    std::int64_t CalcRedundancy() const;
    std::int64_t GetRedundancy() const { return m_redundancy; }
    double GetPvv() const { return m_pvv; }
    void SetGlobalTestLevel(double alpha) { m_alpha = alpha; }
    double GetGlobalTestLevel() const { return m_alpha; }
    /// True when the accuracies use the a-posteriori standard error: an observed network (set on a first run).
    bool UsesPosteriorSigma() const { return m_input.measured; }
    /// The bounds of the global test; 0 when r <= 0.
    int GetGlobalTestBounds(double& lower, double& upper) const;
    GlobalTest GetGlobalTest() const;

    /// The solved value of unknown i + 1 (its correction in this run).
    double GetUnknownValue(std::int64_t i) const;
    /// out[i] = q(k, list[i]) for every entry above 0, 0 for the others; nothing while no solution exists.
    void GetCofactors(std::int64_t k, std::span<const std::int64_t> list, std::span<double> out,
                      KxFeedback& feedback) const;
    /// q(a, b) from the inverse on the pattern of the factor (computed once per solution, at the first request):
    /// every pair of unknowns that one observation joins; empty off the pattern or when the factor holds a small
    /// pivot, where a cofactor column gives the value.
    std::optional<double> PatternCofactor(std::int64_t a, std::int64_t b) const;
    /// True when the inverse on the factor's pattern is there (the factor holds no small pivot, so every cofactor
    /// column resolves).
    bool CofactorsResolved() const;
    /// The residuals of the last run by table record (m or gon): the row times the solution less the misclosure;
    /// 0 for fixed control records and records without a row.
    std::vector<double> Residuals() const;

    /// The standard error of unit weight of the accuracies: a posteriori for an observed network with redundancy,
    /// else sigma0 (m).
    double GetUnitWeightSigma() const;
    /// The standard error (m) of component c (0 easting, 1 northing, 2 height; the vertical network's only one 0) of
    /// point p: sqrt(q) x s; -1 when the component is no unknown or no solution exists, 0 for a cofactor that is not
    /// positive or a column that could not be computed.
    double ComponentSigma(std::int64_t p, int c, double s, KxFeedback& feedback) const;
    /// Averages and maxima of the points' standard errors after an adjustment; 0 before one, or when cofactor
    /// columns were unresolved and the user does not continue.
    int GetAccuracySummary(AccuracySummary& summary, KxFeedback& feedback) const;
    /// The addition constants and distance scales of the groups; significance by the Student quantiles of the
    /// redundancy at 99.5 % and 97.5 %.
    DistanceUnknowns GetDistanceUnknowns(KxFeedback& feedback) const;
    /// The GNSS scales, rotations and slope-distance scales of the groups (raw units, standard errors from the
    /// a-priori sigma0, significance as for the distance unknowns); nothing determined without a solution.
    GnssUnknowns GetGnssUnknowns(KxFeedback& feedback) const;

    KxNetDatumDefects FindDatumDefects() const { return KxNetDatum::FindDatumDefects(m_input, m_unknowns); }
    int GetDatumParameterCount() const { return KxNetDatum::GetDatumParameterCount(m_input, m_unknowns); }
    /// The datum points (network indices); without a list every point is one. With create a free network gets a
    /// list of all its points.
    const std::vector<std::int64_t>* GetDatumPoints(bool create);
    void SetDatumPoints(std::vector<std::int64_t> points) { m_datumPoints = std::move(points); }
    /// Drops the datum-point list (every point is a datum point again).
    void ClearDatumPoints() { m_datumPoints.reset(); }
    /// The datum-point list as it stands (null without one).
    const std::vector<std::int64_t>* GetDatumPointList() const { return m_datumPoints ? &*m_datumPoints : nullptr; }
    /// True without any control record (and always in temporary mode).
    bool IsFreeNetwork() const;
    /// Control records that fix (sigma below 1e-6) or weight their component.
    std::int64_t ControlCount() const;

    using RowVisitor = std::function<bool(std::int64_t record, const KxNetObsRow& row, double dl)>;
    /// Calls visit with every observation row of the last build, at the coordinates it was linearised at (the
    /// rows that the cofactors of the solution belong to); false from the visitor stops the walk and is returned.
    bool VisitBuiltRows(const RowVisitor& visit) const { return WalkRows(m_linearisedAt, visit); }

private:
    /// Calls visit with every observation row at the given coordinates in the order of the build; false from the
    /// visitor stops the walk and is returned.
    bool WalkRows(const KxNetCoordinates& at, const RowVisitor& visit) const;
    /// The rows of the GNSS baselines (spatial networks with a conversion to WGS 84).
    bool WalkBaselines(const KxNetCoordinates& at, const RowVisitor& visit) const;
    void UpdateCoordinates();
    /// Additional unknown `number` of a kind: value and a-priori standard error times unit, significance by the
    /// Student quantiles of the redundancy (highly, significant); not determined for number 0.
    DistanceUnknown DescribeUnknown(KxNetUnknowns::Additional kind, std::int64_t number, double unit,
                                    const std::array<double, 2>& quantiles, KxFeedback& feedback) const;
    std::array<double, 2> SignificanceQuantiles() const;
    void TraceRow(std::int64_t record, double dl) const;
    /// q(k, k) from the pattern or else from its column; empty when the column is unresolved.
    std::optional<double> DiagonalCofactor(std::int64_t k, KxFeedback& feedback) const;

    const KxNetInput& m_input;
    KxNetUnknowns m_unknowns;
    KxNetNormals m_normals;
    KxNetSolution m_solution;
    mutable KxNetSelectedInverse m_inverse; // of m_solution, once asked for
    mutable bool m_inverseTried = false;
    KxNetFullNormals m_full;        // the epoch adjustment's packed equations (empty otherwise)
    bool m_whole = false;           // the last run was an epoch adjustment
    std::int64_t m_wholeDefect = 0; // its datum defect u - k (taken as its conditions)
    KxNetCoordinates m_provisional;
    KxNetCoordinates m_linearisedAt; // the provisional coordinates of the last build
    std::optional<std::vector<std::int64_t>> m_datumPoints;
    int m_state = kReady;
    int m_runs = 0;
    std::int64_t m_redundancy = 0;
    double m_pvv = 0;
    double m_alpha = 0.05;
};
