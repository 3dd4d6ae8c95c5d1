#pragma once
// KxRawTachy2: the station page of the raw option sheets (template 5720): the rows "Name" (slot 7), "Instr.höhe" (slot 8), "Instrument-Nr" (slot 9), "Punktart" (slot 10).

#include "rawconv/ui/KxRawTachyRowPage.h"

class KxRawTachy2 : public KxRawTachyRowPage
{
public:
    KxRawTachy2();
};
