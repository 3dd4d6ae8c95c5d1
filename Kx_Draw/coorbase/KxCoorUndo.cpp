// KxCoorUndo: replaying and releasing the records of a project.

#include "coorbase/KxCoorUndo.h"

#include "api/KxCoorUndoData.h"
#include "api/KxDatum.h"
#include "api/KxNetObs.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxDatumChangeRecord.h"
#include "framework/KxUndoText.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"

#include <QString>
#include <algorithm>
#include <iterator>
#include <memory>

namespace
{
/// The block of a renaming freed last, when large, kept for the next block of about its size (UI thread only).
struct KxKeptCoorUndoBlock
{
    std::unique_ptr<std::uint64_t[]> block;
    std::size_t cells = 0;
};
KxKeptCoorUndoBlock g_keptCoorUndoBlock;
/// Blocks from this many cells (8 MB) on are kept; the heap hands out smaller ones again by itself.
constexpr std::size_t kKeptCoorUndoCells = std::size_t{1} << 20;

/// The progress of a long undo or redo step: shown on the project feedback, never stopped, since a step
/// replayed halfway would leave the project holding half an operation.
class KxCoorUndoProgress : public KxFeedback
{
public:
    KxCoorUndoProgress(KxFeedback& target, unsigned titleId) : m_target(target)
    {
        m_target.Progress(kxundo::Text(titleId));
    }
    ~KxCoorUndoProgress() override { m_target.EndProgress(); }
    bool Progress(double percent) override
    {
        m_target.Progress(percent);
        return true;
    }
    bool Progress(const QString& text) override
    {
        m_target.Progress(text);
        return true;
    }
    std::int64_t Ask(const KxQuestion& question) override { return m_target.Ask(question); }
    void Note(const QString& module, const QString& text) override { m_target.Note(module, text); }
    using KxFeedback::Ask;

private:
    KxFeedback& m_target;
};

/// The kinds of the points and polylines.
constexpr int kCoorUndoPointKinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 46};

/// Kinds whose data is an object of a model, released by the model handler.
bool CoorUndoModelObjectKind(unsigned kind)
{
    switch (kind) {
    case 25:
    case 26:
    case 27:
    case 29:
    case 30:
    case 32:
    case 34:
    case 36:
        return true;
    default:
        return false;
    }
}

/// Kinds whose data is nothing the memory releases.
bool CoorUndoKeptKind(unsigned kind)
{
    switch (kind) {
    case 20:
    case 23:
    case 24:
    case 28:
    case 37:
    case 38:
    case 39:
    case 42:
    case 43:
    case 44:
        return true;
    default:
        return kind > kCoorUndoAttribute;
    }
}

std::int64_t* CoorUndoIndices(const tagUNDORECORD& record, std::size_t skipCells)
{
    return reinterpret_cast<std::int64_t*>(static_cast<std::uint64_t*>(record.pData) + skipCells);
}

double* CoorUndoValues(const tagUNDORECORD& record, std::size_t skipCells)
{
    return reinterpret_cast<double*>(static_cast<std::uint64_t*>(record.pData) + skipCells);
}

/// Cells of n names of 16 characters.
std::size_t CoorUndoNameCells(std::int64_t n)
{
    return static_cast<std::size_t>(n) * 16 * sizeof(char16_t) / 8;
}

/// Puts the values of a correction record back into coordinate `axis` (0 x, 1 y, 2 z) of its points exactly as
/// they are stored; the other coordinates and the validity of each point stay.
void CoorUndoSetCorrected(KxPointArray& store, int axis, const std::int64_t* points, const double* values,
                          std::int64_t n)
{
    for (std::int64_t k = 0; k < n; ++k) {
        if (axis == 2) {
            // The record holds only points with a height; the single-value form takes every value as it is.
            store.SetElevation(points + k, values + k, 1, 1);
            continue;
        }
        if (points[k] < 0 || points[k] >= store.GetCount()) continue;
        double position[3] = {};
        store.GetPoint(points[k], &position[0], &position[1], &position[2]);
        position[axis] = values[k];
        store.SetPointPos(points[k], position, 0);
    }
}

/// Replays a record of kinds 12 to 14 (see the header).
void CoorUndoReplayCorrections(KxPointArray& store, const tagUNDORECORD& record, bool undo)
{
    const std::int64_t n = record.nBefore;
    const int axis = static_cast<int>(record.nType - kCoorUndoCorrectX);
    const std::int64_t* points = CoorUndoIndices(record, 0);
    if (record.nAfter == KxCoorUndo::kExactValues) {
        CoorUndoSetCorrected(store, axis, points, CoorUndoValues(record, static_cast<std::size_t>(undo ? n : 2 * n)),
                             n);
        return;
    }
    const double sign = undo ? -1.0 : 1.0;
    const double* corrections = CoorUndoValues(record, static_cast<std::size_t>(n));
    if (axis == 0)
        store.CorrectXvalues(points, corrections, n, sign);
    else if (axis == 1)
        store.CorrectYvalues(points, corrections, n, sign);
    else
        store.CorrectZvalues(points, corrections, n, sign);
}
} // namespace

KxCoorUndo::KxCoorUndo(KxCoorBase* project, const std::vector<KxCoorLine*>& lines, Replays replays)
    : KxUndoMemory(kWaitThreshold), m_pProject(project), m_lines(lines), m_replays(std::move(replays))
{
}

KxCoorUndo::~KxCoorUndo()
{
    // The base destructor reaches only the base release; the records' objects need this one.
    Free();
}

void KxCoorUndo::SaveRecord(std::uint64_t pos, std::int64_t before, std::int64_t after, void* data, unsigned kind)
{
    KxUndoMemory::SaveRecord(pos, before, after, data, kind);
    UpdateTitle();
}

std::int64_t KxCoorUndo::Undo()
{
    m_nResult = -1;
    KxUndoMemory::Undo();
    UpdateTitle();
    return m_nResult;
}

std::int64_t KxCoorUndo::Redo()
{
    m_nResult = -1;
    KxUndoMemory::Redo();
    UpdateTitle();
    return m_nResult;
}

void KxCoorUndo::SetModified(int modified, const int* kinds, int n)
{
    KxUndoMemory::SetModified(modified, kinds, n);
    UpdateTitle();
}

void KxCoorUndo::UpdateTitle()
{
    if (m_pProject) m_replays.updateTitleModified();
}

void KxCoorUndo::SetProjectFeedback(KxFeedback* feedback)
{
    m_pFeedback = feedback;
    SetFeedback(feedback);
}

std::unique_ptr<KxFeedback> KxCoorUndo::MakeStepFeedback(unsigned titleId)
{
    return std::make_unique<KxCoorUndoProgress>(m_pFeedback ? *m_pFeedback : KxFeedback::Silent(), titleId);
}

std::uint64_t* KxCoorUndo::NewBlock(std::size_t cells)
{
    // A renaming undone and made anew (a user trying masks) finds the pages of the block freed last mapped already,
    // where a fresh block of that size is mapped and cleared page by page; it is cleared here like a new one.
    KxKeptCoorUndoBlock& kept = g_keptCoorUndoBlock;
    if (kept.block && cells <= kept.cells && kept.cells <= 2 * cells) {
        std::uint64_t* block = kept.block.release();
        kept.cells = 0;
        std::fill_n(block, cells, std::uint64_t{0});
        return block;
    }
    return new std::uint64_t[std::max<std::size_t>(cells, 1)]();
}

void KxCoorUndo::KeepBlock(std::uint64_t* block, std::size_t cells)
{
    if (cells < kKeptCoorUndoCells) {
        delete[] block;
        return;
    }
    g_keptCoorUndoBlock.block.reset(block);
    g_keptCoorUndoBlock.cells = cells;
}

std::int64_t KxCoorUndo::Minus(std::int64_t field)
{
    return -static_cast<std::int64_t>(static_cast<std::int32_t>(static_cast<std::uint32_t>(field)));
}

const int* KxCoorUndo::PointKinds(int* n)
{
    if (n) *n = static_cast<int>(std::size(kCoorUndoPointKinds));
    return kCoorUndoPointKinds;
}

std::int64_t KxCoorUndo::KindResult(const tagUNDORECORD& record, bool undo)
{
    switch (record.nType) {
    case kCoorUndoPoint:
        return (undo ? record.nBefore : record.nAfter) + 2;
    case kCoorUndoShiftNames:
    case kCoorUndoNames:
    case kCoorUndoSquareNames:
        return 1;
    case kCoorUndoLine:
    case kCoorUndoAxis:
    case kCoorUndoObject3D:
        return 0;
    case kCoorUndoNetIndices:
        return undo ? static_cast<std::int64_t>(record.nPos) : -1;
    default:
        return -1;
    }
}

// ---- Replay ------------------------------------------------------------------------------------------

std::int64_t KxCoorUndo::UndoRecord(tagUNDORECORD* record, KxFeedback*)
{
    return Replay(record, true);
}

std::int64_t KxCoorUndo::RedoRecord(tagUNDORECORD* record, KxFeedback*)
{
    return Replay(record, false);
}

std::int64_t KxCoorUndo::Replay(tagUNDORECORD* record, bool undo)
{
    if (!record || !m_pProject) return -1;
    const unsigned kind = record->nType;
    if (kind == kCoorUndoPoint) {
        const std::int64_t index = undo ? record->nAfter : record->nBefore;
        std::unique_ptr<tagPTITEM> item(static_cast<tagPTITEM*>(record->pData));
        KxFeedback& feedback = m_pFeedback ? *m_pFeedback : KxFeedback::Silent();
        record->pData =
            m_replays.replacePoint(index, std::move(item), static_cast<std::int64_t>(record->nPos), feedback).release();
    } else if (kind == kCoorUndoLine) {
        const std::int64_t index = undo ? record->nAfter : record->nBefore;
        KxCoorLine* line = static_cast<KxCoorLine*>(record->pData);
        record->pData = m_replays.replaceLine(index, line, static_cast<std::int64_t>(record->nPos));
    } else if (kind == kCoorUndoDatum) {
        if (record->pData)
            m_replays.replayDatumChange(*static_cast<KxDatumChangeRecord*>(record->pData), undo ? 1 : 0);
    } else if (kind <= kCoorUndoSetHeight || kind == kCoorUndoAttribute) {
        ReplayPointKind(*record, undo);
    } else {
        ReplayModelKind(*record, undo);
    }
    const std::int64_t result = KindResult(*record, undo);
    m_nResult = std::max(m_nResult, result);
    return result;
}

void KxCoorUndo::ReplayModelKind(tagUNDORECORD& record, bool undo)
{
    const unsigned kind = record.nType;
    const bool modelKind = (kind >= kCoorUndoDtmFirst && kind <= kCoorUndoGeoLast) ||
                           (kind >= kCoorUndoNetFirst && kind <= kCoorUndoNetLast) || kind == kCoorUndoBackScenes;
    if (!modelKind) return;
    // The back scenes are the project's own: every sheet takes back (or again) its last step.
    if (kind == kCoorUndoBackScenes && m_pProject && !m_pModels) {
        m_replays.undoBackScenes(undo ? 1 : 0);
        return;
    }
    // The terrain model and the network replay their own records; each exists whenever it saved one.
    if (KxCoorFacade* facade = FacadeOfKind(kind))
        facade->ReplayUndo(record, undo);
    else if (m_pModels)
        m_pModels->Replay(*m_pProject, record, undo);
}

KxCoorFacade* KxCoorUndo::FacadeOfKind(unsigned kind) const
{
    if (!m_pProject) return nullptr;
    if (kind >= kCoorUndoDtmFirst && kind <= kCoorUndoDtmLast) return m_replays.facade(KxCoorFacadeKind::Dtm);
    if (kind == kCoorUndoAxis) return m_replays.facade(KxCoorFacadeKind::Axes);
    if (kind == kCoorUndoObject3D) return m_replays.facade(KxCoorFacadeKind::Objects3D);
    if (kind >= kCoorUndoProfile && kind <= kCoorUndoProfileLevel)
        return m_replays.facade(KxCoorFacadeKind::Profiles);
    if (kind >= kCoorUndoGeoFirst && kind <= kCoorUndoGeoLast) return m_replays.facade(KxCoorFacadeKind::Geo);
    if (kind >= kCoorUndoNetFirst && kind <= kCoorUndoNetLast) return m_replays.facade(KxCoorFacadeKind::Net);
    return nullptr;
}

void KxCoorUndo::ReplayPointKind(tagUNDORECORD& record, bool undo)
{
    KxPointArray* store = m_replays.points();
    if (!store || !record.pData) return;
    const std::int64_t n = record.nBefore;
    switch (record.nType) {
    case kCoorUndoExchangeCoords: {
        // An exchange is its own inverse, for the points and for the arcs that survived it.
        const int code = static_cast<int>(record.nAfter);
        store->ExchangeCoords(code, CoorUndoIndices(record, 0), n, m_pFeedback ? *m_pFeedback : KxFeedback::Silent());
        for (KxCoorLine* line : m_lines)
            line->ScaleArcs(code, CoorUndoIndices(record, 0), n, 1);
        break;
    }
    case kCoorUndoTransCoords:
    case kCoorUndoTransSpatial: {
        const int spatial = record.nType == kCoorUndoTransSpatial ? 1 : 0;
        const int params = spatial ? 12 : 8;
        KxTransformation transformation;
        transformation.SetParams(CoorUndoValues(record, 0), params);
        if (undo && !transformation.Invert()) return;
        // The arcs are scaled back with the points.
        m_replays.applyTransformation(transformation, CoorUndoIndices(record, params), n, spatial);
        return;
    }
    case kCoorUndoShiftNames: {
        // pos holds n; fewer than 1: the names of all points in store order.
        const std::int64_t count = static_cast<std::int64_t>(record.nPos);
        const std::int64_t all = count < 1 ? store->GetCount() : count;
        const std::int64_t* indices = count < 1 ? nullptr : CoorUndoIndices(record, CoorUndoNameCells(all));
        if (undo)
            store->SetNames(reinterpret_cast<const char16_t*>(record.pData), indices, count < 1 ? 0 : count);
        else
            store->ShiftNames(static_cast<double>(record.nBefore) * 1e8 + static_cast<double>(record.nAfter), indices,
                              count < 1 ? 0 : count, 0);
        break;
    }
    case kCoorUndoNames: {
        const char16_t* names = reinterpret_cast<const char16_t*>(record.pData);
        store->SetNames(undo ? names + 16 * n : names, CoorUndoIndices(record, 2 * CoorUndoNameCells(n)), n);
        break;
    }
    case kCoorUndoCorrectX:
    case kCoorUndoCorrectY:
    case kCoorUndoCorrectZ:
        CoorUndoReplayCorrections(*store, record, undo);
        break;
    case kCoorUndoPositions:
    case kCoorUndoHeights: {
        // The sense turns a removal into a restore on undo and a validation into a removal.
        const int apply = undo ? 0 : 1;
        const int remove = record.nAfter == -1 ? 1 - apply : apply;
        if (record.nType == kCoorUndoPositions)
            store->RemovePosition(CoorUndoIndices(record, 0), CoorUndoValues(record, n), CoorUndoValues(record, 2 * n),
                                  n, remove);
        else
            store->RemoveElevation(CoorUndoIndices(record, 0), CoorUndoValues(record, n), n, remove);
        break;
    }
    case kCoorUndoSetHeight:
        if (undo)
            store->SetElevation(CoorUndoIndices(record, 0), CoorUndoValues(record, n), n, 0);
        else
            store->SetElevation(CoorUndoIndices(record, 0), CoorUndoValues(record, 2 * n), n, 1);
        break;
    case kCoorUndoSquareNames:
        m_replays.squareNames(static_cast<std::uint64_t*>(record.pData), n, record.nAfter, 0, undo ? 0 : 1);
        break;
    case kCoorUndoPointInfo:
        m_replays.setPointInfo(static_cast<tag_OBJINFO*>(record.pData), n, undo ? 0 : 1);
        return;
    case kCoorUndoObjInfo:
        m_replays.replaceObjInfo(static_cast<tag_OBJINFO*>(record.pData), n, undo ? 0 : 1);
        return;
    case kCoorUndoAttribute: {
        // The same swap both ways: the point takes the stored text, the record the point's.
        m_replays.exchangeAttribute(static_cast<std::int64_t>(record.nPos), static_cast<int>(record.nBefore),
                                    *static_cast<QString*>(record.pData));
        return;
    }
    default:
        // The other kinds hold nothing of the points.
        return;
    }
    // The polylines hold no coordinates of their own: their caches follow the moved points.
    for (KxCoorLine* line : m_lines)
        line->UpdatePoints(-1, 0);
    const bool renamed =
        record.nType == kCoorUndoShiftNames || record.nType == kCoorUndoNames || record.nType == kCoorUndoSquareNames;
    if (!renamed) m_replays.forgetGeoPositions();
}

// ---- Releasing ---------------------------------------------------------------------------------------

void KxCoorUndo::FreeRecord(tagUNDORECORD* record)
{
    if (!record || !record->pData) return;
    const unsigned kind = record->nType;
    if (kind == kCoorUndoPoint) {
        delete static_cast<tagPTITEM*>(record->pData);
    } else if (kind == kCoorUndoLine) {
        delete static_cast<KxCoorLine*>(record->pData);
    } else if (kind == kCoorUndoDatum) {
        delete static_cast<KxDatumChangeRecord*>(record->pData);
    } else if (kind == kCoorUndoPointInfo || kind == kCoorUndoObjInfo) {
        delete[] static_cast<tag_OBJINFO*>(record->pData);
    } else if (kind == kCoorUndoAttribute) {
        delete static_cast<QString*>(record->pData);
    } else if (kind == kCoorUndoNetObs) {
        delete static_cast<KxNetObs*>(record->pData);
    } else if (kind >= kCoorUndoDtmFirst && kind <= kCoorUndoDtmLast && !CoorUndoKeptKind(kind)) {
        // The terrain model makes its blocks as the base memory releases them (::operator new).
        KxUndoMemory::FreeRecord(record);
    } else if (kind >= kCoorUndoGeoFirst && kind <= kCoorUndoGeoLast && !(m_pModels && CoorUndoModelObjectKind(kind))) {
        delete static_cast<KxCoorUndoData*>(record->pData);
    } else if (kind == kCoorUndoObject3D && !m_pModels) {
        // The 3D objects' record owns the object that is out of the container.
        delete static_cast<KxCoorUndoData*>(record->pData);
    } else if (kind == kCoorUndoAxis && !m_pModels) {
        // The alignment facade's record owns the alignment that is out of the list.
        delete static_cast<KxCoorUndoData*>(record->pData);
    } else if ((kind == kCoorUndoProfile || kind == kCoorUndoSurface) && !m_pModels) {
        // The profile collection's record owns the profile or pavement book that is out of its list.
        delete static_cast<KxCoorUndoData*>(record->pData);
    } else if (CoorUndoKeptKind(kind)) {
        // Nothing of these belongs to the record.
    } else if (CoorUndoModelObjectKind(kind)) {
        // Without a model handler no such object can have been recorded; it is left alone then.
        if (m_pModels) m_pModels->FreeData(*record);
    } else if (kind == kCoorUndoNames && record->nBefore > 0) {
        // New names, old names and indices of nBefore points, as the renamings make them.
        KeepBlock(static_cast<std::uint64_t*>(record->pData),
                  2 * CoorUndoNameCells(record->nBefore) + static_cast<std::size_t>(record->nBefore));
    } else {
        delete[] static_cast<std::uint64_t*>(record->pData);
    }
    record->pData = nullptr;
}
