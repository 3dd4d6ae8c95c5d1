#pragma once
// KxDrawSheet: one sheet of a drawing - the element store KxDrawBase with everything that showing, editing and
// plotting a sheet needs. Sheet types: 0 site plan, 1 profile plan, 2 cross section, 3 free drawing, 4 plan frame,
// 5 profile layout template. Plan coordinates are centimetres on the paper from its lower left corner, world
// coordinates metres. UI thread only.
//
// The sheet is built in family layers, each a public base holding its own state; every layer builds on the ones
// below it, so that callers reach every member through the sheet. A layer reaches the layers above it only through
// the state they share in KxSheetStore and the calls the sheet hands it (the undo records' replays); its sources
// include none of the headers above it:
//   KxDrawBase          the element store (Kx_Core/drawing)
//   KxSheetSelection    selection, and the owner of the shared     sheet/KxSheetSelection.h, .cpp
//                       state (KxSheetStore: drawing settings,     sheet/KxSheetStore.h
//                       profile set, plan-frame parameters,
//                       waiting element)
//   KxSheetUndo         undo memory, undo events, edit lock,       sheet/KxSheetUndo.h, .cpp
//                       changed state and the element changes of the undo records
//   KxSheetArea         size, area, scales, transformation,        sheet/KxSheetArea.h, KxSheetArea.cpp,
//                       reference system, file records, view       KxSheetAreaRecords.cpp
//                       state
//   KxSheetResources    layer and resource references, scenes,     sheet/KxSheetResources.h, KxSheetResources.cpp,
//                       profile plan, viewports, layouts           KxSheetResourcesScenes.cpp, ...Profile.cpp,
//                                                                  ...Viewports.cpp, ...Layouts.cpp
//   KxSheetPasses       drawing passes, box cache, paint query     sheet/KxSheetPasses.h, .cpp
//   KxSheetSnapping     hit-testing and snapping                   sheet/KxSheetSnapping.h, .cpp
//   KxSheetTransforms   moves, copies, turns, scales, transforms   sheet/KxSheetTransforms.h, .cpp
//   KxSheetFence        fence selection                            sheet/KxSheetFence.h, .cpp
//   KxSheetHyperlinks   hyperlink markers                          sheet/KxSheetHyperlinks.h, .cpp
//   KxDrawSheet         life cycle and back-scene state (this file, KxDrawSheet.cpp); polyline edits
//                       (KxDrawSheetLines.cpp), layers of elements and whole sheets (KxDrawSheetLayerMoves.cpp),
//                       splines (KxDrawSheetSplines.cpp), slopes of the sheet (KxDrawSheetSlopes.cpp), clipboard
//                       blocks (KxDrawSheetClipboard.cpp), pasted project points (KxDrawSheetPastePoints.cpp)
// Static families, public bases as well:
//   KxSlopeHatching     slope hatching geometry                    sheet/KxSlopeHatching.h, .cpp
//   KxSlopeElements     slope elements                             sheet/KxSlopeElements.h, .cpp
//   KxSheetParallels    parallels of vertex lists                  sheet/KxSheetParallels.h, .cpp,
//                                                                  KxSheetParallelsIntersect.cpp

#include "api/KxSheetFace.h"
#include "sheet/KxSheetHyperlinks.h"
#include "sheet/KxSheetParallels.h"
#include "sheet/KxSlopeElements.h"
#include "sheet/KxSlopeHatching.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <vector>

class KxCoreServices;
class KxDrawData;
class KxFeedback;
class KxLayer;
class KxLayers;
class KxLineType;
class KxPoint;
class KxProfileSet;

class KxDrawSheet : public KxSheetHyperlinks,
                    public KxSheetFace,
                    public KxSlopeHatching,
                    public KxSlopeElements,
                    public KxSheetParallels
{
public:
    // ---- The face for the upper libraries ------------------------------------------------------------

    KxDrawBase& SheetElements() override { return *this; }
    void ReplaceSheetElement(tagDRAWDESC* before, tagDRAWDESC* taken, tagDRAWDESC* put, int record) override
    {
        EditReplace(before, taken, put, record);
    }
    tagDRAWDESC* RebuildSheetSlope(const tagDRAWDESC* slope) override { return ReCalcSlope(slope); }
    QString GetSheetDatum(QString* geoid) override;
    void SetSheetDatum(const QString& definition, const QString& geoid, int record) override
    {
        SetDatum(definition, geoid, record);
    }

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

    QString GetComment() const { return m_strComment; }
    void SetComment(const QString& comment) { m_strComment = comment; }

    int HasElementsOfType(unsigned type) const;
    /// 1 when a symbol carries a point name.
    int HasNamedSymbol() const;
    /// 1 when a viewport of another sheet of the list (document order) shows this sheet.
    int IsUsedInViewPort(const std::vector<KxDrawSheet*>& sheets) const;

    /// The back-scene members; every output may be null.
    void SetViewParameters(std::uint32_t colour, int visible, int ownColours, int check);
    void GetViewParameters(std::uint32_t* colour, int* visible, int* ownColours, int* check) const;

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
    void SetElementLayers(tagDRAWDESC* const* elements, KxLayer* const* layers, std::int64_t n, KxLayer* layer,
                          int all);
    /// Shifts every element on the layer (every element for null) by (dx, dy); no undo, selection and extents
    /// stay. 1 when an element moved.
    int MoveElements(double dx, double dy, const KxLayer* layer);
    using KxSheetTransforms::MoveElements;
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
    /// Flushes the pending polyline; while create-spline is on, a polyline of two or more vertices (pen on)
    /// is smoothed by CalculateSpline first and create-spline is switched off. 0 when the spline fails (the
    /// buffer is emptied and create-spline stays on).
    int AddNewPolyLine() override;

    // ---- Slopes of the sheet ------------------------------------------------------------------------------
    using KxSlopeHatching::HatchSlope;
    /// Recomputes the slope elements of the sheet (only the selected ones with selectedOnly) that may change;
    /// the selection stays as it was but for new elements in place of selected old ones.
    void ReCalcSlopes(int selectedOnly, int withUndo);
    /// The hatch lines of two polylines as separate two-vertex polylines of the style (layer, pen, line type,
    /// line-type factor), in one undo group; lines of 0.01 or less are left out. Spacings in sheet units (0:
    /// dynamic). 0 when the hatching failed or the undo group was refused (then nothing is added).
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
    /// sheet cannot convert world coordinates or no point was added. The attribute count, the object types and the
    /// layer table are those of `services`.
    int PastePoints(const QString& text, KxCoreServices& services, int* moved);
    /// The layer of the application's table `table` with the name of `layer` (an object type's), entered as a copy
    /// when the table lacks it; `layer` itself without a table.
    static KxLayer* GetTableLayer(KxLayer* layer, KxLayers* table);

private:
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
    /// attribute values), text "name|code|attributes" (empty parts at the end left out), among the object types and
    /// on the layer table of `services`. 0 without object types.
    int AddPoint(const QString& name, double x, double y, double z, const QStringList& strings,
                 KxCoreServices& services);

    QString m_strComment;
    std::uint32_t m_dwBackColor = 0xFFFFFFFFu;
    int m_bBackVisible = 1;
    int m_bBackCheck = 0;
    int m_bBackOwnColors = 0;
};
