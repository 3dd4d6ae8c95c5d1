#pragma once
// KxDirBoxModel: the entries of a pane's folder box. The box shows the Desktop, its children as the namespace
// gives them (KxFolder: the computer folder first, with the file-system root and the mounted volumes below it,
// then the Home and Desktop folders, and with FILLVIRT the folders of the Desktop folder) and the current folder
// with all its parents, indented like a tree. The folder box widget draws these entries; the pane keeps them in
// step with its folder.

#include "dirview/KxItemIdList.h"

class KxFolder;

#include <QString>
#include <vector>

/// One entry of a folder box.
struct FOLDERINFO
{
    int iIcon = -1;     ///< image index; -1 until the icon is asked for
    int indent = 0;     ///< 0 the Desktop, 1 its children, 2 theirs, and so on
    int bRoot = 0;      ///< 1 for the root of a volume
    KxItemIdList pIDL;  ///< the place; the root for folders inside an archive (see bInArchive)
    QString DispName;   ///< text shown
    QString FullName;   ///< file-system path, or for a folder inside an archive the path inside it
    int bInArchive = 0; ///< a folder inside an archive (the design's entry without item ID list)
    int Id = 0;         ///< the entry's number, unique within its box (the box finder's results name it)
};

class KxDirBoxModel
{
public:
    /// Deletes all entries and builds the base tree: the Desktop, its children (hidden ones too) that belong to
    /// the file system or lead to it, and the children of the first of them; fillVirtual as the pane's FILLVIRT.
    void FillDirBox(int friendly, int fillVirtual = 0);
    /// Brings the box to a new folder: drops the entries of the previous path, inserts the new folder's
    /// parents behind the deepest base entry it lies below and, inside an archive, the folders of the inner
    /// path; the last one becomes current.
    void SetFolder(const KxItemIdList& idl, const QString& zipPath, int friendly);

    int GetCount() const { return int(m_Items.size()); }
    const FOLDERINFO& GetItem(int index) const { return m_Items[size_t(index)]; }
    int GetCurSel() const { return m_Index; }
    void SetCurSel(int index) { m_Index = index; }
    int IsRootDir() const { return m_Index >= 0 && m_Index < GetCount() ? m_Items[size_t(m_Index)].bRoot : 0; }
    /// Sets the icon of the entry with that Id; 0 when there is none (any more).
    int SetIcon(int id, int icon);
    void SetIconAt(int index, int icon) { m_Items[size_t(index)].iIcon = icon; }

    /// The x offset of an entry's icon from the entry's left edge, with the indent step in pixels: full steps
    /// up to indent 2, half steps beyond; 2 in the selection field or while the list is closed.
    static int IndentOffset(int indent, int step, int inList);

private:
    FOLDERINFO MakeEntry(const KxItemIdList& idl, const QString& name, int indent, int friendly);
    /// Appends the entry of a child of folder (null: the Desktop itself); 0 when it has no file-system relation.
    int SetTreeItem(const KxFolder& folder, const KxItemIdList* item, int indent, int friendly);
    /// Appends the children of a child of folder one indent deeper.
    void LoadFolder(const KxFolder& folder, const KxItemIdList& item, int indent, int fillVirtual, int friendly);
    void Trim();
    int FindAnchor(const KxItemIdList& idl, int& depth) const;

    std::vector<FOLDERINFO> m_Items;
    int m_Index = -1;
    int m_NextId = 0;
};
