#include "display/ui/KxDxfGridDialog.h"

#include "facade/KxDtmFacade.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxDxfGridDialog)
{
    using namespace kxw::tpl;
    using D = KxDxfGridDialog;
    kxw::Dlg d(D::kTemplateId, u"DGM-Gitter als DXF");
    d.font(u"Microsoft Sans Serif", 8).size(330, 150);
    KxGridDialog::AddGridControls(d, D::kTemplateId, u"&Überhöhung");
    d.label(-1, u"&Datei").at(7, 109, 40, 8).edit(D::kFile, QString(), TabStop).at(50, 107, 250, 12);
    d.button(D::kBrowse, u"...", TabStop).at(304, 106, 16, 14);
    d.defButton(IDOK, u"OK", Group).at(190, 128, 60, 14).button(IDCANCEL, u"Abbrechen").at(260, 128, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxDxfGridDialog, KxGridDialog).onCommand(KxDxfGridDialog::kBrowse, &KxDxfGridDialog::OnBrowse);

KxDxfGridDialog::KxDxfGridDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
    : KxGridDialog(kTemplateId, QStringLiteral("DxfGridDialog"), QStringLiteral("EXAGG"), 1.0, parent, base, dtm)
{
    Create(kTemplateId, parent);
}

bool KxDxfGridDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("FILE"), &m_path);
    return KxGridDialog::OnInitDialog();
}

void KxDxfGridDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxGridDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kFile, m_path);
}

void KxDxfGridDialog::OnBrowse()
{
    KxFileDialog dialog(0, QStringLiteral("dxf"), GetDlgItemText(kFile), KxFileDialog::kOverwritePrompt,
                        QStringLiteral("DXF-Dateien (*.dxf)|*.dxf|"), this);
    if (dialog.DoModal() == IDOK && !dialog.GetPathName().isEmpty()) SetDlgItemText(kFile, dialog.GetPathName());
}

bool KxDxfGridDialog::CheckMore()
{
    m_path = m_path.trimmed();
    if (!m_path.isEmpty()) return true;
    QueryBox(QStringLiteral("Dtm"), kTemplateId, 1085, 0, QStringLiteral("Bitte geben Sie den Namen der DXF-Datei an."));
    return false;
}

int KxDxfGridDialog::MakeGrid(KxFeedback& feedback)
{
    return m_dtm.DrawDxfGrid(m_path, Grid(), InsideOnly(), Surface(), Extra(), feedback);
}
