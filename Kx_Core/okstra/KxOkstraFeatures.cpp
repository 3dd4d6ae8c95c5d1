// KxOkstra: the feature meaning lists ("fb-<name>-<digits>.csv") of the library's feature table folder, listed,
// loaded and asked for counts and descriptions.

#include "okstra/KxOkstra.h"

#include "files/KxDirectory.h"
#include "files/KxFile.h"
#include "okstra/OklabiBibliothek.h"
#include "okstra/OklabiUmgebung.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QDir>
#include <QFileInfo>

namespace
{
constexpr unsigned kOkstraFeatureListMissingId = 8019;
constexpr unsigned kOkstraFeatureListPicture = 1085;
constexpr unsigned kOkstraFeatureListHelpId = 8000;

/// The feature table folder the library names (setting 8), empty without a library.
QString OkstraFeatureFolder()
{
    // Without an installed library the result is empty, which the callers treat as a folder
    // without lists: LoadFeatureTables adds nothing and LoadFeatureTable fails.
    Oklabi::Bibliothek* library = Oklabi::Bibliothek::Installierte();
    return library ? library->GibUmgebung().GibEinstellung(8) : QString();
}

/// Adds the list the file name names, when it is one ("fb-<name>-<digits>.csv", any case).
void OkstraFeatureAddListed(const QString& fileName, KxOkstraFeatureTables& tables)
{
    // Traced for "fb-Alle-113.csv": the last dot is at 11, the last hyphen of the base at 7, the
    // name is "Alle" and the digits are "113". They split into "1" and "13", so the key is "Alle
    // 1.13" with main version 1 and sub-version 13.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || fileName.mid(dot + 1).compare(QLatin1String("CSV"), Qt::CaseInsensitive) != 0) return;
    const QString base = fileName.left(dot);
    if (!base.startsWith(QLatin1String("FB-"), Qt::CaseInsensitive)) return;
    // The last hyphen counts, so a list name may contain hyphens itself. In "fb-113" the last
    // hyphen is the one of the prefix, at 2, and the file is passed over because it has no name
    // part.
    const qsizetype hyphen = base.lastIndexOf(QLatin1Char('-'));
    if (hyphen < 3) return;
    const QString name = base.mid(3, hyphen - 3);
    const QString digits = base.mid(hyphen + 1);
    const QString first = digits.left(1);
    const QString rest = digits.mid(1);
    OK_FEATURETABLENAME entry{name, static_cast<int>(GetInt(first)), static_cast<int>(GetInt(rest))};
    // emplace keeps an entry that is already there, so of two files whose keys differ only in case
    // the one found first stays.
    tables.emplace(name + QLatin1Char(' ') + first + QLatin1Char('.') + rest, entry);
}

/// The path of the list file in the folder: the exact name, else the one name of the folder that differs from
/// it only in case; empty when there is none.
QString OkstraFeatureFindFile(const QString& folder, const QString& fileName)
{
    const QDir dir(folder);
    // The exact name is tried first, so the folder is listed only when that fails, as it can on a
    // file system that tells case apart.
    if (QFileInfo::exists(dir.filePath(fileName))) return dir.filePath(fileName);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& candidate : names)
        if (candidate.compare(fileName, Qt::CaseInsensitive) == 0) return dir.filePath(candidate);
    return QString();
}

/// A list name that would take the file name out of the folder.
bool OkstraFeatureUnsafeName(const QString& name)
{
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String(".."))
        || name.contains(QChar(0));
}

// Takes the code from the second field, the description from the fourth and the kind from the
// fifth, fields being separated by semicolons and counted from 0. Lines without a code and the
// heading line, whose first field is "Datum", are left out.
void OkstraFeatureReadLines(KxFile& file, KxOkstraFeatureTable& table)
{
    QString line;
    // Lines are numbered from 1, and a negative result of Read ends the list.
    for (std::uint64_t number = 1; file.Read(line, number, 0) >= 0; ++number) {
        const QString code = StrPart(line, 1, u';');
        if (code.isEmpty() || StrPart(line, 0, u';').compare(QLatin1String("Datum"), Qt::CaseInsensitive) == 0)
            continue;
        table.emplace(code, std::make_pair(StrPart(line, 3, u';'), StrPart(line, 4, u';')));
    }
}
} // namespace

int KxOkstra::LoadFeatureTables(KxOkstraFeatureTables& tables)
{
    return LoadFeatureTables(OkstraFeatureFolder(), tables);
}

// Adds to the tables handed in without clearing them, so the count returned includes entries that
// were there before.
int KxOkstra::LoadFeatureTables(const QString& folder, KxOkstraFeatureTables& tables)
{
    if (!folder.isEmpty()) {
        KxDirectory directory(folder);
        directory.SetFilter(2, 1);
        KX_FILE_DATA entry;
        while (directory.FindNext(&entry)) OkstraFeatureAddListed(entry.name, tables);
    }
    return static_cast<int>(tables.size());
}

bool KxOkstra::LoadFeatureTable(const QString& name, int major, int minor, KxOkstraFeatureTable& table, int message,
                                KxFeedback& feedback)
{
    return LoadFeatureTable(OkstraFeatureFolder(), name, major, minor, table, message, feedback);
}

bool KxOkstra::LoadFeatureTable(const QString& folder, const QString& name, int major, int minor,
                                KxOkstraFeatureTable& table, int message, KxFeedback& feedback)
{
    // The table is emptied before anything can fail, so after a false result it holds no entries
    // of an earlier list.
    table.clear();
    // Puts the digits together again as OkstraFeatureAddListed split them: "Alle", 1 and 13 give
    // "fb-Alle-113.csv".
    const QString fileName = QStringLiteral("fb-%1-%2%3.csv").arg(name).arg(major).arg(minor);
    // An empty folder or a refused name leaves the path empty and ends like a missing file, with
    // the message below.
    const QString path =
        folder.isEmpty() || OkstraFeatureUnsafeName(name) ? QString() : OkstraFeatureFindFile(folder, fileName);
    KxFile file(1);
    if (!path.isEmpty() && file.Open(path, 0, 13, 26)) {
        OkstraFeatureReadLines(file, table);
        file.Close();
        return true;
    }
    // With message 0 the failure shows only in the return value.
    if (message)
        feedback.Ask(QStringLiteral("Okstra"), kOkstraFeatureListHelpId, kOkstraFeatureListPicture, 1,
                     kOkstraFeatureListMissingId, fileName, folder, name, major, minor);
    return false;
}

std::int64_t KxOkstra::GetFeatureCount(const KxOkstraFeatureTable& table, const QString& kind)
{
    // An empty kind counts the whole table. Entries are counted, not codes: a code listed twice
    // counts twice.
    if (kind.isEmpty()) return static_cast<std::int64_t>(table.size());
    std::int64_t count = 0;
    for (const auto& entry : table)
        if (entry.second.second == kind) ++count;
    return count;
}

QString KxOkstra::GetFeatureDescription(const QString& code, const KxOkstraFeatureTable& table, QString kind)
{
    // Equal keys of a multimap keep the order of insertion, so for a repeated code the first
    // matching line of the file wins. The kind must match exactly, including case; an unknown code
    // or kind gives an empty string.
    const auto [first, last] = table.equal_range(code);
    for (auto entry = first; entry != last; ++entry)
        if (kind.isEmpty() || entry->second.second == kind) return entry->second.first;
    return QString();
}
