/*
 * Edits the standard deviations of a network's control points in parallel lists for names, east,
 * north and height, with one row per network point. A list message is matched to its list by
 * ListOf, ReadRow takes the cell into m_sigmas under the current coupling, and the Sync calls
 * carry marks, texts and selection to the partner lists. m_active is the value list that the
 * field, the buttons and the hint refer to. The edits collect in m_sigmas until OnOK hands them to
 * the network through Apply; OnCancel makes no such call. OnInitDialog has to create the lists,
 * then the rows, then the sigma column.
 */
#include "wizard/ui/KxEditFixDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "framework/KxUndoMemory.h"
#include "list/ui/KxListCore.h"
#include "utilities/KxArrays.h"
#include "network/KxNetwork.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"
#include "wizard/ui/KxSyncControlPtList.h"

namespace kxeditfixdialog
{
using Dialog = KxEditFixDialog;
constexpr int kControlKey = 0x11;
// Indexed by role, like kTitles and m_lists: 0 names, 1 east, 2 north, 3 height. The order must
// stay the same in all of them.
constexpr unsigned kListIds[4] = {Dialog::kNames, Dialog::kEastings, Dialog::kNorthings, Dialog::kElevations};
const char16_t* const kTitles[4] = {u"Netzpunkt       ", u"Ost         |Std.abw.", u"Nord        |Std.abw.",
                                    u"Höhe        |Std.abw."};

/// The roles of the template's lists, names first.
std::vector<int> RolesOf(unsigned templateId)
{
    if (templateId == Dialog::kVertical) return {0, 3};
    if (templateId == Dialog::kPlan) return {0, 1, 2};
    return {0, 1, 2, 3};
}

// Lays the lists out from left to right in role order. For the plan template the names take x 7 to
// 87, east 93 to 213, the coupling button 219 to 235 and north 239 to 359, within a width of 396.
kxw::Dlg Template(unsigned id, const char16_t* caption)
{
    kxw::Dlg d(id, caption);
    const std::vector<int> roles = RolesOf(id);
    const int width = id == Dialog::kSpatial ? 561 : id == Dialog::kPlan ? 396 : 231;
    d.font(u"Microsoft Sans Serif", 8).size(width, 159).style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    int x = 7;
    for (const int role : roles) {
        d.placeholder(static_cast<int>(kListIds[role]), kxw::Kind::ListView).at(x, 7, role == 0 ? 80 : 120, 110);
        x += role == 0 ? 86 : 126;
        if (role == 1) d.button(Dialog::kCoupleEN, u"<>").at(x, 50, 16, 14);
        if (role == 2 && id == Dialog::kSpatial) d.button(Dialog::kCoupleNH, u"<>").at(x, 50, 16, 14);
        // Leaves room for the button just placed; the condition has to match the two button lines
        // above, or the next list would cover the button or leave a gap.
        if (role == 1 || (role == 2 && id == Dialog::kSpatial)) x += 20;
    }
    d.picture(Dialog::kBar, kxw::ws::SsBlackFrame).at(7, 122, 30, 14);
    d.edit(Dialog::kSigma).at(42, 123, 40, 12);
    d.label(Dialog::kHint, u"").at(88, 125, width - 160, 8);
    d.defButton(IDOK, u"OK").at(width - 67, 138, 60, 14);
    return d;
}
} // namespace kxeditfixdialog

KXW_REGISTER_RESOURCES(KxEditFixDialog)
{
    using namespace kxeditfixdialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, Template(Dialog::kSpatial, u"Anschlusspunkte Raumnetz"));
    r.AddDialog(module, Template(Dialog::kPlan, u"Anschlusspunkte Lagenetz"));
    r.AddDialog(module, Template(Dialog::kVertical, u"Anschlusspunkte Höhennetz"));
    // The two strings carry the ids of the tool bar's commands, which the message map routes to
    // OnSetChecked and OnSetSelected.
    r.AddString(module, Dialog::kSetChecked, QStringLiteral("Standardabweichung der angehakten Punkte setzen"));
    r.AddString(module, Dialog::kSetSelected, QStringLiteral("Standardabweichung der (blau) markierten Punkte setzen"));
    KxEditFixToolBar::Register(r, module);
}

// The list messages are mapped without a control id, so the same three handlers serve all the
// lists and find the sender through lParam.
KXW_MAP(KxEditFixDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxEditFixDialog::kSetChecked, &KxEditFixDialog::OnSetChecked)
    .onControl(kxm::BN_CLICKED, KxEditFixDialog::kSetSelected, &KxEditFixDialog::OnSetSelected)
    .onControl(kxm::BN_CLICKED, KxEditFixDialog::kCoupleEN, &KxEditFixDialog::OnCoupleEN)
    .onControl(kxm::BN_CLICKED, KxEditFixDialog::kCoupleNH, &KxEditFixDialog::OnCoupleNH)
    .on(kxm::ListClick, &KxEditFixDialog::OnListClick)
    .on(kxm::ListCheck, &KxEditFixDialog::OnListCheck)
    .on(kxm::ListChanged, &KxEditFixDialog::OnListChanged);

// Any kind other than vertical or plan gets the spatial template with all four lists.
unsigned KxEditFixDialog::TemplateOf(unsigned networkKind)
{
    if (networkKind == KxNetwork::kVertical) return kVertical;
    return networkKind == KxNetwork::kPlan ? kPlan : kSpatial;
}

// Returns null without a network, because the constructor takes a reference and could not express
// a missing one.
KxEditFixDialog* KxEditFixDialog::Create(kxw::Wnd* parent, KxNetwork* network, KxCoorBase* base)
{
    if (!network) return nullptr;
    return new KxEditFixDialog(TemplateOf(network->GetType()), parent, *network, base);
}

KxEditFixDialog::KxEditFixDialog(unsigned templateId, kxw::Wnd* parent, KxNetwork& network, KxCoorBase* base)
    : KxTaskDialog(templateId, parent), m_network(network), m_templateId(templateId),
      m_sigmas(std::make_unique<KxFixSigmas>(network))
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    // A height network has a single value list and so starts uncoupled; the others start with east
    // and north coupled. A stored COUPLING setting may replace this in OnInitDialog.
    m_coupling = templateId == kVertical ? 0 : 1;
    // The window is created last, so that its handlers find the base, the coupling and the sigmas
    // already set.
    kxw::Dialog::Create(templateId, parent);
}

// The window is destroyed here, while the lists and the sigmas that its handlers use still exist;
// the members go only after this body.
KxEditFixDialog::~KxEditFixDialog()
{
    DestroyWindow();
}

// Each template has its own section, so size, column factor, coupling and field text are
// remembered separately for the three kinds of network.
QString KxEditFixDialog::Section() const
{
    if (m_templateId == kVertical) return QStringLiteral("KxEditFixDlgZ");
    return m_templateId == kPlan ? QStringLiteral("KxEditFixDlgXY") : QStringLiteral("KxEditFixDlgXYZ");
}

// Decimals of the millimetre texts, derived from those of the plan coordinates: 4 coordinate
// decimals give 2 here, and 1 gives 0 because the result is not allowed below zero.
int KxEditFixDialog::Decimals() const
{
    return std::max(0, KxCoreServices::Get().GetDecimals(0) - 2);
}

void KxEditFixDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kSigma, m_sigmaText);
}

bool KxEditFixDialog::OnInitDialog()
{
    // These calls name the members that belong to each key; SaveSettings later stores the same
    // members with a single SaveINI. They come before the lists are created because CreateLists
    // already needs m_factor.
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(QStringLiteral("FACTOR"), &m_factor);
    LoadINI(QStringLiteral("COUPLING"), &m_coupling);
    LoadINI(QStringLiteral("SIGMA"), &m_sigmaText);
    LoadINI(1, Section());
    AddBands();
    const bool focus = KxTaskDialog::OnInitDialog();
    if (m_width > 0 && m_height > 0) SetSize(m_width, m_height);
    CreateLists();
    // The tool bar stands in for the frame control kBar, so the entry made for that id in AddBands
    // is pointed at the bar's window.
    if (m_toolBar.Create(*this, kBar, kSetChecked, kSetSelected)) SetResizingCtrl(m_bottomBand, kBar, &m_toolBar.Bar());
    FillRows();
    // East is active at first; the height template has no east list and starts with height.
    // UpdateButtons and UpdateCoupling below depend on this choice.
    m_active = List(1) ? 1 : 3;
    FillSigmaColumn();
    // From here on the check and change messages of the lists are taken as user input; before this
    // they are ignored.
    m_initialised = true;
    UpdateButtons();
    UpdateCoupling();
    return focus;
}

void KxEditFixDialog::AddBands()
{
    using namespace kxeditfixdialog;
    // The lists take the change of size, the coupling buttons between them move along; the row under them keeps
    // its height, the hint takes the change of width and OK stays in the corner.
    const int lists = AddResizingBand(2);
    for (const int role : RolesOf(m_templateId)) {
        AddResizingCtrl(lists, kListIds[role], 2);
        if (role == 1) AddResizingCtrl(lists, kCoupleEN, 0);
        if (role == 2 && m_templateId == kSpatial) AddResizingCtrl(lists, kCoupleNH, 0);
    }
    m_bottomBand = AddResizingBand(0);
    AddResizingCtrl(m_bottomBand, kBar, 0);
    AddResizingCtrl(m_bottomBand, kSigma, 0);
    AddResizingCtrl(m_bottomBand, kHint, 2);
    AddResizingCtrl(m_bottomBand, IDOK, 0);
}

// Creates one list per role of the template. A list that cannot be created leaves its entry in
// m_lists null, which is why the users of List(role) test the pointer.
void KxEditFixDialog::CreateLists()
{
    using namespace kxeditfixdialog;
    for (const int role : RolesOf(m_templateId)) {
        auto list = std::make_unique<KxSyncControlPtList>(role);
        if (!list->Create(kListIds[role], this, nullptr)) continue;
        list->SetTitle(QString::fromUtf16(kTitles[role]), m_factor);
        if (role == 0) {
            // The names list gets no second column to edit and no selection files; it only follows
            // the value lists and reports clicks.
            list->SetListMode(0, 0);
        } else {
            list->SetListMode(3, 0);
            list->AllowSelMenu(1, nullptr);
            list->EnableEdit(QStringLiteral("|Standardabweichung (mm)"), nullptr, 2, 0, 0);
            EnableSelectionFiles(*list);
        }
        list->SetProject(&m_network.GetProject());
        list->EnableTypeSelection(1);
        m_lists[static_cast<std::size_t>(role)] = std::move(list);
    }
    // The partners are linked in a second pass, since all lists must exist first. The slots count
    // the other roles in order: for north (2) slot 1 is names, slot 2 east and slot 3 height. A
    // role the template lacks still takes its slot, with a null partner.
    for (int role = 0; role < 4; ++role) {
        KxSyncControlPtList* list = List(role);
        if (!list) continue;
        int slot = 1;
        for (int other = 0; other < 4; ++other)
            if (other != role) list->SetPartner(List(other), slot++);
    }
}

void KxEditFixDialog::EnableSelectionFiles(KxSyncControlPtList& list)
{
    // The tick and the standard-error text of each point, kept by the point's name (the list's key column 200
    // stands for it).
    KxUIntArray keys;
    keys.Add(kNameKeyColumn);
    KxUIntArray values;
    values.Add(kCheckValue);
    values.Add(kSigmaColumn);
    list.EnableExchange(keys, values, QStringLiteral("NetEditFix"), &m_exchangeFile, KxListCore::ExchangeFile);
}

// Puts network point i into row i of every list. ReadRow, FillSigmaColumn and CatchPoint use the
// row as the index of the network point, so the order of the rows must not change.
void KxEditFixDialog::FillRows()
{
    const int east = KxCoreServices::Get().GetDecimals(0);
    const int height = KxCoreServices::Get().GetDecimals(1);
    for (std::int64_t i = 0; i < m_network.GetNetPointCount(); ++i) {
        double x = 0, y = 0, z = 0;
        const std::int64_t store = m_network.GetNetPoint(i, &x, &y, &z, nullptr, nullptr);
        // The key is the point's index in the project's store, not its network index; OnListClick
        // compares it with m_nHotPoint.
        const auto key = static_cast<std::uint64_t>(store);
        // Indexed by role; entry 0 is a filler because the names list shows no coordinate.
        const double coordinates[4] = {0.0, x, y, z};
        for (int role = 0; role < 4; ++role) {
            KxSyncControlPtList* list = List(role);
            if (!list) continue;
            // The bar at the end opens an empty second cell, which FillSigmaColumn fills: 12.5
            // with 3 decimals becomes "12.500|".
            const QString text = role == 0 ? m_network.GetNetPointName(i).trimmed()
                                           : QString::number(coordinates[role], 'f', role == 3 ? height : east) + u'|';
            list->InsertItem(static_cast<int>(i), text, key, 0);
        }
    }
}

// Shows the values of m_sigmas as check marks and texts. Zero or more means checked, a negative
// value means unchecked, so a deviation of exactly 0 still has its mark.
void KxEditFixDialog::FillSigmaColumn()
{
    // Keeps OnListCheck and OnListChanged from reading half-filled rows back into m_sigmas while
    // the marks and texts are set. The flag stays false on return; the caller sets it again.
    m_initialised = false;
    for (int role = 1; role <= 3; ++role) {
        KxSyncControlPtList* list = List(role);
        if (!list) continue;
        for (int row = 0; row < list->GetItemCount(); ++row) {
            const double value = m_sigmas->Get(role, static_cast<std::size_t>(row));
            list->SetCheck(row, value >= 0.0 ? 1 : 0);
            list->SetItemText(row, 1, KxFixSigmas::Format(value, Decimals()));
        }
    }
}

// The list messages carry the window handle of the sending list in lParam. Null means that the
// message came from some other window.
KxSyncControlPtList* KxEditFixDialog::ListOf(kxw::LPARAM lParam) const
{
    for (const auto& list : m_lists)
        if (list && list->GetSafeHwnd().toLParam() == lParam) return list.get();
    return nullptr;
}

// Takes one row from the list into m_sigmas and brings the cell into its standard form. A checked
// row shows the value that was read, formatted; an unchecked one hands over its text and is then
// blanked, so the text has to be fetched first. The partner lists follow last, according to the
// coupling.
void KxEditFixDialog::ReadRow(KxSyncControlPtList& list, int row)
{
    const int role = list.GetRole();
    const auto r = static_cast<std::size_t>(row);
    const QString text = list.GetItemText(row, 1);
    if (list.GetCheck(row) == 1) {
        const double value = m_sigmas->ReadChecked(role, r, text, m_coupling);
        list.SetItemText(row, 1, KxFixSigmas::Format(value, Decimals()));
    } else {
        m_sigmas->ReadUnchecked(role, r, text, m_coupling);
        list.SetItemText(row, 1, QString());
    }
    list.SyncText(row, m_coupling);
}

// Role 0 is turned away, so a click on a name leaves the last value list active. The hint is
// renewed because it names the active list.
void KxEditFixDialog::Activate(int role)
{
    if (role < 1 || role == m_active || !List(role)) return;
    m_active = role;
    UpdateCoupling();
}

kxw::LRESULT KxEditFixDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    KxSyncControlPtList* list = ListOf(lParam);
    // A list that is being updated by its partner sends messages too; ignoring them stops the
    // lists from answering one another.
    if (!list || list->IsSyncing()) return 0;
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    // While this is set CatchPoint returns at once, so a point reported back as a result of
    // NotifyChanged does not move the selection in the middle of the click.
    m_busy = 1;
    Activate(list->GetRole());
    if ((click.kind == kxw::ListClick::Left || click.kind == kxw::ListClick::DoubleClick) && click.row >= 0) {
        const auto index = static_cast<std::int64_t>(list->GetKey(click.row));
        // Only a change of point is announced; a second click on the same row stays quiet.
        if (index != m_nHotPoint) {
            m_nHotPoint = index;
            NotifyChanged(0, nullptr);
        }
    }
    UpdateButtons();
    if (click.row >= 0) list->SyncSelection(click.row);
    m_busy = 0;
    return 0;
}

kxw::LRESULT KxEditFixDialog::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    KxSyncControlPtList* list = ListOf(lParam);
    if (!list || list->IsSyncing() || !m_initialised || list->GetRole() == 0) return 0;
    const kxw::ListCheck check = kxw::ListCheck::decode(wParam);
    Activate(list->GetRole());
    // Forgets the current point, so that the next click or catch counts as a change even on the
    // same point.
    m_nHotPoint = -1;
    // When a whole range is marked, the messages before its end are skipped and the end message
    // reads all rows once. A single mark takes the other branch and reads just its own row.
    if (check.rangeEnd || !check.single) {
        // Several check marks at once: every row read and passed on.
        if (!check.rangeEnd) return 0;
        for (int row = 0; row < list->GetItemCount(); ++row) {
            ReadRow(*list, row);
            list->SyncCheck(row, m_coupling, 0);
        }
    } else if (check.row >= 0 && check.row < list->GetItemCount()) {
        ReadRow(*list, check.row);
        list->SyncCheck(check.row, m_coupling, list->GetCheck(check.row) == 1 ? 1 : 0);
        list->SyncText(check.row, m_coupling);
    }
    UpdateButtons();
    return 0;
}

// Takes over an edited cell of the current row. An empty cell counts as 0 and is accepted; a
// negative number only sounds the beep and is not read into m_sigmas.
kxw::LRESULT KxEditFixDialog::OnListChanged(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    KxSyncControlPtList* list = ListOf(lParam);
    if (!list || list->IsSyncing() || !m_initialised || list->GetRole() == 0) return 0;
    if (kxw::ListChange::decode(wParam).code != kxw::ListChange::Changed) return 0;
    const int row = list->GetCurSel();
    if (row < 0) return 0;
    const QString text = list->GetItemText(row, 1).trimmed();
    const double millimetres = text.isEmpty() ? 0.0 : GetDouble(text);
    if (millimetres < 0) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return 0;
    }
    ReadRow(*list, row);
    return 0;
}

// Fetches the field under the lists in millimetres. Returns false after a beep when the number is
// negative, and the caller then changes nothing.
bool KxEditFixDialog::FieldValue(double& millimetres)
{
    UpdateData(true);
    millimetres = GetDouble(m_sigmaText.trimmed());
    if (millimetres >= 0) return true;
    kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
    return false;
}

// Writes the field's value into the active list, to the selected rows or to all rows. m_sigmas
// takes metres while the field holds millimetres, so 5 in the field is set as 0.005.
void KxEditFixDialog::SetFromField(bool selectedOnly)
{
    double millimetres = 0;
    KxSyncControlPtList* list = List(m_active);
    if (!list || !FieldValue(millimetres)) return;
    const QString text = KxFixSigmas::Format(millimetres / 1000, Decimals());
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (selectedOnly && !list->IsSelected(row)) continue;
        const auto r = static_cast<std::size_t>(row);
        if (list->GetCheck(row) == 1) {
            list->SetItemText(row, 1, text);
            m_sigmas->Set(m_active, r, millimetres / 1000, m_coupling);
        } else {
            list->SetItemText(row, 1, QString());
            // A selected row without a mark keeps an empty cell, but its value is put away through
            // Remembered. When all checked rows are being set, the stored value of an unchecked
            // row is left alone.
            if (selectedOnly) m_sigmas->Set(m_active, r, KxFixSigmas::Remembered(millimetres / 1000), m_coupling);
        }
        list->SyncText(row, m_coupling);
    }
}

void KxEditFixDialog::OnSetChecked()
{
    SetFromField(false);
}

void KxEditFixDialog::OnSetSelected()
{
    SetFromField(true);
}

// Switches between 0 (uncoupled) and 1 (east with north). From 2 it goes straight to 0, so
// releasing east and north releases the height as well.
void KxEditFixDialog::OnCoupleEN()
{
    m_coupling = m_coupling == 0 ? 1 : 0;
    UpdateCoupling();
}

// Takes the height into the coupling (1 to 2) or out of it (2 to 1). In state 0 nothing happens,
// as the height can only join a coupled pair; UpdateCoupling disables the button then.
void KxEditFixDialog::OnCoupleNH()
{
    if (m_coupling == 1)
        m_coupling = 2;
    else if (m_coupling == 2)
        m_coupling = 1;
    UpdateCoupling();
}

// Names the values that an entry will affect. With coupling 1 and the height list active the text
// ends in "Höhen", because the height is not part of that pair.
QString KxEditFixDialog::HintText() const
{
    QString what;
    if (m_coupling == 2)
        what = QStringLiteral("Ost, Nord und Höhe gekoppelt");
    else if (m_coupling == 1 && m_active != 3)
        what = QStringLiteral("Ost und Nord gekoppelt");
    else
        what = m_active == 1   ? QStringLiteral("Ostwerte")
               : m_active == 2 ? QStringLiteral("Nordwerte")
                               : QStringLiteral("Höhen");
    return QStringLiteral("Standardabweichung (mm) für %1").arg(what);
}

void KxEditFixDialog::UpdateCoupling()
{
    SetDlgItemText(kCoupleEN, m_coupling == 0 ? QStringLiteral("<>") : QStringLiteral("=="));
    SetDlgItemText(kCoupleNH, m_coupling == 2 ? QStringLiteral("==") : QStringLiteral("<>"));
    if (m_templateId == kSpatial)
        if (kxw::Ctrl* button = GetDlgItem(kCoupleNH)) button->EnableWindow(m_coupling != 0);
    SetDlgItemText(kHint, HintText());
    Invalidate();
}

// Enables each command only if the active list has a row for it: one checked row for the first,
// one selected row for the second. Without a list the loop does not run and both are disabled.
void KxEditFixDialog::UpdateButtons()
{
    KxSyncControlPtList* list = List(m_active);
    bool checked = false;
    bool selected = false;
    for (int row = 0; list && row < list->GetItemCount(); ++row) {
        checked = checked || list->GetCheck(row) == 1;
        selected = selected || list->IsSelected(row);
    }
    m_toolBar.Enable(kSetChecked, checked);
    m_toolBar.Enable(kSetSelected, selected);
}

// Takes a point picked outside the lists, given by its store index, and selects its row; with Ctrl
// held its mark is toggled as well. Returns 1 only if the point differs from the last one, and 0
// for a point outside the network or during a list click.
int KxEditFixDialog::CatchPoint(std::int64_t index)
{
    const std::int64_t net = m_network.GetNetIndexOfPoint(index);
    KxSyncControlPtList* list = List(m_active);
    if (net < 0 || m_busy || !list) return 0;
    const bool changed = index != m_nHotPoint;
    m_nHotPoint = index;
    const int row = static_cast<int>(net);
    if (kxw::KeyState::Instance().IsDown(kxeditfixdialog::kControlKey)) {
        // The list reports the toggled mark through its check message.
        list->SetCheck(row, list->GetCheck(row) == 1 ? 0 : 1);
        list->SyncCheck(row, m_coupling, 0);
    }
    list->SetCurSel(row);
    list->SyncSelection(row);
    if (changed) NotifyChanged(0, nullptr);
    return changed ? 1 : 0;
}

// Needs the window and the lists to be alive, as it asks them for the size and the column factor.
// The factor comes from the first value list: height in a height network, otherwise east.
void KxEditFixDialog::SaveSettings()
{
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    if (KxSyncControlPtList* list = List(m_templateId == kVertical ? 3 : 1)) m_factor = list->GetFactor();
    SaveINI(1);
}

void KxEditFixDialog::OnOK()
{
    UpdateData(true);
    KxProject& project = m_network.GetProject();
    if (m_pBase) project.LockEdit(0);
    KxUndoMemory* undo = project.GetUndoMemory();
    // The changes made by Apply form one undo group. Without an undo memory no group is opened or
    // closed and Apply receives the null pointer.
    if (undo) project.StartUndoGroup(0, 0);
    const double tolerance = KxCoreServices::Get().GetTolerance(0, 0) / 100;
    m_counts = m_sigmas->Apply(m_network, tolerance, undo);
    if (undo) project.CloseUndoGroup();
    // The settings are saved before the task ends and the base class closes the dialog, while the
    // size can still be read.
    SaveSettings();
    EndTask();
    KxTaskDialog::OnOK();
}

// Size, factor, coupling and field text are kept even on Cancel; only the edited deviations are
// not applied.
void KxEditFixDialog::OnCancel()
{
    SaveSettings();
    KxTaskDialog::OnCancel();
}
