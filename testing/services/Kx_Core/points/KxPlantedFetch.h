/*
 * Shares one instance, built on the first Get(); Tolerance() sums two services' tolerances.
 */
#pragma once

class KxPlantedFetch
{
public:
    static KxPlantedFetch& Get();
    double Tolerance();
};
