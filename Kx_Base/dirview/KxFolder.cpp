/*
 * Turns one place of the namespace into a flat vector of children, then filters and looks up in
 * that vector. Opening happens once, at the first FindNext or the first lookup, and branches on
 * the Desktop, the computer folder or a plain folder. FindNext moves a cursor over the vector,
 * while the attribute, path and name queries search it by ID. The filter must therefore be set
 * before either kind of call, since entries it kept out while reading are unknown to the lookups.
 */
#include "dirview/KxFolder.h"

#include "files/KxDirectory.h"
#include "files/KxFileAPI.h"
#include "platform/KxStringTable.h"

#include <QDir>
#include <QStandardPaths>
#include <QStorageInfo>

namespace KxFolderNames
{
QString WithSeparator(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

QString LastPart(const QString& path)
{
    QString bare = path;
    // The size check keeps "/" from being cut to nothing. "/home/u/" loses its slash and gives
    // "u"; a name without a slash comes back whole, because lastIndexOf gives -1 and mid starts at
    // 0.
    while (bare.size() > 1 && bare.endsWith(QLatin1Char('/')))
        bare.chop(1);
    return bare == QLatin1String("/") ? bare : bare.mid(bare.lastIndexOf(QLatin1Char('/')) + 1);
}

bool IsShortCutName(const QString& name)
{
    return KxFileAPI::IsShortCutFile(name) || name.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive);
}
} // namespace KxFolderNames

KxFolder::KxFolder(const KxItemIdList* folder, int ancestor) : m_Folder(folder ? *folder : KxItemIdList()), m_Ancestor(ancestor)
{
}

void KxFolder::SetFilter(int mode, int includeHidden)
{
    m_Mode = mode;
    m_IncludeHidden = includeHidden;
}

void KxFolder::AddKnownFolder(const QString& path)
{
    if (path.isEmpty() || !QDir(path).exists()) return;
    // QDir compares directories, not spelling, so a Desktop location that is the home folder
    // itself is not listed twice.
    for (const Child& child : m_Children)
        if (child.known && QDir(child.path) == QDir(path)) return;
    Child child;
    child.id = KxItemIdList::GetPidFromFullName(path);
    child.attributes = AttrFolder | AttrFileSystem | AttrAncestor;
    child.path = KxFolderNames::WithSeparator(QDir::cleanPath(path));
    child.display = KxFolderNames::LastPart(child.path);
    child.known = true;
    m_Children.push_back(child);
}

void KxFolder::AddEntries(const QString& folder, bool absolute)
{
    KxDirectory search(folder);
    search.SetFilter(unsigned(m_Mode & 3), m_IncludeHidden);
    KX_FILE_DATA data;
    while (search.FindNext(&data)) {
        Child child;
        const bool isFolder = data.attributes & KX_ATTR_DIRECTORY;
        child.path = KxFolderNames::WithSeparator(folder) + data.name;
        if (isFolder) child.path += QLatin1Char('/');
        child.id = absolute ? KxItemIdList::GetPidFromFullName(child.path) : KxItemIdList::Item(data.name);
        child.attributes = AttrFileSystem | (isFolder ? AttrFolder | AttrAncestor : AttrStream);
        // The name decides only for files: a folder called "x.desktop" gets the link bit only when
        // it is itself a symbolic link.
        if ((data.attributes & KX_ATTR_REPARSE_POINT) || (!isFolder && KxFolderNames::IsShortCutName(data.name)))
            child.attributes |= AttrLink;
        child.display = data.name;
        child.hidden = data.attributes & KX_ATTR_HIDDEN;
        m_Children.push_back(child);
    }
}

void KxFolder::Open()
{
    // Set before reading, so that an empty folder is not read again at each call.
    m_Open = true;
    if (m_Folder.IsNamespaceRoot()) {
        if (m_Mode & 1) {
            Child computer;
            computer.id = KxItemIdList::Item(QString());
            computer.attributes = AttrFolder | AttrAncestor;
            computer.display = kxw::LoadString(2145);
            m_Children.push_back(computer);
            AddKnownFolder(QDir::homePath());
            AddKnownFolder(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
        }
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        if (!desktop.isEmpty() && QDir(desktop).exists()) AddEntries(desktop, true);
        return;
    }
    if (m_Folder.IsComputer()) {
        if (!(m_Mode & 1)) return;
        Child root;
        root.id = KxItemIdList::Item(QStringLiteral("/"));
        root.attributes = AttrFolder | AttrFileSystem | AttrAncestor;
        root.path = root.display = QStringLiteral("/");
        m_Children.push_back(root);
        for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
            // The root was added above, so its volume is skipped here to avoid a second "/" entry.
            if (!volume.isValid() || !volume.isReady() || volume.rootPath() == QLatin1String("/")) continue;
            Child child;
            child.path = KxFolderNames::WithSeparator(volume.rootPath());
            child.id = KxItemIdList::Item(child.path);
            child.attributes = AttrFolder | AttrFileSystem | AttrAncestor;
            child.display = volume.displayName().isEmpty() ? child.path : volume.displayName();
            m_Children.push_back(child);
        }
        return;
    }
    AddEntries(m_Folder.GetPath(), false);
}

bool KxFolder::FindNext(int all, KxItemIdList& child)
{
    if (!m_Open) Open();
    while (m_Next < m_Children.size()) {
        // The cursor moves before the checks, so a rejected child is passed for good and there is
        // no way back to the start.
        const Child& candidate = m_Children[m_Next++];
        const bool folder = candidate.attributes & AttrFolder;
        const bool fileSystem = candidate.attributes & AttrFileSystem;
        if ((!(m_Mode & 2) && !folder) || (!(m_Mode & 1) && folder)) continue;
        if (!fileSystem && !(candidate.attributes & AttrAncestor)) continue;
        // The computer folder passes without the all-flag because it lacks the file-system bit.
        // With all and m_Ancestor both 0, "/" and the volumes are dropped.
        if (!candidate.known && !all && !m_Ancestor && fileSystem) continue;
        if (!m_IncludeHidden && candidate.hidden) continue;
        child = candidate.id;
        return true;
    }
    return false;
}

const KxFolder::Child* KxFolder::Find(const KxItemIdList& child) const
{
    // A lookup may come before the first FindNext; it reads the children but leaves m_Next at 0,
    // so the pass still starts at the first child.
    if (!m_Open) const_cast<KxFolder*>(this)->Open();
    for (const Child& candidate : m_Children)
        if (KxItemIdList::IsEqualPidl(candidate.id, child, 0)) return &candidate;
    return nullptr;
}

unsigned KxFolder::GetAttributes(const KxItemIdList& child, unsigned mask) const
{
    const Child* found = Find(child);
    return found ? (found->attributes & mask) : mask;
}

KxItemIdList KxFolder::GetAbsolute(const KxItemIdList& child) const
{
    const Child* found = Find(child);
    // Desktop children built from a full path already carry their whole list; the computer folder
    // has a single ID and takes the append below.
    if (m_Folder.IsNamespaceRoot() && found && found->id.GetCount() > 1) return child;
    return KxItemIdList::AppendPidl(m_Folder, child);
}

QString KxFolder::GetFullPath(const KxItemIdList& child) const
{
    const Child* found = Find(child);
    return found ? found->path : QString();
}

QString KxFolder::GetFileName(const KxItemIdList& child) const
{
    const QString path = GetFullPath(child);
    return path.isEmpty() ? QString() : KxFolderNames::LastPart(path);
}

QString KxFolder::GetDisplayNameFromPid(const KxItemIdList& child, unsigned) const
{
    const Child* found = Find(child);
    return found ? found->display : QString();
}
