// The Leica SKI record reader and the GeoNAP / GePoS solution reader of GNSS baselines on any bytes: the first
// byte chooses the reader (and the Leica code line), the rest is the file. A solution never reserves more pairs
// than its file can hold covariance lines for.
#include "KxFuzzHost.h"
#include "gps/KxGPSfile.h"
#include "gps/KxGpsSolutionReader.h"

#include "utilities/KxFeedback.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data + 1, size - 1, QStringLiteral("solution.txt"));
    KxSilentFeedback feedback;
    KxGPSfile table(nullptr, &feedback);
    KxGpsFormatOptions options;
    if (data[0] % 2 == 0) {
        options.values.insert(KxGpsSolutionReader::PointKindKey(), (data[0] / 2) % 4);
        KxGpsSolutionReader::ReadLeica(table, path, options);
        options.report = true;
        options.leicaReport = 1;
        KxGpsSolutionReader::ReportAntennas(table, options, nullptr);
    } else {
        KxGpsSolutionReader::ReadSol(table, path, options);
    }
    kxfuzz::Require(static_cast<size_t>(table.GetCount()) <= size, "no more rows than bytes");
    for (std::int64_t i = 0; i < table.GetCount(); ++i)
        for (int k = 0; k < 3; ++k)
            kxfuzz::Require(!std::isnan(table.GetRow(i).s[k]), "sigmas are numbers");
    host.ForgetReports();
    return 0;
}
