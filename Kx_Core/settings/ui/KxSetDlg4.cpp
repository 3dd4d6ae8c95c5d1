#include "settings/ui/KxSetDlg4.h"

#include "platform/KxDataExchange.h"
#include "platform/KxResourceRegistry.h"
#include "settings/ui/KxSettingsTypes.h"

#include <array>

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxSetDlg4)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxSetDlg4::kTemplateId, u"Speichern").font(u"Microsoft Sans Serif", 8)
                    .group(-1, u"Dateityp wie folgt voreinstellen")
                        .label(-1, u"&Verbindungen").dropList(50501, TabStop).label(-1, u"&Linien").dropList(50502, TabStop)
                        .label(-1, u"&DGM").dropList(50503, TabStop).label(-1, u"&Achsen").dropList(50504, TabStop)
                        .label(-1, u"Pro&file").dropList(50505, TabStop).label(-1, u"&Messwerte").dropList(50506, TabStop).end()
                    .group(-1, u"&Pläne").radio(50507, u"M-Datei", Group | TabStop).radio(50508, u"MF-Datei").end()
                    .check(50509, u"&Automatische Kommentare schreiben", TabStop)
                    .group(-1, u"&Kodierung").radio(KxSetDlg4::kUtf8Id, u"UTF-8", Group | TabStop).radio(KxSetDlg4::kUtf8Id + 1, u"ANSI").end());
}

namespace
{
std::array<kxsettings::TypeList, 5> TypeListsSetDlg4(KxSetDlg4& page)
{
    return {{{50501, &page.m_nSavVtx, 7, 0},
             {50502, &page.m_nSavLin, 6, 0},
             {50503, &page.m_nSavDtm, 10, 0},
             {50504, &page.m_nSavAxi, 11, 0},
             {50505, &page.m_nSavPro, 2, 0}}};
}
} // namespace

KxSetDlg4::KxSetDlg4(KxStdType* types) : KxPropertyPage(kTemplateId), m_pStdType(types)
{
}

bool KxSetDlg4::OnInitDialog()
{
    for (const kxsettings::TypeList& list : TypeListsSetDlg4(*this))
        kxsettings::FillTypeList(*this, list, m_pStdType, 0);
    return KxPropertyPage::OnInitDialog();
}

void KxSetDlg4::DoDataExchange(DataExchange& dx)
{
    for (const kxsettings::TypeList& list : TypeListsSetDlg4(*this))
        kxsettings::ExchangeTypeList(dx, list, m_pStdType, 0);
    DDX_Radio(dx, 50507, m_nSaveMF);
    DDX_Check(dx, 50509, m_nComment);
    int ansi = m_nEncoding == 1 ? 0 : 1;
    DDX_Radio(dx, kUtf8Id, ansi);
    if (dx.m_bSaveAndValidate)
        m_nEncoding = ansi == 0 ? 1 : 0;
}
