// KxCoorLineFiles: line and vertex files of the project. A line file carries points and polylines (the points first,
// then per polyline a header, its vertex records and its arc records); a vertex file carries polylines as lists
// of point names of the project with arc markers whose radii are computed from the vertices.

#include "coorbase/KxCoorLineFiles.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBaseTexts.h"
#include "coorbase/KxCoorDatumChange.h"
#include "coorbase/KxCoorDisplay.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorLineFileTexts.h"
#include "coorbase/KxCoorLineTable.h"
#include "coorbase/KxCoorObjTypes.h"
#include "coorbase/KxCoorPointAccess.h"
#include "coorbase/KxCoorPointFiles.h"
#include "coorbase/KxCoorProjectUndo.h"
#include "coorbase/KxLocalLinks.h"
#include "coorbase/KxPointTransfer.h"
#include "coorbase/KxObjectTypePro.h"
#include "files/KxFileAPI.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdType.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxLargeMemory.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>

namespace
{
/// Core setting ENCODING: the encoding of written files.
constexpr unsigned kLineFilesEncodingSetting = 37;
/// Validity bits of the records of line and vertex files.
constexpr std::uint32_t kLineFilesHeaderBit = 0x20;
// Mask over the three low validity bits. A record with none of them set holds no coordinate and is
// passed over on loading and saving.
constexpr std::uint32_t kLineFilesCoordBits = 7;
/// Vertex-file arc records below this radius (m) are markers of a computed arc.
constexpr double kLineFilesMarkerRadius = 0.005;

/// True when the record name holds no character above the blank.
bool LineFilesBlankName(const char16_t* name)
{
    // The whole fixed width is checked, without stopping at a zero: names padded with zeros or
    // with blanks both count as blank, while a visible character behind a zero does not.
    for (int i = 0; i < KxStdFile::kNameLength; ++i) {
        if (name[i] > u' ') return false;
    }
    return true;
}

/// An arc record of a line file: validity 1 in the coordinate bits and a blank name.
bool LineFilesIsArcRecord(const char16_t* name, std::uint32_t validity)
{
    // Both tests are needed. A named point whose validity has 1 as its coordinate bits stays a
    // point, and a nameless record with validity 3 is not an arc, since 3 & 7 is 3.
    return (validity & kLineFilesCoordBits) == 1 && LineFilesBlankName(name);
}

/// The progress of the point pass: the percentage of `added` against a divisor that doubles whenever the
/// percentage passes 50, so that the bar never fills before the polylines start. False when cancelled.
bool LineFilesPointProgress(KxFeedback& progress, std::int64_t added, double* divisor)
{
    // With a divisor of 100000, 50000 points give exactly 50 and change nothing; 50100 points show
    // 50.1 and double the divisor, so that the next call, at 50200 points, shows 25.1.
    const double percent = 100.0 * static_cast<double>(added) / *divisor;
    if (percent > 50.0) *divisor *= 2.0;
    return progress.Progress(percent);
}
} // namespace

// ---- Loading a line file ------------------------------------------------------------------------------------------

KxCoorLineFiles::KxCoorLineFiles(State state, Parts parts, Calls calls)
    : m_state(state), m_parts(parts), m_calls(std::move(calls))
{
}

// Goes through the file twice: the first pass stores the points, the second builds the polylines
// from points that are by then in the store. A non-null `progress` marks the load of the project's
// own file; commands pass null and get no link to the progress bar. Returns 1 when the load went
// through and 0 when it was refused or cut short.
int KxCoorLineFiles::LoadLineFile(const QString& path, unsigned type, KxFeedback* progress, KxFeedback& feedback)
{
    KxPointArray* store = m_calls.pointArray();
    // The size is compared with half a byte, so an empty file ends here, before the view is locked
    // or the store is touched.
    if (!store || path.isEmpty() || KxFileAPI::SizeOf(path) < 0.5) return 0;
    // The project file names its project itself (and may hand over a temporary path).
    if (!progress) m_calls.setNameExt(path, 0, 1);
    KxStdType* registry = m_state.app->GetStdType();
    if (!registry) return 0;
    std::unique_ptr<KxStdFile> file = registry->CreateStdFile(path, type, store, 1, feedback);
    if (!file) return 0;
    file->SetFeedback(&feedback);
    if (!file->Open(path, 1)) return 0;

    // The setting chooses between two ways of adding points. Zero brackets the point pass with
    // InitFastLoad and FinishFastLoad and uses the plain AddPoint; non-zero adds through the
    // AddPoint that takes a decision mode.
    const int unique = m_state.app->GetSetting(KxCoreServices::kUnique);
    kxw::Trace(QStringLiteral("KxCoorBase::LoadLineFile() - m_pApp->GetSetting(INI_UNIQUE)=%d)"), unique);
    if (!unique) store->InitFastLoad();
    // From here to the matching lockView(0) there is no return. A failure clears loadFlag instead,
    // so that the fast load is finished, the sum report ended, the file closed and the view
    // unlocked in all cases. A new exit in between would have to do the same.
    m_calls.lockView(1);
    KxReports* reports = m_state.app->GetReports(1);
    if (reports) reports->StartSumReport();

    int loadFlag = 1;
    LineFileConversion conversion;
    if (file->HasTransParams())
        conversion.mode = file->GetTransParams(&conversion.wgs, &conversion.keepHeight, &conversion.useHeight);
    if (conversion.mode != 0 && !m_parts.datums.NeedDatum(0, feedback)) loadFlag = 0;
    // Links are rewritten into this database's own folder; the project file's loader reads from that folder.
    conversion.ownFolder = m_parts.pointFiles.GetOwnPath();
    conversion.fileFolder = QFileInfo(path).absolutePath();
    conversion.rewriteLinks = !progress && conversion.ownFolder != conversion.fileFolder;

    LineFileScan scan;
    // Native formats read each record on its own: the second pass takes the polyline records from the first.
    scan.keepItems = file->IsNativeFile();
    std::int64_t added = 0;
    if (loadFlag) {
        // The project's own file is loaded without the range question: its points were accepted before.
        const int acceptedRange = m_state.acceptRange;
        // The flag is shared state and is put back right after the pass, whatever its result, so a
        // change made to it while the points load does not outlast the pass.
        if (progress) m_state.acceptRange = 1;
        added = LoadLineFilePoints(*file, conversion, unique, progress, feedback, &scan, &loadFlag);
        m_state.acceptRange = acceptedRange;
    }
    kxw::Trace(QStringLiteral("KxCoorBase::LoadLineFile() - PtAdd=%Id"), added);
    kxw::Trace(QStringLiteral("KxCoorBase::LoadLineFile() - Before m_pPtArray->FinishFastLoad()"));
    if (!unique) {
        // Runs for a failed pass too, because InitFastLoad was called, and must come before the
        // polylines, whose vertices are looked up in the store.
        store->FinishFastLoad(feedback);
        kxw::Trace(QStringLiteral("KxCoorBase::LoadLineFile() - After m_pPtArray->FinishFastLoad()"));
    }
    m_parts.objTypes.UpdateObjTypePointers();

    // Polylines need points: a file with headers of which no point was accepted builds none.
    if (scan.lineCount > 0 && added > 0 && loadFlag) LoadLineFileLines(*file, conversion, scan, progress, &loadFlag);
    // Swapping with an empty vector gives the memory back at once, where clear() would keep the
    // capacity through the checks that follow.
    std::vector<LineFileItem>().swap(scan.items);
    std::vector<tag_OBJINFO>().swap(scan.headerInfos);

    if (reports) {
        // The count is read before the sum report is ended. The 2 is the same value that the point
        // pass hands to WriteError for a rejected record; without such errors an empty text is
        // passed.
        const bool errors = reports->GetSumCount(2) > 0;
        reports->EndSumReport(errors ? kxlinefiles::Text(kxlinefiles::kLoadErrors) : QString());
    }
    kxw::Trace(QStringLiteral("KxCoorBase::LoadLineFile() - Loading lines done"));
    std::vector<std::int64_t> removed;
    // The check fills `removed`, which UpdateAllLines needs afterwards, so the two cannot change
    // places. The percentages 90 and 95 carry on from the polyline pass, which reports from 50 up
    // to below 90.
    store->CheckAfterLoad(1, -1, &removed, kxlinefiles::kLoadPointsTitle, progress ? *progress : feedback, 90.0,
                          5.0);
    file->Close();
    kxw::Trace(QStringLiteral("KxCoorBase::LoadLineFile() - Count of arrRemoved=%Id"),
               static_cast<std::int64_t>(removed.size()));
    m_parts.lines.UpdateAllLines(&removed, progress, 95.0, 5.0);
    m_calls.lockView(0);
    m_parts.undo.SetModifiedL(1);
    file.reset();
    // A failed load leaves here, after the clean-up and after the project was marked as modified,
    // because points may have been stored before it stopped.
    if (!loadFlag) return 0;
    KxRect extent;
    m_parts.display.GetMinMaxBox(&extent, 1, 1, 0);
    return 1;
}

// Reads records from 1 upwards until the file gives a negative result, stores the points and
// returns how many were added. From the first header on it also keeps the records for the polyline
// pass when scan->keepItems is set. It clears *loadFlag when the whole load has to count as
// failed; ending the loop alone does not do that.
std::int64_t KxCoorLineFiles::LoadLineFilePoints(KxStdFile& file, const LineFileConversion& conversion, int unique,
                                                 KxFeedback* progress, KxFeedback& feedback, LineFileScan* scan,
                                                 int* loadFlag)
{
    KxReports* reports = m_state.app->GetReports(1);
    KxPointArray* store = m_state.points.get();
    int decisionMode = 10;
    double divisor = 100000.0;
    std::int64_t added = 0;
    // The presentation entry of each object type met, as GetObjTypeIndex finds it: the entries only grow during
    // the pass and the first one of a code stays the first, so a type's entry is looked up once.
    std::unordered_map<KxObjectType*, std::int64_t> entries;
    KxCoorRecord point;
    for (std::int64_t record = 1;; ++record) {
        // Comparing the number of reports before and after the read shows whether this very record
        // caused a message. Such records are read again in the second pass, so that their messages
        // come as they would in a full second reading.
        const std::int64_t reportsBefore = file.GetNumberErrorReports();
        if (file.ReadRecord(record, point) < 0) {
            // Set at the end of the file and nowhere else. Every other way out of the loop leaves
            // it false, and the second pass then reads the file from record 1 instead of using the
            // kept records.
            scan->complete = true;
            break;
        }
        const bool reported = file.GetNumberErrorReports() != reportsBefore;
        const bool header = (point.validity & kLineFilesHeaderBit) != 0;
        if (scan->firstHeader == 0 && reported) scan->reported.push_back(record);
        // Must come before the keeping step, so that the header itself becomes item 0 and item k
        // stands for record firstHeader + k.
        if (scan->firstHeader == 0 && header) StartLineFileItems(record, file.GetLineCountOfFile(), scan);
        // The record is kept before conversion, range check and link rewriting, since
        // LoadLineFileRecord converts coordinates and rewrites links itself. Kept any later, a
        // vertex would be converted twice.
        if (scan->firstHeader != 0 && scan->keepItems) KeepLineFileItem(point, reported, scan);
        if (header) {
            ++scan->lineCount;
            continue;
        }
        // Records without coordinates and arc records are no points. Behind a header they have
        // already been kept, so the polyline pass still sees them.
        if (!(point.validity & kLineFilesCoordBits) || LineFilesIsArcRecord(point.name, point.validity)) continue;
        unsigned messageId = kxlinefiles::kTransformFailed;
        // Converts the coordinates in place and returns the validity that is left. A result of 0
        // means rejected: the record is reported with file name and record number and skipped, and
        // the pass goes on.
        point.validity =
            KxPointTransfer::TransPointLoad(conversion.mode, m_state.datum.get(), point.validity, &point.x, &point.y,
                                             &point.z, conversion.wgs, conversion.keepHeight, conversion.useHeight,
                                             &messageId);
        if (!point.validity) {
            if (reports)
                reports->WriteError(2, kxcoorbase::kModule, kxlinefiles::Text(messageId), file.GetFileName(), record);
            continue;
        }
        if (!m_parts.access.CheckPoint(point.name, &point.x, &point.y, &point.z, point.validity, 1, feedback)) {
            // Commands end the pass and keep what was loaded; the project's own file must not lose points.
            if (progress) *loadFlag = 0;
            // In a command loadFlag stays 1 here, so the polylines are still built from the points
            // stored so far; scan->complete is false, which makes that pass read the file anew.
            break;
        }
        // The index itself is not used here. A negative one means that the object type has no
        // entry, and the load fails.
        const std::int64_t entry = LineFilesEntryOf(point.info, entries);
        if (entry < 0) {
            *loadFlag = 0;
            break;
        }
        if (conversion.rewriteLinks)
            KxLocalLinks::ReplaceLocalLinks(&point.info, conversion.fileFolder, conversion.ownFolder, *m_state.app);
        // Both calls return the index of the point in the store, and a negative one ends the load
        // as failed.
        const std::int64_t index =
            unique ? store->AddPoint(point, -1, &decisionMode, 0) : store->AddPoint(point);
        if (index < 0) {
            *loadFlag = 0;
            break;
        }
        // The last item belongs to this very record, as it was kept in the same turn of the loop.
        // With the index noted, the polyline pass can often do without a lookup by name. Points
        // ahead of the first header have no item, and records that were skipped keep -1.
        if (scan->firstHeader != 0 && scan->keepItems) scan->items.back().point = index;
        ++added;
        if (progress && added % 100 == 0 && !LineFilesPointProgress(*progress, added, &divisor)) {
            *loadFlag = 0;
            break;
        }
    }
    return added;
}

// Returns the record at which the second pass starts. With the first header at 501 and reports at
// records 12 and 40, it reads just these two again and returns 501. When the first pass did not
// reach the end, found no header or the format is not native, it returns 1, the start of the file.
std::int64_t KxCoorLineFiles::SkipLineFilePoints(KxStdFile& file, const LineFileScan& scan)
{
    // Only the native formats read each record on its own, so that reading it again repeats just its messages.
    if (!scan.complete || scan.firstHeader < 1 || !file.IsNativeFile()) return 1;
    char16_t name[KxStdFile::kNameLength + 1] = {};
    for (const std::int64_t record : scan.reported) {
        std::uint32_t validity = 0;
        double x = 0.0, y = 0.0, z = 0.0;
        tag_OBJINFO info;
        // The values read are dropped; the call is made for the messages it writes.
        file.Read(name, &validity, record, &x, &y, &z, &info, nullptr);
    }
    return scan.firstHeader;
}

// Looks up the presentation entry of an object type once per map and then answers from the map,
// which spares the search for files with many records of few types. The map belongs to the caller
// and lives for one pass.
std::int64_t KxCoorLineFiles::LineFilesEntryOf(const tag_OBJINFO& info,
                                               std::unordered_map<KxObjectType*, std::int64_t>& entries)
{
    KxObjectType* type = info.pObjType;
    // Without a type pointer there is no key for the map, so the full lookup runs each time.
    if (!type) return m_parts.objTypes.GetObjTypeIndex(&info);
    const auto known = entries.find(type);
    // A negative result is stored as well, and the callers test for it.
    if (known == entries.end()) return entries.emplace(type, m_parts.objTypes.GetObjTypeIndex(&info)).first->second;
    // The lookup also points the entry at the type met last.
    KxObjectTypePro* entry = m_parts.objTypes.GetObjType(known->second);
    // Two type objects can share an entry. If A and then B both gave entry 3, the entry holds B;
    // when A comes again the map answers 3, and the entry has to be set back to A as a real lookup
    // would do.
    if (entry && entry->GetObjectType() != type) entry->SetObjectType(type);
    return known->second;
}

void KxCoorLineFiles::StartLineFileItems(std::int64_t record, std::int64_t fileLines, LineFileScan* scan)
{
    // A value other than 0 also serves the point pass as the sign that the polyline part has
    // begun.
    scan->firstHeader = record;
    if (!scan->keepItems) return;
    // With 1000 lines in the file and the first header at record 401, room for 600 items is
    // reserved. The maximum with 0 covers a line count below the record number, which would
    // otherwise turn into a huge unsigned size. The figure is a forecast: the vector still grows
    // if more records follow.
    scan->items.reserve(static_cast<std::size_t>(std::max<std::int64_t>(fileLines - record + 1, 0)));
    // Has to follow the reservation, because it needs the address and size of the block that the
    // items will fill.
    KxLargeMemory::Advise(scan->items.data(), scan->items.capacity() * sizeof(LineFileItem));
}

// Stores one record in compact form. The large tag_OBJINFO is kept for headers alone, in a list of
// its own, and item.info tells the cases apart: an index into that list, kNoLineFileInfo for other
// records, or kRereadLineFileItem when the file has to be read again.
void KxCoorLineFiles::KeepLineFileItem(const KxCoorRecord& record, bool reread, LineFileScan* scan)
{
    LineFileItem& item = scan->items.emplace_back();
    // Copies the fixed width without a terminator; the polyline pass copies it back into a zeroed
    // buffer that is one character longer.
    std::copy_n(record.name, KxStdFile::kNameLength, item.name);
    item.x = record.x;
    item.y = record.y;
    item.z = record.z;
    // Stays -1 unless the point pass stores this record as a point and enters its index.
    item.point = -1;
    item.validity = record.validity;
    item.info = reread ? kRereadLineFileItem : kNoLineFileInfo;
    if (reread || !(record.validity & kLineFilesHeaderBit)) return;
    item.info = static_cast<std::int32_t>(scan->headerInfos.size());
    scan->headerInfos.push_back(record.info);
}

// Builds the polylines, from the kept records where these stand for the file and otherwise by
// reading it again. Both ways hand one record after the other to LoadLineFileRecord, and `build`
// carries the state from record to record.
void KxCoorLineFiles::LoadLineFileLines(KxStdFile& file, const LineFileConversion& conversion, const LineFileScan& scan,
                                        KxFeedback* progress, int* loadFlag)
{
    LineFileBuild build;
    build.lineCount = scan.lineCount;
    char16_t name[KxStdFile::kNameLength + 1] = {};
    // Result 0 means the end of the file, 1 go on and -1 give up, which fails the load. The point
    // index is passed as -1, so the vertex is looked up by name.
    const auto readRecord = [&](std::int64_t record) {
        std::uint32_t validity = 0;
        double x = 0.0, y = 0.0, z = 0.0;
        tag_OBJINFO info;
        if (file.Read(name, &validity, record, &x, &y, &z, &info, nullptr) < 0) return 0;
        name[KxStdFile::kNameLength] = 0;
        return LoadLineFileRecord(name, validity, x, y, z, -1, info, conversion, progress, build) ? 1 : -1;
    };
    // Called even when the kept records are used, because it repeats the messages of the records
    // ahead of the first header before those of the polyline part.
    const std::int64_t first = SkipLineFilePoints(file, scan);
    // The kept records stand for the file only when the point pass read it to its end.
    if (scan.keepItems && scan.complete && first == scan.firstHeader) {
        // Asked once for the whole replay. With equal names in the store, the index noted in the
        // point pass is not taken as the vertex, and the lookup decides.
        build.uniqueNames = m_state.points->GetMultipleNames(nullptr) == 0;
        const tag_OBJINFO noInfo;
        for (std::size_t k = 0; k < scan.items.size(); ++k) {
            const LineFileItem& item = scan.items[k];
            int result = 1;
            if (item.info == kRereadLineFileItem) {
                // Item k is record firstHeader + k: with the first header at 401, item 7 is read
                // again as record 408.
                result = readRecord(scan.firstHeader + static_cast<std::int64_t>(k));
            } else {
                std::copy_n(item.name, KxStdFile::kNameLength, name);
                // The special value for rereading was handled above, so a negative value here
                // means a record without object information.
                const tag_OBJINFO& info =
                    item.info < 0 ? noInfo : scan.headerInfos[static_cast<std::size_t>(item.info)];
                result = LoadLineFileRecord(name, item.validity, item.x, item.y, item.z, item.point, info, conversion,
                                            progress, build) ? 1 : -1;
            }
            if (result == 0) break;
            if (result < 0) {
                *loadFlag = 0;
                return;
            }
        }
    } else {
        // Points ahead of the first header go through here once more without effect, since no
        // polyline is being built yet.
        for (std::int64_t record = first;; ++record) {
            const int result = readRecord(record);
            if (result == 0) break;
            if (result < 0) {
                *loadFlag = 0;
                return;
            }
        }
    }
    // A header ends the polyline before it; the last polyline has no header after it and is ended
    // here.
    if (build.building) m_parts.lines.EndLine(1);
}

// Handles one record of the second pass: a header ends the open polyline and starts the next, an
// arc record adds a radius, another record with validity adds a vertex. False gives up the whole
// pass; a record that is merely skipped returns true.
bool KxCoorLineFiles::LoadLineFileRecord(const char16_t* name, std::uint32_t validity, double x, double y, double z,
                                         std::int64_t point, const tag_OBJINFO& info,
                                         const LineFileConversion& conversion, KxFeedback* progress,
                                         LineFileBuild& build)
{
    if (validity & kLineFilesHeaderBit) {
        if (build.building) m_parts.lines.EndLine(1);
        // Reset before the new start is tried, so that a failed StartLine does not leave the state
        // of the previous polyline behind.
        build.building = false;
        // A copy, because the links are rewritten in it and the kept information is const.
        tag_OBJINFO code = info;
        const std::int64_t entry = LineFilesEntryOf(code, build.entries);
        if (conversion.rewriteLinks)
            KxLocalLinks::ReplaceLocalLinks(&code, conversion.fileFolder, conversion.ownFolder, *m_state.app);
        const QString lineName = QString::fromUtf16(name, KxStdFile::kNameLength);
        if (entry < 0 || !m_parts.lines.StartLine(static_cast<int>(entry), &lineName, code.attributes)) return false;
        build.building = true;
        // `header` counts the headers before this one: with four polylines the bar shows 50, 60,
        // 70 and 80. lineCount comes from the point pass and is above 0 here.
        if (progress && !progress->Progress(50.0 + 40.0 * static_cast<double>(build.header) / build.lineCount))
            return false;
        ++build.header;
        return true;
    }
    if (!build.building || validity == 0) return true;
    // An arc record carries the radius in x and a flag in y. With x = 25 and y = 1 or -1 the call
    // is AddLineRadius(25, 1); with y = 0 the flag is 0.
    if (LineFilesIsArcRecord(name, validity)) return m_parts.lines.AddLineRadius(x, std::fabs(y) > 0.5 ? 1u : 0u) != 0;
    unsigned messageId = 0;
    // The vertex gets the same conversion as its point did in the first pass, so that the
    // positions can be compared. The message id is not used here; rejected records are reported by
    // the point pass.
    const std::uint32_t converted =
        KxPointTransfer::TransPointLoad(conversion.mode, m_state.datum.get(), validity, &x, &y, &z, conversion.wgs,
                                         conversion.keepHeight, conversion.useHeight, &messageId);
    if (!m_state.line) return false;
    const std::int64_t index = LineFileVertexPoint(name, x, y, z, converted, point, build);
    // A vertex for which no point is found is left out and the polyline goes on; only a failing
    // ContinueLine gives up.
    return index < 0 || m_parts.lines.ContinueLine(index) != 0;
}

// Finds the store index of a vertex, or a negative value. The index noted in the point pass serves
// as a short cut when names are unique; otherwise the store is searched by name, and by position
// too where there is one.
std::int64_t KxCoorLineFiles::LineFileVertexPoint(const char16_t* name, double x, double y, double z,
                                                  std::uint32_t validity, std::int64_t point,
                                                  const LineFileBuild& build)
{
    KxPointArray* store = m_state.line->GetPointArray();
    if (!store) return -1;
    // Name and position of the stored point are compared before its index is used. If the name
    // differs, the code falls through to the ordinary lookup.
    if (point >= 0 && build.uniqueNames) {
        char16_t stored[KxPointArray::kNameLength + 1] = {};
        store->GetPoint(point, stored);
        double storedX = 0.0, storedY = 0.0, storedZ = 0.0;
        const std::uint32_t storedValidity = store->GetPoint(point, &storedX, &storedY, &storedZ);
        // The only point of the name: the lookup finds it, and checks its position as here.
        if (std::equal(name, name + KxStdFile::kNameLength, stored)) {
            // Without either of the two low validity bits there is no position to compare, and the
            // name alone decides.
            if (!(validity & 3u)) return point;
            return KxPointArray::IsEqualPos(storedX, storedY, storedZ, storedValidity, x, y, z, validity) ? point : -1;
        }
    }
    // A validity of 7 searches by name and position; a validity of 4, or 0 after a rejected
    // conversion, searches by name alone.
    return (validity & 3u) ? store->GetIndex(name, x, y, z, validity) : store->GetIndex(name, nullptr);
}

// ---- Saving a line file -------------------------------------------------------------------------------------------

int KxCoorLineFiles::SaveLineFile(const QString& path, unsigned type, int openMode, int selectedLines,
                                  int selectedPoints, int transMode, int wgs, KxFeedback* progress,
                                  KxFeedback& feedback)
{
    if (!progress) m_calls.setNameExt(path, 0, 1);
    KxStdType* registry = m_state.app->GetStdType();
    if (!registry) return 0;
    KxPointArray* store = m_state.points.get();
    // A project without points has nothing to write. This counts as success, and no file is
    // created or emptied.
    if (!store || store->GetCount() < 1) return 1;
    std::unique_ptr<KxStdFile> file = registry->CreateStdFile(path, type, store, 1, feedback);
    if (!file) return 0;
    file->SetFeedback(&feedback);
    if (file->CheckUniquePointNames() == 1 && !m_calls.needUniquePointNames(feedback)) return 0;
    QString message;
    // The answer is not used: the message informs, and saving goes on.
    if (type == 6 && m_state.notify && !m_calls.checkPrecision(&message))
        feedback.Ask(kxcoorbase::kModule, kxlinefiles::kSaveHelp, 1055, 0, message);
    if (!file->CanHandleArcsInLines()) {
        // Counts the arcs of the polylines that will be written, so a selection without arcs
        // raises no question. Any answer other than 1 stops the save before the file is opened.
        std::int64_t arcs = 0;
        for (KxCoorLine* line : m_state.lines) {
            if (!selectedLines || line->IsSelected()) arcs += line->GetArcCount();
        }
        if (arcs > 0 && feedback.Ask(kxcoorbase::kModule, kxlinefiles::kSaveHelp, 1090, 0,
                                     kxlinefiles::Text(kxlinefiles::kArcsLost)) != 1)
            return 0;
    }

    // Without the reference system a conversion needs, an existing file is not opened anew (emptied) at all.
    if (transMode != 0 && !m_parts.datums.NeedDatum(0, feedback)) return 0;
    // Sets marks in user slot 2 of the store, which SaveLineFilePoints reads. Every exit from here
    // on has to clear the slot again, as the three below do.
    MarkLineVertexPoints();
    file->SetEncoding(m_state.app->GetSetting(kLineFilesEncodingSetting));
    // Written in one go: the records reach the disk in blocks.
    file->SetWriteBuffered(true);
    if (!file->Open(path, openMode)) {
        store->SetUserSlot(0, 2);
        // Inside the project file a file that cannot be opened fails the save; an export leaves it to the
        // file layer's message.
        return progress ? 0 : 1;
    }
    LineFileConversion conversion;
    conversion.mode = static_cast<unsigned>(transMode);
    conversion.wgs = wgs;
    // Parameters held by the file itself replace those of the caller. The mode can thereby change
    // from 0 to a conversion, which is why the datum is asked for a second time.
    if (file->HasTransParams())
        conversion.mode = file->GetTransParams(&conversion.wgs, &conversion.keepHeight, &conversion.useHeight);
    if (conversion.mode != 0 && !m_parts.datums.NeedDatum(0, feedback)) {
        file->Close(0);
        store->SetUserSlot(0, 2);
        return 0;
    }
    // Links are rewritten from this database's own folder (not the active project's) into the file's.
    conversion.ownFolder = m_parts.pointFiles.GetOwnPath();
    conversion.fileFolder = QFileInfo(path).absolutePath();
    // Unlike in loading, the project's own file is included: its links are rewritten too when the
    // folders differ.
    conversion.rewriteLinks = conversion.ownFolder != conversion.fileFolder;
    bool ok = file->SetComment(QString(), 1, 1) != 0;
    // Only selected polylines without selected points means no separate points at all. With both
    // flags 0 all unmarked points are written, and with selectedPoints set the selected ones among
    // them.
    if (ok && !(selectedLines && !selectedPoints))
        ok = SaveLineFilePoints(*file, conversion, selectedPoints, progress);
    if (ok) {
        std::int64_t count = 0;
        // `order` holds indexes into m_state.lines, so the polylines are written in sorted order
        // while the list itself stays as it is.
        const std::unique_ptr<std::int64_t[]> order = m_parts.lines.SortLines(&count);
        for (std::int64_t k = 0; k < count && ok; ++k) {
            KxCoorLine* line = m_state.lines[static_cast<std::size_t>(order[k])];
            if (selectedLines && !line->IsSelected()) continue;
            ok = line->SaveInLfile(file.get(), 0, conversion.mode, m_state.datum.get(), conversion.wgs,
                                   conversion.keepHeight, conversion.useHeight, conversion.rewriteLinks ? 0 : 1,
                                   conversion.fileFolder, conversion.ownFolder, progress ? 1 : 0) != 0;
            // The points take the first half of the bar and the polylines the second: k = 3 of 12
            // shows 62.5. A cancel makes the save fail.
            if (ok && progress) ok = progress->Progress(50.0 + 50.0 * static_cast<double>(k) / count);
        }
    }
    // The file is closed after a failure as well. Otherwise the result of closing is the result of
    // the save, as buffered records may still have to be written then.
    const int closed = file->Close(0);
    store->SetUserSlot(0, 2);
    return ok ? closed : 0;
}

// Marks the points that are vertices of polylines, so that the point part of the file leaves them
// out; they belong to the vertex records of their polylines.
void KxCoorLineFiles::MarkLineVertexPoints()
{
    KxPointArray* store = m_state.points.get();
    // Old marks are cleared first, or points marked earlier would be missing from the file.
    store->SetUserSlot(0, 2);
    const std::int64_t count = store->GetCount();
    for (const KxCoorLine* line : m_state.lines) {
        for (std::int64_t i = 0; i < line->GetCountInArray(); ++i) {
            const std::int64_t value = line->GetValueInArray(i);
            // The array of a polyline also holds entries that are not point indexes; negative
            // values and values beyond the store are passed over.
            if (value >= 0 && value < count) store->SetUserData(value, 1, 2);
        }
    }
}

// Writes the points that are not marked as vertices, and returns false on a cancel or a failed
// write. Coordinates are converted in local copies, so the store keeps its own values.
bool KxCoorLineFiles::SaveLineFilePoints(KxStdFile& file, const LineFileConversion& conversion, int selectedPoints,
                                         KxFeedback* progress)
{
    KxPointArray* store = m_state.points.get();
    const std::int64_t count = store->GetCount();
    char16_t name[KxPointArray::kNameLength + 1] = {};
    for (std::int64_t i = 0; i < count; ++i) {
        if (progress && i > 0 && i % 100 == 0 && !progress->Progress(50.0 * static_cast<double>(i) / count))
            return false;
        // `i` is a place in the order of the store, `index` the point found there. Marks and
        // selection belong to the index, so `i` must not be used for them.
        const std::int64_t index = store->GetRealIndex(static_cast<std::uint64_t>(i), 0);
        if (store->GetUserData(index, 2) || (selectedPoints && !store->IsSelPoint(index))) continue;
        std::uint32_t validity = 0;
        double x = 0.0, y = 0.0, z = 0.0;
        tag_OBJINFO info;
        if (store->GetPoint(index, name, &validity, &x, &y, &z, &info) != 1) continue;
        // A point without any coordinate would be skipped by every reader: it is not written.
        if (!(validity & kLineFilesCoordBits)) continue;
        if (conversion.rewriteLinks) {
            KxLocalLinks::ReplaceLocalLinks(&info, conversion.ownFolder, conversion.fileFolder, *m_state.app);
            // The project file's writer keeps the project's links fitting the folder of its file.
            if (progress) store->SetPointCode(index, &info);
        }
        validity = KxPointTransfer::TransPointSave(conversion.mode, m_state.datum.get(), validity, &x, &y, &z,
                                                    conversion.wgs, conversion.keepHeight, conversion.useHeight);
        // A point the conversion rejects is left out without ending the save, whereas a failed
        // write does end it.
        if (!validity) continue;
        if (!file.Write(name, x, y, z, validity, &info, nullptr)) return false;
    }
    return true;
}

// ---- Vertex files -------------------------------------------------------------------------------------------------

int KxCoorLineFiles::LoadVertexFile(const QString& path, unsigned type, KxFeedback& feedback)
{
    KxPointArray* store = m_calls.pointArray();
    if (!store || store->GetCount() < 1) return 0;
    // Vertex files name points: the names must be unique.
    if (!m_calls.needUniquePointNames(feedback)) return 0;
    KxStdType* registry = m_state.app->GetStdType();
    if (!registry || path.isEmpty()) return 0;
    m_calls.setNameExt(path, 0, 1);
    if (KxFileAPI::SizeOf(path) < 0.5) return 0;
    std::unique_ptr<KxStdFile> file = registry->CreateStdFile(path, type, store, 0, feedback);
    if (!file) return 0;
    file->SetFeedback(&feedback);
    if (!file->Open(path, 1)) return 1;
    // The names are checked in a reading pass of their own before the undo data is given up, so a
    // refused file leaves project and undo as they were.
    if (!CheckVertexFileNames(*file, feedback) || !m_calls.clearUndo(feedback)) {
        file->Close();
        return 0;
    }

    m_calls.lockView(1);
    // Positions of the vertices after which a computed arc starts. They are collected first,
    // because a radius can depend on vertices that come later in the file.
    KxUIntArray markers;
    std::int64_t loaded = 0, failed = 0;
    char16_t name[KxStdFile::kNameLength + 1] = {};
    for (std::int64_t record = 1;; ++record) {
        std::uint32_t validity = 0;
        double x = 0.0, y = 0.0, z = 0.0;
        tag_OBJINFO info;
        if (file->Read(name, &validity, record, &x, &y, &z, &info, nullptr) < 0) break;
        name[KxStdFile::kNameLength] = 0;
        if (validity & kLineFilesHeaderBit) {
            // A non-null m_state.line is the sign of an open polyline; the next header completes
            // it and counts it as loaded or failed.
            if (m_state.line) EndVertexFileLine(markers, &loaded, &failed);
            const std::int64_t entry = m_parts.objTypes.GetObjTypeIndex(&info);
            const QString lineName = QString::fromUtf16(name, KxStdFile::kNameLength);
            // Leaves the loop rather than the method, so that the file is closed, the polylines
            // are updated and the view is unlocked.
            if (entry < 0 || !m_parts.lines.StartLine(static_cast<int>(entry), &lineName, QString())) break;
            continue;
        }
        // Tested before the arc bit: while a polyline is open, a record with both bits set is a
        // vertex.
        if (m_state.line && (validity & 4)) {
            // CheckVertexFileNames has already reported names that are missing in the project, so
            // the vertex is just left out.
            if (store->GetIndex(name, nullptr) < 0) continue;
            if (!m_parts.lines.ContinueLine(name, 0.0, 0.0, 0.0, 0)) break;
        } else if (validity & 1) {
            // A record with x = 0.001 is a marker and notes the last vertex so far, index 2 after
            // three vertices; x = 12.5 is a given radius and is added at once.
            if (std::fabs(x) < kLineFilesMarkerRadius) {
                if (m_state.line) markers.Add(static_cast<std::uint64_t>(m_state.line->GetVertexCount() - 1));
            } else if (!m_parts.lines.AddLineRadius(x, 0)) {
                break;
            }
        }
    }
    if (m_state.line) EndVertexFileLine(markers, &loaded, &failed);
    file->Close();
    m_parts.lines.UpdateAllLines(nullptr, nullptr, 0.0, 100.0);
    m_calls.lockView(0);

    // Also reached by a file without headers, where both counters are 0.
    if (loaded == 0)
        feedback.Ask(kxcoorbase::kModule, kxlinefiles::kVertexHelp, 1090, 0,
                     kxlinefiles::Text(kxlinefiles::kNoLineLoaded));
    else if (failed > 0)
        feedback.Ask(kxcoorbase::kModule, kxlinefiles::kVertexHelp, 1055, 0,
                     kxlinefiles::Text(kxlinefiles::kSomeLinesLoaded), loaded, failed);
    if (loaded > 0) m_parts.undo.SetModifiedL(1);
    return 1;
}

// Reads the file without building anything and checks each vertex name against the project.
// Returns 0 when a name is repeated, since it does not tell which point is meant. Missing names
// alone return 1: the load goes on without those vertices.
int KxCoorLineFiles::CheckVertexFileNames(KxStdFile& file, KxFeedback& feedback)
{
    KxReports* reports = m_state.reports ? m_state.reports : m_state.app->GetReports(1);
    QString missing, repeated;
    bool afterHeader = false;
    char16_t name[KxStdFile::kNameLength + 1] = {};
    for (std::int64_t record = 1;; ++record) {
        std::uint32_t validity = 0;
        if (file.Read(name, &validity, record, nullptr, nullptr, nullptr, nullptr, nullptr) < 0) break;
        name[KxStdFile::kNameLength] = 0;
        if (validity & kLineFilesHeaderBit) {
            afterHeader = true;
            continue;
        }
        // Records ahead of the first header belong to no polyline and are not checked.
        if (!afterHeader || !(validity & 4)) continue;
        std::int64_t range[2] = {0, 0};
        const QString shown = QString::fromUtf16(name, KxStdFile::kNameLength).trimmed();
        // `range` receives the first and last place of the name: equal ends, such as 5 and 5, mean
        // one point, while 5 and 7 mean a repeated name.
        if (m_state.points->GetIndex(name, range) < 0) {
            if (reports)
                reports->WriteError(2, kxcoorbase::kModule, kxlinefiles::Text(kxlinefiles::kMissingVertex), shown);
            // Every case goes to the report, but only the first name of each kind is kept for the
            // message.
            if (missing.isEmpty()) missing = shown;
        } else if (range[0] < range[1]) {
            if (reports)
                reports->WriteError(2, kxcoorbase::kModule, kxlinefiles::Text(kxlinefiles::kRepeatedVertex), shown);
            if (repeated.isEmpty()) repeated = shown;
        }
    }
    if (missing.isEmpty() && repeated.isEmpty()) return 1;
    QString text = kxlinefiles::Text(kxlinefiles::kPartialLoad);
    if (!missing.isEmpty()) text += kxlinefiles::Text(kxlinefiles::kMissingFirst).replace(QStringLiteral("%s"), missing);
    if (!repeated.isEmpty())
        text += kxlinefiles::Text(kxlinefiles::kRepeatedFirst).replace(QStringLiteral("%s"), repeated);
    feedback.Ask(kxcoorbase::kModule, kxlinefiles::kVertexHelp, 1105, 0, text);
    return repeated.isEmpty() ? 1 : 0;
}

void KxCoorLineFiles::EndVertexFileLine(KxUIntArray& markers, std::int64_t* loaded, std::int64_t* failed)
{
    // The radii come first, because LoadVertexRadii replaces the open polyline and EndLine has to
    // complete the replacement. If the radii fail, EndLine is not called.
    const int built = LoadVertexRadii(markers) && m_parts.lines.EndLine(1);
    ++*(built ? loaded : failed);
}

// Turns the markers into radii by building the open polyline anew, vertex by vertex, and putting
// the result in its place. Without markers the polyline stays untouched.
int KxCoorLineFiles::LoadVertexRadii(KxUIntArray& markers)
{
    if (markers.GetSize() == 0) return 1;
    if (!m_state.line) {
        markers.RemoveAll();
        return 0;
    }
    KxPointArray* store = m_state.points.get();
    std::vector<std::int64_t> vertices;
    for (std::int64_t i = 0; i < m_state.line->GetCountInArray(); ++i) {
        const std::int64_t value = m_state.line->GetValueInArray(i);
        // Only entries from 0 upwards are point indexes.
        if (value >= 0) vertices.push_back(value);
    }
    auto rebuilt = std::make_unique<KxCoorLine>(m_state.line->GetObjType(), m_state.line->GetName(1), store,
                                                m_state.line->GetCode(), 0, m_state.line->Services());
    const auto n = static_cast<std::int64_t>(vertices.size());
    const auto at = [&vertices](std::int64_t j) { return vertices[static_cast<std::size_t>(j)]; };
    // A circle through three vertices covers two segments, so a radius computed at one marker is
    // carried to the next. With markers at 0 and 1, vertex 0 computes the radius from vertices 0,
    // 1 and 2, and vertex 1 takes it over; a marker at 2 then computes a new one.
    double carried = KxCoorLine::kUnset;
    std::int64_t cursor = 0;
    for (std::int64_t j = 0; j < n; ++j) {
        rebuilt->AddPoint(at(j));
        // After the last vertex no segment follows, so a marker there gives no arc.
        if (cursor >= markers.GetSize() || static_cast<std::int64_t>(markers[cursor]) != j || j == n - 1) continue;
        double radius = 0.0;
        if (carried != KxCoorLine::kUnset) {
            radius = carried;
            carried = KxCoorLine::kUnset;
        } else {
            // Normally the arc runs over the next two vertices. At the last segment there is just
            // one left, so the vertex before is used: with five vertices, a marker at 3 without a
            // carried radius takes vertices 2, 3 and 4.
            if (j + 2 < n)
                radius = store->CalculateRadius(at(j), at(j + 2), at(j + 1), nullptr, nullptr);
            else if (j >= 1)
                radius = store->CalculateRadius(at(j - 1), at(j + 1), at(j), nullptr, nullptr);
            carried = radius;
        }
        rebuilt->AddRadius(radius, 0);
        ++cursor;
        // A radius of practically 0, which is also what a polyline of two vertices gets, is not
        // carried on; the next marker computes its own.
        if (std::fabs(radius) < 1e-4) carried = KxCoorLine::kUnset;
    }
    // m_state.line owns its polyline through a plain pointer. The old one is deleted only here,
    // since its type, name, code and services were needed for the new one.
    delete m_state.line;
    m_state.line = rebuilt.release();
    markers.RemoveAll();
    return 1;
}

int KxCoorLineFiles::SaveVertexFile(const QString& path, unsigned type, int openMode, int selectedOnly,
                                    KxFeedback& feedback)
{
    KxPointArray* store = m_state.points.get();
    if (!store || store->GetCount() < 1) return 1;
    if (store->GetMultipleNames(nullptr) > 0) {
        // Names do not identify the vertices: the polylines go into a line file with their coordinates.
        feedback.Ask(kxcoorbase::kModule, kxlinefiles::kSaveHelp, 1085, 0,
                     kxlinefiles::Text(kxlinefiles::kEqualNamesAsLines));
        // Ends before the path is handed to setNameExt and before the file is opened, so an
        // existing file keeps its contents.
        return 0;
    }
    KxStdType* registry = m_state.app->GetStdType();
    if (!registry) return 0;
    m_calls.setNameExt(path, 0, 1);
    std::unique_ptr<KxStdFile> file = registry->CreateStdFile(path, type, store, 0, feedback);
    if (!file) return 0;
    file->SetFeedback(&feedback);
    file->SetEncoding(m_state.app->GetSetting(kLineFilesEncodingSetting));
    if (!file->Open(path, openMode)) return 1;
    bool ok = file->SetComment(QString(), 1, 1) != 0;
    std::int64_t count = 0;
    const std::unique_ptr<std::int64_t[]> order = m_parts.lines.SortLines(&count);
    // Stops at the first polyline that cannot be written. The selection flag is passed on to
    // SaveInVfile and not tested here.
    for (std::int64_t k = 0; k < count && ok; ++k)
        ok = m_state.lines[static_cast<std::size_t>(order[k])]->SaveInVfile(file.get(), selectedOnly) != 0;
    // Closes after a failed write too; success needs both the writing and the closing.
    const int closed = file->Close(0);
    return ok && closed ? 1 : 0;
}
