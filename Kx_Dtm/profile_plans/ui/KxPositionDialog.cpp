/*
 * Edits one position on a working copy: the constructor copies name, style and rows out of the
 * source position, the controls then change only the members, and ApplyTo writes the result into
 * the position it is given. The list and the fields below it are two views of m_rows. FillList
 * rebuilds the list from the rows, ShowInterval loads one line into the fields, and StoreInterval
 * takes the fields back into a row. The line selected in the list decides which row is meant, so
 * it has to be set before ShowInterval or StoreInterval runs. Horizons are handled as indices into
 * m_horizons, with negative values for sides without one.
 */
#include "profile_plans/ui/KxPositionDialog.h"

#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxPattern.h"
#include "objects/KxPatterns.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace kxpositiondialog
{
constexpr unsigned kWarning = 1085;
// Item data of the automatic entry in the left and right boxes. Horizon entries carry their index,
// which starts at 0, so the two cannot be confused.
constexpr int kAutoItem = -1;
// Key of the blank last list line. All bits are set, so it cannot equal the key of a row, which is
// its index in m_rows.
constexpr std::uint64_t kEmptyLine = ~std::uint64_t{0};
const QString kSection = QStringLiteral("PositionDialog");

/// The side's combo and extension field in side order (upper, right, lower, left).
constexpr int kCombos[KxPosition::kSides] = {KxPositionDialog::kUpper, KxPositionDialog::kRight,
                                             KxPositionDialog::kLower, KxPositionDialog::kLeft};
// Parallel to kCombos: the same index must mean the same side in both arrays and in Row::horizons
// and Row::extensions, because the loops use one index for all of them.
constexpr int kExtensions[KxPosition::kSides] = {KxPositionDialog::kUpperExtension, KxPositionDialog::kRightExtension,
                                                 KxPositionDialog::kLowerExtension, KxPositionDialog::kLeftExtension};
} // namespace kxpositiondialog

KXW_REGISTER_RESOURCES(KxPositionDialog)
{
    using D = KxPositionDialog;
    using namespace kxw::tpl;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Position definieren");
    d.font(u"Microsoft Sans Serif", 8).size(240, 300);
    d.label(17799, u"N&ame").at(7, 9, 30, 8);
    d.edit(D::kName).at(40, 7, 193, 12);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 24, 226, 74);
    d.button(D::kDeleteRow, u"Lösche selektierte").at(7, 101, 70, 12);
    d.button(D::kDeleteAll, u"Lösche alle").at(80, 101, 50, 12);
    d.label(17802, u"Station von").at(7, 120, 40, 8);
    d.edit(D::kFrom).at(50, 118, 60, 12);
    d.label(-1, u"bis").at(115, 120, 12, 8);
    d.edit(D::kTo).at(130, 118, 60, 12);
    d.radio(D::kLimitKind, u"Bere&chnungsgrenze", Group | TabStop).at(7, 135, 90, 10);
    d.radio(D::kIntervalKind, u"Defi&nition").at(100, 135, 90, 10);
    d.end();
    d.label(17800, u"&Oben").at(7, 152, 40, 8);
    d.dropList(D::kUpper, Group | TabStop).at(50, 150, 130, 100);
    d.edit(D::kUpperExtension).at(185, 150, 48, 12);
    d.label(17801, u"&Unten").at(7, 168, 40, 8);
    d.dropList(D::kLower, Group | TabStop).at(50, 166, 130, 100);
    d.edit(D::kLowerExtension).at(185, 166, 48, 12);
    d.check(D::kLeftCheck, u"&Links").at(7, 184, 40, 10);
    d.dropList(D::kLeft, Group | TabStop).at(50, 182, 130, 100);
    d.edit(D::kLeftExtension).at(185, 182, 48, 12);
    d.check(D::kRightCheck, u"&Rechts").at(7, 200, 40, 10);
    d.dropList(D::kRight, Group | TabStop).at(50, 198, 130, 100);
    d.edit(D::kRightExtension).at(185, 198, 48, 12);
    d.button(D::kAdd, u"&Hinzufügen").at(183, 215, 50, 14);
    d.label(17803, u"&Füllmuster").at(7, 238, 40, 8);
    d.dropList(D::kPattern, Group | TabStop).at(50, 236, 130, 100);
    d.label(17805, u"Fa&ktor").at(7, 254, 40, 8);
    d.edit(D::kFactor).at(50, 252, 60, 12);
    d.label(17806, u"&Drehung").at(120, 254, 35, 8);
    d.edit(D::kAngle).at(155, 252, 45, 12);
    d.label(17807, u"Altgrad").at(203, 254, 30, 8);
    d.defButton(IDOK, u"OK").at(127, 278, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(183, 278, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, static_cast<int>(D::kNoNameText), QStringLiteral("Die Position hat noch keinen Namen."));
    r.AddString(module, static_cast<int>(D::kEqualText),
                QString::fromUtf8("Es dürfen keine gleichen Horizonte verwendet werden."));
    r.AddString(module, static_cast<int>(D::kColumnsText), QStringLiteral("Von Station|Bis Station|Typ     "));
    // The order is fixed by Row::kind: FillList takes section 0 for a limit and section 1 for an
    // interval.
    r.AddString(module, static_cast<int>(D::kKindTexts), QStringLiteral("Grenze|Berechnung"));
}

KXW_MAP(KxPositionDialog, KxDialog)
    .onCommand(KxPositionDialog::kAdd, &KxPositionDialog::OnAdd)
    .onCommand(KxPositionDialog::kDeleteRow, &KxPositionDialog::OnDeleteRow)
    .onCommand(KxPositionDialog::kDeleteAll, &KxPositionDialog::OnDeleteAllRows)
    .onControl(kxm::BN_CLICKED, KxPositionDialog::kLeftCheck, &KxPositionDialog::OnLeft)
    .onControl(kxm::BN_CLICKED, KxPositionDialog::kRightCheck, &KxPositionDialog::OnRight)
    .onControl(kxm::BN_CLICKED, KxPositionDialog::kLimitKind, &KxPositionDialog::OnKind)
    .onControl(kxm::BN_CLICKED, KxPositionDialog::kIntervalKind, &KxPositionDialog::OnKind)
    .onControl(kxm::CBN_SELENDOK, KxPositionDialog::kLeft, &KxPositionDialog::OnValueChanged)
    .onControl(kxm::CBN_SELENDOK, KxPositionDialog::kRight, &KxPositionDialog::OnValueChanged)
    .on(kxm::ListClick, &KxPositionDialog::OnListClick);

// The horizons and the feedback are kept as references and must outlive the dialog. Without an
// alignment both axis stations stay 0. Without a position the row list stays empty and the
// pattern, factor and angle keep their initial values.
KxPositionDialog::KxPositionDialog(const KxPosition* position, const KxVolHorizons& horizons, const KxAxis* axis,
                                   KxFeedback& feedback, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_feedback(feedback), m_horizons(horizons)
{
    if (axis) axis->GetMinMaxStation(&m_axisFirst, &m_axisLast, 1);
    if (!position) return;
    m_name = position->GetName();
    m_pattern = position->GetStyle(m_factor, m_angle);
    for (const KxPosition::Interval& interval : position->GetIntervals())
        m_rows.push_back(Row{interval.begin, interval.end, interval.horizons, interval.extensions, 1});
    for (std::int64_t i = 0; i < position->GetLimitCount(); ++i) {
        const KxPosition::Limit& limit = position->GetLimit(i);
        // Limits of another kind get no row, so they can neither be seen nor edited in the list.
        if (limit.kind != KxPosition::kUserLimit) continue;
        Row row{limit.begin, limit.end, {}, {}, 0};
        // A new Row starts with the side values of an interval, so a limit row has to clear them.
        // ShowInterval later recognises a limit row by its negative upper horizon.
        row.horizons.fill(KxPosition::kUnbounded);
        row.extensions.fill(0.0);
        // Inserts before the first row that begins later. With intervals at 0 and 50, a limit at
        // 20 goes between them and a limit at 50 goes after the interval that begins there.
        const auto place = std::find_if(m_rows.begin(), m_rows.end(), [&](const Row& r) { return r.begin > row.begin; });
        m_rows.insert(place, row);
    }
}

KxPositionDialog::~KxPositionDialog() = default;

// Compares each pair of sides once. The order is upper, right, lower, left, so the only pair that
// may match, right with left, always has right as the first index. {0, -1, 1, -1} gives 1, while
// {0, 2, 1, 2} gives 0 because left and right name the same real horizon. Upper and lower may not
// be equal even when both are negative, which happens when the boxes have no selection.
int KxPositionDialog::SidesDiffer(const std::array<int, KxPosition::kSides>& horizons)
{
    for (int a = 0; a < KxPosition::kSides; ++a)
        for (int b = a + 1; b < KxPosition::kSides; ++b) {
            const int first = horizons[static_cast<std::size_t>(a)];
            const int second = horizons[static_cast<std::size_t>(b)];
            const bool sides = a == KxPosition::kRight && b == KxPosition::kLeft;
            if (first == second && !(sides && first < 0)) return 0;
        }
    return 1;
}

void KxPositionDialog::ApplyTo(KxPosition& position) const
{
    position.SetName(m_name);
    std::vector<KxPosition::Interval> intervals;
    // The limits are cleared first because the loop adds them one at a time. The intervals are
    // gathered and handed over as a whole after it.
    position.RemoveAllLimits();
    for (const Row& row : m_rows) {
        // A limit row longer than 0.0001 becomes a range and a shorter one a single limit at its
        // begin: 20 to 35 is stored as a range, 20 to 20 as one limit at 20.
        if (row.kind == 1) {
            intervals.push_back(KxPosition::Interval{row.begin, row.end, row.horizons, row.extensions});
        } else if (row.end - row.begin > 1e-4) {
            position.AddLimitRange(row.begin, row.end, false);
        } else {
            position.AddLimit(row.begin, KxPosition::kUserLimit, false);
        }
    }
    position.SetIntervals(std::move(intervals));
    position.SetStyle(m_pattern, m_factor, m_angle);
    position.ResetStations(false);
}

// Runs in both directions. Factor and angle pass through local texts: when the fields are filled,
// the texts come from the members, and when they are read, the exchange replaces the texts and the
// members are parsed from them.
void KxPositionDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kName, m_name);
    QString factor = FormatDouble(m_factor, 3);
    QString angle = FormatDouble(m_angle, 3);
    kxw::DDX_Text(dx, kFactor, factor);
    kxw::DDX_Text(dx, kAngle, angle);
    // Filling the fields must end here, otherwise the members would be overwritten with values
    // read back from their own rounded texts.
    if (!dx.m_bSaveAndValidate) return;
    // A name made only of blanks becomes empty here, so that OnOK refuses it.
    m_name = m_name.trimmed();
    m_factor = GetDouble(factor);
    m_angle = GetDouble(angle);
}

bool KxPositionDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(2, kxpositiondialog::kSection);
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kList, 2);
    KxDialog::OnInitDialog();
    // Both sizes start at 0, so without stored settings the dialog keeps the size of its template.
    if (QWidget* widget = GetWidget(); widget && m_width > 0 && m_height > 0)
        widget->resize(static_cast<int>(m_width), static_cast<int>(m_height));
    // The combo boxes must have their entries before ShowInterval runs, since SelectCombo looks
    // for the item data among them.
    FillCombos();
    FillPatterns();
    m_list = std::make_unique<KxListCtrl>();
    if (m_list->Create(kList, this, nullptr)) {
        m_list->SetTitle(kColumnsText, 1.0);
        m_list->ShowTooltips(nullptr, 1);
    }
    FillList();
    ShowInterval(CurrentLine());
    return true;
}

void KxPositionDialog::FillCombos()
{
    for (const int id : kxpositiondialog::kCombos) {
        auto* box = GetDlgItemAs<kxw::ComboBox>(id);
        if (!box) continue;
        // Only left and right get the automatic entry. It shifts the horizons by one, so horizon 0
        // is the second item there but the first in the upper and lower boxes. The choice is
        // therefore read from the item data and not from the item's position.
        if (id == kLeft || id == kRight) box->SetItemData(box->AddString(KxPosition::AutoVerticalText()), kxpositiondialog::kAutoItem);
        for (std::size_t i = 0; i < m_horizons.size(); ++i)
            box->SetItemData(box->AddString(m_horizons[i].name), static_cast<std::int64_t>(i));
    }
}

void KxPositionDialog::FillPatterns()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kPattern);
    KxPatterns* patterns = KxCoreServices::Get().GetPatterns();
    if (!box || !patterns) return;
    QStringList names;
    for (const auto& entry : patterns->GetDataSets()) {
        const auto* pattern = static_cast<const KxPattern*>(entry.second.GetData());
        // Names that differ only in case are listed once, with the spelling that is met first.
        if (pattern && !names.contains(pattern->GetName(), Qt::CaseInsensitive)) names << pattern->GetName();
    }
    for (const QString& name : names)
        box->AddString(name);
    // An empty pattern name looks for "STANDARD". When the name is not found, the result is -1 and
    // the first entry is chosen, and OnOK then takes that entry as the pattern.
    const int chosen = box->FindStringExact(-1, m_pattern.isEmpty() ? QStringLiteral("STANDARD") : m_pattern);
    box->SetCurSel(std::max(chosen, 0));
}

QString KxPositionDialog::StationText(double station) const
{
    return KxAxisTexts::FormatStation(station, 3, 0);
}

// Line i shows m_rows[i], and the blank line follows with the index m_rows.size(). CurrentLine and
// StoreInterval depend on this match, so the list has to be rebuilt after each change to the rows.
void KxPositionDialog::FillList()
{
    if (!m_list) return;
    m_list->DeleteAllItems();
    const QString kinds = kxw::LoadString(kKindTexts);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        m_list->InsertItem(static_cast<int>(i),
                           StationText(row.begin) + u'|' + StationText(row.end) + u'|' +
                               kinds.section(u'|', row.kind, row.kind),
                           static_cast<std::uint64_t>(i));
    }
    m_list->InsertItem(m_list->GetItemCount(), QStringLiteral("||"), kxpositiondialog::kEmptyLine);
    m_list->SetCurSel(m_rows.empty() ? 0 : static_cast<int>(m_rows.size()) - 1);
    Enable(kDeleteRow, !m_rows.empty());
    Enable(kDeleteAll, !m_rows.empty());
}

int KxPositionDialog::CurrentLine() const
{
    return m_list ? std::max(m_list->GetCurSel(), 0) : 0;
}

int KxPositionDialog::ComboData(int id) const
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(id);
    const int item = box ? box->GetCurSel() : -1;
    // A missing box or one without a selection counts as an unbounded side.
    return item >= 0 ? static_cast<int>(box->GetItemData(item)) : KxPosition::kUnbounded;
}

void KxPositionDialog::SelectCombo(int id, int data)
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(id);
    for (int i = 0; box && i < box->GetCount(); ++i)
        if (static_cast<int>(box->GetItemData(i)) == data) {
            box->SetCurSel(i);
            return;
        }
    // Data that no entry carries falls back to the first entry: automatic for left and right, the
    // first horizon for upper and lower.
    if (box && box->GetCount() > 0) box->SetCurSel(0);
}

bool KxPositionDialog::IsChecked(int id) const
{
    const auto* box = GetDlgItemAs<kxw::Button>(id);
    return box && box->GetCheck() != 0;
}

void KxPositionDialog::Enable(int id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

void KxPositionDialog::Show(int id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(on ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxPositionDialog::ShowInterval(int line)
{
    // While this is set, StoreInterval returns at once, so half-filled fields cannot get into a
    // row.
    m_showing = true;
    Row row;
    const bool existing = line >= 0 && line < static_cast<int>(m_rows.size());
    if (existing) {
        row = m_rows[static_cast<std::size_t>(line)];
    } else if (!m_rows.empty()) {
        // The empty line continues the row before it up to the end of the alignment.
        row = m_rows.back();
        row.kind = 1;
        // After a limit row there are no sides to carry on, so the new row takes the defaults of
        // Row: horizon 0 above, horizon 1 below, left and right unbounded.
        if (row.horizons[KxPosition::kUpper] < 0) row = Row{};
        row.begin = m_rows.back().end;
        // The end never lies before the begin. If the last row ends at 120 and the alignment at
        // 300, the new row runs from 120 to 300. If the alignment ends at 100 or is not there, it
        // is 120 to 120.
        row.end = std::max(m_axisLast, row.begin);
    } else {
        row.begin = m_axisFirst;
        row.end = m_axisLast;
    }
    SetTextOf(kFrom, FormatDouble(row.begin, 3));
    SetTextOf(kTo, FormatDouble(row.end, 3));
    if (auto* limit = GetDlgItemAs<kxw::Button>(kLimitKind)) limit->SetCheck(row.kind == 0 ? 1 : 0);
    if (auto* interval = GetDlgItemAs<kxw::Button>(kIntervalKind)) interval->SetCheck(row.kind == 1 ? 1 : 0);
    // For a limit the side fields keep their former contents. UpdateKindControls only disables
    // them.
    if (row.kind == 1) {
        if (auto* left = GetDlgItemAs<kxw::Button>(kLeftCheck)) left->SetCheck(row.horizons[KxPosition::kLeft] != KxPosition::kUnbounded);
        if (auto* right = GetDlgItemAs<kxw::Button>(kRightCheck)) right->SetCheck(row.horizons[KxPosition::kRight] != KxPosition::kUnbounded);
        for (int side = 0; side < KxPosition::kSides; ++side) {
            const std::size_t s = static_cast<std::size_t>(side);
            // An unbounded side has its check box off, but its combo box already stands on
            // automatic, which is what the user gets on ticking the box.
            SelectCombo(kxpositiondialog::kCombos[s], row.horizons[s] == KxPosition::kUnbounded ? kxpositiondialog::kAutoItem : row.horizons[s]);
            SetTextOf(kxpositiondialog::kExtensions[s], FormatDouble(row.extensions[s], 3));
        }
    }
    m_showing = false;
    UpdateKindControls();
}

void KxPositionDialog::UpdateKindControls()
{
    const bool interval = IsChecked(kIntervalKind);
    // Relies on the ids from kUpper to kRightExtension being consecutive. A control given an id in
    // this range is switched along with the sides.
    for (int id = kUpper; id <= kRightExtension; ++id)
        Enable(id, interval);
    if (!interval) return;
    // The loop has just enabled both boxes, so the check boxes have to be applied after it.
    Enable(kLeft, IsChecked(kLeftCheck));
    Enable(kRight, IsChecked(kRightCheck));
    UpdateExtensionFields();
}

// An automatic side has no extension field, and with both sides automatic the upper and lower
// fields disappear as well. With left automatic and right on a horizon, only the left field is
// hidden. A hidden field keeps its text, and StoreInterval still reads it.
void KxPositionDialog::UpdateExtensionFields()
{
    const bool leftAuto = IsChecked(kLeftCheck) && ComboData(kLeft) == kxpositiondialog::kAutoItem;
    const bool rightAuto = IsChecked(kRightCheck) && ComboData(kRight) == kxpositiondialog::kAutoItem;
    Show(kLeftExtension, IsChecked(kLeftCheck) && !leftAuto);
    Show(kRightExtension, IsChecked(kRightCheck) && !rightAuto);
    Show(kUpperExtension, !(leftAuto && rightAuto));
    Show(kLowerExtension, !(leftAuto && rightAuto));
}

void KxPositionDialog::OnLeft()
{
    Enable(kLeft, IsChecked(kLeftCheck));
    UpdateExtensionFields();
}

void KxPositionDialog::OnRight()
{
    Enable(kRight, IsChecked(kRightCheck));
    UpdateExtensionFields();
}

void KxPositionDialog::OnKind()
{
    UpdateKindControls();
}

void KxPositionDialog::OnValueChanged()
{
    UpdateExtensionFields();
}

int KxPositionDialog::StoreInterval()
{
    if (m_showing) return 1;
    QString fromText = GetDlgItemText(kFrom).trimmed();
    QString toText = GetDlgItemText(kTo).trimmed();
    if (fromText.isEmpty() && toText.isEmpty()) return 0;
    // A single station fills both ends: "20" alone gives a row from 20 to 20, which as a limit row
    // becomes one single limit in ApplyTo.
    if (fromText.isEmpty()) fromText = toText;
    if (toText.isEmpty()) toText = fromText;
    Row row;
    row.begin = KxAxisTexts::ReadStation(fromText);
    row.end = KxAxisTexts::ReadStation(toText);
    if (row.begin > row.end) return 0;
    row.kind = IsChecked(kIntervalKind) ? 1 : 0;
    if (row.kind == 1) {
        row.horizons[KxPosition::kUpper] = ComboData(kUpper);
        row.horizons[KxPosition::kLower] = ComboData(kLower);
        row.horizons[KxPosition::kLeft] = IsChecked(kLeftCheck) ? ComboData(kLeft) : KxPosition::kUnbounded;
        row.horizons[KxPosition::kRight] = IsChecked(kRightCheck) ? ComboData(kRight) : KxPosition::kUnbounded;
        // Checked before m_rows is touched, so a refused entry leaves the rows as they were.
        if (!SidesDiffer(row.horizons)) {
            m_feedback.Ask(KxPosition::Module(), kTemplateId, kxpositiondialog::kWarning, 0, kEqualText);
            return 0;
        }
        for (int side = 0; side < KxPosition::kSides; ++side)
            row.extensions[static_cast<std::size_t>(side)] =
                GetDouble(GetDlgItemText(kxpositiondialog::kExtensions[static_cast<std::size_t>(side)]));
    } else {
        row.horizons.fill(KxPosition::kUnbounded);
        row.extensions.fill(0.0);
    }
    const int line = CurrentLine();
    // The blank line has the index m_rows.size(), so a line below that names an existing row,
    // which is replaced in its place.
    if (line < static_cast<int>(m_rows.size())) {
        m_rows[static_cast<std::size_t>(line)] = row;
    } else {
        const auto place = std::find_if(m_rows.begin(), m_rows.end(), [&](const Row& r) { return r.begin > row.begin; });
        m_rows.insert(place, row);
    }
    return 1;
}

void KxPositionDialog::OnAdd()
{
    if (!StoreInterval()) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    FillList();
    // FillList has selected the last real row. Moving on to the blank line makes ShowInterval
    // offer the following stretch for the next entry.
    if (m_list) m_list->SetCurSel(m_list->GetItemCount() - 1);
    ShowInterval(CurrentLine());
    if (kxw::Wnd* name = GetDlgItem(kName)) name->SetFocus();
}

void KxPositionDialog::OnDeleteRow()
{
    const int line = CurrentLine();
    // The blank line has no row behind it, so there is nothing to erase.
    if (line >= static_cast<int>(m_rows.size())) return;
    m_rows.erase(m_rows.begin() + line);
    FillList();
    if (m_list) m_list->SetCurSel(std::min(line, m_list->GetItemCount() - 1));
    ShowInterval(CurrentLine());
}

void KxPositionDialog::OnDeleteAllRows()
{
    m_rows.clear();
    FillList();
    ShowInterval(CurrentLine());
}

void KxPositionDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    // The fields are overwritten with the stored row, so entries not yet added are lost when
    // another line is clicked.
    ShowInterval(CurrentLine());
}

void KxPositionDialog::OnOK()
{
    // Must come first, as it brings the trimmed name into m_name for the check below.
    if (!UpdateData(true)) return;
    if (m_name.isEmpty()) {
        m_feedback.Ask(KxPosition::Module(), kTemplateId, kxpositiondialog::kWarning, 0, kNoNameText);
        if (kxw::Wnd* name = GetDlgItem(kName)) name->SetFocus();
        return;
    }
    // With an empty list the fields themselves are taken as the only row, so a single interval
    // needs no click on the add button. Once there are rows, the fields are not read here.
    if (m_rows.empty() && !StoreInterval()) return;
    // Limits alone are not enough: at least one row must be an interval.
    if (std::none_of(m_rows.begin(), m_rows.end(), [](const Row& row) { return row.kind == 1; })) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kPattern);
    const int item = box ? box->GetCurSel() : -1;
    // The pattern is not part of DoDataExchange and is taken over here. Without a selection the
    // former name stays.
    if (item >= 0) m_pattern = box->GetLBText(item);
    KxDialog::OnOK();
}
