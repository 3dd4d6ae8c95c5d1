/*
 * Adapts a KxDatum to the interface of the special datum transformations: the constructor enters
 * its reference system in the table once, and the other methods hand their calls on to the datum,
 * which is held by reference and must outlive the adapter.
 */
#include "datumtrans/KxTransDatumOf.h"

#include "api/KxDatum.h"
#include "refsys/KxRefSystems.h"

KxTransDatumOf::KxTransDatumOf(const KxDatum& datum, KxRefSystems& table) : m_datum(datum)
{
    const KxDatumSystem& s = datum.GetRefSystem();
    const double shifts[3] = {s.shifts[0], s.shifts[1], s.shifts[2]};
    const double rotations[3] = {s.rotations[0], s.rotations[1], s.rotations[2]};
    m_system = table.AddSystem(s.name, s.ellipsoidName, shifts, rotations, s.scale, nullptr, false);
}

int KxTransDatumOf::GetProjection() const
{
    return m_datum.GetProjection(nullptr);
}

int KxTransDatumOf::GetZone() const
{
    return m_datum.GetZone();
}

double KxTransDatumOf::GetStripWidth() const
{
    return m_datum.GetStripWidth();
}

int KxTransDatumOf::TerrestrialToGeo(double grid[3], double geo[3], int direction)
{
    return m_datum.TerrestrialToGeo(grid, geo, direction, 0, nullptr);
}

bool KxTransDatumOf::ConformalToGeo(double local[2], double geo[2], int mode)
{
    // The datum works on triples, so both pairs are widened with a zero height and copied back
    // only on success; after a failure the caller's arrays are unchanged.
    double grid[3] = {local[0], local[1], 0.0}, g[3] = {geo[0], geo[1], 0.0};
    if (!m_datum.ConformalToGeo(grid, g, nullptr, mode)) return false;
    local[0] = grid[0], local[1] = grid[1], geo[0] = g[0], geo[1] = g[1];
    return true;
}
