#pragma once
// KxDrawView: the view of a drawing document - the drawing engine (KxDrawCore) in the document's view role. It is
// the base of the plan view (KxRightView) and of the overview (KxFocusView) of a drawing window: it pairs the plan
// view with the overview of the same document and passes refresh hints on to it, paints through the engine's
// device-context mapping and the derived view's OnDraw, prepares printing of the sheets checked in the sheet list
// (the current sheet is shown again afterwards), builds the status text of the selection or the sheet and routes
// the new-element operations of profile sheets.
//
// Update hints (OnUpdate, RefreshView): 1 a sheet was added, 2 the overview only, 3 styles reloaded, 4 contents
// changed.
//
// UI thread only.

#include "engine/ui/KxDrawCore.h"
#include "framework/KxDocView.h"

#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxDrawData;
class KxDrawDialog;
class KxDrawDialogLink;
class KxDrawDoc;
class KxDrawSheet;
class KxFeedback;
class KxProfile;
struct KxPrintInfo;
class KxSheetView;
struct KxSheetTaskCall;
class KxRect;
namespace kxw
{
class CmdUI;
class DC;
class Wnd;
} // namespace kxw

class KxDrawView : public KxDrawCore, public KxDocView
{
public:
    /// Update hints of the drawing views.
    static constexpr long kHintSheetAdded = 1;
    static constexpr long kHintOverviewOnly = 2;
    static constexpr long kHintStyles = 3;
    static constexpr long kHintContents = 4;
    /// The print-preview command the drawing frame forwards to the plan view.
    static constexpr unsigned kPrintPreviewCommand = 57609;
    /// The profile menu's "In &Station löschen" of profile points, which brackets its removal as a task.
    static constexpr unsigned kDeleteStationPointsCommand = 33166;
    /// The print command the drawing frame forwards to the plan view.
    static constexpr unsigned kPrintCommand = 57607;

    KxDrawView();
    ~KxDrawView() override;

    /// The drawing document the view shows, or null before it was added to one.
    KxDrawDoc* GetDocument() const;
    /// The drawing frame that holds the view's window, or null.
    kxw::Wnd* GetParentFrame() const override;

    // ---- Hooks of the view ---------------------------------------------------------------------------------

    /// Hands over to the engine's mapping of the device context.
    void OnPrepareDC(kxw::DC* dc, KxPrintInfo* info) override;
    /// The pairing with the overview of the document, then the engine's InitView.
    virtual void OnInitialUpdate();
    /// The view became active (activate 1) or inactive.
    virtual void OnActivateView(int activate, KxDrawView* activated, KxDrawView* deactivated);
    /// Traces and calls RefreshView(hint, hint object given, null).
    void OnUpdate(KxDocView* sender, long hint, void* hintObject) override;
    bool OnPreparePrinting(KxPrintInfo* info) override;
    void OnBeginPrinting(kxw::DC* dc, KxPrintInfo* info) override;
    void OnEndPrinting(kxw::DC* dc, KxPrintInfo* info) override;

    // ---- Engine operations ---------------------------------------------------------------------------------

    /// Hints 3 and 4 to the engine and then to the partner (hint 2 unless all is set); hint 2 to the partner
    /// alone; nothing while printing; other hints ignored.
    void RefreshView(std::intptr_t hint, int all, const KxRect* rect) override;
    /// The menu commands 33068 "&Neues Symbol..." and 33070 "&Neuer Text...": the new element at the cursor.
    void OnNewPolyline();
    void OnNewArea();
    void OnNewSymbol();
    void OnNewText();
    /// Where the element tasks and their refusals send messages (the program's feedback when null).
    void SetElementFeedback(KxFeedback* feedback) { m_pElementFeedback = feedback; }
    /// The feedback the view's tasks are handed: the one set, else the program's.
    KxFeedback& TaskFeedback() const;
    /// The element tasks ask through the task feedback.
    KxFeedback& ElementFeedback() const override;
    /// The sheet task of the menu command (KxSheetTasks) on the shown sheet, after the running task is closed; a
    /// click tool's command given again while it runs only ends it. 1 when a task runs afterwards.
    int StartSheetTask(unsigned command);
    /// The task that `make` gives (the view its parent), after the running task is closed; 0 when the running task
    /// stays or `make` gives none.
    using TaskMaker = std::function<std::unique_ptr<KxDrawDialogLink>(KxDrawView& view, KxFeedback& feedback)>;
    int StartTask(const TaskMaker& make);
    /// The image and slope dialogs: a new image (templ null) or the element edited; a locked one is refused.
    int NewImage(tagDRAWDESC* templ, double x, double y, int given) override;
    int NewSlope(tagDRAWDESC* templ, double x, double y, int given) override;
    /// A profile point picked on a cross-section sheet of a plan with an id opens the point editing task instead of
    /// the symbol dialog; every other symbol goes to the symbol dialog (after message 10072 on a mirrored plan).
    int NewSymbol(tagDRAWDESC* templ, double x, double y, int given) override;
    /// A profile line (polyline) or Elling line (area) of a cross-section plan with an id opens the line entry task
    /// instead of the element dialog.
    int NewPolyline(tagDRAWDESC* templ, double x, double y, int given) override;
    int NewArea(tagDRAWDESC* templ, double x, double y, int given) override;
    void ChangeProperties() override;

    // ---- Operations of the drawing views -------------------------------------------------------------------

    /// The paint of the window's rectangle (client pixels): maps the context and calls OnDraw, then the input's
    /// overlays.
    void OnPaint(const QRect& paintRect);
    /// Print preview of the sheets to print; a running peephole focus is left meanwhile.
    void OnFilePrintPreview();
    /// The folder of the document's file: relative hyperlinks of its symbols are read from there.
    QString GetLinkFolder() const override;
    /// Prints the sheets chosen in the sheet list on the application's printer.
    void OnFilePrint() { DoPrint(); }
    /// Lets the sheet list check the sheet of that index alone.
    void CheckOnlySheet(int index);
    /// The document's drawing settings, stored in m_pDrawData; null when the document has none.
    KxDrawData* GetDrawData();
    /// The document's sheet list, or null.
    KxSheetView* GetSheetList() const;
    /// The running task dialog, or null.
    KxDrawDialogLink* GetTaskDialog() const { return m_pTaskDialog.get(); }
    /// The text of the drawing frame's status pane: the task's result, the selection or the sheet's scale.
    QString GetStatusText();
    /// The number of sheets after the first whose type differs from the first's, whose width or height differs by
    /// more than 1 cm or whose horizontal or vertical scale differs by more than 1e-12.
    static int CountDifferentSheets(const std::vector<KxDrawSheet*>& sheets);
    /// 1 when the current sheet is a profile sheet of a mirrored profile, a plan of an id below 1 (message 10072
    /// with warn set).
    int IsMirroredProfile(int warn);
    /// Command 33162 "&Anfügen...": the profile line identified on the current sheet, then OnAddProfilePoints.
    void OnAddProfilePointsCommand();
    /// The add point task on the line (part: the Elling sub-number, -1 for horizons); not on a mirrored profile.
    void OnAddProfilePoints(KxProfile* profile, int line, int part, KxDrawDoc* doc);
    /// 33162 is enabled on a profile sheet where a profile line is identified.
    void OnUpdateAddProfilePoints(kxw::CmdUI* ui);
    /// Command 33165 "&Bearbeiten...": the first profile point identified on the current sheet, then
    /// EditProfilePoint.
    void OnEditProfilePointCommand();
    /// Command 33166 "In &Station löschen": the selected profile points leave their profile, inside a task bracket.
    void OnDeleteStationPointsCommand();
    /// Command 33175 "&Speichern..." of "&Regelprofil": the horizon under the cursor offered to the catalogue.
    void OnSaveStdProfileCommand();
    /// The profile's horizon offered for saving as a standard profile; nothing for an Elling line (line below 0).
    void OnSaveStdProfile(KxProfile* profile, int line);
    /// The point editing task on the point of the profile; not on a mirrored profile (message 10072).
    void EditProfilePoint(KxProfile* profile, int pointIndex, KxDrawDoc* doc);
    /// 33165 is enabled on a profile sheet where a profile point is identified.
    void OnUpdateEditProfilePoint(kxw::CmdUI* ui);
    /// Command 33173 "&Löschen..." of the profile line: the active line, then OnDeleteProfileLine.
    void OnDeleteProfileLineCommand();
    void OnDeleteProfileLine(KxProfile* profile, int line, int part, KxDrawDoc* doc);
    /// 33173 is enabled on a profile sheet where a profile line is active.
    void OnUpdateDeleteProfileLine(kxw::CmdUI* ui);
    /// Command 33167 "&Neu..." of the profile line: the new line task on the shown profile sheet.
    void OnNewProfileLine();
    /// 33167 is enabled while a profile sheet is shown.
    void OnUpdateNewProfileLine(kxw::CmdUI* ui);
    /// Command 33197 "&Umbenennen...": the active profile line renamed by OnRenameProfileLine.
    void OnRenameProfileLineCommand();
    void OnRenameProfileLine(KxDrawDoc* doc, KxProfile* profile, int line, int part);
    /// Command 33196 "&Löschen..." of profile points: the line identified on the current sheet and the profile point
    /// picked on it (-1 for none), then OnDeleteProfilePoints.
    void OnDeleteProfilePointsCommand();
    void OnDeleteProfilePoints(KxProfile* profile, int line, int part, KxDrawDoc* doc, std::int64_t point);
    /// Command 33169 "In Station neu / &bearbeiten...": the active profile line (a new line when none), then
    /// EditProfileLine at no click position.
    void OnEditProfileLineCommand();
    /// The line entry task on the line of the profile (null: a new line) opened by a click at (x, y).
    void EditProfileLine(KxProfile* profile, int line, int part, double x, double y);
    /// 33169 is enabled on a profile sheet of a plan with an id.
    void OnUpdateEditProfileLine(kxw::CmdUI* ui);
    /// Key 33203 (Ctrl+Delete) on a profile sheet: the active profile line goes to the line removal task, else the
    /// first picked profile point to the point deletion task.
    void OnDeleteInStation();
    /// Command 33174 "&Einfügen..." of standard profiles: the task on the active horizon of the current sheet, at
    /// the axis when none is active.
    void OnAddStdProfileCommand();
    void OnAddStdProfile(KxDrawDoc* doc, KxProfile* profile, int horizon);
    /// 33174 is enabled on a cross-section sheet of a plan with an id.
    void OnUpdateAddStdProfile(kxw::CmdUI* ui);
    /// Command 33191 "&Zwischenprofile...": the interpolation task on the active profile line of the shown sheet.
    void OnInterpolateProfilesCommand();
    /// Command 33194 "I&D übertragen": the plan id transfer task on the shown cross-section sheet.
    void OnTransferPlanId();
    /// 33194 is enabled while a cross-section plan is shown.
    void OnUpdateTransferPlanId(kxw::CmdUI* ui);
    /// Command 33172 "Profillinien &schneiden...": the intersection task on the active profile line.
    void OnIntersectProfileLinesCommand();
    void OnIntersectProfileLines(KxDrawDoc* doc, KxProfile* profile, int line, int part);
    /// Command 33177 "Aus&runden...": the rounding task on the active profile line.
    void OnRoundProfileLineCommand();
    void OnRoundProfileLine(KxDrawDoc* doc, KxProfile* profile, int line, int part);
    /// Command 33110 with exactly one symbol selected: asks for its new name at the cursor ("Neuer Name") and
    /// replaces it, with undo, by a copy of that name that keeps its code and attributes; an unchanged name
    /// (under the point-name comparison) or Cancel changes nothing.
    void OnRenameSymbol();
    /// Command 33193: the user's own plan text fields ("Benutzerdefinierte Feldfunktionen").
    void OnPlanVars();
    /// Command 33087 "La&yout (PRM)...": a new profile layout sheet and the layout dialog on it as the running task.
    void OnProfileLayout();
    /// Commands 33201 and 33202: the shown sheet transformed between reference systems or by parameters in the
    /// geodetic part's sheet transformation dialog, in one undo group of the sheet; the view is fitted to the
    /// transformed elements afterwards. A sheet shown in another sheet's peephole or holding peepholes itself is
    /// refused with message 10082.
    void OnTransformWithDatum() { TransformShownSheet(0); }
    void OnTransformWithParams() { TransformShownSheet(1); }
    /// 33201 and 33202 are enabled while a site plan or a free drawing is shown.
    void OnUpdateTransformUI(kxw::CmdUI* ui);
    /// Command 33168 "&Andecken / Verschieben...": the active profile line covered or shifted by
    /// OnCoverShiftProfileLine.
    void OnCoverShiftProfileLineCommand();
    void OnCoverShiftProfileLine(KxProfile* profile, int line, int part, KxDrawDoc* doc);
    /// Command 33171 "&Begrenzung L/R...": the boundary task on the shown profile sheet.
    void OnProfileBoundary();
    /// Command 33198 "Horizonte &koppeln...": the active horizon coupled with a second one by OnConnectHorizons.
    void OnConnectHorizonsCommand();
    void OnConnectHorizons(KxProfile* profile, int horizon, KxDrawDoc* doc);
    /// 33198 is enabled on a profile sheet where a horizon line is active.
    void OnUpdateConnectHorizons(kxw::CmdUI* ui);
    /// Command 33199 "&Einfügen..." of the standard cross section: the insertion task on the shown profile sheet
    /// (enabled as 33167).
    void OnInsertStandardSection();
    /// Command 33200 "&Speichern..." of the standard cross section: the saving task on the shown cross-section
    /// plan, enabled while the plan shows horizons or Elling lines.
    void OnSaveStandardSection();
    void OnUpdateSaveStandardSection(kxw::CmdUI* ui);

    // ---- Drawing view (private) ----------------------------------------------------------------------------
private:
    /// What a sheet task is handed on the shown sheet at (x, y).
    KxSheetTaskCall SheetTaskCall(double x, double y, KxFeedback& feedback);
    /// Starts the dialog of an image or slope element, or a new image.
    int StartOtherElementTask(tagDRAWDESC* element, double x, double y);
    /// The status text of one selected element.
    static QString DescribeElement(tagDRAWDESC* e);
    /// The file name of a path (either separator).
    static QString FileNameOf(const QString& path);
    /// The status text of the shown sheet's scale with the frame or peephole suffix.
    QString SheetScaleText() const;
    /// " (Durchblick n - name)" of the running focus.
    QString PeepholeSuffix() const;
    /// The sheets to print in list order (the selected row's sheet checked as well); empty without any.
    std::vector<KxDrawSheet*> ChoosePrintSheets() const;
    /// Fits the areas of the sheets whose elements exceed or underfill them (the current one without a
    /// question); 0 when printing is cancelled.
    int CheckPrintAreas(const std::vector<KxDrawSheet*>& sheets);
    /// Asks before printing sheets of different size, scale or type; 0 when printing is cancelled.
    static int CheckPrintUniformity(const std::vector<KxDrawSheet*>& sheets);
    /// Tells the main frame whether a print preview runs.
    static void SetMainFramePreview(int preview);
    /// The sheet transformation of the shown sheet (mode 0 datum, 1 parameters).
    void TransformShownSheet(int mode);
    /// 1 when a peephole of another sheet of the document shows the sheet or the sheet holds peepholes.
    int IsInPeepholes(const KxDrawSheet* sheet) const;
    /// After a transformation: the sheet area fitted to the elements, the view zoomed, scrolled to its origin and
    /// drawn again.
    void FitTransformedSheet(KxDrawSheet* sheet, KxFeedback& feedback);

public:
    /// In the plan view: the overview of the same document; in the overview: the plan view. Not owned.
    KxDrawView* m_pPartnerView = nullptr;
    /// The sheet shown when printing began; shown again when printing ends.
    KxDrawSheet* m_pSheetBeforePrint = nullptr;

private:
    KxFeedback* m_pElementFeedback = nullptr;
};
