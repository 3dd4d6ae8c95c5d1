#pragma once
// KxLineLengthLabels: the length labels of one polyline or area on a sheet - the length of every side, running
// stations, the total length, the radii of arcs and division ticks at the vertices - measured in world
// coordinates, optionally in space and optionally corrected by the sheet's reference system.
//
// Plan units are centimetres on the sheet; sizes and offsets are given in millimetres. A closed element repeats its
// first vertex at the end.

#include "drawing/KxPolyVertex.h"
#include "measure/KxDimensionLabel.h"

#include <vector>

class KxDrawBase;
class KxDatum;
struct tagDRAWDESC;

class KxLineLengthLabels
{
public:
    struct Options
    {
        int decimals = 3;
        int hyphens = 0;
        /// Length unit code (FormatLength).
        int unit = 0;
        int eachSide = 1;
        double lengthwiseMm = 0.0;
        double lateralMm = 0.0;
        int stationing = 0;
        /// Metres.
        double startStation = 0.0;
        int total = 0;
        int radii = 0;
        int upright = 0;
        int ticks = 0;
        int in3D = 0;
    };

    /// The sheet's conversions: plan to world through `base`, its horizontal and vertical scale (paper over
    /// world); `datum` corrects the lengths (null: no correction).
    struct Frame
    {
        const KxDrawBase* base = nullptr;
        double hzScale = 0.0;
        double vtScale = 0.0;
        KxDatum* datum = nullptr;
    };

    KxLineLengthLabels(const Frame& frame, const Options& options);

    /// Appends the labels and ticks of the element with these vertices to `out` (texts in `style`, whose text
    /// height also sizes the ticks and spacings; ticks are
    /// two-vertex polylines on the style's layer and pen, to be dressed by the caller). The caller owns them.
    /// Nothing for fewer than two vertices. Returns the number appended.
    int Build(const std::vector<tagPOLYVERTEX>& vertices, int closed, const KxDimensionLabel::Style& style,
              std::vector<tagDRAWDESC*>& out) const;

    /// The world length of the segment from `from` to `to` with the bulge of `from` (metres, before correction).
    double WorldLength(const tagPOLYVERTEX& from, const tagPOLYVERTEX& to) const;
    /// The segment's world length corrected at its mid point (h: the site level, or the vertices' heights).
    double Corrected(const tagPOLYVERTEX& from, const tagPOLYVERTEX& to, double length) const;

    /// The bisector direction at vertex `index` of the element; at the last vertex of a closed element the
    /// segment after it is the first one.
    static double BisectorAt(const std::vector<tagPOLYVERTEX>& vertices, std::size_t index);

private:
    struct Segment;
    struct Writer;

    Segment Measure(const std::vector<tagPOLYVERTEX>& vertices, std::size_t i) const;
    void WriteSegment(Writer& writer, const Segment& s, const std::vector<tagPOLYVERTEX>& vertices, std::size_t i,
                      double total) const;
    void WriteStation(Writer& writer, const Segment& s, const std::vector<tagPOLYVERTEX>& vertices, std::size_t i,
                      double station) const;
    KxDimensionLabel::Point TotalPoint(const Segment& s, const std::vector<tagPOLYVERTEX>& vertices, std::size_t i,
                                       int closed, double a, double* angle) const;

    Frame m_frame;
    Options m_options;
    /// Metres per plan unit (horizontal).
    double m_mpu = 0.0;
    bool m_equalScales = true;
};
