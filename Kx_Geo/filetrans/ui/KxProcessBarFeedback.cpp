/*
 * A dialog answer of 0 becomes false, which stops the run.
 */
#include "filetrans/ui/KxProcessBarFeedback.h"

#include "framework/ui/KxDialog.h"

bool KxProcessBarFeedback::Progress(double percent)
{
    return m_dialog.ShowProcess(percent) != 0;
}
