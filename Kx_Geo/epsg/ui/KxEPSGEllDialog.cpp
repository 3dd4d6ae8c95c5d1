/*
 * Shows the datum and ellipsoid of one EPSG row in read-only fields. The registered template
 * supplies the controls, the constructor takes the values, and OnInitDialog writes them once;
 * nothing is read back.
 */
#include "epsg/ui/KxEPSGEllDialog.h"

#include "epsg/ui/KxEPSGDetailLayout.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "refsys/KxEllipsoid.h"
#include "utilities/KxNumbers.h"

KXW_REGISTER_RESOURCES(KxEPSGEllDialog)
{
    using D = KxEPSGEllDialog;
    kxw::Dlg d(int(D::kTemplateId), u"Datum");
    d.font(u"Microsoft Sans Serif", 8).size(230, 190);
    KxEPSGDetailLayout::Field(d, 7, u"&EPSG-Code", D::kCode);
    KxEPSGDetailLayout::Field(d, 21, u"&Name", D::kName);
    KxEPSGDetailLayout::Field(d, 35, u"Hauptmeridian", D::kMeridian);
    KxEPSGDetailLayout::Field(d, 49, u"&Große Halbachse", D::kMajorAxis);
    KxEPSGDetailLayout::Field(d, 63, u"&Kleine Halbachse", D::kMinorAxis);
    KxEPSGDetailLayout::Field(d, 77, u"&Abplattung", D::kFlattening);
    d.label(-1, u"= 1 /").at(90, 93, 20, 8);
    d.edit(D::kInverseFlattening, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(112, 91, 110, 12);
    KxEPSGDetailLayout::Field(d, 105, u"&1te num. Exzentrizität", D::kFirstEcc);
    KxEPSGDetailLayout::Field(d, 119, u"&2te num. Exzentrizität", D::kSecondEcc);
    // The extent block brings its own ids, which the enum of this dialog repeats with the same
    // numbers.
    KxEPSGDetailLayout::Extent(d, 135);
    d.defButton(IDOK, u"Zurück").at(172, 172, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// The ellipsoid is kept as a reference and must outlive the dialog; the strings and the extent are
// copied.
KxEPSGEllDialog::KxEPSGEllDialog(const KxEllipsoid& ellipsoid, const QString& datumCode, const QString& ellipsoidName,
                                 const QString& primeMeridian, const EpsgExtent& extent, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_ellipsoid(ellipsoid), m_code(datumCode), m_name(ellipsoidName),
      m_meridian(primeMeridian), m_extent(extent)
{}

bool KxEPSGEllDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    SetTextOf(kCode, m_code);
    SetTextOf(kName, m_name);
    SetTextOf(kMeridian, m_meridian);
    const double f = m_ellipsoid.GetFlattening();
    SetTextOf(kMajorAxis, FormatDouble(m_ellipsoid.GetMajorAxis(), 3));
    SetTextOf(kMinorAxis, FormatDouble(m_ellipsoid.GetMinorAxis(), 3));
    SetTextOf(kFlattening, FormatDouble(f, 12));
    // A sphere has flattening 0 and no finite reciprocal, so its field stays empty. A flattening
    // of 0.004 gives 250.
    SetTextOf(kInverseFlattening, f > 0.0 ? FormatDouble(1.0 / f, 7) : QString());
    SetTextOf(kFirstEcc, FormatDouble(m_ellipsoid.GetEccentricitySq(1), 12));
    SetTextOf(kSecondEcc, FormatDouble(m_ellipsoid.GetEccentricitySq(2), 12));
    KxEPSGDetailLayout::ShowExtent(*this, m_extent);
    if (kxw::Wnd* back = GetDlgItem(IDOK)) back->SetFocus();
    // False keeps the focus just set on the button; true would let the dialog manager move it to
    // the first control.
    return false;
}
