#pragma once
// KxEditGradientSDialog: the slope form of the colour-ramp dialog (template 17760, "Farbverlauf"): start, step and
// end as inclination texts in any of the suite's notations ("10 %", "1 : 2", "0.1"). It opens on the two texts it
// is given in ten steps from blue to green, over which what it stored comes (section "KxEditGradientS": FROM, TO,
// STEP as texts, COLORFROM, COLORTO, written on OK with the position). While typing it keeps its last valid ramp;
// OK refuses a ramp that fails the check (messages 18290 to 18292) and stays open, else rewrites the three texts in
// their own notations.

#include "display/ui/KxEditGradientDialog.h"

#include <QString>

#include <vector>

class KxEditGradientSDialog : public KxEditGradientDialog
{
public:
    KxEditGradientSDialog(const QString& fromText, const QString& toText, kxw::Wnd* parent,
                          KxFeedback* feedback = nullptr);

    /// Puts the ramp into the slope class list.
    void ApplyToClasses(std::vector<KxDtmSlopeClass>& classes) const;

    const QString& FromText() const { return m_fromText; }
    const QString& ToText() const { return m_toText; }
    const QString& StepText() const { return m_stepText; }

    void OnOK() override;

protected:
    void LoadRampSettings() override;
    void FillControls() override;
    void OnValueChanged(int id) override;

private:
    QString m_fromText;
    QString m_toText;
    QString m_stepText;
};
