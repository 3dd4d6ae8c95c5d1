// KxWinApp: the message to the maker.

#include "framework/KxMailDialog.h"
#include "framework/KxWinApp.h"

void KxWinApp::ExposeMail(const QString& settingsFile)
{
    KxMailDialog dialog(settingsFile, nullptr);
    dialog.DoModal();
}
