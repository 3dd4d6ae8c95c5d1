#pragma once
// KxDrawArchiveUnpack: the loading side of a drawing hand-over archive (".MFZ", a zip archive with the drawing
// file, its images and data sets). The archive is unpacked through the load-archive dialog
// (KxCoorBase::UnzipArchive): the user chooses which plan files go into the archive's folder and which data
// collections are taken over; entries that would land outside, links and absolute paths refuse the whole archive
// before anything is written. The drawing file is then looked for beside the archive, with the extension the core
// setting SAVEMF prefers first, then the other one, then any drawing file the archive held. The archive itself is
// kept: it is deleted only after a successful load and only when the user agrees (OfferDelete).

#include <QString>
#include <QStringList>

class KxFeedback;

class KxDrawArchiveUnpack
{
public:
    explicit KxDrawArchiveUnpack(const QString& archivePath);

    /// Notes the drawing files of the archive and runs the load-archive dialog over it. 0 when the archive
    /// cannot be read, is refused or the user cancels; the archive stays in every case.
    int Unpack(KxFeedback& feedback);
    /// The drawing file in the archive's folder: the archive's base name with "M" or "MF" (the one `saveMF`
    /// gives first), else the first ".M" or ".MF" item of the archive; empty when none of them exists there.
    QString FindDrawing(int saveMF) const;
    /// Asks (string 12441) whether the archive is to be deleted now that its drawing was loaded; deletes it
    /// on "Ja". 1 when it was deleted.
    int OfferDelete(KxFeedback& feedback) const;

    QString GetArchivePath() const { return m_archivePath; }
    /// The folder the plan files are unpacked into: the archive's.
    QString GetFolder() const;

private:
    QString m_archivePath;
    QStringList m_drawings; ///< top-level ".M" and ".MF" items of the archive, in archive order
};
