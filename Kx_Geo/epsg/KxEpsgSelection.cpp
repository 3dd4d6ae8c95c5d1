/*
 * Collects what the database holds on one search row and turns it into the units and values that
 * the dialogs and the datum code use. Read works on an open database and in dependent steps: the
 * datum gives the prime meridian that the projection parameters need, and the operation is
 * resolved before its details are read. GetSystem then works from the filled fields alone.
 */
#include "epsg/KxEpsgSelection.h"

#include "epsg/KxEpsgDatabase.h"
#include "utilities/KxNumbers.h"

void KxEpsgSelection::Read(KxEpsgDatabase& db, const EpsgCrsRow& row)
{
    const KxEpsgObjectQueries& objects = db.Objects();
    datumSupported = projectionSupported = operationSupported = 1;
    objects.QueryExtent(row.crsCode, QStringLiteral("Coordinate Reference System"), crsBox);
    datumName = row.datumName;
    QString memberName, a, invf;
    datumSupported = db.GetDatumParams(row.datumCode, memberName, a, invf, ellipsoidName, &primeMeridian) ? 1 : 0;
    semiMajor = a.toDouble();
    inverseFlattening = invf.toDouble();
    objects.QueryExtent(row.datumCode, QStringLiteral("DATUM"), datumBox);
    primeMeridianText =
        QStringLiteral("%1 (%2 hex)").arg(row.primeMeridian).arg(DecToHex(primeMeridian, 2, 9, 360.0), 0, 'f', 6);
    axesEastNorth = objects.CheckAxes(row.crsCode);
    crsCode = row.crsCode.toInt();
    projectionSupported =
        db.GetProjectionParams(row.conversionCode, projectionName, parameterCodes, parameterValues, nullptr) ? 1 : 0;
    stripOrigin = KxEpsgObjectQueries::StripOrigin(row.conversionCode);
    QString operation = row.opCode;
    // A concatenated operation is replaced by a single step, so operationCode can differ from
    // row.opCode; an unsupported one skips the lookups below.
    if (row.opType == u"concatenated operation")
        operation = objects.ResolveConcatenated(operation, &operationSupported);
    double seven[7] = {};
    if (!operation.isEmpty() && operationSupported) {
        objects.QueryExtent(operation, QStringLiteral("COORDINATE_OPERATION"), operationBox);
        operationSupported = db.GetOperationParams(operation, seven) ? 1 : 0;
        operationInfo = objects.QueryOperationInfo(operation);
    }
    if (!operationSupported) std::fill(seven, seven + 7, 0.0);
    operationCode = operation.toInt();
    for (int i = 0; i < 3; ++i) {
        shifts[i] = seven[i];
        // Degrees become seconds of arc: 0.0001 gives 0.36.
        rotations[i] = seven[3 + i] * 3600.0;
    }
    // A plain factor becomes ppm: 0.0000025 gives 2.5.
    scale = seven[6] * 1000000.0;
    KxEpsgObjectQueries::GetProjectionCode(projectionName, &projectionCode);
    if (projectionCode >= 0)
        KxEpsgDatabase::GetProjectionParam(projectionCode, parameterCodes, parameterValues, p, primeMeridian);
}

KxDatumSystem KxEpsgSelection::GetSystem() const
{
    KxDatumSystem system;
    // An inverse flattening of 0 means a sphere, so b equals the semi-major axis. With 6378137 and
    // 298.257223563, b is about 6356752.314.
    const double f = inverseFlattening > 0.0 ? 1.0 / inverseFlattening : 0.0, b = semiMajor * (1.0 - f);
    system.name = datumName;
    system.a = semiMajor;
    system.secondEccSq = b > 0.0 ? (semiMajor * semiMajor - b * b) / (b * b) : 0.0;
    system.ellipsoidName = QStringLiteral("%1;%2;%3").arg(ellipsoidName).arg(semiMajor, 0, 'f', 3).arg(b, 0, 'f', 3);
    system.shifts = {shifts[0], shifts[1], shifts[2]};
    system.rotations = {rotations[0], rotations[1], rotations[2]};
    system.scale = scale;
    return system;
}
