#pragma once
// Starts the direction search of the observations as the project window does, for the tests of its dialog.

#include "KxPointDialogTestSupport.h"
#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "obstasks/ui/KxSeekPairDialog.h"

namespace kxseekdirectiontest
{
/// The direction search's dialog as the task of the host, answering through the feedback; null when it did not start.
inline KxSeekPairDialog* StartDirectionSearch(KxCoorBase& project, kxpointdialogtest::TaskHost& host,
                                              KxFeedback& feedback)
{
    auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
    if (!geo) return nullptr;
    KxTaskCall call;
    call.function = QStringLiteral("RunSeekObsDialog");
    call.arg = 5;
    call.project = &project;
    call.view = &host;
    host.task = geo->RunTask(call);
    auto* dialog = dynamic_cast<KxSeekPairDialog*>(host.task);
    if (dialog) dialog->SetFeedback(feedback);
    return dialog;
}
} // namespace kxseekdirectiontest
