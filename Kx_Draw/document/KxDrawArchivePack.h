#pragma once
// KxDrawArchivePack: packing a drawing hand-over archive (".MFZ" for a drawing file, ".ZIP" for a DXF file). The
// archive holds, flat and in this order: the drawing file written into the temporary folder, the existing raster
// images of the saved sheets with their world files (not for DXF R12), and for a drawing file the data-set files
// chosen in the hand-over dialog (KxArchiveDialogLink). Every file is copied into the temporary folder first; one
// that cannot be copied is left out without a message, missing images are reported. The reports
// "Drawings.SaveForHandover" and "Drawings.SaveForHandover2" describe the archive.
//
// Computations only: the hand-over dialog is reached through the installed link, messages go through the
// KxFeedback. UI thread only.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxCoreServices;
class KxDrawSheet;
class KxFeedback;

class KxDrawArchivePack
{
public:
    /// The raster images of the saved sheets and their world files.
    struct Images
    {
        QStringList images;       ///< referenced images in sheet and element order, each once
        std::vector<bool> found;  ///< per image: the file exists
        QStringList worldFiles;   ///< per image: its existing world file, empty when there is none
        std::int64_t missing = 0; ///< images that do not exist
        std::int64_t worldCount = 0;
    };

    /// The images of the sheets and the world files found for them.
    static Images CollectImages(const std::vector<KxDrawSheet*>& sheets);

    /// Packs the archive at `archivePath` from `drawingFile` (written into `tempFolder`) for save type `fileType`
    /// (1 drawing file, 2 to 4 DXF 2012, 2004, R12). For type 1 the hand-over dialog runs first; cancelling it
    /// packs nothing. 1 when the archive was written; the report writer of `services` then describes it.
    static int Create(const QString& archivePath, const QString& drawingFile, const QString& tempFolder, int fileType,
                      const std::vector<KxDrawSheet*>& sheets, KxCoreServices& services, KxFeedback& feedback);

private:
    /// Copies every file into the temporary folder (world files under their name in upper case); the copies.
    static std::vector<QString> GatherFiles(const QStringList& files, const QString& tempFolder,
                                            const QStringList& upperCase);
    static void Report(const QString& archivePath, const QString& drawingFile, std::int64_t sheetCount,
                       const Images& images, KxCoreServices& services, KxFeedback& feedback);
};
