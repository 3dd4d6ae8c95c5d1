/*
 * Asks for a WGS point file and its type, with one dialog class serving both loading and saving.
 * The decision's dialog id picks one of two registered templates, which share the file rows and
 * buttons and differ in their check boxes. The constructor collects the types on offer, the data
 * exchange moves values between controls and members, and only OK writes them into the decision.
 */
#include "obsanalysis/ui/KxWgsFileDialog.h"

#include "app/KxCoreServices.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "obsanalysis/KxWgsFileDecision.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/KxStdType.h"

namespace kxwgsfiledialog
{
/// The receivers' formats, which need their converters first.
constexpr unsigned kFirstReceiverType = 180;
constexpr unsigned kLastReceiverType = 184;

// Both templates take these rows with the same control ids, so the browse handler and the data
// exchange work for either.
void AddFileRows(kxw::Dlg& d)
{
    using Dialog = KxWgsFileDialog;
    d.font(u"Microsoft Sans Serif", 8).size(240, 96);
    d.label(-1, u"&Datei").at(7, 9, 40, 8);
    d.edit(Dialog::kPath).at(50, 7, 160, 12);
    d.button(Dialog::kBrowse, u"...").at(214, 7, 20, 12);
    d.label(-1, u"Datei&typ").at(7, 27, 40, 8);
    // The list is not sorted, so a combo index is also an index into m_types. The height of 80
    // includes the opened list.
    d.combo(Dialog::kType, kxw::tpl::Style(kxw::ws::CbsDropDownList)).at(50, 25, 184, 80);
}

void AddButtons(kxw::Dlg& d)
{
    d.defButton(IDOK, u"OK").at(120, 76, 54, 14);
    d.button(IDCANCEL, u"Abbrechen").at(180, 76, 54, 14);
}

// Null before the core services are installed; the dialog then offers no types and answers with
// type 0.
KxStdType* FileTypes()
{
    return KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetStdType() : nullptr;
}

bool AskWgsFile(KxWgsFileDecision& decision)
{
    KxWgsFileDialog dialog(decision, FileTypes(), nullptr);
    // The answer is already in the decision here, as OnOK stores it before closing.
    return dialog.DoModal() == IDOK;
}
} // namespace kxwgsfiledialog

KXW_REGISTER_RESOURCES(KxWgsFileDialog)
{
    using Dialog = KxWgsFileDialog;
    kxw::Dlg load(KxWgsFileDecision::kLoadDialogId, u"WGS-Punkte laden");
    kxwgsfiledialog::AddFileRows(load);
    load.check(Dialog::kReport, u"&Protokoll erstellen", kxw::tpl::TabStop).at(50, 45, 120, 10);
    kxwgsfiledialog::AddButtons(load);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), load);
    kxw::Dlg save(KxWgsFileDecision::kSaveDialogId, u"WGS-Punkte speichern");
    kxwgsfiledialog::AddFileRows(save);
    save.check(Dialog::kSelected, u"Nur &markierte Punkte", kxw::tpl::TabStop).at(50, 45, 120, 10);
    save.check(Dialog::kAppend, u"An die Datei &anhängen", kxw::tpl::TabStop).at(50, 58, 120, 10);
    kxwgsfiledialog::AddButtons(save);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), save);
}

KXW_MAP(KxWgsFileDialog, KxDialog).onCommand(KxWgsFileDialog::kBrowse, &KxWgsFileDialog::OnBrowse);

KxWgsFileDialog::KxWgsFileDialog(KxWgsFileDecision& decision, KxStdType* registry, kxw::Wnd* parent)
    : KxDialog(decision.GetDialogId(), parent), m_decision(decision), m_registry(registry), m_path(decision.path)
{
    const int count = registry ? registry->GetTypeCount(KxStdType::kGeographic, 0) : 0;
    for (int i = 0; i < count; ++i) {
        const unsigned type = registry->GetType(i, KxStdType::kGeographic, 0);
        // The receivers' formats are read through their import dialogs; they are not written.
        if (!decision.save || type < kxwgsfiledialog::kFirstReceiverType || type > kxwgsfiledialog::kLastReceiverType)
            m_types.append(type);
    }
    // The preset differs by direction: 0 asks for the saving default, 1 for the loading one.
    const unsigned preset = registry ? registry->GetDefaultType(KxStdType::kGeographic, decision.save ? 0 : 1) : 0;
    // indexOf gives -1 for a preset that is not on offer, for example one filtered out above; the
    // first entry is then selected.
    m_typeIndex = std::max<int>(0, int(m_types.indexOf(preset)));
}

bool KxWgsFileDialog::OnInitDialog()
{
    // The entries must exist before the data exchange can select m_typeIndex, so the combo is
    // filled ahead of the base class's call. Without a registry m_types is empty and m_registry is
    // not touched.
    if (auto* types = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kType))) {
        for (const unsigned type : m_types)
            types->AddString(m_registry->GetDescriptor(type).section(QChar(KxStdType::kSeparator), 0, 0));
    }
    return KxDialog::OnInitDialog();
}

void KxWgsFileDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kPath, m_path);
    kxw::DDX_CBIndex(dx, kType, m_typeIndex);
    // Each template holds only its own check boxes, so the exchange must not ask for those of the
    // other direction.
    if (m_decision.save) {
        kxw::DDX_Check(dx, kSelected, m_selected);
        kxw::DDX_Check(dx, kAppend, m_append);
    } else {
        kxw::DDX_Check(dx, kReport, m_report);
    }
}

void KxWgsFileDialog::OnBrowse()
{
    // Fetches the typed path and the other settings first; otherwise UpdateData(false) below would
    // overwrite them with the old member values.
    if (!UpdateData(true)) return;
    const unsigned flags = m_decision.save ? KxFileDialog::kOverwritePrompt : KxFileDialog::kFileMustExist;
    KxFileDialog files(m_decision.save ? 0 : 1, QString(), m_path, flags, QString(), this);
    if (files.DoModal() != IDOK) return;
    m_path = files.GetPathName();
    UpdateData(false);
}

void KxWgsFileDialog::OnOK()
{
    // A blank path leaves the dialog open.
    if (!UpdateData(true) || m_path.trimmed().isEmpty()) return;
    m_decision.path = m_path.trimmed();
    // With no selection or an empty list this yields 0, which Load and Save replace by a default
    // type.
    m_decision.fileType = m_types.value(m_typeIndex, 0);
    m_decision.report = m_report != 0;
    m_decision.selectedOnly = m_selected != 0;
    m_decision.append = m_append != 0;
    m_decision.accepted = true;
    EndDialog(IDOK);
}

/// Installs "WGS-Punkte laden" and "WGS-Punkte speichern" for KxWgsFileDecision.
void KxGeoInstallWgsFileDialog()
{
    KxDecisionDialogs::Install<KxWgsFileDecision>(kxwgsfiledialog::AskWgsFile);
}
