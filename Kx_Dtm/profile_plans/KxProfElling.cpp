// KxProfElling: the Elling positions of an alignment over the open projects, and the run.

#include "profile_plans/KxProfElling.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxEllingGeometry.h"
#include "profile_plans/KxEllingPlans.h"
#include "profile_plans/KxProfileCodeCheck.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <map>
#include <set>

namespace kxprofelling
{
/// The position numbers.
constexpr int kPositions = 100;

// Gives null for a missing project, a missing or different facade and an empty set of profiles
// alike, so one null test is enough for the callers.
KxProfilesFacade* ProfilesOf(const KxProject* project)
{
    if (!project) return nullptr;
    auto* profiles = dynamic_cast<KxProfilesFacade*>(project->GetFacade(KxCoorFacadeKind::Profiles));
    return profiles && profiles->GetCount() > 0 ? profiles : nullptr;
}

bool IsSectionOf(const KxProfile* profile, const QString& axisName)
{
    return profile && profile->GetType() == KxProfile::kCrossSection && profile->GetAxisName() == axisName;
}

// The number "1" gives "Profile.EllingSurf1" for kSurface and "Profile.Elling1" for any other
// kind.
QString Template(int kind, const char* number)
{
    return QStringLiteral("Profile.Elling%1%2")
        .arg(kind == KxEllingGeometry::kSurface ? QStringLiteral("Surf") : QString(), QString::fromLatin1(number));
}
} // namespace kxprofelling

std::int64_t KxProfElling::GetUsedCount() const
{
    return static_cast<std::int64_t>(GetUsedPositions().size());
}

// The pointers stay owned by m_positions and are valid only as long as their positions remain
// there. The list is built anew at each call, so it follows the current IsUsed state.
std::vector<KxEllPosition*> KxProfElling::GetUsedPositions() const
{
    std::vector<KxEllPosition*> used;
    for (const std::unique_ptr<KxEllPosition>& position : m_positions)
        if (position->IsUsed()) used.push_back(position.get());
    return used;
}

// Stops at the first line that MeasureLine calls suitable for the kind; the measured value itself
// is not needed here.
bool KxProfElling::HasEllingLines(int kind, KxProfiles& profiles, const QString& axisName, int position)
{
    for (std::int64_t k = 0; k < profiles.GetCount(); ++k) {
        KxProfile* profile = profiles.GetProfile(k);
        // Counting is done first because fewer than two points cannot form a line, which spares
        // reading the lines.
        if (!kxprofelling::IsSectionOf(profile, axisName) ||
            KxEllPosition::CountEllingPoints(*profile, position, false) < 2)
            continue;
        for (const KxEllingGeometry::Line& line : KxEllPosition::ReadLines(*profile, position, nullptr)) {
            bool suitable = false;
            KxEllingGeometry::MeasureLine(line, kind, &suitable);
            if (suitable) return true;
        }
    }
    return false;
}

// Fills m_positions once: as soon as it holds a position, later calls return at once and do not
// look at the projects again.
int KxProfElling::CollectPositions(const std::vector<KxProject*>& projects, const QString& axisName,
                                   const QString& axisDescription, KxObjectTypes* types)
{
    using namespace kxprofelling;
    if (!m_positions.empty()) return 1;
    // One flag per position number across all projects, so a number gives at most one position
    // even when several projects contain it.
    bool taken[kPositions] = {};
    for (KxProject* project : projects) {
        KxProfilesFacade* profiles = ProfilesOf(project);
        if (!profiles) continue;
        int counts[kPositions] = {};
        profiles->GetEllingPositions(axisName, counts, KxProfile::kCrossSection, nullptr, nullptr);
        // Position number 0 is left out; 1 to 99 are looked at.
        for (int p = 1; p < kPositions; ++p) {
            if (counts[p] <= 0 || taken[p]) continue;
            // Set before the lines are tested, so the first project with points for the number
            // decides about it.
            taken[p] = true;
            if (HasEllingLines(m_kind, *profiles, axisName, p))
                m_positions.push_back(
                    std::make_unique<KxEllPosition>(profiles, axisName, axisDescription, p, m_kind, m_feedback, types));
        }
    }
    return 1;
}

QStringList KxProfElling::InvolvedProjects(const std::vector<KxProject*>& projects, const QString& axisName)
{
    QStringList names;
    for (KxProject* project : projects) {
        KxProfilesFacade* profiles = kxprofelling::ProfilesOf(project);
        if (!profiles) continue;
        for (std::int64_t k = 0; k < profiles->GetCount(); ++k) {
            if (!kxprofelling::IsSectionOf(profiles->GetProfile(k), axisName)) continue;
            names << project->GetName(0);
            // One section on the axis is enough, and leaving the loop here keeps the project's
            // name from being listed again.
            break;
        }
    }
    return names;
}

int KxProfElling::CheckEpCodes(const KxDoubleArray& stations, const QString& axisName, KxReports* reports) const
{
    KxIntArray numbers;
    std::set<int> seen;
    for (KxEllPosition* position : GetUsedPositions())
        if (seen.insert(position->GetPosNo()).second) numbers.Add(static_cast<std::int64_t>(position->GetPosNo()));
    return KxProfileCodeCheck::CheckUniqueEpCodes(numbers, stations, axisName, reports);
}

// Returns the root mean square of the differences between the sections' stations and the stations
// of their mean points, measured from zero and not from their average: 0.03 and -0.04 give the
// root of 0.00125, about 0.035. The differences are listed only when the result exceeds
// kStationSigma.
double KxProfElling::StationSigma(KxReports* reports) const
{
    // Keyed by profile, so that a section shared by several positions is counted once.
    std::map<const KxProfile*, double> differences;
    for (KxEllPosition* position : GetUsedPositions()) {
        for (std::int64_t i = 0; i < position->GetStationCount(); ++i) {
            // Tested before the profile is fetched and dereferenced; zero profiles take no part in
            // the statistics.
            if (!position->IsSelected(i) || position->IsZeroProfile(i)) continue;
            const KxProfile* profile = position->GetProfile(i);
            differences[profile] = profile->GetStation() - KxEllPosition::GetMeanPointStation(*profile);
        }
    }
    // Also keeps the division below from having a zero count.
    if (differences.empty()) return 0.0;
    double sum = 0.0;
    for (const auto& entry : differences) sum += entry.second * entry.second;
    const double sigma = std::sqrt(sum / static_cast<double>(differences.size()));
    if (sigma <= kStationSigma || !reports || reports->LoadTemplate(QStringLiteral("Profile.StationDifference"), 0) != 1)
        return sigma;
    for (const auto& [profile, difference] : differences) {
        reports->SetListValue(QStringLiteral("STNAMED"), profile->GetStation());
        // Taking the difference off again gives back the station of the mean point: 100.00 with a
        // difference of 0.03 gives 99.97.
        reports->SetListValue(QStringLiteral("STAXIS"), profile->GetStation() - difference);
        reports->SetListValue(QStringLiteral("STDIFF"), difference);
    }
    reports->SetListValue(QStringLiteral("SIGMA"), sigma);
    reports->OutputList(1);
    return sigma;
}

// Runs up to two passes over the used positions; without passes both are run. Returns 0 without
// reports, otherwise the result of releasing the plans, or 1 when there are none, also after a
// cancel.
int KxProfElling::Compute(KxEllingPlans* plans, const QString& title, const KxAxis* axis, int pointStation,
                          const int* passes, const PassEntries& entries, KxReports* reports)
{
    m_cancelled = false;
    if (!reports) return 0;
    const std::vector<KxEllPosition*> used = GetUsedPositions();
    if (reports->LoadTemplate(kxprofelling::Template(m_kind, "1"), 1) == 1) {
        reports->SetListValue(QStringLiteral("$TITLE"), title);
        reports->SetListValue(QStringLiteral("$AXNAME"), used.empty() ? QString() : used.front()->GetAxisName());
        reports->SetListValue(QStringLiteral("$AXDESC"), used.empty() ? QString() : used.front()->GetAxisDescription());
        reports->OutputList(1);
    }
    // StationSigma is called only when point stations are requested, and its list follows the head
    // just written. If the differences are small, the run goes on without point stations.
    if (pointStation && StationSigma(reports) <= kStationSigma) pointStation = 0;
    // Every path from here on reaches the matching Release at the end; a new early return would
    // have to release the plans too.
    if (plans) plans->Connect();
    double steps = 0.0, done = 0.0;
    for (int pass = 0; pass < 2; ++pass)
        for (KxEllPosition* position : used)
            steps += passes && !passes[pass] ? 0.0 : static_cast<double>(position->GetSelectedCount());
    // Called by the positions during their computation. Once the user cancels it keeps returning
    // false, and m_cancelled also ends the loops below.
    const KxEllPosition::Progress progress = [&]() {
        done += 1.0;
        if (!m_feedback.Progress(steps > 0.0 ? 100.0 * done / steps : 100.0)) m_cancelled = true;
        return !m_cancelled;
    };
    // Marks the first pass that is really run, which is pass 1 when pass 0 is skipped.
    bool first = true;
    for (int pass = 0; pass < 2 && !m_cancelled; ++pass) {
        if (passes && !passes[pass]) continue;
        // Fresh for each pass, so the callback receives the entries of that pass only.
        KxEllPosition::Entries passEntries;
        for (KxEllPosition* position : used) {
            if (!m_feedback.Progress(position->GetName())) m_cancelled = true;
            if (m_cancelled) break;
            // A position that fails ends this pass, but not the following one unless the run was
            // cancelled.
            if (!position->Compute(plans, axis, pointStation, pass, first ? 1 : 0, entries ? &passEntries : nullptr,
                                   reports, progress))
                break;
        }
        first = false;
        // After a cancel the entries gathered so far are discarded.
        if (entries && !m_cancelled) entries(passEntries);
    }
    return plans ? plans->Release() : 1;
}
