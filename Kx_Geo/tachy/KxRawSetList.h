#pragma once
// KxRawSetList: the list of a raw station's full readings by sets (KxRawStation::ReportSets) - the set bounds,
// the target names in order of first appearance, the instrument's values, and per pass (directions, zenith angles,
// distances) the running sums of each name over the sets - with its steps. Directions and zenith angles in gon,
// distances and heights in m; list texts with 7 decimals.

#include "tachy/KxInstrument.h"

#include <QString>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class KxRawStation;
class KxReports;
struct KxRawReading;

class KxRawSetList
{
public:
    /// `bounds`: the reading indexes where the sets end (KxRawStation::FindSetBounds).
    KxRawSetList(KxRawStation& station, std::vector<int64_t> bounds);

    /// Whether the reading is a full reading (codes 20-29).
    static bool IsFullReading(const KxRawReading& r);
    /// The station's heading; false when its template cannot be loaded.
    bool ListHeading();
    /// One pass over the sets: 0 directions, 1 zenith angles, 2 distances.
    void ListPass(int pass);

private:
    /// The face sums of one name in one set (face I index 0, face II index 1).
    struct FaceSums
    {
        double sum[2] = {0, 0};
        int count[2] = {0, 0};
        double th = 0;
        double temp = 0;
        double press = 0;
        bool seen = false;

        bool Has(int face) const { return count[face] > 0; }
        double Mean(int face) const { return sum[face] / count[face]; }
    };
    using Sums = std::map<QString, FaceSums>;

    void ListSet(int pass, int64_t begin, int64_t end, bool lastSet);
    Sums SumFaces(int pass, int64_t begin, int64_t end) const;
    double ListDirections(const QString& name, const FaceSums& s, const FaceSums& first);
    double ListZeniths(const FaceSums& s);
    double ListDistances(const FaceSums& s);
    void Text(const char16_t* name, bool present, double value);

    KxRawStation& m_station;
    KxReports& m_reports;
    std::vector<int64_t> m_bounds;
    std::vector<QString> m_names;
    KxInstrument::Values m_instrument{};
    std::map<QString, std::pair<double, int>> m_overSets; ///< name: sum and count of its values over the sets
};
