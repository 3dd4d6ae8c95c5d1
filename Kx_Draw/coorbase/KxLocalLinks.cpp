/*
 * Splits attribute texts at '>' and moves each relative file link in them from one base folder to
 * another. ReplaceLocalLinks walks the attributes and passes the pieces to ReplaceLocalLink, which
 * answers a piece unchanged whenever it does not qualify, so comparing input with result tells
 * whether anything was rewritten. The attributes are written back only after a real change.
 */
#include "coorbase/KxLocalLinks.h"

#include "app/KxCoreServices.h"
#include "files/KxFileAPI.h"
#include "objects/KxObjectType.h"

#include <QDir>
#include <QStringList>

#include <vector>

void KxLocalLinks::ReplaceLocalLinks(tag_OBJINFO* info, const QString& from, const QString& to,
                                     KxCoreServices& services)
{
    if (!info || from.isEmpty()) return;
    std::vector<QString> values;
    KxObjectType::AttributesToStrings(info->attributes, values);
    bool changed = false;
    for (QString& value : values) {
        const QStringList parts = value.split(u'>');
        QString rewritten = value;
        for (const QString& part : parts) {
            const QString link = ReplaceLocalLink(part, from, to, services);
            if (link != part) rewritten.replace(part, link);
        }
        changed = changed || rewritten != value;
        value = rewritten;
    }
    if (changed) info->attributes = KxObjectType::StringsToAttributes(values);
}

QString KxLocalLinks::ReplaceLocalLink(const QString& link, const QString& from, const QString& to,
                                       KxCoreServices& services)
{
    if (!services.GetSetting(KxCoreServices::kListHyperlinks)) return link;
    if (!KxFileAPI::IsHyperlink(link)) return link;
    if (link.contains(QLatin1String("mailto:")) || link.contains(QLatin1String("http")) ||
        link.contains(QLatin1String("www.")))
        return link;
    QString path = link.trimmed();
    const bool backslashes = path.contains(u'\\');
    path.replace(u'\\', u'/');
    // "../" contains "./" too, so links to a parent folder pass this test, while a bare
    // "pics/p.jpg" stays as it is.
    if (!path.contains(QLatin1String("./")) || !QDir::isRelativePath(path)) return link;
    const QString absolute = QDir::cleanPath(QDir(QString(from).replace(u'\\', u'/')).filePath(path));
    QString result = absolute;
    if (!to.isEmpty()) {
        result = QDir(QString(to).replace(u'\\', u'/')).relativeFilePath(absolute);
        // With from /jobs/a and to /jobs, "./p.jpg" becomes "a/p.jpg"; the prefix makes it
        // "./a/p.jpg", which the dot test above accepts on a later move.
        if (!result.startsWith(QLatin1String("../"))) result.prepend(QLatin1String("./"));
    }
    if (backslashes) result.replace(u'/', u'\\');
    return result;
}
