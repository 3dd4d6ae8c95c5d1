// KxObjTypeTable: the rows of an object-type replacement table and its ".TAB" file.

#include "ptrange/KxObjTypeTable.h"

#include "files/KxFile.h"

#include <QSet>

namespace kxobjtypetable
{
// This counts only the dashes; HeaderLines puts the "!" in front, so a dash line has 86
// characters.
constexpr int kDashes = 85;

/// The reason a line makes the file malformed; empty for a line that is well-formed.
QString MalformedReason(const QString& line)
{
    // The untrimmed line is measured, so blanks at either end count. Exactly kMaxLineLength
    // characters still pass.
    if (line.size() > KxObjTypeTable::kMaxLineLength)
        return QStringLiteral("Die Zeile ist länger als %1 Zeichen.").arg(KxObjTypeTable::kMaxLineLength);
    // A tab is the one control character let through.
    for (const QChar c : line)
        if (c.unicode() < 0x20 && c != u'\t') return QStringLiteral("Die Zeile enthält Steuerzeichen.");
    if (!line.contains(u'|'))
        return QStringLiteral("Der Zeile fehlt der senkrechte Strich zwischen alter und neuer Objektart.");
    return QString();
}
} // namespace kxobjtypetable

bool KxObjTypeTable::IsValidRow(const QString& oldCode, const QString& newCode)
{
    // One empty code is enough for a valid row: ("A", "") and ("", "B") pass, while ("", "") and
    // ("A", "A") do not. The codes are compared as they stand, without trimming.
    return (!oldCode.isEmpty() || !newCode.isEmpty()) && oldCode != newCode;
}

KxObjTypeTable::Row KxObjTypeTable::ParseRow(const QString& text)
{
    // QStringList::value answers an empty string past the end, so a text without "|" needs no
    // check here: " 100 | 200 | x" gives {"100", "200"}, and "100" gives {"100", ""}.
    const QStringList fields = text.split(u'|');
    return Row{fields.value(0).trimmed(), fields.value(1).trimmed()};
}

QString KxObjTypeTable::RowText(const Row& row)
{
    return row.oldCode.trimmed() + u'|' + row.newCode.trimmed();
}

QStringList KxObjTypeTable::HeaderLines(const QString& creationLine)
{
    const QString dashes = u'!' + QString(kxobjtypetable::kDashes, u'-');
    return {dashes, QStringLiteral("! ") + creationLine, dashes};
}

std::vector<KxObjTypeTable::Row> KxObjTypeTable::ValidRows() const
{
    std::vector<Row> rows;
    for (const Row& row : m_rows)
        if (IsValidRow(row)) rows.push_back(row);
    return rows;
}

bool KxObjTypeTable::IsEmpty() const
{
    // Two or more rows make the table count as filled even when none of them is valid.
    return m_rows.empty() || (m_rows.size() == 1 && !IsValidRow(m_rows.front()));
}

KxObjTypeTable::ReadResult KxObjTypeTable::Read(const QString& path)
{
    ReadResult result;
    KxFile file;
    if (!file.Open(path, 1)) return result;
    std::vector<Row> rows;
    QString text;
    // Lines count from 1 and include comments and blank lines, so result.line is the position in
    // the file itself. A negative answer of Read ends the loop.
    for (std::uint64_t line = 1; file.Read(text, line, 0) >= 0; ++line) {
        const QString trimmed = text.trimmed();
        // This comes before the check for malformed lines, so a comment may be longer than the
        // limit or lack a "|".
        if (trimmed.isEmpty() || trimmed.startsWith(u'!')) continue;
        QString reason = kxobjtypetable::MalformedReason(text);
        // Valid and invalid rows share the limit: with kMaxRows at 100000, row 100001 refuses the
        // file.
        if (reason.isEmpty() && result.valid + result.invalid >= kMaxRows)
            reason = QStringLiteral("Die Tabelle hat mehr als %1 Zeilen.").arg(kMaxRows);
        if (!reason.isEmpty()) {
            file.Close(1);
            result.status = ReadResult::kMalformed;
            result.line = static_cast<std::int64_t>(line);
            result.reason = reason;
            return result;
        }
        const Row row = ParseRow(text);
        if (IsValidRow(row)) {
            rows.push_back(row);
            ++result.valid;
        } else {
            ++result.invalid;
        }
    }
    file.Close(1);
    result.status = ReadResult::kRead;
    // The rows are gathered in a local vector and moved only here, so a malformed line further
    // down cannot leave the table half filled. A file without a valid row ends with kRead too but
    // keeps the old rows; the caller sees this from valid being 0.
    if (result.valid > 0) m_rows = std::move(rows);
    return result;
}

bool KxObjTypeTable::Write(const QString& path, const QString& creationLine) const
{
    KxFile file;
    if (!file.Open(path, 4)) return false;
    bool written = true;
    // After the first failed write the && skips all further writes.
    for (const QString& line : HeaderLines(creationLine))
        written = written && file.Write(line, 2);
    for (const Row& row : ValidRows())
        written = written && file.Write(RowText(row), 2);
    // Close stands first in the && so that the file is closed even when a write failed; a failing
    // Close makes the answer false as well.
    return file.Close(1) && written;
}

std::int64_t KxObjTypeTable::Swap()
{
    std::int64_t swapped = 0;
    for (Row& row : m_rows) {
        // Validity does not depend on the order of the codes, so a swapped row stays valid and a
        // second Swap restores the table.
        if (!IsValidRow(row)) continue;
        std::swap(row.oldCode, row.newCode);
        ++swapped;
    }
    return swapped;
}

QStringList KxObjTypeTable::RepeatedOldCodes() const
{
    // A code is listed once for each valid row that a later valid row repeats.
    QHash<QString, std::int64_t> later;
    for (const Row& row : m_rows)
        if (IsValidRow(row)) ++later[row.oldCode.trimmed()];
    // The second pass takes each row out of the count before testing what is left. For the codes
    // A, B, A, A the counts start at A=3, B=1; the rows then leave 2, 0, 1, 0, so the list is A,
    // A.
    QStringList repeated;
    for (const Row& row : m_rows) {
        if (!IsValidRow(row)) continue;
        const QString code = row.oldCode.trimmed();
        if (--later[code] > 0) repeated << code;
    }
    return repeated;
}

QHash<QString, QString> KxObjTypeTable::Map() const
{
    QHash<QString, QString> map;
    // QHash::insert would overwrite an existing key, so contains is asked first to let the first
    // row win.
    for (const Row& row : m_rows)
        if (IsValidRow(row) && !map.contains(row.oldCode.trimmed()))
            map.insert(row.oldCode.trimmed(), row.newCode.trimmed());
    return map;
}
