/*
 * Holds what the profile plan wizards share: neutral answers (no profile, no band, nothing made)
 * and, built on them, the steps of planning. InitPlan gathers the parameters through GetPlanParams
 * and makes a throw-away plan, from which SetReferenceHeight reads a height before deleting it.
 * FinishPlans sets m_bCreated, and from then on OnOK closes the wizard where it otherwise passes
 * the press to the current page. Finish and OnCancel both close through PostNcDestroy, which
 * m_deleting holds back while DestroyBeforePages takes the window down.
 */
#include "profile_plans/ui/KxProfPlanDialog.h"

#include "api/KxAxes.h"
#include "api/KxProfBand.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "platform/KxApp.h"
#include "platform/KxCtrl.h"
#include "profile/KxProfilesFacade.h"
#include "wizard/ui/KxStepPage.h"

#include <QWidget>

#include <cmath>
#include <cstdint>

namespace kxprofplandialog
{
// Decimal places of the packed thinning value. The tolerance has the room below 1e7, the count
// runs to 99 and the mode to 9; anything larger would carry into the next field.
constexpr double kOnUnit = 1e10;
constexpr double kModeUnit = 1e9;
constexpr double kCountUnit = 1e7;
/// The wizard opens this far right of and below the main window's top-left corner (pixels).
constexpr int kOffsetX = 20;
constexpr int kOffsetY = 60;
} // namespace kxprofplandialog

const QString& KxProfPlanDialog::Module()
{
    static const QString module = QStringLiteral("ProfPlan");
    return module;
}

// Without a project, or with a facade of another type, the pointers stay null; GetProfAxisCount
// then answers 0 and GetProfAxis null.
KxProfPlanDialog::KxProfPlanDialog(KxCoorBase* project, kxw::Wnd* parent) : KxTaskDialog(parent)
{
    m_pBase = project;
    KxProject* face = GetProject();
    m_pAxes = face ? dynamic_cast<KxAxes*>(face->GetFacade(KxCoorFacadeKind::Axes)) : nullptr;
    m_pProfiles = face ? dynamic_cast<KxProfilesFacade*>(face->GetFacade(KxCoorFacadeKind::Profiles)) : nullptr;
}

KxProfPlanDialog::~KxProfPlanDialog() = default;

// ---- Answers of the base ----------------------------------------------------------------------------------------

KxProfile* KxProfPlanDialog::GetProfile(int)
{
    return nullptr;
}

int KxProfPlanDialog::GetProfileCount()
{
    return 0;
}

int KxProfPlanDialog::GetSelectedProfiles(std::vector<KxProject*>*)
{
    return 0;
}

int KxProfPlanDialog::GetPlanParams(double*, tagPROFBAND**, tag_OBJINFO*, tag_OBJINFO*, tag_OBJINFO*)
{
    return 0;
}

void KxProfPlanDialog::InvalidateLayout() {}

double KxProfPlanDialog::GetPlanHeight()
{
    return 0.0;
}

int KxProfPlanDialog::GetBandCount()
{
    return 0;
}

QString KxProfPlanDialog::GetControlFile()
{
    return QString();
}

int KxProfPlanDialog::CreatePlan(KxStepPage*, double, double)
{
    return 0;
}

int KxProfPlanDialog::HasWaterLevel()
{
    return 0;
}

// ---- Label thinning ---------------------------------------------------------------------------------------------

double KxProfPlanDialog::PackThinning(int on, int mode, int count, double tolerance)
{
    using namespace kxprofplandialog;
    // On 1, mode 2, count 5 and tolerance 0.25 give 12050000000.25.
    return on * kOnUnit + mode * kModeUnit + count * kCountUnit + tolerance;
}

int KxProfPlanDialog::UnpackThinning(double value, int* mode, int* count, double* tolerance)
{
    using namespace kxprofplandialog;
    // The 0.5 keeps a value that lies slightly below a full unit in the right field.
    // 12050000000.25 gives on 1 and rest 2050000000.25, then mode 2 and rest 50000000.25, then
    // count 5 and tolerance 0.25. At this size a double resolves about 0.000002, so the tolerance
    // comes back only to that accuracy.
    const int on = static_cast<int>(std::floor((value + 0.5) / kOnUnit));
    double rest = value - on * kOnUnit;
    const int modeValue = static_cast<int>(std::floor((rest + 0.5) / kModeUnit));
    rest -= modeValue * kModeUnit;
    const int countValue = static_cast<int>(std::floor((rest + 0.5) / kCountUnit));
    if (mode) *mode = modeValue;
    if (count) *count = countValue;
    if (tolerance) *tolerance = rest - countValue * kCountUnit;
    return on;
}

// ---- Alignments -------------------------------------------------------------------------------------------------

int KxProfPlanDialog::GetProfAxisCount() const
{
    return m_pProfiles ? static_cast<int>(m_pProfiles->GetProfAxisCount(IsCrossPlan())) : 0;
}

// Counts only alignments that pass IsProfAxis for this kind of plan, so `n` is not the index in
// m_pAxes: if only alignments 1 and 3 pass, 0 gives alignment 1, 1 gives alignment 3 and 2 gives
// null.
KxAxis* KxProfPlanDialog::GetProfAxis(int n) const
{
    if (!m_pAxes || !m_pProfiles) return nullptr;
    int found = 0;
    for (std::int64_t i = 0; i < m_pAxes->GetCount(); ++i) {
        KxAxis* axis = m_pAxes->GetAxis(i);
        if (!axis || !m_pProfiles->IsProfAxis(axis, IsCrossPlan())) continue;
        if (found++ == n) return axis;
    }
    return nullptr;
}

// Relies on the item data of the combo box being KxAxis pointers. Null when nothing is selected or
// the window is no combo box.
KxAxis* KxProfPlanDialog::GetComboAxis(kxw::Wnd* combo)
{
    auto* box = dynamic_cast<kxw::ComboBox*>(combo);
    const int index = box ? box->GetCurSel() : -1;
    return index >= 0 ? reinterpret_cast<KxAxis*>(box->GetItemData(index)) : nullptr;
}

// Returns the index now selected, or -1 when the alignment is not listed; the selection then stays
// as it was.
int KxProfPlanDialog::SelectComboAxis(kxw::Wnd* combo, const KxAxis* axis)
{
    auto* box = dynamic_cast<kxw::ComboBox*>(combo);
    if (!box) return -1;
    for (int i = 0; i < box->GetCount(); ++i) {
        if (reinterpret_cast<const KxAxis*>(box->GetItemData(i)) != axis) continue;
        box->SetCurSel(i);
        return i;
    }
    return -1;
}

// ---- Plans ------------------------------------------------------------------------------------------------------

double KxProfPlanDialog::PlanPosition(const KxProfile& profile)
{
    // A cross section is placed by its station, any other type by its distance from the alignment.
    return profile.GetType() == KxProfile::kCrossSection ? profile.GetStation() : profile.GetAxisDist();
}

// Fills what can be read from the profile and the wizard; the control file and the three object
// types are left for the caller, as InitPlan does.
KxProfilePlanRequest KxProfPlanDialog::PlanRequest(const KxProfile& profile, const double* values,
                                                   tagPROFBAND** bands) const
{
    KxProfilePlanRequest request;
    request.axisName = profile.GetAxisName();
    request.type = m_nPlanType;
    request.position = PlanPosition(profile);
    request.title = m_strPlanTitle;
    request.values = values;
    request.bands = bands;
    return request;
}

// Null without a profile, parameters, drawing or drawing document. A plan that is returned must go
// back through DeletePlan. The request points to local types, which live only until this method
// returns.
KxProfileSet* KxProfPlanDialog::InitPlan(KxProfile* profile)
{
    Values values{};
    Bands bands{};
    tag_OBJINFO ts, zero, water;
    if (!profile || !GetPlanParams(values.data(), bands.data(), &ts, &zero, &water)) return nullptr;
    KxProfilePlanDrawing* drawing = Drawing();
    // The throw-away plan needs the drawing document, which a job that has drawn nothing yet does not have: without
    // it the height page would propose no reference height, and the first plan would reach down to the height 0.
    if (!drawing || !drawing->HasDrawing(1)) return nullptr;
    KxProfilePlanRequest request = PlanRequest(*profile, values.data(), bands.data());
    request.controlFile = GetControlFile();
    request.tsType = &ts;
    request.zeroType = &zero;
    request.waterType = &water;
    return drawing->InitPlan(request);
}

void KxProfPlanDialog::DeletePlan(KxProfileSet* plan)
{
    if (KxProfilePlanDrawing* drawing = Drawing()) drawing->DeletePlan(plan);
}

KxProfile* KxProfPlanDialog::GetFirstProfile()
{
    // Gaps are skipped: null answers do not end the search, which tries the indices 0 to
    // kFirstProfileTries inclusive.
    for (int i = 0; i <= kFirstProfileTries; ++i)
        if (KxProfile* profile = GetProfile(i)) return profile;
    return nullptr;
}

// The first plan takes the height of the page, and so do all others when `keep` is set. With page
// height 100 and `keep` 0, the first plan gets 100 and a following one the height read from its
// own throw-away plan. If that plan cannot be made, `values` stays as the caller filled it.
void KxProfPlanDialog::SetReferenceHeight(double* values, KxProfile* profile, double pageHeight, int first, int keep)
{
    if (first || keep) {
        values[kRefHeight] = pageHeight;
        values[kRefHeightFixed] = 1.0;
        return;
    }
    KxProfileSet* plan = InitPlan(profile);
    if (!plan) return;
    // InitPlan returns a plan only after finding a drawing, hence no check here. The height has to
    // be read before the plan is deleted.
    values[kRefHeight] = Drawing()->GetRefHeight(plan, nullptr, nullptr);
    values[kRefHeightFixed] = 1.0;
    DeletePlan(plan);
}

void KxProfPlanDialog::FinishPlans(int firstSheet)
{
    if (KxProfilePlanDrawing* drawing = Drawing()) {
        drawing->HasDrawing(1);
        drawing->ShowSheet(firstSheet);
    }
    // Set even without a drawing, so the next OnOK finishes the wizard in either case.
    m_bCreated = 1;
}

KxStepPage* KxProfPlanDialog::LastPage() const
{
    return GetPageCount() > 0 ? GetPage(GetPageCount() - 1) : nullptr;
}

// ---- Window -----------------------------------------------------------------------------------------------------

bool KxProfPlanDialog::OnInitDialog()
{
    SetArrowStyle(3);
    SetIconStyle(1);
    ReduceSheet(-65, 0);
    const bool result = KxTaskDialog::OnInitDialog();
    kxw::App* app = kxw::App::Current();
    kxw::Wnd* mainWindow = app ? app->GetMainWnd() : nullptr;
    QWidget* widget = GetWidget();
    // The offset is taken from the main window's origin on the screen: an origin of (100, 100)
    // puts the wizard at (120, 160). Without a main window it stays where it was placed.
    if (mainWindow && mainWindow->GetWidget() && widget) {
        const QPoint corner = mainWindow->GetWidget()->mapToGlobal(QPoint(0, 0));
        widget->move(corner + QPoint(kxprofplandialog::kOffsetX, kxprofplandialog::kOffsetY));
    }
    InitDraw(0);
    return result;
}

// The wizard itself exchanges no fields; the pages do this for their own controls.
void KxProfPlanDialog::DoDataExchange(kxw::DataExchange&) {}

void KxProfPlanDialog::OnOK()
{
    if (m_bCreated) {
        Finish();
        return;
    }
    if (KxStepPage* page = GetPage(GetPageIndex())) page->OnOK();
}

// The question goes to the last page, whichever page is shown, and a refusal keeps the wizard
// open. Unlike Finish, this way out stores neither types nor size.
void KxProfPlanDialog::OnCancel()
{
    KxStepPage* last = LastPage();
    if (last && !last->ConfirmAbort(0)) return;
    PostNcDestroy();
}

// Types and window size are collected before SaveINI, and all of it before PostNcDestroy, while
// the widget can still be measured.
void KxProfPlanDialog::Finish()
{
    StoreTypes();
    if (QWidget* widget = GetWidget()) {
        m_nWidth = widget->width();
        m_nHeight = widget->height();
    }
    SaveINI(1);
    PostNcDestroy();
}

void KxProfPlanDialog::DestroyBeforePages()
{
    // Has to be set before DestroyWindow, so that a PostNcDestroy arising from it does not run the
    // base class's part.
    m_deleting = true;
    DestroyWindow();
}

void KxProfPlanDialog::PostNcDestroy()
{
    if (!m_deleting) KxTaskDialog::PostNcDestroy();
}
