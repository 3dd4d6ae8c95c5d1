#pragma once
// KxHeightSection: the distance and height values of the parallel task without its controls. One of five height
// modes derives the missing value from the given ones and gives every parallel vertex its height:
//   0 "Abstand (Originalhöhe)"  distance                      the source vertex's height
//   1 "Abstand + feste Höhe"    distance, height              the fixed height (not set for an empty field)
//   2 "Abstand + Delta-H"       distance, difference          slope = difference / |distance|
//   3 "Abstand + Neigung"       distance, slope               difference = slope x |distance|
//   4 "Neigung + Delta-H"       slope, difference, side       distance = |difference / slope|, negative left
// A derived value that cannot be computed shows "?". Modes 2 to 4 add the difference to the source height; a
// source height that is not set stays not set.
//
// No state beyond its values; any thread.

#include <QString>

class KxHeightSection
{
public:
    enum Mode : int
    {
        kOriginalHeight = 0,
        kFixedHeight = 1,
        kDistanceAndDifference = 2,
        kDistanceAndSlope = 3,
        kSlopeAndDifference = 4,
    };
    /// A height of this value or more is not set.
    static constexpr double kNoHeight = 1e100;
    static constexpr double kTolerance = 1e-5;
    static QString Placeholder() { return QStringLiteral("?"); }
    /// The names of the modes (the first five parts of the mode string).
    static QStringList ModeNames();
    /// The label of the height field: "&Höhe (m)" in modes 0 and 1, "&Delta-H (m)" from mode 2 on.
    static QString HeightLabel(int mode);
    /// The ratio as percent text with at most three decimals, trailing zeros removed: 0.025 "2.5%", 0 "0%".
    static QString FormatPercent(double ratio);

    int mode = kDistanceAndDifference;
    QString distance = QStringLiteral("10");
    QString slope = QStringLiteral("0%");
    /// The text of the height field (fixed height in modes 0 and 1, the difference from mode 2 on).
    QString height;
    double difference = 0.0;
    double fixedHeight = 0.0;
    bool heightEmpty = false;
    /// The side chosen in mode 4 ("&links").
    bool left = false;

    /// The height field's text for the mode: the fixed height or the difference with 3 decimals.
    QString HeightText() const;
    /// Derives the missing value from the texts. 1 when mode 4 derived a distance.
    bool Update();
    /// The distance with at most three decimals, trailing zeros removed; then Update.
    void SetDistance(double value);
    /// The side rule: "-0" and negative distances are left.
    bool IsLeft() const;
    /// Mode 4: when the signs of slope and difference differ, the other value turns (changedSlope: the shown
    /// difference follows the slope, else the slope follows the difference); then Update.
    void UpdateSign(bool changedSlope);
    /// The distance is not "?" and exceeds the tolerance in magnitude.
    bool IsDistanceValid() const;
    double DistanceValue() const;
    /// The height of a parallel vertex whose source vertex has height z.
    double ApplyHeight(double z) const;
};
