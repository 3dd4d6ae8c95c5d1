// The office export readers of GNSS baselines (Topcon vector format, Trimble Business Center sections, Trimble
// baseline report) and the Trimble point report on any bytes: the first byte chooses the reader, the rest is the
// file (the Trimble report reads the same bytes as its point report too).
#include "KxFuzzHost.h"
#include "gps/KxGPSfile.h"
#include "gps/KxGpsOfficeReader.h"

#include "utilities/KxFeedback.h"

#include <QVariant>
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data + 1, size - 1, QStringLiteral("office.txt"));
    KxSilentFeedback feedback;
    KxGPSfile table(nullptr, &feedback);
    KxGpsFormatOptions options;
    switch (data[0] % 4) {
    case 0:
        KxGpsOfficeReader::ReadTopconTVF(table, path, options);
        break;
    case 1:
        KxGpsOfficeReader::ReadTBC(table, path, options);
        break;
    case 2:
        options.values.insert(KxGpsOfficeReader::PointFileKey(), path);
        KxGpsOfficeReader::ReadTrimbleReport(table, path, options);
        break;
    default: {
        KxGpsOfficeReader::Points points;
        KxGpsOfficeReader::ReadPointReport(path, points);
        kxfuzz::Require(static_cast<size_t>(points.size()) <= size, "no more points than lines");
    }
    }
    kxfuzz::Require(static_cast<size_t>(table.GetCount()) <= size, "no more rows than lines");
    for (std::int64_t i = 0; i < table.GetCount(); ++i)
        for (int k = 0; k < 3; ++k)
            kxfuzz::Require(!std::isnan(table.GetRow(i).s[k]), "sigmas are numbers");
    host.ForgetReports();
    return 0;
}
