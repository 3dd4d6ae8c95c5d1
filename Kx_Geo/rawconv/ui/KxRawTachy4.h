#pragma once
// KxRawTachy4: the project page of the raw option sheets (template 5740): the rows "Projekt" (slot 0), "Trupp" (slot 1), "Datum" (slot 2), "Uhrzeit" (slot 3), "Temperatur" (slot 5), "Luftdruck" (slot 4).

#include "rawconv/ui/KxRawTachyRowPage.h"

class KxRawTachy4 : public KxRawTachyRowPage
{
public:
    KxRawTachy4();
};
