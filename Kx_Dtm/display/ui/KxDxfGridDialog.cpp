/*
 * Adds a target file and a height factor to the shared grid dialog and passes them to the facade's
 * DXF drawing. The path starts as a wildcard proposal, OnBrowse changes only the text in the
 * field, and DoDataExchange carries that text into m_path. PrepareGrid checks the path and sets
 * m_factorValue, so it has to succeed before MakeGrid uses them.
 */
#include "display/ui/KxDxfGridDialog.h"

#include "facade/KxDtmFacade.h"
#include "files/KxFolders.h"
#include "files/ui/KxFileDialog.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "tasks/KxDtmGridProposal.h"
#include "utilities/KxServices.h"

#include <QFile>

KXW_REGISTER_RESOURCES(KxDxfGridDialog)
{
    using namespace kxw::tpl;
    using D = KxDxfGridDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"DGM Gitter auf DXF-Datei");
    d.font(u"Microsoft Sans Serif", 8).size(320, 180);
    KxGridDialog::AddGridControls(d);
    d.label(-1, u"Überhöhungs&faktor").at(7, 121, 70, 8).edit(D::kFactor, QString(), TabStop).at(80, 119, 60, 12);
    d.button(D::kBrowse, u"&DXF-Datei...", TabStop).at(7, 137, 70, 14);
    d.edit(D::kFile, QString(), Style(kxw::ws::EsReadOnly)).at(80, 138, 232, 12);
    d.defButton(IDOK, u"OK", Group).at(214, 161, 46, 14).button(IDCANCEL, u"Abbrechen").at(266, 161, 46, 14);
    r.AddDialog(module, d);
    r.AddString(module, D::kChooseTitle, QString::fromUtf8("Auf DXF-Datei speichern"));
    r.AddString(module, D::kChooseFilter, QStringLiteral("Standard (*.DXF)|*.DXF||"));
}

KXW_MAP(KxDxfGridDialog, KxGridDialog).onCommand(KxDxfGridDialog::kBrowse, &KxDxfGridDialog::OnBrowse);

KxDxfGridDialog::KxDxfGridDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
    : KxGridDialog(kTemplateId, 1, parent, base, dtm)
{
    Create(kTemplateId, parent);
}

bool KxDxfGridDialog::OnInitDialog()
{
    KxFolders* folders = KxServices::IsInstalled() ? KxServices::Get().GetFolders() : nullptr;
    // Set before the base initialisation, so the proposal is in place when the controls are
    // filled.
    m_path = (folders ? folders->GetCurrentDir(0, 1) : QString()) + QStringLiteral("*.DXF");
    return KxGridDialog::OnInitDialog();
}

void KxDxfGridDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxGridDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kFactor, m_factor);
    kxw::DDX_Text(dx, kFile, m_path);
}

void KxDxfGridDialog::OnBrowse()
{
    // Starts from the field's text, not from m_path, which may lag behind an earlier choice.
    KxFileDialog dialog(0, QStringLiteral("DXF"), GetDlgItemText(kFile), KxFileDialog::kOverwritePrompt,
                        kxw::LoadString(kChooseFilter), this);
    dialog.m_pTitle = kxw::LoadString(kChooseTitle);
    if (dialog.DoModal() == IDOK && !dialog.GetPathName().isEmpty()) SetDlgItemText(kFile, dialog.GetPathName());
}

bool KxDxfGridDialog::PrepareGrid()
{
    if (!ReadNumber(m_factor, QString::fromUtf8("Überhöhungsfaktor"), kFactor, &m_factorValue)) return false;
    // The limited value replaces the one read, so Factor() and MakeGrid both see the factor that
    // is written.
    m_factorValue = KxDtmGridProposal::DxfFactor(m_factorValue);
    // The starting name "*.DXF" names no file; a file that cannot be written stops here as well.
    if (m_path.trimmed().isEmpty() || m_path.contains(u'*') || m_path.contains(u'?')) return false;
    // Append opens an existing file without emptying it, so this test keeps its contents;
    // WriteOnly alone would truncate it. A missing file is created empty by the test.
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    // Closed before DrawDxfGrid gets the same path.
    file.close();
    return true;
}

int KxDxfGridDialog::MakeGrid(const KxDtmGridSurface& surface, KxFeedback& feedback)
{
    return m_dtm.DrawDxfGrid(m_path, Grid(), InsideOnly(), surface, m_factorValue, feedback);
}
