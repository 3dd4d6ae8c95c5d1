#pragma once
// KxProfEll3: step "&Berechnen" of the Elling wizard: the project designation and "&Start", which checks the EP
// codes and the data file's name, ends the task at the main frame, draws a cross-section plan for every station
// involved, computes the positions and writes the overview sheet and the REB data file as asked, with the progress
// shown here. Pressing the button again ("&Abbrechen"), Pause or Esc asks whether to stop.

#include "profile_plans/ui/KxProfRunPage.h"

#include <QString>

class KxProfEllingDialog;

class KxProfEll3 : public KxProfRunPage
{
public:
    static constexpr unsigned kTemplateId = 17940;
    static constexpr int kDesignation = 17941;
    static constexpr int kProgressBar = 17942;
    static constexpr int kProgressText = 17943;
    static constexpr unsigned kAbortText = 17940;

    /// designation: where the designation is kept (the wizard's setting "LABEL").
    KxProfEll3(KxProfEllingDialog& wizard, QString& designation);
    ~KxProfEll3() override;


    bool OnSetActive() override;
    void OnOK() override;

private:
    /// Plans, computation and outputs; true when the wizard may move on.
    bool Run(const QString& dataFile);

    KxProfEllingDialog& m_wizard;
};
