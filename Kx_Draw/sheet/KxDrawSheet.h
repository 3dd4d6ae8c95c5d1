#pragma once
// KxDrawSheet: one sheet of a drawing - the element store KxDrawBase with everything that showing, editing and
// plotting a sheet needs: selection, drawing passes, undo and edit lock, reference system, profile-plan link,
// plan-frame and profile-layout parameters and the view state stored with the sheet.
//
// Sheet types: 0 site plan, 1 profile plan, 2 cross section, 3 free drawing, 4 plan frame, 5 profile layout
// template. Plan coordinates are centimetres on the paper from its lower left corner, world coordinates metres.
//
// Every change of the element list goes through EditReplace and is recorded in the sheet's undo memory
// (KxDrawUndo); the undo event list puts that memory and the undo memory of a shown profile plan into one order.
// Elements outside the list are owned by the undo records that hold them.
//
// UI thread only; the edit lock is a flag, not a synchronisation object.

#include "api/KxSheetFace.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "geometry/KxRect.h"
#include "sheet/KxSnapPoint.h"
#include "utilities/KxArrays.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <vector>

class KxDatum;
class KxDrawData;
class KxDrawUndo;
class KxFeedback;
class KxFile;
class KxLayer;
class KxLineType;
class KxParams;
class KxPatterns;
class KxPeephole;
class KxPoint;
class KxPoint3D;
class KxProfile;
class KxProfileSet;
class KxProfParam;
class KxSheetPeepholeLink;
class KxSheetViewLink;
class KxSymbols;
class KxTransformation;
struct tagUNDORECORD;

/// Sheet types (the element store's type member).
enum KxSheetType : unsigned
{
    kSheetSitePlan = 0,
    kSheetProfilePlan = 1,
    kSheetCrossSection = 2,
    kSheetDrawing = 3,
    kSheetPlanFrame = 4,
    kSheetProfileLayout = 5,
};

/// Kinds of the undo event list: a step of the sheet's own undo memory, a step of the profile plan's.
enum KxSheetUndoEvent : unsigned
{
    kUndoEventSheet = 1,
    kUndoEventProfile = 2,
};

class KxDrawSheet : public KxDrawBase, public KxSheetFace
{
    friend class KxDrawUndo;

public:
    // ---- The face for the upper libraries ------------------------------------------------------------

    KxDrawBase& SheetElements() override { return *this; }
    void ReplaceSheetElement(tagDRAWDESC* before, tagDRAWDESC* taken, tagDRAWDESC* put, int record) override
    {
        EditReplace(before, taken, put, record);
    }
    tagDRAWDESC* RebuildSheetSlope(const tagDRAWDESC* slope) override { return ReCalcSlope(slope); }

    // ---- Life cycle -----------------------------------------------------------------------------------

    /// A plain sheet of the size (centimetres), type and name; the drawing settings are not owned.
    KxDrawSheet(double width, double height, KxDrawData* data, unsigned type, const QString& name);
    /// A sheet that shows the profile plan (not owned): its plan type and name; size 0 until it is drawn.
    KxDrawSheet(KxProfileSet* set, KxDrawData* data);
    ~KxDrawSheet() override;

    /// The text of a sheet type (string 12450 + type: "Lageplan" ... "Planrahmen"); empty for type 5 and others.
    static QString GetTypeName(unsigned type);

    /// Begins (re)building: parameters 0-5 the transformation, 6 and 7 width and height (each + 1e-5). With
    /// clear the sheet is emptied first, with clearUndo its undo memory cleared. Always 1.
    int Start(const double params[8], int modified, int clear, int clearUndo);
    /// Releases the sorted symbol index and closes the element store (flushes the pending polyline).
    void Close();
    /// Clears the selection and the hyperlink markers, empties the element store (attachments with `free`) and
    /// removes all viewports.
    void DeleteContents(int free);

    // ---- Hyperlink markers: where the markers of the symbols with links were drawn in the last pass ----

    /// Remembers a marker drawn at (x, y) for the symbol: a copy of the symbol placed at the marker is appended.
    void AddHypSymbol(const tagDRAWDESC* symbol, double x, double y);
    /// Draws the marker of a symbol whose attribute values hold a hyperlink (at most one per symbol) on the
    /// symbols' device context and remembers it, marked (nMark 1) when an equal element is selected. Nothing
    /// while the hyperlink list setting or the layers' hyperlink view is off, while printing, for a symbol of 5
    /// pixels or less, or without a device context. `view` {x0, y0, x scale, y scale, rotation} (pixels).
    void DrawHypSymbol(const tagDRAWDESC* symbol, const KxSymbols* symbols, const double* view);
    /// Forgets every marker.
    void DeleteHypDrawElements();
    /// 1 when a marker is remembered.
    int HasDrawHypSymbols() const { return m_pFirstLink ? 1 : 0; }
    /// The first remembered marker, or null; the others follow through the copies' links.
    tagDRAWDESC* GetHypSymbol() const { return m_pFirstLink; }
    /// The marker copy nearest to (x, y) within the tolerance (the distance may equal it; of equally near ones
    /// the earlier), or null.
    tagDRAWDESC* GetHypSymbol(double x, double y, double tolerance) const;

    void SetModified(int modified);
    /// 1 when the sheet is marked changed or its undo memory has changes not saved.
    int GetModified() const;
    QString GetComment() const { return m_strComment; }
    void SetComment(const QString& comment) { m_strComment = comment; }
    KxDrawData* GetData() const { return m_pData; }
    KxProfileSet* GetProfileSet() const { return m_pProfileSet; }

    /// A profile sheet is drawn first when its plan asks for it. 1 with elements, or with countViewports and at
    /// least one viewport; else 0.
    int HasElements(int countViewports);
    int HasElementsOfType(unsigned type) const;
    /// 1 when a symbol carries a point name.
    int HasNamedSymbol() const;
    /// 1 when a viewport of another sheet of the list (document order) shows this sheet.
    int IsUsedInViewPort(const std::vector<KxDrawSheet*>& sheets) const;
    /// The document whose viewports follow this sheet's moves (not owned; null for a sheet of no document).
    void SetPeepholeLink(KxSheetPeepholeLink* link) { m_pPeepholeLink = link; }

    /// The back-scene members; every output may be null.
    void SetViewParameters(std::uint32_t colour, int visible, int ownColours, int check);
    void GetViewParameters(std::uint32_t* colour, int* visible, int* ownColours, int* check) const;
    /// View state of the last view; the setters leave cross sections alone.
    void SetFactors(double x, double y);
    double GetFactors(double* y) const;
    void SetScrollPos(const QPoint& position);
    QPoint GetScrollPos() const { return m_ptScroll; }
    void SetValidView(int valid);
    int IsValidView() const { return m_bValidView; }

    // ---- Undo and edit lock -----------------------------------------------------------------------------

    /// Sets the edit lock; the previous value.
    int LockEdit(int lock);
    int IsLocked() const { return m_bEditLock; }
    /// 1 for an element on a locked layer, or a generated element of the shown profile plan.
    int IsLockedItem(const tagDRAWDESC* e) const;
    /// 0 for a frame or grid element of a plan-frame design (reported through the feedback with `report`).
    int CanEdit(const tagDRAWDESC* e, int report, KxFeedback& feedback) const;

    /// Exchanges, inserts (taken null, after `before`, at the head for null) or removes (put null) one element,
    /// recorded with `record`; `put` is selected. Nothing happens while the sheet is locked.
    void EditReplace(tagDRAWDESC* before, tagDRAWDESC* taken, tagDRAWDESC* put, int record);
    /// Removes an element with undo; 0 for a locked element.
    int DeleteElement(tagDRAWDESC* e);
    /// Removes every element that is not locked, in one undo group; 0 when the group is refused (questions go
    /// to the feedback) or the undo memory cannot be made.
    int DeleteAll(KxFeedback& feedback);

    /// The undo memory, made with `create` (group size 5000).
    KxDrawUndo* GetUndo(int create);
    /// Nesting of the sheet's undo groups (called by KxDrawUndo's groups); 0 without undo memory.
    int StartUndoGroup();
    int CloseUndoGroup();
    /// Appends an event (inside a group only the first); drops the events that could have been redone. The
    /// new event position.
    std::int64_t AddUndoEvent(unsigned kind);
    /// The kind of the event to undo (undo 1) or to redo (undo 0); 0 for none.
    unsigned GetUndoType(int undo) const;
    /// Removes every event of the kind; the position goes to the last remaining event.
    void RemoveUndoEvents(unsigned kind);
    int CanUndo() const;
    int CanRedo() const;
    /// Undoes (redoes) one event. 1 with the reference point of the element restored (put in) by the last
    /// replacement in x and y; 0 otherwise, and always while the sheet is locked.
    int EditUndo(double* x, double* y);
    int EditRedo(double* x, double* y);
    /// Drops the undo history of the sheet and its profile plan; with ask the user may refuse (0) when a step can
    /// be undone (steps that can only be redone go without a question).
    int ClearUndo(int ask, KxFeedback& feedback);
    /// Replaces the address of an element held by the records as the element before a place.
    std::int64_t UpdateUndoPointers(const tagDRAWDESC* oldElement, tagDRAWDESC* newElement);

    std::int64_t GetUndoEventCount() const { return m_arrUndoEvents.GetSize(); }
    std::int64_t GetUndoEventPos() const { return m_nEventPos; }

    // ---- Selection ----------------------------------------------------------------------------------------
    // Selecting elements singly, by layer and all at once; what the selection holds and where it lies.
    //
    // The selection is a set ordered by element address: every walk (drawing, deleting, copying, counting) runs
    // in that order, not in the order of selecting. Access by index reads a snapshot of the set that is rebuilt
    // when index 0 is asked for after a change, so that a walk from 0 upward may change the selection. Every
    // change sets the layer link: while it is set, the layer box shows the layer of the selected elements.

    /// Toggles the element: selects it when it is not selected, else unselects it.
    void SelectElement(tagDRAWDESC* e);
    int IsSelectedElement(const tagDRAWDESC* e) const;
    /// Without skipLocked and excludedType (0: none) the size of the selection; otherwise the selected
    /// elements that are not locked (with skipLocked) and not of the excluded type. With a message, the text
    /// "%Id Elemente ausgewählt" for a count of 1 or more, else empty.
    std::int64_t GetSelectedCount(QString* message, int skipLocked, unsigned excludedType) const;
    /// The selected elements of the type.
    std::int64_t GetSelectedCount(unsigned type) const;
    /// The selected elements whose bounding box overlaps the rectangle (plan units).
    std::int64_t GetSelectedCount(const KxRect& rect) const;
    /// The element at the index of the snapshot; null outside 0 .. count - 1. Index 0 rebuilds a stale snapshot.
    tagDRAWDESC* GetSelectedElement(std::int64_t index);
    /// The only selected element not of the excluded type (0: any type), else null.
    tagDRAWDESC* GetFocusElement(unsigned excludedType = 0) const;
    /// The only selected raster image; with no image selected the sheet's only raster image; else null.
    tagDRAWDESC* GetSelectedImage() const;
    /// The mean of the selected elements' box centres weighted by box area (plan units); the plain mean of the
    /// centres when the boxes have no area; (0, 0) for an empty selection.
    KxPoint GetSelectedCentroid() const;
    /// The diagonal of the box around all selected elements' boxes (plan units); 0 for an empty selection.
    double GetSelectedLength() const;
    int HasSelType(unsigned type) const;
    int HasSelSymbol() const { return HasSelType(kDrawSymbol); }
    int HasSelText() const { return HasSelType(kDrawText); }
    /// Selects every element on a visible layer (and nothing else). 1.
    int SelectAll();
    /// 0 when nothing was selected; else empties the selection, 1.
    int ClearSelection();
    /// Selected elements become unselected, unselected ones on visible layers selected. 1.
    int InvertSelection();
    /// Unselects the elements whose layer is no longer visible.
    void UpdateSelection();
    /// Unselects the elements on the layer of that index in the drawing's layer table.
    void SetInvisibleLayer(int layerIndex);
    /// The layer of the first selected element (set order), with *mixed 1 when another selected element lies
    /// on a different layer; null with *mixed 0 for an empty selection. `mixed` may be null.
    KxLayer* GetLayerOfSelected(int* mixed) const;
    void ConnectSelLayer(int connect) { m_bLayerLink = connect; }
    int IsConnectedSelLayer() const { return m_bLayerLink; }
    /// Deletes the selected elements that are not locked, in one undo group (without records when the user
    /// chose to go on without undo), and empties the selection. Locked elements are reported once through the
    /// feedback. 0 without change for a locked sheet, an empty selection, no undo memory or a refused group.
    int DeleteSelected(KxFeedback& feedback);

    // ---- Transforms of elements ---------------------------------------------------------------------------
    // Moving, copying, turning, scaling and transforming elements. The selection forms take the selected
    // elements that may change (not locked, CanEdit), change them through the list forms and write one undo
    // record (or group); when nothing may change they show the locked-elements note and answer 0. Each record
    // keeps a copy of every element as it was, so that undo gives back each record byte for byte. The list
    // forms change the elements they are given (null entries skipped; nothing while the edit lock is set) and
    // leave them selected, the turn about a point excepted, which leaves the selection alone.
    //
    // Plan coordinates; angles in degrees counter-clockwise unless stated, element angles kept in 0 .. 360.
    // `fixedImages`: raster images fixed to their place change too; `textAnchor`: a text's second point moves
    // only where it lies on its reference point; `orientation`: symbols, texts and area patterns turn (and
    // scale) with the change; `sizes`: size properties follow the scale. `peepholes`: the viewports of the
    // document's sheets that show this sheet follow the move (a scale about (x0, y0) moves them by (1 - s) x0).

    /// Moves the usable selected elements but web-map images. 1 when something moved.
    int MoveSelElements(double dx, double dy, double dz, int fixedImages, int peepholes, int textAnchor,
                        KxFeedback& feedback);
    /// Appends moved copies of the selected elements that are not locked, as one undo group; the copies end
    /// selected. 0 when the group was refused or nothing is selected.
    int CopySelElements(double dx, double dy, KxFeedback& feedback);
    /// Turns the selected elements about (cx, cy); locked ones stay (with the note), fixed raster images
    /// without fixedImages and web-map images stay silently.
    int RotBaseSelElements(double cx, double cy, double angle, int orientation, int fixedImages, KxFeedback& feedback);
    /// Selector -1: symbols by their size, 0 or more: texts in the text property of that number. A negative
    /// factor (symbols only) gives every selected symbol with a point name the symbol size of its object type.
    int ScaleSelElements(double factor, int selector, KxFeedback& feedback);
    /// Every usable selected element by its size property.
    int ScaleSelElements(int fixedImages, double factor, KxFeedback& feedback);
    /// Scales the usable selected elements' points about (x0, y0) by sx along the axis turned by `angle`
    /// (radians) and sy across it, heights by sz; arcs that unequal factors drop come back with undo.
    int ScaleSelElements(double sx, double sy, double sz, double x0, double y0, double angle, int fixedImages,
                         int sizes, int peepholes, KxFeedback& feedback);
    /// Maps the usable selected elements but web-map images through world coordinates by the transformation.
    int TransformSelElements(const KxTransformation* t, int fixedImages, int orientation, KxFeedback& feedback);

    void MoveElements(tagDRAWDESC* const* list, std::int64_t n, double dx, double dy, double dz, int fixedImages,
                      int peepholes, int textAnchor);
    void ScaleElements(tagDRAWDESC* const* list, std::int64_t n, int selector, double factor, int fixedImages);
    /// `pairs` holds 2n slots (element, saved arc code); restore 0 saves each line's arc count into its slot,
    /// restore 1 gives it back after the scaling.
    void ScaleElements(std::int64_t* pairs, std::int64_t count, double sx, double sy, double sz, double x0, double y0,
                       int restore, double angle, int fixedImages, int sizes, int peepholes);
    /// `block` holds n angles followed by the n elements; each turns by its angle (its negative with sign 0):
    /// symbols (selector -1) about their insertion point, texts about the point of the alignment `selector`.
    /// With record the block (made with ::operator new) goes to the undo memory as one record; else it stays
    /// the caller's.
    void RotateElements(void* block, std::int64_t n, int selector, int sign, int record);
    void RotBaseElements(tagDRAWDESC* const* list, std::int64_t n, double cx, double cy, double angle, int orientation,
                         int fixedImages);
    void TransformElements(tagDRAWDESC* const* list, std::int64_t n, const KxTransformation* t, int fixedImages,
                           int orientation);

    /// Points through world coordinates by the transformation (z stays); images turn by the negative of its
    /// angle and scale with it; with orientation lines, symbols, texts and patterns follow.
    void TransformElement(tagDRAWDESC* e, const KxTransformation& t, int fixedImages, int orientation);
    static void RotateSymbol(tagDRAWDESC* e, double angle);
    static void RotatePattern(tagDRAWDESC* e, double angle);
    static void RotateImage(tagDRAWDESC* e, double angle, int fixedImages);
    /// Turns the text about the anchor of `alignment` in its box (its reference point for 0, its own
    /// alignment or a text aligned 10) while it keeps its own alignment.
    static void RotateText(tagDRAWDESC* e, int alignment, double angle);

    // ---- Polyline edits -------------------------------------------------------------------------------------
    // Dividing, joining, reversing, rounding, straightening and exploding polylines (and where stated area
    // outlines). Each works on the defining vertices (arcs collapsed to their end vertices, the first carrying
    // the bulge); new lines are approximated again and take the pen, layer and line type of the line they come
    // from. Plan coordinates. The lock test of DivideLine, MergeLine and SetLineArc is the caller's.

    /// Divides the polyline at (x, y) and puts both parts in its place as one undo step; the first part ends
    /// selected alone and is returned. Null when (x, y) is not inside the line (at its very start or end).
    tagDRAWDESC* DivideLine(tagDRAWDESC* e, double x, double y, double tolerance);
    /// The two parts without touching the sheet: at an inner defining vertex closer than `tolerance`, else at
    /// the foot on the nearest drawn segment (on an arc: the point of its circle towards (x, y), z by angle).
    int DivideLine(const tagDRAWDESC* e, double x, double y, tagDRAWDESC** first, tagDRAWDESC** second,
                   double tolerance) const;
    /// Joins the lines at their nearest ends (ends closer than 0.001 share one vertex) into a new polyline
    /// with the first line's pen, layer, line type and line factor. With record it replaces the first line,
    /// removes the second (one undo group) and ends selected alone. Null for a null or the same element, or
    /// without undo memory while recording.
    tagDRAWDESC* MergeLine(tagDRAWDESC* e1, tagDRAWDESC* e2, int record);
    /// A copy (the caller's) with the vertices and arcs in reverse order, every arc bending as before.
    static tagDRAWDESC* ReverseLine(const tagDRAWDESC* e);
    /// Rounds the defining vertex by the arc through it and its two neighbours (straight legs for three points
    /// in line), or removes a rounding there when the user asks so; replaces the element. 0 when nothing
    /// changed (a first or last vertex, which the note explains, or a cancelled question).
    int SetLineArc(tagDRAWDESC* e, int vertex, int record, KxFeedback& feedback);
    /// Replaces every selected polyline and area with arcs that is not locked by its chords; the count. 0
    /// when the user declines the question about locked lines.
    std::int64_t RemoveArcs(int group, KxFeedback& feedback);
    /// Explodes every selected polyline and area that is not locked into its segments and selects them; the
    /// sum of the segment counts.
    std::int64_t ExplodeSelLines(int record, KxFeedback& feedback);
    /// Puts one polyline per segment after the last element and removes the line; the segment count (1 and
    /// no change for a two-vertex line, 0 for other kinds).
    std::int64_t ExplodeLine(tagDRAWDESC* e, int record);

    // ---- Layers of elements and whole sheets ------------------------------------------------------------------
    // Moving the selection to a layer with undo, shifting (and turning) every element of a layer without undo,
    // scaling the whole drawing in world coordinates, merging another sheet or a back scene, and the questions
    // that let the plan view show areas and images exactly.

    /// The selected elements whose layer is not locked and not the layer go onto it (one undo record with
    /// their previous layers). 0 when none changes or memory is short.
    int SetLayerOfSelected(KxLayer* layer, int record);
    /// Element i gets `layer` (with all) or layers[i]; each ends selected. Nothing while the edit lock is set.
    void SetElementLayers(tagDRAWDESC* const* elements, KxLayer* const* layers, std::int64_t n, KxLayer* layer, int all);
    /// Shifts every element on the layer (every element for null) by (dx, dy); no undo, selection and extents
    /// stay. 1 when an element moved.
    int MoveElements(double dx, double dy, const KxLayer* layer);
    /// As MoveElements, then turns each about (cx, cy) by `angle` degrees with its orientation and fixed images.
    int MoveAndRotateElements(double dx, double dy, double cx, double cy, double angle, const KxLayer* layer);
    /// Scales every element in world coordinates about the world origin by the factor, sizes included, in one
    /// undo group. 1 at once for a factor within 1e-8 of 1; 0 for a refused group or a failed copy.
    int Factor(double factor, KxFeedback& feedback);
    /// Appends copies of the other sheet's elements without undo; with ask the undo history is dropped first
    /// (after the question). 0 when that is refused.
    int AddSheet(const KxDrawSheet* other, int ask, KxFeedback& feedback);
    /// Appends copies of the scene's elements at the same world positions, without undo, after the history
    /// was dropped (after the question). 0 for an empty scene or a refused question.
    int AddScene(const KxDrawSheet* scene, KxFeedback& feedback);
    /// 1 when the plan view draws exactly or the sheet holds an area already; else asks whether to switch
    /// exact drawing on (1 for yes and no, 0 cancelled).
    int EnsureVisibleAreas(KxFeedback& feedback);
    /// The same for raster and map-service images.
    int EnsureVisibleImage(KxFeedback& feedback);

    // ---- Spline polylines -----------------------------------------------------------------------------------
    // A cubic spline through the vertices (vertices closer than 1e-4 to the one before dropped), parametrised by
    // chord length: natural ends for an open line, periodic for a closed one (last vertex within 1e-4 of the
    // first). Every segment gets three points at a quarter, half and three quarters of its chord parameter;
    // heights run linearly along the segment. Arcs of the line stay, only straight segments are smoothed.

    /// A new polyline (the caller's) with the pen, layer, line type and line factor of `e`; null for another
    /// kind, fewer than two distinct vertices (three for a closed line) or short memory. The scale is not used.
    static tagDRAWDESC* CalculateSpline(const tagDRAWDESC* e, double scale);
    /// Replaces every selected polyline of more than two vertices that is not locked by its spline (one undo
    /// group; the splines end selected); locked ones are noted once. 0 when nothing was done or a step failed.
    int GenerateSplines(KxFeedback& feedback);

    // ---- Slope hatching ---------------------------------------------------------------------------------------
    // The hatch lines between a slope's upper edge (line 1) and lower edge (line 2). A position on a line of n
    // vertices is a vertex parameter t from 1 to n: segment k = t truncated (kept in 1 .. n - 1) runs from vertex
    // k - 1 to vertex k. Sheet units (centimetres); elevations as given.

    /// Fills the output arrays with two points per hatch line (short from the upper end A a `ratio` of the way,
    /// long from B to A, in turn, beginning with a short one): at a fixed spacing (at most `spacing`), or with
    /// `spacing` below 1e-8 at half the local width but at least `minSpacing`. The edges are read from x, y, z
    /// (line 1 at 0 .. n1 - 1, line 2 right behind; `capacity` places) and rewritten in place: repeats dropped,
    /// rings (both ends within `minSpacing`) closed, oriented alike and line 2 turned to start opposite line 1,
    /// an open line 2 reversed to run along line 1. `position` (0 .. 1) places the reference point between the
    /// edges; with higherFirst the end A is the higher one. 0, or -1 when closing a ring would exceed the
    /// capacity (after the note).
    static int HatchSlope(double* x, double* y, double* z, int capacity, int n1, int n2, double spacing,
                          KxDoubleArray* outX, KxDoubleArray* outY, KxDoubleArray* outZ, double ratio,
                          double minSpacing, double position, int higherFirst, KxFeedback& feedback);
    /// (dx, dy) = point 2 - point 1, made a unit vector when normalise > 0 and the length exceeds 1e-4; the length.
    static double GetVector(double x1, double y1, double x2, double y2, double* dx, double* dy, int normalise);
    /// The point at the vertex parameter (fractions beyond the segment by more than 1e-4 clamped); its segment.
    static int ParamToPos(const double* x, const double* y, int n, double t, double* px, double* py);
    static double ParamToElevation(const double* z, int n, double t);
    /// The parameter reached by walking `length` (in the plane) forward from t; never past the last vertex.
    static double LenToParam(const double* x, const double* y, int n, double t, double length);
    /// The length along the line from t1 to t2; the straight distance when t2 lies in an earlier segment.
    static double ParamToLen(const double* x, const double* y, int n, double t1, double t2);
    /// The parameter where the line through (px, py) with direction (dx, dy) cuts the polyline, segments tried
    /// outward from the start parameter's; 0 when none does.
    static double IntersectSlope(const double* x, const double* y, int n, double px, double py, double dx, double dy,
                                 double start, double* ix, double* iy, double* distance);
    /// The foot of the perpendicular from (px, py), searched forward from the start parameter's segment: 1 right
    /// of a segment, 2 left, 3 beyond a convex corner, 4 before the start, 5 beyond the end, 0 none (t kept).
    static int Perpendicular(const double* x, const double* y, int n, double px, double py, double start, double* t,
                             double* fx, double* fy);
    /// The next cross line ahead of the spots at t1 and t2 into out {t1, x1, y1, t2, x2, y2}: 0 found, 1 the ends
    /// of the lines reached, -1 none found.
    static int SeekNextSpot(const double* x1, const double* y1, int n1, const double* x2, const double* y2, int n2,
                            double position, double step1, double step2, double t1, double t2, double width,
                            double* out);

    // ---- Slope elements -------------------------------------------------------------------------------------
    // Slope elements (type 7) keep both edge lines, the hatch lines and the settings that made them: line-type
    // factor, spacing in millimetres on the plan (0.01 or more fixed, less dynamic, -1 never scaled), ratio of
    // a short line and the edge-drawing flag.

    /// Scales the element in place about (cx, cy) along axes turned by `angle` (radians); unequal factors
    /// (by more than 1e-6) drop the arcs of the edges; elevations stay. With scaleStyle the style follows fx.
    static void ScaleSlope(tagDRAWDESC* e, double fx, double fy, double fz, double cx, double cy, double angle,
                           int scaleStyle);
    /// Multiplies the line-type factor by |factor| and the spacing too unless it is -1.
    static void ScaleSlope(tagDRAWDESC* e, double factor);
    /// A new slope element (the caller's) with the hatch lines computed again at the best reference position
    /// (the one of 0.5, 0.45 .. 0.05, 0.55 .. 0.95 with the most lines); null when memory is short.
    static tagDRAWDESC* ReCalcSlope(const tagDRAWDESC* e);
    /// Recomputes the slope elements of the sheet (only the selected ones with selectedOnly) that may change;
    /// the selection stays as it was but for new elements in place of selected old ones.
    void ReCalcSlopes(int selectedOnly, int withUndo);
    /// The hatch lines of two edge polylines into the arrays (spacing in millimetres, minimum spacing 0.2
    /// sheet units, lower end not preferred); the number of x values.
    static std::int64_t GetSlopes(double position, KxDoubleArray* x, KxDoubleArray* y, KxDoubleArray* z,
                                  const tagDRAWDESC* line1, const tagDRAWDESC* line2, double spacing, double ratio);
    /// The hatch lines of two polylines as separate two-vertex polylines of the style (layer, pen, line type,
    /// line-type factor), in one undo group; lines of 0.01 or less are left out. Spacings in sheet units (0:
    /// dynamic). 0 when the hatching failed.
    int HatchSlope(const tagDRAWDESC* line1, const tagDRAWDESC* line2, double spacing, double ratio, double minSpacing,
                   KxLayer* layer, std::uint32_t pen, KxLineType* lineType, double lineFactor, double position,
                   int higherFirst, KxFeedback& feedback);

    // ---- Clipboard blocks ---------------------------------------------------------------------------------
    // The block that carries elements between sheets, drawings and sessions: "ORTELA-DE" and "=" (world
    // coordinates) or "-" (sheet coordinates) in UTF-16 little-endian, the total length L in bytes (header and
    // records) as ten digits right-aligned with leading blanks, then one portable record per element
    // (KxDrawBase::ExpandItem: the element and its name fields), then one zero byte. The system clipboard that
    // carries it is the user interface's (sheet/ui/KxDrawClipboard).

    /// The block of the selected elements in selection order, web-map images left out, in world coordinates
    /// with `global` (which needs a sheet that converts points); empty when nothing could be copied.
    QByteArray GetSelectedData(int global) const;
    /// The number of records of a block of the form (`global` 1 "=", 0 "-"), or -1 when the block is not
    /// well formed: a short header, a length field that is not a number or exceeds the data, a record of
    /// another kind (web maps included), counts that run past the block or arcs outside their line.
    static std::int64_t CheckClipboardBlock(const QByteArray& block, int global);
    /// The portable records of a well-formed block of the form, each a copy the caller frees with
    /// KxDrawBase::FreeElement; none for a malformed block.
    static std::vector<tagDRAWDESC*> ReadClipboardRecords(const QByteArray& block, int global);
    /// The MIME type under which the system clipboard carries the block.
    static QString ClipboardMimeType() { return QStringLiteral("application/x-ortela-drawing"); }
    /// Appends the elements of a block as one undo group, bound again to layers, line types, symbols,
    /// patterns and images by name. `view`: the visible part of the sheet (plan units). mode 0 keeps the
    /// stored places when at least a quarter of the points lie in view, else moves the elements into view
    /// (in the global form after asking); mode 1 puts the first point of the first element at (x, y); mode 2
    /// too, without the test against the view. `moved` (may be null) receives 1 when the elements were moved,
    /// `position` (may be null) where the first point landed. 0 when nothing was pasted (a malformed block, a
    /// global block on a sheet without transformation) or the user cancelled; 1 otherwise, also when the
    /// user refused the undo group.
    int PasteData(const QByteArray& block, const KxRect& view, int* moved, KxPoint* position, int global, double x,
                  double y, int mode, KxFeedback& feedback);

    // ---- Project points pasted into a sheet -----------------------------------------------------------------
    // Point text as the project windows copy it: one record per line (carriage return or line feed), fields
    // separated by tabs (by commas when the text holds no tab), each trimmed: name (its last 16 characters),
    // east, north (world coordinates; a record counts only with this field), height, object code, attribute
    // values (at most the maximum attribute count).

    /// 1 when the text is point text: its first line has three fields, the first at most 16 characters long
    /// and the second and third at most 14 (lengths before trimming).
    static int IsPointText(const QString& text);
    /// Adds one symbol of the point's object type per record, at the point converted to sheet coordinates, in
    /// one undo group (never asked about); the symbols end selected. 0 when the text is no point text, the
    /// sheet cannot convert world coordinates or no point was added.
    int PastePoints(const QString& text, int* moved);
    /// The layer of the application's table with the name of `layer` (an object type's), entered as a copy when
    /// the table lacks it; `layer` itself without a table.
    static KxLayer* GetTableLayer(KxLayer* layer);

    // ---- Fence selection ----------------------------------------------------------------------------------
    // Selecting the elements inside or crossing a fence polygon.
    //
    // The fence is a polyline whose stored vertices form the polygon (closed by repeating the first vertex; an
    // open fence is closed here). Each element stands for its points: the vertices of lines and areas, the
    // insertion point of a symbol, the corners of a text box or an image, the vertices and hatch-stroke ends of a
    // slope. An element toggles its selection when all its points lie inside; in crossing mode also when some
    // lie inside or, with none inside, when its outline crosses the fence (not symbols and map-service images).
    // The drawing settings' selection mode decides the direction: add (1, elements on visible layers that are
    // not selected) or remove (0, selected elements).

    /// Points gathered per batch: an element's points never straddle two batches.
    static constexpr std::int64_t kFenceBatchPoints = 20000;
    /// The number of elements whose selection was toggled.
    std::int64_t SelectElements(tagDRAWDESC* fence, int crossing);
    /// The same with batches of about `batchPoints` points; the result does not depend on the batch size.
    std::int64_t SelectElements(tagDRAWDESC* fence, int crossing, std::int64_t batchPoints);
    /// 1 when the segment from (x1, y1) to (x2, y2) crosses or touches a segment of the polyline; parallel
    /// segments never cross.
    static int IsCrossedLine(const tagDRAWDESC* polyline, double x1, double y1, double x2, double y2);
    /// The parallel of a vertex list (with bulges) at the signed distance, positive to the right of its
    /// direction: straight legs moved sideways, arcs concentric with the radius changed by the distance, each
    /// vertex where its two offset neighbours meet; legs that run backwards are cut out by extending their
    /// neighbours, the line is cut at its crossings and the stretches running closer to the input than the
    /// distance are removed; a closed input stays closed. 1 when a usable line results (more than two vertices,
    /// or two at least the tolerance apart); 0 otherwise, with the result emptied, or, when a vertex cannot be
    /// placed, with the vertices made so far; 0 with an empty result, too, when a leg of the cleaned line would
    /// still come nearer to the input than the distance (an inner hairpin narrower than twice the distance), the
    /// problem vertex naming that leg's input vertex. Every step is traced while tracing is on. Where the
    /// parallel falls apart (the inward parallel of a dumbbell), `runStarts` receives the index at which each run
    /// begins (each loop then starts and ends at a crossing point), else 0; without `runStarts` the result is the first run alone (a line that crosses
    /// itself then stays one run). `problem` receives the input vertex where placing failed or a reversed leg
    /// remained, else -1; `indexMap` the input vertex of each result vertex. Every output may be null.
    static int CalcParallel(const std::vector<tagPOLYVERTEX>& vertices, double distance,
                            std::vector<tagPOLYVERTEX>* result, std::vector<std::int64_t>* runStarts,
                            std::int64_t* problem, std::vector<std::int64_t>* indexMap = nullptr);
    /// The same with progress: for more than 1000 input vertices the crossings are collected under the text
    /// "Berechne Parallele" with their share in percent; a stop there ends it with 0 and an empty result.
    static int CalcParallel(const std::vector<tagPOLYVERTEX>& vertices, double distance,
                            std::vector<tagPOLYVERTEX>* result, std::vector<std::int64_t>* runStarts,
                            std::int64_t* problem, std::vector<std::int64_t>* indexMap, KxFeedback& feedback);
    /// Segment `index` of the vertex list as its own list: the vertices index and index + 1 (x, y, z; the first
    /// keeps its bulge, the second gets 0; gap and arc-point flag 0), with `approximate` the arc replaced by its
    /// chord points (tolerance 0.001). `length` receives the arc length (straight: the 2D distance), `radius` and
    /// `largeArc` the arc's signed radius and flag (0 and 0 straight), `normal` the right-hand unit normal of the
    /// chord, `centre` the arc's centre (the chord's midpoint straight); `box` grows by both ends. Every output but
    /// `segment` may be null. 0 with an empty segment when the list has no segment `index`, else 1.
    static int GetVertexSegment(const std::vector<tagPOLYVERTEX>& vertices, std::int64_t index,
                                std::vector<tagPOLYVERTEX>* segment, double* length, double* radius,
                                unsigned* largeArc, int approximate, KxPoint* normal, KxPoint* centre, KxRect* box);

    /// A crossing of two segments of a parallel (segment k runs from vertex k to k + 1): the segments and the
    /// lengths from their starts to the crossing.
    struct ParaCrossing
    {
        std::int64_t i = 0, j = 0;
        double alongI = 0.0, alongJ = 0.0;
    };
    /// A parallel under clean-up: its vertices and per vertex its kind (0 ordinary, 1 the segment starting here
    /// runs against its input, 2 to be deleted, negative a crossing identifier shared by the two copies of one
    /// crossing) and its input vertex.
    struct ParaLine
    {
        std::vector<tagPOLYVERTEX> vertices;
        std::vector<int> kinds;
        std::vector<std::int64_t> indexMap;
    };
    /// How IntersectPara searches: segment i, extended (0 not, 1 before its start, 2 beyond its end), against the
    /// segments j from `firstJ` (-1: i + 2 forward, i - 2 backward) in the direction (+1, -1); `collect` only
    /// measures and lists, `resolve` inserts the crossing and cuts out what lies between, neither inserts both
    /// copies; without `keepSearching` the search ends at the first j that does not meet i at all.
    struct ParaSearch
    {
        std::int64_t i = 0;
        int extension = 0;
        int direction = 1;
        std::int64_t firstJ = -1;
        int collect = 0;
        int resolve = 0;
        int keepSearching = 0;
    };
    /// What IntersectPara reports: the extension needed (collect mode; 0 when the crossing lies inside i), the
    /// accepted j, the first removed place and the place of segment i after a removal (resolve mode); -1 unset.
    struct ParaHit
    {
        double distance = 0.0;
        std::int64_t j = -1;
        std::int64_t removalStart = -1;
        std::int64_t vertex = -1;
    };
    /// Meets segment i of the line with the segments j of the search (exactly, arcs as arcs): a j whose kind is 1
    /// or that is shorter than the tolerance is skipped; j = 0 may be extended before its start and the last
    /// segment beyond its end; crossings within the tolerance of a segment's end and, when i is extended,
    /// crossings not on the extension are refused; of two meetings with an arc the first along i that is not
    /// refused counts. Collect mode lists a crossing inside both segments in
    /// `crossings` (once per pair). Otherwise the crossing point X (height the mean of both segments' heights
    /// when all four are set, else 1e100; arcs split with new bulges) is inserted after vertex i and after vertex
    /// j with the next identifier of `nextId` (counting down) when it lies inside either segment; in resolve
    /// mode only into the segments it lies inside, and the vertices between go (X before the line's start or
    /// beyond its end takes that end's place); the crossing list follows the changed numbering. A reversed mark
    /// next to an extended segment is lifted when X lies outside i. The number of meeting points with the
    /// accepted j, 0 when none was accepted (then nothing changes). `crossings`, `nextId` and `hit` may be null.
    static std::int64_t IntersectPara(ParaLine& line, const ParaSearch& search, std::vector<ParaCrossing>* crossings,
                                      int* nextId, ParaHit* hit);

    // ---- Area, scale, georeference and file records ---------------------------------------------------------
    // Sheet size and area, scales and transformation, the reference system and the sheet's metafile records
    // (with the overrides of the store's view and reference-system readers).

    /// The paper size in centimetres; a profile sheet is drawn first when its plan asks for it.
    void GetSize(double* width, double* height);
    void SetSize(double width, double height);
    /// The box of the elements (with visibleOnly those on visible layers) and viewports, cached until the store
    /// invalidates it (the cache does not keep the visibleOnly choice). Enlarged on every side: with margin by
    /// (width + height) x 0.02 + 0.5, doubled below 20 boxes, at least 2; without by 0.5 on site plans, profile
    /// plans and cross sections. 0 when there is nothing.
    int GetMinMaxBox(KxRect* box, int margin, bool visibleOnly);
    /// The paper (0, 0, width, height) joined with the visible content, with the margin of the joined box. 1.
    int GetExtents(KxRect* box, int margin);
    /// Horizontal and vertical scale (paper over world); 0 until the sheet is started.
    double GetScale() const;
    double GetHzScale() const;
    double GetVtScale() const;
    /// "1 : h / 1 : v" on profile plans (LS) or cross sections (CS), both scales into scales[0..1] when given;
    /// empty on other sheets, the array then untouched.
    QString FormatScaleLS(double* scales) const;
    QString FormatScaleCS(double* scales) const;
    /// 1 when the content (box into *box) sticks out of the paper by more than 2e-5, or is narrower or lower
    /// than 0.9 of it; 0 without content.
    int ExceedArea(KxRect* box);
    /// Makes the area (plan coordinates) the sheet: a plan frame with frame layout keeps its origin and takes
    /// the area's right and top edges as its size; other sheets move their elements and viewports so that the
    /// area's lower left corner becomes the origin (recorded with recordUndo). With ask the user is asked first
    /// (message 12469): "Nein" keeps the sheet and gives 1, "Abbrechen" 0. 0 when the corner cannot be converted.
    int FitEntireArea(KxRect& area, int ask, int recordUndo, KxFeedback& feedback);
    /// p = (new origin x, y in world coordinates, new width, height, dx, dy): every plan point and viewport
    /// border is referred to the new origin and the sheet takes origin and size; p then describes the inverse
    /// change, so a second call with it undoes the first.
    void TransElements(double p[6]);
    /// New transformation parameters (recorded with recordUndo); the size follows the ratio of new to old scales.
    /// The elements keep their plan coordinates.
    void SetTransParameters(const double params[6], int recordUndo);
    /// After a scale change: every text placed away from its anchor (by more than 1e-7) is replaced by a copy at
    /// the anchor plus that distance times the factors (recorded with recordUndo). The number replaced; 0 while
    /// the sheet is locked.
    std::int64_t ScaleTextPositions(double factorX, double factorY, int recordUndo);

    /// Sets the reference system (made when missing); a definition it rejects leaves the sheet without one.
    /// With record an undo record of the previous and new texts.
    void SetDatum(const QString& definition, const QString& geoid, int record);
    /// The reference system; with create one is made when missing. Choosing a system with ask needs the
    /// reference-system dialogs: without them ask is ignored.
    KxDatum* GetDatum(int create, int ask);
    /// 0 for sheets other than site plans and drawings; 2 with a reference system that can reduce distances;
    /// else 1.
    int CanReduce() const;

    /// Writes the sheet's part of a drawing file: unless withoutStart the start record, the view record (left
    /// out when its fields cannot hold the view) and, when CanReduce gives 2, the reference-system record; the
    /// element records, each viewport's block (counted in *viewportCounter), the source file and the end
    /// record. 0 on the first failed write or a start record that cannot hold the sheet (reported through the
    /// feedback), the changed state then kept; with resetModified the sheet is then unchanged.
    int SaveMetaFile(KxFile* file, const QString& name, std::int64_t* viewportCounter, unsigned withoutStart,
                     int newForms, int resetModified, int shortImageNames, int keepWmsTemporary, KxFeedback& feedback);
    /// Flushes the pending polyline; while create-spline is on, a polyline of two or more vertices (pen on)
    /// is smoothed by CalculateSpline first and create-spline is switched off. 0 when the spline fails (the
    /// buffer is emptied and create-spline stays on).
    int AddNewPolyLine() override;
    /// The view record: ignored on cross sections; otherwise factors and scroll position, and the view is valid.
    void LoadViewParams(const QString& line) override;
    /// The reference-system record; taken by site plans and free drawings, which both write it.
    void LoadMetaDatum(const QString& line) override;

    // ---- Resources, scenes, profile plans, viewports and layouts -----------------------------------------
    // Layer and resource references, back scenes, the profile plan, viewports, frame and profile layouts.
    //
    // Rebinding references clears the undo history when it changes them: undo records hold element blocks
    // with the old references.

    /// Binds the layer of every element and viewport border by its name to the table; a name the table lacks
    /// is added there as a copy of the old layer (and appended to `added` when given). 1 with the undo
    /// history cleared when any layer changed, else 0.
    int UpdateLayerPointers(KxLayers* layers, QStringList* added);
    /// Binds the line type of every line, area and slope that has one and of every viewport border by name
    /// (a missing one is made, an empty name is "1") and takes the table. 1 with the undo history cleared
    /// when any reference was bound anew.
    int UpdateLineTypePointers(KxLineTypes* lineTypes);
    /// Binds the pattern of every area by name through the drawing resources (the pattern table itself is
    /// theirs). 0 without elements; else 1, with the undo history cleared, when the sheet has areas.
    int UpdatePatternPointers(KxPatterns* patterns);
    /// Binds the symbol of every symbol element that has one by name and takes the table; 1 with the undo
    /// history cleared when any was bound anew.
    int UpdateSymbolPointers(KxSymbols* symbols);
    /// Carries the layer display of every viewport from the sheet's layer table to the application's, then
    /// takes the application's table.
    void UpdateLayers();
    using KxDrawBase::GetUsedLayers;
    /// Adds 1 to counts[i] for every element on the layer of index i of the layer table (the array grows as
    /// needed); with a type only elements of that type, with type 2 and namedOnly only named symbols; with
    /// type 0 the viewport borders count as well.
    void GetUsedLayers(std::vector<std::int64_t>& counts, unsigned type, int namedOnly) const;
    /// Adds every distinct line-type reference of lines, areas and slopes (0 for none) to the array; its size.
    std::int64_t GetUsedStyles(KxIntArray* styles) const;
    /// The same for the patterns of areas.
    std::int64_t GetUsedPatterns(KxIntArray* patterns) const;
    /// Adds every distinct font number of the texts and ORs 1 << font kind of each text into *kinds; the
    /// array's size.
    std::int64_t GetUsedFonts(KxIntArray* fonts, int* kinds) const;
    /// Every element on the first hidden layer of the table (flag bit "UNSICHTBAR") takes the layer's colour.
    void SetInvisibleColor();

    /// 1 when an element lies on a scene layer of the drawing settings.
    int HasScene() const;
    /// Puts every element on the layer, in the layer's colour; nothing without a layer.
    void SetSceneLayer(KxLayer* layer);
    /// Deletes the elements of one scene layer (the only one, else the one the drawing settings' choice
    /// gives) in one undo group, the layer unlocked for the moment. 0 without scene elements, when the undo
    /// history cannot be cleared, the group is refused or the choice cancelled; else 1 when an element went.
    int RemoveScene(KxFeedback& feedback);
    /// Writes the name as a text (alignment 31, 1/100 of the box height high) at the lower left corner of the
    /// visible content's box, or of the project's box (world coordinates, may be null) when the content's
    /// diagonal is more than 10 times that box's. 0 without content.
    int AddSceneName(const QString& name, const KxRect* projectBox);

    /// Keeps the profile set (not owned) and takes its plan type as the sheet type.
    void SetProfileSet(KxProfileSet* set);
    int HasProfile() const { return m_pProfileSet ? 1 : 0; }
    /// Forgets the profile set (it is being deleted) and the cached lines. 1.
    int DisconnectProfile();
    /// Clears the selection and the cached lines and lets the profile set draw the sheet, which then takes
    /// the plan's size. 0 without profile set or when the drawing fails.
    int DrawProfile();
    /// The profile set's answer (0 without); a yes clears the cached lines first.
    int NeedRedraw();
    /// The profile of the single selected line as horizon (code: its horizon code), asked of the profile set
    /// once per line; without one, unless noPoints, the profile of a selected profile point of code 0 .. 99.
    KxProfile* IdentifyHorizon(int* code, int noPoints);
    /// The same for an Elling line (a single selected line or area; code and extra as the profile set gives
    /// them); without one, unless noPoints, a selected profile point of negative code (-99 .. -1 give code
    /// 1 .. 99 and the point's extra when both outputs are given).
    KxProfile* IdentifyElling(int* code, int* extra, int noPoints);
    /// The profile of the selected profile points: with all the points of the first profile found (their
    /// indices appended to `points` when given), else the first point. Code and extra of the last one taken.
    KxProfile* IdentifyProfPt(KxUIntArray* points, int* code, int* extra, int all);
    /// A horizon (code 0 or above) or an Elling line (code below 0: the Elling code negated, extra); code -100
    /// and extra -1 when neither is found.
    KxProfile* IdentifyProfileLine(int* code, int* extra, int noPoints);

    /// A movable viewport of the child sheet whose border is the single selected element, a line: layer
    /// display from the list, the child's sheet centred in the border's box. The index; -1 when the selection
    /// is not a single line.
    int AddPeephole(KxDrawSheet* child, const KxUIntArray& layers, int borderMode, int recordUndo);
    /// A fixed viewport with the border (taken), the default layer display and the placement. The index.
    int AddPeephole(KxDrawSheet* child, tagDRAWDESC* border, int borderMode, double dx, double dy, double angle);

    /// Takes the border out of the element list (when it is in it) and gives it to the viewport, which goes to
    /// the list of viewports at index (appended below 0 or beyond the end). With an undo memory a record and an
    /// undo event. The index the viewport took.
    int InsertPeephole(KxPeephole* peephole, tagDRAWDESC* border, int index, KxDrawUndo* undo);
    /// Takes the viewport at index out of the list and puts its border into the element list behind previous
    /// (at the head for null), selected. With an undo memory a record that holds the viewport and an undo
    /// event. The viewport, which the caller deletes unless the record holds it; null for an index outside.
    KxPeephole* DeletePeephole(int index, tagDRAWDESC* previous, KxDrawUndo* undo);
    /// Deletes the viewport at index, when there is one, and removes it from the list.
    void RemovePeephole(int index);
    /// Takes the frame parameters (deleted with the sheet), then SetModified(modified).
    void SetFrameLayout(KxParams* params, int modified);
    KxParams* GetFrameLayout() const { return m_pFrameLayout.get(); }
    /// Before a changed plan frame closes: asks (message 12468) whether to save its parameters in a template
    /// file, after the sheet list (may be null) checked only the row `item`. 1 without frame layout or
    /// change, for "Nein" and after saving; 0 for "Abbrechen" or a failed save.
    int SaveModifiedFrame(int item, KxSheetViewLink* view, KxFeedback& feedback);
    /// Writes the frame parameters with the plan-frame writer; 1 and unchanged when written, else 0.
    int SaveFrameParams();
    /// Takes the profile layout and the two chains (releasing the previous ones) and the kind, then
    /// SetModified(modified).
    void SetProfileLayout(KxProfParam* layout, tagDRAWDESC* chain1, tagDRAWDESC* chain2, unsigned kind, int modified);
    KxProfParam* GetProfileLayout() const { return m_pProfLayout.get(); }
    /// 1 for a profile layout template with a profile layout.
    int CanSaveAsLayout() const;
    /// SaveModifiedFrame for profile layout templates (message 12471).
    int SaveModifiedLayout(int item, KxSheetViewLink* view, KxFeedback& feedback);
    /// Writes the profile layout with the profile layout writer; 1 and unchanged when written, else 0.
    int SaveLayoutParams();
    /// Hands the arguments to the placeholder resolver of profile sheets and returns its result.
    static int ResolvePlaceholder(tagDRAWDESC** text, KxDrawSheet* sheet, double x, double y, const QString& a,
                                  const QString& b, KxProfile* profile, double* r1, double* r2, double* r3);
    /// 1 for a plan frame with frame parameters.
    int HasFrameLayout() const;

    // ---- Drawing passes -----------------------------------------------------------------------------------
    // The order in which the drawing engine draws the elements: passes of layers with one pen, the selection last.
    //
    // The engine calls PrepareOutput, then GetNextLayer until it gives null and after each call GetNextElement(null),
    // GetNextElement(last element) ... until null. Layers of one priority with equal colour, weight and line style
    // share a pass (priority 0 first, 0 to 9 only); the draw indices are written into the layers. On screen the
    // selected elements are held back (mark 1) and drawn in the selection pass in the selection colour; covering
    // elements (images, map-service images, solid areas) keep their place in their own pass as well. Printing and
    // saving mark nothing: the selection pass then yields no element.

    /// Output kinds of PrepareOutput.
    enum KxOutputKind : int
    {
        kOutputScreen = 0,
        kOutputPrint = 1,
        kOutputFile = 2,
    };
    /// Prepares the passes for the clip rectangles (null: no clipping; plan units) and the output kind; with
    /// allLayers every layer but the hidden ones (those too for kind 2). 1 when there is something to draw, 0
    /// for a sheet without elements. On screen a waiting element makes the selection pass the only one.
    int PrepareOutput(const KxRect* clip, const KxRect* secondClip, int allLayers, int outputKind);
    /// Opens the next pass: its line type, colour and weight (the selection pass: the selection colour, weight 0,
    /// line type 1, *selectionPass 1); null when all passes are done. Every output may be null. A layer without
    /// a bound line type passes line type 1.
    KxLineType* GetNextLayer(std::uint32_t* colour, int* weight, int* selectionPass);
    /// The next element of the open pass after previous (the element just drawn; null at the start of the
    /// pass); null at its end.
    tagDRAWDESC* GetNextElement(tagDRAWDESC* previous);
    /// The next text element after previous (the first for null); null at the end of the list.
    tagDRAWDESC* GetNextText(const tagDRAWDESC* previous) const;
    /// The element that the next screen drawing shows alone, in the selection colour.
    void SetSelWaiting(tagDRAWDESC* e) { m_pWaitingElement = e; }
    tagDRAWDESC* GetSelWaiting() const { return m_pWaitingElement; }
    /// The visible flag of the element's layer (1 without layer).
    static int IsVisibleElement(const tagDRAWDESC* e);
    /// 1 for an image, a map-service image or an area with a solid pattern.
    static int IsCoveringElement(const tagDRAWDESC* e);

    // ---- Hit-testing and snapping -------------------------------------------------------------------------
    // The element under the cursor, selected elements under it, named points to jump to and snap points.
    //
    // Positions and radii in plan units. Elements on invisible layers are never found. The boxes of lines, areas
    // and slopes are cached, with a grid over them, until the element store reports a change (GetEditStamp); the
    // nearest point symbol is searched on the store's x-sorted symbol index.

    /// The element under the cursor, searched from behind `after` (the head for null): the first hit with
    /// firstHit, else the nearest, profile-plan lines before other elements and profile points before both on a
    /// profile sheet (the earlier on equal distance). Type 0 admits every type; texts are hit from inside their
    /// box only. *index (may be null) gets the position counted from the first element examined, -1 for none.
    tagDRAWDESC* IdentifyElement(double x, double y, double radius, std::int64_t* index, unsigned type,
                                 double symbolFactor, const tagDRAWDESC* after, int firstHit, int exactPoint);
    /// Identifies (point symbols first while the settings' snap mode is on and no type is asked for) and toggles
    /// the selection of the element found.
    tagDRAWDESC* ActivateItem(double x, double y, double radius, unsigned type, double symbolFactor, int exactPoint);
    /// 1 when the cursor lies over a selected element.
    int IsHotElement(double x, double y, double radius, double symbolFactor) const;
    /// 1 when the cursor lies nearer than the radius to the element (texts: inside their box).
    static int IsHotElement(const tagDRAWDESC* e, double x, double y, double radius, double symbolFactor);
    /// Offers the named point symbols (names of at most 16 characters, leading blanks removed) to `choose`, which
    /// answers the chosen row or -1; the chosen symbol is selected (toggled) and its insertion point goes to x
    /// and y. Null, without asking, when no symbol carries a name.
    tagDRAWDESC* GotoPoint(double* x, double* y, const std::function<int(const QStringList& names)>& choose);
    /// The nearest point symbol on a visible layer (3D with the height difference when z is given): within the
    /// radius, or at any distance for radius 0; null when there is none.
    tagDRAWDESC* GetNearestPoint(double x, double y, double radius, const double* z);
    /// The snap point of the flags (KxSnapFlag): a point symbol first, else the line snaps.
    KxSnapPoint GetSnapPoint(double x, double y, double radius, unsigned flags, const KxPoint* reference);
    /// The line snaps over the lines, areas and slopes of the sheet (reference: the start of a perpendicular, may be
    /// null or unset); the kind found, its point in `point`.
    KxSnapType GetNearestLineCoord(double x, double y, double radius, unsigned flags, KxPoint3D& point,
                                   const KxPoint* reference);
    /// The line snaps on one line or area, improving `kind` and `point` found so far; crossings pair the segment
    /// with one remembered by an earlier call of the same sheet-wide search. The kind after the call.
    KxSnapType GetNearestLineCoord(double x, double y, double radius, unsigned flags, KxPoint3D& point,
                                   KxSnapType& kind, const tagDRAWDESC* element, const KxPoint* reference);

    // ---- Paint query --------------------------------------------------------------------------------------
    /// Marks the extent stale without counting as a change of the elements: for text outlines measured for a
    /// view, which change none of the boxes that the sheet keeps (those of lines, areas, slopes and symbols).
    void InvalidateExtent() { m_nMinMaxItems = 0; }

    // ---- Changes since the last backup --------------------------------------------------------------------
    /// Counts every start, SetModified, recorded change and undo or redo step; it never goes back, so a
    /// backup compares it with the count it wrote.
    std::uint64_t GetChangeCount() const { return m_nChangeCount; }

private:
    /// Changes only links: exchange, insertion or removal (see EditReplace); the attachment of the element
    /// leaving the list is released, that of the element entering it taken. With record one undo record.
    void Replace(tagDRAWDESC* before, tagDRAWDESC* taken, tagDRAWDESC* put, int record);
    /// One step of the sheet's undo memory; the last element put back, 0 or -1.
    std::int64_t Undo();
    std::int64_t Redo();

    QString m_strComment;
    int m_bModified = 0;
    int m_nCurrentPass = -1;
    int m_bClipping = 0;
    KxRect m_rcClipRect;
    int m_nPassCount = 0;
    std::int64_t m_nSelCursor = 0;
    tagDRAWDESC* m_pWaitingElement = nullptr;
    int m_bCovering = 0;
    std::set<tagDRAWDESC*> m_setSelection; ///< ordered by address
    std::vector<tagDRAWDESC*> m_arrSelection;
    int m_bSelectionStale = 1;
    int m_bLayerLink = 1;
    std::vector<tagPOLYVERTEX> m_arrCrossSegment1;
    std::vector<tagPOLYVERTEX> m_arrCrossSegment2;
    double m_dCrossLength1 = 0.0;
    double m_dCrossLength2 = 0.0;
    std::unique_ptr<KxDrawUndo> m_pUndo;
    int m_bEditLock = 0;
    KxUIntArray m_arrUndoEvents;
    std::int64_t m_nEventPos = -1;
    int m_bGroupEvent = 0;
    std::int64_t m_nGroupDepth = 0;
    std::unique_ptr<KxDatum> m_pDatum;
    KxDrawData* m_pData = nullptr; ///< not owned
    std::uint32_t m_dwBackColor = 0xFFFFFFFFu;
    int m_bBackVisible = 1;
    int m_bBackCheck = 0;
    int m_bBackOwnColors = 0;
    KxProfileSet* m_pProfileSet = nullptr; ///< not owned
    tagDRAWDESC* m_pHorizonLine = nullptr;
    KxProfile* m_pHorizonProfile = nullptr;
    unsigned m_nHorizonResult = 0;
    tagDRAWDESC* m_pEllingLine = nullptr;
    KxProfile* m_pEllingProfile = nullptr;
    unsigned m_nEllingResult = 0;
    int m_nEllingSide = 0;
    std::unique_ptr<KxParams> m_pFrameLayout;
    std::unique_ptr<KxProfParam> m_pProfLayout;
    tagDRAWDESC* m_pLayoutChain1 = nullptr; ///< owned
    tagDRAWDESC* m_pLayoutChain2 = nullptr; ///< owned
    unsigned m_nLayoutKind = 0;
    int m_bValidView = 0;
    double m_dViewFactorX = 1.0;
    double m_dViewFactorY = 1.0;
    QPoint m_ptScroll;
    tagDRAWDESC* m_pFirstLink = nullptr; ///< hyperlink markers, owned
    tagDRAWDESC* m_pLastLink = nullptr;
    /// The sheet size in centimetres.
    double m_dWidth = 0.0;
    double m_dHeight = 0.0;

    // Undo and edit lock
    /// The selection changed: the snapshot is stale and the layer link set.
    void SelectionChanged();
    void SelectForReplace(tagDRAWDESC* e);
    void UnselectForReplace(tagDRAWDESC* e);
    /// Empties the selection and its snapshot.
    void DropSelection();
    /// The element changes of the undo records; each changed element is selected (rotation leaves the selection).
    /// Moves all but map-service images.
    void MoveRecordElement(tagDRAWDESC* e, double dx, double dy, double dz, int fixedImages, int textAnchor);
    /// Selector -1: each element by its size property (map-service images and slopes stay); otherwise the text
    /// property of that number.
    void ScaleRecordElement(tagDRAWDESC* e, int selector, double factor, int fixedImages);
    /// Turns about (cx, cy), fixed images included.
    void RotateRecordElement(tagDRAWDESC* e, double cx, double cy, double angle, int orientation);
    /// Turns by its own angle: a symbol (selector -1) about its insertion point, a text about the point of the
    /// alignment code `selector` (its insertion point when either code is not a box code); the angle stays in
    /// 0 .. 360.
    void RotateOwnRecordElement(tagDRAWDESC* e, int selector, double angle);
    /// Copies the saved record over the element, links kept; nothing when the saved record is of another kind
    /// or larger than the element's own.
    void RestoreRecordElement(tagDRAWDESC* e, const tagDRAWDESC* saved);
    /// Maps the points through world coordinates by the transformation; images turn and scale with it, and with
    /// `orientation` lines, symbols, texts and area patterns scale and turn their sizes and angles as well. Nothing
    /// on a sheet that cannot convert points.
    void TransformRecordElement(tagDRAWDESC* e, const KxTransformation& t, int fixedImages, int orientation);
    /// A viewport record: a viewport held by the record goes back into the viewport list at the record's index
    /// (a negative index appends) with its border taken out of the element list; otherwise the viewport at the
    /// index (the last for a negative one) leaves the list, its border goes back behind the record's element
    /// and the record holds the viewport.
    void SwapPeepholeRecord(tagUNDORECORD* record);

    // Transforms of elements
    /// The selected elements that may change: not locked and accepted by CanEdit, without the excluded type
    /// (0: none) and of the only type (0: any); `locked` (may be null) counts the others.
    std::vector<tagDRAWDESC*> GetUsableSelection(unsigned excludedType, unsigned onlyType, std::int64_t* locked) const;
    /// Shows the locked-elements note; 0.
    int NoteLockedElements(KxFeedback& feedback) const;
    /// One record of the kind with its block and a copy of every element; 1 without undo memory, 0 when memory
    /// is short (nothing saved).
    int SaveTransformRecord(unsigned kind, std::int64_t first, const std::vector<double>& params,
                            const std::vector<tagDRAWDESC*>& elements);
    /// The selected named symbols get the symbol size of their object type, in one undo group.
    int ResetSymbolSizes(KxFeedback& feedback);

    // Polyline edits
    /// A copy of the line with its arcs replaced by chords; null without arcs.
    tagDRAWDESC* RemoveArcsFromLine(const tagDRAWDESC* e) const;
    /// 1 when the user lets a task go on although some selected lines are locked (or none is).
    int AskLockedLines(KxFeedback& feedback) const;

    // Layers of elements and whole sheets
    /// The exact-display question of text `textId` unless the plan view draws exactly or an element of one of
    /// the kinds exists.
    int EnsureExactDisplay(std::initializer_list<unsigned> kinds, unsigned textId, KxFeedback& feedback);

    // Project points pasted into a sheet
    /// One point symbol: symbol, size, angle, pen and layer of the object type of `strings` (code, then the
    /// attribute values), text "name|code|attributes" (empty parts at the end left out). 0 without object types.
    int AddPoint(const QString& name, double x, double y, double z, const QStringList& strings);

    // Slope elements
    /// Calls f with every point (x, y, z places) of a slope: both edge lines and both ends of every hatch line.
    static void ForEachSlopePoint(tagDRAWDESC* e, const std::function<void(double*)>& f);

    // Area, scale, georeference and file records
    /// The element's box in plan coordinates as the element store gives it (a device-fixed symbol 8 units large);
    /// an image without a loaded image by its reference point. 0 for none.
    static int GetElementBox(const tagDRAWDESC* e, KxRect* box);
    /// The margin of a box of that size joined from that many boxes.
    static double AreaMargin(double width, double height, std::int64_t boxes);
    /// Fills the box cache; the number of boxes joined.
    std::int64_t CollectMinMaxBox(bool visibleOnly);
    QString FormatScales(unsigned type, double* scales) const;
    /// The view record, left out (1) when its fields cannot hold the view; 0 on a failed write.
    int WriteMetaView(KxFile* file, const QPoint& scroll, double factorX, double factorY);
    /// The reference-system record; 0 on a failed write.
    int WriteMetaDatum(KxFile* file);
    /// Start, view and reference-system records.
    int WriteMetaHead(KxFile* file, const QString& name, KxFeedback& feedback);
    static void NoteWriteFailure(const KxFile* file, const QString& name, KxFeedback& feedback);
    /// Undo (redo) of a reference-system record: the previous (new) texts; an empty definition means none.
    void SwapDatumRecord(const tagUNDORECORD* record, bool undo);
    /// Undo (redo) of a parameter record: the drawing to world coordinates, the previous (new) parameters, back.
    void SwapTransParamsRecord(const tagUNDORECORD* record, bool undo);

    // Resources, scenes, profile plans, viewports and layouts
    bool IsInElementList(const tagDRAWDESC* e) const;
    void RemoveAllPeepholes();
    /// Clears the undo history after references were bound anew (no question).
    void DropUndoForRebinding();
    /// Forgets the horizon and Elling lines asked about last.
    void ClearProfileCache();
    /// The question of SaveModifiedFrame and SaveModifiedLayout; `save` writes the parameters.
    int AskSaveTemplate(unsigned textId, unsigned helpId, int item, KxSheetViewLink* view, KxFeedback& feedback,
                        int (KxDrawSheet::*save)());

    // Selection and fence selection
    /// 1 for an element without layer or on a visible layer.
    static int IsOnVisibleLayer(const tagDRAWDESC* e);
    /// Adds mode (1) or removes mode (0) of the drawing settings; adds without settings.
    int GetSelectionMode() const;
    /// The box of each selected element (view scale 0), in set order.
    std::vector<KxRect> GetSelectedBoxes() const;
    /// Gathers the points of the elements from `first` on whose points' box overlaps the fence box, up to the
    /// element with which the batch reaches `limit` points; the element to go on with, null at the end.
    static tagDRAWDESC* LoadElemPoints(tagDRAWDESC* first, const KxRect& fenceBox, std::int64_t limit,
                                       std::vector<double>& xs, std::vector<double>& ys,
                                       std::vector<tagDRAWDESC*>& owners);
    /// Decides one element from the number of its points inside and outside the fence; 1 when toggled.
    int TryElementSelect(tagDRAWDESC* e, std::int64_t inside, std::int64_t outside, int crossing,
                         const tagDRAWDESC* fence, const KxRect& fenceBox);
    /// 1 when the element's outline crosses the fence: the segments of lines, areas and slopes (and slope hatch
    /// strokes), the sides of text boxes and raster images; 0 for other types.
    static int IsCrossedOutline(const tagDRAWDESC* e, const tagDRAWDESC* fence, const KxRect& fenceBox);
    static int IsCrossedLine(const tagDRAWDESC* e, const tagDRAWDESC* fence, const KxRect& fenceBox);
    static int IsCrossedText(const tagDRAWDESC* e, const tagDRAWDESC* fence);
    static int IsCrossedImage(const tagDRAWDESC* e, const tagDRAWDESC* fence);
    static int IsCrossedSlope(const tagDRAWDESC* e, const tagDRAWDESC* fence, const KxRect& fenceBox);

    // Drawing passes, hit-testing and snapping
    /// An element of the list with its box; the box is kept for lines, areas and slopes only (the boxes of
    /// symbols, texts and images follow the view scale, measured text outlines and loaded images).
    struct BoxEntry
    {
        tagDRAWDESC* element;
        KxRect box;
    };
    /// One straight or arc segment of a line, with station (length along it) and offset of a point.
    struct SnapSegment
    {
        tagPOLYVERTEX a;
        tagPOLYVERTEX b;
        double length = 0.0;
        bool arc = false;
        double cx = 0.0;
        double cy = 0.0;
        double radius = 0.0;
        double startAngle = 0.0; ///< direction of a from the centre (radians)
        double sweep = 0.0;      ///< signed, counter-clockwise positive (radians)
    };
    /// Rebuilds the box cache when the element store reports a change since it was built.
    void UpdateBoxCache();
    /// The box of an entry: cached, or read now with the symbol factor.
    static void GetEntryBox(const BoxEntry& entry, double symbolFactor, KxRect* box);
    /// A layer drawn for the output kind, with or without all layers.
    static int IsLayerDrawn(const KxLayer* layer, int allLayers, int outputKind);
    /// 1 when the later layer may share the earlier one's pass.
    int IsSamePen(const KxLayer* a, const KxLayer* b, int outputKind) const;
    /// Gives the layers of the drawing's table their draw indices; the number of passes.
    int AssignDrawIndices(int allLayers, int outputKind);
    /// The single walk of PrepareOutput: marks and the elements of each pass that pass the clip, in list order.
    void FillPasses(int outputKind);
    /// The pass position after previous in the open pass.
    std::size_t PassPositionAfter(const std::vector<tagDRAWDESC*>& pass, const tagDRAWDESC* previous) const;
    /// Line type 1 of the drawing's line types; a solid line type of its own when the drawing has none.
    KxLineType* DefaultPassLineType() const;
    /// 0 for the elements of a sheet without profile plan; 1 profile-plan lines, 2 profile points.
    int GetIdentifyPreference(tagDRAWDESC* e);
    static SnapSegment MakeSnapSegment(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b);
    /// Station and offset (not negative) of the point; true when the station lies on the segment.
    static bool GetSnapStation(const SnapSegment& s, double x, double y, double* station, double* offset);
    static void GetSnapPosition(const SnapSegment& s, double station, double* x, double* y, double* z);
    /// The line snaps on the real vertices of one line (arcs as bulges).
    void SnapOnVertices(const std::vector<tagPOLYVERTEX>& v, double x, double y, double radius, unsigned flags,
                        KxPoint3D& point, KxSnapType& kind, const KxPoint* reference);
    void SnapVertex(const std::vector<tagPOLYVERTEX>& v, double x, double y, double radius, KxPoint3D& point,
                    KxSnapType& kind) const;
    void SnapMiddle(const std::vector<tagPOLYVERTEX>& v, double x, double y, double radius, KxPoint3D& point,
                    KxSnapType& kind) const;
    void SnapCentre(const std::vector<tagPOLYVERTEX>& v, double x, double y, double radius, KxPoint3D& point,
                    KxSnapType& kind) const;
    /// Remembers the segment in a free crossing slot; with both slots filled now, their crossing.
    void SnapCrossing(const SnapSegment& s, double x, double y, double radius, KxPoint3D& point, KxSnapType& kind);
    void SnapFoot(const SnapSegment& s, double x, double y, double radius, const KxPoint& reference, KxPoint3D& point,
                  KxSnapType& kind) const;
    /// The snaps on a slope: its edge lines while shown, then its hatch strokes while nothing is found.
    void SnapOnSlope(const tagDRAWDESC* slope, double x, double y, double radius, unsigned flags, KxPoint3D& point,
                     KxSnapType& kind, const KxPoint* reference);
    void ReleaseCrossSegments();
    /// A uniform grid over the boxes of the lines, areas and slopes of the box cache: each cell holds the
    /// positions (in m_arrLineEntries, ascending) of the boxes that overlap it; boxes over more than a few cells
    /// are kept apart in `wide`.
    struct LineGrid
    {
        double x0 = 0.0;
        double y0 = 0.0;
        double cell = 1.0;
        std::int64_t nx = 0;
        std::int64_t ny = 0;
        std::vector<std::int64_t> start; ///< nx * ny + 1 offsets into items
        std::vector<std::int64_t> items;
        std::vector<std::int64_t> wide;
        std::uint64_t stamp = ~std::uint64_t(0);
    };
    /// Rebuilds the grid when the box cache changed.
    void UpdateLineGrid();
    /// The positions (in m_arrLineEntries, ascending) of the boxes that may hold the cursor widened by the radius.
    void GetLineCandidates(double x, double y, double radius, std::vector<std::int64_t>& positions);

    std::vector<BoxEntry> m_arrBoxCache;
    std::vector<std::int64_t> m_arrLineEntries; ///< cache positions of the lines, areas and slopes
    std::uint64_t m_nBoxStamp = ~std::uint64_t(0);
    const tagDRAWDESC* m_pBoxHead = nullptr;
    std::vector<std::vector<tagDRAWDESC*>> m_arrPassElements;
    std::size_t m_nPassPosition = 0;
    KxRect m_rcClipRect2;
    int m_bClipping2 = 0;
    LineGrid m_lineGrid;

    // Paint query
    /// A uniform grid over the boxes of the box cache that hold between changes of the list (lines, areas, slopes
    /// and symbols): each element sits in the one cell of its box's lower left corner; boxes wider or higher than
    /// a few cells are kept apart in `wide`. Texts and images, whose boxes follow measured outlines and loaded
    /// pictures, are kept in `live` and tested at every paint.
    struct PaintGrid
    {
        double x0 = 0.0;
        double y0 = 0.0;
        double cell = 1.0;
        double reachX = 0.0; ///< the widest box in the cells
        double reachY = 0.0; ///< the highest box in the cells
        std::int64_t nx = 0;
        std::int64_t ny = 0;
        std::vector<std::int64_t> start; ///< nx * ny + 1 offsets into items
        std::vector<std::int32_t> items; ///< box cache positions
        std::vector<std::int32_t> wide;
        std::vector<std::int32_t> live;
        std::uint64_t stamp = ~std::uint64_t(0);
    };
    /// Rebuilds the paint grid when the box cache changed.
    void UpdatePaintGrid();
    /// Appends the box cache positions of the elements whose box may overlap the rectangle (unsorted).
    void GetPaintCandidates(const KxRect& rect, std::vector<std::int32_t>& positions) const;
    /// The clipped walk of FillPasses: only the elements of the paint query, in list order.
    void FillClippedPasses(int outputKind);

    PaintGrid m_paintGrid;
    std::vector<std::int32_t> m_arrPaintFound;
    /// Counts the rebuilds of the box cache (the paint grid follows it).
    std::uint64_t m_nBoxGeneration = 0;

private:
    /// Lets the viewports that show the sheet follow a move of its coordinates by (dx, dy).
    void FollowPeepholes(double dx, double dy) const;

    // Changes since the last backup
    std::uint64_t m_nChangeCount = 0;
    KxSheetPeepholeLink* m_pPeepholeLink = nullptr;
};
