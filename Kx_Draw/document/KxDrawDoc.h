#pragma once
// KxDrawDoc: the document of the plan window, the one drawing document of the program. It owns the ordered list
// of sheets, the drawing settings shared by its views and sheets, the profile pool of its profile plans and the
// lock of its backup file. The application keeps one pointer to it (KxDrawApp::SetDrawDoc / GetDrawDoc).
//
// The sheet list is how computations put their results into drawings: StartSheet (or StartPage), draw with the
// element primitives of the returned sheet, EndSheet, then SetSheetSelection and SetSheetIndex.
//
// The pending sheet is the one being filled: a new sheet not yet in the list (owned here until it is added or
// discarded) or a sheet of the list being filled again. GetSheetCount and GetSheet add it to the list first.
// The current index may lie outside the list (an empty list has index 0): every reader checks it.
//
// Hints to the views: 1 a sheet was added to the list, 4 contents or settings changed, redraw everything.
//
// Every change of the sheet list or of a listed sheet bumps a change counter; the backup compares it with the
// value it wrote last, so that sheets without undo memory (made by computations, loaded, refilled) are backed up.
//
// No user interface here: the document reaches the views, the sheet list and the application through
// KxDrawDocViewLink, which the user interface installs. Opening a file as the document, loading and saving
// through the dialogs, the question before closing, "Neuer Plan" and the commands with their map are the plan
// window's document's (document/ui/KxPlanDocument, which the document template makes); KxDrawDocViews finds the
// frame and the views of a document.
// UI thread only.

#include "document/KxDrawBackupFile.h"
#include "files/KxFile.h"
#include "framework/KxDocument.h"
#include "platform/KxCmdTarget.h"
#include "platform/KxMessageMap.h"
#include "sheet/KxDrawFileRecords.h"
#include "sheet/KxSheetPeepholeLink.h"
#include "utilities/KxFeedback.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class KxDocView;
class KxDrawApp;
class KxDrawBase;
class KxDrawData;
class KxDrawSheet;
struct KxDrawDxfChoices;
struct KxDxfLoadOptions;
struct KxNASFeatureLists;
struct KxNASImportTables;
struct KxNASMapSummary;
struct KxNASMapRequest;
class KxCoreServices;
class KxIntArray;
class KxLayers;
class KxLineTypes;
class KxPatterns;
class KxCoorBase;
class KxObjectType;
class KxPeephole;
class KxProfile;
class KxProfilePool;
class KxProfileSet;
class KxProfiles;
class KxRect;
class KxReports;
class KxSCS;
class KxSymbols;
class KxUIntArray;
struct KxProfileSetRequest;
struct tagPROFBAND;
struct tag_OBJINFO;

class KxDrawDoc : public KxDocument, public kxw::CmdTarget, public KxSheetPeepholeLink
{
    friend class KxPlanDocument;

public:
    /// View hints.
    static constexpr long kHintSheetAdded = 1;
    static constexpr long kHintRedraw = 4;

    /// A document of the program whose services are given: its layer table and settings, its report writer.
    explicit KxDrawDoc(KxCoreServices& services);
    ~KxDrawDoc() override;

    // ---- Life ---------------------------------------------------------------------------------------------------

    /// The title is always "Planausgabe"; the argument is ignored.
    void SetTitle(const QString& title) override;
    /// Frees the profile pool's sets and parameters and the sheet table (current index 0), shows no sheet in the
    /// plan view and the overview, and removes the temporary layers of the application's layer table.
    void DeleteContents() override;
    int OnNewDocument() override;

    // ---- Access -------------------------------------------------------------------------------------------------

    /// The program's services the document was made with; its sheets and drawing settings are handed them.
    KxCoreServices& Services() const { return m_services; }
    /// The drawing settings, made with default values on the first call; never null.
    KxDrawData* GetData();
    // The frame of the plan view and the first view of each class: KxDrawDocViews (document/ui).

    /// Adds the pending sheet; the number of sheets (type < 0) or of sheets of that type.
    int GetSheetCount(int type = -1);
    /// Adds the pending sheet; the sheet at index (< 0: the current one), null outside the list.
    KxDrawSheet* GetSheet(int index = -1);
    int GetSheetIndex() const { return m_nCurSheet; }
    /// The index of the sheet in the list, -1 when absent.
    int GetSheetIndex(const KxDrawSheet* sheet) const;
    /// The index of the first sheet that shows the profile set, -1 when none does.
    int GetSheetIndex(const KxProfileSet* set) const;
    /// The name of an existing sheet (empty outside the list).
    QString GetSheetName(int index);
    /// The type of the sheet; 0 when there is no such sheet.
    unsigned GetSheetType(int index);
    /// The size of the sheet in centimetres (0 outside the list); 1.
    int GetSheetExtension(double* width, double* height, int index);
    /// out[0] horizontal, out[1] vertical scale; both 0 when there is no such sheet.
    void GetSheetScale(double* out, int index);
    /// The six transformation parameters, then width and height each less one millionth; all 0 without sheet.
    void GetSheetTransParams(double* out, int index);
    /// The number of sheets marked changed.
    int GetSheetModifiedCount() const;
    /// The number of sheets whose undo memory can undo.
    int GetSheetsCanUndo() const;
    std::int64_t GetSelectedElementCount(int flag) const;
    std::int64_t GetSelectedElementTypeCount(unsigned type) const;
    void InvalidateSheetMinMax();
    void UpdateSelection();
    /// Tells all views but `except`; with hint 4 the overview's hold flag is cleared meanwhile, so that it redraws.
    void UpdateAllViews(KxDocView* except, long hint, void* hintObject = nullptr);

    // ---- Building sheets ----------------------------------------------------------------------------------------

    /// params: x0, y0, a, b, c, d, width, height. index -1 makes a new sheet (current once it is added), else the
    /// sheet at index is filled again. A site plan without name is called "Plan (1 : n)". The pending sheet, null
    /// on failure.
    KxDrawSheet* StartSheet(const double* params, int modified, unsigned type, const QString& name, int index);
    /// A new A4 portrait list page (type 3) with its head on `layer`: a line, the title and with page > 0 the page
    /// number. area receives the free rectangle. Null on failure.
    KxDrawSheet* StartPage(const QString& title, const QString& layer, KxRect* area, int page);
    /// Closes the pending sheet and adds it when it has elements; neither changes the current index nor redraws.
    void EndSheet();
    /// A new empty sheet of type 5 (a profile layout) with the parameters and name, added to the list even
    /// without elements; null on failure (KxDrawDocLayoutSheet.cpp).
    KxDrawSheet* StartLayoutSheet(const double* params, const QString& name);
    // The command "Neuer Plan" is the plan window's document's (KxPlanDocument::CreateNewSheet).

    // ---- DXF import (KxDrawDocDxf.cpp) ---------------------------------------------------------------------------

    /// A new site plan of the placement (x0, y0, a, b, c, d, width, height as StartSheet takes them) named `name`,
    /// with the drawing data `data` (null: none, a back scene) and the layers `layers` (null: those of the data),
    /// into which the DXF file is read (KxDrawBase::LoadDXFFile) in world coordinates and then turned into plan
    /// coordinates. Null when the file cannot be read or the user stopped; `warnings` (may be null) gets the
    /// number of warnings the import wrote.
    static std::unique_ptr<KxDrawSheet> ReadDXFSheet(const QString& path, const QString& name,
                                                     const double placement[8], const KxDxfLoadOptions& options,
                                                     KxDrawData* data, KxLayers* layers, KxFeedback& feedback,
                                                     std::int64_t* warnings);
    /// Appends a finished sheet to the list and makes it the current one.
    KxDrawSheet* AddLoadedSheet(std::unique_ptr<KxDrawSheet> sheet);

    // ---- NAS import (KxDrawDocNAS.cpp; the dialog's road in ui/KxDrawDocNASLoad.cpp) ---------------------------

    /// Checks and pre-scans each NAS file (with texts) and maps the features of all of them into `lists` and
    /// `summary` as `request` asks (function names from NASFunctions.DAT in `dataFolder`); `defaultCrs` gets the
    /// system the files mark as standard. 0 when a file is
    /// refused, the user stopped, the markup is broken (message 7535 with the file and the error) or no reference
    /// system holds anything; the lists then keep what was made.
    static int ReadNASFiles(const QStringList& paths, KxNASFeatureLists& lists, KxNASMapSummary& summary,
                            QString& defaultCrs, const KxNASMapRequest& request, const QString& dataFolder,
                            KxFeedback& feedback);
    /// The NAS import of drawings: reads the files, runs the import dialog (sheet index -1 a new plan, else that
    /// sheet of the document), adds a new plan or marks the existing one changed, fits its area to its elements and
    /// makes it the current sheet. 1 when the dialog imported.
    int LoadNASFile(const QStringList& paths, int sheetIndex);
    /// Draws the features of `system` of each file with the tables into `existing` (a sheet of a document), or
    /// without one into a new site plan of the placement named `planName` with the drawing data `data` (handed back
    /// in *created), in world coordinates, then closes it and turns it back into plan coordinates; *result is the
    /// sheet drawn into. New object types go to `scope`. The import's result (0 done, positive with warnings); -1
    /// when it failed or the user stopped, a plan made for it then dropped and *result null.
    static int LoadNASFile(const QString& planName, const double placement[8], KxDrawSheet* existing,
                           KxDrawData* data, const QString& system, int scope, const KxNASImportTables& tables,
                           const QStringList& paths, KxNASFeatureLists& features, KxFeedback& feedback,
                           std::unique_ptr<KxDrawSheet>* created, KxDrawSheet** result);

    // ---- DXF export (KxDrawDocSaveDxf.cpp) -----------------------------------------------------------------------

    /// Writes the sheets (plan sheets and at most one plan frame, completed already) to `path` through the DXF
    /// writer with the export sheet's choices: version 0 R12, 1 2004, 2 2012; `handover` writes image names
    /// without their folder. The layer table holds the layers the elements lie on and, under the names the layer
    /// masks of the attributes make, the layers of the named symbols with their properties; with "Nur benutzte"
    /// symbol definitions only the symbols used (and those nested in them) become blocks. 1 when the file was
    /// written; the writer's messages go to `feedback`.
    static int SaveToDxf(KxCoreServices& services, KxFeedback& feedback, const QString& path,
                         const std::vector<KxDrawSheet*>& sheets, int version, int handover,
                         const KxDrawDxfChoices& choices);

    // ---- Sheet selection (the check marks of the sheet list) ---------------------------------------------------

    /// 0 without sheet list.
    int CountSelectedSheets() const;
    void SelectSheet(int index, int check);
    /// Sheets first <= index < end get `check`, every other sheet is unchecked.
    void SetSheetSelection(int first, int end, int check);
    /// All sheets in the order of the list's items (with `check`, every item checked); the count.
    int GetAllSheets(std::vector<KxDrawSheet*>* out, bool check);

    // ---- Current sheet and deletion ----------------------------------------------------------------------------

    /// Makes index current (< 0: the current index) without telling a view; null and no change outside the list.
    KxDrawSheet* SetSheet(int index);
    /// SetSheet with that sheet's index; a sheet not in the list leaves the current index.
    KxDrawSheet* SetSheet(KxDrawSheet* sheet);
    /// Shows the sheet at index in the views (with keepArea the world area of a zoomed cross section) and redraws.
    void SetSheetIndex(int index, int force, KxDocView* except, int keepArea);
    /// Deletes the sheet and the viewports that show it; tells no view. 1, 0 when the slot is empty.
    int DeleteSheet(int index);
    /// Deletes the sheets of the indices (taken sorted, once each, those of existing sheets only); all of them:
    /// DeleteAllSheets and -1; else the current index afterwards.
    int DeleteSheets(const KxIntArray& indices);
    /// The indices below count, ascending and each once.
    static KxIntArray SortedSheetIndices(const KxIntArray& indices, int count);
    void DeleteAllSheets();

    // ---- Viewports ------------------------------------------------------------------------------------------------

    /// 1 when a viewport of any sheet of the list shows the sheet.
    int PeepholeAtSheet(const KxDrawSheet* sheet) const;
    /// After the sheet's coordinates moved by (dx, dy) plan units, every viewport that shows it is shifted along
    /// (KxPeephole::ShiftTrans); the last two values are not used.
    void AdaptPeepholes(const KxDrawSheet* sheet, double dx, double dy, double, double) override;

    // ---- Style tables -------------------------------------------------------------------------------------------

    /// A temporary layer that had to be made again is told through `feedback`.
    void UpdateLayerPointers(KxLayers* layers, KxFeedback& feedback);
    void UpdateSymbolPointers(KxSymbols* symbols);
    void UpdateLineTypePointers(KxLineTypes* lineTypes);
    void UpdatePatternPointers(KxPatterns* patterns);
    void UpdateObjTypePointers();

    // ---- Profile pool -------------------------------------------------------------------------------------------

    /// The pool; with create made when missing, else null when there is none.
    KxProfilePool* GetProfilePool(bool create);
    /// 1 when the current sheet shows a connected cross-section plan (its set has an id and type 3): the profile
    /// construction bars are shown then.
    int IsProfileBar() const;

    // ---- Profile plans (KxDrawDocProfiles.cpp) --------------------------------------------------------------------
    // A profile plan is a sheet that shows a profile set of the pool. The profile editing dialogs hand the sheets
    // they work on; an edit over more than one sheet is one undo group on all of them.

    /// A new id for a run of profile plans; the next plan of an existing name asks again whether to reconnect.
    int GetID();
    /// The pool (made when missing) loads its layout parameters again on next use.
    void InitProfPar();
    /// The pool fills the set from the open projects; 0 without pool.
    int FillProfileSet(KxProfileSet* set);
    /// The sets shown on sheets follow a project's replacement of old by replacement; nothing without pool.
    void UpdateProfiles(KxProfile* old, KxProfile* replacement);
    /// 1 when a set of the pool contains the profile; 0 without pool.
    int HasProfile(const KxProfile* profile) const;
    /// Before a project's profiles go away (the pool may ask through feedback); 1 without pool, 0 on cancel.
    int DisconnectProfiles(const KxProfiles* profiles, KxFeedback& feedback);
    /// The first sheet of the list that shows the set; null.
    KxDrawSheet* GetProfileSheet(const KxProfileSet* set) const;

    /// A new set made by the pool (made when missing), with the layout (when request.layout is given, with the
    /// bands and object infos) and the title (when not empty); null when it cannot be made.
    KxProfileSet* InitProfile(const KxProfileSetRequest& request, const QString& title, tagPROFBAND** bands,
                              const tag_OBJINFO* points, const tag_OBJINFO* lines, const tag_OBJINFO* texts);
    /// InitProfile, then the pool adopts the set and StartProfile puts it onto a sheet; null on failure (the set
    /// is deleted then).
    KxProfileSet* DrawProfile(const KxProfileSetRequest& request, const QString& title, tagPROFBAND** bands,
                              const tag_OBJINFO* points, const tag_OBJINFO* lines, const tag_OBJINFO* texts,
                              KxFeedback& feedback);
    /// The same for a set made elsewhere (the document takes it); 0 for null or on failure (the set is deleted),
    /// 0 without change for a set the pool holds already.
    int DrawProfile(KxProfileSet* set, KxFeedback& feedback);
    /// Draws the set onto a new sheet, or onto the sheet of its plan name that shows no profile when the user
    /// chooses to reconnect (asked once per id); the sheet becomes current. 0 when it cannot be drawn.
    int StartProfile(KxProfileSet* set, KxFeedback& feedback);

    /// Identification of profile lines and points on the current sheet (KxDrawSheet's); null without one.
    KxProfile* IdentifyHorizon(int* code, int noPoints);
    KxProfile* IdentifyProfPt(KxUIntArray* points, int* code, int* extra, int all);
    KxProfile* IdentifyElling(int* code, int* extra, int noPoints);
    KxProfile* IdentifyProfileLine(int* code, int* extra, int noPoints);

    /// 1 when the current sheet shows a profile set.
    int IsProfile() const;
    /// 0 when a checked sheet (none checked: the current item's), or the current sheet, shows a set that holds
    /// its own copies of the profiles; else 1.
    int IsProfileOpen();
    /// 1 when the current sheet's set has a horizon above 0 (with a == 1 also horizon 0) or an Elling position
    /// above 0.
    int HasHZEP(int a) const;

    /// Edits over the sheets (stopping at the first that fails); those needing cross sections skip sheets of
    /// other sets, those with a point list skip sheets whose entry is null. Most bracket a summary report.
    /// Undoes (undo 1) or redoes (undo 0) the sheet's next step, also while a task locks the sheet for editing.
    static void StepProfileSheet(KxDrawSheet* sheet, int undo);
    /// AddProfPointLR: 1 when every sheet took the point, 0 when one refused (the others are undone).
    int AddProfPointLR(KxProfile* p1, int a1, int b1, const QString& n1, KxProfile* p2, int a2, int b2,
                       const QString& n2, int c1, int c2, int c3, int c4, int* values, double* numbers,
                       const QString& text, tag_OBJINFO* info, const std::vector<KxDrawSheet*>& sheets,
                       std::vector<void*>* points);
    void AddProfNew(KxCoorBase* project, int a, int b, double v1, double v2, int c, int d, KxProfile* profile, int e,
                    int f, const QString& name, const QString& text, tag_OBJINFO* info,
                    const std::vector<KxDrawSheet*>& sheets);
    void ReplaceProfPoint(KxProfile* profile, const QString& name, double v1, double v2, const QString& text,
                          tag_OBJINFO* info, const std::vector<KxDrawSheet*>& sheets);
    void CopyCoverShiftProf(KxProfile* profile, int a, int b, KxCoorBase* project, int c, int d, int e, double v1,
                            double v2, const QString& name, int f, const std::vector<KxDrawSheet*>& sheets);
    void AddProfBoundary(KxCoorBase* project, int a, double v, const QString& t1, const QString& t2,
                         tag_OBJINFO* info, const std::vector<KxDrawSheet*>& sheets, KxProfile* profile, int b, int c,
                         const QString& name);
    void AddProfStandard(KxProfile* profile, KxCoorBase* project, double v1, double v2, int a, int b,
                         tag_OBJINFO* info, int c, KxProfile* other, int d, const std::vector<KxDrawSheet*>& sheets,
                         std::vector<void*>* points);
    void AddProfIntersect(KxProfile* p1, int a1, int b1, double v1, int c1, KxProfile* p2, int a2, int b2, double v2,
                          const QString& name, int d1, int d2, int d3, double v3, int e1, int e2, const QString& text,
                          tag_OBJINFO* info, const std::vector<KxDrawSheet*>& sheets, int f1, int f2, int f3);
    void AddProfCircle(KxProfile* p1, int a1, int b1, KxProfile* p2, int a2, int b2, int c1, int c2, int c3,
                       int* values, double* numbers, tag_OBJINFO* info, int d1, int d2,
                       const std::vector<KxDrawSheet*>& sheets, std::vector<void*>* points);
    void RemoveProfilePoints(KxProfile* profile, int a, int b, const QString& name,
                             const std::vector<KxDrawSheet*>& sheets);
    /// Always 1.
    int RemoveProf(KxProfile* profile, int a, int b, const std::vector<KxDrawSheet*>& sheets);
    void ChangeProfObjType(KxProfile* profile, const std::vector<KxDrawSheet*>& sheets, KxCoorBase* project,
                           KxObjectType* type, int a, int b);
    void ConnectProfiles(KxProfile* p1, int a1, double v1, KxProfile* p2, int a2, double v2, int c,
                         KxCoorBase* project, int d, const std::vector<KxDrawSheet*>& sheets);
    void AddProfSCS(KxSCS* scs, double v1, double v2, int a, int b, KxProfile* profile, int c, int d,
                    const QString& name, int e, const std::vector<KxDrawSheet*>& sheets);
    /// On the current sheet only (no undo group, no report): 1 when the set's edit succeeded (the sheet's selection
    /// is cleared and the views redraw), else 0.
    int RemoveProfLine(KxProfile* profile, int a, int b);
    int RemoveProfPt(KxProfile* profile, KxUIntArray& indices);

    /// "Aus Projekten laden": the checked profile plans load their profiles from the projects again (asked
    /// first when a plan holds changed copies).
    void ProfileImport(KxFeedback& feedback);
    /// "In Projekte speichern": the checked plans (and, when the user agrees, the other changed plans of the
    /// same run) store their copies into the projects.
    void ProfileExport(KxFeedback& feedback);
    /// "Von Projekten lösen": the checked cross sections that show a profile drop it for good (asked first).
    void ProfileDisconnect(KxFeedback& feedback);

    // ---- Changes since the last backup --------------------------------------------------------------------------

    /// Grows with every sheet added, deleted, started or changed (a record, an undo step or SetModified on a
    /// listed sheet); it never goes back.
    std::uint64_t GetChangeCount() const;
    /// 1 when the change counter moved since the value given to SetBackupDone.
    int IsChangedSinceBackup() const;
    /// The backup wrote the state of that change count (taken before writing).
    void SetBackupDone(std::uint64_t changeCount) { m_nBackupChangeCount = changeCount; }
    /// Counts one change of the drawing.
    void NoteChange() { ++m_nChangeCount; }

    // ---- Drawing files (d2) -------------------------------------------------------------------------------------
    // A drawing file (".M" or ".MF") holds the layer lines of the layers its sheets use, then one block per sheet:
    // the header line and the sheet's records. Files are written beside the target and renamed over it only when
    // complete; appending copies the file, appends to the copy and renames it over the file.

    /// Appends the sheets of the drawing file and links their viewports among them (a child number names the
    /// latest loaded sheet of that number); 1 when at least one sheet was added. A header line that cannot be read
    /// ends the loading there: reported with file and line, and the file is marked, so that a save over it asks
    /// first. headerless loads the file into the pending sheet (no header lines).
    int LoadMetaFile(const QString& path, unsigned headerless, KxFeedback& feedback);
    /// Writes the sheets (openMode 4 create or replace, 5 append), numbered 1, 2, ... in array order, after asking
    /// to add the sheets that their viewports need or that show them (the array may grow); clearModified marks the
    /// sheets unchanged once the file is complete, handover writes bare image names, backup keeps map images
    /// temporary. 0 without touching the file while another save runs, on cancel, on a write error or a value that
    /// its field cannot hold (reported by the sheet); 1 on success.
    int SaveMetaFile(const QString& path, int openMode, std::vector<KxDrawSheet*>* sheets, unsigned noHeader,
                     int clearModified, int handover, int backup, KxFeedback& feedback);
    /// Writes the backup "~TEMP%d.M" (".MF" while SAVEMF is 1) of all sheets when the drawing changed since the last
    /// backup, locked for the document's life; 1 also when nothing was to be written, 0 when writing failed (the
    /// change stays to be backed up).
    int SaveAuto(KxFeedback& feedback);
    /// The backup file written last; empty before the first.
    QString GetAutoPath() const;

    // ---- Opening and saving (d3) --------------------------------------------------------------------------------

    // Opening, loading and saving through the dialogs are the plan window's document's (KxPlanDocument).
    /// The drawing file name proposed by the next save dialog, and the types of the load and save dialogs.
    QString GetDrawingFileName() const { return m_strFileName; }
    int GetFileTypeLoad() const { return m_nFileTypeLoad; }
    int GetFileTypeSave() const { return m_nFileTypeSave; }

    // ---- Commands (d3) ------------------------------------------------------------------------------------------
    // The handlers are the plan window's document's (document/ui/KxPlanDocument).

    /// Command ids of the plan window's menu that the document answers.
    static constexpr unsigned kCmdFileSave = 57603;
    static constexpr unsigned kCmdFileSaveAs = 57604;
    static constexpr unsigned kCmdFileTransfer = 33184;
    static constexpr unsigned kCmdDeletePlan = 33109;
    static constexpr unsigned kCmdDeleteSelected = 33107;
    static constexpr unsigned kCmdRemove = 33106;
    static constexpr unsigned kCmdLoadScene = 33114;
    static constexpr unsigned kCmdRemoveScene = 33108;
    static constexpr unsigned kCmdSaveFrame = 33111;
    static constexpr unsigned kCmdSaveLayout = 33112;
    static constexpr unsigned kCmdProfileImpo = 33161;
    static constexpr unsigned kCmdProfileExpo = 33160;
    static constexpr unsigned kCmdProfileDisconnect = 33195;
    static constexpr unsigned kCmdProfileNew = 33187;
    static constexpr unsigned kCmdViewSettings = 33122;
    static constexpr unsigned kCmdSnapType = 33129;
    static constexpr unsigned kCmdViewExact = 33033;
    static constexpr unsigned kCmdLayerDirect = 33020;

protected:
    /// Before a DXF export: more than one plan frame is refused (12418); plan frames are completed with the sheets
    /// their viewports show. 0 when the export must not go on (also for no sheet).
    int CheckDxfSheets(std::vector<KxDrawSheet*>* sheets, KxFeedback& feedback);
    /// 1 when one of the sheets at the indices is shown by a viewport of another sheet of the list (a sheet that
    /// shows itself does not count); indices outside the list are passed over.
    int IsPeepedAt(const KxIntArray& indices) const;

private:
    // ---- Sheet list ---------------------------------------------------------------------------------------------

    /// The index of the first sheet of that name (exact comparison), -1 when none has it.
    int GetSheetIndex(const QString& name) const;
    /// The checked sheets in the order of the list's items (see the sheet selection); the count.
    int GetSelSheets(std::vector<KxDrawSheet*>* out, int withCurrent, int nonEmpty);
    /// Appends a new pending sheet (hint 1) and stops it being pending; the sheet.
    KxDrawSheet* AddPendingSheet();
    /// Closes the pending sheet: added when it has elements, else discarded when it is new.
    void ClosePendingSheet();
    /// Makes a new sheet pending and current once added; null when it cannot be made.
    KxDrawSheet* MakePendingSheet(double width, double height, unsigned type, const QString& name);
    /// Discards a new pending sheet and clears the pending pointer.
    void DiscardPendingSheet();
    void FreeSheetTable();
    /// The index made valid for the list, -1 when it is not; index < 0 means the current index.
    int ValidIndex(int index) const;
    /// The sheet at index without adding the pending sheet; null outside the list.
    KxDrawSheet* SheetAt(int index) const;
    /// Keeps the changes of a sheet that leaves the list in the document's count.
    void RetireSheetChanges(const KxDrawSheet& sheet);
    /// Ends the focus on the first focused viewport of the sheet (null: of the sheets in list order); that
    /// viewport, null when none had the focus.
    KxPeephole* SetLayersNormal(KxDrawSheet* sheet);
    /// Starts the focus on the viewport again (one that SetLayersNormal ended); null does nothing.
    void SetLayersToPeep(KxPeephole* peephole);

    // ---- Views and application (through KxDrawDocViewLink) ---------------------------------------------------------

    /// Registers the document with the running application (null: forgets it); remembers the application
    /// (through KxDrawDocViewLink, as the next two).
    void RegisterWithApp(KxDrawDoc* doc);
    /// The plan view and the overview show no sheet.
    void ShowNoSheet();
    /// The views show the sheet; with keepArea they keep the world area of S (see SetSheetIndex).
    void ShowSheetInViews(KxDrawSheet* previous, KxDrawSheet* sheet, int keepArea);

    KxCoreServices& m_services;
    std::unique_ptr<KxDrawData> m_pData;
    QString m_strFileName;   ///< proposed by the next save dialog
    int m_nFileTypeLoad = 1; ///< last file type of the load dialog
    int m_nFileTypeSave = 1; ///< last file type of the save dialog; 0: the drawing file type
    int m_bWriting = 0;      ///< set while SaveMetaFile writes
    std::vector<std::unique_ptr<KxDrawSheet>> m_sheets;
    KxDrawSheet* m_pPending = nullptr;          ///< the sheet being filled
    std::unique_ptr<KxDrawSheet> m_pNewPending; ///< the pending sheet while it is new (not yet in the list)
    int m_nCurSheet = 0;
    /// Which sheets an edit over profile plans works on.
    enum class ProfileSheets
    {
        Every,        ///< every sheet with a set
        CrossSections ///< only sheets whose set has type 3
    };
    /// The profile-set operation of one sheet's edit, given the application's reports, the undo group id and the
    /// sheet's entry of the point list (null without one); 0 stops the edit.
    using ProfileEdit = std::function<int(KxProfileSet& set, KxReports* reports, std::uint64_t undoGroup, void* point)>;
    /// The edit over the sheets (see the edits above); with report a summary report brackets it. All or nothing:
    /// when a sheet refuses, the sheets changed before it under the edit's group id are undone. 1 when no sheet
    /// refused.
    int EditProfileSheets(const std::vector<KxDrawSheet*>& sheets, ProfileSheets which,
                          const std::vector<void*>* points, bool report, const ProfileEdit& edit);
    /// Undoes the step of the group id in each of the sheets whose next undo step carries it.
    static void RollBackProfileSheets(const std::vector<KxDrawSheet*>& changed, std::uint64_t group);
    /// The undo group id of an edit over `sheets` sheets: 0 for one, else a new id unique in this process.
    static std::uint64_t ProfileUndoGroup(size_t sheets);
    /// The current sheet's set, null.
    KxProfileSet* CurrentProfileSet() const;
    /// Puts the set onto the sheet of its name (kept elements stay when their layer is not drawn) or a new one.
    int PlaceProfile(KxProfileSet* set, KxDrawSheet* reconnect);

    std::unique_ptr<KxProfilePool> m_pProfilePool;
    unsigned m_nProfileId = 0; ///< last id handed out to a profile set
    int m_nConnect = -1;       ///< connect answer of profile plans: -1 not asked, 1 connect, 0 new plans
    int m_nBackupNumber = 0;   ///< %d of the backup file name; 0 until the first backup
    KxDrawApp* m_pApp = nullptr;
    std::uint64_t m_nChangeCount = 0;
    std::uint64_t m_nBackupChangeCount = 0;

private:
    // ---- Drawing files (d2) -------------------------------------------------------------------------------------

    /// Completes the sheets with the sheets their viewports need and those that show them (asked first); 0 when
    /// the user cancels.
    int CheckPeepholeSheets(std::vector<KxDrawSheet*>* sheets, int framesOnly, KxFeedback& feedback);
    /// Deletes the document's backup and ends its lock.
    void DeleteAuto();
    /// The backup path; the backup number is chosen on the first call.
    QString ComposeAutoPath();
    /// The sheet of the list at that address, null for any other.
    KxDrawSheet* FindListedSheet(const KxDrawBase* sheet) const;
    /// SaveMetaFile without the writing flag; with backupFile the complete file is locked and renamed as the backup.
    int WriteDrawFile(const QString& path, int openMode, std::vector<KxDrawSheet*>* sheets, unsigned noHeader,
                      int clearModified, int handover, int backup, KxDrawBackupFile* backupFile,
                      KxFeedback& feedback);
    /// Layer lines, then the sheet blocks. 0 on the first failure.
    int WriteDrawSheets(KxFile& file, const std::vector<KxDrawSheet*>& sheets, unsigned noHeader, int handover,
                        int backup, KxFeedback& feedback);
    /// Reads the blocks into new sheets (headerless: into the pending sheet) up to a header that cannot be read.
    void LoadDrawBlocks(KxFile& file, const std::vector<KxDrawFileRecords::Block>& blocks, unsigned headerless,
                        KxFeedback& feedback);
    /// A new pending sheet from the header line; null when the line cannot be read.
    KxDrawSheet* StartFileSheet(KxFile& file, std::int64_t line);
    /// Enters the layer definitions into the application's table; back-scene layers join the drawing settings.
    void AddFileLayers(const QStringList& definitions);
    /// Sets the child sheet of every viewport of the sheets from index `first` on.
    void RelinkViewports(int first);
    /// Reports a file loaded in part and marks it.
    void NotePartialLoad(const QString& path, std::int64_t line, const QString& text, KxFeedback& feedback);
    /// 1 when the file may be written: it was loaded whole, or the user agrees.
    int MayReplacePartialFile(const QString& path, KxFeedback& feedback);

    std::map<QString, std::int64_t> m_partialLoads; ///< files loaded in part: absolute path -> line that stopped it
    KxDrawBackupFile m_backupFile;                  ///< the backup written last, locked; deleted with the document
};
