// KxDrawArchivePack: packing a drawing hand-over archive with its images, world files and data sets.

#include "document/KxDrawArchivePack.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxArchiveDialogLink.h"
#include "coorbase/KxCoorArchiveTexts.h"
#include "coorbase/KxWorldFile.h"
#include "drawing/KxDrawDesc.h"
#include "files/KxPathName.h"
#include "files/KxZip.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace
{
/// Compression level of the hand-over archive.
constexpr int kDrawPackLevel = 5;
/// Save type of DXF R12, whose archive holds the DXF file alone.
constexpr int kDrawPackDxfR12 = 4;

QString DrawPackModule()
{
    return QStringLiteral("DrawDoc");
}
} // namespace

// found and worldFiles run parallel to images: Create() and Report() read them with the same
// index, so each image must add one entry to both.
KxDrawArchivePack::Images KxDrawArchivePack::CollectImages(const std::vector<KxDrawSheet*>& sheets)
{
    Images result;
    for (KxDrawSheet* sheet : sheets) {
        // A null sheet counts as one without elements.
        for (tagDRAWDESC* e = sheet ? sheet->GetElements() : nullptr; e; e = e->pNext) {
            if (e->nType != kDrawImage) continue;
            const char16_t* text = KxDrawBase::GetPointersOfElement(e, nullptr);
            const QString path = text ? QString::fromUtf16(text) : QString();
            // Paths are compared as exact text, so two spellings of one file count as two images.
            if (!path.isEmpty() && !result.images.contains(path)) result.images.append(path);
        }
    }
    for (const QString& image : result.images) {
        // A folder of that name does not count as found.
        result.found.push_back(QFileInfo(image).isFile());
        if (!result.found.back()) ++result.missing;
        // Appended even when empty, which keeps the index in step with images.
        result.worldFiles.append(KxWorldFileOf(image));
        if (!result.worldFiles.back().isEmpty()) ++result.worldCount;
    }
    return result;
}

// The copies lie side by side under their bare file names, so files of the same name share one
// target path, and that path is returned once. The order of the input is kept.
std::vector<QString> KxDrawArchivePack::GatherFiles(const QStringList& files, const QString& tempFolder,
                                                    const QStringList& upperCase)
{
    std::vector<QString> gathered;
    const QDir folder(tempFolder);
    for (const QString& file : files) {
        const QString name = QFileInfo(file).fileName();
        const QString target = folder.filePath(upperCase.contains(file) ? name.toUpper() : name);
        // The drawing file is already in the temporary folder. Without this test the next step
        // would delete it before the copy.
        bool copied = QFileInfo(file).absoluteFilePath() == QFileInfo(target).absoluteFilePath();
        if (!copied) {
            // QFile::copy() does not overwrite, so a file left there earlier has to go first.
            QFile::remove(target);
            copied = QFile::copy(file, target);
        }
        if (copied && std::find(gathered.begin(), gathered.end(), target) == gathered.end()) gathered.push_back(target);
    }
    return gathered;
}

// The dialog runs before anything is collected or copied, so cancelling costs nothing. The report
// comes last and is written only for a packed archive.
int KxDrawArchivePack::Create(const QString& archivePath, const QString& drawingFile, const QString& tempFolder,
                              int fileType, const std::vector<KxDrawSheet*>& sheets, KxCoreServices& services,
                              KxFeedback& feedback)
{
    std::vector<QString> dataSets;
    KxArchiveDialogLink* link = KxArchiveDialogLink::Get();
    // Without an installed link the dialog is skipped and a drawing file is packed without data
    // sets.
    if (fileType == 1 && link && link->RunSaveArchive(archivePath, tempFolder, dataSets) != 1) return 0;
    Images images = CollectImages(sheets);
    // Emptied as a whole, so that the report counts no images and no world files either, and the
    // message on missing images does not appear.
    if (fileType == kDrawPackDxfR12) images = Images{};
    QStringList files{drawingFile};
    // Kept apart as well as added to files: GatherFiles() takes this list to know which names to
    // turn into upper case.
    QStringList worldFiles;
    for (qsizetype i = 0; i < images.images.size(); ++i) {
        // Missing images are left out of the archive but stay in images, from which the report
        // lists them.
        if (images.found[std::size_t(i)]) files.append(images.images[i]);
    }
    for (const QString& world : images.worldFiles) {
        if (!world.isEmpty()) worldFiles.append(world);
    }
    files.append(worldFiles);
    if (fileType == 1) {
        for (const QString& dataSet : dataSets)
            files.append(dataSet);
    }
    KxZip zip(archivePath);
    zip.SetFeedback(&feedback);
    if (!zip.Pack(tempFolder, GatherFiles(files, tempFolder, worldFiles), kDrawPackLevel)) {
        kxw::Trace(QStringLiteral("DrawDoc.CreateArchive: packing %s failed: %s"), archivePath, zip.GetLastError());
        return 0;
    }
    Report(archivePath, drawingFile, std::int64_t(sheets.size()), images, services, feedback);
    return 1;
}

// The message on missing images does not depend on the report writer; it appears even when the
// services supply none.
void KxDrawArchivePack::Report(const QString& archivePath, const QString& drawingFile, std::int64_t sheetCount,
                               const Images& images, KxCoreServices& services, KxFeedback& feedback)
{
    const auto imageCount = std::int64_t(images.images.size());
    if (images.missing > 0)
        feedback.Ask(DrawPackModule(), 0, kxcoorarchive::kInformationPicture, 0,
                     kxcoorarchive::Text(kxcoorarchive::kImagesMissing), imageCount, images.missing);
    KxReports* reports = services.GetReports(1);
    if (!reports) return;
    if (reports->LoadTemplate(QStringLiteral("Drawings.SaveForHandover"), 1) == 1) {
        reports->SetListValue(QStringLiteral("$DIR"), KxPathName(archivePath, 1, 0).GetName(-1, 1, 60));
        reports->SetListValue(QStringLiteral("$NAME"), QFileInfo(drawingFile).fileName());
        reports->SetListValue(QStringLiteral("$ARCHIVE"), QFileInfo(archivePath).fileName());
        reports->SetListValue(QStringLiteral("$DRWCOUNT"), kxw::Format(QStringLiteral("%Id"), sheetCount).trimmed());
        // The count covers all referenced images, and the missing ones are named in addition: with
        // 5 images of which 2 are missing, the text receives 5 and 2.
        const QString count = images.missing > 0 ? kxw::Format(kxcoorarchive::Text(kxcoorarchive::kImageCountMissing),
                                                               imageCount, images.missing)
                                                 : kxw::Format(QStringLiteral("%Id"), imageCount);
        reports->SetListValue(QStringLiteral("$IMGCOUNT"), count.trimmed());
        reports->SetListValue(QStringLiteral("$WLDCOUNT"),
                              kxw::Format(QStringLiteral("%Id"), images.worldCount).trimmed());
        reports->OutputList(1);
    }
    // The second report lists the single files and is dropped when there are no images.
    if (images.images.isEmpty() || reports->LoadTemplate(QStringLiteral("Drawings.SaveForHandover2"), 0) != 1) return;
    for (qsizetype i = 0; i < images.images.size(); ++i) {
        reports->SetListValue(QStringLiteral("$IMGNAME"), images.images[i]);
        // Each $IMGNAME gets its $IMGERR, empty if there is no error, so that the two lists stay
        // in step. Three images, one of them with a world file, give four rows.
        reports->SetListValue(QStringLiteral("$IMGERR"), images.found[std::size_t(i)]
                                                             ? QString()
                                                             : kxcoorarchive::Text(kxcoorarchive::kImageNotFound));
        if (images.worldFiles[i].isEmpty()) continue;
        // Upper case, as GatherFiles() names the packed copy.
        reports->SetListValue(QStringLiteral("$IMGNAME"), images.worldFiles[i].toUpper());
        reports->SetListValue(QStringLiteral("$IMGERR"), QString());
    }
    reports->OutputList(1);
}
