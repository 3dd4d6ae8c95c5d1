/*
 * Holds the state that the steps of the wizard share and does their work on the open projects. Run
 * creates the dialog, whose constructor opens the undo groups; the way the dialog ends decides
 * whether they are undone. The computation object is created late through GetElling, so the
 * queries test for its absence. For a run the last page calls TakeUsedPositions, CheckEpCodes and,
 * if wanted, ChooseDataFile, then CreatePlan, which fills m_plans, and ComputeElling, which reads
 * them. DrawResultSheet and WriteRebFile come last.
 */
#include "profile_plans/ui/KxProfEllingDialog.h"

#include "api/KxAxes.h"
#include "api/KxProfBand.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "files/KxFile.h"
#include "framework/KxUndoMemory.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile/KxProfEllingStarter.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxDtmProfileSet.h"
#include "profile_plans/KxEllingRebFile.h"
#include "profile_plans/KxEllingResultSheet.h"
#include "profile_plans/KxEllingPlans.h"
#include "profile_plans/KxProfElling.h"
#include "utilities/KxArrays.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"
#include "utilities/KxTime.h"

#include <QFileInfo>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>

namespace kxprofellingdialog
{
const QString kSection = QStringLiteral("QprofPlanDialog");
constexpr unsigned kWarning = 1085;
constexpr unsigned kInfo = 1050;
constexpr unsigned kOptionsHelp = 17920;
/// The least window size (dialog units).
constexpr int kLeastWidth = 300;
constexpr int kLeastHeight = 250;
/// The width page; a change of the layout makes it not valid.
constexpr int kWidthStep = 4;
/// KxFile's mode that asks before an existing file is replaced and offers another name.
constexpr int kAskOverwrite = 8;
/// The position lists' text size is given in mm, the plans' sheets are in cm.
constexpr double kMillimetre = 0.1;
constexpr int kStationDecimals = 3;

bool HoldsSectionOf(KxProject* project, const QString& axisName)
{
    // The cast gives null when the project has no profiles facade of this type. The loop condition
    // then ends the search at once, so such a project counts as holding no section.
    auto* profiles = project ? dynamic_cast<KxProfilesFacade*>(project->GetFacade(KxCoorFacadeKind::Profiles))
                             : nullptr;
    for (std::int64_t k = 0; profiles && k < profiles->GetCount(); ++k) {
        const KxProfile* profile = profiles->GetProfile(k);
        if (profile && profile->GetType() == KxProfile::kCrossSection && profile->GetAxisName() == axisName)
            return true;
    }
    return false;
}
} // namespace kxprofellingdialog

KXW_REGISTER_RESOURCES(KxProfEllingDialog)
{
    using D = KxProfEllingDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    KxProfEllingStarter::SetStarter(&KxProfEllingDialog::Run);
    // One string holds both titles, parted by |, and the kind is the index of the part: 0 gives
    // the volumes title, 1 the surfaces title.
    r.AddString(module, static_cast<int>(D::kTitleText),
                QString::fromUtf8("Mengen aus Querprofilen nach Elling|Oberflächen aus Querprofilen"));
    r.AddString(module, static_cast<int>(D::kRemoveSheetsText),
                QString::fromUtf8("Es werden jetzt %d Querprofilpläne%s gezeichnet.\n\nIm Planfenster gibt es bereits "
                                  "%d Pläne. Möchten Sie diese Pläne entfernen?|&Vorher sichern|&Entfernen|&Nicht "
                                  "entfernen|&Abbrechen"));
    r.AddString(module, static_cast<int>(D::kOverviewPart), QString::fromUtf8(" und eine Übersicht"));
    r.AddString(module, static_cast<int>(D::kProgressText), QStringLiteral("Zeichne Querprofil %s..."));
    r.AddString(module, static_cast<int>(D::kWrittenText), QStringLiteral("Die Datei %s wurde geschrieben."));
    r.AddString(module, static_cast<int>(D::kAbortedText),
                QString::fromUtf8("Die Mengenermittlung wurde abgebrochen. Die Listen enthalten nur die bis dahin "
                                  "berechneten Stationen; die Ergebnisübersicht und die REB-Datei wurden nicht "
                                  "erzeugt."));
}

KxTaskDialog* KxProfEllingDialog::Run(KxTaskCall& call)
{
    const int kind = call.function == QLatin1String("RunEllingSurfDialog") ? 1 : 0;
    return new KxProfEllingDialog(call.project, kind, static_cast<kxw::Wnd*>(call.view));
}

KxProfEllingDialog::KxProfEllingDialog(KxCoorBase* project, int kind, kxw::Wnd* parent)
    : KxProfPlanWizard(project, parent), m_kind(kind), m_runFeedback([this]() -> KxFeedback& { return Feedback(); }),
      m_ell1(*this), m_page8(*this), m_page5(*this), m_ell2(*this), m_ell3(*this, m_page7.PlanTitle())
{
    SetPickPage(&m_ell1.Pick());
    m_nPlanType = kCrossPlan;
    // The groups must be open before the pages are created, otherwise an early edit would lie
    // outside them and Cancel could not take it back.
    OpenUndoGroups();
    CreateStepDlg(parent);
}

KxProfEllingDialog::~KxProfEllingDialog()
{
    // After OnCancel the list is already empty and this does nothing. It matters when the dialog
    // goes away with groups still open; the edits then stay.
    CloseUndoGroups(false);
    DestroyBeforePages();
}

KxProfElling* KxProfEllingDialog::GetElling()
{
    if (!m_elling) m_elling = std::make_unique<KxProfElling>(m_kind, m_runFeedback);
    return m_elling.get();
}

// ---- Undo -------------------------------------------------------------------------------------------------------

void KxProfEllingDialog::OpenUndoGroups()
{
    for (KxProject* project : KxProject::GetOpenProjects()) {
        if (!project) continue;
        project->LockEdit(0);
        KxUndoMemory* memory = project->GetUndoMemory();
        // Only a memory that really started a group is noted, so CloseUndoGroups does not close
        // one that this dialog did not open.
        if (memory && memory->StartGroup(0, 0)) m_undoGroups.emplace_back(project, memory);
    }
}

void KxProfEllingDialog::CloseUndoGroups(bool undo)
{
    // The open projects are fetched anew. A noted project is only compared as a pointer until it
    // is found among them, since it may be gone since the start.
    const std::vector<KxProject*> open = KxProject::GetOpenProjects();
    for (const auto& [project, memory] : m_undoGroups) {
        // A project closed meanwhile took its memory with it.
        if (std::find(open.begin(), open.end(), project) == open.end() || project->GetUndoMemory() != memory) continue;
        // CloseGroup stands first in the condition so that the group is closed in both cases; Undo
        // follows only when it returns true and undo was asked for.
        if (memory->CloseGroup() && undo) memory->Undo();
    }
    m_undoGroups.clear();
}

// ---- Opening and ending -----------------------------------------------------------------------------------------

void KxProfEllingDialog::RegisterSettings()
{
    // Each call gets the address of the page's own member, so these seven options need no copy in
    // the dialog. The station kind and the data file option are not among them.
    LoadINI(QStringLiteral("AXCORR"), &m_ell2.Correction());
    LoadINI(QStringLiteral("LSTSHORT"), &m_ell2.ShortProof());
    LoadINI(QStringLiteral("LSTALL"), &m_ell2.AllPoints());
    LoadINI(QStringLiteral("TITLE"), &m_ell2.Overview());
    LoadINI(QStringLiteral("AREAS"), &m_ell2.PositionLists());
    LoadINI(QStringLiteral("TEXTSIZE"), &m_ell2.TextSize());
    LoadINI(QStringLiteral("ARLAYOUT"), &m_ell2.Side());
}

bool KxProfEllingDialog::OnInitDialog()
{
    using namespace kxprofellingdialog;
    RegisterSettings();
    Opening opening;
    opening.titleId = 0;
    opening.pages = {&m_ell1, &m_page3, &m_page8, &m_page4, &m_page5, &m_page6, &m_ell2, &m_ell3};
    opening.section = &kSection;
    opening.lengthScale = u"100";
    const bool result = Open(opening);
    // The title of the kind (the opening took the whole string).
    const QString title = StrPart(kxw::LoadString(kTitleText), m_kind, u'|');
    SetTitle(title);
    SetWindowText(title);
    if (QWidget* widget = GetWidget()) {
        widget->setMinimumSize(xPixel(kLeastWidth), yPixel(kLeastHeight));
        // The kept size is taken only when both sides exceed the minimum; a greater width with too
        // small a height leaves the window as it is.
        if (m_nWidth > widget->minimumWidth() && m_nHeight > widget->minimumHeight())
            SetSize(static_cast<int>(m_nWidth), static_cast<int>(m_nHeight));
    }
    return result;
}

void KxProfEllingDialog::OnOK()
{
    if (IsCreated()) CloseUndoGroups(false);
    KxProfPlanWizard::OnOK();
}

void KxProfEllingDialog::OnCancel()
{
    // During a run, closing only brings up the abort question. The dialog has to stay alive,
    // because the run still uses its pages and plans.
    if (m_ell3.IsProcessStarted()) {
        m_ell3.ConfirmAbort(0);
        return;
    }
    CloseUndoGroups(true);
    PostNcDestroy();
}

// ---- Answers to the pages ---------------------------------------------------------------------------------------

KxProfile* KxProfEllingDialog::GetProfile(int i)
{
    // Takes m_elling and not GetElling, so a mere query does not create the computation.
    KxProfElling* elling = m_elling.get();
    if (!elling || elling->GetCount() == 0 || i < 0) return nullptr;
    KxEllPosition* first = elling->GetPosition(0);
    return i < first->GetStationCount() ? first->GetProfile(i) : nullptr;
}

int KxProfEllingDialog::GetProfileCount()
{
    KxProfElling* elling = m_elling.get();
    return elling && elling->GetCount() > 0 ? static_cast<int>(elling->GetPosition(0)->GetStationCount()) : 0;
}

int KxProfEllingDialog::GetSelectedProfiles(std::vector<KxProject*>* projects)
{
    // Cleared before the axis is tested, so the caller gets an empty list along with 0. The result
    // counts projects, not profiles: the open ones with at least one cross section on the chosen
    // alignment.
    if (projects) projects->clear();
    const KxAxis* axis = m_ell1.GetAxis();
    if (!axis) return 0;
    int count = 0;
    for (KxProject* project : KxProject::GetOpenProjects()) {
        if (!kxprofellingdialog::HoldsSectionOf(project, axis->GetName())) continue;
        ++count;
        if (projects) projects->push_back(project);
    }
    return count;
}

int KxProfEllingDialog::GetEllingParams(double* values, tagPROFBAND** bands)
{
    FillCrossValues(values, bands, m_page5, m_page8);
    values[18] = 0.0;
    values[19] = 0.0;
    return 1;
}

int KxProfEllingDialog::GetPlanParams(double* values, tagPROFBAND** bands, tag_OBJINFO*, tag_OBJINFO*, tag_OBJINFO*)
{
    return GetEllingParams(values, bands);
}

void KxProfEllingDialog::InvalidateLayout()
{
    SetValid(kxprofellingdialog::kWidthStep, 0, 0);
}

int KxProfEllingDialog::TakeUsedPositions()
{
    KxProfElling* elling = m_elling.get();
    KxListCtrl* list = m_ell1.PositionList();
    if (!elling) return 0;
    // The list may be sorted, so the row is sought by its key, the index of the position. A
    // position without a row keeps the used flag it had, as do all of them without a list.
    for (std::int64_t i = 0; list && i < elling->GetCount(); ++i) {
        const int row = list->SeekIndexOfKey(static_cast<std::uint64_t>(i));
        if (row >= 0) elling->GetPosition(i)->SetUsed(list->GetCheck(row) != 0);
    }
    return static_cast<int>(elling->GetUsedCount());
}

int KxProfEllingDialog::CheckEpCodes()
{
    const KxAxis* axis = m_ell1.GetAxis();
    if (!m_elling || !axis) return 0;
    KxDoubleArray stations;
    for (const KxProfile* profile : m_ell1.CollectDrawProfiles()) stations.Add(profile->GetStation());
    return m_elling->CheckEpCodes(stations, axis->GetName(), KxCoreServices::Get().GetReports(1));
}

// ---- The plans --------------------------------------------------------------------------------------------------

int KxProfEllingDialog::CreatePlan(KxStepPage* progress, double firstPercent, double range)
{
    Values values{};
    Bands bands{};
    if (!GetEllingParams(values.data(), bands.data())) return 0;
    KxProfilePlanDrawing* drawing = Drawing();
    if (!drawing || !drawing->HasDrawing(1)) return 0;
    long series = drawing->NewSeriesId();
    const std::vector<KxProfile*>& profiles = m_ell1.CollectDrawProfiles();
    const SheetsQuestion question{KxEllPosition::Module(), kxprofellingdialog::kOptionsHelp,
                                  kxprofellingdialog::kWarning, kRemoveSheetsText, static_cast<int>(profiles.size()),
                                  m_ell2.Overview() ? kxw::LoadString(kOverviewPart) : QString()};
    if (!ClearSheets(*drawing, question)) return 0;
    const int oldCount = drawing->GetSheetCount();
    // Kept apart because SetReferenceHeight gets the values array itself; each section must start
    // from the height set on the page, not from what the section before may have left.
    const double pageHeight = values[kRefHeight];
    const int keep = m_page6.Following();
    const KxAxes* axes = GetAxes();
    m_plans.clear();
    double percent = firstPercent;
    for (KxProfile* profile : profiles) {
        const QString station = axes ? axes->FormatStation(profile->GetStation(), 3, 0)
                                     : FormatDouble(profile->GetStation(), kxprofellingdialog::kStationDecimals);
        const QString text = kxw::Format(kxw::LoadString(kProgressText), station);
        if (!Report(progress, percent, text)) break;
        SetReferenceHeight(values.data(), profile, pageHeight, 0, keep);
        KxProfilePlanRequest request = PlanRequest(*profile, values.data(), bands.data());
        request.controlFile = GetControlFile();
        request.seriesId = &series;
        KxProfileSet* plan = drawing->DrawPlan(request, Feedback());
        if (!plan) continue;
        m_plans.push_back(plan);
        percent += range / static_cast<double>(profiles.size());
        if (!Report(progress, percent, text)) break;
    }
    const int newCount = drawing->GetSheetCount();
    // The old sheet count is the index of the first new sheet: with 3 sheets before and 8 after, 3
    // is passed. With no new sheet it is -1.
    FinishPlans(newCount > oldCount ? oldCount : -1);
    if (!m_ell2.Overview()) drawing->SetSheetSelection(oldCount, newCount);
    // A stop in the loop also ends with 1; the plans drawn so far stay in m_plans and are finished
    // like those of a full run.
    return 1;
}

void KxProfEllingDialog::DrawPositionLists(const KxEllPosition::Entries& entries)
{
    // The sections of several projects at one station share its plan: one list of all their rows, in the order
    // of computation.
    const double textHeight = m_ell2.TextSize() * kxprofellingdialog::kMillimetre;
    // Entries without rows, or whose plan is not a KxDtmProfileSet, are passed over. A text size
    // of 2.5 mm arrives in the plan as 0.25 cm.
    for (const auto& [plan, rows] : entries)
        if (auto* drawn = dynamic_cast<KxDtmProfileSet*>(plan); drawn && !rows.empty())
            drawn->DrawPositionList(textHeight, m_ell2.Side(), nullptr, &rows);
}

// ---- The computation and its outputs ----------------------------------------------------------------------------

int KxProfEllingDialog::ComputeElling(KxStepPage* page, double first, double range)
{
    KxProfElling* elling = GetElling();
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!elling || !reports) return 0;
    // Compute gets the two passes by position, so their order matters: the short proof first, then
    // all points.
    const int passes[2] = {m_ell2.ShortProof(), m_ell2.AllPoints()};
    // The null pointer is the switch: without the correction no alignment is handed to Compute.
    const KxAxis* axis = m_ell2.Correction() ? m_ell1.GetAxis() : nullptr;
    KxProfElling::PassEntries entries;
    if (m_ell2.PositionLists()) entries = [this](const KxEllPosition::Entries& pass) { DrawPositionLists(pass); };
    KxEllingPlans plans(m_plans, Drawing());
    m_runFeedback.Begin(page, first, range);
    const int result = elling->Compute(&plans, GetPlanTitle(), axis, m_ell2.StationKind(), passes, entries, reports);
    m_runFeedback.End();
    return result;
}

bool KxProfEllingDialog::WasCancelled() const
{
    return m_elling && m_elling->WasCancelled();
}

void KxProfEllingDialog::TellAborted()
{
    Feedback().Ask(KxEllPosition::Module(), kxprofellingdialog::kOptionsHelp, kxprofellingdialog::kWarning, 0,
                   kAbortedText);
}

int KxProfEllingDialog::DrawResultSheet()
{
    KxProfilePlanDrawing* drawing = Drawing();
    if (!m_elling || !drawing || !drawing->HasDrawing(0)) return 0;
    const int sheets = KxEllingResultSheet::Draw(
        m_kind, GetPlanTitle(), m_elling->GetUsedPositions(),
        [drawing]() {
            return drawing->StartSheet(KxEllingResultSheet::kWidth, KxEllingResultSheet::kHeight,
                                       KxEllingResultSheet::kSheetType,
                                       kxw::LoadString(KxEllingResultSheet::kSheetName));
        },
        [drawing]() { drawing->EndSheet(); });
    if (sheets > 0) drawing->ShowSheet(drawing->GetSheetCount() - 1);
    return sheets;
}

bool KxProfEllingDialog::ChooseDataFile(const QString& designation, QString* path)
{
    KxFile file;
    file.SetFeedback(&Feedback());
    // The file is opened only to settle its name and is closed again; WriteRebFile writes it after
    // the run. Asking beforehand means that a refusal costs no computation. The path is then read
    // back from the file, since the user may have picked another name than the one proposed.
    if (!file.Open(KxEllingRebFile::FileName(designation, m_kind), kxprofellingdialog::kAskOverwrite)) return false;
    *path = QFileInfo(file.GetName()).absoluteFilePath();
    file.Close(0);
    return !path->isEmpty();
}

int KxProfEllingDialog::WriteRebFile(const QString& path)
{
    KxProfilePlanDrawing* drawing = Drawing();
    const KxAxis* axis = m_ell1.GetAxis();
    if (!m_elling || !axis || !drawing || !drawing->HasDrawing(0)) return 0;
    KxTime now;
    KxEllingRebFile::Header header;
    header.kind = m_kind;
    header.title = GetPlanTitle();
    header.date = now.FormatDate();
    header.time = now.FormatTime();
    header.projects = KxProfElling::InvolvedProjects(KxProject::GetOpenProjects(), axis->GetName());
    const QStringList lines = KxEllingRebFile::MakeLines(header, axis, m_elling->GetUsedPositions());
    if (!KxEllingRebFile::Write(path, lines, Feedback())) return 0;
    // Reached only after a successful write, so the user is not told of a file that failed.
    Feedback().Ask(KxEllPosition::Module(), kxprofellingdialog::kOptionsHelp, kxprofellingdialog::kInfo, 1,
                   kWrittenText, path);
    return 1;
}
