// The DESY cross-section reader on any bytes: the file check and the reading end; only cross sections of the
// import's alignment and its longitudinal profile are made, every point has finite values and a name, and the
// longitudinal profile takes at most one point per cross section.
#include "KxFuzzHost.h"
#include "api/KxProfile.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfDesyFile.h"
#include "profile/formats/KxProfExchangeImport.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxprofdesyfilefuzz
{
bool Named(const PTPROF& point)
{
    return std::isfinite(point.offset) && std::isfinite(point.station) && std::isfinite(point.elevation) &&
           !point.name.trimmed().isEmpty();
}
} // namespace kxprofdesyfilefuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString input = host.WriteInput(data, size, QStringLiteral("input.des"));
    KxProfilesFacade profiles(nullptr);
    KxProfDesyFile file(KxFeedback::Silent());
    if (!file.CheckFile(input)) {
        host.ForgetReports();
        return 0;
    }
    KxProfExchangeImport import(profiles, QStringLiteral("Achse"), KxFeedback::Silent());
    import.SetNearAxis(true, 0.1);
    kxfuzz::Require(import.Begin(), "the longitudinal profile can be had");
    file.Read(input, import);
    import.Finish();
    std::int64_t sections = 0;
    std::int64_t longPoints = 0;
    for (std::int64_t k = 0; k < profiles.GetCount(); ++k) {
        const KxProfile* profile = profiles.GetProfile(k);
        kxfuzz::Require(profile->GetAxisName() == QStringLiteral("Achse"), "only the import's alignment");
        kxfuzz::Require(profile->GetType() != KxProfile::kDetailPoints, "no detail points");
        if (profile->GetType() == KxProfile::kCrossSection)
            ++sections;
        else
            longPoints += profile->GetPointCount();
        for (std::int64_t p = 0; p < profile->GetPointCount(); ++p)
            kxfuzz::Require(kxprofdesyfilefuzz::Named(profile->GetPoint(p)), "points are finite and named");
    }
    kxfuzz::Require(longPoints <= sections, "one near-axis point per cross section at most");
    host.ForgetReports();
    return 0;
}
