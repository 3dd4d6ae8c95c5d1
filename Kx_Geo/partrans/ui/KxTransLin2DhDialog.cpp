// KxTransLin2DhDialog: the linear plane transformation with a height part by given parameters.

#include "partrans/ui/KxTransLin2DhDialog.h"

#include "api/KxProject.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

// The height part needs controls here and nothing more: KxTransLinearDialog's map already routes
// kMoveZ and kMatrix33 to OnParamChange, and its HasHeight() branches read and fill them.
KXW_REGISTER_RESOURCES(KxTransLin2DhDialog)
{
    using D = KxTransLin2DhDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplate, u"Lineare Transformation (2D+H)");
    d.font(u"Microsoft Sans Serif", 8);
    d.group(-1, u"Transformieren").radio(D::kActivePoint, u"Aktiver &Punkt ", Group | TabStop);
    d.radio(D::kSelectedPoints, u"&Selektierte Punkte").radio(D::kAllPoints, u"&Alle Punkte").end();
    d.label(-1, u"Translation &X").edit(D::kMoveX);
    d.label(-1, u"Translation &Y").edit(D::kMoveY);
    d.label(-1, u"Translation &Z").edit(D::kMoveZ);
    d.label(-1, u"M&11").edit(D::kMatrix11).label(-1, u"M1&2").edit(D::kMatrix12);
    d.label(-1, u"M2&1").edit(D::kMatrix21).label(-1, u"M&22").edit(D::kMatrix22);
    d.label(-1, u"M&33").edit(D::kMatrix33);
    d.label(-1, u"(Punktname)").edit(D::kReferenceName);
    d.label(-1, u"Rechtswert alt").label(D::kOldX, u"");
    d.label(-1, u"Hochwert alt").label(D::kOldY, u"");
    d.label(-1, u"Höhe alt").label(D::kOldZ, u"");
    d.label(-1, u"Rechtswert neu").label(D::kNewX, u"");
    d.label(-1, u"Hochwert neu").label(D::kNewY, u"");
    d.label(-1, u"Höhe neu").label(D::kNewZ, u"");
    d.button(D::kLoad, u"&Laden").button(D::kSave, u"&Speichern").defButton(IDOK, u"OK");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// Passing kLinear2Dh makes HasHeight() true before the base constructor registers the stored
// values, so ZMOVE and M33 are fetched along with the plane fields.
KxTransLin2DhDialog::KxTransLin2DhDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxTransLinearDialog(parent, base, kTemplate, QStringLiteral("TransLin2DhDialog"), KxParamSetStore::kLinear2Dh)
{
    // The protected base constructor loads the fields but opens no window, so that the creation
    // can happen here with this class's template. Without a project the object exists windowless
    // and holds its loaded strings.
    if (!GetProject()) return;
    Create(kTemplate, parent);
}
