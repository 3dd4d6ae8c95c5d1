#pragma once
// KxReportSlopeDialog (template 18260), "DGM-Neigungsklassen": the slope classes of the slope report
// (KxSlopeDialog) and its extent, "&Kurz" (radio 18262) or "&Ausführlich" (18263), kept with the list's column
// factor as REPORTMODE and FACTOR in section "KxReportSlope".

#include "display/ui/KxSlopeDialog.h"

class KxReportSlopeDialog : public KxSlopeDialog
{
public:
    static constexpr unsigned kTemplateId = 18260;
    static constexpr int kShort = 18262;
    static constexpr int kDetailed = 18263;

    KxReportSlopeDialog(const KxDtmViewSettings& current, kxw::Wnd* parent, KxFeedback* feedback = nullptr);

    /// 0 short, 1 detailed.
    int GetReportMode() const { return m_reportMode; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    int m_reportMode = 0;
};
