// KxAttrExchangeDialog: the choices list, the direction, the two options and the run of the exchange.

#include "objects/ui/KxAttrExchangeDialog.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxAttrExchangeDecision.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

namespace kxattrexchange
{
const QString kModule = QStringLiteral("ObjType");
const QString kCaption = QStringLiteral("Attribut '%s' austauschen");
// In this text, kCheckTexts and kArrows the part before the bar belongs to loading (direction 0)
// and the part after it to storing (direction 1). The order must stay the same in all three, since
// Direction() serves as the index.
const QString kDirections = QStringLiteral("Attribute laden|Attribute speichern");
const QString kTitles = QStringLiteral("Objektart          |Pos|Attribut     ");
const QString kCheckTexts = QStringLiteral("Punkte auswählen|Nur ausgewählte Punkte");
const QString kArrows = QStringLiteral("Punktliste << Projekt|Punktliste >> Projekt");
const QString kNotFound = QStringLiteral("Das Attribut vom Typ '%s' wurde bei keinem Punkt in der Dialogliste gefunden. "
                                         "Ein Austausch ist daher nicht möglich.");
const QString kNoChoice = QStringLiteral("Es wurde keine Objektart ausgewählt.");
const QString kDoubleChoice =
    QStringLiteral("Es können nicht mehrere Attribute in einer Objektart zum Austausch bestimmt werden. Setzen Sie "
                   "pro Objektart maximal nur ein Häkchen.");
// Filled by OnOK with the count from Store, the type name and the number of old values collected.
// With a count of 12 and 9 old values it reports 12 points found and 9 values stored.
const QString kStored = QStringLiteral(
    "Es wurden %Id Punkte mit dem Attribut '%s' gefunden. %Id Attributwerte wurden im Projekt gespeichert.");
constexpr unsigned kWarningPicture = 1085;
constexpr unsigned kInfoPicture = 1055;
constexpr unsigned kTextSort = 2;
constexpr unsigned kNumberSort = 3;
} // namespace kxattrexchange

KXW_REGISTER_RESOURCES(KxAttrExchangeDialog)
{
    using namespace kxw::tpl;
    using D = KxAttrExchangeDialog;
    // The info label and the list start at the same place. OnInitDialog hides one of them,
    // depending on whether there is anything to choose.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Attribut austauschen")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(239, 95)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .label(D::kInfo, u"Info")
                    .at(7, 7, 225, 16)
                    .placeholder(D::kList, kxw::Kind::ListView)
                    .at(7, 7, 225, 42)
                    .dropList(D::kDirection)
                    .at(7, 54, 90, 40)
                    .check(D::kCheck, u"&Nur ausgewählte Punkte")
                    .at(105, 55, 127, 10)
                    .label(D::kArrow, u"Info")
                    .at(7, 75, 90, 8)
                    .check(D::kEmpty, u"&Auch leere Werte")
                    .at(105, 74, 80, 10)
                    .defButton(IDOK, u"OK")
                    .at(190, 74, 42, 14));
}

KXW_MAP(KxAttrExchangeDialog, KxDialog)
    .on(kxm::ListCheck, &KxAttrExchangeDialog::OnListCheck)
    .onControl(kxm::CBN_SELENDOK, KxAttrExchangeDialog::kDirection, &KxAttrExchangeDialog::OnDirectionChanged);

KxAttrExchangeDialog::KxAttrExchangeDialog(KxPointArray& points, KxAttrExchangeRows& rows, int attributeType,
                                           kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_exchange(points, rows, attributeType), m_nType(attributeType)
{
}

KxAttrExchangeDialog::~KxAttrExchangeDialog() = default;

bool KxAttrExchangeDialog::OnInitDialog()
{
    // The present size is the starting value for the width and height handed to LoadINI. The
    // column factor must also be loaded before SetTitle uses it below.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("CHECK"), &m_bCheck);
    LoadINI(QStringLiteral("EMPTY"), &m_bEmpty);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, QStringLiteral("AttrExchangeDialog"));
    AddResizingCtrl(AddResizingBand(0), kInfo, 2);
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    // Controls put into one band form a row of the dialog: direction and check box here, then
    // arrow text, empty-values box and OK in the last one.
    const int directionBand = AddResizingBand(0);
    AddResizingCtrl(directionBand, kDirection, 0);
    AddResizingCtrl(directionBand, kCheck, 2);
    const int lastBand = AddResizingBand(0);
    AddResizingCtrl(lastBand, kArrow, 0);
    AddResizingCtrl(lastBand, kEmpty, 2);
    AddResizingCtrl(lastBand, IDOK, 0);
    KxDialog::OnInitDialog();
    SetSize(m_nWidth, m_nHeight);
    const QString typeName = KxAttrExchange::TypeName(m_nType);
    SetWindowText(kxw::Format(kxattrexchange::kCaption, typeName));
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kDirection)) {
        // The order of insertion fixes the meaning of the selection index: entry 0 loads, entry 1
        // stores. Loading is preselected.
        box->AddString(kxattrexchange::kDirections.section(u'|', 0, 0));
        box->AddString(kxattrexchange::kDirections.section(u'|', 1, 1));
        box->SetCurSel(0);
    }
    UpdateDirectionTexts();
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(kList, this, nullptr)) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_pList->SetTitle(kxattrexchange::kTitles, m_dFactor);
    m_pList->SetSortModus(0, kxattrexchange::kTextSort, 1);
    m_pList->SetSortModus(1, kxattrexchange::kNumberSort, 1);
    m_pList->SetSortModus(2, kxattrexchange::kTextSort, 1);
    m_pList->SetListMode(1, 1);
    // Has to run before the test below, because it fills m_slots.
    FillList();
    // Without a slot there is nothing to exchange, so the controls for choosing give way to the
    // info text that says why.
    if (m_slots.empty()) {
        for (int id : {kList, kDirection, kCheck})
            if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(kxm::SW_HIDE);
        SetDlgItemText(kInfo, kxw::Format(kxattrexchange::kNotFound, typeName));
    } else if (kxw::Wnd* info = GetDlgItem(kInfo)) {
        info->ShowWindow(kxm::SW_HIDE);
    }
    // Puts the loaded options into the check boxes. UpdateEnabling follows the filling of the list
    // because it reads the ticks there.
    UpdateData(false);
    UpdateEnabling();
    return true;
}

// The key of a row is its index in m_slots, which ChosenSlots and OnOK use to get from a sorted
// row back to its slot. The bars split the text into the three columns, for example
// "description|3|name" for position 3. The tick starts from the slot's own chosen flag.
void KxAttrExchangeDialog::FillList()
{
    m_slots = m_exchange.CollectSlots();
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const KxAttrExchange::Slot& slot = m_slots[i];
        const QString text = slot.type->GetDescription() + u'|' + kxw::Format(QStringLiteral("%d|"), slot.position) +
                             slot.name;
        m_pList->InsertItem(static_cast<int>(i), text, static_cast<std::uint64_t>(i), slot.chosen ? 1 : 0);
    }
}

// Serves both ways: UpdateData(false) in OnInitDialog fills the boxes, UpdateData(true) in OnOK
// reads them into the members.
void KxAttrExchangeDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kCheck, m_bCheck);
    kxw::DDX_Check(dx, kEmpty, m_bEmpty);
}

// Only the second entry means storing. A missing box or no selection counts as loading.
int KxAttrExchangeDialog::Direction() const
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kDirection);
    return box && box->GetCurSel() == 1 ? 1 : 0;
}

void KxAttrExchangeDialog::UpdateDirectionTexts()
{
    const int d = Direction();
    // section(u'|', d, d) cuts out the single part with index d, so direction 1 gives "Nur
    // ausgewählte Punkte".
    SetDlgItemText(kCheck, kxattrexchange::kCheckTexts.section(u'|', d, d));
    SetDlgItemText(kArrow, kxattrexchange::kArrows.section(u'|', d, d));
}

void KxAttrExchangeDialog::OnDirectionChanged()
{
    UpdateDirectionTexts();
}

// Works on a copy, so m_slots keeps the flags it was collected with. These flags are cleared
// first, so that a slot preselected then but unticked since is not taken as chosen. The ticks are
// then entered by key, whatever the sorting, and any state other than 0 counts as ticked.
std::vector<KxAttrExchange::Slot> KxAttrExchangeDialog::ChosenSlots() const
{
    std::vector<KxAttrExchange::Slot> choices = m_slots;
    for (auto& slot : choices)
        slot.chosen = false;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        const auto index = static_cast<std::size_t>(m_pList->GetKey(row));
        if (index < choices.size()) choices[index].chosen = m_pList->GetCheck(row) != 0;
    }
    return choices;
}

void KxAttrExchangeDialog::UpdateEnabling()
{
    if (kxw::Wnd* check = GetDlgItem(kCheck)) check->EnableWindow(!m_exchange.AllRowsChecked());
    // Whether an empty value would be loaded depends on the ticked slots, so this must be worked
    // out again after a tick changes.
    if (kxw::Wnd* empty = GetDlgItem(kEmpty)) empty->EnableWindow(m_exchange.HasEmptyValueToLoad(ChosenSlots()));
}

void KxAttrExchangeDialog::OnListCheck(kxw::WPARAM, kxw::LPARAM)
{
    UpdateEnabling();
}

// Runs on OK and on cancel. The column factor is taken from the list if there is one, else the
// loaded value stays. Cancelling does not read the check boxes, so changes to them since the last
// UpdateData(true) do not reach m_bCheck and m_bEmpty.
void KxAttrExchangeDialog::SaveSize()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList) m_dFactor = m_pList->GetFactor();
    SaveINI(1);
}

void KxAttrExchangeDialog::OnOK()
{
    if (!UpdateData(true)) return;
    std::vector<KxAttrExchange::Slot> choices = ChosenSlots();
    if (!KxAttrExchange::HasChoice(choices)) {
        QueryBox(kxattrexchange::kModule, kTemplateId, kxattrexchange::kWarningPicture, 0, kxattrexchange::kNoChoice);
        return;
    }
    // The result is an index into the choices, negative when no object type is ticked twice. The
    // row is searched by key because a slot with index 4 may stand in any row after sorting;
    // selecting it shows the user where to correct.
    if (const int twice = KxAttrExchange::FindDoubleChoice(choices); twice >= 0) {
        for (int row = 0; row < m_pList->GetItemCount(); ++row)
            if (m_pList->GetKey(row) == static_cast<std::uint64_t>(twice)) m_pList->SetCurSel(row);
        QueryBox(kxattrexchange::kModule, kTemplateId, kxattrexchange::kWarningPicture, 0, kxattrexchange::kDoubleChoice);
        return;
    }
    // Cleared for each run, as the dialog can stay open after an attempt that changed nothing.
    m_nResult = 0;
    if (Direction() == 0) {
        m_nResult = m_exchange.Load(choices, m_bCheck != 0, m_bEmpty != 0, &m_nCount);
    } else {
        // The changes of this run are collected separately, so that the message counts just these
        // even if the caller's lists already hold entries.
        KxAttrExchangeChanges collected;
        m_nResult = m_exchange.Store(choices, m_bCheck != 0, &m_nCount, &collected);
        // The caller may pass no lists. Otherwise the old values, points and positions are
        // appended together, behind what is already there.
        if (m_pChanges) {
            m_pChanges->oldValues << collected.oldValues;
            m_pChanges->points.insert(m_pChanges->points.end(), collected.points.begin(), collected.points.end());
            m_pChanges->positions.insert(m_pChanges->positions.end(), collected.positions.begin(),
                                         collected.positions.end());
        }
        if (m_nCount >= 1)
            QueryBox(kxattrexchange::kModule, kTemplateId, kxattrexchange::kInfoPicture, 0, kxattrexchange::kStored, m_nCount, KxAttrExchange::TypeName(m_nType),
                     static_cast<std::int64_t>(collected.oldValues.size()));
    }
    // A count of 0 keeps the dialog open for another choice; the size is then not saved and the
    // caller gets no result yet.
    if (m_nCount == 0) {
        NothingDone(kxattrexchange::kModule);
        return;
    }
    SaveSize();
    EndDialog(IDOK);
}

void KxAttrExchangeDialog::OnCancel()
{
    SaveSize();
    EndDialog(IDCANCEL);
}

void KxCoreInstallAttrExchangeDialog()
{
    KxDecisionDialogs::Install<KxAttrExchangeDecision>([](KxAttrExchangeDecision& decision) {
        KxAttrExchangeDialog dialog(decision.points, decision.rows, decision.attributeType, nullptr);
        // Must come before DoModal, since OnOK appends to these lists while the dialog is still
        // running.
        dialog.SetUndoArrays(decision.changes);
        // On any ending but OK the decision's result is left untouched and the handler returns
        // false.
        if (dialog.DoModal() != IDOK) return false;
        decision.result = dialog.GetResult();
        return true;
    });
}
