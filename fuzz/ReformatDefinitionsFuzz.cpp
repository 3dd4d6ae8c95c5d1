// A reformatting definitions file "EdiUmf.DAT" of any bytes: the reader keeps to its line bound, every recipe it
// took reads back identical from its field-form line, and reformatting a line with it writes no
// column beyond the output width.
#include "KxFuzzHost.h"
#include "editor/CUmformung.h"
#include "editor/KxUmformData.h"

#include "utilities/KxFeedback.h"

#include <vector>

namespace reformatdefinitionsfuzz
{
void CheckRecipe(CUmformung& recipe, KxFeedback& feedback)
{
    CUmformung again;
    again.Load(recipe.FormatLine());
    kxfuzz::Require(again.FormatLine() == recipe.FormatLine(), "a written recipe reads back identical");
    const std::int64_t width = recipe.CheckTargetColumns(1, 0, -1, feedback);
    kxfuzz::Require(width >= 0 && width < 1000, "the output width stays within 999 columns");
    std::vector<char16_t> output(static_cast<size_t>(width) + 1, u'#');
    CTeilUmformung::Context context;
    recipe.ReformatLine(nullptr, 0, QStringLiteral("P1  ;12;Nord 1.5 2,5"), context, output.data(), width);
    kxfuzz::Require(output.back() == u'#', "nothing is written beyond the output width");
}
} // namespace reformatdefinitionsfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("EdiUmf.DAT"));
    KxSilentFeedback feedback;
    KxUmformData definitions(false);
    definitions.SetFeedback(&feedback);
    definitions.SetFileNames(QString(), path, QString(), QString(), 0);
    definitions.LoadData(0);
    KxDataIterator it(&definitions, -1);
    while (void* recipe = it.GetNextData())
        reformatdefinitionsfuzz::CheckRecipe(*static_cast<CUmformung*>(recipe), feedback);
    host.ForgetReports();
    return 0;
}
