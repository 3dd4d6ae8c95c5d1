/*
 * Converts between the lines of a code table file and KxHhkCodeRow values. Read passes each line
 * to ParseLine, which tells its layouts apart by the number of bars, and Write puts out the one
 * full layout of FormatRow. The header that Write adds begins each line with "!", which ParseLine
 * skips, so a written file can be read back.
 */
#include "geograf/KxHhkCodeTable.h"

#include "files/KxFile.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

namespace kxhhkcodetable
{
/// The combined number of the short forms: point type + 10000 x point level.
constexpr int kLevelFactor = 10000;

// A missing field reads as 0, so callers may ask past the end of a short line.
int Number(const QStringList& fields, int index)
{
    return index < fields.size() ? static_cast<int>(GetInt(fields[index])) : 0;
}

void SplitCombined(int combined, KxHhkCodeRow& row)
{
    // 21234 gives type 1234 and level 2; a number below 10000 has level 0.
    row.pointType = combined % kLevelFactor;
    row.pointLevel = combined / kLevelFactor;
}

QString Separator()
{
    return QStringLiteral("!") + QString(85, u'-');
}
} // namespace kxhhkcodetable

KXW_REGISTER_RESOURCES(KxHhkCodeTable)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), KxHhkCodeTable::kCommentText,
                QStringLiteral("! Zuordnung der ORTELA Objektarten (Codes) zu den GEOgraf Punktarten und "
                               "Linienarten.\r\n! 1. Feld = ORTELA-Code (Objektart)\r\n! 2. Feld = GG-Punktart "
                               "(1-9999)\r\n! 3. Feld = GG-Punktebene\r\n! 4. Feld = GG-Punktkatalog\r\n! 5. Feld = "
                               "GG-Liniencode (1-9999)\r\n! 6. Feld = GG-Linienebene\r\n! 7. Feld = GG-Linienkatalog"));
}

QString KxHhkCodeRow::MapValue() const
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(pointType)
        .arg(pointLevel)
        .arg(pointCatalogue)
        .arg(lineType)
        .arg(lineLevel)
        .arg(lineCatalogue);
}

bool KxHhkCodeTable::ParseLine(const QString& line, KxHhkCodeRow& row)
{
    using namespace kxhhkcodetable;
    if (line.startsWith(u'!')) return false;
    row = KxHhkCodeRow();
    const QStringList fields = line.split(u'|');
    const qsizetype bars = fields.size() - 1;
    // Without a bar the first four characters are the code and the rest is the combined number, as
    // in "0101 21234".
    if (bars == 0) {
        row.code = line.left(4).trimmed();
        SplitCombined(static_cast<int>(GetInt(line.mid(4))), row);
    } else {
        row.code = fields[0].trimmed();
        if (bars <= 2) {
            SplitCombined(Number(fields, 1), row);
            row.pointCatalogue = Number(fields, 2);
        } else {
            row.pointType = Number(fields, 1);
            row.pointLevel = Number(fields, 2);
            row.pointCatalogue = Number(fields, 3);
            // With three or four bars the line values stay 0 and a lone fifth field is ignored.
            // With five bars the line catalogue is missing and becomes 0.
            if (bars >= 5) {
                row.lineType = Number(fields, 4);
                row.lineLevel = Number(fields, 5);
                row.lineCatalogue = Number(fields, 6);
            }
        }
    }
    // Blank lines end here, as their code is empty.
    return !row.code.isEmpty();
}

QString KxHhkCodeTable::FormatRow(const KxHhkCodeRow& row)
{
    return row.code + u'|' + row.MapValue();
}

bool KxHhkCodeTable::Read(const QString& path, std::vector<KxHhkCodeRow>& rows, KxFeedback& feedback)
{
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(path, 1, 13, 26)) return false;
    QString line;
    for (std::uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n) {
        KxHhkCodeRow row;
        // Rows are appended to what the caller's vector already holds, in file order and with
        // repeated codes kept.
        if (ParseLine(line, row)) rows.push_back(std::move(row));
    }
    file.Close(1);
    return true;
}

bool KxHhkCodeTable::Write(const QString& path, const std::vector<KxHhkCodeRow>& rows, bool append,
                           KxFeedback& feedback)
{
    using namespace kxhhkcodetable;
    KxFile file;
    file.SetFeedback(&feedback);
    // Both modes write the header, so an appended block starts with its own.
    if (!file.Open(path, append ? 5 : 4, 13, 26)) return false;
    bool written = file.Write(Separator()) && file.Write(kxw::LoadString(kCommentText)) && file.Write(Separator());
    for (std::size_t i = 0; written && i < rows.size(); ++i)
        written = file.Write(FormatRow(rows[i])) != 0;
    // Close stands first so that the file is closed even after a failed write; either failure
    // makes the result false.
    return file.Close(0) && written;
}
