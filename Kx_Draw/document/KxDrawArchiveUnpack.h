#pragma once
// KxDrawArchiveUnpack: the loading side of a drawing hand-over archive (".MFZ", a zip archive with the drawing
// file, its images and data sets). The archive is unpacked into the folder the user chose; a file of the same
// name that is there already is replaced only when the user says so (the archive's own question). The drawing
// file is then looked for in that folder, with the extension the core setting SAVEMF prefers first, then the
// other one, then any drawing file the archive held. The archive itself is kept: it is deleted only after a
// successful load and only when the user agrees (OfferDelete).

#include <QString>
#include <QStringList>

class KxFeedback;

class KxDrawArchiveUnpack
{
public:
    explicit KxDrawArchiveUnpack(const QString& archivePath) : m_archivePath(archivePath) {}

    /// Extracts every item into `folder` (made when missing). 0 when the archive cannot be read, an item
    /// fails or the user stops; the archive stays in every case.
    int Unpack(const QString& folder, KxFeedback& feedback);
    /// The drawing file unpacked into the folder of the last Unpack: the archive's base name with "M" or
    /// "MF" (the one `saveMF` gives first), else the first ".M" or ".MF" item of the archive; empty when
    /// none of them exists there.
    QString FindDrawing(int saveMF) const;
    /// Asks (string 12441) whether the archive is to be deleted now that its drawing was loaded; deletes it
    /// on "Ja". 1 when it was deleted.
    int OfferDelete(KxFeedback& feedback) const;

    QString GetArchivePath() const { return m_archivePath; }

private:
    QString m_archivePath;
    QString m_folder;       ///< the folder of the last Unpack
    QStringList m_drawings; ///< top-level ".M" and ".MF" items of the archive, in archive order
};
