/*
 * Turns the overlap text into a number on every call; the default "40.0" gives 40.
 */
#include "plangen/KxPlanSettings.h"

#include "utilities/KxNumbers.h"

double KxPlanSettings::Overlap() const
{
    return GetDouble(overlap);
}
