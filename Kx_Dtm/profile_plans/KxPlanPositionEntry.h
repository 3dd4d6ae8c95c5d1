#pragma once
// POS and EllPOS: one row of the position legend that volume computations draw beside a profile plan
// (KxDtmProfileSet::DrawPositionList) - an area position of the volume computation with its area, or an Elling
// position with its area (kind 0) or length (kind 1). The rows carry what the legend shows of their position: its
// name, the layer it is drawn on and its hatching or line.

#include <QString>

class KxObjectType;
class KxPattern;

/// An area position and its area (m²); its pattern null: the standard pattern.
struct POS
{
    QString name;
    KxPattern* pattern = nullptr;
    double patternScale = 1.0;
    /// Degrees.
    double patternAngle = 0.0;
    double area = 0.0;
};

/// An Elling position (drawn on the layer of its code, with its object type's pen, pattern or line type) and its
/// value: the area in m² for kind 0 (area positions), the length in m for kind 1 (line positions).
struct EllPOS
{
    QString name;
    QString code;
    const KxObjectType* type = nullptr;
    int kind = 0;
    double value = 0.0;
};
