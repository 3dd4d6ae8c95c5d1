// KxSelectionTaskStarter: the pick list as the engine's element selection.

#include "selection/ui/KxSelectionTaskStarter.h"

#include "elements/ui/KxDynScaleSelDialog.h"
#include "elements/ui/KxShiftSelDialog.h"
#include "engine/KxDrawDialogLink.h"
#include "selection/ui/KxElementsSelDialog.h"

KxSelectionTaskStarter& KxSelectionTaskStarter::Instance()
{
    static KxSelectionTaskStarter starter;
    return starter;
}

std::unique_ptr<KxDrawDialogLink> KxSelectionTaskStarter::StartShiftSel(kxw::Wnd* window, KxDrawSheet* sheet,
                                                                        int start, double x, double y, int drop,
                                                                        unsigned taskId)
{
    auto task = std::make_unique<KxShiftSelDialog>(window, sheet, start != 0, x, y, drop != 0);
    task->SetTaskID(taskId);
    return task;
}

std::unique_ptr<KxDrawDialogLink> KxSelectionTaskStarter::StartDynScaleSel(kxw::Wnd* window, KxDrawSheet* sheet, int,
                                                                           unsigned taskId)
{
    return KxDynScaleSelDialog::Start(window, sheet, taskId);
}

KxElementsSelLink* KxSelectionTaskStarter::StartElementsSel(kxw::Wnd* window, KxDrawSheet* sheet, double x, double y,
                                                            double radius, unsigned wanted, int taskMode, int snapValid,
                                                            tagDRAWDESC** found)
{
    return new KxElementsSelDialog(window, sheet, x, y, radius, int(wanted), taskMode, snapValid, found);
}

void KxDrawInstallSelectionTaskStarter()
{
    KxDrawTaskStarter::Install(&KxSelectionTaskStarter::Instance());
}
