/*
 * Runs the wizard that compares the epochs of a network or analyses the deformation between two of
 * them, up to the finished diagrams and lists. The constructor builds the epoch set and the pages
 * for one of the two modes, and OnInitDialog adds the pages and ties their fields to the stored
 * settings. The pages hand over their choices through the Set...Settings methods, and
 * CreateDiagrams and WriteLists later read those choices together with the shared epoch set. Picks
 * in the plan are passed to whichever page is showing. ReleaseProjects undoes the locks and is
 * reached from both PostNcDestroy and the destructor.
 */
#include "deformation/ui/KxDeformaDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "api/KxAxes.h"
#include "api/KxLineAxis.h"
#include "deformation/KxAxisReference.h"
#include "deformation/KxDeformaLineDiagram.h"
#include "deformation/KxDeformaTimeDiagram.h"
#include "deformation/KxDeformaVectorDiagrams.h"
#include "deformation/KxDeformation.h"
#include "deformation/KxEpochDiagramOps.h"
#include "deformation/KxEpochSet.h"
#include "deformation/ui/KxDeformaPage1.h"
#include "deformation/ui/KxDeformaPage2.h"
#include "deformation/ui/KxDeformaPage3.h"
#include "deformation/ui/KxDeformaPage4.h"
#include "deformation/ui/KxDeformaPage5.h"
#include "deformation/ui/KxDeformaPage6.h"
#include "deformation/ui/KxDeformaPage7.h"
#include "deformation/ui/KxDeformaPage8.h"
#include "network/KxNetwork.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "wizard/ui/KxDocumentSheets.h"

KXW_REGISTER_RESOURCES(KxDeformaDialog)
{
    using Dialog = KxDeformaDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The two captions are chosen by mode in OnInitDialog; the default title fills the Result
    // page's title before the stored settings are loaded.
    r.AddString(module, Dialog::kComparisonCaption, QStringLiteral("Comparison of Epochs"));
    r.AddString(module, Dialog::kDeformationCaption, QStringLiteral("Deformation Analysis between Two Networks"));
    r.AddString(module, Dialog::kDefaultTitle, QStringLiteral("Subsidence of Mound A-Lane"));
}

KxDeformaDialog* KxDeformaDialog::Create(kxw::Wnd* parent, KxCoorBase* base, std::vector<KxProject*> projects,
                                         int deformation, NetworkOf networkOf, KxFeedback* feedback,
                                         KxReports* reports)
{
    // The window is created only after construction, so virtual calls made meanwhile reach the
    // finished class with its epoch set and pages in place.
    auto* wizard =
        new KxDeformaDialog(parent, base, std::move(projects), deformation, std::move(networkOf), feedback, reports);
    wizard->CreateStepDlg(parent);
    return wizard;
}

KxDeformaDialog::KxDeformaDialog(kxw::Wnd* parent, KxCoorBase* base, std::vector<KxProject*> projects,
                                 int deformation, NetworkOf networkOf, KxFeedback* feedback, KxReports* reports)
    : KxTaskDialog(parent), m_feedback(feedback ? feedback : &KxFeedback::Default()), m_reports(reports),
      m_networkOf(std::move(networkOf))
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    // The lists of this run start empty: whatever an earlier wizard left unmerged goes.
    if (KxReports* writer = Reports()) writer->CloseAllTmpLists(0);
    // The first project counts as the current one. An empty list gives null, which also rules out
    // an analysis below.
    KxProject* current = projects.empty() ? nullptr : projects.front();
    // Only projects with a network can take part in a deformation analysis; the others stay locked all the same.
    if (deformation) {
        std::vector<KxProject*> candidates;
        // The current project stays a candidate even without a network, and the order is kept, so
        // it remains the first. With A current, B without a network and C with one, the candidates
        // become A and C and B goes to the outsiders.
        for (KxProject* project : projects)
            if (project == current || NetworkOfProject(project)) candidates.push_back(project);
        // This pass still needs the full list, so it comes before the candidates replace it. The
        // value LockEdit returns is stored with the project, because ReleaseProjects passes it
        // back to restore the earlier state.
        for (KxProject* project : projects)
            if (project != current && !NetworkOfProject(project))
                m_outsiders.push_back({project, project->LockEdit(1)});
        projects = std::move(candidates);
    }
    m_epochs = std::make_unique<KxEpochSet>(std::move(projects), *m_feedback);
    // An analysis needs the mode flag, a current project and a report writer; if one is missing,
    // the epoch set works without it.
    if (deformation && current && Reports()) {
        m_deformation = std::make_unique<KxDeformation>(current, *Reports(), *m_feedback);
        // The epoch set gets a plain pointer while the wizard keeps ownership, so ReleaseProjects
        // has to take the pointer back. The member m_networkOf is used because the parameter was
        // moved from in the initialiser list.
        m_epochs->SetDeformation(m_deformation.get(), m_networkOf);
    }
    m_page1 = std::make_unique<KxDeformaPage1>(*this);
    // Exactly one of page 2 and page 7 exists. Code that touches either has to test its pointer
    // first.
    if (IsDeformation()) m_page2 = std::make_unique<KxDeformaPage2>(*this);
    else m_page7 = std::make_unique<KxDeformaPage7>(*this);
    m_page3 = std::make_unique<KxDeformaPage3>(*this);
    m_page8 = std::make_unique<KxDeformaPage8>(*this);
    m_page4 = std::make_unique<KxDeformaPage4>(*this);
    m_page5 = std::make_unique<KxDeformaPage5>(*this);
    m_page6 = std::make_unique<KxDeformaPage6>(*this);
}

KxDeformaDialog::~KxDeformaDialog()
{
    // After PostNcDestroy this second release finds no section entries, analysis or outsiders
    // left, so no outsider's lock is restored twice.
    ReleaseProjects();
    DestroyWindow();
}

void KxDeformaDialog::ReleaseProjects()
{
    // The axis references in the entries were built on the epoch set and on axes of a project, so
    // they go before either is released.
    m_sectionEntries.clear();
    // The analysis first: it gives the second project back (unless retained) while the projects are still there.
    m_deformation.reset();
    if (m_epochs) {
        // Takes back the pointer to the analysis just destroyed, before the set frees its matches
        // and unlocks its projects.
        m_epochs->SetDeformation(nullptr, m_networkOf);
        m_epochs->FreeMatches();
        m_epochs->UnlockProjects();
    }
    // Puts back the lock state each project had before the constructor locked it.
    for (const auto& [project, lock] : m_outsiders)
        project->LockEdit(lock);
    m_outsiders.clear();
}

KxReports* KxDeformaDialog::Reports() const
{
    // The writer given at construction wins; otherwise the services are asked anew at each call.
    // The result can be null, so the callers test it.
    return m_reports ? m_reports : KxCoreServices::Get().GetReports(0);
}

std::int64_t KxDeformaDialog::Tell(unsigned helpId, unsigned textId, const QString& argument,
                                   const QString& second) const
{
    const QString module = QStringLiteral("DefoDlg");
    // The test is for null, not for empty: an empty but non-null string still counts as an
    // argument. A given second argument decides first, so the first one is passed along with it
    // even when it is null.
    if (!second.isNull()) return m_feedback->Ask(module, helpId, 1085, 0, textId, argument, second);
    if (!argument.isNull()) return m_feedback->Ask(module, helpId, 1085, 0, textId, argument);
    return m_feedback->Ask(module, helpId, 1085, 0, textId);
}

int KxDeformaDialog::GetCompareMask() const
{
    // In a deformation analysis the dimension of the epoch set serves as the mask; in a comparison
    // the General page supplies it.
    if (IsDeformation()) return m_epochs->GetDimension();
    return m_page7 ? m_page7->GetCompareMask() : 0;
}

void KxDeformaDialog::RegisterSettings()
{
    KxDeformaPage6& result = *m_page6;
    // The default is set before the field's address goes to LoadINI, so a title is there even if
    // none was stored.
    result.title = kxw::LoadString(kDefaultTitle);
    // These calls pass addresses of page members, so the pages must already exist and must not be
    // replaced while the settings are in use.
    LoadINI(QStringLiteral("HOMPTS"), &m_page1->homologyMode);
    KxDeformaPage3& vectors = *m_page3;
    LoadINI(QStringLiteral("PSCALE"), &vectors.planScale);
    LoadINI(QStringLiteral("VSCALE"), &vectors.vectorScale);
    LoadINI(QStringLiteral("SYMSIZE"), &vectors.symbolSize);
    LoadINI(QStringLiteral("LENTEXT"), &vectors.textHeight);
    KxDeformaPage8& sections = *m_page8;
    LoadINI(QStringLiteral("APSCALE"), &sections.planScale);
    LoadINI(QStringLiteral("AVSCALE"), &sections.vectorScale);
    LoadINI(QStringLiteral("ALEFT"), &sections.left);
    LoadINI(QStringLiteral("ARIGHT"), &sections.right);
    LoadINI(QStringLiteral("ASYMSIZE"), &sections.symbolSize);
    LoadINI(QStringLiteral("ALENTEXT"), &sections.textHeight);
    LoadINI(QStringLiteral("LSCALE"), &m_page4->longitudinalScale);
    LoadINI(QStringLiteral("HSCALE"), &m_page4->verticalScale);
    LoadINI(QStringLiteral("LOG"), &m_page5->logarithmic);
    LoadINI(QStringLiteral("SCALE3"), &m_page5->scale);
    LoadINI(QStringLiteral("TITLE"), &result.title);
    LoadINI(QStringLiteral("GRPREP"), &result.groupBy);
    LoadINI(QStringLiteral("SIGNIF"), &result.significantLayer);
    LoadINI(QStringLiteral("PNAME"), &result.titleInPlans);
    // The five keys of the General page are left out in deformation mode, where that page does not
    // exist.
    if (m_page7) {
        KxDeformaPage7& general = *m_page7;
        LoadINI(QStringLiteral("VALID"), &general.compareKind);
        LoadINI(QStringLiteral("ALLGAP"), &general.allPoints);
        LoadINI(QStringLiteral("VDIMEN"), &general.dimension);
        LoadINI(QStringLiteral("VUNIT1"), &general.lengthUnit);
        LoadINI(QStringLiteral("VUNIT2"), &general.timeUnit);
    }
    LoadINI(2, QStringLiteral("DeformaDialog"));
}

bool KxDeformaDialog::OnInitDialog()
{
    SetTitle(kxw::LoadString(IsDeformation() ? kDeformationCaption : kComparisonCaption));
    // The order of these calls is the order of the steps. Page 2 or page 7 takes the second place,
    // and the Sections page (8) comes between Vectors (3) and Lines (4).
    AddPage(m_page1.get());
    if (m_page2) AddPage(m_page2.get());
    if (m_page7) AddPage(m_page7.get());
    AddPage(m_page3.get());
    AddPage(m_page8.get());
    AddPage(m_page4.get());
    AddPage(m_page5.get());
    AddPage(m_page6.get());
    // Without the General page the deformation mode lists lengths in millimetres over years.
    if (IsDeformation()) m_units = {0, 0, 6};
    SetArrowStyle(3);
    SetIconStyle(1);
    AllowMinimize();
    // The settings come after the pages and before the base class's initialisation, which
    // therefore starts with the loaded values.
    RegisterSettings();
    const bool focus = KxTaskDialog::OnInitDialog();
    // Right of the main window's left edge and centred on it vertically, so that the plan stays in view.
    if (const kxw::Wnd* main = GetParent()) {
        const QRect frame = main->GetWindowRect();
        const QRect own = GetWindowRect();
        // Only the position changes, not the size. With a main window from top 100 to bottom 899
        // and left 50, a dialog 400 high goes to y = 999 / 2 - 200 = 299 and x = 150.
        MoveWindow(frame.left() + 100, (frame.top() + frame.bottom()) / 2 - own.height() / 2, own.width(),
                   own.height());
    }
    return focus;
}

void KxDeformaDialog::OnOK()
{
    // On the last page OK finishes the wizard; on the others the page itself decides, for example
    // to refuse an incomplete choice.
    if (GetPageIndex() == GetPageCount() - 1) {
        EndWizard();
        return;
    }
    if (KxStepPage* page = GetPage(GetPageIndex())) page->OnOK();
}

int KxDeformaDialog::CatchPoint(std::int64_t index)
{
    const KxStepPage* page = GetPage(GetPageIndex());
    // The pointer is tested first because page 2 is absent in a comparison, and a null current
    // page would otherwise equal it.
    if (m_page2 && page == m_page2.get()) m_page2->CatchReferencePoint(index);
    if (page == m_page3.get()) m_page3->CatchListPoint(index);
    if (page == m_page5.get()) m_page5->CatchListPoint(index);
    // The pick is reported as taken even when the current page has no use for points.
    return 1;
}

void KxDeformaDialog::ShowPoint(std::int64_t index)
{
    // The index belongs to the first project of the set, the current one. An empty set or a
    // negative index leaves the view as it is.
    KxProject* current = m_epochs->GetCount(0) > 0 ? m_epochs->GetProject(0, 0) : nullptr;
    if (!current || index < 0) return;
    // The earlier activation is cleared first, so that only the new point stays active.
    current->ClearActivated();
    current->ActivatePointAt(index);
    m_nHotPoint = index;
    NotifyChanged(0, nullptr);
}

void KxDeformaDialog::ShowLine(std::int64_t line)
{
    KxProject* current = m_epochs->GetCount(0) > 0 ? m_epochs->GetProject(0, 0) : nullptr;
    if (!current || line < 0) return;
    current->ActivateLineAt(line);
    NotifyChanged(0, nullptr);
}

int KxDeformaDialog::CatchLine(std::int64_t index)
{
    return GetPage(GetPageIndex()) == m_page4.get() ? m_page4->CatchLine(index) : 0;
}

int KxDeformaDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    const KxStepPage* page = GetPage(GetPageIndex());
    // Flags other than exactly 1 are left to the caller. The Sections page takes the bare
    // position, while the Lines page also needs the tolerance to find a line.
    if (flags != 1) return 0;
    if (page == m_page8.get()) return m_page8->CatchCoords(x, y);
    return page == m_page4.get() ? m_page4->CatchCoords(x, y, tolerance) : 0;
}

int KxDeformaDialog::CatchAxis(std::int64_t index)
{
    return GetPage(GetPageIndex()) == m_page8.get() ? m_page8->CatchAxis(index) : 0;
}

unsigned KxDeformaDialog::Wanted()
{
    const KxStepPage* page = GetPage(GetPageIndex());
    // The answer has to match the Catch methods: the Sections page handles axes, the Lines page
    // lines, and points are the default.
    return page == m_page8.get() ? kWantAxis : page == m_page4.get() ? kWantLine : kWantPoint;
}

void KxDeformaDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                           std::uint32_t colour, double)
{
    if (!dc || GetPage(GetPageIndex()) != m_page8.get()) return;
    // The order is factor and origin for x, then factor and origin for y.
    const double transform[4] = {pixelX, orgX, pixelY, orgY};
    m_page8->DrawCorridor(*dc, transform, colour);
}

int KxDeformaDialog::SetSectionSettings(SectionSettings settings)
{
    // A new choice replaces the earlier entries as a whole; nothing of the old ticks or corridors
    // is carried over.
    m_sectionEntries.clear();
    KxProject* reference = m_epochs->GetCount(1) > 0 ? m_epochs->GetProject(m_epochs->GetRefEpoch(), 1) : nullptr;
    // The cast gives null when the facade is missing or of another type; then no candidate finds
    // its axis and the entries stay empty.
    const auto* axes = reference ? dynamic_cast<KxAxes*>(reference->GetFacade(KxCoorFacadeKind::Axes)) : nullptr;
    for (const KxDeformaPage8::Candidate& candidate : settings.candidates) {
        SectionEntry entry;
        entry.axis = axes ? axes->GetLineAxis(candidate.axis) : nullptr;
        // Candidates without an axis are dropped, so three candidates can give two entries. Counts
        // of plans must therefore use m_sectionEntries and not the candidates.
        if (!entry.axis) continue;
        entry.reference = std::make_unique<KxAxisReference>(*entry.axis, *m_epochs,
                                                            KxAxisReference::Form::kDeformation, m_units);
        entry.reference->SetWindow(KxAxisReference::kCorridor, candidate.left, candidate.right, 0, 0, 0, 0);
        // The row set exists even when no row is ticked: the entry shows exactly its ticked rows.
        entry.reference->SelectRow(-1);
        for (const KxDeformaPage8::Candidate::Entry& row : candidate.entries)
            if (row.ticked) entry.reference->SelectRow(row.row);
        m_sectionEntries.push_back(std::move(entry));
    }
    // Moved only now, because the loop above still reads the candidates.
    m_sections = std::move(settings);
    m_diagramsMade = 0;
    return 1;
}

KxNetSheetTarget& KxDeformaDialog::Sheets() const
{
    // One fallback target, created at the first call and shared by all wizards that have no target
    // of their own.
    static KxDocumentSheets document;
    return m_sheets ? *m_sheets : document;
}

namespace kxdeformadialog
{
/// The settings every diagram sheet shares: the Result page's title, whether it heads the sheet names, the units.
template <class Settings>
Settings SheetSettings(const KxDeformaPage6& result, const KxCompareLists::Units& units)
{
    // Any settings type with these three members will do; its other members keep their defaults
    // until the caller sets them.
    Settings settings;
    settings.title = result.title;
    settings.titleInNames = result.titleInPlans != 0;
    settings.units = units;
    return settings;
}
} // namespace kxdeformadialog

namespace kxdeformadialog
{
/// The views of the Sections page that the compare mask allows: plan view a plan bit, section view any bit.
std::vector<int> AllowedViews(const std::vector<int>& kinds, int mask)
{
    std::vector<int> views;
    // The order of the kinds is kept. With mask 4 and views 0 and 1, 4 & 3 is 0 and drops the plan
    // view, while 4 & 7 is 4 and keeps the section view.
    for (int view : kinds)
        if ((view == 0 && (mask & 3)) || (view == 1 && (mask & 7))) views.push_back(view);
    return views;
}

/// What the vector diagrams of the wizard share: the Result page's title, the units, the compare mask, the Vectors
/// and Sections pages' scales, the ellipses of an analysis and the program's plan and height tolerances.
KxDeformaVectorDiagrams::Settings VectorDiagramSettings(const KxDeformaDialog& wizard)
{
    auto settings = SheetSettings<KxDeformaVectorDiagrams::Settings>(*wizard.ResultPage(), wizard.GetUnits());
    const KxDeformaDialog::VectorSettings& v = wizard.GetVectorSettings();
    const KxDeformaDialog::SectionSettings& a = wizard.GetSectionSettings();
    settings.compareMask = wizard.GetCompareMask();
    settings.points = {v.planScale, v.vectorScale, v.symbolSize, v.textHeight};
    settings.alignments = {a.planScale, a.vectorScale, a.symbolSize, a.textHeight};
    // Ellipses come from the network of the analysis, so a comparison switches them off whatever
    // the page says.
    settings.ellipses = v.ellipses && wizard.IsDeformation();
    KxCoreServices& services = KxCoreServices::Get();
    settings.planTolerance = services.GetTolerance(2, 1);
    settings.heightTolerance = services.GetTolerance(4, 1);
    return settings;
}
} // namespace kxdeformadialog

int KxDeformaDialog::CreateDiagrams(KxFeedback* progress, double start, double span)
{
    // Significant points are labelled only in a deformation analysis.
    m_epochs->SetLabelSignificant(IsDeformation() && m_page6->significantLayer);
    // Each family takes the share of the span that its number of diagrams has of all.
    double vectors = 0;
    // Kind 0 makes one sheet per ticked row, the other kinds one sheet for all rows: kinds 0 and 2
    // with five rows count 6.
    for (int kind : m_vectors.kinds)
        vectors += kind == 0 ? static_cast<double>(m_vectors.rows.size()) : 1.0;
    // Without rows CreateVectorDiagrams draws nothing, so the ones counted for the other kinds
    // must not take a share.
    if (m_vectors.rows.empty()) vectors = 0;
    const double plans = static_cast<double>(
        kxdeformadialog::AllowedViews(m_sections.kinds, GetCompareMask()).size() * m_sectionEntries.size());
    const double lines = static_cast<double>(m_lines.lines.size() * m_lines.kinds.size());
    double times = 0;
    if (!m_timeDist.rows.empty())
        for (int kind : m_timeDist.kinds)
            times += kind >= 5 ? 1.0 : static_cast<double>(m_timeDist.rows.size());
    const double all = std::max(1.0, vectors + plans + lines + times);
    double at = start;
    // Gives out consecutive parts of the span, so the calls must follow the drawing order. With
    // start 10, span 80 and counts 3, 0, 4 and 1, the parts begin at 10, 40, 40 and 80 and are 30,
    // 0, 40 and 10 wide.
    const auto share = [&](double count) {
        const double from = at;
        at += span * count / all;
        return std::pair<double, double>{from, span * count / all};
    };
    // Having nothing to draw counts as success, and the layers and the active project are left
    // alone.
    if (vectors + plans + lines + times == 0) return 1;
    auto [vectorStart, vectorSpan] = share(vectors);
    int result = CreateVectorDiagrams(progress, vectorStart, vectorSpan);
    auto [planStart, planSpan] = share(plans);
    // A family is drawn only if the ones before it succeeded, so the first failure or cancel is
    // what the caller gets.
    if (result == 1) result = CreateAxisVectorPlans(progress, planStart, planSpan);
    auto [lineStart, lineSpan] = share(lines);
    if (result == 1) result = CreateLineDiagrams(progress, lineStart, lineSpan);
    auto [timeStart, timeSpan] = share(times);
    if (result == 1) result = CreateTimeDistDiagrams(progress, timeStart, timeSpan);
    // The epochs' layers get their line types and colours once their elements exist.
    KxCoreServices& services = KxCoreServices::Get();
    // Done after a failure or cancel as well, so the sheets drawn up to then still get their epoch
    // styles.
    if (KxLayers* layers = services.GetLayers(); layers && services.GetLineTypes())
        KxEpochDiagramOps::SetEpochLayerStyles(*layers, *services.GetLineTypes(),
                                               KxEpochDiagramOps::EpochLayerNames(*m_epochs));
    ActivateOwnProject();
    return result;
}

int KxDeformaDialog::CreateVectorDiagrams(KxFeedback* progress, double start, double span)
{
    const std::vector<KxDeformaChoicePage::Kind>& kinds = KxDeformaPage3::VectorKinds();
    if (m_vectors.kinds.empty() || m_vectors.rows.empty()) return 1;
    KxDeformaVectorDiagrams diagrams(*m_epochs, Sheets(), kxdeformadialog::VectorDiagramSettings(*this),
                                     [this](std::int64_t row, double& major, double& minor, double& bearing) {
                                         return GetPointEllipse(row, major, minor, bearing);
                                     });
    double count = 0;
    for (int kind : m_vectors.kinds)
        count += kind == 0 ? static_cast<double>(m_vectors.rows.size()) : 1.0;
    // The count is at least 1 here, since empty kinds or rows returned above.
    const double step = span / count;
    double at = start;
    const auto advance = [&] {
        // Set after each finished diagram, so a run cancelled halfway still records that diagrams
        // exist.
        m_diagramsMade = 1;
        at += step;
        return !progress || progress->Progress(at);
    };
    for (int kind : m_vectors.kinds) {
        if (kind < 0 || kind >= static_cast<int>(kinds.size())) return 0;
        const KxDeformaChoicePage::Kind& k = kinds[static_cast<std::size_t>(kind)];
        // The step width above assumes that kind 0 is the one kind not marked allSelected; a
        // change to the table of kinds must keep the two in line.
        if (!k.allSelected) {
            for (std::int64_t row : m_vectors.rows)
                if (!diagrams.DrawPointVectorDiagram(row) || !advance()) return 0;
            continue;
        }
        if (!diagrams.DrawVectorPlan(m_vectors.rows, k.bits, k.spatial) || !advance()) return 0;
    }
    return 1;
}

int KxDeformaDialog::CreateAxisVectorPlans(KxFeedback* progress, double start, double span)
{
    const std::vector<int> views = kxdeformadialog::AllowedViews(m_sections.kinds, GetCompareMask());
    if (views.empty() || m_sectionEntries.empty()) return 1;
    KxDeformaVectorDiagrams diagrams(*m_epochs, Sheets(), kxdeformadialog::VectorDiagramSettings(*this), nullptr);
    const double step = span / static_cast<double>(views.size() * m_sectionEntries.size());
    double at = start;
    // All axes are drawn in one view before the next view begins: with axes A and B, first both
    // plans, then both sections.
    for (int view : views)
        for (SectionEntry& entry : m_sectionEntries) {
            if (!diagrams.DrawAxisVectorPlan(*entry.reference, view)) return 0;
            m_diagramsMade = 1;
            at += step;
            if (progress && !progress->Progress(at)) return 0;
        }
    return 1;
}

bool KxDeformaDialog::GetPointEllipse(std::int64_t row, double& major, double& minor, double& bearing) const
{
    KxNetwork* network = m_deformation ? m_deformation->GetOwnNetwork() : nullptr;
    if (!network) return false;
    // The table row is turned into a point index of the reference epoch, the numbering that the
    // network's points are compared in below.
    const std::int64_t index = m_epochs->GetPointIndex(row, m_epochs->GetRefEpoch());
    if (index < 0) return false;
    for (std::int64_t n = 0; n < network->GetEllipseCount(); ++n) {
        double heightError = 0;
        std::uint32_t flags = 0;
        std::int64_t second = -1;
        // Every ellipse passed over writes to the caller's variables too, so their values count
        // only when the method returns true.
        const std::int64_t point = network->GetEllipse(n, &bearing, &major, &minor, &heightError, &flags, &second);
        if (network->GetPointIndex(point) != index) continue;
        // The first ellipse of the point decides: if neither of the two low flag bits is set, the
        // search ends without a result.
        return (flags & 3) != 0;
    }
    return false;
}

int KxDeformaDialog::CreateTimeDistDiagrams(KxFeedback* progress, double start, double span)
{
    // Kinds 0 to 4 draw one sheet per row, 5 to 9 one sheet of all rows, each of the component in this order.
    static constexpr int components[] = {1, 2, 4, 3, 7};
    if (m_timeDist.kinds.empty() || m_timeDist.rows.empty()) return 1;
    auto settings = kxdeformadialog::SheetSettings<KxDeformaTimeDiagram::Settings>(*m_page6, m_units);
    settings.logarithmic = m_timeDist.logarithmic;
    settings.scale = m_timeDist.scale;
    KxDeformaTimeDiagram diagram(*m_epochs, Sheets(), settings);
    // Each kind gets an equal part of the span, and a kind drawn row by row divides its part
    // again. Kinds 0 and 5 with four rows and span 40 give 20 per kind and 5 per row.
    const double perKind = span / static_cast<double>(m_timeDist.kinds.size());
    const double perRow = perKind / static_cast<double>(m_timeDist.rows.size());
    double at = start;
    const auto advance = [&](double by) {
        m_diagramsMade = 1;
        at += by;
        return !progress || progress->Progress(at);
    };
    for (int kind : m_timeDist.kinds) {
        if (kind < 0 || kind > 9) return 0;
        // Kinds five apart share a component: 2 and 7 both lead to entry 2, component 4, the first
        // on one sheet per row and the second on one sheet for all rows.
        const int component = components[kind % 5];
        if (kind >= 5) {
            if (!diagram.DrawTimeDistDiagram(m_timeDist.rows, component) || !advance(perKind)) return 0;
            continue;
        }
        for (std::int64_t row : m_timeDist.rows)
            if (!diagram.DrawPointTimeDistDiagram(row, component) || !advance(perRow)) return 0;
    }
    return 1;
}

int KxDeformaDialog::CreateLineDiagrams(KxFeedback* progress, double start, double span)
{
    static constexpr int components[] = {1, 2, 4};
    if (m_lines.kinds.empty() || m_lines.lines.empty()) return 1;
    auto settings = kxdeformadialog::SheetSettings<KxDeformaLineDiagram::Settings>(*m_page6, m_units);
    settings.longitudinalScale = m_lines.longitudinalScale;
    settings.verticalScale = m_lines.verticalScale;
    settings.significant = IsDeformation() && m_page6->significantLayer;
    KxDeformaLineDiagram diagram(*m_epochs, Sheets(), settings);
    const double step = span / static_cast<double>(m_lines.lines.size() * m_lines.kinds.size());
    double at = start;
    // All kinds of a line are drawn before the next line, so its sheets follow one another.
    for (std::int64_t line : m_lines.lines)
        for (int kind : m_lines.kinds) {
            // The range is checked first, so the component table is never read outside its three
            // entries.
            if (kind < 0 || kind > 2 || !diagram.Draw(line, components[kind])) return 0;
            m_diagramsMade = 1;
            at += step;
            if (progress && !progress->Progress(at)) return 0;
        }
    return 1;
}

int KxDeformaDialog::SetLineSettings(LineSettings settings)
{
    m_lines = std::move(settings);
    // The new choice has no diagrams yet; the mark is set again with the first one drawn.
    m_diagramsMade = 0;
    return 1;
}

int KxDeformaDialog::SetVectorSettings(VectorSettings settings)
{
    m_vectors = std::move(settings);
    m_diagramsMade = 0;
    return 1;
}

int KxDeformaDialog::SetTimeDistSettings(TimeDistSettings settings)
{
    m_timeDist = std::move(settings);
    m_diagramsMade = 0;
    return 1;
}

int KxDeformaDialog::WriteLists(int mask, const QString& title, int grouping, KxFeedback* progress, double start,
                                double span)
{
    KxReports* reports = Reports();
    if (!reports) return 0;
    // A negative row count is raised to 0 first, because it would turn into a huge size when
    // converted to unsigned.
    std::vector<std::int64_t> rows(static_cast<std::size_t>(std::max<std::int64_t>(m_epochs->GetRowCount(), 0)));
    // The lists cover every row of the epoch set, whatever is ticked on the diagram pages; three
    // rows give 0, 1 and 2.
    for (std::size_t row = 0; row < rows.size(); ++row)
        rows[row] = static_cast<std::int64_t>(row);
    const auto variant = IsDeformation() ? KxCompareLists::Variant::kDeformation
                                         : KxCompareLists::Variant::kEpochComparison;
    // In a comparison the last argument is null, as there is no analysis.
    KxCompareLists lists(variant, *m_epochs, *reports, m_units, std::move(rows), m_deformation.get());
    return lists.WriteLists(mask, title, grouping, progress, start, span);
}

void KxDeformaDialog::ShowResult()
{
    if (KxReports* reports = Reports()) reports->ShowListReport();
}

void KxDeformaDialog::EndWizard()
{
    // A second call does nothing, so the lists are closed and the task ended only once.
    if (m_ended) return;
    m_ended = true;
    // Called with 1 here, unlike the 0 with which the constructor discards leftovers of an earlier
    // run.
    if (KxReports* reports = Reports()) reports->CloseAllTmpLists(1);
    EndTask();
    PostNcDestroy();
}

void KxDeformaDialog::PostNcDestroy()
{
    // The settings are saved while the pages holding their fields still exist, and the projects
    // are released before the base class finishes its own clean-up.
    SaveINI(0);
    ReleaseProjects();
    KxTaskDialog::PostNcDestroy();
}
