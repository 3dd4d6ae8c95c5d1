// KxDrawBase: links in the attribute parts of element texts, stored relative to the metafile's folder so that
// a drawing moved with its documents keeps its links.

#include "drawing/KxDrawBase.h"

#include "app/KxCoreServices.h"
#include "files/KxFileAPI.h"

#include <QDir>
#include <QStorageInfo>
#include <QStringList>

namespace
{
bool HyperlinkIsRemote(const QString& link)
{
    return link.contains(QLatin1String("mailto:"), Qt::CaseInsensitive) ||
           link.contains(QLatin1String("http"), Qt::CaseInsensitive) ||
           link.contains(QLatin1String("www."), Qt::CaseInsensitive);
}

bool HyperlinkIsRelative(const QString& link)
{
    return link.contains(QLatin1String(".\\")) || link.contains(QLatin1String("./"));
}

/// The mount of a path, found from its nearest existing folder (a link may name a file not there yet).
QString HyperlinkMountOf(const QString& path)
{
    QDir dir(QFileInfo(path).absolutePath());
    while (!dir.exists() && dir.cdUp()) {
    }
    return QStorageInfo(dir.absolutePath()).rootPath();
}

/// The path relative to the folder in the ".\" or "..\" form, empty when the two lie on different mounts.
QString HyperlinkRelativeTo(const QString& path, const QString& folder)
{
    const QDir base(folder);
    if (HyperlinkMountOf(path) != HyperlinkMountOf(base.filePath(QStringLiteral("x")))) return QString();
    QString relative = base.relativeFilePath(path);
    if (!relative.startsWith(QLatin1String(".."))) relative.prepend(QLatin1String("./"));
    return relative.replace(u'/', u'\\');
}
} // namespace

QString KxDrawBase::ReplaceLocalLink(const QString& link, const QString& folder, int toAbsolute)
{
    if (folder.isEmpty() || !KxFileAPI::IsHyperlink(link)) return link;
    if (toAbsolute) {
        if (!HyperlinkIsRelative(link)) return link;
        return QDir::cleanPath(QDir(folder).absoluteFilePath(QString(link).replace(u'\\', u'/')));
    }
    if (HyperlinkIsRemote(link) || !QDir::isAbsolutePath(link)) return link;
    const QString relative = HyperlinkRelativeTo(link, folder);
    return relative.isEmpty() ? link : relative;
}

QString KxDrawBase::ReplaceHyperlinks(const QString& text, const QString& folder, int toAbsolute)
{
    if (folder.isEmpty() || !KxCoreServices::Get().GetSetting(KxCoreServices::kListHyperlinks)) return text;
    QStringList parts = text.split(u'|');
    for (qsizetype i = toAbsolute ? 1 : 2; i < parts.size(); ++i) {
        QStringList links = parts[i].split(u'>');
        for (QString& link : links)
            link = ReplaceLocalLink(link, folder, toAbsolute);
        parts[i] = links.join(u'>');
    }
    return parts.join(u'|');
}
