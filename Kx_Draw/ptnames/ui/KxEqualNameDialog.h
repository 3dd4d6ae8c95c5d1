#pragma once
// KxEqualNameDialog ("Gleiche Punktnamen bearbeiten", dialog 11100): the modeless task over the groups of points
// with the same name. The user merges the current row's group ("&Mitteln") or all groups ("&Alle mitteln") into
// one point each, gives the current row's point a new name ("&Neuer Name"), or unchecks points so that they are
// deleted at OK. The groups are formed again at every refill, so a merged point forms a group of its own and a
// renamed point joins the group of its new name.

#include "ptnames/ui/KxEqualDialog.h"

class KxEqualNameDialog : public KxEqualDialog
{
public:
    static constexpr unsigned kTemplateId = 11100;
    enum : unsigned
    {
        kRename = 11101,
        kMeanAll = 11103,
    };

    /// Creates the modeless window over the project's points of equal names.
    KxEqualNameDialog(kxw::Wnd* parent, KxCoorBase* base);

    bool OnInitDialog() override;
    /// Groups by name again and fills the list.
    void FillGroupList() override;
    void OnRename();
    void OnMean();
    void OnMeanAll();

    KXW_DECLARE_MAP();
};
