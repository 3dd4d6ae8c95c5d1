#pragma once
// KxSymbolDC: the device-side state with which point symbols are drawn. The symbol table owns one and hands
// it to every symbol it holds; views bind it to their device context (SetDC) before they draw.
//
// It keeps the device context (not owned), the symbol centre in device pixels, the drawn size and rotation
// of the symbol being drawn with their sines and cosines, the size at or below which a built-in symbol is a
// point marker, the style of that marker (one pixel or a 3-pixel cross) and one cached solid brush.
//
// Symbol units: a symbol is designed in a square of side 1 around the origin, x to the right, y up. One unit
// in x is the drawn width in pixels, one unit in y the drawn height; the device y axis points down.
// UI thread only.

#include <QBrush>
#include <QColor>
#include <QPoint>
#include <QSize>
#include <cstdint>

class KxSymbol;

namespace kxw
{
class DC;
}

class KxSymbolDC
{
public:
    /// The brush colour while no own brush is selected.
    static constexpr std::uint32_t kNoBrush = 0xFFFFFFFFu;

    /// No device context, cross points off, precalculated for 20 x 20 pixels at 0 degrees.
    KxSymbolDC();
    /// The same with the device context and point style (cross points) given.
    KxSymbolDC(kxw::DC* dc, int crossPoints);
    /// Puts back the brush that was selected before the first SelectBrush.
    virtual ~KxSymbolDC();
    KxSymbolDC(const KxSymbolDC&) = delete;
    KxSymbolDC& operator=(const KxSymbolDC&) = delete;

    kxw::DC* GetDC() const { return m_pDC; }
    /// Binds the device context and point style; the brush of the previously bound one is put back first.
    /// A device context that draws nowhere is bound too, and traced.
    void SetDC(kxw::DC* dc, int crossPoints);
    void SetCenter(const QPoint& centre) { m_centre = centre; }
    const QPoint& GetCenter() const { return m_centre; }

    /// Selects a solid brush of the colour (COLORREF, 0x00BBGGRR) into the device context; nothing new is
    /// made while that colour is selected. 1, or 0 when the brush cannot be made (all stays as it was).
    int SelectBrush(std::uint32_t colour);
    /// Selects the brush from before the first SelectBrush back and forgets the own brush.
    void ResetBrush();
    std::uint32_t GetBrushColour() const { return m_brushColour; }

    /// Maps count points in symbol units (x[i], y[i]) to device points, rounding halves away from zero.
    void LocalToDC(const double* x, const double* y, int count, QPoint* points) const;

    int GetCrossPoints() const { return m_crossPoints; }
    int GetMinWidth() const { return m_minWidth; }
    int GetMinHeight() const { return m_minHeight; }
    /// The drawn size of the last precalculation (always even) and its half.
    const QSize& GetSize() const { return m_size; }
    int GetHalfWidth() const { return m_halfWidth; }
    int GetHalfHeight() const { return m_halfHeight; }
    /// The rotation (degrees) of the last precalculation.
    double GetAngle() const { return m_angle; }

    /// The colour of the device context's DC brush, with which built-in symbols are filled. Throws
    /// kx::InvalidArgument when no device context is bound or it draws nowhere.
    QColor GetDCBrushColour() const;

private:
    friend class KxSymbol;

    /// Sets the drawn size (pixels; halves truncated and made positive, so the size is even) and the
    /// rotation (degrees). The trigonometry is skipped while size and angle (within 0.001) stay the same.
    void Precalculate(const QSize& size, double angle);

    kxw::DC* m_pDC = nullptr;
    int m_minWidth = 5;
    int m_minHeight = 5;
    int m_crossPoints = 0;
    QPoint m_centre;
    int m_halfWidth = 0;
    int m_halfHeight = 0;
    double m_widthSin = 0.0;
    double m_widthCos = 0.0;
    double m_heightSin = 0.0;
    double m_heightCos = 0.0;
    double m_sin = 0.0;
    double m_cos = 1.0;
    double m_angle = 0.0;
    QSize m_size;
    int m_ownBrush = 0;
    QBrush m_savedBrush;
    int m_hasSavedBrush = 0;
    std::uint32_t m_brushColour = kNoBrush;
};
