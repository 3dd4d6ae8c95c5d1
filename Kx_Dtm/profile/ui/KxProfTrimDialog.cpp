/*
 * Collects cuts of cross sections at a cutting edge and applies them together on OK. The edge is
 * the trace of another cross section or a line, as m_cutMode says. OnTrim adds a record to
 * m_records, OnBack takes the last one away, Draw previews the current cut and the recorded ones,
 * and OnOK passes the records to KxProfTrim::Apply. The focus steers the picks and the prompt: on
 * a control of the cutting edge a pick in the view changes the edge, elsewhere the profile to
 * trim. An axis box has to be filled before its station box, which reads the selection.
 */
#include "profile/ui/KxProfTrimDialog.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfilesFacade.h"

#include <QPen>

#include <algorithm>

namespace kxproftrimdialog
{
const QString kModule = QStringLiteral("ProfEdit");
constexpr unsigned kPicture = 1050;
constexpr unsigned kLeftPress = 1;
constexpr unsigned kLineKind = 1;
constexpr unsigned kAxisKind = 3;
constexpr int kThickPen = 3;
constexpr double kProfileMiddle = 0.5;

QString AlreadyTrimmed()
{
    return QString::fromUtf8("Das Profil wurde bereits gestutzt, was in der Vorschau erkennbar ist. Es kann im "
                             "selben Vorgang nicht erneut gestutzt werden.|OK");
}

QString NoProjects()
{
    return QString::fromUtf8("Es sind keine Projekte ausgewählt, wo das Profil gestutzt werden soll.|OK");
}

QString NoCrossing()
{
    return QString::fromUtf8("Die Profillinie und die Schnittkante schneiden sich nicht.|OK");
}

KxAxesFacade* AxesOf(KxProject* project)
{
    return project ? dynamic_cast<KxAxesFacade*>(project->GetFacade(KxCoorFacadeKind::Axes)) : nullptr;
}

KxTaskDialog* Start(KxTaskCall& call)
{
    return new KxProfTrimDialog(call.project, static_cast<kxw::Wnd*>(call.view), call.index);
}
} // namespace kxproftrimdialog

KXW_REGISTER_RESOURCES(KxProfTrimDialog)
{
    using D = KxProfTrimDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Querprofile stutzen");
    d.font(u"Microsoft Sans Serif", 8).size(200, 222);
    d.group(-1, u"Zu stutzendes Querprofil").at(7, 4, 186, 104);
    d.label(-1, u"&Bezugsachse").at(14, 18, 50, 10).dropList(D::kAxisBox).at(70, 16, 116, 80);
    d.label(-1, u"&Station").at(14, 34, 50, 10).dropList(D::kStationBox).at(70, 32, 116, 80);
    d.placeholder(D::kProjects, kxw::Kind::ListView).at(14, 50, 172, 36);
    d.label(D::kStatus, u"gestutzte Profile").at(14, 88, 172, 18);
    d.end();
    d.group(-1, u"Schnittkante").at(7, 112, 186, 84);
    d.radio(D::kCutProfile, u"&Querprofil", kxw::tpl::Group | kxw::tpl::TabStop).at(14, 126, 60, 10);
    d.dropList(D::kCutAxisBox).at(76, 124, 110, 80);
    d.dropList(D::kCutStationBox).at(76, 142, 110, 80);
    d.radio(D::kCutLine, u"&Linie").at(14, 162, 60, 10);
    d.dropList(D::kLineBox).at(76, 160, 110, 80);
    d.end();
    d.button(D::kTrim, u"&Stutzen").at(7, 202, 56, 14);
    d.button(D::kBack, u"&Zurück").at(72, 202, 56, 14);
    d.defButton(IDOK, u"&Übernehmen").at(137, 202, 56, 14);
    r.AddDialog(module, d);
    KxProfTrim::SetStarter(&kxproftrimdialog::Start);
}

// Opening a box already refreshes the prompt, before an entry is chosen, because the prompt
// follows the focus. The two radios share one handler, which reads the chosen mode from the
// controls.
KXW_MAP(KxProfTrimDialog, KxTaskDialog)
    .onControl(kxm::CBN_SELENDOK, KxProfTrimDialog::kAxisBox, &KxProfTrimDialog::OnAxisSelected)
    .onControl(kxm::CBN_SELENDOK, KxProfTrimDialog::kStationBox, &KxProfTrimDialog::OnStationSelected)
    .onControl(kxm::CBN_SELENDOK, KxProfTrimDialog::kCutAxisBox, &KxProfTrimDialog::OnCutAxisSelected)
    .onControl(kxm::CBN_SELENDOK, KxProfTrimDialog::kCutStationBox, &KxProfTrimDialog::OnCutStationSelected)
    .onControl(kxm::CBN_SELENDOK, KxProfTrimDialog::kLineBox, &KxProfTrimDialog::OnLineSelected)
    .onControl(kxm::CBN_DROPDOWN, KxProfTrimDialog::kAxisBox, &KxProfTrimDialog::UpdatePrompt)
    .onControl(kxm::CBN_DROPDOWN, KxProfTrimDialog::kStationBox, &KxProfTrimDialog::UpdatePrompt)
    .onControl(kxm::CBN_DROPDOWN, KxProfTrimDialog::kCutAxisBox, &KxProfTrimDialog::UpdatePrompt)
    .onControl(kxm::CBN_DROPDOWN, KxProfTrimDialog::kCutStationBox, &KxProfTrimDialog::UpdatePrompt)
    .onControl(kxm::CBN_DROPDOWN, KxProfTrimDialog::kLineBox, &KxProfTrimDialog::UpdatePrompt)
    .onControl(kxm::BN_CLICKED, KxProfTrimDialog::kCutProfile, &KxProfTrimDialog::OnCutModeChanged)
    .onControl(kxm::BN_CLICKED, KxProfTrimDialog::kCutLine, &KxProfTrimDialog::OnCutModeChanged)
    .onControl(kxm::BN_CLICKED, KxProfTrimDialog::kTrim, &KxProfTrimDialog::OnTrim)
    .onControl(kxm::BN_CLICKED, KxProfTrimDialog::kBack, &KxProfTrimDialog::OnBack)
    .on(kxm::ListClick, &KxProfTrimDialog::UpdatePrompt);

KxProfTrimDialog::KxProfTrimDialog(KxCoorBase* base, kxw::Wnd* parent, std::int64_t index)
    : KxTaskDialog(kTemplateId, parent), m_startIndex(index)
{
    m_pBase = base;
    m_nWanted = kWanted;
    KxProject* project = GetProject();
    unsigned kind = 0;
    const std::int64_t active = project ? project->GetActiveItem(&kind) : -1;
    // An active line becomes the proposed cutting edge only when the task was started without a
    // profile of its own; FillLines later selects the line kept in m_line.
    if (index < 0 && kind == kxproftrimdialog::kLineKind && active >= 0) {
        m_cutMode = 1;
        m_line = active;
    }
    // Create comes last, since OnInitDialog reads m_startIndex, m_cutMode and m_line.
    Create(kTemplateId, parent);
}

KxProfTrimDialog::~KxProfTrimDialog() = default;

// Empty when the active item is no alignment or its index is out of range. FirstCrossSection takes
// the empty name as "any alignment", so the two work together without a further test.
QString KxProfTrimDialog::ActiveAxisName() const
{
    KxProject* project = GetProject();
    const KxAxesFacade* axes = kxproftrimdialog::AxesOf(project);
    unsigned kind = 0;
    const std::int64_t active = project ? project->GetActiveItem(&kind) : -1;
    const bool axis = kind == kxproftrimdialog::kAxisKind && axes && active >= 0 && active < axes->GetCount();
    return axis ? axes->GetName(active) : QString();
}

// Returns the first match in the order of the facade, not the one with the lowest station. Null
// when the named alignment has no cross section; the boxes then fall back to their first entries.
const KxProfile* KxProfTrimDialog::FirstCrossSection(const KxProfilesFacade& profiles, const QString& axisName)
{
    for (std::int64_t i = 0; i < profiles.GetCount(); ++i) {
        const KxProfile* profile = profiles.GetProfile(i);
        if (profile->GetType() == KxProfile::kCrossSection &&
            (axisName.isEmpty() || profile->GetAxisName() == axisName))
            return profile;
    }
    return nullptr;
}

KxProfilesFacade* KxProfTrimDialog::Profiles() const
{
    KxProject* project = GetProject();
    return project ? dynamic_cast<KxProfilesFacade*>(project->GetFacade(KxCoorFacadeKind::Profiles)) : nullptr;
}

// Fills the boxes from left to right of their dependence: axes, then stations, then the projects
// that hold the chosen section. The members go to the controls before OnCutModeChanged, which
// reads them back.
bool KxProfTrimDialog::OnInitDialog()
{
    KxTaskDialog::OnInitDialog();
    KxProfilesFacade* profiles = Profiles();
    KxProject* project = GetProject();
    const KxProfile* start = nullptr;
    if (profiles && m_startIndex >= 0 && m_startIndex < profiles->GetCount())
        start = profiles->GetProfile(m_startIndex);
    else if (profiles)
        start = FirstCrossSection(*profiles, ActiveAxisName());
    FillAxes(kAxisBox, start ? start->GetAxisName() : QString());
    FillStations(kStationBox, kAxisBox, start);
    FillAxes(kCutAxisBox, QString());
    FillStations(kCutStationBox, kCutAxisBox, nullptr);
    const bool lines = project && project->GetLineCount(0) > 0;
    // A project without lines cannot offer a line as the edge, so the mode goes back to the cross
    // section and the radio is disabled.
    if (!lines) m_cutMode = 0;
    if (kxw::Wnd* radio = GetDlgItem(kCutLine)) radio->EnableWindow(lines);
    if (lines) FillLines();
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(unsigned(kProjects), this, nullptr)) {
        m_pList->SetTitle(QStringLiteral("Beteiligte Projekte"), 1.0);
        m_pList->SetListMode(1, 1);
    } else {
        m_pList.reset();
    }
    FillProjectList();
    UpdateData(false);
    OnCutModeChanged();
    // With a given profile the first half of the task is done, so OnStationSelected moves the
    // focus on to the cutting edge. Otherwise the focus starts at the station box and the prompt
    // asks for the profile.
    if (m_startIndex >= 0)
        OnStationSelected();
    else {
        GotoDlgCtrl(kStationBox, 0);
        UpdatePrompt();
    }
    InitDraw(0);
    // False because the focus was set above; true would let the dialog set it to its default
    // control.
    return false;
}

void KxProfTrimDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    // The group starts at kCutProfile, so 0 stands for the cross section and 1 for the line. The
    // order of the radios in the template has to match the tests in CutEdge and OnCutModeChanged.
    kxw::DDX_Radio(dx, kCutProfile, m_cutMode);
}

// Lists only alignments with at least one cross section, so a chosen axis normally gives a filled
// station box. The box is emptied before the facades are tested, so no old entries stay when one
// is absent.
void KxProfTrimDialog::FillAxes(int box, const QString& select)
{
    auto* combo = GetDlgItemAs<kxw::ComboBox>(box);
    const KxAxesFacade* axes = kxproftrimdialog::AxesOf(GetProject());
    const KxProfilesFacade* profiles = Profiles();
    if (!combo) return;
    combo->ResetContent();
    if (!axes || !profiles) return;
    for (std::int64_t i = 0; i < axes->GetCount(); ++i) {
        const QString name = axes->GetName(i);
        if (profiles->GetCount(name, KxProfile::kCrossSection) <= 0) continue;
        const int entry = combo->AddString(name);
        combo->SetItemData(entry, static_cast<std::uint64_t>(i));
        if (name == select) combo->SetCurSel(entry);
    }
    // If select is empty or not listed, the first entry is chosen; an empty box keeps no
    // selection.
    if (combo->GetCurSel() < 0 && combo->GetCount() > 0) combo->SetCurSel(0);
}

// Lists the cross sections of the alignment selected in axisBox. Without a selection there the box
// stays empty, and ChosenProfile then gives null.
void KxProfTrimDialog::FillStations(int box, int axisBox, const KxProfile* select)
{
    auto* combo = GetDlgItemAs<kxw::ComboBox>(box);
    auto* axisCombo = GetDlgItemAs<kxw::ComboBox>(axisBox);
    const KxProfilesFacade* profiles = Profiles();
    if (!combo) return;
    combo->ResetContent();
    if (!axisCombo || axisCombo->GetCurSel() < 0 || !profiles) return;
    const QString name = axisCombo->GetLBText(axisCombo->GetCurSel());
    for (std::int64_t i = 0; i < profiles->GetCount(); ++i) {
        const KxProfile* profile = profiles->GetProfile(i);
        if (profile->GetType() != KxProfile::kCrossSection || profile->GetAxisName() != name) continue;
        const int entry = combo->AddString(KxAxisTexts::FormatStation(profile->GetStation(), 3, 0));
        // The profile's index goes with the entry, because the text does not identify it: two
        // sections at the same station show the same text and differ only in this number.
        combo->SetItemData(entry, static_cast<std::uint64_t>(i));
        if (profile == select) combo->SetCurSel(entry);
    }
    if (combo->GetCurSel() < 0 && combo->GetCount() > 0) combo->SetCurSel(0);
}

void KxProfTrimDialog::FillLines()
{
    auto* combo = GetDlgItemAs<kxw::ComboBox>(kLineBox);
    KxProject* project = GetProject();
    if (!combo || !project) return;
    combo->ResetContent();
    for (std::int64_t i = 0; i < project->GetLineCount(0); ++i) {
        const int entry = combo->AddString(project->GetLineName(i));
        combo->SetItemData(entry, static_cast<std::uint64_t>(i));
        if (i == m_line) combo->SetCurSel(entry);
    }
    if (combo->GetCurSel() < 0 && combo->GetCount() > 0) combo->SetCurSel(0);
    // m_line is read back from the box, as the wanted line may not have been found. With three
    // lines and m_line 5 the first entry is selected and m_line becomes 0; with no lines it
    // becomes -1.
    m_line = combo->GetCurSel() >= 0 ? static_cast<std::int64_t>(combo->GetItemData(combo->GetCurSel())) : -1;
}

// Turns the selected entry into a profile through the index stored by FillStations. The index is
// compared with the present count, since it was stored when the box was filled; null stands for no
// choice, and callers test for it.
KxProfile* KxProfTrimDialog::ChosenProfile(int box) const
{
    auto* combo = GetDlgItemAs<kxw::ComboBox>(box);
    KxProfilesFacade* profiles = Profiles();
    if (!combo || !profiles || combo->GetCurSel() < 0) return nullptr;
    const auto index = static_cast<std::int64_t>(combo->GetItemData(combo->GetCurSel()));
    return index < profiles->GetCount() ? profiles->GetProfile(index) : nullptr;
}

// Rebuilds the list for the chosen section, so check marks set by the user are lost with each new
// station.
void KxProfTrimDialog::FillProjectList()
{
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    const KxProfile* profile = ChosenProfile(kStationBox);
    if (!profile) return;
    const std::vector<KxProject*> open = KxProject::GetOpenProjects();
    KxProject* own = GetProject();
    std::vector<KxProject*> holding = KxProfTrim::ProjectsWith(open, profile->GetAxisName(), profile->GetStation());
    // The dialog's own project is put first when it is not among the open ones, so it can still be
    // chosen for the trim.
    if (std::find(open.begin(), open.end(), own) == open.end()) holding.insert(holding.begin(), own);
    for (KxProject* project : holding) {
        // The key is the project's address, which OnTrim turns back into a pointer. The row is
        // therefore valid only as long as that project exists. Only the own project starts
        // checked.
        const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(project));
        m_pList->InsertItem(m_pList->GetItemCount(), project->GetName(0), key, project == own ? 1 : 0);
    }
}

void KxProfTrimDialog::OnAxisSelected()
{
    FillStations(kStationBox, kAxisBox, nullptr);
    OnStationSelected();
}

// Ends the choice of the profile: the projects follow the new section, and the focus goes to the
// cutting edge. The focus has to move before UpdatePrompt, which derives its text from it.
void KxProfTrimDialog::OnStationSelected()
{
    FillProjectList();
    if (KxProfile* profile = ChosenProfile(kStationBox)) {
        double x = 0.0, y = 0.0;
        SetHotPlace(x, y, profile->GetPosition(x, y, kxproftrimdialog::kProfileMiddle));
    }
    GotoDlgCtrl(kCutProfile, 0);
    UpdatePrompt();
    NotifyChanged(0, nullptr);
}

void KxProfTrimDialog::OnCutAxisSelected()
{
    FillStations(kCutStationBox, kCutAxisBox, nullptr);
}

void KxProfTrimDialog::OnCutStationSelected()
{
    if (KxProfile* profile = ChosenProfile(kCutStationBox)) {
        double x = 0.0, y = 0.0;
        SetHotPlace(x, y, profile->GetPosition(x, y, kxproftrimdialog::kProfileMiddle));
    }
    NotifyChanged(0, nullptr);
}

void KxProfTrimDialog::OnLineSelected()
{
    auto* combo = GetDlgItemAs<kxw::ComboBox>(kLineBox);
    if (combo && combo->GetCurSel() >= 0) m_line = static_cast<std::int64_t>(combo->GetItemData(combo->GetCurSel()));
}

// Brings m_cutMode in line with the radios and enables only the boxes of the chosen kind of edge.
// Code that sets m_cutMode itself has to call UpdateData(false) first, or the old radio state is
// read back over it.
void KxProfTrimDialog::OnCutModeChanged()
{
    UpdatePrompt();
    UpdateData(true);
    for (int id : {int(kCutAxisBox), int(kCutStationBox)})
        if (kxw::Wnd* box = GetDlgItem(id)) box->EnableWindow(m_cutMode == 0);
    if (kxw::Wnd* box = GetDlgItem(kLineBox)) box->EnableWindow(m_cutMode == 1);
    NotifyChanged(0, nullptr);
}

bool KxProfTrimDialog::FocusOnCutEdge() const
{
    // The control the dialog keeps the focus on, also while a pick in the view has the focus elsewhere.
    const kxw::Ctrl* focus = GetFocusCtrl();
    const int id = focus ? focus->GetDlgCtrlID() : 0;
    // Any other control, such as the station box, the list or a button, counts as the choice of
    // the profile, and so does no focus at all, where id is 0.
    return id == kCutProfile || id == kCutLine || id == kCutAxisBox || id == kCutStationBox || id == kLineBox;
}

// Shows the number of recorded trims and the next step, and enables back and OK only with at least
// one record. To be called after each change of the focus or of m_records.
void KxProfTrimDialog::UpdatePrompt()
{
    OnFocus();
    const QStringList prompts = QString::fromUtf8("Profillinie wählen|Schnittkante wählen").split(QLatin1Char('|'));
    const QString prompt = prompts[FocusOnCutEdge() ? 1 : 0];
    const auto count = static_cast<qlonglong>(m_records.size());
    // Only a count of 1 takes the singular; 0 and 2 both use the plural text.
    const QString status = count == 1 ? QString::fromUtf8("%1 gestutztes Profil\n%2...").arg(count).arg(prompt)
                                      : QString::fromUtf8("%1 gestutzte Profile\n%2...").arg(count).arg(prompt);
    SetTextOf(kStatus, status);
    for (int id : {int(kBack), int(IDOK)})
        if (kxw::Wnd* button = GetDlgItem(id)) button->EnableWindow(count > 0);
}

// Gives the edge as a row of points for both FindCut and the drawing. Without a project, a chosen
// section or a known mode there is nothing to cut with, and the row is empty.
std::vector<KxPoint> KxProfTrimDialog::CutEdge()
{
    if (m_cutMode == 1) {
        KxProject* project = GetProject();
        return project ? KxProfTrim::LineOf(*project, m_line) : std::vector<KxPoint>();
    }
    KxProfile* edge = ChosenProfile(kCutStationBox);
    return edge ? KxProfTrim::TraceOf(*edge) : std::vector<KxPoint>();
}

// Records a trim without applying it. Each profile may have one record only, since the cut is
// computed from the untrimmed profile; a second trim of it needs OnBack first. A record is made
// only when the edge crosses the profile and at least one project is checked.
void KxProfTrimDialog::OnTrim()
{
    using namespace kxproftrimdialog;
    UpdateData(true);
    KxProfile* profile = ChosenProfile(kStationBox);
    if (!profile) return;
    for (const KxProfTrim::Record& record : m_records) {
        if (record.profile != profile) continue;
        Feedback().Ask(kModule, kTemplateId, kPicture, 0, AlreadyTrimmed());
        return;
    }
    const KxProfTrim::Cut cut = KxProfTrim::FindCut(*profile, CutEdge());
    if (!cut.found) {
        Feedback().Ask(kModule, kTemplateId, kPicture, 0, NoCrossing());
    } else {
        // The record keeps axis name and station beside the pointer, the same two values by which
        // FillProjectList found the projects holding the section.
        KxProfTrim::Record record{profile, profile->GetAxisName(), profile->GetStation(), cut.offset, {}};
        for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
            if (m_pList->GetCheck(row))
                record.projects.push_back(
                    reinterpret_cast<KxProject*>(static_cast<std::uintptr_t>(m_pList->GetKey(row))));
        if (record.projects.empty()) {
            Feedback().Ask(kModule, kTemplateId, kPicture, 0, NoProjects());
        } else {
            m_records.push_back(record);
            // Back to the station box, so the next pick in the view chooses the next profile to
            // trim.
            GotoDlgCtrl(kStationBox, 0);
        }
    }
    UpdatePrompt();
    NotifyChanged(0, nullptr);
}

// Undoes the records from the last to the first: after trims of A, B and C it takes away C, and A
// and B stay.
void KxProfTrimDialog::OnBack()
{
    if (!m_records.empty()) m_records.pop_back();
    GotoDlgCtrl(kStationBox, 0);
    UpdatePrompt();
    NotifyChanged(0, nullptr);
}

// Selects a picked profile in both boxes and then goes the way of a choice by hand. The index is
// tested here, but the kind of profile is not: callers pass cross sections.
void KxProfTrimDialog::ChooseProfile(std::int64_t index)
{
    KxProfilesFacade* profiles = Profiles();
    if (!profiles || index < 0 || index >= profiles->GetCount()) return;
    const KxProfile* profile = profiles->GetProfile(index);
    FillAxes(kAxisBox, profile->GetAxisName());
    FillStations(kStationBox, kAxisBox, profile);
    GotoDlgCtrl(kCutProfile, 0);
    OnStationSelected();
}

// Answers 0 for each line; a line becomes the edge through CatchCoords, which measures the
// distance itself.
int KxProfTrimDialog::CatchLine(std::int64_t)
{
    return 0;
}

int KxProfTrimDialog::CatchProf(std::int64_t index)
{
    KxProfilesFacade* profiles = Profiles();
    // While the cutting edge has the focus the pick is refused here, as this path would replace
    // the profile to trim.
    if (index < 0 || FocusOnCutEdge() || !profiles || index >= profiles->GetCount()) return 0;
    if (profiles->GetProfile(index)->GetType() != KxProfile::kCrossSection) return 0;
    ChooseProfile(index);
    return 1;
}

// With the focus outside the cutting edge only a cross section is accepted. On the cutting edge a
// cross section within the tolerance goes first, even if a line lies nearer; lines are searched
// only when there is none.
int KxProfTrimDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    KxProfilesFacade* profiles = Profiles();
    KxProject* project = GetProject();
    if (flags != kxproftrimdialog::kLeftPress || !profiles || !project) return 0;
    std::int64_t index = profiles->GetNearestProfile(x, y, tolerance, -1);
    if (index >= 0 && profiles->GetProfile(index)->GetType() != KxProfile::kCrossSection) index = -1;
    if (!FocusOnCutEdge()) {
        if (index < 0) return 0;
        ChooseProfile(index);
        return 1;
    }
    if (index >= 0) {
        const KxProfile* profile = profiles->GetProfile(index);
        FillAxes(kCutAxisBox, profile->GetAxisName());
        FillStations(kCutStationBox, kCutAxisBox, profile);
        m_cutMode = 0;
    } else {
        // Starting at the tolerance makes it the limit of the search as well as the first value to
        // beat.
        double nearest = tolerance;
        for (std::int64_t line = 0; line < project->GetLineCount(0); ++line) {
            const std::vector<KxPoint> vertices = KxProfTrim::LineOf(*project, line);
            for (std::size_t i = 1; i < vertices.size(); ++i) {
                const KxPoint& a = vertices[i - 1];
                const KxPoint& b = vertices[i];
                const double dx = b.x - a.x, dy = b.y - a.y;
                const double length2 = dx * dx + dy * dy;
                // Place of the foot point along the segment, held to 0..1 so that the ends count
                // beyond them. For a (0,0), b (10,0) and the point (12,1) the quotient is 1.2, t
                // becomes 1 and the distance is about 2.24. A segment without length uses its
                // start point and avoids the division by 0.
                const double t =
                    length2 > 0.0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
                const double distance = std::hypot(a.x + t * dx - x, a.y + t * dy - y);
                // Equal distances are taken too, so of two lines equally near the later one wins.
                if (distance > nearest) continue;
                nearest = distance;
                index = line;
            }
        }
        if (index < 0) return 0;
        m_line = index;
        // Selects the line just stored in m_line, so the assignment has to come before this call.
        FillLines();
        m_cutMode = 1;
    }
    // The radios must show the new m_cutMode before OnCutModeChanged reads them.
    UpdateData(false);
    OnCutModeChanged();
    // The focus stays on the cutting edge, so a further pick corrects the edge and not the
    // profile.
    GotoDlgCtrl(kCutProfile, 0);
    UpdatePrompt();
    NotifyChanged(0, nullptr);
    return 1;
}

// Draws the edge dotted, then the part the current choice would keep, then the kept parts of all
// records. The cut is computed anew at each call, so the preview follows the boxes without any
// stored state.
void KxProfTrimDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                            double)
{
    if (!dc) return;
    const QPen previous = dc->GetPen();
    const auto segment = [&](const KxPoint& from, const KxPoint& to) {
        dc->MoveTo(GetDrawPoint(from, pixelX, orgX, pixelY, orgY));
        dc->LineTo(GetDrawPoint(to, pixelX, orgX, pixelY, orgY));
    };
    QPen dotted(kxw::ColorFromRef(colour), 1);
    dotted.setStyle(Qt::DotLine);
    dc->SelectPen(dotted);
    const std::vector<KxPoint> edge = CutEdge();
    // Starts at 1 because a segment needs two points; an empty edge or a single point draws
    // nothing.
    for (std::size_t i = 1; i < edge.size(); ++i)
        segment(edge[i - 1], edge[i]);
    dc->SelectPen(QPen(kxw::ColorFromRef(colour), kxproftrimdialog::kThickPen));
    KxPoint from, to;
    if (KxProfile* profile = ChosenProfile(kStationBox)) {
        const KxProfTrim::Cut cut = KxProfTrim::FindCut(*profile, edge);
        if (cut.found && KxProfTrim::KeptSegment(*profile, cut.offset, from, to)) segment(from, to);
    }
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    // The recorded trims in the active colour, kept apart from the preview's colour.
    const std::uint32_t trimmed = layers ? layers->GetActiveColor(colour) : colour;
    dc->SelectPen(QPen(kxw::ColorFromRef(trimmed), kxproftrimdialog::kThickPen));
    for (const KxProfTrim::Record& record : m_records)
        if (KxProfTrim::KeptSegment(*record.profile, record.offset, from, to)) segment(from, to);
    // Gives the caller's pen back, as the context is used on after this call.
    dc->SelectPen(previous);
}

void KxProfTrimDialog::OnOK()
{
    UpdateData(true);
    KxProject* project = GetProject();
    if (project) project->LockEdit(0);
    // Without a record the task is not ended here and Apply is not called.
    if (m_records.empty()) {
        NothingDone(kxproftrimdialog::kModule);
        return;
    }
    KxProfTrim::Apply(m_records);
    // The records hold plain pointers to profiles, so they are dropped as soon as they have been
    // applied.
    m_records.clear();
    EndTask();
    KxTaskDialog::OnOK();
}

// Leaves without Apply, so the recorded trims have no effect; LockEdit(0) is called as in OnOK.
void KxProfTrimDialog::OnCancel()
{
    if (KxProject* project = GetProject()) project->LockEdit(0);
    KxTaskDialog::OnCancel();
}
