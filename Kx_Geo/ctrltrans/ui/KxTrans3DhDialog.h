#pragma once
// KxTrans3DhDialog: the spatial 8-parameter task (template 22750 "8-Parameter-Transformation"): three shifts, three
// rotations, a plan scale and a height scale fitted to the control-point pairs, each pair with its own plan weight
// (first list: east and north residuals) and height weight (second list: height residual). The plan scale is
// estimated or given; the height scale estimated on its own, given, or tied to the plan scale. The report on OK when
// "&Protokoll erstellen" is ticked, and OK transforming the project's points in space in one undo group
// (KxTransDialog). The start fits with gross-error elimination; "&Neu berechnen" fits again without it.

#include "ctrltrans/KxSpatial8Fits.h"
#include "ctrltrans/ui/KxTransDialog.h"

class KxTrans3DhDialog : public KxTransDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22750,
        kPlanList = 22730,
        kHeightList = 22731,
        kPlanMode = 22751,
        kPlanScaleShown = 22752,
        kPlanScaleEntered = 22753,
        kHeightMode = 22755,
        kHeightScaleShown = 22756,
        kHeightScaleEntered = 22757,
        kHeightScaleTied = 22758,
        kRotation1 = 22741,
        kRotation2 = 22742,
        kRotation3 = 22743,
        kRmsHeight = 22721,
        kWriteReport = 22712,
    };

    /// The task on `base` (the source points) fitted onto `target`; pair i is source point sourceIndices[i]
    /// with target point targetIndices[i].
    KxTrans3DhDialog(kxw::Wnd* parent, KxCoorBase* base, KxPointArray* target, const KxIntArray& sourceIndices,
                     const KxIntArray& targetIndices);

    bool OnInitDialog() override;
    /// A stale result does nothing; then the questions of the plane tasks over the plan pairs, the report and the
    /// spatial transformation.
    void OnOK() override;

    void OnCompute();
    void OnPlanMode();
    void OnHeightMode();
    void OnScaleTyped();

    const double* GetScales() const { return m_scales; }
    const std::vector<double>& GetHeightWeights() const { return m_heightWeights; }
    KxListCtrl* GetHeightList() const { return m_pHeightList.get(); }

    KXW_DECLARE_MAP();

protected:
    QString FormatRow(std::int64_t pair) const override;
    void ShowResult() override;
    /// The plan and the height weights: the offer judges the heights by their own weights.
    KxCtrlTaskPairs NominalTask() const override;

private:
    QString FormatHeightRow(std::int64_t pair) const;
    /// Target minus transformed source of the pair (metres).
    KxCtrlPoint3 Residual(std::int64_t pair) const;
    void LayOutModes();
    void FillLists();
    int ComboSelection(unsigned id) const;
    void WriteReport();

    double m_scales[2] = {1, 1};
    double m_angles[3] = {0, 0, 0};
    int m_nPlanMode = 0;
    int m_nHeightMode = 1;
};
