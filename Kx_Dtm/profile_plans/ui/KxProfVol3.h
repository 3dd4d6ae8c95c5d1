#pragma once
// KxProfVol3: step "&Berechnen" of the volume wizard - the project label and "&Start", which runs the whole task:
// the positions' check marks taken over, changed positions offered for saving, the HZ codes checked, the name of
// the control data file confirmed, then the cross-section plans drawn and the volumes computed with the progress
// shown here, the result overview and the control data file. While it runs the button reads "&Abbrechen" and asks
// whether to stop; after a failed or cancelled run it reads "&Start" again and the page stays.

#include "profile_plans/ui/KxProfRunPage.h"

#include <QString>

class KxProfVolumeDialog;

class KxProfVol3 : public KxProfRunPage
{
public:
    static constexpr unsigned kTemplateId = 17730;
    static constexpr int kLabel = 17739;
    static constexpr int kProgressBar = 17740;
    static constexpr int kProgressText = 17741;
    /// "&Abbrechen" and "&Start".
    static constexpr unsigned kAbortText = 17711;
    static constexpr unsigned kStartText = 17763;
    /// "Die Mengenermittlung wurde abgebrochen. ..." (a text of our own)
    static constexpr unsigned kCancelledText = 17764;
    /// "Die Mengenermittlung muss mindestens eine Position aufweisen."
    static constexpr unsigned kNoPositionText = 17734;

    KxProfVol3(KxProfVolumeDialog& wizard, QString& label);
    ~KxProfVol3() override;

    bool OnSetActive() override;
    void OnOK() override;

    /// The control data file of the run: the label (or "REB21013") with ".6D", confirmed for writing; empty when
    /// the user chose none.
    QString ChooseRebFile();

private:
    /// The run after the checks; true when it went to its end.
    bool Run(int selected, const QString& rebFile);

    KxProfVolumeDialog& m_wizard;
};
