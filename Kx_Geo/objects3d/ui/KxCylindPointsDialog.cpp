// KxCylindPointsDialog: detail points on the mantle of a cylinder.

#include "objects3d/ui/KxCylindPointsDialog.h"

#include "app/KxReports.h"
#include "controls/ui/KxHexEdit.h"
#include "objects3d/KxO3DTexts.h"
#include "objects3d/KxO3Dcylinder.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/KxStdFile.h"

namespace
{
// Turns typed rows of station, angle and distance into points around a cylinder, for the row
// handling in KxO3DPointsDialog. The base hands each row over as text columns: 1 is the station, 2
// the angle, 3 the distance. RowPoint computes the coordinates and WriteRow reports them beside
// the typed values.
constexpr unsigned kCylindPointsHeader = 24782;

double CylindPointsAngle(const QStringList& columns)
{
    // QStringList::value gives an empty text for a missing column, so a short row counts as angle
    // 0. Other text is converted from the user's unit to gon.
    const QString text = columns.value(2).trimmed();
    return text.isEmpty() ? 0.0 : KxHexEdit::UserToGon(text);
}
} // namespace

KXW_REGISTER_RESOURCES(KxCylindPointsDialog)
{
    using D = KxCylindPointsDialog;
    kxw::Dlg d(D::kTemplate, u"Kleinpunkte auf Zylinder");
    const int y = KxO3DPointsDialog::BeginTemplate(d, u"Zylinder:");
    const char16_t* const labels[3] = {u"&Lambda", u"&Winkel", u"&Abstand"};
    KxO3DPointsDialog::EndValueTemplate(d, y, 24782, D::kLambda, labels);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}


KxCylindPointsDialog::KxCylindPointsDialog(kxw::Wnd* parent, KxCoorBase* base, const KxO3Dcylinder& cylinder)
    : KxO3DPointsDialog(KindOf(kTemplate), parent, base, cylinder), m_cylinder(cylinder)
{
    // Called here because only now is m_cylinder bound and do virtual calls reach this class. The
    // cylinder is held by reference and must outlive the dialog.
    CreateWindow(parent);
}

void KxCylindPointsDialog::RowPoint(const QStringList& columns, double point[3], double foot[3]) const
{
    const double lambda = Number(columns.value(1)), angle = CylindPointsAngle(columns);
    m_cylinder.GetPointOnSurface(lambda, angle, Number(columns.value(3)), &point[0], &point[1], &point[2]);
    // The same station and angle at distance 0 give the foot: with radius 5 and distance 0.2 the
    // point lies 5.2 from the axis, its foot 5.
    m_cylinder.GetPointOnSurface(lambda, angle, 0.0, &foot[0], &foot[1], &foot[2]);
}

void KxCylindPointsDialog::WriteRow(KxReports& reports, const QStringList& columns, const double point[3]) const
{
    double u, v, w;
    // The local u and v are not typed, so they are recovered from the computed point; station,
    // angle and distance are reported as entered.
    m_cylinder.GlobalToLocal(point[0], point[1], point[2], &u, &v, &w);
    reports.SetListValue(QStringLiteral("LAM"), Number(columns.value(1)));
    reports.SetListValue(QStringLiteral("MUE"), u);
    reports.SetListValue(QStringLiteral("NUE"), v);
    reports.SetListValue(QStringLiteral("ANGLE"), CylindPointsAngle(columns));
    reports.SetListValue(QStringLiteral("DIST"), Number(columns.value(3)));
    reports.SetListValue(QStringLiteral("EAST"), point[0]);
    reports.SetListValue(QStringLiteral("NORTH"), point[1]);
    reports.SetListValue(QStringLiteral("HEIGHT"), point[2]);
}

QString KxCylindPointsDialog::HeaderText() const
{
    // Name, length and radius must keep the order of the placeholders in the header text.
    return kxw::Format(kxo3d::Text(kCylindPointsHeader), m_cylinder.GetName(),
                       KxStdFile::FormatDist(m_cylinder.GetLength(), 1, u'.', 0),
                       KxStdFile::FormatDist(m_cylinder.GetRadius(), 1, u'.', 0));
}
