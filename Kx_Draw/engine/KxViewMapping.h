#pragma once
// KxViewMapping: the mapping of a drawing window between plan, device and client coordinates.
//
// Plan coordinates are centimetres on the sheet (x to the right, y upwards); device coordinates are integer
// pixels of the whole scrollable drawing area (y downwards), device (0, 0) being the plan point (m_dPlanLeft,
// m_dPlanTop); client coordinates are device coordinates minus the scroll position. While a peephole focus runs,
// the shown sheet is the peephole's child sheet and its plan points are carried into the frame sheet by the focus
// transformation (shift, scales, rotation in degrees counter-clockwise).
//
// Device positions are clamped to +-2^30 before they are converted to int, so far-away or unset (1e100) points
// give defined, far-outside positions. Children in the focus are carried back by the exact inverse of the focus
// transformation, which the renderers' view transformation (GetViewTransform) follows as well.
//
// Plain data with computations, no window: the drawing engine derives from it.

#include "geometry/KxRect.h"

#include <QPoint>

class KxViewMapping
{
public:
    /// Factors at or below this are "no zoom computed yet": device-to-plan conversions give kNotSet.
    static constexpr double kNoFactor = 1e-20;
    /// The value of a plan coordinate that is not set.
    static constexpr double kNotSet = 1e100;
    /// Device positions are kept within +-kDeviceLimit.
    static constexpr double kDeviceLimit = 1073741824.0;

    /// Truncation toward zero of value + 0.5 after clamping value to +-kDeviceLimit (NaN gives 0).
    static int ToDevice(double value);

    /// Plan point to device pixels, through the focus transformation with focus set.
    QPoint PlanToPixel(double x, double y, int focus) const;
    /// PlanToPixel minus the scroll position.
    QPoint PlanToClient(double x, double y, int focus) const;
    /// Device point to plan; both kNotSet while no factor is computed.
    void PixelToPlan(const QPoint& device, double* x, double* y, int focus) const;
    /// Client point to plan (adds the scroll position).
    void ClientToPlan(const QPoint& client, double* x, double* y, int focus) const;
    /// Plan length of tolPixels to the right of the client point.
    double GetPlanTolerance(const QPoint& client, int tolPixels, int focus) const;
    /// The plan rectangle of the client rectangle (RECT convention: right and bottom are coordinates).
    KxRect GetVisibleRect(int left, int top, int right, int bottom) const;

    /// Child-sheet point into the frame sheet by the focus transformation (identity without a focus).
    void FocusToFrame(double x, double y, double* fx, double* fy) const;
    /// Frame-sheet point back into the child sheet (exact inverse of FocusToFrame).
    void FrameToFocus(double fx, double fy, double* x, double* y) const;

    /// The transformation handed to renderers and task previews: offset x, offset y, scale x, scale y, rotation
    /// in degrees. The print margins shift the plan origin (x reduced, y increased) before it is carried back.
    void GetViewTransform(double view[5], double marginX = 0.0, double marginY = 0.0) const;

    /// 1 when a cm-to-pixel factor is computed (above kNoFactor).
    int HasFactor() const { return m_xCmToPixelFact > kNoFactor ? 1 : 0; }
    /// Both cm-to-pixel factors from the pixels per centimetre and the x zoom factor.
    void ApplyZoom();
    /// The focus transformation reset to the identity.
    void ResetFocus();
    /// 0 when the shifts differ by at most 1e-5 and the scales by at most 1e-7 from the current focus (the
    /// rotation is not compared); else the five values are stored and the result is 1.
    int ChangeFocus(double shiftX, double shiftY, double scaleX, double scaleY, double rotation);

    /// The rectangle enlarged on every side by max(2, (width + height) x 0.05 + 1).
    static KxRect AddViewMargin(const KxRect& extents);
    /// The fit zoom: the smaller of client width / pixelPerCm / extents width and the same for the heights; 0
    /// for empty extents or no pixels per centimetre.
    static double FitZoom(int clientWidth, int clientHeight, double pixelPerCm, const KxRect& extents);

    // The mapping state (names of the drawing engine's fields).
    double m_xZoom = 0.0;
    double m_yZoom = 0.0;
    double m_xCmToPixelFact = 0.0;
    double m_yCmToPixelFact = 0.0;
    double m_dPlanLeft = 0.0;
    double m_dPlanTop = 0.0;
    double m_dPixelPerCm = 0.0;
    double m_dFocusShiftX = 0.0;
    double m_dFocusShiftY = 0.0;
    double m_dFocusScaleX = 1.0;
    double m_dFocusScaleY = 1.0;
    double m_dFocusRotation = 0.0;
    /// Scroll position: the device point at the client's upper left corner.
    QPoint m_ptScrollPos;
};
