// KxProfExchangeImport: filing imported points into the cross sections and the longitudinal profile of one
// alignment name.

#include "profile/formats/KxProfExchangeImport.h"

#include "api/KxProfile.h"
#include "profile/KxProfilesFacade.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxprofexchangeimport
{
/// Complete points: position and elevation.
constexpr unsigned kComplete = 7;
/// The axis distance of the longitudinal profile that takes the near-axis points.
constexpr double kAxisDistance = 0.0;

bool IsBlankName(const QString& name)
{
    return name.trimmed().isEmpty();
}
} // namespace kxprofexchangeimport

KxProfExchangeImport::KxProfExchangeImport(KxProfilesFacade& profiles, const QString& axisName, KxFeedback& feedback)
    : m_profiles(profiles), m_axisName(axisName), m_feedback(feedback)
{}

void KxProfExchangeImport::SetPointType(const tag_OBJINFO* info)
{
    // The flag and the copy change together: with null, AddRawPoint hands a null type on to the
    // profile, and the reset keeps no values from an earlier import.
    m_hasInfo = info != nullptr;
    m_info = info ? *info : tag_OBJINFO();
}

void KxProfExchangeImport::SetNearAxis(bool add, double distance)
{
    m_add = add;
    // A distance of 0 switches the copying off in effect, because CopyNearAxis tests with a strict
    // less-than and no |offset| is below 0.
    m_distance = std::isfinite(distance) ? std::fabs(distance) : 0.0;
}

double KxProfExchangeImport::ReadDistance(const QString& text)
{
    int error = 0;
    const double value = GetDouble(text, 0, text.size(), 1, &error);
    return error == 0 && std::isfinite(value) ? value : 0.0;
}

bool KxProfExchangeImport::Begin()
{
    using namespace kxprofexchangeimport;
    m_added = 0;
    m_longCountBefore = 0;
    // This lookup must come before the creating one below. In the reverse order the profile would
    // already exist, m_longCreated would stay false and Finish would never drop an empty one.
    m_longCreated = m_profiles.GetProfile(m_axisName, KxProfile::kLongSection, kAxisDistance, 0) == nullptr;
    m_longSection = m_profiles.GetProfile(m_axisName, KxProfile::kLongSection, kAxisDistance, 1);
    if (!m_longSection) return false;
    m_longCountBefore = m_longSection->GetPointCount();
    return true;
}

KxProfile* KxProfExchangeImport::CrossSection(double station)
{
    if (!std::isfinite(station)) return nullptr;
    return m_profiles.GetProfile(m_axisName, KxProfile::kCrossSection, station, 1);
}

std::int64_t KxProfExchangeImport::AddPoint(KxProfile& section, const QString& name, double offset, double elevation)
{
    const bool blank = kxprofexchangeimport::IsBlankName(name);
    const QString pointName = blank ? QString(KxProfile::kNameLength, u' ') : name;
    // The point takes its station from the section, so it cannot end up beside the cross section
    // it is filed in.
    const double station = section.GetStation();
    const std::int64_t index = AddRawPoint(section, pointName, offset, station, elevation);
    if (index < 0) return index;
    // Numbering comes before the near-axis copy, since CopyNearAxis reads the name from the stored
    // point and would otherwise take over the blanks.
    if (blank) section.RenamePoints();
    CopyNearAxis(section, index);
    return index;
}

std::int64_t KxProfExchangeImport::AddRawPoint(KxProfile& profile, const QString& name, double offset, double station,
                                               double elevation)
{
    if (!std::isfinite(offset) || !std::isfinite(station) || !std::isfinite(elevation)) return -1;
    const std::int64_t before = profile.GetPointCount();
    const std::int64_t index = profile.AddPoint(name, offset, station, elevation, m_hasInfo ? &m_info : nullptr,
                                                kxprofexchangeimport::kComplete);
    // An index alone does not prove a new point, so only a grown point count raises m_added.
    if (index >= 0 && profile.GetPointCount() > before) ++m_added;
    return index;
}

void KxProfExchangeImport::CopyNearAxis(const KxProfile& section, std::int64_t index)
{
    if (!m_add || !m_longSection) return;
    const PTPROF& point = section.GetPoint(index);
    // With a distance of 0.1, an offset of -0.05 passes and 0.1 itself does not. The negated form
    // also turns away an offset that is not a number.
    if (!(std::fabs(point.offset) < m_distance)) return;
    // The first point near the axis wins: once -0.05 was copied at a station, a later 0.03 at the
    // same station finds it within 0.1 and is left out.
    if (m_longSection->GetPointAt(point.station, 0.0, m_distance, m_distance) >= 0) return;
    // This goes to the profile directly, not through AddRawPoint, which would count the copy in
    // m_added and put the import's point type in place of the point's own.
    m_longSection->AddPoint(point.name, point.offset, point.station, point.elevation, &point.objInfo,
                            kxprofexchangeimport::kComplete);
}

void KxProfExchangeImport::Finish()
{
    if (!m_longSection) return;
    KxProfile* longSection = m_longSection;
    // Clearing the member first makes a second Finish do nothing, stops further copies and leaves
    // no pointer to a profile that may be deleted below.
    m_longSection = nullptr;
    // The comparison is with the count from Begin, so points filed through AddRawPoint count too:
    // 12 before and 15 now means renumbering, once for all of them.
    if (longSection->GetPointCount() > m_longCountBefore) {
        longSection->RenamePoints();
        return;
    }
    // A longitudinal profile made only for the rule goes again; one that was there stays, also when empty.
    if (m_longCreated) m_profiles.DeleteProfile(longSection, 0, m_feedback);
}
