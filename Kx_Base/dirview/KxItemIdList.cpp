#include "dirview/KxItemIdList.h"

#include <QDir>
#include <QFileInfo>

KxItemIdList KxItemIdList::Computer()
{
    KxItemIdList list;
    list.m_Ids << QString();
    return list;
}

KxItemIdList KxItemIdList::GetPidFromFullName(const QString& pathGiven)
{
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
    QString path = m_Ids.at(1);
    for (qsizetype i = 2; i < m_Ids.size(); ++i)
        path += m_Ids.at(i) + QLatin1Char('/');
    return path;
}

int KxItemIdList::CompareIdls(const KxItemIdList& a, const KxItemIdList& b)
{
    if (a.m_Ids.size() < 2 || b.m_Ids.size() < 2)
        return a.m_Ids.size() == b.m_Ids.size() ? 0 : (a.m_Ids.size() < b.m_Ids.size() ? -1 : 1);
    auto canonical = [](const QString& path) {
        const QString found = QFileInfo(path).canonicalFilePath();
        return found.isEmpty() ? QDir::cleanPath(path) : found;
    };
    const int order = canonical(a.GetPath()).compare(canonical(b.GetPath()));
    return order == 0 ? 0 : (order < 0 ? -1 : 1);
}
