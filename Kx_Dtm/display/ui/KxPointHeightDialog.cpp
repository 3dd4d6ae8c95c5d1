#include "display/ui/KxPointHeightDialog.h"

#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxPointHeightDialog)
{
    using namespace kxw::tpl;
    using D = KxPointHeightDialog;
    kxw::Dlg d(D::kTemplateId, u"Höhen für Lagepunkte");
    d.font(u"Microsoft Sans Serif", 8).size(230, 130);
    d.radio(D::kActivePoint, u"Aktiver &Punkt ", Group | TabStop).at(7, 7, 200, 10);
    d.radio(D::kActivePoint + 1, u"&Selektierte Punkte").at(7, 20, 200, 10);
    d.radio(D::kActivePoint + 2, u"Selektierte Punkte &ohne Höhe").at(7, 33, 200, 10);
    d.radio(D::kActivePoint + 3, u"&Alle Punkte ohne Höhe").at(7, 46, 200, 10);
    d.check(D::kVisible, u"&Interpolation nur im sichtbaren DGM-Bereich", Group | TabStop).at(7, 66, 216, 10);
    d.check(D::kList, u"&Protokoll erstellen", TabStop).at(7, 80, 216, 10);
    d.defButton(IDOK, u"OK", Group).at(55, 106, 50, 14).button(IDCANCEL, u"Abbrechen").at(125, 106, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxPointHeightDialog::KxPointHeightDialog(kxw::Wnd* parent)
    : KxPointHeightDialog(kTemplateId, 4, QStringLiteral("PointHeightDialog"), parent)
{}

KxPointHeightDialog::KxPointHeightDialog(unsigned templateId, int scopes, const QString& section, kxw::Wnd* parent)
    : KxDialog(templateId, parent), m_templateId(templateId), m_scopes(scopes), m_section(section)
{}

bool KxPointHeightDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("SCOPE"), &m_scope);
    LoadINI(QStringLiteral("VISIB"), &m_visible);
    LoadINI(QStringLiteral("LIST"), &m_list);
    LoadINI(1, m_section);
    if (m_scope < 0 || m_scope >= m_scopes) m_scope = 0;
    KxDialog::OnInitDialog();
    return true;
}

void KxPointHeightDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, Id(1), m_scope);
    kxw::DDX_Check(dx, Id(5), m_visible);
    kxw::DDX_Check(dx, Id(6), m_list);
}

void KxPointHeightDialog::OnOK()
{
    if (!UpdateData(true)) return;
    SaveINI(1);
    EndDialog(IDOK);
}
