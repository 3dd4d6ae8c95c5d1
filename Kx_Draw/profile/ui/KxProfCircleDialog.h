#pragma once
// KxProfCircleDialog: the modeless task "Profil ausrunden" (command 33177) that rounds a profile line of a cross
// section with a circular arc between two tangents meeting in a vertex, or cuts a circular ditch into it, in the
// current station and every ticked one. The vertex is the intersection with a partner line (mode 0), the line's end
// with a given inclination (1), a ditch of width and depth at a line end or a point (2), or a point of the line
// (3). The arc is sized by a tangent length or a radius and divided by the largest sagitta, the largest point
// spacing or a number of segments.
//
// UI thread only.

#include "geometry/KxPoint.h"
#include "profile/ui/KxEditProfDialog.h"

#include <QRect>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class KxDrawDoc;
class KxDrawSheet;
class KxProfile;

class KxProfCircleDialog : public KxEditProfDialog
{
public:
    static constexpr unsigned kDialogId = 11740;
    static constexpr unsigned kTaskId = 33177;

    // ---- Controls ------------------------------------------------------------------------------------------------
    static constexpr unsigned kPositionGroup = 11661;
    static constexpr unsigned kModeCombo = 11662;
    static constexpr unsigned kPartnerEdit = 11652;
    static constexpr unsigned kInclineEdit = 11664;
    static constexpr unsigned kWidthEdit = 11681;
    static constexpr unsigned kMaskCombo = 11785;
    static constexpr unsigned kOffsetKindCombo = 11670;
    static constexpr unsigned kOffsetEdit = 11671;
    static constexpr unsigned kReferenceCombo = 11660;
    static constexpr unsigned kSideCombo = 11682;
    static constexpr unsigned kParamsGroup = 11673;
    static constexpr unsigned kParam1Combo = 11663;
    static constexpr unsigned kTangentEdit = 11665;
    static constexpr unsigned kRadiusEdit = 11742;
    static constexpr unsigned kDepthEdit = 11743;
    static constexpr unsigned kParam2Combo = 11666;
    static constexpr unsigned kSagittaEdit = 11744;
    static constexpr unsigned kSpacingEdit = 11667;
    static constexpr unsigned kCountEdit = 11745;
    static constexpr unsigned kHiddenLabel = 11674;

    // ---- Strings -------------------------------------------------------------------------------------------------
    static constexpr unsigned kModeTexts = 11740;
    static constexpr unsigned kParam1Texts = 11741;
    static constexpr unsigned kParam2Texts = 11742;
    static constexpr unsigned kReferenceTexts = 11743;
    static constexpr unsigned kDitchReferenceTexts = 11662;
    static constexpr unsigned kOffsetTexts = 11668;
    static constexpr unsigned kNoPointText = 11660;
    static constexpr unsigned kNoMaskPointText = 11785;
    static constexpr unsigned kManyPointsText = 11786;

    enum Mode
    {
        kWithLine = 0,
        kWithInclination = 1,
        kDitch = 2,
        kAtPoint = 3,
    };

    /// One entry of the reference combo: its text and the sides it sets (side 2 0: left as it is).
    struct Reference
    {
        QString text;
        int side1 = -1;
        int side2 = 0;
    };
    /// The entries of the reference combo for the mode and the line kind.
    static std::vector<Reference> References(int mode, int elling);
    /// The kinds and values of the computation from the texts of the mode, with the defaults of values below
    /// 0.001 (tangent 1.0, radius 5.0, sagitta 0.01, spacing 0.5, count 5) and absolute values.
    struct Texts
    {
        QString incline;
        QString width;
        QString tangent;
        QString radius;
        QString depth;
        QString sagitta;
        QString spacing;
        QString count;
        QString offset;
    };
    static void Construction(int mode, int param1, int param2, int offsetKind, const Texts& texts,
                             std::array<int, 4>& kinds, std::array<double, 4>& values);

    KxProfCircleDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxProfile* profile, int lineNo, int lineSub,
                       KxDrawDoc* doc);
    ~KxProfCircleDialog() override;
    /// The plan view's command 33177 on the line: the task with its window, messages to `feedback`; null when the
    /// window cannot be made.
    static std::unique_ptr<KxProfCircleDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxProfile* profile,
                                                     int lineNo, int lineSub, KxDrawDoc* doc, KxFeedback& feedback);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The arc in the ticked stations; the task ends.
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void OnProfileChanged() override;
    void EnableControls(int enable) override;
    /// The tangent polygon in its layer's colour, the direction marker in the selection colour, then the base's.
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;

    void OnPositionChanged();
    void UpdateConstruction();
    void OnConstructionChanged() { UpdateConstruction(); }
    void OnLineChanged() {}
    /// The preview of the arc, its tangents and the rounded line.
    void OnParamsChanged();
    void OnMaskChanged();
    void OnIntersectionEdited();
    void OnIntersectionSelected();
    void OnPartnerLineEdited();

    int GetMode() const { return m_iMode; }
    int GetSide1() const { return m_iSide1; }
    int GetSide2() const { return m_iSide2; }
    KxProfile* GetPartner() const { return m_pRefProfile; }
    const std::array<int, 4>& GetKinds() const { return m_kinds; }
    const std::array<double, 4>& GetValues() const { return m_values; }
    /// The arc points and the vertex of the last preview (profile coordinates).
    const std::vector<KxPoint>& GetArc() const { return m_arc; }
    const KxPoint& GetVertex() const { return m_Vertex; }
    /// The previewed tangent polygon (profile coordinates); empty without one.
    const std::vector<KxPoint>& GetTangentPoints() const { return m_tangentPoints; }

    KXW_DECLARE_MAP();

private:
    void ReadModeCombos();
    void FillReferenceCombos();
    void UpdateMaskCombo(int modeChosen);
    /// The end point of the edited line on side 1 (mode 2: the mask point) into m_LineEnd; false without one.
    bool GetLineEnd();
    /// The kinds and values from the controls; the partner profile (mode 0), with the number of intersections.
    KxProfile* GetConstruction(int* count);
    void BuildPreview();
    /// In mode 0 the tangent polygon ends at the edited line's end where the arc lies beyond it.
    void ClipTangentsAtLineEnd();
    void DeleteOwnPreviews();
    void ShowControls();
    void Show(unsigned id, bool show);
    void Redraw();
    /// UpdateData(false) without the handlers of the edits it writes.
    void ShowValues();
    void CatchInclination(const KxPoint& click);
    bool CatchDitch(const KxPoint& click);
    void CatchIntersection(const KxPoint& click);
    Texts CurrentTexts() const;

    int m_iSide1 = -1;
    int m_iSide2 = -1;
    int m_iRef = 0;
    int m_bWriting = 0;
    int m_iMode = kWithLine;
    int m_iShownMode = -1;
    int m_iParam1 = 0;
    int m_iParam2 = 1;
    QString m_strIncline;
    QString m_strWidth;
    QString m_strTangent;
    QString m_strRadius;
    QString m_strDepth;
    QString m_strSagitta;
    QString m_strSpacing;
    QString m_strCount;
    std::array<int, 4> m_kinds{};
    std::array<double, 4> m_values{};
    KxPoint m_LineEnd;
    KxPoint m_Vertex;
    std::vector<KxPoint> m_arc;
    /// The tangent polygon and the direction marker (plan coordinates; the dialog's own).
    tagDRAWDESC* m_pTangents = nullptr;
    std::vector<KxPoint> m_tangentPoints;
    tagDRAWDESC* m_pMarker = nullptr;
    int m_iChanges = 0;
    QRect m_maskPlace;
    QRect m_labelPlace;
};
