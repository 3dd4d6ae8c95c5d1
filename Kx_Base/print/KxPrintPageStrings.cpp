#include "print/KxPrintPageStrings.h"

#include "platform/KxTrace.h"
#include "utilities/KxFrameworkText.h"

#include <algorithm>

namespace
{
/// Appends a page number: without a comma as the first entry, else after one.
void AddPage(QString& text, std::int64_t page)
{
    if (!text.isEmpty())
        text += u',';
    text += QString::number(page);
}

/// Appends the blank back page, after "+" when it follows an entry.
void AddBlank(QString& text)
{
    if (!text.isEmpty())
        text += u'+';
    text += KxPrintPageStrings::BlankPage();
}

/// A page number longer than this is kept at it (no overflow from a run of digits).
constexpr std::int64_t kMaxNumber = 999999999999;

/// Traces one entry end of the scan (`entryEnd`) or the end of the string.
void TraceScan(bool entryEnd, const QString& text, std::int64_t page, std::int64_t start, std::int64_t value)
{
    kxw::Trace(entryEnd ? QStringLiteral("PrintDlg.5-ScanPageString %s: Page=%Id Mem=%Id Val=%Id")
                        : QStringLiteral("PrintDlg.1-ScanPageString %s: Page=%Id Mem=%Id Val=%Id"),
               text, page, start, value);
}

/// A single number (an entry without a start counts as one) or a range with both ends.
bool EntryMatches(std::int64_t page, std::int64_t start, std::int64_t value)
{
    if (start <= 0)
        return value == page;
    return start <= page && value >= page;
}
} // namespace

QString KxPrintPageStrings::BlankPage()
{
    return kxframework::Text(1452);
}

KxPrintPageStrings::Passes KxPrintPageStrings::Generate(std::int64_t pages, int mode)
{
    Passes passes;
    if (pages <= 0)
        return passes;
    if (mode != 3 && mode != 4) {
        passes.first = QStringLiteral("%1-%2").arg(1).arg(pages);
        if (mode == 2 && pages % 2)
            AddBlank(passes.first);
        return passes;
    }
    AddPage(passes.first, 1);
    if (pages == 1)
        AddBlank(passes.second);
    else
        AddPage(passes.second, 2);
    for (std::int64_t page = 3; page <= pages; ++page)
        AddPage(page % 2 ? passes.first : passes.second, page);
    if (pages % 2 && pages > 2)
        AddBlank(passes.second);
    if (mode == 4 && pages > 2) {
        passes.second.clear();
        if (pages % 2)
            AddBlank(passes.second);
        else
            AddPage(passes.second, pages);
        for (std::int64_t page = pages - 2 + pages % 2; page > 0; page -= 2)
            AddPage(passes.second, page);
    }
    return passes;
}

bool KxPrintPageStrings::Selects(const QString& text, std::int64_t page)
{
    const std::int64_t wanted = page + 1;
    std::int64_t start = 0;
    std::int64_t value = 0;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            value = std::min(value * 10 + (c.unicode() - u'0'), kMaxNumber);
            continue;
        }
        if (c == u'-') {
            start = value;
            value = 0;
            continue;
        }
        TraceScan(true, text, wanted, start, value);
        if (EntryMatches(wanted, start, value))
            return true;
        start = 0;
        value = 0;
    }
    TraceScan(false, text, wanted, start, value);
    return EntryMatches(wanted, start, value);
}

std::int64_t KxPrintPageStrings::FirstSelected(const QString& text, std::int64_t pages)
{
    for (std::int64_t page = 0; page < pages; ++page)
        if (Selects(text, page))
            return page;
    return -1;
}
