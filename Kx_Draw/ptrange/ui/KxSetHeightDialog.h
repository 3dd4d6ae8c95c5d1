#pragma once
// KxSetHeightDialog ("Höhe setzen", dialog 10970): one height (m) for every point of the range, marked valid; an
// empty field, after question 10971, removes the heights of the range. The edit is one undo step (KxRangeEdits).
// Run modally by the project frame (command 34024); the range group is KxEditRangeDialog's.

#include "ptselect/ui/KxEditRangeDialog.h"

#include <QString>

class KxSetHeightDialog : public KxEditRangeDialog
{
public:
    static constexpr unsigned kTemplateId = 10970;
    enum : int
    {
        kHeightEdit = 10972,
    };

    KxSetHeightDialog(KxCoorBase* project, kxw::Wnd* parent);
    ~KxSetHeightDialog() override;

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    QString m_height;
};
