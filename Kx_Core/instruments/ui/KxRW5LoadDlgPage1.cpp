// KxRW5LoadDlgPage1: line control words and line building of the RW5 readers.

#include "instruments/ui/KxRW5LoadDlgPage1.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/ui/KxPageControls.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxRW5LoadDlgPage1)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(7580, u"Punktcode / Linien").font(u"Microsoft Sans Serif", 8)
                    .check(7585, u"&Linien laden")
                    .check(7581, u"&Linienzüge erfasst")
                    .group(-1, u"Konfiguration der Linienerfassung")
                    .label(-1, u"Linien&start").edit(7582)
                    .label(-1, u"Linien&ende").edit(7583)
                    .label(-1, u"Linie sch&ließen").edit(7584)
                    .end());
}

KxRW5LoadDlgPage1::KxRW5LoadDlgPage1(int mode) : KxPropertyPage(kTemplateId), m_nMode(mode) {}

KxRW5LoadDlgPage1::~KxRW5LoadDlgPage1() = default;

bool KxRW5LoadDlgPage1::OnInitDialog()
{
    if (m_nMode == 1)
        m_nLoadLines = 0;
    else if (m_nMode == 2)
        m_nLoadLines = 1;
    const bool result = KxPropertyPage::OnInitDialog();
    if (m_nMode == 1 || m_nMode == 2)
        kxpages::EnableControl(*this, kLoadLinesId, false);
    UpdateControls();
    return result;
}

void KxRW5LoadDlgPage1::DoDataExchange(DataExchange& dx)
{
    DDX_Check(dx, kLineCodeId, m_nLineCode);
    DDX_Text(dx, kStartId, m_strLineStart);
    DDX_Text(dx, kEndId, m_strLineEnd);
    DDX_Text(dx, kCloseId, m_strLineClose);
    DDX_Check(dx, kLoadLinesId, m_nLoadLines);
}

void KxRW5LoadDlgPage1::UpdateControls()
{
    if (!UpdateData(true))
        return;
    kxpages::EnableControl(*this, kLineCodeId, m_nLoadLines == 0);
    const bool words = m_nLineCode != 0 || m_nLoadLines != 0;
    for (int id : {kStartId, kEndId, kCloseId})
        kxpages::EnableControl(*this, id, words);
}

void KxRW5LoadDlgPage1::OnCheck()
{
    UpdateControls();
}

KXW_MAP(KxRW5LoadDlgPage1, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, KxRW5LoadDlgPage1::kLineCodeId, &KxRW5LoadDlgPage1::OnCheck)
    .onControl(kxm::BN_CLICKED, KxRW5LoadDlgPage1::kLoadLinesId, &KxRW5LoadDlgPage1::OnCheck);
