// KxHeightSection: the five height modes of the parallel task.

#include "elements/KxHeightSection.h"

#include "utilities/KxNumbers.h"

#include <QStringList>
#include <cmath>

namespace kxheightsection
{
// Turns the texts of a height section into numbers and back, filling in whichever value the mode
// leaves open. Update reads the texts for the current mode and stores difference, fixedHeight and
// heightEmpty; SetDistance and UpdateSign rewrite a text and then run it. ApplyHeight reads only
// those stored results, so Update has to follow a direct change to mode or a text. The string
// below is split by position: parts 0 to 4 are mode names, 5 and 6 field labels.
const QString kModeNames = QStringLiteral("Abstand (Originalhöhe)|Abstand + feste Höhe|Abstand + Delta-H|Abstand + "
                                          "Neigung|Neigung + Delta-H  |&Höhe (m)|&Delta-H (m)");

double Number(const QString& text)
{
    // Text that is no number, such as "?" or an empty field, yields 0.
    return text.trimmed().toDouble();
}

bool IsNegative(const QString& text, double value)
{
    // "-0" parses to a zero that is not below 0.0, so its minus sign is looked up in the text.
    return value < 0.0 || text.trimmed().startsWith(u'-');
}
} // namespace kxheightsection

QStringList KxHeightSection::ModeNames()
{
    return kxheightsection::kModeNames.split(u'|').mid(0, 5);
}

QString KxHeightSection::HeightLabel(int mode)
{
    const QStringList parts = kxheightsection::kModeNames.split(u'|');
    return mode <= kFixedHeight ? parts[5] : parts[6];
}

QString KxHeightSection::FormatPercent(double ratio)
{
    return FormatDouble(ratio * 100.0, 3, 0, 1) + u'%';
}

QString KxHeightSection::HeightText() const
{
    return FormatDouble(mode <= kFixedHeight ? fixedHeight : difference, 3);
}

bool KxHeightSection::IsLeft() const
{
    return distance.trimmed().startsWith(u'-');
}

double KxHeightSection::DistanceValue() const
{
    return kxheightsection::Number(distance);
}

bool KxHeightSection::IsDistanceValid() const
{
    return distance.trimmed() != Placeholder() && std::fabs(DistanceValue()) > kTolerance;
}

void KxHeightSection::SetDistance(double value)
{
    distance = FormatDouble(value, 3, 0, 1);
    Update();
}

bool KxHeightSection::Update()
{
    using kxheightsection::Number;
    heightEmpty = height.trimmed().isEmpty();
    const double spacing = std::fabs(DistanceValue());
    switch (mode) {
    case kFixedHeight:
        fixedHeight = Number(height);
        break;
    case kDistanceAndDifference:
        slope = Placeholder();
        // A distance near 0 would make the division meaningless; slope then stays "?". With "-20"
        // and a height of "0.5", 0.5 / 20 gives "2.5%".
        if (spacing > kTolerance) {
            difference = Number(height);
            slope = FormatPercent(difference / spacing);
        }
        break;
    case kDistanceAndSlope:
        difference = GetInclinationOfString(slope) * spacing;
        height = FormatDouble(difference, 3);
        break;
    case kSlopeAndDifference: {
        const double inclination = GetInclinationOfString(slope);
        distance = Placeholder();
        // The placeholder is already in place here, so a level slope returns with "?" instead of a
        // stale distance.
        if (std::fabs(inclination) <= kTolerance) return false;
        difference = Number(height);
        const double derived = std::fabs(difference / inclination);
        // The magnitude carries no side, so left supplies the sign: 0.5 at an inclination of 0.02
        // gives "25", or "-25" on the left.
        distance = FormatDouble(left ? -derived : derived, 3, 0, 1);
        return true;
    }
    default:
        break;
    }
    return false;
}

void KxHeightSection::UpdateSign(bool changedSlope)
{
    if (mode == kSlopeAndDifference) {
        const double inclination = GetInclinationOfString(slope);
        const double shown = kxheightsection::Number(height);
        const bool slopeNegative = kxheightsection::IsNegative(slope, inclination);
        const bool differenceNegative = kxheightsection::IsNegative(height, shown);
        if (slopeNegative != differenceNegative) {
            if (changedSlope)
                height = FormatDouble(-shown, 3);
            else
                slope = FormatPercent(-inclination);
        }
    }
    Update();
}

double KxHeightSection::ApplyHeight(double z) const
{
    switch (mode) {
    case kOriginalHeight:
        return z;
    case kFixedHeight:
        // An empty field parses to 0, which would be a real height; heightEmpty keeps the two
        // apart.
        return heightEmpty ? kNoHeight : fixedHeight;
    default:
        return z >= kNoHeight ? z : z + difference;
    }
}
