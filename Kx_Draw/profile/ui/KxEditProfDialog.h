#pragma once
// KxEditProfDialog: the base of the modeless task dialogs that edit the cross sections shown on profile sheets
// (adding, editing, deleting and renaming points and lines). It is never made alone: a member of the family
// gives it its template and sets the edited profile and line before its window is created.
//
// What the base shares with its members:
// - the binding to the current cross-section sheet, its profile set (the sheet interface KxProfileSet, never the
//   plan itself) and the edited profile line, and the switch to another sheet of the same alignment;
// - the station list (placeholder 11658): one row per sheet whose plan belongs to the same run (same non-zero id
//   and alignment), checked as the document's sheet list checks it; its named selections live in
//   "StationSel.ldx" of the current folder;
// - the identity of profile lines: horizons 0 .. 99 ("HZ%02d", sub-number -1), Elling positions as negative line
//   numbers ("EP%02d" with "_%d" of the sub-number); 100 with -1 means no line;
// - the collection of the target sheets of an edit with the check whether the chosen horizon or Elling position is
//   used there already (KxEditProfDialogStations.cpp);
// - the picking of lines and points by click and by point mask, and the reference modes of a new point
//   (KxEditProfDialogPick.cpp);
// - the preview elements in plan coordinates of the sheet, which are never put into a sheet, and their drawing
//   (KxEditProfDialogPreview.cpp).
//
// Questions and messages go to the feedback (the program's unless one is set).
//
// UI thread only.

#include "engine/ui/KxDrawDialog.h"
#include "geometry/KxPoint.h"
#include "objects/KxObjectType.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

class KxCoorBase;
class KxDoubleArray;
class KxDrawDoc;
class KxDrawSheet;
class KxFeedback;
class KxIntArray;
class KxListCtrl;
class KxObjectTypes;
class KxProfile;
class KxProfileSet;
class KxRect;
class KxReports;
struct tagDRAWDESC;

class KxEditProfDialog : public KxDrawDialog
{
public:
    // ---- Controls that the base serves where a member's template has them ------------------------------------
    static constexpr unsigned kStationPlaceholder = 11658;
    static constexpr unsigned kCheckedCountText = 11657;
    static constexpr unsigned kPointNameEdit = 11674;
    static constexpr unsigned kPointTypeButton = 11676;
    static constexpr unsigned kPointTypePreview = 11677;
    static constexpr unsigned kHorizonButton = 11653;
    static constexpr unsigned kHorizonText = 11652;
    static constexpr unsigned kPositionButton = 11752;
    static constexpr unsigned kPositionText = 11782;
    static constexpr unsigned kHorizonRadio = 11764;
    static constexpr unsigned kEllingRadio = 11765;
    static constexpr unsigned kRangeEdit = 11786;
    static constexpr unsigned kClearRangeButton = 11788;
    static constexpr unsigned kInsertMaskButton = 11789;
    static constexpr unsigned kRefLineEdit = 11702;
    static constexpr unsigned kRefMaskCombo = 11785;
    static constexpr unsigned kDistModeCombo = 11686;
    static constexpr unsigned kElevModeCombo = 11687;
    static constexpr unsigned kDistEdit = 11698;
    static constexpr unsigned kElevEdit = 11699;
    static constexpr unsigned kLabelCombo = 11746;

    // ---- Strings ---------------------------------------------------------------------------------------------
    static constexpr unsigned kStationTitleText = 11650;
    static constexpr unsigned kStationMenuText = 11651;
    static constexpr unsigned kCheckedCountFormat = 11652;
    static constexpr unsigned kMixedTypeRefusedText = 11653;
    static constexpr unsigned kHorizonUsedText = 11654;
    static constexpr unsigned kEllingUsedText = 11655;
    static constexpr unsigned kHorizonMergeText = 11656;
    static constexpr unsigned kDistModesText = 11685;
    static constexpr unsigned kElevModesText = 11686;
    static constexpr unsigned kLineKindsText = 11787;

    /// The line number of no line.
    static constexpr int kNoLine = 100;
    /// The stations named in a message of horizons in use; more are shown as "...".
    static constexpr int kListedStations = 12;
    /// The name of the station selection file in the current folder.
    static const QString& SelectionFileName();
    /// The settings section that most members share.
    static const QString& Section();
    /// The module tag of the family's messages.
    static const QString& Module();

    /// Binds the sheet, its profile set and the document; the member sets the profile and line and creates the
    /// window.
    KxEditProfDialog(kxw::Wnd* parent, KxDrawSheet* sheet, unsigned dialogId, KxDrawDoc* doc);
    ~KxEditProfDialog() override;
    KxEditProfDialog(const KxEditProfDialog&) = delete;
    KxEditProfDialog& operator=(const KxEditProfDialog&) = delete;

    /// A member made with the arguments after the view, its window created and its task id set, messages to
    /// `feedback`; null when the window cannot be made.
    template <class Dialog, class... Args>
    static std::unique_ptr<Dialog> StartTask(kxw::Wnd* view, KxFeedback& feedback, Args&&... args)
    {
        auto dialog = std::make_unique<Dialog>(view, std::forward<Args>(args)...);
        dialog->SetFeedback(&feedback);
        if (!dialog->Create(Dialog::kDialogId, view)) return nullptr;
        dialog->SetTaskID(Dialog::kTaskId);
        return dialog;
    }

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    KxFeedback& Feedback() const;

    // ---- Binding -------------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    /// Mirrors the station checks into the document's sheet list and ends the task.
    void OnOK() override;
    /// The document's sheet list checks the sheets of the checked rows alone.
    void MirrorStationChecks();
    /// The sheets ticked in the drawing's sheet list.
    std::unordered_set<const KxDrawSheet*> CheckedSheets() const;
    /// Draws the current sheet's plan again when it changed, so that previews take its present transformation.
    void RefreshPlan();
    /// Another sheet became current: taken when it shows a cross section of the same alignment; the edited and the
    /// reference profile follow to the profiles of the same projects there.
    void ChangeSheet(KxDrawSheet* sheet) override;
    /// The labels, the dialog's working element, the preview array and the preview slots (slot 8 in the
    /// background colour).
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    /// The sheet or the profile changed; members drop their previews, read the profile again and redraw.
    virtual void OnProfileChanged() {}
    /// Members enable or disable their input controls.
    virtual void EnableControls(int /*enable*/) {}

    KxProfileSet* GetProfileSet() const { return m_pProfileSet; }
    KxProfile* GetProfile() const { return m_pProfile; }
    KxListCtrl* GetStationList() const { return m_pStationList.get(); }
    const std::vector<KxDrawSheet*>& GetTargetSheets() const { return m_arrSheets; }
    const std::vector<KxPoint*>& GetRangePoints() const { return m_arrRangePoints; }
    tagDRAWDESC* GetPreview(int slot) const { return m_pPreview[static_cast<std::size_t>(slot)]; }
    const std::vector<tagDRAWDESC*>* GetLabels() const { return m_pLabels.get(); }

    // ---- Station list ---------------------------------------------------------------------------------------------

    /// Message 1030: the sheet of the selected row becomes current.
    std::intptr_t OnStationSelChanged();
    /// Message 1031: the count text.
    std::intptr_t OnStationCheckChanged();
    int GetCheckedCount() const;
    /// The target sheets of an edit into m_arrSheets (checked rows, else the selected row), with the point of
    /// m_strMask per sheet when m_bUseMask is set and the use check of the new line when m_bCheckUsage is set
    /// (textId > 0: the caller's question, answer: the merge question 11656). The number of targets.
    int CollectStations(int textId, KxReports* reports, int* freeSub, int* answer);
    /// The text of the stations where a horizon or position is used: the first 12, then "...".
    static QString UsedStationsText(const std::vector<double>& stations, KxCoorBase* project);
    /// The number of a typed text; 0 for a text that is no number.
    static double NumberOfText(const QString& text);
    /// Each shown field of `ids` holds a number or nothing ("," too with commaAllowed); at the first that holds
    /// something else the user is told in German, the focus goes to that field with its text kept, and false.
    bool TakeNumberFields(std::initializer_list<unsigned> ids, int commaAllowed);
    /// The inclination field `id`, when shown, holds nothing, a text with a number ("1 : 50", "2%", "45°") or
    /// "unendlich"; otherwise the user is told in German, the focus goes to the field with its text kept, and false.
    bool TakeInclinationField(unsigned id);
    /// Part `index` of the '|'-separated string of the id; empty outside.
    static QString StringPart(unsigned textId, int index);
    /// The name of a new or edited point: blank becomes "0.1".
    static QString PointNameOrDefault(const QString& name);
    /// The smallest sub-number from 1 up that the list does not hold.
    static int FreeEllingSub(const KxIntArray& used);

    // ---- Line identity -------------------------------------------------------------------------------------------

    KxProfile* FindProfileWithLine(int lineNo, int lineSub, KxCoorBase* project) const;
    KxCoorBase* FindProjectOfProfile(const KxProfile* profile) const;
    /// The open project of the name, its alignments made when missing and given a copy of the plan's alignment
    /// when they lack one of its name; null when there is none or the copy fails.
    KxCoorBase* FindProject(const QString& name) const;
    /// The code (short form) or the kind word and the code (long form); a line number outside -99 .. 99 stands
    /// for the current line.
    QString GetLineLabel(int longForm, int lineNo, int lineSub) const;
    static QString LineLabel(int longForm, int lineNo, int lineSub);
    /// The line of the profile's point in the numbering of the dialogs (horizons 0 .. 99 with sub-number -1, Elling
    /// positions negative with their sub-number); 100 and -1 for a point on no line. The profile itself answers an
    /// Elling point with its positive position.
    static int PointLine(const KxProfile& profile, std::int64_t index, int* lineSub);
    /// The reference line code m_strRefLine as line number and sub-number (100 and -1 when it names none).
    void ParseLineCode(int* lineNo, int* lineSub) const;
    static void ParseLineCode(const QString& text, int* lineNo, int* lineSub);
    /// The texts of the chosen horizon and Elling position and the object info of new points.
    void UpdateLineLabels();
    /// Chooses the horizon (line kind 0) or the Elling position (kind 1) of a new line through the plan; 1 when a
    /// choice stands, 0 when cancelled or for another kind.
    int SelectLineId();
    /// Radios 11764/11765.
    void OnLineKind();
    /// Button 11676 "&Punktart...": the object type of new points of the mixed horizon; a type with a horizon
    /// code is refused (11653) and the object info stays.
    void OnPointType();
    const tag_OBJINFO& GetObjInfo() const { return m_ObjInfo; }
    /// Button 11789 " >> ": the picked mask into the point range at the caret.
    void OnInsertMask();
    /// The mask into the edit's text at its caret (atCaret set) or at its end, blanks trimmed; the text into range,
    /// the caret behind the mask as the result.
    static int InsertMaskText(kxw::Edit& edit, int atCaret, const QString& mask, QString& range);
    /// Button 11788 " X ".
    void OnClearMask();

    // ---- Picking (KxEditProfDialogPick.cpp) --------------------------------------------------------------------

    /// The mask with the shortest count among the masks of a point: of an Elling line the start mask unless the
    /// end mask counts less; of a horizon the left or right one (the right one when they count alike), the axis
    /// mask when it counts less.
    static QString PickMask(int elling, const QString& left, const QString& right, const QString& axis,
                            const QString& start, const QString& end);
    /// The number of a mask (0 for a mask without digits).
    static int MaskCount(const QString& mask);
    /// The distance modes on offer (0 "Zu Achse", 1 "Zu Gradiente" with a gradient, 2 "Zu Punkt").
    static std::vector<int> DistModes(bool gradient);
    /// The elevation modes for the distance mode: 0 "Absolut" and 1 "Über Gradiente" (with an axis elevation)
    /// for the modes 0 and 1, only 2 "Über Punkt" for the mode 2.
    static std::vector<int> ElevModes(int distMode, bool axisElevation);
    /// The mode when it is offered, else the first one offered.
    static int ChooseMode(const std::vector<int>& offered, int mode);
    /// The elevation mode that goes with the distance mode: "Zu Punkt" forces "Über Punkt"; leaving it turns
    /// "Über Punkt" into "Über Gradiente" with an axis elevation, else "Absolut".
    static int AdjustElevMode(int distMode, int elevMode, bool axisElevation);
    /// Fills the mode combos (the distance modes with init, after the reference line), keeps the elevation mode
    /// fitting the distance mode and shows the last new point in the chosen references. "Zu Gradiente" is offered
    /// only where a road surface gives the gradient, which the sheet interface does not reach: not offered.
    void InitModeCombos(int init);
    /// The names (aliases where given) of the open projects, separated by the character 127.
    static QString OpenProjectNames();
    /// Fills the combo with the masks of the first point that the text finds on the line (null pointers: the
    /// current line; a null text: the combo's text in upper case); the selected entry into the target.
    void FillPointCombo(unsigned comboId, QString* target, const QString* text, KxProfile* profile, const int* lineNo,
                        const int* lineSub);
    /// The masks offered for a point: start and end (Elling line) or left, right and axis (horizon); the entry
    /// equal to the text is chosen, else the first.
    static QStringList PointComboEntries(KxProfile& profile, int lineNo, int lineSub, const QString& text,
                                         int* selected);
    /// m_pRefPoint from the first point that the mask finds on the line (null pointers: the current line).
    void SetReferencePoint(const QString* mask, KxProfile* profile, const int* lineNo, const int* lineSub);
    /// Selects the sheet element that draws the line; 0 without a profile.
    int SelectProfileLine(KxProfile* profile, const int* lineNo, const int* lineSub);
    /// A left click for a new point: with the focus on the reference line or its mask and both modes 2 the clicked
    /// point becomes the reference; with the focus on the distance or the height they take the click in the
    /// chosen references (4 decimals) when the plan can make the point. 0 for any other click.
    int CatchNewPointCoords(double x, double y, double tolerance, int flags, tagDRAWDESC* element);
    /// The profile line and point under a left click, with the picked mask into the combo.
    KxProfile* CatchProfilePoint(double x, double y, double tolerance, int flags, tagDRAWDESC* element, int* lineNo,
                                 int* lineSub, KxProfile* wantedProfile, const int* wantedLineNo,
                                 const int* wantedLineSub, QString* mask, unsigned comboId);

    // ---- Preview elements (KxEditProfDialogPreview.cpp); the caller owns what a builder returns ----------------

    /// Symbol 35 at the point (profile coordinates); null for an unset point.
    static tagDRAWDESC* CreateMarker(const KxDrawSheet* sheet, const KxPoint* point);
    /// Symbol 1 at the point.
    static tagDRAWDESC* CreatePointMarker(const KxDrawSheet* sheet, const KxPoint* point);
    /// Line type 2 from one point to the other.
    static tagDRAWDESC* BuildSegmentPreview(const KxDrawSheet* sheet, const KxPoint* from, const KxPoint* to);
    /// Line type 1 through the new point between its neighbours on the line; notAdjacent (horizon) 0 when a
    /// neighbour is the mask point.
    static tagDRAWDESC* BuildInsertPreview(const KxDrawSheet* sheet, KxProfile* profile, int lineNo, int lineSub,
                                           const QString& mask, const KxPoint* newPoint, int order, int* notAdjacent);
    /// A construction line: a ray (single) from the mask point or the start, or the line (its mask points), shifted
    /// (shift) or made parallel, extended to the plan's frame (extend).
    static tagDRAWDESC* BuildLinePreview(const KxDrawSheet* sheet, KxProfile* profile, int lineNo, int lineSub,
                                         int single, int shift, double value, double dx, double slope,
                                         const QString& mask, const KxPoint* start, int extend, KxProfileSet* set,
                                         const std::vector<KxPoint>* extra, int lineType);
    /// The same in profile coordinates (the vertices of the element before the transformation); empty: none.
    static std::vector<KxPoint> LinePreviewPoints(KxProfile* profile, int lineNo, int lineSub, int single, int shift,
                                                  double value, double dx, double slope, const QString& mask,
                                                  const KxPoint* start, int extend, KxProfileSet* set,
                                                  const std::vector<KxPoint>* extra);
    /// Slots 8 (the current line, drawn in the background colour) and 9 (the chain of x, y pairs).
    void BuildCutPreview(const std::vector<double>& chain);
    /// "%dSP/SP%d" of intersection i of n.
    static QString IntersectionLabel(int i, int count);
    /// The entries of combo 11746 for the chosen intersection and the entry chosen; the text alone outside.
    static QStringList IntersectionEntries(int index, int dir, int count, const QString& text, int* selected);
    void FillIntersectionCombo(int* index, int* dir, int* count);
    /// "SP12": index 11 counted from the end (dir 1); "12SP": index 11 from the start (dir -1); 1 when read.
    static int ParseIntersectionLabel(const QString& text, int* index, int* dir);
    int ParseIntersectionLabel(int* index, int* dir);
    /// A label and a mark per intersection, the chosen one highlighted; the number of elements made.
    int BuildIntersectionLabels(int index, int dir, int count, const std::vector<double>& xs,
                                const std::vector<double>& ys);
    /// The slope value of a slope text ("2 : 3", "- (2 : 3)", "1:0", per cent, angles).
    static double GetInclination(const QString& text);
    /// A polyline of the line type through the points (profile coordinates); null for fewer than 2.
    /// A polyline of line type `lineType` through the points (profile coordinates); null below two points.
    static tagDRAWDESC* BuildPolylinePreview(const KxDrawSheet* sheet, const std::vector<KxPoint>& points,
                                             int lineType);

    void DeletePreviews();
    void DeletePreviewArray();
    void DeleteLabels();
    void DeleteRangePoints();

    KXW_DECLARE_MAP();

protected:
    /// Keeps the fields' change handlers quiet while the fields are written or read back (they must not read
    /// half-written values): the ready flag is 0 while it lives and comes back as it was.
    class ReadyHold
    {
    public:
        explicit ReadyHold(int& ready) : m_ready(ready), m_was(ready) { ready = 0; }
        ~ReadyHold() { m_ready = m_was; }
        ReadyHold(const ReadyHold&) = delete;
        ReadyHold& operator=(const ReadyHold&) = delete;

    private:
        int& m_ready;
        const int m_was;
    };

    /// The edited line of a member that works on a profile line: its profile, number and sub-number (horizons -1),
    /// the Elling flag and the object info of new points (the horizon code, or the Elling code of the position).
    void SetEditedLine(KxProfile* profile, int lineNo, int lineSub);
    /// The use check of CollectStations; false when the targets are dropped.
    bool CheckUsage(int textId, int* freeSub, int* answer);
    void DropTargets();
    /// The elevation of the plan's alignment at its station; false when there is none.
    bool AxisElevation(double* elevation) const;
    void FillModeCombo(unsigned comboId, unsigned textId, const std::vector<int>& modes, int mode);
    int SelectedMode(unsigned comboId, int mode) const;
    void ShowLastPoint(bool axisElevation, double axisHeight);
    /// The set shows a station of the run of the dialog's set.
    bool IsSameRun(const KxProfileSet* set) const;
    /// Whether the profile is one of the set's own (an edit replaces them).
    static bool HoldsProfile(const KxProfileSet* set, const KxProfile* profile);
    /// The index of the row of the sheet, -1 when none.
    int RowOfSheet(const KxDrawSheet* sheet) const;
    /// The profile of the same project as `profile` in the set; null when none.
    static KxProfile* SameProjectProfile(const KxProfileSet& set, const KxProfile* profile);

    KxDrawDoc* m_pDoc = nullptr;
    KxProfileSet* m_pProfileSet = nullptr;
    KxProfile* m_pProfile = nullptr;
    int m_iHorizonArg = 0;
    int m_iLineNo = 0;
    int m_iLineSub = -1;
    KxProfile* m_pRefProfile = nullptr;
    int m_iHorizonArg2 = 0;
    int m_iRefLineNo = kNoLine;
    int m_iRefLineSub = -1;
    KxCoorBase* m_pProject = nullptr;
    QString m_strHorProject;
    QString m_strEllProject;
    KxCoorBase* m_pHorProject = nullptr;
    KxCoorBase* m_pEllProject = nullptr;
    int m_iElling = -1;
    int m_iHorNo = 0;
    int m_iPosNo = 1;
    KxObjectTypes* m_pObjectTypes = nullptr;
    QString m_strPointName;
    tag_OBJINFO m_ObjInfo;
    std::unique_ptr<KxListCtrl> m_pStationList;
    QString m_strSelFile;
    std::vector<KxDrawSheet*> m_arrSheets;
    std::unique_ptr<KxPoint> m_pRefPoint;
    std::vector<KxPoint*> m_arrRangePoints;
    int m_bSyncList = 1;
    int m_bPreviewReady = 0;
    int m_bCheckUsage = 0;
    QString m_strMask;
    std::unique_ptr<std::vector<tagDRAWDESC*>> m_pPreviewArray;
    std::unique_ptr<std::vector<tagDRAWDESC*>> m_pLabels;
    int m_bUseMask = 0;
    QString m_strRefLine;
    std::array<tagDRAWDESC*, 10> m_pPreview{};
    int m_iOrder = 0;
    int m_iLineKind = 0;
    KxPoint m_CutPoint;
    int m_iCutIndex = -1;
    int m_iCutCount = 0;
    int m_iCutDir = 0;
    QString m_strLabel;
    int m_iParType = 0;
    QString m_strParallel;
    QString m_strPickMask;
    int m_iDistMode = 0;
    int m_iElevMode = 0;
    QString m_strDist;
    QString m_strElev;
    KxPoint m_LastPoint;
    QString m_strRefMask;
    int m_bUseRefPoint = 0;
    QString m_strRange;
    QString m_strProjects;
    KxFeedback* m_pFeedback = nullptr;
    int m_bReady = 0;
};
