#pragma once
// KxCoorUndo: the undo memory of a project. Every library records its changes of the project's points,
// polylines and models here (SaveRecord with a record kind), so that one undo step takes back a computation
// that touched points, polylines and models together. Replaying a record calls the project operation that
// made the change, without undo; an operation that hands back an object stores it in the record's data, so
// that the record always holds what the opposite direction needs.
//
// Record kinds and what their fields and data hold (pos, before, after, data):
//  1 point edit: pos the old index (the new one for an insertion), before the old index (-1 for an
//    insertion), after the new index (-1 for a deletion), data a tagPTITEM (new) of the point outside the
//    store, null while the point is in it;
//  2 polyline edit: as kind 1 with line indices, data a KxCoorLine (new);
//  3 to 5, 7 to 9, 12 to 17: the blocks of the bulk point changes, NewBlock arrays of 8-byte cells, replayed
//    on the point store, transformations and exchanges with the arcs of the polylines, square names (kind 9)
//    through KxCoorBase::SquareNames;
//  12 to 14 coordinate corrections: with after kExactValues the n points the correction changed, their n values
//    before and their n values after it, which undo and redo put back bit for bit (taking a correction away
//    again rounds: (z + d) - d is not always z); with after 0 n points and n corrections, taken away on undo and
//    added again on redo;
//  6 datum change: data a KxDatumChangeRecord (new) with the system the project does not have now and the
//    positions and radii before and after, replayed by KxCoorBase::ReplayDatumChange;
//  10, 11 point and object information: data an array of tag_OBJINFO (new[]), replayed by
//    KxCoorBase::SetPointInfo and ReplaceObjInfo;
//  46 attribute exchange: pos the point, before the attribute number, data a QString (new) with the text
//    the point does not hold now;
//  18 to 24: the terrain model; the project's terrain model replays them (KxCoorFacade::ReplayUndo; without
//    one the model handler), and their blocks are made with ::operator new, as the base memory releases them;
//  30 to 36: the observations; the project's geodetic part replays them (KxCoorFacade::ReplayUndo; without
//    one the model handler), their data is a KxCoorUndoData (new), released by deleting it unless a model
//    handler is installed, which then releases kinds 30, 32, 34 and 36;
//  25 to 29, 40 to 45 and 47: alignments, profiles, 3D objects, network and back scenes; these models replay
//    (and release the objects of) their records through the model handler (SetModelHandler), the network's
//    go back to the project's network first; blocks of those kinds not named by the handler are NewBlock arrays;
//  37 to 39: kept, replayed without effect; kinds above 47: kept, nothing released.
//
// Results of Undo and Redo (the largest of the records replayed): -1 nothing to show, 0 polylines or models
// changed, 1 point names changed, 2 and more the point with index result - 2 changed.
//
// Undo and redo of a group of 100 records or more report progress to the project feedback but cannot be
// stopped halfway: a group is always replayed whole, so that the project never holds half an operation.
//
// UI thread only.

#include "api/KxCoorFacade.h"
#include "framework/KxUndoMemory.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxCoorBase;
class KxCoorLine;
class KxDatumChangeRecord;
class KxPointArray;
class KxTransformation;
struct tagPTITEM;
struct tag_OBJINFO;
class KxCoorFacade;
class KxFeedback;

/// Record kinds of the project undo memory; the numbers are shared by all libraries.
enum KxCoorUndoKind : unsigned
{
    kCoorUndoPoint = 1,          ///< point inserted, replaced or deleted
    kCoorUndoLine = 2,           ///< polyline inserted, replaced or deleted
    kCoorUndoExchangeCoords = 3, ///< axis exchange: n indices; before n, after the exchange code
    kCoorUndoTransCoords = 4,    ///< plane transformation: 8 parameters, n indices; before n
    kCoorUndoTransSpatial = 5,   ///< spatial transformation: 12 parameters, n indices; before n
    kCoorUndoDatum = 6,          ///< datum change: the other KxDatum
    kCoorUndoShiftNames = 7,     ///< shifted names: n old names, n indices; before/after the shift, pos n
    kCoorUndoNames = 8,          ///< names: n new, n old names, n indices; before n
    kCoorUndoSquareNames = 9,    ///< square names; before n, after the square count
    kCoorUndoPointInfo = 10,     ///< point information; before n
    kCoorUndoObjInfo = 11,       ///< object information of points and polylines; before p + l
    kCoorUndoCorrectX = 12,      ///< x corrections: n indices, n values before, n after (m); before n (see header)
    kCoorUndoCorrectY = 13,      ///< y corrections
    kCoorUndoCorrectZ = 14,      ///< z corrections
    kCoorUndoPositions = 15,     ///< positions: n indices, n x, n y; before n, after the sense
    kCoorUndoHeights = 16,       ///< heights: n indices, n z; before n, after the sense
    kCoorUndoSetHeight = 17,     ///< set height: n indices, n old heights, the new one; before n
    kCoorUndoDtmFirst = 18,      ///< first terrain-model kind
    kCoorUndoDtmLast = 24,       ///< last terrain-model kind
    kCoorUndoAxis = 25,          ///< alignment
    kCoorUndoProfile = 26,       ///< profile
    kCoorUndoSurface = 27,       ///< road surface
    kCoorUndoProfileLevel = 28,  ///< profile level
    kCoorUndoObject3D = 29,      ///< 3D object
    kCoorUndoGeoFirst = 30,      ///< first kind of observations and GNSS data
    kCoorUndoGeoLast = 36,       ///< last kind of observations and GNSS data
    kCoorUndoNetFirst = 40,      ///< first network kind
    kCoorUndoNetObs = 41,        ///< a network observation inserted, deleted or replaced (a KxNetObs)
    kCoorUndoNetIndices = 42,    ///< network index shift (its undo result is pos)
    kCoorUndoNetLast = 45,       ///< last network kind
    kCoorUndoAttribute = 46,     ///< attribute exchange
    kCoorUndoBackScenes = 47,    ///< back scenes
};

/// The models of a project (terrain model, alignments, profiles, 3D objects, observations, network, back
/// scenes) replay their own record kinds through this handler; the undo memory fixes the results.
class KxCoorModelUndo
{
public:
    virtual ~KxCoorModelUndo() = default;
    /// Replays one record of a model kind backwards (undo true) or forwards.
    virtual void Replay(KxCoorBase& project, tagUNDORECORD& record, bool undo) = 0;
    /// Releases the object of a kind that holds one (25, 26, 27, 29, 30, 32, 34, 36); true when it did.
    virtual bool FreeData(tagUNDORECORD& record) = 0;
};

class KxCoorUndo : public KxUndoMemory
{
public:
    /// Records of a step at least this long report progress while undone or redone.
    static constexpr int kWaitThreshold = 100;
    /// The after field of a correction record (kinds 12 to 14) that holds the values before and after.
    static constexpr std::int64_t kExactValues = 1;

    /// What replaying asks of the rest of the database: the operations that made the changes, each called without
    /// undo, reaching the part of the database that holds it.
    struct Replays
    {
        /// Puts the item at the index (an insertion at insertAt, a deletion without item) and hands back the
        /// point's former item.
        std::function<std::unique_ptr<tagPTITEM>(std::int64_t index, std::unique_ptr<tagPTITEM> item,
                                                 std::int64_t insertAt, KxFeedback& feedback)>
            replacePoint;
        /// As replacePoint for a polyline.
        std::function<KxCoorLine*(std::int64_t index, KxCoorLine* line, std::int64_t insertAt)> replaceLine;
        std::function<void(KxDatumChangeRecord& change, int undo)> replayDatumChange;
        std::function<void(int undo)> undoBackScenes;
        /// The computing part of the kind, or null.
        std::function<KxCoorFacade*(KxCoorFacadeKind kind)> facade;
        /// The point store (made when there is none).
        std::function<KxPointArray*()> points;
        /// The transformation of the points with the arcs of the polylines.
        std::function<void(const KxTransformation& transformation, const std::int64_t* points, std::int64_t count,
                           int spatial)>
            applyTransformation;
        std::function<void(std::uint64_t* block, std::int64_t n, std::int64_t d, int list, int apply)> squareNames;
        std::function<void(tag_OBJINFO* block, std::int64_t n, int apply)> setPointInfo;
        std::function<void(tag_OBJINFO* block, std::int64_t n, int apply)> replaceObjInfo;
        std::function<void(std::int64_t point, int n, QString& text)> exchangeAttribute;
        std::function<void()> forgetGeoPositions;
        std::function<void()> updateTitleModified;
    };

    /// The undo memory of the project (not owned, handed on to the model handler) over the store's polylines,
    /// replaying through the calls.
    KxCoorUndo(KxCoorBase* project, const std::vector<KxCoorLine*>& lines, Replays replays);
    /// Frees every record through FreeRecord.
    ~KxCoorUndo() override;

    KxCoorBase* GetProject() const { return m_pProject; }

    /// Appends a record (the memory takes the data in every case), then refreshes the document title.
    void SaveRecord(std::uint64_t pos, std::int64_t before, std::int64_t after, void* data, unsigned kind);
    /// Undoes the last step: -1 without one, else the largest result of its records (see the header).
    std::int64_t Undo();
    /// Redoes the next step, as Undo.
    std::int64_t Redo();
    /// Marks the kinds modified (1) or saved (0), then refreshes the document title.
    void SetModified(int modified, const int* kinds, int n);

    std::int64_t UndoRecord(tagUNDORECORD* record, KxFeedback* progress) override;
    std::int64_t RedoRecord(tagUNDORECORD* record, KxFeedback* progress) override;
    /// Releases the record's data as its kind says; the data is null afterwards.
    void FreeRecord(tagUNDORECORD* record) override;

    /// The feedback that shows progress and asks the questions of the memory (not owned; null: default).
    void SetProjectFeedback(KxFeedback* feedback);
    /// The handler of the model kinds (not owned; null: those kinds replay without effect).
    void SetModelHandler(KxCoorModelUndo* handler) { m_pModels = handler; }

    /// A data block of `cells` zeroed 8-byte cells for the array kinds, released by FreeRecord. The large block of a
    /// renaming released last serves the next one of about its size (one such block is kept for the process).
    static std::uint64_t* NewBlock(std::size_t cells);
    /// The low 32 bits of a record field as a signed int, negated ("minus before").
    static std::int64_t Minus(std::int64_t field);
    /// The result of replaying a record of that kind in that direction (see the header comment).
    static std::int64_t KindResult(const tagUNDORECORD& record, bool undo);
    /// The kinds of the points and polylines, 1 to 17 and 46.
    static const int* PointKinds(int* n);

protected:
    /// Progress of a long step: reported to the project feedback, never stopped.
    std::unique_ptr<KxFeedback> MakeStepFeedback(unsigned titleId) override;

private:
    std::int64_t Replay(tagUNDORECORD* record, bool undo);
    void ReplayPointKind(tagUNDORECORD& record, bool undo);
    void ReplayModelKind(tagUNDORECORD& record, bool undo);
    /// The part that replays its own records of the kind itself (terrain model, network); null for the others.
    KxCoorFacade* FacadeOfKind(unsigned kind) const;
    void UpdateTitle();
    /// Releases a renaming's block of `cells` cells, keeping it for NewBlock when it is large.
    static void KeepBlock(std::uint64_t* block, std::size_t cells);

    KxCoorBase* m_pProject = nullptr;     ///< not owned
    const std::vector<KxCoorLine*>& m_lines;
    Replays m_replays;
    KxCoorModelUndo* m_pModels = nullptr; ///< not owned
    KxFeedback* m_pFeedback = nullptr;    ///< not owned
    std::int64_t m_nResult = -1;          ///< result of the running undo or redo
};
