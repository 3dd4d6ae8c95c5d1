// The BAW-41 waterway profile reader on any bytes: the file check and the reading end; every alignment it makes
// has its longitudinal profile, every point it files has finite values, and the reading never makes more profiles
// than alignments.
#include "KxFuzzHost.h"
#include "api/KxProfile.h"
#include "axis/KxAxesFacade.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfBaw41File.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxprofbaw41filefuzz
{
bool Finite(const PTPROF& point)
{
    return std::isfinite(point.offset) && std::isfinite(point.station) && std::isfinite(point.elevation);
}
} // namespace kxprofbaw41filefuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString input = host.WriteInput(data, size, QStringLiteral("input.b41"));
    KxProfilesFacade profiles(nullptr);
    KxAxesFacade axes(nullptr);
    KxProfBaw41File file(KxFeedback::Silent());
    file.SetAxes(&axes);
    if (!file.CheckFile(input)) {
        host.ForgetReports();
        return 0;
    }
    file.Read(input, profiles, nullptr);
    kxfuzz::Require(file.WasOpened(), "a checked file opens again");
    kxfuzz::Require(axes.GetCount() == file.GetAxisCount(), "every alignment is counted");
    kxfuzz::Require(profiles.GetCount() <= axes.GetCount(), "no profile without its alignment");
    std::int64_t points = 0;
    for (std::int64_t k = 0; k < profiles.GetCount(); ++k) {
        const KxProfile* profile = profiles.GetProfile(k);
        kxfuzz::Require(profile->GetType() == KxProfile::kLongSection, "only longitudinal profiles");
        for (std::int64_t p = 0; p < profile->GetPointCount(); ++p)
            kxfuzz::Require(kxprofbaw41filefuzz::Finite(profile->GetPoint(p)), "points have finite values");
        points += profile->GetPointCount();
    }
    kxfuzz::Require(points == file.GetPointCount(), "every point is counted");
    kxfuzz::Require(points <= static_cast<std::int64_t>(size), "no more points than bytes");
    host.ForgetReports();
    return 0;
}
