#include "settings/ui/KxSetDlg5.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

using namespace kxw;
using namespace kxw::tpl;

namespace
{
void RegisterStringsSetDlg5(ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddString(module, 5061, QStringLiteral("Code|Bedeutung|Kurztext"));
    registry.AddString(module, 5062, QStringLiteral("Attributwerte|Attributname = Wert"));
}

void FillParts(Dialog& page, int listId, unsigned stringId)
{
    auto* combo = page.GetDlgItemAs<ComboBox>(listId);
    if (!combo)
        return;
    combo->ResetContent();
    for (const QString& part : StringTable::Load(stringId).split(u'|'))
        combo->AddString(part);
}
} // namespace

KXW_REGISTER_RESOURCES(KxSetDlg5)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxSetDlg5::kTemplateId, u"Quickinfo").font(u"Microsoft Sans Serif", 8)
                    .group(-1, u"Punkte")
                        .check(50601, u"&Punktname", TabStop).check(50602, u"Punkt&höhe", TabStop).check(50603, u"&Layer", TabStop)
                        .check(KxSetDlg5::kInfo3CheckId, u"&Objekttyp", TabStop).dropList(KxSetDlg5::kInfo3ListId, TabStop)
                        .check(KxSetDlg5::kInfo5CheckId, u"&Attribute", TabStop).dropList(KxSetDlg5::kInfo5ListId, TabStop).end());
    RegisterStringsSetDlg5(r);
}

KxSetDlg5::KxSetDlg5() : KxPropertyPage(kTemplateId)
{
}

bool KxSetDlg5::OnInitDialog()
{
    FillParts(*this, kInfo3ListId, 5061);
    FillParts(*this, kInfo5ListId, 5062);
    const bool result = KxPropertyPage::OnInitDialog();
    OnInfoCheck();
    return result;
}

void KxSetDlg5::ExchangeChoice(DataExchange& dx, int checkId, int listId, int& value)
{
    int checked = value > 0 ? 1 : 0;
    int item = value > 0 ? value - 1 : 0;
    DDX_Check(dx, checkId, checked);
    DDX_CBIndex(dx, listId, item);
    if (dx.m_bSaveAndValidate)
        value = checked ? item + 1 : 0;
}

void KxSetDlg5::DoDataExchange(DataExchange& dx)
{
    DDX_Check(dx, 50601, m_nInfo1);
    DDX_Check(dx, 50602, m_nInfo2);
    DDX_Check(dx, 50603, m_nInfo4);
    ExchangeChoice(dx, kInfo3CheckId, kInfo3ListId, m_nInfo3);
    ExchangeChoice(dx, kInfo5CheckId, kInfo5ListId, m_nInfo5);
}

void KxSetDlg5::OnInfoCheck()
{
    if (Ctrl* list = GetDlgItem(kInfo3ListId))
        list->EnableWindow(GetCheckOf(kInfo3CheckId) != 0);
    if (Ctrl* list = GetDlgItem(kInfo5ListId))
        list->EnableWindow(GetCheckOf(kInfo5CheckId) != 0);
}

KXW_MAP(KxSetDlg5, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, KxSetDlg5::kInfo3CheckId, &KxSetDlg5::OnInfoCheck)
    .onControl(kxm::BN_CLICKED, KxSetDlg5::kInfo5CheckId, &KxSetDlg5::OnInfoCheck);
