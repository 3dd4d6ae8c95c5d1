// KxPlanDialog: the profiles, pavement-books, vectors, 3D-objects and measurements kinds - their check boxes, summaries and option
// dialogs, and what the run takes of them. A kind is offered while the project has something of it to draw:
// drawable cross sections or longitudinal profiles, pavement books, displacement vectors, 3D objects, observations of types 2 or 3.

#include "plangen/ui/KxPlanDialog.h"

#include "api/KxGeo.h"
#include "api/KxObjects3D.h"
#include "api/KxPlanSurface.h"
#include "api/KxProfile.h"
#include "api/KxProfiles.h"
#include "coorbase/KxCoorBase.h"
#include "measure/KxDimensionText.h"
#include "plangen/KxPlanProfilesBuilder.h"
#include "plangen/KxPlanSettingsIo.h"
#include "plangen/ui/KxPlanArrowsDlg.h"
#include "plangen/ui/KxPlanObjectsDlg.h"
#include "plangen/ui/KxPlanProfilesDlg.h"
#include "plangen/ui/KxPlanSurfacesDlg.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxStringTable.h"
#include "utilities/KxServices.h"

#include <array>

namespace kxplandialogprofiles
{
// Picks out the two profile types this dialog handles. A null entry counts as not listed, so
// callers can pass on what GetProfile returned without a check of their own.
bool Listed(const KxProfile* profile)
{
    return profile &&
           (profile->GetType() == KxProfile::kCrossSection || profile->GetType() == KxProfile::kLongSection);
}
} // namespace kxplandialogprofiles

// Counts the listed profiles that CanDraw accepts for the project's axes. Both results are zeroed
// first, so they hold valid counts even without a project. With two drawable cross sections, a
// third that CanDraw refuses and one drawable longitudinal section, the results are 2 and 1.
void KxPlanDialog::CountProfiles(std::int64_t* cross, std::int64_t* longSections) const
{
    *cross = *longSections = 0;
    KxProfiles* profiles = m_pBase ? m_pBase->GetProfiles() : nullptr;
    KxAxes* axes = m_pBase ? m_pBase->GetAxes() : nullptr;
    const std::int64_t count = profiles ? profiles->GetCount() : 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const KxProfile* profile = profiles->GetProfile(i);
        if (!kxplandialogprofiles::Listed(profile) || !KxPlanProfilesBuilder::CanDraw(*profile, axes)) continue;
        // The conditional yields one of the two counters itself, not a copy, so one increment
        // serves both. Listed has already ruled out other types, so whatever is not a cross
        // section here is a longitudinal section.
        ++(profile->GetType() == KxProfile::kCrossSection ? *cross : *longSections);
    }
}

// A missing project or KxGeo counts as zero vectors, which greys the vectors controls in
// RefreshProfileSummaries.
std::int64_t KxPlanDialog::CountVectors() const
{
    KxGeo* geo = m_pBase ? m_pBase->GetGeo() : nullptr;
    return geo ? geo->GetVectorCount() : 0;
}

// Takes the two ticks into m_profiles and m_vectors, then counts afresh and updates the controls.
// FillProfileRequest reads these members and not the check boxes, so a changed tick has to pass
// through here before the run is filled.
void KxPlanDialog::RefreshProfileSummaries()
{
    m_profiles = IsDlgButtonChecked(kProfilesCheck) == 1 ? 1 : 0;
    m_vectors = IsDlgButtonChecked(kVectorsCheck) == 1 ? 1 : 0;
    std::int64_t cross = 0;
    std::int64_t longSections = 0;
    CountProfiles(&cross, &longSections);
    const std::int64_t vectors = CountVectors();
    const bool anyProfile = cross + longSections > 0;
    // One row per kind lets the loop below treat both alike. The text is empty when there is
    // nothing to draw, so that an earlier summary is wiped instead of left standing.
    const struct
    {
        int check;
        int options;
        int summary;
        int ticked;
        bool any;
        QString text;
    } kinds[] = {
        {kProfilesCheck, kProfilesOptions, kProfilesSummary, m_profiles, anyProfile,
         anyProfile ? kxw::Format(kxw::LoadString(KxPlanProfilesDlg::kSummaryString), cross, longSections)
                    : QString()},
        {kVectorsCheck, kVectorsOptions, kVectorsSummary, m_vectors, vectors > 0,
         vectors > 0 ? kxw::Format(kxw::LoadString(KxPlanArrowsDlg::kSummaryString), vectors) : QString()},
    };
    for (const auto& kind : kinds) {
        if (kxw::Wnd* check = GetDlgItem(kind.check)) check->EnableWindow(kind.any);
        if (kxw::Wnd* options = GetDlgItem(kind.options)) options->EnableWindow(kind.any);
        kxw::Wnd* summary = GetDlgItem(kind.summary);
        if (!summary) continue;
        summary->SetWindowText(kind.text);
        // The summary is greyed when the kind is not ticked, although its text stays readable; the
        // check box and the options button depend on the count alone.
        summary->EnableWindow(kind.any && kind.ticked);
    }
}

// The tick acts on the project itself: it selects or deselects every cross and longitudinal
// section, including those CanDraw refuses. Profiles of other types keep their selection.
void KxPlanDialog::OnProfilesCheck()
{
    const int check = IsDlgButtonChecked(kProfilesCheck) == 1 ? 1 : 0;
    KxProfiles* profiles = m_pBase ? m_pBase->GetProfiles() : nullptr;
    const std::int64_t count = profiles ? profiles->GetCount() : 0;
    for (std::int64_t i = 0; i < count; ++i) {
        KxProfile* profile = profiles->GetProfile(i);
        if (kxplandialogprofiles::Listed(profile)) profile->Select(check);
    }
    RefreshSummaries();
}

// After OK the tick follows the selection in the project, the reverse of OnProfilesCheck. On
// Cancel the method returns before m_settings or the tick is touched.
void KxPlanDialog::OnProfilesOptions()
{
    const QPoint corner = GetCtrlCorner(kProfilesCheck);
    KxPlanProfilesDlg options(m_pBase, &corner, this, m_settings, *m_pFeedback);
    if (options.DoModal() != IDOK) return;
    m_settings = options.GetPlan();
    bool selected = false;
    KxProfiles* profiles = m_pBase ? m_pBase->GetProfiles() : nullptr;
    const std::int64_t count = profiles ? profiles->GetCount() : 0;
    // One selected profile is enough for the tick, so the loop ends at the first hit.
    for (std::int64_t i = 0; i < count && !selected; ++i) {
        const KxProfile* profile = profiles->GetProfile(i);
        selected = kxplandialogprofiles::Listed(profile) && profile->IsSelected() == 1;
    }
    CheckDlgButton(kProfilesCheck, selected ? 1 : 0);
    RefreshSummaries();
}

void KxPlanDialog::OnVectorsOptions()
{
    const QPoint corner = GetCtrlCorner(kVectorsCheck);
    KxPlanArrowsDlg options(&corner, m_pBase, this, *m_pFeedback);
    if (options.DoModal() != IDOK) return;
    // OK ticks the box only if the project has vectors now; a tick that is already set is not
    // removed here.
    if (CountVectors() > 0) CheckDlgButton(kVectorsCheck, 1);
    RefreshSummaries();
}

// Hands over the ticks and the options of both kinds. The option dialogs are built without a
// corner and are not shown; they serve to read the settings, so LoadSettings is called directly
// before Params is taken.
void KxPlanDialog::FillProfileRequest(KxPlanRun::Request& request)
{
    request.checks[KxPlanRun::Profiles] = m_profiles;
    request.checks[KxPlanRun::Vectors] = m_vectors;
    KxPlanProfilesDlg profiles(m_pBase, nullptr, this, m_settings, *m_pFeedback);
    profiles.LoadSettings();
    request.profiles = profiles.Params();
    // The axis line has a settings section of its own and is loaded separately from the profile
    // options; the run takes only its line type.
    KxPlanProfilesAxisLine axisLine;
    kxplansettingsio::Load(KxServices::Get().GetPersist(), KxPlanProfilesParams::kScope,
                           QString::fromUtf16(KxPlanProfilesParams::kAxisSection), axisLine);
    request.profileLineType = axisLine.lineType;
    KxPlanArrowsDlg vectors(nullptr, m_pBase, this, *m_pFeedback);
    vectors.LoadSettings();
    request.vectors = vectors.Params();
    // The lambda captures nothing, so it does not depend on this dialog staying alive. The local
    // text is the string FormatLength works on, and the result is returned by value.
    request.vectorLength = [](double metres, int decimals, int unit) {
        QString text;
        return FormatLength(text, metres, decimals, 0, unit, 0, 0, 0);
    };
}

// Adds up all 3D objects in total and those of the kinds chosen for drawing in drawn. With 10
// lines chosen and 4 spheres not chosen, drawn is 10 and total is 14. Without objects both are 0.
void KxPlanDialog::CountObjects(std::int64_t* drawn, std::int64_t* total) const
{
    *drawn = *total = 0;
    KxObjects3D* objects = m_pBase ? m_pBase->GetObjects3D() : nullptr;
    if (!objects) return;
    const std::array<int, 5> selection = objects->GetDrawSelection();
    for (int kind = KxObjects3D::kLines; kind <= KxObjects3D::kSpheres; ++kind) {
        const std::int64_t count = objects->GetTypeCount(kind);
        *total += count;
        // Kinds are numbered one above the array index, so kind 1 is found in selection[0]. The
        // array has five entries; a kind above 5 would read past its end.
        if (selection[std::size_t(kind - 1)]) *drawn += count;
    }
}

// Decides whether the measurements controls are enabled and, in FillObjectRequest, whether the run
// draws measurements at all.
bool KxPlanDialog::HasObservations() const
{
    return m_pBase && (m_pBase->HasObsType(2) || m_pBase->HasObsType(3));
}

void KxPlanDialog::RefreshObjectSummaries()
{
    std::int64_t drawn = 0;
    std::int64_t total = 0;
    CountObjects(&drawn, &total);
    // The tick has to go before it is read into m_objects below; in the other order m_objects
    // would stay 1 with no kind chosen for drawing.
    if (drawn < 1) CheckDlgButton(kObjectsCheck, 0);
    m_objects = IsDlgButtonChecked(kObjectsCheck) == 1 ? 1 : 0;
    m_measurements = IsDlgButtonChecked(kMeasurementsCheck) == 1 ? 1 : 0;
    KxGeo* geo = m_pBase ? m_pBase->GetGeo() : nullptr;
    const bool observations = HasObservations();
    // The objects row goes by total, not by drawn. With 14 objects and no kind chosen, the tick is
    // gone, but the options button stays enabled so that a kind can be chosen again.
    const struct
    {
        int check;
        int options;
        int summary;
        int ticked;
        bool any;
        QString text;
    } kinds[] = {
        {kObjectsCheck, kObjectsOptions, kObjectsSummary, m_objects, total > 0,
         total > 0 ? kxw::Format(kxw::LoadString(KxPlanObjectsDlg::kSummaryString), drawn, total) : QString()},
        {kMeasurementsCheck, kMeasurementsOptions, kMeasurementsSummary, m_measurements, observations,
         geo ? geo->GetDrawInfo() : QString()},
    };
    for (const auto& kind : kinds) {
        if (kxw::Wnd* check = GetDlgItem(kind.check)) check->EnableWindow(kind.any);
        if (kxw::Wnd* options = GetDlgItem(kind.options)) options->EnableWindow(kind.any);
        kxw::Wnd* summary = GetDlgItem(kind.summary);
        if (!summary) continue;
        summary->SetWindowText(kind.text);
        // Goes by the text instead of kind.any, because the measurements text comes from KxGeo and
        // not from the test for observations.
        summary->EnableWindow(!kind.text.isEmpty() && kind.ticked);
    }
}

// Opens the options only if there are objects of some kind, chosen or not. The second count is
// needed because the draw selection may differ after the dialog; the tick is then set exactly when
// something is left to draw.
void KxPlanDialog::OnObjectsOptions()
{
    std::int64_t drawn = 0;
    std::int64_t total = 0;
    CountObjects(&drawn, &total);
    if (total < 1) return;
    const QPoint corner = GetCtrlCorner(kObjectsCheck);
    KxPlanObjectsDlg options(m_pBase, &corner, this, m_settings, *m_pFeedback);
    if (options.DoModal() != IDOK) return;
    m_settings = options.GetPlan();
    CountObjects(&drawn, &total);
    CheckDlgButton(kObjectsCheck, drawn > 0 ? 1 : 0);
    RefreshSummaries();
}

void KxPlanDialog::OnMeasurementsOptions()
{
    KxGeo* geo = m_pBase ? m_pBase->GetGeo() : nullptr;
    if (!geo) return;
    QString info = geo->GetDrawInfo();
    // The current draw info goes in as the starting point. If the query returns false, neither the
    // tick nor the summaries change.
    if (!geo->QueryObsDraw(info, GetCtrlCorner(kMeasurementsCheck), *m_pFeedback)) return;
    CheckDlgButton(kMeasurementsCheck, 1);
    RefreshSummaries();
}

void KxPlanDialog::FillObjectRequest(KxPlanRun::Request& request)
{
    request.checks[KxPlanRun::Objects3D] = m_objects;
    // RefreshObjectSummaries greys the measurements box when there are no observations but leaves
    // its tick, so m_measurements can be 1 with nothing to draw. Asking again here keeps that case
    // out of the run.
    request.checks[KxPlanRun::Measurements] = m_measurements && HasObservations() ? 1 : 0;
    KxPlanObjectsDlg objects(m_pBase, nullptr, this, m_settings, *m_pFeedback);
    objects.LoadSettings();
    request.objects = objects.Params();
}

// Returns the number of books that exist and stores in selected how many of them are selected.
// Null entries count in neither: of three entries, one null and one selected, the result is 2 and
// selected is 1.
std::int64_t KxPlanDialog::CountBooks(std::int64_t* selected) const
{
    *selected = 0;
    KxProfiles* profiles = m_pBase ? m_pBase->GetProfiles() : nullptr;
    const std::int64_t count = profiles ? profiles->GetSurfaceCount() : 0;
    std::int64_t drawable = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const KxPlanSurface* book = profiles->GetPlanSurface(i);
        if (!book) continue;
        ++drawable;
        if (book->IsSelected() == 1) ++*selected;
    }
    return drawable;
}

// The controls go by the books that exist, the text by those selected. With two books and none
// selected, the box and the options stay enabled while the summary is empty.
void KxPlanDialog::RefreshSurfaceSummary()
{
    m_surfaces = IsDlgButtonChecked(kSurfacesCheck) == 1 ? 1 : 0;
    std::int64_t selected = 0;
    const std::int64_t books = CountBooks(&selected);
    if (kxw::Wnd* check = GetDlgItem(kSurfacesCheck)) check->EnableWindow(books > 0);
    if (kxw::Wnd* options = GetDlgItem(kSurfacesOptions)) options->EnableWindow(books > 0);
    kxw::Wnd* summary = GetDlgItem(kSurfacesSummary);
    if (!summary) return;
    summary->SetWindowText(selected > 0 ? kxw::Format(kxw::LoadString(KxPlanProfilesDlg::kBooksString), selected)
                                        : QString());
    summary->EnableWindow(books > 0 && m_surfaces);
}

// Passes the tick on to every book, so a partial selection made in the options dialog is replaced
// by all or none.
void KxPlanDialog::OnSurfacesCheck()
{
    const int check = IsDlgButtonChecked(kSurfacesCheck) == 1 ? 1 : 0;
    KxProfiles* profiles = m_pBase ? m_pBase->GetProfiles() : nullptr;
    const std::int64_t count = profiles ? profiles->GetSurfaceCount() : 0;
    for (std::int64_t i = 0; i < count; ++i)
        if (KxPlanSurface* book = profiles->GetPlanSurface(i)) book->Select(check);
    RefreshSummaries();
}

void KxPlanDialog::OnSurfacesOptions()
{
    std::int64_t selected = 0;
    if (CountBooks(&selected) < 1) return;
    const QPoint corner = GetCtrlCorner(kSurfacesCheck);
    KxPlanSurfacesDlg options(m_pBase, &corner, this, m_settings, *m_pFeedback);
    if (options.DoModal() != IDOK) return;
    m_settings = options.GetPlan();
    // Counted again because the selection may differ after the dialog; a single selected book is
    // enough for the tick.
    CountBooks(&selected);
    CheckDlgButton(kSurfacesCheck, selected > 0 ? 1 : 0);
    RefreshSummaries();
}

// Like the other fill methods, this uses an option dialog that is not shown, just to read its
// settings.
void KxPlanDialog::FillSurfaceRequest(KxPlanRun::Request& request)
{
    request.checks[KxPlanRun::Pavements] = m_surfaces;
    KxPlanSurfacesDlg surfaces(m_pBase, nullptr, this, m_settings, *m_pFeedback);
    surfaces.LoadSettings();
    request.surfaces = surfaces.Params();
}
