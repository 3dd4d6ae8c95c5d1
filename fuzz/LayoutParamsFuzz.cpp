// Any parameter file read into a set of each of the four kinds: the reader ends, and every parameter-file line written
// from the set is taken back by the line reader for its own parameter.
#include "KxFuzzHost.h"
#include "sheet/KxHzParams.h"
#include "sheet/KxParams.h"

#include <vector>

namespace kxlayoutparamsfuzz
{
/// Every line written from the set is taken by the line reader, which stores the text after its "|". The reader's
/// answer depends on the line, its index and the kind's count alone: a line the first set of its kind wrote at the
/// same index (most lines are the defaults, written alike for every input) was checked then and is not checked
/// again. A line depends on the type and value text at its index alone, and the type at an index is the kind's table
/// type in every set: where the text is that of the first set, the line is that set's and is not even written (a
/// text that shares the first set's is equal without a comparison: most share the table's default). What is kept is
/// made at the first set only, so that no later input leaves memory behind.
void CheckWrittenLines(const KxParams& params)
{
    struct Kept
    {
        std::vector<QString> lines;
        std::vector<QString> texts;
        std::vector<QString> values;
    };
    static Kept kept[4];
    const int count = params.GetCount();
    Kept& kind = kept[params.GetKind()];
    const bool first = kind.lines.empty();
    kind.lines.resize(static_cast<size_t>(count));
    kind.texts.resize(static_cast<size_t>(count));
    kind.values.resize(2 * static_cast<size_t>(count));
    for (int index = 0; index < count; ++index) {
        const auto at = static_cast<size_t>(index);
        QString text;
        params.GetValue(index, &text);
        if (first) {
            kind.texts[at] = text;
        } else if (text.isSharedWith(kind.texts[at]) || text == kind.texts[at]) {
            continue;
        }
        const QString line = params.GetKind() == KxParams::kBands
                                 ? params.FormatBandItem(index / KxParams::kBandItems, index % KxParams::kBandItems)
                                 : params.FormatItem(index);
        if (line.isEmpty() || line == kind.lines[at]) continue;
        kxfuzz::Require(KxParams::ConvertParam(kind.values.data(), count, line) == 1, "a written line is taken back");
        kxfuzz::Require(kind.values[2 * at + 1] == line.section(u'|', 1), "it names its own parameter");
        kind.values[2 * at + 1] = QString();
        if (first) kind.lines[at] = line;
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
