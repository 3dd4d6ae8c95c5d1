#include "dirview/KxDirBoxModel.h"

#include "dirview/KxFolder.h"
#include "platform/KxStringTable.h"

namespace KxDirBoxModelNames
{
QString LastPartOf(const QString& path)
{
    QString bare = path;
    while (bare.size() > 1 && bare.endsWith(QLatin1Char('/')))
        bare.chop(1);
    return bare == QLatin1String("/") ? bare : bare.mid(bare.lastIndexOf(QLatin1Char('/')) + 1);
}
} // namespace KxDirBoxModelNames

FOLDERINFO KxDirBoxModel::MakeEntry(const KxItemIdList& idl, const QString& name, int indent, int friendly)
{
    FOLDERINFO entry;
    entry.Id = m_NextId++;
    entry.indent = indent;
    entry.pIDL = idl;
    entry.FullName = idl.GetPath();
    entry.bRoot = entry.FullName == QLatin1String("/") ? 1 : 0;
    entry.DispName = name;
    if (!entry.FullName.isEmpty() && (!friendly || name.isEmpty()))
        entry.DispName = KxDirBoxModelNames::LastPartOf(entry.FullName);
    return entry;
}

void KxDirBoxModel::FillDirBox(int friendly, int fillVirtual)
{
    m_Items.clear();
    m_Index = -1;
    KxFolder desktop(nullptr, 0);
    SetTreeItem(desktop, nullptr, 0, friendly);
    desktop.SetFilter(1, 1);
    KxItemIdList child;
    bool first = true;
    while (desktop.FindNext(fillVirtual, child)) {
        if (SetTreeItem(desktop, &child, 1, friendly) && first) {
            first = false;
            LoadFolder(desktop, child, 1, fillVirtual, friendly);
        }
        KxFolder::FreePidl(child);
    }
}

void KxDirBoxModel::LoadFolder(const KxFolder& folder, const KxItemIdList& item, int indent, int fillVirtual,
                               int friendly)
{
    const KxItemIdList place = folder.GetAbsolute(item);
    KxFolder sub(&place, folder.GetAttributes(item, KxFolder::AttrAncestor) ? 1 : 0);
    sub.SetFilter(3, 1);
    KxItemIdList child;
    while (sub.FindNext(fillVirtual, child)) {
        SetTreeItem(sub, &child, indent + 1, friendly);
        KxFolder::FreePidl(child);
    }
}

int KxDirBoxModel::SetTreeItem(const KxFolder& folder, const KxItemIdList* item, int indent, int friendly)
{
    if (!item) {
        m_Items.push_back(MakeEntry(KxItemIdList(), kxw::LoadString(2144), indent, friendly));
        return 1;
    }
    if (!folder.GetAttributes(*item, KxFolder::AttrFileSystem | KxFolder::AttrAncestor)) return 0;
    FOLDERINFO entry = MakeEntry(folder.GetAbsolute(*item), folder.GetDisplayNameFromPid(*item, 0), indent, friendly);
    // The children of the computer folder are the roots of the volumes.
    if (folder.GetPidl().IsComputer()) entry.bRoot = 1;
    m_Items.push_back(entry);
    return 1;
}

void KxDirBoxModel::Trim()
{
    int firstLevel = 0;
    std::vector<FOLDERINFO> kept;
    kept.reserve(m_Items.size());
    for (FOLDERINFO& entry : m_Items) {
        firstLevel += entry.indent == 1;
        const int allowed = firstLevel < 2 ? 2 : 1;
        if (entry.indent <= allowed) kept.push_back(std::move(entry));
    }
    m_Items = std::move(kept);
}

int KxDirBoxModel::FindAnchor(const KxItemIdList& idl, int& depth) const
{
    for (int k = 2; k >= 0; --k) {
        if (idl.GetCount() < k) continue;
        KxItemIdList prefix = idl;
        while (prefix.GetCount() > k)
            prefix = prefix.GetParent();
        for (size_t i = 0; i < m_Items.size(); ++i) {
            const FOLDERINFO& entry = m_Items[i];
            if (entry.indent != k || entry.bInArchive || entry.pIDL.GetCount() < k) continue;
            KxItemIdList head = entry.pIDL;
            while (head.GetCount() > k)
                head = head.GetParent();
            if (head.GetPath() == prefix.GetPath() && head.GetCount() == prefix.GetCount()) {
                depth = k;
                return int(i);
            }
        }
    }
    depth = 0;
    return 0;
}

void KxDirBoxModel::SetFolder(const KxItemIdList& idl, const QString& zipPath, int friendly)
{
    if (m_Items.empty()) FillDirBox(friendly);
    Trim();
    int depth = 0;
    int current = FindAnchor(idl, depth);
    std::vector<KxItemIdList> parents;
    for (KxItemIdList place = idl; place.GetCount() > depth; place = place.GetParent())
        parents.insert(parents.begin(), place);
    for (const KxItemIdList& place : parents) {
        FOLDERINFO entry = MakeEntry(place, place.GetLastId(), place.GetCount(), friendly);
        m_Items.insert(m_Items.begin() + (++current), entry);
    }
    const QStringList parts = zipPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype m = 0; m < parts.size(); ++m) {
        FOLDERINFO entry;
        entry.Id = m_NextId++;
        entry.indent = idl.GetCount() + 1 + int(m);
        entry.bInArchive = 1;
        entry.DispName = parts[m];
        entry.FullName = QStringList(parts.mid(0, m + 1)).join(QLatin1Char('/'));
        m_Items.insert(m_Items.begin() + (++current), entry);
    }
    m_Index = current;
}

int KxDirBoxModel::IndentOffset(int indent, int step, int inList)
{
    if (!inList || indent <= 0) return 2;
    if (indent <= 2) return 2 + indent * step;
    return 2 + 2 * step + (indent - 2) * step / 2;
}

int KxDirBoxModel::SetIcon(int id, int icon)
{
    for (FOLDERINFO& entry : m_Items)
        if (entry.Id == id) {
            entry.iIcon = icon;
            return 1;
        }
    return 0;
}
