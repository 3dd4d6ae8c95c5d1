#pragma once
// KxSaveInDxfPage3: the page "Blockattribute" of the drawing's DXF export: the block attributes of the symbols
// (KxDxfAttributePage) with the text height and the fixed distance in mm on the plan; beside the height its size
// in DXF units at the plan's scale.
//
// UI thread only.

#include "stdfile/ui/KxDxfAttributePage.h"

#include <QString>

class KxSaveInDxfPage3 : public KxDxfAttributePage
{
public:
    static constexpr unsigned kTemplateId = 10220;
    static constexpr unsigned kListId = 10221;
    static constexpr unsigned kTextHeightEdit = 10222;
    static constexpr unsigned kHeightText = 10223;
    static constexpr unsigned kFontButton = 10224;
    static constexpr unsigned kFontText = 10225;
    static constexpr unsigned kAutoDistanceRadio = 10226;
    static constexpr unsigned kFixedDistanceRadio = 10227;
    static constexpr unsigned kDistanceEdit = 10228;
    static constexpr unsigned kDigitsEdit = 10229;
    static constexpr unsigned kDigitsSpin = 10230;
    static constexpr unsigned kRotationSymbolRadio = 10231;
    static constexpr unsigned kRotationEdgeRadio = 10232;
    static constexpr unsigned kVisibleCheck = 10233;
    /// The controls, with the list's column titles "Attributname   |Layer               " (string 10211).
    static constexpr Controls kControls{kListId,           10211,        kVisibleCheck,       kTextHeightEdit,
                                        kHeightText,       kFontButton,  kFontText,           kAutoDistanceRadio,
                                        kFixedDistanceRadio, kDistanceEdit, kDigitsEdit,       kDigitsSpin,
                                        kRotationSymbolRadio, kRotationEdgeRadio};
    /// The rows before the object type's attributes.
    static constexpr int kFixedRows = 7;

    /// `attributeCount`: N, the object types' attributes; the rows are N + 7.
    explicit KxSaveInDxfPage3(int attributeCount);

    /// The label of row `row`: the fixed properties, then "Attribut k".
    static QString RowLabel(int row);

    /// 1 / the plan's scale number: the height text gives the text height (mm) in DXF units at it.
    double m_scaleFactor = 0.001;

    KXW_DECLARE_MAP();

protected:
    QString HeightText(double height) const override;
    QString InvalidHeightText() const override;
};
