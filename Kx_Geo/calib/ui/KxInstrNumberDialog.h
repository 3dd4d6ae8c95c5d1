#pragma once
// KxInstrNumberDialog: dialog 21780 "Instrument" - the number of the instrument whose slope distances a calibration
// takes, when the raw data holds several instruments or none with a number. It shows the numbers found; OK takes
// a number 1 to 99 and beeps at any other. Install() makes it the dialog of KxInstrNumberDecision.

#include "framework/ui/KxDialog.h"

class KxInstrNumberDecision;

class KxInstrNumberDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 21780,
        kFound = 21781,
        kNumber = 21782,
        kSpin = 21783,
    };

    KxInstrNumberDialog(const KxInstrNumberDecision& decision, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    int GetNumber() const { return m_number; }

    /// Shows the dialog for every KxInstrNumberDecision asked through a dialog feedback.
    static void Install();

private:
    const KxInstrNumberDecision& m_decision;
    int m_number = 0;
};
