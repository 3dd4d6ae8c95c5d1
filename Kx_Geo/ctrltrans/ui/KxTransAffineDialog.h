#pragma once
// KxTransAffineDialog: the affine plane task (template 22770 "Lage-Einpassung (affin)"): the control-point pairs
// with their east and north residuals and weights, the six-parameter (general matrix) or five-parameter (a scale
// along each axis and one rotation) fit with the largest and the smallest scale of its matrix, the report in a
// temporary list that "Ergebnis..." shows, and OK transforming the project's points in plan in one undo group
// (KxTransDialog), the report kept. The start fits six parameters with gross-error elimination; a change of the
// mode or of the weights makes the result stale until "&Berechnen".

#include "ctrltrans/ui/KxTransDialog.h"

class KxTransAffineDialog : public KxTransDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22770,
        kFiveParams = 22771,
        kSixParams = 22772,
        kMinScale = 22773,
        kMaxScale = 22774,
    };

    /// The task on `base` (the source points) fitted onto `target`; pair i is source point sourceIndices[i]
    /// with target point targetIndices[i].
    KxTransAffineDialog(kxw::Wnd* parent, KxCoorBase* base, KxPointArray* target, const KxIntArray& sourceIndices,
                        const KxIntArray& targetIndices);

    bool OnInitDialog() override;

    void OnCompute();
    void On5Params();
    void On6Params();
    /// 0 five parameters, 1 six.
    int GetMode() const { return m_nMode; }

    KXW_DECLARE_MAP();

protected:
    QString FormatRow(std::int64_t pair) const override;
    void ShowResult() override;
    void WriteFitReport() override;
    /// Type 5 for the five-parameter form, 7 for the six: a five-parameter set is not stored as a general one.
    unsigned SaveType() const override { return m_nMode ? 7u : 5u; }

private:
    void SetMode(int mode);

    int m_nMode = 1;
};
