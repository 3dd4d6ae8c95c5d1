/*
 * Collects the schema version, model type and metadata for an OKSTRA terrain model in a modal
 * dialog and puts them into the file object the caller passed in. Control runs from
 * KxDtmAnswerOkstraSave to OnInitDialog, which loads the stored settings before filling the two
 * lists, and on to OnOK, which writes the answers. The text fields travel through DoDataExchange;
 * the drop lists stay outside it, so TakeLists has to fetch them before the values are used.
 * Within this code the file object is changed in OnOK alone.
 */
#include "model/ui/KxDtmSaveOkstraDialog.h"

#include "model/KxDtmOkstraSaveDecision.h"
#include "okstra/KxOkstra.h"
#include "okstra/KxOkstraFile.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

#include <QFileInfo>

KXW_REGISTER_RESOURCES(KxDtmSaveOkstraDialog)
{
    using namespace kxw::tpl;
    using D = KxDtmSaveOkstraDialog;
    kxw::Dlg d(D::kTemplateId, u"Speichere OKSTRA-DGM");
    d.font(u"Microsoft Sans Serif", 8).size(300, 166);
    d.label(-1, u"Datei").at(7, 9, 55, 8).edit(D::kFile, QString(), Style(kxw::ws::EsReadOnly)).at(65, 7, 228, 12);
    // The height of 80 is that of the opened list, not of the closed field; a small value would
    // leave no room for the entries.
    d.label(-1, u"Version").at(7, 25, 55, 8).dropList(D::kVersion, TabStop).at(65, 23, 80, 80);
    d.label(-1, u"DGM-Typ").at(7, 41, 55, 8).dropList(D::kType, TabStop).at(65, 39, 140, 80);
    d.label(-1, u"DGM-Beschr.").at(7, 57, 55, 8).edit(D::kDtmDescription, QString(), TabStop).at(65, 55, 228, 12);
    d.label(-1, u"Beschreibung").at(7, 73, 55, 8).edit(D::kDescription, QString(), TabStop).at(65, 71, 228, 12);
    d.label(-1, u"Ersteller").at(7, 89, 55, 8).edit(D::kAuthor, QString(), TabStop).at(65, 87, 228, 12);
    d.label(-1, u"Organisation").at(7, 105, 55, 8).edit(D::kCompany, QString(), TabStop).at(65, 103, 228, 12);
    d.label(-1, u"Autorisierung").at(7, 121, 55, 8).edit(D::kAuthority, QString(), TabStop).at(65, 119, 228, 12);
    d.defButton(IDOK, u"OK", Group).at(170, 144, 55, 14).button(IDCANCEL, u"Abbrechen").at(238, 144, 55, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxDtmSaveOkstraDialog::KxDtmSaveOkstraDialog(KxOkstraFile& file, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_file(file)
{}

bool KxDtmSaveOkstraDialog::OnInitDialog()
{
    // The stored values have to be in the members before the lists are filled, because
    // FillVersions and FillTypes preselect by m_version and m_type.
    LoadINI(QStringLiteral("OKVERSION"), &m_version);
    LoadINI(QStringLiteral("OKDTMTYPE"), &m_type);
    LoadINI(QStringLiteral("DTMDESCRIPTION"), &m_dtmDescription);
    LoadINI(QStringLiteral("OKDESCRIPTION"), &m_description);
    LoadINI(QStringLiteral("OKAUTHOR"), &m_author);
    LoadINI(QStringLiteral("OKCOMPANY"), &m_company);
    LoadINI(QStringLiteral("OKAUTHORITY"), &m_authority);
    LoadINI(1, QStringLiteral("OkstraSaveDTMDialog"));
    KxDialog::OnInitDialog();
    // The name is set by hand because DoDataExchange has no entry for kFile; it is shown and never
    // read back.
    SetDlgItemText(kFile, m_file.GetName(0));
    FillVersions();
    FillTypes();
    UpdateData(false);
    return true;
}

void KxDtmSaveOkstraDialog::FillVersions()
{
    auto* versions = GetDlgItemAs<kxw::ComboBox>(kVersion);
    if (!versions) return;
    QStringList known;
    KxOkstra::LoadXMLSchemaVersions(known);
    for (const QString& version : known)
        versions->AddString(version);
    // The position in known serves as the item number, so the list has to keep the order of
    // insertion. A stored version that is not in known gives -1, which leaves the list without a
    // selection; TakeLists then keeps m_version.
    versions->SetCurSel(static_cast<int>(known.indexOf(m_version)));
}

void KxDtmSaveOkstraDialog::FillTypes()
{
    auto* types = GetDlgItemAs<kxw::ComboBox>(kType);
    if (!types) return;
    std::vector<QStringList> known;
    KxOkstra::Key_GetDTMTypes(known);
    for (const QStringList& type : known) {
        // An entry needs its key at position 0 and its text at position 1; shorter ones are left
        // out.
        if (type.size() < 2) continue;
        const int item = types->AddString(type.at(1));
        // The key travels as a number in the item data and TakeLists turns it back into text, so
        // keys have to be plain whole numbers: "3" is stored as 3 and comes back as "3".
        types->SetItemData(item, type.at(0).toInt());
        if (type.at(0) == m_type) types->SetCurSel(item);
    }
}

void KxDtmSaveOkstraDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kDtmDescription, m_dtmDescription);
    kxw::DDX_Text(dx, kDescription, m_description);
    kxw::DDX_Text(dx, kAuthor, m_author);
    kxw::DDX_Text(dx, kCompany, m_company);
    kxw::DDX_Text(dx, kAuthority, m_authority);
}

void KxDtmSaveOkstraDialog::TakeLists()
{
    if (auto* versions = GetDlgItemAs<kxw::ComboBox>(kVersion)) {
        const int item = versions->GetCurSel();
        // Without a selection GetCurSel is negative and the loaded or default version stays; the
        // type below is treated alike.
        if (item >= 0) m_version = versions->GetLBText(item);
    }
    if (auto* types = GetDlgItemAs<kxw::ComboBox>(kType)) {
        const int item = types->GetCurSel();
        if (item >= 0) m_type = QString::number(types->GetItemData(item));
    }
}

void KxDtmSaveOkstraDialog::OnOK()
{
    // When the fields cannot be read, the dialog stays open and the file is not touched.
    if (!UpdateData(true)) return;
    // Has to come before the setters and SaveINI, which use m_version and m_type.
    TakeLists();
    m_file.SetSchemaVersion(m_version);
    // The model record is named by the bare file name: a path ending in "/out/model.xml" gives
    // "model.xml".
    m_file.DTMSet(OK_DTM{QFileInfo(m_file.GetName(0)).fileName(), m_dtmDescription, m_type, QString(), QString()});
    m_file.SetMetaData(m_description, m_author, m_company, m_authority);
    SaveINI(1);
    EndDialog(IDOK);
}

bool KxDtmAnswerOkstraSave(KxDtmOkstraSaveDecision& decision)
{
    // decision.file is dereferenced here, so the decision must carry a file that lives until the
    // dialog has closed.
    KxDtmSaveOkstraDialog dialog(*decision.file, nullptr);
    return dialog.DoModal() == IDOK;
}
