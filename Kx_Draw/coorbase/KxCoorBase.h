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
//
// The state of the database is its store (KxProjectStore), a base of data only. Its families are owned parts, each
// listed below with its class and sources: a part is handed only the members of the store it works on, the parts it
// uses and the calls it makes into the rest of the database, and the database forwards its public members to it in
// one line each, so that callers call them on the database as before.
//   Names, document, properties, computing parts, precision, modified state, and the overrides of KxProject (the
//     project's face for the other libraries): KxCoorBase (KxCoorBase.cpp, KxCoorBaseProject.cpp).
//   View state and display settings, an owned part (m_display) over the store's view state (KxProjectViewState),
//     reading its points, presentation table, reference system, back scenes and services and the view lock of
//     the selection: KxCoorDisplay (KxCoorDisplay.cpp).
//   Object-type presentation table, an owned part (m_objTypes) over the store's m_ObjTypes, m_bObjTypesLoaded,
//     m_pPtArray and m_Lines: KxCoorObjTypes (KxCoorObjTypes.cpp).
//   Point and line access, an owned part (m_pointAccess) over the store's automatic names (m_bAcceptRange,
//     m_nAutoName, m_bAutoNameWrapped), reading its points, polylines, presentation table, clip rectangles and
//     services, using the presentation table and the undo: KxCoorPointAccess (KxCoorPointAccess.cpp; the reads of
//     the project's face in KxCoorBasePoints.cpp).
//   Activation, selection and edit locks, an owned part (m_selection) over the store's selection state (m_nActive,
//     m_nActiveKind, m_nSelPoints, m_bEditLocked, m_bWatch, m_nWatched, m_bViewLocked), reading its points and
//     polylines, using the point access: KxCoorSelection (KxCoorSelection.cpp; the members of the project's face
//     in KxCoorBaseSelection.cpp).
//   Line table operations, an owned part (m_lineTable) over the store's m_Lines, m_pLine and m_strMaxLineName,
//     reading its presentation table, points, reports and active item, using the presentation table, undo and
//     selection: KxCoorLineTable (KxCoorLineTable.cpp; the polylines of the project's face in KxCoorBaseLines.cpp).
//   Point edits, an owned part (m_pointEdits) over the store's m_nSelPoints and m_nWatched (reading m_bWatch, the
//     points and the reports), using the point access, line table, selection, presentation table and undo:
//     KxCoorPointEdits (KxCoorPointEdits.cpp).
//   Project undo, an owned part (m_projectUndo) over the store's m_pUndo and m_pDoc: KxCoorProjectUndo
//     (KxCoorProjectUndo.cpp; the KxProject members beside it in KxCoorBaseProject.cpp).
//   Sub-models, back scenes and tasks, an owned part (m_subModels) over the store's m_facades, m_BackScenes and
//     m_bBackSceneModified, reading its points, activation, reference system and m_DtmViewLines, using the
//     presentation table and display: KxCoorSubModels (KxCoorSubModels.cpp, KxCoorSubModelsParts.cpp,
//     KxCoorSubModelsFiles.cpp; the loader of back scenes, the open projects and AddPointToDtm in
//     KxCoorBaseSubModels.cpp).
//   Project file, parameters, lock and hand-over archive, an owned part (m_projectFile) over the store's
//     properties and parameters (m_strParams, m_strAlias, m_dTime, m_strUsername, the temperatures, m_nPrecision,
//     m_bNamedSave), m_pDatum, m_bBackSceneModified, the view state it writes and m_DtmViewLines, reading its
//     points, back scenes, m_bFromProVI, m_bNotify, document and services, using the sub-models, presentation
//     table, display, line table, line files and project undo: KxCoorProjectFile (KxCoorProjectFile.cpp,
//     KxCoorProjectFileParams.cpp, KxCoorProjectFileArchive.cpp; copying points of another project in
//     KxCoorBaseProjectPoints.cpp).
//   Point files, an owned part (m_pointFiles) reading the store's m_pPtArray, m_pDatum, m_pDoc, m_bNotify and
//     m_nPointCount, using the point access, presentation table, selection, line table, display, undo and reference
//     system: KxCoorPointFiles (KxCoorPointFiles.cpp, KxCoorPointFilesSave.cpp, KxCoorPointFilesWgs.cpp; the point
//     files of the project's face and the unique names in KxCoorBasePoints.cpp).
//   Line and vertex files, an owned part (m_lineFiles) over the store's m_pLine and m_bAcceptRange, reading its
//     m_pPtArray, m_Lines, m_pDatum, m_pApp, m_pReports and m_bNotify, using the point access, presentation table,
//     line table, point files, display, undo and reference system: KxCoorLineFiles (KxCoorLineFiles.cpp).
//   Bulk point changes, an owned part (m_bulkChanges) over the store's m_bBackSceneModified, reading its m_pPtArray,
//     m_Lines, m_BackScenes, m_pDatum and m_pApp, using the point access, selection, presentation table, line table,
//     display, undo and reference system: KxCoorBulkChanges (KxCoorBulkChanges.cpp, KxCoorBulkChangesNames.cpp,
//     KxCoorBulkChangesValidity.cpp, KxCoorBulkChangesScenes.cpp).
//   Clipboard, an owned part (m_clipboard) over the store's m_pLine, reading its m_Lines and m_pApp, using the point
//     access, selection, presentation table, line table, display, undo, point edits and point files:
//     KxCoorClipboard (KxCoorClipboard.cpp, KxCoorClipboardPoints.cpp, KxCoorClipboardPlans.cpp).
//   Reference system and its change, an owned part (m_datumChange) over the store's m_pDatum and
//     m_bBackSceneModified, reading its points, polylines, back scenes and services, using the point access, line
//     table, selection, display and undo: KxCoorDatumChange (KxCoorDatumChange.cpp,
//     KxCoorDatumChangeFollowers.cpp).
//   Geodetic tasks, the second project, equal points, an owned part (m_geoTasks) reading the store's m_nPointCount,
//     using the point access and the project undo: KxCoorGeoTasks (KxCoorGeoTasks.cpp, KxCoorGeoTasksCompare.cpp,
//     KxCoorGeoTasksEqualLists.cpp).
//   Output pass, an owned part (m_output): KxCoorOutputPass (KxCoorOutputPass.cpp, KxCoorOutputPassQuery.cpp).
//   Task-dialog face (overrides of KxProject): KxCoorBase (KxCoorBaseTaskPoints.cpp, KxCoorBaseTaskTransform.cpp,
//     KxCoorBaseLineType.cpp, KxCoorBaseLineTasks.cpp, KxCoorBaseDtmForm.cpp).

#include "api/KxCoorFacade.h"
#include "api/KxProject.h"
#include "coorbase/KxCoorBulkChanges.h"
#include "coorbase/KxCoorClipboard.h"
#include "coorbase/KxCoorDatumChange.h"
#include "coorbase/KxCoorDisplay.h"
#include "coorbase/KxCoorGeoTasks.h"
#include "coorbase/KxCoorLineFiles.h"
#include "coorbase/KxCoorLineTable.h"
#include "coorbase/KxCoorObjTypes.h"
#include "coorbase/KxCoorOutputPass.h"
#include "coorbase/KxCoorPointAccess.h"
#include "coorbase/KxCoorPointEdits.h"
#include "coorbase/KxCoorPointFiles.h"
#include "coorbase/KxCoorProjectFile.h"
#include "coorbase/KxCoorProjectUndo.h"
#include "coorbase/KxCoorSelection.h"
#include "coorbase/KxCoorSubModels.h"
#include "coorbase/KxLineProjectParts.h"
#include "coorbase/KxLocalLinks.h"
#include "coorbase/KxPointTransfer.h"
#include "coorbase/KxProjectStore.h"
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
class KxAttrExchangeRows;
class KxCoorDocLink;
class KxCoorLine;
class KxCoorUndo;
class KxCoreServices;
class KxDatum;
struct KxDatumChangeRecord;
class KxDrawSheet;
class KxDtm;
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

class KxCoorBase : public KxProject, protected KxProjectStore
{
public:
    /// Number of item kinds of a project view.
    static constexpr int kItemKinds = KxCoorDisplay::kItemKinds;
    /// The allowed coordinate range of new points (east and north; height).
    static constexpr double kMinPosition = KxCoorPointAccess::kMinPosition;
    static constexpr double kMaxPosition = KxCoorPointAccess::kMaxPosition;
    static constexpr double kMinHeight = KxCoorPointAccess::kMinHeight;
    static constexpr double kMaxHeight = KxCoorPointAccess::kMaxHeight;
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
    /// The program's core services the project was made with; the parts that work on the project are handed them.
    KxCoreServices& Services() const { return *m_pApp; }
    void SetDoc(KxCoorDocLink* doc) { m_pDoc = doc; }
    /// Without force only the first call has an effect; passes the name to the document's title.
    void SetName(const QString& name, int force, int argument);
    /// SetName with the folder and file name of the path, extension removed.
    void SetNameExt(const QString& path, int force, int argument) override;
    /// Full: the document's path, or its title for a new project; else the file-name part of the title.
    /// Empty without a document.
    QString GetName(int full) const override;
    QString ProposeFileName(const QString& name) const;
    QString GetNameAlias() const override;
    void SetNameAlias(const QString& title) override;
    int MakeLineProfile(std::int64_t line, std::unique_ptr<KxProfile>& profile, KxFeedback& feedback) override;

    double GetTime() const override { return m_dTime; }
    void SetTime(double time) override { m_dTime = time; }
    QString GetUsername() const override { return m_strUsername; }
    void SetUsername(const QString& name) { m_strUsername = name; }
    double GetAirTemperature() const override { return m_dAirTemperature; }
    void SetAirTemperature(double value) { m_dAirTemperature = value; }
    double GetConcTemperature() const override { return m_dConcTemperature; }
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

    /// "Punkt: <name> / <height> / <code>" and the like for the active item; empty when nothing is active.
    virtual QString GetActiveText();
    int SetNotify(int notify) override;
    int GetNotify() const override { return m_bNotify; }
    /// Refreshes the views of the document with the hint.
    void RefreshView(long hint) override;
    /// 1 when the project holds no points and none of its parts holds data.
    int IsEmpty() const;

    // ---- View state and display settings (the owned part m_display, KxCoorDisplay) ------------------------

    int GetInitZoom(double zoom[4], QPoint* scroll) const { return m_display.GetInitZoom(zoom, scroll); }
    void SetZoomState(const double zoom[4], const QPoint& scroll, int set)
    {
        m_display.SetZoomState(zoom, scroll, set);
    }
    int IsFixedOverview() const { return m_display.IsFixedOverview(); }
    void FixOverview(int fixed) { m_display.FixOverview(fixed); }
    void GetAttrParameters(std::vector<bool>& show, int* form, int* closeGaps)
    {
        m_display.GetAttrParameters(show, form, closeGaps);
    }
    void SetAttrParameters(const std::vector<bool>& show, int form, int closeGaps)
    {
        m_display.SetAttrParameters(show, form, closeGaps);
    }
    void SetTaskDialog(unsigned commandId) { m_display.SetTaskDialog(commandId); }
    unsigned GetTaskDialog() const { return m_display.GetTaskDialog(); }
    virtual int HasToDraw() { return m_display.HasToDraw(); }
    int GetMinMaxBox(KxRect* rect, int inflate, int recompute, unsigned parts) override
    {
        return m_display.GetMinMaxBox(rect, inflate, recompute, parts);
    }
    double GetAveSymbolSize() const { return m_display.GetAveSymbolSize(); }
    int GetMinMaxHeight(double* minimum, double* maximum) { return m_display.GetMinMaxHeight(minimum, maximum); }
    int CanViewItem(unsigned kind) const { return m_display.CanViewItem(kind); }
    void SetSizeOfItem(unsigned kind, double size) { m_display.SetSizeOfItem(kind, size); }
    void GetMaxTextSizes(double* nameHeight, double* heightHeight) const
    {
        m_display.GetMaxTextSizes(nameHeight, heightHeight);
    }
    std::uint32_t GetColor(unsigned kind) { return m_display.GetColor(kind); }
    int SetColor(unsigned kind, std::uint32_t color) { return m_display.SetColor(kind, color); }
    int GetShowLL() const { return m_display.GetShowLL(); }
    void SetShowLL(int show) { m_display.SetShowLL(show); }
    int GetTransparent() const { return m_display.GetTransparent(); }
    void SetTransparent(int transparent) { m_display.SetTransparent(transparent); }
    std::uint32_t GetBackground() const { return m_display.GetBackground(); }
    std::uint32_t GetContrast(std::uint32_t color) const { return m_display.GetContrast(color); }
    void SetViewLayerVisible(int visible) { m_display.SetViewLayerVisible(visible); }
    int GetExact() const { return m_display.GetExact(); }
    void SetExact(int exact) { m_display.SetExact(exact); }
    int GetElementsSel() const { return m_display.GetElementsSel(); }
    void SetElementsSel(int selected) { m_display.SetElementsSel(selected); }

    // ---- Object-type presentation table (the owned part m_objTypes, KxCoorObjTypes) ---------------------

    KxObjectTypePro* GetObjType(std::int64_t index) const { return m_objTypes.GetObjType(index); }
    std::int64_t GetObjTypeCount(KxUIntArray* points = nullptr, int withLines = 0,
                                 KxUIntArray* lines = nullptr) override
    {
        return m_objTypes.GetObjTypeCount(points, withLines, lines);
    }
    std::int64_t GetObjTypeIndex(KxObjectType* type, int create) { return m_objTypes.GetObjTypeIndex(type, create); }
    std::int64_t GetObjTypeIndex(const QString& code) { return m_objTypes.GetObjTypeIndex(code); }
    std::int64_t GetObjTypeIndex(const tag_OBJINFO* info) { return m_objTypes.GetObjTypeIndex(info); }
    std::int64_t GetObjTypeIndex(std::int64_t point) const { return m_objTypes.GetObjTypeIndex(point); }
    QString GetObjTypeLayerName(std::int64_t index) const override { return m_objTypes.GetObjTypeLayerName(index); }
    QString GetObjTypeDesc(std::int64_t index) const override { return m_objTypes.GetObjTypeDesc(index); }
    QString GetObjTypeCode(std::int64_t index) const override { return m_objTypes.GetObjTypeCode(index); }
    std::uint32_t GetObjTypeColor(std::int64_t index) const { return m_objTypes.GetObjTypeColor(index); }
    void SetObjTypeColor(std::int64_t index, std::uint32_t color) { m_objTypes.SetObjTypeColor(index, color); }
    int GetObjTypeVisibility(std::int64_t index) const override { return m_objTypes.GetObjTypeVisibility(index); }
    void SetObjTypeVisibility(std::int64_t index, int visible) { m_objTypes.SetObjTypeVisibility(index, visible); }
    QString GetObjTypeSymbol(std::int64_t index, double* size, double* rotation) const
    {
        return m_objTypes.GetObjTypeSymbol(index, size, rotation);
    }
    double GetObjTypeSymbolSize(std::int64_t index) const { return m_objTypes.GetObjTypeSymbolSize(index); }
    void SetObjTypeSymbolSize(std::int64_t index, double size) { m_objTypes.SetObjTypeSymbolSize(index, size); }
    KxLineType* GetObjTypeLineStyle(std::int64_t index, int exact, int unused = 0) const
    {
        return m_objTypes.GetObjTypeLineStyle(index, exact, unused);
    }
    double GetObjTypeNameSize(std::int64_t index, int* length) const
    {
        return m_objTypes.GetObjTypeNameSize(index, length);
    }
    void SetObjTypeNameSize(std::int64_t index, double height, int length)
    {
        m_objTypes.SetObjTypeNameSize(index, height, length);
    }
    double GetObjTypeHeightSize(std::int64_t index, int* decimals) const
    {
        return m_objTypes.GetObjTypeHeightSize(index, decimals);
    }
    void SetObjTypeHeightSize(std::int64_t index, double height, int decimals)
    {
        m_objTypes.SetObjTypeHeightSize(index, height, decimals);
    }
    void UpdateObjTypePointers() { m_objTypes.UpdateObjTypePointers(); }
    std::int64_t GetUsedObjCodes(KxStringList* codes, unsigned flags, int withLines) override
    {
        return m_objTypes.GetUsedObjCodes(codes, flags, withLines);
    }

    // ---- Point and line access (the owned part m_pointAccess, KxCoorPointAccess) --------------------------

    std::int64_t GetMultiPointCount() const { return m_pointAccess.GetMultiPointCount(); }
    std::uint32_t GetPoint(std::int64_t index, char16_t* name, double* x, double* y, double* z, tag_OBJINFO* info) const
    {
        return m_pointAccess.GetPoint(index, name, x, y, z, info);
    }
    KxPoint GetPoint(std::int64_t index) const { return m_pointAccess.GetPoint(index); }
    void GetPointInfo(std::int64_t index, tag_OBJINFO* info) const { m_pointAccess.GetPointInfo(index, info); }
    QString GetPointInfo(std::int64_t index) const { return m_pointAccess.GetPointInfo(index); }
    QString GetPointCode(std::int64_t index) const { return m_pointAccess.GetPointCode(index); }
    QString GetPointAttribute(std::int64_t index, int n) const { return m_pointAccess.GetPointAttribute(index, n); }
    void SetPointAttribute(std::int64_t index, int n, const QString& value)
    {
        m_pointAccess.SetPointAttribute(index, n, value);
    }
    void ExchangeAttribute(std::int64_t index, int n, QString& text)
    {
        m_pointAccess.ExchangeAttribute(index, n, text);
    }
    int ExchangeAttribute(KxAttrExchangeRows& rows, int attributeType, KxFeedback& feedback) override
    {
        return m_pointAccess.ExchangeAttribute(rows, attributeType, feedback);
    }
    std::int64_t GetRealPointIndex(std::int64_t position, int order) const
    {
        return m_pointAccess.GetRealPointIndex(position, order);
    }
    std::int64_t GetSortPointIndex(std::int64_t index, int order) const
    {
        return m_pointAccess.GetSortPointIndex(index, order);
    }
    KxObjectTypePro* GetPointObjType(std::int64_t index, int* entry)
    {
        return m_pointAccess.GetPointObjType(index, entry);
    }
    int IsVisiblePoint(std::int64_t index) { return m_pointAccess.IsVisiblePoint(index); }
    int HasInvisiblePoints() override { return m_pointAccess.HasInvisiblePoints(); }
    int CheckPoint(char16_t* name, double* x, double* y, double* z, std::uint32_t validity, int ask,
                   KxFeedback& feedback)
    {
        return m_pointAccess.CheckPoint(name, x, y, z, validity, ask, feedback);
    }
    std::int64_t GetNearestPoint(double x, double y, double* distance, std::int64_t start, double maxDistance)
    {
        return m_pointAccess.GetNearestPoint(x, y, distance, start, maxDistance);
    }
    std::int64_t GetNearestPoint(double x, double y, double tolerance)
    {
        return m_pointAccess.GetNearestPoint(x, y, tolerance);
    }
    int DrawIt(double x, double y) const { return m_pointAccess.DrawIt(x, y); }
    KxCoorLine* GetLine(std::int64_t index) const { return m_pointAccess.GetLine(index); }
    int IsVisibleLine(std::int64_t index) { return m_pointAccess.IsVisibleLine(index); }
    int HasInvisibleLines() override { return m_pointAccess.HasInvisibleLines(); }

    // ---- Point and line reads of the project's face (KxCoorBasePoints.cpp) ---------------------------------

    /// The point store, made on the first call (block size 1000, equal names asked about, presentation table
    /// filled); it lives until DeleteContents.
    KxPointArray* GetPointArray() override;
    /// The visible point count: the store's count as of the last release of the view lock, 0 while locked.
    std::int64_t GetPointCount() const override { return m_nPointCount; }
    /// The store's count; counts[0] position without height, [1] height without position, [2] both.
    std::int64_t GetPointCount(std::int64_t counts[3]) const;
    /// Only the coordinates the validity gives; the others unset (1e100).
    KxPoint3D GetPoint3D(std::int64_t index) const override;
    std::uint32_t GetPointValidity(std::int64_t index) const override;
    /// stored 1: the 16 characters right-aligned; 0: without the blanks. Empty without store or point.
    QString GetPointName(std::int64_t index, int stored) const override;
    void GetPointName(std::int64_t index, char16_t* name) const;
    /// The point of the name whose position (m) agrees under the validity flags; -1 when none.
    std::int64_t GetPointIndex(const char16_t* name, double x, double y, double z, std::uint32_t flags) const;
    std::int64_t GetPointIndex(const char16_t* name, const KxPoint& position, double z, std::uint32_t flags) const;
    /// The first point of the name in name order; range (may be null) the first and last name-order position.
    std::int64_t GetPointIndex(const char16_t* name, std::int64_t range[2]) const;
    std::int64_t GetPointIndex(const QString& name, std::int64_t range[2] = nullptr) const override;
    /// The polylines of the table; with closedOnly only the closed ones.
    std::int64_t GetLineCount(int closedOnly = 0) const override;
    std::int64_t GetLineIndex(const KxCoorLine* line) const;
    /// The first polyline whose name, right-aligned in 16 characters, equals the name (case-sensitive); -1.
    std::int64_t GetLineIndex(const QString& name) const override;
    QString GetLineName(std::int64_t line) const override;
    int IsLineClosed(std::int64_t line) const override;
    std::int64_t GetLineVertexCount(std::int64_t line) const override;
    std::int64_t GetLineVertex(std::int64_t line, std::int64_t n) const override;
    void GetLineEntries(std::int64_t line, std::vector<std::int64_t>& entries,
                        std::vector<double>& radii) const override;
    tag_OBJINFO GetLineObjInfo(std::int64_t line) const override;
    int IsLineFull3D(std::int64_t line) const override;
    int GetLineMaxRadius(std::int64_t line, int vertical, double* radius) override;
    std::int64_t GetLineArcCount(std::int64_t line) const override;
    int IsPtInside(std::int64_t line, double x, double y, int borderInside) const override;

    // ---- Output pass (the owned part m_output) and item kinds shown ------------------------------------

    /// The output pass (KxCoorOutputPass): starts a pass (mode 0 all items and new draw groups, positive the active
    /// item, negative the selected points; scale in world units per millimetre), 0 when there is nothing to output.
    int PrepareOutput(const KxRect* clip, const KxRect* clip2, int visibleOnly, int sizesOnly, double scale,
                      int clipping, int mode)
    {
        return m_output.Prepare(clip, clip2, visibleOnly, sizesOnly, scale, clipping, mode);
    }
    /// Opens the next draw group: its line type (null at the end), text heights (mm) and colour.
    KxLineType* GetNextObjType(double* nameHeight, double* heightHeight, std::uint32_t* color)
    {
        return m_output.NextObjType(nameHeight, heightHeight, color);
    }
    /// The next point of the group as a record of the fields asked (KxCoorOutputPass::Fields); its presentation
    /// entry, or null at the end of the group.
    KxObjectTypePro* GetNextPoint(KxOutputRecord& record, unsigned fields, tag_OBJINFO* info = nullptr)
    {
        return m_output.NextPoint(record, fields, info);
    }
    /// The same with one out-pointer per field (each may be null); name takes 17 characters.
    KxObjectTypePro* GetNextPoint(char16_t* name, double* x, double* y, double* z, std::uint32_t* validity,
                                  tag_OBJINFO* info, double* symbolSize, double* symbolRotation, int* nameLength,
                                  int* decimals)
    {
        return m_output.NextPoint(name, x, y, z, validity, info, symbolSize, symbolRotation, nameLength, decimals);
    }
    using KxOutputPoint = ::KxOutputPoint;
    /// The points of the group that GetNextPoint would hand out next, all at once, for callers that want neither
    /// names, object information nor heights; GetNextPoint goes on after them (null, or the throw at a point
    /// without a valid entry). Valid until the next PrepareOutput.
    std::span<const KxOutputPoint> TakeGroupPoints() { return m_output.TakeGroupPoints(); }
    /// The same as records of the fields asked; valid until the next call or PrepareOutput.
    std::span<const KxOutputRecord> TakeGroupRecords(unsigned fields) { return m_output.TakeGroupRecords(fields); }
    /// The next polyline of the group with its entry's symbol size (mm) and exact line type, or null.
    KxCoorLine* GetNextLine(double* symbolSize, KxLineType** lineType)
    {
        return m_output.NextLine(symbolSize, lineType);
    }
    int GetShowOfItem(unsigned kind) const override { return m_display.GetShowOfItem(kind); }
    void SetShowOfItem(unsigned kind, int show) override { m_display.SetShowOfItem(kind, show); }
    double GetSizeOfItem(unsigned kind) const override { return m_display.GetSizeOfItem(kind); }

    // ---- Activation, selection and edit locks (the owned part m_selection, KxCoorSelection) ---------------

    using ActiveKind = KxCoorSelection::ActiveKind;
    using enum KxCoorSelection::ActiveKind;
    using WatchCode = KxCoorSelection::WatchCode;
    using enum KxCoorSelection::WatchCode;
    virtual void ActivateItem(unsigned kind, std::int64_t index) { m_selection.ActivateItem(kind, index); }
    virtual std::int64_t ActivateItem(double x, double y, double tolerance, unsigned* kind)
    {
        return m_selection.ActivateItem(x, y, tolerance, kind);
    }
    virtual std::int64_t IsHotItem(double x, double y, double tolerance)
    {
        return m_selection.IsHotItem(x, y, tolerance);
    }
    int FindNextItem(double x, double y, double tolerance, unsigned* kind, std::int64_t* index, int extraPasses)
    {
        return m_selection.FindNextItem(x, y, tolerance, kind, index, extraPasses);
    }
    std::int64_t ActivatePoint(double x, double y, double tolerance)
    {
        return m_selection.ActivatePoint(x, y, tolerance);
    }
    std::int64_t ActivatePoint(std::int64_t index) { return m_selection.ActivatePoint(index); }
    std::int64_t ActivateLine(const KxCoorLine* line) { return m_selection.ActivateLine(line); }
    std::int64_t GetActivePoint() const { return m_selection.GetActivePoint(); }
    KxCoorLine* GetActiveLine() const { return m_selection.GetActiveLine(); }
    int GetMinMaxOfPoint(std::int64_t index, KxRect* rect) const { return m_selection.GetMinMaxOfPoint(index, rect); }
    int GetMinMaxOfLine(std::int64_t index, KxRect* rect) const { return m_selection.GetMinMaxOfLine(index, rect); }
    std::int64_t GetNearestLine(double x, double y, double tolerance, std::int64_t start)
    {
        return m_selection.GetNearestLine(x, y, tolerance, start);
    }
    std::int64_t SelectPoints(const std::vector<KxPoint>& polygon, double tolerance, const double* heightRange,
                              int select, KxFeedback& feedback)
    {
        return m_selection.SelectPoints(polygon, tolerance, heightRange, select, feedback);
    }
    std::int64_t SelectPoints(KxCoorLine* line, double tolerance, int select, KxFeedback& feedback)
    {
        return m_selection.SelectPoints(line, tolerance, select, feedback);
    }
    std::int64_t SelectUserPoints(int slot) { return m_selection.SelectUserPoints(slot); }
    std::int64_t GetSelPointCount(QString* text = nullptr) const { return m_selection.GetSelPointCount(text); }
    std::int64_t GetSel3DPointCount() const { return m_selection.GetSel3DPointCount(); }
    std::int64_t GetSel3DLineCount(int selectedOnly) const { return m_selection.GetSel3DLineCount(selectedOnly); }
    int ClearLineSel() { return m_selection.ClearLineSel(); }
    int ClearPointSel() { return m_selection.ClearPointSel(); }
    std::unique_ptr<std::int64_t[]> GetSelIndices(int kind, std::int64_t reserve, std::int64_t* count, int byOrder,
                                                  int order)
    {
        return m_selection.GetSelIndices(kind, reserve, count, byOrder, order);
    }
    std::int64_t SelectPointsOnObjType(int entry, int flag) { return m_selection.SelectPointsOnObjType(entry, flag); }
    int SelectPointsOnLine(const KxCoorLine* line, int withEnds, int flag)
    {
        return m_selection.SelectPointsOnLine(line, withEnds, flag);
    }
    int SelectPointsInDtm(int flag) { return m_selection.SelectPointsInDtm(flag); }
    int SelectPointsInNet(int flag) { return m_selection.SelectPointsInNet(flag); }
    int ListCriticalPoints(int messages, int select, int list, int listOption, KxFeedback& feedback)
    {
        return m_selection.ListCriticalPoints(messages, select, list, listOption, feedback);
    }
    int IsLocked() const { return m_selection.IsLocked(); }
    void WatchEdit(int watch) { m_selection.WatchEdit(watch); }
    void SetWatched(unsigned code) { m_selection.SetWatched(code); }
    unsigned HasWatched() const { return m_selection.HasWatched(); }
    int IsViewLocked() const { return m_selection.IsViewLocked(); }

    // ---- Activation, selection and edit locks of the project's face (KxCoorBaseSelection.cpp) -------------

    std::int64_t GetActiveItem(unsigned* kind) const override;
    void ClearActivated() override;
    void ActivatePointAt(std::int64_t index) override;
    int ActivateAxis(std::int64_t index) override { return m_subModels.ActivateAxis(index); }
    int CopyPtrsToClipboard(const std::vector<std::pair<int, const void*>>& items) override
    {
        return m_clipboard.CopyPtrsToClipboard(items);
    }
    std::int64_t GetActiveAxis() override { return m_subModels.GetActiveAxis(); }
    std::int64_t ActivateProfile(std::int64_t index) override { return m_subModels.ActivateProfile(index); }
    std::int64_t GetActiveProfile() override { return m_subModels.GetActiveProfile(); }
    std::int64_t ActivateObject3D(std::int64_t index) override { return m_subModels.ActivateObject3D(index); }
    tag_OBJINFO GetPointObjInfo(std::int64_t index) const override;
    int SetPointObjInfo(std::int64_t index, const tag_OBJINFO& info, int undo) override;

    /// 1 when the flag changed; 0 without a point store, outside it or when it already is so.
    int SetPointSel(std::int64_t index, int flag) override { return m_selection.SetPointSel(index, flag); }
    int IsSelPoint(std::int64_t index) const override { return m_selection.IsSelPoint(index); }
    /// 1 when the polyline is selected; 0 outside the line table.
    int IsSelLine(std::int64_t line) const override;
    /// 1 when the polyline's selection changed; 0 outside the line table or when it already is so.
    int SetLineSel(std::int64_t line, int flag) override;
    std::int64_t GetSelLineCount() const override { return m_selection.GetSelLineCount(); }
    int GetViewLayerVisible() const override { return m_display.GetViewLayerVisible(); }
    int IsPointShown(std::int64_t index) const override;

    /// Sets the edit lock; the previous value.
    int LockEdit(int lock) override;
    /// While locked the project shows no points (visible point count 0); unlocking shows the store's count.
    void LockView(int lock) override;

    // ---- Line table operations (the owned part m_lineTable, KxCoorLineTable) ------------------------------

    KxCoorLine* StartLine(int entry, const QString* name, const QString& attributes)
    {
        return m_lineTable.StartLine(entry, name, attributes);
    }
    int ContinueLine(std::int64_t pointIndex) { return m_lineTable.ContinueLine(pointIndex); }
    int ContinueLine(const char16_t* name, double x, double y, double z, unsigned validity)
    {
        return m_lineTable.ContinueLine(name, x, y, z, validity);
    }
    int AddLineRadius(double radius, unsigned kind) { return m_lineTable.AddLineRadius(radius, kind); }
    int EndLine(int makeVisible) { return m_lineTable.EndLine(makeVisible); }
    KxCoorLine* ReplaceLine(std::int64_t index, KxCoorLine* line, std::int64_t insertAt, int undo)
    {
        return m_lineTable.ReplaceLine(index, line, insertAt, undo);
    }
    int DeleteLine(std::int64_t index, int undo) { return m_lineTable.DeleteLine(index, undo); }
    int DeleteLine(KxCoorLine* line, int undo) { return m_lineTable.DeleteLine(line, undo); }
    int DeleteSelLines() { return m_lineTable.DeleteSelLines(); }
    int ReverseLine(int undo) { return m_lineTable.ReverseLine(undo); }
    int SetLineArc(KxCoorLine* line, std::int64_t entry, int ask, int undo, KxFeedback& feedback)
    {
        return m_lineTable.SetLineArc(line, entry, ask, undo, feedback);
    }
    int JoinLines(KxCoorLine* first, KxCoorLine* second, double hzTolerance, double vtTolerance, int undo)
    {
        return m_lineTable.JoinLines(first, second, hzTolerance, vtTolerance, undo);
    }
    int JoinLines(double hzTolerance, double vtTolerance, int sameCode, int list, KxFeedback* progress)
    {
        return m_lineTable.JoinLines(hzTolerance, vtTolerance, sameCode, list, progress);
    }
    QString GetLineNextName(int aligned) { return m_lineTable.GetLineNextName(aligned); }
    QString GetLineMaxName() { return m_lineTable.GetLineMaxName(); }
    std::unique_ptr<std::int64_t[]> SortLines(std::int64_t* count) const { return m_lineTable.SortLines(count); }
    int UpdateAllLines(const std::vector<std::int64_t>* removed, KxFeedback* progress, double base, double span)
    {
        return m_lineTable.UpdateAllLines(removed, progress, base, span);
    }
    int UpdateLines(const std::vector<std::vector<std::int64_t>>& groups, KxFeedback* progress, double base,
                    double span)
    {
        return m_lineTable.UpdateLines(groups, progress, base, span);
    }
    std::int64_t ScaleLineArcs(const KxTransformation* transformation, const std::int64_t* points, std::int64_t count)
    {
        return m_lineTable.ScaleLineArcs(transformation, points, count);
    }
    int RemoveLineArcs(const KxTransformation* transformation, const std::int64_t* points, std::int64_t count,
                       unsigned helpId, KxFeedback& feedback)
    {
        return m_lineTable.RemoveLineArcs(transformation, points, count, helpId, feedback);
    }
    std::int64_t CountRedundantLines(const std::vector<KxCoorLine*>* lines, int sameCode)
    {
        return m_lineTable.CountRedundantLines(lines, sameCode);
    }
    int HasRedundantLines(const std::vector<KxCoorLine*>* lines, int sameCode)
    {
        return m_lineTable.HasRedundantLines(lines, sameCode);
    }
    std::int64_t SelectRedundantLines(int select, int sameCode, KxFeedback* progress,
                                      const std::vector<KxCoorLine*>* lines)
    {
        return m_lineTable.SelectRedundantLines(select, sameCode, progress, lines);
    }

    // ---- Polylines of the project's face (KxCoorBaseLines.cpp) ---------------------------------------------

    /// A polyline of the project points, ended and appended with undo, its object type shown; its index or -1.
    std::int64_t AddPolyline(const QString& name, const std::int64_t* points, std::int64_t count) override;
    /// The parts a polyline is handed to draw itself and to be compared with another: the presentation table, the
    /// point access and the services.
    KxLineProjectParts GetLineProjectParts() { return {m_objTypes, m_pointAccess, Services()}; }

    // ---- Point edits (the owned part m_pointEdits, KxCoorPointEdits) --------------------------------------

    // The two that hand point items over are forwarded in KxCoorBasePoints.cpp, where the item is complete.
    std::unique_ptr<tagPTITEM> ReplacePoint(std::int64_t index, std::unique_ptr<tagPTITEM> item, std::int64_t insertAt,
                                            int undo, int* mode, char16_t* newName, std::int64_t* result,
                                            KxFeedback& feedback);
    void RenamePoint(std::int64_t index, std::unique_ptr<tagPTITEM> renamed, KxFeedback& feedback);
    std::int64_t AddNewPoint(char16_t* name, double x, double y, double z, std::uint32_t validity,
                             const tag_OBJINFO& info, int undo, int* mode, int keepLocalLinks, KxFeedback& feedback)
    {
        return m_pointEdits.AddNewPoint(name, x, y, z, validity, info, undo, mode, keepLocalLinks, feedback);
    }
    int DeletePoint(std::int64_t index, int list, KxFeedback& feedback)
    {
        return m_pointEdits.DeletePoint(index, list, feedback);
    }
    int DeleteSelPoints(int list, KxFeedback& feedback) { return m_pointEdits.DeleteSelPoints(list, feedback); }
    int MergePoints(double hzTolerance, double vtTolerance, int list, int positionsOnly, KxFeedback& feedback)
    {
        return m_pointEdits.MergePoints(hzTolerance, vtTolerance, list, positionsOnly, feedback);
    }

    // ---- Project undo (the owned part m_projectUndo, KxCoorProjectUndo) ---------------------------------

    KxCoorUndo* GetUndo() { return m_projectUndo.GetUndo(); }
    /// GetUndo for the parts of the project.
    KxUndoMemory* GetUndoMemory() override;
    int CanUndo() const { return m_projectUndo.CanUndo(); }
    int CanRedo() const { return m_projectUndo.CanRedo(); }
    std::int64_t Undo() { return m_projectUndo.Undo(); }
    std::int64_t Redo() { return m_projectUndo.Redo(); }
    void SetModified(int modified, const int* kinds, int n) override { m_projectUndo.SetModified(modified, kinds, n); }
    void SetModifiedL(int modified) { m_projectUndo.SetModifiedL(modified); }
    int GetModified(const int* kinds, int n) const override { return m_projectUndo.GetModified(kinds, n); }
    void UpdateTitleModified() { m_projectUndo.UpdateTitleModified(); }
    /// A group of the project undo memory (made when needed).
    int StartUndoGroup(std::int64_t size, std::uint64_t undoID) override;
    int CloseUndoGroup() override;
    int ClearUndo(KxFeedback& feedback) override;

    // ---- Sub-models, back scenes and tasks (the owned part m_subModels, KxCoorSubModels) -----------------

    KxCoorFacade* FacadeOf(KxCoorFacadeKind kind, int create) { return m_subModels.FacadeOf(kind, create); }
    KxDtm* GetDtm(int create = 0) { return m_subModels.GetDtm(create); }
    KxAxes* GetAxes(int create = 0) { return m_subModels.GetAxes(create); }
    KxProfiles* GetProfiles(int create = 0) { return m_subModels.GetProfiles(create); }
    KxObjects3D* GetObjects3D(int create = 0) { return m_subModels.GetObjects3D(create); }
    KxGeo* GetGeo(int create = 0) { return m_subModels.GetGeo(create); }
    KxNet* GetNet(int create = 0) { return m_subModels.GetNet(create); }
    std::int64_t GetAxisCount() { return m_subModels.GetAxisCount(); }
    std::int64_t GetAxisIndex(const QString& name) { return m_subModels.GetAxisIndex(name); }
    std::int64_t GetAxis() { return m_subModels.GetAxis(); }
    int HasAxisGradient(std::int64_t index) { return m_subModels.HasAxisGradient(index); }
    void ForgetGeoPositions() { m_subModels.ForgetGeoPositions(); }
    int DeleteAxis(int undo) { return m_subModels.DeleteAxis(undo); }
    int DeleteAxisGradient() { return m_subModels.DeleteAxisGradient(); }
    int EditAxisGradient() { return m_subModels.EditAxisGradient(); }
    int ReverseAxis(int undo) { return m_subModels.ReverseAxis(undo); }
    int NeedUniqueAxisNames(KxFeedback& feedback) { return m_subModels.NeedUniqueAxisNames(feedback); }
    std::int64_t GetProfileCount(int withSurfaces) { return m_subModels.GetProfileCount(withSurfaces); }
    std::int64_t GetSurfaceCount() { return m_subModels.GetSurfaceCount(); }
    std::int64_t GetObject3DCount() { return m_subModels.GetObject3DCount(); }
    std::int64_t GetActiveObject3D() { return m_subModels.GetActiveObject3D(); }
    int GetActiveO3Dtype() { return m_subModels.GetActiveO3Dtype(); }
    int HasObsType(int kind) { return m_subModels.HasObsType(kind); }
    int IsValidDtm() { return m_subModels.IsValidDtm(); }
    int IsValidNet() { return m_subModels.IsValidNet(); }
    int GetNetType() { return m_subModels.GetNetType(); }
    std::int64_t GetEllipsCount() { return m_subModels.GetEllipsCount(); }
    KxUser* GetUser(int create = 0) { return m_subModels.GetUser(create); }
    int LoadDtm(KxFeedback& feedback) { return m_subModels.LoadDtm(feedback); }
    int SaveDtm(KxFeedback& feedback) { return m_subModels.SaveDtm(feedback); }
    int ListDtm(KxFeedback& feedback) { return m_subModels.ListDtm(feedback); }
    int ListDtmArea() { return m_subModels.ListDtmArea(); }
    int ListDtmSlopes(KxFeedback& feedback) { return m_subModels.ListDtmSlopes(feedback); }
    int LoadAxes(KxFeedback& feedback) { return m_subModels.LoadAxes(feedback); }
    int SaveAxes(KxFeedback& feedback) { return m_subModels.SaveAxes(feedback); }
    int LoadProfiles(KxFeedback& feedback) { return m_subModels.LoadProfiles(feedback); }
    int SaveProfiles(KxFeedback& feedback) { return m_subModels.SaveProfiles(feedback); }
    int LoadObjects3D(KxFeedback& feedback) { return m_subModels.LoadObjects3D(feedback); }
    int SaveObjects3D(KxFeedback& feedback) { return m_subModels.SaveObjects3D(feedback); }
    int LoadNetwork(KxFeedback& feedback) { return m_subModels.LoadNetwork(feedback); }
    int SaveNetwork(KxFeedback& feedback) { return m_subModels.SaveNetwork(feedback); }
    QString GetRefSysName() const { return m_subModels.GetRefSysName(); }
    int LoadBackScene(const QString& path, KxFeedback& progress) { return m_subModels.LoadBackScene(path, progress); }
    static int ReadBackScenes(const QString& path, KxFeedback& progress, KxCoorSubModels::Scenes& scenes,
                              KxCoreServices& services)
    {
        return KxCoorSubModels::ReadBackScenes(path, progress, scenes, services);
    }
    int LoadBackScene(KxCoorSubModels::Scenes& scenes, KxFeedback& feedback)
    {
        return m_subModels.LoadBackScene(scenes, feedback);
    }
    int SaveBackScene(const QString& path, KxFeedback* progress, int archive)
    {
        return m_subModels.SaveBackScene(path, progress, archive);
    }
    int RemoveScene() { return m_subModels.RemoveScene(); }
    int HasBackSceneImages() const { return m_subModels.HasBackSceneImages(); }
    int UndoBackScenes(int undo) { return m_subModels.UndoBackScenes(undo); }
    void StartTask(unsigned commandId) { m_subModels.StartTask(commandId); }
    void EndTask(unsigned commandId) { m_subModels.EndTask(commandId); }
    /// The interactive load of back scenes by the drawing document, which installs it: the loaded sheets in
    /// world coordinates, empty when nothing was loaded.
    using BackSceneLoader = KxCoorSubModels::Scenes (*)(KxCoorBase& base, KxFeedback& feedback);
    static void SetBackSceneLoader(BackSceneLoader loader);

    // ---- Sub-models and back scenes of the project's face and the dialogs (KxCoorBaseSubModels.cpp) ---------

    /// Adds a point as AddNewPoint does and connects it into the terrain model, both in one undo group with
    /// undo; the points are refreshed. 0 without terrain model or when the point was not added or not connected.
    int AddPointToDtm(char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO& info,
                      int undo, KxFeedback& feedback) override;
    /// The point list of the selected points (markedOnly) or of all, asked through the list dialog (ask) or at
    /// once with the standard template, under the project's name and the reference system's name.
    void ListPoints(int markedOnly, int ask);

    std::vector<std::unique_ptr<KxDrawSheet>>& GetBackScene() { return m_BackScenes; }
    std::int64_t GetBackSceneCount() const { return static_cast<std::int64_t>(m_BackScenes.size()); }
    void SetBackSceneModified(int modified) { m_bBackSceneModified = modified; }
    /// The view dialog of the back scenes (shown, own colours, colour, drawing order); 1 when it ended with OK, 0
    /// without back scenes.
    int SetBackSceneColors();
    /// The management dialog of the back scenes (names, view values, loading, reloading and removing them); 1
    /// when it ended with OK.
    int ManageBackScene();
    void SetFromProVI(int fromProVI) { m_bFromProVI = fromProVI; }
    int IsFromProVI() const { return m_bFromProVI; }

    // ---- Geodetic tasks, the second project, equal points (the owned part m_geoTasks, KxCoorGeoTasks) ------

    using OpenProjectsLister = KxCoorGeoTasks::OpenProjectsLister;
    static void SetOpenProjectsLister(OpenProjectsLister lister) { KxCoorGeoTasks::SetOpenProjectsLister(lister); }
    static std::vector<KxCoorBase*> GetOpenProjects() { return KxCoorGeoTasks::GetOpenProjects(); }
    int NeedSecondDatabase(int kind, KxFeedback& feedback) { return m_geoTasks.NeedSecondDatabase(kind, feedback); }
    int ComparePoints(int undo, KxFeedback& feedback) { return m_geoTasks.ComparePoints(undo, feedback); }
    int ListEqualNames(KxFeedback& feedback) { return m_geoTasks.ListEqualNames(feedback); }
    int ListEqualPos(KxFeedback& feedback) { return m_geoTasks.ListEqualPos(feedback); }
    int LoadPolar(KxFeedback& feedback) { return m_geoTasks.LoadPolar(feedback); }
    int LoadGps(KxFeedback& feedback) { return m_geoTasks.LoadGps(feedback); }
    int LoadRawData(KxFeedback& feedback) { return m_geoTasks.LoadRawData(feedback); }
    int LoadNivData(KxFeedback& feedback) { return m_geoTasks.LoadNivData(feedback); }
    int SaveRawDataToNxo(KxFeedback& feedback) { return m_geoTasks.SaveRawDataToNxo(feedback); }
    int SaveNivDataToNxo(KxFeedback& feedback) { return m_geoTasks.SaveNivDataToNxo(feedback); }
    int SavePolar(KxFeedback& feedback) { return m_geoTasks.SavePolar(feedback); }
    int SaveGps(KxFeedback& feedback) { return m_geoTasks.SaveGps(feedback); }
    int NeedUnitedStations(KxFeedback& feedback) { return m_geoTasks.NeedUnitedStations(feedback); }
    std::int64_t GetVectorCount() { return m_geoTasks.GetVectorCount(); }
    int TransDxfFile(int byParameters, KxFeedback& feedback) { return m_geoTasks.TransDxfFile(byParameters, feedback); }
    int TransPointFile(int byParameters, KxFeedback& feedback)
    {
        return m_geoTasks.TransPointFile(byParameters, feedback);
    }

    // ---- Reference system and point names (the KxProject part; the rest in KxCoorDatumChange) ----------

    QString GetReferenceSystem(QString& geoid) const override;
    KxDatum* GetDatum() const override { return GetDatumPtr(); }

    // ---- Reference system and its change (the owned part m_datumChange, KxCoorDatumChange) -------------

    KxDatum* GetDatum(int create) { return m_datumChange.GetDatum(create); }
    KxDatum* GetDatum(int create, const QString& key, const QPoint* position, KxFeedback& feedback)
    {
        return m_datumChange.GetDatum(create, key, position, feedback);
    }
    // The two that hand a reference system over are forwarded in KxCoorBase.cpp, where the system is complete.
    std::unique_ptr<KxDatum> SetDatum(std::unique_ptr<KxDatum> datum);
    std::unique_ptr<KxDatum> TransDatum(std::unique_ptr<KxDatum> target, int undo);
    int TransDatum(int zone, int undo, KxFeedback& feedback) { return m_datumChange.TransDatum(zone, undo, feedback); }
    void ReplayDatumChange(KxDatumChangeRecord& change, int undo) { m_datumChange.ReplayDatumChange(change, undo); }
    int NeedDatum(int kind, KxFeedback& feedback) { return m_datumChange.NeedDatum(kind, feedback); }
    int SetDatum(const QString& key, const QPoint* position, KxFeedback& feedback)
    {
        return m_datumChange.SetDatum(key, position, feedback);
    }
    int QueryDatum(const QString& key, const QPoint* position, unsigned pageFlags, unsigned initialPage,
                   KxFeedback& feedback)
    {
        return m_datumChange.QueryDatum(key, position, pageFlags, initialPage, feedback);
    }

    /// 1 when the point names are unique or were made unique (question 11370); 0 when the task must not run.
    int NeedUniquePointNames(KxFeedback& feedback) override;

    // ---- New points of the task dialogs (the project's face) ------------------------------------------------

    std::int64_t AddTaskPoint(const QString& name, const KxPoint3D& point, std::uint32_t validity,
                              const tag_OBJINFO& info, int* mode, KxFeedback& feedback) override;
    /// The points added as AddNewPoint adds each (with their undo records, each activated in turn) under one
    /// release of the edit lock.
    std::size_t AddTaskPoints(const std::vector<TaskPoint>& points, int* mode, KxFeedback& feedback) override;
    /// The points found again in the batch's own runs of their names, without a look-up in the store afterwards.
    std::size_t AddTaskPointsFound(const std::vector<TaskPoint>& points, int* mode, KxFeedback& feedback,
                                   std::vector<std::int64_t>& found) override;
    std::size_t AddLookedUpTaskPoints(const std::vector<TaskPoint>& points, const std::vector<bool>& fresh, int* mode,
                                      KxFeedback& feedback) override;
    int SetTaskPointHeight(std::int64_t index, double height, KxFeedback& feedback) override;
    int SetTaskPointCoordinates(std::int64_t index, const KxPoint3D& point, std::uint32_t validity,
                                KxFeedback& feedback) override;
    int SetTaskPointPlace(std::int64_t index, double x, double y, std::uint32_t validity,
                          KxFeedback& feedback) override;
    int QueryReductions(const QPoint* position, KxFeedback& feedback) override;
    int QueryPointType(const QString& name, tag_OBJINFO& info, KxFeedback& feedback) override;
    int TransformTaskPoints(const double params[8], KxFeedback& feedback) override;
    int TransformTaskPointsSpatial(const double params[12], KxFeedback& feedback) override;
    int CheckTaskArcs(const double* params, int paramCount, const std::vector<std::int64_t>* points,
                      KxFeedback& feedback) override;
    int TransformTaskPointList(const double* params, int paramCount, const std::vector<std::int64_t>* points,
                               const std::vector<double>& east, const std::vector<double>& north, int arcsAsked,
                               KxFeedback& feedback) override;
    int CorrectTaskPoints(const std::vector<double>& east, const std::vector<double>& north,
                          KxFeedback& feedback) override;
    int CorrectZvalues(const std::int64_t* points, const double* corrections, std::int64_t count, int apply,
                       int undo) override;
    int RemoveTaskPointValues(const std::vector<std::int64_t>& points, int heights) override
    {
        return m_bulkChanges.RemoveTaskPointValues(points, heights);
    }
    std::int64_t AddTaskPolyline(const std::int64_t* points, std::int64_t count, const tag_OBJINFO& info) override;
    std::int64_t AddNamedTaskPolyline(const QString& name, const std::int64_t* points, std::int64_t count,
                                      const tag_OBJINFO& info) override;
    std::int64_t AddTaskPolylineEntries(const QString& name, const std::vector<std::int64_t>& entries,
                                        const std::vector<double>& radii, const tag_OBJINFO& info) override;
    int DeleteTaskPolyline(std::int64_t line) override;
    int ReplaceTaskPolyline(std::int64_t line, const std::vector<std::int64_t>& entries,
                            const std::vector<double>& radii) override;
    int DeleteTaskPoint(std::int64_t index, KxFeedback& feedback) override;
    std::unique_ptr<KxParallelSource> MakeParallelSource() override;
    QString ProposeLineName() override { return GetLineNextName(0); }
    int CheckLineName(const QString& name, KxFeedback& feedback) const override;
    int SetTaskPointAttribute(std::int64_t index, int position, const QString& value) override;
    KxCoorFacade* MakeFacade(KxCoorFacadeKind kind) override { return FacadeOf(kind, 1); }

    // ---- Project file, parameters, lock and hand-over archive (the owned part m_projectFile, KxCoorProjectFile) ----

    static constexpr int kDataKinds = KxCoorProjectFile::kDataKinds;
    int LockCPFile(int lock, const QString& path, KxFeedback& feedback)
    {
        return m_projectFile.LockCPFile(lock, path, feedback);
    }
    int ClearReadOnly(const QString& path, KxFeedback& feedback) { return m_projectFile.ClearReadOnly(path, feedback); }
    QString GetCpFilePath() const { return m_projectFile.GetCpFilePath(); }
    int CreateArchive(const QString& archivePath, const QString& tempFolder, std::vector<QString> files,
                      const std::vector<std::unique_ptr<KxDrawSheet>>& backScenes, KxFeedback& feedback)
    {
        return m_projectFile.CreateArchive(archivePath, tempFolder, std::move(files), backScenes, feedback);
    }
    static int UnzipArchive(const QString& archivePath, int direct, int* changedNames, KxFeedback& feedback)
    {
        return KxCoorProjectFile::UnzipArchive(archivePath, direct, changedNames, feedback);
    }
    int LoadDatabase(const QString& path, int report, KxFeedback& feedback)
    {
        return m_projectFile.LoadDatabase(path, report, feedback);
    }
    virtual int SaveDatabase(const QString& path, const QString& headerName, int notify, int archive,
                             KxFeedback& feedback)
    {
        return m_projectFile.SaveDatabase(path, headerName, notify, archive, feedback);
    }
    int SaveAttributes(const QString& path, KxFeedback& feedback)
    {
        return m_projectFile.SaveAttributes(path, feedback);
    }
    QString GetProjectPath() const { return m_projectFile.GetProjectPath(); }
    int IsProtectedKind(int kind) const { return m_projectFile.IsProtectedKind(kind); }
    void SetFileOps(KxProjectFileOps* ops) { m_projectFile.SetFileOps(ops); }
    void SetArchiveProgress(KxZipProgress* progress) { m_projectFile.SetArchiveProgress(progress); }
    /// Copies points of another project (kind 0 its active point, 1 its selected ones; all when it lists none),
    /// transformed by eight parameters when given (its control points shared with this project are not copied)
    /// and corrected by the blocks (east, north, height; each n point indices followed by n corrections in m as
    /// doubles, any may be null). One undo group with undo, else the undo memory is cleared. 1 when a point was
    /// added (KxCoorBaseProjectPoints.cpp).
    int LoadDatabase(KxCoorBase* source, int kind, const double* parameters, const std::int64_t* const corrections[3],
                     int undo, KxFeedback& feedback);

protected:
    // The steps of the project file a database of its own may replace (KxCoorProjectFile).
    virtual int SaveViewParameters(KxFile* file, QString* text) { return m_projectFile.SaveViewParameters(file, text); }
    virtual int LoadViewParameters(KxFile& file) { return m_projectFile.LoadViewParameters(file); }
    virtual int LoadDataKind(int kind, const QString& path, KxFeedback& feedback)
    {
        return m_projectFile.LoadDataKind(kind, path, feedback);
    }
    virtual int SaveDataKind(int kind, const QString& path, KxFeedback& feedback)
    {
        return m_projectFile.SaveDataKind(kind, path, feedback);
    }
    virtual int HasDataOfKind(int kind) { return m_projectFile.HasDataOfKind(kind); }
    /// The view string of the project file ("VIEW="), and applying one (KxCoorDisplay).
    virtual QString GetViewParameters() { return m_display.GetViewParameters(); }
    virtual void SetViewParameters(const QString& view) { m_display.SetViewParameters(view); }

    /// The output pass; it sets the clip rectangles of the store.
    KxCoorOutputPass m_output;
    // The owned parts, each after the parts it uses.
    KxCoorObjTypes m_objTypes;
    KxCoorProjectUndo m_projectUndo;
    KxCoorDisplay m_display;
    KxCoorSubModels m_subModels;
    KxCoorPointAccess m_pointAccess;
    KxCoorSelection m_selection;
    KxCoorLineTable m_lineTable;
    KxCoorPointEdits m_pointEdits;
    KxCoorGeoTasks m_geoTasks;
    KxCoorDatumChange m_datumChange;
    KxCoorBulkChanges m_bulkChanges;
    KxCoorPointFiles m_pointFiles;
    KxCoorLineFiles m_lineFiles;
    KxCoorProjectFile m_projectFile;
    KxCoorClipboard m_clipboard;

private:
    /// The batch of AddLookedUpTaskPoints (KxCoorBaseTaskPoints.cpp).
    struct LookedUpBatch;
    /// AddLookedUpTaskPoints, and with `found` AddTaskPointsFound's answers.
    std::size_t AddTaskPointRun(const std::vector<TaskPoint>& points, const std::vector<bool>& fresh, int* mode,
                                KxFeedback& feedback, std::vector<std::int64_t>* found);

    bool ProjectParametersChanged();
    QString ActivePointDetail() const;
    const KxCoorFacade* ActiveFacade() const;
    /// The calls the point and line files make into the database.
    KxCoorFileCalls FileCalls();
    /// What the clipboard reads of another open project it pastes from.
    static KxCoorClipboard::Source ClipboardSource(KxCoorBase& source);
    /// The interactive back-scene load through the installed loader; empty without one.
    KxCoorSubModels::Scenes LoadScenes(KxFeedback& feedback);
    /// Replaces the point by the record as the task's own edit (the edit lock released meanwhile); 1 when done.
    int ReplaceTaskItem(std::int64_t index, std::unique_ptr<tagPTITEM> item, KxFeedback& feedback);

public:
    // ---- Object type of a task's line (the project's face, KxCoorBaseLineType.cpp) ----------------------------
    int QueryLineType(const QString& name, tag_OBJINFO& info, KxFeedback& feedback) override;

    // ---- Point files (the owned part m_pointFiles, KxCoorPointFiles) ---------------------------------

    int LoadCoorFile(const QString& path, unsigned type, unsigned mode, int wgs, std::int64_t* count, int list,
                     KxCoorLine* line, int inside, int heightRange, KxFeedback& feedback)
    {
        return m_pointFiles.LoadCoorFile(path, type, mode, wgs, count, list, line, inside, heightRange, feedback);
    }
    int SaveCoorFile(const QString& path, unsigned type, int merge, int selectedOnly, unsigned mode, int wgs,
                     KxFeedback& feedback)
    {
        return m_pointFiles.SaveCoorFile(path, type, merge, selectedOnly, mode, wgs, feedback);
    }
    static std::uint32_t TransPointLoad(unsigned mode, const KxDatum* datum, std::uint32_t validity, double* x,
                                        double* y, double* z, int wgs, int keepHeight, int useHeight,
                                        unsigned* messageId)
    {
        return KxPointTransfer::TransPointLoad(mode, datum, validity, x, y, z, wgs, keepHeight, useHeight, messageId);
    }
    static std::uint32_t TransPointSave(unsigned mode, const KxDatum* datum, std::uint32_t validity, double* x,
                                        double* y, double* z, int wgs, int keepHeight, int useHeight)
    {
        return KxPointTransfer::TransPointSave(mode, datum, validity, x, y, z, wgs, keepHeight, useHeight);
    }
    static QString GetProjPath() { return KxCoorPointFiles::GetProjPath(); }
    QString GetOwnPath() const { return m_pointFiles.GetOwnPath(); }
    static void ReplaceLocalLinks(tag_OBJINFO* info, const QString& from, const QString& to, KxCoreServices& services)
    {
        KxLocalLinks::ReplaceLocalLinks(info, from, to, services);
    }
    static QString ReplaceLocalLink(const QString& link, const QString& from, const QString& to,
                                    KxCoreServices& services)
    {
        return KxLocalLinks::ReplaceLocalLink(link, from, to, services);
    }
    int LoadWgsCorFile(int wgs, KxFeedback& feedback) { return m_pointFiles.LoadWgsCorFile(wgs, feedback); }
    int SaveWgsCorFile(int wgs, KxFeedback& feedback) { return m_pointFiles.SaveWgsCorFile(wgs, feedback); }

    // ---- Line and vertex files (the owned part m_lineFiles, KxCoorLineFiles) --------------------------

    int LoadLineFile(const QString& path, unsigned type, KxFeedback* progress, KxFeedback& feedback)
    {
        return m_lineFiles.LoadLineFile(path, type, progress, feedback);
    }
    int SaveLineFile(const QString& path, unsigned type, int openMode, int selectedLines, int selectedPoints,
                     int transMode, int wgs, KxFeedback* progress, KxFeedback& feedback)
    {
        return m_lineFiles.SaveLineFile(path, type, openMode, selectedLines, selectedPoints, transMode, wgs, progress,
                                        feedback);
    }
    int LoadVertexFile(const QString& path, unsigned type, KxFeedback& feedback)
    {
        return m_lineFiles.LoadVertexFile(path, type, feedback);
    }
    int LoadVertexRadii(KxUIntArray& markers) { return m_lineFiles.LoadVertexRadii(markers); }
    int SaveVertexFile(const QString& path, unsigned type, int openMode, int selectedOnly, KxFeedback& feedback)
    {
        return m_lineFiles.SaveVertexFile(path, type, openMode, selectedOnly, feedback);
    }

    // ---- Bulk point changes (the owned part m_bulkChanges, KxCoorBulkChanges) -------------------------

    int ExchangeCoords(int code, const std::int64_t* points, std::int64_t count, int undo, KxFeedback& feedback)
    {
        return m_bulkChanges.ExchangeCoords(code, points, count, undo, feedback);
    }
    int TransCoords(const double params[8], const std::int64_t* points, std::int64_t count, int forward, int undo,
                    KxFeedback& feedback)
    {
        return m_bulkChanges.TransCoords(params, points, count, forward, undo, feedback);
    }
    int TransSpatial(const double params[12], const std::int64_t* points, std::int64_t count, int forward, int undo,
                     KxFeedback& feedback)
    {
        return m_bulkChanges.TransSpatial(params, points, count, forward, undo, feedback);
    }
    std::int64_t ApplyTransformation(const KxTransformation& transformation, const std::int64_t* points,
                                     std::int64_t count, int spatial)
    {
        return m_bulkChanges.ApplyTransformation(transformation, points, count, spatial);
    }
    int Trans2Point(KxFeedback& feedback) { return m_bulkChanges.Trans2Point(feedback); }
    void CareOfBigShift(int ask, KxFeedback& feedback) { m_bulkChanges.CareOfBigShift(ask, feedback); }
    void CorrectValues(int axis, const std::int64_t* points, const double* corrections, std::int64_t count, int apply,
                       int undo)
    {
        m_bulkChanges.CorrectValues(axis, points, corrections, count, apply, undo);
    }
    int SetPointInfo(const std::vector<std::int64_t>& points, const tag_OBJINFO& info, int undo)
    {
        return m_bulkChanges.SetPointInfo(points, info, undo);
    }
    int SetPointInfo(tag_OBJINFO* block, std::int64_t n, int apply, int undo)
    {
        return m_bulkChanges.SetPointInfo(block, n, apply, undo);
    }
    int ShiftNames(std::int64_t high, std::int64_t low, const std::vector<std::int64_t>& points, int list, int undo)
    {
        return m_bulkChanges.ShiftNames(high, low, points, list, undo);
    }
    int SetNames(const std::vector<std::int64_t>& points, const QStringList& names, int undo)
    {
        return m_bulkChanges.SetNames(points, names, undo);
    }
    int SetNames(const std::uint64_t* block, std::int64_t n, int apply)
    {
        return m_bulkChanges.SetNames(block, n, apply);
    }
    int PurgeEqualNames(int undo, KxFeedback& feedback) { return m_bulkChanges.PurgeEqualNames(undo, feedback); }
    int SquareNames(const QStringList& squares, const std::vector<std::int64_t>& first,
                    const std::vector<std::int64_t>& last, int choice, int list, int undo)
    {
        return m_bulkChanges.SquareNames(squares, first, last, choice, list, undo);
    }
    int SquareNames(std::uint64_t* block, std::int64_t n, std::int64_t d, int list, int apply)
    {
        return m_bulkChanges.SquareNames(block, n, d, list, apply);
    }
    int RemovePosition(int choice, int undo) { return m_bulkChanges.RemovePosition(choice, undo); }
    int ValidatePosition(int choice, int undo) { return m_bulkChanges.ValidatePosition(choice, undo); }
    int RemoveElevation(int choice, int undo) { return m_bulkChanges.RemoveElevation(choice, undo); }
    int ValidateElevation(int choice, int undo) { return m_bulkChanges.ValidateElevation(choice, undo); }
    int RemoveZ0(int choice, int undo, KxFeedback& feedback) { return m_bulkChanges.RemoveZ0(choice, undo, feedback); }
    int SetElevation(int choice, double height, int undo) { return m_bulkChanges.SetElevation(choice, height, undo); }
    int ReplaceObjInfo(const std::vector<std::int64_t>& points, const std::vector<std::int64_t>& lines,
                       const std::vector<tag_OBJINFO>& infos, int undo)
    {
        return m_bulkChanges.ReplaceObjInfo(points, lines, infos, undo);
    }
    int ReplaceObjInfo(tag_OBJINFO* block, std::int64_t a, int apply, int undo)
    {
        return m_bulkChanges.ReplaceObjInfo(block, a, apply, undo);
    }

    // ---- Clipboard (the owned part m_clipboard, KxCoorClipboard) ---------------------------------------

    int GetCopyType(int kind) const { return m_clipboard.GetCopyType(kind); }
    void Copy(int kind) { m_clipboard.Copy(kind); }
    QString GetPointsClipboardText(int kind) const { return m_clipboard.GetPointsClipboardText(kind); }
    int CopyPointsToClipboard(int kind) { return m_clipboard.CopyPointsToClipboard(kind); }
    int CopyPtrToClipboard(int kind) { return m_clipboard.CopyPtrToClipboard(kind); }
    QString GetPtrsClipboardText(const std::vector<std::pair<int, const void*>>& items) const
    {
        return m_clipboard.GetPtrsClipboardText(items);
    }
    static int GetClipboardFormatType(const QString& text) { return KxCoorClipboard::GetClipboardFormatType(text); }
    int CanPaste() const { return m_clipboard.CanPaste(); }
    unsigned Paste(KxFeedback& feedback) { return m_clipboard.Paste(feedback); }
    unsigned PasteText(const QString& text, KxFeedback& feedback) { return m_clipboard.PasteText(text, feedback); }
    int PastePointsFromClipboard(const QString& text, KxFeedback& feedback)
    {
        return m_clipboard.PastePointsFromClipboard(text, feedback);
    }
    int PastePtrFromClipboard(KxCoorBase* source, const void* item, int kind, KxFeedback& feedback)
    {
        return m_clipboard.PastePtrFromClipboard(source, item, kind, feedback);
    }
    unsigned PastePlanData(const QByteArray& block, KxFeedback& feedback)
    {
        return m_clipboard.PastePlanData(block, feedback);
    }
    QString GetDuplicateName() const { return m_clipboard.GetDuplicateName(); }
    unsigned Duplicate(const QString& newName, KxFeedback& feedback)
    {
        return m_clipboard.Duplicate(newName, feedback);
    }

    // ---- Point files of the project's face (KxCoorBasePoints.cpp) ------------------------------------
    KxDatum* GetOrMakeDatum() override { return GetDatum(1); }
    QString ProposePointFileName(const QString& name) const override { return ProposeFileName(name); }
    int LoadPointFile(const QString& path, unsigned type, unsigned kind, int wgs, int list,
                      KxFeedback& feedback) override;
    int SavePointFile(const QString& path, unsigned type, int merge, int selectedOnly, unsigned kind, int wgs,
                      KxFeedback& feedback) override;

    // ---- Polylines for the line tasks of the geodetic part (the project's face, KxCoorBaseLineTasks.cpp) ---------
    std::int64_t GetActiveLineIndex() const override;
    void ActivateLineAt(std::int64_t line) override;
    std::int64_t FindNearestLine(double x, double y, double tolerance) override;
    QString GetLineCode(std::int64_t line) const override;
    int CalculateLineLength(std::int64_t line, double lengths[2], int* is3D, int reduce, int list, int stationed,
                            double start) override;
    void DrawLine(kxw::DC* dc, std::int64_t line, double sx, double x0, double sy, double ytop) override;
    int CanReduceObs() const override;
    int QueryDatumPages(const QPoint* position, unsigned pages, unsigned first, KxFeedback& feedback) override;

    // ---- Parameters of the curved terrain surface (KxCoorBaseDtmForm.cpp) --------------------------------------
    /// The contour option sheet of type 0 through the feedback's decision (KxDtmFormDecision).
    int GetDtmFormParams(double params[8], const QPoint* position, KxFeedback& feedback) override;
};
