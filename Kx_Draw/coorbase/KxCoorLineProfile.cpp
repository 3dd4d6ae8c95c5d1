// The long section of a polyline: whether its vertices carry heights enough to draw one.

#include "coorbase/KxCoorLine.h"

#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <algorithm>

int KxCoorLine::CanDraw(KxRect* extent, int ask, KxFeedback& feedback)
{
    if (extent) {
        extent->left = 0.0;
        extent->right = GetLength();
        extent->bottom = 1e20;
        extent->top = -1e20;
    }
    std::int64_t positioned = 0, withHeight = 0;
    for (std::int64_t i = 0; i < m_arrIndex.GetSize(); ++i) {
        const std::int64_t v = m_arrIndex[i];
        if (v < 0 || !m_pPoints) continue;
        const std::uint32_t validity = m_pPoints->GetValidity(v);
        if (!(validity & 3u)) continue;
        ++positioned;
        if (!(validity & 4u)) continue;
        ++withHeight;
        if (extent) {
            double x = 0.0, y = 0.0, z = 0.0;
            m_pPoints->GetPoint(v, &x, &y, &z);
            extent->bottom = std::min(extent->bottom, z);
            extent->top = std::max(extent->top, z);
        }
    }
    const QString module = QStringLiteral("CoorLine");
    if (withHeight > 1) {
        if (withHeight == positioned || !ask) return 1;
        const QString text = kxframework::Text(11205, QStringLiteral("Von den %Id Linienpunkten haben nur %Id eine "
                                                                     "Höhe. Profil trotzdem zeichnen?|&Ja|&Nein"));
        return feedback.Ask(module, 11801, 1075, 0, text, positioned, withHeight) == 1 ? 1 : 0;
    }
    if (ask)
        feedback.Ask(module, 11801, 1095, 0,
                     kxframework::Text(11204, QStringLiteral("Die Linie hat weniger als 2 Punkte mit 3D-Koordinaten "
                                                             "und kann daher nicht im Aufriss dargestellt werden.")));
    return 0;
}
