// KxDa1FileDialog: the column dialog of "Datenart 001".

#include "reb/ui/KxDa1FileDialog.h"

KxDa1FileDialog::KxDa1FileDialog(KxRebColumnFile& file, bool loading, const KxRebColumnRanges& ranges,
                                 kxw::Wnd* parent)
    : KxRebColumnsDialog(file, loading, ranges, parent)
{
}
