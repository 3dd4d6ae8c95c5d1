// KxOkstraLoadDialog: the template, the embedded mapping sheet and the answer to the load decision of an OKSTRA
// file.

#include "okstra/ui/KxOkstraLoadDialog.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "okstra/KxOkstra.h"
#include "okstra/KxOkstraLoadDecision.h"
#include "okstra/ui/KxOkstraSheet.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QWidget>

namespace
{
constexpr unsigned kOkstraLoadScopes = 8016;
// Dialog units, not pixels; OnInitDialog converts them.
constexpr int kOkstraLoadMinWidth = 220;
constexpr int kOkstraLoadMinHeight = 280;
constexpr int kOkstraLoadSettingsScope = 1;

} // namespace

// With choices false every field is a read-only edit, as this dialog uses it. With choices true
// the version and the feature meaning list become drop lists and the other fields editable, except
// the file name, which stays read-only.
void KxOkstraLoadDialog::AddHeaderRows(kxw::Dlg& d, bool choices)
{
    using D = KxOkstraLoadDialog;
    const kxw::Opt readOnly{kxw::ws::EsReadOnly, 0};
    const struct
    {
        int label;
        const char16_t* text;
        int field;
        bool choice;
    } rows[] = {{D::kFileLabel, u"Datei", D::kFile, false},
                {D::kVersionLabel, u"Version", D::kVersion, true},
                {D::kFblLabel, u"Fachbedeutung", D::kFbl, true},
                {D::kDescriptionLabel, u"Beschreibung", D::kDescription, false},
                {D::kAuthorLabel, u"Ersteller", D::kAuthor, false},
                {D::kOrganisationLabel, u"Organisation", D::kOrganisation, false},
                {D::kAuthorisationLabel, u"Autorisierung", D::kAuthorisation, false}};
    int y = 7;
    for (const auto& row : rows) {
        d.label(row.label, row.text).at(7, y + 2, 60, 8);
        if (choices && row.choice)
            d.dropList(row.field).at(70, y, 233, 100);
        else if (choices && row.field != D::kFile)
            d.edit(row.field).at(70, y, 233, 12);
        else
            d.edit(row.field, u"", readOnly).at(70, y, 233, 12);
        // Seven rows of 15 units from y = 7 end at 7 + 7 * 15 = 112, where the template places the
        // sheet; another row means moving everything below.
        y += 15;
    }
}

KXW_REGISTER_RESOURCES(KxOkstraLoadDialog)
{
    using D = KxOkstraLoadDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The order is fixed by the scope numbers: the list index is 4 minus the scope, so the first
    // entry is scope 4 and the last scope 1.
    r.AddString(module, kOkstraLoadScopes, QString::fromUtf8("Temporär|Lokal|Regional|Global"));
    kxw::Dlg d(D::kTemplateId, u"Lade OKSTRA-Daten");
    d.font(u"Microsoft Sans Serif", 8).size(310, 330).style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    D::AddHeaderRows(d, false);
    // A hidden placeholder that only reserves the rectangle into which OnInitDialog puts the
    // embedded sheet.
    d.label(D::kSheet, u"PropertySheet", kxw::tpl::Hidden).at(7, 112, 296, 170);
    d.label(D::kScopeLabel, u"Objektarten speichern in").at(7, 290, 90, 8);
    d.dropList(D::kScope).at(100, 288, 100, 80);
    d.defButton(IDOK, u"OK").at(199, 309, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(253, 309, 50, 14);
    r.AddDialog(module, d);
}

KxOkstraLoadDialog::KxOkstraLoadDialog(KxOkstraLoadDecision& decision)
    : KxDialog(kTemplateId, nullptr), m_Decision(decision), m_File(decision.GetFile()),
      m_Sheet(std::make_unique<KxOkstraSheet>(this))
{
    m_FileName = m_File.GetName(0);
    m_Version = m_File.GetSchemaVersion(nullptr, nullptr);
    m_FblName = m_File.GetFblVersion(m_FblMajor, m_FblMinor);
    // The minor number is not padded here: "Alle", 1 and 5 give "Alle 1.5".
    m_FblText = QStringLiteral("%1 %2.%3").arg(m_FblName).arg(m_FblMajor).arg(m_FblMinor);
    m_File.GetMetaData(&m_Description, &m_Author, &m_Organisation, &m_Authorisation);
}

KxOkstraLoadDialog::~KxOkstraLoadDialog() = default;

bool KxOkstraLoadDialog::Decide(KxOkstraLoadDecision& decision)
{
    KxOkstraLoadDialog dialog(decision);
    decision.accepted = dialog.DoModal() == IDOK;
    // The scope is written only on OK, so cancelling leaves the decision's typeScope as it was.
    if (decision.accepted) decision.typeScope = dialog.GetScope();
    return decision.accepted;
}

bool KxOkstraLoadDialog::OnInitDialog()
{
    // Loaded before SetPagesData, which hands the table to the pages.
    KxOkstra::LoadFeatureTable(m_FblName, m_FblMajor, m_FblMinor, m_Features, 0, m_File.GetFeedback());
    // Width and height get the dialog's own size before LoadINI receives their addresses, so they
    // hold a usable size even when no stored one replaces it.
    const QSize initial = GetDialogSizeForSave();
    m_Width = initial.width();
    m_Height = initial.height();
    LoadINI(QStringLiteral("SCOPE"), &m_Scope);
    LoadINI(QStringLiteral("WIDTH"), &m_Width);
    LoadINI(QStringLiteral("HEIGHT"), &m_Height);
    LoadINI(kOkstraLoadSettingsScope, QStringLiteral("OkstraLoadDialog"));
    // The pages get the dialog's own code tables; OnOK alone copies these into the file, so
    // cancelling drops them. This has to come before the sheet is created below.
    m_Sheet->SetPagesData(kTemplateId, m_File, m_CodePoints, m_CodeLines, m_CodeAreas, &m_Features, m_FblText);
    // Relies on the ids running in pairs, each field being its label's id plus one; a new header
    // row must keep that numbering.
    for (int id = kFileLabel; id <= kAuthorisationLabel; id += 2) {
        const int band = AddResizingBand(0);
        AddResizingCtrl(band, unsigned(id), 0);
        AddResizingCtrl(band, unsigned(id + 1), 2);
    }
    const int sheetBand = AddResizingBand(2);
    AddResizingCtrl(sheetBand, kSheet, 2);
    const int scopeBand = AddResizingBand(0);
    AddResizingCtrl(scopeBand, kScopeLabel, 0);
    AddResizingCtrl(scopeBand, kScope, 0);
    const int buttons = AddResizingBand(0);
    AddResizingCtrl(buttons, IDOK, 0);
    AddResizingCtrl(buttons, IDCANCEL, 0);
    const bool focus = KxDialog::OnInitDialog();
    if (KxPropertySheet::CreateEmbeddedSheet(this, m_Sheet.get(), kxw::ws::Child | kxw::ws::Visible, 0)) {
        KxPropertySheet::PositionEmbeddedSheet(this, m_Sheet.get(), unsigned(kSheet));
        // From here on the band lays out the real sheet in place of the placeholder; if the sheet
        // could not be created, the placeholder keeps its place.
        SetResizingCtrl(sheetBand, kSheet, m_Sheet.get());
    }
    // setMinimumSize takes pixels, hence the conversion by MapDialogRect.
    if (QWidget* widget = GetWidget())
        widget->setMinimumSize(MapDialogRect(QRect(0, 0, kOkstraLoadMinWidth, kOkstraLoadMinHeight)).size());
    SetSize(m_Width, m_Height);
    if (auto* scopes = GetDlgItemAs<kxw::ComboBox>(kScope)) {
        scopes->ResetContent();
        for (const QString& item : kxw::LoadString(kOkstraLoadScopes).split(u'|')) scopes->AddString(item);
        // Scope 1 selects index 3 ("Global"), scope 4 index 0 ("Temporär"); OnOK reverses this.
        scopes->SetCurSel(4 - m_Scope);
    }
    return focus;
}

void KxOkstraLoadDialog::DoDataExchange(kxw::DataExchange& dx)
{
    // The header fields are read-only in this dialog, so the transfer back in OnOK returns the
    // texts that were shown.
    KxDialog::DoDataExchange(dx);
    DDX_Text(dx, kFile, m_FileName);
    DDX_Text(dx, kVersion, m_Version);
    DDX_Text(dx, kFbl, m_FblText);
    DDX_Text(dx, kDescription, m_Description);
    DDX_Text(dx, kAuthor, m_Author);
    DDX_Text(dx, kOrganisation, m_Organisation);
    DDX_Text(dx, kAuthorisation, m_Authorisation);
}

void KxOkstraLoadDialog::OnOK()
{
    // Both transfers must succeed before anything is stored; if one fails, the dialog stays open
    // and the file's code tables are not yet replaced.
    if (!UpdateData(true)) return;
    if (!m_Sheet->TransferPages()) return;
    *m_File.GetCodePoints() = m_CodePoints;
    *m_File.GetCodeLines() = m_CodeLines;
    *m_File.GetCodeAreas() = m_CodeAreas;
    // Without a selection GetCurSel is negative and the former scope stays; otherwise -1 would
    // turn into scope 5.
    if (const auto* scopes = GetDlgItemAs<kxw::ComboBox>(kScope); scopes && scopes->GetCurSel() >= 0)
        m_Scope = 4 - scopes->GetCurSel();
    const QSize size = GetDialogSizeForSave();
    m_Width = size.width();
    m_Height = size.height();
    // Scope and size are stored on OK only, after the members have taken their final values.
    SaveINI(1);
    EndDialog(IDOK);
}

void KxCoreInstallOkstraLoadDialog()
{
    // Registers Decide as the answer to KxOkstraLoadDecision, so code that raises the decision
    // needs no knowledge of this dialog.
    KxDecisionDialogs::Install<KxOkstraLoadDecision>(&KxOkstraLoadDialog::Decide);
}
