// The GeoTracer and GeoGenius baseline readers on any bytes: the same bytes as a PPF and a SUM file, as a
// stop-and-go position list (with itself as event file, and with all points) and as a GeoGenius listing. Every row
// read carries finite numbers and ratios of at most 999 where the format limits them, a broken record is named by
// file and record, and no reader makes more rows than the file has bytes.
#include "KxFuzzHost.h"
#include "gps/KxGPSfile.h"
#include "gps/KxGpsBinaryReader.h"
#include "gps/KxGpsGeoTracerReader.h"

#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxfuzzgeotracer
{
/// Answers every question with the first button, so that the readers go on; notes nothing.
class QuietFeedback : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion&) override { return 1; }
    void Note(const QString&, const QString&) override {}
    using KxFeedback::Ask;
};

void Check(const KxGPSfile& table, size_t size, bool limited)
{
    kxfuzz::Require(static_cast<size_t>(table.GetCount()) <= size, "no more rows than bytes");
    for (std::int64_t i = 0; i < table.GetCount(); ++i) {
        const KxGpsBaselineRow& row = table.GetRow(i);
        for (int k = 0; k < 3; ++k)
            kxfuzz::Require(std::isfinite(row.ref[k]) && std::isfinite(row.d[k]) && std::isfinite(row.s[k]),
                            "positions, vectors and sigmas are finite");
        kxfuzz::Require(!limited || row.ratio <= KxGpsGeoTracerReader::kMaxRatio, "ratios are limited");
    }
    for (const KxGpsReadError& error : table.GetErrors())
        kxfuzz::Require(!error.file.isEmpty() && !error.reason.isEmpty(), "a stop names file and reason");
}
} // namespace kxfuzzgeotracer

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kxfuzzgeotracer;
    kxfuzz::Host& host = kxfuzz::Host::Get();
    QuietFeedback feedback;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        KxGPSfile table(nullptr, &feedback);
        KxGpsGeoTracerReader::ReadPpf(table, QStringLiteral("input.ppf"), KxGpsBinaryReader(bytes));
        Check(table, size, false);
    }
    {
        KxGPSfile table(nullptr, &feedback);
        KxGpsGeoTracerReader::ReadSum(table, QStringLiteral("input.sum"), KxGpsBinaryReader(bytes), size % 2);
        Check(table, size, true);
    }
    const QString path = host.WriteInput(data, size, QStringLiteral("input.pos"));
    QStringList lines;
    kxfuzz::Require(KxGpsGeoTracerReader::ReadLines(path, lines), "the input file reads");
    for (int method : {0, 1}) {
        KxGPSfile table(nullptr, &feedback);
        KxGpsGeoTracerReader::ReadPos(table, path, lines, &lines, method, 2306);
        Check(table, size, true);
    }
    {
        KxGPSfile table(nullptr, &feedback);
        KxGpsGeoTracerReader::ReadListing(table, path, lines);
        Check(table, size, false);
    }
    host.ForgetReports();
    return 0;
}
