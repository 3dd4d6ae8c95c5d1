// KxProfExpoEWAWIDialog: the EWAWI+ export dialog, and the registration of its file type.

#include "profile/formats/ui/KxProfExpoEWAWIDialog.h"

#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWaitCursor.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfEwawiFile.h"
#include "profile/formats/KxProfExchange.h"
#include "utilities/KxFeedback.h"

namespace kxprofexpoewawidialog
{
// Keys under which the choices are kept. OnInitDialog ties each one to a member, and OnOK stores
// them after a successful export, so a renamed key loses the user's saved value.
const QString kSection = QStringLiteral("ProfExpoEWAWIDialog");
const QString kKeyWater = QStringLiteral("WATERID");
const QString kKeyDate = QStringLiteral("ATTDATE");
const QString kKeyType = QStringLiteral("ATTPRFTYPE");
const QString kKeyNote = QStringLiteral("ATTNOTE");
const QString kKeyImages = QStringLiteral("ATTIMAGES");
const QString kKeyMask = QStringLiteral("PTMASK");

// Entry point registered for this format. The caller's feedback is set before DoModal, so that
// messages raised while the dialog runs go to the caller. The result is 1 only when the dialog
// ended with IDOK, which OnOK gives only after the export reported success; cancelling gives 0.
int Save(KxProfilesFacade& profiles, const QString& path, int openMode, KxFeedback& feedback)
{
    KxProfExpoEWAWIDialog dialog(profiles, path, openMode);
    dialog.SetFeedback(&feedback);
    return dialog.DoModal() == IDOK ? 1 : 0;
}

// Gives null both for a null project and for a facade that is not a KxProfilesFacade, so callers
// have to test the result before using it.
KxProfilesFacade* ProfilesOf(KxProject* project)
{
    return project ? dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles)) : nullptr;
}

// Stops at the first cross section found. The loop condition tests the facade first, so a project
// without one counts as having no cross sections.
bool HasCrossSections(KxProject* project)
{
    const KxProfilesFacade* profiles = ProfilesOf(project);
    for (std::int64_t k = 0; profiles && k < profiles->GetCount(); ++k) {
        if (profiles->GetProfile(k)->GetType() == KxProfile::kCrossSection) return true;
    }
    return false;
}

int MaxAttributes()
{
    // The lower limit of 1 keeps the range "1 to most" in DoDataExchange from being empty when the
    // setting is 0 or negative.
    return std::max(1, KxCoreServices::Get().GetSetting(KxCoreServices::kMaxAtt));
}
} // namespace kxprofexpoewawidialog

KXW_REGISTER_RESOURCES(KxProfExpoEWAWIDialog)
{
    using namespace kxw::tpl;
    using D = KxProfExpoEWAWIDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Profile in EWAWI+ speichern");
    d.font(u"Microsoft Sans Serif", 8).size(280, 236);
    d.label(17086, u"EWAWI+ Datei").at(7, 9, 50, 8);
    d.edit(D::kPathText, u"", Style(kxw::ws::EsReadOnly)).at(60, 7, 213, 12);
    d.group(17110, u"Profildaten").at(7, 24, 266, 118);
    d.placeholder(D::kProjectList, kxw::Kind::ListView).at(14, 36, 130, 98);
    d.label(17111, u"Gewässerkennzahl").at(150, 38, 60, 8);
    d.edit(D::kWaterId, u"", TabStop).at(212, 36, 54, 12);
    d.label(17113, u"In Attribut").at(150, 56, 80, 8);
    d.label(17114, u"Aufnahmedatum").at(150, 70, 60, 8);
    d.edit(D::kAttDate, u"", TabStop).at(212, 68, 30, 12);
    d.label(17116, u"Profilart").at(150, 86, 60, 8);
    d.edit(D::kAttType, u"", TabStop).at(212, 84, 30, 12);
    d.label(17118, u"Bemerkung").at(150, 102, 60, 8);
    d.edit(D::kAttNote, u"", TabStop).at(212, 100, 30, 12);
    d.label(17120, u"Bildnamen").at(150, 118, 60, 8);
    d.edit(D::kAttImages, u"", TabStop).at(212, 116, 30, 12);
    d.end();
    d.group(17122, u"Einzelpunkte und Längsstrukturen").at(7, 146, 266, 64);
    d.label(17123, u"Aus Projekt").at(14, 160, 80, 8);
    d.dropList(D::kPointProject, TabStop).at(100, 158, 166, 100);
    d.label(17125, u"Maske für Einzelpunkte").at(14, 176, 80, 8);
    d.edit(D::kMask, u"", TabStop).at(100, 174, 80, 12);
    d.label(17002, u"Kilometrierung von Achse").at(14, 192, 80, 8);
    d.dropList(D::kAxisList, TabStop).at(100, 190, 166, 100);
    d.end();
    d.defButton(IDOK, u"OK").at(172, 216, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(223, 216, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, D::kListTitles, QStringLiteral("Projekt       |Horizont"));
    r.AddString(module, D::kListPrompts, QStringLiteral("|Horizontkennung"));
    // Ties the format code to Save in the same step that registers the dialog's resources, so the
    // format needs no separate set-up call.
    KxProfExchange::RegisterFormat(KxProfExchange::kCodeEwawi, {}, &kxprofexpoewawidialog::Save);
}

// Only the project choice needs a handler, because the axis list depends on it. The other controls
// are read when OK is pressed.
KXW_MAP(KxProfExpoEWAWIDialog, KxDialog)
    .onControl(kxm::CBN_SELENDOK, KxProfExpoEWAWIDialog::kPointProject, &KxProfExpoEWAWIDialog::OnProjectChanged);

KxProfExpoEWAWIDialog::KxProfExpoEWAWIDialog(KxProfilesFacade& profiles, const QString& path, int openMode,
                                             kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_profiles(profiles), m_path(path), m_openMode(openMode)
{
    // The writer's own defaults replace the initial values from the class definition, so a first
    // run without stored settings offers what the writer would use by itself.
    const KxProfEwawiFile::Settings defaults;
    m_waterId = defaults.waterId;
    m_attDate = defaults.attDate;
    m_attType = defaults.attType;
    m_attNote = defaults.attNote;
    m_attImages = defaults.attImages;
    m_mask = defaults.mask;
}

KxProfExpoEWAWIDialog::~KxProfExpoEWAWIDialog() = default;

bool KxProfExpoEWAWIDialog::OnInitDialog()
{
    using namespace kxprofexpoewawidialog;
    // Each key is tied to its member before the call that names the section. SaveINI(1) in OnOK
    // names no keys and relies on these ties. All of this comes before the base OnInitDialog, so
    // the controls start with the stored values.
    LoadINI(kKeyWater, &m_waterId);
    LoadINI(kKeyDate, &m_attDate);
    LoadINI(kKeyType, &m_attType);
    LoadINI(kKeyNote, &m_attNote);
    LoadINI(kKeyImages, &m_attImages);
    LoadINI(kKeyMask, &m_mask);
    LoadINI(1, kSection);
    const bool result = KxDialog::OnInitDialog();
    // The path is set by hand because DoDataExchange does not carry it; the field is read-only and
    // m_path stays as given.
    SetTextOf(kPathText, m_path);
    // Both the project list and the point-project box store positions in this vector, so it must
    // not be reordered or shortened while the dialog is open.
    m_projects = KxProject::GetOpenProjects();
    // With no open project, the one behind the given profiles is the sole candidate. If that is
    // null too, the vector stays empty and both fill methods add nothing.
    if (m_projects.empty() && m_profiles.GetCoorBase()) m_projects.push_back(m_profiles.GetCoorBase());
    FillProjects();
    FillPointProjects();
    return result;
}

void KxProfExpoEWAWIDialog::FillProjects()
{
    m_pList = std::make_unique<KxListCtrl>();
    // When the control can't be created, the pointer goes back to null, which TakeHorizons tests
    // before it reads rows.
    if (!m_pList->Create(static_cast<unsigned>(kProjectList), this, nullptr)) {
        m_pList.reset();
        return;
    }
    m_pList->SetTitle(kListTitles, 1.0);
    m_pList->SetSortModus(0, 1, 1);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(1, 0);
    m_pList->EnableEdit(kListPrompts, nullptr, 2, 1, 0);
    int proposed = 0;
    for (std::size_t k = 0; k < m_projects.size(); ++k) {
        // Skipped projects make row numbers differ from positions in m_projects, so the position
        // is stored as the row's key. If the second of three projects has no cross sections, rows
        // 0 and 1 carry the keys 0 and 2.
        if (!kxprofexpoewawidialog::HasCrossSections(m_projects[k])) continue;
        // The bar separates the two columns. The counter moves on only for listed projects and is
        // padded to two digits, so the proposals run 00, 01, 02 without gaps even where projects
        // were skipped.
        const QString text = QStringLiteral("%1|%2").arg(m_projects[k]->GetName(0)).arg(proposed++, 2, 10, QChar(u'0'));
        m_pList->InsertItem(m_pList->GetItemCount(), text, static_cast<std::uint64_t>(k), 1);
    }
}

void KxProfExpoEWAWIDialog::Enable(int id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

// Offers the projects that contain points, whether or not they have cross sections, so this
// selection can differ from the horizon list.
void KxProfExpoEWAWIDialog::FillPointProjects()
{
    auto* list = GetDlgItemAs<kxw::ComboBox>(kPointProject);
    if (!list) return;
    list->ResetContent();
    for (std::size_t k = 0; k < m_projects.size(); ++k) {
        if (m_projects[k]->GetPointCount() <= 0) continue;
        const int item = list->AddString(m_projects[k]->GetName(0));
        // The item data holds the position in m_projects, since projects without points are left
        // out and the box index alone would not lead back to the right project.
        list->SetItemData(item, static_cast<std::int64_t>(k));
    }
    // The mask and the axis make sense only with a point project, so the three controls are
    // switched together. When none is offered they stay disabled and OnOK passes a null project
    // and a null axis.
    const bool any = list->GetCount() > 0;
    for (const int id : {kPointProject, kMask, kAxisList})
        Enable(id, any);
    if (!any) return;
    list->SetCurSel(0);
    // Called directly so that the axis list matches the preselected first project before the user
    // touches the box.
    OnProjectChanged();
}

// Rebuilds the axis list for the selected project. It is emptied first, so no axis of the previous
// project can remain. Without a selection the project is null, which makes the facade and the axes
// null as well, and the list ends up empty and disabled.
void KxProfExpoEWAWIDialog::OnProjectChanged()
{
    const auto* projects = GetDlgItemAs<kxw::ComboBox>(kPointProject);
    auto* axes = GetDlgItemAs<kxw::ComboBox>(kAxisList);
    if (!projects || !axes) return;
    axes->ResetContent();
    const int selected = projects->GetCurSel();
    KxProject* project =
        selected >= 0 ? m_projects[static_cast<std::size_t>(projects->GetItemData(selected))] : nullptr;
    const KxProfilesFacade* profiles = kxprofexpoewawidialog::ProfilesOf(project);
    const KxAxes* list = profiles ? profiles->GetAxes() : nullptr;
    for (std::int64_t k = 0; list && k < list->GetCount(); ++k) {
        // Trimming affects the display only. The item data keeps the index, from which OnOK
        // fetches the untrimmed name for the lookup.
        const int item = axes->AddString(list->GetName(k).trimmed());
        axes->SetItemData(item, k);
    }
    const bool any = axes->GetCount() > 0;
    if (any) axes->SetCurSel(0);
    Enable(kAxisList, any);
}

// Moves the entries between controls and members in both directions. Each range check stands
// directly after the transfer of its own field, so it tests the value just read. With a limit of
// 20, the entries 1 and 20 pass, while 0 and 21 are refused and OnOK stops at UpdateData.
void KxProfExpoEWAWIDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    const int most = kxprofexpoewawidialog::MaxAttributes();
    kxw::DDX_Text(dx, kWaterId, m_waterId);
    kxw::DDX_Text(dx, kAttDate, m_attDate);
    kxw::DDV_MinMaxInt(dx, m_attDate, 1, most);
    kxw::DDX_Text(dx, kAttType, m_attType);
    kxw::DDV_MinMaxInt(dx, m_attType, 1, most);
    kxw::DDX_Text(dx, kAttNote, m_attNote);
    kxw::DDV_MinMaxInt(dx, m_attNote, 1, most);
    kxw::DDX_Text(dx, kAttImages, m_attImages);
    kxw::DDV_MinMaxInt(dx, m_attImages, 1, most);
    kxw::DDX_Text(dx, kMask, m_mask);
}

// Collects the checked rows, then looks for a horizon used twice. The vectors identifiers, rows
// and horizons grow together, so one position means the same entry in all three. On failure
// horizons may be partly filled, and the caller must not use it.
bool KxProfExpoEWAWIDialog::TakeHorizons(std::vector<std::pair<int, KxProject*>>& horizons)
{
    // This object serves only to report messages through the dialog's feedback; nothing is
    // exported with it.
    KxProfEwawiFile checks(*m_pFeedback);
    std::vector<int> identifiers;
    std::vector<int> rows;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->GetCheck(row)) continue;
        KxProject* project = m_projects[static_cast<std::size_t>(m_pList->GetKey(row))];
        const int identifier = KxProfEwawiFile::ReadHorizon(m_pList->GetItemText(row, 1));
        // A negative number means that the text is no valid horizon. The row is selected so that
        // the user can correct it in place.
        if (identifier < 0) {
            checks.ReportBadHorizon(project->GetName(0));
            m_pList->SetFocus(row);
            m_pList->SetCurSel(row);
            return false;
        }
        identifiers.push_back(identifier);
        rows.push_back(row);
        horizons.emplace_back(identifier, project);
    }
    // The answer is a position among the checked rows, not a list row. If rows 0, 2 and 3 are
    // checked, an answer of 2 leads through rows[2] to list row 3.
    const int repeated = KxProfEwawiFile::RepeatedHorizon(identifiers);
    if (repeated < 0) return true;
    checks.ReportRepeatedHorizon();
    m_pList->SetFocus(rows[static_cast<std::size_t>(repeated)]);
    m_pList->SetCurSel(rows[static_cast<std::size_t>(repeated)]);
    return false;
}

bool KxProfExpoEWAWIDialog::CheckColumns()
{
    KxProfEwawiFile checks(*m_pFeedback);
    // A code made up of blanks counts as missing, but the text is tested on a trimmed copy and
    // m_waterId itself is kept as typed.
    if (m_waterId.trimmed().isEmpty()) {
        checks.ReportNoWater();
        if (kxw::Wnd* edit = GetDlgItem(kWaterId)) GotoDlgCtrl(edit);
        return false;
    }
    const int repeated = KxProfEwawiFile::RepeatedColumn({m_attDate, m_attType, m_attNote, m_attImages});
    if (repeated < 0) return true;
    checks.ReportRepeatedColumn();
    // This order must match the order of the values passed to RepeatedColumn, because its answer
    // indexes the array: 2 puts the focus on the remark field. Reordering one list alone would
    // send the user to the wrong field.
    const int ids[] = {kAttDate, kAttType, kAttNote, kAttImages};
    if (kxw::Wnd* edit = GetDlgItem(ids[repeated])) GotoDlgCtrl(edit);
    return false;
}

void KxProfExpoEWAWIDialog::OnOK()
{
    if (!UpdateData(true)) return;
    std::vector<std::pair<int, KxProject*>> checked;
    // The horizons are checked first, and the columns only if those pass, so the user sees one
    // message at a time. Nothing has been written when either check fails.
    if (!TakeHorizons(checked) || !CheckColumns()) return;
    KxProfEwawiFile::Horizons horizons(checked.begin(), checked.end());
    KxProfEwawiFile file(*m_pFeedback);
    KxProfEwawiFile::Settings settings;
    settings.waterId = m_waterId;
    settings.attDate = m_attDate;
    settings.attType = m_attType;
    settings.attNote = m_attNote;
    settings.attImages = m_attImages;
    settings.mask = m_mask;
    file.SetSettings(settings);
    // Both stay null when no point project is selected; the export is still called then, with the
    // horizons alone.
    KxProject* pointProject = nullptr;
    const KxAxis* axis = nullptr;
    const auto* projects = GetDlgItemAs<kxw::ComboBox>(kPointProject);
    if (projects && projects->GetCount() > 0 && projects->GetCurSel() >= 0) {
        pointProject = m_projects[static_cast<std::size_t>(projects->GetItemData(projects->GetCurSel()))];
        const auto* axes = GetDlgItemAs<kxw::ComboBox>(kAxisList);
        const KxProfilesFacade* profiles = kxprofexpoewawidialog::ProfilesOf(pointProject);
        const KxAxes* list = profiles ? profiles->GetAxes() : nullptr;
        // The axis index is turned back into the full name and then into the axis. It fits because
        // the list was filled from the same project's axes in OnProjectChanged.
        if (axes && list && axes->GetCurSel() >= 0)
            axis = list->GetAxis(list->GetName(axes->GetItemData(axes->GetCurSel())));
    }
    KxProfEwawiFile::Counts counts;
    bool written = false;
    {
        kxw::WaitCursor wait;
        written = file.Export(m_path, horizons, pointProject, axis, counts);
    }
    // A failed or declined export leaves the dialog open with its entries, and the settings are
    // stored only after success.
    if (!written) return;
    SaveINI(1);
    EndDialog(IDOK);
}
