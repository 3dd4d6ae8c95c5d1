#pragma once
// KxViewGradientDialog (dialog 18214), "DGM-Höhenstufen": the colour gradient of a terrain model - the automatic
// ramp (radio 18215) of a step (18217) from a base colour (frame 18218, button 18219) or the table (radio 18216)
// of levels and colours (18220, one "level #RRGGBB" per line, "-" for no colour in the first), the box
// "&Mit Schummerung" (18221, hill shading) and the density factor that divides the step (18222). Given a step of 0
// or less it opens with the step, base colour, table mode and table it stored (section "DtmGradientDialog", key
// DTMGRADIENTVIEW as the project file keeps the gradient, default "1.0|16776960"); a step below 0.001 comes back
// as 0.001, a table has at most 1500 levels and at least two. OK stores the gradient.

#include "display/KxDtmViewSettings.h"
#include "display/ui/KxDtmViewDialog.h"

class KxViewGradientDialog : public KxDtmViewDialog
{
public:
    static constexpr unsigned kTemplateId = 18214;
    static constexpr int kRamp = 18215;
    static constexpr int kTable = 18216;
    static constexpr int kStep = 18217;
    static constexpr int kBaseFrame = 18218;
    static constexpr int kBaseColor = 18219;
    static constexpr int kEntries = 18220;
    static constexpr int kShading = 18221;
    static constexpr int kDensity = 18222;

    KxViewGradientDialog(double density, kxw::Wnd* parent);

    /// The step, base colour, table mode, table and shading mode (2 hill shading) shown when the dialog opens.
    void SetGradientData(const KxDtmViewSettings& settings);
    /// The choice after OK (shading mode 2 when the box is ticked, else 0) and the density factor.
    const KxDtmViewSettings& GetGradientData() const { return m_settings; }
    double Density() const { return m_density; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    bool BeforeStore() override;

    KxDtmViewSettings m_settings;
    double m_density;
    QString m_stored = KxDtmViewSettings::DefaultStoredGradient();
};
