#include "ptnames/KxRenameTable.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "platform/KxFormat.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <QHash>
#include <QSet>

namespace kxrenametable
{
const char* const kModule = "NameDlg";
constexpr int kLineLimit = 64;
const char* const kSameText =
    "Alter und neuer Punktname %s sind identisch. Sollen solche Einträge ignoriert werden?|&Ja|&Nein";
const char* const kEmptyText =
    "Es gibt leere Punktnamen (alt oder neu). Sollen solche Einträge ignoriert werden?|&Ja|&Nein";
const char* const kUnknownText =
    "Der alte Punktname %s kommt im Projekt nicht vor. Sollen solche Einträge ignoriert werden?|&Ja|&Nein";
const char* const kRepeatedOldText = "Der alte Punktname %s (und evtl. weitere) kommt in der Dialogliste mehrfach vor.";
const char* const kRepeatedNewText = "Der neue Punktname %s (und evtl. weitere) kommt in der Dialogliste mehrfach vor.";
const char* const kBadLineText = "In der Tabelle der Punktnamen (Zeile %Id) müssen alter und neuer Name entweder durch "
                                 "Komma getrennt, oder beide Namen in Anführungsstriche gesetzt sein.";

QString Module()
{
    return QString::fromLatin1(kModule);
}

/// A name as the store keeps it: the last characters within the usable length, folded under NOCASE (`noCase`).
QString StoredKey(const QString& name, bool noCase)
{
    const QString trimmed = name.trimmed();
    const int maxLength = KxPointArray::GetNameMaxLen();
    const QString cut = trimmed.size() > maxLength ? trimmed.right(maxLength) : trimmed;
    return noCase ? cut.toCaseFolded() : cut;
}

/// Ticks every usable row whose name (column) is repeated; the first repeated name, empty when none.
QString TickRepeated(std::vector<KxRenameTable::Row>& rows, bool newColumn, const QSet<QString>& taken, bool noCase)
{
    QHash<QString, int> counts;
    for (const KxRenameTable::Row& row : rows)
        if (KxRenameTable::IsUsable(row)) ++counts[StoredKey(newColumn ? row.newName : row.oldName, noCase)];
    QString first;
    for (KxRenameTable::Row& row : rows) {
        if (!KxRenameTable::IsUsable(row)) continue;
        const QString& name = newColumn ? row.newName : row.oldName;
        const QString key = StoredKey(name, noCase);
        if (counts.value(key) < 2 && !taken.contains(key)) continue;
        row.ticked = true;
        if (first.isEmpty()) first = name.trimmed();
    }
    return first;
}
} // namespace kxrenametable

KxRenameTable::KxRenameTable(KxCoorBase& project, KxFeedback& feedback) : m_project(project), m_feedback(feedback) {}

int KxRenameTable::ParseLine(const QString& line, QString& oldName, QString& newName)
{
    const QString text = line.trimmed();
    if (text.isEmpty() || text.startsWith(u'!')) return 0;
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0) {
        oldName = text.left(comma).trimmed();
        newName = text.mid(comma + 1).section(u',', 0, 0).trimmed();
    } else {
        const qsizetype q1 = text.indexOf(u'"');
        if (q1 < 0) return -1;
        const qsizetype q2 = text.indexOf(u'"', q1 + 1);
        const qsizetype q3 = q2 < 0 ? -1 : text.indexOf(u'"', q2 + 1);
        const qsizetype q4 = q3 < 0 ? -1 : text.indexOf(u'"', q3 + 1);
        oldName = q2 < 0 ? QString() : text.mid(q1 + 1, q2 - q1 - 1).trimmed();
        newName = q4 < 0 ? QString() : text.mid(q3 + 1, q4 - q3 - 1).trimmed();
    }
    return oldName.isEmpty() || newName.isEmpty() ? 0 : 1;
}

std::int64_t KxRenameTable::PointOf(const QString& name) const
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? -1 : m_project.GetPointIndex(trimmed);
}

std::vector<int> KxRenameTable::ReadTable(const QString& text, std::vector<Row>& rows)
{
    std::vector<int> errors;
    const QStringList lines = text.split(u'\n');
    int number = 0;
    for (QString line : lines) {
        ++number;
        if (number == lines.size() && line.isEmpty()) break;
        line.remove(u'\r');
        line.truncate(kxrenametable::kLineLimit);
        Row row;
        const int kind = ParseLine(line, row.oldName, row.newName);
        if (kind < 0) {
            errors.push_back(number);
            m_feedback.Note(kxrenametable::Module(),
                            kxw::Format(QString::fromUtf8(kxrenametable::kBadLineText), std::int64_t{number}));
            continue;
        }
        if (kind == 0) continue;
        row.point = PointOf(row.oldName);
        rows.push_back(row);
    }
    return errors;
}

QString KxRenameTable::WriteTable(const std::vector<Row>& rows, const QString& commentLine)
{
    const QString hyphens = QStringLiteral("!") + QString(85, u'-');
    QString text = hyphens + u'\n' + QStringLiteral("! ") + commentLine + u'\n' + hyphens + u'\n';
    for (const Row& row : rows)
        if (IsUsable(row)) text += row.oldName.trimmed() + u',' + row.newName.trimmed() + u'\n';
    return text;
}

bool KxRenameTable::IsUsable(const Row& row)
{
    if (row.oldName.trimmed().isEmpty() || row.newName.trimmed().isEmpty() || row.point < 0) return false;
    return KxPointArray::CompareName(row.oldName.trimmed(), row.newName.trimmed()) != 0;
}

std::int64_t KxRenameTable::CheckTable(std::vector<Row>& rows)
{
    using namespace kxrenametable;
    QString same, unknown;
    bool empty = false;
    std::int64_t usable = 0;
    for (Row& row : rows) {
        const QString oldName = row.oldName.trimmed();
        const QString newName = row.newName.trimmed();
        if (oldName.isEmpty() && newName.isEmpty()) continue;
        row.point = PointOf(oldName);
        if (oldName.isEmpty() || newName.isEmpty()) {
            row.ticked = empty = true;
        } else if (KxPointArray::CompareName(oldName, newName) == 0) {
            row.ticked = true;
            same = oldName;
        } else if (row.point < 0) {
            row.ticked = true;
            unknown = oldName;
        } else {
            ++usable;
        }
    }
    const auto agreed = [this](const char* text, const QString& name) {
        return m_feedback.Ask(Module(), kHelpId, 1095, 1, QString::fromUtf8(text), name) == 1;
    };
    if (!same.isEmpty() && !agreed(kSameText, same)) return 0;
    if (empty && m_feedback.Ask(Module(), kHelpId, 1095, 1, QString::fromUtf8(kEmptyText)) != 1) return 0;
    if (!unknown.isEmpty() && !agreed(kUnknownText, unknown)) return 0;
    return usable;
}

bool KxRenameTable::CheckDuplicates(std::vector<Row>& rows)
{
    using namespace kxrenametable;
    const bool noCase = m_project.Services().GetSetting(KxCoreServices::kNoCase) != 0;
    const QString repeatedOld = TickRepeated(rows, false, {}, noCase);
    if (!repeatedOld.isEmpty()) {
        m_feedback.Ask(Module(), kHelpId, 1095, 1, QString::fromUtf8(kRepeatedOldText), repeatedOld);
        return false;
    }
    // The names of the points the table does not rename stay: a new name must not meet one of them.
    const KxPointArray* store = m_project.GetPointArray();
    std::vector<char> renamed(static_cast<std::size_t>(store ? store->GetCount() : 0), 0);
    for (const Row& row : rows)
        if (IsUsable(row) && row.point < static_cast<std::int64_t>(renamed.size()))
            renamed[static_cast<std::size_t>(row.point)] = 1;
    QSet<QString> newKeys;
    for (const Row& row : rows)
        if (IsUsable(row)) newKeys.insert(StoredKey(row.newName, noCase));
    QSet<QString> taken;
    for (std::size_t i = 0; i < renamed.size(); ++i) {
        if (renamed[i]) continue;
        const QString key = StoredKey(m_project.GetPointName(static_cast<std::int64_t>(i), 0), noCase);
        if (newKeys.contains(key)) taken.insert(key);
    }
    const QString repeatedNew = TickRepeated(rows, true, taken, noCase);
    if (repeatedNew.isEmpty()) return true;
    m_feedback.Ask(Module(), kHelpId, 1095, 1, QString::fromUtf8(kRepeatedNewText), repeatedNew);
    return false;
}

int KxRenameTable::Apply(std::vector<Row>& rows)
{
    if (CheckTable(rows) <= 0 || !CheckDuplicates(rows)) return 0;
    std::vector<std::int64_t> points;
    QStringList names;
    for (const Row& row : rows) {
        if (!IsUsable(row)) continue;
        points.push_back(row.point);
        names << row.newName.trimmed();
    }
    m_project.LockEdit(0);
    if (!m_project.SetNames(points, names, 1)) return 0;
    m_project.RefreshView(6);
    return 1;
}
