#pragma once
// KxGeoidList: the list of a geoid ("Protokoll" of the geoid edit dialog) through the report writer. Templates
// "Geoid.List1" (description $GEOID, reference system $REFSYS and its ellipsoid $REFELL; opens the list), then
// "Geoid.List2" (the owner's $DATUM and $ELLIPS and the support values in the geoid's own system) when the owner's
// reference system differs from the geoid's, else "Geoid.List2a" without rows, then "Geoid.List3" with the
// support values in the owner's system. Rows: $NAME (running number, for a point file the point's name), LON and
// LAT in gon (the longitude turned within +-180 degrees), HEIGHT the undulation (as the source gives it, in the
// owner's system converted to its ellipsoid), in the owner's system also EAST and NORTH.
// The grid kinds and the built-in model list the nodes of the support grid where the source gives a value, a
// point file its records; typed points give no rows.

#include <vector>

class KxGeoid;
class KxReports;

class KxGeoidList
{
public:
    /// Writes the list; 1 when written, 0 (and nothing after the failing step) without writer, reference system,
    /// rows of a source that cannot be opened or template.
    static int Write(KxGeoid& geoid, KxReports* reports);
};
