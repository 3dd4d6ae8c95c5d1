#pragma once
// The datum the datum-transformation targets hand the readers: its plane coordinates are its geographic ones.

#include "datumtrans/KxTransDatum.h"

class KxFuzzPlainDatum : public KxTransDatum
{
public:
    KxFuzzPlainDatum(KxRefSystem* system, int projection, int zone, double stripWidth);

    KxRefSystem* GetRefSystem() const override { return m_system; }
    int GetProjection() const override { return m_projection; }
    int GetZone() const override { return m_zone; }
    double GetStripWidth() const override { return m_stripWidth; }
    /// Copies east and north across in the direction asked (1: grid to geographic); the height stays.
    int TerrestrialToGeo(double grid[3], double geo[3], int direction) override;
    bool ConformalToGeo(double[2], double[2], int) override { return true; }

private:
    KxRefSystem* m_system;
    int m_projection;
    int m_zone;
    double m_stripWidth;
};
