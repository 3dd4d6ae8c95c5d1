#pragma once
// KxDrawDialog: the base of every modeless task dialog that works on a drawing sheet. The hosting drawing window
// (KxDrawCore) keeps the running one, hands it clicks, moves, picked elements and wheel steps (CatchCoords) and
// cursor requests, asks it for its preview and extent, and deletes it after it reported its end.
//
// Binding: SetSheet binds the sheet and takes the drawing data's plan-coordinates flag (saved once, restored when
// the dialog goes); LoadINI registers "PLANCOR" and hands the flag of the settings to the drawing data.
// OnInitDialog locks the sheet against other edits (not for a task on several plans); the destructor gives the
// lock back as it was found, so that a task started inside another one does not unlock the outer one.
//
// Ending: OK and Cancel only call PostNcDestroy, which sends message 1045 to the owner exactly once. The owner
// forgets its pointer and deletes the dialog later (the dialog's own handler is still on the stack); nothing of
// the dialog is touched after the message.
//
// Drawing: the preview draws with the host's transform (GetTransformation). The rubber band is kept as state (its
// device points, or an arc) and painted by the host over its picture (PaintOverlay), inverting what lies below;
// showing a new one replaces the old one, and a move of the dialog or a lost activation takes it away.
//
// Attributes: every task has a current layer, a pen word (colour and weight, see KxLayer), a line type and, for
// texts, a font with slant and width factor. The task takes them from an element (GetAttributesOf), puts them on the
// elements it makes or edits (SetAttributesTo), shows them in the layer box and the attribute text, and checks
// before a commit whether its layer is visible (CheckLayerIsOn) and whether the selection holds locked elements
// (CheckLayerLock). A kind filter over the sheet's selection lets a task walk only selected elements of some kinds.
//
// Taking properties over: command 10512 opens the take-over dialog (KxImportPropertiesDialog) as a child task on
// the same sheet. While it runs the task hands its clicks (the base's CatchCoords) and its preview (the base's
// Draw) on to it; derived dialogs that override them call the base first. When the child ends it sends message
// 1045 to this dialog, which takes the ticked layer, colour and weight (and each ticked row through
// TakeImportedValue) after OK, forgets the child and deletes it later.
//
// UI thread only.

#include "engine/KxDrawDialogLink.h"
#include "framework/ui/KxDialog.h"
#include "framework/ui/KxToolBarCtrl.h"
#include "framework/ui/KxWideComboBox.h"
#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"
#include "platform/KxHandle.h"

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

class KxDrawData;
class KxFeedback;
class KxImportPropertiesDialog;
class KxImportedProperties;
class KxLayer;
class KxLineType;
class QWindow;
struct tagPOLYVERTEX;

class KxDrawDialog : public KxDialog, public KxDrawDialogLink
{
public:
    /// A task dialog on template `templateId`; the parent is the hosting drawing window and the owner.
    KxDrawDialog(unsigned templateId, kxw::Wnd* parent);
    ~KxDrawDialog() override;
    KxDrawDialog(const KxDrawDialog&) = delete;
    KxDrawDialog& operator=(const KxDrawDialog&) = delete;

    // ---- Binding and settings -----------------------------------------------------------------------------------

    /// Binds the sheet; the task shows coordinates as the drawing data does and saves that flag once.
    void SetSheet(KxDrawSheet* sheet);
    KxDrawSheet* GetSheet() const { return m_pSheet; }
    /// The drawing data of the bound sheet (null without a sheet).
    KxDrawData* GetData() const;
    /// Makes the layer (the first of the sorted list when the sheet lacks it) current in the drawing data and in the
    /// plan frame's layer box, as the user's choice there would.
    void SelectLayerInBox(const KxLayer* layer, KxFeedback& feedback);
    /// Registers "PLANCOR", reads the section and hands the flag to the drawing data.
    int LoadINI(int scope, const QString& section) override;
    using KxDialog::LoadINI;
    /// Takes the drawing data's current flag (the view may have switched it) and writes the settings.
    int SaveINI(int scope);
    void SaveSettings();
    void RestoreSettings();

    // ---- Identity -----------------------------------------------------------------------------------------------

    /// The command the task runs under; the main frame records the start.
    void SetTaskID(unsigned id);
    unsigned GetTaskID() const override { return m_nTaskID; }
    /// Tells the main frame that the task ended.
    void EndTask();
    int IsProfileDialog() const override { return m_bProfileDialog; }
    int IsMultiDialog() const override { return m_bMultiDialog; }
    /// 1 when the hosting drawing window restricts editing (taken when the dialog is made).
    int IsEditRestricted() const { return m_bEditRestricted; }
    QString GetResult() const { return m_strResult; }
    /// The window that receives message 1045 (the parent unless changed).
    kxw::Wnd* GetOwnerWnd() const { return kxw::Wnd::FromHandle(m_hOwner); }
    void SetOwnerWnd(kxw::Wnd* owner);

    // ---- Called by the host -------------------------------------------------------------------------------------

    int IsTaskVisible() const override;
    int GetMinMaxBox(KxRect* box) override;
    int GetHotPlace(double* x, double* y) override;
    /// The preview of a running take-over child (derived dialogs draw their own and call the base).
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    void ChangeSheet(KxDrawSheet* sheet) override;
    /// While a take-over child runs, its kinds (none), else m_nWanted.
    unsigned WantElement() override;
    /// Hands the click on to a running take-over child; nothing else.
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    int HasRubberBand() const override { return m_bRubberBand; }
    KXW_DECLARE_MAP();

    // ---- Overrides ----------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // ---- Values in edit fields (plan centimetres, or world units of the sheet when m_bPlanCor is 0) -----------

    /// Value kinds: 1 and 4 lengths, 2 angle in the sheet's own angle reference, 3 angle (degrees).
    enum ValueKind
    {
        kLength = 1,
        kSheetAngle = 2,
        kAngle = 3,
        kFineLength = 4,
    };
    /// Plan mode: the value. World mode: kind 1 the world length of a plan length, other kinds the plan length of
    /// a world length; never negative.
    double ConvertValue(int kind, double value) const;
    /// The text of ValueToCtrl: lengths converted with their sign kept (below -1e-12), angles brought into
    /// 0..360 with values within 0.00005 of a full turn shown as 0; decimals 4 (angles), 9 or 8 (kind 4), 4 or
    /// 3 (kind 1) in plan or world mode.
    QString ValueText(double value, int kind) const;
    /// Writes ValueText into control `id` (nothing when the dialog has no such control).
    void ValueToCtrl(double value, unsigned id, unsigned kind);
    /// The value of control `id` back in plan units (kinds 1 and 4) or the plan's angle reference (kind 2).
    double ValueOfCtrl(unsigned id, unsigned kind) const;

    // ---- Redraw requests --------------------------------------------------------------------------------------

    /// Sends message 1044 to the hosting window (mode 0 the preview only, else everything; the plan rectangle
    /// or null for the whole view) and returns after the host handled it.
    void NotifyChanged(int mode, KxRect* rect);
    /// Posts message 1044 with the mode and no rectangle and returns at once (usable before the window exists).
    void InitDraw(int mode);

    // ---- Drawing --------------------------------------------------------------------------------------------------

    /// The device point of a plan point for the transform {x0, y0, sx, sy, rotation in degrees}: (x0, y0) at the
    /// device origin, sx and sy pixels per plan centimetre. Far-away or unset points end at +-2^30 pixels.
    static QPoint GetDrawPoint(double x, double y, const double view[5]);
    static QPoint GetDrawPoint(const KxPoint& point, const double view[5]);
    /// The host's view transform, its scroll origin in device pixels and the band colour (the drawing data's
    /// preview colour made to contrast with the background); a host that is no drawing window gives the
    /// identity, 0x808000 and leaves the origin. 0 without a host.
    int GetTransformation(double view[5], QPoint& origin, std::uint32_t* colour) const;

    // ---- Rubber band (kept as state; the host paints it over its picture, see PaintOverlay) -----------------

    /// Takes the shown band away and, unless `eraseOnly`, shows the band from `from` (or the arc around `centre`
    /// with `radius` starting at `from`) to the cursor end - the host's snap point, else the mouse - and, when
    /// `to` differs from `from`, from `to` to the cursor end. A positive radius sweeps clockwise, a negative one
    /// counter-clockwise. The host repaints its overlays.
    virtual void DrawRubberBand(const KxPoint& from, const KxPoint& to, int eraseOnly, const KxPoint* centre,
                                const double* radius);
    /// The shown band: its lines, dotted, inverting what lies below.
    void PaintOverlay(kxw::DC* dc, const QPoint& origin) const override;
    /// The band's device points: start, cursor end and end; the arc's centre, radius, start and sweep.
    QPoint GetBandStart() const { return m_ptBandStart; }
    QPoint GetBandCursor() const { return m_ptBandCursor; }
    QPoint GetBandEnd() const { return m_ptBandEnd; }
    int IsBandArc() const { return m_bBandArc; }
    QPoint GetArcCentre() const { return m_ptArcCentre; }
    int GetArcRadius() const { return m_nArcRadius; }
    float GetArcStart() const { return m_fArcStart; }
    float GetArcSweep() const { return m_fArcSweep; }

    /// The window was moved or sized: the band goes (the dialog may have covered it).
    void OnMoving();
    /// WM_SIZE: as a move, then the dialog lays its bands out for the new size.
    void OnSizing(int type, kxw::LPARAM size);
    /// The window was activated or deactivated (`state` 0) in favour of `other`: unless the other window is the
    /// dialog itself or the main window, the band goes and the dialog counts as deactivated.
    void OnActivate(int state, const kxw::Wnd* other);
    int WasMoved() const { return m_bMoved; }
    int WasDeactivated() const { return m_bDeactivated; }

    // ---- Preview elements --------------------------------------------------------------------------------------

    /// Draws one element of any kind with the host's symbols, line types and fonts; nothing without drawing data
    /// or element. With `exact` an area shows its pattern and its border line type as the sheet draws it exactly.
    void DrawElement(tagDRAWDESC* element, kxw::DC* dc, const double view[5], const QPoint& origin,
                     std::uint32_t colour, const QRegion* clip, int exact = 0);
    /// The arrowhead on segment `segment` of a polyline: 0 the 22 pixels before the first vertex, i from vertex
    /// i - 1 to i, n the 22 pixels beyond the last; on an arc in the middle of the arc. Nothing for fewer than
    /// two vertices, a negative segment or one shorter than 20 pixels; std::out_of_range beyond n.
    static void DrawArrow(const tagDRAWDESC* element, std::int64_t segment, kxw::DC* dc, const double view[5],
                          const QPoint& origin, std::uint32_t colour, const QRegion* clip);
    /// The anchor marker of a symbol, text or image at its first coordinate pair (nothing for other kinds).
    void DrawAnchorPoint(const tagDRAWDESC* element, kxw::DC* dc, const double view[5], std::uint32_t colour);
    /// A circle of 3 pixels radius in the snap colour filled with the background colour.
    void DrawAnchorPoint(kxw::DC* dc, double x, double y, const double view[5], std::uint32_t colour);
    /// Selects a solid pen of width 1, a solid brush and the text colour in `colour` (undoing an earlier call
    /// first); 1.
    int SetDcColor(kxw::DC* dc, std::uint32_t colour);
    /// Gives back pen, brush and text colour as they were before SetDcColor; 0 when none is in force.
    int RestoreDcColor(kxw::DC* dc);

    // ---- Heights along a polyline (its real vertices; stations are their running lengths) ---------------------

    /// Vertex `index` with its height through `z` when given; std::out_of_range for an index outside the list.
    static KxPoint GetVertexCoords(const std::vector<tagPOLYVERTEX>& list, std::int64_t index, double* z = nullptr);

    /// The first segment i whose start lies at the station or that holds it (up to 1e-4 beyond its end); -1 when
    /// the station lies before the first vertex or beyond the last.
    static std::int64_t GetVertexIndex(double station, const std::vector<tagPOLYVERTEX>& list);
    /// The height interpolated at the station; 0 outside the polyline. A segment of no length gives the height
    /// of its start.
    static double GetElevation(double station, const std::vector<tagPOLYVERTEX>& list);
    /// The height at a station outside the polyline: the last segment continued beyond the first station, else
    /// the first one continued backwards; segments of no length are passed over for the nearest one that has a
    /// length (the end's height when none has).
    static double GetExtElevation(double station, const std::vector<tagPOLYVERTEX>& list);

    // ---- Point fields --------------------------------------------------------------------------------------------

    /// Control ids of the current point's x and y fields.
    static constexpr unsigned kCurXField = 11900;
    static constexpr unsigned kCurYField = 11901;
    /// Control id of the check box "Plan-&Koordinaten (X, Y in cm)".
    static constexpr unsigned kPlanCorCheck = 11903;
    /// Current point and start point := (x, y), shown in the point fields.
    void SetStartPoint(double x, double y);
    /// Writes the current point into the point fields: plan centimetres with 5 decimals or world coordinates
    /// with 4; the fields' change notifications are ignored meanwhile.
    void PrepareCorCtrls();
    /// Reads the point fields into the current point (world coordinates converted to plan).
    void GetCoordinates();
    /// The plan-coordinates check box was switched: the fields are read in the old mode, the mode (and the
    /// drawing data's flag) follows the check box and the fields show the current point in the new one.
    void OnCorTypeChanged();
    /// Control ids of the reduction check boxes and the reference-system buttons beside them.
    static constexpr unsigned kReduceCheck = 12212;
    static constexpr unsigned kDatumButton = 12213;
    static constexpr unsigned kReduceEditCheck = 11908;
    static constexpr unsigned kDatumEditButton = 11909;
    /// The buttons "&Definition...": the sheet's reference system (made when it has none) is defined in its
    /// sheet, opened at the button's top-left corner, for the extent of the sheet's visible elements; once
    /// confirmed the reduction check box beside the button is enabled when the sheet can reduce, else unchecked,
    /// disabled and the reduction off. Nothing changes when the system cannot be made or the sheet is cancelled.
    void OnDatum(KxFeedback& feedback);
    void OnDatumEdit(KxFeedback& feedback);
    /// The controls 11908 and 11909 by the sheet's CanReduce: 2 enables the check box, the reduction then on when the
    /// reference system presets it; 1 clears and disables the check box; 0 disables "&Definition..." as well.
    void InitEditReduction();
    int IsReduced() const { return m_bReduce; }
    /// A point in two fields (plan with 5 decimals, world with 3); nothing for an unset point.
    void PointToCtrl(const KxPoint& point, unsigned xId, unsigned yId);
    /// The point of two fields in plan units; unset when either field is empty or missing.
    KxPoint PointOfCtrl(unsigned xId, unsigned yId) const;

    // ---- Layer, pen and attributes -------------------------------------------------------------------------

    /// Control ids: the layer box by convention, the font text and the pen, line-type and font buttons.
    static constexpr unsigned kLayerBox = 12011;
    static constexpr unsigned kFontText = 11924;
    static constexpr unsigned kStyleButton = 11911;
    static constexpr unsigned kPenButton = 11935;
    static constexpr unsigned kFontButton = 11923;
    /// Commands of the layer tool bar: a new drawing layer, properties taken from another element.
    static constexpr unsigned kNewLayerCommand = 10511;
    static constexpr unsigned kImportPropsCommand = 10512;

    /// The task's layer: selected in the layer box; when it differs from the current one it becomes current and
    /// the attributes are shown again. The drawing host calls it when the user picks a layer in its frame.
    void SetLayer(KxLayer* layer);
    KxLayer* GetLayer() const { return m_pLayer; }
    /// Refills the layer box, selects the task's layer and shows the attributes again.
    void UpdateLayers();
    /// The pen word put on an edited element whose pen is `original`: the task's pen, with colour and weight each
    /// taken from the original when the task keeps the original's colour or weight.
    std::uint32_t GetPen(std::uint32_t original) const;
    /// The task takes the element's layer and pen; of lines, areas and slopes their line type, of texts their
    /// font number, width factor and slant.
    void GetAttributesOf(const tagDRAWDESC* element);
    /// Puts the task's attributes on the element (`edited`: the record it replaces, or null). Without a layer the
    /// first layer of the application becomes the task's. Texts take the font number (their decoration stays),
    /// the width factor clamped to 0.2..5 and the slant to 60..120 (the dialog keeps the clamped values), and
    /// lose the pen's information bit.
    void SetAttributesTo(tagDRAWDESC* element, const tagDRAWDESC* edited);
    /// The colour of the task's layer (of the first layer when the task has none); black without layers.
    std::uint32_t GetLayerColor() const;
    /// The line type named by the style of the task's layer (of the first layer when the task has none), from
    /// the sheet's line types (else the application's); null when there is none.
    KxLineType* GetLayerStyle() const;
    /// The text of the attribute display: colour source, weight (with weight information) and line type (when
    /// the dialog has the line-type button), joined by ", ".
    QString GetAttributeText() const;
    /// Control id of the attribute display.
    static constexpr unsigned kAttributeDisplay = 11912;
    /// Paints the attribute display into rectangle `r`: on the background, the attribute text in the contrast
    /// colour of the pen's colour, or (without contrast) on a patch of that colour in black or white, with a
    /// sample of the line type under it when the dialog has the line-type button.
    void PaintAttributes(kxw::DC* dc, const QRect& r);
    /// 1 when the task may go on with its layer: none, visible, already used on the sheet, or the user switched
    /// it on ("&1") or keeps it off ("&2"); 0 when the user will choose another one ("&3" or cancel).
    int CheckLayerIsOn();
    /// 1 when the task may go on with the selection: nothing selected or nothing locked, or the user agreed to
    /// go on with some of it locked; 0 when all of it is locked or the user refused.
    int CheckLayerLock();
    /// Ends the task (OnCancel) when CheckLayerLock refuses the selection.
    void OnLocked();
    /// The line-type button: the pen dialog with line type, opened above the button; a changed pen, line type or
    /// colour or weight source goes onto the preview element and into the attribute display.
    void OnStyle();
    /// The pen button: the same without line type.
    void OnPen();
    /// The font button: the choice of the drawing font with slant and width factor, opened above the button; a
    /// changed font, a slant moved by more than a degree or a width factor by more than 0.01 is taken.
    void OnFont();
    /// The element the task shows as its preview, which takes a changed pen; null when it shows none.
    virtual tagDRAWDESC* GetPreviewElement() { return nullptr; }

    // ---- Taking properties from another element ----------------------------------------------------------

    /// Command 10512: opens the take-over child for the kind m_nImportKind, unless one runs or the sheet is
    /// empty.
    void OnImportProps();
    /// Message 1045 of the child: after OK its ticked properties are taken; the child is forgotten, deleted
    /// later, and the host redraws.
    std::intptr_t OnImportEnded();
    /// The running take-over child (null when none runs).
    KxImportPropertiesDialog* GetImportDialog() const { return m_pImportDialog.get(); }
    /// Takes the layer, colour and weight the child's user ticked, then every ticked row (TakeImportedValue),
    /// and shows the attributes again.
    void TakeImportedProperties(const KxImportPropertiesDialog& child);
    /// Takes the value of the row `key` of the picked element; the base takes none (derived tasks know their
    /// values).
    virtual void TakeImportedValue(int key, const KxImportedProperties& source);
    /// The picked element's line type (and its name) becomes the task's; the line type no longer follows the parent.
    void TakeLineType(KxLineType* lineType);

    // ---- Selection filter ------------------------------------------------------------------------------------

    /// Every kind passes again; the next walk counts anew.
    void ResetFilters();
    /// Lets elements of the kind pass (after the first call only the kinds asked for pass).
    void SubSelect(unsigned kind);
    void StartFiltering() { m_nFitPos = 0; }
    /// The next selected element that passes the filter; null at the end (the walk then starts again).
    tagDRAWDESC* NextFit();
    tagDRAWDESC* FirstFit();
    /// The number of selected elements that pass, counted once after each change of the filter.
    std::int64_t GetFitCount();
    /// The task's layer becomes the one layer that all passing selected elements share, else none.
    void SetLayerFromSelected();

protected:
    /// Frees a child task that ended once the event loop runs again (its handlers may still be on the stack); a
    /// child of a dialog that goes first goes with it, since the window can outlive the dialog object.
    template <class Child> void DropLater(std::unique_ptr<Child>& ended)
    {
        QWidget* widget = GetWidget();
        if (!widget) return;
        QTimer::singleShot(0, widget, [alive = std::weak_ptr<char>(m_pAlive), &ended] {
            if (!alive.expired()) ended.reset();
        });
    }

    /// Sends message 1045 to the owner once.
    void PostNcDestroy() override;

    // ---- Focus and drag mode ----------------------------------------------------------------------------------

    /// Moves the focus to control `id` and remembers it; 0 when the dialog has no such control.
    int GotoCtrl(unsigned id);
    /// 1 when control `id` is the one that last received the focus (GotoCtrl or OnFocus).
    int HasFocus(unsigned id) const;
    /// Remembers the control that has the focus now (an editable combo box counts, not its edit line); derived
    /// dialogs route the focus notifications of their fields here to know which field a click fills.
    void OnFocus();
    /// Forgets the control that had the focus.
    void ClearFocus() { m_hFocusCtrl = kxw::Handle(); }
    /// 1 while the hosting plan view paints.
    int IsParentRedrawing() const;
    /// Press-drag-release placing: m_nDragMode 10 or more names what is placed (units 0 armed, 1 pressed; the
    /// derived dialog advances it). A press while armed keeps the drag start; a press while pressed, or a
    /// release farther than the tolerance from the start in x or y, ends the mode, moves the focus to OK and
    /// gives 1.
    int CheckDragMode(double x, double y, double tolerance, unsigned flags);

    // ---- Layer box -------------------------------------------------------------------------------------------

    /// Makes the combo box `id` the layer box (with the extra item "Verschiedene Layer" when `various`) and
    /// fills it; the number of entries.
    int FillLayerBox(unsigned id, int various);
    /// Lists the drawing data's sorted items (entry positions equal item indexes); 0 and an empty box while
    /// editing is restricted.
    int FillLayers();
    /// Selects the entry of the layer (null: the extra item); nothing while the box has no window.
    void SelectLayer(KxLayer* layer);
    /// The tip of control `id`: the new-layer and take-properties buttons their names, the layer box (12011) the
    /// full text of its selection when the box is too narrow for it (at most 255 characters, kept in m_szTip);
    /// 0 when there is none.
    virtual int OnNeedTipText(unsigned id, QString& text);
    /// 1 when the extra item is listed and selected.
    int IsVariousLayer() const;
    /// The layer box's selection changed: the entry's layer becomes the task's and the drawing data's current
    /// item, and the box keeps the focus.
    virtual void OnLayerChanged();
    /// The new-layer button (10511): a new drawing layer based on the task's layer, made the current item
    /// (KxDrawData::AddTempLayer); when one was made the layer box is refilled and the layer becomes the task's.
    virtual void OnNewLayer();
    /// Refreshes the font text and the attribute display (once the dialog is initialised).
    void ShowAttributes();
    /// Puts the layer tool bar, under the same id, where the placeholder control was (at least 16 x 16 pixels):
    /// the new-layer button and, when asked, the button that takes properties from another element, each with
    /// its tip; both disabled while editing is restricted.
    void InitLayerBarCtrl(unsigned placeholderId, int withImport);

    /// The element kind the take-over child shows its properties for (100 to 103 for dimension tasks).
    int m_nImportKind = 0;
    int m_nFilter = -1;
    std::int64_t m_nFitCount = -1;
    std::int64_t m_nFitPos = 0;
    KxWideComboBox m_boxLayers;
    KxToolBarCtrl m_barLayers;
    int m_bVariousItem = 0;
    KxLayer* m_pSelLayer = nullptr;
    KxLayer* m_pLayer = nullptr;
    std::uint32_t m_nPen = 0x20000000u;
    KxLineType* m_pLineType = nullptr;
    int m_nFont = 0;
    double m_dSlant = 90.0;
    double m_dWidthFactor = 1.0;
    int m_bEditRestricted = 0;
    int m_bContrast = 1;
    int m_bLineTypeFromOrig = 0;
    int m_bColorFromOrig = 0;
    int m_bWeightFromOrig = 0;
    int m_bOfferOrig = 0;
    /// The pen dialog offers "Von Layer" for the line type (a drawing-control host may switch it off).
    int m_bLineTypeByLayer = 1;
    QString m_strLineType;
    QString m_szTip;

    KxDrawSheet* m_pSheet = nullptr;
    int m_bStartSet = 0;
    double m_dHotX = 0.0;
    double m_dHotY = 0.0;
    int m_bHotPlace = 0;
    unsigned m_nWanted = 0;
    int m_nSnapMode = 0;
    int m_nObjectChoice = 0;
    int m_bRubberBand = 0;
    QString m_strResult;
    KxRect m_rcMinMax;
    double m_dCurX = 0.0;
    double m_dCurY = 0.0;
    double m_dValue = 0.0;
    double m_dStartX = 0.0;
    double m_dStartY = 0.0;
    int m_bPlanCor = 0;
    int m_bReduce = 0;
    int m_bProfileDialog = 0;
    int m_bMultiDialog = 0;
    int m_nDragMode = 0;
    double m_dDragX = 0.0;
    double m_dDragY = 0.0;
    kxw::Handle m_hFocusCtrl;
    QPoint m_ptBandStart;
    QPoint m_ptBandCursor;
    QPoint m_ptBandEnd;
    int m_bBandArc = 0;
    QPoint m_ptArcCentre;
    int m_nArcRadius = 0;
    float m_fArcStart = 0.0f;
    float m_fArcSweep = 0.0f;
    std::uint32_t m_crBand = 0x808000;
    int m_bMoved = 0;
    int m_bDeactivated = 0;

private:
    /// The device point where the band ends: the host's snap point, else the mouse (device pixels).
    QPoint BandCursor(const double view[5], const QPoint& origin) const;
    void DefineDatum(unsigned checkId, unsigned buttonId, KxFeedback& feedback);
    /// A sample of the task's line type (the layer's style without one) in the colour.
    void PaintLineSample(kxw::DC* dc, const QPoint& from, const QPoint& to, const QColor& colour) const;
    /// Asks the host to paint its overlays again over its picture.
    void RepaintHostOverlays() const;
    /// The platform reports no activation: the application's focus window tells when the dialog loses it.
    void OnActivationLost(const kxw::Wnd* other) override;

    int EndDragMode();
    /// Gives the sheet's lock back as it was found, while this dialog holds it.
    void ReleaseSheet();

    int m_nSavedPlanCor = 0;
    int m_bSettingsSaved = 0;
    unsigned m_nTaskID = 0;
    kxw::Handle m_hOwner;
    /// The hosting window given to the constructor (receives message 1044).
    kxw::Handle m_hHost;
    bool m_bEndSent = false;
    bool m_bHoldsLock = false;
    int m_nPreviousLock = 0;
    std::unique_ptr<KxImportPropertiesDialog> m_pImportDialog;
    /// A child that ended, kept until the event loop runs again (its handler may still be on the stack).
    std::unique_ptr<KxImportPropertiesDialog> m_pEndedImport;
    /// Expires with this object: the deferred frees of ended children see it.
    std::shared_ptr<char> m_pAlive = std::make_shared<char>();
    int m_bDcColor = 0;
    QPen m_oldPen;
    QBrush m_oldBrush;
    QColor m_oldText;
};
