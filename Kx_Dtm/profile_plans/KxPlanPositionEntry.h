#pragma once
// POS and EllPOS: one row of the position legend that volume computations draw beside a profile plan
// (KxDtmProfileSet::DrawPositionList) - an area position of the volume computation with its area, or an Elling
// position with its area (kind 0) or length (kind 1). An area row carries what the legend shows of its position (its
// name and hatching); an Elling row names its position, which gives name, code, object type and kind.

#include <QString>

class KxEllPosition;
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
/// value: the area in m² for area positions (kind 0), the length in m for line positions (kind 1).
struct EllPOS
{
    KxEllPosition* position = nullptr;
    double value = 0.0;
};
