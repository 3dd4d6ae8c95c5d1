#pragma once
// KxViewLineDialog (dialog 18200), "Ansicht der DGM-Linien": the shown flag (check boxes 18201 to 18206) and the
// colour (frames 18211 to 18216, buttons 18221 to 18226) of the six line kinds of a terrain model: outer border,
// holes, breaklines, other lines, hidden lines and triangle numbers. It opens with the stored choice (section
// "DtmColors", keys COLOR1 to COLOR6 and SHOW1 to SHOW6) or with the model's own when they are given; for a model
// drawn the fast way only the outer border, holes and breaklines open ticked as chosen, the outer border always
// ticked. OK stores the choice.

#include "display/KxDtmViewSettings.h"
#include "display/ui/KxDtmViewDialog.h"

class KxViewLineDialog : public KxDtmViewDialog
{
public:
    static constexpr unsigned kTemplateId = 18200;
    static constexpr int kFirstCheck = 18201;
    static constexpr int kFirstFrame = 18211;
    static constexpr int kFirstButton = 18221;

    KxViewLineDialog(int fastDraw, kxw::Wnd* parent);

    /// The six colours and flags of a model, shown in place of the stored ones.
    void SetLineView(const KxDtmViewSettings& settings);
    /// The choice (after OK: the one stored).
    const KxDtmViewSettings& Settings() const { return m_settings; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    int m_fastDraw;
    bool m_given = false;
    KxDtmViewSettings m_settings;
};
