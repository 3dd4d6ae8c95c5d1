// KxDa30FileDialog: the column dialog of "Datenart 030".

#include "reb/ui/KxDa30FileDialog.h"

KxDa30FileDialog::KxDa30FileDialog(KxRebColumnFile& file, bool loading, const KxRebColumnRanges& ranges,
                                   kxw::Wnd* parent)
    : KxRebColumnsDialog(file, loading, ranges, parent)
{
}
