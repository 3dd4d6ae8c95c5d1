#pragma once
// KxViewSlopeDialog (dialog 18240), "DGM-Neigungsschatten": the slope shading of a terrain model - the mode
// (drop list 18241: "Automatisch", "Nach Klassen", "Schummerung"), the base colour of the automatic shading (frame
// 18242, button 18243) and the slope classes (18244, one "inclination;description;#RRGGBB" per line, "-" for no
// colour). Given a mode of -1 it opens with what it stored (section "DtmSlopeDialog": DTMSLOPEMODE default 0,
// DTMSLOPECOLOR default 0x00FFFF, the classes in DTMSLOPEVIEW as the project file keeps the slope view); shading
// by classes needs a class. OK stores the choice.

#include "display/KxDtmViewSettings.h"
#include "display/ui/KxDtmViewDialog.h"

class KxViewSlopeDialog : public KxDtmViewDialog
{
public:
    static constexpr unsigned kTemplateId = 18240;
    static constexpr int kMode = 18241;
    static constexpr int kBaseFrame = 18242;
    static constexpr int kBaseColor = 18243;
    static constexpr int kClasses = 18244;

    explicit KxViewSlopeDialog(kxw::Wnd* parent);

    /// The mode, base colour and classes shown when the dialog opens (a mode of -1: the stored ones).
    void SetSlopeClasses(const KxDtmViewSettings& settings);
    /// The choice after OK: mode, base colour and classes.
    const KxDtmViewSettings& GetSlopeClasses() const { return m_settings; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    bool BeforeStore() override;

    KxDtmViewSettings m_settings;
    int m_storedMode = 0;
    int m_storedColor = 0x00FFFF;
    QString m_storedClasses;
};
