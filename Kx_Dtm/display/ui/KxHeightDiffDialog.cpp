#include "display/ui/KxHeightDiffDialog.h"

#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxHeightDiffDialog)
{
    using namespace kxw::tpl;
    using D = KxHeightDiffDialog;
    kxw::Dlg d(D::kTemplateId, u"Höhendifferenz zu DGM");
    d.font(u"Microsoft Sans Serif", 8).size(230, 130);
    d.radio(D::kActivePoint, u"Aktiver &Punkt ", Group | TabStop).at(7, 7, 200, 10);
    d.radio(D::kActivePoint + 1, u"&Selektierte Punkte mit Höhe").at(7, 20, 200, 10);
    d.radio(D::kActivePoint + 2, u"&Alle Punkte mit Höhe").at(7, 33, 200, 10);
    d.check(D::kVisible, u"&Berechnung nur im sichtbaren DGM-Bereich", Group | TabStop).at(7, 53, 216, 10);
    d.check(D::kList, u"&Protokoll erstellen", TabStop).at(7, 67, 216, 10);
    d.check(D::kNewProject, u"&Neues Projekt mit Höhendifferenzen anlegen", TabStop).at(7, 81, 216, 10);
    d.defButton(IDOK, u"OK", Group).at(55, 106, 50, 14).button(IDCANCEL, u"Abbrechen").at(125, 106, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxHeightDiffDialog::KxHeightDiffDialog(kxw::Wnd* parent)
    : KxPointHeightDialog(kTemplateId, 3, QStringLiteral("HeightDiffDialog"), parent)
{}

bool KxHeightDiffDialog::OnInitDialog()
{
    // Registered before the base loads the section.
    LoadINI(QStringLiteral("SAVE"), &m_newProject);
    return KxPointHeightDialog::OnInitDialog();
}

void KxHeightDiffDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxPointHeightDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kNewProject, m_newProject);
}
