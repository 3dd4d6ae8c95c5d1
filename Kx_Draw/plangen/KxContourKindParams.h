#pragma once
// KxContourKindParams: what the contour option sheet keeps per kind besides the surface parameters, stored in
// section "PlanContourDialog": for the contours the layer, label size (cm) and label spacing (cm) of the index,
// normal and intermediate contours (categories 0, 1, 2); for the height steps their layer, whether the steps are cut
// exactly at their heights (else whole triangles are coloured) and whether the surface is smoothed; for the shading
// its layer, the flow-arrow layer, whether the surface is smoothed, whether flow arrows are drawn and the text size
// of their slope labels (mm, as typed).

#include <QString>
#include <array>

struct KxContourKindParams
{
    std::array<QString, 3> layers{QStringLiteral("HOEHENLINIEN1"), QStringLiteral("HOEHENLINIEN2"),
                                  QStringLiteral("HOEHENLINIEN3")};
    std::array<double, 3> sizes{0.35, 0.0, 0.0};
    std::array<double, 3> spacings{0.0, 0.0, 0.0};

    QString stepsLayer = QStringLiteral("HOEHENSTUFE_001");
    int exact = 1;
    int smooth = 0;

    QString shadingLayer = QStringLiteral("SCHATTENSTUFE_001");
    QString arrowLayer = QStringLiteral("FLIESSPFEILE");
    int shade = 0;
    int flow = 0;
    QString arrowTextSize = QStringLiteral("0.0");
};
