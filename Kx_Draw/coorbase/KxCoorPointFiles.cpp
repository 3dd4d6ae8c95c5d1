// KxCoorPointFiles: loading point files and local links in attributes.

#include "coorbase/KxCoorPointFiles.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBaseTexts.h"
#include "coorbase/KxCoorDatumChange.h"
#include "coorbase/KxCoorDisplay.h"
#include "coorbase/KxCoorDocLink.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorLineTable.h"
#include "coorbase/KxCoorObjTypes.h"
#include "coorbase/KxCoorPointAccess.h"
#include "coorbase/KxCoorPointFileTexts.h"
#include "coorbase/KxCoorProjectUndo.h"
#include "coorbase/KxCoorSubModels.h"
#include "coorbase/KxLocalLinks.h"
#include "coorbase/KxPointTransfer.h"
#include "drawing/KxPolyVertex.h"
#include "files/KxFileAPI.h"
#include "objects/KxObjectType.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdType.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <utility>

namespace
{
/// The folder of a file path; empty for an empty path.
QString PointFileFolderOf(const QString& path)
{
    // The result is absolute, so LoadCoorFile can compare the project's folder and the point
    // file's folder as plain strings. In a working folder /jobs the path data/p.txt gives
    // /jobs/data.
    if (path.isEmpty()) return QString();
    return QFileInfo(path).absolutePath();
}
} // namespace

// Reads and Parts hold references into the database, so the database must outlive this object; the
// references show a replaced store or reference system at the next use.
KxCoorPointFiles::KxCoorPointFiles(Reads reads, Parts parts, Calls calls)
    : m_reads(reads), m_parts(parts), m_calls(std::move(calls))
{
}

// ---- Folders and links ----------------------------------------------------------------------------------

QString KxCoorPointFiles::GetProjPath()
{
    // Without a main window this layer knows no active project; the database's own folder serves its files.
    return QString();
}

QString KxCoorPointFiles::GetOwnPath() const
{
    // The empty result for a missing document also reaches LoadPointPass, where it differs from
    // the point file's folder.
    return m_reads.doc ? PointFileFolderOf(m_reads.doc->GetPathName()) : QString();
}

// ---- Loading a point file -------------------------------------------------------------------------------

/// What one pass of LoadCoorFile works with.
struct KxCoorPointFiles::PointLoadPass
{
    // Borrowed from LoadCoorFile, which owns the file object and has opened it before a pass
    // begins.
    KxStdFile* file = nullptr;
    QString path;
    // The mode in effect: parameters the file brings itself take the place of the caller's mode
    // and wgs.
    unsigned mode = 0;
    int wgs = 0;
    int keepHeight = 1;
    int useHeight = 1;
    // Nonzero while the pass only fills the report list; the store then stays as it is.
    int listPass = 0;
    bool unique = false;
    // Points to a local variable of LoadCoorFile and is handed to AddPoint for each point; null
    // without unique names or after some answers in DecideUniqueLoad.
    int* decision = nullptr;
    QString ownFolder;
    QString fileFolder;
    // Outline in project coordinates, closed by LoadCoorFile; an empty ring filters nothing even
    // when inside is set.
    std::vector<tagPOLYVERTEX> ring;
    bool inside = false;
    bool heightRange = false;
    double minHeight = 0.0;
    double maxHeight = 0.0;
    KxReports* reports = nullptr;
};

namespace
{
/// Whether (x, y) lies inside the closed ring (even-odd rule; the boundary counts as inside within 0.001 m).
bool PointFileInsideRing(const std::vector<tagPOLYVERTEX>& ring, double x, double y)
{
    // Each edge crossed to the right of the point flips the result. In the square (0,0), (10,0),
    // (10,10), (0,10) the point (5,5) meets only the edge x = 10, one flip, so it is inside. With
    // an empty ring the loop does not run and the result is false.
    bool inside = false;
    const std::size_t n = ring.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const tagPOLYVERTEX& a = ring[i];
        const tagPOLYVERTEX& b = ring[j];
        const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
        if (length > 0.0) {
            // Clamping t to 0..1 measures the distance to the edge itself and not to its
            // extension. For the edge x = 10 of that square, (10.0005, 5) is 0.0005 m away and
            // counts as inside.
            const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (length * length), 0.0, 1.0);
            if (std::hypot(a.x + t * dx - x, a.y + t * dy - y) <= 0.001) return true;
        }
        // The first test is true only when the ends lie on different sides of y, so b.y - a.y
        // cannot be zero in the division. Horizontal and zero-length edges never get that far.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}
} // namespace

// Runs once for the list and once for the load with the same conversion and filters. Records are
// addressed by number from 1, so the second run starts at the beginning without reopening the
// file. The result counts the points listed or added before the pass ended.
std::int64_t KxCoorPointFiles::LoadPointPass(PointLoadPass& pass, KxFeedback& feedback)
{
    std::int64_t count = 0;
    for (std::int64_t record = 1;; ++record) {
        KxCoorRecord point;
        if (pass.file->ReadRecord(record, point) < 0) break;
        unsigned messageId = 0;
        if (point.validity) {
            point.validity =
                KxPointTransfer::TransPointLoad(pass.mode, m_reads.datum.get(), point.validity, &point.x, &point.y,
                                                &point.z, pass.wgs, pass.keepHeight, pass.useHeight, &messageId);
            // Reported only in the load pass; otherwise a load with a list would report each
            // failed record twice.
            if (!point.validity && !pass.listPass && pass.reports)
                pass.reports->WriteError(2, kxcoorbase::kModule, kxcoorpoints::kTransformFailed, pass.path, record);
        }
        // The filters follow the conversion because the ring and the height range are in project
        // coordinates. A filtered point is skipped and the pass goes on.
        if (pass.inside && !pass.ring.empty() && !PointFileInsideRing(pass.ring, point.x, point.y)) continue;
        // A point without a valid height cannot be shown to lie in the range and is dropped. Both
        // limits belong to the range.
        if (pass.heightRange &&
            (!(point.validity & KxPointArray::kHeight) || point.z < pass.minHeight || point.z > pass.maxHeight))
            continue;
        // This also drops points whose conversion failed, since their validity is then 0.
        if (!(point.validity & KxPointTransfer::kPositionAndHeight)) continue;
        // Any result other than 1 ends the whole pass, not just this point; points added earlier
        // stay and are counted.
        if (m_parts.access.CheckPoint(point.name, &point.x, &point.y, &point.z, point.validity, 1, feedback) != 1)
            break;
        // Link paths are rewritten from the point file's folder to the project's; this must happen
        // before the object information goes into the store.
        if (pass.ownFolder != pass.fileFolder)
            KxLocalLinks::ReplaceLocalLinks(&point.info, pass.fileFolder, pass.ownFolder, *m_reads.app);
        if (pass.listPass) {
            ListLoadedPoint(pass, point);
            ++count;
            continue;
        }
        if (!AddLoadedPoint(pass, point)) break;
        ++count;
    }
    return count;
}

void KxCoorPointFiles::ListLoadedPoint(PointLoadPass& pass, const KxCoorRecord& point)
{
    // Names with a leading $ carry text, those without it the number. toLongLong gives 0 for text
    // that is no whole number, so the code 12a appears as 0 in INFO1.
    const int maxAtt = m_reads.app->GetSetting(KxCoreServices::kMaxAtt);
    const tag_OBJINFO& info = point.info;
    KxReports* r = pass.reports;
    r->SetListValue(QStringLiteral("$NAME"), QString::fromUtf16(point.name, 16).trimmed());
    r->SetListValue(QStringLiteral("EAST"), KxStdFile::FormatX(point.x, point.validity, 0, u'.', 0));
    r->SetListValue(QStringLiteral("NORTH"), KxStdFile::FormatY(point.y, point.validity, 0, u'.', 0));
    r->SetListValue(QStringLiteral("HEIGHT"), KxStdFile::FormatZ(point.z, point.validity, 0, u'.', 0));
    const QString code = info.pObjType ? info.pObjType->GetCode() : QString();
    r->SetListValue(QStringLiteral("$INFO1"), code);
    r->SetListValue(QStringLiteral("INFO1"), static_cast<std::int64_t>(code.toLongLong()));
    r->SetListValue(QStringLiteral("$TEXT"), info.pObjType ? info.pObjType->GetDescription() : QString());
    r->SetListValue(QStringLiteral("$LAYER"), info.pObjType ? info.pObjType->GetLayerName() : QString());
    std::vector<QString> values;
    KxObjectType::AttributesToStrings(info.attributes, values);
    // INFO1 is taken by the code, so attribute 0 goes to INFO2. With a maximum of 3 attributes n
    // runs from 2 to 4. Missing attributes are set to empty text, so that no value of the
    // preceding point remains in the list.
    for (int n = 2; n <= maxAtt + 1; ++n) {
        const QString value = n - 2 < static_cast<int>(values.size()) ? values[n - 2] : QString();
        r->SetListValue(QStringLiteral("$INFO%1").arg(n), value);
        r->SetListValue(QStringLiteral("INFO%1").arg(n), static_cast<std::int64_t>(value.toLongLong()));
    }
}

bool KxCoorPointFiles::AddLoadedPoint(PointLoadPass& pass, const KxCoorRecord& point)
{
    // The presentation entry is looked up first, because its index is stored with the point;
    // without an entry nothing is added.
    const std::int64_t entry = m_parts.objTypes.GetObjTypeIndex(&point.info);
    if (entry < 0) return false;
    // The record goes into the store with its presentation entry in user slot 0.
    tagPTITEM item;
    std::copy(std::begin(point.name), std::end(point.name), item.name);
    item.validity = point.validity;
    item.x = point.x;
    item.y = point.y;
    item.z = point.z;
    item.info = point.info;
    item.userSlots[0] = static_cast<std::uint64_t>(entry);
    KxPointArray* store = m_reads.points.get();
    // With unique names the overload with the decision pointer is used, otherwise the direct one,
    // which LoadCoorFile runs between InitFastLoad and FinishFastLoad.
    const std::int64_t added =
        pass.unique ? store->AddPoint(&item, -1, pass.decision, 0)
                    : store->AddPoint(item.name, item.x, item.y, item.z, item.validity, &item.info, item.userSlots);
    if (added < 0) return false;
    // Done only after the point is in the store, so a refused point does not switch its entry on.
    m_parts.objTypes.SetObjTypeVisibility(entry, 1);
    return true;
}

// Without a terrain model, or with an empty one, there is nothing to ask. Otherwise the answer
// selects what gives way: 1 the unique names, -2 the terrain model, -3 the load. Any other answer
// keeps both and only drops the decision pointer.
bool KxCoorPointFiles::DecideUniqueLoad(PointLoadPass& pass, KxFeedback& feedback)
{
    const KxCoorFacade* dtm = m_parts.subModels.FacadeOf(KxCoorFacadeKind::Dtm, 0);
    if (!dtm || dtm->IsEmpty()) return true;
    const std::int64_t answer =
        feedback.Ask(kxcoorbase::kModule, 0, 1050, 1, kxcoorpoints::Text(kxcoorpoints::kUniqueDtmQuestion));
    if (answer == 1) {
        // The setting is saved at once and so holds for later loads too; the pass must be changed
        // as well because it has already read the old value.
        m_reads.app->SetSetting(0, KxCoreServices::kUnique);
        m_reads.app->SaveSettings();
        pass.unique = false;
        pass.decision = nullptr;
    } else if (answer == -2) {
        m_parts.subModels.SetFacade(KxCoorFacadeKind::Dtm, nullptr);
    } else if (answer == -3) {
        return false;
    } else {
        pass.decision = nullptr;
    }
    return true;
}

// Everything that can refuse the load comes before the first point is added. The optional list
// pass follows, then the load pass under the view lock, then the checks on the filled store. The
// steps from the view lock on have no early return until the view is unlocked and the file closed.
int KxCoorPointFiles::LoadCoorFile(const QString& path, unsigned type, unsigned mode, int wgs, std::int64_t* count,
                                   int list, KxCoorLine* line, int inside, int heightRange, KxFeedback& feedback)
{
    if (count) *count = 0;
    // The size is a floating-point number; below 0.5 means no bytes, so an empty file ends here
    // without any question.
    if (path.isEmpty() || KxFileAPI::SizeOf(path) < 0.5) return 0;
    KxPointArray* store = m_calls.pointArray();
    KxCoreServices& core = *m_reads.app;
    KxStdType* registry = core.GetStdType();
    if (!store || !registry) return 0;
    if (type == static_cast<unsigned>(-1)) type = registry->GuessCoorType(path, feedback);
    m_calls.setNameExt(path, 0, 1);
    std::unique_ptr<KxStdFile> file = registry->CreateStdFile(path, type, store, 0, feedback);
    if (!file) return 0;
    file->SetFeedback(&feedback);

    PointLoadPass pass;
    pass.file = file.get();
    pass.path = path;
    int decisionMode = 10;
    pass.unique = core.GetSetting(KxCoreServices::kUnique) != 0;
    pass.decision = pass.unique ? &decisionMode : nullptr;
    // Asked before the undo memory is emptied, so a cancelled load leaves undo intact.
    if (pass.unique && !DecideUniqueLoad(pass, feedback)) return 0;
    if (!m_calls.clearUndo(feedback)) return 0;
    if (!file->Open(path, 1)) return 0;
    if (line && inside) {
        line->GetPolyVertices(pass.ring, nullptr, 0);
        const double tolerance = core.GetTolerance(0, 0);
        // The first vertex is repeated only when the ends differ by more than the tolerance in x
        // or y. A square given by four corners gets a fifth vertex, one given by five stays
        // unchanged.
        if (!pass.ring.empty() && (std::fabs(pass.ring.back().x - pass.ring.front().x) > tolerance ||
                                   std::fabs(pass.ring.back().y - pass.ring.front().y) > tolerance))
            pass.ring.push_back(pass.ring.front());
        pass.inside = true;
    }
    if (line && heightRange) {
        line->GetMinMaxElevation(&pass.minHeight, &pass.maxHeight);
        pass.heightRange = true;
    }
    pass.ownFolder = GetOwnPath();
    pass.fileFolder = PointFileFolderOf(path);
    pass.mode = mode;
    pass.wgs = wgs;
    if (file->HasTransParams()) pass.mode = file->GetTransParams(&pass.wgs, &pass.keepHeight, &pass.useHeight);
    // Mode 0 takes coordinates as they are and needs no reference system. The file is already
    // open, so this exit has to close it.
    if (pass.mode != 0 && !m_parts.datums.NeedDatum(0, feedback)) {
        file->Close(0);
        return 0;
    }

    pass.reports = core.GetReports(1);
    // ListLoadedPoint uses the reports without a check; this condition guarantees they exist.
    if (list && pass.reports && pass.reports->LoadTemplate(QStringLiteral("CoorBase.LoadCoorFile"), 1)) {
        pass.reports->SetListValue(QStringLiteral("$FILENAME"), path);
        pass.reports->SetListValue(QStringLiteral("$FILETYPE"),
                                   registry->GetDescription(registry->GetIndex(type, 0, 0, 0), 0, 0));
        pass.listPass = 1;
        const std::int64_t listed = LoadPointPass(pass, feedback);
        pass.reports->OutputList(listed > 0);
        // Must be reset, or the next pass would list the points again and not add them.
        pass.listPass = 0;
    }

    if (pass.reports) pass.reports->StartSumReport();
    m_calls.lockView(1);
    // Decided by pass.unique, which DecideUniqueLoad may have cleared; FinishFastLoad below tests
    // the same flag, so the two calls stay paired.
    if (!pass.unique) store->InitFastLoad();
    const std::int64_t added = LoadPointPass(pass, feedback);
    if (!pass.unique) store->FinishFastLoad(feedback);
    std::vector<std::int64_t> removed;
    if (added == 0) {
        feedback.Ask(kxcoorbase::kModule, 0, 1085, 0, kxcoorpoints::Text(kxcoorpoints::kNothingLoaded),
                     file->GetName(60));
        if (pass.reports) pass.reports->EndSumReport(QString());
    } else {
        // The errors are those LoadPointPass wrote with class 2. They are counted before
        // EndSumReport, which needs the result to choose its closing text.
        const bool errors = pass.reports && pass.reports->GetSumCount(2) > 0;
        if (pass.reports) pass.reports->EndSumReport(errors ? kxcoorpoints::kLoadErrors : 0u);
        // Without a reference system -1 is passed for the zone question. The indexes gathered in
        // removed go on to UpdateAllLines, so this check has to run first.
        store->CheckAfterLoad(1, m_reads.datum ? m_reads.datum->IsZoneSystem() : -1, &removed,
                              kxcoorpoints::kLoadTitle, feedback, 0.0, 100.0);
        m_parts.undo.SetModifiedL(1);
    }
    m_parts.lines.UpdateAllLines(&removed, nullptr, 0.0, 100.0);
    m_calls.lockView(0);
    file->Close(0);
    // Tested only now, so that an empty load also updates the lines, unlocks the view and closes
    // the file.
    if (added == 0) return 0;
    KxRect extent;
    m_parts.display.GetMinMaxBox(&extent, 1, 1, 0);
    if (count) *count = added;
    kxw::Trace(QStringLiteral("KxCoorBase::LoadCoorFile(): End"));
    return 1;
}
