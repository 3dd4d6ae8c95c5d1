#pragma once
// KxFolder: walks one folder of the pane's namespace (KxItemIdList) and hands out its children one at a time, with
// their attributes, paths and display names. The directory panes use it for their folder box and for the
// listings of the Desktop and the computer folder; plain file-system folders are read by KxDirectory.
//
// Linux form of the shell's folders:
//  - The Desktop (no list) has the computer folder (one ID "", not in the file system) and the known folders Home
//    and Desktop, named by their absolute lists. The known folders are the namespace's own children: they are
//    handed out whatever the all-flag. The entries of the Desktop folder itself are the Desktop's file-system
//    items: handed out only with the all-flag (FILLVIRT), as the shell fills a virtual folder.
//  - The computer folder has the file-system root "/" and each mounted volume (one ID, its root path ending
//    in "/").
//  - A file-system folder has its entries (one ID, the name). A symbolic link carries the link attribute and the
//    kind of its target; a program's icon file or a shortcut (".lnk", ".desktop") the link attribute too.
//    An archive is a file (stream), never a folder.
// One object serves one pass: the children are read at the first FindNext.

#include "dirview/KxItemIdList.h"

#include <QString>
#include <vector>

class KxFolder
{
public:
    /// Attribute bits as the shell reports them.
    enum : unsigned
    {
        AttrLink = 0x00010000,
        AttrStream = 0x00400000,
        AttrAncestor = 0x10000000,
        AttrFolder = 0x20000000,
        AttrFileSystem = 0x40000000,
    };

    /// folder: the absolute list of the folder, null for the Desktop (copied). ancestor: the folder is a
    /// file-system ancestor, so that its file-system children pass without the all-flag.
    KxFolder(const KxItemIdList* folder, int ancestor);

    /// mode bit 0 folders, bit 1 other items (mode 1 accepts folders only); includeHidden: names beginning with
    /// ".". To be called before the first FindNext.
    void SetFilter(int mode, int includeHidden);
    const KxItemIdList& GetPidl() const { return m_Folder; }

    /// The next accepted child (relative to the folder; a known folder of the Desktop absolute); false at the end.
    /// all: the file-system items of a folder that is no file-system ancestor are handed out too.
    bool FindNext(int all, KxItemIdList& child);
    /// Frees a child handed out by FindNext.
    static void FreePidl(KxItemIdList& child) { child = KxItemIdList(); }

    /// The child's attributes of the wanted mask (the mask unchanged for a child that is not in the folder).
    unsigned GetAttributes(const KxItemIdList& child, unsigned mask) const;
    /// The child's absolute list: the folder's list with the child appended (a known folder: itself).
    KxItemIdList GetAbsolute(const KxItemIdList& child) const;
    /// The child's file-system path (a folder with its "/"); empty when it has none.
    QString GetFullPath(const KxItemIdList& child) const;
    /// The last component of GetFullPath; empty when there is no path.
    QString GetFileName(const KxItemIdList& child) const;
    /// The name the user sees (flags as the shell's: 0 the normal name).
    QString GetDisplayNameFromPid(const KxItemIdList& child, unsigned flags) const;

private:
    struct Child
    {
        KxItemIdList id;
        unsigned attributes = 0;
        QString path;
        QString display;
        bool known = false; ///< a known folder of the Desktop
        bool hidden = false;
    };

    void Open();
    void AddKnownFolder(const QString& path);
    void AddEntries(const QString& folder, bool absolute);
    const Child* Find(const KxItemIdList& child) const;

    KxItemIdList m_Folder;
    int m_Ancestor;
    int m_Mode = 3;
    int m_IncludeHidden = 1;
    bool m_Open = false;
    size_t m_Next = 0;
    std::vector<Child> m_Children;
};
