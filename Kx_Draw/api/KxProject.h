#pragma once
// KxProject: the least the upper libraries need of a project database - points and polylines by index and name,
// the point selection, change notification, the undo group and the reference system. The project database (KxCoorBase)
// implements it; a terrain model, an alignment or a network reaches its project through this face only.

#include "api/KxCoorFacade.h"
#include "api/KxParallelSource.h"
#include "geometry/KxPoint3D.h"
#include "geometry/KxRect.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class KxAttrExchangeRows;
class KxDatum;
class KxFeedback;
class KxProfile;
class KxStringList;
class KxUIntArray;
class KxPointArray;
class KxUndoMemory;
class QPoint;
struct tag_OBJINFO;
namespace kxw
{
class DC;
}

class KxProject
{
public:
    KxProject() = default;
    virtual ~KxProject() = default;
    KxProject(const KxProject&) = delete;
    KxProject& operator=(const KxProject&) = delete;

    /// full 1: the project's path (its title when it has none yet); 0: the file-name part of its title. Empty
    /// without a document.
    virtual QString GetName(int /*full*/) const { return QString(); }
    /// The project's display name: its alias, or its name when it has none.
    virtual QString GetNameAlias() const { return GetName(0); }
    /// Gives the project the display name (its own name clears the alias).
    virtual void SetNameAlias(const QString& /*alias*/) {}
    /// The date and time of the survey the project holds: days since 1 January 1950 00:00 with the time of day as
    /// the fraction (KxTime's day count of base 0); below 0.5 the project has no date. A project without one: 0.
    virtual double GetTime() const { return 0; }
    virtual void SetTime(double /*time*/) {}
    /// The observer of the survey and its air and concrete temperatures (°C; 1e100 when not recorded).
    virtual QString GetUsername() const { return QString(); }
    virtual double GetAirTemperature() const { return 1e100; }
    virtual double GetConcTemperature() const { return 1e100; }
    /// The polyline of the index as a longitudinal profile of the project's alignments into profile (named after
    /// the line, counted up while an alignment has that name); 0 and none when the line cannot be drawn or has
    /// fewer than two vertices with position and height.
    virtual int MakeLineProfile(std::int64_t /*line*/, std::unique_ptr<KxProfile>& /*profile*/, KxFeedback& /*feedback*/)
    {
        return 0;
    }
    /// A project without a name takes the folder and name of the file (extension removed) as its name and title.
    virtual void SetNameExt(const QString& /*path*/, int /*force*/, int /*argument*/) {}
    /// While locked the project reports no points to its views, so that nothing half-changed is drawn.
    virtual void LockView(int /*lock*/) {}
    /// The extent of the parts (mask: 1 points, 2 alignments, 4 profiles, 8 geodetic data, 0x10 3D objects, 0x20 back
    /// scenes; 0 all), enlarged with `inflate` on every side by max(2, 0.05 x diagonal + 1) metres; (-1, -1, 1, 1)
    /// and 0 when all are empty, as for a project that keeps none of them.
    virtual int GetMinMaxBox(KxRect* rect, int /*inflate*/, int /*recompute*/, unsigned /*parts*/)
    {
        if (rect) *rect = KxRect(-1.0, -1.0, 1.0, 1.0);
        return 0;
    }
    /// 1 when the point names are unique or the user let the duplicates be purged; 0 when the task must not run.
    virtual int NeedUniquePointNames(KxFeedback& /*feedback*/) { return 1; }

    // ---- Points -------------------------------------------------------------------------------------------

    /// The visible point count (0 while the store is locked for a load).
    virtual std::int64_t GetPointCount() const = 0;
    /// Only the coordinates the validity gives (m); the others unset (1e100).
    virtual KxPoint3D GetPoint3D(std::int64_t index) const = 0;
    virtual std::uint32_t GetPointValidity(std::int64_t index) const = 0;
    /// stored 1: the 16 characters right-aligned; 0: without the blanks. Empty without a point.
    virtual QString GetPointName(std::int64_t index, int stored) const = 0;
    /// The first point of the name in name order; range (may be null) the first and last name-order position;
    /// -1 when none.
    virtual std::int64_t GetPointIndex(const QString& name, std::int64_t range[2]) const = 0;
    /// Selects (flag 1) or deselects (0) the point; 1 when its selection changed. A project without a point
    /// selection changes nothing (0).
    virtual int SetPointSel(std::int64_t /*index*/, int /*flag*/) { return 0; }

    // ---- Polylines ------------------------------------------------------------------------------------------

    /// The polylines of the table; with closedOnly only the closed ones.
    virtual std::int64_t GetLineCount(int closedOnly) const = 0;
    /// The first polyline of the name (right-aligned in 16 characters, case-sensitive); -1 when none.
    virtual std::int64_t GetLineIndex(const QString& name) const = 0;
    /// The trimmed name of the polyline.
    virtual QString GetLineName(std::int64_t line) const = 0;
    virtual int IsLineClosed(std::int64_t line) const = 0;
    virtual std::int64_t GetLineVertexCount(std::int64_t line) const = 0;
    /// The point index of vertex n of the polyline.
    virtual std::int64_t GetLineVertex(std::int64_t line, std::int64_t n) const = 0;
    /// The entries of the polyline as the project writers walk them: its point indices in vertex order, with an arc
    /// marker before the vertex that ends an arc (-1 the arc of at most a half circle, -2 the long arc), and the
    /// radii (m, signed) of the markers in order. A project without arcs gives its vertices and no radius.
    virtual void GetLineEntries(std::int64_t line, std::vector<std::int64_t>& entries, std::vector<double>& radii) const
    {
        entries.clear();
        radii.clear();
        for (std::int64_t n = 0; n < GetLineVertexCount(line); ++n)
            entries.push_back(GetLineVertex(line, n));
    }
    /// The object information of the polyline (its object type, null without one, and its attribute text).
    virtual tag_OBJINFO GetLineObjInfo(std::int64_t line) const;
    /// 1 when every vertex of the polyline has a height; a project without heights gives 0.
    virtual int IsLineFull3D(std::int64_t /*line*/) const { return 0; }
    /// The largest rounding radius (m) that the polyline's kinks leave room for: in plan (vertical 0; 1 when some
    /// kink limits it) or in its heights (vertical 1; 1 when every vertex has a height). 1e20 where nothing limits.
    virtual int GetLineMaxRadius(std::int64_t /*line*/, int /*vertical*/, double* radius)
    {
        *radius = 1e20;
        return 0;
    }
    /// The arcs of the polyline; a project without arcs gives 0.
    virtual std::int64_t GetLineArcCount(std::int64_t /*line*/) const { return 0; }
    /// 1 when the position lies inside the closed polyline; within 1 mm of its border: borderInside. A face without
    /// the polylines' own coordinates takes the polygon of their vertices (arcs not resolved).
    virtual int IsPtInside(std::int64_t line, double x, double y, int borderInside) const;
    /// Appends a polyline through the project points (an empty name: the project's next one) with undo and shows
    /// its object type; its index, -1 when the polyline was refused (fewer than two distinct vertices).
    virtual std::int64_t AddPolyline(const QString& /*name*/, const std::int64_t* /*points*/, std::int64_t /*count*/)
    {
        return -1;
    }

    // ---- Change notification ----------------------------------------------------------------------------

    /// Switches the notification of the views on (1) or off (0); the previous state.
    virtual int SetNotify(int notify) = 0;
    virtual int GetNotify() const = 0;
    /// Refreshes the views of the project with the hint.
    virtual void RefreshView(long hint) = 0;
    /// Marks the record kinds modified (1) or saved (0).
    virtual void SetModified(int modified, const int* kinds, int n) = 0;
    /// Whether the views show the display item of the kind (0 to 21; 16 the observations); a project without
    /// display items shows none (0).
    virtual int GetShowOfItem(unsigned /*kind*/) const { return 0; }
    /// Shows (1) or hides (0) the display item; a project without display items changes nothing.
    virtual void SetShowOfItem(unsigned /*kind*/, int /*show*/) {}

    // ---- Undo group -----------------------------------------------------------------------------------

    /// Opens a group of about size undo records under the id; 0 when the user declined to go on.
    virtual int StartUndoGroup(std::int64_t size, std::uint64_t undoID) = 0;
    virtual int CloseUndoGroup() = 0;
    /// The project's undo memory, where the parts record their own kinds inside a group; undo and redo hand
    /// those records back to the part (KxCoorFacade::ReplayUndo). Null when the project keeps no undo.
    virtual KxUndoMemory* GetUndoMemory() { return nullptr; }
    /// Empties the undo memory before an operation that cannot be undone, asking first when there are changes to
    /// undo; 0 when the user kept it.
    virtual int ClearUndo(KxFeedback& /*feedback*/) { return 1; }
    /// 1 when a change of one of the record kinds is not saved yet (the modified state of a part).
    virtual int GetModified(const int* /*kinds*/, int /*n*/) const { return 0; }

    // ---- Active item and selection ----------------------------------------------------------------------

    /// The index of the project's active item and its item type in kind (2: a terrain-model line); -1 when none.
    virtual std::int64_t GetActiveItem(unsigned* kind) const
    {
        if (kind) *kind = 0;
        return -1;
    }
    /// Clears the active item (an edit renumbered what it referred to).
    virtual void ClearActivated() {}
    /// Makes the point of the index the active item (an index outside the points does nothing).
    virtual void ActivatePointAt(std::int64_t /*index*/) {}
    /// Makes the alignment of the index the active item (the activation cleared first); 0, nothing changed, for an
    /// index outside the alignments.
    virtual int ActivateAxis(std::int64_t /*index*/) { return 0; }
    /// The index of the active alignment; -1 when no alignment is active.
    virtual std::int64_t GetActiveAxis() { return -1; }
    /// Puts pointers to the project's items (kind, item; kind 3 an alignment) on the clipboard in the project's
    /// pointer format; 0 when the clipboard could not be written.
    virtual int CopyPtrsToClipboard(const std::vector<std::pair<int, const void*>>& /*items*/) { return 0; }
    /// Makes the profile of the index the active item and answers the index; a project without profiles keeps its
    /// activation and answers the active item's index.
    virtual std::int64_t ActivateProfile(std::int64_t /*index*/) { return -1; }
    /// The index of the active profile; -1 when no profile is active.
    virtual std::int64_t GetActiveProfile() { return -1; }
    /// Makes the 3D object of the index the active item and answers the index; a project without 3D objects keeps
    /// its activation and answers the active item's index.
    virtual std::int64_t ActivateObject3D(std::int64_t /*index*/) { return -1; }
    /// 1 when the point of the index is selected.
    virtual int IsSelPoint(std::int64_t /*index*/) const { return 0; }
    /// 1 when the point of the index is shown in the view (its object type visible).
    virtual int IsPointShown(std::int64_t /*index*/) const { return 1; }
    /// The object information of the point (its object type, null without one, and its attribute text).
    virtual tag_OBJINFO GetPointObjInfo(std::int64_t index) const;
    /// The code of the point's object type (empty without one).
    virtual QString GetPointCode(std::int64_t index) const;
    /// Gives the point the object information, recorded for undo when set; 1 when done.
    virtual int SetPointObjInfo(std::int64_t /*index*/, const tag_OBJINFO& /*info*/, int /*undo*/) { return 0; }

    // ---- Object types of the project (its presentation table, indexes from 0) -----------------------------

    /// The number of the project's object types (none unless the project keeps a table). With points: one 0
    /// per type is appended to points (and to lines when given), then every point counts at its type and,
    /// withLines, every polyline at its type in lines (else in points).
    virtual std::int64_t GetObjTypeCount(KxUIntArray* /*points*/ = nullptr, int /*withLines*/ = 0,
                                         KxUIntArray* /*lines*/ = nullptr)
    {
        return 0;
    }
    virtual QString GetObjTypeCode(std::int64_t /*index*/) const { return QString(); }
    virtual QString GetObjTypeLayerName(std::int64_t /*index*/) const { return QString(); }
    virtual QString GetObjTypeDesc(std::int64_t /*index*/) const { return QString(); }
    /// 1 when the object type is visible, 0 when it is hidden (its own flag in the table).
    virtual int GetObjTypeVisibility(std::int64_t /*index*/) const { return 1; }
    /// Adds the codes of the points whose validity holds the flags and, withLines, of the polylines (an empty
    /// code as one blank) to the list, each once; the number of strings in the list.
    virtual std::int64_t GetUsedObjCodes(KxStringList* codes, unsigned /*flags*/, int /*withLines*/);
    /// 1 when a point (a polyline) has a hidden object type.
    virtual int HasInvisiblePoints() { return 0; }
    virtual int HasInvisibleLines() { return 0; }

    // ---- Reference system -------------------------------------------------------------------------------

    /// The definition of the project's reference system ("|"-separated) and its geoid definition; both empty
    /// when the project has none.
    virtual QString GetReferenceSystem(QString& geoid) const = 0;
    /// The project's reference system object for reductions (not owned), null when the project has none.
    virtual KxDatum* GetDatum() const { return nullptr; }
    /// Lets the user define the reference system and its reductions (the definition sheet with the pages of the
    /// reductions, shown at the screen position when given); 1 when a valid definition was confirmed, 0 when
    /// cancelled or when the project has no reference system to define.
    virtual int QueryReductions(const QPoint* /*position*/, KxFeedback& /*feedback*/) { return 0; }

    // ---- The computing parts it owns ----------------------------------------------------------------------

    /// The project's point store (made on the first call), for the parts that compute on the points themselves.
    virtual KxPointArray* GetPointArray() = 0;
    /// The owned part of the kind, or null when the project has none (it is not made here).
    virtual KxCoorFacade* GetFacade(KxCoorFacadeKind /*kind*/) const { return nullptr; }
    /// Installs the maker of a computing part (null: none); the library that builds the part calls it at its
    /// registration, and the project makes the part with it when first asked.
    using FacadeMaker = std::unique_ptr<KxCoorFacade> (*)(KxProject& project);
    static void SetFacadeMaker(KxCoorFacadeKind kind, FacadeMaker maker);
    /// 1 when a library installed the maker of the kind, that is when the part can exist at all.
    static int HasFacadeMaker(KxCoorFacadeKind kind);

    // ---- New points of the task dialogs -----------------------------------------------------------------

    /// Adds a computed point as the editing dialogs do (name up to 16 characters, x east, y north, z height in
    /// m, object type `info`), recorded in the open undo group, with the edit lock of the running task released
    /// meanwhile and restored; the point becomes the active one. `mode` is the decision on a name that exists
    /// (10: asked afresh). The new index, or -1 when nothing was added (also when the project cannot add points).
    virtual std::int64_t AddTaskPoint(const QString& /*name*/, const KxPoint3D& /*point*/, std::uint32_t /*validity*/,
                                      const tag_OBJINFO& /*info*/, int* /*mode*/, KxFeedback& /*feedback*/)
    {
        return -1;
    }

    /// One point of a batched add: as the arguments of AddTaskPoint.
    struct TaskPoint
    {
        QString name;
        KxPoint3D point;
        std::uint32_t validity = 0;
        const tag_OBJINFO* info = nullptr; ///< null: no object type
    };
    /// Adds the points in their order as AddTaskPoint adds each (the same names, decisions and undo records, in the
    /// open undo group, `mode` shared by all), with the edit lock released once around all of them; the last point
    /// added becomes the active one. The count of points added before the first refused one (the points after it
    /// are not tried): points.size() when all were added.
    virtual std::size_t AddTaskPoints(const std::vector<TaskPoint>& points, int* mode, KxFeedback& feedback);
    /// As AddTaskPoints; `found[k]` then tells for each point added where it is held once all are added: the real
    /// index that the point store's GetIndex(name, x, y, z, validity) answers, -1 where it finds none. The default
    /// looks every point up after the adds.
    virtual std::size_t AddTaskPointsFound(const std::vector<TaskPoint>& points, int* mode, KxFeedback& feedback,
                                           std::vector<std::int64_t>& found);

    // ---- New points of a many-point take-over, with the caller's look-up of their names -------------------

    /// As AddTaskPoints, where `fresh[i]` tells of points[i] that neither the project nor an earlier point of the
    /// batch holds its name (as the caller looked the names up before the call; a point missing from `fresh`
    /// counts as not fresh): the project may append such a point without looking its name up again. A fresh mark
    /// on a name that is held is a fault of the caller. The default adds the points as AddTaskPoints does.
    virtual std::size_t AddLookedUpTaskPoints(const std::vector<TaskPoint>& points, const std::vector<bool>& /*fresh*/,
                                              int* mode, KxFeedback& feedback)
    {
        return AddTaskPoints(points, mode, feedback);
    }

    /// Lets the user choose the object type and the attribute text of the new point `name` among the object types
    /// of the project (the default type included); 1 when the user confirmed, with `info` set to the choice, 0 when
    /// cancelled or when the project offers no choice (then `info` is left as it is).
    virtual int QueryPointType(const QString& /*name*/, tag_OBJINFO& /*info*/, KxFeedback& /*feedback*/) { return 0; }

    /// Gives an existing point the height (m) and the height bit, recorded in the open undo group, with the edit
    /// lock of the running task released meanwhile and restored. 1, or 0 when nothing was changed (no such point,
    /// a height that is not finite, or a project that cannot change points).
    virtual int SetTaskPointHeight(std::int64_t /*index*/, double /*height*/, KxFeedback& /*feedback*/) { return 0; }
    /// Gives an existing point the coordinates (x east, y north, z height in m) and the validity bits, recorded in
    /// the open undo group, with the edit lock of the running task released meanwhile and restored. 1, or 0 when
    /// nothing was changed (no such point, a coordinate of the validity that is not finite, or a project that
    /// cannot change points).
    virtual int SetTaskPointCoordinates(std::int64_t /*index*/, const KxPoint3D& /*point*/, std::uint32_t /*validity*/,
                                        KxFeedback& /*feedback*/)
    {
        return 0;
    }

    /// Gives an existing point the plan coordinates (x east, y north in m) and the validity bits 1 to 4, its height
    /// kept, also where the validity has no full position (the place where the views show a point of height
    /// only); recorded in the open undo group, with the edit lock of the running task released meanwhile and
    /// restored. 1, or 0 when nothing was changed (no such point, a place that is not finite, or a project that
    /// cannot change points).
    virtual int SetTaskPointPlace(std::int64_t /*index*/, double /*x*/, double /*y*/, std::uint32_t /*validity*/,
                                  KxFeedback& /*feedback*/)
    {
        return 0;
    }
    /// The point store's check after a load (KxPointArray::CheckAfterLoad with its report, the reference system's
    /// zone flag and no dialog of its own) after a task stored points, so that all it changes is recorded in the
    /// open undo group: where it would place points of height only or drop the points of other zones, it runs on a
    /// copy of the points, and the points it placed get their place (SetTaskPointPlace) and the points it dropped
    /// are deleted (DeleteTaskPoint); one undo of the group then takes the check back with the points. The point
    /// count afterwards.
    std::int64_t CheckTaskPointsAfterLoad(KxFeedback& feedback);

    // ---- Transformation of the task dialogs ---------------------------------------------------------------

    /// Transforms every point by the eight plane parameters (east and north shift, height shift, the plane matrix
    /// M11, M12, M21, M22, the height scale) in one undo group, with the edit lock of the running task released
    /// meanwhile and restored. 1, or 0 when nothing was changed (refused, or a project that cannot transform).
    virtual int TransformTaskPoints(const double /*params*/[8], KxFeedback& /*feedback*/) { return 0; }
    /// The same for a spatial transformation of twelve parameters (east, north and height shift, then the 3x3
    /// matrix m11, m12, m21, m22, m33, m13, m23, m31, m32, scale included, acting on east, north, height).
    virtual int TransformTaskPointsSpatial(const double /*params*/[12], KxFeedback& /*feedback*/) { return 0; }
    /// Counts the arcs of the polylines that the transformation of the points (null: all points) by the eight plane
    /// or twelve spatial parameters (paramCount 8 or 12) cannot keep and, when there are any, asks whether to go on
    /// (string 11419). 1 when there are none or the user goes on, 0 when declined. A project without arcs gives 1.
    virtual int CheckTaskArcs(const double* /*params*/, int /*paramCount*/, const std::vector<std::int64_t>* /*points*/,
                              KxFeedback& /*feedback*/)
    {
        return 1;
    }
    /// Transforms the points (null: all points, as TransformTaskPoints; an empty list changes nothing) by the eight
    /// plane or twelve spatial parameters (paramCount 8 or 12) with the project's own transformation: the polylines
    /// follow and their arcs are adapted (a conformal transformation scales the radii of the arcs whose both ends
    /// move; arcs that cannot follow are removed, which empties the undo memory afterwards). Then the east and north
    /// corrections (m; the k-th of each to the k-th listed point, or to the point k of the store for all points;
    /// both empty: none) are added. All in one undo group, with the edit lock of the running task released meanwhile
    /// and restored. arcsAsked 1: the caller asked CheckTaskArcs beforehand; 0: that question comes first here.
    /// 1, or 0 when nothing was changed (declined, refused, corrections that do not match the points, or a project
    /// that cannot transform).
    virtual int TransformTaskPointList(const double* /*params*/, int /*paramCount*/,
                                       const std::vector<std::int64_t>* /*points*/, const std::vector<double>& /*east*/,
                                       const std::vector<double>& /*north*/, int /*arcsAsked*/,
                                       KxFeedback& /*feedback*/)
    {
        return 0;
    }
    /// Adds the corrections (m) to the east and north coordinates of the points 0 to n-1 (one each, n the shorter of
    /// the two counts) in the open undo group, with the edit lock of the running task released meanwhile and
    /// restored. 1, or 0 when nothing was changed (no corrections, more than the project's points, or a project
    /// that cannot change points).
    virtual int CorrectTaskPoints(const std::vector<double>& /*east*/, const std::vector<double>& /*north*/,
                                  KxFeedback& /*feedback*/)
    {
        return 0;
    }
    /// Adds the height corrections (m) to the points (corrections[k] to points[k]; a point without a height keeps
    /// none), or takes them away again with apply 0; with undo set as one undo record of the project. 1, or 0 when
    /// nothing was changed (no corrections, an index that is no point, or a project that cannot change points).
    virtual int CorrectZvalues(const std::int64_t* /*points*/, const double* /*corrections*/, std::int64_t /*count*/,
                               int /*apply*/, int /*undo*/)
    {
        return 0;
    }
    /// Removes the positions (heights 0) or the heights (1) of the points in the open undo group, with the edit lock
    /// of the running task released meanwhile and restored; points without that component are left as they are.
    /// 1, also when there was nothing to remove; 0 when nothing was changed (an index that is no point, or a project
    /// that cannot change points).
    virtual int RemoveTaskPointValues(const std::vector<std::int64_t>& /*points*/, int /*heights*/) { return 0; }

    // ---- Polylines of the task dialogs ----------------------------------------------------------------------

    /// Appends a polyline through the project points with the object type and attribute text of `info` (no type:
    /// the default one) under the project's next line name, recorded in the open undo group with the edit lock of
    /// the running task released meanwhile and restored; the polyline becomes the active item and its type is
    /// shown. Its index, or -1 when nothing was added (fewer than two distinct vertices, a vertex that is no
    /// point, or a project that cannot add polylines).
    virtual std::int64_t AddTaskPolyline(const std::int64_t* /*points*/, std::int64_t /*count*/,
                                         const tag_OBJINFO& /*info*/)
    {
        return -1;
    }

    /// The same under the name given (checked with CheckLineName beforehand), without making it the active item.
    virtual std::int64_t AddNamedTaskPolyline(const QString& /*name*/, const std::int64_t* /*points*/,
                                              std::int64_t /*count*/, const tag_OBJINFO& /*info*/)
    {
        return -1;
    }
    /// Appends a polyline of the entries (as GetLineEntries gives them: point indices in vertex order, the marker -1
    /// (at most a half circle) or -2 (the long arc) before the vertex that ends an arc) with the signed radii of the
    /// markers in order (m, positive clockwise), under the name (checked with CheckLineName beforehand) with the
    /// object type and attributes of `info` (no type: the project's first), recorded in the open undo group with
    /// the edit lock of the running task released meanwhile and restored. Its index, or -1 when refused (a vertex
    /// that is no point, a marker without its radius, fewer than two distinct vertices). A project that keeps no
    /// arcs adds a polyline of straight legs only.
    virtual std::int64_t AddTaskPolylineEntries(const QString& name, const std::vector<std::int64_t>& entries,
                                                const std::vector<double>& /*radii*/, const tag_OBJINFO& info)
    {
        if (std::any_of(entries.begin(), entries.end(), [](std::int64_t e) { return e < 0; })) return -1;
        return AddNamedTaskPolyline(name, entries.data(), static_cast<std::int64_t>(entries.size()), info);
    }
    /// Removes the polyline (its points stay), recorded in the open undo group with the edit lock released meanwhile
    /// and restored; 1 when removed.
    virtual int DeleteTaskPolyline(std::int64_t /*line*/) { return 0; }
    /// Gives the polyline the entries (as GetLineEntries gives them: point indices, the marker -1 or -2 before the
    /// vertex that ends an arc, the signed radii of the markers in order), its name, object type and attributes
    /// kept, recorded in the open undo group with the edit lock of the running task released meanwhile and
    /// restored. 1, or 0 when nothing was changed (no such polyline, one with holes, a vertex that is no point, a
    /// marker without its radius, fewer than two distinct vertices, or a project that cannot change polylines).
    virtual int ReplaceTaskPolyline(std::int64_t /*line*/, const std::vector<std::int64_t>& /*entries*/,
                                    const std::vector<double>& /*radii*/)
    {
        return 0;
    }
    /// Deletes the point with its consequences for the polylines, recorded in the open undo group with the edit
    /// lock released meanwhile and restored; 1 when deleted, 0 when refused or the project cannot delete points.
    virtual int DeleteTaskPoint(std::int64_t /*index*/, KxFeedback& /*feedback*/) { return 0; }
    /// The source of parallels over the project's polylines; null for a project that offers none.
    virtual std::unique_ptr<KxParallelSource> MakeParallelSource() { return nullptr; }
    /// The name the project gives its next polyline (trimmed); empty for a project without polylines.
    virtual QString ProposeLineName() { return QString(); }
    /// 1 when the name suits a polyline (not blank, none of ",;?*"); an invalid one is reported (a box, or the error
    /// file in a running sum report) and gives 0.
    virtual int CheckLineName(const QString& /*name*/, KxFeedback& /*feedback*/) const { return 1; }

    // ---- Point attributes of the task dialogs -------------------------------------------------------------

    /// Sets the attribute at the position (from 0, as the point's object type numbers its attributes) of the
    /// point's attribute text to the value, recorded in the open undo group, with the edit lock of the running task
    /// released meanwhile and restored. 1, or 0 when nothing was changed (no such point, a position outside the
    /// attribute slots, or a project that cannot change points).
    virtual int SetTaskPointAttribute(std::int64_t /*index*/, int /*position*/, const QString& /*value*/) { return 0; }
    /// Lets the user exchange the list's value column with the points' attributes of the attribute type (the
    /// attribute exchange of the object types); values stored in the points are one undo step. 0 when cancelled or
    /// when the project keeps no attributes, 1 when only the list changed, 2 when points changed.
    virtual int ExchangeAttribute(KxAttrExchangeRows& /*rows*/, int /*attributeType*/, KxFeedback& /*feedback*/)
    {
        return 0;
    }
    /// The owned part of the kind, made when the library that builds it installed its maker (a network that asks
    /// the geodetic library's loop search of a project without observations); null when it cannot exist.
    virtual KxCoorFacade* MakeFacade(KxCoorFacadeKind kind) { return GetFacade(kind); }

    // ---- New projects for results -------------------------------------------------------------------------

    /// The maker of a new empty project of the running program (its window opened), which the program installs;
    /// MakeEmptyProject gives null without one, or when the project it gave is not empty.
    using EmptyProjectMaker = KxProject* (*)();
    static void SetEmptyProjectMaker(EmptyProjectMaker maker);
    static KxProject* MakeEmptyProject();
    /// The projects of the open project documents in document order (the running program's list; empty without
    /// one), this project among them when it is open.
    static std::vector<KxProject*> GetOpenProjects();
    /// The size factor of the display item (9 the contours' and 10 the gradient's density); 1 without one.
    virtual double GetSizeOfItem(unsigned /*kind*/) const { return 1.0; }

    // ---- Object type of a task's line ---------------------------------------------------------------------

    /// Lets the user choose the object type of the line `name` among all object types of the application (the line
    /// dialog with its presentation and line-type filter); 1 when the user confirmed, with the type of `info` set to
    /// the choice (its attributes stay), 0 when cancelled or when the project offers no choice (`info` unchanged).
    virtual int QueryLineType(const QString& /*name*/, tag_OBJINFO& /*info*/, KxFeedback& /*feedback*/) { return 0; }

    // ---- Edit lock of the running task --------------------------------------------------------------------

    /// Locks the project against the user's edits (1), as a running task holds it, or releases it (0); the
    /// previous state. A task releases it around its own hand-over of changes and restores it afterwards.
    virtual int LockEdit(int /*lock*/) { return 0; }

    // ---- Point files in WGS coordinates -------------------------------------------------------------------

    /// The reference system, made (not yet defined) when the project has none; null when the project keeps none.
    virtual KxDatum* GetOrMakeDatum() { return GetDatum(); }
    /// The path proposed for saving a file of the name (the project's folder when the name has none).
    virtual QString ProposePointFileName(const QString& name) const { return name; }
    /// Loads the points of the coordinate file of the type, converted by the coordinate kind (0 none, 1 cartesian,
    /// 2 geographic; wgs: the coordinates refer to WGS 84), listed with list; 1 when a point was added.
    virtual int LoadPointFile(const QString& /*path*/, unsigned /*type*/, unsigned /*kind*/, int /*wgs*/, int /*list*/,
                              KxFeedback& /*feedback*/)
    {
        return 0;
    }
    /// Writes the points (the selected ones with selectedOnly) into the file of the type, merge -1 anew or 0
    /// appended, converted by the coordinate kind; 1 on success.
    virtual int SavePointFile(const QString& /*path*/, unsigned /*type*/, int /*merge*/, int /*selectedOnly*/,
                              unsigned /*kind*/, int /*wgs*/, KxFeedback& /*feedback*/)
    {
        return 0;
    }

    // ---- Points of the terrain model ----------------------------------------------------------------------

    /// Adds a point (name buffer of 17 characters, checked; x east, y north, z height in m) and connects it into
    /// the terrain model, in one undo group with undo; 1 when both happened, 0 without terrain model.
    virtual int AddPointToDtm(char16_t* /*name*/, double /*x*/, double /*y*/, double /*z*/, std::uint32_t /*validity*/,
                              const tag_OBJINFO& /*info*/, int /*undo*/, KxFeedback& /*feedback*/)
    {
        return 0;
    }

    // ---- Polylines for the line tasks of the geodetic part ------------------------------------------------------

    /// The index of the active polyline, -1 when no polyline is active.
    virtual std::int64_t GetActiveLineIndex() const { return -1; }
    /// Makes the polyline the active item (a negative index does nothing).
    virtual void ActivateLineAt(std::int64_t /*line*/) {}
    /// The visible polyline nearest to (x, y) (m) within the tolerance; -1 when none is near.
    virtual std::int64_t FindNearestLine(double /*x*/, double /*y*/, double /*tolerance*/) { return -1; }
    /// The code of the polyline's object type (empty without one).
    virtual QString GetLineCode(std::int64_t /*line*/) const { return QString(); }
    /// The plane and (every vertex with a height: is3D) space length of the polyline, reduced into the observation
    /// horizon through the reference system with reduce; with list the list of its legs is written (stationed from
    /// the start station with stationed). 0 when its coordinates cannot be assigned.
    virtual int CalculateLineLength(std::int64_t /*line*/, double lengths[2], int* is3D, int /*reduce*/, int /*list*/,
                                    int /*stationed*/, double /*start*/)
    {
        lengths[0] = lengths[1] = 0.0;
        if (is3D) *is3D = 0;
        return 0;
    }
    /// Draws the polyline plainly with the pen of the context (device = (x - x0) * sx, (ytop - y) * sy).
    virtual void DrawLine(kxw::DC* /*dc*/, std::int64_t /*line*/, double /*sx*/, double /*x0*/, double /*sy*/,
                          double /*ytop*/)
    {}
    /// 1 when the reference system can reduce observations (distances into the observation horizon).
    virtual int CanReduceObs() const { return 0; }
    /// The reference-system dialog at the screen position with the pages and the first page; 1 when confirmed.
    virtual int QueryDatumPages(const QPoint* /*position*/, unsigned /*pages*/, unsigned /*first*/,
                                KxFeedback& /*feedback*/)
    {
        return 0;
    }

    // ---- Line selection and line list of the profile tasks ------------------------------------------------------

    /// 1 when the polyline is selected; 0 outside the line table or for a project without a line selection.
    virtual int IsSelLine(std::int64_t /*line*/) const { return 0; }
    /// Selects (flag 1) or deselects (0) the polyline; 1 when its selection changed. A project without a line
    /// selection changes nothing (0).
    virtual int SetLineSel(std::int64_t /*line*/, int /*flag*/) { return 0; }
    /// The selected polylines of the project.
    virtual std::int64_t GetSelLineCount() const { return 0; }
    /// 1 when the project's views show the visibility of the layers (the line lists then picture it).
    virtual int GetViewLayerVisible() const { return 0; }

    // ---- Parameters of the curved terrain surface -----------------------------------------------------------

    /// The eight form parameters of the curved surface of the terrain model as the user sets them in the contour
    /// option sheet (its top left corner at the screen position when given); 1 and params filled on OK, else 0.
    virtual int GetDtmFormParams(double /*params*/[8], const QPoint* /*position*/, KxFeedback& /*feedback*/)
    {
        return 0;
    }
};
