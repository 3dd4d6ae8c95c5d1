// KxOkstraSaveDialog: the template, the version and list choices, the embedded mapping sheet and the answer to the
// save decision of an OKSTRA file.

#include "okstra/ui/KxOkstraSaveDialog.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "okstra/KxOkstra.h"
#include "okstra/KxOkstraSaveDecision.h"
#include "okstra/ui/KxOkstraLoadDialog.h"
#include "okstra/ui/KxOkstraSheet.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QStringList>
#include <QWidget>

namespace
{
// Smallest size in dialog units, not pixels; OnInitDialog converts it with MapDialogRect for the
// dialog's font.
constexpr int kOkstraSaveMinWidth = 220;
constexpr int kOkstraSaveMinHeight = 280;
constexpr int kOkstraSaveSettingsScope = 1;
using KxOkstraSaveIds = KxOkstraLoadDialog;
} // namespace

KXW_REGISTER_RESOURCES(KxOkstraSaveDialog)
{
    using D = KxOkstraSaveIds;
    kxw::Dlg d(KxOkstraSaveDialog::kTemplateId, u"Speichere OKSTRA-Daten");
    d.font(u"Microsoft Sans Serif", 8).size(310, 310).style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    KxOkstraLoadDialog::AddHeaderRows(d, true);
    // A hidden label that only reserves the rectangle into which OnInitDialog places the embedded
    // sheet.
    d.label(D::kSheet, u"PropertySheet", kxw::tpl::Hidden).at(7, 112, 296, 170);
    d.defButton(IDOK, u"OK").at(199, 289, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(253, 289, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxOkstraSaveDialog, KxDialog)
    .onControl(kxm::CBN_SELENDOK, KxOkstraSaveIds::kFbl, &KxOkstraSaveDialog::OnFblSelect);

KxOkstraSaveDialog::KxOkstraSaveDialog(KxOkstraSaveDecision& decision)
    : KxDialog(kTemplateId, nullptr), m_Decision(decision), m_File(decision.GetFile()),
      m_Sheet(std::make_unique<KxOkstraSheet>(this))
{
    m_FileName = m_File.GetName(0);
    // Finds the available lists, keyed by the text shown in the drop-down, such as "alle 1.6". OK
    // depends on m_FblText being one of these keys.
    KxOkstra::LoadFeatureTables(m_FblLists);
    // The mode must be set before the pages are initialised, because it decides their columns,
    // prompts, targets and list data file.
    for (KxOkstraPage* page : {&m_Sheet->m_PagePoints, &m_Sheet->m_PageLines, &m_Sheet->m_PageAreas})
        page->SetLoadMode(0);
}

// Needs the complete KxOkstraSheet, which the header only declares. The sheet is the last member
// and so is destroyed first, before the tables and mappings its pages point to.
KxOkstraSaveDialog::~KxOkstraSaveDialog() = default;

bool KxOkstraSaveDialog::Decide(KxOkstraSaveDecision& decision)
{
    KxOkstraSaveDialog dialog(decision);
    decision.accepted = dialog.DoModal() == IDOK;
    return decision.accepted;
}

void KxOkstraSaveDialog::LoadChosenTable()
{
    // Refills the same object instead of replacing it, so the pointer the pages hold stays valid.
    // For an unknown list the table stays empty and OK is disabled.
    m_Features.clear();
    const auto found = m_FblLists.find(m_FblText);
    if (found != m_FblLists.end())
        KxOkstra::LoadFeatureTable(found->second.name, found->second.major, found->second.minor, m_Features, 0,
                                   m_File.GetFeedback());
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(found != m_FblLists.end());
}

bool KxOkstraSaveDialog::OnInitDialog()
{
    using D = KxOkstraSaveIds;
    // The template's size and the texts below are the proposals, so they are set before the
    // settings are read over them.
    const QSize initial = GetDialogSizeForSave();
    m_Width = initial.width();
    m_Height = initial.height();
    m_Version = QStringLiteral("1.015");
    m_FblText = QStringLiteral("alle 1.6");
    LoadINI(QStringLiteral("OKVERSION"), &m_Version);
    LoadINI(QStringLiteral("OKFBL"), &m_FblText);
    LoadINI(QStringLiteral("OKDESCRIPTION"), &m_Description);
    LoadINI(QStringLiteral("OKAUTHOR"), &m_Author);
    LoadINI(QStringLiteral("OKCOMPANY"), &m_Organisation);
    LoadINI(QStringLiteral("OKAUTHORITY"), &m_Authorisation);
    LoadINI(QStringLiteral("WIDTH"), &m_Width);
    LoadINI(QStringLiteral("HEIGHT"), &m_Height);
    LoadINI(kOkstraSaveSettingsScope, QStringLiteral("OkstraSaveDialog"));
    // Needs the list name from the settings, and must run before the pages receive the table.
    LoadChosenTable();
    // Comes before the sheet is created, so the pages find their keys and table when they are
    // initialised.
    m_Sheet->SetPagesData(kTemplateId, m_File, m_CodePoints, m_CodeLines, m_CodeAreas, &m_Features, m_FblText);
    // Relies on the ids alternating between label and field: 8000 with 8001 up to 8012 with 8013,
    // which makes seven rows. Only the field takes the extra width.
    for (int id = D::kFileLabel; id <= D::kAuthorisationLabel; id += 2) {
        const int band = AddResizingBand(0);
        AddResizingCtrl(band, unsigned(id), 0);
        AddResizingCtrl(band, unsigned(id + 1), 2);
    }
    const int sheetBand = AddResizingBand(2);
    AddResizingCtrl(sheetBand, D::kSheet, 2);
    const int buttons = AddResizingBand(0);
    AddResizingCtrl(buttons, IDOK, 0);
    AddResizingCtrl(buttons, IDCANCEL, 0);
    const bool focus = KxDialog::OnInitDialog();
    if (KxPropertySheet::CreateEmbeddedSheet(this, m_Sheet.get(), kxw::ws::Child | kxw::ws::Visible, 0)) {
        KxPropertySheet::PositionEmbeddedSheet(this, m_Sheet.get(), unsigned(D::kSheet));
        // From here the sheet itself, not the hidden label, is resized in this band.
        SetResizingCtrl(sheetBand, D::kSheet, m_Sheet.get());
    }
    if (QWidget* widget = GetWidget())
        widget->setMinimumSize(MapDialogRect(QRect(0, 0, kOkstraSaveMinWidth, kOkstraSaveMinHeight)).size());
    SetSize(m_Width, m_Height);
    if (auto* versions = GetDlgItemAs<kxw::ComboBox>(D::kVersion)) {
        QStringList known;
        KxOkstra::LoadXMLSchemaVersions(known);
        versions->ResetContent();
        for (const QString& version : known) versions->AddString(version);
        // An unknown version gives -1 and no selection; OnOK then keeps the version from the
        // settings.
        versions->SetCurSel(int(known.indexOf(m_Version)));
    }
    if (auto* lists = GetDlgItemAs<kxw::ComboBox>(D::kFbl)) {
        lists->ResetContent();
        int chosen = -1;
        for (const auto& entry : m_FblLists) {
            const int item = lists->AddString(entry.first);
            // Ignores case, so a stored "ALLE 1.6" still selects "alle 1.6".
            if (entry.first.compare(m_FblText, Qt::CaseInsensitive) == 0) chosen = item;
        }
        lists->SetCurSel(chosen);
    }
    // Setting the selection in code sends no CBN_SELENDOK, so the handler is called directly. It
    // does something only if the selected text differs from m_FblText, for instance in case; the
    // list's own spelling and table are then taken over.
    OnFblSelect();
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(m_FblLists.count(m_FblText) > 0);
    return focus;
}

QString KxOkstraSaveDialog::ChosenText(int id) const
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(id);
    const int item = box ? box->GetCurSel() : -1;
    return item >= 0 ? box->GetLBText(item) : QString();
}

void KxOkstraSaveDialog::OnFblSelect()
{
    const QString chosen = ChosenText(KxOkstraSaveIds::kFbl);
    // Choosing the current list again would only reload the same table and refill the pages.
    if (chosen.isEmpty() || chosen == m_FblText) return;
    m_PrevFblText = m_FblText;
    m_FblText = chosen;
    LoadChosenTable();
    // Follows LoadChosenTable because the pages read descriptions and targets from the table at
    // once.
    m_Sheet->SetFeatureTable(&m_Features, m_FblText);
}

// The two drop-downs are not exchanged here; OnOK reads them through ChosenText.
void KxOkstraSaveDialog::DoDataExchange(kxw::DataExchange& dx)
{
    using D = KxOkstraSaveIds;
    KxDialog::DoDataExchange(dx);
    DDX_Text(dx, D::kFile, m_FileName);
    DDX_Text(dx, D::kDescription, m_Description);
    DDX_Text(dx, D::kAuthor, m_Author);
    DDX_Text(dx, D::kOrganisation, m_Organisation);
    DDX_Text(dx, D::kAuthorisation, m_Authorisation);
}

void KxOkstraSaveDialog::OnOK()
{
    if (!UpdateData(true)) return;
    if (const QString version = ChosenText(KxOkstraSaveIds::kVersion); !version.isEmpty()) m_Version = version;
    if (const QString list = ChosenText(KxOkstraSaveIds::kFbl); !list.isEmpty()) m_FblText = list;
    // Both tests come before the first write to the file: with an unknown list or a page that
    // refuses, the dialog stays open and the file is untouched.
    const auto found = m_FblLists.find(m_FblText);
    if (found == m_FblLists.end()) return;
    if (!m_Sheet->TransferPages()) return;
    *m_File.GetCodePoints() = m_CodePoints;
    *m_File.GetCodeLines() = m_CodeLines;
    *m_File.GetCodeAreas() = m_CodeAreas;
    m_File.SetSchemaVersion(m_Version);
    m_File.SetFblVersion(found->second.major, found->second.minor, found->second.name);
    m_File.SetMetaData(m_Description, m_Author, m_Organisation, m_Authorisation);
    // The size is taken just before saving, so the settings keep the dialog as the user left it.
    // Only OK gets here; Cancel stores nothing.
    const QSize size = GetDialogSizeForSave();
    m_Width = size.width();
    m_Height = size.height();
    SaveINI(1);
    EndDialog(IDOK);
}

void KxCoreInstallOkstraSaveDialog()
{
    // Registers Decide as the answer to this type of decision, so the code that raises it need not
    // know the dialog.
    KxDecisionDialogs::Install<KxOkstraSaveDecision>(&KxOkstraSaveDialog::Decide);
}
