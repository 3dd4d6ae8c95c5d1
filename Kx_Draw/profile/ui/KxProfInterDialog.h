#pragma once
// KxProfInterDialog: "Zwischenprofile interpolieren" (dialog 11770, task 33191 "Profil&linie > &Zwischenprofile..."),
// the modeless task that interpolates cross sections between the edited profile line of the start plan and the same
// line of an end plan at a higher station of the same alignment. The user joins points of the start line with
// points of the end line by interpolation lines - one by one ("Einzeln": clicks or typed values) or for a point range
// ("Im Bereich", such as "L1-R1") - and names the stations; OK makes one new plan per intermediate cross section
// (or adds the line to the project's plan at that station). The computation is KxProfInterpolation's, the commit
// KxProfInterPlans'.
//
// While it runs the task works on a sheet of its own, the work sheet "Zwischenprofile": the start line at its place,
// the end line above it, the interpolation lines dotted between their points and the intermediate lines previewed
// at heights proportional to their stations. The work sheet is deleted when the task ends.
//
// Settings: section "KxProfInterDialog" with WIDTH, HEIGHT, FACTOR, MODE, STATION and ELEVREF.
//
// UI thread only.

#include "engine/ui/KxDrawDialog.h"
#include "objects/KxObjectType.h"
#include "profile/KxProfInterpolation.h"

#include <QString>

#include <memory>
#include <vector>

class KxDrawDoc;
class KxDrawSheet;
class KxFeedback;
class KxLineAxis;
class KxListCtrl;
class KxProfile;
class KxProfileSet;

class KxProfInterDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kDialogId = 11770;
    static constexpr unsigned kTaskId = 33191;
    static constexpr unsigned kHelpId = 11770;
    // Controls.
    static constexpr unsigned kStartLabel = 11771;
    static constexpr unsigned kEndCombo = 11773;
    static constexpr unsigned kStationsButton = 11763;
    static constexpr unsigned kStationEdit = 11762;
    static constexpr unsigned kElevRefCombo = 11713;
    static constexpr unsigned kLinesGroup = 11755;
    static constexpr unsigned kListPlaceholder = 11658;
    static constexpr unsigned kModeCombo = 11660;
    static constexpr unsigned kPointGroup = 11787;
    static constexpr unsigned kFirstLabel = 11774;
    static constexpr unsigned kDist1Edit = 11775;
    static constexpr unsigned kHeight1Edit = 11776;
    static constexpr unsigned kSecondLabel = 11777;
    static constexpr unsigned kDist2Edit = 11778;
    static constexpr unsigned kHeight2Edit = 11779;
    static constexpr unsigned kRangeEdit = 11786;
    static constexpr unsigned kMaskCombo = 11785;
    static constexpr unsigned kInsertMaskButton = 11789;
    static constexpr unsigned kClearMaskButton = 11788;
    static constexpr unsigned kRemoveButton = 11780;
    static constexpr unsigned kAddButton = 11758;
    /// Commands posted at start-up.
    static constexpr unsigned kNoEndCommand = 11781;
    static constexpr unsigned kLaterEndCommand = 11782;
    // Strings.
    static constexpr unsigned kSheetNameText = 11770;
    static constexpr unsigned kStartLabelText = 11771;
    static constexpr unsigned kTitlesText = 11772;
    static constexpr unsigned kModesText = 11773;
    static constexpr unsigned kNoEndText = 11774;
    static constexpr unsigned kLaterEndText = 11775;
    static constexpr unsigned kChangeEndText = 11776;
    static constexpr unsigned kNoPairText = 11777;
    static constexpr unsigned kNoStationText = 11778;
    static constexpr unsigned kOutsideText = 11779;
    static constexpr unsigned kExistingText = 11780;
    static constexpr unsigned kCrossingText = 11781;

    /// On the sheet of the start plan, the edited line (line number: horizon, or minus the Elling position;
    /// sub-number of an Elling line) of the profile; the work sheet is started in the document and, when it could
    /// be, the window is made.
    KxProfInterDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxProfile* profile, int lineNo, int lineSub,
                      KxDrawDoc* doc);
    ~KxProfInterDialog() override;
    /// The plan view's command 33191 on the line: the task with its window, messages to `feedback`; null when the
    /// window cannot be made.
    static std::unique_ptr<KxProfInterDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxProfile* profile,
                                                    int lineNo, int lineSub, KxDrawDoc* doc, KxFeedback& feedback);

    bool OnInitDialog() override;
    /// The checks, then the intermediate cross sections into the pool; the task ends.
    void OnOK() override;
    void OnCancel() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    KXW_DECLARE_MAP();

    // Handlers.
    void OnRangeChanged();
    void OnEndStationChanged();
    void OnStationsEdited();
    void OnStationValues();
    void OnElevRefChanged();
    void OnModeChanged();
    void OnPointEdited();
    void OnAddLine();
    void OnRemoveLine();
    std::intptr_t OnLineSelChanged();
    void OnNoEndStation();
    void OnLaterEndStations();
    void OnInsertMask();
    void OnClearMask();

    // State for the tests and the host.
    KxDrawSheet* GetWorkSheet() const { return m_pWorkSheet; }
    KxListCtrl* GetLineList() const { return m_pList.get(); }
    KxProfile* GetEndProfile() const { return m_pEndProfile; }
    const std::vector<double>& GetStations() const { return m_stations; }
    double GetEndOffset() const { return m_dEndOffset; }
    /// The complete rows of the list as lines (heights as listed), their row numbers into rows when given.
    std::vector<KxProfInterpolation::Line> CompleteLines(std::vector<int>* rows = nullptr);
    /// The intermediate cross sections of the current lines and stations (a fresh computation).
    std::vector<std::unique_ptr<KxProfile>> CalcInterProfiles();
    /// The station text as the user sees it in 11762.
    QString GetStationText() const { return m_strStations; }

private:
    KxFeedback& Feedback() const;
    void LoadSettings();
    void AddBands();
    void FillEndCombo();
    void FillElevRefCombo();
    void CreateLineList();
    QString LineLabel() const;
    KxProfileSet* SetOf(int comboItem) const;
    KxProfile* ProjectProfileOf(KxProfileSet* set) const;
    double GradientOf(double station) const;
    KxProfInterpolation Work() const;
    void ParseStations();
    void ShowModeControls();
    /// The point edits are filled without their change handler running.
    void SetEditsQuietly(unsigned distId, unsigned heightId, double distance, double height);
    void ClearEdits();
    void LoadLineToEdits(int row);
    int IsCompleteRow(int row);
    int CountCompleteRows();
    /// The four point edits hold numbers; else the user is told in German at the first other one, which gets the
    /// focus with its text kept.
    bool TakePointEdits();
    /// The first complete row with a text that is no number; -1 when there is none.
    int FirstRowWithoutNumbers();
    /// The list's key of the row: the line's key + 1, 0 for a line typed in by hand.
    std::int64_t LineKeyOf(int row) const;
    int FindKey(std::int64_t key, int except) const;
    std::int64_t PointKey(double dist1, double height1, double dist2, double height2) const;
    std::int64_t FindLinePoint(KxProfile* profile, double distance, double height) const;
    /// The point pairs of the range text (start line, end line), in order; false with message 11777 when none.
    bool RangePairs(std::vector<std::pair<std::int64_t, std::int64_t>>& pairs);
    QString RowText(double dist1, double height1, double dist2, double height2) const;
    void FillMaskCombo(const QString* text, KxProfile* profile);
    void AddSingleLine();
    /// A click on the incomplete last row: the row goes and the line of the edits is added as by "Hinzufügen".
    void DropIncompleteLastRow(int row);
    void AddRangeLines();
    int HitInterpolationLine(double x, double y);
    void SelectRow(int row);

    // Work sheet.
    bool StartWorkSheet();
    void BuildWorkSheet();
    void DrawLine(KxDrawSheet& sheet, KxProfile& profile, double offset);
    void DeleteWorkSheet();
    KxPoint ToPlan(double distance, double height, double raise) const;
    KxPoint ToProfile(double x, double y, double lower) const;
    void UpdateViews();

    KxFeedback* m_pFeedback = nullptr;
    KxDrawDoc* m_pDoc;
    KxProfileSet* m_pStartSet = nullptr;
    KxDrawSheet* m_pStartSheet = nullptr;
    KxDrawSheet* m_pWorkSheet = nullptr;
    KxProfile* m_pStartProfile;
    int m_iLineNo;
    int m_iLineSub;
    KxProfile* m_pEndProfile = nullptr;
    KxProfile* m_pMaskProfile = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxLineAxis> m_pGradient;
    /// The work sheet's transformation (profile values to plan centimetres).
    double m_workParams[6] = {};
    std::vector<double> m_stations;
    tag_OBJINFO m_pointInfo;
    double m_dEndOffset = 0.0;
    double m_dStartGradient = 0.0;
    double m_dEndGradient = 0.0;
    double m_dVtScale = 0.0;
    int m_bReady = 0;
    int m_bQuiet = 0;
    int m_nSnapMode = 0;
    int m_nSnapLock = 0;
    int m_bSnapTaken = 0;
    int m_nPreviousElevRef = 0;

    // Settings.
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dFactor = 1.0;
    int m_nMode = 0;
    QString m_strStations = QStringLiteral("1+000.000");
    int m_nElevRef = 0;
    QString m_strRange;
    QString m_strPickMask;
};
