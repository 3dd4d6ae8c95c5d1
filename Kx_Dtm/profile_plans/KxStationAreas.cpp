// KxStationAreas: horizon lines, automatic verticals and line extensions of a quantity position at one station.

#include "profile_plans/KxStationAreas.h"

#include "api/KxProfile.h"
#include "utilities/KxNumbers.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace kxstationareas
{
/// A point closer than this to the one taken before is left out of a horizon line.
constexpr double kSamePoint = 0.001;
/// Points and stretches closer than this are one.
constexpr double kTolerance = 1e-4;
/// The length of the line a single point becomes.
constexpr double kSinglePointLine = 1.0;
constexpr double kFarAway = 1e20;

bool IsValid(const KxProfile& section, std::int64_t k, int horizonCode)
{
    return section.GetPointHorizon(k) == horizonCode && (section.GetPoint(k).flags & 7u) == 7u;
}

/// The unit vector from (x0, y0) to (x1, y1).
void Direction(double x0, double y0, double x1, double y1, double& dx, double& dy)
{
    const double length = std::hypot(x1 - x0, y1 - y0);
    dx = (x1 - x0) / length;
    dy = (y1 - y0) / length;
}
} // namespace kxstationareas

double KxStationAreas::RoundProfileValue(double value, int kind)
{
    QString mask = kind == kOffsetKind ? QStringLiteral("#######.####") : QStringLiteral("######.#####");
    SetDouble(value, mask);
    return GetDouble(mask);
}

KxStationAreas::Line KxStationAreas::GetHorizonLine(const KxProfile* section, int side, int horizonCode)
{
    using namespace kxstationareas;
    Line line;
    if (!section) return line;
    for (std::int64_t k = 0; k < section->GetPointCount(); ++k) {
        if (!IsValid(*section, k, horizonCode)) continue;
        const double x = RoundProfileValue(section->GetPoint(k).offset, kOffsetKind);
        const double y = RoundProfileValue(section->GetPoint(k).elevation, 0);
        if (line.size() > 0 && std::hypot(x - line.x.back(), y - line.y.back()) < kSamePoint) continue;
        line.x.push_back(x);
        line.y.push_back(y);
    }
    if (line.size() == 1) {
        const bool isSide = side == kRight || side == kLeft;
        line.x.push_back(line.x[0] + (isSide ? 0.0 : kSinglePointLine));
        line.y.push_back(line.y[0] + (isSide ? kSinglePointLine : 0.0));
    }
    return line;
}

double KxStationAreas::GetHorizonElevation(const KxProfile* section, int horizonCode, double offset)
{
    using namespace kxstationareas;
    if (!section) return 0.0;
    bool havePrevious = false;
    double px = 0.0;
    double py = 0.0;
    for (std::int64_t k = 0; k < section->GetPointCount(); ++k) {
        if (!IsValid(*section, k, horizonCode)) continue;
        const double qx = section->GetPoint(k).offset;
        const double qy = section->GetPoint(k).elevation;
        if (havePrevious && px - kTolerance <= offset && offset <= qx + kTolerance) {
            const double y = std::fabs(qx - px) < kSamePoint ? 0.5 * (py + qy) : py + (qy - py) * (offset - px) / (qx - px);
            return RoundProfileValue(y, 0);
        }
        px = qx;
        py = qy;
        havePrevious = true;
    }
    return 0.0;
}

KxStationAreas::Line KxStationAreas::BuildAutoVertical(const KxProfile* upper, const KxProfile* lower, int upperCode,
                                                       int lowerCode, int side)
{
    using namespace kxstationareas;
    Line line;
    if (!upper || !lower) return line;
    const auto range = [](const KxProfile& section, int code, double& low, double& high) {
        low = kFarAway;
        high = -kFarAway;
        for (std::int64_t k = 0; k < section.GetPointCount(); ++k) {
            if (!IsValid(section, k, code)) continue;
            low = std::min(low, section.GetPoint(k).offset);
            high = std::max(high, section.GetPoint(k).offset);
        }
    };
    double upperMin = 0.0, upperMax = 0.0, lowerMin = 0.0, lowerMax = 0.0;
    range(*upper, upperCode, upperMin, upperMax);
    range(*lower, lowerCode, lowerMin, lowerMax);
    const double at = side == kRight ? std::min(upperMax, lowerMax) : std::max(upperMin, lowerMin);
    const double x = RoundProfileValue(at, kOffsetKind);
    line.x = {x, x};
    line.y = {GetHorizonElevation(lower, lowerCode, x), GetHorizonElevation(upper, upperCode, x)};
    return line;
}

void KxStationAreas::ExtendHorizon(Line& line, double value, int side, bool leftAutomatic, bool rightAutomatic)
{
    using namespace kxstationareas;
    Line kept;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (kept.size() > 0 && std::hypot(line.x[i] - kept.x.back(), line.y[i] - kept.y.back()) < kTolerance)
            continue;
        kept.x.push_back(line.x[i]);
        kept.y.push_back(line.y[i]);
    }
    line = std::move(kept);
    if (line.size() == 0) return;
    const bool horizontal = side == kUpper || side == kLower;
    const bool extendEnd = !horizontal || !rightAutomatic;
    const bool extendStart = !horizontal || !leftAutomatic;
    if (extendStart && std::fabs(value) < kTolerance) return;
    const double length = std::fabs(value);
    const std::size_t n = line.size();
    double defaultX = 1.0, defaultY = 0.0;
    if (!horizontal) {
        defaultX = 0.0;
        defaultY = line.y.front() > line.y.back() ? -1.0 : 1.0;
    }
    if (extendStart) {
        double dx = defaultX, dy = defaultY;
        if (value > kTolerance && n > 1) {
            for (std::size_t j = 1; j < n; ++j) {
                if (std::hypot(line.x[j] - line.x[0], line.y[j] - line.y[0]) <= kTolerance) continue;
                Direction(line.x[0], line.y[0], line.x[j], line.y[j], dx, dy);
                break;
            }
        }
        line.x.insert(line.x.begin(), RoundProfileValue(line.x[0] - length * dx, kOffsetKind));
        line.y.insert(line.y.begin(), RoundProfileValue(line.y[0] - length * dy, 0));
    }
    if (extendEnd) {
        const std::size_t last = line.size() - 1;
        double dx = defaultX, dy = defaultY;
        if (value > kTolerance) {
            for (std::size_t j = last; j-- > 0;) {
                if (std::hypot(line.x[last] - line.x[j], line.y[last] - line.y[j]) <= kTolerance) continue;
                Direction(line.x[j], line.y[j], line.x[last], line.y[last], dx, dy);
                break;
            }
        }
        line.x.push_back(RoundProfileValue(line.x[last] + length * dx, kOffsetKind));
        line.y.push_back(RoundProfileValue(line.y[last] + length * dy, 0));
    }
}

int KxStationAreas::MergeSideCodes(int a, int b)
{
    const int a1 = a / 10, a0 = a % 10, b1 = b / 10, b0 = b % 10;
    if (a == b) return a;
    if (a1 == 0 && b1 == 0) return a0 * 10 + b0;
    if (a1 == 0) return b;
    if (b1 == 0) return a;
    if (b1 == a1) return a0 * 10 + b0;
    if (a1 == b0) return a0 * 10 + b1;
    if (a0 == b1) return a1 * 10 + b0;
    if (a0 == b0) return a1 * 10 + b1;
    return a;
}
