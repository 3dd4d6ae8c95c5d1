#pragma once
// KxProfAddLRDialog: the modeless task "Punkt anfügen" (command 33162) that adds one point to a profile line of a
// cross section, beside one of its ends or next to one of its points, constructed from two distances, a slope and
// a second value, or along the line; an Elling line can also be closed. Each addition goes into every ticked
// station of the station list under one undo group id of the document, all or nothing, and the dialog stays open;
// its own undo and redo take an addition back (forward) in all the stations that share its group id.
//
// UI thread only.

#include "framework/ui/KxToolBarCtrl.h"
#include "profile/ui/KxEditProfDialog.h"

#include <QString>

#include <memory>
#include <vector>

namespace kxw
{
class AccelTable;
}

class KxDrawDoc;
class KxDrawSheet;
class KxProfile;

class KxProfAddLRDialog : public KxEditProfDialog
{
public:
    static constexpr unsigned kDialogId = 11660;
    static constexpr unsigned kTaskId = 33162;
    static constexpr unsigned kAccelerators = 11661;
    static constexpr unsigned kButtonBitmap = 11660;

    // ---- Controls ------------------------------------------------------------------------------------------------
    static constexpr unsigned kAttachCombo = 11660;
    static constexpr unsigned kConstructionGroup = 11661;
    static constexpr unsigned kConstructionCombo = 11662;
    static constexpr unsigned kFirstKindCombo = 11663;
    static constexpr unsigned kSlopeEdit = 11664;
    static constexpr unsigned kDist1Edit = 11665;
    static constexpr unsigned kSecondKindCombo = 11666;
    static constexpr unsigned kDist2Edit = 11667;
    static constexpr unsigned kAbsElevEdit = 11668;
    static constexpr unsigned kDeltaElevEdit = 11669;
    static constexpr unsigned kParallelCombo = 11670;
    static constexpr unsigned kParallelEdit = 11671;
    static constexpr unsigned kPropertiesGroup = 11673;
    static constexpr unsigned kPointNameLabel = 11675;
    static constexpr unsigned kSlope2Edit = 11678;
    static constexpr unsigned kUpLabel = 11679;
    static constexpr unsigned kDownLabel = 11680;
    static constexpr unsigned kSideCombo = 11682;
    static constexpr unsigned kOrderCombo = 11683;
    static constexpr unsigned kHighLabel = 11684;
    static constexpr unsigned kLowLabel = 11685;
    static constexpr unsigned kDistAEdit = 11686;
    static constexpr unsigned kRefLineLabel = 11687;
    static constexpr unsigned kCheckPosCheck = 11688;
    static constexpr unsigned kDDist1Edit = 11689;
    static constexpr unsigned kDDist2Edit = 11690;
    static constexpr unsigned kToolBarPlace = 11691;
    static constexpr unsigned kUndoCommand = 11692;
    static constexpr unsigned kRedoCommand = 11693;
    static constexpr unsigned kCutLineEdit = 11652;
    static constexpr unsigned kRefGroup = 11755;
    static constexpr unsigned kRefPointLabel = 11783;
    static constexpr unsigned kAttachMaskCombo = 11785;
    static constexpr unsigned kRefPointCombo = 11726;

    // ---- Strings -------------------------------------------------------------------------------------------------
    static constexpr unsigned kNoPointText = 11660;
    static constexpr unsigned kAttachTexts = 11662;
    static constexpr unsigned kConstructionTexts = 11663;
    static constexpr unsigned kSlopeSignsText = 11669;
    static constexpr unsigned kNoAttachPointText = 11785;
    static constexpr unsigned kManyPointsText = 11786;
    static constexpr unsigned kFirstSlopeTexts = 11664;
    static constexpr unsigned kFirstDistTexts = 11665;
    static constexpr unsigned kSecondSlopeTexts = 11666;
    static constexpr unsigned kSecondDistTexts = 11667;
    static constexpr unsigned kParallelTexts = 11668;

    /// Attach choices (item data): horizons 0 "Links an Horizont", 1 "Rechts an Horizont", 2 "Links an Punkt",
    /// 3 "Rechts an Punkt"; Elling lines 0 "An Linienstart", 1 "An Linienende", 2 "An Punkt", 3 "Linie schließen".
    static std::vector<int> AttachChoices(int elling, int pointCount, int closed);
    /// Constructions: 0 "Mit 2 Strecken", 1 "Mit Neigung", 2 "Entlang der Profillinie (m)" (more than one point).
    static std::vector<int> ConstructionChoices(int pointCount);
    /// The texts of the choices from the '|'-separated string of the id (the attach texts of Elling lines start
    /// at offset 4).
    static QStringList ChoiceTexts(unsigned textId, const std::vector<int>& choices, int offset);
    /// The slope text of a click at the horizontal distance o and the height difference dz: "1 : " and 1/s for a
    /// rising slope s, "- 1 : " and -1/s for a falling one, else 0 (4 decimals).
    static QString ClickSlopeText(double o, double dz);
    /// The first kinds of a construction (combo 11663, index = kind): of two distances the four distances, of a
    /// slope the typed slope and, with an extension gradient, "In der Verlängerung".
    static std::vector<int> FirstKinds(int mode, int hasGradient);
    /// The second kinds of a construction (combo 11666, item data = kind): of two distances "Delta-H",
    /// "Absolute Höhe", "Über Punkt", "Über Gradiente" with an axis elevation and "Über Horizont" for a horizon
    /// of more than one point when the first kind is not the slope distance; of a slope the kinds 0 to 7 with the
    /// bench (8) as the third entry for a horizon with a typed slope.
    static std::vector<int> SecondKinds(int mode, int elling, int pointCount, int dist1Type, int typedSlope,
                                        int axisElevation);
    /// How the side of the new point is found (0 by the attach choice, 1 by the sign of the typed distance, 2 by
    /// combo 11682, 3 by the direction of the line), the current mode where nothing decides.
    static int DirMode(int elling, int mode, int gradi1, int gradi2, int dist1Type, int current);

    /// What decides which controls of the construction are shown.
    struct ControlState
    {
        int elling = 0;
        int ref = 0;
        int mode = 0;
        int gradi1 = 0;
        int gradi2 = 0;
        int dist1Type = 1;
        int dist2Type = 0;
        int dirMode = 1;
        int useRefPoint = 0;
    };
    /// Whether the construction shows the control.
    static bool IsShown(unsigned id, const ControlState& state);
    /// The controls that IsShown decides.
    static const std::vector<unsigned>& SwitchedControls();

    KxProfAddLRDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxProfile* profile, int lineNo, int lineSub,
                      KxDrawDoc* doc);
    ~KxProfAddLRDialog() override;
    /// The plan view's command 33162 on the line: the task with its window, messages to `feedback`; null when the
    /// window cannot be made.
    static std::unique_ptr<KxProfAddLRDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxProfile* profile, int lineNo,
                                                    int lineSub, KxDrawDoc* doc, KxFeedback& feedback);

    /// The attach choices and constructions that the edited line offers.
    std::vector<int> OfferedAttachChoices() const;
    std::vector<int> OfferedConstructions() const;

    /// The construction of an addition; the dialog's controls fill it.
    struct Construction
    {
        int ref = 0;
        int side = -1;
        int mode = 0;
        int order = 1;
        int checkPos = 1;
        int gradi1 = 0;
        int gradi2 = 0;
        int types[3] = {0, 0, 0};
        double val[4] = {0.0, 0.0, 0.0, 0.0};
        QString mask = QStringLiteral("L1");
        QString refMask = QStringLiteral("L1");
        QString pointName;
    };
    void SetConstruction(const Construction& construction) { m_construction = construction; }
    const Construction& GetConstruction() const { return m_construction; }

    /// "Hinzufügen": the questions that may stop before anything changes, then the point in every target station.
    /// 1 when the point was added everywhere.
    int AddPoint();
    /// Undoes (undo 1) or redoes (undo 0) the last addition in every sheet whose next step carries its group id.
    int UndoRedo(int undo);
    int CanUndoAddition() const;
    int CanRedoAddition() const;
    int GetEditCount() const { return m_iEditCount; }

    // ---- The dialog (KxProfAddLRDialogControls.cpp) ---------------------------------------------------------------

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool PreTranslateMessage(kxw::Msg& msg) override;
    /// "Hinzufügen": the construction from the controls, the addition; the dialog stays open.
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void OnProfileChanged() override;
    void EnableControls(int enable) override;
    virtual void OnConstructionChanged();
    virtual void OnValueChanged();
    /// Message 1030 of the station list: the sheet of the row, then the states of undo and redo.
    virtual std::intptr_t UpdateUndoButtons();
    void OnRefChanged();
    void OnMaskChanged();
    void OnRefMaskChanged();
    void OnRefLineChanged();
    void OnUndo();
    void OnRedo();
    void OnPointTypeButton();
    /// The controls into the construction (the start of OnValueChanged and of an addition).
    void ReadControls();
    /// The construction's kinds and values from the controls, the reference line and the extension gradient.
    void GatherValues();
    /// The new point on the current sheet by the construction; false when none.
    bool CalcNewPoint(KxPoint* point);
    int GetDirMode() const { return m_iDirMode; }
    int IsUndoEnabled() const;
    int IsRedoEnabled() const;

    KXW_DECLARE_MAP();

private:
    /// Settings and their defaults.
    void LoadSettings();
    void CreateToolBar();
    void FillRefCombo();
    void FillConstructionCombo();
    void FillFirstKindCombo();
    void FillSecondKindCombo();
    void FillParallelCombo();
    void ShowControls();
    /// The kinds and values of two distances and of a slope.
    void GatherDistances(Construction& c);
    void GatherSlope(Construction& c);
    /// The side from the direction of the line at the attach point, and the extension gradient.
    void SideFromDirection(Construction& c);
    void UpdateExtension();
    /// The construction lines, the new point's place on the line and the markers.
    void BuildPreviews(const KxPoint& point);
    void BuildConstructionLines(const KxPoint& point, const KxPoint* reference);
    void SetLinePreview(int slot, KxProfile* profile, int lineNo, int lineSub, int single, int shift, double value,
                        double dx, double slope, const KxPoint* start, const KxPoint& point);
    /// The click into the fields of two distances or of a slope.
    void CatchDistances(const KxPoint& click, const KxPoint* reference);
    void CatchSlope(const KxPoint& click, const KxPoint* reference);
    void UpdateButtons();
    /// The undo (1) or redo of an addition from the tool bar or the keys, and the dialog after it.
    void StepAddition(int undo);
    double Value(unsigned id) const;
    kxw::ComboBox* Combo(unsigned id) const;
    int SelectedData(unsigned id, int fallback) const;
    void ShowControl(unsigned id, bool show);
    /// The questions 11669, 11786 and 11785; false when the user chose to correct the input.
    bool ConfirmInput();
    bool ConfirmSlopeSigns();
    bool ConfirmMask(const QString& mask);
    /// The point on the current sheet; false (after question 11660 answered with "Abbrechen") when none.
    bool ConfirmCalculatedPoint();
    /// The edited and reference profiles follow to the same lines in the same projects after the sets changed.
    void RefindProfiles(KxCoorBase* project, KxCoorBase* refProject);

    Construction m_construction;
    int m_iDirMode = 1;
    int m_iDist1Type = 1;
    int m_iDist2Type = 0;
    QString m_strDist1 = QStringLiteral("2.000");
    int m_bMultiPoint = 0;
    int m_bHasGradient = 0;
    double m_dGradient = 0.0;
    QString m_strSlope = QStringLiteral("- (2 : 3)");
    QString m_strSlope2 = QStringLiteral("2 : 3");
    QString m_strDist2 = QStringLiteral("2.500");
    QString m_strDistA = QStringLiteral("1.0");
    QString m_strAbsElev = QStringLiteral("200.500");
    QString m_strDeltaElev = QStringLiteral("1.500");
    QString m_strDDist1 = QStringLiteral("0.000");
    QString m_strDDist2 = QStringLiteral("0.000");
    KxPoint m_GradPoint;
    KxToolBarCtrl m_wndToolBar;
    const kxw::AccelTable* m_pKeys = nullptr;
    int m_iEditCount = 0;
    int m_bSaveSettings = 0;
};
