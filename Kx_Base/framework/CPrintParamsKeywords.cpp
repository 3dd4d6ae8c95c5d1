// CPrintParams: the placeholders of the header lines (page number, date, time, document name,
// owner name).

#include "framework/CPrintParams.h"

#include "files/KxFileName.h"
#include "files/KxFullName.h"
#include "platform/KxClock.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"
#include "utilities/KxTime.h"

namespace
{
constexpr int kOwnerWidth = 32;

// Writes text left-aligned into the run, blank-filled and cut to the run's width.
void PlaceInRun(QString& line, std::int64_t position, std::int64_t length, const QString& text)
{
    line.replace(position, length, text.leftJustified(length, u' ', true));
}

// The document name as the run asks: "#" the name without folder, "*" the full path, each
// abbreviated to the run's width.
QString NameForRun(const QString& docName, QChar first, std::int64_t width)
{
    if (first == u'#')
        return KxFileName(docName).GetName(static_cast<int>(width));
    return KxFullName(docName).GetName(static_cast<int>(width));
}

// Breaks the line at wrapWidth and every wrapWidth + 2 characters after each break, each
// continuation indented by `indent` blanks.
void WrapLine(QString& line, std::int64_t wrapWidth, std::int64_t indent)
{
    if (wrapWidth <= 0 || line.size() <= wrapWidth)
        return;
    const QString breakText = QStringLiteral("\r\n") + QString(indent, u' ');
    for (std::int64_t at = wrapWidth; at < line.size(); at += wrapWidth + 2)
        line.insert(at, breakText);
}

// Writes the owner name over the first run of "$" (at most 32 of its characters).
void PlaceOwner(QString& line, const QString& owner)
{
    const qsizetype start = line.indexOf(u'$');
    if (start < 0)
        return;
    qsizetype count = 0;
    while (start + count < line.size() && line[start + count] == u'$' && count < kOwnerWidth)
        ++count;
    line.replace(start, count, owner.leftJustified(kOwnerWidth, u' ', true).left(count));
}
} // namespace

std::int64_t CPrintParams::SeekKeyWord(const QString& line, const QString& keyword, std::int64_t& runLength)
{
    runLength = 0;
    const qsizetype found = keyword.isEmpty() ? -1 : line.indexOf(keyword);
    if (found < 0)
        return -1;
    qsizetype position = found + keyword.size();
    while (position < line.size() && line[position] == u' ')
        ++position;
    qsizetype end = position;
    while (end < line.size() && (line[end] == u'#' || line[end] == u'*'))
        ++end;
    if (end == position)
        return -1;
    runLength = end - position;
    return position;
}

void CPrintParams::UpdateKeywords(QString& line, std::int64_t length, std::int64_t pageIndex, const QString& docName,
                                  std::int64_t wrapWidth)
{
    if (length >= 0 && length < line.size())
        line.truncate(length);
    std::int64_t run = 0;
    std::int64_t at = SeekKeyWord(line, kxframework::Text(1560), run);
    if (at > 0)
        SetInt(pageIndex + m_nFirstPage, line, at, run);

    KxTime now;
    now.SetTime(static_cast<std::int64_t>(kxw::Clock::Current().SecondsSinceEpoch()));
    at = SeekKeyWord(line, kxframework::Text(1558), run);
    if (at > 0)
        PlaceInRun(line, at, run, now.FormatDate());
    at = SeekKeyWord(line, kxframework::Text(1561), run);
    if (at > 0)
        PlaceInRun(line, at, run, now.FormatTime());

    at = SeekKeyWord(line, kxframework::Text(1559), run);
    if (at > 0) {
        const QString name = docName.isEmpty() ? kxframework::Text(1562) : docName;
        const bool unlimited = line[at] == u'*' && (run == 1 || line[at + 1] != u'*');
        if (unlimited) {
            line.replace(at, run, name);
            WrapLine(line, wrapWidth, at);
        } else {
            PlaceInRun(line, at, run, docName.isEmpty() ? name : NameForRun(docName, line[at], run));
        }
    }
    PlaceOwner(line, KxServices::Get().GetOwnerName());
}
