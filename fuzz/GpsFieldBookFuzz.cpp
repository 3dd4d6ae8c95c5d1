// The JobXML and LandXML baseline readers on any bytes (the same input as both): a file they cannot read is
// refused with file and reason, never half-read without a word; rows carry finite numbers.
#include "KxFuzzHost.h"
#include "gps/KxGPSfile.h"
#include "gps/KxGpsJobXmlReader.h"
#include "gps/KxGpsLandXmlReader.h"

#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxfuzzfieldbook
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

void Check(const KxGPSfile& table, bool read)
{
    kxfuzz::Require(read || !table.GetErrors().isEmpty(), "a stop is never without a word");
    for (const KxGpsReadError& error : table.GetErrors())
        kxfuzz::Require(!error.file.isEmpty() && !error.reason.isEmpty(), "a refusal names file and reason");
    for (std::int64_t i = 0; i < table.GetCount(); ++i)
        for (int k = 0; k < 3; ++k)
            kxfuzz::Require(std::isfinite(table.GetRow(i).d[k]) && std::isfinite(table.GetRow(i).s[k]),
                            "vectors and sigmas are finite");
}
} // namespace kxfuzzfieldbook

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteMemoryInput(data, size, QStringLiteral("input.xml"));
    kxfuzzfieldbook::QuietFeedback feedback;
    {
        KxGPSfile table(nullptr, &feedback);
        kxfuzzfieldbook::Check(table, KxGpsJobXmlReader::Read(table, path, {}));
    }
    {
        KxGPSfile table(nullptr, &feedback);
        kxfuzzfieldbook::Check(table, KxGpsLandXmlReader::Read(table, path, {}));
    }
    host.ForgetReports();
    return 0;
}
