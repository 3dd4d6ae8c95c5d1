#pragma once
// KxSetupPage4: "&Generate", the last page of the set-up wizard: the report option, the progress of the set-up and
// "OK", which builds the network (the wizard's BuildNetwork) and ends the wizard; while the set-up runs "OK" reads
// "Cancel" and asks whether to stop it.
//
// UI thread only.

#include "wizard/ui/KxStepPage.h"

class KxSetupDialog;

class KxSetupPage4 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 28160,
        kWriteReport = 28161,
        kProgressText = 28162,
        kProgress = 28163,
        kCancelText = 28164,
        kIntroText = 28224,
        kProgressLabel = 28225,
        kGrowMarker = 28226,   ///< hidden: takes the change of height above the button
        kButtonMarker = 28227, ///< hidden: keeps the button at the right edge
    };

    explicit KxSetupPage4(KxSetupDialog& wizard);

    int WriteReport() const;

    int ShowProcess(const QString& text) override;
    int ShowProcess(double percent) override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    KxSetupDialog& m_wizard;
};
