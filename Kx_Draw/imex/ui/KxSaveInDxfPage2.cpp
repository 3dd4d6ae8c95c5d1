// KxSaveInDxfPage2: the polyline output of the drawing's DXF export.

#include "imex/ui/KxSaveInDxfPage2.h"

#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"

// Lays out the polyline page and exchanges its two settings with the members that KxSaveInDxfSheet
// loads beforehand and reads after OK.
KXW_REGISTER_RESOURCES(KxSaveInDxfPage2)
{
    using P = KxSaveInDxfPage2;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(P::kTemplateId, u"Polylinien")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(230, 143)
                    .group(-1, u"Ausgeben als")
                    .at(7, 7, 216, 60)
                    .radio(P::kLineRadio, QString::fromUtf8("Stückweise &LINE"))
                    .at(15, 20, 150, 10)
                    .radio(P::kPolyline2DRadio, u"&2D-Polylinie")
                    .at(15, 34, 150, 10)
                    .radio(P::kPolyline3DRadio, u"&3D-Polylinie")
                    .at(15, 48, 150, 10)
                    .end()
                    .check(P::kGapsCheck, QString::fromUtf8("&Symbolfreistellung berücksichtigen"))
                    .at(7, 76, 216, 10));
}

KxSaveInDxfPage2::KxSaveInDxfPage2() : KxPropertyPage(kTemplateId) {}

void KxSaveInDxfPage2::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    // The member is the position of the button counted from kLineRadio, so the order of the radios
    // in the template defines the mode: the preset 1 selects "2D-Polylinie" and a click on
    // "3D-Polylinie" gives 2. A new button in between would shift the stored values.
    kxw::DDX_Radio(dx, kLineRadio, m_polylineMode);
    kxw::DDX_Check(dx, kGapsCheck, m_symbolGaps);
}
