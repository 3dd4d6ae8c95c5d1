// KxArchiveUnpack: unpacking a hand-over archive, sorting its files and moving them into place.

#include "coorfiles/KxArchiveUnpack.h"

#include "coorfiles/KxArchiveTexts.h"
#include "files/KxZip.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

namespace
{
/// File names compare without regard to case, as on the systems the archives come from.
bool ArchiveSameFileName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

/// The plain files of the folder (no folders, no links), sorted by name.
QStringList ArchivePlainFiles(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
}
} // namespace

KxArchiveUnpack::KxArchiveUnpack(const QString& archivePath, KxFeedback& feedback)
    : m_strArchivePath(archivePath), m_nKind(KxArchiveItems::KindOfArchive(archivePath))
{
    m_pTemp = std::make_unique<QTemporaryDir>(QDir(GetTargetFolder()).filePath(QStringLiteral(".kxarchive-XXXXXX")));
    if (!m_pTemp->isValid()) return;
    KxZip zip(archivePath);
    zip.SetFeedback(&feedback);
    m_bUnpacked = zip.Extract(m_pTemp->path(), nullptr, 1) == 1;
    if (!m_bUnpacked)
        kxw::Trace(QStringLiteral("ImExDlg.LoadArchive: extracting %s failed: %s"), archivePath, zip.GetLastError());
}

KxArchiveUnpack::~KxArchiveUnpack() = default;

QString KxArchiveUnpack::GetTargetFolder() const
{
    return QFileInfo(m_strArchivePath).absolutePath();
}

QString KxArchiveUnpack::GetTempFolder() const
{
    return m_pTemp && m_pTemp->isValid() ? m_pTemp->path() : QString();
}

KxArchiveUnpack::ItemNames KxArchiveUnpack::CurrentItemNames(const KxArchiveItems& items)
{
    ItemNames names;
    for (int item = 0; item < KxArchiveItems::kItemCount; ++item) {
        if (items.IsOffered(item)) names[static_cast<std::size_t>(item)] = items.GetItem(item).path;
    }
    return names;
}

void KxArchiveUnpack::Sort(const ItemNames& itemNames)
{
    m_CollectionFiles = ItemNames{};
    m_OtherFiles.clear();
    const QString temp = GetTempFolder();
    if (!m_bUnpacked || temp.isEmpty()) return;
    if (m_nKind == 0) RenameProjectFiles(temp, m_strArchivePath);
    for (const QString& name : ArchivePlainFiles(temp)) {
        bool collection = false;
        for (std::size_t item = 0; item < itemNames.size() && !collection; ++item) {
            if (itemNames[item].isEmpty() || !m_CollectionFiles[item].isEmpty()) continue;
            if (!ArchiveSameFileName(QFileInfo(itemNames[item]).fileName(), name)) continue;
            m_CollectionFiles[item] = name;
            collection = true;
        }
        if (!collection) m_OtherFiles.append(name);
    }
}

int KxArchiveUnpack::RenameProjectFiles(const QString& folder, const QString& archivePath)
{
    const QDir dir(folder);
    // Name filters compare without regard to case.
    const QStringList found =
        dir.entryList(QStringList{QStringLiteral("*.KX")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    if (found.isEmpty()) return 0;
    const QString oldBase = QFileInfo(found.first()).completeBaseName();
    const QString newBase = QFileInfo(archivePath).completeBaseName();
    // The project is loaded as the archive's name with "KX": on a file system that tells letter cases apart,
    // "b.KX" from "B.KXZ" must become "B.KX" too. Its data files may differ from it in letter case.
    if (oldBase == newBase) return 0;
    int renamed = 0;
    for (const QString& name : ArchivePlainFiles(folder)) {
        const QFileInfo file(name);
        if (!ArchiveSameFileName(file.completeBaseName(), oldBase) || file.completeBaseName() == newBase) continue;
        const QString target = dir.filePath(newBase + QLatin1Char('.') + file.suffix());
        QFile::remove(target);
        if (QFile::rename(dir.filePath(name), target)) ++renamed;
    }
    return renamed;
}

bool KxArchiveUnpack::AskOverwrite(const QString& names, KxFeedback& feedback)
{
    if (names.isEmpty()) return true;
    return feedback.Ask(QString::fromLatin1(kxarchive::kModule), kxarchive::kLoadCaption, kxarchive::kQuestionPicture,
                        0, kxarchive::Text(kxarchive::kOverwriteQuestion), names) == 1;
}

bool KxArchiveUnpack::MoveFile(const QString& name, const QString& folder, const QString& targetName) const
{
    const QString placed = targetName.isEmpty() ? name : targetName;
    const QString source = QDir(GetTempFolder()).filePath(name);
    const QString target = QDir(folder).filePath(placed);
    if (QFileInfo(name).fileName() != name || QFileInfo(placed).fileName() != placed || !QFileInfo(source).isFile())
        return false;
    // rename replaces the target in one step: a file of that name is never removed before its successor is there.
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0) return true;
    if (errno != EXDEV) return false;
    // Another file system: a copy beside the target, renamed over it once complete.
    const QString beside = target + QStringLiteral(".kxtmp");
    QFile::remove(beside);
    if (!QFile::copy(source, beside) ||
        std::rename(QFile::encodeName(beside).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(beside);
        return false;
    }
    QFile::remove(source);
    return true;
}
