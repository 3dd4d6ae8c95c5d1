// KxWinApp: the message to the maker.

#include "framework/ui/KxMailDialog.h"
#include "framework/ui/KxWinApp.h"

void KxWinApp::ExposeMail(const QString& settingsFile)
{
    KxMailDialog dialog(settingsFile, nullptr);
    dialog.DoModal();
}
