#pragma once
// KxStationDensify: makes the regular stations of a station list denser inside the curves of an alignment and inside
// the vertical roundings of its gradient ("In Kurven verdichten").
//
// The regular stations are a list of interval triples (from, to, step): the stations from, from + step, ... The
// vertical pass turns each rounding within the range into a dense triple of its own (a step from a number of
// sections, a largest step, or the chord whose sagitta stays within the value: √(8·value·R)) and cuts its stretch
// out of the interval triples. The horizontal pass does the same for every curved element (arcs and transitions),
// giving single curve stations; a curve station inside a dense rounding is taken only when it is the denser one, and
// then cuts the rounding's triple at itself. The caller adds the curve stations, then each dense triple's grid below
// its end and the end itself, then the grids of the remaining interval triples, through its duplicate test.
//
// A stretch that reaches a triple's end removes the triple's grid up to that end. A triple is cut at a station x by
// ending it at the last grid station below x and starting its rest one step further on. The rest is kept whenever one
// of its grid stations remains below its end, so that the grid resumes behind a transition curve that ends before the
// range end.
//
// Stations and values in metres. No state beyond one run; UI thread only (the alignment's caches).

#include "axis/KxStationList.h"

#include <vector>

class KxAxis;

/// The densification options of the station list: the modes are 0 sagitta (m), 1 number of sections, 2 step (m).
struct KxStationDensifyOptions
{
    int horizontal = 1;
    int vertical = 1;
    int horizontalMode = 0;
    double horizontalValue = 0.1;
    int verticalMode = 0;
    double verticalValue = 0.1;
};

class KxStationDensify
{
public:
    KxStationDensify(const KxAxis& axis, const KxStationDensifyOptions& options);

    /// The densifier of the station list's add on the alignment (which must outlive it) with the options.
    static KxStationList::Densifier Densifier(const KxAxis& axis, const KxStationDensifyOptions& options);

    /// Densifies between the range start a and end b with the interval step c: first the roundings (vertical
    /// switch), then the curves (horizontal switch); `intervals` is cut where they densify.
    void Run(double a, double b, double c, std::vector<KxStationTriple>& intervals);
    /// The single stations of the horizontal curves, in the order they were taken.
    const std::vector<double>& CurveStations() const { return m_curve; }
    /// One triple per densified rounding (as cut by the curve stations).
    const std::vector<KxStationTriple>& DenseTriples() const { return m_dense; }

    /// The vertical pass alone: appends a dense triple per rounding and cuts the interval triples.
    void AddVerticalStations(double a, double b, double c, std::vector<KxStationTriple>& intervals);
    /// The horizontal pass alone: appends the curve stations, cuts the interval triples and the dense triples.
    void AddHorizontalStations(double a, double b, double c, std::vector<KxStationTriple>& intervals);

    /// Removes the stretch from..to from the grids of the triples.
    static void CutStretch(double from, double to, std::vector<KxStationTriple>& triples);
    /// Cuts the triple whose open interval holds the station at it.
    static void CutAt(double station, std::vector<KxStationTriple>& triples);
    /// The step of the first triple whose open interval holds the station; -1 when none does.
    static double StepAt(double station, const std::vector<KxStationTriple>& triples);

private:
    /// The first and last element index of the range a..b (horizontal or vertical), false when there is none.
    bool ElementRange(double a, double b, bool horizontal, long long& first, long long& last) const;
    double RoundingStep(long long joint, double length) const;
    void DensifyBySteps(double from, double to, double c, double step, double slack,
                        std::vector<KxStationTriple>& intervals);
    void DensifyArc(double from, double to, double c, double curvature, std::vector<KxStationTriple>& intervals);
    void DensifyTransition(long long element, double from, double to, double c,
                           std::vector<KxStationTriple>& intervals);
    /// True when a station with the horizontal step is denser than the rounding there (or lies in none).
    bool Wanted(double station, double step) const;
    /// Takes the station: cuts the dense triple at it and appends it to the curve stations.
    void Take(double station);
    bool Offer(double station, double step);

    const KxAxis& m_axis;
    KxStationDensifyOptions m_options;
    std::vector<double> m_curve;
    std::vector<KxStationTriple> m_dense;
};
