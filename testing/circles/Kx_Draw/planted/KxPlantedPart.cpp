// The part reaches back into the database, which closes the circle.

#include "planted/KxPlantedPart.h"

#include "planted/KxPlantedDatabase.h"

int KxPlantedPart::Count() const
{
    return 0;
}
