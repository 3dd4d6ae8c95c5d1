#pragma once
// KxTrans2DhDialog: the plan-and-height task (template 22730 "Einpassung in Lage und Höhe"): a plane Helmert fit over
// the pairs whose points both have a position and, apart from it, a height fit over the pairs whose points both have
// a height, one transformation of both. Each part has its list with its own weights, its scale mode and its
// "&Neu berechnen"; OK and "&Speichern..." wait until both parts are fitted. The report on OK when "&Protokoll
// erstellen" is ticked, and OK transforming the project's points in plan and height in one undo group
// (KxTransDialog). The base's pairs and weights are the plan part's.

#include "ctrltrans/ui/KxTransDialog.h"

struct KxCtrlReview;

class KxTrans2DhDialog : public KxTransDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22730,
        kPlanList = 22730,
        kHeightList = 22731,
        kRotation = 22707,
        kRmsHeight = 22721,
        kPlanCompute = 22728,
        kHeightCompute = 22729,
        kHeightFree = 22735,
        kHeightGiven = 22736,
        kHeightScaleShown = 22737,
        kHeightScaleEntered = 22738,
        kHeightShift = 22739,
        kWriteReport = 22712,
    };

    /// The task on `base` (the source points) fitted onto `target`; pair i is source point sourceIndices[i]
    /// with target point targetIndices[i]; the pairs are split into the plan and the height part.
    KxTrans2DhDialog(kxw::Wnd* parent, KxCoorBase* base, KxPointArray* target, const KxIntArray& sourceIndices,
                     const KxIntArray& targetIndices);

    /// The modal review of a fit in plan and height (KxCtrlTransform): the plan and the height pairs of `review`
    /// with their weights, its fit and residual record, its given plane scale and its title as heading. After IDOK
    /// the reviewed fit is taken with TakeParams and the weights with GetWeights and GetHeightWeights.
    explicit KxTrans2DhDialog(const KxCtrlReview& review);

    bool OnInitDialog() override;
    void OnOK() override;
    /// The plan part's arrows, the height part's bars and the control-point markers.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    void OnPlanCompute();
    void OnHeightCompute();
    void OnPlanFree();
    void OnPlanGiven();
    void OnPlanScaleTyped();
    void OnHeightFree();
    void OnHeightGiven();
    void OnHeightScaleTyped();

    const std::vector<double>& GetHeightWeights() const { return m_heightWeights; }
    KxListCtrl* GetHeightList() const { return m_pHeightList.get(); }
    bool IsPlanFitted() const { return m_bPlanFitted; }
    bool IsHeightFitted() const { return m_bHeightFitted; }

    KXW_DECLARE_MAP();

protected:
    QString FormatRow(std::int64_t pair) const override;
    void ShowResult() override;
    KxCtrlTaskPairs NominalTask() const override;
    KxCtrlPairs ListPairs(bool heights) const override { return heights ? HeightPairs() : Pairs(); }
    /// A changed weight makes its part stale, the other stays fitted.
    void WeightsChanged(bool heights) override { PartStale(!heights); }

private:
    KxCtrlPairs HeightPairs() const;
    QString FormatHeightRow(std::int64_t pair) const;
    /// One part went stale: its "&Neu berechnen" enabled and the default, OK and "&Speichern..." disabled.
    void PartStale(bool plan);
    void SetHeightMode(int mode);
    void WriteReport();

    /// All pairs as the task was given them (the base keeps the plan part).
    KxIntArray m_allSource, m_allTarget;
    KxIntArray m_heightSource, m_heightTarget;
    KxCtrlFitRecord m_heightRecord;
    int m_nHeightMode = 1;
    QString m_title;
    double m_dReviewScale = 0;
    bool m_bPlanFitted = false;
    bool m_bHeightFitted = false;
};
