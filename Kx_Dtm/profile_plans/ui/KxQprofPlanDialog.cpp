/*
 * Feeds the wizard's page input into a loop that draws one plan per station. The station page
 * supplies the profiles and projects, and GetPlanParams gathers the other pages' input into one
 * value array and one band array. CreatePlan fetches both once, then reuses them for each row,
 * setting only the reference height anew per profile. A station that fails is noted and the loop
 * goes on, while a user's abort leaves the loop but still passes through the closing steps, so
 * plans already drawn are finished like those of a full run.
 */
#include "profile_plans/ui/KxQprofPlanDialog.h"

#include "api/KxAxes.h"
#include "api/KxProfBand.h"
#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxqprofplandialog
{
const QString kSection = QStringLiteral("QprofPlanDialog");
constexpr unsigned kWarning = 1085;
/// Failed stations per line of message 17624.
constexpr int kStationsPerLine = 5;
/// The step of the height page; from there on the pages are made not valid by a change of the layout.
constexpr int kHeightStep = 5;
} // namespace kxqprofplandialog

KXW_REGISTER_RESOURCES(KxQprofPlanDialog)
{
    using D = KxQprofPlanDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, static_cast<int>(D::kTitleText), QStringLiteral("Zeichne Querprofile"));
    r.AddString(module, static_cast<int>(D::kProgressText), QStringLiteral("Zeichne Querprofil %s..."));
    r.AddString(module, static_cast<int>(D::kFailedText),
                QStringLiteral("Beim Zeichnen von %d Profilen an den Stationen\n%s traten Fehler auf. Diese "
                               "Profilpläne wurden nicht erzeugt."));
    r.AddString(module, static_cast<int>(D::kReportText),
                QStringLiteral("Beim Zeichnen der Querprofile traten Fehler auf. Bitte beachten Sie die Einträge in "
                               "der ERR-Datei."));
}

// The pages are members and take a reference to the wizard. Plan type and pick page are set before
// CreateStepDlg, so whatever runs during the creation of the dialog finds them in place.
KxQprofPlanDialog::KxQprofPlanDialog(KxCoorBase* project, kxw::Wnd* parent)
    : KxProfPlanWizard(project, parent), m_page1(*this), m_page8(*this), m_page5(*this)
{
    m_page1.SetMinChecked(1);
    SetPickPage(&m_page1.Pick());
    m_nPlanType = kCrossPlan;
    CreateStepDlg(parent);
}

KxQprofPlanDialog::~KxQprofPlanDialog()
{
    // Must stay in this destructor: the pages are members of this class and are gone before the
    // base destructor runs, so the window has to be taken down while they still exist.
    DestroyBeforePages();
}

bool KxQprofPlanDialog::OnInitDialog()
{
    Opening opening;
    opening.titleId = kTitleText;
    // The order is the order of the steps. kHeightStep is the zero-based place of m_page6 in this
    // list (5), so a page put in before it means raising the constant too.
    opening.pages = {&m_page1, &m_page3, &m_page8, &m_page4, &m_page5, &m_page6, &m_page7};
    opening.section = &kxqprofplandialog::kSection;
    opening.lengthScale = u"100";
    opening.cross = true;
    return Open(opening);
}

KxProfile* KxQprofPlanDialog::GetProfile(int i)
{
    return m_page1.GetProfile(i);
}

int KxQprofPlanDialog::GetProfileCount()
{
    return m_page1.GetRowCount();
}

int KxQprofPlanDialog::GetSelectedProfiles(std::vector<KxProject*>* projects)
{
    return m_page1.GetProjects(projects);
}

// The third argument goes unused, as cross-section plans take no such type here; CreatePlan passes
// null for it. The two other types are written only where the caller gives a pointer.
int KxQprofPlanDialog::GetPlanParams(double* values, tagPROFBAND** bands, tag_OBJINFO*, tag_OBJINFO* zeroType,
                                     tag_OBJINFO* waterType)
{
    FillCrossValues(values, bands, m_page5, m_page8);
    if (zeroType) *zeroType = m_page3.ZeroType();
    if (waterType) *waterType = m_page6.WaterType();
    return 1;
}

void KxQprofPlanDialog::InvalidateLayout()
{
    SetValid(kxqprofplandialog::kHeightStep, 0, 1);
}

void KxQprofPlanDialog::NoteFailure(QString& list, int& failures, const QString& station)
{
    // Counted before the separator is chosen, so the fifth failure (5 % 5 == 0) ends its line and
    // the sixth starts the next one.
    ++failures;
    list += u' ' + station + (failures % kxqprofplandialog::kStationsPerLine == 0 ? u'\n' : u' ');
}

int KxQprofPlanDialog::CreatePlan(KxStepPage* progress, double, double)
{
    Values values{};
    Bands bands{};
    tag_OBJINFO zero, water;
    // Up to the first-profile test nothing has been drawn or reported, so these exits need no
    // clean-up.
    if (!GetPlanParams(values.data(), bands.data(), nullptr, &zero, &water)) return 0;
    KxProfilePlanDrawing* drawing = Drawing();
    if (!drawing || !drawing->HasDrawing(1)) return 0;
    if (!GetFirstProfile()) return 0;
    long series = 0;
    // A common series id is taken only when both values round to 0. Otherwise series starts as 0,
    // which the loop reads after each plan as the sign to detach it.
    if (std::lround(values[12]) == 0 && std::lround(values[21]) == 0) series = drawing->NewSeriesId();
    drawing->ClearSheetSelection();
    drawing->ReloadLayouts();
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    // Paired with EndSumReport after the loop. The loop is left by break and not by return, so
    // that the pair stays closed.
    if (reports) reports->StartSumReport();
    // Kept apart because SetReferenceHeight gets the value array to write to; each profile thus
    // starts from the height entered on the page and not from that of the profile before.
    const double pageHeight = values[kRefHeight];
    const int rows = GetProfileCount();
    const KxAxes* axes = GetAxes();
    double percent = 0.0;
    int firstSheet = -1;
    int failures = 0;
    bool first = true;
    QString failed;
    for (int i = 0; i < rows; ++i) {
        KxProfile* profile = GetProfile(i);
        // A row without a profile is passed over and adds nothing to the percentage, nor does a
        // failed one: with four rows and one skipped the bar ends at 75.
        if (!profile) continue;
        const QString station = axes ? axes->FormatStation(profile->GetStation(), 3, 0)
                                     : FormatDouble(profile->GetStation(), 3);
        const QString text = kxw::Format(kxw::LoadString(kProgressText), station);
        if (!Report(progress, percent, text)) break;
        SetReferenceHeight(values.data(), profile, pageHeight, first ? 1 : 0, m_page6.Following());
        // Cleared before drawing, so the first profile counts as the first even when its plan
        // fails.
        first = false;
        KxProfilePlanRequest request = TypedRequest(*profile, values.data(), bands.data(), nullptr, &zero, &water);
        request.pointOrder = m_page5.PointOrder();
        // All requests point to the same variable, which is what ties the plans of one run
        // together.
        request.seriesId = &series;
        KxProfileSet* plan = drawing->DrawPlan(request, Feedback());
        if (!plan) {
            NoteFailure(failed, failures, station);
            continue;
        }
        // The sheet is looked up while the plan is still attached; DetachPlan comes after it.
        const int sheet = drawing->SelectSheetOf(plan);
        // Keeps the sheet of the first plan that succeeded for FinishPlans; it stays -1 when none
        // did.
        if (firstSheet < 0) firstSheet = sheet;
        if (series == 0) drawing->DetachPlan(plan);
        percent += 100.0 / rows;
        if (!Report(progress, percent, text)) break;
    }
    if (failures > 0)
        Warn(0, kxqprofplandialog::kWarning, kFailedText, failures, failed + u'\n');
    if (reports) reports->EndSumReport(reports->GetSumCount(0) > 0 ? kxw::LoadString(kReportText) : QString());
    FinishPlans(firstSheet);
    return 1;
}
