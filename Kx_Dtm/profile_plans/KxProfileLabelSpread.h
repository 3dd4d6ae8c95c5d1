#pragma once
// KxProfileLabelSpread: moves the label abscissae of a profile plan's points apart until the station and
// elevation labels of each band fit side by side in the band table, while fixed points (anchors: the TS points,
// code 100, and during one spreading the first and the last point of a band) stay where they are. The plan hands
// over its point arrays (sorted along the plan) and the label rows of its bands; the spreading works run by run,
// a run reaching from one anchor to the next.
//
// A run is relaxed with damping (0.6, growing by 0.01 per iteration up to 0.98) for the label width factors 1.0,
// 0.9 ... 0.1 in turn; the first iteration without a move settles it. A run that settles for no factor gets its
// true abscissae back, and the band table then hides overlapping labels; where the gaps of a run exceed the distance
// of its anchors at every factor by more than a settled run may fall short, it gets them back without relaxing. The
// gaps of a run are computed once per width factor, and each iteration walks the run's neighbour pairs, so one
// iteration costs time linear in the run.
// Afterwards the edge entries that the preparation inserted at the window's ends are removed again.
//
//     KxProfileLabelSpread::Points points{x, labelX, z, bands, codes, count, leftEdge, rightEdge};
//     KxProfileLabelSpread(*layout, bandCount).MoveForSpace(transformation, points);
//
// Abscissae in metres along the plan, label widths in sheet centimetres. No state beyond one call; any thread.

#include <cstdint>
#include <vector>

class KxProfileLabelSpread
{
public:
    /// The code of the points that never move (TS points).
    static constexpr std::int64_t kAnchorCode = 100;

    /// The label rows of one band of the band table, as the layout's band items give them (kind 1 of the band, kind
    /// 2 for the axis band).
    struct Rows
    {
        double stationAngle = 0.0;     ///< item 15, degrees
        int stationStack = 1;          ///< item 16, stack levels of the station labels
        int stationPen = -1;           ///< item 17, -1: no station row
        double stationHeight = 0.0;    ///< item 18, text height (cm)
        double stationCode = 0.0;      ///< item 19, integer digits of the station text
        double stationDecimals = 0.0;  ///< item 20
        double elevationAngle = 0.0;   ///< item 23, degrees
        int elevationPen = -1;         ///< item 24, -1: no elevation row
        double elevationHeight = 0.0;  ///< item 25, text height (cm)
        double elevationDecimals = 0.0; ///< item 26

        bool ShowsStations() const { return stationPen != -1 && stationHeight >= 0.001; }
        bool ShowsElevations() const { return elevationPen != -1 && elevationHeight >= 0.001; }
        /// The width (cm) of a station or elevation label at the width factor; 0 for a row not shown.
        double StationWidth(double factor) const;
        double ElevationWidth(double factor) const;
    };

    /// The plan's point arrays (count entries each; not owned) with the flags of the edge entries. MoveForSpace
    /// changes the label abscissae, and it lowers count and clears the flags when it removes the edge entries.
    struct Points
    {
        double* x = nullptr;
        double* labelX = nullptr;
        double* z = nullptr;
        std::int64_t* bands = nullptr; ///< band index + 1; the axis band is band count + 1; 0 no band
        std::int64_t* codes = nullptr;
        std::int64_t count = 0;
        int leftEdgeAdded = 0;
        int rightEdgeAdded = 0;
    };

    /// The layout items of the label rows, read for the bands (kind 1) and the axis band (kind 2).
    enum Item
    {
        kStationAngle = 15,
        kStationStack = 16,
        kStationPen = 17,
        kStationHeight = 18,
        kStationCode = 19,
        kStationDecimals = 20,
        kElevationAngle = 23,
        kElevationPen = 24,
        kElevationHeight = 25,
        kElevationDecimals = 26,
    };
    static constexpr int kBandKind = 1;
    static constexpr int kAxisPlotKind = 2;

    /// The rows of bands 1 .. rows.size() - 1 and of the axis band (the last entry).
    explicit KxProfileLabelSpread(std::vector<Rows> rows);
    /// The rows of bands 1 .. bandCount and of the axis band (bandCount + 1) from the plan's layout (KxProfParam,
    /// whose header the plan includes: any class with its GetValue (kind, item, value, band) does).
    template <class Layout>
    KxProfileLabelSpread(const Layout& layout, int bandCount) : KxProfileLabelSpread(RowsOf(layout, bandCount))
    {
    }

    /// The label rows of band `band` (0-based) of the layout's kind (kind 2: the axis band).
    template <class Layout> static Rows ReadRows(const Layout& layout, int kind, int band)
    {
        Rows rows;
        layout.GetValue(kind, kStationAngle, rows.stationAngle, band);
        layout.GetValue(kind, kStationStack, rows.stationStack, band);
        layout.GetValue(kind, kStationPen, rows.stationPen, band);
        layout.GetValue(kind, kStationHeight, rows.stationHeight, band);
        layout.GetValue(kind, kStationCode, rows.stationCode, band);
        layout.GetValue(kind, kStationDecimals, rows.stationDecimals, band);
        layout.GetValue(kind, kElevationAngle, rows.elevationAngle, band);
        layout.GetValue(kind, kElevationPen, rows.elevationPen, band);
        layout.GetValue(kind, kElevationHeight, rows.elevationHeight, band);
        layout.GetValue(kind, kElevationDecimals, rows.elevationDecimals, band);
        return rows;
    }
    template <class Layout> static std::vector<Rows> RowsOf(const Layout& layout, int bandCount)
    {
        std::vector<Rows> rows;
        for (int band = 0; band < bandCount; ++band)
            rows.push_back(ReadRows(layout, kBandKind, band));
        rows.push_back(ReadRows(layout, kAxisPlotKind, 0));
        return rows;
    }

    /// Spreads the labels of all runs (transformation: the plan's eight values, index 2 the horizontal factor a in
    /// cm per m), then removes the edge entries; always 1. A run whose work arrays cannot be had stops the spreading
    /// of the later runs.
    int MoveForSpace(const double transformation[8], Points& points);

    /// Relaxation iterations of the last MoveForSpace over all runs and width factors.
    std::int64_t GetIterations() const { return m_iterations; }

    /// The first and the last entry of a band (band number 1 or more); -1 when none.
    static std::int64_t FirstBandPoint(const Points& points);
    static std::int64_t LastBandPoint(const Points& points);

private:
    /// What the relaxation needs of one point of a run, kept together so that a sweep streams through memory once.
    struct Slot
    {
        double sameGap = 0.0;  ///< gap to the previous label of the same band
        double leftGap = 0.0;  ///< gap to the left neighbour's label
        std::int32_t back = 0;   ///< how many points back the previous point of the same band lies; 0 none
        std::int32_t anchor = 0; ///< the label never moves

        /// The previous point of the same band, for the slot of point k; -1 none.
        std::int64_t Previous(std::int64_t k) const { return back ? k - back : -1; }
    };
    /// The work arrays of one run, indexed from the run's first point.
    struct Run
    {
        std::int64_t first = 0;
        std::int64_t count = 0;
        std::vector<Slot> work;
        std::vector<std::int64_t> byBand; ///< the run's points of bands, band after band; empty: all in plan order
    };

    /// Spreads one run; 0 when its work arrays cannot be had (also for a run beyond 2^31 points).
    int MoveForSpace(Points& points, std::int64_t first, std::int64_t count);
    /// The band (1 ..) of the point whose rows are known, else 0.
    std::int64_t BandOf(const Points& points, std::int64_t i) const;
    void LinkBands(const Points& points, Run& run) const;
    void ComputeGaps(const Points& points, Run& run, double factor) const;
    /// The gap of equal label texts at the distance.
    double SmallGap(double distance) const;
    /// The width factor of the step (1.0, 0.9, ...).
    static double WidthFactor(int step);
    /// True when the run's gaps (as computed) exceed the distance of its anchors by more than an iteration without
    /// a move leaves short: that width factor cannot settle.
    bool TooShort(const Points& points, const Run& run) const;
    /// True when the factor of the step, whose gaps the run holds, and every later one are too short: no factor
    /// settles, so the labels go back to the true abscissae at once. Otherwise the run holds the step's gaps again.
    bool NoFactorSettles(const Points& points, Run& run, int step) const;
    /// Relaxes the run at one width factor; true when an iteration moved nothing.
    bool Relax(Points& points, const Run& run);
    std::int64_t SweepBand(double* labelX, const Run& run, std::int64_t k, double damping) const;
    std::int64_t SweepBands(Points& points, const Run& run, double damping) const;
    std::int64_t SweepNeighbours(Points& points, const Run& run, double damping) const;
    /// Moves the labels of the pair apart by the shift each, anchors excepted; 1 when one moved.
    static std::int64_t Push(double* labelX, const Slot* work, std::int64_t left, std::int64_t right, double shift);
    static void RemoveEntry(Points& points, std::int64_t index);

    std::vector<Rows> m_rows;
    double m_factor = 0.1;   ///< a: sheet cm per m
    double m_minMove = 0.1;  ///< c: the smallest move that counts (m)
    std::int64_t m_iterations = 0;
};
