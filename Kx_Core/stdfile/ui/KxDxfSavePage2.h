#pragma once
// KxDxfSavePage2: the page "Blockattribute" (dialog 6022) of "Punkte im DXF-Format speichern": which point
// properties (point name, x, y, height, object-type code, short and long description, attributes 1 to N) become
// attributes of the point blocks, under which name and on which layer mask, with their text height, font,
// distance from the symbol, decimals, rotation and visibility. Without a ticked row the other controls are off.
//
// UI thread only.

#include "stdfile/ui/KxDxfAttributePage.h"

class KxDxfSavePage2 : public KxDxfAttributePage
{
public:
    static constexpr unsigned kTemplateId = 6022;
    static constexpr int kListId = 6029;
    static constexpr int kTextHeightId = 6030;
    static constexpr int kHeightTextId = 6031;
    static constexpr int kFontButtonId = 6032;
    static constexpr int kFontTextId = 6033;
    static constexpr int kAutoDistanceId = 6034;
    static constexpr int kFixedDistanceId = 6035;
    static constexpr int kDistanceId = 6036;
    static constexpr int kDigitsId = 6037;
    static constexpr int kSpinId = 6038;
    static constexpr int kRotationSymbolId = 6039;
    static constexpr int kRotationNorthId = 6040;
    static constexpr int kVisibleId = 6041;
    /// The controls, with the list's column titles "Attributname   |Layer               " (string 6026).
    static constexpr Controls kControls{kListId,         6026,        kVisibleId,        kTextHeightId,
                                        kHeightTextId,   kFontButtonId, kFontTextId,     kAutoDistanceId,
                                        kFixedDistanceId, kDistanceId, kDigitsId,        kSpinId,
                                        kRotationSymbolId, kRotationNorthId};

    /// `attributeCount`: N; the rows are N + 7.
    explicit KxDxfSavePage2(int attributeCount);

    KXW_DECLARE_MAP();

protected:
    QString HeightText(double height) const override;
    QString InvalidHeightText() const override;
};
