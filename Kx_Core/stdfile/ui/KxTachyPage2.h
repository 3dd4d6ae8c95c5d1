#pragma once
// KxTachyPage2: the page "Koordinaten" (dialog 5640) of the total-station option sheets: the labels
// (and conditions) of the point number, easting, northing and height fields, the constants (metres)
// added when reading and subtracted when writing, and the decimals written by the Geodimeter (type 15,
// 0 to 5) and type 18 (3 to 4) formats.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxTachyPage2 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 5640;
    static constexpr int kLabelHeaderId = 5641, kConditionHeaderId = 5642, kNumberLabelId = 5643,
                         kNumberConditionId = 5644, kEastLabelId = 5645, kNorthLabelId = 5646, kHeightLabelId = 5647,
                         kConstantXId = 5648, kConstantYId = 5649, kConstantZId = 5650, kDecimalsLabelId = 5651,
                         kDecimalsId = 5652, kDecimalsSpinId = 5653;

    KxTachyPage2();
    ~KxTachyPage2() override;

    /// The format's type number and whether the sheet is for writing (set before the page is shown).
    void SetFormat(int type, int writing);

    QString m_strLabelHeader;
    QString m_strConditionHeader;
    QString m_strNumberLabel;
    QString m_strNumberCondition;
    QString m_strEastLabel;
    QString m_strNorthLabel;
    QString m_strHeightLabel;
    /// Editable flags of the point number, easting, northing and height labels.
    int m_nEditable[4] = {};
    QString m_strConstantX = QStringLiteral("0.0");
    QString m_strConstantY = QStringLiteral("0.0");
    QString m_strConstantZ = QStringLiteral("0.0");
    int m_nDecimals = 3;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

private:

    int m_nType = 0;
    int m_bWriting = 0;
};
