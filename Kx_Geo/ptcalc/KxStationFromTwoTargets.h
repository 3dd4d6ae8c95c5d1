#pragma once
// StationFromTwoTargets: a plane station from two known targets, the directions measured at the station to both
// (gon) and the two horizontal distances (metres); x east, y north. The point stack computation takes its
// candidates from two directions and two distances with it (scale tolerance 0.001, degeneracy factor 0.04).

#include "geometry/KxPoint.h"

/// The station, also written to `result`; invalid when the implied base AB is shorter than (b + c) · factor / 2 or
/// its ratio to the coordinate distance differs from 1 by more than `scaleTolerance`. `scale` receives that ratio
/// (coordinate distance / implied distance) once the base is long enough. The station lies on the side of the
/// line from A to B given by the direction difference: right of it for up to 200 gon, left beyond.
KxPoint StationFromTwoTargets(KxPoint& result, const KxPoint& a, const KxPoint& b, double directionA, double directionB,
                              double distanceA, double distanceB, double& scale, double scaleTolerance,
                              double degeneracyFactor);
