#include "settings/ui/KxSetDlg12.h"

#include "app/ui/KxCoreApp.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

using namespace kxw;
using namespace kxw::tpl;

namespace
{
// String 5120 (the two levels) is the core application's.
const kxw::ResourceRegistry::StringEntry kStringsSetDlg12[] = {
    {5121, "Standard-Genauigkeit für die üblichen Vermessungsarbeiten."},
    {5122, "Labor-Genauigkeit für Messungen, die mehr Dezimalstellen verlangen."},
    {5123, "Die Daten werden mit folgenden Genauigkeiten angezeigt und gespeichert:\n\n"
           "Rechts- / Hochwerte\t%d Dezimalstellen\nHöhen\t\t\t%d Dezimalstellen\nStrecken\t\t%d Dezimalstellen\n"
           "Richtungen\t\t%d Dezimalstellen\nHöhenunterschiede\t%d Dezimalstellen\nGNSS-Vektoren\t\t%d Dezimalstellen"},
};

void RegisterStringsSetDlg12(ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddStrings(module, kStringsSetDlg12);
}
} // namespace

KXW_REGISTER_RESOURCES(KxSetDlg12)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxSetDlg12::kTemplateId, u"Genauigkeit").font(u"Microsoft Sans Serif", 8)
                    .dropList(KxSetDlg12::kLevelListId, TabStop)
                    .label(KxSetDlg12::kInfoId, u"").label(KxSetDlg12::kDescriptionId, u""));
    RegisterStringsSetDlg12(r);
}

KxSetDlg12::KxSetDlg12(KxCoreApp* app) : KxPropertyPage(kTemplateId), m_pCoreApp(app)
{
    m_nPrecision = app ? app->GetPrecision() : 0;
}

bool KxSetDlg12::OnInitDialog()
{
    if (auto* combo = GetDlgItemAs<ComboBox>(kLevelListId))
        for (const QString& part : StringTable::Load(5120).split(u'|'))
            combo->AddString(part);
    const bool result = KxPropertyPage::OnInitDialog();
    UpdatePrecisionInfo();
    return result;
}

void KxSetDlg12::DoDataExchange(DataExchange& dx)
{
    DDX_CBIndex(dx, kLevelListId, m_nPrecision);
}

void KxSetDlg12::UpdatePrecisionInfo()
{
    const int level = GetIndexOf(kLevelListId) == 1 ? 1 : 0;
    SetTextOf(kInfoId, StringTable::Load(level == 1 ? 5122 : 5121));
    if (!m_pCoreApp)
        return;
    const int previous = m_pCoreApp->GetPrecision();
    m_pCoreApp->SetPrecision(level);
    int decimals[6];
    for (unsigned quantity = 0; quantity < 6; ++quantity)
        decimals[quantity] = m_pCoreApp->GetDecimals(quantity);
    m_pCoreApp->SetPrecision(previous);
    SetTextOf(kDescriptionId, Format(StringTable::Load(5123), decimals[0], decimals[1], decimals[2], decimals[3],
                                     decimals[4], decimals[5]));
}

void KxSetDlg12::OnLevelChosen()
{
    UpdatePrecisionInfo();
}

KXW_MAP(KxSetDlg12, KxPropertyPage)
    .onControl(kxm::CBN_SELCHANGE, KxSetDlg12::kLevelListId, &KxSetDlg12::OnLevelChosen);
