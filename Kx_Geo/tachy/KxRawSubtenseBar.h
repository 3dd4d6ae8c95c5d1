#pragma once
// KxRawSubtenseBar: the subtense-bar reduction of one raw station (KxRawStation::ApplySubtenseBar) - the bar's
// length b and addition a (m), the tolerance of equal directions (gon), the state of the list, and per bar target
// its readings and the two groups of directions to the bar's marks (gon) - with its steps. Each bar target gets a
// horizontal distance (m) from the parallactic angle as a new reading of kind 1.

#include "obs/KxObsSet.h"
#include "tachy/KxRawReading.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxRawStation;
class KxReports;

class KxRawSubtenseBar
{
public:
    /// `list` non-zero writes the subtense-bar list.
    KxRawSubtenseBar(KxRawStation& station, int list);

    /// Whether the reading is a direction to a mark of a subtense bar (codes 90-99).
    static bool IsBarReading(const KxRawReading& r) { return r.code >= 90 && r.code <= 99; }
    /// The distance of the bar target with the 17-character key, from the directions to its marks.
    void ReduceTarget(const QString& key);
    /// Discards a list template that waits for a next bar target.
    void Finish();

private:
    /// Directions to one mark within the tolerance of their running mean (gon).
    struct Group
    {
        double mean = 0;
        int count = 0;
    };

    void ListStart();
    void CollectBars(const QString& key);
    void PairMarks(const QString& key);
    bool Joins(Group& g, double hz) const;
    void ClosePair(const QString& key);
    void AddDistance();

    KxRawStation& m_station;
    KxReports& m_reports;
    int m_list;
    double m_b = 0;
    double m_a = 0;
    double m_c;
    int64_t m_insertAt;
    std::vector<const KxRawReading*> m_bars;
    double m_meanSigma = 0;
    KxObsSet m_angles{400};
    Group m_left;
    Group m_right;
};
