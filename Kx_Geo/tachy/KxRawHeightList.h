#pragma once
// KxRawHeightList: the list of every zenith angle and height difference of a raw station's targets
// (KxRawStation::ListVertical) with their reductions and the height difference each alone gives - the state of
// the list, and per target its readings with instrument and target heights (m) and face-I zeniths (gon) - with
// its steps. List texts with 7 decimals.

#include "obs/KxObsSet.h"

#include <vector>

class KxRawStation;
class KxReports;
struct KxObsTarget;
struct KxRawReading;

class KxRawHeightList
{
public:
    /// `z100dh`: zenith angles of 100 gon without distance stand for a height transfer.
    KxRawHeightList(KxRawStation& station, int z100dh);

    /// Lists the target's zenith angles and height differences.
    void ListTarget(const KxObsTarget& target);

private:
    /// A reading of the target with its heights above the marks (m), index correction and face-I zenith (gon).
    struct Entry
    {
        const KxRawReading* reading;
        double ih1, th1, index, faceOne;
        int instrument, prism;
    };

    void CollectEntries(const KxObsTarget& target);
    Entry MakeEntry(const KxRawReading& x) const;
    bool EntersHeights(const KxObsTarget& target, const Entry& e) const;
    void Heading();
    void ListZenithAlone(const KxObsTarget& target, const Entry& e);
    void CloseGroup(const KxObsTarget& target);
    void ListEntries(const KxObsTarget& target);
    double ListEntry(const KxObsTarget& target, const Entry& e);
    double ListZenith(const KxObsTarget& target, const Entry& e);
    void ListMean(const KxObsTarget& target, const KxObsSet& heights);
    void SetEmpty(std::initializer_list<const char*> names);

    KxRawStation& m_station;
    KxReports& m_reports;
    int m_z100dh;
    double m_radius;
    double m_tol3;
    bool m_listing = true;
    bool m_headingDue = true;
    std::vector<Entry> m_entries;
    KxObsSet m_group;
    double m_groupKey = 0;
    bool m_groupOpen = false;
};
