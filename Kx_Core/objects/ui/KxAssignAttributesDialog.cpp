// KxAssignAttributesDialog: the rows of the records, the slot given on a tick, the ticks that follow typing and the
// check of OK.

#include "objects/ui/KxAssignAttributesDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxAttributeAssignmentDecision.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

namespace kxassignattributes
{
const QString kModule = QStringLiteral("ObjType");
const QString kTitles = QStringLiteral("Bezeichnung  |Index");
const QString kPrompts = QStringLiteral("|Index des Attributs");
// The placeholders take the number of wrong rows, the lowest slot (1) and the highest slot, in the
// order in which OnOK passes them.
const QString kOutOfRange = QStringLiteral("In %d Zeilen der Liste liegt der Attributindex außerhalb des erlaubten "
                                           "Bereichs von %d bis %d. Bitte korrigieren Sie Ihre Einträge.");
constexpr unsigned kWarningPicture = 1085;
constexpr unsigned kTextSort = 1;
constexpr unsigned kNumberSort = 3;
} // namespace kxassignattributes

KXW_REGISTER_RESOURCES(KxAssignAttributesDialog)
{
    using D = KxAssignAttributesDialog;
    // The list is just a placeholder in the template; OnInitDialog creates the real control under
    // the same id, so kList has to match in both places.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Attribute zuweisen")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(130, 180)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .placeholder(D::kList, kxw::Kind::ListView)
                    .at(7, 7, 116, 145)
                    .defButton(IDOK, u"OK")
                    .at(40, 159, 50, 14));
}

KXW_MAP(KxAssignAttributesDialog, KxDialog)
    .on(kxm::ListCheck, &KxAssignAttributesDialog::OnListCheck)
    .on(kxm::ListChanged, &KxAssignAttributesDialog::OnListChanged);

KxAssignAttributesDialog::KxAssignAttributesDialog(kxw::Wnd* parent) : KxDialog(kTemplateId, parent) {}

KxAssignAttributesDialog::~KxAssignAttributesDialog() = default;

// The setting is read anew on every call. It bounds both the slot offered on a tick and the range
// check of OK.
int KxAssignAttributesDialog::MaxAttributes()
{
    return KxCoreServices::Get().GetSetting(KxCoreServices::kMaxAtt);
}

bool KxAssignAttributesDialog::OnInitDialog()
{
    // The present size goes into the members before LoadINI is given their addresses, so it is the
    // starting value. SetSize applies the result further down, after the base class has set up the
    // dialog.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, QStringLiteral("AssignAttributesDialog"));
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    AddResizingCtrl(AddResizingBand(0), IDOK, 0);
    KxDialog::OnInitDialog();
    SetSize(m_nWidth, m_nHeight);
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(kList, this, nullptr)) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_pList->SetListMode(3, 1);
    m_pList->SetTitle(kxassignattributes::kTitles, 1.0);
    m_pList->EnableEdit(kxassignattributes::kPrompts, nullptr, 0, 0, 0);
    m_pList->SetSortModus(0, kxassignattributes::kTextSort, 1);
    m_pList->SetSortModus(1, kxassignattributes::kNumberSort, 1);
    // Filling the list may raise the same notifications as the user's ticks. Without the guard,
    // OnListCheck could replace a stored slot with the next free one.
    m_bUpdating = true;
    const std::vector<KxAttributeSlots::Row> rows = KxAttributeSlots::RowsOf(m_records);
    // The key of a row is the index of its record, and rows[i] belongs to m_records[i]. Rows()
    // depends on this key, because the row number no longer tells the record once the list is
    // sorted.
    for (std::size_t i = 0; i < rows.size(); ++i)
        m_pList->InsertItem(static_cast<int>(i), kxw::Format(QStringLiteral("%s|%s"), m_records[i].name, rows[i].text),
                            static_cast<std::uint64_t>(i), rows[i].ticked ? 1 : 0);
    m_bUpdating = false;
    m_bInitialized = true;
    return true;
}

// Starts with one default row per record and fills them by key, not by list position: if sorting
// puts record 2 on top, list row 0 is written to rows[2]. A key beyond the records is ignored, and
// without a list the default rows are returned.
std::vector<KxAttributeSlots::Row> KxAssignAttributesDialog::Rows() const
{
    std::vector<KxAttributeSlots::Row> rows(m_records.size());
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        const std::uint64_t key = m_pList->GetKey(row);
        if (key < rows.size()) rows[key] = {m_pList->GetCheck(row) == 1, m_pList->GetItemText(row, 1)};
    }
    return rows;
}

void KxAssignAttributesDialog::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM)
{
    if (m_bUpdating || !m_pList) return;
    const kxw::ListCheck change = kxw::ListCheck::decode(wParam);
    // States other than 0 and 1 leave the slot text alone.
    if (change.state != 0 && change.state != 1) return;
    const QString text = change.state ? KxAttributeSlots::NextFree(Rows(), MaxAttributes()) : QString();
    // Setting the text can come back as a ListChanged message, which would set ticks again from
    // within this handler; the guard stops that.
    m_bUpdating = true;
    m_pList->SetItemText(change.row, 1, text);
    m_bUpdating = false;
}

void KxAssignAttributesDialog::OnListChanged(kxw::WPARAM wParam, kxw::LPARAM)
{
    if (m_bUpdating || !m_bInitialized || !m_pList || kxw::ListChange::decode(wParam).code != kxw::ListChange::Changed)
        return;
    // A typed slot ticks its row, an emptied one unticks it.
    m_bUpdating = true;
    // The selected rows are gone through, so an entry made for several rows at once is followed in
    // each of them. Text of blanks alone counts as empty. The guard matters here: typing 7 into an
    // unticked row ticks it, and an unguarded OnListCheck would then overwrite the 7 with the next
    // free slot.
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (m_pList->IsSelected(row)) m_pList->SetCheck(row, m_pList->GetItemText(row, 1).trimmed().isEmpty() ? 0 : 1);
    m_bUpdating = false;
}

void KxAssignAttributesDialog::OnOK()
{
    const std::vector<KxAttributeSlots::Row> rows = Rows();
    const int maximum = MaxAttributes();
    // The check comes before Apply, so m_records stays unchanged while a slot is out of range. The
    // dialog remains open and the entries in the list are kept for correction.
    if (const int wrong = KxAttributeSlots::CountOutOfRange(rows, maximum); wrong > 0) {
        QueryBox(kxassignattributes::kModule, kTemplateId, kxassignattributes::kWarningPicture, 0,
                 kxassignattributes::kOutOfRange, wrong, 1, maximum);
        return;
    }
    KxAttributeSlots::Apply(rows, m_records);
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
    EndDialog(IDOK);
}

void KxCoreInstallAssignAttributesDialog()
{
    // The dialog works on its own copy of the records. They are written back to the decision only
    // after OK; on any other ending the decision's records stay as they were and the handler
    // returns false.
    KxDecisionDialogs::Install<KxAttributeAssignmentDecision>([](KxAttributeAssignmentDecision& decision) {
        KxAssignAttributesDialog dialog;
        dialog.SetAttributes(decision.records);
        if (dialog.DoModal() != IDOK) return false;
        dialog.GetAttributes(decision.records);
        return true;
    });
}
