// KxListWatch: the timer of an open drop list and the comparison of its highlighted entry.

#include "measure/ui/KxListWatch.h"

#include "platform/KxCtrl.h"
#include "platform/KxWnd.h"

void KxListWatch::Start(kxw::Wnd& dialog)
{
    dialog.SetTimer(kTimer, kIntervalMs);
}

void KxListWatch::Stop(kxw::Wnd& dialog)
{
    dialog.KillTimer(kTimer);
}

bool KxListWatch::TextDiffers(const kxw::ComboBox* box, const QString& chosen)
{
    return box && box->GetCurSel() >= 0 && box->GetLBText(box->GetCurSel()) != chosen;
}
