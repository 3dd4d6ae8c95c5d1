// KxSelValidDialog: the six validity classes and their selection.

#include "ptselect/ui/KxSelValidDialog.h"

#include "app/KxCoreServices.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"
#include "ptselect/KxPointSelCriteria.h"

namespace kxselvaliddialog
{
const char* const kKeys[6] = {"VAL3D", "VAL30", "VAL2D", "VAL1D", "VAL10", "VAL0D"};
} // namespace kxselvaliddialog

KXW_REGISTER_RESOURCES(KxSelValidDialog)
{
    using D = KxSelValidDialog;
    kxw::Dlg d(D::kTemplateId, QString::fromUtf8("Punktauswahl nach Wertigkeit"));
    d.font(u"Microsoft Sans Serif", 8);
    d.check(D::kFull3D, QString::fromUtf8("&3D-Punkte (Lage und Höhe)"));
    d.check(D::kFull3DZero, QString::fromUtf8("3&D-Punkte mit Höhe = &0"));
    d.check(D::kPosition, QString::fromUtf8("&Lagepunkte (ohne Höhe)"));
    d.check(D::kHeight, QString::fromUtf8("&Höhenpunkte (ohne Lage)"));
    d.check(D::kHeightZero, QString::fromUtf8("Höhenpunkte mit Höhe = 0"));
    d.check(D::kNothing, QString::fromUtf8("&Punkte ohne Lage und ohne Höhe"));
    kxselcriterion::AddButtons(d);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxSelValidDialog::KxSelValidDialog(KxCoorBase& project, kxw::Wnd* parent)
    : KxSelCriterionDialog(kTemplateId, project, parent)
{}

bool KxSelValidDialog::OnInitDialog()
{
    for (int k = 0; k < 6; ++k) {
        m_values[k] = 0;
        LoadINI(QString::fromLatin1(kxselvaliddialog::kKeys[k]), &m_values[k]);
    }
    LoadINI(1, QStringLiteral("SelValidDialog"));
    return KxSelCriterionDialog::OnInitDialog();
}

void KxSelValidDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxSelCriterionDialog::DoDataExchange(dx);
    for (int k = 0; k < 6; ++k)
        kxw::DDX_Check(dx, kFull3D + k, m_values[k]);
}

int KxSelValidDialog::Apply(int select)
{
    KxPointSelCriteria::ValidityOptions options;
    options.full3D = m_values[0];
    options.full3DZero = m_values[1];
    options.position = m_values[2];
    options.height = m_values[3];
    options.heightZero = m_values[4];
    options.nothing = m_values[5];
    const double tolerance = KxCoreServices::Get().GetTolerance(1, 1);
    return KxPointSelCriteria::SelectByValidity(m_project, options, tolerance, select);
}
