// KxCopyTarget: target folder and name mask of a copy.

#include "files/KxCopyTarget.h"

#include "files/KxFileAPI.h"

#include <QDir>

namespace
{
bool IsSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}
} // namespace

QString KxCopyTarget::FullFolder(const QString& startFolder, const QString& text)
{
    QString path = text;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!QDir::isAbsolutePath(path)) {
        if (startFolder.isEmpty())
            return QString();
        QString start = startFolder;
        start.replace(QLatin1Char('\\'), QLatin1Char('/'));
        path = start + QLatin1Char('/') + path;
    }
    path = QDir::cleanPath(path);
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

int KxCopyTarget::Split(const QString& startFolder, const QString& target, QString& folder, QString& mask)
{
    const QString whole = FullFolder(startFolder, target);
    if (whole.isEmpty())
        return 0;
    // An existing folder, or a text ending with a separator, names the folder itself.
    if (KxFileAPI::IsDirectory(whole) || (!target.isEmpty() && IsSeparator(target.back()))) {
        folder = whole;
        mask = QStringLiteral("*.*");
        return KxFileAPI::IsDirectory(whole) ? 1 : 0;
    }
    // The last separator before the last character splits folder and mask ("/" alone is the root).
    for (qsizetype i = target.size() - 2; i >= 0; --i) {
        if (!IsSeparator(target.at(i)))
            continue;
        const QString left = i == 0 ? target.left(1) : target.left(i);
        folder = FullFolder(startFolder, left);
        mask = target.mid(i + 1);
        return KxFileAPI::IsDirectory(folder) ? 1 : 0;
    }
    // No separator: the last level of the full name is the mask, its parent the folder.
    if (whole.size() <= 1)
        return 0;  // the root has no level to split
    const qsizetype last = whole.lastIndexOf(QLatin1Char('/'), whole.size() - 2);
    folder = whole.left(last + 1);
    mask = whole.mid(last + 1, whole.size() - last - 2);
    return KxFileAPI::IsDirectory(folder) ? 1 : 0;
}
