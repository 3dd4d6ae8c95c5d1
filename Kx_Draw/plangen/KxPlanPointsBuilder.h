#pragma once
// KxPlanPointsBuilder: the points kind of a site plan. For each project point inside the plan rectangle that the
// selection admits it draws its object type's symbol and up to three labels stacked to its right - the name (the
// last MAXLEN characters), the height and the object type's code - in the sizes of the point-type table (the point
// options' sizes while object types are not distinguished). With a density map a label that does not fit goes to
// the hidden layer "UNSICHTBAR"; it is never dropped.
//
// Label placement (cm, text alignment 11 = bottom left): with symbol size s and label heights n, h, c (0 for a
// label not drawn) the labels stand at dx = (max(n, h, c) + s) / 2 to the right; the name's base line lies at
// (n + 1.5 h + 1.5 c) / 2 - n, the height 1.5 h below it, the code 1.5 c below that. A single label is centred on
// the point's level.

#include "plangen/KxPlanPointsParams.h"

#include <QString>
#include <cstdint>

class KxCoorBase;
class KxDensityMap;
struct KxPlanBuild;

class KxPlanPointsBuilder
{
public:
    KxPlanPointsBuilder(KxPlanBuild& build, const KxPlanPointsParams& params);

    /// Draws the points; progress from start to start + share percent. 1 to go on, 0 when the user stopped or the
    /// sheet refused an element.
    int Draw(double start, double share, KxDensityMap* density);
    /// The points the selection admits: all, visible or selected ones.
    static std::int64_t CountPoints(KxCoorBase& project, int selection);
    /// The last maxLength characters of the name, trimmed.
    static QString NameText(const QString& name, int maxLength);
    /// The height with the decimals, a "+" before heights of 0 or more with sign.
    static QString HeightText(double height, int decimals, int sign);

    /// The vertical offsets (cm) of the three labels from the point for label heights n, h, c.
    struct Offsets
    {
        double dx = 0.0;
        double name = 0.0;
        double height = 0.0;
        double code = 0.0;
    };
    static Offsets LabelOffsets(double symbol, double n, double h, double c);

private:
    /// 1 when the point lies in the plan rectangle and the selection admits it; its plan position into u, v.
    bool Admits(std::int64_t point, double x, double y, double* u, double* v);
    int DrawPoint(std::int64_t point, const QString& name, double u, double v, double z, int hasHeight,
                  KxDensityMap* density);
    int DrawLabel(const QString& text, double u, double v, double x, double y, double size, double z,
                  const QString& layer, std::uint32_t pen, KxDensityMap* density);

    KxPlanBuild& m_build;
    KxPlanPointsParams m_params;
};
