#pragma once
// KxTrans2dDialog: the plane Helmert task (template 22700 "Lage-Einpassung (nach HELMERT)"): the control-point
// pairs with their east and north residuals and weights, the fit with a free or a given scale and the rotation, the
// report, and OK transforming the project's points in one undo group (KxTransDialog). The start fits with gross-error
// elimination, "&Berechnen" fits again without it.

#include "ctrltrans/ui/KxTransDialog.h"

struct KxCtrlReview;

class KxTrans2dDialog : public KxTransDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22700,
        kRotation = 22707,
    };

    /// The task on `base` (the source points) fitted onto `target`; pair i is source point sourceIndices[i]
    /// with target point targetIndices[i].
    KxTrans2dDialog(kxw::Wnd* parent, KxCoorBase* base, KxPointArray* target, const KxIntArray& sourceIndices,
                    const KxIntArray& targetIndices);

    /// The modal review of a plane fit (KxCtrlTransform): the plan pairs of `review` with their weights, its fit
    /// and residual record, its given scale and its title as heading. After IDOK the reviewed fit is taken with
    /// TakeParams and the weights with GetWeights.
    explicit KxTrans2dDialog(const KxCtrlReview& review);

    bool OnInitDialog() override;

    void OnCompute();

    KXW_DECLARE_MAP();

protected:
    QString FormatRow(std::int64_t pair) const override;
    void ShowResult() override;
    void WriteFitReport() override;

private:
    /// The resizing bands of the template.
    void AddBands();
    /// The review's start: the heading, the fit as given and its scale, the project's controls disabled.
    void StartReview();

    QString m_title;
    double m_dReviewScale = 0;
};
