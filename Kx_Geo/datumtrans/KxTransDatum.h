#pragma once
// KxTransDatum: what a special datum transformation asks of the datum on either side: its reference system,
// projection, zone and strip width, and the conversions between its projected coordinates and geographic ones.
// The project's datum implements it; tests hand a plain double.
//
// Geographic coordinates are decimal degrees, longitude east-positive, then latitude and ellipsoidal height.

class KxRefSystem;

class KxTransDatum
{
public:
    virtual ~KxTransDatum() = default;

    /// The datum's reference system (not owned), or null.
    virtual KxRefSystem* GetRefSystem() const = 0;
    /// Projection code: 0 Gauss-Krüger, 1 UTM, … 7 local.
    virtual int GetProjection() const = 0;
    /// The zone or strip number.
    virtual int GetZone() const = 0;
    /// Width of a projection strip in degrees.
    virtual double GetStripWidth() const = 0;
    /// Direction 1: projected (east, north, height in metres) → geographic; 0: back. 1 when converted.
    virtual int TerrestrialToGeo(double grid[3], double geo[3], int direction) = 0;
    /// Mode 2: local conformal coordinates (east without false easting, north; metres) → longitude difference to
    /// the central meridian and latitude (degrees); mode −2 back. True when converted.
    virtual bool ConformalToGeo(double local[2], double geo[2], int mode) = 0;
};
