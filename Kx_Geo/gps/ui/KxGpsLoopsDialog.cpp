#include "gps/ui/KxGpsLoopsDialog.h"

#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxGpsLoopsDialog)
{
    using namespace kxw::tpl;
    using D = KxGpsLoopsDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(int(D::kTemplateId), u"GNSS-Schleifen")
                    .font(u"Microsoft Sans Serif", 8)
                    .group(-1, u"Schleifen")
                    .radio(D::kAllLoops, u"&Alle Schleifen (automatisch)", Group | TabStop)
                    .radio(D::kClosedLines, u"&Schleifen = geschlossene Linien")
                    .end()
                    .group(-1, u"Koordinatensystem")
                    .radio(D::kWgs, u"&WGS (X,Y,Z geozentrisch)", Group | TabStop)
                    .radio(D::kLocal, u"&Landessystem (Rechts, Hoch, Höhe)")
                    .end()
                    .defButton(IDOK, u"OK")
                    .button(IDCANCEL, u"Abbrechen"));
}

KxGpsLoopsDialog::KxGpsLoopsDialog(bool linesAllowed, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_linesAllowed(linesAllowed)
{}

bool KxGpsLoopsDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("REFSYSTEM"), &m_refSystem);
    LoadINI(1, QStringLiteral("GpsLoopsDialog"));
    if (m_refSystem < 0 || m_refSystem > 1) m_refSystem = 0;
    KxDialog::OnInitDialog();
    if (kxw::Wnd* lines = GetDlgItem(kClosedLines)) lines->EnableWindow(m_linesAllowed);
    return true;
}

void KxGpsLoopsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    kxw::DDX_Radio(dx, kAllLoops, m_loopMode);
    kxw::DDX_Radio(dx, kWgs, m_refSystem);
}

void KxGpsLoopsDialog::OnOK()
{
    if (!UpdateData(true)) return;
    if (!m_linesAllowed) m_loopMode = 0;
    SaveINI(1);
    EndDialog(IDOK);
}
