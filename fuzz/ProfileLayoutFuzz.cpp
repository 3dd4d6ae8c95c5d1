// A profile layout file of any bytes: its band count, its parameter records for that many bands, the additions of
// the three plan types, and the layout written back.
#include "KxFuzzHost.h"
#include "api/KxProfParam.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxProfLayoutFile.h"
#include "utilities/KxFeedback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("PROFIL.PRM"));
    {
        KxSilentFeedback feedback;
        const int bands = KxProfLayoutFile::CountBands(path);
        kxfuzz::Require(bands >= 0 && bands <= KxProfParam::kMaxBands, "a band count outside 0 to 20");
        const int loaderBands = KxProfLayoutFile::CountBandsOfLoader(path);
        kxfuzz::Require(loaderBands >= 0 && loaderBands <= KxProfParam::kMaxBands,
                        "a loader band count outside 0 to 20");
        KxProfParam layout;
        layout.SetFileName(path, 1);
        kxfuzz::Require(layout.GetBands() == bands, "the layout counts other bands than the file");
        kxfuzz::Require(layout.SetProfPar(bands) == 1, "the sets were not prepared from the file");
        kxfuzz::Require(layout.GetBands(KxProfParam::kBands) == bands, "the band set holds another band count");
        KxDrawSheet* additions = nullptr;
        for (unsigned type = 1; type <= 3; ++type) {
            additions = layout.GetDrawData(bands, type, 1, 1000.0, 100.0, QString(), QString(), feedback);
            kxfuzz::Require(additions != nullptr, "no additions sheet");
        }
        // The cross-section additions are the third section as the file holds it: they are written back.
        KxProfLayoutFile::Write(path + QStringLiteral(".OUT"), *additions, layout, nullptr, nullptr, 3,
                                QStringLiteral("fuzz"), feedback);
    }
    host.ForgetReports();
    return 0;
}
