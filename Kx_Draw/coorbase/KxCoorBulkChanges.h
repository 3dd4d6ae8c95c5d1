#pragma once
// KxCoorBulkChanges: the changes of many points of the project database in one step (coordinate exchange,
// transformations, corrections, object information, names, validity of positions and heights), each with one
// undo record whose block describes it so completely that the same operation redoes or undoes it, and what
// follows a transformation (back scenes, alignments, 3D objects). Coordinates and corrections in metres.
// The blocks are KxCoorUndo::NewBlock cells or tag_OBJINFO arrays (see KxCoorUndo.h). Point indices null (count 0):
// every point in store order.
// It works on the store's back-scene mark and reads its points, polylines, back scenes, reference system and
// services; it uses the point access, selection, presentation table, line table, display, undo and reference-system
// parts, and what it needs of the rest of the database (the point store, the computing parts, the back scenes'
// removal, the views, unique names, point names, the edit lock) it is handed.

#include "coorbase/KxCoorPartsFwd.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxCoorLine;
class KxCoorUndo;
class KxCoreServices;
class KxDatum;
class KxDrawSheet;
class KxFeedback;
class KxGeo;
class KxPointArray;
class KxProject;
class KxReports;
class KxTransformation;
struct tag_OBJINFO;

class KxCoorBulkChanges
{
public:
    /// The members of the project's store the changes work on and read.
    struct State
    {
        int& backSceneModified;
        const std::unique_ptr<KxPointArray>& points;
        const std::vector<KxCoorLine*>& lines;
        const std::vector<std::unique_ptr<KxDrawSheet>>& backScenes;
        const std::unique_ptr<KxDatum>& datum;
        KxCoreServices* const& app;
    };
    /// The parts of the database the changes use.
    struct Parts
    {
        const KxCoorPointAccess& access;
        const KxCoorSelection& selection;
        KxCoorObjTypes& objTypes;
        KxCoorLineTable& lines;
        KxCoorDisplay& display;
        KxCoorProjectUndo& undo;
        KxCoorDatumChange& datums;
        KxCoorSubModels& subModels;
    };
    /// What the changes ask of the rest of the database.
    struct Calls
    {
        /// The point store, made when there is none.
        std::function<KxPointArray*()> pointArray;
        std::function<void(long)> refreshView;
        /// KxProject::NeedUniquePointNames.
        std::function<int(KxFeedback&)> needUniquePointNames;
        /// The stored name of the point (16 characters and a 0) into the buffer.
        std::function<void(std::int64_t, char16_t*)> pointName;
        /// KxProject::LockEdit: the lock before.
        std::function<int(int)> lockEdit;
    };

    /// project: the database's face, handed to the geodetic part's two-point transformation.
    KxCoorBulkChanges(KxProject* project, State state, Parts parts, Calls calls);
    KxCoorBulkChanges(const KxCoorBulkChanges&) = delete;
    KxCoorBulkChanges& operator=(const KxCoorBulkChanges&) = delete;

    /// Exchanges coordinate axes (code 0 x with y, others a height with x or y) and adapts the arcs; when arcs
    /// were removed the undo memory is emptied before the record (kind 3) is saved. 0 when the store refuses.
    int ExchangeCoords(int code, const std::int64_t* points, std::int64_t count, int undo, KxFeedback& feedback);
    /// Transforms the points by the eight plane (twelve spatial) parameters, forward or (0) inverse, keeps the
    /// polylines and their arcs consistent and records kind 4 (5) in one group. Arcs the transformation removes
    /// empty the undo memory afterwards; forward with undo the user is asked before (string 11419), and a refusal
    /// changes nothing. 0 then, without a point store or for a singular inverse.
    int TransCoords(const double params[8], const std::int64_t* points, std::int64_t count, int forward, int undo,
                    KxFeedback& feedback);
    int TransSpatial(const double params[12], const std::int64_t* points, std::int64_t count, int forward, int undo,
                     KxFeedback& feedback);
    /// TransCoords (TransSpatial with the flag) forward with undo for a caller that asked the arc question itself
    /// (RemoveLineArcs) and holds an undo group of its own open: nothing about arcs is asked, and the arcs removed
    /// are counted into `removed` instead of emptying the undo memory, which the caller does after its group.
    /// 0 as TransCoords.
    int TransformArcsAsked(const double* params, int spatial, const std::int64_t* points, std::int64_t count,
                           std::int64_t* removed, KxFeedback& feedback);
    /// The point transformation itself (plane, or spatial with the flag) with the valid terrain model's point
    /// order, the polylines and their arcs, as the undo memory replays it: no record, no question. The number of
    /// arcs removed.
    std::int64_t ApplyTransformation(const KxTransformation& transformation, const std::int64_t* points,
                                     std::int64_t count, int spatial);
    /// The transformation by two identical points: the geodetic part works out the eight plane parameters
    /// (KxGeo::Trans2Point) and TransCoords applies them to every point, forward with undo. 0 when the names are
    /// not unique (NeedUniquePointNames), with fewer than two points with a position or when the part gives none.
    int Trans2Point(KxFeedback& feedback);
    /// After coordinates moved: the polylines refresh their coordinates, a network of reduced observations may be
    /// removed (string 11399), the local placement of the reference system is dropped (it is fitted again from
    /// GNSS points); with ask and back scenes the user may remove them (string 11400).
    void CareOfBigShift(int ask, KxFeedback& feedback);
    /// Asks whether a valid network built from reduced observations is removed (string 11399), and removes it.
    void OfferToRemoveReducedNetwork(KxFeedback& feedback);
    /// A valid network loses its adjustment results when all points (count 0) or any of its points move.
    void InvalidateNetworkOf(const std::int64_t* points, std::int64_t count);
    /// Adds (apply 1) or subtracts (0) the corrections (m) to x, y or z (axis 0, 1, 2) of the points; kinds 12
    /// to 14.
    void CorrectValues(int axis, const std::int64_t* points, const double* corrections, std::int64_t count, int apply,
                       int undo);
    /// Gives the points (all for an empty list) the object information: the whole information when its
    /// attribute text is not empty, otherwise only the object type; kind 10.
    int SetPointInfo(const std::vector<std::int64_t>& points, const tag_OBJINFO& info, int undo);
    /// The block form (n old informations, the new one, n elements whose object type holds the point index;
    /// n 0: the old informations of every point and the new one): the new (apply 1) or the old (0) information.
    /// With undo the record owns the block.
    int SetPointInfo(tag_OBJINFO* block, std::int64_t n, int apply, int undo);
    /// Adds high x 10^8 + low to the numeric part of the names of the points (all for an empty list), listing the
    /// changes with list; kind 7 keeps the old names. The store's answer (0 for a shift of 0).
    int ShiftNames(std::int64_t high, std::int64_t low, const std::vector<std::int64_t>& points, int list, int undo);
    /// Gives the points the names (16 characters right-aligned each); kind 8 keeps new and old names.
    int SetNames(const std::vector<std::int64_t>& points, const QStringList& names, int undo);
    /// SetNames of names in their stored form (16 characters each, as the undo block keeps them).
    int SetStoredNames(const std::vector<std::int64_t>& points, const std::vector<char16_t>& names, int undo);
    /// The block form (n new names, n old names, n point indices): the new (apply 1) or the old (0) names.
    int SetNames(const std::uint64_t* block, std::int64_t n, int apply);
    /// Makes equal point names unique: of each run of a name (in name order) the first point keeps it, the others
    /// get the name, the separator of KxPurgeNameDecision and the next sub-number no point of the project bears
    /// (cut to the last characters under MAX8); kind 8 with undo, then the views refresh with 6. 0 with at most
    /// one point, without equal names or when nobody decides.
    int PurgeEqualNames(int undo, KxFeedback& feedback);
    /// Renames the chosen points (choice 0 the active point, 1 the selected ones, else all) of each square (10
    /// characters of KxPointArray::GetSquareName) in name order with running numbers from its start number; ends
    /// (0 open) only enter the list. Kind 9. 0 when no point is renamed.
    int SquareNames(const QStringList& squares, const std::vector<std::int64_t>& first,
                    const std::vector<std::int64_t>& last, int choice, int list, int undo);
    /// The block form (n old names, d squares filled to an 8-byte cell and one more, d start and d end numbers, n
    /// point indices): apply 1 renames, 0 writes the old names back.
    int SquareNames(std::uint64_t* block, std::int64_t n, std::int64_t d, int list, int apply);
    /// Positions and heights of the chosen points (choice 0 the active point, 1 the selected ones, else all):
    /// removing makes full positions provisional (heights go), validating makes them full again; RemoveZ0 removes
    /// heights below the height tolerance; SetElevation gives every chosen point the height. Kinds 15 to 17.
    /// Removing answers 1 when no point qualifies, validating 0; RemoveZ0 tells that nothing was done.
    int RemovePosition(int choice, int undo);
    int ValidatePosition(int choice, int undo);
    int RemoveElevation(int choice, int undo);
    int ValidateElevation(int choice, int undo);
    int RemoveZ0(int choice, int undo, KxFeedback& feedback);
    int SetElevation(int choice, double height, int undo);
    /// Gives p points and l polylines new object information (the new texts hold the whole information when
    /// not empty, else only the object type); kind 11.
    int ReplaceObjInfo(const std::vector<std::int64_t>& points, const std::vector<std::int64_t>& lines,
                       const std::vector<tag_OBJINFO>& infos, int undo);
    /// The block form (a = p + l old, a new, a index elements, one holding p, one holding l).
    int ReplaceObjInfo(tag_OBJINFO* block, std::int64_t a, int apply, int undo);
    /// Removes the positions (heights) of the task's points as the task's own edit (the edit lock released
    /// meanwhile), with undo; 0 for an index outside the store, 1 otherwise.
    int RemoveTaskPointValues(const std::vector<std::int64_t>& points, int heights);

    /// Question 11423 about the back scenes (11424 added with a map service): 1 yes, 0 no, -1 cancel.
    int AskBackScenesQuestion(KxFeedback& feedback);
    /// Carries one back scene by the transformation in an undo group of its own sheet, fitted afterwards.
    void TransformBackScene(KxDrawSheet& sheet, const KxTransformation& transformation, KxGeo& geo,
                            KxFeedback& feedback);
    /// Whether the transformation moves far beyond the project: its shift exceeds ten times the diagonal of the
    /// project's extent.
    bool IsFarShift(const KxTransformation& transformation);

private:
    KxProject* m_project;
    State m_state;
    Parts m_parts;
    Calls m_calls;

    /// Transforms the points (plane or spatial parameters) with one undo record in a group of its own; shifts:
    /// the plane part moves points. With `removed` the arc question is left to the caller and the arcs removed are
    /// counted there instead of emptying the undo memory. False without a point store, for a singular inverse or a
    /// refused group.
    bool TransformRecorded(const double* params, int spatial, const std::int64_t* points, std::int64_t count,
                           int forward, int undo, bool* shifts, std::int64_t* removed, KxFeedback& feedback);
    /// Whether the back scenes follow a plane transformation of all points: asked (11423) only when there are
    /// back scenes and the shift exceeds ten times the diagonal of the project's extent. 1 yes, 0 no, -1 cancel.
    int AskToTransformBackScenes(const KxTransformation& transformation, KxFeedback& feedback);
    /// Carries every back scene by the transformation (each in an undo group of its own sheet, fitted to its
    /// elements afterwards); with `memory` one record (kind 47) lets the project's undo take them back.
    void TransformBackScenes(const KxTransformation& transformation, KxCoorUndo* memory, KxFeedback& feedback);
    /// One row of the purge list: the point's present name, the name it gets and its coordinates.
    void ListPurgedName(KxReports& reports, std::int64_t point, const QString& newName);
    /// The points of a choice (0 the active point, 1 the selected ones, else all) that pass the test, in store
    /// order.
    std::vector<std::int64_t> ChosenPoints(int choice, bool (*test)(std::uint32_t validity, double z, double tolerance),
                                           double tolerance) const;
    /// Removes (remove 1) or restores the positions or heights of the points with one record (kind 15 or 16, sense
    /// 1 for a removal, -1 for a validation).
    void ChangeValidity(const std::vector<std::int64_t>& points, bool heights, int remove, int undo);
    /// ChangeValidity of the chosen points that pass the test; `none` when there is no such point, else 1.
    int ChangeChosenValidity(int choice, bool (*test)(std::uint32_t validity, double z, double tolerance), bool heights,
                             int remove, int undo, int none);
};
