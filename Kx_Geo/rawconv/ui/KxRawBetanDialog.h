#pragma once
// KxRawBetanDialog: the option sheet of the BETAN conversion ("BETAN/BEO Import"): the file page only, with the
// files, the type and the report box, whose state comes from section "BetanRawParameters" (key "LIST"). The BEO
// layout is fixed: the sheet stores nothing.
//
// UI thread only.

#include "rawconv/ui/KxRawTachyDialog.h"

class KxRawBetanDialog : public KxRawTachyDialog
{
public:
    KxRawBetanDialog(const QStringList& files, const QString& description, kxw::Wnd* parent);

    void LoadParameters() override;
    int SaveParameters() override;

protected:
    /// The sheet has no rows of station and target fields to check.
    int CheckPages() override;
};
