// KxPlanePointsDialog: detail points in the frame of a plane.

#include "objects3d/ui/KxPlanePointsDialog.h"

#include "app/KxReports.h"
#include "objects3d/KxO3Dplane.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

// Supplies what is specific to a plane in the points dialog: u, v and w typed into columns 1 to 3
// of a row become a global point through the plane's own transform, and the report gets the typed
// values beside the result. The row handling itself is inherited from KxO3DPointsDialog.
KXW_REGISTER_RESOURCES(KxPlanePointsDialog)
{
    using D = KxPlanePointsDialog;
    kxw::Dlg d(D::kTemplate, u"Kleinpunkte auf Ebene");
    const int y = KxO3DPointsDialog::BeginTemplate(d, u"Ebene:");
    const char16_t* const labels[3] = {u"&u-Wert", u"&v-Wert", u"&Abstand (w)"};
    KxO3DPointsDialog::EndValueTemplate(d, y, 24743, D::kU, labels);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}


KxPlanePointsDialog::KxPlanePointsDialog(kxw::Wnd* parent, KxCoorBase* base, const KxO3Dplane& plane)
    : KxO3DPointsDialog(KindOf(kTemplate), parent, base, plane)
{
    CreateWindow(parent);
}

void KxPlanePointsDialog::RowPoint(const QStringList& columns, double point[3], double foot[3]) const
{
    // A missing column yields an empty string from value(), so a short row is parsed like one with
    // an empty field. The foot repeats the transform with w = 0: u = 2, v = 3, w = 0.5 has its
    // foot at local (2, 3, 0).
    const double u = Number(columns.value(1)), v = Number(columns.value(2)), w = Number(columns.value(3));
    m_object.LocalToGlobal(u, v, w, &point[0], &point[1], &point[2]);
    m_object.LocalToGlobal(u, v, 0.0, &foot[0], &foot[1], &foot[2]);
}

void KxPlanePointsDialog::WriteRow(KxReports& reports, const QStringList& columns, const double point[3]) const
{
    // Parsed afresh from the columns because the call hands in the global point alone; the column
    // numbers must match those in RowPoint.
    reports.SetListValue(QStringLiteral("UVAL"), Number(columns.value(1)));
    reports.SetListValue(QStringLiteral("VVAL"), Number(columns.value(2)));
    reports.SetListValue(QStringLiteral("WVAL"), Number(columns.value(3)));
    reports.SetListValue(QStringLiteral("EAST"), point[0]);
    reports.SetListValue(QStringLiteral("NORTH"), point[1]);
    reports.SetListValue(QStringLiteral("HEIGHT"), point[2]);
}

QString KxPlanePointsDialog::HeaderText() const
{
    return m_object.GetName();
}
