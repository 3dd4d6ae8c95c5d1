#pragma once
// KxLineTaskLabel: the labels the line-construction tasks draw into the plan view - Arial of a size in points at
// the screen's resolution - and the mapping of a plan position to the view's device pixels.
//
// UI thread only.

#include <QFont>
#include <QPoint>

class KxLineTaskLabel
{
public:
    /// Arial, medium weight, of the size in points at the screen's resolution (96 dpi without a program).
    static QFont Font(double points);
    /// The device pixel of the plan position (x east, y north) with the view's pixels per metre and origin.
    static QPoint Device(double x, double y, double pixelX, double orgX, double pixelY, double orgY)
    {
        return QPoint(int((x - orgX) * pixelX + 0.5), int((orgY - y) * pixelY + 0.5));
    }
};
