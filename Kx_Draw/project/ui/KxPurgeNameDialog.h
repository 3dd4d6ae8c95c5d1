#pragma once
// KxPurgeNameDialog ("Gleiche Punktnamen bereinigen", dialog 11140): the choice of the separator with which equal
// point names are made unique and whether they are listed (KxPurgeNameDecision); the project renames the points (KxCoorBase::PurgeEqualNames).
// The choice is kept as SEPAR in section "PurgeNameDialog". KxDrawRegisterResources makes it the dialog of the
// decision (KxDrawInstallPurgeNameDialog in the source).

#include "framework/ui/KxDialog.h"

class KxPurgeNameDecision;

class KxPurgeNameDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 11140;
    /// Control ids.
    enum : int
    {
        kExplanation = 11141,
        kSeparator = 11142,
        kReport = 11124,
    };

    explicit KxPurgeNameDialog(kxw::Wnd* parent = nullptr) : KxDialog(kTemplateId, parent) {}

    /// After OK: the index of the chosen separator (KxPurgeNameDecision::Separators).
    int GetSeparator() const { return m_nSeparator; }
    /// After OK: whether the renamed points are listed (on at every opening, not kept).
    int GetReport() const { return m_nReport; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    int m_nSeparator = 0;
    int m_nReport = 1;
};
