// Fetches the services twice, once more than the ceiling allows; KxServices::Get() in this comment counts for nothing.
#include "points/KxPlantedFetch.h"

KxPlantedFetch& KxPlantedFetch::Get()
{
    static KxPlantedFetch fetch;
    return fetch;
}

double KxPlantedFetch::Tolerance()
{
    const char* text = "KxCoreServices::Get()";
    (void)text;
    return KxCoreServices::Get().Tolerance() + KxServices::Get().Tolerance();
}
