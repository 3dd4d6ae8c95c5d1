// Any parameter file read into a set of each of the four kinds: the reader ends, and every parameter-file line written
// from the set is taken back by the line reader for its own parameter.
#include "KxFuzzHost.h"
#include "sheet/KxHzParams.h"
#include "sheet/KxParams.h"

#include <vector>

namespace kxlayoutparamsfuzz
{
/// Every line written from the set is taken by the line reader, which stores the text after its "|".
void CheckWrittenLines(const KxParams& params)
{
    const int count = params.GetCount();
    std::vector<QString> table(2 * static_cast<size_t>(count));
    for (int index = 0; index < count; ++index) {
        const QString line = params.GetKind() == KxParams::kBands
                                 ? params.FormatBandItem(index / KxParams::kBandItems, index % KxParams::kBandItems)
                                 : params.FormatItem(index);
        if (line.isEmpty()) continue;
        kxfuzz::Require(KxParams::ConvertParam(table.data(), count, line) == 1, "a written line is taken back");
        kxfuzz::Require(table[2 * index + 1] == line.section(u'|', 1), "it names its own parameter");
    }
}
} // namespace kxlayoutparamsfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString name = host.WriteInput(data, size, QStringLiteral("LAYOUT.FRM"));
    KxHzParams bands;
    bands.SetFileName(name, 1);
    kxfuzz::Require(bands.InitParameters(3, 1) == 1, "a band set is made");
    for (unsigned kind : {0u, 2u, 3u}) {
        KxParams params(kind);
        params.SetHzParams(&bands);
        params.SetAddAx(1);
        params.SetFileName(name, 1);
        kxfuzz::Require(params.InitParameters(3, 1) == 1, "a set is made");
        kxlayoutparamsfuzz::CheckWrittenLines(params);
    }
    kxlayoutparamsfuzz::CheckWrittenLines(bands);
    host.ForgetReports();
    return 0;
}
