// KxPointTransfer: the conversion of single points between grid and earth-centred or geographic coordinates as the
// point and line files read and write them.

#include "coorbase/KxPointTransfer.h"

#include "api/KxDatum.h"
#include "coorbase/KxCoorPointFileTexts.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

// On entry x, y and z hold the file's coordinates, on success the grid ones. Mode 1 needs position
// and height, because all three earth-centred values enter the conversion; mode 2 takes a point
// with at least one of these bits and reads x as longitude and y as latitude.
std::uint32_t KxPointTransfer::TransPointLoad(unsigned mode, const KxDatum* datum, std::uint32_t validity, double* x,
                                              double* y, double* z, int wgs, int, int, unsigned* messageId)
{
    const auto reject = [messageId] {
        if (messageId) *messageId = kxcoorpoints::kTransformFailed;
        return 0u;
    };
    if (mode == 1) {
        if ((validity & kPositionAndHeight) != kPositionAndHeight || !datum) return reject();
        double cx = *x, cy = *y, cz = *z;
        int ok = 0;
        const int done = wgs ? datum->TerrestrialToWgs(x, y, z, &cx, &cy, &cz, 0, 1, &ok)
                             : datum->TerrestrialToCartesian(x, y, z, &cx, &cy, &cz, 0, 1, &ok);
        if (!done || !ok) return reject();
        return validity;
    }
    // A mode 2 point without any of these bits passes unchanged, even when there is no reference
    // system.
    if (mode != 2 || !(validity & kPositionAndHeight)) return validity;
    if (!datum) return reject();
    double lon = HexToDec(*x, 2), lat = HexToDec(*y, 2), h = *z;
    // WGS angles go through earth-centred coordinates on the WGS ellipsoid before they reach the
    // grid; otherwise the datum converts the angles directly.
    if (wgs) {
        double cx = 0.0, cy = 0.0, cz = 0.0;
        if (!KxDatum::GeoToCartesian(KxDatum::GetWgsEllipsoid(), &lon, &lat, &h, &cx, &cy, &cz, 1)) return reject();
        int ok = 0;
        if (!datum->TerrestrialToWgs(x, y, z, &cx, &cy, &cz, 0, 1, &ok) || !ok) return reject();
        return validity;
    }
    int ok = 0;
    if (!datum->TerrestrialToGeo(x, y, z, &lon, &lat, &h, 0, &ok)) return reject();
    // A cleared ok only sets the message here; the point is kept.
    if (!ok && messageId) *messageId = kxcoorpoints::kTransformFailed;
    return validity;
}

std::uint32_t KxPointTransfer::TransPointSave(unsigned mode, const KxDatum* datum, std::uint32_t validity, double* x,
                                              double* y, double* z, int wgs, int keepHeight, int useHeight)
{
    if (mode == 1) {
        if ((validity & kPositionAndHeight) != kPositionAndHeight || !datum) return 0;
        // The grid values are copied because x, y and z receive the result.
        double gx = *x, gy = *y, gz = *z;
        const int done = wgs ? datum->TerrestrialToWgs(&gx, &gy, &gz, x, y, z, 1, 1, nullptr)
                             : datum->TerrestrialToCartesian(&gx, &gy, &gz, x, y, z, 1, 1, nullptr);
        return done ? validity : 0;
    }
    if (mode != 2) return validity;
    if (!datum) return 0;
    const bool hasHeight = (validity & KxPointArray::kHeight) != 0;
    // The site level serves as height when the point has none or its height is not to be kept,
    // since the conversion needs a value.
    double gx = *x, gy = *y, gz = keepHeight && hasHeight ? *z : datum->GetSiteLevel();
    double lon = 0.0, lat = 0.0, h = 0.0;
    int done = 0;
    if (wgs) {
        double cx = 0.0, cy = 0.0, cz = 0.0;
        done = datum->TerrestrialToWgs(&gx, &gy, &gz, &cx, &cy, &cz, 1, 1, nullptr) &&
               KxDatum::GeoToCartesian(KxDatum::GetWgsEllipsoid(), &lon, &lat, &h, &cx, &cy, &cz, -1);
    } else {
        done = datum->TerrestrialToGeo(&gx, &gy, &gz, &lon, &lat, &h, 1, nullptr);
    }
    // In mode 2, x and y are written only after this check, so a failed conversion leaves the
    // caller's point as it was.
    if (!done) return 0;
    *x = DecToHex(lon, 2, 9, 360.0);
    *y = DecToHex(lat, 2, 9, 360.0);
    if (!keepHeight) return validity & ~KxPointArray::kHeight;
    // Without useHeight, z keeps the project height while x and y become angles.
    if (useHeight && hasHeight) *z = h;
    return validity;
}
