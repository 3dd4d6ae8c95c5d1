#pragma once
// KxShiftNameDialog ("Punktnummern verschieben", dialog 11120): adds a constant to the numbers in the names of the
// points of the range (KxShiftNames). Run modally by the project window (command 34058); the window refreshes its
// views with hint 6 after OK. Settings, section "ShiftNameDialog": SHIFT (the constant as typed, "1000"), LIST (1:
// the report "PtArray.ShiftNames"). A zero shift (also a text that is no number) gives message 11120 and the dialog
// stays open, as it does when the renaming is refused.

#include "ptselect/ui/KxEditRangeDialog.h"

class KxShiftNameDialog : public KxEditRangeDialog
{
public:
    static constexpr unsigned kTemplateId = 11120;
    enum : int
    {
        kShiftEdit = 11122,
        kReportCheck = 11124,
    };

    KxShiftNameDialog(KxCoorBase* project, kxw::Wnd* parent);
    ~KxShiftNameDialog() override;

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    QString m_strShift = QStringLiteral("1000");
    int m_nList = 1;
};
