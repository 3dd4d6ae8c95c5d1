#pragma once
// KxNetProtocolLists: the adjustment protocol of the directions and height differences of one pass. Each list
// computes the residual of every observation from the adjusted coordinates (directions against the weighted mean
// orientation of their set, brought next to 0 so that directions near 0 and 400 gon give small residuals), tests
// it (KxNetObsTest) and, when a report writer is given, writes it with its test keys through the templates
// "Network.ListAzimuth1/2", "Network.ListHeightsL", "Network.ListHeightsX" and "Network.ListHeights". Without a
// writer the lists only test, as a pass after a deweighting does.

#include <cstdint>
#include <optional>
#include <vector>

class KxFeedback;
class KxNetAdjustment;
class KxNetObsTest;
class KxReports;
struct KxNetObsRow;

class KxNetProtocolLists
{
public:
    KxNetProtocolLists(const KxNetAdjustment& adjustment, KxNetObsTest& tests);

    /// The directions set by set with the orientation of each set. 1 (the lists cannot be cancelled yet).
    int ListAzimuth(KxReports* reports, KxFeedback& feedback);
    /// The levelled height differences, then the other height differences. 1.
    int ListHeights(KxReports* reports, KxFeedback& feedback);

    /// The weighted mean orientation (gon, 0 to 400) of the directions first to end (table indices) at the
    /// adjusted coordinates, leaving out the direction `skip` (-1 none).
    double Orientation(std::int64_t first, std::int64_t end, std::int64_t skip) const;

private:
    /// The test keys of the observation just tested (residual v, effect of its estimated error), after the list's
    /// own keys.
    void SetTestKeys(KxReports& reports, std::int64_t index, double v, double effect) const;
    double AdjustedBearing(std::int64_t from, std::int64_t to) const;
    double AdjustedDistance(std::int64_t from, std::int64_t to) const;

    const KxNetAdjustment& m_adjustment;
    KxNetObsTest& m_tests;
    std::vector<std::optional<KxNetObsRow>> m_rows;
};
