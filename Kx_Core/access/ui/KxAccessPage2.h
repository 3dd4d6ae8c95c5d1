#pragma once
// KxAccessPage2: the page "Koordinaten" (dialog 6770) of the Access table sheet: the columns of the point name (with
// its range), the easting, the northing and the height, and the two validity lists ("in Lage", "in Höhe").
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

class KxAccessDialog;

class KxAccessPage2 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 6770;
    enum : int
    {
        kName = 6771,
        kEast = 6772,
        kNorth = 6773,
        kHeight = 6774,
        kNameRangeLabel = 6775,
        kNameRange = 6776,
        kValidHz = 6777,
        kValidVt = 6778,
    };

    explicit KxAccessPage2(KxAccessDialog& sheet);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    KxAccessDialog& m_sheet;
};
