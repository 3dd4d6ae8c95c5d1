#pragma once
// KxAccessPage3: the page "Attribute" (dialog 6780) of the Access table sheet: the column of the object type code
// and of attributes 1 to 8, each with its range.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

class KxAccessDialog;

class KxAccessPage3 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 6780;
    enum : int
    {
        kFirstLabel = 6782,
        kCode = 6790,
        kFirstAttribute = 6791,
        kRangeHeading = 6799,
        kCodeRange = 6800,
        kFirstAttributeRange = 6801,
    };

    explicit KxAccessPage3(KxAccessDialog& sheet);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    KxAccessDialog& m_sheet;
};
