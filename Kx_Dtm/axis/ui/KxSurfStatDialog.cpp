/*
 * Builds a template of four check boxes and ties them to the dialog's own copy of the options, so
 * the caller's struct stays unchanged and is updated only through GetOptions.
 */
#include "axis/ui/KxSurfStatDialog.h"

#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxSurfStatDialog)
{
    using D = KxSurfStatDialog;
    kxw::Dlg d(D::kTemplateId, u"Von Deckenbuch");
    d.font(u"Microsoft Sans Serif", 8).size(180, 84);
    // The ampersands give the boxes the distinct access keys T, A, S and E, although the captions
    // begin alike in pairs.
    d.check(D::kWidthPoints, u"&TS-Punkte (Spurbreite)").at(7, 7, 166, 10);
    d.check(D::kWidthRoundings, u"&A/E von Ausrundungen (Spurbreite)").at(7, 20, 166, 10);
    d.check(D::kCrossfallPoints, u"T&S-Punkte (Querneigung)").at(7, 33, 166, 10);
    d.check(D::kCrossfallRoundings, u"A/&E von Ausrundungen (Querneigung)").at(7, 46, 166, 10);
    d.defButton(IDOK, u"OK").at(67, 63, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(123, 63, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxSurfStatDialog::KxSurfStatDialog(const KxSurfaceStationOptions& options, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_options(options)
{}

void KxSurfStatDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kWidthPoints, m_options.widthPoints);
    kxw::DDX_Check(dx, kWidthRoundings, m_options.widthRoundings);
    kxw::DDX_Check(dx, kCrossfallPoints, m_options.crossfallPoints);
    kxw::DDX_Check(dx, kCrossfallRoundings, m_options.crossfallRoundings);
}

void KxSurfStatDialog::OnOK()
{
    // The boxes are read into m_options before the dialog closes; if that transfer fails, the
    // dialog stays open.
    if (!UpdateData(true)) return;
    EndDialog(IDOK);
}
