/*
 * Determines volumes between boundary lines from cross sections and draws the plans that show
 * them. The run page drives the work in a fixed order: TakeSelection marks the positions,
 * CreatePlan draws one plan per distinct station, RunComputation computes from those plans and
 * hatches them, then the result sheet and the REB file follow. Two lists link these steps: m_drawn
 * holds the plans by position, m_byStation holds them once by station. CreatePlan rebuilds both,
 * so the later steps depend on it. The position set comes into being at first use in GetVolume.
 */
#include "profile_plans/ui/KxProfVolumeDialog.h"

#include "api/KxAxes.h"
#include "api/KxProfBand.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "api/ui/KxSheetOutput.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "drawing/KxDrawBase.h"
#include "objects/KxLayer.h"
#include "objects/KxPatterns.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxDtmProfileSet.h"
#include "profile_plans/KxPlanPositionEntry.h"
#include "profile_plans/KxProfVolume.h"
#include "profile_plans/KxProfVolumeReb.h"
#include "profile/KxProfVolumeStarter.h"
#include "profile_plans/KxStationAreas.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"
#include "platform/KxClock.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <map>

namespace kxprofvolumedialog
{
const QString kSection = QStringLiteral("QprofPlanDialog");
constexpr unsigned kWarning = 1085;
constexpr unsigned kInformation = 1050;
constexpr unsigned kPlansHelp = 18350;
// Counted from zero, m_vol2 stands at 6 in opening.pages, so a page added before it has to be
// matched here.
constexpr int kOptionsStep = 6;
// Profiles nearer to each other than this share one plan: 100.0 and 100.000005 do, 100.00002 gets
// a plan of its own.
constexpr double kSameStation = 1e-5;
// Decides whether the profile found in a collection belongs to a plan's station, and is wider than
// kSameStation. A profile at 100.00003 counts for a plan at 100.0, one at 100.0001 does not.
constexpr double kSectionTolerance = 5e-5;
constexpr int kStationsPerLine = 5;
/// The result sheet (cm).
constexpr double kSheetWidth = 19.0;
constexpr double kSheetHeight = 27.0;
constexpr unsigned kSheetType = 3;
constexpr std::uint32_t kHeadingPen = 58;
constexpr std::uint32_t kRowPen = 38;
constexpr int kHeadingAlign = 12;
constexpr int kColumnAlign = 11;
constexpr double kHeadingHeight = 0.5;
constexpr double kTextHeight = 0.35;
constexpr double kCentre = 10.2;
constexpr double kLeft = 2.0;
constexpr double kRight = 18.5;
constexpr double kVolumeColumn = 16.0;
// The heading ends with a rule at 27.0 - 7.8 = 19.2, which leaves 0.5 above the first symbol. A
// longer heading needs a lower first row.
constexpr double kFirstRow = 18.7;
constexpr double kRowHeight = 2.0;
// With kLeft at 2.0 the symbol is 1.6 wide, as wide as it is high. The row height of 2.0 leaves
// 0.4 between two symbols.
constexpr double kSymbolRight = 3.6;
constexpr double kSymbolHeight = 1.6;

void Rule(KxDrawBase& sheet, double y)
{
    sheet.AddLine(kLeft, y, kRight, y, QString(), ~0u, 1);
}

KxTaskDialog* RunVolumeDialog(KxTaskCall& call)
{
    // The static_cast checks nothing at run time, so the view of the call has to be null or really
    // a kxw::Wnd.
    return new KxProfVolumeDialog(call.project, static_cast<kxw::Wnd*>(call.view));
}
} // namespace kxprofvolumedialog

KXW_REGISTER_RESOURCES(KxProfVolumeDialog)
{
    using D = KxProfVolumeDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // Registering the resources also hooks up the start function. The starter gets a plain
    // function pointer, so its callers need not know this class.
    KxProfVolumeStarter::SetStarter(&kxprofvolumedialog::RunVolumeDialog);
    r.AddString(module, static_cast<int>(D::kTitleText),
                QStringLiteral("Mengen aus Querprofilen zwischen Begrenzungslinien"));
    r.AddString(module, static_cast<int>(D::kHeadText1), QStringLiteral("Mengenermittlung"));
    r.AddString(module, static_cast<int>(D::kHeadText2), QStringLiteral("zwischen Begrenzungslinien"));
    r.AddString(module, static_cast<int>(D::kHeadText3), QStringLiteral("nach REB-VB 21.013"));
    // DrawResultSheet splits this text at the bars and prints fields 0 and 5, "Position" and
    // "Volumen". Another order or number of fields changes the headings there.
    r.AddString(module, static_cast<int>(D::kColumnsText),
                QStringLiteral("Position|Horizont oben|Horizont unten|Horizont links|Horizont rechts|Volumen"));
    r.AddString(module, static_cast<int>(D::kClearSheetsText),
                QString::fromUtf8("Es werden jetzt %Id Querprofilpläne %s gezeichnet.\n\nIm Planfenster gibt es bereits "
                                  "%d Pläne. Möchten Sie diese Pläne entfernen?|&Vorher sichern|&Entfernen|"
                                  "&Nicht entfernen|&Abbrechen"));
    r.AddString(module, static_cast<int>(D::kOverviewText), QString::fromUtf8(" und eine Übersicht"));
    r.AddString(module, static_cast<int>(D::kResultText), QStringLiteral("Ergebnis"));
    // Takes the number of undrawn stations and then their list, which CreatePlan has already
    // broken into lines.
    r.AddString(module, static_cast<int>(D::kNotDrawnText),
                QString::fromUtf8("%d Profile an den Stationen\n%s wurden nicht gezeichnet. Diese Stationen werden in "
                                  "der Mengenermittlung nicht berücksichtigt."));
    r.AddString(module, static_cast<int>(D::kDrawingText), QStringLiteral("Zeichne Querprofil %s..."));
    r.AddString(module, static_cast<int>(D::kRebOutsideText),
                QString::fromUtf8("Die Profilstationen \n\n%s\nliegen außerhalb der Achse. Das kann bei der "
                                  "Kontrollberechnung nach REB 21.013 zu Problemen führen!"));
    r.AddString(module, static_cast<int>(D::kRebWrittenText),
                QString::fromUtf8("Für die Kontrollberechnung nach REB 21.013 wurde die Datei \n\n%s\n\nerzeugt."));
}

// The pages receive a dialog that is still under construction, so their constructors may keep the
// reference but not call into it. m_vol3 is given the title string of m_page7, although that page
// is not among those opened below. The window is created last and in this constructor, since a
// virtual call from a base constructor would not reach the OnInitDialog override.
KxProfVolumeDialog::KxProfVolumeDialog(KxCoorBase* project, kxw::Wnd* parent)
    : KxProfPlanWizard(project, parent), m_vol1(*this), m_page8(*this), m_page5(*this), m_vol2(*this),
      m_vol3(*this, m_page7.PlanTitle())
{
    SetPickPage(&m_vol1.Pick());
    m_nPlanType = kCrossPlan;
    CreateStepDlg(parent);
}

KxProfVolumeDialog::~KxProfVolumeDialog()
{
    // The pages are members and are destroyed after this body, so what uses them is taken down
    // first. The position set was built on *m_forward and is dropped while that object still
    // exists.
    DestroyBeforePages();
    m_volume.reset();
}

bool KxProfVolumeDialog::OnInitDialog()
{
    // The page members receive the stored settings before Open is given the pages.
    LoadINI(QStringLiteral("ZEROSEC"), &m_vol1.m_zeroSections);
    LoadINI(QStringLiteral("AXCORR"), &m_vol2.m_curvature);
    LoadINI(QStringLiteral("LSTSHORT"), &m_vol2.m_shortList);
    LoadINI(QStringLiteral("LSTCUT"), &m_vol2.m_cutList);
    LoadINI(QStringLiteral("LSTALL"), &m_vol2.m_allList);
    LoadINI(QStringLiteral("STATI"), &m_vol2.m_byStations);
    LoadINI(QStringLiteral("TITLE"), &m_vol2.m_overview);
    LoadINI(QStringLiteral("AREAS"), &m_vol2.m_positionLists);
    LoadINI(QStringLiteral("ARSIZE"), &m_vol2.m_textSize);
    LoadINI(QStringLiteral("ARLAYOUT"), &m_vol2.m_layout);
    Opening opening;
    opening.titleId = kTitleText;
    opening.pages = {&m_vol1, &m_page3, &m_page8, &m_page4, &m_page5, &m_page6, &m_vol2, &m_vol3};
    // Points to a string at namespace level, which outlives this local Opening.
    opening.section = &kxprofvolumedialog::kSection;
    opening.lengthScale = u"100";
    opening.cross = true;
    return Open(opening);
}

// Passes the messages of the position set on to the dialog. Feedback() is asked again at every
// call, so the set follows the object the dialog uses at that moment. The using declaration keeps
// the other Ask overloads visible, which the override would hide.
class KxProfVolumeDialog::Forward : public KxFeedback
{
public:
    explicit Forward(KxProfVolumeDialog& dialog) : m_dialog(dialog) {}
    bool Progress(double percent) override { return m_dialog.Feedback().Progress(percent); }
    bool Progress(const QString& text) override { return m_dialog.Feedback().Progress(text); }
    std::int64_t Ask(const KxQuestion& question) override { return m_dialog.Feedback().Ask(question); }
    void Note(const QString& module, const QString& text) override { m_dialog.Feedback().Note(module, text); }
    using KxFeedback::Ask;

private:
    KxProfVolumeDialog& m_dialog;
};

KxProfVolume& KxProfVolumeDialog::GetVolume()
{
    // The forwarder has to exist first, because the set is constructed on a reference to it. Later
    // calls return the same set.
    if (!m_forward) m_forward = std::make_unique<Forward>(*this);
    if (!m_volume) m_volume = std::make_unique<KxProfVolume>(*m_forward, KxCoreServices::Get().GetReports(1));
    return *m_volume;
}

// Gathers the collections afresh at every call, so projects opened or closed in between are taken
// into account. A project whose facade is missing or of another type is left out.
std::vector<KxProfilesFacade*> KxProfVolumeDialog::OpenCollections()
{
    std::vector<KxProfilesFacade*> collections;
    for (KxProject* project : KxProject::GetOpenProjects()) {
        auto* profiles = project ? dynamic_cast<KxProfilesFacade*>(project->GetFacade(KxCoorFacadeKind::Profiles))
                                 : nullptr;
        if (profiles) collections.push_back(profiles);
    }
    return collections;
}

std::vector<KxProfiles*> KxProfVolumeDialog::StationSources()
{
    const std::vector<KxProfilesFacade*> collections = OpenCollections();
    // A vector of derived pointers does not convert to a vector of base pointers, so the elements
    // are converted one by one.
    return std::vector<KxProfiles*>(collections.begin(), collections.end());
}

// A project is involved when it has at least one cross section on the chosen axis. Without an axis
// the list is empty and GetSelectedProfiles returns 0.
std::vector<KxProject*> KxProfVolumeDialog::InvolvedProjects() const
{
    std::vector<KxProject*> projects;
    const KxAxis* axis = m_vol1.GetAxis();
    if (!axis) return projects;
    for (KxProfilesFacade* profiles : OpenCollections())
        if (profiles->GetCountOfAxis(axis->GetName(), KxProfile::kCrossSection) > 0)
            projects.push_back(profiles->GetCoorBase());
    return projects;
}

// ---- The wizard's answers -------------------------------------------------------------------------------------------

KxProfile* KxProfVolumeDialog::GetProfile(int i)
{
    KxProfVolume& set = GetVolume();
    if (set.GetPositionCount() == 0) return nullptr;
    KxPosition* first = set.GetPosition(0);
    // The station list is rebuilt at each request from the projects open now. The index i counts
    // the stations of the first position alone.
    first->BuildStationList(StationSources());
    return first->GetStationProfile(i);
}

int KxProfVolumeDialog::GetProfileCount()
{
    return m_vol1.GetDrawProfileCount();
}

int KxProfVolumeDialog::GetSelectedProfiles(std::vector<KxProject*>* projects)
{
    const std::vector<KxProject*> involved = InvolvedProjects();
    // The list is optional; a caller that needs just the number passes null.
    if (projects) *projects = involved;
    return static_cast<int>(involved.size());
}

// The unnamed fourth parameter is left untouched, and CreatePlan passes null for it. The two
// object infos after it may be null as well.
int KxProfVolumeDialog::GetPlanParams(double* values, tagPROFBAND** bands, tag_OBJINFO*, tag_OBJINFO* zeroType,
                                      tag_OBJINFO* waterType)
{
    FillCrossValues(values, bands, m_page5, m_page8);
    if (zeroType) *zeroType = m_page3.ZeroType();
    if (waterType) *waterType = m_page6.WaterType();
    return 1;
}

void KxProfVolumeDialog::InvalidateLayout()
{
    SetValid(kxprofvolumedialog::kOptionsStep, 0, 0);
}

// ---- Drawing the plans ----------------------------------------------------------------------------------------------

int KxProfVolumeDialog::CreatePlan(KxStepPage* progress, double firstPercent, double lastPercent)
{
    using namespace kxprofvolumedialog;
    // lastPercent is the width of the progress range and not its end: drawing runs from
    // firstPercent to firstPercent + lastPercent. A result of 0 keeps the run page from starting
    // the computation.
    Values values{};
    Bands bands{};
    tag_OBJINFO zero, water;
    if (!GetPlanParams(values.data(), bands.data(), nullptr, &zero, &water)) return 0;
    KxProfilePlanDrawing* drawing = Drawing();
    if (!drawing || !drawing->HasDrawing(1)) return 0;
    long series = 0;
    // A new series id is taken only when both values round to zero; otherwise series starts at 0.
    // All requests of this run point to the same variable.
    if (std::lround(values[12]) == 0 && std::lround(values[21]) == 0) series = drawing->NewSeriesId();
    SheetsQuestion question{KxPosition::Module(), kPlansHelp, kWarning, kClearSheetsText, GetProfileCount(),
                            m_vol2.m_overview ? kxw::LoadString(kOverviewText) : QString()};
    if (!ClearSheets(*drawing, question)) return 0;
    // Read after ClearSheets, which may have removed sheets. The sheets from this index on are the
    // ones added by this run.
    const int firstSheet = drawing->GetSheetCount();
    drawing->ClearSheetSelection();
    drawing->ReloadLayouts();
    KxProfVolume& set = GetVolume();
    const std::vector<KxProfiles*> collections = StationSources();
    // Kept aside because SetReferenceHeight gets the writable values array for each new plan,
    // while the entered height has to stay the starting point.
    const double pageHeight = values[kRefHeight];
    // One entry per position, selected or not, so that an index in m_drawn is also the index in
    // the set. Unselected positions keep an empty list.
    m_drawn.assign(static_cast<std::size_t>(set.GetPositionCount()), {});
    m_byStation.clear();
    double percent = firstPercent;
    int failures = 0;
    bool first = true;
    QString failed;
    for (std::int64_t i = 0; i < set.GetPositionCount(); ++i) {
        KxPosition* position = set.GetPosition(i);
        if (!position->IsSelected()) continue;
        position->BuildStationList(collections);
        const std::int64_t count = std::max<std::int64_t>(1, position->GetStationCount());
        for (std::int64_t k = 0; k < position->GetStationCount(); ++k) {
            KxProfile* profile = position->GetStationProfile(k);
            if (!profile || !position->IsStationSelected(k)) continue;
            const QString station = KxAxisTexts::FormatStation(profile->GetStation(), 3, 0);
            const QString text = kxw::Format(kxw::LoadString(kDrawingText), station);
            // A cancel leaves at once: the plans drawn so far stay, and neither the warning nor
            // FinishPlans is reached.
            if (!Report(progress, percent, text)) return 0;
            // The search starts one tolerance below the station. For 100.0 it thus still finds a
            // plan at 99.999995, which a search for 100.0 itself would pass by.
            const auto place = std::lower_bound(m_byStation.begin(), m_byStation.end(),
                                                profile->GetStation() - kSameStation,
                                                [](const KxProfileSet* s, double at) { return s->GetStation() < at; });
            KxProfileSet* plan = nullptr;
            if (place != m_byStation.end() && std::fabs((*place)->GetStation() - profile->GetStation()) < kSameStation) {
                plan = *place;
            } else {
                // Runs for new plans only. The flag marks the first of them and is cleared even if
                // drawing that plan then fails.
                SetReferenceHeight(values.data(), profile, pageHeight, first ? 1 : 0, m_page6.Following());
                first = false;
                KxProfilePlanRequest request =
                    TypedRequest(*profile, values.data(), bands.data(), nullptr, &zero, &water);
                request.pointOrder = m_page5.PointOrder();
                request.seriesId = &series;
                plan = drawing->DrawPlan(request, Feedback());
                // A station without a plan does not get into m_drawn and so stays out of the
                // computation too, as the warning after the loop says.
                if (!plan) {
                    ++failures;
                    // Every fifth failed station ends its line, the others are followed by a
                    // blank.
                    failed += station + (failures % kStationsPerLine == 0 ? u'\n' : u' ');
                    continue;
                }
                // place is the first plan beyond the station, so inserting there keeps the list
                // sorted, which the binary search relies on.
                m_byStation.insert(place, plan);
            }
            // A plan shared by several positions is entered under each of them, so HatchAreas
            // later draws all their areas into it.
            m_drawn[static_cast<std::size_t>(i)].push_back(plan);
            // The range is divided by the selected positions and by the stations of this one: with
            // a width of 25, 2 positions and 10 stations a plan adds 25 / 20 = 1.25. Skipped
            // stations add nothing, and the minimum below keeps rounding from passing the end.
            percent += (lastPercent) / static_cast<double>(count * std::max<std::int64_t>(1, set.GetSelectedCount()));
            if (!Report(progress, std::min(percent, firstPercent + lastPercent), text)) return 0;
        }
    }
    if (failures > 0) Warn(0, kWarning, kNotDrawnText, failures, failed + u'\n');
    const int endSheet = drawing->GetSheetCount();
    // The last new sheet is endSheet - 1; -1 is passed when the run added none.
    FinishPlans(endSheet > firstSheet ? endSheet - 1 : -1);
    if (!m_vol2.m_overview) drawing->SetSheetSelection(firstSheet, endSheet);
    return 1;
}

// ---- The computation ------------------------------------------------------------------------------------------------

int KxProfVolumeDialog::TakeSelection()
{
    // Check mark i belongs to position i of the set, so the page and the set have to keep the same
    // order.
    KxProfVolume& set = GetVolume();
    for (std::int64_t i = 0; i < set.GetPositionCount(); ++i)
        set.GetPosition(i)->SetSelected(m_vol1.GetPositionCheck(i) != 0);
    return static_cast<int>(set.GetSelectedCount());
}

void KxProfVolumeDialog::ProposeFileName()
{
    KxProfVolume& set = GetVolume();
    // A name the set already has is kept.
    if (!set.GetFileName().isEmpty()) return;
    const KxProject* project = GetProject();
    const QString path = project ? project->GetName(1) : QString();
    if (path.isEmpty()) return;
    const QFileInfo info(path);
    // The file goes beside the project, and only the last extension is replaced: "Los1.alt.prj"
    // gives "Los1.alt.H".
    set.SetFileName(info.dir().filePath(info.completeBaseName() + QStringLiteral(".H")));
}

int KxProfVolumeDialog::CheckHorizons()
{
    // The check covers the stations of the profiles to be drawn, passing over null entries.
    // Without an axis it gets an empty axis name. The run page stops when the result is 0.
    std::vector<double> stations;
    for (int i = 0; i < m_vol1.GetDrawProfileCount(); ++i)
        if (const KxProfile* profile = m_vol1.GetDrawProfile(i)) stations.push_back(profile->GetStation());
    const KxAxis* axis = m_vol1.GetAxis();
    return GetVolume().CheckHorizonCodes(stations, axis ? axis->GetName() : QString(),
                                         KxCoreServices::Get().GetReports(1));
}

// Returns one entry per plan in the order of the plans, even if no collection has a profile there,
// because HatchAreas pairs both lists by index. Without an axis the list is empty.
std::vector<KxPosition::CalcStation> KxProfVolumeDialog::CalcStations(const std::vector<KxProfileSet*>& plans) const
{
    using namespace kxprofvolumedialog;
    std::vector<KxPosition::CalcStation> stations;
    const KxAxis* axis = m_vol1.GetAxis();
    if (!axis) return stations;
    const std::vector<KxProfilesFacade*> collections = OpenCollections();
    for (KxProfileSet* plan : plans) {
        KxPosition::CalcStation station;
        station.station = plan->GetStation();
        const auto* own = dynamic_cast<const KxDtmProfileSet*>(plan);
        // A plan of another class has no mean station, so its own station stands in.
        station.meanStation = own ? own->GetMeanPtStation() : station.station;
        // Each collection can add a section, so one station may carry sections from several
        // projects.
        for (KxProfilesFacade* profiles : collections) {
            const KxProfile* profile =
                profiles->GetProfile(axis->GetName(), KxProfile::kCrossSection, station.station, 0);
            if (profile && std::fabs(profile->GetStation() - station.station) < kSectionTolerance)
                station.sections.push_back({profile, profiles});
        }
        stations.push_back(std::move(station));
    }
    return stations;
}

int KxProfVolumeDialog::RunComputation(KxStepPage* progress, double start, double span)
{
    // Needs the plan lists that CreatePlan filled, since the stations computed are those of the
    // drawn plans.
    KxProfVolume& set = GetVolume();
    const KxAxis* axis = m_vol1.GetAxis();
    KxProfVolume::RunStations stations(static_cast<std::size_t>(set.GetPositionCount()));
    // The second bound covers a set larger than m_drawn; positions beyond it get no stations.
    for (std::size_t i = 0; i < stations.size() && i < m_drawn.size(); ++i)
        stations[i] = CalcStations(m_drawn[i]);
    std::vector<const KxProject*> projects;
    for (KxProject* project : InvolvedProjects())
        projects.push_back(project);
    for (std::int64_t i = 0; i < set.GetPositionCount(); ++i)
        set.GetPosition(i)->SetProjects(projects);
    KxProfVolume::RunOptions options;
    // The run page sets this title with SetPlanTitle before it draws the plans.
    options.title = GetPlanTitle();
    // A null axis switches the curvature correction off, so the axis is passed only when the
    // option is set.
    options.axis = m_vol2.m_curvature ? axis : nullptr;
    options.zeroProfiles = m_vol1.m_zeroSections != 0;
    options.stationKind = m_vol2.m_stationKind;
    options.listKinds = {m_vol2.m_shortList, m_vol2.m_cutList, m_vol2.m_allList};
    options.byStations = m_vol2.m_byStations != 0;
    options.store068 = m_vol2.m_reb != 0;
    options.reports = KxCoreServices::Get().GetReports(1);
    // An answer of 0 from ShowProcess becomes false for the computation. The callbacks hold the
    // bare page pointer, so the page has to exist until CalculateAll returns.
    if (progress) {
        options.progressText = [progress](const QString& text) { return progress->ShowProcess(text) != 0; };
        options.progress = [progress](double percent) { return progress->ShowProcess(percent) != 0; };
    }
    options.start = start;
    options.span = span;
    const int done = set.CalculateAll(stations, options);
    // Leaves before hatching, so the plans of a failed or cancelled run get no areas from it.
    if (!done) return 0;
    HatchAreas();
    // The plans keep copies of their profiles, so that later edits of the projects leave them as computed.
    for (KxProfileSet* plan : m_byStation) {
        if (!plan->HasPtrStatus()) continue;
        // A copy that fails makes the run count as failed, and the run page then produces neither
        // the result sheet nor the REB file.
        if (!plan->PtrToMem()) return 0;
        plan->SetRedraw(0);
    }
    return 1;
}

// Works position by position, while a plan may belong to several positions. The legend rows are
// therefore gathered per plan and the lists drawn at the end: a plan used by two positions gets
// one list with two rows.
void KxProfVolumeDialog::HatchAreas()
{
    KxProfVolume& set = GetVolume();
    KxProfilePlanDrawing* drawing = Drawing();
    KxPatterns* patterns = KxCoreServices::Get().GetPatterns();
    if (!drawing) return;
    // The legend rows of every plan, in the order of the positions.
    std::map<KxProfileSet*, std::vector<POS>> legends;
    for (std::int64_t i = 0; i < set.GetPositionCount() && static_cast<std::size_t>(i) < m_drawn.size(); ++i) {
        KxPosition* position = set.GetPosition(i);
        if (!position->IsSelected()) continue;
        double factor = 1.0;
        double angle = 45.0;
        const QString name = position->GetStyle(factor, angle);
        // An empty style name means "STANDARD", as in DrawResultSheet, so the hatch in the plans
        // and the symbol on the result sheet agree.
        KxPattern* pattern = patterns ? patterns->GetPattern(name.isEmpty() ? QStringLiteral("STANDARD") : name, 0, -1)
                                      : nullptr;
        const std::vector<KxProfileSet*>& plans = m_drawn[static_cast<std::size_t>(i)];
        const std::vector<KxPosition::CalcStation> stations = CalcStations(plans);
        for (std::size_t k = 0; k < plans.size() && k < stations.size(); ++k) {
            // A station outside the position's intervals gets neither a hatch nor a legend row.
            if (position->FindInterval(stations[k].station) < 0) continue;
            KxStationAreas::Bounds bounds;
            std::array<double, 2> offsets{};
            if (!position->BuildBounds(stations[k], bounds, offsets)) continue;
            // Keeps messages from this building of the areas away from the user.
            KxFeedback& quiet = KxFeedback::Silent();
            const KxStationAreas::Areas areas =
                KxStationAreas::BuildStationAreas(bounds, stations[k].station, position->GetName(), quiet);
            KxDrawSheet* sheet = drawing->GetProfileSheet(plans[k]);
            std::size_t begin = 0;
            for (std::size_t p = 0; p < areas.codes.size(); ++p) {
                // A negative code marks the last point of an outline. Codes 0, 0, 0, -1, 0, 0, -1
                // give two outlines: points 0 to 3 with count 4, then points 4 to 6 with count 3.
                if (areas.codes[p] >= 0) continue;
                const auto count = static_cast<std::int64_t>(p + 1 - begin);
                plans[k]->HatchArea(areas.points.x.data() + begin, areas.points.y.data() + begin, count, pattern,
                                    factor, angle, sheet, KxLayer::MakeDxfName(position->GetName()), nullptr);
                begin = p + 1;
            }
            // One row for the position in this plan, however many outlines its area has.
            legends[plans[k]].push_back(POS{position->GetName(), pattern, factor, angle, areas.area});
        }
    }
    // The option governs just the lists; the hatching above is done in either case.
    if (!m_vol2.m_positionLists) return;
    // The text size is entered in millimetres and drawn in centimetres, so 2.5 becomes 0.25. Plans
    // of another class get no list.
    for (auto& [plan, rows] : legends)
        if (auto* own = dynamic_cast<KxDtmProfileSet*>(plan))
            own->DrawPositionList(m_vol2.m_textSize / 10.0, m_vol2.m_layout, &rows, nullptr);
}

// ---- The result sheet -----------------------------------------------------------------------------------------------

void KxProfVolumeDialog::DrawResultSheet(const QString& title)
{
    using namespace kxprofvolumedialog;
    const double params[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, kSheetWidth, kSheetHeight};
    const QString name = kxw::LoadString(kResultText);
    // Called for each new sheet, which starts without a heading. Heights are taken down from the
    // upper edge: the title stands at 27.0 - 5.7 = 21.3.
    const auto head = [&](KxDrawBase& sheet) {
        const double y = kSheetHeight;
        sheet.SetLayer(KxLayer::MakeDxfName(name), 0);
        sheet.SetPen(kHeadingPen);
        sheet.SetLineStyle(1, 1.0);
        sheet.SetTextAlign(kHeadingAlign);
        sheet.AddText(kCentre, y - 1.8, kHeadingHeight, kxw::LoadString(kHeadText1));
        sheet.AddText(kCentre, y - 2.8, kHeadingHeight, kxw::LoadString(kHeadText2));
        sheet.AddText(kCentre, y - 3.8, kHeadingHeight, kxw::LoadString(kHeadText3));
        Rule(sheet, y - 4.8);
        sheet.AddText(kCentre, y - 5.7, kHeadingHeight, title);
        Rule(sheet, y - 6.3);
        sheet.SetPen(kRowPen);
        sheet.SetTextAlign(kColumnAlign);
        const QString heads = kxw::LoadString(kColumnsText);
        sheet.AddText(kLeft, y - 7.2, kTextHeight, heads.section(u'|', 0, 0));
        sheet.AddText(kVolumeColumn, y - 7.2, kTextHeight, heads.section(u'|', 5, 5));
        Rule(sheet, y - 7.8);
    };
    KxDrawBase* sheet = KxSheetOutput::StartSheet(params, 1, kSheetType, name);
    if (!sheet) return;
    head(*sheet);
    int row = 0;
    KxProfVolume& set = GetVolume();
    for (std::int64_t i = 0; i < set.GetPositionCount(); ++i) {
        const KxPosition* position = set.GetPosition(i);
        if (!position->IsSelected()) continue;
        double top = kFirstRow - kRowHeight * row;
        // Nine rows fit: row 8 has its top at 18.7 - 16.0 = 2.7 and its bottom at 1.1, while row 9
        // would end at 0.7 - 1.6 = -0.9. The current sheet is then ended before the next is
        // started, and the row count begins again at 0.
        if (top - kSymbolHeight < 0.0) {
            KxSheetOutput::EndSheet();
            sheet = KxSheetOutput::StartSheet(params, 1, kSheetType, name);
            if (!sheet) return;
            head(*sheet);
            row = 0;
            top = kFirstRow;
        }
        const double bottom = top - kSymbolHeight;
        const QString layer = KxLayer::MakeDxfName(position->GetName());
        // Set again for each row, because the heading and the previous row leave their own layer
        // behind.
        sheet->SetLayer(layer, 0);
        sheet->SetLineStyle(1, 1.0);
        sheet->SetPen(kRowPen);
        sheet->AddText(4.0, bottom + 0.7, kTextHeight, position->GetName());
        double factor = 1.0;
        double angle = 45.0;
        const QString pattern = position->GetStyle(factor, angle);
        // The fifth corner repeats the first and closes the square.
        const double xs[5] = {kLeft, kLeft, kSymbolRight, kSymbolRight, kLeft};
        const double ys[5] = {bottom, top, top, bottom, bottom};
        sheet->AddArea(xs, ys, 5, layer, pattern.isEmpty() ? QStringLiteral("STANDARD") : pattern, factor, angle, 1, 0,
                       1, nullptr);
        sheet->SetLineStyle(1, 1.0);
        sheet->AddText(kVolumeColumn, bottom + 0.7, kTextHeight, FormatDouble(position->GetVolume(), 3));
        ++row;
    }
    KxSheetOutput::EndSheet();
}

bool KxProfVolumeDialog::WriteReb21013(const QString& path, const QString& title)
{
    using namespace kxprofvolumedialog;
    // The clock is read once, so that date and time belong to the same moment even around
    // midnight.
    const QDateTime clock = kxw::Clock::Current().Now();
    KxTime now;
    now.SetTime(clock.date().year(), clock.date().month(), clock.date().day(), clock.time().hour(),
                clock.time().minute(), clock.time().second());
    KxProfVolumeReb::Input input;
    input.title = title;
    input.date = now.FormatDate();
    input.time = now.FormatTime();
    // The same condition as in InvolvedProjects, but here the collections are needed and not their
    // projects.
    for (KxProfilesFacade* profiles : OpenCollections())
        if (m_vol1.GetAxis() && profiles->GetCountOfAxis(m_vol1.GetAxis()->GetName(), KxProfile::kCrossSection) > 0)
            input.projects.push_back(profiles);
    input.axis = m_vol1.GetAxis();
    input.set = &GetVolume();
    // Taken from m_byStation and not from m_drawn, so a plan shared by several positions
    // contributes its sections once.
    for (const KxPosition::CalcStation& station : CalcStations(m_byStation))
        for (const KxPosition::CalcSection& section : station.sections) input.sections.push_back(section.profile);
    QString outside;
    const QStringList lines = KxProfVolumeReb::MakeLines(input, outside);
    // The messages follow the writing: when it fails, neither the note on outside stations nor the
    // one naming the file appears.
    if (!KxProfVolumeReb::Write(path, lines, Feedback())) return false;
    if (!outside.isEmpty()) Feedback().Ask(KxPosition::Module(), 0, kWarning, 1, kRebOutsideText, outside);
    Feedback().Ask(KxPosition::Module(), 0, kInformation, 1, kRebWrittenText, path);
    return true;
}
