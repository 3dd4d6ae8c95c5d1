#include "fieldrep/ui/KxRawToNxoDialog.h"

#include "fieldrep/KxFieldRepTexts.h"
#include "tachy/KxRawData.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "files/ui/KxFileDialog.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxNumberField.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>

namespace kxrawtonxodialog
{
constexpr int kZFile = 22030, kChooseFile = 22031, kNxoFile = 22032, kObjectType = 22021;
/// The value fields in the order of the keys.
constexpr int kValueIds[11] = {22033, 22034, 22035, 22036, 22037, 22038, 22039, 22040, 22041, 22042, 21922};
const char* const kValueKeys[11] = {"CENTX", "CENTY", "CENTZ", "AZIM1", "AZIM2", "DIST1",
                                    "DIST2", "DH1",   "DH2",   "DH3",   "REFRA"};
const char* const kValueDefaults[11] = {"1.0", "1.0", "1.0", "0.3", "2.0", "1.5", "1.0", "2.0", "0.3", "78.0", "0.13"};
} // namespace kxrawtonxodialog

KXW_REGISTER_RESOURCES(KxRawToNxoDialog)
{
    using namespace kxrawtonxodialog;
    using kxw::tpl::Style;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(22030, u"Speichern für NXO Net (DB AG)...")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(270, 214)
                    .label(-1, u"Z-Datei")
                    .edit(kZFile, QString(), Style(kxw::ws::EsReadOnly))
                    .label(-1, u"NXO-Datei")
                    .edit(kNxoFile)
                    .button(kChooseFile, u"NXO-Datei...")
                    .label(-1, u"Objektart für Referenzpunkte")
                    .button(kObjectType, u"Objektart...")
                    .group(21993, u"Standardabweichungen")
                    .label(-1, u"&Zentrierfehler im Standpunkt X=")
                    .edit(22033)
                    .label(-1, u"Y=")
                    .edit(22034)
                    .label(-1, u"Z=")
                    .edit(22035)
                    .label(-1, u"&Richtungen [mgon +]")
                    .edit(22036)
                    .label(-1, u"mm (Zentrierfehler)")
                    .edit(22037)
                    .label(-1, u"&Strecken [mm +]")
                    .edit(22038)
                    .label(-1, u"mm * S[km]")
                    .edit(22039)
                    .label(-1, u"&Delta-H [mm +]")
                    .edit(22040)
                    .label(-1, u"mgon +")
                    .edit(22041)
                    .label(-1, u"mm * S[km]*S[km]")
                    .edit(22042)
                    .end()
                    .label(-1, u"&Refraktionskoeffizient")
                    .edit(21922)
                    .defButton(IDOK, u"OK")
                    .button(IDCANCEL, u"Abbrechen"));
}

KXW_MAP(KxRawToNxoDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, kxrawtonxodialog::kChooseFile, &KxRawToNxoDialog::OnNxoFile)
    .onControl(kxm::BN_CLICKED, kxrawtonxodialog::kObjectType, &KxRawToNxoDialog::OnObjectType);

KxRawToNxoDialog::KxRawToNxoDialog(KxRawData* data, double earthRadius, kxw::Wnd* parent, KxProject* project)
    : KxDialog(22030, parent), m_data(data), m_earthRadius(earthRadius), m_project(project)
{
    for (int i = 0; i < 11; ++i)
        m_values[i] = QString::fromLatin1(kxrawtonxodialog::kValueDefaults[i]);
}

KxNxoSettings KxRawToNxoDialog::GetSettings() const
{
    KxNxoSettings s;
    s.referenceCode = m_referenceCode;
    double* const targets[11] = {&s.centX, &s.centY, &s.centZ, &s.azim1, &s.azim2, &s.dist1,
                                 &s.dist2, &s.dh1,   &s.dh2,   &s.dh3,   &s.refraction};
    for (int i = 0; i < 11; ++i)
        *targets[i] = GetDouble(m_values[i]);
    return s;
}

bool KxRawToNxoDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("PS0"), &m_referenceCode);
    for (int i = 0; i < 11; ++i)
        LoadINI(QString::fromLatin1(kxrawtonxodialog::kValueKeys[i]), &m_values[i]);
    LoadINI(2, QStringLiteral("RawToNxoDialog"));
    m_zFile = m_data ? m_data->GetFileName() : QString();
    const QFileInfo z(m_zFile);
    m_nxoPath = m_zFile.isEmpty() ? QString() : z.path() + u'/' + z.completeBaseName() + QStringLiteral(".NXO");
    KxDialog::OnInitDialog();
    if (kxw::Wnd* button = GetDlgItem(kxrawtonxodialog::kObjectType))
        button->EnableWindow(m_project != nullptr);
    ShowReferenceType();
    return true;
}

void KxRawToNxoDialog::ShowReferenceType()
{
    // The button names the object type of reference points when the table knows it with a description.
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    const KxObjectType* type = types ? types->GetObjectType(m_referenceCode, 0, 1) : nullptr;
    if (type && !type->GetDescription().isEmpty())
        SetDlgItemText(kxrawtonxodialog::kObjectType, type->GetDescription());
}

void KxRawToNxoDialog::OnObjectType()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (!m_project || !types)
        return;
    tag_OBJINFO info;
    info.pObjType = types->GetObjectType(m_referenceCode, 0, 1);
    KxDialogFeedback feedback(this);
    if (!m_project->QueryPointType(QString(), info, feedback))
        return;
    m_referenceCode = KxObjectTypes::CodeFromObjInfo(info);
    ShowReferenceType();
}

void KxRawToNxoDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kxrawtonxodialog::kZFile, m_zFile);
    kxw::DDX_Text(dx, kxrawtonxodialog::kNxoFile, m_nxoPath);
    for (int i = 0; i < 11; ++i)
        DDX_Number(dx, kxrawtonxodialog::kValueIds[i], m_values[i]);
}

void KxRawToNxoDialog::OnNxoFile()
{
    if (!UpdateData(true))
        return;
    KxFileDialog dialog(0, QString(), m_nxoPath, 0, kxfieldrep::Text(22035), this);
    dialog.m_pTitle = kxfieldrep::Text(22034);
    // The existing-file question is asked again when the file is written.
    dialog.m_ExistMode = 1;
    if (dialog.DoModal() != IDOK)
        return;
    m_nxoPath = dialog.GetPathName();
    UpdateData(false);
}

void KxRawToNxoDialog::OnOK()
{
    if (!UpdateData(true) || !m_data)
        return;
    if (!m_data->Preload(m_zFile, 0, nullptr, nullptr, nullptr, 0))
        return;
    if (m_data->PostLoad(0, 0, 0.0, 100.0, nullptr, 0, nullptr) == 1) {
        KxDialogFeedback feedback(this);
        const KxNxoExport exporter(GetSettings(), m_earthRadius);
        if (!exporter.WriteNxoFile(*m_data, m_nxoPath, feedback)) {
            QueryBox(kxfieldrep::RawDialogsModule(), 22030, 1090, 0, 22037u);
            return;
        }
    }
    SaveINI(1);
    EndDialog(IDOK);
}
