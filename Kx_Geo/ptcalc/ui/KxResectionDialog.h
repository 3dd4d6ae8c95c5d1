#pragma once
// KxResectionDialog: the resection (template 22870 "Rückwärtsschnitt"): a new station from three reference points
// and the directions observed at it to them. All three directions left empty come from a stored station of the new
// name (KxResectionTask computes). The take-over stores the point and a user station at it with the observed
// directions in one undo group, and leaves the name and the focus as they are.

#include "controls/ui/KxHexEdit.h"
#include "ptcalc/KxResectionTask.h"
#include "ptcalc/ui/KxPointDialog.h"

class KxResectionDialog : public KxPointDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22870,
        kDirection1 = 22871,
    };

    KxResectionDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo);

    void DoDataExchange(kxw::DataExchange& dx) override;
    /// "&Berechnen": computes and shows the point.
    void OnOK() override;

    void OnRef1Changed();
    void OnRef2Changed();
    void OnRef3Changed();
    void OnTakeOver();

    const KxResectionTask::Result& LastResult() const { return m_calc; }

    KXW_DECLARE_MAP();

private:
    /// The directions to the three reference points, in the user's angle unit.
    KxHexEdit m_editDirection[3];
    KxResectionTask::Input m_input;
    KxResectionTask::Result m_calc;
};
