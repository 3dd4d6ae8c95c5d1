#pragma once
// KxRawTachy5: the extras page of the raw option sheets (template 5750): the rows "Davor" (slot 14), "Links" (slot 15), "Hinter" (slot 16), "Rechts" (slot 17), "Ein" (slot 19), "Aus" (slot 20).

#include "rawconv/ui/KxRawTachyRowPage.h"

class KxRawTachy5 : public KxRawTachyRowPage
{
public:
    KxRawTachy5();
};
