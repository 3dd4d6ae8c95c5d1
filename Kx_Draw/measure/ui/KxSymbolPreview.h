#pragma once
// KxSymbolPreview: the sample of a chosen point symbol that the dimensioning tasks paint into a framed box of their
// dialog: the box filled with the background colour of the layers table, the symbol at its centre, as wide as the
// smaller side of the box less 2 pixels, turned by the given angle, in the given colour. UI thread only.

#include <QRect>
#include <cstdint>

class KxDrawSheet;
class KxSymbol;
class QPainter;

class KxSymbolPreview
{
public:
    /// Paints into `area` (client coordinates of the painter's window); an unknown symbol leaves the box empty.
    static void Paint(QPainter& painter, const QRect& area, const KxDrawSheet* sheet, const KxSymbol* symbol,
                      double angle, std::uint32_t colour);
};
