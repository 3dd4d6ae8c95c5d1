// KxCoorBulkChanges: bulk point changes - axis exchange, plane and spatial transformations, coordinate corrections and
// object information of many points - with the undo records that replay them.

#include "coorbase/KxCoorBulkChanges.h"

#include "coorbase/KxCoorDatumChange.h"
#include "coorbase/KxCoorDisplay.h"
#include "coorbase/KxCoorLineTable.h"
#include "coorbase/KxCoorObjTypes.h"
#include "coorbase/KxCoorPointAccess.h"
#include "coorbase/KxCoorProjectUndo.h"
#include "coorbase/KxCoorSelection.h"

#include "api/KxDatum.h"
#include "api/KxDtm.h"
#include "api/KxGeo.h"
#include "api/KxNet.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBaseTexts.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorSubModels.h"
#include "coorbase/KxCoorUndo.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFrameworkText.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace kxbulkchanges
{
constexpr unsigned kBackSceneQuestion = 11400;
constexpr unsigned kBackSceneHelp = 10010;
constexpr unsigned kQuestionPicture = 1080;
constexpr unsigned kNetworkQuestion = 11399;

QString NetworkQuestion()
{
    return kxframework::Text(kNetworkQuestion);
}

QString BackSceneQuestion()
{
    return kxframework::Text(kBackSceneQuestion);
}

/// A block of `head` cells of values followed by the point indices.
std::uint64_t* ValuesAndIndices(const double* values, std::int64_t head, const std::int64_t* points, std::int64_t count)
{
    // Cells are 8 bytes, wide enough for a double or an index. Eight plane parameters and 3 points
    // give 11 cells, with the indices from cell 8 on; a count of 0 stores the parameters alone and
    // stands for all points.
    std::uint64_t* block = KxCoorUndo::NewBlock(static_cast<std::size_t>(head + count));
    // ExchangeCoords passes no values at all, so the null pointer must not reach memcpy.
    if (head > 0) std::memcpy(block, values, static_cast<std::size_t>(head) * sizeof(double));
    if (count > 0) std::memcpy(block + head, points, static_cast<std::size_t>(count) * sizeof(std::int64_t));
    return block;
}

/// An index element of an information block: the index in the object-type field.
tag_OBJINFO IndexElement(std::int64_t index)
{
    // The field carries a plain number here, not an address. Such an element may only be read
    // through IndexOfElement and must not be dereferenced as an object type.
    tag_OBJINFO element;
    element.pObjType = reinterpret_cast<KxObjectType*>(static_cast<std::intptr_t>(index));
    return element;
}

/// The cells of the parts of a square-names block.
struct SquareBlock
{
    // Offsets count 8-byte cells from the start of the block, not bytes or characters.
    std::size_t names, squares, first, last, indices, total;
};

SquareBlock SquareBlockLayout(std::int64_t n, std::int64_t d)
{
    // Building and replaying both derive the offsets from n and d alone, so the two always agree.
    // A point name takes 16 UTF-16 units, which is 4 cells; a square name takes 10 units, 20
    // bytes, and the sum is rounded up with one spare cell. For n = 3 and d = 2 the squares start
    // at cell 12, first at 18, last at 20, the indices at 22, and the total is 25.
    SquareBlock layout{};
    layout.names = 0;
    layout.squares = static_cast<std::size_t>(n) * 4;
    layout.first = layout.squares + (static_cast<std::size_t>(d) * 20 + 7) / 8 + 1;
    layout.last = layout.first + static_cast<std::size_t>(d);
    layout.indices = layout.last + static_cast<std::size_t>(d);
    layout.total = layout.indices + static_cast<std::size_t>(n);
    return layout;
}

std::int64_t IndexOfElement(const tag_OBJINFO& element)
{
    return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(element.pObjType));
}

/// Coordinate `axis` (0 x, 1 y, 2 z) of a point of the store.
double CoordinateOf(const KxPointArray& store, int axis, std::int64_t point)
{
    double values[3] = {};
    store.GetPoint(point, &values[0], &values[1], &values[2]);
    return values[axis];
}

/// The undo block of a correction: the points it changes (those in the store, for heights those with a height) with
/// their values before it; the values after it follow in the last third once it is applied (CompleteCorrection).
struct CorrectionBlock
{
    std::uint64_t* block = nullptr;
    std::int64_t count = 0;
};

// Must run before the store is corrected, because it reads the old values from there. A point
// listed twice is kept twice with the same old value, which does no harm as the values are
// absolute.
CorrectionBlock StartCorrection(const KxPointArray& store, int axis, const std::int64_t* points, std::int64_t count)
{
    std::vector<std::int64_t> changed;
    changed.reserve(static_cast<std::size_t>(count));
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int64_t point = points[k];
        if (point < 0 || point >= store.GetCount()) continue;
        if (axis == 2 && !(store.GetValidity(point) & KxPointArray::kHeight)) continue;
        changed.push_back(point);
    }
    CorrectionBlock correction;
    correction.count = static_cast<std::int64_t>(changed.size());
    // Three equal parts: indices, values before, values after. If 5 heights are asked for and one
    // point has none, 4 remain and the block has 12 cells: indices in 0 to 3, old values in 4 to
    // 7, new ones from 8 on.
    correction.block = KxCoorUndo::NewBlock(3 * changed.size());
    if (!changed.empty()) std::memcpy(correction.block, changed.data(), changed.size() * sizeof(std::int64_t));
    auto* before = reinterpret_cast<double*>(correction.block + changed.size());
    for (std::size_t k = 0; k < changed.size(); ++k)
        before[k] = CoordinateOf(store, axis, changed[k]);
    return correction;
}

// Must run after the store has changed. It takes the points from the block rather than from the
// caller's list, so that the new values line up with the old ones even where points were left out.
void CompleteCorrection(const KxPointArray& store, int axis, CorrectionBlock& correction)
{
    const auto n = static_cast<std::size_t>(correction.count);
    const auto* points = reinterpret_cast<const std::int64_t*>(correction.block);
    auto* after = reinterpret_cast<double*>(correction.block + 2 * n);
    for (std::size_t k = 0; k < n; ++k)
        after[k] = CoordinateOf(store, axis, points[k]);
}
} // namespace kxbulkchanges

KxCoorBulkChanges::KxCoorBulkChanges(KxProject* project, State state, Parts parts, Calls calls)
    : m_project(project), m_state(state), m_parts(parts), m_calls(std::move(calls))
{
}

// The store exchanges first, and a refusal there ends the call before lines, network or undo are
// touched. The follow-up and the arc scaling run with or without an undo record.
int KxCoorBulkChanges::ExchangeCoords(int code, const std::int64_t* points, std::int64_t count, int undo,
                                      KxFeedback& feedback)
{
    KxPointArray* store = m_calls.pointArray();
    if (!store || !store->ExchangeCoords(code, points, count, feedback)) return 0;
    CareOfBigShift(1, feedback);
    std::int64_t removed = 0;
    for (KxCoorLine* line : m_state.lines)
        removed += line->ScaleArcs(code, points, count, 1);
    KxCoorUndo* memory = undo ? m_parts.undo.GetUndo() : nullptr;
    if (!memory) return 1;
    // Arcs that are gone cannot come back: only the exchange itself stays undoable.
    if (removed > 0) memory->Clear(1);
    // Saved after the clearing above, so that this record survives it. The exchange needs no
    // values, only its code and the indices.
    memory->SaveRecord(0, count, code, kxbulkchanges::ValuesAndIndices(nullptr, 0, points, count),
                       kCoorUndoExchangeCoords);
    return 1;
}

int KxCoorBulkChanges::TransCoords(const double params[8], const std::int64_t* points, std::int64_t count, int forward,
                                   int undo, KxFeedback& feedback)
{
    bool shifts = false;
    if (!TransformRecorded(params, 0, points, count, forward, undo, &shifts, nullptr, feedback)) return 0;
    // A plane transformation needs the follow-up only when the whole store is shifted. It passes 0
    // because the question about back scenes was already put in TransformRecorded when all points
    // are moved forward with undo.
    if (shifts && count == 0) CareOfBigShift(0, feedback);
    return 1;
}

int KxCoorBulkChanges::TransSpatial(const double params[12], const std::int64_t* points, std::int64_t count,
                                    int forward, int undo, KxFeedback& feedback)
{
    bool shifts = false;
    if (!TransformRecorded(params, 1, points, count, forward, undo, &shifts, nullptr, feedback)) return 0;
    // Back scenes do not follow a spatial transformation, so here the user is asked whether to
    // remove them. This happens for a list of points too, and whatever shifts says.
    CareOfBigShift(1, feedback);
    return 1;
}

// For callers that have already settled the arc question. The number of removed arcs is added to
// *removed, so the caller must start it at a defined value and must clear the undo history itself
// once its own records are complete.
int KxCoorBulkChanges::TransformArcsAsked(const double* params, int spatial, const std::int64_t* points,
                                          std::int64_t count, std::int64_t* removed, KxFeedback& feedback)
{
    bool shifts = false;
    std::int64_t arcs = 0;
    if (!TransformRecorded(params, spatial, points, count, 1, 1, &shifts, &arcs, feedback)) return 0;
    if (removed) *removed += arcs;
    // The same follow-up as TransCoords and TransSpatial.
    if (spatial || (shifts && count == 0)) CareOfBigShift(spatial, feedback);
    return 1;
}

// Common path of the plane and spatial transformations. All questions come first, so that a
// cancelled one leaves everything as it was; then the undo group opens, the followers, back scenes
// and points are moved, and the record is saved. A non-null removedArcs means the caller has asked
// about arcs and handles the history.
bool KxCoorBulkChanges::TransformRecorded(const double* params, int spatial, const std::int64_t* points,
                                          std::int64_t count, int forward, int undo, bool* shifts,
                                          std::int64_t* removedArcs, KxFeedback& feedback)
{
    if (!m_calls.pointArray()) return false;
    const int paramCount = spatial ? 12 : 8;
    KxTransformation transformation;
    transformation.SetParams(params, paramCount);
    // Backward runs use the inverse of the same parameters; a transformation that cannot be
    // inverted is refused before any change.
    if (!forward && !transformation.Invert()) return false;
    // Arcs that the transformation cannot keep take the undo history with them: the user agrees first (11419).
    if (forward && undo && !removedArcs && !m_parts.lines.RemoveLineArcs(&transformation, points, count, 0, feedback))
        return false;
    // Alignments, 3D objects and back scenes may follow a plane transformation of all points.
    const bool all = !spatial && forward && undo && count == 0;
    int axes = 0;
    int objects = 0;
    // Only asks and fills axes and objects; the followers are moved further down, inside the undo
    // group.
    if (all && !m_parts.datums.AskTransformFollowers(transformation, &axes, &objects, feedback)) return false;
    const int scenes = all ? AskToTransformBackScenes(transformation, feedback) : 0;
    // A negative answer cancels the whole transformation, while 0 goes on and leaves the back
    // scenes where they are.
    if (scenes < 0) return false;
    // A spatial transformation always concerns the network; a plane one when it moves any network point.
    if (forward && undo) InvalidateNetworkOf(points, spatial ? 0 : count);
    KxCoorUndo* memory = undo ? m_parts.undo.GetUndo() : nullptr;
    // Opened before the followers move, so that what they record falls into the same group as the
    // points.
    if (memory && !memory->StartGroup(0, 0)) return false;
    if (!m_parts.datums.TransformFollowers(transformation, axes, objects)) {
        // What was carried until then stays recorded in the closed group.
        if (memory) memory->CloseGroup();
        return false;
    }
    if (scenes) TransformBackScenes(transformation, memory, feedback);
    const std::int64_t removed = ApplyTransformation(transformation, points, count, spatial);
    if (memory) {
        // Stores the parameters as given, not inverted, so that one record can serve both
        // directions. A count of 0 is kept as it is and again means all points on replay.
        memory->SaveRecord(0, count, 0, kxbulkchanges::ValuesAndIndices(params, paramCount, points, count),
                           spatial ? kCoorUndoTransSpatial : kCoorUndoTransCoords);
        // The group has to be closed before the history is cleared.
        memory->CloseGroup();
        // Removed arcs cannot come back: the history before the transformation no longer fits (the user agreed).
        if (removed > 0 && !removedArcs) memory->Clear(0);
    }
    if (removedArcs) *removedArcs = removed;
    *shifts = transformation.HasEffect(3) != 0;
    return true;
}

// Moves the points first and then brings up to date what depends on their positions: terrain
// model, lines, geographic positions and arcs. Returns how many arcs were lost, which decides
// whether the undo history can stay.
std::int64_t KxCoorBulkChanges::ApplyTransformation(const KxTransformation& transformation, const std::int64_t* points,
                                                    std::int64_t count, int spatial)
{
    KxPointArray* store = m_calls.pointArray();
    if (!store) return 0;
    if (spatial)
        store->TransSpatial(transformation, points, count);
    else
        store->TransCoords(transformation, points, count);
    // The terrain model keeps its points in an order of their positions.
    if (KxDtm* dtm = m_parts.subModels.FacadeAs<KxDtm>(KxCoorFacadeKind::Dtm); dtm && dtm->IsValid()) {
        // The point subset is put in order again first, and the resulting map is handed to the
        // terrain model so that its indices match. An empty map is passed on as null.
        const std::vector<std::int64_t> map = store->DtmSubset().UpdateIndices();
        dtm->UpdateIndices(map.empty() ? nullptr : map.data());
    }
    m_parts.lines.UpdateAllLines(nullptr, nullptr, 0.0, 0.0);
    m_parts.subModels.ForgetGeoPositions();
    return m_parts.lines.ScaleLineArcs(&transformation, points, count);
}

void KxCoorBulkChanges::OfferToRemoveReducedNetwork(KxFeedback& feedback)
{
    // Observations reduced into the projection no longer fit moved coordinates or another reference system.
    KxNet* net = m_parts.subModels.FacadeAs<KxNet>(KxCoorFacadeKind::Net);
    // The conditions run from left to right, so the question appears only for a valid network with
    // reduced observations. Any answer other than 1 keeps the network.
    if (net && net->IsValid() && net->IsObsReduced() &&
        feedback.Ask(kxcoorbase::kModule, 0, kxbulkchanges::kQuestionPicture, 10, kxbulkchanges::NetworkQuestion()) ==
            1)
        net->DeleteContents(0, feedback);
}

void KxCoorBulkChanges::InvalidateNetworkOf(const std::int64_t* points, std::int64_t count)
{
    KxNet* net = m_parts.subModels.FacadeAs<KxNet>(KxCoorFacadeKind::Net);
    if (!net || !net->IsValid()) return;
    // A count of 0 means the whole store and counts as touched without reading points, which may
    // then be null. A spatial transformation uses this by passing 0 even when it has a list.
    const bool touched = count == 0 || std::any_of(points, points + count, [net](std::int64_t point) {
                             return net->ContainsPoint(point) != 0;
                         });
    if (touched) net->Invalidate();
}

// Lets the geodetic part work out the eight plane parameters and then applies them to all points
// as a normal undoable transformation. Names must be unique and at least two points must have a
// position, otherwise 0 is returned before anything moves.
int KxCoorBulkChanges::Trans2Point(KxFeedback& feedback)
{
    KxPointArray* store = m_calls.pointArray();
    if (!store || !m_calls.needUniquePointNames(feedback) || store->GetCount() < 2) return 0;
    // The loop stops at the second hit, as more positioned points make no difference. A point
    // counts when either of the two lowest validity bits is set.
    std::int64_t positioned = 0;
    for (std::int64_t i = 0; i < store->GetCount() && positioned < 2; ++i)
        if (store->GetValidity(i) & 3u) ++positioned;
    KxGeo* geo = positioned > 1 ? m_parts.subModels.FacadeAs<KxGeo>(KxCoorFacadeKind::Geo, 1) : nullptr;
    double params[8] = {};
    if (!geo || !geo->Trans2Point(*m_project, params, feedback)) return 0;
    return TransCoords(params, nullptr, 0, 1, 1, feedback);
}

// Follow-up for coordinates that have already moved: lines, geographic positions, reduced network
// and local datum are handled each time, while the question about back scenes comes only if ask is
// set and there are some.
void KxCoorBulkChanges::CareOfBigShift(int ask, KxFeedback& feedback)
{
    m_parts.lines.UpdateAllLines(nullptr, nullptr, 0.0, 0.0);
    m_parts.subModels.ForgetGeoPositions();
    OfferToRemoveReducedNetwork(feedback);
    // A local system placed by GNSS points was fitted to the coordinates before the move.
    if (m_state.datum) m_state.datum->InvalidateLocal();
    if (!ask || m_state.backScenes.empty()) return;
    const std::int64_t answer = feedback.Ask(kxcoorbase::kModule, kxbulkchanges::kBackSceneHelp,
                                             kxbulkchanges::kQuestionPicture, 0, kxbulkchanges::BackSceneQuestion());
    if (answer == 1) m_parts.subModels.RemoveScene();
}

// Shared by all three axes: any axis other than 0 and 1 is treated as height. The order is fixed:
// old values into the block, correction, dependent data, new values, record.
void KxCoorBulkChanges::CorrectValues(int axis, const std::int64_t* points, const double* corrections,
                                      std::int64_t count, int apply, int undo)
{
    KxPointArray* store = m_calls.pointArray();
    if (!store || count <= 0) return;
    if (axis != 0 && axis != 1) axis = 2;
    // The record keeps the values before and after, so that undo and redo give them back bit for bit (taking the
    // correction away again would round) and undo takes back a correction taken away (apply 0) too.
    KxCoorUndo* memory = undo ? m_parts.undo.GetUndo() : nullptr;
    kxbulkchanges::CorrectionBlock correction;
    if (memory) correction = kxbulkchanges::StartCorrection(*store, axis, points, count);
    // With apply 0 the same corrections are subtracted, so 0.25 lowers the coordinate by 0.25.
    const double factor = apply ? 1.0 : -1.0;
    if (axis == 0)
        store->CorrectXvalues(points, corrections, count, factor);
    else if (axis == 1)
        store->CorrectYvalues(points, corrections, count, factor);
    else
        store->CorrectZvalues(points, corrections, count, factor);
    // Heights do not move lines in the plane, so only x and y corrections update them.
    if (axis < 2) m_parts.lines.UpdateAllLines(nullptr, nullptr, 0.0, 0.0);
    m_parts.subModels.ForgetGeoPositions();
    if (!memory) return;
    kxbulkchanges::CompleteCorrection(*store, axis, correction);
    const unsigned kind = axis == 0 ? kCoorUndoCorrectX : axis == 1 ? kCoorUndoCorrectY : kCoorUndoCorrectZ;
    // The count is that of the points kept in the block, not the caller's: with 5 asked for and 1
    // left out it is 4. A wrong count would shift all three parts on replay.
    memory->SaveRecord(0, correction.count, KxCoorUndo::kExactValues, correction.block, kind);
}

int KxCoorBulkChanges::SetPointInfo(const std::vector<std::int64_t>& points, const tag_OBJINFO& info, int undo)
{
    KxPointArray* store = m_calls.pointArray();
    if (!store) return 0;
    const std::int64_t n = static_cast<std::int64_t>(points.size());
    const std::int64_t count = n == 0 ? store->GetCount() : n;
    // Old information of each point, then the one new information, then the indices. Three listed
    // points give 7 elements: old in 0 to 2, new in 3, indices in 4 to 6. An empty list means all
    // points and stores no indices, so 50 points give 51 elements.
    auto* block = new tag_OBJINFO[static_cast<std::size_t>(count + 1 + n)];
    for (std::int64_t k = 0; k < count; ++k)
        store->GetInfo(n == 0 ? k : points[static_cast<std::size_t>(k)], &block[k]);
    block[count] = info;
    for (std::int64_t k = 0; k < n; ++k)
        block[count + 1 + k] = kxbulkchanges::IndexElement(points[static_cast<std::size_t>(k)]);
    // Passes n and not count, so that 0 still means all points in the record.
    const int done = SetPointInfo(block, n, 1, undo);
    // The undo record takes over the block when one is saved. These are exactly the cases in which
    // none was, so the block is freed here.
    if (!done || !undo || !m_parts.undo.GetUndo()) delete[] block;
    return done;
}

// Applies or takes back a prepared block, and saves a record only if undo is set. With n = 0 the
// new information is found at the store's point count, so the store must hold as many points as
// when the block was built.
int KxCoorBulkChanges::SetPointInfo(tag_OBJINFO* block, std::int64_t n, int apply, int undo)
{
    KxPointArray* store = m_calls.pointArray();
    if (!store || !block) return 0;
    const std::int64_t count = n == 0 ? store->GetCount() : n;
    const tag_OBJINFO& newInfo = block[count];
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int64_t point = n == 0 ? k : kxbulkchanges::IndexOfElement(block[count + 1 + k]);
        const tag_OBJINFO& info = apply ? newInfo : block[k];
        const std::int64_t entry = m_parts.objTypes.GetObjTypeIndex(info.pObjType, 1);
        if (entry >= 0) m_parts.objTypes.SetObjTypeVisibility(static_cast<int>(entry), 1);
        // Taking back always restores the whole information. Applying writes it whole only if the
        // new one has attributes; otherwise just the object type is replaced.
        if (!apply || !newInfo.attributes.isEmpty())
            store->SetPointCode(point, &info);
        else
            store->SetPointCode(point, info.pObjType);
        store->SetUserData(point, static_cast<std::uint64_t>(entry), 0);
    }
    KxCoorUndo* memory = undo ? m_parts.undo.GetUndo() : nullptr;
    if (memory) memory->SaveRecord(0, n, 0, block, kCoorUndoPointInfo);
    return 1;
}

int KxCoorBulkChanges::ReplaceObjInfo(const std::vector<std::int64_t>& points, const std::vector<std::int64_t>& lines,
                                      const std::vector<tag_OBJINFO>& infos, int undo)
{
    KxPointArray* store = m_calls.pointArray();
    const std::size_t p = points.size();
    const std::size_t l = lines.size();
    const std::size_t a = p + l;
    if (!store || infos.size() != a || a == 0) return 0;
    // Old information, new information, indices, then the two counts. Two points and one line make
    // a = 3 and 11 elements: old in 0 to 2, new in 3 to 5, indices in 6 to 8, the point count 2 in
    // 9 and the line count 1 in 10. Points come before lines in every part.
    auto* block = new tag_OBJINFO[3 * a + 2];
    for (std::size_t k = 0; k < a; ++k) {
        if (k < p)
            store->GetInfo(points[k], &block[k]);
        else
            m_parts.access.GetLine(lines[k - p])->GetCode(&block[k]);
        block[a + k] = infos[k];
        block[2 * a + k] = kxbulkchanges::IndexElement(k < p ? points[k] : lines[k - p]);
    }
    block[3 * a] = kxbulkchanges::IndexElement(static_cast<std::int64_t>(p));
    block[3 * a + 1] = kxbulkchanges::IndexElement(static_cast<std::int64_t>(l));
    const int done = ReplaceObjInfo(block, static_cast<std::int64_t>(a), 1, undo);
    // Same ownership rule as in SetPointInfo: the block stays alive only when an undo record has
    // taken it.
    if (!done || !undo || !m_parts.undo.GetUndo()) delete[] block;
    return done;
}

int KxCoorBulkChanges::ReplaceObjInfo(tag_OBJINFO* block, std::int64_t a, int apply, int undo)
{
    KxPointArray* store = m_calls.pointArray();
    if (!store || !block || a <= 0) return 0;
    // The point count comes out of the block itself, so a replay needs only the block and a.
    // Elements below p are points, the rest lines.
    const std::int64_t p = kxbulkchanges::IndexOfElement(block[3 * a]);
    for (std::int64_t k = 0; k < a; ++k) {
        const tag_OBJINFO& info = apply ? block[a + k] : block[k];
        // The new text decides in both directions whether the whole information or only the type changes.
        const bool whole = !block[a + k].attributes.isEmpty();
        const std::int64_t index = kxbulkchanges::IndexOfElement(block[2 * a + k]);
        const std::int64_t entry = m_parts.objTypes.GetObjTypeIndex(info.pObjType, 1);
        if (entry >= 0) m_parts.objTypes.SetObjTypeVisibility(static_cast<int>(entry), 1);
        if (k < p) {
            if (whole)
                store->SetPointCode(index, &info);
            else
                store->SetPointCode(index, info.pObjType);
            store->SetUserData(index, static_cast<std::uint64_t>(entry), 0);
            continue;
        }
        KxCoorLine* line = m_parts.access.GetLine(index);
        tag_OBJINFO code;
        // The line's current code is read first and only the type, and the attributes if wanted,
        // are exchanged, so its other parts are kept.
        line->GetCode(&code);
        code.pObjType = info.pObjType;
        if (whole) code.attributes = info.attributes;
        line->SetCode(&code);
        line->SetObjType(static_cast<int>(entry));
    }
    KxCoorUndo* memory = undo ? m_parts.undo.GetUndo() : nullptr;
    if (memory) memory->SaveRecord(0, a, 0, block, kCoorUndoObjInfo);
    return 1;
}

// Collects the points of the given squares, saves their present names and then has the store
// rename them. first and last need one entry per square; mismatched lengths, or squares without a
// chosen point, return 0 with no change.
int KxCoorBulkChanges::SquareNames(const QStringList& squares, const std::vector<std::int64_t>& first,
                                   const std::vector<std::int64_t>& last, int choice, int list, int undo)
{
    KxPointArray* store = m_calls.pointArray();
    const auto d = static_cast<std::int64_t>(squares.size());
    if (!store || d == 0 || static_cast<std::int64_t>(first.size()) != d || static_cast<std::int64_t>(last.size()) != d)
        return 0;
    // The contributing points, square by square, each in name order.
    std::vector<std::int64_t> points;
    for (const QString& square : squares) {
        for (std::int64_t k = 0; k < store->GetCount(); ++k) {
            // Walks the store in name order, while i is the real index that the block and the
            // selection use.
            const std::int64_t i = store->GetRealIndex(static_cast<std::uint64_t>(k), 0);
            const bool chosen = choice == 0   ? i == m_parts.selection.GetActivePoint()
                                : choice == 1 ? m_parts.selection.IsSelPoint(i) != 0
                                              : true;
            char16_t own[10];
            store->GetSquareName(i, own);
            // Both sides are compared as exactly 10 characters. A given "A1" is filled up with 8
            // spaces, and a longer name is cut.
            if (chosen && QString::fromUtf16(own, 10) == square.leftJustified(10, u' ', true)) points.push_back(i);
        }
    }
    const auto n = static_cast<std::int64_t>(points.size());
    if (n == 0) return 0;
    const kxbulkchanges::SquareBlock layout = kxbulkchanges::SquareBlockLayout(n, d);
    std::uint64_t* block = KxCoorUndo::NewBlock(layout.total);
    auto* names = reinterpret_cast<char16_t*>(block + layout.names);
    auto* squareNames = reinterpret_cast<char16_t*>(block + layout.squares);
    // The old names must be read before the renaming below, because undo writes them back. Each
    // has a slot of 16 characters, so name k starts at character 16 * k.
    for (std::int64_t k = 0; k < n; ++k)
        m_calls.pointName(points[static_cast<std::size_t>(k)], names + 16 * k);
    for (std::int64_t k = 0; k < d; ++k) {
        const QString square = squares[k].leftJustified(10, u' ', true);
        std::copy(square.utf16(), square.utf16() + 10, squareNames + 10 * k);
    }
    std::memcpy(block + layout.first, first.data(), first.size() * sizeof(std::int64_t));
    std::memcpy(block + layout.last, last.data(), last.size() * sizeof(std::int64_t));
    std::memcpy(block + layout.indices, points.data(), points.size() * sizeof(std::int64_t));
    KxCoorUndo* memory = undo ? m_parts.undo.GetUndo() : nullptr;
    // The renaming runs before the record is saved, so a failure leaves no undo entry and the
    // block can be freed at once.
    if (!SquareNames(block, n, d, list, 1)) {
        delete[] block;
        return 0;
    }
    if (memory)
        memory->SaveRecord(0, n, d, block, kCoorUndoSquareNames);
    else
        delete[] block;
    return 1;
}

// Works on a block alone, so it serves the first run as well as a replay. With apply 0 it writes
// the saved names back to the stored indices; otherwise it repeats the renaming from the stored
// squares and their first and last values.
int KxCoorBulkChanges::SquareNames(std::uint64_t* block, std::int64_t n, std::int64_t d, int list, int apply)
{
    KxPointArray* store = m_calls.pointArray();
    if (!store || !block || n <= 0) return 0;
    const kxbulkchanges::SquareBlock layout = kxbulkchanges::SquareBlockLayout(n, d);
    const auto* indices = reinterpret_cast<const std::int64_t*>(block + layout.indices);
    if (!apply) return store->SetNames(reinterpret_cast<const char16_t*>(block + layout.names), indices, n);
    return store->SquareNames(reinterpret_cast<const char16_t*>(block + layout.squares),
                              reinterpret_cast<const std::int64_t*>(block + layout.first),
                              reinterpret_cast<const std::int64_t*>(block + layout.last), d, indices, n, list);
}
