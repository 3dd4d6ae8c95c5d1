#pragma once
// KxPlanFrameDialog: "Neuer Planrahmen", the modeless task of the plan view's command 33061 that puts a plan frame
// around a part of the current plan. The part is a free rectangle clicked in the plan or typed in (kind 0), an outer
// paper format of "PLANFORM.DAT" placed by clicks (kind 1) or a sheet cut of a sheet-cut file (kind 2); the frame
// parameters are the built-in defaults or those of a frame parameter file, edited in the list of KxFrameDialog.
// While the task runs the frame is previewed on the plan; OK makes a new frame sheet, builds the frame on it and
// shows the plan through a viewport; in draft mode the sheet keeps the parameter set, so that "Rahmen >
// Speichern..." can write it into a frame file. Cancel leaves the document as it was.
//
// Clicks follow the rectangle entry of the rectangle tasks (KxRectEntry, rotation in gon there, in degrees in the
// placement): a free rectangle by three clicks (corner, base direction and width, height) or, with the rotation
// kept, by two clicks or one drag; a field's value changes by a press after the field got the focus. A fixed size
// of the parameters (R21, R22 below -0.1) is asked to be released before a click changes it.
//
// Sources: KxPlanFrameDialog.cpp (template, start, kinds, fields, OK), KxPlanFrameDialogClicks.cpp (clicks, cursor,
// fixed sizes, field changes, parameter radios), KxPlanFrameDialogFormats.cpp (outer formats and sheet cuts).
// Settings section "PlanFrameDialog" (scope 2): WIDTH, HEIGHT, FACTOR, TASK, PANAME, LASTFRM, PLANUTM, PARAM, TOLOAD,
// LAYER, NAME; section "PlanAreas": LASTFILE.
//
// UI thread only.

#include "clicktools/KxRectEntry.h"
#include "framework/ui/KxToolBarCtrl.h"
#include "sheet/KxOuterFormats.h"
#include "plangen/KxSheetCutList.h"
#include "sheet/ui/KxFrameDialog.h"

#include <QString>
#include <memory>
#include <vector>

class KxPlanFrameDialog : public KxFrameDialog
{
public:
    static constexpr unsigned kTemplateId = 12500;
    static constexpr unsigned kTaskId = 33061;
    // ---- Controls -------------------------------------------------------------------------------------------
    static constexpr unsigned kFormatCombo = 12523;
    static constexpr unsigned kInCmCheck = 12524;
    static constexpr unsigned kCutCombo = 12525;
    static constexpr unsigned kToolBarPlace = 12526;
    static constexpr unsigned kCutFileButton = 12527;
    static constexpr unsigned kCutFileEdit = 12528;
    static constexpr unsigned kKindCombo = 12529;
    static constexpr unsigned kEastEdit = 12506;
    static constexpr unsigned kNorthEdit = 12507;
    static constexpr unsigned kSizeLabel = 12509;
    static constexpr unsigned kWidthEdit = 12510;
    static constexpr unsigned kHeightEdit = 12511;
    static constexpr unsigned kRotationEdit = 12586;
    static constexpr unsigned kKeepRotationButton = 12619;
    static constexpr unsigned kPositionLabel = 12623;
    static constexpr unsigned kRotationLabel = 12624;
    static constexpr unsigned kToPlanCheck = 12625;
    static constexpr unsigned kFormatLabel = 12626;

    /// The kinds of placement.
    enum Kind : int
    {
        kFreeRectangle = 0,
        kOuterFormat = 1,
        kSheetCut = 2
    };

    /// The task on the plan sheet of the drawing document; tells hint 12522 (through the feedback) on a plan whose
    /// scales differ, then makes the window.
    KxPlanFrameDialog(kxw::Wnd* view, KxDrawDoc* document, KxDrawSheet* plan, KxFeedback& feedback);
    ~KxPlanFrameDialog() override;

    /// The plan view's command 33061; null without a plan or when the window cannot be made.
    static std::unique_ptr<KxPlanFrameDialog> Start(kxw::Wnd* view, KxDrawDoc* document, KxDrawSheet* plan,
                                                    KxFeedback& feedback);

    int GetKind() const { return m_nKind; }
    int GetClickState() const { return m_entry.state; }
    bool IsRotationKept() const { return m_entry.locked; }
    int HasNoGrid() const { return m_bNoGrid; }
    const std::vector<KxSheetCutList::Cut>& GetCuts() const { return m_cuts; }

    bool OnInitDialog() override;
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    int ShowCursor(double x, double y, double tolerance) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    void SwitchToTask(int kind) override;
    void ParamChanged() override;
    KXW_DECLARE_MAP();

    // ---- Handlers -------------------------------------------------------------------------------------------
    void OnTaskChanged();
    void OnFieldFocus(unsigned id);
    void OnPositionChanged();
    void OnSizeChanged();
    void OnKeepRotation();
    void OnToPlan();
    void OnInCm();
    void OnAutomatic();
    void OnFromFile();
    void OnLoadFile();
    void OnNameChanged();
    void OnDraft();
    void OnFormatChanged();
    void OnSheetCutFile();
    void OnSheetCutChanged();

    /// Reads "PLANFORM.DAT" (or `path` when given) into the list of outer formats and fills the format combo; with
    /// messages a file without formats is told (12528). 1 with at least one format.
    int LoadFormats(int messages, const QString& path = QString());
    /// Reads a sheet-cut file (".PA" table or corner list) and fills the sheet-cut combo; 1 when cuts were loaded.
    int LoadSheetCuts(const QString& fileName, int messages);
    /// Loads the frame parameter file and takes its parameters as the radio "from the file" does; 0 when it fails
    /// (the parameters are then automatic again).
    int TakeFrameFile(const QString& fileName);

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    /// The resizing bands: the parameter list takes the extra height.
    void AddBands();
    void CreateToolBar();
    void FillKindCombo();
    void ShowByKind();
    /// Shows (1), hides (0) or shows disabled (-1) a control.
    void ShowCtrl(unsigned id, int mode);
    /// The placement into the fields (change notifications meanwhile ignored).
    void ShowFields();
    /// The fields into the placement; false (nothing changed) when one does not read.
    bool TakeFields();
    /// The rotation of the plan (degrees) that the rotation field is relative to, unless "zu Plan" is on.
    double PlanRotation() const;
    /// The world length of a plan length along x.
    double WorldLength(double planLength) const;
    double PlanLength(double worldLength) const;
    /// The placement from the rectangle entry and back.
    void PlacementFromEntry();
    void EntryFromPlacement();
    /// Asks to release a fixed size (12521, 12524, 12525); 1 released (or nothing fixed), 0 kept.
    int UnfixSize();
    /// The fixed sizes into the placement (with `check` asked to be released while the user drags them), then the
    /// placement rectangle.
    void UpdateFrameRect(bool check);
    /// Insets back to 0 with message 12526 (flags as given); false when there were none.
    bool ResetInsets(unsigned flags);
    /// The state of a field's focus (move, width, height, rotation) or 0.
    int StateOfField(unsigned id) const;
    /// The parameters as the radio "from the file" takes them: fixed sizes and insets into the placement.
    void TakeFileParams();
    /// Messages of OK; false when the frame fails a check (told).
    bool CheckFrame();
    void SelectFormat();
    int IndexOfFormat(const QString& name) const;
    /// Puts the chosen sheet cut into the placement and its parameters into the set; with `force` even when the
    /// same cut is chosen again.
    void TakeSheetCut(bool force);

    int m_nKind = kFreeRectangle;
    KxRectEntry m_entry;
    int m_bToPlan = 0;
    int m_bInCm = 0;
    KxToolBarCtrl m_toolBar;
    std::vector<KxOuterFormats::Format> m_formats;
    QString m_strFormat;
    int m_nFormat = -1;
    /// What a sheet-cut table row gives a cut beyond its rectangle: its frame parameter file ("0" or "1" for none)
    /// and its insets LO, LU, RO, RU (plan cm).
    struct CutFrame
    {
        QString frameFile = QStringLiteral("0");
        double insets[4] = {0.0, 0.0, 0.0, 0.0};
    };
    /// The frames of the table rows by cut, for a ".PA" file (default ones for a corner list).
    void ReadCutFrames(const QString& fileName, double scaleNumber);

    std::vector<KxSheetCutList::Cut> m_cuts;
    std::vector<CutFrame> m_cutFrames;
    int m_nCut = -1;
    QString m_strToLoad;
    QString m_strCutFileSetting;
    bool m_bReady = false;
};
