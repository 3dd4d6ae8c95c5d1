#pragma once
// KxDtmDrawArea: where a terrain model draws itself - the device context, the mapping of model coordinates to
// device points, the update rectangle (and an optional second one) in model coordinates, and the cancel check of
// the drawing. A model coordinate (x, y) maps to X = truncate((x - x origin) * x scale + 0.5),
// Y = truncate((y origin - y) * y scale + 0.5). The drawing of lines, contours, the colour gradient and the slope
// shading share it. UI thread only.

#include "geometry/KxRect.h"

#include <QPoint>
#include <QRegion>

#include <cstdint>
#include <functional>

class KxDtmBase;
class KxFeedback;

namespace kxw
{
class DC;
}

class KxDtmDrawArea
{
public:
    /// The update rectangle and the optional second one (null: none) are in model coordinates (m); the feedback
    /// is asked after each drawn item whether to go on.
    KxDtmDrawArea(kxw::DC& dc, double xScale, double xOrigin, double yScale, double yOrigin, const KxRect& update,
                  const KxRect* second, KxFeedback& feedback);

    kxw::DC& Dc() const { return m_dc; }
    double XScale() const { return m_xScale; }
    /// The device point of the model position.
    QPoint Map(double x, double y) const;
    /// The update rectangle, joined with the second one when there is one.
    const KxRect& Area() const { return m_area; }
    /// The model indices around the update area's x range (KxDtmBase::GetPointRange); false when it fails.
    bool PointRange(KxDtmBase& model, std::int64_t* first, std::int64_t* last) const;
    /// Whether a triangle with the y (and x) values of its corners can show in the update area; its x range is
    /// taken as limited by the point range already.
    bool IsTriangleInView(const double x[3], const double y[3]) const;
    /// Whether the line between the two positions is culled by y (both ends above or below the update area).
    bool IsLineCulled(double x1, double y1, double x2, double y2) const;
    /// The device region of the update rectangle and the second one, the clip of area fills.
    QRegion ClipRegion() const;
    /// A colour of the model's settings as it is drawn (the project's contrast against its background; without a
    /// contrast function the colour itself). Colours are 0x00BBGGRR.
    std::uint32_t Contrast(std::uint32_t color) const { return m_contrast ? m_contrast(color) : color; }
    void SetContrast(std::function<std::uint32_t(std::uint32_t)> contrast) { m_contrast = std::move(contrast); }
    /// The cancel check after a drawn item: false when the drawing is to stop.
    bool GoOn(double percent) const;

    /// One triangle handed to DrawTriangles: model indices and corners.
    using TriangleDraw =
        std::function<void(const std::int64_t tri[3], const double x[3], const double y[3], const double z[3])>;
    /// Calls draw for every visible triangle whose points can fall in the update area, in the core's order, with
    /// the cancel check after each; with clip the painter is clipped to the update region meanwhile. 1 when done
    /// (also with nothing to draw: no lines, no point in the range), 0 when stopped.
    int DrawTriangles(KxDtmBase& model, bool clip, const TriangleDraw& draw);

private:
    static bool AllAtOrAbove(const double v[3], double limit)
    {
        return v[0] >= limit && v[1] >= limit && v[2] >= limit;
    }
    static bool AllAtOrBelow(const double v[3], double limit)
    {
        return v[0] <= limit && v[1] <= limit && v[2] <= limit;
    }
    QRect DeviceRect(const KxRect& rect) const;

    kxw::DC& m_dc;
    double m_xScale;
    double m_xOrigin;
    double m_yScale;
    double m_yOrigin;
    KxRect m_update;
    KxRect m_second;
    bool m_hasSecond;
    KxRect m_area;
    KxFeedback& m_feedback;
    std::function<std::uint32_t(std::uint32_t)> m_contrast;
};
