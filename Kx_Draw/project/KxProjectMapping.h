#pragma once
// KxProjectMapping: the coordinate mapping, fit, zoom and scroll arithmetic of a project plan view.
//
// Plan coordinates are metres (x east, y north); the workspace is the whole scrollable pixel area (y downwards)
// whose pixel (0, 0) is the plan point (m_dOrgX, m_dOrgY); client pixels are workspace pixels minus the scroll
// position. The workspace is laid out symmetrically around the extent m_rcArea and may exceed the range of scroll
// bars: positions stay in full pixels and are divided by m_BarScale for the bars.
//
// Device positions are clamped to +-2^30 before they become int, so far-away or unset (1e100) coordinates give
// defined positions far outside the window. Degenerate extents (zero width or height) are widened to a millimetre
// so that fits stay finite.
//
// Plain data with computations, no window: the project views derive from it.

#include "geometry/KxRect.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class KxProjectMapping
{
public:
    /// Pixel scales below this mean "no scale yet": conversions to plan give (0, 0).
    static constexpr double kNoScale = 1e-20;
    /// Device positions are kept within +-kDeviceLimit.
    static constexpr double kDeviceLimit = 1073741824.0;
    /// The smallest extent side (m) a fit works with.
    static constexpr double kMinExtent = 0.001;
    /// Zoom factor of one wheel step.
    static constexpr double kWheelFactor = 1.2;

    /// Truncation toward zero of value + 0.5 after clamping value to +-kDeviceLimit (NaN gives 0).
    static int ToDevice(double value);

    void ClientToUtm(const QPoint& client, double* x, double* y) const;
    void WorkspaceToUtm(const QPoint& workspace, double* x, double* y) const;
    QPoint UtmToWorkspace(double x, double y) const;
    QPoint UtmToClient(double x, double y) const;
    /// The plan rectangle shown by the client rectangle.
    KxRect ClientToUtmRect(const QRect& client) const;

    /// Sets the client rectangle (0, 0, cx, cy).
    void SetClientSize(int cx, int cy);
    QPoint GetScrollPosition() const { return m_ptScroll; }
    /// Both scale factors and pixel scales at once (screen mapping).
    void SetScales(double scale);
    double GetScale() const { return m_dScaleX; }
    int HasScale() const { return m_dPixelX >= kNoScale ? 1 : 0; }

    /// Fits the extent area into the client: scale, origin, fit scale of the points-only extent points and the
    /// symbol density for pointCount points of average symbol size aveSymbol (mm). 0 with an empty client.
    int Fit(const KxRect& area, const KxRect& points, long long pointCount, double aveSymbol);
    /// Lays the workspace out for the extent area at the current scale (total, page = client + 1, line 0).
    /// Nothing without a pixel scale; 0 then.
    int LayoutWorkspace(const KxRect& area);
    /// Stores the sizes: bar scale keeps bar ranges within 32000; page 0 becomes total / 10, line 0 page / 10.
    void SetScrollSizes(const QSize& total, const QSize& page, const QSize& line);
    /// The request clamped per axis to 0 ... total + 1 - client where the workspace exceeds the client.
    QPoint ClampScroll(const QPoint& request) const;
    /// Sets the scroll position (clamped); the position set.
    QPoint ScrollTo(const QPoint& request);
    /// New scale with the plan point under fixed (client) kept in place; the extent gives the layout.
    void SetScale(double scale, const QPoint& fixed, const KxRect& area);
    /// One wheel step at the cursor (positive delta zooms in). 0 when the workspace would overflow 32 bits.
    int WheelStep(int delta, const QPoint& cursor, const KxRect& area);
    /// Zooms into the client rectangle between the anchor and the end point. 0 when it is smaller than tolerance on
    /// an axis or would not enlarge.
    int ZoomToRect(const QPoint& anchor, const QPoint& end, int tolerance, const KxRect& area);
    /// Lays the workspace out for a new extent keeping the plan point under fixed in place.
    void Recenter(const QPoint& fixed, const KxRect& area);

    double m_dScaleX = 0.0;
    double m_dScaleY = 0.0;
    double m_dPixelX = 0.0;
    double m_dPixelY = 0.0;
    double m_dOrgX = 0.0;
    double m_dOrgY = 0.0;
    double m_dScreenPixel = 3779.527559;
    double m_dFitScale = 0.0;
    double m_dDensity = 1.0;
    int m_BarScale = 0;
    QSize m_sizeTotal;
    QSize m_sizePage;
    QSize m_sizeLine;
    QPoint m_ptScroll;
    KxRect m_rcArea;
    QRect m_rcClient;

private:
    /// The origin that centres the area in the client at pixel scale p, kept west/north of the extent.
    void PlaceOrigin(const KxRect& area, double p);
    static KxRect WidenedExtent(const KxRect& area);
};
