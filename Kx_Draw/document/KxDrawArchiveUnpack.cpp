// KxDrawArchiveUnpack: unpacking a drawing hand-over archive through the load-archive dialog.

#include "document/KxDrawArchiveUnpack.h"

#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDocOpenTexts.h"
#include "document/KxDrawFileNames.h"
#include "files/KxZip.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

KxDrawArchiveUnpack::KxDrawArchiveUnpack(const QString& archivePath) : m_archivePath(archivePath) {}

QString KxDrawArchiveUnpack::GetFolder() const
{
    return QFileInfo(m_archivePath).absolutePath();
}

// Notes the drawings in the archive's root before extracting, as FindDrawing() needs their names
// afterwards. Returns 0 when the root cannot be read or the extraction does not return 1.
int KxDrawArchiveUnpack::Unpack(KxFeedback& feedback)
{
    // A second call must not add to the names of the first.
    m_drawings.clear();
    KxZip zip(m_archivePath);
    zip.SetFeedback(&feedback);
    std::vector<KxZipInfo> items;
    if (!zip.GetRoot(items)) return 0;
    for (const KxZipInfo& item : items) {
        if (!item.m_bFolder && KxDrawFileNames::KindOf(item.m_Name) == KxDrawFileNames::kOpenDrawing &&
            !KxDrawFileNames::ExtensionOf(item.m_Name).isEmpty())
            m_drawings << item.m_Name;
    }
    return KxCoorBase::UnzipArchive(m_archivePath, 0, nullptr, feedback) == 1 ? 1 : 0;
}

// Tries the archive's own name with the preferred extension, then with the other one, then the
// drawings noted by Unpack(), which therefore has to run first. The first candidate that exists in
// the archive's folder wins; an empty result means none does.
QString KxDrawArchiveUnpack::FindDrawing(int saveMF) const
{
    const QString name = QFileInfo(m_archivePath).fileName();
    const QString preferred = KxDrawFileNames::DrawingExtension(saveMF);
    const QString other = KxDrawFileNames::DrawingExtension(saveMF == 1 ? 0 : 1);
    QStringList candidates{KxDrawFileNames::WithExtension(name, preferred),
                           KxDrawFileNames::WithExtension(name, other)};
    candidates << m_drawings;
    const QDir folder(GetFolder());
    for (const QString& candidate : candidates) {
        const QString path = folder.filePath(candidate);
        if (QFileInfo(path).isFile()) return path;
    }
    return QString();
}

// Deletes the archive only on the answer 1. The result 0 stands for a refusal as well as for a
// failed deletion.
int KxDrawArchiveUnpack::OfferDelete(KxFeedback& feedback) const
{
    if (feedback.Ask(QStringLiteral("DrawDoc"), 0, 1075, 0, kxdrawopen::kDeleteArchive, m_archivePath) != 1) return 0;
    return QFile::remove(m_archivePath) ? 1 : 0;
}
