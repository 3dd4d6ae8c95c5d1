/*
 * Edits a copy of the table of reference systems; the original is replaced by the caller, who
 * takes the copy through DetachTable after IDOK. m_selection is the data set of the chosen row:
 * ShowSelection loads the fields from it, and the change handlers write them back into its system
 * and then call RefreshRow for the list. m_updates is off while code fills controls, so that their
 * notices are not taken for input. The ellipsoids move into the copy while the dialog lives.
 * Install also connects this dialog and the selection dialog to the decisions that ask for them.
 */
#include "refsys/ui/KxRefTableDialog.h"

#include "files/KxData.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxSizeBand.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxResourceRegistry.h"
#include "refsys/KxEllipsoid.h"
#include "refsys/KxEllipsoids.h"
#include "refsys/KxRefSysSelectDecision.h"
#include "refsys/KxRefSysTexts.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "refsys/KxRefTableDecision.h"
#include "refsys/ui/KxNewRefDialog.h"
#include "refsys/ui/KxRefReportDialog.h"
#include "refsys/ui/KxRefSysDialog.h"
#include "refsys/ui/KxRefSysUnitLists.h"
#include "refsys/ui/KxSelRefDialog.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <QWidget>
#include <cstdint>

namespace kxreftabledialog
{
using D = KxRefTableDialog;
constexpr unsigned kColumns = 23221;
constexpr unsigned kEditMask = 23222;
constexpr unsigned kReadOnly = 23225;
constexpr unsigned kReadOnlyPicture = 1050;
constexpr double kDefaultFactor = 1.3;
constexpr int kNewShiftX = 5;
constexpr int kNewShiftY = 300;
// Indexed by scope, for the mask of GetScopesOfKey. Temporary, scope 4, has bit 10 and not bit 4,
// so the bit cannot be computed from the scope; index 0 is a filler.
constexpr int kScopeBits[] = {0, 1 << 1, 1 << 2, 1 << 3, 1 << 10};
// The order matters: shifts at 0 to 2, rotations at 3 to 5, reached as 3 + i, then the scale.
const int kParameterIds[] = {D::kShiftX,    D::kShiftY,    D::kShiftZ, D::kRotationX,
                             D::kRotationY, D::kRotationZ, D::kScale};
/// The sort modes of the columns: names and texts without case, numbers.
constexpr unsigned kSortModes[] = {2, 2, 3, 3, 3, 3, 3, 3, 3, 2, 3};

QString Section()
{
    return QStringLiteral("RefSystemsTable");
}

/// The seven parameters as the edits show them.
struct TableParams
{
    double shifts[3] = {};
    double rotations[3] = {};
    double scale = 0.0;
};

TableParams TableParamsOf(const KxRefSystem& system, int rotationUnit, int scaleUnit)
{
    TableParams p;
    system.GetShifts(p.shifts);
    // The rotation index holds unit (% 3) and sign (> 2), and scale index 1 means factor.
    // TableSetParams decodes them the same way, so both must get the same indices.
    p.scale = system.GetRotations(p.rotations, rotationUnit % 3, rotationUnit > 2, scaleUnit == 1);
    return p;
}

void TableSetParams(KxRefSystem& system, const TableParams& p, int rotationUnit, int scaleUnit)
{
    system.SetShifts(p.shifts);
    system.SetRotations(p.rotations, rotationUnit % 3, rotationUnit > 2);
    system.SetScale(p.scale, scaleUnit == 1);
}

/// The parameters of the inverse transformation, in the same units.
TableParams TableInverse(const TableParams& p, int rotationUnit, int scaleUnit, KxFeedback& feedback)
{
    // A throwaway system does the unit conversion and the inversion, so the edited system is not
    // touched.
    KxRefSystem temporary;
    TableSetParams(temporary, p, rotationUnit, scaleUnit);
    TableParams inverse = p;
    inverse.scale = temporary.GetInverseParams(inverse.shifts, inverse.rotations, rotationUnit % 3, rotationUnit > 2,
                                               scaleUnit == 1, feedback);
    return inverse;
}

bool AskRefTableDialog(KxRefTableDecision& decision)
{
    KxRefTableDialog dialog(decision.table, decision.activeName, nullptr);
    // Also the way out after OK without a change, since OnOK then ends with IDCANCEL;
    // decision.edited stays as it was.
    if (dialog.DoModal() != IDOK) return false;
    // Must happen while the dialog exists: its destructor would otherwise return the ellipsoids to
    // the table and drop the copy.
    decision.edited = dialog.DetachTable();
    return true;
}

bool AskSelRefDialog(KxRefSysSelectDecision& decision)
{
    // Set before the dialog opens, so it also holds after a cancel.
    decision.shown = true;
    KxSelRefDialog dialog(decision.table, decision.system, std::nullopt, nullptr);
    if (dialog.DoModal() != IDOK) return false;
    decision.system = dialog.GetSelectedSystem();
    // OK without a chosen system counts as no answer.
    return decision.system != nullptr;
}

/// The radios from "&Global" to "&Temporär" with their scopes.
struct ScopeRadio
{
    int id;
    int scope;
};
// Ordered by scope from 1 to 4, the reverse of the radio order in the dialog.
constexpr ScopeRadio kRadiosFromGlobal[] = {{D::kGlobal, 1}, {D::kRegional, 2}, {D::kLocal, 3}, {D::kTemporary, 4}};

void ParameterRow(kxw::Dlg& d, int y, const char16_t* axis, int shift, int rotation)
{
    d.label(-1, axis).at(112, y + 2, 34, 8);
    d.edit(shift).at(148, y, 56, 12);
    d.edit(rotation).at(208, y, 56, 12);
}
} // namespace kxreftabledialog

KXW_REGISTER_RESOURCES(KxRefTableDialog)
{
    using D = KxRefTableDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The eleven titles, the entries of kSortModes and the parts built by GetRowText must agree in
    // number and order.
    r.AddString(module, int(kxreftabledialog::kColumns),
                QStringLiteral("Name                     |Ellipsoid     |X-Shift |Y-Shift |Z-Shift |Maßstab |X-Rot   "
                               "|Y-Rot   |Z-Rot   |Bemerkung          |Ref "));
    // One part per column; the nine empty ones in front put "Bemerkung" at index 9, the remark
    // column.
    r.AddString(module, int(kxreftabledialog::kEditMask), QStringLiteral("|||||||||Bemerkung|"));
    r.AddString(module, int(kxreftabledialog::kReadOnly),
                QStringLiteral("Das Referenzsystem %s ist schreibgeschützt. Seine Eigenschaften können daher nicht "
                               "verändert werden!"));
    kxw::Dlg d(int(D::kTemplateId), u"Referenzsysteme");
    d.font(u"Microsoft Sans Serif", 8).size(384, 290);
    d.group(-1, u"").at(7, 4, 370, 126);
    d.placeholder(D::kList, kxw::Kind::ListView).at(12, 12, 360, 112);
    d.group(D::kScopeGroup, u"Speicherort").at(7, 134, 96, 124);
    // Opens the first of two radio groups; kTargetWgs opens the second, so scope and target are
    // chosen independently.
    d.radio(D::kTemporary, u"&Temporär", kxw::tpl::Group | kxw::tpl::TabStop).at(13, 146, 86, 10);
    d.radio(D::kLocal, u"&Lokal").at(13, 158, 86, 10);
    d.radio(D::kRegional, u"&Regional").at(13, 170, 86, 10);
    d.radio(D::kGlobal, u"&Global").at(13, 182, 86, 10);
    d.end();
    d.group(D::kPropertyGroup, u"Eigenschaften").at(107, 134, 270, 124);
    d.label(D::kName, u"").at(112, 146, 260, 8);
    d.dropList(D::kEllipsoid).at(112, 158, 152, 120);
    d.edit(D::kComment).at(112, 174, 260, 12);
    kxreftabledialog::ParameterRow(d, 190, u"X", D::kShiftX, D::kRotationX);
    d.edit(D::kScale).at(268, 190, 56, 12);
    kxreftabledialog::ParameterRow(d, 204, u"Y", D::kShiftY, D::kRotationY);
    d.dropList(D::kScaleUnit).at(268, 204, 56, 60);
    kxreftabledialog::ParameterRow(d, 218, u"Z", D::kShiftZ, D::kRotationZ);
    d.dropList(D::kRotationUnit).at(208, 232, 56, 90);
    d.radio(D::kTargetWgs, u"WGS", kxw::tpl::Group | kxw::tpl::TabStop).at(112, 244, 40, 10);
    d.radio(D::kTargetLocal, u"Lokal").at(154, 244, 60, 10);
    d.end();
    d.button(D::kNew, u"&Neu...").at(7, 268, 54, 14);
    d.button(D::kWithTestPoint, u"&Mit Testpunkt...").at(65, 268, 64, 14);
    d.button(D::kReport, u"&Protokoll...").at(133, 268, 54, 14);
    d.label(D::kButtonGap, u"").at(191, 270, 70, 8);
    d.defButton(IDOK, u"OK").at(264, 268, 54, 14);
    d.button(IDCANCEL, u"Abbrechen").at(322, 268, 54, 14);
    r.AddDialog(module, d);
    // Runs with the resource registration, so the decisions find their dialogs before one has been
    // opened.
    KxRefTableDialog::Install();
}

KXW_MAP(KxRefTableDialog, KxDialog)
    .onControlRange(kxm::BN_CLICKED, KxRefTableDialog::kTemporary, KxRefTableDialog::kGlobal,
                    &KxRefTableDialog::OnScopeClicked)
    .onControl(kxm::BN_CLICKED, KxRefTableDialog::kTargetWgs, &KxRefTableDialog::OnTargetClicked)
    .onControl(kxm::BN_CLICKED, KxRefTableDialog::kTargetLocal, &KxRefTableDialog::OnTargetClicked)
    .onControl(kxm::EN_CHANGE, KxRefTableDialog::kShiftX, &KxRefTableDialog::OnParamChanged)
    .onControl(kxm::EN_CHANGE, KxRefTableDialog::kShiftY, &KxRefTableDialog::OnParamChanged)
    .onControl(kxm::EN_CHANGE, KxRefTableDialog::kShiftZ, &KxRefTableDialog::OnParamChanged)
    .onControl(kxm::EN_CHANGE, KxRefTableDialog::kRotationX, &KxRefTableDialog::OnParamChanged)
    .onControl(kxm::EN_CHANGE, KxRefTableDialog::kRotationY, &KxRefTableDialog::OnParamChanged)
    .onControl(kxm::EN_CHANGE, KxRefTableDialog::kRotationZ, &KxRefTableDialog::OnParamChanged)
    .onControl(kxm::EN_CHANGE, KxRefTableDialog::kScale, &KxRefTableDialog::OnParamChanged)
    .onControl(kxm::EN_CHANGE, KxRefTableDialog::kComment, &KxRefTableDialog::OnCommentChanged)
    .onControl(kxm::CBN_SELCHANGE, KxRefTableDialog::kEllipsoid, &KxRefTableDialog::OnEllipsoidChosen)
    .onControl(kxm::CBN_SELCHANGE, KxRefTableDialog::kScaleUnit, &KxRefTableDialog::OnUnitChanged)
    .onControl(kxm::CBN_SELCHANGE, KxRefTableDialog::kRotationUnit, &KxRefTableDialog::OnUnitChanged)
    .onCommand(KxRefTableDialog::kNew, &KxRefTableDialog::OnNew)
    .onCommand(KxRefTableDialog::kWithTestPoint, &KxRefTableDialog::OnWithTestPoint)
    .onCommand(KxRefTableDialog::kReport, &KxRefTableDialog::OnReport)
    .on(kxm::ListClick, &KxRefTableDialog::OnListClick)
    .on(kxm::ListChanged, &KxRefTableDialog::OnListChanged);

// Edits go to the copy, so the table's own systems remain for the comparison in CopyDiffers. As
// the ellipsoids are handed over, code in this class must reach them through m_copy.
KxRefTableDialog::KxRefTableDialog(KxRefSystems& table, const QString& activeName, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_table(table), m_copy(table.CreateCopy()), m_activeName(activeName)
{
    // The copy's systems point into the table's ellipsoids: the copy holds them while the dialog lives.
    m_copy->SetEllipsoids(m_table.ReleaseEllipsoids());
}

KxRefTableDialog::~KxRefTableDialog()
{
    // The rows carry addresses of the copy's data sets as keys, so they are removed before the
    // copy goes.
    if (m_list) m_list->DeleteAllItems();
    // After DetachTable m_copy is null, and the ellipsoids stay with the detached copy.
    if (m_copy) m_table.SetEllipsoids(m_copy->ReleaseEllipsoids());
}

std::unique_ptr<KxRefSystems> KxRefTableDialog::DetachTable()
{
    // Call it once and last: other methods use m_copy without checking it.
    return std::move(m_copy);
}

void KxRefTableDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kTemporary, m_scopeRadio);
    kxw::DDX_Radio(dx, kTargetWgs, m_target);
    kxw::DDX_Text(dx, kComment, m_comment);
}

bool KxRefTableDialog::OnInitDialog()
{
    m_factor = kxreftabledialog::kDefaultFactor;
    // Index 3 is arc seconds with negated rotations.
    m_rotationUnit = 3;
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(QStringLiteral("FACTOR"), &m_factor);
    LoadINI(QStringLiteral("ROTUNIT"), &m_rotationUnit);
    LoadINI(1, kxreftabledialog::Section());
    // The loaded index must name one of the six entries of the unit list, 0 to 5; other values
    // fall back to 3.
    if (m_rotationUnit < 0 || m_rotationUnit > 5) m_rotationUnit = 3;
    AddResizing();
    KxDialog::OnInitDialog();
    if (m_width > 0 && m_height > 0) SetSize(m_width, m_height);
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(unsigned(kList), this, nullptr)) {
        // The handlers and helpers test m_list or depend on a selection, and m_updates is still
        // off on this path.
        m_list.reset();
        return false;
    }
    m_list->SetTitle(kxreftabledialog::kColumns, m_factor);
    for (int column = 0; column < int(std::size(kxreftabledialog::kSortModes)); ++column)
        m_list->SetSortModus(column, kxreftabledialog::kSortModes[column], 1);
    m_list->EnableEdit(kxreftabledialog::kEditMask, nullptr, 2, 1, 0);
    m_list->ShowTooltips(nullptr, 1);
    FillList();
    MarkScopes();
    FillEllipsoids();
    KxRefSysUnitLists::Fill(*this, kScaleUnit, m_scaleUnit, kRotationUnit, m_rotationUnit);
    const KxDataSet* active = m_activeName.isEmpty() ? nullptr : m_copy->GetDataSet(m_activeName, -1);
    // Without an active name, or with one that is not found, the first row is selected.
    SelectRowOf(active);
    // Switched on after the controls are filled and before ShowSelection, which restores the value
    // it finds.
    m_updates = true;
    ShowSelection();
    return true;
}

void KxRefTableDialog::AddResizing()
{
    const int listBand = AddResizingBand(KxSizeBand::Stretching);
    AddResizingCtrl(listBand, kList, KxSizeBand::Stretching);
    const int fieldBand = AddResizingBand(KxSizeBand::Fixed);
    for (const int id : {int(kPropertyGroup), int(kName), int(kEllipsoid), int(kComment), int(kTargetLocal)})
        AddResizingCtrl(fieldBand, unsigned(id), KxSizeBand::Stretching);
    const int buttonBand = AddResizingBand(KxSizeBand::Fixed);
    // The gap label takes up added width, which keeps OK and Cancel at the right edge.
    AddResizingCtrl(buttonBand, kButtonGap, KxSizeBand::Stretching);
}

QString KxRefTableDialog::GetRowText(const KxRefSystem& system)
{
    double shifts[3], rotations[3];
    system.GetShifts(shifts);
    // The list uses fixed units, arc seconds not negated and ppm, whatever the fields show. A
    // change of unit therefore needs no new row texts.
    const double scale = system.GetRotations(rotations, 0, false, false);
    const int uses = KxRefSystems::CountUses(system);
    QStringList parts{system.GetName(), system.GetEllipsoidName()};
    for (const double shift : shifts)
        parts << kxw::Format(QStringLiteral("%.3f"), shift);
    parts << KxRefSystem::FormatScale(scale, 0);
    for (const double rotation : rotations)
        parts << KxRefSystem::FormatRotation(rotation, 0);
    // An unused system gets an empty last cell instead of 0.
    parts << system.GetComment() << (uses ? kxw::Format(QStringLiteral("%d"), uses) : QString());
    return parts.join(u'|');
}

void KxRefTableDialog::FillList()
{
    if (!m_list) return;
    m_list->DeleteAllItems();
    // An argument of 1 starts the walk and 0 continues it. Sets without a system get no row.
    for (KxDataSet* set = m_copy->GetNextDataSet(1, -1); set; set = m_copy->GetNextDataSet(0, -1))
        if (const auto* system = static_cast<const KxRefSystem*>(set->GetData()))
            m_list->InsertItem(m_list->GetItemCount(), GetRowText(*system), reinterpret_cast<std::uint64_t>(set));
    // The rows are new, so the old choice is dropped; handlers that need one do nothing until
    // ShowSelection sets it again.
    m_selection = nullptr;
    // Sorting moves rows, so a row is found later by its key and not by the order of insertion.
    m_list->Sort(kColumnName, 1);
}

void KxRefTableDialog::FillEllipsoids()
{
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kEllipsoid));
    KxEllipsoids* ellipsoids = m_copy->GetEllipsoids();
    if (!combo || !ellipsoids) return;
    combo->ResetContent();
    // No entry is selected here; ShowSelection picks it by comparing ellipsoid addresses.
    for (int i = 0; i < ellipsoids->GetCount(); ++i)
        combo->SetItemData(combo->AddString(ellipsoids->GetAt(i)->GetName()),
                           reinterpret_cast<std::uint64_t>(ellipsoids->GetAt(i)));
}

void KxRefTableDialog::MarkScopes()
{
    // Temporary storage gets no mark. Unlike a hidden radio, a read-only one is just marked here,
    // as ShowSelection enables the radios per system.
    for (const int scope : {3, 2, 1}) {
        const int id = kTemporary + 4 - scope;
        kxw::Wnd* radio = GetDlgItem(id);
        if (!radio || !m_copy->IsDesiredScope(scope)) continue;
        if (!m_copy->CanReadFromScope(scope)) {
            radio->ShowWindow(kxm::SW_HIDE);
            continue;
        }
        // Extends the present caption, so it may run once per window.
        SetTextOf(id,
                  GetTextOf(id) + (m_copy->CanWriteToScope(scope) ? QStringLiteral(" <->") : QStringLiteral(" <--")));
    }
    for (const kxreftabledialog::ScopeRadio& r : kxreftabledialog::kRadiosFromGlobal)
        if (kxw::Wnd* radio = GetDlgItem(r.id); radio && radio->GetWidget())
            radio->GetWidget()->setToolTip(m_copy->GetOriginText(r.scope, -1));
}

int KxRefTableDialog::SelectedRow() const
{
    if (!m_list) return -1;
    // With no row marked the current row counts. With several marked the result is -1, so edits
    // cannot reach one of them by chance.
    int row = -1, count = 0;
    for (int i = 0; i < m_list->GetItemCount(); ++i)
        if (m_list->IsSelected(i)) row = i, ++count;
    if (count == 0) return m_list->GetCurSel();
    return count == 1 ? row : -1;
}

KxRefSystem* KxRefTableDialog::SelectedSystem() const
{
    return m_selection ? static_cast<KxRefSystem*>(m_selection->GetData()) : nullptr;
}

void KxRefTableDialog::SelectRowOf(const KxDataSet* set)
{
    if (!m_list) return;
    const int row = set ? m_list->SeekIndexOfKey(reinterpret_cast<std::uint64_t>(set)) : -1;
    // A set without a row falls back to row 0, or to -1 in an empty list.
    m_list->SetCurSel(row >= 0 ? row : (m_list->GetItemCount() > 0 ? 0 : -1));
}

void KxRefTableDialog::SelectName(const QString& name)
{
    SelectRowOf(m_copy->GetDataSet(name, -1));
    // The fields are loaded explicitly after the row is set.
    ShowSelection();
}

void KxRefTableDialog::SetParamsReadOnly(bool readOnly)
{
    // The remark edit is not among these ids and stays editable for a standard system.
    for (const int id : kxreftabledialog::kParameterIds)
        if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(id))) edit->SetReadOnly(readOnly);
    if (kxw::Wnd* ellipsoid = GetDlgItem(kEllipsoid)) ellipsoid->EnableWindow(!readOnly);
}

void KxRefTableDialog::ShowSelection()
{
    // Saved and restored so that a call from a handler ends with the notices on again and a nested
    // call leaves them off.
    const bool wasOn = m_updates;
    m_updates = false;
    const int row = SelectedRow();
    m_selection = row >= 0 ? reinterpret_cast<KxDataSet*>(m_list->GetKey(row)) : nullptr;
    // Fetches the members first, because UpdateData(false) below writes back the scope, target and
    // remark together and would undo a target radio not yet read.
    UpdateData(true);
    // Stays -1, no radio chosen, without a selection or for a set of scope 0.
    m_scopeRadio = -1;
    if (KxRefSystem* system = SelectedSystem()) {
        if (m_selection->GetScope() > 0) m_scopeRadio = 4 - m_selection->GetScope();
        // One bit per scope that holds a set of this name. A mask of 10 has bits 1 and 3, so
        // Global and Local are enabled and Regional and Temporary are not.
        const int mask = m_copy->GetScopesOfKey(m_selection->GetName());
        for (const kxreftabledialog::ScopeRadio& r : kxreftabledialog::kRadiosFromGlobal)
            if (m_copy->IsDesiredScope(r.scope) && m_copy->CanReadFromScope(r.scope))
                if (kxw::Wnd* radio = GetDlgItem(r.id))
                    radio->EnableWindow((mask & kxreftabledialog::kScopeBits[r.scope]) != 0);
        SetTextOf(kName, system->GetName());
        if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kEllipsoid))) {
            // Cleared first, so an ellipsoid missing from the list shows as no choice instead of
            // the previous system's.
            combo->SetCurSel(-1);
            for (int i = 0; i < combo->GetCount(); ++i)
                if (combo->GetItemData(i) == reinterpret_cast<std::uint64_t>(system->GetEllipsoid()))
                    combo->SetCurSel(i);
        }
        m_comment = m_list->GetItemText(row, kColumnComment);
        ShowParams();
        // The parameters and ellipsoid of a standard system are shown but cannot be changed.
        SetParamsReadOnly(system->IsStandard());
    }
    UpdateData(false);
    m_updates = wasOn;
}

void KxRefTableDialog::ShowParams()
{
    const KxRefSystem* system = SelectedSystem();
    if (!system) return;
    KxDialogFeedback feedback(this);
    kxreftabledialog::TableParams p = kxreftabledialog::TableParamsOf(*system, m_rotationUnit, m_scaleUnit);
    // The system keeps its parameters in one direction. With the target "Lokal" the fields show
    // the inverse, and ApplyParams inverts them again before storing.
    if (m_target == 1) p = kxreftabledialog::TableInverse(p, m_rotationUnit, m_scaleUnit, feedback);
    const bool wasOn = m_updates;
    // Otherwise the first edit written would start OnParamChanged, which would store one new value
    // together with six old ones.
    m_updates = false;
    for (int i = 0; i < 3; ++i) {
        SetTextOf(kxreftabledialog::kParameterIds[i], FormatDouble(p.shifts[i], 3));
        SetTextOf(kxreftabledialog::kParameterIds[3 + i],
                  KxRefSystem::FormatRotation(p.rotations[i], m_rotationUnit % 3));
    }
    SetTextOf(kScale, KxRefSystem::FormatScale(p.scale, m_scaleUnit));
    m_updates = wasOn;
}

void KxRefTableDialog::ApplyParams()
{
    KxRefSystem* system = SelectedSystem();
    if (!system) return;
    kxreftabledialog::TableParams p;
    for (int i = 0; i < 3; ++i) {
        p.shifts[i] = GetDoubleOf(kxreftabledialog::kParameterIds[i]);
        p.rotations[i] = GetDoubleOf(kxreftabledialog::kParameterIds[3 + i]);
    }
    p.scale = GetDoubleOf(kScale);
    // Must mirror ShowParams: without this step the inverse parameters would be stored as the
    // forward ones.
    if (m_target == 1) {
        KxDialogFeedback feedback(this);
        p = kxreftabledialog::TableInverse(p, m_rotationUnit, m_scaleUnit, feedback);
    }
    kxreftabledialog::TableSetParams(*system, p, m_rotationUnit, m_scaleUnit);
}

void KxRefTableDialog::RefreshRow()
{
    const KxRefSystem* system = SelectedSystem();
    const int row = SelectedRow();
    // With notices off, or without exactly one usable row, nothing is compared or marked as
    // modified.
    if (!m_updates || !system || row < 0) return;
    const QStringList parts = GetRowText(*system).split(u'|');
    bool changed = false;
    // Ends at the remark column; the count of uses behind it does not depend on the fields.
    for (int column = 0; column <= kColumnComment && column < parts.size(); ++column) {
        if (m_list->GetItemText(row, column) == parts[column]) continue;
        m_list->SetItemText(row, column, parts[column]);
        changed = true;
    }
    // Set when a cell text differs: typing 1.50 for 1.5 leaves the cell at 1.500 and marks
    // nothing.
    if (changed) m_copy->SetModified(1);
}

void KxRefTableDialog::SyncScopes(const QString& name)
{
    for (KxDataSet* set : m_copy->GetDataSetsOfKey(name))
        if (auto* system = static_cast<KxRefSystem*>(set->GetData());
            system && system->GetScope() >= 1 && system->GetScope() <= 4)
            system->SetScope(set->GetScope());
}

kxw::LRESULT KxRefTableDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    if (m_updates) ShowSelection();
    return 0;
}

kxw::LRESULT KxRefTableDialog::OnListChanged(kxw::WPARAM, kxw::LPARAM)
{
    KxRefSystem* system = SelectedSystem();
    const int row = SelectedRow();
    if (!m_updates || !system || row < 0) return 0;
    // The cell has already been edited in the list, so the row is written anew from the unchanged
    // system before the message appears.
    if (!m_copy->CanWriteToScope(m_selection->GetScope())) {
        const QStringList parts = GetRowText(*system).split(u'|');
        for (int column = 0; column < parts.size(); ++column)
            m_list->SetItemText(row, column, parts[column]);
        QueryBox(kxrefsys::Module(), kTemplateId, kxreftabledialog::kReadOnlyPicture, 0,
                 kxrefsys::Text(kxreftabledialog::kReadOnly), system->GetName());
        return 0;
    }
    const QString cell = m_list->GetItemText(row, kColumnComment);
    // Ends the case where the text was confirmed without a change, so the copy is not marked as
    // modified.
    if (cell == system->GetComment()) return 0;
    system->SetComment(cell);
    // Carries the new remark from the cell into the edit field.
    ShowSelection();
    m_copy->SetModified(1);
    return 0;
}

void KxRefTableDialog::OnScopeClicked()
{
    if (!m_updates || !m_selection) return;
    // Read before UpdateData and the swap, to tell a real change from a click on the current
    // radio.
    const int oldScope = m_selection->GetScope();
    UpdateData(true);
    const int scope = 4 - m_scopeRadio;
    if (scope == oldScope) return;
    const QString name = m_selection->GetName();
    KxDataSet* target = m_copy->GetDataSet(name, scope);
    // Changing the scope copies nothing: it switches to a set of the same name that already exists
    // there.
    if (!target) return;
    m_copy->GetNextDataSet(1, -1);
    // The visible mark moves from the old set to the target, so the list shows the name from its
    // new scope.
    m_selection->SetVisible(0);
    target->SetVisible(1);
    m_copy->SetModified(1);
    FillList();
    // The target is kept in a local because FillList clears m_selection.
    SelectRowOf(target);
    ShowSelection();
}

void KxRefTableDialog::OnTargetClicked()
{
    if (!m_updates) return;
    m_target = GetRadioOf(kTargetWgs) == 1 ? 1 : 0;
    // Reloads the fields so that the parameters appear inverted or direct; the stored system does
    // not change.
    ShowSelection();
}

void KxRefTableDialog::OnParamChanged()
{
    if (!m_updates || !m_selection) return;
    // The system is updated first, as RefreshRow builds the row from it.
    ApplyParams();
    RefreshRow();
}

void KxRefTableDialog::OnCommentChanged()
{
    KxRefSystem* system = SelectedSystem();
    if (!m_updates || !system) return;
    system->SetComment(GetTextOf(kComment));
    RefreshRow();
}

void KxRefTableDialog::OnEllipsoidChosen()
{
    KxRefSystem* system = SelectedSystem();
    const auto* combo = dynamic_cast<const kxw::ComboBox*>(GetDlgItem(kEllipsoid));
    if (!m_updates || !system || !combo || combo->GetCurSel() < 0) return;
    system->SetEllipsoid(reinterpret_cast<KxEllipsoid*>(combo->GetItemData(combo->GetCurSel())));
    RefreshRow();
}

void KxRefTableDialog::OnUnitChanged()
{
    if (!m_updates) return;
    const int scaleUnit = GetIndexOf(kScaleUnit);
    const int rotationUnit = GetIndexOf(kRotationUnit);
    if (scaleUnit == m_scaleUnit && rotationUnit == m_rotationUnit) return;
    // Stores the edits under the old units before the members change, since ApplyParams interprets
    // the numbers by these members.
    if (m_selection) ApplyParams();
    if (scaleUnit >= 0) m_scaleUnit = scaleUnit;
    if (rotationUnit >= 0) m_rotationUnit = rotationUnit;
    // Rewrites the same parameters in the new units; the row stays, as its units are fixed.
    if (m_selection) ShowParams();
}

KxRefSystem* KxRefTableDialog::StartSystem() const
{
    // The caller owns the result. A selected system serves as the pattern through a clone, so the
    // original is not affected; otherwise a new system starts with the first ellipsoid.
    if (const KxRefSystem* selected = SelectedSystem()) return selected->Clone();
    auto* system = new KxRefSystem;
    if (KxEllipsoids* ellipsoids = m_copy->GetEllipsoids(); ellipsoids && ellipsoids->GetCount() > 0)
        system->SetEllipsoid(ellipsoids->GetAt(0));
    return system;
}

QPoint KxRefTableDialog::DialogPositionAt(int buttonId) const
{
    const kxw::Wnd* button = GetDlgItem(buttonId);
    const QWidget* widget = button ? button->GetWidget() : nullptr;
    const QPoint corner = widget ? widget->mapToGlobal(QPoint(0, 0)) : QPoint();
    // 5 to the right of the button's corner and 300 above it; without a widget the offset counts
    // from the origin.
    return corner + QPoint(kxreftabledialog::kNewShiftX, -kxreftabledialog::kNewShiftY);
}

bool KxRefTableDialog::AddSystem(KxRefSystem* system, int scope)
{
    // The caller gives up the system in either case: on success it belongs to the new data set, on
    // failure it is deleted here.
    const QString name = system->GetName();
    system->SetScope(scope);
    KxDataSet set(name, scope, 0, system, m_copy.get());
    if (!m_copy->AddDataSet(&set)) {
        delete system;
        return false;
    }
    return true;
}

void KxRefTableDialog::OnNew()
{
    KxRefSystem* system = StartSystem();
    KxNewRefDialog dialog(*m_copy, *system, 1, DialogPositionAt(kNew), this);
    dialog.SetUnits(m_rotationUnit, m_scaleUnit);
    dialog.SetTarget(m_target);
    if (dialog.DoModal() != IDOK) {
        // A cancelled dialog leaves the system with this method, which must delete it.
        delete system;
        return;
    }
    // Copied beforehand, because AddSystem may delete the system.
    const QString name = system->GetName();
    if (!AddSystem(system, dialog.GetScope())) return;
    SyncScopes(name);
    // The dialog may have added ellipsoids. The list is refilled before SelectName, whose
    // ShowSelection looks for the system's ellipsoid in it.
    FillEllipsoids();
    FillList();
    SelectName(name);
}

void KxRefTableDialog::OnWithTestPoint()
{
    KxRefSystem* system = StartSystem();
    const QPoint position = DialogPositionAt(kWithTestPoint);
    // The wizard works on the copy, so a cancel here or later in this dialog leaves the table's
    // systems as they were.
    KxRefSysDialog dialog(m_copy.get(), system, &position, this);
    dialog.SetUnits(m_rotationUnit, m_scaleUnit);
    if (dialog.DoModal() != IDOK) {
        delete system;
        return;
    }
    const QString name = system->GetName();
    if (!AddSystem(system, dialog.GetScope())) return;
    FillEllipsoids();
    FillList();
    SelectName(name);
}

void KxRefTableDialog::OnReport()
{
    // Reports the copy, so changes not yet saved are included, in the direction of the chosen
    // target.
    KxRefReportDialog dialog(*m_copy, m_target, this);
    dialog.DoModal();
}

bool KxRefTableDialog::EditLocationAt(const QPoint& global)
{
    if (!m_selection) return false;
    for (const kxreftabledialog::ScopeRadio& r : kxreftabledialog::kRadiosFromGlobal) {
        kxw::Wnd* radio = GetDlgItem(r.id);
        QWidget* widget = radio ? radio->GetWidget() : nullptr;
        // Hidden and disabled radios are passed over, so a location can be edited just where the
        // selected name exists.
        if (!widget || !widget->isVisible() || !widget->isEnabled()) continue;
        if (!QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).contains(global)) continue;
        const QString name = m_selection->GetName();
        const auto* inScope = static_cast<const KxRefSystem*>(m_copy->GetData(name, r.scope));
        // Deleting is offered if the scope holds a system of this name and nothing uses it.
        const int allowDelete = inScope && KxRefSystems::CountUses(*inScope) == 0 ? 1 : 0;
        if (m_copy->EditLocation(name, r.scope, global, this, QString(), allowDelete)) {
            // A changed location can move sets between scopes, so scopes, rows and selection are
            // rebuilt from the name saved above.
            SyncScopes(name);
            FillList();
            SelectName(name);
        }
        // The press counts as handled even if the user changed nothing.
        return true;
    }
    return false;
}

bool KxRefTableDialog::PreTranslateMessage(kxw::Msg& msg)
{
    if (msg.message != kxm::WM_RBUTTONDOWN) return KxDialog::PreTranslateMessage(msg);
    // A press that no widget takes travels up through the parents: the repeats carry the same time and point.
    if (msg.time == m_lastPressTime && msg.pt == m_lastPressPoint) return true;
    m_lastPressTime = msg.time;
    m_lastPressPoint = msg.pt;
    // When no radio lies under the pointer the press takes its normal way.
    return EditLocationAt(msg.pt) || KxDialog::PreTranslateMessage(msg);
}

bool KxRefTableDialog::CopyDiffers()
{
    // The flag catches edits made here, IsEqual differences in content; the loop below adds the
    // visible marks, which a scope click changes.
    if (m_copy->GetModified() || !m_copy->IsEqual(m_table, 1)) return true;
    m_copy->GetNextDataSet(1, -1);
    m_table.GetNextDataSet(1, -1);
    for (const auto& [key, set] : m_copy->GetDataSets())
        if (const KxDataSet* mine = m_table.GetDataSet(key.GetName(), key.GetScope());
            !mine || mine->GetVisible() != set.GetVisible())
            return true;
    return false;
}

void KxRefTableDialog::OnOK()
{
    // Taken before the dialog settings are saved, so it rests on the state the user confirmed.
    const bool differs = CopyDiffers();
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    if (m_list) m_factor = m_list->GetFactor();
    // Size, column factor and rotation unit are kept even when the table is unchanged or cannot be
    // written.
    SaveINI(1);
    if (!differs) {
        // Reported as a cancel, so the caller does not replace its table with an equal copy.
        EndDialog(IDCANCEL);
        return;
    }
    // A copy that could not be written stays open (the store has said why): nothing is lost.
    if (!m_copy->SaveData()) return;
    // Runs after a successful save, while the old table and the copy both exist; the caller takes
    // the copy once DoModal has returned.
    KxRefSystems::UpdateDatums(m_table, *m_copy);
    EndDialog(IDOK);
}

void KxRefTableDialog::Install()
{
    // Connects each decision type to the function that opens its dialog, so code that asks for a
    // decision need not know the dialog class.
    KxDecisionDialogs::Install<KxRefTableDecision>(kxreftabledialog::AskRefTableDialog);
    KxDecisionDialogs::Install<KxRefSysSelectDecision>(kxreftabledialog::AskSelRefDialog);
}
