#pragma once
// KxWheelScale: scaling the selection of a sheet with the mouse wheel - each notch multiplies (wheel up) or divides
// (wheel down) the factor by 1.025, or 1.05 with Alt, and moves the centre to the notch's position; the whole
// factor is applied once about the last centre, as one undo step, and a factor of 1 changes nothing. The factor
// changes geometrically: ten notches up and ten down give 1 again.
//
// Plan coordinates. Plain computation, no window.

#include "geometry/KxPoint.h"

#include <vector>

class KxDrawSheet;
class KxFeedback;
struct tagDRAWDESC;

class KxWheelScale
{
public:
    static constexpr double kStep = 0.025;
    static constexpr double kAltStep = 0.05;

    /// One notch at (x, y): a positive turn enlarges, any other reduces.
    void Notch(double x, double y, double turn, bool alt);
    double Factor() const { return m_factor; }
    KxPoint Centre() const { return m_centre; }
    /// True while the factor differs from 1 (by more than 1e-12).
    bool IsScaling() const;

    /// Scaled copies of the selected elements that are not locked (images without their picture data), in
    /// selection order; the caller frees them with KxDrawBase::FreeElement.
    std::vector<tagDRAWDESC*> PreviewCopies(KxDrawSheet& sheet) const;
    /// Scales the selection by the factor about the centre (sizes follow, fixed images and viewports stay) as one
    /// undo step. 0 with factor 1 or without an undo group (nothing written).
    int Apply(KxDrawSheet& sheet, KxFeedback& feedback) const;

private:
    double m_factor = 1.0;
    KxPoint m_centre{0.0, 0.0};
};
