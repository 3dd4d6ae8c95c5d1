#pragma once
// KxPlanAreasDialog ("Blattschnittverwaltung", dialog 12610): the modeless task of the plan view's command 33089 in
// which the user builds the table of sheet cuts over the current sheet. The rows of the list (12518) are the
// table; the editor below it holds the current cut (KxPlanAreasTable::Cut) and writes it into the current row
// after every edit (WriteRow). ">>" moves on or appends a row named with IncrementName, the four duplicate buttons
// append a copy continued up, left, right or down with the overlap, the delete buttons remove rows; all of them
// rest while the table is locked. "&Speichern..." and "&Laden..." write and read ".PA" files through
// KxPlanAreasFile; a load puts the file's cuts in front of the rows present and locks the table.
//
// The cut's scale is the sheet's ("Aus Plan") or typed ("Frei"); its frame parameters are none, automatic or a
// ".FRM" file, whose fixed net width or height (R21, R22 negative) fix the cut's width or height; with an outer
// paper format (from "PLANFORM.DAT") width and height are the format less the plan margins. The fold button adapts
// the width to whole folds.
//
// In the plan: clicks define the current cut while the table is not locked (three clicks: the lower-left point,
// the direction and width, the height); in the locked table a click on a cut's outline makes it current. The
// preview shows every complete row's outline, the current one in the selection colour.
//
// Settings: section "PlanAreasDialog" (scope 1) FACTOR and GRAB; LASTFILE of section "PlanAreas" (scope 2), by
// default "Blattschnitte" in the project folder. Messages (module "FrameDlg") go to the dialog's feedback.
//
// Mended: a fold length R8 of 0.01 cm or less disables the fold button (the folds would never reach the paper);
// a failed or refused load leaves the table as it was; a save that fails keeps the table marked as changed; a row
// whose frame parameter file cannot be read is still shown (with free sizes and its file kept), so that the next
// edit cannot write the previous row's values into it.
//
// UI thread only.

#include "engine/ui/KxDrawDialog.h"
#include "sheet/KxPlanAreasTable.h"

#include <QString>
#include <memory>
#include <vector>

class KxDrawDoc;
class KxFeedback;
class KxListCtrl;
class KxParams;

class KxPlanAreasDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12610;
    static constexpr unsigned kTaskId = 33089;
    enum : int
    {
        kListId = 12518,
        kNameId = 12520,
        kEastId = 12506,
        kNorthId = 12507,
        kWidthId = 12510,
        kHeightId = 12511,
        kInMetresCheck = 12627,
        kRotationId = 12586,
        kRelativeCheck = 12625,
        kLoId = 12611,
        kLuId = 12612,
        kRoId = 12613,
        kRuId = 12614,
        kOverlapId = 12651,
        kFromPlanRadio = 12637,
        kFreeRadio = 12638,
        kScaleId = 12639,
        kNoParamsRadio = 12640,
        kAutoParamsRadio = 12641,
        kFileParamsRadio = 12642,
        kParamsFileButton = 12643,
        kParamsPathId = 12515,
        kOuterFormatCheck = 12626,
        kFormatBox = 12523,
        kPromptId = 12508,
        kLoadButton = 12516,
        kSaveButton = 12621,
        kOverviewButton = 12601,
        kCloseButton = 12622,
        kTakeOverButton = 12521,
        kLockButton = 12619,
        kNextButton = 12594,
        kDeleteButton = 12620,
        kDeleteAllButton = 12656,
        kUpButton = 12628,
        kLeftButton = 12629,
        kRightButton = 12630,
        kDownButton = 12631,
        kFoldButton = 12648,
    };
    /// Frame parameter modes of the current cut.
    enum ParamsMode
    {
        kNoParams = 0,
        kAutoParams = 1,
        kFileParams = 2,
    };

    /// The task on `sheet` of the view showing `document` (which gets the overview plans); creates the window.
    KxPlanAreasDialog(kxw::Wnd* view, KxDrawDoc* document, KxDrawSheet* sheet);
    ~KxPlanAreasDialog() override;

    /// The plan view's command 33089; null without a sheet or when the window cannot be made.
    static std::unique_ptr<KxPlanAreasDialog> Start(kxw::Wnd* view, KxDrawDoc* document, KxDrawSheet* sheet,
                                                    KxFeedback& feedback);

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }

    // ---- The table ----------------------------------------------------------------------------------------------
    int GetRowCount() const;
    /// The row's text: its 13 fields joined by "|".
    QString GetRow(int row) const;
    int GetCurrentRow() const;
    const KxPlanAreasTable::Cut& GetCut() const { return m_cut; }
    bool IsModified() const { return m_modified; }
    bool IsLocked() const { return m_locked; }
    int GetClickMode() const { return m_clickMode; }
    /// The scale number of the sheet (1 / its scale, integer part).
    int SheetScaleNumber() const;
    /// The paper formats read at the start.
    const std::vector<KxPlanAreasTable::PaperFormat>& GetFormats() const { return m_formats; }
    /// The index of the first row one of whose outline edges lies within `pick` of the plan point; -1 when none.
    int FindSheetCutAt(double x, double y, double pick) const;
    /// The complete rows as cuts, in table order.
    std::vector<KxPlanAreasTable::Cut> Cuts() const;
    /// The corners of a cut in plan coordinates of the sheet (cm).
    std::array<KxPoint, 4> PlanCorners(const KxPlanAreasTable::Cut& cut) const;
    /// The preview's name of a cut at its first corner (device points of the bottom edge's ends; the view's pixels
    /// per plan cm): 1.5 cm high, turned with the edge, 3.7 pixels along it and 3.7 / 0.45 pixels into the cut;
    /// nothing while it would be smaller than 3 pixels. Also the frame task of the sheet cuts names its cuts so.
    static void DrawName(kxw::DC* dc, const QString& name, const QPoint& first, const QPoint& second,
                         double pixelsPerCm);

    // ---- File ---------------------------------------------------------------------------------------------------
    /// Writes the table's complete rows to `path`; the number written (0: nothing written, the table stays
    /// marked as changed).
    int SaveTo(const QString& path);
    /// Loads `path` in front of the table's rows; the number of cuts loaded (0: the table is unchanged).
    int LoadFrom(const QString& path);
    /// Reads a frame parameter file into the dialog's parameters; false when it cannot be opened.
    bool LoadFrameParams(const QString& path);

    bool OnInitDialog() override;
    void OnCancel() override;
    /// A changed table asks whether to save it (11048); 1 when it was saved or the user lets the changes go, 0
    /// when a save was asked for and not made.
    int MayEnd(KxFeedback& feedback) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    /// The cursor of the click mode over the view; 0 leaves the view's own.
    int ShowCursor(double x, double y, double tolerance) override;
    KXW_DECLARE_MAP();

private:
    /// Click modes: free definition (the next click starts a rectangle), first corner placed (moves set rotation
    /// and width), base edge fixed (moves set the height), fixed size (position, then direction), take-over.
    /// Focus on a value field sets a drag mode (x10); its button-down starts the drag (x11).
    enum : int
    {
        kWidthMode = 1,
        kHeightMode = 2,
        kFixedMode = 3,
        kPositionMode = 20,
        kTakeOverMode = 50,
        kWidthDrag = 110,
        kHeightDrag = 210,
        kLoDrag = 310,
        kLuDrag = 410,
        kRoDrag = 510,
        kRuDrag = 610,
        kRotationDrag = 710,
    };
    static constexpr int kAreasScope = 2;
    inline static const QString kAreasSection = QStringLiteral("PlanAreas");

    KxFeedback& Feedback() const;
    // Settings and start.
    void LoadLastFile();
    void StoreLastFile(const QString& path);
    void FillFormats();
    void CreateList();
    // The list's rows (the dialog's own changes are not taken as the user's choice).
    QStringList Rows() const;
    void SelectRow(int row);
    void ReplaceRow(int row, const QString& text);
    void InsertRow(int row, const QString& text);
    void FillList(const QStringList& rows, int current);
    // Units.
    double Param(int number) const;
    bool IsWidthFixed() const;
    bool IsHeightFixed() const;
    double ShownLength(double cm) const;
    double TakenLength(int id, double previous) const;
    double PlanTurn() const;
    // The editor.
    void SetText(int id, const QString& text);
    void ShowValues();
    void ShowBlankValues();
    void TakeValues();
    void WriteRow();
    void ReadRow();
    void ReadFrameField(const QString& frame);
    void ReadFormatField(const QString& format);
    void ReadScale();
    void ResetTable();
    void Enable(int id, bool on);
    bool IsEnabled(int id) const;
    void EnableDuplicates(bool on);
    void EnableFold(bool on);
    void ApplyFixedSizes();
    /// Frame parameters "Ohne": the parameters at their defaults, width and height free, no outer format.
    void ResetParams();
    void ApplyOuterFormatState();
    void ApplyFormat();
    void SelectFormat(const QString& name);
    void ShowPrompt();
    void Redraw();
    void ResetClickMode();
    void SetLocked(bool locked);
    bool CheckRows();
    bool Save();
    // Commands.
    void OnValueChanged();
    void OnValueFocus(unsigned id);
    void OnOverlapChanged();
    void OnScaleMode();
    void OnScaleChanged();
    void OnDisplaySwitch();
    void OnParamMode();
    void OnParamsFile();
    void OnOuterFormat();
    void OnFormatSelected();
    void OnFold();
    void OnTakeOver();
    void OnLock();
    void OnNext() { AppendOrDuplicate(KxPlanAreasTable::kNext); }
    void OnUp() { AppendOrDuplicate(KxPlanAreasTable::kUp); }
    void OnLeft() { AppendOrDuplicate(KxPlanAreasTable::kLeft); }
    void OnRight() { AppendOrDuplicate(KxPlanAreasTable::kRight); }
    void OnDown() { AppendOrDuplicate(KxPlanAreasTable::kDown); }
    void AppendOrDuplicate(KxPlanAreasTable::Direction direction);
    void OnDeleteRow();
    void OnDeleteAll();
    void OnRowSelected();
    void OnSave();
    void OnLoad();
    void OnClose();
    /// "Übersichtsplan...": asks for name, scale and text height (KxPAreasOverviewDlg) and makes the overview.
    void OnOverview();
    // Clicks in the plan.
    void CatchLocked(double x, double y, double pick, int flags);
    void CatchFree(const KxPoint& world, int flags);
    void CatchFixed(const KxPoint& world, int flags);
    /// A drag chosen by the focused field; false when the event changed nothing.
    bool CatchDrag(const KxPoint& plan, const KxPoint& world, double pick, int flags);
    void DragTo(const KxPoint& world);
    void CatchTakeOver(double x, double y, double pick, int flags);
    /// The preview's dotted bounding rectangle of the current cut and, with a fixed paper size, the paper's
    /// corners.
    void DrawFrameOfCurrent(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour);
    void ValuesChangedByClick();

    KxFeedback* m_pFeedback = nullptr;
    KxDrawDoc* m_pDocument = nullptr;
    /// The drawing values of the last preview (origin x, y, pixels per plan cm in x and y, turn); none yet: 0.
    double m_view[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxParams> m_pParams;
    std::vector<KxPlanAreasTable::PaperFormat> m_formats;
    KxPlanAreasTable::Cut m_cut;
    ParamsMode m_paramsMode = kNoParams;
    QString m_paramsFile;     ///< the cut's frame parameter file (mode file)
    QString m_lastParamsFile; ///< the last frame parameter file loaded
    bool m_outerFormat = false;
    QString m_formatName;
    double m_overlap = 0.0;   ///< cm on paper
    int m_scaleMode = 0;      ///< 0 "Aus Plan", 1 "Frei"
    int m_relative = 0;       ///< "rel. zu Plan"
    int m_inMetres = 0;       ///< "in m"
    int m_grab = 0;           ///< take-over mode (GRAB)
    double m_factor = 1.1;    ///< column width factor (FACTOR)
    bool m_locked = false;
    bool m_modified = false;
    bool m_setting = false;   ///< the dialog fills its own controls: their notifications are ignored
    bool m_ready = false;
    QString m_lastFile;       ///< LASTFILE
    int m_clickMode = 0;
    bool m_pendingDirection = false;
    KxPoint m_press;          ///< plan point of the button-down that started the drag
};
