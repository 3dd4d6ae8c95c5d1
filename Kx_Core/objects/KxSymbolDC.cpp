/*
 * Maps symbol coordinates to device pixels and lends the device a fill brush. Precalculate stores
 * the products of size, sine and cosine that LocalToDC then applies around the current centre, so
 * size and angle must be set before points are converted. SelectBrush keeps the brush it first
 * replaced, and ResetBrush, SetDC and the destructor hand it back.
 */
#include "objects/KxSymbolDC.h"

#include "platform/KxDC.h"
#include "platform/KxTrace.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <cstdlib>

KxSymbolDC::KxSymbolDC() : KxSymbolDC(nullptr, 0) {}

KxSymbolDC::KxSymbolDC(kxw::DC* dc, int crossPoints) : m_pDC(dc), m_crossPoints(crossPoints)
{
    Precalculate(QSize(20, 20), 0.0);
}

KxSymbolDC::~KxSymbolDC()
{
    // The device gets its brush back; no new brush is made, as a context owned by a static table ends after the
    // painting library's own statics.
    if (m_ownBrush && m_pDC && m_hasSavedBrush) m_pDC->SelectBrush(m_savedBrush);
}

void KxSymbolDC::SetDC(kxw::DC* dc, int crossPoints)
{
    if (dc && !dc->HasHandle())
        kxw::Trace(QStringLiteral("KxSymbolDC.SetDC: pDC=%p hDC=%x"), reinterpret_cast<std::uintptr_t>(dc), 0);
    // Must run while m_pDC still names the old device, as that is the one that gets its brush
    // back.
    ResetBrush();
    m_crossPoints = crossPoints;
    m_pDC = dc;
}

int KxSymbolDC::SelectBrush(std::uint32_t colour)
{
    if (colour == m_brushColour) return 1;
    if (!m_pDC) return 0;
    // The lowest byte is red: 0x0000FF gives pure red.
    const QColor rgb(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                     static_cast<int>((colour >> 16) & 0xFFu));
    const QBrush replaced = m_pDC->SelectBrush(QBrush(rgb));
    // Later colours replace our own brush, so just the first one replaced is the caller's.
    if (!m_hasSavedBrush) {
        m_savedBrush = replaced;
        m_hasSavedBrush = 1;
    }
    m_ownBrush = 1;
    m_brushColour = colour;
    return 1;
}

void KxSymbolDC::ResetBrush()
{
    if (m_ownBrush && m_pDC && m_hasSavedBrush) m_pDC->SelectBrush(m_savedBrush);
    m_ownBrush = 0;
    m_hasSavedBrush = 0;
    m_savedBrush = QBrush();
    m_brushColour = kNoBrush;
}

void KxSymbolDC::LocalToDC(const double* x, const double* y, int count, QPoint* points) const
{
    for (int i = 0; i < count; ++i) {
        const double dx = m_centre.x() + x[i] * m_widthCos - y[i] * m_widthSin;
        // Device y grows downwards, hence the subtraction.
        const double dy = m_centre.y() - x[i] * m_heightSin - y[i] * m_heightCos;
        points[i] = QPoint(static_cast<int>(IntOfDouble(dx)), static_cast<int>(IntOfDouble(dy)));
    }
}

QColor KxSymbolDC::GetDCBrushColour() const
{
    if (!m_pDC || !m_pDC->HasHandle()) throw kx::InvalidArgument("KxSymbolDC: the device context draws nowhere");
    return m_pDC->GetDCBrushColor();
}

void KxSymbolDC::Precalculate(const QSize& size, double angle)
{
    m_halfWidth = std::abs(size.width() / 2);
    m_halfHeight = std::abs(size.height() / 2);
    // Odd sizes round down to even: a width of 21 gives 10 and then 20.
    const int e = 2 * m_halfWidth;
    const int f = 2 * m_halfHeight;
    if (e == m_size.width() && f == m_size.height() && std::fabs(m_angle - angle) <= 0.001) return;
    m_angle = angle;
    m_size = QSize(e, f);
    // Degrees to radians.
    const double radians = angle / 57.2957795;
    m_sin = std::sin(radians);
    m_cos = std::cos(radians);
    m_widthSin = e * m_sin;
    m_widthCos = e * m_cos;
    m_heightSin = f * m_sin;
    m_heightCos = f * m_cos;
}
