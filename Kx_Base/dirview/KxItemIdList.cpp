/*
 * Represents a place as a list of strings and converts between that list and a file-system path.
 * The number of IDs decides what a list means: none is the root, one is the computer folder, and
 * from two on there is a path that starts at the second ID. The functions that derive a list
 * return a new one and leave their source unchanged. CompareIdls asks the file system whether two
 * lists meet in the same place, while IsEqualPidl compares the strings alone.
 */
#include "dirview/KxItemIdList.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

KxItemIdList KxItemIdList::Computer()
{
    KxItemIdList list;
    list.m_Ids << QString();
    return list;
}

KxItemIdList KxItemIdList::GetPidFromFullName(const QString& pathGiven)
{
    // "/home/user/" becomes the four IDs "", "/", "home", "user".
    QString path = QDir::cleanPath(QString(pathGiven).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (path.isEmpty() || !path.startsWith(QLatin1Char('/'))) return KxItemIdList();
    KxItemIdList list = Computer().Append(QStringLiteral("/"));
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        list.m_Ids << part;
    return list;
}

KxItemIdList KxItemIdList::GetParent() const
{
    KxItemIdList parent(*this);
    // removeLast needs a non-empty list, so the root is returned as it is.
    if (!parent.m_Ids.isEmpty()) parent.m_Ids.removeLast();
    return parent;
}

KxItemIdList KxItemIdList::Append(const QString& id) const
{
    KxItemIdList child(*this);
    child.m_Ids << id;
    return child;
}

QString KxItemIdList::GetPath() const
{
    if (m_Ids.size() < 2) return QString();
    // The second ID already ends in a slash, so one is added after each later name: "/" + "home/"
    // + "user/".
    QString path = m_Ids.at(1);
    for (qsizetype i = 2; i < m_Ids.size(); ++i)
        path += m_Ids.at(i) + QLatin1Char('/');
    return path;
}

int KxItemIdList::CompareIdls(const KxItemIdList& a, const KxItemIdList& b)
{
    // Without a path on both sides the counts decide, which puts the root before the computer
    // folder and that before any path.
    if (a.m_Ids.size() < 2 || b.m_Ids.size() < 2)
        return a.m_Ids.size() == b.m_Ids.size() ? 0 : (a.m_Ids.size() < b.m_Ids.size() ? -1 : 1);
    auto canonical = [](const QString& path) {
        // canonicalFilePath is empty for a path that does not exist; the cleaned path then stands
        // in, so missing folders can still be compared.
        const QString found = QFileInfo(path).canonicalFilePath();
        return found.isEmpty() ? QDir::cleanPath(path) : found;
    };
    const int order = canonical(a.GetPath()).compare(canonical(b.GetPath()));
    return order == 0 ? 0 : (order < 0 ? -1 : 1);
}

KxItemIdList KxItemIdList::Item(const QString& id)
{
    KxItemIdList item;
    item.m_Ids << id;
    return item;
}

bool KxItemIdList::CopyPidl(const KxItemIdList& list, int skip, int take, KxItemIdList& out)
{
    const int count = list.GetCount();
    if (take == 0 || skip < 0 || skip >= count) return false;
    // Of four IDs, skip 1 with take -1 copies three, and skip 3 with take 5 copies the one that is
    // left.
    const int length = take < 0 ? count - skip : std::min(take, count - skip);
    out.m_Ids = list.m_Ids.mid(skip, length);
    return true;
}

KxItemIdList KxItemIdList::AppendPidl(const KxItemIdList& list, const KxItemIdList& item)
{
    KxItemIdList joined(list);
    if (!item.m_Ids.isEmpty()) joined.m_Ids << item.m_Ids.first();
    return joined;
}

int KxItemIdList::IsEqualPidl(const KxItemIdList& a, const KxItemIdList& b, int n)
{
    if (n <= 0) return a.m_Ids == b.m_Ids ? 1 : 0;
    if (a.GetCount() < n || b.GetCount() < n) return 0;
    return a.m_Ids.mid(0, n) == b.m_Ids.mid(0, n) ? 1 : 0;
}
