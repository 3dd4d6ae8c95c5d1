// KxRawStation::ReportSets: the list of a station's full readings (codes 20-29) by sets - the stretches in which
// every target is seen in both faces once - with the face means of directions, zenith angles and distances, the
// directions reduced to the set's first target, the index error from both faces and the corrected distances
// (KxRawSetList); FindSetBounds finds the sets.

#include "tachy/KxRawStation.h"

#include "tachy/KxRawSetList.h"

#include <cmath>
#include <map>

bool KxRawStation::FindSetBounds(std::vector<int64_t>& bounds) const
{
    bounds.clear();
    std::map<QString, std::pair<int, double>> states; // name: state (1 face I, 2 face II, 3 both), last direction
    for (const KxRawReading& r : m_readings)
        if (KxRawSetList::IsFullReading(r))
            states.emplace(r.Name16(), std::make_pair(0, 0.0));
    if (states.empty())
        return false;
    const auto clear = [&states] {
        for (auto& [name, state] : states)
            state = {0, 0.0};
    };
    for (size_t i = 0; i < m_readings.size(); ++i) {
        const KxRawReading& r = m_readings[i];
        if (!KxRawSetList::IsFullReading(r))
            continue;
        const bool faceOne = r.v < 200;
        const double x = faceOne ? r.hz : r.hz + 200;
        auto& [state, last] = states[r.Name16()];
        if (state == 0) {
            state = faceOne ? 1 : 2;
            last = x;
            continue;
        }
        double y = x;
        const bool allBoth = std::all_of(states.begin(), states.end(), [](const auto& s) { return s.second.first == 3; });
        if (!kxtachy::Fits(last, y, 400, 0.1) || (state == 3 && allBoth)) {
            bounds.push_back(static_cast<int64_t>(i));
            clear();
            state = faceOne ? 1 : 2;
            last = x;
            continue;
        }
        if ((state == 1 && !faceOne) || (state == 2 && faceOne))
            state = 3;
        last = x;
    }
    if (std::any_of(states.begin(), states.end(), [](const auto& s) { return s.second.first != 0; }))
        bounds.push_back(GetReadingCount());
    return true;
}

int KxRawStation::ReportSets(int listDates)
{
    std::vector<int64_t> bounds;
    if (!FindSetBounds(bounds))
        return ListStation(listDates);
    KxRawSetList sets(*this, std::move(bounds));
    if (!sets.ListHeading())
        return 0;
    for (int pass = 0; pass < 3; ++pass)
        sets.ListPass(pass);
    return 1;
}
