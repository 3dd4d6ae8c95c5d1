// KxCoorFrame: the print commands of the project window, handed to the main view.

#include "project/ui/KxCoorFrame.h"

#include "platform/KxIds.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxMainView.h"

namespace
{
/// Runs the main view's operation as the task of the command on the main frame's task bar.
template <class F> bool CoorFrameRunPrintTask(KxMainView* view, unsigned task, F operation)
{
    if (!view) return false;
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    if (app) app->StartTask(task);
    operation(*view);
    if (app) app->EndTask(task);
    return true;
}
} // namespace

bool KxCoorFrame::OnFilePrint()
{
    return CoorFrameRunPrintTask(GetMainView(), ID_FILE_PRINT, [](KxMainView& view) { view.DoPrint(); });
}

bool KxCoorFrame::OnFilePrintPreview()
{
    return CoorFrameRunPrintTask(GetMainView(), ID_FILE_PRINT_PREVIEW, [](KxMainView& view) { view.DoPrintPreview(); });
}

void KxCoorFrame::OnUpdateFilePrint(kxw::CmdUI* ui)
{
    if (KxMainView* view = GetMainView()) view->OnUpdatePrintUI(ui);
}
