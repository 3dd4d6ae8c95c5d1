#pragma once
// KxItemIdList: the identity of a place in the pane's namespace, the Linux form of an absolute item ID list.
//
// The namespace is: the root (the Desktop, no ID), below it the computer folder (one ID), below that the
// file-system root "/" as the second ID (the one "drive" of Linux; mounted volumes are folders below it, the
// computer folder lists them as drive rows) and below it the folders of the path.
// Two lists are the same place when their paths are the same after canonicalisation (CompareIdls).

#include <QString>
#include <QStringList>

class KxItemIdList
{
public:
    /// The root of the namespace (the Desktop).
    KxItemIdList() = default;

    /// The list of an absolute path: the computer folder, the root "/", then the folders of the path. An empty or
    /// relative path gives the root.
    static KxItemIdList GetPidFromFullName(const QString& path);
    /// The computer folder (the parent of the volumes).
    static KxItemIdList Computer();

    int GetCount() const { return int(m_Ids.size()); }
    /// The root of the namespace (no ID).
    int IsNamespaceRoot() const { return m_Ids.isEmpty(); }
    /// The computer folder.
    int IsComputer() const { return m_Ids.size() == 1; }
    /// All IDs but the last one; the root stays the root.
    KxItemIdList GetParent() const;
    /// A copy with one more ID (a folder name below a path, or a volume below the computer folder).
    KxItemIdList Append(const QString& id) const;
    /// The file-system path, ending in "/"; empty for the root and the computer folder.
    QString GetPath() const;
    /// The last ID (the name of the folder, the volume's root path, or empty for the root).
    QString GetLastId() const { return m_Ids.isEmpty() ? QString() : m_Ids.last(); }

    /// 0 when both lists name the same place, else the order of their canonical paths (-1 or 1).
    static int CompareIdls(const KxItemIdList& a, const KxItemIdList& b);

    // ---- the item-ID-list functions of the enumerations (KxFolder) -----------------------------------
    /// A relative list of one ID: a child as an enumeration hands it out.
    static KxItemIdList Item(const QString& id);
    /// The number of IDs; 0 for none (the root).
    static int GetPidlCount(const KxItemIdList* list) { return list ? list->GetCount() : 0; }
    /// Skips skip IDs and copies take of the rest (-1: all that remain); false (and out untouched) when take is 0,
    /// when the run is empty or when skip lies past the end.
    static bool CopyPidl(const KxItemIdList& list, int skip, int take, KxItemIdList& out);
    /// All IDs of list followed by the first ID of item.
    static KxItemIdList AppendPidl(const KxItemIdList& list, const KxItemIdList& item);
    /// 1 when the first n IDs (n 0: all, and then both counts equal) of both lists are the same, else 0.
    static int IsEqualPidl(const KxItemIdList& a, const KxItemIdList& b, int n);

private:
    QStringList m_Ids; ///< "" for the computer folder, the volume's root path, then folder names
};
