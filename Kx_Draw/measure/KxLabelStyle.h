#pragma once
// KxLabelStyle: the text style the dimensioning tasks give their labels - the font choice of the dialog (font,
// slant, stretch) with the label height, the background flag, layer and pen, on the background of the sheet's
// layers - and the take-over of a picked text's font choice into a dialog's fields.

#include "measure/KxDimensionLabel.h"

#include <cstdint>

class KxDrawSheet;
class KxImportedProperties;
class KxLayer;

class KxLabelStyle
{
public:
    /// Take-over rows of a picked text (string 10534).
    enum TextKey { kTextHeightKey = 100, kFontKey, kSlantKey, kStretchKey, kTransparentKey, kDecimalsKey };

    /// The font choice of a dialog.
    struct Font
    {
        int font;
        double slant;
        double stretch;
    };

    static KxDimensionLabel::Style Make(KxDrawSheet* sheet, const Font& font, double heightMm, int transparent,
                                        KxLayer* layer, std::uint32_t pen);
    /// The background colour of the sheet's layers; white without a sheet or layers (COLORREF).
    static std::uint32_t Background(KxDrawSheet* sheet);
    /// The font, slant (clamped as a text's) and stretch rows of a picked text into the fields; false for any
    /// other key, which leaves them.
    static bool TakeFont(int key, const KxImportedProperties& source, int& font, double& slant, double& stretch);
    /// The same rows taken as the picked text gives them: the font only where the text names one; false when no
    /// field was taken.
    static bool TakeFontAsGiven(int key, const KxImportedProperties& source, int& font, double& slant,
                                double& stretch);
};
