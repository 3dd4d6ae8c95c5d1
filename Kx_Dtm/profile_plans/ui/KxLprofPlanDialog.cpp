/*
 * Collects the settings of the wizard pages into one value array and draws a plan for each
 * selected longitudinal profile. m_page2 supplies the profiles, the axis and the station range,
 * and m_page8 the bands; the other pages come from the base class. CreatePlan first calls
 * GetPlanParams, then adjusts the values per profile and passes them to the drawing, reporting
 * progress before and after each plan.
 */
#include "profile_plans/ui/KxLprofPlanDialog.h"

#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "axis/KxAxis.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"

namespace kxlprofplandialog
{
/// The step of the height page.
constexpr int kHeightStep = 4;
} // namespace kxlprofplandialog

KXW_REGISTER_RESOURCES(KxLprofPlanDialog)
{
    using D = KxLprofPlanDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, static_cast<int>(D::kTitleText), QString::fromUtf8("Zeichne Längsprofil"));
    r.AddString(module, static_cast<int>(D::kProgressText), QString::fromUtf8("Zeichne Längsprofil %s bis %s..."));
}

// The string is a function-local static, so the address that OnInitDialog stores in the opening
// data stays valid after the call.
const QString& KxLprofPlanDialog::Section()
{
    static const QString section = QStringLiteral("LprofPlanDialog");
    return section;
}

KxLprofPlanDialog::KxLprofPlanDialog(KxCoorBase* project, kxw::Wnd* parent)
    : KxProfPlanWizard(project, parent), m_page2(*this), m_page8(*this)
{
    SetPickPage(&m_page2.Pick());
    m_nPlanType = kLongPlan;
    CreateStepDlg(parent);
}

// m_page2 and m_page8 are members of this class and are gone before the base destructor runs, so
// the call that needs them alive has to be made here.
KxLprofPlanDialog::~KxLprofPlanDialog()
{
    DestroyBeforePages();
}

bool KxLprofPlanDialog::OnInitDialog()
{
    Opening opening;
    opening.titleId = kTitleText;
    opening.pages = {&m_page2, &m_page3, &m_page8, &m_page4, &m_page6, &m_page7};
    opening.section = &Section();
    return Open(opening);
}

KxProfile* KxLprofPlanDialog::GetProfile(int i)
{
    return m_page2.GetProfile(i);
}

int KxLprofPlanDialog::GetProfileCount()
{
    return m_page2.GetRowCount();
}

int KxLprofPlanDialog::GetSelectedProfiles(std::vector<KxProject*>* projects)
{
    return m_page2.GetProjects(projects);
}

// The output pointers for bands, ts type and water type may be null and are then skipped; values
// must always be a valid array.
int KxLprofPlanDialog::GetPlanParams(double* values, tagPROFBAND** bands, tag_OBJINFO* tsType, tag_OBJINFO*,
                                     tag_OBJINFO* waterType)
{
    FillCommonValues(values);
    const KxAxes* axes = GetAxes();
    // Without axes the station text is read as a plain number.
    values[10] = axes ? axes->ReadStation(m_page2.FromStation()) : GetDouble(m_page2.FromStation());
    values[11] = axes ? axes->ReadStation(m_page2.ToStation()) : GetDouble(m_page2.ToStation());
    const KxProfPage3::AxisOptions& axis = m_page3.Axis();
    // Two choices share one value: gradient 1 with intermediate 1 gives 3, gradient 1 alone gives
    // 1.
    values[14] = m_page3.Gradient() + 2 * axis.intermediate;
    values[15] = axis.gradientBand;
    values[16] = axis.curvatureBand;
    values[17] = axis.crossfallBand;
    values[20] = axis.widthBand;
    for (int i = 0; bands && i < kBandCount; ++i)
        bands[i] = m_page8.GetBand(i);
    if (tsType) *tsType = m_page3.TsType();
    if (waterType) *waterType = m_page6.WaterType();
    return 1;
}

void KxLprofPlanDialog::InvalidateLayout()
{
    SetValid(kxlprofplandialog::kHeightStep, 0, 1);
}

int KxLprofPlanDialog::CreatePlan(KxStepPage* progress, double, double)
{
    Values values{};
    Bands bands{};
    tag_OBJINFO ts, water;
    if (!GetPlanParams(values.data(), bands.data(), &ts, nullptr, &water)) return 0;
    const KxAxis* axis = m_page2.GetAxis();
    // An axis without vertical elements has no gradient to draw, so the gradient choice and the
    // values 15 to 17 are cleared whatever the page says.
    if (!axis || axis->GetVtElementCount() < 1)
        for (int i = 14; i <= 17; ++i)
            values[i] = 0.0;
    KxProfilePlanDrawing* drawing = Drawing();
    if (!drawing || !drawing->HasDrawing(1)) return 0;
    if (!GetFirstProfile()) return 0;
    drawing->ClearSheetSelection();
    drawing->ReloadLayouts();
    // Kept apart from the array because SetReferenceHeight gets the array in writable form; each
    // profile thus starts from the height entered on the page.
    const double pageHeight = values[kRefHeight];
    const int rows = GetProfileCount();
    const KxAxes* axes = GetAxes();
    double percent = 0.0;
    int firstSheet = -1;
    bool first = true;
    for (int i = 0; i < rows; ++i) {
        KxProfile* profile = GetProfile(i);
        // A row without a profile is skipped without advancing percent or using up the first flag,
        // so the first profile really found counts as the first.
        if (!profile) continue;
        double from = 0.0;
        double to = 0.0;
        profile->GetMinMaxStation(from, to);
        const QString text = kxw::Format(kxw::LoadString(kProgressText),
                                         axes ? axes->FormatStation(from, 3, 0) : FormatDouble(from, 3),
                                         axes ? axes->FormatStation(to, 3, 0) : FormatDouble(to, 3));
        // A stop leaves the loop but not the function: plans already drawn still reach
        // FinishPlans, and the result is 1.
        if (!Report(progress, percent, text)) break;
        SetReferenceHeight(values.data(), profile, pageHeight, first ? 1 : 0, m_page6.Following());
        first = false;
        KxProfileSet* plan =
            drawing->DrawPlan(TypedRequest(*profile, values.data(), bands.data(), &ts, nullptr, &water), Feedback());
        if (!plan) break;
        const int sheet = drawing->SelectSheetOf(plan);
        if (firstSheet < 0) firstSheet = sheet;
        // Each drawn plan adds an equal share: with 4 rows the bar goes to 25, 50, 75 and 100.
        percent += 100.0 / rows;
        if (!Report(progress, percent, text)) break;
    }
    // firstSheet is still -1 here when no plan was drawn.
    FinishPlans(firstSheet);
    return 1;
}
