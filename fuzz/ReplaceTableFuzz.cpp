// A replace table "*.TAB" of any bytes: the reader keeps to its line bound and reports bad lines; a table it took
// is written unless a pair's written line would pass that bound (raw control characters grow to codes), and then
// nothing is written; a written table reads back to the same pairs in the same order (the first write turns raw
// control characters into their codes, which the reader keeps as written).
#include "KxFuzzHost.h"
#include "editor/KxReplaceTable.h"

#include "utilities/KxFeedback.h"

#include <QFile>

namespace replacetablefuzz
{
/// Writes the table and reads it back into `again`.
void WriteAndReadBack(const KxReplaceTable& table, const QString& written, KxReplaceTable& again)
{
    kxfuzz::Require(table.SaveTable(written, 4) == 1, "a table that was read can be written");
    again.LoadTable(written, 0, false);
    kxfuzz::Require(again.GetPairCount() == table.GetPairCount(), "the written table holds as many pairs");
}

/// A table with an overlong pair is refused and leaves no file behind.
bool RefusedForItsLength(const KxReplaceTable& table, const QString& written)
{
    if (table.OverlongPairs().empty()) return false;
    QFile::remove(written);
    kxfuzz::Require(table.SaveTable(written, 4) == 0, "a table with an overlong line is not written");
    kxfuzz::Require(!QFile::exists(written), "a refused table leaves no file");
    return true;
}

void CheckWrittenTableReadsBackEqual(const KxReplaceTable& table, const QString& path, KxFeedback& feedback)
{
    const QString first = path + QStringLiteral(".written.TAB");
    if (RefusedForItsLength(table, first)) return;
    KxReplaceTable written(feedback, table.GetEncoding());
    WriteAndReadBack(table, first, written);
    KxReplaceTable again(feedback, table.GetEncoding());
    WriteAndReadBack(written, path + QStringLiteral(".again.TAB"), again);
    for (int i = 0; i < written.GetPairCount(); ++i) {
        kxfuzz::Require(again.Search(i) == written.Search(i), "a written search text reads back equal");
        kxfuzz::Require(again.Replacement(i) == written.Replacement(i), "a written replacement reads back equal");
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
