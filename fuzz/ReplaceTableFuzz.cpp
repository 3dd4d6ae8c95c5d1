// A replace table "*.TAB" of any bytes: the reader keeps to its line bound and reports bad lines, and every table
// it took is written and read back to the same pairs in the same order.
#include "KxFuzzHost.h"
#include "editor/KxReplaceTable.h"

#include "utilities/KxFeedback.h"

namespace replacetablefuzz
{
void CheckWrittenTableReadsBackEqual(const KxReplaceTable& table, const QString& path, KxFeedback& feedback)
{
    const QString written = path + QStringLiteral(".written.TAB");
    kxfuzz::Require(table.SaveTable(written, 4) == 1, "a table that was read can be written");
    KxReplaceTable again(feedback, table.GetEncoding());
    again.LoadTable(written, 0, false);
    kxfuzz::Require(again.GetPairCount() == table.GetPairCount(), "the written table holds as many pairs");
    for (int i = 0; i < table.GetPairCount(); ++i) {
        kxfuzz::Require(again.Search(i) == table.Search(i), "a written search text reads back equal");
        kxfuzz::Require(again.Replacement(i) == table.Replacement(i), "a written replacement reads back equal");
    }
}
} // namespace replacetablefuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("Fuzz.TAB"));
    KxSilentFeedback feedback;
    KxReplaceTable table(feedback);
    if (table.LoadTable(path, 0, true) == 1)
        replacetablefuzz::CheckWrittenTableReadsBackEqual(table, path, feedback);
    host.ForgetReports();
    return 0;
}
