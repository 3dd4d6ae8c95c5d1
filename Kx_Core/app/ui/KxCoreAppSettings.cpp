// KxCoreApp: the settings sheet and the list of the user formats shown at the user's request.

#include "app/ui/KxCoreApp.h"

#include "app/KxReports.h"
#include "platform/KxIds.h"
#include "settings/ui/KxSettingsDialog.h"
#include "stdfile/ui/KxUserFormatDialog.h"

void KxCoreApp::ShowSetDialog(int firstPage)
{
    const int round = GetSetting(kRound);
    const int withPrecision = GetActiveFrameType() == 1 ? 1 : 0;
    KxSettingsDialog sheet(firstPage, withPrecision, GetMainWnd());
    if (sheet.DoModal() != IDOK)
        return;
    DiscardSettings();
    if (withPrecision)
        SetPrecision(sheet.m_page12.m_nPrecision);
    KxReports* reports = ExistingReports();
    if (sheet.m_page1.m_nRound == round || !reports)
        return;
    // What was prepared under the old rounding (temporary lists, templates) is not used any more.
    reports->CloseAllTmpLists(0);
    reports->DeleteTplData();
}

void KxCoreApp::OnShowUserFmt()
{
    KxUserFormatDialog dialog(KxUserFormatDialog::kPointFormats, nullptr, GetMainWnd());
    dialog.DoModal();
}
