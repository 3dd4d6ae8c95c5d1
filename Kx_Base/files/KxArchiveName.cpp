// KxArchiveName: proposal and split of the archive path, compression levels.

#include "files/KxArchiveName.h"

#include "files/KxCopyTarget.h"
#include "files/KxFileAPI.h"
#include "files/KxFileName.h"

#include <QDir>

QString KxArchiveName::Extension(int format)
{
    return format == 1 ? QStringLiteral("zip") : QStringLiteral("7z");
}

int KxArchiveName::CompressionLevel(int strength)
{
    static const int kLevels[] = {0, 1, 3, 5, 7, 9};
    return strength >= 0 && strength < 6 ? kLevels[strength] : 5;
}

QString KxArchiveName::ProposeName(const Selection& selection)
{
    if (selection.empty())
        return QStringLiteral("pack");
    const auto& [path, type] = *selection.begin();
    const QString clean = QDir::cleanPath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (selection.size() == 1) {
        KxFileName name(clean);
        return name.GetName(0, type == -4 ? 1 : 0);
    }
    const QString parent = QDir::cleanPath(clean + QStringLiteral("/.."));
    if (parent == QStringLiteral("/") || parent.isEmpty())
        return QStringLiteral("pack");
    return KxFileName(parent).GetName(0, 1);
}

QString KxArchiveName::ProposePath(const QString& sourceFolder, const QString& targetFolder,
                                   const Selection& selection, int format)
{
    const QString folder = KxCopyTarget::FullFolder(QString(), targetFolder.isEmpty() ? sourceFolder : targetFolder);
    return folder + ProposeName(selection) + QLatin1Char('.') + Extension(format);
}

QString KxArchiveName::WithFormat(const QString& archivePath, int format)
{
    const qsizetype separator = std::max(archivePath.lastIndexOf(QLatin1Char('/')), archivePath.lastIndexOf(QLatin1Char('\\')));
    KxFileName name(archivePath.mid(separator + 1));
    name.SetExtension(Extension(format), 0);
    return archivePath.left(separator + 1) + name.GetName(0, 1);
}

int KxArchiveName::Split(const QString& sourceFolder, const QString& archivePath, QString& folder, QString& name)
{
    const qsizetype separator =
        std::max(archivePath.lastIndexOf(QLatin1Char('/')), archivePath.lastIndexOf(QLatin1Char('\\')));
    const QString left = separator < 0 ? QString() : archivePath.left(std::max<qsizetype>(separator, 1));
    folder = separator < 0 ? KxCopyTarget::FullFolder(QString(), sourceFolder)
                           : KxCopyTarget::FullFolder(sourceFolder, left);
    name = archivePath.mid(separator + 1);
    return !folder.isEmpty() && KxFileAPI::IsDirectory(folder) ? 1 : 0;
}
