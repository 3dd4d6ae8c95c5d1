#pragma once
// KxDa30FileDialog: "Zuweisung der Infos auf DA 030" (dialog 6070), the column assignment of a "Datenart 030" file
// (KxRebColumnsDialog); its settings section is "Da30FileDialog".

#include "reb/ui/KxRebColumnsDialog.h"

class KxDa30FileDialog : public KxRebColumnsDialog
{
public:
    static constexpr unsigned kTemplateId = 6070;

    KxDa30FileDialog(KxRebColumnFile& file, bool loading, const KxRebColumnRanges& ranges, kxw::Wnd* parent);
};
