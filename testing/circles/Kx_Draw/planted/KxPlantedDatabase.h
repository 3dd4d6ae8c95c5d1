#pragma once
// A database holding a part: its header includes the part's.

#include "planted/KxPlantedPart.h"

class KxPlantedDatabase
{
    KxPlantedPart m_part;
};
