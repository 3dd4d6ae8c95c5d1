#pragma once
// KxProfIntersectDialog: the modeless task "Schnitt zweier Profillinien" (command 33172) that intersects the active
// profile line of a cross section with a cutting line and adds the chosen intersection to it in every ticked
// station. The cutting line is another profile line (optionally restricted to a point range and offset as a cover
// or vertically) or the straight line through a point of a profile line with an inclination; both lines can be
// extended at both ends, the edited line can be cut off at the point, and the point can go into the cutting line
// too. The intersections are labelled "%dSP" from the start of the edited line and "SP%d" from its end.
//
// UI thread only.

#include "profile/ui/KxEditProfDialog.h"

#include <QString>

#include <memory>
#include <vector>

class KxDrawDoc;
class KxDrawSheet;
class KxProfile;

class KxProfIntersectDialog : public KxEditProfDialog
{
public:
    static constexpr unsigned kDialogId = 11720;
    static constexpr unsigned kTaskId = 33172;

    // ---- Controls ------------------------------------------------------------------------------------------------
    static constexpr unsigned kModeCombo = 11662;
    static constexpr unsigned kCutLineEdit = 11652;
    static constexpr unsigned kRangeGroup = 11661;
    static constexpr unsigned kRangeCheck = 11784;
    static constexpr unsigned kRangePointCombo = 11785;
    static constexpr unsigned kPointGroup = 11673;
    static constexpr unsigned kRefLineLabel = 11675;
    static constexpr unsigned kRefPointLabel = 11783;
    static constexpr unsigned kRefPointCombo = 11726;
    static constexpr unsigned kInclineLabel = 11727;
    static constexpr unsigned kInclineEdit = 11664;
    static constexpr unsigned kOffsetKindCombo = 11670;
    static constexpr unsigned kOffsetEdit = 11671;
    static constexpr unsigned kExtendCutCheck = 11725;
    static constexpr unsigned kInsertCheck = 11724;
    static constexpr unsigned kLineLabel = 11728;
    static constexpr unsigned kCutCheck = 11721;
    static constexpr unsigned kCutBeforeRadio = 11722;
    static constexpr unsigned kCutAfterRadio = 11723;
    static constexpr unsigned kExtendLineCheck = 11729;

    // ---- Strings -------------------------------------------------------------------------------------------------
    static constexpr unsigned kTexts = 11720;
    static constexpr unsigned kOffsetTexts = 11668;
    static constexpr unsigned kNoPointText = 11660;

    /// Offsets up to this magnitude count as none.
    static constexpr double kLeastOffset = 0.001;

    KxProfIntersectDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxProfile* profile, int lineNo, int lineSub,
                          KxDrawDoc* doc);
    /// The plan view's command 33172 on the line: the task with its window, messages to `feedback`; null when the
    /// window cannot be made.
    static std::unique_ptr<KxProfIntersectDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxProfile* profile,
                                                        int lineNo, int lineSub, KxDrawDoc* doc, KxFeedback& feedback);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The chosen intersection into the edited line of the ticked stations; the task ends.
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void OnProfileChanged() override;

    /// The previews of the intersections, the cutting line and the result.
    void OnValueChanged();
    void OnCutLineChanged();
    void OnIntersectionInputChanged();
    void OnIntersectionChosen();
    void OnCutFlagChanged();
    void OnOffsetChanged();
    void OnRangeFlagChanged();
    void OnRangeChanged();
    void OnRefPointChanged();
    void OnInsertRangePoint();

    int GetMode() const { return m_iMode; }
    KxProfile* GetCutProfile() const { return m_pCutProfile; }
    int GetIntersectionCount() const { return m_iCutCount; }
    const QString& GetLabel() const { return m_strLabel; }
    /// The intersections of the last computation along the edited line (x, y).
    const std::vector<double>& GetIntersectionsX() const { return m_xs; }
    const std::vector<double>& GetIntersectionsY() const { return m_ys; }

    KXW_DECLARE_MAP();

private:
    /// The mode, the cutting line with its profile, the label, the offset, the flags and the mask from the controls.
    void ReadIntersectInputs();
    /// CalcIntersection on the sheet's plan with the inputs, the click (may be null) choosing the intersection; the
    /// chosen one into *result when given. The number of intersections.
    int Intersect(const KxPoint* click, KxPoint* result);
    void ShowModeControls();
    void EnableInsertCheck();
    void BuildPreviews();
    void Redraw();
    /// UpdateData(false) without the handlers of the edits it writes.
    void ShowValues();
    void SetChecked(unsigned id, int state);

    int m_bWriting = 0;
    int m_iMode = 0;
    int m_bCut = 0;
    int m_iCutSide = 0;
    int m_bInsert = 0;
    int m_bExtendLine = 0;
    int m_bExtendCut = 0;
    int m_bOffset = 0;
    QString m_strIncline;
    double m_dIncline = 0.0;
    double m_dOffset = 0.0;
    QString m_strCutMask;
    KxProfile* m_pCutProfile = nullptr;
    int m_iCutLineNo = kNoLine;
    int m_iCutLineSub = -1;
    std::vector<double> m_xs;
    std::vector<double> m_ys;
};
