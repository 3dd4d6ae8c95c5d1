#pragma once
// KxTrans2dDialog: the plane Helmert task (template 22700 "Lage-Einpassung (nach HELMERT)"): the control-point
// pairs with their east and north residuals and weights, the fit with a free or a given scale and the rotation, the
// report, and OK transforming the project's points in one undo group (KxTransDialog). The start fits with gross-error
// elimination, "&Berechnen" fits again without it.

#include "ctrltrans/ui/KxTransDialog.h"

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
};
