#pragma once
// KxCalcJoinByArcDialog: the task "Zwei Linien mit Bogen verbinden" of a drawing sheet. It joins two polylines by a
// circular arc tangent to both (KxJoinByArc, in map coordinates): the user clicks the second line when only one was
// selected, the task proposes a centre, and a click while a centre field has the focus moves it, a typed radius
// (kept with the current sign) moves it to that radius. OK writes one new polyline - line 1 up to its tangent point,
// the arc, line 2 from its tangent point - optionally deleting the two lines, as one undo step. Questions go to the
// feedback handed over. Settings: section "CalcJoinByArcDialog" (METHOD, START, LFACT, PLANCOR). UI thread only.

#include "engine/ui/KxDrawDialog.h"
#include "measure/KxJoinByArc.h"

#include <QString>
#include <memory>

class KxFeedback;

class KxCalcJoinByArcDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12335;
    static constexpr unsigned kTaskId = 33121;
    enum Control : unsigned
    {
        kPrompt = 12215,
        kDeleteCheck = 12324,
        kHeightCheck = 12339,
        kFactorField = 12294,
        kReverseCheck = 12336,
        kRadiusLabel = 12338,
        kRadiusField = 12337,
        kCentreXLabel = 12341,
        kCentreXField = 12340,
        kCentreYLabel = 12343,
        kCentreYField = 12342,
    };

    /// The task on the first and (when there is one) the second selected polyline; null unless one or two
    /// polylines are selected or when the window cannot be made.
    static std::unique_ptr<KxDrawDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);

    KxCalcJoinByArcDialog(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* line1, tagDRAWDESC* line2,
                          KxFeedback* feedback);
    ~KxCalcJoinByArcDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    KXW_DECLARE_MAP();

    tagDRAWDESC* GetLine1() const { return m_pLine1; }
    tagDRAWDESC* GetLine2() const { return m_pLine2; }
    const KxJoinByArc& GetGeometry() const { return m_geometry; }
    /// The current arc (plan coordinates); null without a centre.
    const tagDRAWDESC* GetArc() const { return m_pArc; }
    /// The signed radius as text (3 decimals), empty without a centre.
    QString GetSignedRadiusText() const { return m_strSignedRadius; }

protected:
    void TakeImportedValue(int key, const KxImportedProperties& source) override;

private:
    KxFeedback& Feedback() const;
    static KxJoinByArc::Line MapLine(const KxDrawSheet* sheet, const tagDRAWDESC* line);
    void SetSecondLine(tagDRAWDESC* line);
    void PrepareReduction();
    void ShowCentreControls();
    /// Ground length to map (direction 1) or map to ground (direction 0) at the centre; the length unchanged
    /// without reduction.
    double ReduceDistance(double distance, int direction) const;
    void ProposeCentre();
    void SetRadius(double x);
    void ShowCentre();
    void BuildArc();
    void FreeArc();
    void OnRadiusChanged();
    void OnReverse();
    void OnReduce();
    void OnDefinition();
    void OnStyleButton();
    void UpdateFactorField();
    /// The new line of OK (plan coordinates, the caller's); null when it cannot be built.
    tagDRAWDESC* BuildJoinedLine() const;
    /// 1 when line 2 continues in its own direction at the arc's end.
    int KeepsLineTwoAfter(const tagDRAWDESC* arc) const;
    void SetArcHeights(tagDRAWDESC*& line) const;

    KxFeedback* m_pFeedback = nullptr;
    tagDRAWDESC* m_pLine1 = nullptr;
    tagDRAWDESC* m_pLine2 = nullptr;
    KxJoinByArc m_geometry;
    tagDRAWDESC* m_pArc = nullptr;
    QString m_strSignedRadius;
    QString m_strLineFactor = QStringLiteral("1.00");
    int m_bDeleteLines = 0;
    int m_bInterpolate = 0;
    int m_bReverse = 0;
    unsigned m_nOldLineDirection = 0;
    bool m_bReady = false;
    bool m_bSolving = false;
};
