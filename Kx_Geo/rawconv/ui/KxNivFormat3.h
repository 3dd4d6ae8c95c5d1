#pragma once
// KxNivFormat3: the staff page of the levelling option sheets: the rows of the pair of staves, the single staff
// and the reversed staff.

#include "rawconv/ui/KxRawTachyRowPage.h"

class KxNivFormat3 : public KxRawTachyRowPage
{
public:
    KxNivFormat3();
};
