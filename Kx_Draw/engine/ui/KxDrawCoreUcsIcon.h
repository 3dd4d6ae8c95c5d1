#pragma once
// KxDrawCoreUcsIcon: the axes icon of a drawing window - the angle it shows (degrees counter-clockwise), whether it
// is drawn, and the offset (pixels) of its origin within the box of its arms. It is painted 10 points in from the
// lower left corner of the client area, its arms 40 points long at the screen's vertical resolution. KxDrawCore
// derives from it; the icon reads the window's client rectangle, drawing data, focus and shown sheet through it.

#include <QPoint>
#include <QPolygon>

class KxDrawCore;
class KxPeephole;
namespace kxw
{
class DC;
}

class KxDrawCoreUcsIcon
{
public:
    explicit KxDrawCoreUcsIcon(KxDrawCore& core);
    KxDrawCoreUcsIcon(const KxDrawCoreUcsIcon&) = delete;
    KxDrawCoreUcsIcon& operator=(const KxDrawCoreUcsIcon&) = delete;

    /// Shows (mode 1, 2) or erases (mode 0) the axes icon at the angle of the shown sheet.
    void ShowUcsIcon(kxw::DC* dc, int mode, KxPeephole* peephole);
    /// The axes icon: mode 0 erase, 1 draw, 2 move (kept as state and drawn in the paint).
    void DrawUcsIcon(kxw::DC* dc, double angle, int mode);
    /// Draws the axes icon of the last DrawUcsIcon over the client area (the paint's overlay).
    void PaintUcsIcon(kxw::DC* dc);

    double m_dUcsAngle = 0.0;
    int m_bUcsDrawn = 0;
    QPoint m_ptUcsOrg;

private:
    /// The axes icon's lines in points converted to pixels, y upwards, shifted: origin, x arm end, origin, y arm
    /// end, the x arrowhead (3 points), the y arrowhead (3 points).
    QPolygon UcsIconArms(double angle, const QPoint& shift) const;

    KxDrawCore& m_core;
};
