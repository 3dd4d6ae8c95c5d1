#pragma once
// KxEpsgSelection: everything the EPSG selection shows and hands back for one chosen row of the search: the
// system's and the datum's extents, the datum with its ellipsoid and prime meridian, the axes, the projection with
// its parameters and strip origin, and the transformation to WGS 84 (a concatenated one by the step that stands for
// it) with its seven parameters and metadata; plus what the program makes of it: the reference system values and
// the projection code with the six parameters of a coordinate reference system. A row without transformation (a
// system on the WGS 84 ensemble) has all seven parameters zero and counts as supported.

#include "api/KxDatumSystem.h"
#include "epsg/KxEpsgObjectQueries.h"
#include "epsg/KxEpsgSearch.h"

#include <QString>

class KxEpsgDatabase;

struct KxEpsgSelection
{
    int crsCode = 0, operationCode = 0;
    int datumSupported = 0, projectionSupported = 0, operationSupported = 0, axesEastNorth = 0;
    EpsgExtent crsBox, datumBox, operationBox;
    QString datumName, ellipsoidName;
    /// Semi-major axis (m) and inverse flattening (0 for a sphere).
    double semiMajor = 0.0, inverseFlattening = 0.0;
    /// Greenwich longitude of the prime meridian (degrees) and its text "name (d.mmss hex)".
    double primeMeridian = 0.0;
    QString primeMeridianText;
    QString projectionName;
    int parameterCodes[7] = {};
    double parameterValues[7] = {};
    /// -183 degrees for the UTM zone conversions, else 0.
    double stripOrigin = 0.0;
    /// dX, dY, dZ (m), rX, rY, rZ (seconds of arc, coordinate frame), scale (ppm).
    double shifts[3] = {}, rotations[3] = {}, scale = 0.0;
    EpsgOperationInfo operationInfo;
    /// The program's projection code (-1 when the projection is none of its own) and its six parameters.
    int projectionCode = -1;
    double p[6] = {};

    /// Reads the details of the row from the open database.
    void Read(KxEpsgDatabase& db, const EpsgCrsRow& row);
    /// The reference system of the selection: the datum's name, the ellipsoid key "name;a;b" (3 decimals) and
    /// the seven parameters.
    KxDatumSystem GetSystem() const;
};
