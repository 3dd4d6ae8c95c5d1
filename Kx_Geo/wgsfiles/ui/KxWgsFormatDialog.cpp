/*
 * Lets the user settle how a receiver's file becomes a native one and hands the answers back in
 * the import decision. Members mirror the controls: a handler first takes the input with
 * UpdateData(true), changes members, and then UpdateMode or UpdateData(false) writes them back.
 * m_mode holds the wanted open mode, while m_appendChoice is what the radios show for the present
 * target. OnOK fills the decision, runs its conversion and closes only if that succeeds.
 */
#include "wgsfiles/ui/KxWgsFormatDialog.h"

#include "app/KxCoreServices.h"
#include "files/KxFileAPI.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxTextView.h"
#include "gps/KxWgsImportDecision.h"
#include "gps/KxWgsPointTexts.h"
#include "objects/KxObjectTypes.h"
#include "obsanalysis/KxWgsPointFiles.h"
#include "obsanalysis/KxWgsPoints.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxStdType.h"

#include <QFileInfo>
#include <algorithm>

namespace KxWgsFormatDialogSteps
{
constexpr unsigned kSameNameText = 24354;
constexpr unsigned kKindsText = 24361;
constexpr unsigned kSameNamePicture = 1090;

// One entry per format; the id must equal the dialog id that the decision supplies, since the
// constructor opens the template by it.
struct Template
{
    unsigned id;
    const char16_t* caption;
};
constexpr Template kTemplates[] = {{24360, u"Import von Leica SKI"},
                                   {24380, u"Import von Trimble DC"},
                                   {24390, u"Import von GeoGenius / TTC"},
                                   {24391, u"Import von Ashtech"},
                                   {24392, u"Import von LandXML"}};
constexpr unsigned kLeicaTemplate = 24360;

QString Text(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}

/// A file that exists and holds at least one byte.
bool HasContent(const QString& path)
{
    // The size is compared with a half, so 0 bytes fail and 1 byte passes.
    return !path.isEmpty() && KxFileAPI::SizeOf(path) >= 0.5;
}

/// The receivers' formats, read through these dialogs and never written.
constexpr unsigned kFirstReceiverType = 180;
constexpr unsigned kLastReceiverType = 184;
constexpr unsigned kCartesianType = 4;
constexpr unsigned kGeographicType = 1;

/// The WGS point types a target may be saved as, in the registry's order: the native two and the user's own
/// formats; the native two without a registry.
struct SaveTypes
{
    QList<unsigned> types;
    QString filter; ///< the file dialog's pairs of description and wildcards
};

// Types and filter pairs are appended together, so the nth pair in the file dialog belongs to
// types[n - 1]. OnTargetFile relies on this in both directions.
SaveTypes SaveTypesOf(KxStdType* registry)
{
    SaveTypes offered;
    const int count = registry ? registry->GetTypeCount(KxStdType::kGeographic, 0) : 0;
    for (int i = 0; i < count; ++i) {
        const unsigned type = registry->GetType(i, KxStdType::kGeographic, 0);
        // Receivers' formats can be read here but are no valid target, so they are left out of
        // both lists.
        if (type >= kFirstReceiverType && type <= kLastReceiverType) continue;
        offered.types.append(type);
        offered.filter += registry->GetFilterDesc(i, KxStdType::kGeographic, 0) + u'|' +
                          registry->GetFilter(i, KxStdType::kGeographic, 0) + u'|';
    }
    // The native pair below also serves a registry that offers nothing but receivers' formats.
    if (!offered.types.isEmpty()) return offered;
    return {{kCartesianType, kGeographicType}, QStringLiteral("Standard-XYZ (*.0)|*.0|Standard-LBh (*.1)|*.1|")};
}

KxStdType* FileTypes()
{
    return KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetStdType() : nullptr;
}

KxObjectTypes* ObjectTypes()
{
    return KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetObjectTypes() : nullptr;
}

void AddTemplate(kxw::ResourceRegistry& r, const Template& t)
{
    using namespace kxw::tpl;
    using D = KxWgsFormatDialog;
    const bool leica = t.id == kLeicaTemplate;
    // Leica has an extra row on top, so everything below moves down by 18 units: the source button
    // sits at 25 instead of 7, and the dialog is 130 high instead of 112.
    const int top = leica ? 18 : 0;
    kxw::Dlg d(t.id, t.caption);
    d.font(u"Microsoft Sans Serif", 8).size(260, top + 112);
    if (leica) {
        d.label(-1, u"&Punktart").at(7, 9, 60, 8);
        d.combo(D::kPointKind, Style(kxw::ws::CbsDropDownList) | TabStop).at(70, 7, 120, 60);
    }
    d.button(D::kShowSource, u"&Importiere...").at(7, top + 7, 60, 14);
    d.edit(D::kSource, {}, Style(kxw::ws::EsReadOnly)).at(70, top + 8, 183, 12);
    d.button(D::kTargetButton, u"&Speichern...").at(7, top + 25, 60, 14);
    d.edit(D::kTarget).at(70, top + 26, 183, 12);
    d.combo(D::kKind, Style(kxw::ws::CbsDropDownList) | TabStop).at(70, top + 44, 120, 40);
    // Group starts the radio pair and the next Group, on the check box, ends it. DDX_Radio counts
    // within this group, so 0 is overwrite and 1 is append; keep the order.
    d.radio(D::kOverwrite, u"&Überschreiben", Group | TabStop).at(70, top + 62, 70, 10);
    d.radio(D::kAppend, u"&Anhängen").at(144, top + 62, 70, 10);
    d.check(D::kPku, u"Punktnamen umsetzen", Group | TabStop).at(7, top + 78, 90, 10);
    d.button(D::kPkuButton, u"&PKU...").at(100, top + 76, 40, 14);
    d.edit(D::kPkuFile, {}, Style(kxw::ws::EsReadOnly)).at(144, top + 77, 109, 12);
    d.defButton(IDOK, u"OK").at(199, top + 94, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}
} // namespace KxWgsFormatDialogSteps

KXW_REGISTER_RESOURCES(KxWgsFormatDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const auto& t : KxWgsFormatDialogSteps::kTemplates)
        KxWgsFormatDialogSteps::AddTemplate(r, t);
    // String ids and control ids overlap without a clash: 24361 is both the kinds' text and the
    // kShowSource button, but one is looked up in the string table and the other in the dialog.
    r.AddString(module, 24354, QStringLiteral("Die anzulegende Datei %s hat denselben Namen wie die gegebene Datei."));
    // The order of the parts is the order in the combo box, whose index is stored as the kind:
    // cartesian first, geographic second.
    r.AddString(module, 24361, QStringLiteral("Kartesisch (XYZ)|Geographisch (LBh)"));
    r.AddString(module, 24362, QStringLiteral("Keine"));
    r.AddString(module, 24363, QStringLiteral("Von Info %d (@%d)"));
}

KXW_MAP(KxWgsFormatDialog, KxDialog)
    .onCommand(KxWgsFormatDialog::kShowSource, &KxWgsFormatDialog::OnShowSource)
    .onCommand(KxWgsFormatDialog::kTargetButton, &KxWgsFormatDialog::OnTargetFile)
    .onCommand(KxWgsFormatDialog::kPkuButton, &KxWgsFormatDialog::OnPku)
    .onControl(kxm::EN_CHANGE, KxWgsFormatDialog::kTarget, &KxWgsFormatDialog::OnTargetChanged)
    .onControl(kxm::CBN_SELCHANGE, KxWgsFormatDialog::kKind, &KxWgsFormatDialog::OnKindChanged);

KxWgsFormatDialog::KxWgsFormatDialog(KxWgsImportDecision& decision, kxw::Wnd* parent)
    : KxDialog(decision.GetDialogId(), parent), m_decision(decision), m_source(decision.source)
{}

int KxWgsFormatDialog::GetTarget(QString& path) const
{
    path = m_target;
    return m_mode;
}

bool KxWgsFormatDialog::OnInitDialog()
{
    // These defaults stand before the settings are loaded into the same members.
    m_kind = KxWgsPointWriter::kGeographic;
    m_pku = 0;
    LoadINI(QStringLiteral("OTYPE"), &m_kind);
    LoadINI(QStringLiteral("PKU"), &m_pku);
    LoadINI(2, QStringLiteral("GpsFormatDialogs"));
    // The stored number later serves as a combo box index, so anything other than cartesian is
    // turned into geographic.
    m_kind = m_kind == KxWgsPointWriter::kCartesian ? KxWgsPointWriter::kCartesian : KxWgsPointWriter::kGeographic;
    KxObjectTypes* types = KxWgsFormatDialogSteps::ObjectTypes();
    m_pkuAvailable = types && types->InitPkuConvert() != 0;
    // Without a usable conversion a stored "PKU" setting is dropped, and the check box is disabled
    // further down.
    if (m_pkuAvailable)
        m_pkuFile = types->GetPkuFileName();
    else
        m_pku = 0;
    m_target = KxWgsImportDecision::TargetFor(m_source, m_kind);
    KxDialog::OnInitDialog();
    m_mode = kModeOverwrite;
    // The entries must be in the box before UpdateMode, whose UpdateData(false) selects the one at
    // index m_kind.
    if (auto* kinds = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kKind))) {
        for (const QString& kind : KxWgsFormatDialogSteps::Text(KxWgsFormatDialogSteps::kKindsText).split(u'|'))
            kinds->AddString(kind);
    }
    UpdateMode();
    if (kxw::Wnd* pku = GetDlgItem(kPku)) pku->EnableWindow(m_pkuAvailable);
    return true;
}

void KxWgsFormatDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kSource, m_source);
    kxw::DDX_Text(dx, kTarget, m_target);
    kxw::DDX_CBIndex(dx, kKind, m_kind);
    kxw::DDX_Radio(dx, kOverwrite, m_appendChoice);
    kxw::DDX_Check(dx, kPku, m_pku);
    kxw::DDX_Text(dx, kPkuFile, m_pkuFile);
}

void KxWgsFormatDialog::EnableRadios(bool exists)
{
    for (const int id : {kOverwrite, kAppend})
        if (kxw::Wnd* radio = GetDlgItem(id)) radio->EnableWindow(exists);
}

// Appending is shown only if it is wanted and the target has content; otherwise overwrite is shown
// and both radios are disabled. UpdateData(false) refills all bound controls, so a caller must
// have taken the user's input before.
void KxWgsFormatDialog::UpdateMode()
{
    const bool exists = KxWgsFormatDialogSteps::HasContent(m_target);
    EnableRadios(exists);
    m_appendChoice = exists && m_mode == kModeAppend ? 1 : 0;
    UpdateData(false);
}

void KxWgsFormatDialog::OnShowSource()
{
    KxTextView view(QString(), 1, this, KxTextView::kAllControls, 0, 0);
    view.LoadFile(m_source);
    view.DoModal(0);
}

void KxWgsFormatDialog::OnTargetFile()
{
    using namespace KxWgsFormatDialogSteps;
    // Takes a typed target and kind first, so that the file dialog starts from them and UpdateMode
    // does not put back older values.
    if (!UpdateData(true)) return;
    KxStdType* registry = FileTypes();
    const SaveTypes offered = SaveTypesOf(registry);
    KxFileDialog files(0, QString(), QFileInfo(m_target).absoluteFilePath(), KxFileDialog::kOverwritePrompt,
                       offered.filter, this);
    files.m_ExistMode = 2;
    files.m_bAllFiles = 0;
    const unsigned current = m_kind == KxWgsPointWriter::kGeographic ? kGeographicType : kCartesianType;
    // Filter indexes start at 1. With the types {4, 1} and the geographic kind, indexOf finds 1
    // and the filter is 2; a type that is not offered gives -1, raised to 0, and so filter 1.
    files.m_nFilterIndex = int(std::max<qsizetype>(0, offered.types.indexOf(current))) + 1;
    if (files.DoModal() != IDOK) return;
    m_target = files.GetPathName();
    m_mode = files.m_SaveMode == KxFileDialog::kSaveAppend ? kModeAppend : kModeOverwrite;
    // The kind follows the type chosen in the file dialog: geographic for "Standard-LBh" and the user's "GEO"
    // formats.
    const unsigned chosen = offered.types.value(files.m_nFilterIndex - 1, kCartesianType);
    // Continuing the example, filter 2 returns types[1] = 1, which is geographic. An index outside
    // the list falls back to the cartesian type.
    m_kind = KxWgsPointFiles::KindOfType(registry, chosen) == KxWgsPoints::kGeographic ? KxWgsPointWriter::kGeographic
                                                                                       : KxWgsPointWriter::kCartesian;
    UpdateMode();
}

void KxWgsFormatDialog::OnTargetChanged()
{
    // Only the target is taken, and the edit is not written back while the user types: the radios follow it.
    kxw::Wnd* edit = GetDlgItem(kTarget);
    if (!edit) return;
    m_target = edit->GetWindowText();
    auto* appendRadio = dynamic_cast<kxw::Button*>(GetDlgItem(kAppend));
    // The wish to append is kept in m_mode, so it survives while the typed name passes through
    // files that do not exist.
    if (appendRadio && appendRadio->GetCheck()) m_mode = kModeAppend;
    const bool exists = KxWgsFormatDialogSteps::HasContent(m_target);
    EnableRadios(exists);
    m_appendChoice = exists && m_mode == kModeAppend ? 1 : 0;
    if (auto* overwrite = dynamic_cast<kxw::Button*>(GetDlgItem(kOverwrite))) overwrite->SetCheck(m_appendChoice == 0);
    if (appendRadio) appendRadio->SetCheck(m_appendChoice == 1);
}

void KxWgsFormatDialog::OnKindChanged()
{
    if (!UpdateData(true)) return;
    // The target is built anew from the source and the kind, so a name that the user typed or
    // chose is replaced.
    m_target = KxWgsImportDecision::TargetFor(m_source, m_kind);
    UpdateMode();
}

void KxWgsFormatDialog::OnPku()
{
    if (!UpdateData(true)) return;
    if (KxObjectTypes* types = KxWgsFormatDialogSteps::ObjectTypes()) {
        types->InitPkuConvert();
        m_pkuFile = types->GetPkuFileName();
    }
    // Here the content of the PKU file decides: a file with content switches the conversion on and
    // enables the check box, an empty or absent one does the opposite.
    m_pku = KxWgsFormatDialogSteps::HasContent(m_pkuFile) ? 1 : 0;
    m_pkuAvailable = m_pku == 1;
    UpdateData(false);
    if (kxw::Wnd* pku = GetDlgItem(kPku)) pku->EnableWindow(m_pkuAvailable);
}

// Both names are made absolute first, so different spellings relative to the working directory are
// recognised. Testing here, before the conversion starts, allows the focus to go back to the
// target field.
bool KxWgsFormatDialog::CheckTarget()
{
    if (QFileInfo(m_target).absoluteFilePath() != QFileInfo(m_source).absoluteFilePath()) return true;
    QueryBox(QString::fromLatin1(kxwgs::kModule), GetHelpID(), KxWgsFormatDialogSteps::kSameNamePicture, 0,
             KxWgsFormatDialogSteps::kSameNameText, m_target);
    if (kxw::Wnd* edit = GetDlgItem(kTarget)) edit->SetFocus();
    return false;
}

void KxWgsFormatDialog::OnOK()
{
    if (!UpdateData(true)) return;
    m_target = m_target.trimmed();
    // An empty target, or one of blanks only, leaves the dialog open without a message.
    if (m_target.isEmpty() || !CheckTarget()) return;
    m_formatName = KxWgsReceiverReader::FormatName(m_decision.format);
    // The mode is settled again from the radio and the file as it is now: if the target has
    // vanished or been emptied meanwhile, append becomes overwrite.
    m_mode = m_appendChoice == 1 && KxWgsFormatDialogSteps::HasContent(m_target) ? kModeAppend : kModeOverwrite;
    m_decision.target = m_target;
    m_decision.kind = m_kind;
    m_decision.append = m_mode == kModeAppend;
    m_decision.pku = m_pku != 0 && KxWgsFormatDialogSteps::HasContent(m_pkuFile);
    // Must come before the conversion, which reads the point kind that the Leica dialog stores
    // here.
    TakeFormatValues();
    // The native file is written now; when that fails the dialog stays open (the conversion said why).
    if (m_decision.convert && !m_decision.convert()) return;
    // Stays false when the decision has no conversion, which tells the asker to write the file
    // itself.
    m_decision.converted = static_cast<bool>(m_decision.convert);
    SaveINI(1);
    m_decision.accepted = true;
    EndDialog(IDOK);
}
