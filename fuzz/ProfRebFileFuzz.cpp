// The REB profile readers (data types 055, 066 and 054) on any bytes: the file checks and the readings end; only
// cross sections of the import's alignment and its longitudinal profile are made, every point has finite values,
// and what was read is written again in records of at most 80 characters (or refused as not fitting).
#include "KxFuzzHost.h"
#include "api/KxProfile.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchangeImport.h"
#include "profile/formats/KxProfReb54File.h"
#include "profile/formats/KxProfReb55File.h"
#include "profile/formats/KxProfReb66File.h"
#include "utilities/KxFeedback.h"

#include <QStringList>

#include <cmath>
#include <numeric>

namespace kxprofrebfilefuzz
{
bool Finite(const PTPROF& point)
{
    return std::isfinite(point.offset) && std::isfinite(point.station) && std::isfinite(point.elevation);
}

/// The collection holds only profiles of the alignment with finite points, and its cross sections write as
/// records of at most 80 characters.
void CheckProfiles(KxProfilesFacade& profiles)
{
    for (std::int64_t k = 0; k < profiles.GetCount(); ++k) {
        KxProfile* profile = profiles.GetProfile(k);
        kxfuzz::Require(profile->GetAxisName() == QStringLiteral("Achse"), "only the import's alignment");
        kxfuzz::Require(profile->GetType() != KxProfile::kDetailPoints, "no detail points");
        for (std::int64_t p = 0; p < profile->GetPointCount(); ++p)
            kxfuzz::Require(Finite(profile->GetPoint(p)), "points are finite");
        if (profile->GetType() != KxProfile::kCrossSection) continue;
        QStringList records;
        const bool fitted = KxProfReb55File::MakeRecords(*profile, records) &&
                            KxProfReb66File::MakeDa66Records(*profile, 0, 0, records) &&
                            KxProfReb54File::MakeDa54Records(*profile, QStringLiteral("0"), records);
        if (!fitted) continue;
        for (const QString& record : records)
            kxfuzz::Require(record.size() <= 80, "records of at most 80 characters");
    }
}
} // namespace kxprofrebfilefuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kxprofrebfilefuzz;
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString input = host.WriteInput(data, size, QStringLiteral("input.reb"));
    KxFeedback& silent = KxFeedback::Silent();
    {
        KxProfilesFacade profiles(nullptr);
        KxProfExchangeImport import(profiles, QStringLiteral("Achse"), silent);
        KxProfReb55File file(silent);
        if (file.CheckFile(input)) file.Import(input, import, true, 0.1);
        CheckProfiles(profiles);
    }
    {
        KxProfilesFacade profiles(nullptr);
        KxProfExchangeImport import(profiles, QStringLiteral("Achse"), silent);
        KxProfReb66File file(silent);
        std::vector<int> codes;
        if (file.CheckFile(input, codes)) file.Import(input, codes, size % 2 == 1, import, true, 0.1);
        CheckProfiles(profiles);
    }
    {
        KxProfilesFacade profiles(nullptr);
        KxProfExchangeImport import(profiles, QStringLiteral("Achse"), silent);
        KxProfReb54File file(silent);
        if (file.CheckFile(input) && file.ReadPositions(input)) file.Import(input, import, true, true, 0.1);
        CheckProfiles(profiles);
    }
    host.ForgetReports();
    return 0;
}
