#include "settings/ui/KxSetDlg2.h"

#include "platform/KxDataExchange.h"
#include "platform/KxResourceRegistry.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxSetDlg2)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxSetDlg2::kTemplateId, u"ERR-Datei").font(u"Microsoft Sans Serif", 8)
                    .radio(50301, u"&ERR-Datei immer überschreiben", Group | TabStop).radio(50302, u"&Folge ERR, E01...E99 anlegen")
                        .radio(50303, u"&Abfragen (überschreiben, anhängen)").radio(50304, u"&Neue Meldungen immer anhängen")
                    .check(50305, u"&Programmversion in der Startzeile", Group | TabStop)
                    .check(50306, u"&Berechnungsdatum und Zeit").check(50307, u"&Benutzerkennung der Anmeldung")
                    .check(50308, u"&Seitenumbruch vor Hauptüberschriften").check(50309, u"&Warnton")
                    .check(50310, u"Ähnliche &Meldungen ausführlich").check(50311, u"&Fenster automatisch öffnen"));
}

KxSetDlg2::KxSetDlg2() : KxPropertyPage(kTemplateId)
{
}

void KxSetDlg2::DoDataExchange(DataExchange& dx)
{
    // Any value beyond the four choices opens the file for appending, as the last choice says.
    if (!dx.m_bSaveAndValidate && (m_nErrInit < 0 || m_nErrInit > 3))
        m_nErrInit = 3;
    DDX_Radio(dx, 50301, m_nErrInit);
    DDX_Check(dx, 50305, m_nErrVers);
    DDX_Check(dx, 50306, m_nErrTime);
    DDX_Check(dx, 50307, m_nErrUser);
    DDX_Check(dx, 50308, m_nErrPage);
    DDX_Check(dx, 50309, m_nBell);
    DDX_Check(dx, 50310, m_nErrLong);
    DDX_Check(dx, 50311, m_nErrAuto);
}
