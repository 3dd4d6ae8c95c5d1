#pragma once
// KxPlanTerrainParams: what the contours, height-steps and shading kinds of a site plan take from the contour option
// sheet - the eight form parameters of the model's surface (slot 7 of the contours the shortest contour drawn, m,
// 0 none; of the height steps -1 for whole triangles) and per kind its layers and labels. Lengths on paper in cm.

#include <QString>
#include <array>

class KxLayers;

struct KxPlanContourParams
{
    std::array<double, 8> form{1, 0, 0, 0, 0, 0, 0, 0};
    /// The layer, the label height (cm; up to 0.01 none) and the label spacing along a line (cm; below 1e-5 one
    /// label a line) of categories 0, 1 and 2.
    std::array<QString, 3> layers{QStringLiteral("HOEHENLINIEN1"), QStringLiteral("HOEHENLINIEN2"),
                                  QStringLiteral("HOEHENLINIEN3")};
    std::array<double, 3> sizes{0.35, 0.0, 0.0};
    std::array<double, 3> spacings{0.0, 0.0, 0.0};
};

struct KxPlanStepsParams
{
    std::array<double, 8> form{1, 0, 0, 0, 0, 0, 0, 0};
    QString layer = QStringLiteral("HOEHENSTUFE_001");
    /// The density factor of the model's classes (the project's size 10).
    double density = 1.0;
};

struct KxPlanShadingParams
{
    std::array<double, 8> form{1, 0, 0, 0, 0, 0, 0, 0};
    /// The text height of the slope labels (mm; up to 0.001 none).
    double labelSize = 0.0;
    QString layer = QStringLiteral("SCHATTENSTUFE_001");
    QString arrowLayer = QStringLiteral("FLIESSPFEILE");
    int flow = 0;
};

namespace kxplanterrain
{
/// The layer of a colour class: a name of more than three characters ending in "001" gives, for the classes
/// above 0, the name with the class + 1 in three digits in place of "001"; otherwise the name itself. derived
/// (may be null) tells whether it was so made.
QString ClassLayer(const QString& layer, int klass, bool* derived);
/// A stored layer name as the layer table spells it; a name the table does not hold stays as it is (the layer is
/// made when something is drawn on it), never the table's nearest other layer. Without a table the name stays.
QString TableLayerName(const QString& name, KxLayers* layers);
} // namespace kxplanterrain
