#pragma once
// KxStationList: the rules of a station list along one alignment as the stations dialog builds it: stations are kept
// ascending and unique within half a unit of the last shown decimal; a range with a step gives the stations of its
// grid (made denser in curves and roundings by the densifier the caller hands over); the alignment's special stations
// are its main points (the starts of its horizontal elements and the end of the last), the TS points of its gradient,
// the starts and ends of the roundings and the high and low points; the summary text shows the first three stations.
//
// Speed: a duplicate is found by binary search (Add), or by an ordered set over the list and the stations taken so
// far when many are added at once (AddAll, which merges them into the list in one pass), so that a list of n
// stations is built in O(n log n) whatever the order of the candidates.
//
// Stations are metres. No state; UI thread only (the alignment's caches).

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class KxAxis;
class KxDoubleArray;

/// One run of regular stations: from, from + step, ... (m).
struct KxStationTriple
{
    double from = 0.0;
    double to = 0.0;
    double step = 0.0;
    bool operator==(const KxStationTriple&) const = default;
};

/// What one add of the stations dialog asks for (stations in metres).
struct KxStationRequest
{
    bool range = false;
    bool hasStart = false;
    bool hasEnd = false;
    double start = 0.0;
    double end = 0.0;
    double step = 0.0;
    /// Keep only stations within start - t .. end + t (with the range).
    bool applyToSpecial = false;
    bool densify = false;
    bool mainPoints = false;
    bool tsPoints = false;
    bool roundings = false;
    bool apexes = false;
    int decimals = 3;
};

class KxStationList
{
public:
    /// Densifies the range a..b of interval step c: cuts the interval triples and gives the curve stations and the
    /// dense triples (the stations dialog hands over KxStationDensify's).
    using Densifier = std::function<void(double a, double b, double c, std::vector<KxStationTriple>& intervals,
                                         std::vector<double>& curve, std::vector<KxStationTriple>& dense)>;

    /// The duplicate tolerance (m) of a list shown with `decimals` decimals: 5 x 10^-(decimals + 1).
    static double Tolerance(int decimals);
    /// Inserts the station at its ascending place; -1 (nothing changed) when a station within the tolerance is
    /// already there, else the index of the new station.
    static std::int64_t Add(KxDoubleArray& stations, double station, double tolerance);
    /// Adds the candidates in their order as Add would one by one (the first of two within the tolerance stays), with
    /// `nominal` (may be null; same count as the stations) taking each new station's nominal value at its index: the
    /// candidate's entry of `candidateNominal` (may be null: the station itself). The stations added, in the order
    /// taken. Costs O((n + m) log(n + m)) for n stations and m candidates.
    static std::vector<double> AddAll(KxDoubleArray& stations, KxDoubleArray* nominal,
                                      const std::vector<double>& candidates, double tolerance,
                                      const std::vector<double>* candidateNominal = nullptr);
    /// The grid start, start + step, start + 2 step, ... below end + tolerance (step > 0; the end itself only when
    /// it falls on the grid).
    static std::vector<double> Interval(double start, double end, double step, double tolerance);
    /// The start station of every horizontal element and the end station of the last.
    static std::vector<double> MainPoints(const KxAxis& axis);
    /// The start station of every gradient element and the end station of the last.
    static std::vector<double> TsPoints(const KxAxis& axis);
    /// At every joint with a rounding: its start (end of the element before minus its tangent) and its end (start
    /// of the element after plus its tangent).
    static std::vector<double> RoundingPoints(const KxAxis& axis);
    /// The high and low points of the gradient (the joints whose grade changes sign).
    static std::vector<double> ApexPoints(const KxAxis& axis);
    /// The stations one add asks for, in the order they are offered to the list: the range (densified curve
    /// stations, then the dense roundings, then the remaining grid), then the special stations.
    static std::vector<double> Collect(const KxAxis* axis, const KxStationRequest& request,
                                       const Densifier& densifier = {});
    /// True when the add's range filter lets the station into the list.
    static bool InRange(const KxStationRequest& request, double station);
    /// The first three stations as station texts (3 decimals, trailing zeros dropped) joined by ", ", followed by
    /// "..." when there are more; empty for no stations.
    static QString FormatInfo(const KxDoubleArray& stations);

private:
    static void CollectRange(const KxStationRequest& request, const Densifier& densifier,
                             std::vector<double>& stations);
};
