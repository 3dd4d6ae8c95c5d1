/*
 * Runs a wizard whose five pages each keep their own choices, while the dialog holds what the
 * output needs: title, units, selected rows and diagram kinds. OnInitDialog adds the pages and
 * loads the stored values into their fields; the diagram, list and configuration methods read
 * those fields afresh on each call. Diagrams are made in two runs, vector plans first and
 * time-distance diagrams after them, which share one progress span and one warning count. A
 * configuration travels as text lines: reading puts them into the pages, writing rebuilds them,
 * and comparing the two shows whether anything has changed. EndWizard closes the task once, and
 * its cleanup stores the settings and unlocks the projects.
 */
#include "deformation/ui/KxCompEpochDialog.h"

#include "api/KxLineAxis.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "deformation/KxAxisReference.h"
#include "deformation/KxEpochDiagramOps.h"
#include "deformation/KxEpochSet.h"
#include "deformation/KxEpochSheetTarget.h"
#include "deformation/KxEpochTimeDiagrams.h"
#include "deformation/ui/KxEpochDocumentSheets.h"
#include "deformation/ui/KxCompEpochPage1.h"
#include "deformation/ui/KxCompEpochPage2.h"
#include "deformation/ui/KxCompEpochPage3.h"
#include "deformation/ui/KxCompEpochPage4.h"
#include "deformation/ui/KxCompEpochPage5.h"
#include "deformation/ui/KxCompEpochParamDlg.h"
#include "files/ui/KxFileDialog.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "platform/KxDC.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxTime.h"

#include <QCoreApplication>
#include <QDate>
#include <QPen>
#include <array>
#include <cmath>
#include <optional>

// The order of the buttons after the bar in a question matters to the callers: OfferToSave saves
// on answer 1, and CreateDiagrams shows the error report on answer -2. Rearranging the texts means
// changing those comparisons too.
KXW_REGISTER_RESOURCES(KxCompEpochDialog)
{
    using Dialog = KxCompEpochDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, Dialog::kCaption, QStringLiteral("Comparison of epochs"));
    r.AddString(module, Dialog::kLoadTitle, QStringLiteral("Load configuration of comparison of epochs"));
    r.AddString(module, Dialog::kSaveTitle, QStringLiteral("Save configuration of comparison of epochs"));
    r.AddString(module, Dialog::kConfigFilter,
                QStringLiteral("Configuration of comparison of epochs (*.DAT)|*.DAT||"));
    r.AddString(module, Dialog::kChangedQuestion,
                QStringLiteral("You have changed the loaded configuration. Do you want to save the current "
                               "configuration?|&Yes|No|Cancel"));
    r.AddString(module, Dialog::kDiagramWarnings,
                QStringLiteral("Warnings were emitted during creation of the diagrams.|&Continue|&Show"));
    r.AddString(module, Dialog::kNoCommonPoint,
                QStringLiteral("No point was found that exists in all the selected projects.\n\nPlease try to restrict "
                               "the selection of projects and the coordinate system."));
}

namespace kxcompepochdialog
{
const QString kSection = QStringLiteral("CompEpochDialog");
using Kind = KxCompEpochDialog::DiagramKind;
// mask, several points, spatial, coordinate system, vector or section plan, section view; index = kind.
constexpr std::array<Kind, KxCompEpochDialog::kDiagramKinds> kKinds = {{
    {3, 0, 0, -1, 1, 0}, {3, 1, 0, -1, 1, 0}, {3, 1, 1, -1, 1, 0}, {4, 1, 0, -1, 1, 0}, {7, 1, 0, -1, 1, 0},
    {7, 1, 1, -1, 1, 0}, {4, 1, 0, 1, 1, 1},  {1, 0, 0, 0, 0, 0},  {2, 0, 0, 0, 0, 0},  {1, 0, 0, 1, 0, 0},
    {2, 0, 0, 1, 0, 0},  {4, 0, 0, -1, 0, 0}, {3, 0, 0, -1, 0, 0}, {7, 0, 0, -1, 0, 0}, {1, 1, 0, 0, 0, 0},
    {2, 1, 0, 0, 0, 0},  {1, 1, 0, 1, 0, 0},  {2, 1, 0, 1, 0, 0},  {4, 1, 0, -1, 0, 0}, {3, 1, 0, -1, 0, 0},
    {7, 1, 0, -1, 0, 0},
}};

// Returns a null string on cancel, which LoadConfiguration and SaveConfiguration recognise by
// isEmpty. It is only the default choice: SetFileChoice can replace it, so both callers go through
// m_choose.
QString ChooseConfigFile(bool save, const QString& title, const QString& filter, const QString& proposed)
{
    const unsigned flags = save ? KxFileDialog::kOverwritePrompt : KxFileDialog::kFileMustExist;
    KxFileDialog dialog(save ? 0 : 1, QString(), proposed, flags, filter, nullptr);
    dialog.m_pTitle = title;
    dialog.m_bAllFiles = 0;
    // When loading, the DAT filter is preselected only if the proposed path ends in DAT, in any
    // case; a path with another extension leaves the filter index as the dialog set it.
    if (save || proposed.endsWith(QStringLiteral("DAT"), Qt::CaseInsensitive)) dialog.m_nFilterIndex = 1;
    dialog.SetHelpID(save ? 29220 : 29160);
    if (dialog.DoModal() != IDOK) return QString();
    return dialog.GetPathName();
}

/// The program's name and the month of its build (" %2m/%y").
QString Creator()
{
    // The compiler pads a one-digit day in __DATE__ with a second blank. simplified() reduces it
    // to one, without which the format "MMM d yyyy" would not fit on the first nine days of a
    // month.
    const QDate built = QDate::fromString(QStringLiteral(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    KxTime time;
    time.SetDate(built.year(), built.month(), built.day());
    return QCoreApplication::applicationName() + time.Format(QStringLiteral(" %2m/%y"));
}
} // namespace kxcompepochdialog

// A number outside 0 to 20 gives the default entry with mask 0 and plan 0, which both diagram runs
// pass over without drawing. Kinds 0 to 6 are the plans, and kind 6 is the section view, for
// alignments only with mask 4; kinds 7 to 20 are time-distance diagrams.
KxCompEpochDialog::DiagramKind KxCompEpochDialog::GetDiagramKind(int kind)
{
    if (kind < 0 || kind >= kDiagramKinds) return {};
    return kxcompepochdialog::kKinds[static_cast<std::size_t>(kind)];
}

// The window is created only after the constructor has finished, so the epoch set and all pages
// exist by then. The wizard is allocated with new and handed back as a plain pointer; nothing here
// deletes it.
KxCompEpochDialog* KxCompEpochDialog::Create(kxw::Wnd* parent, KxCoorBase* base, std::vector<KxProject*> projects,
                                             KxFeedback* feedback, KxReports* reports)
{
    auto* wizard = new KxCompEpochDialog(parent, base, std::move(projects), feedback, reports);
    wizard->CreateStepDlg(parent);
    return wizard;
}

// The order counts: m_feedback is settled first because the epoch set takes a reference to it, and
// the set exists before the pages, which receive the dialog itself. Members are destroyed in
// reverse order of declaration, so the pages go before the epoch set.
KxCompEpochDialog::KxCompEpochDialog(kxw::Wnd* parent, KxCoorBase* base, std::vector<KxProject*> projects,
                                     KxFeedback* feedback, KxReports* reports)
    : KxTaskDialog(parent), m_feedback(feedback ? feedback : &KxFeedback::Default()), m_reports(reports),
      m_choose(&kxcompepochdialog::ChooseConfigFile)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    m_epochs = std::make_unique<KxEpochSet>(std::move(projects), *m_feedback);
    m_page1 = std::make_unique<KxCompEpochPage1>(*this);
    m_page2 = std::make_unique<KxCompEpochPage2>(*this);
    m_page3 = std::make_unique<KxCompEpochPage3>(*this);
    m_page4 = std::make_unique<KxCompEpochPage4>(*this);
    m_page5 = std::make_unique<KxCompEpochPage5>(*this);
    if (KxReports* reports = Reports()) reports->CloseAllTmpLists(0);
}

KxCompEpochDialog::~KxCompEpochDialog()
{
    // The window must go here, while the pages and the epoch set still exist and virtual calls
    // still reach this class. In the base class's destructor the members would be gone and
    // PostNcDestroy of this class could no longer be called.
    DestroyWindow();
}

// A writer passed to the constructor takes precedence over the program's. The result is tested for
// null wherever it is used: the diagram and list methods then return 0, and the others leave out
// the step.
KxReports* KxCompEpochDialog::Reports() const
{
    return m_reports ? m_reports : KxCoreServices::Get().GetReports(0);
}

// The arguments are told apart by isNull, not isEmpty: an empty but non-null text is still passed
// on as an argument, while the default QString() counts as absent. A second argument sends the
// first along even if that is null.
std::int64_t KxCompEpochDialog::Tell(unsigned helpId, unsigned textId, const QString& argument,
                                     const QString& second) const
{
    const QString module = QStringLiteral("CompEpo");
    if (!second.isNull()) return m_feedback->Ask(module, helpId, 1085, 0, textId, argument, second);
    if (!argument.isNull()) return m_feedback->Ask(module, helpId, 1085, 0, textId, argument);
    return m_feedback->Ask(module, helpId, 1085, 0, textId);
}

// The masks are bit sets: plan 3 and vertical 4 together make spatial 7. A comparison outside 0 to
// 2, which could come in with a settings or configuration file, gives 0 instead of reading past
// the table.
int KxCompEpochDialog::GetCompareMask() const
{
    static constexpr int masks[] = {3, 4, 7};
    const int comparison = m_page2->comparison;
    return comparison >= 0 && comparison <= 2 ? masks[comparison] : 0;
}

// Each value goes in as the address of a field of a page or of this dialog, so the pages must
// exist before the call. The title field receives the default text before its own entry is named,
// and the section comes last.
void KxCompEpochDialog::RegisterSettings()
{
    m_title = kxw::LoadString(KxCompEpochPage1::kDefaultTitle);
    LoadINI(QStringLiteral("TITLE"), &m_title);
    KxCompEpochPage2& c = *m_page2;
    LoadINI(QStringLiteral("VALID"), &c.comparison);
    LoadINI(QStringLiteral("COSY"), &c.system);
    LoadINI(QStringLiteral("SECTION"), &c.section);
    LoadINI(QStringLiteral("VDIMEN"), &c.dimension);
    LoadINI(QStringLiteral("VUNIT1"), &c.lengthUnit);
    LoadINI(QStringLiteral("VUNIT2"), &c.timeUnit);
    LoadINI(QStringLiteral("ALEFT"), &c.left);
    LoadINI(QStringLiteral("ARIGHT"), &c.right);
    LoadINI(QStringLiteral("STAT"), &c.station);
    LoadINI(QStringLiteral("DIFF"), &c.difference);
    LoadINI(QStringLiteral("CSLEFT"), &c.crossLeft);
    LoadINI(QStringLiteral("CSRIGHT"), &c.crossRight);
    LoadINI(QStringLiteral("ALLGAP"), &m_page3->allPoints);
    LoadINI(QStringLiteral("PNAME"), &m_page4->planTitles);
    LoadINI(QStringLiteral("GRPREP"), &m_page5->grouping);
    LoadINI(QStringLiteral("CONFIGFILE"), &m_configPath);
    LoadINI(2, kxcompepochdialog::kSection);
}

// The order in which the pages are added is their index: OnOK takes the last one for the result
// page and ends the task there. A page added after it would move that end.
bool KxCompEpochDialog::OnInitDialog()
{
    SetTitle(kxw::LoadString(kCaption));
    AddPage(m_page1.get());
    AddPage(m_page2.get());
    AddPage(m_page3.get());
    AddPage(m_page4.get());
    AddPage(m_page5.get());
    SetArrowStyle(3);
    SetIconStyle(1);
    AllowMinimize();
    // The settings come before the base class's OnInitDialog, so the fields hold the stored values
    // by the time it runs. Page 1 keeps its own title, hence the copy on the next line.
    RegisterSettings();
    m_page1->Title() = m_title;
    const bool focus = KxTaskDialog::OnInitDialog();
    // Right of the main window's left edge and centred on it vertically, so that the plan stays in view.
    if (const kxw::Wnd* main = GetParent()) {
        const QRect frame = main->GetWindowRect();
        const QRect own = GetWindowRect();
        // With the main window's left edge at 200, its vertical centre at 500 and a dialog 300
        // high, the top left corner lands at (300, 350). The size stays as it was.
        MoveWindow(frame.left() + 100, frame.center().y() - own.height() / 2, own.width(), own.height());
    }
    return focus;
}

void KxCompEpochDialog::OnOK()
{
    if (GetPageIndex() == GetPageCount() - 1) {
        EndWizard();
        return;
    }
    if (KxStepPage* page = GetPage(GetPageIndex())) page->OnOK();
}

// A target set from outside is not owned and has to outlive the diagram runs. The fallback is one
// object shared by all wizards, built at the first call that needs it.
KxEpochSheetTarget& KxCompEpochDialog::Sheets()
{
    // The document's target lives on after the wizard: the last sheet is shown once the task has ended.
    static KxEpochDocumentSheets document;
    return m_sheetTarget ? *m_sheetTarget : document;
}

// Called once by each diagram run, so changes on the pages take effect at the next run. The setup
// holds a plain pointer to the epoch set, so a writer built from it must not outlive the wizard.
KxEpochVectorDiagrams::Setup KxCompEpochDialog::DiagramSetup() const
{
    KxEpochVectorDiagrams::Setup setup;
    setup.epochs = m_epochs.get();
    setup.rows = m_rows;
    setup.units = m_units;
    setup.compareMask = GetCompareMask();
    setup.title = m_title;
    setup.titleOption = m_page4->planTitles != 0;
    // A box of its own, never shown: the defaults, the settings and the overrides of a configuration.
    KxCompEpochParamDlg box(nullptr, std::nullopt, &m_page4->overrides);
    setup.parameters = box.LoadParameters();
    KxCoreServices& services = KxCoreServices::Get();
    setup.planTolerance = services.GetTolerance(2, 1);
    setup.heightTolerance = services.GetTolerance(4, 1);
    return setup;
}

int KxCompEpochDialog::CreateDiagrams(KxStepPage& page, double start, double span)
{
    if (m_diagrams.empty()) return 1;
    KxReports* reports = Reports();
    if (!reports) return 0;
    // The sum report spans both runs, so its count covers the vector and the time-distance
    // diagrams. The member count is reset here so that warnings of an earlier run are not counted
    // again.
    reports->StartSumReport();
    m_diagramWarnings = 0;
    int vectorKinds = 0;
    for (int kind : m_diagrams)
        vectorKinds += GetDiagramKind(kind).plan;
    // The span is divided by the number of chosen kinds: 3 vector kinds among 4 and a span of 80
    // give 60 to the vector run and the remaining 20 to the time-distance run. The list is not
    // empty here, so the divisor is at least 1.
    const double vectorSpan = span * vectorKinds / static_cast<double>(m_diagrams.size());
    int result = CreateVectorDiagrams(page, start, vectorSpan);
    if (result == 1) result = CreateTimeDistDiagrams(page, start + vectorSpan, span - vectorSpan);
    // The count is read while the sum report is still open; the writers keep further warnings of
    // their own, which are added.
    const std::int64_t warnings = reports->GetSumCount(1) + m_diagramWarnings;
    reports->EndSumReport(QString());
    if (warnings > 0 &&
        m_feedback->Ask(QStringLiteral("CompEpo"), KxCompEpochPage5::kTemplate, 1090, 0, kDiagramWarnings) == -2)
        reports->ShowErrorReport(0);
    // This part, like the question about the warnings, also runs after a failure or a cancel,
    // since sheets may already have been made by then. Without layers or line types the styling is
    // left out.
    KxCoreServices& services = KxCoreServices::Get();
    if (KxLayers* layers = services.GetLayers(); layers && services.GetLineTypes())
        KxEpochDiagramOps::SetEpochLayerStyles(*layers, *services.GetLineTypes(),
                                               KxEpochDiagramOps::EpochLayerNames(*m_epochs));
    ActivateOwnProject();
    return result;
}

// No selected rows or no vector kind counts as done and returns 1, so the time-distance run still
// follows. That early return also keeps the number of kinds from being a zero divisor below.
int KxCompEpochDialog::CreateVectorDiagrams(KxStepPage& page, double start, double span)
{
    if (m_rows.empty() || m_diagrams.empty()) return 1;
    KxReports* reports = Reports();
    if (!reports) return 0;
    int kinds = 0;
    for (int kind : m_diagrams)
        kinds += GetDiagramKind(kind).plan;
    if (kinds == 0) return 1;
    KxEpochVectorDiagrams writer(DiagramSetup(), Sheets(), *reports);
    const double share = span / kinds;
    double at = start;
    // Called after every diagram, failed ones included, so that the flag and the warning count are
    // up to date when the run breaks off. A failed diagram ends the run without showing progress;
    // a zero from ShowProcess ends it as a cancel.
    const auto finished = [&](int made, double step) {
        m_plansCreated = writer.HasDiagrams();
        m_diagramWarnings = writer.Warnings();
        at += step;
        return made != 0 && page.ShowProcess(at) != 0;
    };
    for (int kind : m_diagrams) {
        const DiagramKind k = GetDiagramKind(kind);
        if (!k.plan) continue;
        // A single-point kind makes one diagram per row and splits its share among them: a span of
        // 60 with 3 kinds gives 20 each, and with 5 rows the progress moves by 4 per diagram.
        if (!k.several) {
            for (std::int64_t row : m_rows)
                if (!finished(writer.DrawPointVectorDiagram(row), share / static_cast<double>(m_rows.size())))
                    return 0;
            continue;
        }
        // An alignment plan is drawn only while an axis mode is set; in mode 0 a reference that
        // may still exist is ignored and the plan is drawn without one.
        KxAxisReference* reference = m_epochs->GetAxisMode() != 0 ? m_epochs->GetAxisReference() : nullptr;
        const int made = reference ? writer.DrawAxisVectorPlan(*reference, k.section != 0, k.mask, k.spatial != 0)
                                   : writer.DrawVectorPlan(k.mask, k.spatial != 0);
        if (!finished(made, share)) return 0;
    }
    return 1;
}

int KxCompEpochDialog::CreateTimeDistDiagrams(KxStepPage& page, double start, double span)
{
    if (m_rows.empty()) return 1;
    KxReports* reports = Reports();
    if (!reports) return 0;
    int kinds = 0;
    for (int kind : m_diagrams)
        kinds += GetDiagramKind(kind).plan ? 0 : 1;
    if (kinds == 0) return 1;
    KxEpochTimeDiagrams writer(DiagramSetup(), Sheets(), *reports);
    const double share = span / kinds;
    double at = start;
    // The vector run's warnings are kept apart because this writer counts from its own start. The
    // sum is assigned anew after each diagram: 2 from the vector run and 3 from here give 5,
    // however often it is formed.
    const int vectorWarnings = m_diagramWarnings;
    const auto finished = [&](int made, double step) {
        m_plansCreated = writer.HasDiagrams();
        m_diagramWarnings = vectorWarnings + writer.Warnings();
        at += step;
        return made != 0 && page.ShowProcess(at) != 0;
    };
    for (int kind : m_diagrams) {
        const DiagramKind k = GetDiagramKind(kind);
        if (k.plan || k.mask == 0) continue;
        // Kind 14 makes one diagram of all rows and kind 7 one per row. With 4 rows and a span of
        // 40 for these two, kind 14 advances the progress by 20 in one step and kind 7 by 5 four
        // times.
        if (k.several) {
            if (!finished(writer.DrawTimeDistDiagram(k.mask), share)) return 0;
            continue;
        }
        for (std::int64_t row : m_rows)
            if (!finished(writer.DrawPointTimeDistDiagram(row, k.mask), share / static_cast<double>(m_rows.size())))
                return 0;
    }
    return 1;
}

// The list object is built for each call from the rows, units and title as they stand, so a later
// call follows a changed selection.
int KxCompEpochDialog::WriteLists(int grouping, double start, double span)
{
    KxReports* reports = Reports();
    if (!reports) return 0;
    KxCompareLists lists(KxCompareLists::Variant::kEpochComparison, *m_epochs, *reports, m_units, m_rows);
    return lists.WriteLists(GetCompareMask(), m_title, grouping, m_feedback, start, span);
}

void KxCompEpochDialog::ShowResult()
{
    if (KxReports* reports = Reports()) reports->ShowListReport();
}

void KxCompEpochDialog::EndWizard()
{
    if (m_ended) return;
    // Set before the calls below, so that a second call arriving while the task is being ended
    // returns at once and the cleanup is not started twice from here.
    m_ended = true;
    if (KxReports* reports = Reports()) reports->CloseAllTmpLists(1);
    EndTask();
    PostNcDestroy();
}

void KxCompEpochDialog::PostNcDestroy()
{
    // Saved before the base class takes over, while the page fields registered in RegisterSettings
    // still exist.
    SaveINI(0);
    // The task has ended: the other projects are free again before the host gets round to deleting the wizard.
    m_epochs->UnlockProjects();
    KxTaskDialog::PostNcDestroy();
}

// On any page but the points page a caught point has no effect and the result is 1.
int KxCompEpochDialog::CatchPoint(std::int64_t index)
{
    if (GetPage(GetPageIndex()) != m_page3.get()) return 1;
    return m_page3->CatchListPoint(index);
}

int KxCompEpochDialog::CatchCoords(double x, double y, double, unsigned flags)
{
    // The flags are compared as a whole: 1 together with any other bit is refused, as is a click
    // while another page is active. The tolerance plays no part, as the page picks the nearest
    // axis.
    if (flags != 1 || GetPage(GetPageIndex()) != m_page2.get()) return 0;
    m_page2->PickNearestAxis(x, y);
    return 1;
}

// A file that cannot be read leaves the pages and the previously loaded state untouched. Otherwise
// only values present in the file replace fields; missing ones keep what the page held.
int KxCompEpochDialog::ReadConfiguration(const QString& path)
{
    const std::optional<KxCompEpochConfig::Read> read = KxCompEpochConfig::ReadFile(path, *m_feedback);
    if (!read) return 0;
    KxCompEpochPage2& c = *m_page2;
    for (auto [field, value] : {std::pair{&c.comparison, read->comparison}, {&c.dimension, read->dimension},
                                {&c.lengthUnit, read->lengthUnit}, {&c.timeUnit, read->timeUnit},
                                {&c.system, read->system}, {&m_page3->allPoints, read->allowGap}})
        if (value) *field = *value;
    if (read->axis) c.pendingAxis = *read->axis;
    // The order of these six addresses must match that of the window values in the read result, as
    // they are paired by index alone.
    QString* window[6] = {&c.left, &c.right, &c.station, &c.difference, &c.crossLeft, &c.crossRight};
    for (std::size_t k = 0; k < 6; ++k)
        if (read->window[k]) *window[k] = *read->window[k];
    // Point names and diagram kinds are only handed over as pending, like the axis above, and do
    // not change m_rows or m_diagrams here.
    if (read->points) m_page3->pendingNames = *read->points;
    if (read->diagrams) m_page4->pendingKinds = *read->diagrams;
    for (std::size_t k = 0; k < read->overrides.size(); ++k)
        if (!read->overrides[k].isEmpty()) m_page4->overrides[k] = read->overrides[k];
    // These lines are the state against which ConfigurationChanged later compares the current one.
    m_loadedLines = read->lines;
    m_configLoaded = 1;
    return 1;
}

QStringList KxCompEpochDialog::CurrentLines() const
{
    const KxCompEpochPage2& c = *m_page2;
    KxCompEpochConfig::Values v;
    v.comparison = c.comparison;
    v.dimension = c.dimension;
    v.lengthUnit = c.lengthUnit;
    v.timeUnit = c.timeUnit;
    v.system = c.system;
    // Without an axis reference no window is set, so the values go to BuildLines without one.
    if (const KxAxisReference* reference = m_epochs->GetAxisReference()) {
        KxCompEpochConfig::Window w;
        w.axis = reference->GetAxisName();
        w.left = reference->GetOffset(0);
        w.right = reference->GetOffset(1);
        double halfWidth = 0;
        reference->GetCrossWindow(w.station, halfWidth, w.crossLeft, w.crossRight);
        // The difference is half the window's length along the alignment, the same value Draw adds
        // to and subtracts from the station: station 100 with difference 5 covers 95 to 105.
        w.difference = halfWidth;
        v.window = w;
    }
    // Points are stored by name, since a row number means something only within the present epoch
    // set.
    for (std::int64_t row : m_rows)
        v.points << m_epochs->GetRowName(row);
    v.allowGap = m_page3->allPoints;
    v.diagrams = m_diagrams;
    KxCompEpochParamDlg box(nullptr, std::nullopt, nullptr);
    v.parameters = box.LoadParameters();
    return KxCompEpochConfig::BuildLines(v);
}

int KxCompEpochDialog::WriteConfiguration(const QString& path)
{
    KxTime now;
    const QString creator = KxCompEpochConfig::CreatorLine(kxcompepochdialog::Creator(), now.FormatDate(),
                                                           now.FormatTime());
    // The creator line with program, date and time is passed separately from CurrentLines, so the
    // lines ConfigurationChanged compares do not vary with the clock.
    return KxCompEpochConfig::Write(path, creator, CurrentLines(), *m_feedback);
}

// An empty path, whether from a cancel or because no file choice is set, returns 0 and keeps the
// old path. A chosen path is remembered before reading, so it is proposed again even when reading
// fails.
int KxCompEpochDialog::LoadConfiguration()
{
    const QString path = m_choose ? m_choose(false, kxw::LoadString(kLoadTitle), kxw::LoadString(kConfigFilter),
                                             m_configPath)
                                  : QString();
    if (path.isEmpty()) return 0;
    m_configPath = path;
    return ReadConfiguration(path);
}

int KxCompEpochDialog::SaveConfiguration()
{
    const QString path = m_choose ? m_choose(true, kxw::LoadString(kSaveTitle), kxw::LoadString(kConfigFilter),
                                             m_configPath)
                                  : QString();
    if (path.isEmpty()) return 0;
    m_configPath = path;
    return WriteConfiguration(path);
}

bool KxCompEpochDialog::ConfigurationChanged() const
{
    // Until a configuration has been read the answer is no, and the current lines are not even
    // built.
    return m_configLoaded && KxCompEpochConfig::Changed(CurrentLines(), m_loadedLines);
}

void KxCompEpochDialog::OfferToSave()
{
    if (!ConfigurationChanged()) return;
    const std::int64_t answer =
        m_feedback->Ask(QStringLiteral("CompEpo"), KxCompEpochPage5::kTemplate, 1085, 0, unsigned(kChangedQuestion));
    // Saving goes through the file choice again, with the loaded path proposed, so the user can
    // still pick another file or cancel.
    if (answer == 1) SaveConfiguration();
}

// Nothing is drawn without a reference or in a mode other than 1, the corridor, and 2, the cross
// section. Both branches put the old pen back before they return.
void KxCompEpochDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                             std::uint32_t colour, double)
{
    const KxAxisReference* reference = m_epochs->GetAxisReference();
    const int mode = m_epochs->GetAxisMode();
    if (!dc || !reference || (mode != 1 && mode != 2)) return;
    const KxLineAxis& axis = reference->GetAxis();
    // Colours hold red in the lowest byte.
    const QColor pen(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    const QPen old = dc->SelectPen(QPen(pen, 1, Qt::DotLine));
    if (mode == 1) {
        double first = 0;
        double last = 0;
        axis.GetMinMaxStation(&first, &last, 1);
        const double transform[4] = {pixelX, orgX, pixelY, orgY};
        const double left = reference->GetOffset(0);
        const double right = reference->GetOffset(1);
        // A parallel within 0.005 of the axis would practically coincide with it and is left out:
        // offsets -10 and 0 give one line, at -10. If left is not below right there is no corridor
        // and neither is drawn.
        for (double offset : {left, right})
            if (left < right && std::abs(offset) > 0.005) axis.Draw(*dc, transform, offset, first, last);
        dc->SelectPen(old);
        return;
    }
    double station = 0;
    double half = 0;
    double left = 0;
    double right = 0;
    reference->GetCrossWindow(station, half, left, right);
    // Turns station and offset into a plan position by the alignment and then into pixels, so the
    // window follows the direction of the axis at each point.
    const auto at = [&](double s, double offset) {
        double x = 0;
        double y = 0;
        axis.GetPosition(s, offset, &x, &y);
        return GetDrawPoint(x, y, pixelX, orgX, pixelY, orgY);
    };
    // The first corner is repeated to close the outline. Station 100, half 5 and offsets -20 and
    // 20 give (95, -20), (95, 20), (105, 20), (105, -20) and (95, -20) again. Only the corners are
    // computed, so on a curve the sides are chords.
    const QPoint window[5] = {at(station - half, left), at(station - half, right), at(station + half, right),
                              at(station + half, left), at(station - half, left)};
    dc->MoveTo(window[0]);
    for (int k = 1; k < 5; ++k)
        dc->LineTo(window[k]);
    dc->SelectPen(QPen(pen, 1, Qt::SolidLine));
    dc->MoveTo(at(station, left));
    dc->LineTo(at(station, right));
    dc->SelectPen(old);
}
