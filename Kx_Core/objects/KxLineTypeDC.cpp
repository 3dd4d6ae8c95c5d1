/*
 * Turns a line type, colour and weight into a Qt pen, and a colour into a solid brush, and selects
 * them in the current device context. SelectPen and SelectBrush skip the work when the cached
 * values match; otherwise they select a new object and, the first time, keep the one it replaced.
 * ResetPen and ResetBrush select that kept object again and empty the cache. SetDC ties this state
 * to one device context, so it has to be called before anything can be selected.
 */
#include "objects/KxLineTypeDC.h"

#include "objects/KxLineType.h"
#include "platform/KxDC.h"
#include "platform/KxTrace.h"

#include <QColor>
#include <QList>
#include <cstdint>

namespace
{
/// Widths in mm of the weight indices 1 to 9.
constexpr double kLineTypeDCWeightMm[10] = {0.0, 0.13, 0.18, 0.25, 0.35, 0.50, 0.70, 1.00, 1.40, 2.00};

QColor LineTypeDCColour(std::uint32_t colour)
{
    // Red is the low byte: 0x00C81E gives red 30, green 200, blue 0.
    return QColor(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                  static_cast<int>((colour >> 16) & 0xFFu));
}
} // namespace

KxLineTypeDC::~KxLineTypeDC()
{
    ResetBrush();
}

void KxLineTypeDC::SetDC(kxw::DC* dc)
{
    // Has to run while m_pDC is still the old device context, since the kept brush belongs there.
    ResetBrush();
    if (dc != m_pDC) {
        // The cached pen is selected in the old device context only: the next SelectPen must make it
        // again for the new one.
        m_ownPen = 0;
        m_penStyle = -1;
        m_penWidth = -1;
        m_penColour = 0xFFFFFFFFu;
    }
    m_pDC = dc;
    if (dc && !dc->GetPainter())
        kxw::Trace(QStringLiteral("KxLineTypeDC.SetDC: pDC=%p hDC=%x"), reinterpret_cast<std::uintptr_t>(dc), 0);
}

int KxLineTypeDC::PenWidth(int weight, double scale)
{
    if (weight == 0) return 1;
    if (weight < 1 || weight > 9) weight = 1;
    // Millimetres times 0.1 are centimetres, then rounded to whole pixels: weight 9 at 40 pixels
    // per centimetre gives 40 * 0.1 * 2.00 = 8. A small scale can give 0, which QPen draws one
    // pixel wide.
    return static_cast<int>(scale * 0.1 * kLineTypeDCWeightMm[weight] + 0.5);
}

int KxLineTypeDC::PenStyleOf(const KxLineType* type)
{
    if (!type) return kSolid;
    // Types that are not built in share the number 2 here and so come out dotted.
    const int number = type->IsInternal() ? type->GetNumber() : 2;
    switch (number) {
    case 1:
        return kSolid;
    case 2:
    case 3:
        return kDot;
    case 4:
        return kDash;
    case 5:
        return kDashDot;
    default:
        return kDashDotDot;
    }
}

QPen KxLineTypeDC::MakePen(int style, int width, std::uint32_t colour, int flatCaps)
{
    QPen pen(LineTypeDCColour(colour), width, Qt::SolidLine, flatCaps == 1 ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin);
    // Dashes and gaps in units of the pen width, as the geometric pens of the Windows version have them.
    switch (style) {
    case kDot:
        pen.setDashPattern({1, 1});
        break;
    case kDash:
        pen.setDashPattern({3, 1});
        break;
    case kDashDot:
        pen.setDashPattern({3, 1, 1, 1});
        break;
    case kDashDotDot:
        pen.setDashPattern({3, 1, 1, 1, 1, 1});
        break;
    default:
        break;
    }
    return pen;
}

int KxLineTypeDC::SelectPen(const KxLineType* type, std::uint32_t colour, int weight, double scale, int flatCaps)
{
    const int width = PenWidth(weight, scale);
    const int style = PenStyleOf(type);
    // After a reset the cached style is -1, which PenStyleOf does not return, so the next call
    // makes a pen.
    if (style == m_penStyle && width == m_penWidth && colour == m_penColour) return 1;
    if (!m_pDC) return 0;
    const QPen previous = m_pDC->SelectPen(MakePen(style, width, colour, flatCaps));
    // Kept at the first own pen only; a later call would get back an own pen here and lose the
    // original.
    if (!m_ownPen) m_previousPen = previous;
    m_ownPen = 1;
    m_penStyle = style;
    m_penWidth = width;
    m_penColour = colour;
    return 1;
}

void KxLineTypeDC::ResetPen()
{
    if (m_ownPen && m_pDC) m_pDC->SelectPen(m_previousPen);
    m_ownPen = 0;
    m_penStyle = -1;
    m_penWidth = -1;
    m_penColour = 0xFFFFFFFFu;
}

int KxLineTypeDC::SelectBrush(std::uint32_t colour)
{
    // The flag is tested too, because the empty cache holds 0xFFFFFFFF, which a caller could also
    // pass as a colour.
    if (m_ownBrush && colour == m_brushColour) return 1;
    if (!m_pDC) return 0;
    const QBrush previous = m_pDC->SelectBrush(QBrush(LineTypeDCColour(colour)));
    if (!m_ownBrush) m_previousBrush = previous;
    m_ownBrush = 1;
    m_brushColour = colour;
    return 1;
}

void KxLineTypeDC::ResetBrush()
{
    if (m_ownBrush && m_pDC) m_pDC->SelectBrush(m_previousBrush);
    m_ownBrush = 0;
    m_brushColour = 0xFFFFFFFFu;
}
