#pragma once
// KxTransDatumOf: a coordinate reference system (KxDatum) as a special datum transformation sees it (KxTransDatum):
// its reference system as an entry of the table, its projection and zone and its conversions.

#include "datumtrans/KxTransDatum.h"

class KxDatum;
class KxRefSystems;

class KxTransDatumOf : public KxTransDatum
{
public:
    /// The system of the datum is looked up in (or added to) the table.
    KxTransDatumOf(const KxDatum& datum, KxRefSystems& table);

    KxRefSystem* GetRefSystem() const override { return m_system; }
    int GetProjection() const override;
    int GetZone() const override;
    double GetStripWidth() const override;
    int TerrestrialToGeo(double grid[3], double geo[3], int direction) override;
    bool ConformalToGeo(double local[2], double geo[2], int mode) override;

private:
    const KxDatum& m_datum;
    KxRefSystem* m_system = nullptr;
};
