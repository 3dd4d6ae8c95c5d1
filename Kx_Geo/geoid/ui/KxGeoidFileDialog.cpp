/*
 * Offers two ways of writing or leaving the point list that KxGeoidDialog keeps: OnSave writes it
 * to a file and closes, while OnOK and OnCancel first go through QuerySave. OnLoad replaces the
 * list, and it settles the reference system and file name before it reads the points.
 */
#include "geoid/ui/KxGeoidFileDialog.h"

#include "files/ui/KxFileDialog.h"
#include "geoid/KxGeoid.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QFileInfo>

KXW_REGISTER_RESOURCES(KxGeoidFileDialog)
{
    using D = KxGeoidFileDialog;
    kxw::Dlg d(int(D::kTemplate), u"Geoiddatei bearbeiten");
    KxGeoidDialog::AddCommonControls(d);
    d.button(D::kLoad, u"L&aden...").at(7, 215, 55, 14);
    d.button(D::kSave, u"&Speichern...").at(67, 215, 55, 14);
    d.defButton(IDOK, u"OK").at(198, 215, 45, 14);
    d.button(IDCANCEL, u"Schließen").at(248, 215, 45, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxGeoidFileDialog, KxGeoidDialog)
    .onControl(kxm::BN_CLICKED, KxGeoidFileDialog::kLoad, &KxGeoidFileDialog::OnLoad)
    .onControl(kxm::BN_CLICKED, KxGeoidFileDialog::kSave, &KxGeoidFileDialog::OnSave);

KxGeoidFileDialog::KxGeoidFileDialog(kxw::Wnd* parent, KxCoorBase* base, KxFeedback* feedback)
    : KxGeoidDialog(kTemplate, QStringLiteral("KxGeoidFileDialog"), parent, base, feedback)
{
    SetHelpID(kTemplate);
    // Without a session no window is made; KxGeoidEditStarter tests for both and then deletes the
    // dialog.
    if (HasSession()) Create(kTemplate, parent);
}

KxGeoidFileDialog::~KxGeoidFileDialog() = default;

bool KxGeoidFileDialog::OnInitDialog()
{
    const bool result = KxGeoidDialog::OnInitDialog();
    if (!HasSession() || !GetList()) return result;
    OnNextEntry();
    if (kxw::Wnd* name = GetDlgItem(kName)) name->SetFocus();
    // False tells the dialog manager to leave the focus where it was just set.
    return false;
}

void KxGeoidFileDialog::OnLoad()
{
    const QString start = QFileInfo(GetFileName()).isFile() ? GetFileName() : Session().Edited().GetFileName();
    KxFileDialog dialog(1, QString(), start, KxFileDialog::kFileMustExist, kxw::StringTable::Load(kFilter), this);
    dialog.m_pTitle = kxw::StringTable::Load(kLoadTitle);
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty()) return;
    const QString path = dialog.GetPathName();
    // Asked after the file choice but before anything is changed, so cancelling either question
    // leaves the list, system and file name as they were.
    if (!QuerySave()) return;
    KxRefSystem* system = KxGeoid::ReadFileRefSystem(path, &Session().Edited().GetRefSystems());
    // The user is asked only when the file names no system.
    if (!system) system = SelectRefSystem();
    if (!system) return;
    SetRefSystem(system);
    SetFileName(path);
    if (!LoadPointFile()) return;
    SetModified(false);
    OnUpdateGeoid();
}

void KxGeoidFileDialog::OnSave()
{
    if (!UpdateData(true)) return;
    if (SavePointFile() != 1) return;
    EndTask();
    SaveINI(1);
    // Calls the base directly, because this class's OnOK would ask QuerySave again.
    KxTaskDialog::OnOK();
}

void KxGeoidFileDialog::OnOK()
{
    if (!QuerySave()) return;
    SaveINI(1);
    KxTaskDialog::OnOK();
}

void KxGeoidFileDialog::OnCancel()
{
    if (!QuerySave()) return;
    SaveINI(1);
    KxTaskDialog::OnCancel();
}
