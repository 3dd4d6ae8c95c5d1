/*
 * Turns the active line into a temporary profile and runs the wizard on that single profile. The
 * constructor makes it and hands it to the project's collection, m_pProfile remains as a
 * non-owning pointer, and the destructor removes it again. If no profile could be made, the
 * pointer stays null: the parameter methods cope with that, and CreatePlan stops before drawing.
 */
#include "profile_plans/ui/KxXprofPlanDialog.h"

#include "api/KxProfBand.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/ui/KxLprofPlanDialog.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

namespace kxxprofplandialog
{
/// The step of the height page.
constexpr int kHeightStep = 2;
} // namespace kxxprofplandialog

KXW_REGISTER_RESOURCES(KxXprofPlanDialog)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), static_cast<int>(KxXprofPlanDialog::kTitleText),
                QStringLiteral("Zeichne Linien-Aufriss"));
}

KxXprofPlanDialog::KxXprofPlanDialog(KxCoorBase* project, kxw::Wnd* parent)
    : KxProfPlanWizard(project, parent)
{
    std::unique_ptr<KxProfile> profile;
    KxProject* face = GetProject();
    // Starts as 0, which differs from kLineKind, so without a project the test below cannot take
    // the line for valid.
    unsigned kind = 0;
    const std::int64_t line = face ? face->GetActiveItem(&kind) : -1;
    if (face && m_pProfiles && kind == kLineKind && face->MakeLineProfile(line, profile, Feedback())) {
        // The raw pointer is taken before the move, which leaves the unique_ptr empty. From then
        // on the collection owns the profile.
        m_pProfile = profile.get();
        m_pProfiles->ReplaceProfile(-1, std::move(profile), -1, 0);
    }
    m_nPlanType = kLinePlan;
    CreateStepDlg(parent);
}

KxXprofPlanDialog::~KxXprofPlanDialog()
{
    // The window goes first, while the profile its pages ask for still exists; only then is the
    // profile deleted from the collection.
    DestroyBeforePages();
    if (m_pProfile && m_pProfiles) m_pProfiles->DeleteProfile(m_pProfile, 0, KxFeedback::Silent());
}

bool KxXprofPlanDialog::OnInitDialog()
{
    Opening opening;
    opening.titleId = kTitleText;
    // m_page6 has the zero-based place 2, the value of kHeightStep; the two must change together.
    opening.pages = {&m_page3, &m_page4, &m_page6, &m_page7};
    opening.section = &KxLprofPlanDialog::Section();
    return Open(opening);
}

tagPROFBAND* KxXprofPlanDialog::Band()
{
    // Made on first request and kept, since callers get a bare pointer that has to stay valid
    // after the call. Without a profile it returns null.
    if (!m_pBand && m_pProfile) {
        m_pBand = std::make_unique<tagPROFBAND>();
        m_pBand->pBase = m_pProfile->GetBase();
        m_pBand->strName = m_pProfile->GetAxisName();
    }
    return m_pBand.get();
}

KxProfile* KxXprofPlanDialog::GetProfile(int)
{
    return m_pProfile;
}

int KxXprofPlanDialog::GetProfileCount()
{
    // Stays 1 even without a profile, so GetProfile may return null for the one row.
    return 1;
}

int KxXprofPlanDialog::GetSelectedProfiles(std::vector<KxProject*>* projects)
{
    if (projects) {
        projects->clear();
        if (m_pProfile) projects->push_back(m_pProfile->GetBase());
    }
    return 1;
}

int KxXprofPlanDialog::GetPlanParams(double* values, tagPROFBAND** bands, tag_OBJINFO* tsType, tag_OBJINFO*,
                                     tag_OBJINFO* waterType)
{
    FillCommonValues(values);
    // The plan covers the whole line, from its smallest to its largest station. Without a profile
    // the range is 0 to 0.
    double from = 0.0;
    double to = 0.0;
    if (m_pProfile) m_pProfile->GetMinMaxStation(from, to);
    values[10] = from;
    values[11] = to;
    // Only the first slot gets a band; the rest are set to null so that no old pointer remains in
    // the caller's array.
    for (int i = 0; bands && i < kBandCount; ++i)
        bands[i] = i == 0 ? Band() : nullptr;
    if (tsType) *tsType = m_page3.TsType();
    if (waterType) *waterType = m_page6.WaterType();
    return 1;
}

void KxXprofPlanDialog::InvalidateLayout()
{
    SetValid(kxxprofplandialog::kHeightStep, 0, 1);
}

int KxXprofPlanDialog::CreatePlan(KxStepPage* progress, double, double)
{
    Values values{};
    Bands bands{};
    tag_OBJINFO ts, water;
    if (!GetPlanParams(values.data(), bands.data(), &ts, nullptr, &water)) return 0;
    // Set after GetPlanParams has filled the array, so the entry holds for this run whatever the
    // pages gave.
    values[kRefHeightFixed] = 1.0;
    KxProfilePlanDrawing* drawing = Drawing();
    if (!drawing || !drawing->HasDrawing(1) || !m_pProfile) return 0;
    drawing->ClearSheetSelection();
    drawing->ReloadLayouts();
    const QString text = kxw::Format(kxw::LoadString(KxLprofPlanDialog::kProgressText), FormatDouble(values[10], 3),
                                     FormatDouble(values[11], 3));
    if (!Report(progress, 0.0, text)) return 0;
    KxProfileSet* plan =
        drawing->DrawPlan(TypedRequest(*m_pProfile, values.data(), bands.data(), &ts, nullptr, &water), Feedback());
    // A missing plan and an abort at the last report both return 0 and skip FinishPlans, unlike
    // the cross-section wizard, where an abort still finishes.
    if (!plan || !Report(progress, 100.0, text)) return 0;
    FinishPlans(drawing->SelectSheetOf(plan));
    return 1;
}
