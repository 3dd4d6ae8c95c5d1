#pragma once
// KxReportSlopeDialog (dialog 18260), "DGM-Neigungsklassen": the slope classes of the slope list (18261, one
// "inclination;description;#RRGGBB" per line as in the slope dialog) and the list's extent, "&Kurz" (radio 18262)
// or "&Ausführlich" (18263), stored as REPORTMODE in section "ReportSlopeDialog". OK hands back the classes in
// ascending order of their upper inclination; the list needs a class.

#include "display/KxDtmViewSettings.h"
#include "display/ui/KxDtmViewDialog.h"

class KxReportSlopeDialog : public KxDtmViewDialog
{
public:
    static constexpr unsigned kTemplateId = 18260;
    static constexpr int kClasses = 18261;
    static constexpr int kShort = 18262;
    static constexpr int kDetailed = 18263;

    KxReportSlopeDialog(const std::vector<KxDtmSlopeClass>& classes, kxw::Wnd* parent);

    const std::vector<KxDtmSlopeClass>& Classes() const { return m_classes; }
    /// 0 short, 1 detailed.
    int ReportMode() const { return m_reportMode; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    std::vector<KxDtmSlopeClass> m_classes;
    int m_reportMode = 0;
};
