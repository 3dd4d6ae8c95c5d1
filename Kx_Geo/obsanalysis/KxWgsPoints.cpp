/*
 * Maps file types to coordinate kinds and tests whether a file's points can place a local
 * reference system on the project's points. For that test the points are first brought to WGS
 * cartesian form, then validated against the project's points, and finally the resulting placement
 * is queried. The class itself keeps no state between calls.
 */
#include "obsanalysis/KxWgsPoints.h"

#include "api/KxDatum.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

namespace
{
constexpr int kWgsGeographicType = 1;
constexpr int kWgsCartesianType = 4;
constexpr unsigned kWgsLocalHelp = 24350;
constexpr unsigned kWgsLocalPicture = 1105;
constexpr unsigned kWgsLocalText = 21262;
constexpr std::int64_t kWgsBlock = 1000;
} // namespace

int KxWgsPoints::FileKind(int fileType, const QString& descriptorKind)
{
    // Type 500 with "GEO" gives 2 and with "XYZ" gives 1; built-in type 1 gives 2 and type 4 gives
    // 1.
    if (fileType >= kUserTypes)
        return descriptorKind == QLatin1String("GEO") ? kGeographic : kCartesian;
    return fileType == kWgsGeographicType ? kGeographic : kCartesian;
}

int KxWgsPoints::ConvertedFileType(int kind)
{
    // Feeding the result back into FileKind returns the same kind: 1 becomes type 4 and again 1, 2
    // becomes type 1 and again 2.
    return kind == kCartesian ? kWgsCartesianType : kWgsGeographicType;
}

std::unique_ptr<KxPointArray> KxWgsPoints::ToWgsCartesian(const KxDatum& datum, const KxPointArray& filePoints,
                                                          int kind)
{
    auto wgs = std::make_unique<KxPointArray>(kWgsBlock, 0);
    for (std::int64_t i = 0; i < filePoints.GetCount(); ++i) {
        double x = 0, y = 0, z = 0;
        const std::uint32_t validity = filePoints.GetPoint(i, &x, &y, &z);
        if ((validity & KxPointArray::kPosition) == 0)
            continue;
        double xyz[3] = {x, y, z};
        if (kind == kGeographic) {
            // A point without a valid height is converted with height 0, that is, on the
            // ellipsoid. One that GeoToWgs cannot convert is left out and the others go on.
            double geo[3] = {HexToDec(x, 2), HexToDec(y, 2), (validity & KxPointArray::kHeight) != 0 ? z : 0.0};
            if (!datum.GeoToWgs(geo, xyz, 1))
                continue;
        }
        const std::u16string name = filePoints.GetName(i).toStdU16String();
        wgs->AddPoint(name.c_str(), xyz[0], xyz[1], xyz[2], 7, nullptr, nullptr);
    }
    wgs->SortNames();
    return wgs;
}

// The placement counts only when one results: the reference system's validation also reports success when no
// name is common to both stores, and such a system cannot convert the file's points.
int KxWgsPoints::CheckLocalControl(const KxDatum& datum, const KxPointArray& filePoints, int kind,
                                   KxPointArray& projectPoints, KxFeedback& feedback)
{
    if (!datum.IsLocal())
        return 1;
    const std::unique_ptr<KxPointArray> wgs = ToWgsCartesian(datum, filePoints, kind);
    double placement[8] = {};
    // The order matters: the placement is queried only after a successful validation of at least
    // one point. Its eight values are not used, only whether there are any.
    if (wgs->GetCount() > 0 && datum.ValidateLocal(*wgs, projectPoints) && datum.GetLocalPlacement(placement))
        return 1;
    feedback.Ask(QStringLiteral("Geo"), kWgsLocalHelp, kWgsLocalPicture, 0, kWgsLocalText);
    return 0;
}
