#include "settings/ui/KxSetDlg11.h"

#include "platform/KxDataExchange.h"
#include "platform/KxResourceRegistry.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxSetDlg11)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxSetDlg11::kTemplateId, u"Navigation").font(u"Microsoft Sans Serif", 8)
                    .check(51101, u"&Zusätzliche Navigation aktivieren (sinnvoll, falls kein Mausrad vorhanden ist)", TabStop)
                    .label(-1, u"PAN: Bei gedrückter Leertaste und bewegter Maus wird der angezeigte Bereich verschoben.")
                    .label(-1, u"ZOOM: Die Tasten +/- vergrößern / verkleinern den angezeigten Bereich."));
}

KxSetDlg11::KxSetDlg11() : KxPropertyPage(kTemplateId)
{
}

void KxSetDlg11::DoDataExchange(DataExchange& dx)
{
    DDX_Check(dx, 51101, m_nNavHelp);
}
