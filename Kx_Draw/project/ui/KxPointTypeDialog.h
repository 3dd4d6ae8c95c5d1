#pragma once
// KxPointTypeDialog ("Punktart", dialog 11230): the choice of a new point's object type among the project's object
// types, with its attribute text (KxPointTypeDecision; the project makes the choice and applies it,
// KxCoorBase::QueryPointType). KxDrawRegisterResources makes it the dialog of the decision
// (KxDrawInstallPointTypeDialog in the source).

#include "framework/ui/KxDialog.h"

#include <QString>

class KxPointTypeDecision;

class KxPointTypeDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 11230;
    /// Control ids.
    enum : int
    {
        kPointName = 11231,
        kType = 11232,
        kAttributes = 11233,
    };

    /// The dialog shows the decision's rows and answer and writes the answer back at OK.
    explicit KxPointTypeDialog(KxPointTypeDecision& decision, kxw::Wnd* parent = nullptr);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    KxPointTypeDecision& m_decision;
    int m_nRow = 0;
    QString m_attributes;
};
