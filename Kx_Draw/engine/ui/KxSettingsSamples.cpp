// The samples of the view settings dialogs.

#include "engine/ui/KxSettingsSamples.h"

#include "utilities/KxNumbers.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

std::vector<QPolygon> HyperlinkSampleLines(const QRect& box)
{
    const double r = std::min(box.width() / 2, box.height() / 2) - 2;
    const QPoint centre = box.center();
    const auto map = [&](std::initializer_list<std::pair<double, double>> units) {
        QPolygon polygon;
        for (const auto& [u, v] : units)
            polygon << QPoint(centre.x() + int(IntOfDouble(r * u)), centre.y() - int(IntOfDouble(r * v)));
        return polygon;
    };
    return {map({{-0.06, 0.38}, {-0.5, 0.38}, {-0.5, -0.5}, {0.38, -0.5}, {0.38, -0.06}}),
            map({{-0.06, -0.06}, {0.5, 0.5}, {0.5, 0.05}}), map({{0.5, 0.5}, {0.05, 0.5}})};
}
