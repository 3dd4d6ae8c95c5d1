#pragma once
// KxDa1FileDialog: "Zuweisung der Infos auf DA 001" (dialog 6050), the column assignment of a "Datenart 001" file
// (KxRebColumnsDialog); its settings section is "Da1FileDialog".

#include "reb/ui/KxRebColumnsDialog.h"

class KxDa1FileDialog : public KxRebColumnsDialog
{
public:
    static constexpr unsigned kTemplateId = 6050;

    KxDa1FileDialog(KxRebColumnFile& file, bool loading, const KxRebColumnRanges& ranges, kxw::Wnd* parent);
};
