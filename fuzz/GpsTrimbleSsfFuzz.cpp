// The Trimble SSF/SSK baseline reader on any bytes, with both methods: every row read carries finite numbers, no
// interval gives more than 20 rows, and a stop names file, record and reason.
#include "KxFuzzHost.h"
#include "gps/KxGPSfile.h"
#include "gps/KxGpsBinaryReader.h"
#include "gps/KxGpsTrimbleSsfReader.h"

#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxfuzztrimblessf
{
class QuietFeedback : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion&) override { return 1; }
    void Note(const QString&, const QString&) override {}
    using KxFeedback::Ask;
};
} // namespace kxfuzztrimblessf

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    kxfuzztrimblessf::QuietFeedback feedback;
    const KxGpsBinaryReader bytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    for (int method : {0, 1}) {
        KxGPSfile table(nullptr, &feedback);
        const bool read = KxGpsTrimbleSsfReader::Read(table, QStringLiteral("input.ssf"), bytes, method);
        // Every interval needs at least its own 4-byte record.
        kxfuzz::Require(table.GetCount() <= KxGpsTrimbleSsfReader::kBlockSize * static_cast<std::int64_t>(size / 4 + 1),
                        "at most 20 rows per interval");
        for (std::int64_t i = 0; i < table.GetCount(); ++i) {
            const KxGpsBaselineRow& row = table.GetRow(i);
            for (int k = 0; k < 3; ++k)
                kxfuzz::Require(std::isfinite(row.ref[k]) && std::isfinite(row.d[k]) && std::isfinite(row.s[k]),
                                "positions, vectors and sigmas are finite");
        }
        kxfuzz::Require(read || !table.GetErrors().isEmpty(), "a stop is never without a word");
        for (const KxGpsReadError& error : table.GetErrors())
            kxfuzz::Require(error.file == QStringLiteral("input.ssf") && error.line > 0 && !error.reason.isEmpty(),
                            "a stop names file, record and reason");
    }
    host.ForgetReports();
    return 0;
}
