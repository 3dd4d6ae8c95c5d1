// KxObjectAttribsDialog: the attribute definitions of an object type - the row list, the row editor, ">>", "X", the
// default type's definitions and OK.

#include "objects/ui/KxObjectAttribsDialog.h"

#include "app/KxCoreServices.h"
#include "app/ui/KxSelectDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxAttributeDefinitions.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QWidget>

namespace kxobjectattribsdialog
{
constexpr unsigned kCaptionId = 7010;
constexpr unsigned kTitlesId = 7011;
constexpr unsigned kNextTipId = 7012;
constexpr unsigned kDeleteTipId = 7013;
constexpr unsigned kDefaultsCaptionId = 7014;
constexpr unsigned kDefaultsInfoId = 7015;
constexpr unsigned kTooManyId = 7016;
constexpr unsigned kPicture = 1085;
constexpr unsigned kBeepExclamation = 0x30;
// A row with empty cells for name and type. OnNext recognises such a row by its empty name and
// does not go past it.
const QString kEmptyRow = QStringLiteral("||");
} // namespace kxobjectattribsdialog

KXW_REGISTER_RESOURCES(KxObjectAttribsDialog)
{
    using namespace kxobjectattribsdialog;
    using D = KxObjectAttribsDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kCaptionId), QStringLiteral("Attribute zur Objektart %s"));
    r.AddString(module, int(kTitlesId), QStringLiteral("Bezeichnung      |Typ          |"));
    r.AddString(module, int(kNextTipId), QStringLiteral("Nächstes Attribut"));
    r.AddString(module, int(kDeleteTipId), QStringLiteral("Attribut löschen"));
    r.AddString(module, int(kDefaultsCaptionId), QStringLiteral("Standard-Attribute"));
    r.AddString(module, int(kDefaultsInfoId),
                QStringLiteral("Diese Attribute der Standard-Objektart werden verwendet, wenn zu einer Objektart keine "
                               "eigenen Attribute definiert werden."));
    r.AddString(module, int(kTooManyId),
                QStringLiteral("Es sind derzeit nicht mehr als %d Attribute für eine Objektart erlaubt!"));
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Attribute zur Objektart")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(160, 158)
                            .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                            .placeholder(D::kList, kxw::Kind::ListView)
                            .at(7, 7, 146, 70)
                            .group(7012, u"")
                            .at(7, 80, 146, 52)
                            .end()
                            .label(7013, u"&Bezeichnung")
                            .at(13, 93, 45, 8)
                            .edit(D::kName)
                            .at(60, 91, 55, 12)
                            .button(D::kDelete, u"X")
                            .at(118, 91, 14, 12)
                            .defButton(D::kNext, u">>")
                            .at(134, 91, 14, 12)
                            .label(7015, u"&Typ")
                            .at(13, 112, 45, 8)
                            .dropList(D::kType)
                            .at(60, 110, 88, 120)
                            .button(D::kDefaults, u"&Standardattribute...")
                            .at(7, 137, 80, 14)
                            .button(IDOK, u"OK")
                            .at(103, 137, 50, 14));
}

// Each change of the name and each choice of a type goes straight to WriteRow, so the list holds
// the current definitions and OnOK can read them from there.
KXW_MAP(KxObjectAttribsDialog, KxDialog)
    .on(kxm::ListClick, &KxObjectAttribsDialog::OnListClick)
    .onControl(kxm::EN_CHANGE, KxObjectAttribsDialog::kName, &KxObjectAttribsDialog::WriteRow)
    .onControl(kxm::CBN_SELENDOK, KxObjectAttribsDialog::kType, &KxObjectAttribsDialog::WriteRow)
    .onControl(kxm::BN_CLICKED, KxObjectAttribsDialog::kNext, &KxObjectAttribsDialog::OnNext)
    .onControl(kxm::BN_CLICKED, KxObjectAttribsDialog::kDelete, &KxObjectAttribsDialog::OnDelete)
    .onControl(kxm::BN_CLICKED, KxObjectAttribsDialog::kDefaults, &KxObjectAttribsDialog::OnDefaults);

KxObjectAttribsDialog::KxObjectAttribsDialog(const QString& code, const std::vector<QString>& names,
                                             const std::vector<int>& types, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_strCode(code), m_names(names), m_types(types)
{
    // Both vectors get exactly the greatest allowed number of slots: shorter input is padded with
    // empty names and type -1, longer input is cut.
    const std::size_t maxAtt = std::size_t(KxObjectTypes::GetMaxAtt());
    m_names.resize(maxAtt);
    m_types.resize(maxAtt, -1);
    KxObjectTypes* table = KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetObjectTypes() : nullptr;
    // An empty code leaves m_pDefault null, and OnInitDialog then hides the button for the default
    // attributes.
    if (!code.isEmpty() && table) m_pDefault = table->GetDefObjectType(1);
}

KxObjectAttribsDialog::KxObjectAttribsDialog(const KxObjectType& type, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_pDefault(type.GetDefaultObjType()), m_strCode(type.GetCode()),
      m_names(std::size_t(KxObjectTypes::GetMaxAtt())), m_types(std::size_t(KxObjectTypes::GetMaxAtt()), -1)
{
    // The type's attributes fill the first slots and the rest keep an empty name and -1. The
    // second bound keeps the loop inside the vectors if the type has more attributes than slots.
    const int own = type.GetAttributeCount(1);
    for (int slot = 0; slot < own && slot < int(m_types.size()); ++slot)
        m_types[std::size_t(slot)] = type.GetAttributeName(slot, &m_names[std::size_t(slot)], 1, 0);
}

KxObjectAttribsDialog::~KxObjectAttribsDialog() = default;

// Gives the slots as the constructor set them until OnOK has rebuilt them from the list.
void KxObjectAttribsDialog::GetAttributes(std::vector<QString>& names, std::vector<int>& types) const
{
    names = m_names;
    types = m_types;
}

bool KxObjectAttribsDialog::OnInitDialog()
{
    using namespace kxobjectattribsdialog;
    // The present size serves as the starting value for SetSize below when no stored size replaces
    // it.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, QStringLiteral("ObjectAttribsDialog"));
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    AddResizingCtrl(AddResizingBand(0), 7012, 2);
    const int nameBand = AddResizingBand(0);
    AddResizingCtrl(nameBand, 7013, 0);
    AddResizingCtrl(nameBand, kName, 2);
    AddResizingCtrl(nameBand, kDelete, 0);
    AddResizingCtrl(nameBand, kNext, 0);
    const int typeBand = AddResizingBand(0);
    AddResizingCtrl(typeBand, 7015, 0);
    AddResizingCtrl(typeBand, kType, 2);
    const int buttonBand = AddResizingBand(0);
    AddResizingCtrl(buttonBand, kDefaults, 0);
    AddResizingCtrl(buttonBand, IDOK, 0);
    // Blocks WriteRow while the controls are created and filled, since their change notifications
    // do not come from the user. It is released once the list has its rows.
    m_bLoading = 1;
    KxDialog::OnInitDialog();
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(xPixel(210), yPixel(140));
    SetSize(m_nWidth, m_nHeight);
    SetWindowText(kxw::Format(kxw::StringTable::Load(kCaptionId), m_strCode));
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kType)) {
        for (const QString& name : KxAttributeDefinitions::BoxNames())
            box->AddString(name);
        box->SetCurSel(0);
    }
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(kList, this, nullptr)) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_pList->SetTitle(kTitlesId, 1.0);
    m_pList->SetListMode(0, 0);
    m_pList->SetDisplayStyle(1);
    // Turns the slots into rows of name and type; OnOK goes the opposite way with SlotsFromRows.
    const QStringList rows = KxAttributeDefinitions::Rows(m_names, m_types, KxObjectTypes::GetMaxAtt());
    for (int row = 0; row < rows.size(); ++row)
        m_pList->InsertItem(row, rows.at(row));
    if (kxw::Wnd* defaults = GetDlgItem(kDefaults); defaults && !m_pDefault) defaults->ShowWindow(kxm::SW_HIDE);
    m_bLoading = 0;
    m_pList->SetCurSel(0);
    LoadRow(0);
    return true;
}

void KxObjectAttribsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kName, m_strName);
    kxw::DDX_CBString(dx, kType, m_strType);
}

// Copies a row into the members and from there into the controls. A row outside the list is
// ignored and the editor keeps its contents.
void KxObjectAttribsDialog::LoadRow(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    m_strName = m_pList->GetItemText(row, 0);
    m_strType = m_pList->GetItemText(row, 1);
    // Without this guard, setting the name would call WriteRow while the box still shows the
    // previous row's type, and that type would be written into the row being loaded.
    m_bLoading = 1;
    UpdateData(false);
    // A row without a type shows the first entry of the box. The row's own cell stays empty until
    // the next edit runs WriteRow, which stores the entry shown.
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kType);
        box && box->SelectString(-1, m_strType) < 0 && m_strType.isEmpty())
        box->SetCurSel(0);
    m_bLoading = 0;
}

// Takes both values straight from the controls and writes them into the current row. It does
// nothing while a row is being loaded or when no row is selected.
void KxObjectAttribsDialog::WriteRow()
{
    if (m_bLoading || !m_pList) return;
    const int row = m_pList->GetCurSel();
    if (row < 0) return;
    m_strName = GetDlgItemText(kName);
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kType)) m_strType = box->GetText();
    m_pList->SetItemText(row, 0, m_strName);
    m_pList->SetItemText(row, 1, m_strType);
}

kxw::LRESULT KxObjectAttribsDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    // A click that hits no row has a negative row number and leaves the editor as it is.
    if (click.row >= 0) LoadRow(click.row);
    return 0;
}

void KxObjectAttribsDialog::FocusName()
{
    GotoDlgCtrl(kName, 0);
    // Selects the whole name, so that typing replaces it.
    if (auto* edit = GetDlgItemAs<kxw::Edit>(kName)) edit->SetSel(0, -1);
}

// Moves to the following row, adds one at the end, or reports that the limit is reached. From the
// last of 3 rows it adds row 3, provided the limit is above 3.
void KxObjectAttribsDialog::OnNext()
{
    using namespace kxobjectattribsdialog;
    const int rows = m_pList->GetItemCount();
    int row = m_pList->GetCurSel();
    // The current row needs a name before another can follow, so at most a beep and a reload of
    // the same row happen here.
    if (rows > 0 && row >= 0 && m_pList->GetItemText(row, 0).isEmpty()) {
        kxw::Beep::Current().MessageBeep(kBeepExclamation);
        LoadRow(row);
        FocusName();
        return;
    }
    // Without a current row (-1) this gives row 0, so the first row is taken, or created in an
    // empty list.
    const int next = row + 1;
    if (next < rows) {
        row = next;
        m_pList->SetCurSel(row);
        LoadRow(row);
    } else if (rows < KxObjectTypes::GetMaxAtt()) {
        // The controls keep the values of the row left behind, selected so that typing replaces them; the new row
        // stays empty until then.
        row = next;
        m_pList->InsertItem(row, kEmptyRow);
        // Writing the members back to the controls must not reach WriteRow, because the current
        // row is still the one left behind until SetCurSel below.
        m_bLoading = 1;
        UpdateData(false);
        m_bLoading = 0;
        m_pList->SetCurSel(row);
    } else {
        QueryBox(QStringLiteral("ObjType"), kTemplateId, kPicture, 0, kTooManyId, KxObjectTypes::GetMaxAtt());
    }
    FocusName();
}

void KxObjectAttribsDialog::OnDelete()
{
    const int rows = m_pList->GetItemCount();
    const int row = m_pList->GetCurSel();
    // The last remaining row cannot be deleted, so the editor keeps a row to write to.
    if (rows < 2 || row < 0) return;
    // A row without a name is not removed, just selected and loaded again.
    if (!m_pList->GetItemText(row, 0).isEmpty()) m_pList->DeleteItem(row);
    // Deleting row 1 of 4 shows the row that moved up to 1; deleting row 3 of 4 leaves 3 rows, so
    // min(3, 2) selects row 2, the new last one.
    const int shown = std::min(row, m_pList->GetItemCount() - 1);
    m_pList->SetCurSel(shown);
    LoadRow(shown);
}

void KxObjectAttribsDialog::OnDefaults()
{
    using namespace kxobjectattribsdialog;
    if (!m_pDefault) return;
    KxSelectDialog dialog(kDefaultsCaptionId, this);
    dialog.SetDisplayStyle(1);
    dialog.SetListTitle(kTitlesId);
    dialog.SetInfoText(kDefaultsInfoId);
    dialog.SetSize(QSize(250, 240));
    dialog.SetListMode(0, 0);
    const int count = m_pDefault->GetAttributeCount(1);
    // The default type's attributes are shown in the same two columns as in this dialog, with the
    // type number turned into its name.
    for (int slot = 0; slot < count; ++slot) {
        QString name;
        const int type = m_pDefault->GetAttributeName(slot, &name, 1, 0);
        dialog.AddItem(kxw::Format(QStringLiteral("%s|%s"), name, KxAttributeDefinitions::TypeName(type)));
    }
    // Without default attributes one blank row is shown in place of an empty list.
    if (count == 0) dialog.AddItem(QStringLiteral("|"));
    // The list only informs; its choice is not used.
    dialog.DoModal();
}

// The result comes from the list, not from the editor's members. The rows are joined as name and
// type with '|' between them, and SlotsFromRows refills m_names and m_types, which GetAttributes
// then returns. If UpdateData fails, the dialog stays open and the slots are unchanged.
void KxObjectAttribsDialog::OnOK()
{
    if (!UpdateData(true)) return;
    QStringList rows;
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        rows << m_pList->GetItemText(row, 0) + u'|' + m_pList->GetItemText(row, 1);
    KxAttributeDefinitions::SlotsFromRows(rows, KxObjectTypes::GetMaxAtt(), m_names, m_types);
    EndDialog(IDOK);
}
