#pragma once
// KxAxisDraw: the drawing of one alignment into a window device context with a linear world-to-pixel transform
// given by the caller - its elements (each drawn by the element itself), the marks of the gradient's vertices (two
// concentric circles) and of the apexes of its roundings (one circle), and the labels: the name at the start, the
// stations of element boundaries and gradient vertices and the stations at an interval. Nothing is stored.
//
// Pixel transform (scaleX, originX, scaleY, originY): a world point (x east, y north, m) goes to the column
// trunc((x - originX)·scaleX + 0.5) and the row trunc((originY - y)·scaleY + 0.5); label positions are worked out
// unrounded and rounded only when emitted. Pixel angles are gon with 0 down the screen and 100 to the right.
//
// UI thread only; the device context belongs to the caller for the duration of the call.

#include "axis/KxAxisDrawInfo.h"

#include <QColor>
#include <QPointF>

#include <cstdint>
#include <vector>

class KxAxis;
class KxRect;
namespace kxw
{
class DC;
}

class KxAxisDraw
{
public:
    /// A from station at or below this and a to station at or above its negative count as no limit.
    static constexpr double kNoLimit = -1e19;
    /// The largest diameter of the gradient marks and of the label ticks' reference (pixels).
    static constexpr int kMaxMark = 20;
    static constexpr int kMaxLabelMark = 10;

    /// The world-to-pixel transform (see the header).
    struct Transform
    {
        double scaleX = 1.0;
        double originX = 0.0;
        double scaleY = 1.0;
        double originY = 0.0;

        /// The unrounded pixel position of the world point.
        QPointF Unrounded(double x, double y) const;
        /// The pixel of the world point.
        QPoint Pixel(double x, double y) const;
        /// A pixel position rounded as the transform rounds.
        static QPoint Round(const QPointF& point);
    };

    /// What a drawing of one alignment is given: the offset of its line (m), the clip rectangle (m; null none),
    /// the diameter of the element end marks (m), the chord tolerance (pixels), the station limits, whether labels
    /// are written and their size (the text size times 1.25 mm on the screen).
    struct Options
    {
        double offset = 0.0;
        const KxRect* clip = nullptr;
        double markSize = 1.0;
        double tolerance = 0.5;
        double from = -1e20;
        double to = 1e20;
        int labels = 0;
        double textSize = 1.0;
    };

    /// Draws the alignment with the pen, brush and text colour selected in the context.
    static void Draw(kxw::DC& dc, const KxAxis& axis, const KxAxisViewParams& view, const Transform& transform,
                     const Options& options);
    /// Fills the area enclosed by the alignment's line at the offset with the colour (alternate filling).
    static void DrawFill(kxw::DC& dc, const KxAxis& axis, const Transform& transform, const QColor& colour,
                         double offset, double tolerance);
    /// The numbers of the gradient pointer of vertex j (0 .. number of gradient elements): station, elevation,
    /// rounding radius (0 when none), tangent length, the rounded gradient's elevation at the vertex minus the
    /// vertex elevation, the grade (%) and the length of the element. 0 for a vertex outside the gradient.
    static int GetDrawGradiParams(const KxAxis& axis, std::int64_t vertex, double out[7]);

    /// The gradient stations that get marks, ascending: vertices (flag 0) and apexes of roundings (flag 1), none
    /// within 1 mm of an earlier listed one.
    static void GradientMarkStations(const KxAxis& axis, std::vector<double>& stations, std::vector<int>& flags);
    /// The stations that get labels, ascending (see the header); none within 1 mm of another but the element
    /// boundaries.
    static std::vector<double> LabelStations(const KxAxis& axis, const KxAxisViewParams& view);
    /// The label font height (pixels) of the text size on the primary display.
    static int LabelHeight(double textSize);
};
