#pragma once
// KxNetLoop: the adjustment loop after the first run of a network. A pass tests every observation (KxNetObsTest);
// while the tests call for it the loop either adjusts again from the improved provisional coordinates or
// deweights the observation with the largest normalized residual (its standard error becomes -NV |sigma|, the
// sign marking it as deweighted in this loop) and adjusts again, until no gross error is left, the user stops or a
// limit is reached (10 re-linearisations, 1000 deweightings). Then the network is adjusted and tested once more,
// the deweighting marks are cleared (the standard errors stay, positive) and the ellipses and, on request, the
// reliability are computed. The questions and the data-snooping decision go through the feedback; the state of
// the decisions belongs to the loop object.

#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetObsTest.h"
#include "adjust/KxNetReliability.h"

#include <QString>

class KxReports;
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class KxNetLoop
{
public:
    struct Options
    {
        double confidence = 0;           ///< percent; 0 for standard ellipses
        bool posterior = true;           ///< the a-posteriori standard error of unit weight for confidence factors
        bool reliability = false;        ///< compute the external reliability
        double threshold = 3.29;         ///< critical value of the normalized residuals
        KxNetAdjustment::RunOptions run; ///< the datum conditions and the pivot rule of the runs
        KxReports* reports = nullptr;    ///< the protocol; without it the loop lists nothing
        bool wgs = false;                ///< spatial networks also list the adjusted points in WGS 84
        /// With reports, every listing pass also writes the protocol of the observations (ListObservations);
        /// without it a pass lists the results and the test summaries only.
        bool observationLists = false;
        /// Called once the ellipses and the reliability are there, before the closing warning: the caller takes
        /// the results and writes the loop's last list.
        std::function<void()> finish;
        /// With reports, called at the start of every pass to write the result lists of the network's dimension;
        /// continuation is the number of deweightings so far (the title continues the list after them). False
        /// stops the loop.
        std::function<bool(int continuation)> listResults;
    };
    /// The decision after a pass.
    static constexpr double kDeweight = 1;
    static constexpr double kRelinearise = -0.5;
    static constexpr double kStop = -1;

    /// The loop changes the standard errors of input, the table that adjustment was made from.
    KxNetLoop(KxNetInput& input, KxNetAdjustment& adjustment);

    /// Runs the loop on the adjusted network: 1 when it ended normally, 0 when a step failed or the user stopped.
    int AdjustAndTest(const Options& options, KxFeedback& feedback);

    /// The tests of one pass on the last run (what a pass of AdjustAndTest does before its decision); with reports
    /// the Baarda summary and the statistics are listed. With progress (and SetKindPlurals) each kind shows its
    /// name and moves the progress in its list's range; false when the user stopped there.
    bool TestObservations(KxFeedback& feedback, KxReports* reports = nullptr, bool progress = false);
    /// The progress range (start, span in percent) of the protocol list of a kind (code; height differences 7) in
    /// a network of the dimension; 0, 0 for a kind the dimension does not list.
    static std::pair<double, double> ListRange(int dimension, int code);
    /// The protocol of the observations of the pass: "Network.ListObsTitle", then the lists of the dimension's kinds
    /// (KxNetProtocolLists) in the order control coordinates, horizontal distances, directions, gyro azimuths,
    /// height differences, zenith angles, slope distances, GNSS baselines, each moving the progress in its own
    /// range with its kind's plural name (SetKindPlurals) shown; false when the user stopped a list.
    bool ListObservations(KxReports& reports, KxFeedback& feedback);
    /// The decision after a pass with the largest normalized residual nvMax (of the observation the tests hold),
    /// the deweightings and re-linearisations so far: kDeweight, kRelinearise or kStop.
    double DecideNextStep(double nvMax, int deweighted, int relinearisations, KxFeedback& feedback);
    /// Deweights NVmax's observation when its NV reaches the threshold; with reports it becomes a row of the
    /// loaded "Network.SoftenObs".
    void DeweightWorstObs(KxReports* reports = nullptr);
    /// Restores the sign of every standard error the loop made negative.
    void ClearDeweightMarks();

    int Deweighted() const { return m_deweighted; }
    int Relinearisations() const { return m_relinearisations; }
    /// Table indices of the deweighted observations in their order.
    const std::vector<std::int64_t>& DeweightedRecords() const { return m_records; }
    const KxNetObsTest& Tests() const { return m_tests; }
    const std::vector<KxNetPointEllipse>& Ellipses() const { return m_ellipses; }
    const KxNetReliability& Reliability() const { return m_reliability; }
    /// The text that describes NVmax's observation in the data-snooping decision.
    QString FormatWorstObs() const;
    /// The summary of the data snooping of the last pass: "Network.ListBaarda1" (the largest normalized residual
    /// and its observation) and, when more than one observation reached the threshold, "Network.ListBaarda2" with
    /// the others (at most nine, in descending order). Nothing without a tested observation.
    void ListBaarda(KxReports& reports) const;
    /// The statistics by kind and group of the last pass through "Network.ListObsStatistic" (with reports) and
    /// the factor of each kind and group; nothing when the run has no redundancy.
    void ListObsStatistic(KxReports* reports);
    /// The factor a posteriori / a priori of a kind (code 1 to 11) and group from the last statistics.
    double GetGroupFactor(int code, int group, double fallback) const;
    /// The name of an observation's kind in the description (by default its letter).
    void SetKindNames(std::function<QString(int code)> names) { m_kindNames = std::move(names); }
    /// The plural name of a kind, shown as the progress text of its protocol list; without it the protocol lists
    /// show no progress.
    void SetKindPlurals(std::function<QString(int code)> names) { m_kindPlurals = std::move(names); }

private:
    bool Readjust(bool check, KxFeedback& feedback);
    QString ModuleOfDimension() const;
    struct Description
    {
        QString kind, station, second, error;
    };
    /// The kind, the station, the target (the axis of a control coordinate) and the estimated error with its unit.
    Description Describe(std::int64_t index, int component, double error) const;

    KxNetInput& m_input;
    KxNetAdjustment& m_adjustment;
    KxNetObsTest m_tests;
    KxNetReliability m_reliability;
    KxNetAdjustment::RunOptions m_run;
    std::vector<KxNetPointEllipse> m_ellipses;
    std::vector<std::int64_t> m_records;
    std::function<QString(int code)> m_kindNames;
    std::function<QString(int code)> m_kindPlurals;
    std::map<std::int64_t, double> m_groupFactors; // code * 10 + group
    double m_threshold = 3.29;
    int m_deweighted = 0;
    int m_relinearisations = 0;
    // The decision state of one loop.
    double m_result = -1;
    std::vector<double> m_history;
    int m_mode = 0;
};
