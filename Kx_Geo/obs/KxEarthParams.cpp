/*
 * Accepts an earth radius or refraction coefficient at once when it lies in its range, and
 * otherwise asks the user, whose answer decides. Both checks pass that answer through one helper.
 * Nothing is stored, so a repeated check asks again.
 */
#include "obs/KxEarthParams.h"

#include "obs/KxObsTexts.h"
#include "refsys/KxEllipsoid.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace
{
constexpr unsigned kxEarthParamsHelpId = 23650;
constexpr unsigned kxEarthParamsPicture = 1080;
constexpr unsigned kxEarthParamsFlags = 10;

// Only the answer 1 confirms; every other answer counts as a refusal.
int EarthParamsConfirmed(std::int64_t answer)
{
    return answer == 1 ? 1 : 0;
}
} // namespace

int KxEarthParams::CheckEarthRadius(double radius, const KxEllipsoid* ellipsoid, KxFeedback& feedback)
{
    const QString& module = kxobs::GeoModule();
    if (!ellipsoid) {
        // Both ends belong to the range. A NaN fails both comparisons and so goes to the question.
        if (radius >= kMinRadius && radius <= kMaxRadius)
            return 1;
        return EarthParamsConfirmed(feedback.Ask(module, kxEarthParamsHelpId, kxEarthParamsPicture, kxEarthParamsFlags, 21263u,
                                      radius / 1000));
    }
    const double a = ellipsoid->GetMajorAxis();
    const double b = ellipsoid->GetMinorAxis();
    // With semi-axes of 6378137 and 6356752 m, radii from 6346752 to 6388137 m pass unasked.
    if (radius >= b - kEllipsoidMargin && radius <= a + kEllipsoidMargin)
        return 1;
    return EarthParamsConfirmed(feedback.Ask(module, kxEarthParamsHelpId, kxEarthParamsPicture, kxEarthParamsFlags, 21264u,
                                  radius / 1000, a / 1000, b / 1000));
}

int KxEarthParams::CheckRefraction(double refraction, KxFeedback& feedback)
{
    if (refraction >= -kMaxRefraction && refraction <= kMaxRefraction)
        return 1;
    return EarthParamsConfirmed(feedback.Ask(kxobs::GeoModule(), kxEarthParamsHelpId, kxEarthParamsPicture, kxEarthParamsFlags,
                                  21266u, refraction));
}

QString KxEarthParams::FormatEarthRadius(double radius, bool inMetres)
{
    if (inMetres)
        return QString::number(radius, 'f', 0);
    // 6371000 m gives "6371.000".
    return QString::number(radius / 1000, 'f', 3);
}
