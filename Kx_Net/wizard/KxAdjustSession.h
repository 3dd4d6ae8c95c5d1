#pragma once
// KxAdjustSession: what one run of the adjustment wizard computes on a network, without any window - the
// settings it hands to the engine (global-test level, critical value of the data snooping, additional unknowns),
// the proposed datum conditions, the two runs of the adjustment with their texts, the test loop and its results
// carried over into the network (ellipses, working coordinates, state), and the observation under test.
//
// The engine's settings (additional unknowns, global-test level) live in the network's engine, which an edit of
// the table frees; the session keeps them and gives them to the engine again before every first run.
//
// UI thread only.

#include "adjust/KxNetDatum.h"
#include "adjust/KxNetLoop.h"
#include "network/KxNetwork.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class KxFeedback;
class KxReports;
struct MATOUTPARAMS;

class KxAdjustSession
{
public:
    /// The state of a network after a successful test loop (the coordinates are not applied yet).
    static constexpr int kTested = KxNetwork::kTested;

    explicit KxAdjustSession(KxNetwork& network);
    ~KxAdjustSession();

    KxNetwork& Network() const { return m_network; }

    // ---- Settings --------------------------------------------------------------------------------------------

    /// The critical value of the data snooping for the error probability p (percent): the Student quantile of
    /// 10000 degrees of freedom at 1 - p/200. False (k untouched) for a text that is no number or outside
    /// 0 < p < 200, where the quantile has no finite value.
    static bool CriticalValue(const QString& percent, double& k);
    /// Significance level of the global test (fraction).
    void SetGlobalTestLevel(double alpha) { m_alpha = alpha; }
    double GetGlobalTestLevel() const { return m_alpha; }
    void SetSnoopingThreshold(double k) { m_threshold = k; }
    double GetSnoopingThreshold() const { return m_threshold; }
    /// Kind 7 to 13: off, determined globally (mode 0) or in groups (mode 1); 0 also when the network lacks the
    /// observations the kind needs. The stored setting (0, 1 or 2).
    double SetAdditionalUnknown(bool on, int mode, int kind);
    /// The datum conditions the network needs, from its control and observations.
    KxNetDatumDefects FindDatumDefects();
    /// The engine's datum points (network indices); with create a free network gets a list of all its points.
    /// Null without a list.
    const std::vector<std::int64_t>* GetDatumPoints(bool create);
    /// Replaces the engine's datum points (network indices) of the partial minimum norm.
    void SetDatumPoints(std::vector<std::int64_t> points);

    // ---- Adjustment ------------------------------------------------------------------------------------------

    /// The first run (set-up and check, and the matrix file when matrix is given), the datum coordinates taken
    /// again from the point store, the second run. 1 when both succeeded.
    int RunAdjustment(const KxNetDatumDefects& defects, bool pivoting, const MATOUTPARAMS* matrix,
                      const QString& matrixFile, KxFeedback& feedback);
    std::int64_t GetRedundancy() const;
    /// "%.2f - " and the verdict of the global test with its corridor, or the text of a network without
    /// redundancy.
    static QString GlobalTestText(double ratio, std::int64_t redundancy, double lower, double upper);
    QString GlobalTestText() const;
    /// The redundancy and the average and maximum standard deviations of the components of the network kind.
    QString ResultText(KxFeedback& feedback) const;

    // ---- Test loop -------------------------------------------------------------------------------------------

    struct TestOptions
    {
        KxNetDatumDefects defects;
        bool pivoting = false;
        double confidence = 0; ///< percent, 0 for standard ellipses
        bool posterior = true; ///< the empirical standard error of unit weight for confidence ellipses
        bool reliability = false;
        KxReports* reports = nullptr; ///< the protocol of the loop (null: none)
        bool wgs = false;             ///< a spatial network lists its adjusted points in WGS 84 too
    };
    /// The network's test loop with the session's settings; on success the network has the ellipses, the working
    /// coordinates of the last run and the state kTested. 1 when the loop ended normally.
    int AdjustAndTest(const TestOptions& options, KxFeedback& feedback);
    /// Station and target (network point numbers from 1; target 0 for a control record) of the observation with
    /// the largest normalized residual of the loop's last pass; false while there is none.
    bool GetWorstObservation(std::int64_t& station, std::int64_t& target) const;
    /// Observations deweighted by the last loop.
    int DeweightedCount() const { return Loop() ? Loop()->Deweighted() : 0; }
    /// When the test loops deweighted observations: the network's question whether the changes are removed or
    /// remain (KxNetwork::QueryDeweightedObs).
    void QueryDeweightedObs(KxFeedback& feedback);
    const KxNetLoop* Loop() const { return m_network.GetLoop(); }

private:
    /// The engine with the session's settings.
    KxNetAdjustment& Engine();

    KxNetwork& m_network;
    double m_alpha = 0.05;
    double m_threshold = 3.29;
    std::array<double, 7> m_unknowns{}; // settings of kinds 7 to 13
};
