// KxHyperlinkList: the links of an attribute text, grouped for the hyperlink viewer.

#include "engine/KxHyperlinkList.h"

#include "files/KxFileAPI.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace kxhyperlinklist
{
// Entries are upper case and keep the leading dot because IsPicture looks up the extension in just
// that form; an entry such as "tif" would not match.
const QStringList kPictureExtensions = {QStringLiteral(".BMP"), QStringLiteral(".GIF"), QStringLiteral(".JPG"),
                                        QStringLiteral(".JPEG"), QStringLiteral(".PNG"), QStringLiteral(".TIF"),
                                        QStringLiteral(".TIFF")};

bool IsWebLink(const QString& link)
{
    return link.contains(QLatin1String("mailto:"), Qt::CaseInsensitive) ||
           link.contains(QLatin1String("http"), Qt::CaseInsensitive) ||
           link.contains(QLatin1String("www."), Qt::CaseInsensitive);
}
} // namespace kxhyperlinklist

KxHyperlinkList KxHyperlinkList::Split(const QString& text, int skipHead, int maxAttributes)
{
    KxHyperlinkList list;
    const QStringList parts = text.split(u'|');
    // The number of separators is also the index of the last part, so the limit is inclusive. With
    // skipHead set, "P1|100|a.pdf>b.jpg" has two separators and only part 2 is read; if both
    // entries pass IsHyperlink, a.pdf goes to others and b.jpg to pictures.
    const int last = std::min(int(text.count(u'|')), maxAttributes);
    for (int j = skipHead ? 2 : 0; j <= last && j < parts.size(); ++j) {
        for (const QString& entry : parts[j].split(u'>')) {
            const QString link = entry.trimmed();
            if (!KxFileAPI::IsHyperlink(link)) continue;
            (IsPicture(link) ? list.pictures : list.others) << link;
        }
    }
    return list;
}

int KxHyperlinkList::IsPicture(const QString& link)
{
    const qsizetype dot = link.lastIndexOf(u'.');
    if (dot < 0) return 0;
    // The extension runs from the last dot, so "plan.v2.Tif" is looked up as ".TIF".
    return kxhyperlinklist::kPictureExtensions.contains(link.mid(dot).toUpper()) ? 1 : 0;
}

int KxHyperlinkList::MakeAbsolute(QString& link, const QString& folder)
{
    if (kxhyperlinklist::IsWebLink(link)) return 0;
    QString path = link;
    path.replace(u'\\', u'/');
    if (!QFileInfo(path).isRelative()) return 0;
    // Joining alone would leave ".." steps in the path; cleanPath resolves them, so
    // "../pics/x.jpg" on "C:/jobs/a" becomes "C:/jobs/pics/x.jpg".
    link = QDir::cleanPath(QDir(folder).filePath(path));
    return 1;
}
