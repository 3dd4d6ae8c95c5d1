// KxCoorPointFiles: writing point files anew, appending to them, and merging the project's points into them.
//
// A merge that changes the file's points writes the whole file again: the new content goes to a temporary file
// beside it that replaces the old one only when complete (KxFile), in the encoding the old file had. A file that
// exists but could not be read is never written anew, and the reference system a conversion needs is asked for
// before any file is opened.

#include "coorbase/KxCoorPointFiles.h"
#include "coorbase/KxLocalLinks.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBaseTexts.h"
#include "coorbase/KxCoorDatumChange.h"
#include "coorbase/KxCoorPointFileTexts.h"
#include "coorbase/KxCoorSelection.h"
#include "coorbase/KxPointTransfer.h"
#include "files/KxFileAPI.h"
#include "files/KxFullName.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "points/KxPointArray.h"
#include "api/KxDatum.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdType.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>
#include <cmath>

namespace
{
// Setting number of the encoding for files that are not rewritten from their old content.
constexpr unsigned kPointSaveEncodingSetting = 37;

/// Merge mode 1: completes the file's point from the project's; true when anything changed.
bool PointSaveComplete(tagPTITEM& filePoint, const tagPTITEM& own)
{
    // Only gaps are filled: a valid position or height of the file's point is kept even when the
    // project's differs.
    bool changed = false;
    const std::uint32_t position = KxPointArray::kPosition;
    if (!(filePoint.validity & position)) {
        if (own.validity & position) {
            filePoint.x = own.x;
            filePoint.y = own.y;
            filePoint.validity |= own.validity & position;
            changed = true;
        } else if (std::fabs(own.x) + std::fabs(own.y) > 1e-5 &&
                   std::fabs(filePoint.x) + std::fabs(filePoint.y) < 1e-5) {
            filePoint.x = own.x;
            filePoint.y = own.y;
            changed = true;
        }
    }
    if (!(filePoint.validity & KxPointArray::kHeight) && (own.validity & KxPointArray::kHeight)) {
        filePoint.z = own.z;
        filePoint.validity |= KxPointArray::kHeight;
        changed = true;
    }
    // Called whatever happened above, so object information is completed even when the coordinates
    // need nothing.
    if (KxObjectTypes::CompleteInfo(&filePoint.info, own.info)) changed = true;
    return changed;
}
} // namespace

// Tells two failures apart for SaveCoorFile: encoding stays -1 when the file could not be opened,
// while a false result with an encoding means that reading stopped part way.
bool KxCoorPointFiles::ReadMergeFile(const QString& path, unsigned type, KxPointArray& fileStore,
                                     const QString& ownFolder, const QString& fileFolder, int* encoding,
                                     KxFeedback& feedback)
{
    *encoding = -1;
    KxStdType* registry = m_reads.app->GetStdType();
    std::unique_ptr<KxStdFile> reader = registry->CreateStdFile(path, type, &fileStore, 0, feedback);
    if (!reader) return false;
    reader->SetFeedback(&feedback);
    if (!reader->Open(path, 1)) return false;
    *encoding = reader->GetDetectedEncoding();
    bool complete = true;
    for (std::int64_t record = 1;; ++record) {
        tagPTITEM item;
        if (reader->Read(item.name, &item.validity, record, &item.x, &item.y, &item.z, &item.info, nullptr) < 0) break;
        if (!(item.validity & 7)) continue;
        // Links are brought to the project's folder so that they compare with those of the
        // project's points; SaveCoorFile turns them back when it writes.
        if (ownFolder != fileFolder) KxLocalLinks::ReplaceLocalLinks(&item.info, fileFolder, ownFolder, *m_reads.app);
        if (fileStore.AddPoint(item.name, item.validity, item.x, item.y, item.z, &item.info, nullptr, -1, nullptr, 0) <
            0) {
            // An incomplete store must not replace the file, since the points not read would be
            // lost; the false result prevents the rewrite.
            complete = false;
            break;
        }
    }
    // Closed here because SaveCoorFile opens the same path for writing afterwards.
    reader->Close(0);
    return complete;
}

// Points are matched by name. If the file holds A and B and the project an equal A, a moved B and
// a new C, mode 2 marks A and B and replaces B in the file's store; C stays unmarked for
// WriteNewPoints. The file itself is not touched here.
bool KxCoorPointFiles::MergeIntoFileStore(KxPointArray& fileStore, int merge, int selectedOnly, bool* changed)
{
    KxPointArray* own = m_reads.points.get();
    const std::int64_t count = own->GetCount();
    for (std::int64_t i = 0; i < count; ++i) {
        if (selectedOnly && !m_parts.selection.IsSelPoint(i)) continue;
        tagPTITEM point;
        own->GetPoint(i, &point);
        std::int64_t range[2] = {0, 0};
        const std::int64_t found = fileStore.GetIndex(point.name, range);
        if (found < 0) continue;
        tagPTITEM filePoint;
        fileStore.GetPoint(found, &filePoint);
        // The file's point takes over user slots 0 and 1 before the comparison, and mode 1 puts it
        // back into the store with them.
        filePoint.userSlots[0] = point.userSlots[0];
        filePoint.userSlots[1] = point.userSlots[1];
        // Marked before the comparison: an equal point is already in the file too, and
        // WriteNewPoints would otherwise write it a second time.
        own->SetUserData(i, 1, 2);
        if (KxPointArray::IsEqual(&filePoint, &point, 1, 0)) continue;
        if (merge == 3) {
            // The file's point stays and the project's is added under the same name. The loop runs
            // over the project's store, so it does not meet the added points.
            if (fileStore.AddPoint(&point, -1, nullptr, 1) < 0) return false;
            *changed = true;
        } else if (merge == 2) {
            fileStore.Replace(found, &point, nullptr);
            *changed = true;
        } else if (PointSaveComplete(filePoint, point)) {
            fileStore.Replace(found, &filePoint, nullptr);
            *changed = true;
        }
    }
    return true;
}

// Serves every kind of save. For a new file or plain appending no point is marked, so all of them,
// or all selected ones, are written; after a merge only those whose names the file lacked.
bool KxCoorPointFiles::WriteNewPoints(KxStdFile& file, int selectedOnly, bool changed, unsigned mode, int wgs,
                                      int keepHeight, int useHeight, const QString& ownFolder,
                                      const QString& fileFolder)
{
    KxPointArray* own = m_reads.points.get();
    const std::int64_t count = own->GetCount();
    const bool sameFolder = ownFolder == fileFolder;
    // Looked up in advance so that no comment is written above an empty set of points.
    bool anyUnmarked = false;
    for (std::int64_t i = 0; i < count && !anyUnmarked; ++i)
        anyUnmarked = own->GetUserData(i, 2) == 0 && (!selectedOnly || m_parts.selection.IsSelPoint(i));
    if (!anyUnmarked) return true;
    QString comment = changed ? kxcoorpoints::Text(kxcoorpoints::kCommentAdded) : QString();
    if (mode == 1 || mode == 2) {
        if (!comment.isEmpty()) comment += u'\n';
        // The reference system can be used without a check because SaveCoorFile has required one
        // for every mode but 0.
        const QString system = wgs ? QStringLiteral("WGS") : m_reads.datum->GetInfo(1);
        comment += kxw::Format(
            kxcoorpoints::Text(mode == 1 ? kxcoorpoints::kCartesianComment : kxcoorpoints::kGeographicComment), system);
    }
    file.SetComment(comment, 1, 1);
    for (std::int64_t position = 0; position < count; ++position) {
        // The loop counts places in the name order, while marks and selection belong to the store
        // index; hence the translation before either is tested.
        const std::int64_t i = own->GetRealIndex(position, 0);
        if (own->GetUserData(i, 2) != 0 || (selectedOnly && !m_parts.selection.IsSelPoint(i))) continue;
        tagPTITEM item;
        if (own->GetPoint(i, item.name, &item.validity, &item.x, &item.y, &item.z, &item.info) != 1) continue;
        // Works on the copy in item, as the conversion below does, so the project's points keep
        // their links and coordinates.
        if (!sameFolder) KxLocalLinks::ReplaceLocalLinks(&item.info, ownFolder, fileFolder, *m_reads.app);
        const std::uint32_t validity = KxPointTransfer::TransPointSave(
            mode, m_reads.datum.get(), item.validity, &item.x, &item.y, &item.z, wgs, keepHeight, useHeight);
        // A point that cannot be converted is left out and does not make the save fail; only a
        // failed write does.
        if (!validity) continue;
        if (!file.Write(item.name, item.x, item.y, item.z, validity, &item.info, nullptr)) return false;
    }
    return true;
}

// Settles type, unique names and conversion first, then merges in memory, then opens the file. A
// rewrite writes the merged file points first and the new project points after them; otherwise
// only WriteNewPoints writes. User slot 2 of the project's store carries the marks between the
// steps and is cleared on every way out once it has been used.
int KxCoorPointFiles::SaveCoorFile(const QString& path, unsigned type, int merge, int selectedOnly, unsigned mode,
                                   int wgs, KxFeedback& feedback)
{
    if (path.isEmpty()) return 0;
    KxPointArray* own = m_reads.points.get();
    if (!own) return 1;
    KxCoreServices& core = *m_reads.app;
    KxStdType* registry = core.GetStdType();
    if (!registry) return 0;
    QString precisionMessage;
    // Only a notice: the save goes on whatever the precision check found.
    if (type == 0 && m_reads.notify && !m_calls.checkPrecision(&precisionMessage))
        feedback.Ask(kxcoorbase::kModule, kxcoorbase::kSaveHelp, 1055, 0, precisionMessage);
    const std::int64_t count = own->GetCount();
    if (count < 1) return 1;

    // This copy only gives the file object the points to be saved, for instance for its check of
    // names. The writing itself runs over the whole store and tests the selection, as the marks
    // are kept there.
    std::unique_ptr<KxPointArray> selection;
    if (selectedOnly) {
        selection = std::make_unique<KxPointArray>(1000, 0);
        for (std::int64_t i = 0; i < count; ++i) {
            tagPTITEM item;
            if (m_parts.selection.IsSelPoint(i) && own->GetPoint(i, &item)) selection->AddPoint(&item, -1, nullptr, 1);
        }
    }
    std::unique_ptr<KxStdFile> file =
        registry->CreateStdFile(path, type, selection ? selection.get() : own, 0, feedback);
    if (!file) return 0;
    file->SetFeedback(&feedback);
    // Names must be unique only if the file object asks for it; a refusal ends the save before the
    // file is touched.
    if (file->CheckUniquePointNames() == 1 && !m_calls.needUniquePointNames(feedback)) return 0;

    // The conversion the file asks for, and its reference system, before anything is read or written.
    int keepHeight = 1, useHeight = 1;
    if (file->HasTransParams()) mode = file->GetTransParams(&wgs, &keepHeight, &useHeight);
    if (mode != 0 && !m_parts.datums.NeedDatum(0, feedback)) return 0;

    // Marks left in the slot would make WriteNewPoints skip points, so it starts at 0.
    own->SetUserSlot(0, 2);
    const QString ownFolder = GetOwnPath();
    const QString fileFolder = QFileInfo(path).absolutePath();
    const bool sameFolder = ownFolder == fileFolder;

    KxPointArray fileStore(1000, 0);
    bool readComplete = false, changed = false, error = false;
    int detectedEncoding = -1;
    if (merge >= 1 && merge <= 3) {
        readComplete = ReadMergeFile(path, type, fileStore, ownFolder, fileFolder, &detectedEncoding, feedback);
        // A file that exists but cannot be read is not written anew: its points would be lost.
        if (detectedEncoding < 0 && KxFileAPI::IsExisting(path)) {
            own->SetUserSlot(0, 2);
            return 0;
        }
        // Merging needs the complete file. When adding a point fails, the save ends with the file
        // on disk unchanged.
        if (readComplete && !MergeIntoFileStore(fileStore, merge, selectedOnly, &changed)) {
            own->SetUserSlot(0, 2);
            return 0;
        }
    }

    // Mode 4 starts the file anew, 5 appends. Merge 2 on a missing file finds no encoding and
    // stays at 4; on an existing file in which nothing changed it becomes 5, and only the unmarked
    // points are added.
    int openMode = merge == 0 ? 5 : 4;
    if (merge >= 1 && merge <= 3 && detectedEncoding >= 0 && (!changed || !readComplete)) openMode = 5;
    // Both conditions are needed: without a change appending is enough, and a partly read store
    // must not replace the file.
    const bool rewrite = changed && readComplete;
    // The file object is not open yet and knows no name: the notice names the path.
    if (rewrite && m_reads.notify)
        feedback.Ask(kxcoorbase::kModule, 10560, 1050, 0, kxcoorpoints::Text(kxcoorpoints::kRebuilt),
                     KxFullName(path).GetName(60, 1));
    if (!file->Open(path, openMode)) {
        own->SetUserSlot(0, 2);
        return 1;
    }
    // A rewrite keeps the encoding found while reading; every other save takes it from the
    // settings.
    file->SetEncoding(rewrite && detectedEncoding >= 0 ? detectedEncoding : core.GetSetting(kPointSaveEncodingSetting));

    if (rewrite) {
        file->SetComment(
            kxcoorpoints::Text(merge == 1 ? kxcoorpoints::kCommentCompleted : kxcoorpoints::kCommentChanged), 1, 1);
        for (std::int64_t i = 0; i < fileStore.GetCount(); ++i) {
            tagPTITEM item;
            fileStore.GetPoint(i, &item);
            // Reverses the replacement made in ReadMergeFile, so the file's links again refer to
            // its own folder.
            if (!sameFolder) KxLocalLinks::ReplaceLocalLinks(&item.info, ownFolder, fileFolder, *m_reads.app);
            if (!file->Write(item.name, item.x, item.y, item.z, item.validity, &item.info, nullptr)) {
                error = true;
                break;
            }
        }
    }

    // Skipped after a failed write, since the new content is then not going to be used.
    if (!error &&
        !WriteNewPoints(*file, selectedOnly, changed, mode, wgs, keepHeight, useHeight, ownFolder, fileFolder))
        error = true;
    // A failed write keeps a rewritten file's new content from replacing the old one (KxFile).
    if (!file->Close(0)) error = true;
    // Clears the marks also after an error, so they do not stay behind in the project's store.
    own->SetUserSlot(0, 2);
    return error ? 0 : 1;
}
