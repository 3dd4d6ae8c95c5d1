// The CADdy profile reader on any bytes, for both variants: what it files has finite values and complete flags,
// no profile is left without points, and what is written of it reads back and writes again to the same bytes.
#include "KxFuzzHost.h"
#include "api/KxProfile.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfCaddyFile.h"
#include "utilities/KxFeedback.h"

#include <QFile>

#include <cmath>

namespace kxprofcaddyfilefuzz
{
// A file that cannot be opened gives the same empty array as an empty file. The byte comparison of
// the round trip therefore rests on each Write having returned 1 before it.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void CheckProfiles(const KxProfilesFacade& profiles)
{
    // With no profiles the loops do nothing and the check passes. The flags must equal 7 exactly,
    // so a further bit fails as a missing one does.
    for (std::int64_t k = 0; k < profiles.GetCount(); ++k) {
        const KxProfile* profile = profiles.GetProfile(k);
        kxfuzz::Require(profile->GetPointCount() > 0, "no empty profile is left");
        for (std::int64_t p = 0; p < profile->GetPointCount(); ++p) {
            const PTPROF& point = profile->GetPoint(p);
            kxfuzz::Require(std::isfinite(point.offset) && std::isfinite(point.station) &&
                                std::isfinite(point.elevation) && point.flags == 7,
                            "points are complete and finite");
        }
    }
}
} // namespace kxprofcaddyfilefuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kxprofcaddyfilefuzz;
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString input = host.WriteInput(data, size, QStringLiteral("input.que"));
    const QString folder = host.EmptyFolder(QStringLiteral("caddy"));
    // Both variants get the same input and the same three output paths. An input refused by one
    // variant still goes on to the other.
    for (const int variant : {KxProfCaddyFile::kCrossSections, KxProfCaddyFile::kLongSections}) {
        KxProfCaddyFile file(variant, KxFeedback::Silent());
        if (!file.CheckFile(input)) continue;
        KxProfilesFacade profiles(nullptr);
        // The result of Read is not looked at: whatever it filed, even nothing, must pass the
        // check and be written with result 1.
        file.Read(profiles, input, QStringLiteral("A"));
        CheckProfiles(profiles);
        const QString first = folder + QStringLiteral("/first");
        const QString second = folder + QStringLiteral("/second");
        const QString third = folder + QStringLiteral("/third");
        kxfuzz::Require(file.Write(profiles, first, 4) == 1, "what was read can be written");
        KxProfilesFacade again(nullptr);
        file.Read(again, first, QStringLiteral("A"));
        kxfuzz::Require(file.Write(again, second, 4) == 1, "what was read back can be written");
        KxProfilesFacade reread(nullptr);
        file.Read(reread, second, QStringLiteral("A"));
        kxfuzz::Require(file.Write(reread, third, 4) == 1, "a written file writes again");
        // The first file is left out of the comparison, because writing the values of a foreign
        // input may still change them. The second and third files are both written from text this
        // writer made itself, so a difference here means that writing and reading do not settle.
        kxfuzz::Require(Bytes(third) == Bytes(second), "a written file reads back to its bytes");
    }
    host.ForgetReports();
    return 0;
}
