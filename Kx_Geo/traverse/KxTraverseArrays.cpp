/*
 * Builds the lists of a traverse with one entry per point, all of equal length as the computations
 * require. Names come from the caller, the rest starts as unknown or unobserved.
 */
#include "traverse/KxTraverseArrays.h"

KxTraversePoints KxTraversePoints::Named(const QStringList& names)
{
    KxTraversePoints points;
    points.names = names;
    points.given = QList<int>(names.size(), 0);
    points.east = QList<double>(names.size(), 0.0);
    points.north = points.east;
    points.height = points.east;
    return points;
}

KxTraverseObs KxTraverseObs::Empty(qsizetype n)
{
    KxTraverseObs obs;
    obs.flags = QList<unsigned>(n, 0u);
    obs.angles = QList<double>(n, 0.000003);
    obs.distances = QList<double>(n, 0.0);
    obs.heightDiffs = QList<double>(n, -9999.9);
    return obs;
}
