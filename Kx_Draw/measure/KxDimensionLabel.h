#pragma once
// KxDimensionLabel: the text elements that the dimensioning tasks write as labels - the dialog's text style,
// the label point and the point it refers to, the angle and the alignment - and the upright rule that keeps a
// label readable from below.
//
// Alignments are two digits: tens 1 bottom, 2 middle, 3 top; units 1 left, 2 centre, 3 right.

#include <QString>
#include <cstdint>

struct tagDRAWDESC;
class KxLayer;

class KxDimensionLabel
{
public:
    static constexpr int kBottomCentre = 12;
    static constexpr int kMiddleLeft = 21;
    static constexpr int kMiddleRight = 23;
    static constexpr int kTopCentre = 32;

    /// The dialog's text settings that every label takes.
    struct Style
    {
        /// Millimetres on the sheet.
        double heightMm = 2.0;
        double stretch = 1.0;
        double slant = 90.0;
        /// "Texthintergrund transparent": background mode 1, else 2 (the layers' background).
        int transparent = 0;
        int font = 0;
        KxLayer* layer = nullptr;
        std::uint32_t pen = 0;
        std::uint32_t layersBackground = 0xFFFFFF;
    };

    /// A point of the sheet: plan x, y and a height.
    struct Point
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
    };

    /// The upright rule: the angle brought into 0..360; strictly between 91 and 269 degrees it is turned by
    /// 180 (and brought into 0..360 again) and a bottom-centre alignment becomes top centre.
    static void Upright(double* angle, int* alignment);

    /// A new text element of the label (null when memory is short): at `position`, referring to `anchor`,
    /// `angle` in degrees counter-clockwise from the plan x axis. The caller owns it (KxDrawBase::FreeElement).
    static tagDRAWDESC* Make(const Style& style, const QString& text, const Point& position, const Point& anchor,
                             double angle, int alignment);
};
