/*
 * Collects the target file and the two accuracy constants for exporting a levelling file, then
 * runs the export. Everything is kept as text: settings and the data's file name fill the string
 * members, DoDataExchange moves them to and from the fields, and GetRule turns the constants into
 * numbers when the export needs them. Both the file button and OK pull the fields into the members
 * before acting.
 */
#include "niv/ui/KxNivToNxoDialog.h"

#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxNumberField.h"
#include "framework/ui/KxQueryBox.h"
#include "niv/KxNivData.h"
#include "niv/KxNivTexts.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>

KXW_REGISTER_RESOURCES(KxNivToNxoDialog)
{
    using D = KxNivToNxoDialog;
    using kxw::tpl::Style;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Speichern für NXO Net (DB AG)...")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(270, 110)
                    .label(-1, u"Z-Datei")
                    .edit(D::kLevellingFile, QString(), Style(kxw::ws::EsReadOnly))
                    .label(-1, u"NXO-Datei")
                    .edit(D::kNxoFile)
                    .button(D::kChooseFile, u"NXO-Datei...")
                    .label(-1, u"&Standardabw.")
                    .edit(D::kSigmaConstant)
                    .label(-1, u"mm +")
                    .edit(D::kSigmaLength)
                    .label(-1, u"mm * Wurzel(S[km])")
                    .defButton(IDOK, u"OK")
                    .button(IDCANCEL, u"Abbrechen"));
}

KXW_MAP(KxNivToNxoDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxNivToNxoDialog::kChooseFile, &KxNivToNxoDialog::OnNxoFile);

KxNivToNxoDialog::KxNivToNxoDialog(KxNivData& data, kxw::Wnd* parent) : KxDialog(kTemplateId, parent), m_data(data) {}

// Reads the members, not the fields, so the result is only as fresh as the last UpdateData(true);
// OnOK calls it after that.
KxNivNxoExport::Rule KxNivToNxoDialog::GetRule() const
{
    return {GetDouble(m_sigmaConstant), GetDouble(m_sigmaLength)};
}

bool KxNivToNxoDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("DH1"), &m_sigmaConstant);
    LoadINI(QStringLiteral("DH2"), &m_sigmaLength);
    LoadINI(2, QStringLiteral("NivToNxoDialog"));
    m_levellingFile = m_data.GetFileName();
    const QFileInfo file(m_levellingFile);
    // Only the last suffix is replaced: "net.day1.z" gives "net.day1.NXO" in the same folder.
    // Without a levelling file nothing is proposed.
    m_nxoPath = m_levellingFile.isEmpty() ? QString()
                                          : file.path() + u'/' + file.completeBaseName() + QStringLiteral(".NXO");
    KxDialog::OnInitDialog();
    return true;
}

void KxNivToNxoDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kLevellingFile, m_levellingFile);
    kxw::DDX_Text(dx, kNxoFile, m_nxoPath);
    DDX_Number(dx, kSigmaConstant, m_sigmaConstant);
    DDX_Number(dx, kSigmaLength, m_sigmaLength);
}

void KxNivToNxoDialog::OnNxoFile()
{
    // The typed values are fetched first; otherwise the UpdateData(false) at the end would
    // overwrite constants just typed with the old members.
    if (!UpdateData(true)) return;
    KxFileDialog dialog(0, QString(), m_nxoPath, 0, kxniv::Text(22281), this);
    dialog.m_pTitle = kxniv::Text(22280);
    if (dialog.DoModal() != IDOK) return;
    m_nxoPath = dialog.GetPathName();
    UpdateData(false);
}

void KxNivToNxoDialog::OnOK()
{
    if (!UpdateData(true)) return;
    KxDialogFeedback feedback(this);
    if (!m_data.Read(m_levellingFile, feedback)) return;
    if (!KxNivNxoExport::Write(m_data, m_nxoPath, GetRule(), feedback)) {
        QueryBox(kxniv::DialogsModule(), kTemplateId, 1090, 0, 22282u);
        return;
    }
    // Comes after the write, so the constants of a failed export are not saved.
    SaveINI(1);
    EndDialog(IDOK);
}
