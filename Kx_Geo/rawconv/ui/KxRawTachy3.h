#pragma once
// KxRawTachy3: the target page of the raw option sheets (template 5730): the rows "Name" (slot 11), "Zielhöhe" (slot 12), "Prismen-Nr" (slot 13), "Kontrollrichtung" (slot 18).

#include "rawconv/ui/KxRawTachyRowPage.h"

class KxRawTachy3 : public KxRawTachyRowPage
{
public:
    KxRawTachy3();

    /// "&Wechselnde Zielhöhe als Kommentar": a changing target height is written as a remark.
    int checkTargetHeight = 0;

    void DoDataExchange(kxw::DataExchange& dx) override;
};
