#include "settings/ui/KxSetDlg3.h"

#include "app/KxGpsTypeLink.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxResourceRegistry.h"
#include "settings/ui/KxSettingsTypes.h"

#include <array>

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxSetDlg3)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxSetDlg3::kTemplateId, u"Laden").font(u"Microsoft Sans Serif", 8)
                    .group(-1, u"Dateityp wie folgt voreinstellen")
                        .label(-1, u"&Verbindungen").dropList(50401, TabStop).label(-1, u"&Linien").dropList(50402, TabStop)
                        .label(-1, u"&DGM").dropList(50403, TabStop).label(-1, u"&Achsen").dropList(50404, TabStop)
                        .label(-1, u"&Gradienten").dropList(50405, TabStop).label(-1, u"&Profile").dropList(50406, TabStop)
                        .label(-1, u"&Messwerte").dropList(50407, TabStop).label(-1, u"&Nivellement").dropList(50408, TabStop)
                        .label(-1, u"&GNSS").dropList(KxSetDlg3::kGpsListId, TabStop).end()
                    .label(-1, u"&Zuletzt geöffnete Dateien").edit(KxSetDlg3::kMaxMruId).spin(50412)
                    .check(50413, u"&Beim Öffnen eines Projekts laufende ORTELA-Sitzungen anbieten", TabStop));
}

namespace
{
std::array<kxsettings::TypeList, 6> TypeLists(KxSetDlg3& page)
{
    return {{{50401, &page.m_nLadVtx, 7, 1},
             {50402, &page.m_nLadLin, 6, 1},
             {50403, &page.m_nLadDtm, 10, 1},
             {50404, &page.m_nLadAxi, 11, 1},
             {50405, &page.m_nLadAxv, 12, 1},
             {50406, &page.m_nLadPro, 2, 1}}};
}
} // namespace

KxSetDlg3::KxSetDlg3(KxStdType* types) : KxPropertyPage(kTemplateId), m_pStdType(types)
{
}

bool KxSetDlg3::OnInitDialog()
{
    for (const kxsettings::TypeList& list : TypeLists(*this))
        kxsettings::FillTypeList(*this, list, m_pStdType, 0);
    FillGpsList();
    if (auto* spin = GetDlgItemAs<SpinCtrl>(50412))
        spin->SetRange(0, 16);
    return KxPropertyPage::OnInitDialog();
}

void KxSetDlg3::DoDataExchange(DataExchange& dx)
{
    for (const kxsettings::TypeList& list : TypeLists(*this))
        kxsettings::ExchangeTypeList(dx, list, m_pStdType, 0);
    ExchangeGpsList(dx);
    DDX_Text(dx, kMaxMruId, m_nMaxMru);
    DDV_MinMaxInt(dx, m_nMaxMru, 0, 16);
    DDX_Check(dx, 50413, m_nSessions);
}

void KxSetDlg3::FillGpsList()
{
    auto* combo = GetDlgItemAs<ComboBox>(kGpsListId);
    const KxGpsTypeLink* types = KxGpsTypeLink::Get();
    if (!combo || !types)
        return;
    combo->ResetContent();
    for (int i = 0; i < types->GetTypeCount(); ++i)
        combo->AddString(types->GetDescription(i));
}

void KxSetDlg3::ExchangeGpsList(DataExchange& dx)
{
    const KxGpsTypeLink* types = KxGpsTypeLink::Get();
    if (!types || types->GetTypeCount() <= 0)
        return;
    int index = types->GetIndex(unsigned(m_nLadGps));
    DDX_CBIndex(dx, kGpsListId, index);
    if (dx.m_bSaveAndValidate && index >= 0)
        m_nLadGps = int(types->GetType(index));
}
