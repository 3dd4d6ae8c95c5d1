#pragma once
// KxDtmRingIndex: a closed ring of plan positions with its segments binned in a square grid, for the position of
// many points against the ring and the crossings of many segments with it at a cost that does not grow with the
// ring's length (a scan of the ring per point or per segment would). Positions are metres, x east and y north; the
// ring's last vertex repeats its first. Stations are lengths along the ring from its first vertex.

#include <cstdint>
#include <vector>

/// One crossing of a segment with the ring.
struct KxDtmRingCrossing
{
    double x = 0.0;
    double y = 0.0;
    /// The length along the ring from its first vertex to the crossing.
    double ringStation = 0.0;
    /// The parameter along the segment, 0 at its start and 1 at its end.
    double t = 0.0;
};

class KxDtmRingIndex
{
public:
    /// The ring of the coordinates (closed: the last vertex repeats the first; one is appended when it does not).
    KxDtmRingIndex(const std::vector<double>& xs, const std::vector<double>& ys);

    /// 0 within the tolerance (m) of the ring, 1 outside, 2 inside.
    int PosToRing(double x, double y, double tolerance) const;
    /// The crossings of the segment from a to b with the ring, in the order of the ring's segments. A crossing at a
    /// vertex of the ring is counted once (segments are taken half-open, from their start). Collinear overlaps give
    /// no crossing.
    std::vector<KxDtmRingCrossing> Crossings(double ax, double ay, double bx, double by) const;
    /// Whether the segment crosses or touches the ring anywhere.
    bool Meets(double ax, double ay, double bx, double by) const;

    std::int64_t GetVertexCount() const { return static_cast<std::int64_t>(m_xs.size()); }
    double X(std::int64_t k) const { return m_xs[static_cast<std::size_t>(k)]; }
    double Y(std::int64_t k) const { return m_ys[static_cast<std::size_t>(k)]; }
    /// The station of the ring's vertex.
    double Station(std::int64_t k) const { return m_stations[static_cast<std::size_t>(k)]; }

    /// The crossings of the polyline (its vertices in order) with the ring: per crossing its position, its station
    /// on the ring and its station along the polyline (in t, as length). A crossing at a polyline vertex counts once.
    std::vector<KxDtmRingCrossing> PolylineCrossings(const std::vector<double>& xs, const std::vector<double>& ys,
                                                     std::vector<double>& lineStations) const;

    /// 1 when no two segments of the closed ring of the indexed positions that are not neighbours cross or touch
    /// (rings of up to 4 entries always pass); 0 otherwise. The first crossing pair of segments (by their first index)
    /// goes to crossing when given.
    static int IsSimplePolygon(const std::int64_t* indices, std::int64_t count, const double* xs, const double* ys,
                               std::int64_t crossing[2] = nullptr);

private:
    /// The cells a box touches.
    void CellRange(double x0, double y0, double x1, double y1, int range[4]) const;
    int CellX(double x) const;
    int CellY(double y) const;
    /// The segments whose boxes meet the box (each once, ascending).
    std::vector<std::int64_t> SegmentsNear(double x0, double y0, double x1, double y1) const;

    std::vector<double> m_xs;
    std::vector<double> m_ys;
    std::vector<double> m_stations;
    double m_x0 = 0.0;
    double m_y0 = 0.0;
    double m_cell = 1.0;
    int m_nx = 1;
    int m_ny = 1;
    /// Per cell (row-major) the first entry in m_entries; one more entry than cells.
    std::vector<std::int64_t> m_starts;
    std::vector<std::int64_t> m_entries;
    /// The stamp per segment that keeps SegmentsNear from giving a segment twice.
    mutable std::vector<std::uint32_t> m_seen;
    mutable std::uint32_t m_stamp = 0;
};
