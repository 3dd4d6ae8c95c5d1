// KxEllPosition: the zero profiles of a position - added, moved and removed in the project's profiles, every
// change with undo so that the wizard's Cancel gives the project back as it was.

#include "profile_plans/KxEllPosition.h"

#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProfiles.h"
#include "api/KxProject.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxellpositionzero
{
constexpr unsigned kInfoPicture = 1050;
constexpr unsigned kRefusePicture = 1105;
constexpr double kPointTolerance = 5e-5;

/// Releases the project's edit lock while the position hands over its change.
class EditUnlock
{
public:
    // LockEdit(0) returns the state it replaces, and the destructor puts that value back on each
    // way out, early returns included. With a null project both ends do nothing.
    explicit EditUnlock(KxProject* project) : m_project(project), m_previous(project ? project->LockEdit(0) : 0) {}
    ~EditUnlock()
    {
        if (m_project) m_project->LockEdit(m_previous);
    }
    // A copy would put the saved lock state back a second time.
    EditUnlock(const EditUnlock&) = delete;
    EditUnlock& operator=(const EditUnlock&) = delete;

private:
    KxProject* m_project;
    int m_previous;
};
} // namespace kxellpositionzero

// Returns 1 when the zero point went in, else 0. Without a cross section at the station a new one
// is made that holds just this point. An existing one is replaced by a copy with the point added,
// unless points of this position are already counted in it; then the user is told and nothing
// changes.
int KxEllPosition::AddZeroProfile(double station, double offset)
{
    using namespace kxellpositionzero;
    if (!m_profiles) return 0;
    PTPROF zero;
    zero.name = ZeroName();
    zero.offset = offset;
    zero.station = station;
    zero.flags = 7;
    KxObjectTypes::GetEllingCode(m_position, 1, 1, &zero.objInfo);
    const std::vector<KxProfile*> present =
        m_profiles->GetProfilesAt(m_axisName, KxProfile::kCrossSection, station, kStationTolerance);
    EditUnlock unlock(m_project);
    if (present.empty()) {
        auto made = std::make_unique<KxProfile>(m_profiles->GetAxes(), m_axisName, KxProfile::kCrossSection, station,
                                                nullptr);
        made->AddPoint(zero, kPointTolerance);
        // Index -1 means that there is no profile to replace, so the new one is added. The other
        // calls pass the index of the profile they replace.
        m_profiles->ReplaceProfile(-1, std::move(made), -1, 1);
        m_dirty = true;
        return 1;
    }
    KxProfile& existing = *present.front();
    if (CountEllingPoints(existing, m_position, true) > 0) {
        const KxAxes* axes = m_profiles->GetAxes();
        QString text = axes ? axes->FormatStation(station, 3, 0) : QString();
        if (text.isEmpty()) text = QString::number(station, 'f', 3);
        m_feedback.Ask(Module(), 0, kRefusePicture, 0, kExistsText, text);
        return 0;
    }
    // The point goes into a copy, so the project's profile stays untouched until ReplaceProfile,
    // and a failed copy leaves nothing half done.
    std::unique_ptr<KxProfile> copy = KxProfile::CopyProfile(existing, -1);
    if (!copy) return 0;
    copy->AddPoint(zero, kPointTolerance);
    m_profiles->ReplaceProfile(m_profiles->GetProfileIndex(&existing), std::move(copy), -1, 1);
    m_dirty = true;
    return 1;
}

// Sets both limits or neither: when the second is refused, the first is taken out again. Selected
// stations between the limits are then deselected and listed to the user.
int KxEllPosition::AddCalcLimits(double from, double to)
{
    using namespace kxellpositionzero;
    if (!AddZeroProfile(from, 0.0)) return 0;
    if (!AddZeroProfile(to, 0.0)) {
        RemoveZeroProfile(from);
        return 0;
    }
    // The limits may come in either order: from 300 and to 100 give low 100 and high 300.
    const double low = std::min(from, to), high = std::max(from, to);
    QString listed;
    UpdateStations();
    for (Station& entry : m_stations) {
        const double s = entry.profile->GetStation();
        // The tolerance keeps the limits themselves selected. Stations outside them are left as
        // they are, and those already deselected are not listed.
        if (s <= low + kStationTolerance || s >= high - kStationTolerance || !entry.selected) continue;
        entry.selected = false;
        listed += QString::number(s, 'f', 3) + u'\n';
    }
    if (!listed.isEmpty())
        m_feedback.Ask(Module(), 0, kInfoPicture, 0, kxw::LoadString(kDeselectedText) + listed);
    return 1;
}

int KxEllPosition::SetZeroCentroid(double station, double offset)
{
    using namespace kxellpositionzero;
    if (!m_profiles) return 0;
    const std::vector<KxProfile*> present =
        m_profiles->GetProfilesAt(m_axisName, KxProfile::kCrossSection, station, kStationTolerance);
    if (present.empty()) return 0;
    // This check runs over all profiles at the station before the first one is replaced, so a
    // profile without exactly one counted point ends the call with nothing changed.
    for (const KxProfile* profile : present)
        if (CountEllingPoints(*profile, m_position, true) != 1) return 0;
    EditUnlock unlock(m_project);
    for (KxProfile* profile : present) {
        std::unique_ptr<KxProfile> copy = KxProfile::CopyProfile(*profile, -1);
        if (!copy) return 0;
        for (std::int64_t k = 0; k < copy->GetPointCount(); ++k) {
            if (copy->GetPointEllingPos(k, nullptr, nullptr) != m_position) continue;
            PTPROF point;
            // The point is read before it is removed and goes back with a new offset and its other
            // data kept. The loop ends there because removing and adding can shift the indices
            // that k runs over.
            copy->GetPoint(k, point, 0);
            copy->RemovePoint(k);
            point.offset = offset;
            copy->AddPoint(point, kPointTolerance);
            break;
        }
        m_profiles->ReplaceProfile(m_profiles->GetProfileIndex(profile), std::move(copy), -1, 1);
    }
    m_dirty = true;
    return 1;
}

int KxEllPosition::RemoveZeroProfile(double station)
{
    if (!m_profiles) return 0;
    const std::vector<KxProfile*> present =
        m_profiles->GetProfilesAt(m_axisName, KxProfile::kCrossSection, station, kStationTolerance);
    if (present.empty()) return 0;
    KxProfile* profile = present.front();
    std::unique_ptr<KxProfile> copy = KxProfile::CopyProfile(*profile, -1);
    if (!copy) return 0;
    copy->RemoveEllingPos(m_position, 0);
    kxellpositionzero::EditUnlock unlock(m_project);
    const std::int64_t index = m_profiles->GetProfileIndex(profile);
    // A copy left without points becomes null, so ReplaceProfile takes the profile out instead of
    // keeping an empty one.
    if (copy->GetPointCount() == 0) copy.reset();
    m_profiles->ReplaceProfile(index, std::move(copy), -1, 1);
    m_dirty = true;
    return 1;
}
