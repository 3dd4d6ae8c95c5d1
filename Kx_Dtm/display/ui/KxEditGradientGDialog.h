#pragma once
// KxEditGradientGDialog: the elevation form of the colour-ramp dialog (template 18290, "Farbverlauf"): start, step
// and end in metres, "<" and ">" set the start to the model's lowest and the end to its highest elevation. It
// opens on the model's range in ten steps from blue to green, over which what it stored comes (section
// "KxEditGradientG": ELEVFROM, ELEVTO, COLORFROM, COLORTO, STEP, written on OK with the position). OK refuses a ramp
// that fails the check (messages 18290 to 18292) and stays open.

#include "display/ui/KxEditGradientDialog.h"

#include <memory>
#include <vector>

class KxToolTipCtrl;

class KxEditGradientGDialog : public KxEditGradientDialog
{
public:
    KxEditGradientGDialog(double modelMin, double modelMax, kxw::Wnd* parent, KxFeedback* feedback = nullptr);
    ~KxEditGradientGDialog() override;

    /// Puts the ramp into the elevation class list (its last entry the top entry).
    void ApplyToClasses(std::vector<double>& levels, std::vector<std::int32_t>& colors) const;

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

protected:
    void LoadRampSettings() override;
    void FillControls() override;
    void OnValueChanged(int id) override;

private:
    void OnToMinimum();
    void OnToMaximum();

    double m_modelMin;
    double m_modelMax;
    std::unique_ptr<KxToolTipCtrl> m_pTips;
};
