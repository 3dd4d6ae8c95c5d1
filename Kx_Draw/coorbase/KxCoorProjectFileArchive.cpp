// KxCoorProjectFile: the project lock (the project file held open for reading with exclusive sharing: flock with
// LOCK_EX | LOCK_NB through KxFile's exclusive mode), the read-only question before a save, packing the hand-over
// archive and unpacking a project archive beside itself.

#include "coorbase/KxCoorProjectFile.h"

#include "app/KxReports.h"
#include "coorbase/KxArchiveDialogLink.h"
#include "coorbase/KxCoorArchiveTexts.h"
#include "coorbase/KxCoorBaseTexts.h"
#include "coorbase/KxWorldFile.h"
#include "coorfiles/KxArchiveUnpack.h"
#include "drawing/KxDrawDesc.h"
#include "files/KxFileAPI.h"
#include "files/KxFullName.h"
#include "files/KxPathName.h"
#include "files/KxZip.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace
{
/// Open mode of the lock: reading (1) with exclusive sharing (0x400).
constexpr int kArchiveLockMode = 1025;
/// Compression level of the hand-over archive.
constexpr int kArchiveLevel = 5;
/// The data-file letters in kind order.
constexpr char16_t kArchiveKindLetters[KxCoorProjectFile::kDataKinds] = {u'L', u'G', u'N', u'7', u'8',
                                                                         u'A', u'6', u'O', u'X'};

/// The path with its last extension replaced (or added).
QString ArchivePathWithExtension(const QString& path, const QString& extension)
{
    const QFileInfo info(path);
    const QString base = info.suffix().isEmpty() ? path : path.left(path.size() - info.suffix().size() - 1);
    return base + u'.' + extension;
}

/// The raster images of the sheet in element order, each once.
void ArchiveCollectImages(KxDrawSheet& sheet, QStringList& images)
{
    for (tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawImage) continue;
        const char16_t* text = KxDrawBase::GetPointersOfElement(e, nullptr);
        const QString path = text ? QString::fromUtf16(text) : QString();
        if (!path.isEmpty() && !images.contains(path)) images.append(path);
    }
}

/// fsync of a file or folder; false when it cannot be opened or synced.
bool ArchiveSyncPath(const QString& path, bool folder)
{
    const int fd = ::open(QFile::encodeName(path).constData(), (folder ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

/// Puts `from` in place of `to` without removing `to` first: rename over it; across file systems a copy beside
/// `to`, synced, then renamed over it. False when the old `to` had to be kept.
bool ArchiveReplaceFile(const QString& from, const QString& to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
    if (errno != EXDEV) return false;
    const QString beside = to + QStringLiteral(".kxtmp");
    QFile::remove(beside);
    if (!QFile::copy(from, beside) || !ArchiveSyncPath(beside, false) ||
        ::rename(QFile::encodeName(beside).constData(), QFile::encodeName(to).constData()) != 0) {
        QFile::remove(beside);
        return false;
    }
    QFile::remove(from);
    return true;
}

/// Puts `from` in place of `to` as ArchiveReplaceFile does, an existing `to` moved to the desktop's trash first
/// so that nothing the unpack replaces is lost. When the trash refuses the old file, it stays and `from` is
/// not put in place; when the replacement fails afterwards, the old file comes back from the trash.
bool ArchiveReplaceKeepingOld(const QString& from, const QString& to)
{
    if (!QFileInfo::exists(to)) return ArchiveReplaceFile(from, to);
    QString inTrash;
    if (!KxFileAPI::MoveToTrash(to, &inTrash)) {
        kxw::Trace(QStringLiteral("CoorBase.UnzipArchive: %s could not be moved to the trash"), to);
        return false;
    }
    if (ArchiveReplaceFile(from, to)) return true;
    ::rename(QFile::encodeName(inTrash).constData(), QFile::encodeName(to).constData());
    return false;
}
} // namespace

// ---- Lock ---------------------------------------------------------------------------------------------

int KxCoorProjectFile::LockCPFile(int lock, const QString& path, KxFeedback& feedback)
{
    if (!lock) return m_File.IsOpen() ? m_File.Close(0) : 1;
    if (m_File.IsOpen()) m_File.Close(0);
    const QString name = ArchivePathWithExtension(path.isEmpty() ? m_calls.name(1) : path, QStringLiteral("KX"));
    if (name.isEmpty() || !KxFileAPI::IsExisting(name)) return 0;
    m_File.SetFeedback(&feedback);
    const int opened = m_File.Open(name, kArchiveLockMode, 13, 26);
    m_File.SetFeedback(nullptr);
    return opened;
}

int KxCoorProjectFile::ClearReadOnly(const QString& path, KxFeedback& feedback)
{
    if (!KxFileAPI::IsReadOnly(path)) return 1;
    const QString shown = KxFullName(path).GetName(60, 1);
    if (feedback.Ask(kxcoorbase::kModule, 0, kxcoorarchive::kQuestionPicture, 0,
                     kxcoorarchive::Text(kxcoorarchive::kReadOnlyQuestion), shown) != 1)
        return 0;
    return KxFileAPI::SetReadOnly(path, 0, 0, feedback);
}

QString KxCoorProjectFile::GetCpFilePath() const
{
    const QString name = m_File.GetName(0);
    if (name.isEmpty()) return QString();
    return KxPathName(name, 1, 0).GetName(-1, 1, 0);
}

// ---- Hand-over archive --------------------------------------------------------------------------------

int KxCoorProjectFile::CreateArchive(const QString& archivePath, const QString& tempFolder, std::vector<QString> files,
                                     const std::vector<std::unique_ptr<KxDrawSheet>>& backScenes, KxFeedback& feedback)
{
    QStringList images;
    for (const auto& sheet : backScenes) {
        if (sheet) ArchiveCollectImages(*sheet, images);
    }
    QStringList worldFiles;
    std::vector<bool> found;
    std::int64_t missing = 0;
    for (const QString& image : images) {
        found.push_back(QFileInfo(image).isFile());
        if (!found.back()) ++missing;
        worldFiles.append(KxWorldFileOf(image));
    }
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (found[i]) files.push_back(images[static_cast<qsizetype>(i)]);
    }
    std::int64_t worldCount = 0;
    for (const QString& world : worldFiles) {
        if (world.isEmpty()) continue;
        files.push_back(world);
        ++worldCount;
    }
    KxZip zip(archivePath);
    zip.SetFeedback(&feedback);
    if (!zip.Pack(tempFolder, files, kArchiveLevel, m_pArchiveProgress)) {
        kxw::Trace(QStringLiteral("CoorBase.CreateArchive: packing %s failed: %s"), archivePath, zip.GetLastError());
        return 0;
    }
    const auto imageCount = static_cast<std::int64_t>(images.size());
    if (missing > 0)
        feedback.Ask(kxcoorbase::kModule, 0, kxcoorarchive::kInformationPicture, 0,
                     kxcoorarchive::Text(kxcoorarchive::kImagesMissing), imageCount, missing);
    KxReports* reports = m_state.reports;
    if (!reports) return 1;
    const QFileInfo archive(archivePath);
    if (reports->LoadTemplate(QStringLiteral("Project.SaveForHandover"), 1) == 1) {
        reports->SetListValue(QStringLiteral("$DIR"), KxPathName(archivePath, 1, 0).GetName(-1, 1, 60));
        reports->SetListValue(QStringLiteral("$ARCHIVE"), archive.fileName());
        reports->SetListValue(QStringLiteral("$NAME"),
                              QFileInfo(ArchivePathWithExtension(archivePath, QStringLiteral("KX"))).fileName());
        for (int kind = 0; kind < kDataKinds; ++kind) {
            QString name;
            for (const QString& file : files) {
                if (QFileInfo(file).suffix().compare(QString(QChar(kArchiveKindLetters[kind])), Qt::CaseInsensitive) ==
                    0) {
                    name = QFileInfo(file).fileName().toUpper();
                    break;
                }
            }
            reports->SetListValue(QStringLiteral("$NAME%1").arg(kind + 1), name);
        }
        const QDateTime now = QDateTime::currentDateTime();
        reports->SetListValue(QStringLiteral("$TITLE"), m_calls.name(0));
        reports->SetListValue(QStringLiteral("$DATE"), QLocale().toString(now.date(), QLocale::ShortFormat));
        reports->SetListValue(QStringLiteral("$TIME"), QLocale().toString(now.time(), QLocale::ShortFormat));
        const QString count =
            missing > 0 ? kxw::Format(kxcoorarchive::Text(kxcoorarchive::kImageCountMissing), imageCount, missing)
                        : kxw::Format(QStringLiteral("%Id"), imageCount);
        reports->SetListValue(QStringLiteral("$IMGCOUNT"), count.trimmed());
        reports->SetListValue(QStringLiteral("$WLDCOUNT"), kxw::Format(QStringLiteral("%Id"), worldCount).trimmed());
        reports->OutputList(1);
    }
    if (images.isEmpty() || reports->LoadTemplate(QStringLiteral("Project.SaveForHandover2"), 0) != 1) return 1;
    for (qsizetype i = 0; i < images.size(); ++i) {
        const bool exists = found[static_cast<std::size_t>(i)];
        reports->SetListValue(QStringLiteral("$IMGNAME"), images[i]);
        reports->SetListValue(QStringLiteral("$IMGERR"),
                              exists ? QString() : kxcoorarchive::Text(kxcoorarchive::kImageNotFound));
        if (!worldFiles[i].isEmpty()) {
            reports->SetListValue(QStringLiteral("$IMGNAME"), worldFiles[i]);
            reports->SetListValue(QStringLiteral("$IMGERR"), QString());
        }
    }
    reports->OutputList(1);
    return 1;
}

int KxCoorProjectFile::UnzipArchive(const QString& archivePath, int direct, int* changedNames, KxFeedback& feedback)
{
    // Without the direct flag the load-from-archive dialog lets the user choose what to unpack.
    if (!direct) {
        KxArchiveDialogLink* link = KxArchiveDialogLink::Get();
        return link && link->RunLoadArchive(archivePath) == 1 ? 1 : 0;
    }
    const QFileInfo archive(archivePath);
    const QDir target = archive.absoluteDir();
    // Extracted beside the archive, so that the files are renamed into place on the same file system.
    QTemporaryDir temp(target.filePath(QStringLiteral(".kxunpack-XXXXXX")));
    if (!temp.isValid()) return 0;
    KxZip zip(archivePath);
    zip.SetFeedback(&feedback);
    if (!zip.Extract(temp.path(), nullptr, 1)) {
        kxw::Trace(QStringLiteral("CoorBase.UnzipArchive: extracting %s failed: %s"), archivePath, zip.GetLastError());
        return 0;
    }
    const QDir folder(temp.path());
    const QString base = archive.completeBaseName();
    // The project files take the archive's name as the load-from-archive dialog gives it to them.
    if (KxArchiveUnpack::RenameProjectFiles(temp.path(), archivePath) > 0 && changedNames) *changedNames = 1;
    int result = 1;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (QFileInfo(name).completeBaseName() != base) continue;
        if (!ArchiveReplaceKeepingOld(folder.filePath(name), target.filePath(name))) {
            kxw::Trace(QStringLiteral("CoorBase.UnzipArchive: %s could not be put in place"), target.filePath(name));
            result = 0;
        }
    }
    ArchiveSyncPath(target.absolutePath(), true);
    return result;
}
