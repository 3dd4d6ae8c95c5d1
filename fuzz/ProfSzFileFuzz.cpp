// The Timpan SZ reader on any bytes: the file check and the import of channel and survey points onto a straight
// river end, and every point filed is finite and complete and lies in a cross section of the river.
#include "KxFuzzHost.h"
#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectTypes.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfSzFile.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <utility>

namespace kxprofszfilefuzz
{
tag_OBJINFO Type(const char* code)
{
    tag_OBJINFO info;
    if (KxCoreServices::IsInstalled() && KxCoreServices::Get().GetObjectTypes())
        KxCoreServices::Get().GetObjectTypes()->ObjInfoFromString(QString::fromLatin1(code), &info, 0, 0);
    return info;
}

/// The types of the channel and the survey points, made once for every input (the host keeps them).
const std::pair<tag_OBJINFO, tag_OBJINFO>& PointTypes(kxfuzz::Host& host)
{
    static const std::pair<tag_OBJINFO, tag_OBJINFO> types = [&host] {
        std::pair<tag_OBJINFO, tag_OBJINFO> made{Type("HZ01"), Type("HZ02")};
        host.KeepSetUp();
        return made;
    }();
    return types;
}
} // namespace kxprofszfilefuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const auto& [channelType, surveyType] = kxprofszfilefuzz::PointTypes(host);
    const QString input = host.WriteInput(data, size, QStringLiteral("input.sz"));
    KxProfSzFile file(KxFeedback::Silent());
    if (!file.CheckFile(input)) {
        host.ForgetReports();
        return 0;
    }
    const KxAxis river(QStringLiteral("FLUSS"), std::vector<KxPoint>{{0.0, 0.0}, {100000.0, 0.0}}, 0.0);
    KxProfSzFile::ImportOptions options;
    options.channel = options.survey = options.intermediate = true;
    options.river = &river;
    options.channelType = channelType;
    options.surveyType = surveyType;
    KxProfilesFacade profiles(nullptr);
    file.LoadProfiles(profiles, nullptr, options);
    for (std::int64_t k = 0; k < profiles.GetCount(); ++k) {
        const KxProfile* profile = profiles.GetProfile(k);
        kxfuzz::Require(profile->GetType() == KxProfile::kCrossSection && profile->GetAxisName() == river.GetName(),
                        "only cross sections of the river");
        for (std::int64_t p = 0; p < profile->GetPointCount(); ++p) {
            const PTPROF& point = profile->GetPoint(p);
            kxfuzz::Require(std::isfinite(point.offset) && std::isfinite(point.station) &&
                                std::isfinite(point.elevation) && point.flags == 7,
                            "points are complete and finite");
        }
    }
    host.ForgetReports();
    return 0;
}
