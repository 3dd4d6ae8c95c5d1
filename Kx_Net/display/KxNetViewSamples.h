#pragma once
// KxNetViewSamples: the samples of the network view elements in the nine sample fields of the "Network Display"
// dialog, drawn with the network's own symbols at size 1.7: fields 0 to 6 hold elements 0 to 6, field 7 the error
// ellipses and the height errors, field 8 the horizontal and the vertical reliability. Fields of elements 1 to 6
// have the dialog's face colour behind them, the others the project view's background. A click into a field
// chooses its element (in a shared field by where it falls).

#include "display/KxNetViewSettings.h"

#include <QColor>
#include <QPoint>
#include <QRect>

#include <cstdint>

namespace kxw
{
class DC;
}

class KxNetViewSamples
{
public:
    static constexpr int kFields = 9;
    /// The size factor of the samples.
    static constexpr double kSampleSize = 1.7;

    /// The field that shows the element.
    static int FieldOfElement(int element);
    /// Paints every field (GDI rectangles of the dialog's client area) with the shown elements' samples in
    /// their colours adapted to the view background (0x00BBGGRR).
    static void Paint(kxw::DC& dc, const QRect fields[kFields], const KxNetViewSettings& settings,
                      std::uint32_t background, const QColor& face, double pixelsPerCm);
    /// The element whose colour a click at point into field `field` (its rectangle `rect`) chooses; -1 outside
    /// the fields.
    static int ElementAt(int field, QPoint point, const QRect& rect, const int show[KxNetViewSettings::kElements]);

private:
    static void PaintElement(kxw::DC& dc, int element, const QRect& rect, const KxNetViewSettings& settings,
                             double pixelsPerCm);
};
