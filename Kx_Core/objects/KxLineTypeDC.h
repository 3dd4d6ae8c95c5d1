#pragma once
// KxLineTypeDC: the drawing context that every line type of a table draws into. It holds the device
// context (not owned), the pixels per plan centimetre at the current scale, and a cached pen and brush,
// so that selecting the same pen or brush again makes no new one.
//
// Pens: the line type decides the dash style (built-in 1 solid, 2 and 3 dotted, 4 dashed, 5 dash-dot,
// others dash-dot-dot; a type that is not built in counts as dotted), the weight the width. The dashes
// are custom dash patterns in units of the pen width (dot 1 on 1 off, dash 3 on 1 off), flat or round
// ends. ResetPen and ResetBrush put back what was selected before the first own pen or brush.
// UI thread only.

#include <QBrush>
#include <QPen>
#include <cstdint>

class KxLineType;

namespace kxw
{
class DC;
}

class KxLineTypeDC
{
public:
    /// Pen styles of the cache (the Windows numbers).
    enum PenStyle : int
    {
        kSolid = 0,
        kDash = 1,
        kDot = 2,
        kDashDot = 3,
        kDashDotDot = 4,
    };

    KxLineTypeDC() = default;
    explicit KxLineTypeDC(kxw::DC* dc) : m_pDC(dc) {}
    /// Resets the brush.
    virtual ~KxLineTypeDC();
    KxLineTypeDC(const KxLineTypeDC&) = delete;
    KxLineTypeDC& operator=(const KxLineTypeDC&) = delete;

    kxw::DC* GetDC() const { return m_pDC; }
    /// Resets the brush in the old device context first; a device context that draws nowhere is traced.
    void SetDC(kxw::DC* dc);
    /// Pixels per plan centimetre at the current scale.
    double GetCmToPixel() const { return m_cmToPixel; }
    void SetCmToPixel(double factor) { m_cmToPixel = factor; }

    /// Selects a pen for the type (null: solid), colour (COLORREF), weight index (0: one pixel; outside
    /// 1 to 9 as 1) at `scale` pixels per plan centimetre, with flat ends when flatCaps is 1.
    /// Nothing is made when style, width and colour equal the current pen's. 1, or 0 without a device
    /// context (the previous pen stays).
    int SelectPen(const KxLineType* type, std::uint32_t colour, int weight, double scale, int flatCaps);
    /// Selects the pen from before the first SelectPen and forgets the own pen.
    void ResetPen();
    /// A solid brush of the colour (nothing when it is current); 0 without a device context.
    int SelectBrush(std::uint32_t colour);
    /// Selects the brush from before the first SelectBrush back; colour -1.
    void ResetBrush();

    /// The cached pen: style (-1 none), width (pixels) and colour (-1 none).
    int GetPenStyle() const { return m_penStyle; }
    int GetPenWidth() const { return m_penWidth; }
    std::uint32_t GetPenColour() const { return m_penColour; }
    std::uint32_t GetBrushColour() const { return m_brushColour; }

    /// The pen width in pixels of the weight index at the scale.
    static int PenWidth(int weight, double scale);
    /// The dash style of a line type (null: solid).
    static int PenStyleOf(const KxLineType* type);
    /// The pen of the style, width and colour (COLORREF) with flat or round ends.
    static QPen MakePen(int style, int width, std::uint32_t colour, int flatCaps);

private:
    kxw::DC* m_pDC = nullptr;
    std::uint32_t m_brushColour = 0xFFFFFFFFu;
    QBrush m_previousBrush;
    int m_ownBrush = 0;
    QPen m_previousPen;
    int m_ownPen = 0;
    int m_penStyle = -1;
    int m_penWidth = -1;
    std::uint32_t m_penColour = 0xFFFFFFFFu;
    double m_cmToPixel = 0.0;
};
