/*
 * Copies a label's style, text and two points into a text element, and offers a separate rule that
 * turns angles for readability; Make does not apply that rule itself.
 */
#include "measure/KxDimensionLabel.h"

#include "drawing/KxDrawDesc.h"
#include "elements/KxTextElement.h"
#include "utilities/KxNumbers.h"

void KxDimensionLabel::Upright(double* angle, int* alignment)
{
    AdaptCyclically(180.0, angle, 360.0, 180.0);
    if (*angle <= 91.0 || *angle >= 269.0) return;
    *angle += 180.0;
    AdaptCyclically(180.0, angle, 360.0, 180.0);
    // Keeps the text on the same side of its point: bottom centre at 120 degrees and top centre at
    // 300 cover the same area. Other alignments are not exchanged.
    if (*alignment == kBottomCentre) *alignment = kTopCentre;
}

tagDRAWDESC* KxDimensionLabel::Make(const Style& style, const QString& text, const Point& position, const Point& anchor,
                                    double angle, int alignment)
{
    KxTextElement::Values values;
    values.x = position.x;
    values.y = position.y;
    values.z = position.z;
    values.heightMm = style.heightMm;
    values.rotation = angle;
    values.stretch = style.stretch;
    values.slant = style.slant;
    values.backMode = style.transparent ? KxTextElement::kTransparent : KxTextElement::kLayersBackground;
    values.refX = anchor.x;
    values.refY = anchor.y;
    values.refZ = anchor.z;
    values.anchor = alignment;
    values.font = style.font;
    values.text = text;
    tagDRAWDESC* e = KxTextElement::Build(nullptr, values, style.layersBackground);
    if (!e) return nullptr;
    // Layer and pen are not part of the values and are set on the finished element.
    e->pLayer = style.layer;
    e->dwPen = style.pen;
    return e;
}
