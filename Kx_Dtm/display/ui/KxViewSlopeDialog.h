#pragma once
// KxViewSlopeDialog (template 18240), "DGM-Neigungsschatten": the slope display of a terrain model - the mode
// (combo 18242: "Automatisch", "Nach Klassen", "Schummerung"), the base or arrow colour (swatch 18243, a click
// chooses it) and, in the mode "Nach Klassen" only, the slope classes of KxSlopeDialog; the dialog grows to show
// the class group in that mode and shrinks to end 25 dialog units below the group's top in the others. The list's
// column factor is kept as FACTOR in section "KxViewSlope".

#include "display/ui/KxSlopeDialog.h"

class KxViewSlopeDialog : public KxSlopeDialog
{
public:
    static constexpr unsigned kTemplateId = 18240;
    static constexpr int kMode = 18242;
    static constexpr int kSlopeSwatch = 18243;

    KxViewSlopeDialog(const KxDtmViewSettings& current, kxw::Wnd* parent, KxFeedback* feedback = nullptr);

    bool OnInitDialog() override;

    KXW_DECLARE_MAP();

protected:
    bool ShowsClassSwatch() const override { return m_mode == 1; }
    void PaintSwatches(QPainter& painter) const override;
    bool OnSwatchClick(const QPoint& at) override;

private:
    void OnModeChosen();
    void ShowClassGroup(bool shown);
};
