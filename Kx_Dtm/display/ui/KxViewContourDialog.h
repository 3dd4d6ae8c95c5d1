#pragma once
// KxViewContourDialog (dialog 18270), "DGM-Höhenlinien": the contour lines of a terrain model - equidistant
// lines (check box 18271) at an interval (18272) in a colour (frame 18273, button 18274), individual lines (check
// box 18275) at the levels of a list (18278) in a colour (frame 18276, button 18277), and the density factor that
// divides the interval (18279). It is given the model's settings and the factor and gives them back on OK; a
// ticked kind needs its interval (at least 0.001 m) or a level, the factor is positive.

#include "display/KxDtmViewSettings.h"
#include "display/ui/KxDtmViewDialog.h"

class KxViewContourDialog : public KxDtmViewDialog
{
public:
    static constexpr unsigned kTemplateId = 18270;
    static constexpr int kEquidistant = 18271;
    static constexpr int kInterval = 18272;
    static constexpr int kEquidistantFrame = 18273;
    static constexpr int kEquidistantColor = 18274;
    static constexpr int kIndividual = 18275;
    static constexpr int kIndividualFrame = 18276;
    static constexpr int kIndividualColor = 18277;
    static constexpr int kLevels = 18278;
    static constexpr int kDensity = 18279;

    KxViewContourDialog(const KxDtmViewSettings& settings, double density, kxw::Wnd* parent);

    /// The choice after OK (flags, interval, both colours, levels) and the density factor.
    const KxDtmViewSettings& Settings() const { return m_settings; }
    double Density() const { return m_density; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    KxDtmViewSettings m_settings;
    double m_density;
};
