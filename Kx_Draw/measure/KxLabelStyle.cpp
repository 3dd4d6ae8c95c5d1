// KxLabelStyle: label style and font take-over of the dimensioning tasks.

#include "measure/KxLabelStyle.h"

#include "elements/KxTextElement.h"
#include "engine/KxImportedProperties.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"

KxDimensionLabel::Style KxLabelStyle::Make(KxDrawSheet* sheet, const Font& font, double heightMm, int transparent,
                                           KxLayer* layer, std::uint32_t pen)
{
    KxDimensionLabel::Style style;
    style.heightMm = heightMm;
    style.stretch = font.stretch;
    style.slant = font.slant;
    style.transparent = transparent;
    style.font = font.font;
    style.layer = layer;
    style.pen = pen;
    // Read from the sheet's layers at each call, so a style made earlier does not follow a later
    // change of the colour.
    style.layersBackground = Background(sheet);
    return style;
}

std::uint32_t KxLabelStyle::Background(KxDrawSheet* sheet)
{
    KxLayers* layers = sheet ? sheet->GetLayers() : nullptr;
    return layers ? layers->GetBkColor() : 0xFFFFFFu;
}

// One call handles one row and writes at most one of the three fields; the others keep their
// values.
bool KxLabelStyle::TakeFont(int key, const KxImportedProperties& source, int& font, double& slant, double& stretch)
{
    switch (key) {
    case kFontKey:
        // Copied without a check, so a negative number gets into the field as well;
        // TakeFontAsGiven refuses it.
        font = source.m_nSrcFont;
        return true;
    case kSlantKey:
        slant = KxTextElement::ClampSlant(source.m_dSrcSlant);
        return true;
    case kStretchKey:
        stretch = KxTextElement::ClampStretch(source.m_dSrcStretch);
        return true;
    default:
        return false;
    }
}

// Differs from TakeFont in two ways: slant and stretch are not clamped, and the font can be
// refused.
bool KxLabelStyle::TakeFontAsGiven(int key, const KxImportedProperties& source, int& font, double& slant,
                                   double& stretch)
{
    switch (key) {
    case kFontKey:
        // A negative number means that the text names no font; the field stays and the caller
        // learns that nothing was taken.
        if (source.m_nSrcFont < 0) return false;
        font = source.m_nSrcFont;
        return true;
    case kSlantKey:
        slant = source.m_dSrcSlant;
        return true;
    case kStretchKey:
        stretch = source.m_dSrcStretch;
        return true;
    default:
        return false;
    }
}
