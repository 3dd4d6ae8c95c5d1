// KxPosition: the automatic calculation limits of a position - the areas at every station of its station list
// decide which stations take part, where zero profiles lie and where the areas begin and end.

#include "profile_plans/KxPosition.h"

#include "api/KxProfile.h"
#include "app/KxReports.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxpositionlimits
{
/// An area above this counts; a zero profile needs areas above kAreaChange on one side and below it on the other.
constexpr double kSomeArea = 1e-8;
constexpr double kAreaChange = 0.001;
/// A zero profile this close to a station is not added.
constexpr double kZeroDistance = 0.001;
constexpr unsigned kQuestionPicture = 1090;
constexpr std::int64_t kShowButton = -2;
} // namespace kxpositionlimits

std::vector<bool> KxPosition::FindCalculationLimits(const std::vector<CalcStation>& stations)
{
    using namespace kxpositionlimits;
    std::vector<bool> withArea(stations.size(), false);
    double previous = 0.0;
    double previousArea = 0.0;
    double previousNegative = 0.0;
    bool previousHadArea = false;
    bool first = true;
    int found = 0;
    StationWork work;
    for (std::size_t k = 0; k < stations.size(); ++k) {
        const double at = stations[k].station;
        double area = 0.0;
        double negative = 0.0;
        if (FindInterval(at) >= 0) {
            std::array<double, 2> offsets{};
            if (!BuildBounds(stations[k], work.bounds, offsets, work.room)) {
                Warn(kMissingDataText, m_name, at);
                continue;
            }
            KxFeedback& quiet = KxFeedback::Silent();
            KxStationAreas::BuildStationAreas(work.bounds, at, m_name, quiet, work.room, work.areas);
            area = work.areas.area;
            negative = work.areas.negativeArea;
        }
        const bool hasArea = area > kSomeArea;
        withArea[k] = hasArea;
        if (hasArea) ++found;
        if (!first) {
            double zero = -1.0;
            if (previousArea < kAreaChange && area > kAreaChange && previousNegative > kAreaChange &&
                negative < kAreaChange)
                zero = previous + (at - previous) * previousNegative / (area + previousNegative);
            else if (previousArea > kAreaChange && area < kAreaChange && previousNegative < kAreaChange &&
                     negative > kAreaChange)
                zero = previous + (at - previous) * previousArea / (negative + previousArea);
            if (zero >= 0.0 && std::fabs(zero - previous) >= kZeroDistance && std::fabs(zero - at) >= kZeroDistance)
                AddLimit(zero, kZeroProfile, false);
            if (found >= 2 && hasArea && !previousHadArea) AddLimit(previous, kAreaLimit, false);
            if (found >= 2 && !hasArea && previousHadArea) AddLimit(at, kAreaLimit, false);
        }
        previous = at;
        previousArea = area;
        previousNegative = negative;
        previousHadArea = hasArea;
        first = false;
    }
    return withArea;
}

void KxPosition::ReportNotAdded(const QString& stations)
{
    using namespace kxpositionlimits;
    if (m_reported) return;
    m_reported = true;
    Warn(kStationsNotAddedText, m_name, stations);
    if (m_quiet) return;
    if (m_feedback.Ask(Module(), 0, kQuestionPicture, 0, kStationsNotAddedBox, m_name, stations) != kShowButton)
        return;
    if (m_errors) m_errors->ShowErrorReport(1);
}

void KxPosition::Refresh(const std::vector<KxProfiles*>& projects)
{
    ResetStations(true);
    BuildStationList(projects);
    DeselectLimitedStations(false);
}
