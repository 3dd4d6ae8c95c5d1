/*
 * Passes plane positions through unchanged, keeping the given system, projection, zone and strip
 * width only for the getters.
 */
#include "KxFuzzPlainDatum.h"

KxFuzzPlainDatum::KxFuzzPlainDatum(KxRefSystem* system, int projection, int zone, double stripWidth)
    : m_system(system), m_projection(projection), m_zone(zone), m_stripWidth(stripWidth)
{
}

int KxFuzzPlainDatum::TerrestrialToGeo(double grid[3], double geo[3], int direction)
{
    // Any direction other than 1, 0 included, copies geo into grid.
    double* from = direction == 1 ? grid : geo;
    double* to = direction == 1 ? geo : grid;
    to[0] = from[0];
    to[1] = from[1];
    return 1;
}
