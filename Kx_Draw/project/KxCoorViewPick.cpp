// KxCoorViewPick: picking arithmetic of project views.

#include "project/KxCoorViewPick.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

double KxCoorViewPick::Tolerance(int hitTolerance, double pixelX)
{
    // Pixels divided by pixels per metre: 5 pixels at 2 pixels per metre give 2.5 m.
    return pixelX > 0.0 ? hitTolerance / pixelX : 0.0;
}

int KxCoorViewPick::TipLevel(double pixelX)
{
    if (pixelX < 0.1) return 0;
    if (pixelX < 1.0) return 1;
    return pixelX < 10.0 ? 2 : 3;
}

QString KxCoorViewPick::CutTipText(const QString& text)
{
    // Trailing blanks go before the cut, so they do not use up the length limit. The cut itself
    // can still end on a blank inside a longer text.
    qsizetype end = text.size();
    while (end > 0 &&
           (text[end - 1] == u' ' || text[end - 1] == u'\t' || text[end - 1] == u'\r' || text[end - 1] == u'\n'))
        --end;
    return text.left(std::min<qsizetype>(end, kTipMaxLength));
}

static bool CoorViewPickIsRemoteLink(const QString& link)
{
    // The words are looked for anywhere in the link, and "http" also covers "https".
    return link.contains(QLatin1String("mailto:"), Qt::CaseInsensitive) ||
           link.contains(QLatin1String("http"), Qt::CaseInsensitive) ||
           link.contains(QLatin1String("www."), Qt::CaseInsensitive);
}

QString KxCoorViewPick::CompleteLink(const QString& link, const QString& folder)
{
    if (CoorViewPickIsRemoteLink(link)) return link;
    QString path = link;
    path.replace(u'\\', u'/');
    if (path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) return path;
    // Absolute paths, and relative ones without a folder, keep their place; just their separators
    // have changed.
    if (!QFileInfo(path).isRelative() || folder.isEmpty()) return path;
    QString base = folder;
    base.replace(u'\\', u'/');
    // cleanPath resolves the dots: folder "C:\plan\a" with link "..\b.pdf" becomes
    // "C:/plan/b.pdf".
    return QDir::cleanPath(QDir(base).filePath(path));
}

int KxCoorViewPick::IsRefusedLink(const QString& link)
{
    QString path = link;
    path.replace(u'\\', u'/');
    const QUrl url(path);
    const QString scheme = url.scheme().toLower();
    // A file URL is turned into a plain path so that the suffix and file tests below see the real
    // file name.
    if (scheme == QLatin1String("file"))
        path = url.toLocalFile();
    else if (scheme.size() > 1 || path.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return 0; // not a local file (a one-letter scheme is a drive)
    const QFileInfo info(path);
    // The launcher test goes by the suffix alone, so it holds even when the file does not exist.
    // The executable test needs an existing file.
    if (info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0) return 1;
    return info.isFile() && info.isExecutable() ? 1 : 0;
}
