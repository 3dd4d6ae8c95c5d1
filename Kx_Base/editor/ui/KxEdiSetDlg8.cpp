#include "editor/ui/KxEdiSetDlg8.h"

#include "framework/CPrintParams.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "utilities/KxFrameworkText.h"

using namespace kxw;

KxEdiSetDlg8::KxEdiSetDlg8() : KxPropertyPage(kTemplateId) {}

bool KxEdiSetDlg8::OnInitDialog()
{
    if (auto* combo = GetDlgItemAs<ComboBox>(kConfigId)) {
        combo->AddString(kxframework::Text(1781, QStringLiteral("Standard")));
        for (int config = 1; config <= 8; ++config) combo->AddString(CPrintParams::LoadCfgName(config));
    }
    return KxPropertyPage::OnInitDialog();
}

void KxEdiSetDlg8::DoDataExchange(DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    DDX_CBIndex(dx, kConfigId, m_nPrintCfg);
}
