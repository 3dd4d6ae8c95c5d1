#pragma once
// KxTideCorrection: the tide correction of echo soundings from up to three tide gauges. Each point's tide is the
// mean of the gauges' levels at the point's recording time, weighted by 1 / distance (a gauge without a position
// weighs as 5000 m, a distance never below 0.1 m); the correction added to its height is that tide truncated
// toward zero to whole micrometres, 0 when no gauge shows a level at that time.
//
//     KxTideCorrection tide(feedback);
//     tide.SetGauges({&north, &south});                 // the active gauges; their numbers are 1, 2, ...
//     if (!tide.CheckGauges(centreX, centreY)) return;   // 17511, 17515, the 10 km question 17514
//     const auto result = tide.Compute(points, KxTideCorrection::FieldOrder(dateFormat, timeFormat));
//
// Questions and error lines go through the feedback it was handed (module "Sonar"). Only gauges with a position
// (validity bits 1 and 2) are weighted by their distance and asked about when far from the project; a gauge that
// holds a height too counts as one with a position.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class KxFeedback;
class KxGauge;

class KxTideCorrection
{
public:
    static constexpr unsigned kHelpId = 17470;
    static constexpr std::size_t kMaxGauges = 3;
    /// The weighting distance of a gauge without position, metres.
    static constexpr double kUnplacedDistance = 5000.0;
    static constexpr double kMinimumDistance = 0.1;
    /// A gauge farther than this from the project's centre is asked about, metres.
    static constexpr double kFarDistance = 10000.0;
    /// Readings of the merged time table within this of its time share its row, days (about 26 seconds).
    static constexpr double kSameRow = 3e-4;

    /// One point in the scope: position, height and the texts of its date and time attributes.
    struct Point
    {
        std::int64_t index = 0;
        QString name;
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        std::uint32_t validity = 0;
        QString date;
        QString time;
    };

    /// One point's tide: per gauge number the level and the weighting distance (none where the gauge shows no
    /// level, no distance for a gauge without position), the tide and whether it was counted. The texts of the
    /// list are made from the numbers only when asked for.
    struct PointTide
    {
        bool timeRead = false;
        double time = 0.0;
        double tide = 0.0;
        double correction = 0.0;
        bool counted = false;
        /// Levels (m), below -9999 where the gauge shows none.
        std::array<double, kMaxGauges> level{-9999.999, -9999.999, -9999.999};
        /// Weighting distances (m) of the gauges with a position and a level, else -1.
        std::array<double, kMaxGauges> distance{-1.0, -1.0, -1.0};

        /// "%.4f" of gauge k's level (from 0), empty where it shows none.
        QString LevelText(std::size_t k) const;
        /// "%.3f" of gauge k's distance, empty where it has none.
        QString DistanceText(std::size_t k) const;
        /// The numbers of the gauges that showed a level, joined by ",".
        QString Status() const;
    };
    /// One row of the merged time table: its time and, per gauge number, the index of the reading shown or -1.
    struct TimeRow
    {
        double time = 0.0;
        std::array<std::int64_t, kMaxGauges> reading{-1, -1, -1};
    };

    /// The corrections of the points (in their order, 0 where none) and each point's tide.
    struct Result
    {
        std::vector<std::int64_t> indices;
        std::vector<double> corrections;
        std::vector<PointTide> tides;
        std::int64_t counted = 0;
    };

    explicit KxTideCorrection(KxFeedback& feedback);

    /// The field order of a point's time text: "dmy", "mdy" or "ymd" followed by "HM", "HMS" or "H".
    static QString FieldOrder(int dateFormat, int timeFormat);
    /// The date and time attributes: 17507 when they are the same, 17508 or 17509 when one is missing; 1 when
    /// both may be used.
    int CheckAttributes(const QString& dateAttribute, const QString& timeAttribute);

    /// The active gauges, at most three, in the order of their numbers (null entries are skipped).
    void SetGauges(const std::vector<const KxGauge*>& gauges);
    std::size_t GetGaugeCount() const { return m_gauges.size(); }
    /// No active gauge: 17511; two from the same file: 17515; with more than one gauge, the first placed gauge
    /// more than 10 km from the centre asks 17514, whose "&Nein" stops. 1 when the correction may run.
    int CheckGauges(double centreX, double centreY);
    /// The distance of gauge `number` (from 1) to the point, or -1 when it has no position.
    double GaugeDistance(std::size_t number, double x, double y) const;

    /// The merged time table of the active gauges: a row per distinct time (readings within kSameRow of it share
    /// the row) from the earliest first reading to the latest last one.
    std::vector<TimeRow> MergedTimes() const;

    /// The tide at a place and time from the active gauges.
    PointTide TideAt(double x, double y, double time) const;
    /// Reads each point's time (an unreadable one: error line 17513, no correction) and computes its tide.
    /// Points without position and height are left out.
    Result Compute(const std::vector<Point>& points, const QString& order) const;

private:
    bool ReadPointTime(const Point& point, const QString& order, double& time) const;

    KxFeedback& m_feedback;
    std::vector<const KxGauge*> m_gauges;
};
