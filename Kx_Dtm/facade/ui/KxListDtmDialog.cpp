#include "facade/ui/KxListDtmDialog.h"

#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxListDtmDialog)
{
    using namespace kxw::tpl;
    using D = KxListDtmDialog;
    kxw::Dlg d(D::kTemplateId, u"DGM listen");
    d.font(u"Microsoft Sans Serif", 8).size(170, 126);
    d.check(D::kPoints, u"&Punkte", Group | TabStop).at(7, 7, 80, 10);
    d.radio(D::kByName, u"&Name", Group | TabStop).at(19, 20, 80, 10);
    d.radio(D::kByName + 1, u"&Rechtswert").at(19, 32, 80, 10);
    d.radio(D::kByName + 2, u"Hoch&wert").at(19, 44, 80, 10);
    d.radio(D::kByName + 3, u"&Höhe").at(19, 56, 80, 10);
    d.check(D::kLines, u"&Linien", Group | TabStop).at(7, 72, 80, 10);
    d.check(D::kTriangles, u"&Dreiecke", TabStop).at(7, 86, 80, 10);
    d.defButton(IDOK, u"OK", Group).at(25, 104, 50, 14).button(IDCANCEL, u"Abbrechen").at(95, 104, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxListDtmDialog, KxDialog).onCommand(KxListDtmDialog::kPoints, &KxListDtmDialog::OnPoints);

KxListDtmDialog::KxListDtmDialog(kxw::Wnd* parent) : KxDialog(kTemplateId, parent) {}

KxDtmModelList::Options KxListDtmDialog::Options() const
{
    KxDtmModelList::Options options;
    options.points = m_points != 0;
    options.lines = m_lines != 0;
    options.triangles = m_triangles != 0;
    options.sort = m_sort;
    return options;
}

bool KxListDtmDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("POINT"), &m_points);
    LoadINI(QStringLiteral("LINE"), &m_lines);
    LoadINI(QStringLiteral("TRIA"), &m_triangles);
    LoadINI(QStringLiteral("SORT"), &m_sort);
    LoadINI(1, QStringLiteral("ListDtmDialog"));
    if (m_sort < 0 || m_sort > 3) m_sort = 1;
    KxDialog::OnInitDialog();
    OnPoints();
    return true;
}

void KxListDtmDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kPoints, m_points);
    kxw::DDX_Radio(dx, kByName, m_sort);
    kxw::DDX_Check(dx, kLines, m_lines);
    kxw::DDX_Check(dx, kTriangles, m_triangles);
}

void KxListDtmDialog::OnPoints()
{
    const bool points = IsDlgButtonChecked(kPoints) != 0;
    for (int id = kByName; id < kByName + 4; ++id)
        if (kxw::Wnd* item = GetDlgItem(id)) item->EnableWindow(points);
}

void KxListDtmDialog::OnOK()
{
    if (!UpdateData(true)) return;
    SaveINI(1);
    EndDialog(IDOK);
}
