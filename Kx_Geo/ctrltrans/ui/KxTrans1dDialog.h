#pragma once
// KxTrans1dDialog: the height fit task (template 22720 "Höhen-Einpassung"): h' = scale h + shift fitted to the
// control-point pairs with heights in both stores, the height residual and weight of every pair, a free or a given
// scale (given, with the first fit's scale, at the start), the residuals drawn as vertical bars, the report
// "Trans.TransHeight" on OK when "&Protokoll erstellen" is ticked, and OK transforming the project's heights in one
// undo group (KxTransDialog). The list's column factor is kept in section "KxTrans1Dialog".

#include "ctrltrans/ui/KxTransDialog.h"

struct KxCtrlReview;

class KxTrans1dDialog : public KxTransDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22720,
        kShift = 22722,
        kRms = 22721,
        kWriteReport = 22712,
    };

    /// The task on `base` (the source points) fitted onto `target`; pair i is source point sourceIndices[i]
    /// with target point targetIndices[i].
    KxTrans1dDialog(kxw::Wnd* parent, KxCoorBase* base, KxPointArray* target, const KxIntArray& sourceIndices,
                    const KxIntArray& targetIndices);

    /// The modal review of a height fit (KxCtrlTransform): the height pairs of `review` with their weights, its fit
    /// and residual record and its title as heading; the scale stays given. After IDOK the reviewed fit is taken
    /// with TakeParams and the weights with GetWeights.
    explicit KxTrans1dDialog(const KxCtrlReview& review);

    bool OnInitDialog() override;
    void OnOK() override;

    /// The preview: a vertical bar of 1000 times the residual (north up) at each active pair's source point whose
    /// residual exceeds the levelling tolerance, then the control-point markers.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    void OnCompute();

    KXW_DECLARE_MAP();

protected:
    QString FormatRow(std::int64_t pair) const override;
    void ShowResult() override;

private:
    /// The report of OK, into the project's list.
    void WriteReport();
    /// The target height minus the transformed source height of the pair (metres).
    double Residual(std::int64_t pair) const;

    QString m_title;

};
