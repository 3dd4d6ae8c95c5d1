/*
 * Wires up the pages in the order PageActivated numbers them, automatic 0 and individual 1.
 */
#include "display/ui/KxViewGradientSheet.h"

void KxViewGradientSheet::SetDialog(KxViewGradientDialog* dialog)
{
    m_automatic.SetDialog(dialog);
    m_individual.SetDialog(dialog);
    AddPage(&m_automatic);
    AddPage(&m_individual);
}
