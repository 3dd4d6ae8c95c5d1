/*
 * Keeps the axes icon of a drawing window as state and paints it from that state. ShowUcsIcon
 * works out the angle and DrawUcsIcon stores it with the origin offset and the drawn flag, then
 * invalidates the window. PaintUcsIcon later rebuilds the arms from the stored values. Both get
 * their geometry from UcsIconArms with y upwards, and the paint flips y into client coordinates.
 */
#include "engine/ui/KxDrawCoreUcsIcon.h"

#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxPeephole.h"
#include "engine/ui/KxDrawCore.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxBitmap.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

KxDrawCoreUcsIcon::KxDrawCoreUcsIcon(KxDrawCore& core) : m_core(core) {}

void KxDrawCoreUcsIcon::ShowUcsIcon(kxw::DC* dc, int mode, KxPeephole* peephole)
{
    if (!m_core.m_pDrawData || !m_core.m_pDrawData->GetCoorSymbol() || m_core.m_bPrinting) return;
    double angle = m_core.m_dFocusRotation;
    // When GetPlanCoor is zero, the angle of the shown sheet is taken off: a focus rotation of 30
    // and a sheet angle of 10 give 20 degrees. The peephole passed in goes before the focused one,
    // and that before the window's own sheet.
    if (!m_core.m_pDrawData->GetPlanCoor()) {
        const KxDrawBase* sheet = m_core.m_pSheet;
        if (peephole)
            sheet = peephole->GetChildSheet();
        else if (m_core.m_pFocusPeephole)
            sheet = m_core.m_pFocusPeephole->GetChildSheet();
        if (sheet) angle -= sheet->GetDxfAngle(0.0);
    }
    DrawUcsIcon(dc, angle, mode);
}

void KxDrawCoreUcsIcon::DrawUcsIcon(kxw::DC*, double angle, int mode)
{
    if (mode == 0 && !m_bUcsDrawn) return;
    if (mode == 0 || mode == 2) m_bUcsDrawn = 0;
    if (mode == 1 || mode == 2) {
        const QPolygon arms = UcsIconArms(angle, QPoint());
        int minX = 0;
        int minY = 0;
        // Points 1 and 3 are the arm ends. Turned by 90 degrees at 72 dpi they are (0, 40) and
        // (-40, 0), so minX is -40 and the origin moves 40 pixels right, which keeps the arms out
        // of negative coordinates.
        for (int i : {1, 3}) {
            minX = std::min(minX, arms[i].x());
            minY = std::min(minY, arms[i].y());
        }
        m_dUcsAngle = angle;
        m_ptUcsOrg = QPoint(-minX, -minY);
        m_bUcsDrawn = 1;
    }
    if (m_core.IsWindow()) m_core.Invalidate(false);
}

QPolygon KxDrawCoreUcsIcon::UcsIconArms(double angle, const QPoint& shift) const
{
    // Points are converted at the vertical resolution; y points upwards here.
    const int dpi = KxDrawCore::ScreenDpi(2);
    // Half of 72 is added away from zero so that the integer division rounds: at 96 dpi, 40
    // becomes 3876 / 72 = 53 and -4 becomes -420 / 72 = -5.
    const auto pt = [dpi](int n) { return (n * dpi + (n >= 0 ? 36 : -36)) / 72; };
    const double a = angle / 57.2957795;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const auto turn = [&](int x, int y) {
        const double px = pt(x);
        const double py = pt(y);
        return QPoint(static_cast<int>(std::lround(px * c - py * s)) + shift.x(),
                      static_cast<int>(std::lround(px * s + py * c)) + shift.y());
    };
    // Origin, x arm end, origin, y arm end, then the two arrowheads.
    return QPolygon({turn(0, 0), turn(40, 0), turn(0, 0), turn(0, 40), turn(35, 4), turn(40, 0), turn(35, -4),
                     turn(-4, 35), turn(0, 40), turn(4, 35)});
}

void KxDrawCoreUcsIcon::PaintUcsIcon(kxw::DC* dc)
{
    if (!m_bUcsDrawn || !dc || !dc->GetPainter()) return;
    const int dpi = KxDrawCore::ScreenDpi(2);
    const int ten = (10 * dpi + 36) / 72;
    const QPolygon arms = UcsIconArms(m_dUcsAngle, m_ptUcsOrg);
    // The icon's origin lies 10 points right of the left edge and 10 points above the bottom edge.
    QPolygon client;
    for (const QPoint& p : arms)
        client << QPoint(m_core.m_rcClient.left() + ten + p.x(), m_core.m_rcClient.bottom() - ten - p.y());
    std::uint32_t colour = 0;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) colour = layers->GetUcsColor();
    QPainter* painter = dc->GetPainter();
    painter->save();
    // The points are already client pixels, so the mapping set on the painter must not move them
    // again.
    painter->resetTransform();
    painter->setPen(QPen(KxBitmap::ToQColor(colour), 0));
    painter->drawLine(client[0], client[1]);
    painter->drawLine(client[2], client[3]);
    painter->drawPolyline(client.constData() + 4, 3);
    painter->drawPolyline(client.constData() + 7, 3);
    painter->restore();
}
