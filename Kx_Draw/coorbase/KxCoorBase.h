#pragma once
// KxCoorBase: the in-memory database of one project. It owns the point store, the line table (polylines), the
// object-type presentation table, the back scenes, the view state and the computing parts of the project
// (terrain model, alignments, profiles, 3D objects, geodetic data, network, user extension), and the project
// undo memory. Tasks, views and computations reach project data through it.
//
// The project document embeds one database and sets itself as its document; another library may create a
// standalone database (no document: names are empty and nothing is shown).
//
// Point user slots: 0 the presentation entry of the point, 1 its selection flag, 2 scratch space of the file
// writers and the polygon selection, 3 to 5 free for computations. Point names are held right-aligned in 16
// characters (8 under the core setting MAX8); name buffers hold 17 characters.
//
// Item kinds of a project view: 0 point symbols, 1 point names, 2 point coordinates, 3 point heights, 4 short
// object types, 5 point attributes, 6 RGB colour, 7 lines, 8 terrain-model lines, 9 contours, 10 height steps,
// 11 slope shading, 12 alignments, 13 profiles, 14 profile points, 15 3D objects, 16 observations, 17 network,
// 18 vectors, 19 geoid, 20 back scene, 21 preview.
//
// UI thread only; the locks are flags, not synchronisation.

#include "api/KxCoorFacade.h"
#include "api/KxProject.h"
#include "files/KxFile.h"
#include "geometry/KxPoint.h"
#include "geometry/KxPoint3D.h"
#include "geometry/KxRect.h"
#include "utilities/KxFeedback.h"

#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

class KxAxes;
class KxCoorDocLink;
class KxCoorLine;
class KxCoorUndo;
class KxCoreServices;
class KxDatum;
struct KxDatumChangeRecord;
class KxDrawSheet;
class KxDtm;
class KxAttrExchangeRows;
class KxGeo;
class KxLineType;
class KxNet;
class KxObjects3D;
class KxObjectType;
class KxObjectTypePro;
class KxPointArray;
class KxProfiles;
class KxProjectFileOps;
class KxReports;
class KxStdFile;
class KxStringList;
class KxTransformation;
class QPoint;
class KxUIntArray;
class KxUser;
class KxZipProgress;
struct KxCoorRecord;
struct tagPTITEM;
struct tag_OBJINFO;

class KxCoorBase : public KxProject
{
public:
    /// Number of data kinds (L, G, N, 7, 8, A, 6, O, X) and of item kinds of a project view.
    static constexpr int kDataKinds = 9;
    static constexpr int kItemKinds = 22;
    /// The allowed coordinate range of new points (east and north; height).
    static constexpr double kMinPosition = -9000000.0;
    static constexpr double kMaxPosition = 90000000.0;
    static constexpr double kMinHeight = -100000.0;
    static constexpr double kMaxHeight = 100000.0;
    /// Bits of WasModified.
    enum ModifiedBits : unsigned
    {
        kModPointsLines = 1,
        kModDtm = 2,
        kModNet = 4,
        kModGeo = 8,
        kModAxes = 16,
        kModProfiles = 32,
        kModObjects3D = 64,
        kModBackScene = 128,
        kModParams = 256,
    };

    // ---- Life cycle ------------------------------------------------------------------------------------

    KxCoorBase();
    virtual ~KxCoorBase();
    KxCoorBase(const KxCoorBase&) = delete;
    KxCoorBase& operator=(const KxCoorBase&) = delete;

    /// Returns 1 and does nothing.
    int Init() { return 1; }
    /// Frees the computing parts, the active item, the point store, the line table and the presentation table,
    /// and clears the undo memory; reference system, undo memory, back scenes, view state and project file stay.
    void DeleteContents();

    // ---- Document, names and properties ---------------------------------------------------------------

    KxCoorDocLink* GetDoc() const { return m_pDoc; }
    void SetDoc(KxCoorDocLink* doc) { m_pDoc = doc; }
    /// Without force only the first call has an effect; passes the name to the document's title.
    void SetName(const QString& name, int force, int argument);
    /// SetName with the folder and file name of the path, extension removed.
    void SetNameExt(const QString& path, int force, int argument) override;
    /// Full: the document's path, or its title for a new project; else the file-name part of the title.
    /// Empty without a document.
    QString GetName(int full) const override;
    QString ProposeFileName(const QString& name) const;
    QString GetNameAlias() const;
    void SetNameAlias(const QString& title);

    double GetTime() const { return m_dTime; }
    void SetTime(double time) { m_dTime = time; }
    QString GetUsername() const { return m_strUsername; }
    void SetUsername(const QString& name) { m_strUsername = name; }
    double GetAirTemperature() const { return m_dAirTemperature; }
    void SetAirTemperature(double value) { m_dAirTemperature = value; }
    double GetConcTemperature() const { return m_dConcTemperature; }
    void SetConcTemperature(double value) { m_dConcTemperature = value; }

    // ---- Computing parts ------------------------------------------------------------------------------

    /// The owned part of the kind, or null.
    KxCoorFacade* GetFacade(KxCoorFacadeKind kind) const override;
    /// Puts a part in place (the libraries that build the parts and their accessors call it); the previous
    /// part of that kind is freed.
    void SetFacade(KxCoorFacadeKind kind, std::unique_ptr<KxCoorFacade> facade);
    KxDatum* GetDatumPtr() const { return m_pDatum.get(); }

    // ---- Precision and modified state -----------------------------------------------------------------

    /// direction 1: the project's precision mode into the application; 0: the application's into the project.
    void UpdateParameters(int direction);
    int GetPrecision() const { return m_nPrecision; }
    void SetPrecision(int precision) { m_nPrecision = precision; }
    /// 1 when the coordinates fit the precision mode; otherwise 0 and, when given, the message text.
    int CheckPrecision(int precision, QString* message);
    int CheckPrecision(QString* message) { return CheckPrecision(m_nPrecision, message); }
    /// Lists the changed parts ("- name\n" each) and or-s their bits (ModifiedBits) into bits.
    int WasModified(QString& list, unsigned* bits);
    /// Asks whether to save the changed parts; 1 when the document may close.
    int SaveModified(KxFeedback& feedback);
    int IsBackSceneModified() const { return m_bBackSceneModified; }
    void PrepareSaveAs() { m_bBackSceneModified = 1; }

    // ---- View state -----------------------------------------------------------------------------------

    int GetInitZoom(double zoom[4], QPoint* scroll) const;
    void SetZoomState(const double zoom[4], const QPoint& scroll, int set);
    int IsFixedOverview() const { return m_bFixedOverview; }
    void FixOverview(int fixed) { m_bFixedOverview = fixed; }
    void GetAttrParameters(std::vector<bool>& show, int* form, int* closeGaps);
    void SetAttrParameters(const std::vector<bool>& show, int form, int closeGaps);
    void SetTaskDialog(unsigned commandId) { m_nTaskDialog = commandId; }
    unsigned GetTaskDialog() const { return m_nTaskDialog; }
    /// "Punkt: <name> / <height> / <code>" and the like for the active item; empty when nothing is active.
    virtual QString GetActiveText();
    int SetNotify(int notify) override;
    int GetNotify() const override { return m_bNotify; }
    /// Refreshes the views of the document with the hint.
    void RefreshView(long hint) override;
    /// 1 when the project holds no points and none of its parts holds data.
    int IsEmpty() const;

    // ---- Point and line access ------------------------------------------------------------------------
    // Reading points, checking new points (name, automatic names, coordinate range), nearest point, line table
    // reads and the clip test of the output iteration.

    /// The point store, made on the first call (block size 1000, equal names asked about, presentation table
    /// filled); it lives until DeleteContents.
    KxPointArray* GetPointArray() override;
    /// The visible point count: the store's count as of the last release of the view lock, 0 while locked.
    std::int64_t GetPointCount() const override { return m_nPointCount; }
    /// The store's count; counts[0] position without height, [1] height without position, [2] both.
    std::int64_t GetPointCount(std::int64_t counts[3]) const;
    /// Points whose name occurs more than once.
    std::int64_t GetMultiPointCount() const;
    /// Name (17 characters, stored form), x east, y north, z height (m; 0 without height) and information of the
    /// point; its validity word, 0 without a store or point (the outputs untouched then).
    std::uint32_t GetPoint(std::int64_t index, char16_t* name, double* x, double* y, double* z,
                           tag_OBJINFO* info) const;
    /// East and north as stored whatever the validity; unset (1e100) without a point.
    KxPoint GetPoint(std::int64_t index) const;
    /// Only the coordinates the validity gives; the others unset (1e100).
    KxPoint3D GetPoint3D(std::int64_t index) const override;
    std::uint32_t GetPointValidity(std::int64_t index) const override;
    /// stored 1: the 16 characters right-aligned; 0: without the blanks. Empty without store or point.
    QString GetPointName(std::int64_t index, int stored) const override;
    void GetPointName(std::int64_t index, char16_t* name) const;
    void GetPointInfo(std::int64_t index, tag_OBJINFO* info) const;
    /// The attribute text of the point ("|"-separated).
    QString GetPointInfo(std::int64_t index) const;
    QString GetPointCode(std::int64_t index) const;
    /// Attribute n (from 1) of the point.
    QString GetPointAttribute(std::int64_t index, int n) const;
    void SetPointAttribute(std::int64_t index, int n, const QString& value);
    /// Swaps attribute n (from 1) of the point with the text: the point takes the text and the text the old
    /// value, so that undoing and redoing an attribute exchange (kind 46) are the same call.
    void ExchangeAttribute(std::int64_t index, int n, QString& text);
    /// The attribute exchange of the object types between the list and the project's points (KxObjectTypes::
    /// ExchangeAttribute); values stored in the points are recorded as one undo group (kind 46 records). 0 when
    /// cancelled, 1 when only the list changed, 2 when points changed.
    int ExchangeAttribute(KxAttrExchangeRows& rows, int attributeType, KxFeedback& feedback);
    /// The point of the name whose position (m) agrees under the validity flags; -1 when none.
    std::int64_t GetPointIndex(const char16_t* name, double x, double y, double z, std::uint32_t flags) const;
    std::int64_t GetPointIndex(const char16_t* name, const KxPoint& position, double z, std::uint32_t flags) const;
    /// The first point of the name in name order; range (may be null) the first and last name-order position.
    std::int64_t GetPointIndex(const char16_t* name, std::int64_t range[2]) const;
    std::int64_t GetPointIndex(const QString& name, std::int64_t range[2] = nullptr) const override;
    /// Position in an order (0 names) to point index, and back; -1 without a store.
    std::int64_t GetRealPointIndex(std::int64_t position, int order) const;
    std::int64_t GetSortPointIndex(std::int64_t index, int order) const;
    /// The point's presentation entry (into entry) and its record; KxInvalidArgument outside the table.
    KxObjectTypePro* GetPointObjType(std::int64_t index, int* entry);
    /// 1 while RGB colours are shown, for a point without entry, else its entry's visibility.
    int IsVisiblePoint(std::int64_t index);
    int HasInvisiblePoints();
    /// The gate for new points: an empty name (16 characters) gets the next automatic number, the store checks
    /// the name, east and north must lie in -9000000 ... 90000000 and the height in -100000 ... 100000 (m).
    /// Outside the range, with ask, the user may go on ("&Weiter"), which accepts every later point. 1 when the
    /// point may be added.
    int CheckPoint(char16_t* name, double* x, double* y, double* z, std::uint32_t validity, int ask,
                   KxFeedback& feedback);
    /// The nearest visible point to (x, y) (m) in store order from start: with start < 0 the nearest of all
    /// (the first of equal distances), else the first strictly nearer than maxDistance. Its distance (1e20 when
    /// none) into distance; -1 when none or when no point item kind is shown.
    std::int64_t GetNearestPoint(double x, double y, double* distance, std::int64_t start, double maxDistance);
    /// The store's nearest point within the tolerance (m, widened by the position tolerance) when it is visible.
    std::int64_t GetNearestPoint(double x, double y, double tolerance);
    /// 1 when the output iteration does not clip or (x, y) lies in one of its clip rectangles.
    int DrawIt(double x, double y) const;
    /// The polylines of the table; with closedOnly only the closed ones.
    std::int64_t GetLineCount(int closedOnly = 0) const override;
    std::int64_t GetLineIndex(const KxCoorLine* line) const;
    /// The first polyline whose name, right-aligned in 16 characters, equals the name (case-sensitive); -1.
    std::int64_t GetLineIndex(const QString& name) const override;
    QString GetLineName(std::int64_t line) const override;
    int IsLineClosed(std::int64_t line) const override;
    std::int64_t GetLineVertexCount(std::int64_t line) const override;
    std::int64_t GetLineVertex(std::int64_t line, std::int64_t n) const override;
    /// KxInvalidArgument outside the table.
    KxCoorLine* GetLine(std::int64_t index) const;
    int IsVisibleLine(std::int64_t index);
    int HasInvisibleLines();

    // ---- Object-type presentation table ---------------------------------------------------------------
    // The project's presentation entries of object types (point slot 0, polyline entry index), their
    // visibility, draw groups and the LAYER= records.

    /// The entry at the index; kx::InvalidArgument outside the table.
    KxObjectTypePro* GetObjType(std::int64_t index) const;
    /// The number of entries. With points: one 0 per entry is appended to points (and to lines when given), then
    /// every point counts at its entry and, withLines, every polyline at its entry in lines (else in points).
    std::int64_t GetObjTypeCount(KxUIntArray* points = nullptr, int withLines = 0, KxUIntArray* lines = nullptr);
    /// The entry of the object type (matched by code in the application's table; a match still bound to
    /// another object of that code is rebound); with create a missing one is appended. -1 when none.
    std::int64_t GetObjTypeIndex(KxObjectType* type, int create);
    /// The entry of the code; the application's type of the code is made (converted code) when it lacks one.
    std::int64_t GetObjTypeIndex(const QString& code);
    /// The entry of the information's object type, made when missing.
    std::int64_t GetObjTypeIndex(const tag_OBJINFO* info);
    /// The entry of the point (its user slot 0); -1 without a point store.
    std::int64_t GetObjTypeIndex(std::int64_t point) const;
    QString GetObjTypeLayerName(std::int64_t index) const;
    QString GetObjTypeDesc(std::int64_t index) const;
    QString GetObjTypeCode(std::int64_t index) const;
    std::uint32_t GetObjTypeColor(std::int64_t index) const;
    void SetObjTypeColor(std::int64_t index, std::uint32_t color);
    int GetObjTypeVisibility(std::int64_t index) const;
    void SetObjTypeVisibility(std::int64_t index, int visible);
    /// The symbol name of the entry's object type; symbol size (mm) and rotation (degrees) when asked.
    QString GetObjTypeSymbol(std::int64_t index, double* size, double* rotation) const;
    double GetObjTypeSymbolSize(std::int64_t index) const;
    void SetObjTypeSymbolSize(std::int64_t index, double size);
    KxLineType* GetObjTypeLineStyle(std::int64_t index, int exact, int unused = 0) const;
    double GetObjTypeNameSize(std::int64_t index, int* length) const;
    /// The length is clamped to 16.
    void SetObjTypeNameSize(std::int64_t index, double height, int length);
    double GetObjTypeHeightSize(std::int64_t index, int* decimals) const;
    void SetObjTypeHeightSize(std::int64_t index, double height, int decimals);
    /// Refills the table from the application's object types and binds every point and polyline again to the
    /// type of its code and its entry (under the view lock). Nothing without a point store.
    void UpdateObjTypePointers();
    /// Adds the codes of the points (validity mask flags) and, withLines, of the polylines (an empty code as one
    /// blank) to the list, each once; the number of strings in the list.
    std::int64_t GetUsedObjCodes(KxStringList* codes, unsigned flags, int withLines);

    // ---- Display settings -----------------------------------------------------------------------------
    // Item sizes, shown flags and colours of the item kinds, the output iteration over object types, points and
    // lines, the project extent.

    /// 0 while the view is locked or when the project has neither points nor alignments nor 3D objects.
    virtual int HasToDraw();
    /// The extent of the parts (mask: 1 points, 2 alignments, 4 profiles, 8 geodetic data, 0x10 3D objects,
    /// 0x20 back scenes; 0 all); (-1, -1, 1, 1) and 0 when all are empty. inflate: enlarged on every side by
    /// max(2, 0.05 x diagonal + 1) metres.
    virtual int GetMinMaxBox(KxRect* rect, int inflate, int recompute, unsigned parts);
    /// Starts an output pass (mode 0 all items and new draw groups, positive the active item, negative the
    /// selected points); scale in world units per millimetre. 0 when there is nothing to output.
    int PrepareOutput(const KxRect* clip, const KxRect* clip2, int visibleOnly, int sizesOnly, double scale,
                      int clipping, int mode);
    /// Opens the next draw group: its line type (null at the end), text heights (mm) and colour.
    KxLineType* GetNextObjType(double* nameHeight, double* heightHeight, std::uint32_t* color);
    /// The next point of the group: its presentation entry (whose GetSymbol names the symbol), or null at the end
    /// of the group. name takes 17 characters.
    KxObjectTypePro* GetNextPoint(char16_t* name, double* x, double* y, double* z, std::uint32_t* validity,
                                  tag_OBJINFO* info, double* symbolSize, double* symbolRotation, int* nameLength,
                                  int* decimals);
    /// A point of an output group as the pass's collecting walk read it from the store: position (metres),
    /// validity and presentation entry (index into the table).
    struct KxOutputPoint
    {
        std::int64_t point;
        double x;
        double y;
        std::uint32_t slot;
        std::uint32_t validity;
    };
    /// The points of the group that GetNextPoint would hand out next, all at once, for callers that want neither
    /// names, object information nor heights; GetNextPoint goes on after them (null, or the throw at a point
    /// without a valid entry). Valid until the next PrepareOutput.
    std::span<const KxOutputPoint> TakeGroupPoints();
    /// The next polyline of the group with its entry's symbol size (mm) and exact line type, or null.
    KxCoorLine* GetNextLine(double* symbolSize, KxLineType** lineType);
    double GetAveSymbolSize() const { return 2.0; }
    /// The height range of the points; 0 without a point store.
    int GetMinMaxHeight(double* minimum, double* maximum);
    /// Whether the project has items of the kind (0 to 21).
    int CanViewItem(unsigned kind) const;
    int GetShowOfItem(unsigned kind) const override;
    void SetShowOfItem(unsigned kind, int show) override;
    /// The size factor of the kind; for kinds 0 to 5 signed (negative: hidden); 0 for kinds 6, 7 and 20.
    double GetSizeOfItem(unsigned kind) const override;
    void SetSizeOfItem(unsigned kind, double size);
    /// The largest name and elevation heights (mm) of the presentation table; -1 each when it is empty.
    void GetMaxTextSizes(double* nameHeight, double* heightHeight) const;
    /// The colour of kinds 12 to 15 and 18 to 20 (loaded from the settings "CoorBaseColors" on first use) and
    /// the application's preview colour for 21.
    std::uint32_t GetColor(unsigned kind);
    /// Stores the colour of kinds 14, 15, 18, 19 and 21: 1, or 0 when it was the same. Other kinds: 1, unchanged.
    int SetColor(unsigned kind, std::uint32_t color);
    int GetShowLL() const { return m_bShowLL; }
    void SetShowLL(int show) { m_bShowLL = show; }
    int GetTransparent() const { return m_bTransparent; }
    void SetTransparent(int transparent) { m_bTransparent = transparent; }
    /// The background colour of the application's layer table, and a colour that stands out against it.
    std::uint32_t GetBackground() const;
    std::uint32_t GetContrast(std::uint32_t color) const;
    void SetViewLayerVisible(int visible);
    int GetViewLayerVisible() const;
    int GetExact() const { return m_bExact; }
    void SetExact(int exact) { m_bExact = exact; }
    int GetElementsSel() const { return m_bElementsSel; }
    void SetElementsSel(int selected) { m_bElementsSel = selected; }

protected:
    /// The view string of the project file ("VIEW="): 45 parts of sizes, shown flags and colours.
    virtual QString GetViewParameters();
    /// Applies a view string: sizes are clamped, the colours come from the project from now on.
    virtual void SetViewParameters(const QString& view);

public:

    // ---- Activation, selection and edit locks ---------------------------------------------------------
    // The active item, point and line selection, the edit lock with watching, and the view lock.

    /// Item kinds of the activation.
    enum ActiveKind : int
    {
        kActiveNone = -1,
        kActivePoint = 0,
        kActiveLine = 1,
        kActiveDtmLine = 2,
        kActiveAxis = 3,
        kActiveProfile = 4,
        kActiveObject3D = 5,
    };
    /// Refresh codes noted while a task watches its changes.
    enum WatchCode : unsigned
    {
        kWatchLines = 4,
        kWatchPointSel = 5,
        kWatchPoints = 6,
    };

    /// Sets the active item without any test.
    virtual void ActivateItem(unsigned kind, std::int64_t index);
    /// Activates the first item near (x, y) (m): the nearest visible point strictly within the tolerance, else
    /// the nearest polyline, else a terrain-model line, alignment, profile or 3D object of a shown kind. The
    /// active index (its kind into `kind` when given); -1 when nothing was found.
    virtual std::int64_t ActivateItem(double x, double y, double tolerance, unsigned* kind);
    /// The active index when (x, y) still hits the active point or polyline within the tolerance; -1 otherwise.
    /// An item of a hidden object type beeps and clears the activation.
    virtual std::int64_t IsHotItem(double x, double y, double tolerance);
    /// The next item near (x, y) after `kind`/`index`, kinds 0 to 5 in turn, extraPasses + 1 rounds; 1 with the
    /// item written back, 0 when there is none.
    int FindNextItem(double x, double y, double tolerance, unsigned* kind, std::int64_t* index, int extraPasses);
    /// Activates the nearest visible point when it lies within the tolerance (bound included); its index or -1.
    std::int64_t ActivatePoint(double x, double y, double tolerance);
    std::int64_t ActivatePoint(std::int64_t index);
    /// Activates the polyline when it is in the line table; its index or -1.
    std::int64_t ActivateLine(const KxCoorLine* line);
    std::int64_t GetActiveItem(unsigned* kind) const override;
    std::int64_t GetActivePoint() const;
    KxCoorLine* GetActiveLine() const;
    void ClearActivated() override;
    /// The point's position as a rectangle of size 0; 0 without a point store or for an index outside it.
    int GetMinMaxOfPoint(std::int64_t index, KxRect* rect) const;
    /// The polyline's extent; kx::InvalidArgument for an index outside the line table.
    int GetMinMaxOfLine(std::int64_t index, KxRect* rect) const;
    /// The polyline near (x, y) strictly within the tolerance (visible ones only, -1 while lines are hidden):
    /// from start >= 0 the first hit, with a negative start the nearest one.
    std::int64_t GetNearestLine(double x, double y, double tolerance, std::int64_t start);

    /// Sets the selection flag of every visible point inside the polygon (or on its boundary within the
    /// tolerance, m) to `select`; with a height range [min, max] only points with a height inside it. The
    /// selected-point count. Nothing taken: the "nothing done" message through the feedback.
    std::int64_t SelectPoints(const std::vector<KxPoint>& polygon, double tolerance, const double* heightRange,
                              int select, KxFeedback& feedback);
    /// The same with the vertex polygon of a polyline of at least 3 vertices; 0 otherwise.
    std::int64_t SelectPoints(KxCoorLine* line, double tolerance, int select, KxFeedback& feedback);
    /// Clears the edit lock and moves user slot `slot` into the selection slot; the selected-point count.
    std::int64_t SelectUserPoints(int slot);
    /// The selected-point count; the text (when given) "%Id Punkt(e) ausgewählt (von %d)" or empty.
    std::int64_t GetSelPointCount(QString* text = nullptr) const;
    /// Selected points with a position or a height.
    std::int64_t GetSel3DPointCount() const;
    /// Polylines (only selected ones with the flag) whose every vertex point has position and height.
    std::int64_t GetSel3DLineCount(int selectedOnly) const;
    std::int64_t GetSelLineCount() const;
    /// Deselects all polylines; 1 when any was selected.
    int ClearLineSel();
    /// 1 when the flag changed; 0 without a point store, outside it or when it already is so.
    int SetPointSel(std::int64_t index, int flag) override;
    int IsSelPoint(std::int64_t index) const override;
    /// 1 when a selection was cleared.
    int ClearPointSel();
    /// `reserve` free entries, then the point indices: kind 0 the active point, kind 1 the selected points (in
    /// store order, or with byOrder in the order `order`, 0 = names). Null when the array would be empty.
    std::unique_ptr<std::int64_t[]> GetSelIndices(int kind, std::int64_t reserve, std::int64_t* count, int byOrder,
                                                  int order);
    /// Selects (flag 1) or deselects the points of the presentation entry; the change of the count.
    std::int64_t SelectPointsOnObjType(int entry, int flag);
    /// Sets the flag of the vertex points (without the end points unless withEnds); 1 when any changed.
    int SelectPointsOnLine(const KxCoorLine* line, int withEnds, int flag);
    int SelectPointsInDtm(int flag);
    int SelectPointsInNet(int flag);
    /// Finds the critical points (projects of at most 10000 points), selects them and lists them on request.
    int ListCriticalPoints(int messages, int select, int list, int listOption, KxFeedback& feedback);

    /// Sets the edit lock; the previous value.
    int LockEdit(int lock) override;
    int IsLocked() const { return m_bEditLocked; }
    /// Switches watching; switching it on forgets the change noted.
    void WatchEdit(int watch);
    /// While watching and nothing is noted yet, notes the refresh code.
    void SetWatched(unsigned code);
    unsigned HasWatched() const { return m_nWatched; }
    /// While locked the project shows no points (visible point count 0); unlocking shows the store's count.
    void LockView(int lock) override;
    int IsViewLocked() const { return m_bViewLocked; }

    // ---- Line table operations ------------------------------------------------------------------------
    // Building polylines (StartLine, ContinueLine, EndLine), replacing, deleting, joining and sorting lines.

    /// A new polyline of the presentation entry's object type (kx::InvalidArgument outside the table) with the
    /// attribute text; a null name takes GetLineNextName. It replaces any polyline under construction.
    KxCoorLine* StartLine(int entry, const QString* name, const QString& attributes);
    /// Appends a vertex / an arc to the polyline under construction; 0 without one.
    int ContinueLine(std::int64_t pointIndex);
    int ContinueLine(const char16_t* name, double x, double y, double z, unsigned validity);
    int AddLineRadius(double radius, unsigned kind);
    /// Ends the polyline under construction and appends it to the table (its entry shown with makeVisible);
    /// 1 when appended, 0 when rejected or without a polyline.
    int EndLine(int makeVisible);
    /// A polyline of the project points, ended and appended with undo, its object type shown; its index or -1.
    std::int64_t AddPolyline(const QString& name, const std::int64_t* points, std::int64_t count) override;
    /// The same for the presentation entry and attribute text given; a null name takes GetLineNextName.
    std::int64_t AddPolylineOfEntry(int entry, const QString* name, const QString& attributes,
                                    const std::int64_t* points, std::int64_t count);

    /// The one primitive that changes the table: index < 0 inserts `line` (at insertAt, or at the end when that
    /// is negative); else the polyline at the index (kx::InvalidArgument beyond the table) is taken out and
    /// `line` put in its place, or the slot removed when `line` is null. With undo the polyline taken out goes
    /// to the undo record and null is returned; without, the caller owns what is returned.
    KxCoorLine* ReplaceLine(std::int64_t index, KxCoorLine* line, std::int64_t insertAt, int undo);
    /// Clears the activation and removes the polyline; 1 when removed.
    int DeleteLine(std::int64_t index, int undo);
    int DeleteLine(KxCoorLine* line, int undo);
    /// Removes every selected polyline in one undo group; 1 when any was removed.
    int DeleteSelLines();
    /// Replaces the active polyline by its reverse and activates it; 0 without an active polyline.
    int ReverseLine(int undo);
    /// Puts an arc at (or removes it from) the vertex at the entry index; 0 when no new polyline results.
    int SetLineArc(KxCoorLine* line, std::int64_t entry, int ask, int undo, KxFeedback& feedback);
    /// Joins two polylines within the tolerances (m) in one undo group; 1 when joined.
    int JoinLines(KxCoorLine* first, KxCoorLine* second, double hzTolerance, double vtTolerance, int undo);
    /// Joins the selected polylines with each other; 1 when any join took place.
    int JoinLines(double hzTolerance, double vtTolerance, int sameCode, int list, KxFeedback* progress);

    /// The name for a new polyline: right-aligned in 16 characters (aligned 1) or trimmed.
    QString GetLineNextName(int aligned);
    /// The largest line name, right-aligned, at least "        L-000000".
    QString GetLineMaxName();
    /// All line indices in ascending order of the aligned names (stable); null without polylines.
    std::unique_ptr<std::int64_t[]> SortLines(std::int64_t* count) const;

    /// With point indices: tells every polyline that each point was removed, in turn; without: refreshes all.
    /// Progress base + i * span / n; 0 when cancelled.
    int UpdateAllLines(const std::vector<std::int64_t>* removed, KxFeedback* progress, double base, double span);
    /// Redirects the vertices on merged points (group: kept point first, then the merged ones) to the kept point,
    /// replacing changed polylines under undo; 0 when cancelled.
    int UpdateLines(const std::vector<std::vector<std::int64_t>>& groups, KxFeedback* progress, double base,
                    double span);
    /// Adapts the arcs of every polyline to a transformation of the points (all with count 0); the number of arcs
    /// that had to be removed.
    std::int64_t ScaleLineArcs(const KxTransformation* transformation, const std::int64_t* points,
                               std::int64_t count);
    /// Counts, changing nothing, the arcs the transformation would remove; 1 when there are none or the user goes
    /// on (string 11419), else 0.
    int RemoveLineArcs(const KxTransformation* transformation, const std::int64_t* points, std::int64_t count,
                       unsigned helpId, KxFeedback& feedback);

    /// Pairs of redundant polylines of the table (or of `lines`); with sameCode only pairs of equal codes.
    std::int64_t CountRedundantLines(const std::vector<KxCoorLine*>* lines, int sameCode);
    int HasRedundantLines(const std::vector<KxCoorLine*>* lines, int sameCode);
    /// select 1 marks the redundant polyline of every pair; select 0 deselects it among selected pairs. The
    /// number of redundant pairs.
    std::int64_t SelectRedundantLines(int select, int sameCode, KxFeedback* progress,
                                      const std::vector<KxCoorLine*>* lines);

    // ---- Point editing operations ---------------------------------------------------------------------
    // Adding, replacing, deleting and merging points with the change propagation to polylines and undo records.

    /// The one primitive through which a single point changes: index < 0 inserts `item` (at insertAt, or at the
    /// end when that is negative); else the point at the index is replaced by `item`, or deleted when `item` is
    /// null. Polylines, selection count and undo (kind 1 records) follow. The equal-name decision (core setting
    /// UNIQUE, with undo) reads and updates *mode (10 when null); a renamed item's name goes to newName (17
    /// characters) when given. A copy of the point as it was before (replacement, deletion), owned by the
    /// caller, or null (insertion, nothing done); the resulting index (-1 for a deletion or when nothing was
    /// done) into `result` when given.
    std::unique_ptr<tagPTITEM> ReplacePoint(std::int64_t index, std::unique_ptr<tagPTITEM> item,
                                            std::int64_t insertAt, int undo, int* mode, char16_t* newName,
                                            std::int64_t* result, KxFeedback& feedback);
    /// Adds a point as the editing dialogs do (name buffer of 17 characters: checked, perhaps named
    /// automatically; x east, y north, z height in m); its index, activated, or -1.
    std::int64_t AddNewPoint(char16_t* name, double x, double y, double z, std::uint32_t validity,
                             const tag_OBJINFO& info, int undo, int* mode, int keepLocalLinks, KxFeedback& feedback);
    /// Deletes one point with its consequences for the polylines; 1 when deleted, 0 when the user refused or
    /// the undo memory is missing. With list the deleted point is listed ("CoorBase.ListRemovedPoints").
    int DeletePoint(std::int64_t index, int list, KxFeedback& feedback);
    /// Deletes all selected points (with undo unless the user chose to go on without); 1, or 0 when nothing
    /// was done.
    int DeleteSelPoints(int list, KxFeedback& feedback);
    /// Merges points of equal names that agree within the tolerances (m); positions only: every point of a
    /// group takes the mean position and keeps its height. 1 when any point changed.
    int MergePoints(double hzTolerance, double vtTolerance, int list, int positionsOnly, KxFeedback& feedback);

    // ---- Project undo ---------------------------------------------------------------------------------
    // The project undo memory: records, groups, undo and redo, modified flags.

    /// The undo memory, made on first use (group size 4000).
    KxCoorUndo* GetUndo();
    /// GetUndo for the parts of the project.
    KxUndoMemory* GetUndoMemory() override;
    int CanUndo() const;
    int CanRedo() const;
    /// Clears the activation and undoes (redoes) the last (next) step: -1 nothing to show, 0 polylines or models
    /// changed, 1 point names changed, 2 and more the point result - 2 changed.
    std::int64_t Undo();
    std::int64_t Redo();
    /// Marks the record kinds modified (1) or saved (0); the memory is made when needed.
    void SetModified(int modified, const int* kinds, int n) override;
    /// A group of the project undo memory (made when needed).
    int StartUndoGroup(std::int64_t size, std::uint64_t undoID) override;
    int CloseUndoGroup() override;
    /// SetModified with the kinds of the points and polylines (1 to 17 and 46).
    void SetModifiedL(int modified);
    /// 1 when a change of the kinds is not saved; 0 without undo memory.
    int GetModified(const int* kinds, int n) const override;
    /// Lets the document refresh the modified mark of its title.
    void UpdateTitleModified();
    /// Empties the undo memory before an operation that cannot be undone, asking first when there are changes
    /// to undo ("&Weiter", "&Speichern", "&Abbrechen"); 0 when the memory was kept.
    int ClearUndo(KxFeedback& feedback) override;

    // ---- Archive, hand-over and lock ------------------------------------------------------------------
    // The project lock (the project file held open for reading with exclusive sharing), the read-only question
    // before a save and the hand-over archive ".KXZ".

    /// lock 0 releases the lock (the result of closing). lock 1 takes it on the path (empty: the document's
    /// path) with the extension "KX": 0 without a message when that file does not exist, 0 with the file's
    /// message when another process holds it.
    int LockCPFile(int lock, const QString& path, KxFeedback& feedback);
    /// 1 when the file is writable or the user lets the write protection go (string 11397, "Ja") and it could
    /// be removed; else 0.
    int ClearReadOnly(const QString& path, KxFeedback& feedback);
    /// The folder of the file the lock holds or last held; empty for a project never locked.
    QString GetCpFilePath() const;
    /// Packs the hand-over archive: `files` (data sets, project file, data files, in that order) followed by the
    /// raster images of the back scenes and their world files; files inside tempFolder keep their path relative
    /// to it. Writes the hand-over reports. 0 when packing failed (the old archive is then kept).
    int CreateArchive(const QString& archivePath, const QString& tempFolder, std::vector<QString> files,
                      const std::vector<std::unique_ptr<KxDrawSheet>>& backScenes, KxFeedback& feedback);
    /// Unpacks a project archive beside the archive. Without direct the load-from-archive dialog of the project
    /// file dialogs would do it: 0 here. With direct every file of the archive's base name (project file and
    /// data files; renamed to that base name when the project inside has another, then *changedNames = 1) is
    /// put in place of the file there; other entries stay out. Entries that would land outside the folder are
    /// refused; nothing is replaced before the whole archive was extracted. The archive itself stays.
    static int UnzipArchive(const QString& archivePath, int direct, int* changedNames, KxFeedback& feedback);

    // ---- Sub-models, back scenes and tasks -------------------------------------------------------------
    // The computing parts of the project by kind, the back scenes (drawings in world coordinates shown behind
    // the project) and the task notifications to the main frame.

    /// The part of the kind; with create one is made by the maker its library installed (null without).
    KxDtm* GetDtm(int create = 0);
    KxAxes* GetAxes(int create = 0);
    /// With create the alignments are made first when there are none.
    KxProfiles* GetProfiles(int create = 0);
    KxObjects3D* GetObjects3D(int create = 0);
    KxGeo* GetGeo(int create = 0);
    KxNet* GetNet(int create = 0);

    // The parts in small steps; each answers as for an empty part while the part does not exist.
    std::int64_t GetAxisCount();
    /// The index of the alignment of the name; -1 when there is none.
    std::int64_t GetAxisIndex(const QString& name);
    /// The index of the active alignment; -1 when no alignment is active.
    std::int64_t GetActiveAxis();
    /// The active alignment, else the only one; -1 when neither.
    std::int64_t GetAxis();
    /// 1 when the alignment of the index has vertical elements.
    int HasAxisGradient(std::int64_t index);
    /// Makes the alignment of the index the active item (the activation cleared first); 0, nothing changed, for an
    /// index outside the alignments.
    int ActivateAxis(std::int64_t index);
    /// The geodetic part forgets the positions it computed from the points (after they moved or changed validity).
    void ForgetGeoPositions();
    /// Deletes the active alignment (the activation cleared first); 0 without one.
    int DeleteAxis(int undo);
    /// Deletes the vertical elements of the alignment a task works on (GetAxis), which must have some, and
    /// activates it again; 0 otherwise.
    int DeleteAxisGradient();
    /// Reverses the active alignment; 0 without one.
    int ReverseAxis(int undo);
    /// 1 when no two alignments share a name; otherwise the user is told (11411) and the result is 0.
    int NeedUniqueAxisNames(KxFeedback& feedback);
    /// The number of profiles, with the road surfaces when withSurfaces is set.
    std::int64_t GetProfileCount(int withSurfaces);
    std::int64_t GetSurfaceCount();
    /// Makes the profile of the index active (no test of the index); the active index as it was without
    /// profiles, else the index.
    std::int64_t ActivateProfile(std::int64_t index);
    /// The active profile's index; -1 when no profile is active.
    std::int64_t GetActiveProfile();
    std::int64_t GetObject3DCount();
    /// ActivateProfile for the 3D objects.
    std::int64_t ActivateObject3D(std::int64_t index);
    std::int64_t GetActiveObject3D();
    /// The type of the active 3D object (1 spatial line ... 5 sphere); 0 without.
    int GetActiveO3Dtype();
    /// 1 when the geodetic data hold data of the kind (2 polar observations, 3 GNSS data).
    int HasObsType(int kind);
    int IsValidDtm();
    int IsValidNet();
    /// 1 height, 2 plane, 3 spatial network; 0 without.
    int GetNetType();
    /// The number of error ellipses of the network.
    std::int64_t GetEllipsCount();
    /// The user extension, null unless a user library installed its maker.
    KxUser* GetUser(int create = 0);

    // The parts' own loading and saving (their dialogs ask for the file) and lists; 0 without the part, except
    // that a load makes it. A terrain model or network loaded gives every point a visible presentation entry
    // (its user slot 0); a network loaded needs unique point names and drops a local system's GNSS placement.
    int LoadDtm(KxFeedback& feedback);
    int SaveDtm(KxFeedback& feedback);
    int ListDtm(KxFeedback& feedback);
    int ListDtmArea();
    int ListDtmSlopes(KxFeedback& feedback);
    int LoadAxes(KxFeedback& feedback);
    int SaveAxes(KxFeedback& feedback);
    int LoadProfiles(KxFeedback& feedback);
    int SaveProfiles(KxFeedback& feedback);
    int LoadObjects3D(KxFeedback& feedback);
    int SaveObjects3D(KxFeedback& feedback);
    int LoadNetwork(KxFeedback& feedback);
    int SaveNetwork(KxFeedback& feedback);
    /// Adds a point as AddNewPoint does and connects it into the terrain model, both in one undo group with
    /// undo; the points are refreshed. 0 without terrain model or when the point was not added or not connected.
    int AddPointToDtm(char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO& info,
                      int undo, KxFeedback& feedback) override;
    /// The point list of the selected points (markedOnly) or of all, asked through the list dialog (ask) or at
    /// once with the standard template, under the project's name and the reference system's name.
    void ListPoints(int markedOnly, int ask);
    /// The name of the reference system (its definition up to the first "|"); empty without one.
    QString GetRefSysName() const;

    std::vector<std::unique_ptr<KxDrawSheet>>& GetBackScene() { return m_BackScenes; }
    std::int64_t GetBackSceneCount() const { return static_cast<std::int64_t>(m_BackScenes.size()); }
    void SetBackSceneModified(int modified) { m_bBackSceneModified = modified; }
    /// Appends the sheets of the back-scene file, turned into world coordinates; 0 when the file cannot be
    /// read, a sheet's start record cannot be read (noted with its line) or the loading was cancelled (nothing
    /// appended then).
    int LoadBackScene(const QString& path, KxFeedback& progress);
    /// Appends the sheets of the back-scene file, turned into world coordinates, to `scenes`; 0 as LoadBackScene.
    static int ReadBackScenes(const QString& path, KxFeedback& progress, std::vector<std::unique_ptr<KxDrawSheet>>& scenes);
    /// The interactive load of back scenes by the drawing document, which installs it: the loaded sheets in
    /// world coordinates, empty when nothing was loaded.
    using BackSceneLoader = std::vector<std::unique_ptr<KxDrawSheet>> (*)(KxCoorBase& base, KxFeedback& feedback);
    static void SetBackSceneLoader(BackSceneLoader loader);
    /// Loads back scenes interactively and appends the first sheet loaded to `scenes` (the back-scene dialogs pass
    /// their working array); a sheet whose extent does not overlap the project's is announced (string 11415). The
    /// back-scene item is shown and the back scenes count as modified. 0 when nothing was loaded.
    int LoadBackScene(std::vector<std::unique_ptr<KxDrawSheet>>& scenes, KxFeedback& feedback);
    /// Writes every back scene (numbered 1, 2, ... in array order) into the file; 0 when the file cannot be
    /// opened, a sheet cannot be written or the progress is cancelled.
    int SaveBackScene(const QString& path, KxFeedback* progress, int archive);
    /// Deletes every back scene; always 1.
    int RemoveScene();
    /// 1 when a back scene holds raster images.
    int HasBackSceneImages() const;
    /// Undoes (undo 1) or redoes (0) the last edit of every back scene; always 1.
    int UndoBackScenes(int undo);
    /// The view dialog of the back scenes (shown, own colours, colour, drawing order); 1 when it ended with OK, 0
    /// without back scenes.
    int SetBackSceneColors();
    /// The management dialog of the back scenes (names, view values, loading, reloading and removing them); 1
    /// when it ended with OK.
    int ManageBackScene();
    /// Tell the main frame that the task of the command starts or ends.
    void StartTask(unsigned commandId);
    void EndTask(unsigned commandId);
    void SetFromProVI(int fromProVI) { m_bFromProVI = fromProVI; }
    int IsFromProVI() const { return m_bFromProVI; }

    // ---- Project file ---------------------------------------------------------------------------------
    // The ".KX" project file with the data files beside it: loading, the all-or-nothing save (every file written
    // under a temporary name beside its target and renamed into place only when all are complete, the project
    // file last) and the rewrite of the parameters. A kind listed by the file whose part is not built here or
    // that failed to load is protected: its file and its DATA= line are kept as they are.

    /// Loads the project of the project file into an empty database; the lock is taken first. report writes the
    /// report "Project.Open".
    int LoadDatabase(const QString& path, int report, KxFeedback& feedback);
    /// Saves the project (see the section "Project file") with the feedback that asks its questions and shows its
    /// progress. 1 when every file is in place; 0 leaves the files on disk as they were. With archive the project
    /// is packed into the hand-over archive of the path's base name (extension "KXZ").
    virtual int SaveDatabase(const QString& path, const QString& headerName, int notify, int archive,
                             KxFeedback& feedback);
    /// Rewrites the parameters of the project file, keeping every other line and its encoding; 1 when rewritten.
    int SaveAttributes(const QString& path, KxFeedback& feedback);
    /// The full path of the project file last loaded or saved.
    QString GetProjectPath() const { return m_strProjectPath; }
    /// 1 when the kind (0 to 8) is protected: listed by the project file but not loaded.
    int IsProtectedKind(int kind) const { return m_bProtected[static_cast<std::size_t>(kind)]; }
    /// Test hook: the file operations of saves (null: the system's).
    void SetFileOps(KxProjectFileOps* ops) { m_pFileOps = ops; }
    /// The progress of the zip packing of a save for hand-over (null: none); answering 0 stops the packing,
    /// which then leaves an old archive as it was.
    void SetArchiveProgress(KxZipProgress* progress) { m_pArchiveProgress = progress; }

    // ---- Point files ----------------------------------------------------------------------------------
    // Loading and saving point files of the registered types, with the conversion of each point between the
    // project's grid and earth-centred (mode 1) or geographic (mode 2) coordinates, the rewriting of local links
    // in attributes, and the unique point names that tasks ask for. The reference system is the least a
    // conversion needs.

    /// The reference system; with create a new, undefined one is made when there is none.
    KxDatum* GetDatum(int create);
    QString GetReferenceSystem(QString& geoid) const override;
    KxDatum* GetDatum() const override { return GetDatumPtr(); }
    /// Puts the reference system in place; the previous one goes to the caller.
    std::unique_ptr<KxDatum> SetDatum(std::unique_ptr<KxDatum> datum);
    /// Converts every point with a position from the project's reference system into the target one (grid to
    /// WGS84 and on into the target grid; a point without height at the site level, its height left unset),
    /// scales the polylines' arcs for the change and makes the target the project's system. The previous system
    /// is returned; with undo it goes to a record of kind 6 instead, whose replay changes back. Nothing changes
    /// and the target comes back when either system is incomplete or a point cannot be converted.
    std::unique_ptr<KxDatum> TransDatum(std::unique_ptr<KxDatum> target, int undo);
    /// The user's change of the project's reference system (zone 1: a change of zone) through the geodetic
    /// part's dialog: a valid network is emptied (it may ask) and invalidated, the alignments, their heights, the
    /// 3D objects and their heights and the back scenes are offered (any cancel changes nothing), then profiles,
    /// alignments, 3D objects and back scenes follow, each by the local transformation at its own position, and
    /// the points and arcs change as above - all in one undo group with undo. 1 when the system was changed.
    int TransDatum(int zone, int undo, KxFeedback& feedback);
    /// Puts back the positions and radii before (undo) or after the change of the record and swaps the record's
    /// reference system with the project's.
    void ReplayDatumChange(KxDatumChangeRecord& change, int undo);
    /// The reference system a task needs, defined by the user on "Ja": kind 0 a complete one (question 11372,
    /// asked again after each definition that leaves none, until "Nein"); kind 7 one that is local or can reduce
    /// (asked once); kind 1 a complete UTM system of the USA (question 11373 once, the projection preset to UTM).
    /// Other kinds: TRUE.
    int NeedDatum(int kind, KxFeedback& feedback);
    /// The reference system; with create and none a new one is made and defined by the user (KxDatum::Query with
    /// the key as title, mode 0, pages 15, first page 1); a confirmed definition switches the geoid display off.
    /// The new system stays when the definition is cancelled (then undefined).
    KxDatum* GetDatum(int create, const QString& key, const QPoint* position, KxFeedback& feedback);
    /// Defines or redefines the reference system by the user (pages 15, first page 1). A valid result switches the
    /// geoid display off and is written into the list file (title string 11417 with the project's name); 1 then,
    /// 0 when cancelled or not valid.
    int SetDatum(const QString& key, const QPoint* position, KxFeedback& feedback);
    /// As SetDatum with the sheet's pages and first page (15 and 1 when the system is made first).
    int QueryDatum(const QString& key, const QPoint* position, unsigned pageFlags, unsigned initialPage,
                   KxFeedback& feedback);

    /// Loads the points of the file (type -1: guessed) converted by the mode (0 none, 1 cartesian, 2 geographic;
    /// wgs: those refer to WGS84). With a polyline, inside keeps the points inside its area and heightRange
    /// those within its height range. 1 when at least one point was added; its count into count.
    int LoadCoorFile(const QString& path, unsigned type, unsigned mode, int wgs, std::int64_t* count, int list,
                     KxCoorLine* line, int inside, int heightRange, KxFeedback& feedback);
    /// Writes the points (or the selected ones) into the file: merge -1 anew, 0 appended, 1 completing the
    /// file's points, 2 replacing them, 3 keeping both. 1 on success or with nothing to write, 0 on failure.
    /// A rewritten file replaces the old one only when it is complete and keeps the old file's encoding.
    int SaveCoorFile(const QString& path, unsigned type, int merge, int selectedOnly, unsigned mode, int wgs,
                     KxFeedback& feedback);
    /// Converts one point read from a file into grid coordinates; 0 rejects it (messageId then 11405).
    static std::uint32_t TransPointLoad(unsigned mode, const KxDatum* datum, std::uint32_t validity, double* x,
                                        double* y, double* z, int wgs, int keepHeight, int useHeight,
                                        unsigned* messageId);
    /// Converts one project point for writing; 0: the point is not written.
    static std::uint32_t TransPointSave(unsigned mode, const KxDatum* datum, std::uint32_t validity, double* x,
                                        double* y, double* z, int wgs, int keepHeight, int useHeight);
    /// Copies points of another project (kind 0 its active point, 1 its selected ones; all when it lists none),
    /// transformed by eight parameters when given (its control points shared with this project are not copied)
    /// and corrected by the blocks (east, north, height; each n point indices followed by n corrections in m as
    /// doubles, any may be null). One undo group with undo, else the undo memory is cleared. 1 when a point was
    /// added.
    int LoadDatabase(KxCoorBase* source, int kind, const double* parameters, const std::int64_t* const corrections[3],
                     int undo, KxFeedback& feedback);
    /// 1 when the point names are unique or were made unique (question 11370); 0 when the task must not run.
    int NeedUniquePointNames(KxFeedback& feedback) override;
    /// The folder of the active project's document. The database's own files use GetOwnPath instead.
    static QString GetProjPath();
    /// The folder of this database's project file (its document's path); empty for a new or standalone one.
    QString GetOwnPath() const;
    /// Rewrites the local links of every attribute of the information from one folder to another.
    static void ReplaceLocalLinks(tag_OBJINFO* info, const QString& from, const QString& to);
    /// One link joined to `from` and made relative to `to` (absolute when `to` is empty or no relative path
    /// exists); unchanged unless LSTHYP is on and it is a local, relative link with a dot part.
    static QString ReplaceLocalLink(const QString& link, const QString& from, const QString& to);

    // ---- Line and vertex files ------------------------------------------------------------------------
    // Line files (points, then polylines with their vertices and arcs) and vertex files (polylines as lists of
    // point names of the project). A progress feedback is given only by the project file; it marks the
    // project's own line file.

    /// Loads the points and polylines of a line file of the type; 1 on success, 0 otherwise. Points of the
    /// project's own file (progress given) are taken without the range question; a point refused there fails
    /// the load, so that the file is never saved over with part of its points.
    int LoadLineFile(const QString& path, unsigned type, KxFeedback* progress, KxFeedback& feedback);
    /// Writes the points (free points in name order; vertex points only inside their polylines) and the
    /// polylines (in name order) into a line file opened in openMode (4 anew, 5 append). 1 on success, and for
    /// an interactive export that cannot open its file; the project file's writer (progress given) gets 0 then.
    int SaveLineFile(const QString& path, unsigned type, int openMode, int selectedLines, int selectedPoints,
                     int transMode, int wgs, KxFeedback* progress, KxFeedback& feedback);
    /// Loads the polylines of a vertex file whose vertices name points of the project; 1 when the file was
    /// read (also when no polyline could be built), 0 when nothing was read.
    int LoadVertexFile(const QString& path, unsigned type, KxFeedback& feedback);
    /// Rebuilds the polyline under construction with arcs whose radii are computed from the vertices after the
    /// markers (vertex positions); the markers are emptied. 1, or 0 when the new polyline cannot be made.
    int LoadVertexRadii(KxUIntArray& markers);
    /// Writes the polylines (only the selected ones with selectedOnly) in name order into a vertex file opened
    /// in openMode; 1 unless a polyline failed. With equal point names a line file is written instead.
    int SaveVertexFile(const QString& path, unsigned type, int openMode, int selectedOnly, KxFeedback& feedback);

    // ---- Bulk point changes ---------------------------------------------------------------------------
    // Changes of many points in one step, each with one undo record whose block (KxCoorUndo::NewBlock cells
    // or tag_OBJINFO arrays, see KxCoorUndo.h) describes it so completely that the same operation redoes or
    // undoes it. Point indices null (count 0): every point in store order.

    /// Exchanges coordinate axes (code 0 x with y, others a height with x or y) and adapts the arcs; when arcs
    /// were removed the undo memory is emptied before the record (kind 3) is saved. 0 when the store refuses.
    int ExchangeCoords(int code, const std::int64_t* points, std::int64_t count, int undo,
                       KxFeedback& feedback);
    /// Transforms the points by the eight plane (twelve spatial) parameters, forward or (0) inverse, keeps the
    /// polylines and their arcs consistent and records kind 4 (5) in one group. Arcs the transformation removes
    /// empty the undo memory afterwards; forward with undo the user is asked before (string 11419), and a refusal
    /// changes nothing. 0 then, without a point store or for a singular inverse.
    int TransCoords(const double params[8], const std::int64_t* points, std::int64_t count, int forward, int undo,
                    KxFeedback& feedback);
    int TransSpatial(const double params[12], const std::int64_t* points, std::int64_t count, int forward, int undo,
                     KxFeedback& feedback);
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
    void CorrectValues(int axis, const std::int64_t* points, const double* corrections, std::int64_t count,
                       int apply, int undo);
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

    // ---- Project clipboard ----------------------------------------------------------------------------
    // Point text (per point: name, east, north, height, code, attributes, TAB-separated, ended by "\r\n") and
    // pointer text ("ORTELA-DB=<database>" and ",<kind>=<item>" per item, with handles of KxClipboardHandles)
    // on the system clipboard, pasted under undo; duplicating the active item under a new name.

    /// What Copy would put on the clipboard: 1 for an active polyline, 0 point text (kind 1 the active point, 2
    /// the selected points, otherwise either), -1 nothing (also for an active alignment, profile or 3D object,
    /// whose copies are not built here).
    int GetCopyType(int kind) const;
    /// Copies the active item as pointer text or, for GetCopyType 0, the points of the kind as point text.
    void Copy(int kind);
    /// The point text of the points of the kind (as GetCopyType), selected points in name order; empty when
    /// there is nothing to copy.
    QString GetPointsClipboardText(int kind) const;
    /// Puts the point text of the kind on the clipboard; 0 (clipboard untouched) when there is nothing to copy.
    int CopyPointsToClipboard(int kind);
    /// Puts the active item of the kind (1 polyline; the other kinds have no item here) as pointer text on the
    /// clipboard; 0 when there is none.
    int CopyPtrToClipboard(int kind);
    /// The pointer text of the items (pairs of kind and object) of this database, and the same put on the
    /// clipboard.
    QString GetPtrsClipboardText(const std::vector<std::pair<int, const void*>>& items) const;
    int CopyPtrsToClipboard(const std::vector<std::pair<int, const void*>>& items);
    /// 1 pointer text, 0 point text (first three fields at most 16, 14 and 14 characters), -1 anything else.
    static int GetClipboardFormatType(const QString& text);
    /// 1 when the clipboard holds pointer text, point text or drawing elements of a sheet.
    int CanPaste() const;
    /// Pastes the clipboard's text; the refresh hint (6 points changed, 4 other items, 0 nothing).
    unsigned Paste(KxFeedback& feedback);
    unsigned PasteText(const QString& text, KxFeedback& feedback);
    /// Adds the points of a point text (an empty project is filled directly, otherwise in one undo group);
    /// 1 when at least one point was added.
    int PastePointsFromClipboard(const QString& text, KxFeedback& feedback);
    /// Copies an item of another open project (kind 1: a polyline of its line table with its points); 1 when
    /// the item was copied.
    int PastePtrFromClipboard(KxCoorBase* source, const void* item, int kind, KxFeedback& feedback);
    /// Takes the drawing elements of a sheet's world block ("ORTELA-DE=") into the project as one undo group:
    /// symbols become points, polylines and areas polylines of new points (a point within ten tolerances of
    /// an existing one takes that one). Object types come from the elements' texts ("name|code|attributes"),
    /// else from the layer mappings of section "ClipboardPlanToProject", else the user chooses one for the
    /// layer. The refresh hint: 6 when anything was added, else 0.
    unsigned PastePlanData(const QByteArray& block, KxFeedback& feedback);
    /// The trimmed name of the active point or polyline that Duplicate proposes; empty without one.
    QString GetDuplicateName() const;
    /// Copies the active point or polyline under the new name in one undo group and activates the copy; the
    /// refresh hint (6 point, 4 polyline, 0 nothing: no active item, an empty name or the same name).
    unsigned Duplicate(const QString& newName, KxFeedback& feedback);

    // ---- New points of the task dialogs (the project's face) ------------------------------------------------

    std::int64_t AddTaskPoint(const QString& name, const KxPoint3D& point, std::uint32_t validity,
                              const tag_OBJINFO& info, int* mode, KxFeedback& feedback) override;
    int SetTaskPointHeight(std::int64_t index, double height, KxFeedback& feedback) override;
    int SetTaskPointCoordinates(std::int64_t index, const KxPoint3D& point, std::uint32_t validity,
                                KxFeedback& feedback) override;
    int QueryReductions(const QPoint* position, KxFeedback& feedback) override;
    int QueryPointType(const QString& name, tag_OBJINFO& info, KxFeedback& feedback) override;
    int TransformTaskPoints(const double params[8], KxFeedback& feedback) override;
    int TransformTaskPointsSpatial(const double params[12], KxFeedback& feedback) override;
    int CorrectTaskPoints(const std::vector<double>& east, const std::vector<double>& north,
                          KxFeedback& feedback) override;
    int RemoveTaskPointValues(const std::vector<std::int64_t>& points, int heights) override;
    std::int64_t AddTaskPolyline(const std::int64_t* points, std::int64_t count, const tag_OBJINFO& info) override;
    int SetTaskPointAttribute(std::int64_t index, int position, const QString& value) override;
    KxCoorFacade* MakeFacade(KxCoorFacadeKind kind) override { return FacadeOf(kind, 1); }

protected:
    /// The owning document; null for a standalone database.
    KxCoorDocLink* m_pDoc = nullptr;
    int m_bTitleSet = 0;
    /// One flag per data kind L, G, N, 7, 8, A, 6, O, X: the project file lists a file of the kind.
    std::array<int, kDataKinds> m_bHasData{};
    /// The project file, held open as the lock of an open project.
    KxFile m_File{1};
    int m_bSaving = 0;
    int m_bNamedSave = 0;
    int m_nPrecision = 0;
    int m_bNotify = 1;
    QString m_strParams;
    QString m_strAlias;
    double m_dTime = -1e20;
    QString m_strUsername;
    double m_dAirTemperature = 1e100;
    double m_dConcTemperature = 1e100;
    std::int64_t m_nPlanPointNumber = 0;
    std::int64_t m_nPlanPointFill = 1;

    // Output iteration (set by the iteration before it reads them).
    std::int64_t m_nOutPoint = 0;
    std::int64_t m_nOutLine = 0;
    int m_bClip = 0;
    KxRect m_rcClip;
    const KxRect* m_pClip2 = nullptr;
    double m_dOutScale = 1.0;
    int m_nOutMode = 0;

    // Display state of the item kinds.
    std::array<double, 6> m_dItemSize{1.0, 1.0, -1.0, -1.0, -1.0, -1.0};
    std::vector<bool> m_AttrShow;
    int m_nAttrForm = 0;
    int m_bAttrCloseGaps = 1;
    std::array<double, 13> m_dItemSizeEx{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    int m_bShowLL = 0;
    int m_bTransparent = 0;
    std::array<int, 14> m_bShowItem{1, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 0};
    int m_bPreview = 1;
    int m_bShowRGB = 0;
    int m_nColorState = 0;
    std::array<QColor, 7> m_crItemColor{};

    // Zoom state of the main view.
    int m_bZoomSet = 0;
    std::array<double, 4> m_dZoom{};
    QPoint m_ptScroll{0, 0};
    int m_bFixedOverview = 0;
    int m_bExact = 0;
    int m_bElementsSel = 0;
    unsigned m_nTaskDialog = 0;

    /// The presentation table; the entries are owned (freed by FreeObjTypeTable).
    std::vector<KxObjectTypePro*> m_ObjTypes;
    int m_nDrawIndex = 0;
    int m_bObjTypesLoaded = 0;

    // Points.
    std::unique_ptr<KxPointArray> m_pPtArray;
    /// The visible point count; 0 while the view is locked.
    std::int64_t m_nPointCount = 0;
    int m_bAcceptRange = 0;
    std::int64_t m_nAutoName = 0;

    // Lines: the table's entries and the polyline under construction are owned.
    std::vector<KxCoorLine*> m_Lines;
    KxCoorLine* m_pLine = nullptr;
    QString m_strMaxLineName;

    // Active item, selection, locks.
    std::int64_t m_nActive = -1;
    int m_nActiveKind = -1;
    std::int64_t m_nSelPoints = 0;
    std::unique_ptr<KxCoorUndo> m_pUndo;
    int m_bEditLocked = 0;
    int m_bWatch = 0;
    unsigned m_nWatched = 0;
    int m_bViewLocked = 0;

    // Computing parts, in the order DeleteContents frees them.
    std::array<std::unique_ptr<KxCoorFacade>, KxCoorFacade::kKindCount> m_facades;
    std::unique_ptr<KxDatum> m_pDatum;
    /// The back scenes in world coordinates.
    std::vector<std::unique_ptr<KxDrawSheet>> m_BackScenes;
    int m_bBackSceneModified = 0;
    int m_bFromProVI = 0;
    KxCoreServices* m_pApp = nullptr;
    KxReports* m_pReports = nullptr;

    /// Writes the project parameters as lines into the file (when given) and appends them without separators
    /// to the text (when given, emptied first); 0 when writing a line fails.
    virtual int SaveViewParameters(KxFile* file, QString* text);
    /// Reads the project parameters of the open file from its first line; 1.
    virtual int LoadViewParameters(KxFile& file);
    /// The zoom string "ZOOM=" and its reader (an empty string clears the zoom).
    QString GetZoomParameters() const;
    void SetInitZoom(const QString& zoom);
    /// Applies a "BACKSCENES=" string to the back scenes of matching numbers.
    void SetBackSceneParameters(const QString& scenes);
    /// The data file of a kind (0 to 8): 1 loaded, 0 failed, -1 no loader here (the kind stays protected).
    virtual int LoadDataKind(int kind, const QString& path, KxFeedback& feedback);
    /// Writes the kind's data to the path: 1 written, 0 failed, -1 no writer here.
    virtual int SaveDataKind(int kind, const QString& path, KxFeedback& feedback);
    /// Whether the kind has data to save: 1, 0, or -1 when its part is not built here.
    virtual int HasDataOfKind(int kind);
    /// Writes the bytes to a new file through the save's file operations, flushed to the device; the writers of
    /// the kinds may use it so that a failure of any of its steps fails the save.
    bool WriteFileBytes(const QString& path, const QByteArray& bytes);

private:
    // Project database and point access.
    bool ProjectParametersChanged();
    QString ActivePointDetail() const;
    const KxCoorFacade* ActiveFacade() const;
    /// The start value of the automatic names: 10 to the power of the length of the last all-digit name.
    std::int64_t AutoNameStart() const;
    /// True when the number fits the name length in use (16 digits, 8 under MAX8).
    static bool AutoNameFits(std::int64_t number);
    /// Writes the next automatic name into the buffer; false when no number fits any more.
    bool NextAutoName(char16_t* name);
    /// Moves the counter to the first number from its value on that no point carries; false when none fits.
    bool SkipTakenAutoNames();
    int IsInRange(double x, double y, double z, std::uint32_t validity) const;
    bool ShowsAnyPointItem();

    /// The counter ran past the longest number a name holds; automatic names then skip taken numbers.
    int m_bAutoNameWrapped = 0;

    // Activation, selection, locks and line table operations.
    /// The item of a computing part near (x, y) for the activation kinds 2 to 5 while its item kind is shown.
    std::int64_t NearestModelItem(int kind, double x, double y, double tolerance, std::int64_t start);
    /// Whether the activation kind 0 to 5 has a hit near (x, y) from `start`; the hit into `index`.
    bool FindItemOfKind(int kind, double x, double y, double tolerance, std::int64_t start, std::int64_t* index);
    /// Writes `flag` into the selection slot of the point and adjusts the count; 1 when it changed.
    int StorePointSel(std::int64_t index, int flag);
    /// Deletes every polyline and empties the table.
    void FreeLineTable();
    /// Tests one pair for redundancy under the same-code condition: 0, 1 the first, 2 the second.
    unsigned RedundantPair(KxCoorLine* first, KxCoorLine* second, int sameCode);
    /// The polylines examined for redundancy: the given ones or the table.
    std::vector<KxCoorLine*> RedundancyCandidates(const std::vector<KxCoorLine*>* lines) const;
    /// Puts `line` at the index (its predecessor deleted when no undo took it) and activates it.
    void ReplaceAndActivate(std::int64_t index, KxCoorLine* line, int undo);

    // Point editing operations and project undo.
    /// The equal-name decision of ReplacePoint (core setting UNIQUE); true when the edit ends there.
    bool DecideEqualName(std::int64_t index, std::unique_ptr<tagPTITEM>& item, int* mode, char16_t* newName,
                         std::int64_t* result, KxFeedback& feedback);
    /// Inserts the item; the resulting index (-1 on cancel) and the change mode (1 inserted, 0 merged into a
    /// point, whose former state is then recorded with undo).
    std::int64_t InsertPointItem(std::unique_ptr<tagPTITEM>& item, std::int64_t insertAt, int undo, int* mode,
                                 int* changeMode);
    /// Tells the polylines of a point change (mode 1 inserted, 0 replaced, -1 deleted); for a replacement moved
    /// by more than 1e-4 m the user hears of hidden polylines that changed with it.
    void PointChangedInLines(std::int64_t index, int changeMode, bool moved, KxFeedback& feedback);
    /// Tells the geodetic part, when there is one, of the same change; a renamed point's observations take its name.
    void PointChangedInGeo(std::int64_t index, int changeMode, bool renamed, KxFeedback& feedback);
    /// The polylines that have any of the (ascending) points as a vertex, and the hidden ones among them.
    std::int64_t CountLinesOfPoint(const std::vector<std::int64_t>& sortedPoints, std::int64_t* hidden);
    /// Asks before points are deleted that polylines depend on; true to go on.
    bool ConfirmLineChanges(std::int64_t lines, std::int64_t hidden, KxFeedback& feedback);
    /// Replaces every polyline holding a removed vertex by a copy without it (removed when the copy fails).
    void CleanLinesOfHoles(int undo);
    /// Loads "CoorBase.ListRemovedPoints" when the user's setting LIST asks for the list.
    bool StartRemovedList();
    void AddRemovedToList(const tagPTITEM& point);
    /// The deletion of the selected points without undo records.
    void DeleteSelPointsWithoutUndo(const std::vector<std::int64_t>& points, KxFeedback& feedback);
    /// Merges one run of equal names (real indices in name order) group by group; true when any merged.
    bool MergeRun(const std::vector<std::int64_t>& run, double hzTolerance, double vtTolerance, int listed,
                  int positionsOnly, std::vector<std::vector<std::int64_t>>& groups, KxFeedback& feedback);
    /// Lists one merged group ("CoorBase.MergePoints2").
    void ListMergeGroup(const tagPTITEM& merged, const std::vector<std::int64_t>& group, int positionsOnly);

    // Object-type presentation table and display settings.
    /// Fills the table from the application's object types: entries present keep their place, then with changed
    /// settings only when the table was loaded before.
    void LoadAllObjTypes();
    void FreeObjTypeTable();
    /// The entry of a point or line during output; kx::InvalidArgument outside the table.
    KxObjectTypePro* OutputEntry(std::uint64_t index) const;
    /// Sets the default item colours and loads those of the settings section "CoorBaseColors" (colour state 1).
    void LoadItemColors();
    /// Writes the item colours into the settings section "CoorBaseColors" when they came from there.
    void SaveItemColors();
    /// Sorts the points and lines of the pass into their draw groups in one walk over the store and one over the
    /// line table (mode filters and clipping applied).
    void CollectOutputPoints();
    /// The label boxes of the presentation entries at the pass's scale, for the clipping of points.
    void CollectOutputLabelRects();
    /// Whether the label box of a presentation entry placed at the point (x, y) meets one of the clip rectangles.
    bool IsOutputLabelInClip(double x, double y, std::uint64_t slot) const;
    void CollectOutputLines();

    /// The points of each draw group of the output pass, in store order.
    std::vector<std::vector<KxOutputPoint>> m_OutGroupPoints;
    /// The first point whose presentation entry lies outside the table (the pass throws on reaching it); -1 none.
    std::int64_t m_nOutBadPoint = -1;
    /// The label boxes of the entries at the pass's scale (clipped passes only).
    std::vector<KxRect> m_OutLabelRects;
    /// The lines of each draw group of the output pass (indices into the line table), in table order.
    std::vector<std::vector<std::int64_t>> m_OutGroupLines;
    /// The first line whose presentation entry lies outside the table; -1 none.
    std::int64_t m_nOutBadLine = -1;

    // Project file.
    /// One file of a save: written under `temp`, renamed over `target`.
    struct SaveFile
    {
        QString temp;
        QString target;
    };
    KxProjectFileOps& FileOps() const;
    /// Reads the lines of the locked project file into the data kinds; false when nothing could be read.
    bool ReadProjectLines(const QString& path, QString* datum, QString* geoid, KxFeedback& feedback);
    void DropMissingKinds(KxFeedback& feedback);
    void ApplyDatum(const QString& datum, const QString& geoid, const QString& path, KxFeedback& feedback);
    /// Loads the flagged kinds in order; false when cancelled. Failed kinds into `failed`.
    bool LoadKinds(QStringList& failed, KxFeedback& feedback);
    /// The checks before a save writes anything (read-only files, files of other projects); false to stop.
    bool AcceptTargets(const QString& path, const std::array<int, kDataKinds>& has, int notify, KxFeedback& feedback);
    /// Writes the data files and the project file to temporary files; false (temps removed) on failure or
    /// cancel. The kinds saved into `saved`.
    bool WriteSaveFiles(const QString& path, const QString& headerName, const std::array<int, kDataKinds>& has,
                        std::vector<SaveFile>& files, std::array<int, kDataKinds>& saved, KxFeedback& feedback);
    /// Renames the temporary files over their targets in order, rolling back the renames done when one fails.
    bool CommitSaveFiles(std::vector<SaveFile>& files);
    void RemoveTemps(const std::vector<SaveFile>& files);
    /// The header lines and DATA= lines of the project file.
    QStringList ProjectHeader(const QString& path, const QString& headerName,
                              const std::array<int, kDataKinds>& saved) const;
    /// The parameter lines in file order.
    QStringList ProjectParameterLines();
    /// The text encoded as the file's encoding (0 ANSI, 1 UTF-8, 2/3 UTF-16 LE/BE, 4 DOS), with the byte-order
    /// mark of UTF encodings.
    static QByteArray EncodeProjectText(const QString& text, int encoding);
    /// Applies one parameter line; false when its key is not a parameter key (the line is then not kept).
    bool ApplyParameterLine(const QString& line);
    void ApplyAttributes(const QString& value);
    /// Warns of temporary files of an interrupted save beside the project.
    void ReportLeftoverTemps(const QString& path, KxFeedback& feedback);
    /// The steps of a save that write: which kinds have data (has: 1 written, 2 kept file), the questions, the
    /// files written and renamed into place beside `target`; false (old files untouched) on failure or cancel.
    bool WriteProjectFiles(const QString& target, const QString& headerName, int ask, std::array<int, kDataKinds>& has,
                           std::array<int, kDataKinds>& saved, KxFeedback& feedback);
    /// Turns the terrain model and the observations that did not change since their file was read or written
    /// into kept files (2); an invalid model whose project has its file keeps the file, with a note.
    void KeepUnchangedKinds(std::array<int, kDataKinds>& has, KxFeedback& feedback);
    /// The modified flags of the terrain model and the observations by data kind.
    std::array<int, kDataKinds> FacadeModifiedStates();
    /// Names the project's data files as the files of the terrain model and the observations the save wrote.
    void NameFacadeFiles(const std::array<int, kDataKinds>& has);
    /// Sets the modified flag of the terrain model and the observations where their kind's entry is set.
    void SetFacadeModified(const std::array<int, kDataKinds>& kinds, int modified);
    /// The save for hand-over: the project written into a temporary folder under the archive's base name and
    /// packed into the archive ("KXZ"), which replaces an old one only when complete. The open project, its
    /// files, lock and modified state stay as they are (a project from ProVI counts as saved).
    int SaveArchive(const QString& path, int notify, KxFeedback& feedback);

    std::array<QString, kDataKinds> m_strDataPath;
    std::array<int, kDataKinds> m_bProtected{};
    QString m_strProjectPath;
    /// Parameter lines of parts not built here (terrain-model views, alignments, profiles) and the records of
    /// protected kinds (LAYER= of unloaded points, BACKSCENES= of unloaded back scenes), as read.
    /// The terrain model's view settings as read ("DTMLINEVIEW=..." and the three others), written back as they are
    /// and handed to the model when it is made.
    QStringList m_DtmViewLines;
    QStringList m_AxisLines;
    QStringList m_ProfileLines;
    QStringList m_LayerLines;
    QString m_strBackSceneLine;
    KxProjectFileOps* m_pFileOps = nullptr;
    KxZipProgress* m_pArchiveProgress = nullptr;
    /// Set while a save for hand-over writes its files (the back scenes are then written with their images).
    int m_bArchiveSave = 0;

    // Archive, hand-over and lock; sub-models and back scenes.
    /// The part of the kind; made by its maker with create when missing.
    KxCoorFacade* FacadeOf(KxCoorFacadeKind kind, int create);
    /// Hands the view settings read from the project file to the terrain model.
    void ApplyDtmViewLines();
    /// After a terrain model or network was loaded: every point gets the presentation entry of its object type
    /// (made when missing) in user slot 0, and the entry is shown; the walk ends at an entry that cannot be made.
    void ShowTypesOfLoadedPoints();

    // Point files.
    /// One pass of LoadCoorFile over the open file; the points added.
    struct PointLoadPass;
    std::int64_t LoadPointPass(PointLoadPass& pass, KxFeedback& feedback);
    /// Question 11371 when unique names meet a terrain model: false when the load is cancelled.
    bool DecideUniqueLoad(PointLoadPass& pass, KxFeedback& feedback);
    /// Reads the file's points into the store for a merge (its encoding, -1 when it could not be opened); false
    /// when the file could not be read completely.
    bool ReadMergeFile(const QString& path, unsigned type, KxPointArray& fileStore, const QString& ownFolder,
                       const QString& fileFolder, int* encoding, KxFeedback& feedback);

    // Line and vertex files.
    /// The conversion of a line file: transformation mode with its WGS and height flags, and the folders between
    /// which links are rewritten.
    struct LineFileConversion
    {
        unsigned mode = 0;
        int wgs = 0;
        int keepHeight = 1;
        int useHeight = 1;
        QString ownFolder;
        QString fileFolder;
        bool rewriteLinks = false;
    };
    /// A record from the first polyline header on as the first pass read it (values before any conversion), so
    /// that the second pass need not read the file again. `info` indexes the object information of a header,
    /// else it is kNoLineFileInfo, or kRereadLineFileItem for a record whose reading wrote a number-format
    /// message: the second pass reads that one again, so that the error file gets the message again. `point` is
    /// the real index the first pass added the record's point at (-1 for none).
    struct LineFileItem
    {
        char16_t name[16];
        double x, y, z;
        std::int64_t point;
        std::uint32_t validity;
        std::int32_t info;
    };
    static constexpr std::int32_t kNoLineFileInfo = -1;
    static constexpr std::int32_t kRereadLineFileItem = -2;
    /// What the first pass of the line-file loader tells the second: the number of polyline headers, whether it
    /// read the whole file, the record of the first header, the records before it whose reading wrote a
    /// number-format message, and (native formats) the records from the first header on.
    struct LineFileScan
    {
        std::int64_t lineCount = 0;
        bool complete = false;
        std::int64_t firstHeader = 0;
        std::vector<std::int64_t> reported;
        bool keepItems = false;
        std::vector<LineFileItem> items;
        std::vector<tag_OBJINFO> headerInfos;
    };
    /// The first pass of the line-file loader: the points; the number added. Clears *loadFlag on a failure.
    std::int64_t LoadLineFilePoints(KxStdFile& file, const LineFileConversion& conversion, int unique,
                                    KxFeedback* progress, KxFeedback& feedback, LineFileScan* scan, int* loadFlag);
    /// GetObjTypeIndex of a point's object information through the entries of the types met before.
    std::int64_t LineFilesEntryOf(const tag_OBJINFO& info, std::unordered_map<KxObjectType*, std::int64_t>& entries);
    /// The second pass: the polylines. Clears *loadFlag on a failure.
    void LoadLineFileLines(KxStdFile& file, const LineFileConversion& conversion, const LineFileScan& scan,
                           KxFeedback* progress, int* loadFlag);
    /// The polyline state of the second pass between its records; uniqueNames: no two points of the store share
    /// a name; entries: the presentation entries of the object types met (LineFilesEntryOf).
    struct LineFileBuild
    {
        bool building = false;
        std::int64_t header = 0;
        std::int64_t lineCount = 0;
        bool uniqueNames = false;
        std::unordered_map<KxObjectType*, std::int64_t> entries;
    };
    /// One record of the second pass (name: 16 characters and a 0; point: the point the first pass added for
    /// it, -1 for none); false when the pass ends with a failure.
    bool LoadLineFileRecord(const char16_t* name, std::uint32_t validity, double x, double y, double z,
                            std::int64_t point, const tag_OBJINFO& info, const LineFileConversion& conversion,
                            KxFeedback* progress, LineFileBuild& build);
    /// The point of a vertex record as KxCoorLine::AddPoint looks it up (by name, and by position when the
    /// validity holds bit 1 or 2), taken directly when the first pass added it and its name is unique.
    std::int64_t LineFileVertexPoint(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                                     std::int64_t point, const LineFileBuild& build);
    /// The first header stands at `record`: the records from there on are kept (room for the file's lines).
    static void StartLineFileItems(std::int64_t record, std::int64_t fileLines, LineFileScan* scan);
    /// Keeps a record of the first pass for the second one (native formats, from the first header on).
    static void KeepLineFileItem(const KxCoorRecord& record, bool reread, LineFileScan* scan);
    /// The record the second pass starts at. The records before the first header carry no polyline; when the first
    /// pass read them all, the second reads again only those whose reading wrote a message (so that the error file
    /// gets the same messages) and starts at the header.
    std::int64_t SkipLineFilePoints(KxStdFile& file, const LineFileScan& scan);
    /// Marks the vertex points of all polylines in user slot 2.
    void MarkLineVertexPoints();
    /// Writes the free points; false when a write failed or the progress was cancelled.
    bool SaveLineFilePoints(KxStdFile& file, const LineFileConversion& conversion, int selectedPoints,
                            KxFeedback* progress);
    /// The check pass of the vertex-file loader: 1 when the polylines may be loaded.
    int CheckVertexFileNames(KxStdFile& file, KxFeedback& feedback);
    /// Ends the polyline under construction of the vertex-file loader and counts it.
    void EndVertexFileLine(KxUIntArray& markers, std::int64_t* loaded, std::int64_t* failed);

    // Bulk point changes.
    /// Transforms the points (plane or spatial parameters) with one undo record in a group of its own; shifts:
    /// the plane part moves points. False without a point store, for a singular inverse or a refused group.
    bool TransformRecorded(const double* params, int spatial, const std::int64_t* points, std::int64_t count,
                           int forward, int undo, bool* shifts, KxFeedback& feedback);
    /// Whether the back scenes follow a plane transformation of all points: asked (11423) only when there are
    /// back scenes and the shift exceeds ten times the diagonal of the project's extent. 1 yes, 0 no, -1 cancel.
    int AskToTransformBackScenes(const KxTransformation& transformation, KxFeedback& feedback);
    /// Carries every back scene by the transformation (each in an undo group of its own sheet, fitted to its
    /// elements afterwards); with `memory` one record (kind 47) lets the project's undo take them back.
    void TransformBackScenes(const KxTransformation& transformation, KxCoorUndo* memory, KxFeedback& feedback);

    /// Converts every point with a position into the target system (before and after into the record); false
    /// when a point cannot be converted.
    /// Height modes of a change of the reference system.
    static constexpr int kDatumHeightsKept = 0;
    static constexpr int kDatumHeightsConverted = 1;
    static constexpr int kDatumFixedShift = 2;
    /// Converts the grid position (x, y, z in place) from the source into the target system through WGS84; false
    /// outside either grid.
    static bool ConvertDatumPosition(const KxDatum& source, const KxDatum& target, double p[3]);
    bool ConvertPointsToDatum(const KxDatum& target, int heightMode, double heightShift, KxDatumChangeRecord& change);
    /// The points and arcs into the target system (heights by the mode: 0 kept, 2 shifted by the amount in m,
    /// otherwise converted), the record into the memory when given; false, nothing changed, when a point cannot
    /// be converted. The target then stays with the caller. With report the change is listed (the systems and
    /// every point before and after); the previous system's geoid lets its loaded model go.
    bool ChangeDatum(std::unique_ptr<KxDatum>& target, int heightMode, double heightShift, KxCoorUndo* memory,
                     int report);
    /// The list of a change of the points into the target (heights by the mode, shift in m).
    void ReportDatumChange(KxDatum& target, int heightMode, double heightShift, const KxDatumChangeRecord& change);
    /// After a change that failed: the points that cannot be converted into the target are counted, the user is
    /// told (23574) and, on "Ja", they become the point selection. The number of such points.
    std::int64_t OfferUnconvertedPoints(const KxDatum& target, KxFeedback& feedback);
    /// What follows the user's change of the reference system, as answered; cancelled on any cancel.
    struct DatumFollowers
    {
        bool cancelled = false;
        bool axes = false;
        bool axisLevels = false;
        int objects = 0;
        bool objectLevels = false;
        bool scenes = false;
    };
    DatumFollowers AskDatumFollowers(int heightMode, KxFeedback& feedback);
    /// The affine map that the change from the source into the target system is near the plan position (m, at the
    /// source's site level); false outside either grid.
    static bool LocalDatumTransformation(const KxDatum& source, const KxDatum& target, const double position[2],
                                         KxTransformation& transformation);
    /// The height shift (m) of the change at the plan position by the height mode: 0 for heights kept, the fixed
    /// shift for mode 2, otherwise the change of a height at the source's site level.
    static double DatumLevelShift(const KxDatum& source, const KxDatum& target, const double position[2],
                                  int heightMode, double heightShift);
    /// Carries profiles, alignments, 3D objects and back scenes from the source into the target system; false when
    /// an alignment or a 3D object cannot be transformed.
    bool CarryFollowersToDatum(const KxDatum& source, const KxDatum& target, const DatumFollowers& followers,
                               int heightMode, double heightShift, KxCoorUndo* memory, KxFeedback& feedback);
    /// Question 11423 about the back scenes (11424 added with a map service): 1 yes, 0 no, -1 cancel.
    int AskBackScenesQuestion(KxFeedback& feedback);
    /// Carries one back scene by the transformation in an undo group of its own sheet, fitted afterwards.
    void TransformBackScene(KxDrawSheet& sheet, const KxTransformation& transformation, KxGeo& geo,
                            KxFeedback& feedback);
    /// Whether the transformation moves far beyond the project: its shift exceeds ten times the diagonal of the
    /// project's extent.
    bool IsFarShift(const KxTransformation& transformation);
    /// Whether the alignments (1) and in which mode the 3D objects (1, 2) follow a plane transformation of all
    /// points far beyond the project (asked only then); false on a cancel.
    bool AskTransformFollowers(const KxTransformation& transformation, int* axes, int* objects, KxFeedback& feedback);
    /// The alignments, then the 3D objects in the mode, carried by the transformation with undo; false on a
    /// failure.
    bool TransformFollowers(const KxTransformation& transformation, int axes, int objects);
    /// Switches the geoid display (item kind 19) off after the reference system changed.
    void SwitchGeoidOff();
    /// The definition of QueryDatum; a system made first is defined at createAt with pages 15 and page 1.
    int DefineDatum(const QString& key, const QPoint* position, const QPoint* createAt, unsigned pageFlags,
                    unsigned initialPage, KxFeedback& feedback);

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

    // Clipboard.
    /// One record of a point text: added directly (fast) or through AddNewPoint; false ends the paste.
    struct PointPasteState;
    bool AddPastedPoint(PointPasteState& state, KxFeedback& feedback);
    /// Pointer text: the items named after the source database's handle; the refresh hint.
    unsigned PastePointers(const QString& text, KxFeedback& feedback);
    /// Copies one source point into this project (links rewritten between the project folders); its index or -1.
    std::int64_t CopySourcePoint(KxCoorBase& source, std::int64_t index, int* mode, KxFeedback& feedback);
    int PasteLine(KxCoorBase& source, const KxCoorLine& line, KxFeedback& feedback);
    /// A pasted plan point (validity 3, 7 with a height), or the existing point within ten tolerances; an
    /// empty name is numbered with the suffix ".Plan". Its index or -1.
    std::int64_t AddPlanPoint(double x, double y, double z, const QString& name, const tag_OBJINFO* info,
                              KxFeedback& feedback);
    /// A pasted plan polyline of the points (radius and arc kind per vertex for the leg that follows); an
    /// empty name takes the paste's counter with the suffix ".Plan". 1 when added (or no polyline could be
    /// started), 0 when rejected.
    int AddPlanLine(const std::vector<std::int64_t>& points, const std::vector<double>& radii,
                    const std::vector<unsigned>& kinds, std::int64_t* counter, const tag_OBJINFO* info,
                    const QString& name);

private:
    // Output of a clipped pass through the point store's rectangle query (KxCoorBaseOutputQuery.cpp).

    /// The points whose label boxes may meet the clip rectangles, ascending: the store's points in the clip
    /// rectangles grown by the largest label box. False when the rectangles cover too much of the project for
    /// the query to save a walk over all points.
    bool QueryOutputCandidates(std::vector<std::int64_t>& candidates);
    /// Whether one of the clip rectangles holds every point and every label box holds its point: then each label
    /// box meets the clip.
    bool IsOutputClipHoldingAll();
    /// Sorts one point into its group as the walk over all points does, with or without the test of its label box
    /// against the clip; false at a point without a valid entry.
    bool CollectOutputPoint(std::int64_t point, bool labelTest);
    std::vector<std::int64_t> m_OutCandidates;
    /// A point name as the store hands it out (16 characters and the terminating 0).
    using KxOutputName = std::array<char16_t, 17>;
    /// Beside m_OutGroupPoints, the names of the points when the pass collected them from the store's rectangle
    /// query: a small part of the project, whose records the collecting walk has just read and whose names the
    /// views draw at such scales. Empty in passes over all points.
    std::vector<std::vector<KxOutputName>> m_OutGroupNames;
    bool m_bOutNames = false;

    // ---- Object type of a task's line (the project's face, KxCoorBaseLineType.cpp) ----------------------------

public:
    int QueryLineType(const QString& name, tag_OBJINFO& info, KxFeedback& feedback) override;

    // ---- WGS point files (the project's face and commands, KxCoorBaseWgsFiles.cpp) ----------------------------

public:
    KxDatum* GetOrMakeDatum() override { return GetDatum(1); }
    QString ProposePointFileName(const QString& name) const override { return ProposeFileName(name); }
    int LoadPointFile(const QString& path, unsigned type, unsigned kind, int wgs, int list,
                      KxFeedback& feedback) override;
    int SavePointFile(const QString& path, unsigned type, int merge, int selectedOnly, unsigned kind, int wgs,
                      KxFeedback& feedback) override;
    /// The geodetic part's WGS point file load (wgs 1: WGS coordinates, 0: of the local ellipsoid); 0 without a
    /// point store, without a reference system that is local or can reduce, or without the geodetic part.
    int LoadWgsCorFile(int wgs, KxFeedback& feedback);
    /// The geodetic part's WGS point file save; 1 without points, 0 without a complete reference system or
    /// without the geodetic part.
    int SaveWgsCorFile(int wgs, KxFeedback& feedback);

    // ---- Polylines for the line tasks of the geodetic part (the project's face, KxCoorBaseLineTasks.cpp) ---------

public:
    std::int64_t GetActiveLineIndex() const override;
    void ActivateLineAt(std::int64_t line) override;
    std::int64_t FindNearestLine(double x, double y, double tolerance) override;
    QString GetLineCode(std::int64_t line) const override;
    int CalculateLineLength(std::int64_t line, double lengths[2], int* is3D, int reduce, int list, int stationed,
                            double start) override;
    void DrawLine(kxw::DC* dc, std::int64_t line, double sx, double x0, double sy, double ytop) override;
    int CanReduceObs() const override;
    int QueryDatumPages(const QPoint* position, unsigned pages, unsigned first, KxFeedback& feedback) override;

    // ---- Two open projects: the second project and the point comparison (KxCoorBaseCompare.cpp) -----------

public:
    /// The open projects in document order, as the program's document layer lists them.
    using OpenProjectsLister = std::vector<KxCoorBase*> (*)();
    /// The program installs its lister at start and removes it (null) at its end; without one no other project
    /// is open.
    static void SetOpenProjectsLister(OpenProjectsLister lister);
    static std::vector<KxCoorBase*> GetOpenProjects();
    /// Whether another open project fits the task: kind 1 one with points, 2, 3, 4 one with a height, plan or
    /// spatial network; every other kind (0, 5 among them) fits without looking. Otherwise message 11369 with
    /// the kind's part of 11368 and 0.
    int NeedSecondDatabase(int kind, KxFeedback& feedback);
    /// Compares the points with those of another open project (KxComparePtDecision, task 34316); with undo the
    /// new names the comparison gave form an undo record of kind 8. 1 when points were renamed.
    int ComparePoints(int undo, KxFeedback& feedback);

    // ---- Lists of equal points (KxCoorBaseEqualLists.cpp) ------------------------------------------------------

public:
    /// The points whose names occur more than once, group by group, into the list file, shown; 0 without such
    /// names or when the tasks' link is not installed, else 1 when the list was written.
    int ListEqualNames(KxFeedback& feedback);
    /// The points within a tolerance of each other (asked through the feedback), group by group, into the list
    /// file, shown; 0 without points, on cancel or when none were found.
    int ListEqualPos(KxFeedback& feedback);

    // ---- The geodetic part's loads, saves and file transformations (KxCoorBaseGeoForwards.cpp) ---------------
    // Each makes the geodetic part first (NeedUnitedStations and GetVectorCount do not) and answers the part's
    // result: 1 done, 0 cancelled or failed (also without the part), -1 when the part does not offer it.

public:
    int LoadPolar(KxFeedback& feedback);
    int LoadGps(KxFeedback& feedback);
    int LoadRawData(KxFeedback& feedback);
    int LoadNivData(KxFeedback& feedback);
    int SaveRawDataToNxo(KxFeedback& feedback);
    int SaveNivDataToNxo(KxFeedback& feedback);
    /// The saves take the precision of the application first (UpdateParameters with 0).
    int SavePolar(KxFeedback& feedback);
    int SaveGps(KxFeedback& feedback);
    /// 1 without the geodetic part.
    int NeedUnitedStations(KxFeedback& feedback);
    /// The number of displacement vectors; 0 without the geodetic part.
    std::int64_t GetVectorCount();
    /// byParameters 0: between reference systems, 1: by transformation parameters.
    int TransDxfFile(int byParameters, KxFeedback& feedback);
    int TransPointFile(int byParameters, KxFeedback& feedback);

    // ---- Parameters of the curved terrain surface (KxCoorBaseDtmForm.cpp) --------------------------------------

public:
    /// The contour option sheet of type 0 through the feedback's decision (KxDtmFormDecision).
    int GetDtmFormParams(double params[8], const QPoint* position, KxFeedback& feedback) override;
};
