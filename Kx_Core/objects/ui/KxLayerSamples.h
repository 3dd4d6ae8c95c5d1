#pragma once
// KxLayerSamples: the samples that layer and pen dialogs paint on their faces - a colour field with its two contrast
// marks, a line drawn in a line type, a symbol and a patch of a fill pattern.

#include <QColor>
#include <QRect>
#include <Qt>
#include <cstdint>

class KxLineType;
class KxLineTypes;
class KxPattern;
class KxSymbol;
class QPainter;
class QPixmap;
class QSize;

class KxLayerSamples
{
public:
    /// Fills `field` with the background and the field shrunk by 5 pixels left and right and 3 top and bottom with
    /// the colour (in `style`); two lines of the contrast colour run down 6 and 4 pixels inside its right edge.
    /// The contrast colour.
    static QColor PaintColorField(QPainter& painter, const QRect& field, std::uint32_t colour, std::uint32_t background,
                                  Qt::BrushStyle style = Qt::SolidPattern);
    /// Fills `box` with the background and draws a line of the line type across its middle, `inset` pixels from
    /// either side, with a pen of `colour`; nothing without a line type or table. With `cmToPixel` above 0 the
    /// line type's lengths are drawn at that many pixels per centimetre (the table's scale is restored after),
    /// else at the table's current scale.
    static void PaintLineType(QPainter& painter, const QRect& box, KxLineTypes* table, KxLineType* lineType,
                              const QColor& colour, std::uint32_t background, int inset, double cmToPixel = 0.0);
    /// A picture of `size` on the background with the symbol centred in it, `margin` pixels smaller than the
    /// shorter side, in `colour`, turned by `rotation` degrees (through the application's symbol table); the bare
    /// background without symbol.
    static QPixmap SymbolPicture(const QSize& size, KxSymbol* symbol, const QColor& colour, std::uint32_t background,
                                 int margin, double rotation = 0.0);
    /// Fills `box` with the background and covers it, clipped to it, with the pattern in `colour` (COLORREF) at
    /// `scale` pixels per pattern unit and turned by `rotation` degrees; with `outline` the box's edge is drawn in
    /// `colour` too. The bare background without pattern.
    static void PaintPattern(QPainter& painter, const QRect& box, KxPattern* pattern, std::uint32_t colour,
                             std::uint32_t background, double scale, double rotation, bool outline = false);
};
