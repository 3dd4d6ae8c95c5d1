/*
 * Builds the wizard that compares several projects, and links its pages, the comparison data and
 * the services that write lists and draw diagrams. The constructor creates the data first and then
 * the pages, which get a reference to the wizard and reach the data and one another through it.
 * Input from the plan window is passed on according to the page that is active at that moment.
 * WriteLists and DrawPlots turn the current data and page values into output. EndWizard closes the
 * run: temporary lists, task, settings and project locks, in that order.
 */
#include "pipecomp/ui/KxComparePipesDialog.h"

#include "app/KxCoreServices.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "deformation/KxCompareLists.h"
#include "pipecomp/KxPipeComparison.h"
#include "pipecomp/ui/KxComparePipesPage1.h"
#include "pipecomp/ui/KxComparePipesPage3.h"
#include "pipecomp/ui/KxComparePipesPage4.h"
#include "pipecomp/ui/KxComparePipesPage5.h"
#include "pipecomp/ui/KxComparePipesPage6.h"
#include "pipecomp/ui/KxComparePipesPage7.h"
#include "pipecomp/ui/KxComparePipesPage8.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "wizard/ui/KxDocumentSheets.h"

KXW_REGISTER_RESOURCES(KxComparePipesDialog)
{
    using Dialog = KxComparePipesDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, Dialog::kCaption, QStringLiteral("Comparison of Epochs and Pipe Displacements"));
    r.AddString(module, Dialog::kDefaultTitle, QStringLiteral("Subsidence of Mound A-Lane"));
}

// The object is made in two steps: the constructor prepares data and pages, then CreateStepDlg
// makes the window, whose OnInitDialog adds those pages. The caller gets a plain pointer but must
// not delete it, since the host does that after the task has ended.
KxComparePipesDialog* KxComparePipesDialog::Create(kxw::Wnd* parent, KxCoorBase* base,
                                                   std::vector<KxProject*> projects, KxFeedback* feedback,
                                                   KxReports* reports, KxNetSheetTarget* sheets)
{
    auto* wizard = new KxComparePipesDialog(parent, base, std::move(projects), feedback, reports, sheets);
    wizard->CreateStepDlg(parent);
    return wizard;
}

// m_ownSheets is filled only when no target is passed in, and it must stay declared before
// m_sheets, which takes its pointer during initialisation. m_sheets is therefore never null, and
// DrawPlots and ShowPlans use it without a test.
KxComparePipesDialog::KxComparePipesDialog(kxw::Wnd* parent, KxCoorBase* base, std::vector<KxProject*> projects,
                                           KxFeedback* feedback, KxReports* reports, KxNetSheetTarget* sheets)
    : KxTaskDialog(parent), m_feedback(feedback ? feedback : &KxFeedback::Default()), m_reports(reports),
      m_ownSheets(sheets ? nullptr : std::make_unique<KxDocumentSheets>()), m_sheets(sheets ? sheets : m_ownSheets.get())
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    // A run left in the temporary lists by an earlier task does not reach this wizard's list file.
    if (KxReports* lists = Reports()) lists->CloseAllTmpLists(0);
    m_data = std::make_unique<KxPipeComparison>(std::move(projects), *m_feedback);
    m_page1 = std::make_unique<KxComparePipesPage1>(*this);
    m_page7 = std::make_unique<KxComparePipesPage7>(*this);
    m_page3 = std::make_unique<KxComparePipesPage3>(*this);
    m_page8 = std::make_unique<KxComparePipesPage8>(*this);
    m_page4 = std::make_unique<KxComparePipesPage4>(*this);
    m_page5 = std::make_unique<KxComparePipesPage5>(*this);
    m_page6 = std::make_unique<KxComparePipesPage6>(*this);
}

KxComparePipesDialog::~KxComparePipesDialog()
{
    // The destructor body runs before the members are released, so the window goes while the pages
    // and the data still exist.
    DestroyWindow();
}

// The program's writer is looked up at each call and not kept. The result can be null, so callers
// test it.
KxReports* KxComparePipesDialog::Reports() const
{
    return m_reports ? m_reports : KxCoreServices::Get().GetReports(0);
}

// The tests are for null, not for empty: an argument of "" is still handed to the message, while a
// default QString() selects the shorter form. A non-null second text always takes the first
// argument along.
std::int64_t KxComparePipesDialog::Tell(unsigned helpId, unsigned textId, const QString& argument,
                                        const QString& second) const
{
    const QString module = QStringLiteral("DefoDlg");
    if (!second.isNull()) return m_feedback->Ask(module, helpId, 0, 0, textId, argument, second);
    if (!argument.isNull()) return m_feedback->Ask(module, helpId, 0, 0, textId, argument);
    return m_feedback->Ask(module, helpId, 0, 0, textId);
}

void KxComparePipesDialog::RegisterSettings()
{
    // Each call ties a key to the address of a member, so these members have to outlive the
    // SaveINI in PostNcDestroy. The values set beforehand serve as defaults.
    DiagramKeys& k = m_keys;
    LoadINI(QStringLiteral("PSCALE"), &k.planScale);
    LoadINI(QStringLiteral("VSCALE"), &k.vectorScale);
    LoadINI(QStringLiteral("SYMSIZE"), &k.symbolSize);
    LoadINI(QStringLiteral("LENTEXT"), &k.lengthText);
    LoadINI(QStringLiteral("LSCALE"), &k.lineScale);
    LoadINI(QStringLiteral("HSCALE"), &k.heightScale);
    LoadINI(QStringLiteral("LOG"), &k.logarithmic);
    LoadINI(QStringLiteral("SCALE3"), &k.distanceScale);
    LoadINI(QStringLiteral("APSCALE"), &k.axisPlanScale);
    LoadINI(QStringLiteral("AVSCALE"), &k.axisVectorScale);
    LoadINI(QStringLiteral("ALEFT"), &k.axisLeft);
    LoadINI(QStringLiteral("ARIGHT"), &k.axisRight);
    LoadINI(QStringLiteral("ASYMSIZE"), &k.axisSymbolSize);
    LoadINI(QStringLiteral("ALENTEXT"), &k.axisLengthText);
    LoadINI(QStringLiteral("APMODE"), &k.axisMode);
    LoadINI(QStringLiteral("APDIFF"), &k.axisDifference);
    KxComparePipesPage7& general = *m_page7;
    LoadINI(QStringLiteral("VDIMEN"), &general.dimension);
    LoadINI(QStringLiteral("VUNIT1"), &general.lengthUnit);
    LoadINI(QStringLiteral("VUNIT2"), &general.timeUnit);
    KxComparePipesPage6& result = *m_page6;
    // Must precede the TITLE key, otherwise the default would overwrite a stored title.
    result.title = kxw::LoadString(kDefaultTitle);
    LoadINI(QStringLiteral("TITLE"), &result.title);
    LoadINI(QStringLiteral("GRPREP"), &result.grouping);
    LoadINI(QStringLiteral("PNAME"), &result.planTitles);
    // Names the section for the keys above, so it comes after all of them.
    LoadINI(1, QStringLiteral("EpochDialog"));
}

bool KxComparePipesDialog::OnInitDialog()
{
    SetTitle(kxw::LoadString(kCaption));
    kxw::TraceLine(QStringLiteral("ComparePipesDialog.OnInitDialog"));
    // The order of these calls is the order of the steps, and it does not follow the numbers in
    // the class names. The Result page must stay last, because OnOK ends the wizard on the last
    // index.
    AddPage(m_page1.get());
    AddPage(m_page7.get());
    AddPage(m_page3.get());
    AddPage(m_page8.get());
    AddPage(m_page4.get());
    AddPage(m_page5.get());
    AddPage(m_page6.get());
    SetArrowStyle(3);
    SetIconStyle(1);
    AllowMinimize();
    // Done before the base class initialises the dialog, so that whatever is set up there finds
    // the stored values.
    RegisterSettings();
    const bool focus = KxTaskDialog::OnInitDialog();
    // Right of the main window's left edge and centred on it vertically, so that the plan stays in view.
    if (const kxw::Wnd* main = GetParent()) {
        const QRect frame = main->GetWindowRect();
        const QRect own = GetWindowRect();
        // Example: with the main window's left edge at 200, top at 100 and bottom at 899, the
        // centre is at 499; a wizard 400 high is placed at x 300, y 299.
        MoveWindow(frame.left() + 100, frame.center().y() - own.height() / 2, own.width(), own.height());
    }
    return focus;
}

void KxComparePipesDialog::OnOK()
{
    // With seven pages this is index 6. Elsewhere the page's own OnOK decides whether to move on.
    if (GetPageIndex() == GetPageCount() - 1) {
        EndWizard();
        return;
    }
    if (KxStepPage* page = GetPage(GetPageIndex())) page->OnOK();
}

int KxComparePipesDialog::CatchPoint(std::int64_t index)
{
    // Pages are compared by pointer, here and below, so the routing survives a change of page
    // order.
    const KxStepPage* page = GetPage(GetPageIndex());
    if (page == m_page3.get()) m_page3->CatchPoint(index);
    if (page == m_page5.get()) m_page5->CatchPoint(index);
    return 1;
}

void KxComparePipesDialog::MarkPoint(std::int64_t index)
{
    const KxEpochSet& points = m_data->Points();
    // The count is tested before GetProject(0, 0) is asked for the current project.
    if (index < 0 || points.GetCount(0) == 0) return;
    KxProject* current = points.GetProject(0, 0);
    // Clearing first leaves the new point as the only active one. NotifyChanged comes last, when
    // the hot point and its place are both set.
    current->ClearActivated();
    current->ActivatePointAt(index);
    m_nHotPoint = index;
    double x = 0, y = 0;
    KxEpochSet::GetPoint(current, index, &x, &y, nullptr);
    SetHotPlace(x, y, 1);
    NotifyChanged(0, nullptr);
}

unsigned KxComparePipesDialog::Wanted()
{
    return GetPage(GetPageIndex()) == m_page8.get() ? kWantAxis : kWantPoint;
}

int KxComparePipesDialog::CatchAxis(std::int64_t index)
{
    return GetPage(GetPageIndex()) == m_page8.get() ? m_page8->CatchAxis(index) : 0;
}

int KxComparePipesDialog::CatchCoords(double x, double y, double, unsigned flags)
{
    // The condition before the question mark is the whole "and" expression: other flags or another
    // page give 0.
    return flags == 1 && GetPage(GetPageIndex()) == m_page8.get() ? m_page8->CatchCoords(x, y) : 0;
}

void KxComparePipesDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                std::uint32_t colour, double)
{
    if (!dc || GetPage(GetPageIndex()) != m_page8.get()) return;
    const double transform[4] = {pixelX, orgX, pixelY, orgY};
    m_page8->DrawCorridor(*dc, transform, colour);
}

int KxComparePipesDialog::WriteLists(int mask, const QString& title, int grouping, double start, double span)
{
    KxReports* reports = Reports();
    if (!reports) return 0;
    const KxEpochSet& points = m_data->Points();
    // Selects every row by its index; a table of three rows gives 0, 1, 2.
    std::vector<std::int64_t> rows(static_cast<std::size_t>(points.GetRowCount()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        rows[r] = static_cast<std::int64_t>(r);
    const KxCompareLists::Units units{m_data->GetVectorDimension(), m_data->GetVectorUnit(), m_data->GetTimeUnit()};
    KxCompareLists lists(KxCompareLists::Variant::kPipeComparison, m_data->Points(), *reports, units,
                         std::move(rows));
    return lists.WriteLists(mask, title, grouping, m_feedback, start, span);
}

int KxComparePipesDialog::DrawPlots(double start, double span)
{
    KxCoreServices& services = KxCoreServices::Get();
    // The title and the tolerances of the labels are the run's: the Result page and the program's settings.
    KxPipeVectorDiagrams::Order order = m_plots.GetVectorOrder();
    // Only these four fields are replaced in the copy, so the other vector settings in m_plots
    // stay as they were.
    order.title = m_page6->title;
    order.titleInNames = m_page6->planTitles != 0;
    order.tolerance = services.GetTolerance(2, 1);
    order.heightTolerance = services.GetTolerance(4, 1);
    m_plots.SetVectorOrder(std::move(order));
    return m_plots.DrawComparisonPlots(*m_data, *m_sheets, start, span, *m_feedback, services.GetLayers(),
                                       services.GetLineTypes());
}

void KxComparePipesDialog::ShowPlans()
{
    // Sheets count from 0: of five, number 4 is selected. Without sheets nothing happens.
    if (const int count = m_sheets->SheetCount(); count > 0) m_sheets->SelectSheet(count - 1);
}

void KxComparePipesDialog::ShowResult()
{
    if (KxReports* reports = Reports()) reports->ShowListReport();
}

void KxComparePipesDialog::EndWizard()
{
    if (m_ended) return;
    // Set before the calls below, so that a repeated or nested call returns at once. The argument
    // 1 hands the temporary lists over, whereas the constructor's 0 drops them.
    m_ended = true;
    if (KxReports* reports = Reports()) reports->CloseAllTmpLists(1);
    EndTask();
    PostNcDestroy();
}

void KxComparePipesDialog::PostNcDestroy()
{
    kxw::TraceLine(QStringLiteral("ComparePipesDialog.PostNcDestroy"));
    // Saved while the pages and keys that the settings point to still exist.
    SaveINI(1);
    // The task has ended: the other projects get their locks back before the host gets round to deleting the wizard.
    m_data->Points().UnlockProjects();
    KxTaskDialog::PostNcDestroy();
}
