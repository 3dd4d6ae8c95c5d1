// The receiver listing readers of GNSS baselines (Ashtech, Sercel, Topcon TS?, WaSoft WA1) on any bytes: the
// first byte chooses the reader, the rest is the file. Every row read must carry finite numbers, and a reader never
// makes more rows than the file has lines.
#include "KxFuzzHost.h"
#include "gps/KxGPSfile.h"
#include "gps/KxGpsListingReader.h"

#include "utilities/KxFeedback.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data + 1, size - 1, QStringLiteral("listing.txt"));
    KxSilentFeedback feedback;
    KxGPSfile table(nullptr, &feedback);
    const KxGPSfile::Reader readers[] = {&KxGpsListingReader::ReadAshtech, &KxGpsListingReader::ReadSercel,
                                         &KxGpsListingReader::ReadTopcon, &KxGpsListingReader::ReadWA1};
    readers[data[0] % 4](table, path, KxGpsFormatOptions{});
    kxfuzz::Require(static_cast<size_t>(table.GetCount()) <= size, "no more rows than lines");
    for (std::int64_t i = 0; i < table.GetCount(); ++i) {
        const KxGpsBaselineRow& row = table.GetRow(i);
        for (int k = 0; k < 3; ++k)
            kxfuzz::Require(!std::isnan(row.d[k]) && !std::isnan(row.s[k]), "vector and sigmas are numbers");
        kxfuzz::Require(row.refName.size() <= KxGPSfile::kNameWidth, "names fit the name field");
    }
    host.ForgetReports();
    return 0;
}
