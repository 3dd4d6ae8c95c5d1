/*
 * Lets the user pick one reference system from a table. The ellipsoid drop-down narrows the list,
 * the selected row drives the read-only fields below it, and the two unit boxes change how
 * rotations and scale are written. FillSystems builds the rows and ShowSelected then takes over
 * the selected one, so the callers run them in that order. Row keys are the addresses of the
 * systems, and m_entries runs parallel to the drop-down's entries. OK passes a system with scope
 * -1 to the table, saves the dialog size and closes.
 */
#include "refsys/ui/KxSelRefDialog.h"

#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "refsys/KxEllipsoid.h"
#include "refsys/KxEllipsoids.h"
#include "refsys/KxRefSysTexts.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "refsys/ui/KxRefSysUnitLists.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>

namespace kxselrefdialog
{
using D = KxSelRefDialog;
constexpr unsigned kPicture = 1085;
constexpr unsigned kAllEllipsoids = 23261;
constexpr unsigned kListTitle = 23262;
constexpr unsigned kNoneSelected = 23263;
constexpr unsigned kNoSystemChosen = 23264;
constexpr unsigned kFromOldFile = 23216;

struct SelRefString
{
    unsigned id;
    const char* text;
};
// The texts are read with QString::fromUtf8, so the umlauts survive only if the literals are
// compiled as UTF-8.
const SelRefString kSelRefStrings[] = {
    {kAllEllipsoids, "Alle Ellipsoide"},
    {kListTitle, "Referenzsystem"},
    {kNoneSelected, "Kein Referenzsystem ausgewählt"},
    {kNoSystemChosen, "Es wurde kein Referenzsystem ausgewählt. Unter 'Alle Ellipsoide' erhalten Sie eine Liste aller "
                      "Systeme."},
};

/// The labels of the template.
constexpr int kEllipsoidLabel = 23281;
// Index i belongs to entry i of the rowValues arrays in the template and in AddBands; a new
// property row has to go into all three at the same position.
constexpr int kRowLabels[] = {23282, 23283, 23284, 23285};
constexpr int kHeadLabels[] = {23286, 23287, 23288};
constexpr int kAxisLabels[] = {23289, 23290, 23291};

/// An ellipsoid of the drop-down list with the origin text it shows.
struct SelRefCandidate
{
    const KxEllipsoid* ellipsoid;
    QString origin;
};

// The address itself is the row key and SelectedRowSystem casts it back, so a system must stay
// alive and in place for as long as its row exists.
std::uint64_t KeyOf(const KxRefSystem* system)
{
    return reinterpret_cast<std::uint64_t>(system);
}

/// The parameter row of one axis: the label, the shift and the rotation.
void ParameterRow(kxw::Dlg& d, int y, int axis, int shift, int rotation)
{
    const char16_t* names[] = {u"X", u"Y", u"Z"};
    // The label sits 2 units below the top of the edits to line up with their text: the X row at y
    // = 162 puts it at 164.
    d.label(kAxisLabels[axis], names[axis]).at(10, y + 2, 40, 8);
    d.edit(shift).at(52, y, 48, 12);
    d.edit(rotation).at(104, y, 48, 12);
}
} // namespace kxselrefdialog

KXW_REGISTER_RESOURCES(KxSelRefDialog)
{
    using D = KxSelRefDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxselrefdialog::SelRefString& s : kxselrefdialog::kSelRefStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
    kxw::Dlg d(int(D::kTemplateId), u"Referenzsystem (Datum) auswählen");
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.font(u"Microsoft Sans Serif", 8).size(222, 236);
    d.label(kxselrefdialog::kEllipsoidLabel, u"&Ellipsoid").at(7, 9, 40, 8);
    d.dropList(D::kEllipsoids).at(50, 7, 165, 120);
    d.label(D::kListLabel, u"&Referenz- system").at(7, 26, 40, 16);
    // Keeps id and place for the KxListCtrl that OnInitDialog creates under the same id. The hint
    // that follows covers the same rectangle and starts hidden; FillSystems shows one of the two.
    d.placeholder(D::kList, kxw::Kind::ListView).at(50, 24, 165, 70);
    d.label(D::kHint,
            u"Zu dem gewählten Ellipsoid gibt es kein Referenzsystem.\n\nHinweis: Ein neues Referenzsystem "
            u"kann über den Menübefehl 'Transformation / Referenzsysteme' eingegeben werden.",
            kxw::tpl::Hidden)
        .at(50, 24, 165, 70);
    d.group(D::kGroup, u"Ausgewählt").at(4, 98, 214, 112).end();
    const char16_t* rowLabels[] = {u"Name", u"Ellipsoid", u"Bemerkung", u"Speicherort"};
    const int rowValues[] = {D::kName, D::kEllipsoid, D::kComment, D::kScope};
    for (int i = 0; i < 4; ++i) {
        // Rows are 10 units apart, from y = 110 for the name to 140 for the storage place, which
        // leaves room for the column heads at 152.
        d.label(kxselrefdialog::kRowLabels[i], rowLabels[i]).at(10, 110 + 10 * i, 40, 8);
        d.label(rowValues[i], QString()).at(52, 110 + 10 * i, 160, 8);
    }
    d.label(kxselrefdialog::kHeadLabels[0], u"Translation").at(52, 152, 48, 8);
    d.label(kxselrefdialog::kHeadLabels[1], u"Rotation").at(104, 152, 48, 8);
    d.label(kxselrefdialog::kHeadLabels[2], u"Maßstab").at(156, 152, 56, 8);
    kxselrefdialog::ParameterRow(d, 162, 0, D::kShiftX, D::kRotationX);
    d.edit(D::kScale).at(156, 162, 56, 12);
    kxselrefdialog::ParameterRow(d, 176, 1, D::kShiftY, D::kRotationY);
    d.dropList(D::kScaleUnit).at(156, 176, 56, 60);
    kxselrefdialog::ParameterRow(d, 190, 2, D::kShiftZ, D::kRotationZ);
    d.dropList(D::kRotationUnit).at(156, 190, 56, 90);
    d.defButton(IDOK, u"OK").at(110, 216, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(164, 216, 50, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxSelRefDialog, KxDialog)
    .onControl(kxm::CBN_SELENDOK, KxSelRefDialog::kEllipsoids, &KxSelRefDialog::OnEllipsoidChosen)
    .onControl(kxm::CBN_SELENDOK, KxSelRefDialog::kScaleUnit, &KxSelRefDialog::OnUnitChosen)
    .onControl(kxm::CBN_SELENDOK, KxSelRefDialog::kRotationUnit, &KxSelRefDialog::OnUnitChosen)
    .on(kxm::ListClick, &KxSelRefDialog::OnListClick);

KxSelRefDialog::KxSelRefDialog(KxRefSystems& table, KxRefSystem* system, std::optional<QPoint> position,
                               kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_table(table), m_system(system), m_position(position)
{}

// The list is null if OnInitDialog did not run or could not create it.
KxSelRefDialog::~KxSelRefDialog()
{
    if (m_list) m_list->DeleteAllItems();
}

bool KxSelRefDialog::OnInitDialog()
{
    if (m_position) SetTopLeft(m_position->x(), m_position->y(), nullptr);
    LoadINI(QStringLiteral("ROTUNIT"), &m_rotationUnit);
    LoadINI(1, QStringLiteral("RefSystemsTable"));
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(1, QStringLiteral("SelRefDialog"));
    // Stands after the loading, since a stored value may lie outside the unit list. ShowParameters
    // splits the number with % 3 and > 2 and counts on 0 to 5.
    if (m_rotationUnit < 0 || m_rotationUnit > 5) m_rotationUnit = 3;
    // The bands are set up before the base class initialises the dialog. The list control does not
    // exist yet, so its band is remembered and the control is attached through SetResizingCtrl
    // once created.
    const int listBand = AddBands();
    KxDialog::OnInitDialog();
    // Without a stored width and height above 0 the dialog keeps the size of its template.
    if (m_width > 0 && m_height > 0) SetSize(m_width, m_height);
    KxRefSysUnitLists::Fill(*this, kScaleUnit, m_scaleUnit, kRotationUnit, m_rotationUnit);
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(unsigned(kList), this, nullptr)) {
        // A null m_list is what FillSystems, SelectedRowSystem and the destructor test for, so a
        // control that failed to create must not stay in the member.
        m_list.reset();
        return false;
    }
    SetResizingCtrl(listBand, kList, m_list.get());
    m_list->SetTitle(kxrefsys::Text(kxselrefdialog::kListTitle), 1.0);
    m_list->SetSortModus(0, 2, 1);
    m_list->ShowTooltips(nullptr, 1);
    // Loading comes first because both fill methods read the table. FillEllipsoids precedes
    // FillSystems, which takes its filter from the drop-down's selection and m_entries.
    m_table.Load();
    FillEllipsoids();
    FillSystems();
    for (const int id :
         {int(kShiftX), int(kShiftY), int(kShiftZ), int(kRotationX), int(kRotationY), int(kRotationZ), int(kScale)})
        if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(id))) edit->SetReadOnly(true);
    // Replaces the first row, which FillSystems has selected, by the system passed in, or by no
    // selection if there was none. It must run before ShowSelected, which would otherwise
    // overwrite m_system with the first row's system. The search goes by address, so an equal copy
    // of a system is not found.
    m_list->SetCurSel(m_system ? m_list->SeekIndexOfKey(kxselrefdialog::KeyOf(m_system)) : -1);
    ShowSelected();
    m_list->SetFocus();
    // False follows the Windows convention for a dialog that has set the focus itself; true would
    // let the dialog manager move it to the first control.
    return false;
}

// Describes the layout from top to bottom for resizing. Only the list's band stretches in height,
// so extra height goes to the list, while the stretching controls inside the fixed bands take up
// extra width. Returns the list's band for OnInitDialog.
int KxSelRefDialog::AddBands()
{
    using B = KxSizeBand;
    const int ellipsoidBand = AddResizingBand(B::Fixed);
    AddResizingCtrl(ellipsoidBand, kxselrefdialog::kEllipsoidLabel, B::Fixed);
    AddResizingCtrl(ellipsoidBand, kEllipsoids, B::Stretching);
    const int listBand = AddResizingBand(B::Stretching);
    AddResizingCtrl(listBand, kListLabel, B::Fixed);
    AddResizingCtrl(listBand, kHint, B::Fixed);
    AddResizingCtrl(listBand, kList, B::Stretching);
    AddResizingCtrl(AddResizingBand(B::Fixed), kGroup, B::Stretching);
    const int rowValues[] = {kName, kEllipsoid, kComment, kScope};
    for (int i = 0; i < 4; ++i) {
        const int row = AddResizingBand(B::Fixed);
        AddResizingCtrl(row, kxselrefdialog::kRowLabels[i], B::Fixed);
        AddResizingCtrl(row, rowValues[i], B::Stretching);
    }
    const int head = AddResizingBand(B::Fixed);
    AddResizingCtrl(head, kxselrefdialog::kHeadLabels[0], B::Fixed);
    AddResizingCtrl(head, kxselrefdialog::kHeadLabels[1], B::Fixed);
    AddResizingCtrl(head, kxselrefdialog::kHeadLabels[2], B::Stretching);
    const int axisShifts[] = {kShiftX, kShiftY, kShiftZ};
    const int axisRotations[] = {kRotationX, kRotationY, kRotationZ};
    // The third column holds a different control in each axis row: the scale beside X, its unit
    // beside Y and the rotation unit beside Z.
    const int scaleColumn[] = {kScale, kScaleUnit, kRotationUnit};
    for (int axis = 0; axis < 3; ++axis) {
        const int row = AddResizingBand(B::Fixed);
        AddResizingCtrl(row, kxselrefdialog::kAxisLabels[axis], B::Fixed);
        AddResizingCtrl(row, axisShifts[axis], B::Fixed);
        AddResizingCtrl(row, axisRotations[axis], B::Fixed);
        AddResizingCtrl(row, scaleColumn[axis], B::Stretching);
    }
    const int buttons = AddResizingBand(B::Fixed);
    AddResizingCtrl(buttons, IDOK, B::Fixed);
    AddResizingCtrl(buttons, IDCANCEL, B::Fixed);
    return listBand;
}

void KxSelRefDialog::FillEllipsoids()
{
    std::vector<kxselrefdialog::SelRefCandidate> candidates;
    KxEllipsoids* ellipsoids = m_table.GetEllipsoids();
    if (ellipsoids) {
        for (int i = 0; i < ellipsoids->GetCount(); ++i)
            candidates.push_back({ellipsoids->GetAt(i), ellipsoids->GetAt(i)->GetOriginText()});
        // Ellipsoids from the file list join only if the table has no match for them, so a matched
        // one is not offered twice.
        for (int i = 0; i < ellipsoids->GetFileCount(); ++i)
            if (!ellipsoids->FindMatch(ellipsoids->GetFileAt(i)))
                candidates.push_back({ellipsoids->GetFileAt(i), kxrefsys::Text(kxselrefdialog::kFromOldFile)});
    }
    // Being stable, the sort keeps equally named ellipsoids in the order they were collected,
    // table before file. Case counts: "WGS" comes before "bessel".
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.ellipsoid->GetName(), b.ellipsoid->GetName(), Qt::CaseSensitive) < 0;
    });
    // Names are padded to the longest one: with a longest name of 10 characters, one of 6 gets 4
    // blanks before the " - ".
    qsizetype width = 0;
    for (const auto& candidate : candidates)
        width = std::max(width, candidate.ellipsoid->GetName().size());
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kEllipsoids));
    if (!combo) return;
    combo->ResetContent();
    m_entries.clear();
    // Entry 0 stands for all ellipsoids and means no filter. Each further push_back is paired with
    // an AddString, since FillSystems uses the drop-down's index directly in m_entries.
    m_entries.push_back(nullptr);
    combo->AddString(kxrefsys::Text(kxselrefdialog::kAllEllipsoids));
    for (const auto& candidate : candidates) {
        m_entries.push_back(candidate.ellipsoid);
        combo->AddString(candidate.ellipsoid->GetName().leftJustified(width) + QStringLiteral(" - ") +
                         candidate.origin);
    }
    combo->SetCurSel(0);
}

// Rebuilds the rows for the chosen ellipsoid and selects the first, but leaves the property fields
// alone; the caller follows up with ShowSelected.
void KxSelRefDialog::FillSystems()
{
    if (!m_list) return;
    m_list->DeleteAllItems();
    const int entry = GetIndexOf(kEllipsoids);
    const KxEllipsoid* filter = entry > 0 && entry < int(m_entries.size()) ? m_entries[size_t(entry)] : nullptr;
    // The table itself keeps the position of this walk (1 starts it, 0 goes on), so the sets are
    // collected first and the GetDataSet lookups do not fall in the middle of it.
    std::vector<KxDataSet*> visible;
    for (KxDataSet* set = m_table.GetNextDataSet(1, -1); set; set = m_table.GetNextDataSet(0, -1))
        visible.push_back(set);
    for (KxDataSet* set : visible) {
        bool stored = false;
        // One visible name can give several rows: stored in scopes 3 and 1, it adds both systems.
        // A set found in none of the four scopes is added itself below.
        for (const int scope : {4, 3, 2, 1}) {
            KxDataSet* inScope = m_table.GetDataSet(set->GetName(), scope);
            if (!inScope) continue;
            stored = true;
            AddRow(static_cast<KxRefSystem*>(inScope->GetData()), filter);
        }
        if (!stored) AddRow(static_cast<KxRefSystem*>(set->GetData()), filter);
    }
    // Old systems get a row only where the table has no best match for them.
    for (int i = 0; i < m_table.GetOldCount(); ++i)
        if (!m_table.FindBestMatch(m_table.GetOldAt(i))) AddRow(m_table.GetOldAt(i), filter);
    m_list->Sort(0, 1);
    const bool rows = m_list->GetItemCount() > 0;
    // SelectedRowSystem relies on this flag, so it has to be renewed whenever the list is
    // refilled.
    m_hasRows = rows;
    m_list->ShowWindow(rows ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (kxw::Wnd* hint = GetDlgItem(kHint)) hint->ShowWindow(rows ? kxm::SW_HIDE : kxm::SW_SHOW);
    if (rows) m_list->SetCurSel(0);
}

void KxSelRefDialog::AddRow(KxRefSystem* system, const KxEllipsoid* filter)
{
    // The filter compares addresses, not values: a system passes only if it refers to the very
    // ellipsoid object held in m_entries.
    if (!system || (filter && system->GetEllipsoid() != filter)) return;
    m_list->InsertItem(m_list->GetItemCount(), system->GetName(), kxselrefdialog::KeyOf(system));
}

KxRefSystem* KxSelRefDialog::SelectedRowSystem() const
{
    if (!m_list || !m_hasRows) return nullptr;
    const int row = m_list->GetCurSel();
    return row < 0 ? nullptr : reinterpret_cast<KxRefSystem*>(m_list->GetKey(row));
}

// Without a selection the fields are emptied and m_system keeps its last value. Otherwise m_system
// follows the selected row at once, before OK is pressed.
void KxSelRefDialog::ShowSelected()
{
    KxRefSystem* system = SelectedRowSystem();
    if (!system) {
        SetTextOf(kName, kxrefsys::Text(kxselrefdialog::kNoneSelected));
        for (const int id : {int(kEllipsoid), int(kComment), int(kScope), int(kShiftX), int(kShiftY), int(kShiftZ),
                             int(kRotationX), int(kRotationY), int(kRotationZ), int(kScale)})
            SetTextOf(id, QString());
        return;
    }
    m_system = system;
    SetTextOf(kName, system->GetName());
    SetTextOf(kEllipsoid, system->GetEllipsoidName());
    SetTextOf(kComment, system->GetComment());
    SetTextOf(kScope, system->GetScopeText());
    ShowParameters(*system);
}

void KxSelRefDialog::ShowParameters(const KxRefSystem& system)
{
    double shifts[3], rotations[3];
    system.GetShifts(shifts);
    // The list index carries two things: index % 3 is the unit and an index above 2 sets a flag.
    // Index 4 gives unit 1 with the flag set, index 1 the same unit without it. GetRotations fills
    // the rotations and returns the scale.
    const int unit = m_rotationUnit % 3;
    const double scale = system.GetRotations(rotations, unit, m_rotationUnit > 2, m_scaleUnit == 1);
    const int shiftIds[] = {kShiftX, kShiftY, kShiftZ};
    const int rotationIds[] = {kRotationX, kRotationY, kRotationZ};
    for (int i = 0; i < 3; ++i) {
        SetTextOf(shiftIds[i], FormatDouble(shifts[i], 3));
        SetTextOf(rotationIds[i], KxRefSystem::FormatRotation(rotations[i], unit));
    }
    SetTextOf(kScale, KxRefSystem::FormatScale(scale, m_scaleUnit));
}

void KxSelRefDialog::OnEllipsoidChosen()
{
    FillSystems();
    ShowSelected();
}

void KxSelRefDialog::OnUnitChosen()
{
    const int scaleUnit = GetIndexOf(kScaleUnit);
    const int rotationUnit = GetIndexOf(kRotationUnit);
    // Choosing the same entries again changes nothing. A negative index, meaning no entry, leaves
    // the unit concerned as it was.
    if (scaleUnit == m_scaleUnit && rotationUnit == m_rotationUnit) return;
    if (scaleUnit >= 0) m_scaleUnit = scaleUnit;
    if (rotationUnit >= 0) m_rotationUnit = rotationUnit;
    ShowSelected();
}

kxw::LRESULT KxSelRefDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    ShowSelected();
    return 0;
}

void KxSelRefDialog::OnOK()
{
    KxRefSystem* system = SelectedRowSystem();
    // With no row selected, for instance when the filter leaves the list empty, a message appears
    // and the dialog stays open.
    if (!system) {
        QueryBox(kxrefsys::Module(), kTemplateId, kxselrefdialog::kPicture, 0,
                 kxrefsys::Text(kxselrefdialog::kNoSystemChosen));
        return;
    }
    m_system = system;
    // Other scopes skip this step. With scope -1 the number decides: 12 leads to GetOldSystem(12),
    // 0 to Adopt.
    if (system->GetScope() == -1) {
        if (system->GetNumber() > 0)
            m_table.GetOldSystem(system->GetNumber());
        else
            m_table.Adopt(system);
    }
    // The size must be in m_width and m_height before SaveINI; these are the members OnInitDialog
    // names for WIDTH and HEIGHT.
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
    EndDialog(IDOK);
}
