#pragma once
// KxNetProtocolLists: the adjustment protocol of the observations of one pass, kind by kind. Each list computes the
// residual of every observation from the adjusted coordinates (directions against the weighted mean orientation of
// their set, angles brought next to 0 so that values near 0 and 400 gon give small residuals; distances and
// baselines less the corrections of their group's additional unknowns), tests it (KxNetObsTest) and, when a report
// writer is given, writes it with its test keys through the templates "Network.ListObsCoor" and
// "...ListObsCoorBrief", "...ListHzDist1/2", "...ListAzimuth1/2", "...ListGyro", "...ListHeightsL", "...ListHeightsX"
// and "...ListHeights", "...ListZenithAngles", "...ListSlopeDist1/2" and "...ListBaselines1/2". Without a writer the
// lists only test, as a pass after a deweighting does. A writer's sum report brackets each list; with a progress set
// each list shows its kind and moves the progress per observation, and a refused progress cancels it.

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

    /// The progress of the next lists: each shows the plural name of its kind (names, by kind code; the height
    /// differences by 7) as the progress text and moves the progress from start over span (percent), one step per
    /// observation (a control coordinate: per component, a baseline: per baseline). A refused text or step
    /// cancels the list: its pending rows are dropped, the sum report ends and it returns 0. Without names the
    /// lists show no progress.
    void SetProgress(double start, double span, std::function<QString(int code)> names);

    /// The weighted control coordinates point by point (the given value, the correction, the adjusted value) and,
    /// with brief, the corrections per point; a control coordinate whose redundancy number is below 0.01 is noted
    /// as uncontrolled in the error file, and the user is told once at the end. Each list returns 1, or 0 when it
    /// was stopped through the progress.
    int ListObsCoor(KxReports* reports, bool brief, KxFeedback& feedback);
    /// The horizontal distances, a block per station, with the corrections of their group's constant and scale.
    int ListHzDist(KxReports* reports, KxFeedback& feedback);
    /// The directions set by set with the orientation of each set.
    int ListAzimuth(KxReports* reports, KxFeedback& feedback);
    /// The gyro azimuths, the station named in its first row.
    int ListGyro(KxReports* reports, KxFeedback& feedback);
    /// The levelled height differences, then the other height differences (one progress over both).
    int ListHeights(KxReports* reports, KxFeedback& feedback);
    /// The zenith angles, the station named in its first row (the computed angle brought within 200 gon of the
    /// observed one).
    int ListZenithAngles(KxReports* reports, KxFeedback& feedback);
    /// The slope distances, a block per station, with the correction of their group's scale.
    int ListSlopeDist(KxReports* reports, KxFeedback& feedback);
    /// The GNSS baselines, a block per station, each with its three components (keys X..., Y..., Z...) compared in
    /// WGS 84 (the points' geoid heights added) and the corrections of their group's scale and rotations.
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
    int ListDistances(KxReports* reports, int kind, const std::function<double(const KxNetObs&)>& adjusted,
                      const std::function<double(double, std::size_t)>& correctionOf, KxFeedback& feedback);
    /// The start of a list of the kind: its progress text, then the writer's sum report; false when stopped.
    bool Open(KxReports* reports, int code, KxFeedback& feedback) const;
    /// The progress after done of count items; false when stopped (the pending rows dropped, the sum report
    /// ended).
    bool Step(KxReports* reports, std::int64_t done, std::int64_t count, KxFeedback& feedback) const;
    /// The end of a list: the writer's sum report ends. 1.
    int Close(KxReports* reports) const;
    double AdjustedBearing(std::int64_t from, std::int64_t to) const;
    double AdjustedDistance(std::int64_t from, std::int64_t to) const;

    const KxNetAdjustment& m_adjustment;
    KxNetObsTest& m_tests;
    std::vector<std::optional<KxNetObsRow>> m_rows;
    double m_progressStart = 0;
    double m_progressSpan = 0;
    std::function<QString(int code)> m_kindNames;
};
