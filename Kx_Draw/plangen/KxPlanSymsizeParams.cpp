/*
 * Picks the symbol factor from the kind in force: with two attribute names, a stored kind of 3
 * falls back to -1 and yields viewFactor.
 */
#include "plangen/KxPlanSymsizeParams.h"

#include "utilities/KxNumbers.h"

int KxPlanSymsizeParams::Kind(const QStringList& attributeNames) const
{
    return kind >= 1 && kind > attributeNames.size() ? -1 : kind;
}

double KxPlanSymsizeParams::Factor(const QStringList& attributeNames) const
{
    switch (Kind(attributeNames)) {
    case -2:
        return GetDouble(objectFactor);
    case -1:
        return GetDouble(viewFactor);
    case 0:
        return GetDouble(fixedSize);
    default:
        return 0.0;
    }
}
