/*
 * Keeps the folders of a search chain and their entries in two maps filled on demand, for a
 * KxFolders that asks it between constructor and destructor and must outlive it.
 */
#include "files/KxFolderListings.h"

#include "files/KxDirectory.h"
#include "files/KxFolders.h"

KxFolderListings::KxFolderListings(KxFolders* folders)
{
    // m_folders stays null when another batch is in charge, so the destructor does not end that
    // one.
    if (folders && folders->InstallListings(this))
        m_folders = folders;
}

KxFolderListings::~KxFolderListings()
{
    if (m_folders)
        m_folders->InstallListings(nullptr);
}

QString KxFolderListings::Folder(int index, const std::function<QString()>& make)
{
    const auto kept = m_chain.find(index);
    if (kept != m_chain.end())
        return kept->second;
    return m_chain.emplace(index, make()).first->second;
}

const QStringList* KxFolderListings::Entries(const QString& folder)
{
    auto kept = m_entries.find(folder);
    if (kept == m_entries.end()) {
        QStringList names;
        std::optional<QStringList> entries;
        if (KxDirectory::ReadNames(folder, QStringLiteral("*"), names))
            entries = std::move(names);
        // A failed read is kept too, as an empty optional, and is not tried again.
        kept = m_entries.emplace(folder, std::move(entries)).first;
    }
    return kept->second ? &*kept->second : nullptr;
}

bool KxFolderListings::Lacks(const QString& folder, const QString& name)
{
    // False here means only that nothing is known; the caller then asks the file system.
    if (name.isEmpty() || !folder.endsWith(u'/'))
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c == u'*' || c == u'?' || c.unicode() == 0 || c.isSurrogate())
            return false;
    const QStringList* entries = Entries(folder);
    return entries && !entries->contains(name);
}
