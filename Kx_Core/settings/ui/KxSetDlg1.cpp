#include "settings/ui/KxSetDlg1.h"

#include "platform/KxDataExchange.h"
#include "platform/KxResourceRegistry.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxSetDlg1)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxSetDlg1::kTemplateId, u"LST-Datei").font(u"Microsoft Sans Serif", 8)
                    .radio(50201, u"&LST-Datei immer überschreiben", Group | TabStop).radio(50202, u"&Folge LST, L01...L99 anlegen")
                        .radio(50203, u"&Abfragen (überschreiben, anhängen)").radio(50204, u"&Neue Liste immer anhängen")
                    .check(50205, u"&Programmversion in der Startzeile", Group | TabStop)
                    .check(50206, u"&Berechnungsdatum und Zeit").check(50207, u"&Benutzerkennung der Anmeldung")
                    .check(50208, u"&Seitenumbruch vor Hauptüberschriften").check(50209, u"&Fenster automatisch öffnen")
                    .group(-1, u"&Rundung").radio(50211, u"EDV", Group | TabStop).radio(50212, u"DIN").radio(50213, u"Geodätisch").end());
}

KxSetDlg1::KxSetDlg1() : KxPropertyPage(kTemplateId)
{
}

void KxSetDlg1::DoDataExchange(DataExchange& dx)
{
    // Any value beyond the four choices opens the file for appending, as the last choice says.
    if (!dx.m_bSaveAndValidate && (m_nLstInit < 0 || m_nLstInit > 3))
        m_nLstInit = 3;
    DDX_Radio(dx, 50201, m_nLstInit);
    DDX_Check(dx, 50205, m_nLstVers);
    DDX_Check(dx, 50206, m_nLstTime);
    DDX_Check(dx, 50207, m_nLstUser);
    DDX_Check(dx, 50208, m_nLstPage);
    DDX_Check(dx, 50209, m_nLstAuto);
    DDX_Radio(dx, 50211, m_nRound);
}
