#pragma once
// KxRefractionDetermination: the coefficient of refraction k from the raw data of a project. For every zenith
// angle between two points A (station) and B (target) it gathers the reciprocal zenith angles measured from B
// within a time window around it, the height differences measured by other means and every distance between
// the two points longer than a minimum, and solves by least squares for the horizontal distance E, the height
// difference dH and k (one pair). The results form a table of (time, k) in the order of the run.
//
// A zenith angle serves one pair only (as the candidate or as a reciprocal angle); its distance may serve
// others. Readings are found through an index of the point pairs built once per run, in time order, so a
// candidate looks only at the readings between its own two points: first the zenith angles of its time window
// (found by binary search), then the distances and height differences until the entries are full. Names compare on their 16 characters, leading blanks removed.
// k starts at 0 in every pair, whatever the coefficient in force. The run lists each computed pair with its
// readings into temporary list 1 (templates "Raw.EvaluateRefraction1" and "...2"); a pair that gives no
// coefficient leaves no block. Units: m, gon, mm for heights; times are
// KxTime day numbers. UI thread only.

#include "tachy/KxTargetEstimation.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

class KxRawData;
struct KxRawReading;
class KxRawStation;
class KxReports;

/// One determined coefficient: the time of the candidate zenith angle (KxTime day number) and k.
struct KxRefractionResult
{
    double time = 0;
    double k = 0;
};

class KxRefractionDetermination
{
public:
    enum Status : int {
        kNotLoaded = -1, ///< the stations could not all be read (message 22081)
        kNoResult = 0,   ///< no pair gave a coefficient (message 22082)
        kDone = 1,
    };
    /// Entries of one pair and results of one run held at most; a pair with more entries is told about once
    /// (message 1000) and computed from the first ones.
    static constexpr int kMaxEntries = 100;
    static constexpr int kMaxResults = 100;
    static constexpr double kEarthRadius = 6371000.0;

    /// Messages (module "Refract") go to `reports`, null: nowhere.
    KxRefractionDetermination(KxRawData& data, KxReports* reports);

    /// Distances must be longer than this (m; default 500).
    void SetMinDistance(double metres) { m_minDistance = metres; }
    /// Reciprocal zenith angles lie within this many minutes of the candidate, both ends included (default 15).
    void SetTimeSpan(int minutes) { m_timeSpan = minutes; }

    /// The run: loads every station (date format fDate, time format fTime as KxRawStation::SetRefraction takes
    /// them; stations already loaded are kept), clears the used marks and the results, and computes a pair for
    /// every zenith angle not yet used.
    Status Evaluate(int fDate, int fTime);
    const std::vector<KxRefractionResult>& GetResults() const { return m_results; }

    /// Gathers the entries of the pair of reading `reading` of station `station` (a zenith angle of codes 20-29
    /// or 40-49); true when the pair can be computed: a distance, the candidate and a reciprocal zenith angle or
    /// a height difference. Marks the zenith angles it takes as used.
    bool GatherObs(int64_t station, int64_t reading);
    /// Adjusts the gathered entries of the pair from `station` to `target` for E (m), dH (m) and k; false when
    /// the first solution gives no distance and height, 50 updates do not converge, the normal equations are
    /// singular or a final residual exceeds 20 sigma.
    bool CalcRefraction(const QString& station, const QString& target, double& e, double& dh, double& k);
    /// CalcRefraction over the gathered entries; on success (time of the candidate, k) joins the results. False
    /// when the adjustment fails or the results are full.
    bool ComputeCoefficient(int64_t station, int64_t reading);

    bool IsUsed(int64_t station, int64_t reading) const;
    /// The entries of the last gathered pair (codes: kind * 10000 + instrument * 100 + prism; kinds 8 and 9 are
    /// reverse slope readings and reverse zenith angles).
    const KxTargetReadings& GetEntries() const { return m_entries; }

private:
    struct Ref
    {
        int64_t station;
        int64_t reading;
        double time;
    };
    /// What a reading gives a pair: the entry kind, its distance and its zenith angle or height difference.
    struct RefractTake
    {
        int kind = 0;
        double dist = 0;
        double v = 0;
        bool horizontal = false;
        bool slope = false;
        bool height = false;
        bool zenith = false;
        bool Any() const { return horizontal || slope || height || zenith; }
    };
    /// The values reading r (kind u, seen in direction +1 or -1) gives; zenithSpent: its zenith angle is used
    /// or outside the time window.
    RefractTake TakeValues(const KxRawReading& r, int u, int direction, bool zenithSpent) const;
    void ResetMarks();
    void IndexPairs();
    static QString PairKey(const QString& a, const QString& b);
    bool IsCandidate(const KxRawReading& r, bool used) const;
    /// One row of the pair's block: reading r seen in direction (+1 forward, -1 reverse) as entry kind u.
    void ListEntry(const KxRawReading& r, int direction, int u);
    KxReports& Reports() const;

    KxRawData& m_data;
    KxReports* m_reports;
    double m_minDistance = 500.0;
    int m_timeSpan = 15;
    bool m_listing = false;
    std::vector<std::vector<char>> m_used;
    QHash<QString, std::vector<Ref>> m_pairs;
    KxTargetReadings m_entries;
    std::vector<KxRefractionResult> m_results;
};
