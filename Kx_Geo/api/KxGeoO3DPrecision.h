#pragma once
// KxO3DPrecision: the decimals and tolerances the 3D objects write and compare with, taken from the core
// services of the program by whoever hands them to the objects (the objects never fetch them themselves).

#include "app/KxCoreServices.h"

struct KxO3DPrecision
{
    /// Decimals of the quantities 0 east/north, 1 heights, 2 distances, 3 directions.
    int decimals[4] = {4, 5, 4, 5};
    /// Tolerances (m, gon) of the same quantities.
    double tolerances[4] = {5e-5, 5e-6, 5e-5, 5e-6};

    /// The decimals and tolerances of the services' current precision level.
    static KxO3DPrecision From(KxCoreServices& services)
    {
        KxO3DPrecision precision;
        for (unsigned quantity = 0; quantity < 4; ++quantity) {
            precision.decimals[quantity] = services.GetDecimals(quantity);
            precision.tolerances[quantity] = services.GetTolerance(quantity, 0);
        }
        return precision;
    }
};
