#pragma once
// KxNetProtocolLists: the adjustment protocol of the observations of one pass, kind by kind. Each list computes the
// residual of every observation from the adjusted coordinates (directions against the weighted mean orientation of
// their set, angles brought next to 0 so that values near 0 and 400 gon give small residuals; distances and
// baselines less the corrections of their group's additional unknowns), tests it (KxNetObsTest) and, when a report
// writer is given, writes it with its test keys through the templates "Network.ListObsCoor" and
// "...ListObsCoorBrief", "...ListHzDist1/2", "...ListAzimuth1/2", "...ListGyro", "...ListHeightsL", "...ListHeightsX"
// and "...ListHeights", "...ListZenithAngles", "...ListSlopeDist1/2" and "...ListBaselines1/2". Without a writer the
// lists only test, as a pass after a deweighting does.

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class KxFeedback;
class KxNetAdjustment;
class KxNetObsTest;
class KxReports;
struct KxNetObs;
struct KxNetObsRow;

class KxNetProtocolLists
{
public:
    KxNetProtocolLists(const KxNetAdjustment& adjustment, KxNetObsTest& tests);

    /// The weighted control coordinates point by point (the given value, the correction, the adjusted value) and,
    /// with brief, the corrections per point; a control coordinate whose redundancy number is below 0.01 is noted
    /// as uncontrolled in the error file, and the user is told once at the end. 1 (the lists cannot be cancelled
    /// yet).
    int ListObsCoor(KxReports* reports, bool brief, KxFeedback& feedback);
    /// The horizontal distances, a block per station, with the corrections of their group's constant and scale. 1.
    int ListHzDist(KxReports* reports, KxFeedback& feedback);
    /// The directions set by set with the orientation of each set. 1.
    int ListAzimuth(KxReports* reports, KxFeedback& feedback);
    /// The gyro azimuths, the station named in its first row. 1.
    int ListGyro(KxReports* reports, KxFeedback& feedback);
    /// The levelled height differences, then the other height differences. 1.
    int ListHeights(KxReports* reports, KxFeedback& feedback);
    /// The zenith angles, the station named in its first row (the computed angle brought within 200 gon of the
    /// observed one). 1.
    int ListZenithAngles(KxReports* reports, KxFeedback& feedback);
    /// The slope distances, a block per station, with the correction of their group's scale. 1.
    int ListSlopeDist(KxReports* reports, KxFeedback& feedback);
    /// The GNSS baselines, a block per station, each with its three components (keys X..., Y..., Z...) compared in
    /// WGS 84 and the corrections of their group's scale and rotations. 1.
    int ListBaselines(KxReports* reports, KxFeedback& feedback);

    /// The weighted mean orientation (gon, 0 to 400) of the directions first to end (table indices) at the
    /// adjusted coordinates, leaving out the direction `skip` (-1 none).
    double Orientation(std::int64_t first, std::int64_t end, std::int64_t skip) const;

private:
    /// The test keys of the observation just tested (residual v, effect of its estimated error), after the list's
    /// own keys.
    /// prefix (X, Y or Z of a baseline component) goes before each key's name; NR is the running number of the
    /// observation (number > 0) or its table index less the fixed control records plus 1.
    void SetTestKeys(KxReports& reports, std::int64_t index, double v, double effect, const QString& prefix = QString(),
                     std::int64_t number = 0) const;
    /// The network point's name (from 1).
    QString Name(std::int64_t point) const;
    double AdjustedSpatialDistance(std::int64_t from, std::int64_t to) const;
    /// The horizontal or slope distances (kind): a heading, then a block per station; each distance against its
    /// adjusted value less the correction of its group (from the adjusted distance and the group 0 to 9).
    void ListDistances(KxReports* reports, int kind, const std::function<double(const KxNetObs&)>& adjusted,
                       const std::function<double(double, std::size_t)>& correctionOf, KxFeedback& feedback);
    double AdjustedBearing(std::int64_t from, std::int64_t to) const;
    double AdjustedDistance(std::int64_t from, std::int64_t to) const;

    const KxNetAdjustment& m_adjustment;
    KxNetObsTest& m_tests;
    std::vector<std::optional<KxNetObsRow>> m_rows;
};
