// KxStationAreas: horizon lines, automatic verticals and line extensions of a quantity position at one station.

#include "profile_plans/KxStationAreas.h"

#include "api/KxProfile.h"
#include "objects/KxObjectTypes.h"
#include "utilities/KxNumbers.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace kxstationareas
{
constexpr std::ptrdiff_t kCacheLine = 64;
/// A point closer than this to the one taken before is left out of a horizon line.
constexpr double kSamePoint = 0.001;
/// Points and stretches closer than this are one.
constexpr double kTolerance = 1e-4;
/// The length of the line a single point becomes.
constexpr double kSinglePointLine = 1.0;
constexpr double kFarAway = 1e20;

/// The horizon of a cross section's point. It follows from the point's object type alone, and a cross section
/// holds points of few types (its points, ordered by offset, switch between them): the horizon number of each type
/// is looked up once and kept beside it.
class HorizonPoints
{
public:
    int Of(const tag_OBJINFO& info)
    {
        for (std::size_t i = 0; i < m_count; ++i)
            if (m_types[i] == info.pObjType) return m_horizons[i];
        const int horizon = KxObjectTypes::GetHorizon(info);
        if (m_count < kKept) {
            m_types[m_count] = info.pObjType;
            m_horizons[m_count++] = horizon;
        }
        return horizon;
    }

private:
    static constexpr std::size_t kKept = 8;
    std::array<const KxObjectType*, kKept> m_types{};
    std::array<int, kKept> m_horizons{};
    std::size_t m_count = 0;
};

/// A mask of "#" places with the separator: the places before it and after it.
struct Mask
{
    const char16_t* text;
    int integerPlaces;
    int decimals;
    /// 0.5 in the last decimal place, and the scales that bring the value below 10 and its places before the
    /// separator, all as the picture writer takes them.
    double halfUnit;
    double toUnits;
    double toWhole;
    double divisor;
};
/// How far from an integer the scaled value must lie for its digits to be taken without the text.
constexpr double kDigitMargin = 0.001;
constexpr Mask kOffsetMask{u"#######.####", 7, 4, 0.5 / 1e4, 1e6, 1e10, 1e4};
constexpr Mask kElevationMask{u"######.#####", 6, 5, 0.5 / 1e5, 1e5, 1e10, 1e5};

/// The value the picture writer puts into the mask and the reader takes back, without the text: the writer's
/// digits are those of its rounded, scaled value when that lies at least 0.001 away from an integer and fits the
/// integer places (one of them kept for the minus); the reader then divides the digits by 10^decimals. False for
/// every other value, which goes through the text.
///
/// The margin: the scaled value lies below 10^11, so it is computed within 8e-6 of its exact value, and the
/// writer's digit loop stays within 1.2e-16 * 10^k of the exact digits after k of the 11 places, that is within
/// 1.2e-6 at the last one; a value 0.001 away from an integer keeps every digit and every leading-blank test of the
/// loop a hundred times that error away from its boundary.
[[gnu::always_inline]] inline bool RoundWithoutText(double value, const Mask& mask, double& rounded)
{
    if (!std::isfinite(value)) return false;
    const double magnitude = std::fabs(value);
    const double v = (magnitude + mask.halfUnit) / mask.toUnits;
    if (!(value >= 0 ? v < 10.0 : v < 1.0)) return false;
    const double scaled = v * mask.toWhole;
    const auto whole = static_cast<std::uint64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    if (fraction < kDigitMargin || fraction > 1.0 - kDigitMargin) return false;
    const bool minus = value < 0 && magnitude > 0.49 / mask.divisor;
    rounded = static_cast<double>(whole) / (minus ? -mask.divisor : mask.divisor);
    return true;
}

/// The mask's digits of the value in one product, where RoundWithoutText takes the same digits: the scaled value
/// (the magnitude with half a unit, times 10^decimals) as RoundWithoutText forms it (dividing by 10^(places - 1),
/// then multiplying by 10^10) lies within 4e-5 of this product below 10^11, so a product 0.002 away from an integer
/// has the same integer part and RoundWithoutText's fraction lies within its margin; a product below 0.99 times the
/// largest that fits the integer places keeps RoundWithoutText's quotient below its bound. False for every other
/// value (NaN and infinity too), which RoundWithoutText decides.
[[gnu::always_inline]] inline bool WholeDigits(double value, const Mask& mask, double& digits)
{
    constexpr double kSafeMargin = 2 * kDigitMargin;
    constexpr double kSafeRange = 0.99;
    const double scaled = (std::fabs(value) + mask.halfUnit) * mask.divisor;
    const double limit = kSafeRange * (value >= 0 ? 10.0 : 1.0) * mask.toUnits * mask.divisor;
    if (!(scaled < limit)) return false;
    const auto whole = static_cast<std::int64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    if (fraction < kSafeMargin || fraction > 1.0 - kSafeMargin) return false;
    digits = static_cast<double>(whole);
    return true;
}

/// The divisor that makes the digits the value (negative with the minus RoundWithoutText writes).
[[gnu::always_inline]] inline double SignedDivisor(double value, const Mask& mask)
{
    return value < 0 && std::fabs(value) > 0.49 / mask.divisor ? -mask.divisor : mask.divisor;
}

/// RoundProfileValue with the mask of the kind, its common case inline.
[[gnu::always_inline]] inline double Rounded(double value, const Mask& mask, int kind)
{
    double rounded = 0.0;
    if (WholeDigits(value, mask, rounded)) return rounded / SignedDivisor(value, mask);
    if (RoundWithoutText(value, mask, rounded)) return rounded;
    return KxStationAreas::RoundThroughMask(value, kind);
}

/// Two values at once, and the lanes' comparison results (all bits set where true).
typedef double Pair __attribute__((vector_size(16)));
typedef std::int64_t PairMask __attribute__((vector_size(16)));

[[gnu::always_inline]] inline PairMask Bits(Pair value)
{
    return reinterpret_cast<PairMask>(value);
}

[[gnu::always_inline]] inline Pair Value(PairMask bits)
{
    return reinterpret_cast<Pair>(bits);
}

/// The masks of a point's offset (first lane) and elevation (second lane), as WholeDigits takes them.
struct PointMasks
{
    Pair halfUnit{kOffsetMask.halfUnit, kElevationMask.halfUnit};
    Pair divisor{kOffsetMask.divisor, kElevationMask.divisor};
    Pair positiveLimit{0.99 * 10.0 * kOffsetMask.toUnits * kOffsetMask.divisor,
                       0.99 * 10.0 * kElevationMask.toUnits * kElevationMask.divisor};
    Pair negativeLimit{0.99 * kOffsetMask.toUnits * kOffsetMask.divisor,
                       0.99 * kElevationMask.toUnits * kElevationMask.divisor};
    Pair minusFrom{0.49 / kOffsetMask.divisor, 0.49 / kElevationMask.divisor};
};

/// WholeDigits and Rounded's quotient of the offset and the elevation of a point at once, without a branch until
/// the answer: the nearest integer of the product comes from adding and taking away 2^52 (exact below 2^52, and a
/// product taken lies below 10^11), the integer part is one less where the product lies below it, and the
/// product's distance from the nearest integer decides the margin as the fraction does in WholeDigits. False when
/// WholeDigits refuses either value.
[[gnu::always_inline]] inline bool RoundPoint(double x, double y, const PointMasks& masks, double& rx, double& ry)
{
    constexpr double kSafeMargin = 2 * kDigitMargin;
    constexpr double kTwoTo52 = 4503599627370496.0;
    constexpr std::int64_t kSign = std::numeric_limits<std::int64_t>::min();
    const Pair value{x, y};
    const Pair magnitude = Value(Bits(value) & ~kSign);
    const Pair scaled = (magnitude + masks.halfUnit) * masks.divisor;
    const Pair nearest = (scaled + kTwoTo52) - kTwoTo52;
    const Pair distance = scaled - nearest;
    const Pair whole = nearest - Value(Bits(Pair{1.0, 1.0}) & (distance < 0.0));
    const PairMask minus = (value < 0.0) & (magnitude > masks.minusFrom);
    const Pair divisor = Value(Bits(masks.divisor) ^ (minus & kSign));
    const PairMask fits = (scaled < masks.negativeLimit) | ((value >= 0.0) & (scaled < masks.positiveLimit));
    const PairMask taken = fits & (Value(Bits(distance) & ~kSign) >= kSafeMargin);
    const Pair quotient = whole / divisor;
    rx = quotient[0];
    ry = quotient[1];
    return (taken[0] & taken[1]) != 0;
}

/// GetHorizonLine's step: the point rounded, left out when it lies closer than 0.001 m to the one taken before.
[[gnu::always_inline]] inline void AddLinePoint(KxStationAreas::Line& line, double x, double y, const PointMasks& masks)
{
    double rx = 0.0;
    double ry = 0.0;
    if (!RoundPoint(x, y, masks, rx, ry)) {
        rx = Rounded(x, kOffsetMask, KxStationAreas::kOffsetKind);
        ry = Rounded(y, kElevationMask, 0);
    }
    if (line.size() > 0 &&
        KxStationAreas::ComparableLength(rx - line.x.back(), ry - line.y.back(), kSamePoint) < kSamePoint)
        return;
    line.x.push_back(rx);
    line.y.push_back(ry);
}

/// GetHorizonLine's end: a single point becomes a 1 m line.
void FinishLine(KxStationAreas::Line& line, int side)
{
    if (line.size() != 1) return;
    const bool isSide = side == KxStationAreas::kRight || side == KxStationAreas::kLeft;
    line.x.push_back(line.x[0] + (isSide ? 0.0 : kSinglePointLine));
    line.y.push_back(line.y[0] + (isSide ? kSinglePointLine : 0.0));
}

void Clear(KxStationAreas::Line& line, std::size_t room)
{
    line.x.clear();
    line.y.clear();
    line.x.reserve(room);
    line.y.reserve(room);
}

/// GetHorizonElevation's segment: the first k from 1 with x[k-1] - 1e-4 <= offset <= x[k] + 1e-4, the size when
/// none. Over offsets that never fall the second test holds from some k on and the first up to some k, so the
/// first k of the second decides.
std::size_t ElevationSegment(const KxStationAreas::Line& points, double offset, bool sorted)
{
    const std::size_t n = points.size();
    if (n < 2) return n;
    if (!sorted) {
        for (std::size_t k = 1; k < n; ++k)
            if (points.x[k - 1] - kTolerance <= offset && offset <= points.x[k] + kTolerance) return k;
        return n;
    }
    const auto first = std::partition_point(points.x.begin() + 1, points.x.end(),
                                            [&](double x) { return !(offset <= x + kTolerance); });
    const std::size_t k = static_cast<std::size_t>(first - points.x.begin());
    return k < n && points.x[k - 1] - kTolerance <= offset ? k : n;
}

double ElevationAt(const KxStationAreas::Line& points, double offset, bool sorted)
{
    const std::size_t k = ElevationSegment(points, offset, sorted);
    if (k >= points.size()) return 0.0;
    const double px = points.x[k - 1];
    const double py = points.y[k - 1];
    const double qx = points.x[k];
    const double qy = points.y[k];
    const double y = std::fabs(qx - px) < kSamePoint ? 0.5 * (py + qy) : py + (qy - py) * (offset - px) / (qx - px);
    return KxStationAreas::RoundProfileValue(y, 0);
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
    using namespace kxstationareas;
    return kind == kOffsetKind ? Rounded(value, kOffsetMask, kind) : Rounded(value, kElevationMask, kind);
}

double KxStationAreas::RoundThroughMask(double value, int kind)
{
    QString mask = QString::fromUtf16(kind == kOffsetKind ? kxstationareas::kOffsetMask.text
                                                          : kxstationareas::kElevationMask.text);
    SetDouble(value, mask);
    return GetDouble(mask);
}

KxStationAreas::Line KxStationAreas::GetHorizonPoints(const KxProfile* section, int horizonCode)
{
    Line points;
    if (!section) return points;
    Line* const lines[] = {&points};
    GetHorizonPoints(*section, &horizonCode, lines, 1);
    return points;
}

void KxStationAreas::GetHorizonPoints(const KxProfile& section, const int* codes, Line* const* points,
                                      std::size_t count)
{
    std::array<Line*, 4> noLines{};
    std::array<int, 4> noSides{};
    std::array<bool, 4> sorted{};
    for (std::size_t from = 0; from < count; from += noLines.size())
        GetHorizonPoints(section, codes + from, points + from, noLines.data(), noSides.data(), sorted.data(),
                         std::min(count - from, noLines.size()));
}

void KxStationAreas::GetHorizonPoints(const KxProfile& section, const int* codes, Line* const* points,
                                      Line* const* lines, const int* sides, bool* sorted, std::size_t count,
                                      std::pair<const char*, const char*>* ahead)
{
    using namespace kxstationareas;
    const std::int64_t size = section.GetPointCount();
    for (std::size_t i = 0; i < count; ++i) {
        Clear(*points[i], static_cast<std::size_t>(size));
        if (lines[i]) Clear(*lines[i], static_cast<std::size_t>(size) + 2);
        sorted[i] = true;
    }
    if (size > 0) {
        // The records stand one after the other (the profile keeps them in one vector).
        const PTPROF* records = &section.GetPoint(0);
        kxstationareas::HorizonPoints horizons;
        const PointMasks masks;
        std::pair<const char*, const char*> none{};
        auto& [from, end] = ahead ? *ahead : none;
        for (std::int64_t k = 0; k < size; ++k) {
            // The record of the same place there, both cache lines it may span: the memory comes at the pace the
            // records here are read.
            if (from < end) {
                __builtin_prefetch(from);
                if (end - from > kCacheLine) __builtin_prefetch(from + kCacheLine);
                from += sizeof(PTPROF);
            }
            const PTPROF& point = records[k];
            if ((point.flags & 7u) != 7u) continue;
            const int horizon = horizons.Of(point.objInfo);
            for (std::size_t i = 0; i < count; ++i) {
                if (codes[i] != horizon) continue;
                Line& taken = *points[i];
                if (taken.size() > 0 && point.offset < taken.x.back()) sorted[i] = false;
                taken.x.push_back(point.offset);
                taken.y.push_back(point.elevation);
                if (lines[i]) AddLinePoint(*lines[i], point.offset, point.elevation, masks);
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i)
        if (lines[i]) FinishLine(*lines[i], sides[i]);
}

KxStationAreas::Line KxStationAreas::GetHorizonLine(const KxProfile* section, int side, int horizonCode)
{
    if (!section) return Line();
    return GetHorizonLine(GetHorizonPoints(section, horizonCode), side);
}

KxStationAreas::Line KxStationAreas::GetHorizonLine(const Line& points, int side)
{
    using namespace kxstationareas;
    Line line;
    Clear(line, points.size() + 2);
    const PointMasks masks;
    for (std::size_t k = 0; k < points.size(); ++k) AddLinePoint(line, points.x[k], points.y[k], masks);
    FinishLine(line, side);
    return line;
}

double KxStationAreas::GetHorizonElevation(const KxProfile* section, int horizonCode, double offset)
{
    if (!section) return 0.0;
    return GetHorizonElevation(GetHorizonPoints(section, horizonCode), offset);
}

double KxStationAreas::GetHorizonElevation(const Line& points, double offset)
{
    return kxstationareas::ElevationAt(points, offset, false);
}

KxStationAreas::Line KxStationAreas::BuildAutoVertical(const KxProfile* upper, const KxProfile* lower, int upperCode,
                                                       int lowerCode, int side)
{
    if (!upper || !lower) return Line();
    return BuildAutoVertical(GetHorizonPoints(upper, upperCode), GetHorizonPoints(lower, lowerCode), side);
}

KxStationAreas::Line KxStationAreas::BuildAutoVertical(const Line& upper, const Line& lower, int side)
{
    Line line;
    BuildAutoVertical(upper, false, lower, false, side, line);
    return line;
}

void KxStationAreas::BuildAutoVertical(const Line& upper, bool upperSorted, const Line& lower, bool lowerSorted,
                                       int side, Line& line)
{
    using namespace kxstationareas;
    const auto range = [](const Line& points, bool sorted, double& low, double& high) {
        low = kFarAway;
        high = -kFarAway;
        if (sorted && points.size() > 0) {
            low = std::min(low, points.x.front());
            high = std::max(high, points.x.back());
            return;
        }
        for (const double x : points.x) {
            low = std::min(low, x);
            high = std::max(high, x);
        }
    };
    double upperMin = 0.0, upperMax = 0.0, lowerMin = 0.0, lowerMax = 0.0;
    range(upper, upperSorted, upperMin, upperMax);
    range(lower, lowerSorted, lowerMin, lowerMax);
    const double at = side == kRight ? std::min(upperMax, lowerMax) : std::max(upperMin, lowerMin);
    const double x = RoundProfileValue(at, kOffsetKind);
    line.x.assign({x, x});
    line.y.assign({ElevationAt(lower, x, lowerSorted), ElevationAt(upper, x, upperSorted)});
}

void KxStationAreas::ExtendHorizon(Line& line, double value, int side, bool leftAutomatic, bool rightAutomatic)
{
    using namespace kxstationareas;
    // Points within the tolerance of the one kept before go; the line stays as it is when none does.
    std::size_t write = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (write > 0 &&
            ComparableLength(line.x[i] - line.x[write - 1], line.y[i] - line.y[write - 1], kTolerance) < kTolerance)
            continue;
        line.x[write] = line.x[i];
        line.y[write] = line.y[i];
        ++write;
    }
    line.x.resize(write);
    line.y.resize(write);
    ExtendSpacedHorizon(line, value, side, leftAutomatic, rightAutomatic);
}

void KxStationAreas::ExtendSpacedHorizon(Line& line, double value, int side, bool leftAutomatic, bool rightAutomatic)
{
    using namespace kxstationareas;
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
                if (ComparableLength(line.x[j] - line.x[0], line.y[j] - line.y[0], kTolerance) <= kTolerance) continue;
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
                if (ComparableLength(line.x[last] - line.x[j], line.y[last] - line.y[j], kTolerance) <= kTolerance)
                    continue;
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
