#pragma once
// KxInterpolateLineDialog: the line-set task "Interpolation fehlender Punkthöhen": lists the project lines whose
// vertex points partly lack a height; for the checked lines OK interpolates the missing heights between points
// with heights and, when chosen, extrapolates those beyond the outermost ones. A point shared by several lines
// keeps the first height it got; a later one that differs goes to the error list. The heights are set as one
// undo step (KxInterpolatedHeights). It follows the line-set frame (KxLineSetDialog); a click picks a line
// without making it active. Settings: section "InterpolateLineDialog" (the two computation checks are not
// kept: every start interpolates and does not extrapolate).
//
// UI thread only.

#include "platform/KxMessageMap.h"
#include "polytasks/ui/KxLineSetDialog.h"

class KxInterpolateLineDialog : public KxLineSetDialog
{
public:
    static constexpr unsigned kTemplateId = 11570;
    static constexpr int kInterpolateId = 11571;
    static constexpr int kExtrapolateId = 11572;
    static constexpr int kReportId = 11537;

    KxInterpolateLineDialog(kxw::Wnd* parent, KxCoorBase* project);

    /// Runs the interpolation on the checked lines; the dialog stays open when nothing was chosen or computed.
    void OnOK() override;
    /// Ends the task without saving the settings.
    void OnCancel() override;
    /// Only a left click picks a line (the nearest within the tolerance), which does not become active.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;

    void DoDataExchange(kxw::DataExchange& dx) override;

protected:
    void RegisterKeys() override;
    void SetUpList() override;
    void FillRows() override;
    int Commit() override;
    /// A picked line also gives the dialog the keyboard focus.
    void OnLinePicked(int row, bool byClick) override;

private:
    int m_bInterpolate = 1;
    int m_bExtrapolate = 0;
    int m_bReport = 1;
};
