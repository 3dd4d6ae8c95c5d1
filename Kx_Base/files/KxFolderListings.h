#pragma once
// KxFolderListings: a batch of data-file searches (KxFolders::SearchDatFile) that reads each folder of the search
// chain once. While it lives, the folders' searches take the chain's folders and each folder's entries as the first
// search in the batch found them, and only look at the entries that match. For a batch between whose searches
// nothing is written into those folders (a table's built-in files looked for one after another): every search
// answers as it would alone. A batch made while another lives on the same folders leaves that one in charge.

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

class KxFolders;

class KxFolderListings
{
public:
    /// Starts the batch on the folders (null: none, the searches go on alone).
    explicit KxFolderListings(KxFolders* folders);
    ~KxFolderListings();
    KxFolderListings(const KxFolderListings&) = delete;
    KxFolderListings& operator=(const KxFolderListings&) = delete;

    /// The folder of place `index` of the search chain: made by `make` the first time, then kept.
    QString Folder(int index, const std::function<QString()>& make);
    /// Every entry of the folder, sorted as a folder search lists them; null when the folder cannot be read.
    const QStringList* Entries(const QString& folder);
    /// True when the folder (ending in "/") could be read and lists no entry spelled exactly `name`, a plain
    /// name (no separator, wildcard, terminator or lone surrogate): then the folder holds no file of that name.
    bool Lacks(const QString& folder, const QString& name);

private:
    KxFolders* m_folders = nullptr;
    std::map<int, QString> m_chain;
    std::map<QString, std::optional<QStringList>> m_entries;
};
