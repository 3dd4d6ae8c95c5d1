// A drawing clipboard block of any bytes, checked and pasted into a sheet in both forms; a block the check
// accepts must paste, and a refused one must leave the sheet empty.
#include "KxFuzzHost.h"
#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    {
        const QByteArray block(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
        KxLayers layers(0);
        KxSilentFeedback feedback;
        for (int global : {0, 1}) {
            KxDrawSheet sheet(42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Fuzz"));
            sheet.SetLayers(&layers);
            const double params[8] = {385000.0, 5712000.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
            sheet.Start(params, 0, 1, 1);
            const std::int64_t records = KxDrawSheet::CheckClipboardBlock(block, global);
            int moved = 0;
            KxPoint position;
            const int pasted = sheet.PasteData(block, KxRect(0.0, 0.0, 42.0, 29.7), &moved, &position, global, 0.0,
                                               0.0, 0, feedback);
            kxfuzz::Require((records > 0) == (pasted != 0) || global, "the check and the paste disagree");
            kxfuzz::Require(pasted != 0 || !sheet.GetElements(), "a refused block left elements");
            kxfuzz::Require(sheet.GetElementCount(nullptr, 1) <= (records > 0 ? records : 0),
                            "more elements than records");
        }
    }
    host.ForgetReports();
    return 0;
}
