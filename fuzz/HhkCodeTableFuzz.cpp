// A GEOgraf code table ("*.TAB") of any bytes: its rows read, written again and read back the same; each row's line
// parses to the row again (codes that would read as a comment aside). The table is written in the ANSI code page,
// as GEOgraf reads it, which carries a character it lacks as "#": the rows read back with their codes as that code
// page carries them (an input read as UTF-8 or UTF-16 may hold any character).
#include "KxFuzzHost.h"
#include "geograf/KxHhkCodeTable.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.tab"));
    KxSilentFeedback silent;
    std::vector<KxHhkCodeRow> rows;
    if (!KxHhkCodeTable::Read(path, rows, silent)) return 0;
    kxfuzz::Require(rows.size() <= size, "more rows than bytes");
    std::vector<KxHhkCodeRow> kept;
    for (const KxHhkCodeRow& row : rows) {
        kxfuzz::Require(!row.code.isEmpty(), "a row without code");
        if (row.code.startsWith(u'!') || row.code.contains(u'\n') || row.code.contains(u'\r')) continue;
        KxHhkCodeRow again;
        kxfuzz::Require(KxHhkCodeTable::ParseLine(KxHhkCodeTable::FormatRow(row), again), "a written row is no row");
        kxfuzz::Require(again == row, "a written row reads back otherwise");
        kept.push_back(row);
        kept.back().code = DecodeCodePage(EncodeCodePage(row.code, kCodePageAnsi), kCodePageAnsi);
    }
    const QString copy = host.WriteInput(nullptr, 0, QStringLiteral("copy.tab"));
    kxfuzz::Require(KxHhkCodeTable::Write(copy, kept, false, silent), "the table was not written");
    std::vector<KxHhkCodeRow> back;
    kxfuzz::Require(KxHhkCodeTable::Read(copy, back, silent) && back == kept, "the written table reads back otherwise");
    host.ForgetReports();
    return 0;
}
